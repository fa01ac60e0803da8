// The embedded cap as a rigid member on p-y springs: the trapezoidal weights
// and arms of its resultant, its node-to-layer map, its force at the origin
// against the closed form of a uniform Winkler soil, and its tangent against
// the closed form and against differences of the force it linearises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "angles.h"
#include "curves/lateral/py_curves.h"
#include "input/curve_tables.h"
#include "input/pile_groups.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_setup.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/cap_member.h"
#include "solve3d/cap_terms.h"
#include "solve3d/complete3d.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using test::kHalfPi;

// Weights and arms for one and three increments, worked by hand, and the
// resultant of moduli 10, 20, 30, 40 under Y = 0.1 and Z = -0.2 at every node.
TEST(CapResultant, WeightsArmsAndSums) {
  struct Case {
    int32_t n;
    double h;
    double w[4], a[4];
  };
  const Case cases[] = {
      {1, 2.0, {1.0, 1.0}, {0.5, 1.5}},
      {3, 1.0, {0.5, 1.0, 1.0, 0.5}, {0.25, 1.0, 2.0, 2.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    for (int32_t i = 1; i <= c.n + 1; ++i) {
      double w = 0, a = 0;
      cap_weight_arm(c.n, c.h, i, w, a);
      EXPECT_EQ(w, c.w[i - 1]) << i;
      EXPECT_EQ(a, c.a[i - 1]) << i;
    }
  }
  const double Y[5] = {0, 0.1, 0.1, 0.1, 0.1}, Z[5] = {0, -0.2, -0.2, -0.2, -0.2};
  const double ES[5] = {0, 10, 20, 30, 40};
  double Q[4];
  cap_resultant(3, 1.0, Y, Z, ES, Q);
  // py = 1, 2, 3, 4: Q1 = -(0.5 + 2 + 3 + 2), Q3 = -(0.125 + 2 + 6 + 5.5).
  EXPECT_NEAR(Q[0], -7.5, 1e-14);
  EXPECT_NEAR(Q[1], 15.0, 1e-14);
  EXPECT_NEAR(Q[2], -13.625, 1e-14);
  EXPECT_NEAR(Q[3], -27.25, 1e-14);
}

// CDSTEP: US base step 1.0E-7 in, rotation 1.0E-11 rad.
TEST(CapStep, Table) {
  const double h0 = static_cast<double>(1.0e-7f);
  const double hr0 = h0 * static_cast<double>(1.0e-4f);
  const double s = static_cast<double>(1.0e-4f), sr = static_cast<double>(0.01f);
  struct Case {
    const char* name;
    int32_t kfull, k;
    double du[6];
    double h, hr;
  };
  const Case cases[] = {
      {"full step keeps both", 1, 1, {}, h0, hr0},
      {"full step, later iteration", 1, 7, {}, h0, hr0},
      {"first iteration", 0, 1, {1, 1, 1, 1, 1, 1}, h0 * s, hr0},
      {"second iteration", 0, 2, {}, h0 * s, hr0},
      {"third, no correction: both reduced", 0, 3, {}, h0 * s, hr0 * sr},
      {"third, large correction: both kept", 0, 3, {0, 1e-3, 0, 0, 1e-6, 0}, h0, hr0},
      {"third, correction of exactly 100 steps kept", 0, 3, {100.0 * h0, 0, 0, 100.0 * hr0, 0, 0},
       h0, hr0},
      {"third, translation just short of 100 steps", 0, 3, {99.0 * h0, 0, 0, 1, 0, 0}, h0 * s, hr0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double h = h0, hr = hr0;
    CDSTEP(c.du, h, hr, c.kfull, c.k);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(hr, c.hr);
  }
}

// The run tables once for the suite; each case sets what its member reads.
class CapMember : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    SETUNITS(1, 0);
    IUNITS = 1;
    KKIPS = 0;
    EPSZ = 1.0E-14;
    TOLTHN = 1.0E-6;
    IPAR44 = KPRTPY = KPLTMD = NPRQY = 0;
    KSTATC = 1;
    KCAPOP = KPYCAP = KRFDEP = KOPT5 = KOPT16 = KOPT17 = KBATTR = KPMULT = NSMPT = 0;
    NLAYER = 0;
    results_ = std::make_unique<test::CapturedUnit>(kUnitResults);
    runtime_ = std::make_unique<test::CapturedUnit>(kUnitRuntime);
  }
  void TearDown() override {
    results_.reset();
    runtime_.reset();
    NINCCP = 2;
    CAPTHK = CAPTK = CAPWID = 0.0;
    KCAPOP = 0;
    NLAYER = 0;
    NPILES = 0;
  }
  // One pile (not used by the member) and the cap member 2 of property 2:
  // head x1, thickness T, n increments, width b (in), ground at the top of
  // the soil.
  static void member(double x1, double T, int32_t n, double b, int32_t npiles = 1) {
    NPILES = npiles;
    NPPROP = 1;
    const int32_t m = npiles + 1, c = 2;
    CORX(m) = XHEAD(m) = x1;
    CORY(m) = CORZ(m) = ALPHA(m) = THETA(m) = 0.0;
    BETA(m) = kHalfPi;
    NOPILE(m) = PFAC(m) = YFAC(m) = 1.0;
    KPROP(m) = c;
    CAPTK = CAPTHK = T;
    NINCCP = n;
    CAPWID = b;
    NSEGP(c) = 1;
    NINCP(c) = n;
    PLEN(c) = T;
    SXTOP(c, 1) = 0.0;
    SXBOT(c, 1) = T;
    SDTAB(c, 1, kTop) = SDTAB(c, 1, kBot) = b;
    XGOFF(m) = (NLAYER >= 1 ? ZLAYER(1) : 0.0) - x1;
    HINCP(c) = T / n;
  }
  static void layers(std::initializer_list<double> tops, double bottom) {
    NLAYER = static_cast<int32_t>(tops.size());
    int32_t j = 0;
    for (double t : tops) ZLAYER(++j) = t;
    for (j = 1; j < NLAYER; ++j) ZLBOT(j) = ZLAYER(j + 1);
    ZLBOT(NLAYER) = bottom;
  }
  std::unique_ptr<test::CapturedUnit> results_, runtime_;
};

// Each node in the layer that contains it, however many layer tops lie
// above the member's head; a node on a layer top belongs to the lower layer;
// a layer with no node gets 0 and 0; a tip on the deepest bottom is inside.
TEST_F(CapMember, LayerMap) {
  struct Case {
    const char* name;
    double x1, T;
    int32_t n;
    int32_t first[3], last[3];
  };
  const Case cases[] = {
      {"head inside layer 3, tip on the deepest bottom", 25, 15, 3, {0, 0, 1}, {0, 0, 4}},
      {"head above the soil", -5, 30, 3, {2, 3, 4}, {2, 3, 4}},
      {"node on a layer top", 5, 20, 4, {1, 2, 4}, {1, 3, 5}},
      {"tip in layer 1", 1, 2, 2, {1, 0, 0}, {3, 0, 0}},
      {"layer 2 between two nodes", 5, 20, 1, {1, 0, 2}, {1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layers({0, 10, 20}, 40);
    member(c.x1, c.T, c.n, 60.0);
    for (int32_t j = 1; j <= 3; ++j) KLAYPL(2, j) = KLAYP2(2, j) = -7;
    int32_t st = 22;
    NODECP(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(CAPXT, c.x1);
    EXPECT_EQ(XDEPTH(2, c.n + 1), c.x1 + c.T);
    for (int32_t j = 1; j <= 3; ++j) {
      EXPECT_EQ(KLAYPL(2, j), c.first[j - 1]) << j;
      EXPECT_EQ(KLAYP2(2, j), c.last[j - 1]) << j;
    }
  }
}

// A member reaching below the deepest layer: status 3, the message on the
// results and runtime files, the layer marks as they were; the force is
// zero and the code merges into a caller's word that holds none.
TEST_F(CapMember, BelowDeepestLayer) {
  layers({0, 10, 20}, 40);
  member(25, 15.8, 3, 60.0);
  KLAYPL(2, 3) = 1;
  KLAYP2(2, 3) = 4;
  int32_t st = 0;
  NODECP(st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(KLAYPL(2, 3), 1);
  EXPECT_EQ(KLAYP2(2, 3), 4);
  for (auto* u : {results_.get(), runtime_.get()}) {
    const std::string t = u->text();
    EXPECT_NE(t.find("     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.13E+01(FT), EXTENDS "
                     "BELOW THE\n     BOTTOM OF THE DEEPEST LAYER."),
              std::string::npos)
        << t;
  }
  double F[6] = {1, 1, 1, 1, 1, 1};
  const double U[6] = {0, 0.1, 0, 0, 0, 0};
  st = 0;
  CAPPPF(F, U, st);
  EXPECT_EQ(st, 3);
  for (double f : F) EXPECT_EQ(f, 0.0);
}

// A uniform elastic subgrade k over the whole member: the springs are k b at
// every node, so a lateral translation u gives the closed form of a rigid
// member on a Winkler foundation, F = -k b T u at the member's mid-depth
// (the trapezoid and its arms integrate a constant exactly). The force is
// linear in U: the numerical stiffness reproduces it, K U = F(U), whatever
// the step; U comes back unchanged and a code already in the status word
// stays.
TEST_F(CapMember, UniformWinklerSoil) {
  const double k = 50.0, b = 120.0, T = 48.0, x1 = -60.0;
  test::set_profile({{12, -10, 100, {100, 0, 0, k}, {100, 0, 0, k}}});
  const double kb = k * b;
  struct Case {
    double U[6];
    double F[6];
  };
  const double uy = 0.2, uz = -0.3;
  const double arm = x1 * T + 0.5 * T * T;  // integral of x over the member
  const Case cases[] = {
      {{0, uy, 0, 0, 0, 0}, {0, -kb * T * uy, 0, 0, 0, -kb * uy * arm}},
      {{0, 0, uz, 0, 0, 0}, {0, 0, -kb * T * uz, 0, kb * uz * arm, 0}},
      // A vertical movement and a twist about the member's own axis meet no spring.
      {{0.5, 0, 0, 0.01, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  // The member after the largest group has a row of its own in every table it writes.
  for (int32_t npiles : {kMaxPiles, 1}) {
    SCOPED_TRACE(npiles);
    member(x1, T, 4, b, npiles);
    for (const Case& c : cases) {
      double F[6];
      int32_t st = 0;
      CAPPPF(F, c.U, st);
      ASSERT_EQ(st, 0);
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(F[i], c.F[i], 1e-12 * kb * T * T * 0.3) << i;
    }
  }

  const double U[6] = {0.01, 0.2, -0.1, 0.003, 0.002, -0.004};
  double Ucopy[6];
  std::memcpy(Ucopy, U, sizeof U);
  double F[6], K[36];
  int32_t st = 0;
  CAPPPF(F, U, st);
  ASSERT_EQ(st, 0);
  const double DU[6] = {};
  for (int32_t kfull : {0, 1}) {
    SCOPED_TRACE(kfull);
    st = 22;
    CAPKNP(K, U, DU, 1, kfull, st);
    EXPECT_EQ(st, 22);
    EXPECT_EQ(std::memcmp(U, Ucopy, sizeof U), 0);
    for (int i = 0; i < 6; ++i) {
      double s = 0.0;
      for (int j = 0; j < 6; ++j) s += K[i + 6 * j] * U[j];
      // The tangent of linear springs is their secant: round-off only.
      EXPECT_NEAR(s, F[i], 1e-12 * (std::fabs(F[i]) + kb * T * T)) << i;
    }
  }
  // At rest the same closed form: the member's springs are k b there too.
  const double U0[6] = {};
  st = 0;
  CAPKNP(K, U0, DU, 3, 0, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(K[1 + 6 * 1], -kb * T, 1e-12 * kb * T);
  EXPECT_NEAR(K[5 + 6 * 1], -kb * arm, 1e-12 * kb * T * T);
  EXPECT_NEAR(K[2 + 6 * 2], -kb * T, 1e-12 * kb * T);
  EXPECT_NEAR(K[4 + 6 * 2], kb * arm, 1e-12 * kb * T * T);
}

// The member's force as the point prints it (the load its soil carries
// along Y and Z, signed, one depth) on a uniform Winkler soil k b, by the
// closed form: along Y, k b T (UY + RZ xm), along Z, k b T (UZ - RY xm),
// xm = x1 + T / 2 the member's mid-depth. A translation along Z with a
// rotation about Z of round-off: the force along Z acts at xm (its moment
// about Y over it); the round-off force along Y has a lever of its own (the
// rotation's springs grow with depth), which must not place the printed
// force. Either way round, and with both components of one size (a pure
// translation: one line), the printed force at the printed depth gives the
// member's moments about Y and Z, to the smaller force times the member's
// thickness. A rotation that carries the member against the origin's
// translation gives a force of the member's sense, not the origin's.
TEST_F(CapMember, PrintedForceIsSignedAtTheLargerForcesLever) {
  // The cap's lateral model: the member on p-y springs.
  KCAPOP = 3;
  KCPLAT = 1;
  const double k = 80.0, b = 96.0, T = 36.0, x1 = -48.0, xm = x1 + 0.5 * T;
  test::set_profile({{12, -10, 100, {100, 0, 0, k}, {100, 0, 0, k}}});
  member(x1, T, 6, b);
  struct Case {
    const char* name;
    double U[6];
    bool at_mid;  // one translation: its force at the mid-depth
  };
  const Case cases[] = {
      {"along Z, a rotation about Z of round-off", {0, 0, 0.3, 0, 0, 1e-20}, true},
      {"along Y, a rotation about Y of round-off", {0, -0.2, 0, 0, 1e-20, 0}, true},
      {"along Y and Z alike", {0, 0.25, -0.25, 0, 0, 0}, true},
      // The origin along +Y, the member (above it) along -Y: 0.01 - 0.001 * 30.
      {"along +Y, turned about Z to -Y", {0, 0.01, 0, 0, 0, 1e-3}, false},
      // The origin along -Z, the member along +Z: -0.01 + 0.001 * 30.
      {"along -Z, turned about Y to +Z", {0, 0, -0.01, 0, 1e-3, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapPoint3 P;
    for (int i = 0; i < 6; ++i) P.DV[i] = c.U[i];
    P.TLAST = 1.0;
    double RC[6];
    int32_t st = 0;
    CAPPPF(RC, P.DV, st);
    ASSERT_EQ(st, 0);
    for (int i = 0; i < 6; ++i) P.RV[i] = -RC[i];  // no piles: the load is the member's
    EQCHK3(P, st);
    ASSERT_EQ(st, 0);
    const double fy = k * b * T * (c.U[1] + c.U[5] * xm), fz = k * b * T * (c.U[2] - c.U[4] * xm);
    const double tol =
        1e-9 * k * b * T * (std::fabs(c.U[1]) + std::fabs(c.U[2]) + (std::fabs(c.U[4]) + std::fabs(c.U[5])) * -x1);
    EXPECT_NEAR(P.CAPFY, fy, tol);
    EXPECT_NEAR(P.CAPFZ, fz, tol);
    if (c.at_mid) {
      EXPECT_NEAR(P.CAPPOS, xm, 1e-9 * T);
    }
    // The printed force at the printed depth carries the member's moments:
    // about Z, X times the force along Y; about Y, -X times the force along Z.
    const double small = std::min(std::fabs(P.CAPFY), std::fabs(P.CAPFZ));
    EXPECT_NEAR(P.CAPPOS * P.CAPFY, -RC[5], 1e-9 * std::fabs(RC[1]) * T + small * T);
    EXPECT_NEAR(-P.CAPPOS * P.CAPFZ, -RC[4], 1e-9 * std::fabs(RC[2]) * T + small * T);
  }
  KCPLAT = 0;
}

// With user p-y curves the member takes the set of the first pile that has
// one, as the piles do, whatever layer marks it held: a set whose curves are
// straight lines p = k y at every depth gives the Winkler closed form. The
// layer data play no part (the soil here ends above the member's tip), and
// the member's own set entry stays 0.
TEST_F(CapMember, UserCurves) {
  const double k = 2000.0, T = 48.0, x1 = 12.0;
  layers({0}, 30.0);
  KOPT5 = 1;
  KCAPOP = 2;
  NPILES = 2;
  KPYSET(1) = 0;
  KPYSET(2) = 3;
  PYGNC(3) = 2;
  for (int32_t j = 1; j <= 2; ++j) {
    PYGY(3, j, 0) = j == 1 ? 0.0 : 200.0;
    PYGNP(3, j) = 2;
    PYGY(3, j, 1) = 0.0;
    PYGP(3, j, 1) = 0.0;
    PYGY(3, j, 2) = 10.0;
    PYGP(3, j, 2) = 10.0 * k;
  }
  member(x1, T, 4, 60.0, 2);
  KLAYPL(3, 1) = 9;
  KLAYP2(3, 1) = 9;
  const double U[6] = {0, 0.2, 0, 0, 0, 0};
  double F[6];
  int32_t st = 0;
  CAPPPF(F, U, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(F[1], -k * T * 0.2, 1e-9 * k * T);
  EXPECT_NEAR(F[5], -k * 0.2 * (x1 * T + 0.5 * T * T), 1e-9 * k * T * T);
  EXPECT_EQ(KPYSET(3), 0);
  KOPT5 = 0;
  KPYSET(2) = 0;
}

// A member standing above X = 0, in soil whose top (the ground line its
// ground offset sets) lies above its head or cuts it: every node at or below
// that line has its spring from the user set, straight lines p = k y at two
// depths (a node above the first curve extrapolates to the same k). A
// lateral translation u gives -k u times the trapezoidal length of the
// sprung nodes, whatever the increments, and the tangent is -k times it.
TEST_F(CapMember, UserCurvesFromTheGroundLine) {
  const double k = 2000.0, T = 48.0, x1 = -60.0, u = 0.2;
  KOPT5 = 1;
  KCAPOP = 2;
  PYGNC(3) = 2;
  for (int32_t j = 1; j <= 2; ++j) {
    PYGY(3, j, 0) = j == 1 ? 0.0 : 200.0;
    PYGNP(3, j) = 2;
    PYGY(3, j, 1) = 0.0;
    PYGP(3, j, 1) = 0.0;
    PYGY(3, j, 2) = 10.0;
    PYGP(3, j, 2) = 10.0 * k;
  }
  struct Case {
    const char* what;
    double ground;
    int32_t n;
    double length;  // trapezoidal length of the sprung nodes
    double moment;  // its first moment about the origin
  };
  const double whole = x1 * T + 0.5 * T * T;
  const Case cases[] = {
      {"embedded whole, 2 increments", -100.0, 2, T, whole},
      {"embedded whole, 4 increments", -100.0, 4, T, whole},
      {"embedded whole, 8 increments", -100.0, 8, T, whole},
      // nodes at -60, -48, -36, -24, -12: the one on the line keeps its
      // spring; the tip's half-segment acts at its centroid, -15
      {"ground on node 3 of 4 increments", -36.0, 4, 12.0 + 12.0 + 6.0,
       12.0 * -36.0 + 12.0 * -24.0 + 6.0 * -15.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layers({c.ground}, 300.0);
    member(x1, T, c.n, 60.0, 1);
    KPYSET(1) = 3;
    const double U[6] = {0, u, 0, 0, 0, 0};
    double F[6], K[36];
    int32_t st = 0;
    CAPPPF(F, U, st);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(F[1], -k * c.length * u, 1e-12 * k * T);
    EXPECT_NEAR(F[5], -k * c.moment * u, 1e-12 * k * T * T);
    const double DU[6] = {};
    CAPKNP(K, U, DU, 3, 0, st);
    ASSERT_EQ(st, 0);
    // the slope of a modulus by a step of 1e-7: its round-off, about 1e-9
    EXPECT_NEAR(K[1 + 6 * 1], -k * c.length, 1e-8 * k * T);
    EXPECT_NEAR(K[2 + 6 * 2], -k * c.length, 1e-8 * k * T);
  }
  KOPT5 = 0;
  KCAPOP = 0;
  KPYSET(1) = 0;
}

// On soft clay the springs are secant moduli of a nonlinear curve of
// infinite initial slope: the member's tangent agrees with central
// differences of the cap force at steps of 1e-4 of each moved component
// (truncation of order 1e-8 relative, far above the force's round-off) to
// 1e-5 of the entry, at moved states; at rest each node takes the secant of
// its curve at a thousandth of the width in every direction, so the
// translation terms there are those of a uniform translation of that size.
TEST_F(CapMember, SoftClayTangent) {
  const test::SoilPoint s{110, 800, 0, 0, 0, 0.01};
  test::set_profile({{1, -6, 80, s, s}});
  const double b = 120.0;
  member(-48.0, 48.0, 6, b);
  KCAPOP = 2;
  const double DU[6] = {};
  const double states[][6] = {
      {0.0, 0.3, 0.2, 0.0, 1e-3, 2e-3},
      {0.01, -0.05, 0.4, 2e-3, -1e-3, 5e-4},
  };
  for (const auto& U : states) {
    double K[36];
    int32_t st = 0;
    CAPKNP(K, U, DU, 3, 1, st);
    ASSERT_EQ(st, 0);
    double kmax = 0.0;
    for (double v : K) kmax = std::max(kmax, std::fabs(v));
    ASSERT_GT(kmax, 0.0);
    for (int j = 0; j < 6; ++j) {
      // A component at zero is moved by 1e-4 of the largest of its kind.
      const double scale = std::max(std::fabs(U[j]), j < 3 ? 0.4 : 2e-3);
      const double d = 1e-4 * scale;
      double up[6], um[6], fp[6], fm[6];
      std::memcpy(up, U, sizeof up);
      std::memcpy(um, U, sizeof um);
      up[j] += d;
      um[j] -= d;
      CAPPPF(fp, up, st);
      CAPPPF(fm, um, st);
      ASSERT_EQ(st, 0);
      for (int i = 0; i < 6; ++i) {
        const double cd = (fp[i] - fm[i]) / (2 * d);
        EXPECT_NEAR(K[i + 6 * j], cd, 1e-5 * std::fabs(cd) + 1e-7 * kmax) << i << "," << j;
      }
    }
    // Against the lateral movement: the diagonal terms of the translations are negative.
    EXPECT_LT(K[1 + 6 * 1], 0.0);
    EXPECT_LT(K[2 + 6 * 2], 0.0);
  }
  const double U0[6] = {}, ref = 1e-3 * b;
  const double Uy[6] = {0, ref, 0, 0, 0, 0}, Uz[6] = {0, 0, ref, 0, 0, 0};
  double K[36], Fy[6], Fz[6];
  int32_t st = 0;
  CAPKNP(K, U0, DU, 3, 0, st);
  CAPPPF(Fy, Uy, st);
  CAPPPF(Fz, Uz, st);
  ASSERT_EQ(st, 0);
  ASSERT_LT(Fy[1], 0.0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(K[i + 6 * 1], Fy[i] / ref, 1e-12 * std::fabs(Fy[1] / ref)) << i;
    EXPECT_NEAR(K[i + 6 * 2], Fz[i] / ref, 1e-12 * std::fabs(Fy[1] / ref)) << i;
  }
}

}  // namespace
}  // namespace torva
