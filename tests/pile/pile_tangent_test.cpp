// The pile-head tangent from the linearised pile against the derivative of
// the pile's head forces formed independently: Richardson-extrapolated
// central differences of complete analyses closed far below the step, over
// soil criteria, deflection levels, head connections, a battered pile,
// moment-curvature data and piles whose axial force is solved along them,
// with the head forces' change per unit p- and y-multiplier; and a linear
// pile against the closed-form solution of its own difference equations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "input/mphi.h"
#include "input/soil_setup.h"
#include "llp_fixture.h"
#include "local_array.h"
#include "pile/single_pile.h"
#include "pile/workspace.h"

namespace torva {
namespace {

using test::Section;

using test::kAxial;
using test::kTorque;

constexpr double kDiam = 24.0;     // pile diameter (in)

using Mat6 = std::array<double, 36>;

// One case of the table: soil (in the units of the soil setup: ft, pcf,
// psf, pci; rock strength in psi; code 0: the user curves below), head
// connection, head deflection as a fraction of the diameter, batter
// (degrees from the horizontal), moment-curvature data, the pile's
// y-multiplier, and the axial head movement (in) of a pile whose axial
// force is solved along it on the curves generated from the soil (0: the
// straight axial curve, 0.01 in).
struct TangentCase {
  const char* name;
  test::Layer layer;
  int32_t kcon;
  double level;
  double beta = 90.0;
  bool mphi = false;
  double yfac = 1.0;
  double axial = 0.0;
  // A soil movement uniform along the pile (in y and z, as fractions of the
  // head deflection).
  double smy = 0.0, smz = 0.0;
  // Head coordinate X (in, positive down; the soil's top is at 0).
  double xhead = 0.0;
};

class PileTangent : public test::LlpSuite {
 protected:
  void SetUp() override {
    LlpSuite::SetUp();
    KPRWRN = 0;
    KCRVMX = 0;
    // Straight axial and torque curves with a point at the origin (exact
    // interpolation near it), long enough for every case.
    NAXPT(1) = NTQPTC(1) = 3;
    for (int32_t j = 1; j <= 3; ++j) {
      const double x = 100.0 * (j - 2);
      AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x;
      AXCTB(1, j, kCurveLoad) = kAxial * x;
      TQCTB(1, j, kCurveLoad) = kTorque * x;
    }
  }
  void TearDown() override {
    KPRWRN = 0;
    KCRVMX = 0;
    KMPHI = 0;
    KAXVAR = 0;
    IUNITS = 1;
    LlpSuite::TearDown();
  }

  // A 24-in pipe pile 60 ft long in 100 increments, its head at the ground
  // line; angles in degrees.
  static void steel_pile(int32_t ip, double alpha = 0.0, double beta = 90.0, double xhead = 0.0) {
    Section s;
    s.length = 720.0;
    s.ninc = 100;
    s.D = kDiam;
    s.A = 36.9;
    s.I = 2500.0;
    s.EI = 29.0e6 * 2500.0;
    property(1, s);
    pile(ip, 1, xhead, 0.0, alpha, beta, 0.0);
    KAXCRV(ip) = 1;
    KTRCRV(ip) = 1;
    FAXLOD(ip) = 1.0;
    NOPILE(ip) = 1.0;
  }

  static Mat6 tangent(int32_t ip, const double* u) {
    Mat6 K{};
    double F[6];
    int32_t st = 0;
    CLRKFL();
    SPILEK(ip, F, K.data(), u, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(KFAIL.load(), 0);
    return K;
  }
  static std::array<double, 6> force(int32_t ip, const double* u) {
    std::array<double, 6> F{};
    int32_t st = 0;
    CLRKFL();
    SPILE(ip, F.data(), u, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(KFAIL.load(), 0);
    return F;
  }
  // Closes the analyses of a reference far below its steps for the life of
  // the object: the lateral solution to TOL, the axial solution along the
  // pile to 1e-14 of the head movement (an element to its rounding), and
  // restores the run's closures after.
  struct Closed {
    double tol = TOLPIL, ax = AXCLOS;
    int32_t maxit = MAXITP;
    explicit Closed(double t) {
      TOLPIL = t;
      MAXITP = 500;
      AXCLOS = 1.0e-5;
    }
    ~Closed() {
      TOLPIL = tol;
      MAXITP = maxit;
      AXCLOS = ax;
    }
  };
  // Central differences with steps h and h/2 combined by Richardson's
  // rule (error of order h^4), each analysis closed to 1e-15 of the head
  // deflection (1e-15 in up to 1 in). Far down the pile the cube-root and
  // fourth-root curves give nodes at 1e-14 to 1e-11 in springs of 1e11 to
  // 1e13 lb/in2 whose reactions still count in the head shear; a closure
  // of 1e-13 leaves them a few per cent off, which wanders the differences
  // of the head forces by 1e-7 of the force, 1e-2 of a coupling term.
  static Mat6 reference(int32_t ip, const double* u, double ht, double hr) {
    const Closed closed(1.0e-15 * std::max(1.0, std::hypot(u[1], u[2])));
    Mat6 K{};
    for (int32_t j = 0; j < 6; ++j) {
      const double h = j < 3 ? ht : hr;
      auto diff = [&](double step) {
        double up[6], um[6];
        for (int32_t i = 0; i < 6; ++i) up[i] = um[i] = u[i];
        up[j] += step;
        um[j] -= step;
        const auto Fp = force(ip, up), Fm = force(ip, um);
        std::array<double, 6> d{};
        for (int32_t i = 0; i < 6; ++i) d[static_cast<size_t>(i)] = (Fp[i] - Fm[i]) / (2.0 * step);
        return d;
      };
      const auto d1 = diff(h), d2 = diff(0.5 * h);
      for (int32_t i = 0; i < 6; ++i) K[static_cast<size_t>(i + 6 * j)] = (4.0 * d2[i] - d1[i]) / 3.0;
    }
    return K;
  }
  // The head forces' change with the pile's p- or y-multiplier F by the
  // same Richardson differences of closed analyses, steps dp and dp / 2.
  static std::array<double, 6> factor_reference(int32_t ip, Array<double, 1>& F, const double* u, double dp) {
    const Closed closed(1.0e-15 * std::max(1.0, std::hypot(u[1], u[2])));
    const double p0 = F(ip);
    auto diff = [&](double step) {
      F(ip) = p0 + step;
      const auto Fp = force(ip, u);
      F(ip) = p0 - step;
      const auto Fm = force(ip, u);
      std::array<double, 6> d{};
      for (size_t i = 0; i < 6; ++i) d[i] = (Fp[i] - Fm[i]) / (2.0 * step);
      return d;
    };
    const auto d1 = diff(dp), d2 = diff(0.5 * dp);
    F(ip) = p0;
    std::array<double, 6> r{};
    for (size_t i = 0; i < 6; ++i) r[i] = (4.0 * d2[i] - d1[i]) / 3.0;
    return r;
  }
  // Every entry within 1e-4 of itself plus 1e-6 of the diagonal scale
  // sqrt(|R_ii R_jj|) (the differences' own noise on the small coupling
  // terms). Where the reference closes the two agree to about 1e-6.
  static void expect_close(const Mat6& K, const Mat6& R, const std::string& what) {
    // Zero diagonal terms (the torque and moments of a pinned head) take the
    // axial term's scale, in the rows' own units (in, and rad per diameter).
    auto diag = [&R](int32_t i) {
      return std::max(std::fabs(R[i + 6 * i]), std::fabs(R[0]) * (i < 3 ? 1.0 : kDiam * kDiam));
    };
    for (int32_t j = 0; j < 6; ++j)
      for (int32_t i = 0; i < 6; ++i) {
        const double scale = std::sqrt(diag(i) * diag(j));
        const double r = R[i + 6 * j], k = K[i + 6 * j];
        EXPECT_NEAR(k, r, 1e-4 * std::fabs(r) + 1e-6 * scale) << what << " K(" << i + 1 << "," << j + 1 << ")";
      }
  }
  // One case of the table against its reference (below).
  static void check(const TangentCase& tc);
};

// The rotational spring of the spring heads (lb in / rad).
constexpr double kHeadSpring = 5.0e9;

// The states are those where the reference closes: the fixed head in stiff
// clay is taken at 1.5 b, since at 0.5 b the reference's couplings change
// sign between steps of 1e-4, 1e-5 and 1e-6 of the deflection (at 0.45 b
// and 0.54 b it closes and agrees), as a node at a corner of its curve
// makes them; the stiff clay with free
// water softens beyond its peak and at 1.5 b its pile has no closed
// solution, so its spring head is taken at 0.5 b.
const std::vector<TangentCase>& tangent_cases() {
  const test::Layer soft{1, 0, 100, {110, 600, 0, 0, 0, 0.02}, {110, 1200, 0, 0, 0, 0.02}};
  const test::Layer sand{4, 0, 100, {115, 0, 34, 90, 0, 0}, {115, 0, 36, 90, 0, 0}};
  const test::Layer stiff{3, 0, 100, {120, 2000, 0, 0, 0, 0.005}, {120, 3000, 0, 0, 0, 0.005}};
  const test::Layer stiff_water{2, 0, 100, {60, 2000, 0, 1000, 0, 0.005}, {60, 3000, 0, 1000, 0, 0.005}};
  const test::Layer rock{9, 0, 100, {140, 1000, 0, 0, 2.0e5, 5.0e-4, 50}, {140, 1000, 0, 0, 2.0e5, 5.0e-4, 50}};
  const test::Layer elastic{12, 0, 100, {110, 0, 0, 300, 0, 0}, {110, 0, 0, 300, 0, 0}};
  const test::Layer user{0, 0, 100, {}, {}};
  const test::Layer liquefied{11, 0, 100, {120, 0, 0, 0, 0, 0}, {120, 0, 0, 0, 0, 0}};
  // Soft clay along the pile: carried by side friction (tip resistance of a
  // tenth of the clay's own), and a weak shaft friction (1 psf) on a tip
  // of 2e5 psf. The axial movements are taken off the corners of the t-z
  // and q-w curves, where the generated curves have no derivative.
  const test::Layer friction{1, 0, 100, {110, 600, 0, 0, 0, 0.02, 0, 0, 540}, {110, 1200, 0, 0, 0, 0.02, 0, 0, 1080}};
  const test::Layer bearing{1, 0, 100, {110, 600, 0, 0, 0, 0.02, 0, 1, 2.0e5}, {110, 1200, 0, 0, 0, 0.02, 0, 1, 2.0e5}};
  static const std::vector<TangentCase> c = {
      {"linear", elastic, kHeadFix, 0.1},
      // Heads above the soil: nodes without springs at the top of the pile.
      {"linear, head 0.12 in above the soil", elastic, kHeadFix, 0.1, 90.0, false, 1.0, 0.0, 0.0, 0.0, -0.12},
      {"linear, head 24 in above the soil", elastic, kHeadPin, 0.1, 90.0, false, 1.0, 0.0, 0.0, 0.0, -24.0},
      {"soft clay, head 30 in above the soil", soft, kHeadRes, 0.5, 90.0, false, 1.0, 0.0, 0.0, 0.0, -30.0},
      {"soft clay", soft, kHeadFix, 0.01},
      {"soft clay", soft, kHeadPin, 0.1},
      {"soft clay", soft, kHeadRes, 0.5},
      {"soft clay", soft, kHeadFix, 1.5},
      {"sand", sand, kHeadRes, 0.01},
      {"sand", sand, kHeadFix, 0.5},
      {"sand", sand, kHeadPin, 1.5},
      {"stiff clay", stiff, kHeadPin, 0.01},
      {"stiff clay", stiff, kHeadFix, 1.5},
      {"stiff clay, free water", stiff_water, kHeadFix, 0.1},
      {"stiff clay, free water", stiff_water, kHeadRes, 0.5},
      {"weak rock", rock, kHeadFix, 0.01},
      {"weak rock", rock, kHeadPin, 0.5},
      {"user curves", user, kHeadRes, 0.1},
      {"user curves", user, kHeadFix, 1.5},
      {"soft clay, battered", soft, kHeadFix, 0.5, 70.0},
      {"soft clay, nonlinear EI", soft, kHeadFix, 0.5, 90.0, true},
      {"sand, nonlinear EI", sand, kHeadRes, 1.5, 90.0, true},
      // The soil moving against the head and across it: every spring's
      // force lies along the displacement relative to the soil, which
      // couples the two directions.
      {"soft clay, soil moving against the pile", soft, kHeadFix, 0.1, 90.0, false, 1.0, 0.0, -0.5, 0.3},
      {"soft clay, y-multiplier", soft, kHeadRes, 0.5, 90.0, false, 1.3},
      {"liquefied sand, y-multiplier", liquefied, kHeadFix, 0.1, 90.0, false, 1.3},
      {"friction pile", friction, kHeadFix, 0.1, 90.0, false, 1.0, 0.03},
      {"end-bearing pile", bearing, kHeadPin, 0.5, 90.0, false, 1.0, 0.05},
      {"pulled pile", friction, kHeadFix, 0.5, 90.0, false, 1.0, -0.03},
      {"friction pile, nonlinear EI", friction, kHeadFix, 0.5, 90.0, true, 1.0, 0.07},
  };
  return c;
}

// Nonlinear user curves (set 1, the same at every depth): a stiff start
// softening to a plateau at 2000 lb/in.
void user_curves(int32_t ip) {
  KOPT5 = 1;
  KPYSET(ip) = 1;
  PYGNC(1) = 2;
  const double y[] = {0.0, 0.05, 0.4, 2.0, 10.0, 1000.0}, p[] = {0.0, 500.0, 1200.0, 1800.0, 2000.0, 2000.0};
  for (int32_t j = 1; j <= 2; ++j) {
    PYGY(1, j, 0) = j == 1 ? 0.0 : 1.0e6;
    PYGNP(1, j) = 6;
    for (int32_t k = 1; k <= 6; ++k) {
      PYGY(1, j, k) = y[k - 1];
      PYGP(1, j, k) = p[k - 1];
    }
  }
}

// Moment-curvature data of the pipe (set 1, two curves bracketing the
// axial load): elastic to a curvature of 2e-5 /in, then softening twice.
void mphi_set() {
  constexpr double EI = 29.0e6 * 2500.0;
  KMPHI = 1;
  KEIPRV = 0;
  MPSYM(1) = 0;
  MPTAB.nc(1) = 2;
  for (int32_t j = 1; j <= 2; ++j) {
    const double f = j == 1 ? 1.0 : 1.2;
    const double phi[] = {0.0, 2.0e-5, 1.0e-4, 1.0e-2};
    const double m[] = {0.0, f * EI * 2.0e-5, f * EI * (2.0e-5 + 0.5 * 8.0e-5), f * EI * (6.0e-5 + 0.2 * 9.9e-3)};
    MPTAB.axl(1, j) = j == 1 ? 0.0 : 1.0e5;
    MPTAB.np(1, j) = 4;
    for (int32_t i = 1; i <= 4; ++i) {
      MPTAB.m(1, j, i) = m[i - 1];
      MPTAB.phi(1, j, i) = phi[i - 1];
    }
  }
  KSMPZ(1, 1) = KSMPY(1, 1) = 1;
}

// Pile ip solved axially along its length (the case's variation of the
// axial load) on the t-z and q-w curves generated from the soil, with the
// pile-head load-settlement curve those give (row 1).
void along_the_pile(int32_t ip) {
  const int32_t prop = KPROP(ip);
  for (int32_t e : {kTop, kBot}) SPTAB(prop, 1, e) = 3.141592653589793 * kDiam;
  NLSTPT = 19;
  LocalArray<double, 1> P9{kMaxBranchPoints}, W9{kMaxBranchPoints};
  for (int32_t pass = 1; pass <= 2; ++pass) {
    int32_t p = prop, c = 1, g = ip, st = 0, n = 0;
    ECHOTZ(p, pass, c, g, st, n, P9, W9, WRKSPC());
    ASSERT_EQ(st, 0);
  }
  NPLSC(1) = 19;
  for (int32_t j = 1; j <= 19; ++j) LSDISP(1, j) = LSTOPY(1, j), LSLOAD(1, j) = LSTAB4(1, j);
  KAXCRV(ip) = -1;
  KAXVAR = 1;
}

void PileTangent::check(const TangentCase& tc) {
  const char* kname[] = {"", "pinned", "fixed", "spring"};
  const std::string what = std::string(tc.name) + ", " + kname[tc.kcon] + ", " + std::to_string(tc.level) + " b";
  SCOPED_TRACE(what);
  if (tc.layer.code == 0)
    test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.02}, {110, 600, 0, 0, 0, 0.02}}});
  else
    test::set_profile({tc.layer});
  if (tc.xhead < 0.0) {
    // A pile whose head stands at the soil's top, solved first in the same
    // work area, leaves springs at the nodes that stand above the soil here.
    steel_pile(1, 0.0, tc.beta);
    const double u0[6] = {0.01, 0.8 * kDiam * tc.level, 0.6 * kDiam * tc.level, 0.0, 0.0, 0.0};
    (void)tangent(1, u0);
  }
  steel_pile(1, 0.0, tc.beta, tc.xhead);
  if (tc.layer.code == 0) user_curves(1);
  if (tc.mphi) mphi_set();
  KCONY(1) = KCONZ(1) = tc.kcon;
  RSPRY(1) = RSPRZ(1) = tc.kcon == kHeadRes ? kHeadSpring : 0.0;
  YFAC(1) = tc.yfac;
  if (tc.axial != 0.0) { ASSERT_NO_FATAL_FAILURE(along_the_pile(1)); }
  const double y = tc.level * kDiam;
  if (tc.smy != 0.0 || tc.smz != 0.0) {
    KSMSET(1) = 2;
    SMDEP(1, 1) = 0.0, SMDEP(1, 2) = 720.0;
    SMVALY(1, 1) = SMVALY(1, 2) = tc.smy * y;
    SMVALZ(1, 1) = SMVALZ(1, 2) = tc.smz * y;
  }
  // Head rotations of the order of the deflection over 50 diameters.
  const double u[6] = {tc.axial != 0.0 ? tc.axial : 0.01, 0.8 * y, 0.6 * y, 0.001, 2e-4 * y / kDiam,
                       -3e-4 * y / kDiam};
  const Mat6 K = tangent(1, u);
  const Mat6 R = reference(1, u, 1e-5 * y, 1e-5 * y / (50.0 * kDiam));
  expect_close(K, R, what);
  // The columns of the p- and y-multipliers, left beside the tangent: the
  // axial force and torque do not follow them; the lateral forces and
  // moments within 1e-4 of themselves plus 1e-6 of the largest.
  for (const bool p : {true, false}) {
    const auto P = factor_reference(1, p ? PFAC : YFAC, u, 1e-4);
    double pmax = 0.0;
    for (double v : P) pmax = std::max(pmax, std::fabs(v));
    for (int32_t i = 0; i < 6; ++i)
      EXPECT_NEAR((p ? DFPFAC : DFYFAC)(1, i + 1), P[static_cast<size_t>(i)],
                  1e-4 * std::fabs(P[static_cast<size_t>(i)]) + 1e-6 * pmax)
          << what << " dF(" << i + 1 << (p ? ")/dPFAC" : ")/dYFAC");
  }
  KMPHI = 0;
  KSMPZ(1, 1) = KSMPY(1, 1) = 0;
  KSMSET(1) = 0;
  KOPT5 = 0;
  KPYSET(1) = 0;
  KAXVAR = 0;
  YFAC(1) = 1.0;
}

// The tangent against the reference over criteria, deflection levels (in a
// direction that bends the pile about both axes, with head rotations),
// head connections, a battered pile, moment-curvature data and the
// y-multiplier; and on piles whose axial force is solved along them.
TEST_F(PileTangent, MatchesDifferencesOfClosedAnalyses) {
  for (const TangentCase& tc : tangent_cases())
    if (tc.axial == 0.0) check(tc);
}
TEST_F(PileTangent, AxialForceAlongThePileMatchesDifferencesOfClosedAnalyses) {
  for (const TangentCase& tc : tangent_cases())
    if (tc.axial != 0.0) check(tc);
}

// A long elastic pile on linear springs: the head stiffness of its
// finite-difference equations in closed form. Away from the tip the rows
// EI (y[j-2] - 4 y[j-1] + 6 y[j] - 4 y[j+1] + y[j+2]) + k h^4 y[j] = 0 are
// solved exactly by y[j] = 2 Re(A r^j), r the root inside the unit circle of
// (r + 1/r - 2)^2 = -k h^4 / EI (the tip's own modes reach the head
// damped by exp(-30)); the head rows fix the complex A; the head shear is
// the trapezoidal sum of k y (a geometric series), the head moment
// -EI (y[-1] - 2 y[0] + y[1]) / h^2. This is exact for the discrete model,
// so the tangent must meet it to its solve's round-off, whatever h.
TEST_F(PileTangent, ElasticPileMatchesClosedFormOfItsDifferenceEquations) {
  using cd = std::complex<double>;
  constexpr double kEI = 1.0e10, kSoil = 1000.0, kRotSpring = 4.0e9;
  const double beta = std::pow(kSoil / (4.0 * kEI), 0.25);
  Section sec;
  sec.EI = kEI;
  sec.length = 30.0 / beta;
  sec.ninc = 200;
  const double h = sec.length / sec.ninc;
  const cd s = cd(0.0, std::sqrt(kSoil * h * h * h * h / kEI));
  // r^2 - (2 + s) r + 1 = 0, the root of modulus below 1.
  cd r = 0.5 * ((2.0 + s) - std::sqrt((2.0 + s) * (2.0 + s) - 4.0));
  if (std::abs(r) > 1.0) r = 1.0 / r;
  // Coefficients of y[j] = 2 Re(A r^j) in the real and imaginary parts of A.
  auto y = [&r](int32_t j) {
    const cd rj = std::pow(r, j);
    return std::array<double, 2>{2.0 * rj.real(), -2.0 * rj.imag()};
  };
  auto curv = [&y](int32_t i) { return y(-1)[i] - 2.0 * y(0)[i] + y(1)[i]; };
  auto slope = [&y, h](int32_t i) { return (y(1)[i] - y(-1)[i]) / (2.0 * h); };
  const cd tr = 1.0 / (1.0 - r) - 0.5;
  const double shear[2] = {2.0 * h * kSoil * tr.real(), -2.0 * h * kSoil * tr.imag()};
  struct Connection {
    const char* name;
    int32_t kcon;
    double spring;
  };
  for (const Connection hd : {Connection{"fixed", kHeadFix, 0.0}, Connection{"pinned", kHeadPin, 0.0},
                        Connection{"spring", kHeadRes, kRotSpring}}) {
    SCOPED_TRACE(hd.name);
    // Shear and moment of the head per unit deflection (c = 0) and per unit
    // head slope argument (c = 1): the head deflection row and the head's
    // rotational row (fixed: the slope; pinned: no curvature; spring: EI y''
    // = R0 (slope - argument)) solved for A.
    double V[2], M[2];
    for (int32_t c = 0; c < 2; ++c) {
      double a[2][2], rhs[2] = {c == 0 ? 1.0 : 0.0, 0.0};
      for (int32_t i = 0; i < 2; ++i) {
        a[0][i] = y(0)[i];
        if (hd.kcon == kHeadFix) a[1][i] = slope(i);
        if (hd.kcon == kHeadPin) a[1][i] = curv(i);
        if (hd.kcon == kHeadRes) a[1][i] = kEI * curv(i) / (h * h) - hd.spring * slope(i);
      }
      if (c == 1 && hd.kcon == kHeadFix) rhs[1] = 1.0;
      if (c == 1 && hd.kcon == kHeadRes) rhs[1] = -hd.spring;
      const double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
      const double A[2] = {(rhs[0] * a[1][1] - a[0][1] * rhs[1]) / det, (a[0][0] * rhs[1] - a[1][0] * rhs[0]) / det};
      V[c] = shear[0] * A[0] + shear[1] * A[1];
      M[c] = -kEI * (curv(0) * A[0] + curv(1) * A[1]) / (h * h);
    }
    property(1, sec);
    pile(1, 1);
    linear_springs(1, kSoil);
    KAXCRV(1) = KTRCRV(1) = 1;
    FAXLOD(1) = NOPILE(1) = 1.0;
    KCONY(1) = KCONZ(1) = hd.kcon;
    RSPRY(1) = RSPRZ(1) = hd.spring;
    const double u[6] = {0.0, 0.3, -0.2, 0.0, 1.0e-4, 2.0e-4};
    const Mat6 K = tangent(1, u);
    // Head forces (pile axes of a vertical pile): f2 = -Vy, f6 = -My with
    // the y slope w6; f3 = -Vz, f5 = Mz with the z slope -w5.
    Mat6 E{};
    E[1 + 6 * 1] = E[2 + 6 * 2] = -V[0];
    E[1 + 6 * 5] = -V[1];
    E[5 + 6 * 1] = -M[0];
    E[5 + 6 * 5] = -M[1];
    E[2 + 6 * 4] = V[1];
    E[4 + 6 * 2] = M[0];
    E[4 + 6 * 4] = -M[1];
    const double rot = V[0] / (beta * beta);
    const double scale[6] = {1.0, V[0], V[0], 1.0, rot, rot};
    for (int32_t i : {1, 2, 4, 5})
      for (int32_t j : {1, 2, 4, 5}) {
        const double e = E[static_cast<size_t>(i + 6 * j)];
        EXPECT_NEAR(K[static_cast<size_t>(i + 6 * j)], e, 1.0e-9 * std::sqrt(std::fabs(scale[i] * scale[j])))
            << "K(" << i + 1 << "," << j + 1 << ")";
      }
  }
}

}  // namespace
}  // namespace torva
