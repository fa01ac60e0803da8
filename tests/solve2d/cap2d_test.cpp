// The embedded cap in the plane: the cap member on one signed deflection
// against its trapezoidal resultant worked by hand, and the passive force
// with its tangent across zero movement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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
#include "solve2d/cap2d.h"
#include "solve3d/cap_terms.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

class Cap2d : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    SETUNITS(1, 0);
    IUNITS = 1;
    KKIPS = 0;
    EPSZ = 1.0E-14;
    TOLTHN = 1.0E-6;
    IPAR44 = KPRTPY = KPLTMD = NPRQY = 0;
    KSTATC = 1;
    KCAPOP = KCPLAT = KPYCAP = KRFDEP = KOPT5 = KOPT16 = KOPT17 = KBATTR = KPMULT = NSMPT = 0;
    NLAYER = 0;
    results_ = std::make_unique<test::CapturedUnit>(kUnitResults);
    runtime_ = std::make_unique<test::CapturedUnit>(kUnitRuntime);
  }
  void TearDown() override {
    results_.reset();
    runtime_.reset();
    NINCCP = 2;
    CAPTHK = CAPTK = CAPWID = 0.0;
    KCAPOP = KCPLAT = 0;
    NLAYER = 0;
    NPILES = 0;
  }
  // One pile row (not used by the member) and the vertical cap member 2 of
  // property 2: head x1, thickness T, n increments, width b (in).
  static void member(double x1, double T, int32_t n, double b) {
    NPILES = 1;
    NPPROP = 1;
    const int32_t m = 2, c = 2;
    CORX(m) = XHEAD(m) = x1;
    CORY(m) = YHEAD(m) = BATANG(m) = 0.0;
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
  std::unique_ptr<test::CapturedUnit> results_, runtime_;
};

// One increment on a uniform subgrade k (springs k b at both nodes, h/2
// each at arms h/4 and 3h/4): the head of a vertical member at x1 moves
// laterally by w = U2 + x1 U3 and rotates by U3; node 2 moves by w + T U3.
// V = -(T/2) k b (w + w2), M = -(T/2) k b (T/4 w + 3T/4 w2), and at the
// origin F = (0, V, M + x1 V). The force is odd in U (one signed
// deflection), and a vertical movement meets no spring.
TEST_F(Cap2d, MemberOneIncrementByHand) {
  const double k = 50.0, b = 120.0, T = 48.0, x1 = -60.0;
  test::set_profile({{12, -10, 100, {100, 0, 0, k}, {100, 0, 0, k}}});
  member(x1, T, 1, b);
  const double kb = k * b;
  struct Case {
    const char* name;
    double U[3];
  };
  const Case cases[] = {
      {"translation", {0.0, 0.2, 0.0}},
      {"rotation", {0.0, 0.0, 1e-3}},
      {"both, with a vertical movement", {0.7, -0.1, 2e-3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double w = c.U[1] + x1 * c.U[2], w2 = w + T * c.U[2];
    const double V = -(T / 2) * kb * (w + w2);
    const double M = -(T / 2) * kb * (T / 4 * w + 3 * T / 4 * w2);
    double F[3] = {9, 9, 9};
    int32_t st = 0;
    CAPPP2(F, c.U, st);
    ASSERT_EQ(st, 0);
    const double tol = 1e-12 * kb * T * T;
    EXPECT_NEAR(F[0], 0.0, tol);
    EXPECT_NEAR(F[1], V, tol);
    EXPECT_NEAR(F[2], M + x1 * V, tol * std::fabs(x1));
    const double Um[3] = {-c.U[0], -c.U[1], -c.U[2]};
    double Fm[3];
    CAPPP2(Fm, Um, st);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Fm[i], -F[i], tol * std::fabs(x1)) << i;
  }
}

// The member's tangent in the plane on the same linear subgrade is the
// linear operator of its force worked above: with w = U2 + x1 U3,
// V = -T k b (U2 + (x1 + T/2) U3), M = -(T^2/2) k b (U2 + (x1 + 3T/4) U3),
// and at the origin (V, M + x1 V); at rest as anywhere else.
TEST_F(Cap2d, MemberTangentByHand) {
  const double k = 50.0, b = 120.0, T = 48.0, x1 = -60.0;
  test::set_profile({{12, -10, 100, {100, 0, 0, k}, {100, 0, 0, k}}});
  member(x1, T, 1, b);
  KCAPOP = 2;
  KCPLAT = 1;
  const double kb = k * b;
  const double dV[2] = {-T * kb, -T * kb * (x1 + T / 2)};
  const double dM[2] = {-T * T / 2 * kb, -T * T / 2 * kb * (x1 + 3 * T / 4)};
  double want[9] = {};
  for (int j = 0; j < 2; ++j) {
    want[1 + 3 * (j + 1)] = dV[j];
    want[2 + 3 * (j + 1)] = dM[j] + x1 * dV[j];
  }
  const double Us[][3] = {{0.0, 0.0, 0.0}, {0.0, 0.2, 0.0}, {0.7, -0.1, 2e-3}};
  for (const auto& U : Us) {
    SCOPED_TRACE(testing::Message() << U[0] << " " << U[1] << " " << U[2]);
    CapPlane C;
    CAPBG2(C, U);
    ASSERT_EQ(C.model, 2);
    double K[9];
    int32_t st = 0;
    CAPKP2(C, K, U, st);
    ASSERT_EQ(st, 0);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(K[i], want[i], 1e-9 * kb * T * T * std::fabs(x1)) << i;
  }
}

// The member has its own status word: a code already in the caller's
// (a pile's layout, say) survives its layout, and a member below the
// deepest layer reports 3 into a clear word with a zero force.
TEST_F(Cap2d, MemberStatusWord) {
  const double k = 50.0;
  test::set_profile({{12, -10, 5, {100, 0, 0, k}, {100, 0, 0, k}}});
  const double U[3] = {0.0, 0.2, 0.0};
  double F[3];
  member(-60.0, 48.0, 2, 120.0);
  int32_t st = 13;
  CAPPP2(F, U, st);
  EXPECT_EQ(st, 13);
  EXPECT_LT(F[1], 0.0);
  member(-60.0, 200.0, 2, 120.0);
  st = 0;
  CAPPP2(F, U, st);
  EXPECT_EQ(st, 3);
  for (double f : F) EXPECT_EQ(f, 0.0);
}

// Passive force of a cap whose ground lies 20 in above the pile heads,
// 15 in thick, mean PUGS 10: d = 15, q = 10 x 5/20 = 2.5,
// P = (10 + 2.5) x 0.5 x 15 = 93.75, M = (7.5 x 2.5 + 0.5 x 7.5 x 5) x 15
// = 562.5 about the pile heads at the origin level. The force opposes the
// horizontal movement; within the rest band (1.0E-14, single precision) it
// is in proportion to the movement, none at rest; the vertical movement
// and the rotation play no part.
TEST_F(Cap2d, PassiveForce) {
  NPILES = 2;
  for (int32_t i = 1; i <= 2; ++i) {
    XGS(i) = -20.0;
    PUGS(i) = 10.0;
    CORX(i) = 0.0;
  }
  CAPTK = 15.0;
  KCAPOP = 1;
  KCPLAT = 0;
  struct Case {
    double U2;
    double F2, F3;
  };
  const double band = 9.9999998245167e-15;
  const Case cases[] = {
      {1e-6, -93.75, 562.5},
      {-1e-6, 93.75, -562.5},
      {0.0, 0, 0},
      {1e-15, -93.75 * 1e-15 / band, 562.5 * 1e-15 / band},
      {-9e-15, 93.75 * 9e-15 / band, -562.5 * 9e-15 / band},
      {2e-14, -93.75, 562.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.U2);
    const double U[3] = {0.3, c.U2, -1e-3};
    CapPlane C;
    CAPBG2(C, U);
    EXPECT_EQ(C.model, 1);
    EXPECT_EQ(CPPASK, std::fabs(c.U2));
    double PV[3];
    int32_t st = 0;
    CAPPV2(C, PV, U, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(PV[0], 0.0);
    EXPECT_NEAR(PV[1], c.F2, 1e-12);
    EXPECT_NEAR(PV[2], c.F3, 1e-11);
  }
  // A mean ground at the origin level (not above it by 1.0E-6) gives none.
  for (int32_t i = 1; i <= 2; ++i) XGS(i) = -5e-7;
  const double U[3] = {0.0, 1.0, 0.0};
  CapPlane C;
  CAPBG2(C, U);
  double PV[3];
  int32_t st = 0;
  CAPPV2(C, PV, U, st);
  for (double f : PV) EXPECT_EQ(f, 0.0);
}

// The passive force's tangent in the plane, worked by hand for the cap
// above (9.375 of force and 56.25 of moment per unit mean resistance) on
// two vertical rows with their heads at the origin level, whose lateral
// deflection is the cap's horizontal movement. At rest: the difference
// over the rest step h with the mean resistance the curves give there,
// 13: K(2, 2) = -9.375 x 13 / h, K(3, 2) = 56.25 x 13 / h. Away from rest,
// on either side: the magnitudes follow the heads at the slope 2000,
// K(2, 2) = -9.375 x 2000, K(3, 2) = 56.25 x 2000. Within the rest band
// (1.0E-14) the force is the part w = |U2| / band of its full value
// (93.75 and 562.5 for the mean resistance 10), so that the magnitudes'
// slopes take w and the weight adds -93.75 / band and 562.5 / band.
// Nothing else.
TEST_F(Cap2d, PassiveTangent) {
  NPILES = 2;
  for (int32_t i = 1; i <= 2; ++i) {
    XGS(i) = -20.0;
    PUGS(i) = 10.0;
    DPUGH(i) = 2000.0;
    CORX(i) = XHEAD(i) = 0.0;
    BATANG(i) = 0.0;
  }
  YHEAD(1) = -2.0;
  YHEAD(2) = 2.0;
  PUGR(1) = 12.0;
  PUGR(2) = 14.0;
  CAPTK = 15.0;
  KCAPOP = 1;
  KCPLAT = 0;
  const double h = PYREST();
  const double band = 9.9999998245167e-15, w = 4e-15 / band;
  struct Case {
    double U2, k22, k32;
  };
  const Case cases[] = {
      {0.0, -9.375 * 13.0 / h, 56.25 * 13.0 / h},
      {1e-3, -9.375 * 2000.0, 56.25 * 2000.0},
      {-1e-3, -9.375 * 2000.0, 56.25 * 2000.0},
      {4e-15, -9.375 * 2000.0 * w - 93.75 / band, 56.25 * 2000.0 * w + 562.5 / band},
      {-4e-15, -9.375 * 2000.0 * w - 93.75 / band, 56.25 * 2000.0 * w + 562.5 / band},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.U2);
    const double U[3] = {0.3, c.U2, -1e-3};
    CapPlane C;
    CAPBG2(C, U);
    double K[9];
    int32_t st = 0;
    CAPKP2(C, K, U, st);
    EXPECT_EQ(st, 0);
    double want[9] = {};
    want[1 + 3] = c.k22;
    want[2 + 3] = c.k32;
    for (int32_t k = 0; k < 9; ++k) EXPECT_NEAR(K[k], want[k], 1e-12 * std::fabs(c.k32)) << k;
  }
}

// The heads' cut in the plane, on two vertical rows with their heads 48 in
// below the origin, whose lateral deflection is U2 + 48 U3: heads at 1 on
// the origin's side turned back to -1.5 by (0.5, -3/48) go half-way back,
// factor 0.5 / 2.5 = 0.2 on the whole increment; heads at -1, against the
// origin, carried to 2.5 on its side, heads that stay on their side and a
// face not embedded are left as Newton makes them.
TEST_F(Cap2d, HeadsCutOnTheOriginsSide) {
  NPILES = 2;
  for (int32_t i = 1; i <= 2; ++i) {
    PUGS(i) = 10.0;
    CORX(i) = XHEAD(i) = 48.0;
    BATANG(i) = 0.0;
  }
  YHEAD(1) = -48.0;
  YHEAD(2) = 48.0;
  CAPTK = 48.0;
  KCAPOP = 1;
  KCPLAT = 0;
  struct Case {
    const char* name;
    double ground;   // ground line below the heads
    double U2, U3;   // movement at the origin, rotation
    double d2, d3;   // increment
    double scale;    // expected factor on the whole increment
  };
  const Case cases[] = {
      {"heads turned back through rest", -48.0, 1.0, 0.0, 0.5, -3.0 / 48.0, 0.2},
      {"heads against the origin cross to its side", -48.0, 1.0, -2.0 / 48.0, 0.5, 3.0 / 48.0, 1.0},
      {"heads stay on their side", -48.0, 1.0, 0.0, 0.5, -1.0 / 48.0, 1.0},
      {"face not embedded", 0.5, 1.0, 0.0, 0.5, -3.0 / 48.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 1; i <= 2; ++i) XGS(i) = c.ground;
    const double U[3] = {0.0, c.U2, c.U3};
    CapPlane C;
    CAPBG2(C, U);
    const double d0[3] = {0.1, c.d2, c.d3};
    double dU[3] = {d0[0], d0[1], d0[2]};
    EXPECT_EQ(HEDCT2(dU, U), c.scale != 1.0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(dU[i], c.scale * d0[i], 1e-15) << i;
  }
  for (int32_t i = 1; i <= 2; ++i) XHEAD(i) = YHEAD(i) = CORX(i) = 0.0;
}

}  // namespace
}  // namespace torva
