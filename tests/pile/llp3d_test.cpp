// The lateral solution of one pile end to end: closed forms of a long pile
// on linear springs (with and without axial compression), a pile carried by
// a uniform soil movement, and the ways a solution fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input/mphi.h"
#include "llp_fixture.h"

namespace torva {
namespace {

using test::Head;
using test::LlpOut;
using test::Section;

class Llp3d : public test::LlpSuite {};

// A long pile on springs of modulus k: with beta = (k / 4 EI)^(1/4), a
// pinned head moved by y0 carries V = 2 EI beta^3 y0 and no moment, a fixed
// head V = 4 EI beta^3 y0 and M = 2 EI beta^2 y0. 200 increments over
// 8 / beta leave a difference error near (beta h)^2 / 12 = 1.3e-4; 0.5 %.
TEST_F(Llp3d, WinklerPileClosesOnItsClosedForm) {
  const double EI = 1.0e10, k = 1000.0, y0 = 0.5;
  const double beta = std::pow(k / (4.0 * EI), 0.25);
  Section s;
  s.EI = EI;
  s.length = 8.0 / beta;
  property(1, s);
  pile(1, 1);
  linear_springs(1, k);
  MAXITP = 3;  // linear springs close on the second solution
  struct Case {
    const char* what;
    int32_t kcon;
    bool along_z;
    double V, M;
  };
  const double b3 = EI * beta * beta * beta * y0, b2 = EI * beta * beta * y0;
  const std::vector<Case> cases = {
      {"pinned, y", kHeadPin, false, 2.0 * b3, 0.0},
      {"fixed, y", kHeadFix, false, 4.0 * b3, 2.0 * b2},
      {"pinned, z", kHeadPin, true, 2.0 * b3, 0.0},
      {"fixed, z", kHeadFix, true, 4.0 * b3, 2.0 * b2},
  };
  for (const Case& c : cases) {
    CLRKFL();
    KCONY(1) = KCONZ(1) = c.kcon;
    Head h;
    (c.along_z ? h.zt : h.yt) = y0;
    const LlpOut o = llp(1, h);
    EXPECT_EQ(o.st, 0);
    EXPECT_EQ(KFAIL.load(), 0) << c.what;
    const double V = c.along_z ? o.vhz : o.vhy, M = c.along_z ? o.mhz : o.mhy;
    const double Vo = c.along_z ? o.vhy : o.vhz, Mo = c.along_z ? o.mhy : o.mhz;
    EXPECT_NEAR(V, c.V, 0.005 * c.V) << c.what;
    EXPECT_NEAR(M, c.M, 0.005 * b2 + 1e-9 * b2) << c.what;
    // The other direction is not moved and carries nothing.
    EXPECT_NEAR(Vo, 0.0, 1e-12 * c.V) << c.what;
    EXPECT_NEAR(Mo, 0.0, 1e-12 * b2) << c.what;
  }
}

// Constant compression N below 2 sqrt(k EI), fixed head: with
// a^2 = (sqrt(k/EI) - N/(2 EI)) / 2 the deflection decays as e^(-a x), and
// V = 2 a k y0 / sqrt(k/EI), M = y0 sqrt(k EI). L = 8 / a, 200 increments.
TEST_F(Llp3d, AxialCompressionOnLinearSprings) {
  const double EI = 1.0e10, k = 1000.0, y0 = 0.5;
  const double root = std::sqrt(k / EI), ncr = 2.0 * std::sqrt(k * EI);
  for (double f : {0.3, 0.6}) {
    const double N = f * ncr;
    const double a = std::sqrt((root - N / (2.0 * EI)) / 2.0);
    Section s;
    s.EI = EI;
    s.length = 8.0 / a;
    property(1, s);
    pile(1, 1);
    linear_springs(1, k);
    CLRKFL();
    Head h;
    h.yt = y0;
    h.N = N;
    const LlpOut o = llp(1, h);
    EXPECT_EQ(KFAIL.load(), 0) << f;
    const double V = 2.0 * a * k * y0 / root, M = y0 * std::sqrt(k * EI);
    EXPECT_NEAR(o.vhy, V, 0.005 * V) << f;
    EXPECT_NEAR(o.mhy, M, 0.005 * M) << f;
  }
}

// A uniform soil movement s with the head moved by s and not rotated: the
// pile rides with the soil and the head carries nothing. The movement acts
// from the second solution on, so the pile needs three solutions.
TEST_F(Llp3d, UniformSoilMovementCarriesThePile) {
  const double k = 1000.0, sm = 0.4;
  Section s;
  property(1, s);
  pile(1, 1);
  linear_springs(1, k);
  auto table = [&](double v) {
    KSMSET(1) = 2;
    SMDEP(1, 1) = 0.0, SMDEP(1, 2) = s.length;
    SMVALY(1, 1) = SMVALY(1, 2) = v;
    SMVALZ(1, 1) = SMVALZ(1, 2) = -v;
  };
  auto profile = [&](double v) {
    NSMPT = 2;
    SMPROF(1) = 0.0, SMPROF(2) = 2.0 * s.length;
    SMPRP1(1) = SMPRP1(2) = v;
    SMPRP2(1) = SMPRP2(2) = -v;
  };
  struct Case {
    const char* what;
    double tab, prof;  // movement of the table and of the profile (0: none)
  };
  const double scale = 4.0 * 1.0e10 * std::pow(k / 4.0e10, 0.75) * sm;
  for (const Case& c : std::vector<Case>{{"table", sm, 0}, {"profile", 0, sm}, {"table wins", sm, 3 * sm}}) {
    KSMSET(1) = 0;
    NSMPT = 0;
    if (c.tab != 0) table(c.tab);
    if (c.prof != 0) profile(c.prof);
    Head h;
    h.yt = sm;
    h.zt = -sm;
    for (int32_t maxit : {2, 3}) {
      CLRKFL();
      MAXITP = maxit;
      const LlpOut o = llp(1, h);
      if (maxit == 2) {
        EXPECT_EQ(KFAIL.load(), 1) << c.what;
        continue;
      }
      EXPECT_EQ(KFAIL.load(), 0) << c.what;
      for (double v : {o.vhy, o.vhz}) EXPECT_NEAR(v, 0.0, 1e-9 * scale) << c.what;
      for (double m : {o.mhy, o.mhz}) EXPECT_NEAR(m, 0.0, 1e-9 * scale * 100.0) << c.what;
    }
  }
  KSMSET(1) = 0;
}

// The soil moving along y under a pile pushed along z: each spring sees the
// displacement relative to the soil, v = (y - s, z), of size
// sqrt((y - s)^2 + z^2), and pushes back along it with the curve's p(|v|).
// Checked by hand at the head (y = 0, z = zt) and at a node down the pile
// (its solved deflections): the secant modulus from the curve's points, the
// stored reactions Es v and their resultant, signed positive where the pile
// lags behind its soil.
TEST_F(Llp3d, SoilMovementAcrossTheLoadActsOnTheRelativeDisplacement) {
  Section sec;
  sec.ninc = 40;
  property(1, sec);
  pile(1, 1);
  // User curves (the same at every depth): linear between the points.
  const double cy[] = {0.0, 0.05, 0.4, 2.0, 10.0, 1000.0}, cp[] = {0.0, 500.0, 1200.0, 1800.0, 2000.0, 2000.0};
  KOPT5 = 1;
  KPYSET(1) = 1;
  PYGNC(1) = 2;
  for (int32_t j = 1; j <= 2; ++j) {
    PYGY(1, j, 0) = j == 1 ? 0.0 : 1.0e6;
    PYGNP(1, j) = 6;
    for (int32_t k = 1; k <= 6; ++k) {
      PYGY(1, j, k) = cy[k - 1];
      PYGP(1, j, k) = cp[k - 1];
    }
  }
  auto curve = [&](double y) {
    int32_t k = 1;
    while (cy[k] < y) ++k;
    return cp[k - 1] + (cp[k] - cp[k - 1]) * (y - cy[k - 1]) / (cy[k] - cy[k - 1]);
  };
  const double sm = 0.3, zt = 0.5;
  KSMSET(1) = 2;
  SMDEP(1, 1) = 0.0, SMDEP(1, 2) = sec.length;
  SMVALY(1, 1) = SMVALY(1, 2) = sm;
  SMVALZ(1, 1) = SMVALZ(1, 2) = 0.0;
  Head h;
  h.zt = zt;
  KTIMER = 1;
  const LlpOut o = llp(1, h);
  KTIMER = 0;
  ASSERT_EQ(KFAIL.load(), 0);
  EXPECT_EQ(o.st, 0);
  const LlpWork& W = WRKSPC().LLP;
  for (int32_t s : {4, 12}) {
    SCOPED_TRACE(s);
    const double y = W.Y(s), z = W.Z(s);
    if (s == 4) {
      EXPECT_EQ(y, 0.0);
      EXPECT_EQ(z, zt);
    }
    const double r = std::hypot(y - sm, z), p = curve(r), es = p / r;
    EXPECT_NEAR(W.ES(s), es, 1e-12 * es);
    EXPECT_NEAR(RESNOD(1, s, 15), es * (y - sm), 1e-12 * p);
    EXPECT_NEAR(RESNOD(1, s, 16), es * z, 1e-12 * p);
    EXPECT_NEAR(RESNOD(1, s, 17), (y - sm) * sm >= 0.0 ? -p : p, 1e-12 * p);
  }
  // At the head the pile lags 0.3 behind the soil and is 0.5 across it: on
  // the curve at 0.583 (not at | |u| - |s| | = 0.2).
  EXPECT_NEAR(W.ES(4), (1200.0 + 600.0 * (std::sqrt(0.34) - 0.4) / 1.6) / std::sqrt(0.34), 1e-9);
  KSMSET(1) = 0;
}

// The first moduli on generated curves: k times the depth below the pile's
// own ground line, none above it even inside the soil (the product would be
// negative there), none above the top of the soil. Read after a call that
// stops after its first solution.
TEST_F(Llp3d, FirstModuliStartAtThePilesGroundLine) {
  // Soft clay of 600 psf (4.17 psi) with no k given: the default for
  // 3.47 < c <= 6.94 psi is 100 pci.
  const double k = 100.0;
  test::set_profile({{1, 2, 100, {110, 600, 0, 0, 0, 0.01}, {110, 600, 0, 0, 0, 0.01}}});
  Section s;
  s.ninc = 40;
  property(1, s);
  pile(1, 1, 0.0, 120.0);  // ground line 10 ft below the head, soil from 2 ft
  MAXITP = 1;
  Head h;
  h.yt = 0.1;
  llp(1, h);
  const LlpWork& W = WRKSPC().LLP;
  for (int32_t sl = 4; sl <= 44; ++sl) {
    const double d = XDEPTH(1, sl - 3);
    EXPECT_EQ(W.ES(sl), d >= 24.0 && d > 120.0 ? k * (d - 120.0) : 0.0) << d;
  }
}

// Moment-curvature data switched on with no sets to apply keeps every
// rigidity, so either KEIPRV gives the results of the elastic solution.
TEST_F(Llp3d, MomentCurvatureRoadWithoutDataKeepsTheElasticResults) {
  Section s;
  s.ninc = 40;
  property(1, s);
  pile(1, 1);
  linear_springs(1, 1000.0);
  Head h;
  h.yt = 0.2;
  h.zt = 0.1;
  h.N = 1.0e4;
  const LlpOut ref = llp(1, h);
  for (int32_t keiprv : {0, 1, 2}) {
    KMPHI = 1;
    KEIPRV = keiprv;
    const LlpOut o = llp(1, h);
    KMPHI = 0;
    EXPECT_EQ(o.vhy, ref.vhy) << keiprv;
    EXPECT_EQ(o.vhz, ref.vhz) << keiprv;
    EXPECT_EQ(o.mhy, ref.mhy) << keiprv;
    EXPECT_EQ(o.mhz, ref.mhz) << keiprv;
  }
  KEIPRV = 0;
}

// A fixed-head pile on linear springs whose section bends by a
// moment-curvature curve with two corners (elastic to the first, then
// softening twice), pushed so far that the curvature near the head passes
// both. With the pile closed far below any working tolerance, Newton's
// method must get there in a handful of solutions (a tangent that is not
// the derivative of the bending terms, or an iteration that circles a
// corner, spends its limit), and the head forces must be those of an
// independent solution of the same difference equations: M(phi) taken
// straight from the curve, Newton's method with a Jacobian by central
// differences, a step halved until the residual falls.
TEST_F(Llp3d, MomentCurvaturePileClosesQuadraticallyOnTheIndependentSolution) {
  constexpr double EI = 29.0e6 * 2500.0, k = 1000.0;
  const double phi_c[] = {0.0, 2.0e-5, 1.0e-4, 1.0e-2};
  const double m_c[] = {0.0, EI * 2.0e-5, EI * (2.0e-5 + 0.5 * 8.0e-5), EI * (6.0e-5 + 0.2 * 9.9e-3)};
  const double beta = std::pow(k / (4.0 * EI), 0.25);
  Section sec;
  sec.EI = EI;
  sec.length = 8.0 / beta;
  sec.ninc = 100;
  property(1, sec);
  pile(1, 1);
  linear_springs(1, k);
  KMPHI = 1;
  KEIPRV = 0;
  MPSYM(1) = 0;
  MPTAB.nc(1) = 1;
  MPTAB.axl(1, 1) = 0.0;
  MPTAB.np(1, 1) = 4;
  for (int32_t i = 1; i <= 4; ++i) {
    MPTAB.phi(1, 1, i) = phi_c[i - 1];
    MPTAB.m(1, 1, i) = m_c[i - 1];
  }
  KSMPZ(1, 1) = KSMPY(1, 1) = 1;
  TOLPIL = 1.0e-11;
  MAXITP = 100;

  // The independent solution of one direction: unknowns y(3..t+2) with
  // slot 4 the head; rows: fixed head, beam rows, no moment and no shear at
  // the tip (no axial force).
  const int32_t n = sec.ninc, t = n + 4, nu = t - 1;  // unknowns: slots 3..t+2 less the head
  const double h = sec.length / n, h2 = h * h, h4 = h2 * h2;
  auto moment = [&](double phi) {  // M(phi), odd in phi
    const double a = std::fabs(phi);
    int32_t i = 1;
    while (i < 3 && phi_c[i] < a) ++i;
    const double m = m_c[i - 1] + (m_c[i] - m_c[i - 1]) * (a - phi_c[i - 1]) / (phi_c[i] - phi_c[i - 1]);
    return phi < 0.0 ? -m : m;
  };
  auto reference = [&](double y0, double& V, double& M) {
    std::vector<double> y(static_cast<size_t>(t + 3), 0.0);
    y[4] = y0;
    auto slot = [](int32_t u) { return u == 0 ? 3 : u + 4; };
    auto residual = [&](std::vector<double>& r) {
      r.assign(static_cast<size_t>(nu), 0.0);
      auto mh2 = [&](int32_t s) {  // h^2 M at slot s: the tip slot t+1 stays elastic
        const double c = y[s - 1] - 2.0 * y[s] + y[s + 1];
        return s == t + 1 ? EI * c : h2 * moment(c / h2);
      };
      r[0] = (y[5] - y[3]) / EI;
      for (int32_t m = 5; m <= t; ++m)
        r[m - 4] = (mh2(m - 1) - 2.0 * mh2(m) + mh2(m + 1) + h4 * k * y[m]) / EI;
      r[t - 3] = y[t - 1] - 2.0 * y[t] + y[t + 1];
      r[t - 2] = y[t + 2] - 2.0 * y[t + 1] + 2.0 * y[t - 1] - y[t - 2];
    };
    std::vector<double> r, rp, J(static_cast<size_t>(nu * nu));
    auto norm = [](const std::vector<double>& v) {
      double s = 0.0;
      for (double x : v) s += x * x;
      return std::sqrt(s);
    };
    residual(r);
    for (int32_t it = 0; it < 200 && norm(r) > 1e-13 * y0; ++it) {
      for (int32_t u = 0; u < nu; ++u) {
        const int32_t s = slot(u);
        const double y1 = y[s], d = 1e-7 * y0;
        std::vector<double> rm;
        y[s] = y1 + d;
        residual(rp);
        y[s] = y1 - d;
        residual(rm);
        y[s] = y1;
        for (int32_t i = 0; i < nu; ++i) J[static_cast<size_t>(i * nu + u)] = (rp[i] - rm[i]) / (2.0 * d);
      }
      // Dense elimination with partial pivoting: J dx = -r.
      std::vector<double> A = J, b(r);
      for (double& v : b) v = -v;
      for (int32_t c = 0; c < nu; ++c) {
        int32_t p = c;
        for (int32_t i = c + 1; i < nu; ++i)
          if (std::fabs(A[static_cast<size_t>(i * nu + c)]) > std::fabs(A[static_cast<size_t>(p * nu + c)])) p = i;
        for (int32_t j = 0; j < nu; ++j) std::swap(A[static_cast<size_t>(c * nu + j)], A[static_cast<size_t>(p * nu + j)]);
        std::swap(b[static_cast<size_t>(c)], b[static_cast<size_t>(p)]);
        for (int32_t i = c + 1; i < nu; ++i) {
          const double f = A[static_cast<size_t>(i * nu + c)] / A[static_cast<size_t>(c * nu + c)];
          for (int32_t j = c; j < nu; ++j) A[static_cast<size_t>(i * nu + j)] -= f * A[static_cast<size_t>(c * nu + j)];
          b[static_cast<size_t>(i)] -= f * b[static_cast<size_t>(c)];
        }
      }
      for (int32_t c = nu - 1; c >= 0; --c) {
        double v = b[static_cast<size_t>(c)];
        for (int32_t j = c + 1; j < nu; ++j) v -= A[static_cast<size_t>(c * nu + j)] * b[static_cast<size_t>(j)];
        b[static_cast<size_t>(c)] = v / A[static_cast<size_t>(c * nu + c)];
      }
      const double r0 = norm(r);
      std::vector<double> y0s = y;
      for (double lam = 1.0; lam > 1e-4; lam *= 0.5) {
        for (int32_t u = 0; u < nu; ++u) y[slot(u)] = y0s[slot(u)] + lam * b[static_cast<size_t>(u)];
        residual(r);
        if (norm(r) < r0) break;
      }
    }
    EXPECT_LT(norm(r), 1e-12 * y0) << "the reference did not converge";
    V = 0.0;
    for (int32_t s = 4; s <= t; ++s) V += (s == 4 || s == t ? 0.5 : 1.0) * h * k * y[s];
    M = -moment((y[3] - 2.0 * y[4] + y[5]) / h2);
  };

  // Head deflections: elastic throughout, past the first corner, past both.
  for (const double y0 : {0.1, 0.6, 2.0}) {
    SCOPED_TRACE(y0);
    CLRKFL();
    int64_t s0 = 0, p0 = 0, s1 = 0, p1 = 0;
    LLPCNT(s0, p0);
    Head hd;
    hd.yt = y0;
    const LlpOut o = llp(1, hd);
    LLPCNT(s1, p1);
    ASSERT_EQ(KFAIL.load(), 0);
    EXPECT_EQ(o.st, 0);
    EXPECT_LE(p1 - p0, 6) << "solutions to close";
    double V = 0.0, M = 0.0;
    reference(y0, V, M);
    EXPECT_NEAR(o.vhy, V, 1e-8 * std::fabs(V));
    EXPECT_NEAR(o.mhy, M, 1e-8 * std::fabs(M));
  }
  KMPHI = 0;
  KSMPZ(1, 1) = KSMPY(1, 1) = 0;
  MPTAB.nc(1) = 0;
}

// Soft clay (p rising as the cube root of y) with its nodes near zero
// deflection below the reach of the head, pinned and fixed heads over a
// range of head deflections: a pile closed at the working tolerance gives
// the head shear of the same pile closed far below it to within what a
// deflection error of that tolerance implies, the head's tangent stiffness
// times it (ten times, for the nodes whose curve is steeper than the
// head's). A step that the secant guard shortened is small only because of
// the guard; closing on it left head shears out by up to a thousand times
// that.
TEST_F(Llp3d, ClosureAtTheToleranceBoundsTheHeadForces) {
  test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.02}, {110, 1200, 0, 0, 0, 0.02}}});
  Section s;
  s.length = 720.0;
  s.ninc = 60;
  s.D = 24.0;
  s.EI = 29.0e6 * 2500.0;
  property(1, s);
  MAXITP = 100;
  constexpr double kTol = 1.0e-5;
  for (const int32_t kcon : {kHeadFix, kHeadPin}) {
    pile(1, 1);
    KCONY(1) = KCONZ(1) = kcon;
    for (const double f : {0.0005, 0.001, 0.002, 0.005, 0.02, 0.05, 0.1}) {
      SCOPED_TRACE(std::to_string(kcon) + ", " + std::to_string(f) + " b");
      Head hd;
      hd.yt = f * s.D;
      hd.zt = 0.3 * f * s.D;
      CLRKFL();
      TOLPIL = 1.0e-12;
      const LlpOut tight = llp(1, hd);
      Head moved = hd;
      moved.yt *= 1.0001;
      const double K = (llp(1, moved).vhy - tight.vhy) / (1.0e-4 * hd.yt);
      TOLPIL = kTol;
      const LlpOut o = llp(1, hd);
      ASSERT_EQ(KFAIL.load(), 0);
      EXPECT_NEAR(o.vhy, tight.vhy, 10.0 * K * kTol);
      EXPECT_NEAR(o.vhz, tight.vhz, 10.0 * K * kTol);
    }
  }
}

// The no-closure warning of pile 1 after n iterations, as written.
std::string warning(int32_t n) {
  char num[8];
  std::snprintf(num, sizeof num, "%5d", n);
  return std::string(5, ' ') + "** WARNING **  NO CLOSURE OF A LLP AFTER " + num + "  ITERATIONS" +
         std::string(10, ' ') + "PILE GROUP    1";
}

// The ways a call ends without results: the outputs keep the caller's
// values, the tables their rows, the pile is not marked as stored.
TEST_F(Llp3d, FailuresLeaveNothingBehind) {
  Section s;
  s.ninc = 40;
  property(1, s);
  struct Case {
    const char* what;
    std::function<void()> setup;
    int32_t kfail, status;
    int32_t warn;           // MAXITP printed (0: no warning)
    bool results, runtime;  // files that get it
  };
  auto linear = [] {
    pile(1, 1);
    linear_springs(1, 1000.0);
  };
  const std::vector<Case> cases = {
      {"MAXITP 1: no pile can close", [&] { linear(); MAXITP = 1; }, 1, 0, 1, true, true},
      {"during a cap-stiffness estimation: runtime file only",
       [&] { linear(); MAXITP = 1; ICAPOP = 1; }, 1, 0, 1, false, true},
      {"during a pushover point: runtime file only",
       [&] { linear(); MAXITP = 1; IPUSH = 1; }, 1, 0, 1, false, true},
      {"pinned head above the soil: singular",
       [&] {
         test::set_profile({{1, 100, 200, {100, 500, 0, 0, 0, 0.02}, {100, 500, 0, 0, 0, 0.02}}});
         pile(1, 1);
         KCONY(1) = KCONZ(1) = kHeadPin;
         MAXITP = 10;
       },
       1, 0, 10, true, true},
      {"a p-y criterion's status: back at once",
       [&] {
         test::set_profile({{1, 0, 60, {100, 500, 0, 0, 0, 0.02}, {100, 500, 0, 0, 0, 0.02}}});
         pile(1, 1);
         XDEPTH(1, 41) = 1.0e4;  // the tip below the end of the soil curves
         MAXITP = 10;
       },
       0, 23, 0, false, false},
  };
  for (const Case& c : cases) {
    test::CapturedUnit res(kUnitResults), run(kUnitRuntime);
    ICAPOP = IPUSH = 0;
    NLAYER = NLAYRD = 0;
    KOPT5 = 0;
    CLRKFL();
    c.setup();
    KTIMER = 1;
    KSTORD(1) = 1;
    RESNOD(1, 5, 2) = 123.0;
    PTCUR1(1, 7) = 456.0;
    Head h;
    h.yt = 0.5;
    // The solve alone returns what its pass is to do and writes no line,
    // failure word or result: the lines and words below are the pass's.
    LlpControl C;
    LLPCTL(C);
    LlpWarm none;
    LlpResult R;
    const double in[5] = {h.yt, 0.0, 0.0, 0.0, 0.0};
    LLP3D(1, C, WRKSPC().LLP, none, in, XAIN, QAIN, R);
    EXPECT_FALSE(R.closed()) << c.what;
    EXPECT_EQ(R.no_closure, c.kfail == 1) << c.what;
    EXPECT_EQ(R.status, c.status) << c.what;
    EXPECT_EQ(KFAIL.load(), 0) << c.what;
    EXPECT_EQ(KSTORD(1), 1) << c.what;
    const LlpOut o = llp(1, h);
    KTIMER = 0;
    EXPECT_EQ(KFAIL.load(), c.kfail) << c.what;
    EXPECT_EQ(o.st, c.status) << c.what;
    for (double v : {o.vhy, o.vhz, o.mhy, o.mhz}) EXPECT_EQ(v, -7.0) << c.what;
    EXPECT_EQ(RESNOD(1, 5, 2), 123.0) << c.what;
    EXPECT_EQ(PTCUR1(1, 7), 456.0) << c.what;
    EXPECT_EQ(KSTORD(1), 0) << c.what;
    if (c.warn == 0) continue;
    const std::vector<std::string> want = {"", "", warning(c.warn)};
    EXPECT_EQ(res.lines(), c.results ? want : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(run.lines(), c.runtime ? want : std::vector<std::string>{}) << c.what;
  }
  ICAPOP = IPUSH = 0;
}

}  // namespace
}  // namespace torva
