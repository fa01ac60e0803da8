// Passive resistance of an embedded cap: the force and moment worked by hand
// from the mean ground line and the mean ultimate resistance, their split
// between Y and Z by the direction of movement, and its tangent from the
// closed form and the piles' resistance slopes (a stated rule at rest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/lateral/py_curves.h"
#include "run/input_fixture.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/cap_terms.h"
#include "solve3d/point3d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "seam_scope.h"

namespace torva {
namespace {

class CapPassive : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    seam_->nproc = 2;
    NTHUSR = 0;
    IUNITS = 2;
    KCAPOP = 1;
  }
  void TearDown() override {
    KCAPOP = 0;
    CAPTK = 0.0;
    CPPASK = 0.0;
    NPILES = 0;
  }
  // Piles with their heads at x, ground lines xgs below them and
  // ultimate resistances pu, as a force pass leaves them.
  static void piles(const std::vector<double>& x, const std::vector<double>& xgs,
                    const std::vector<double>& pu) {
    NPILES = static_cast<int32_t>(x.size());
    for (int32_t i = 1; i <= NPILES; ++i) {
      CORX(i) = x[static_cast<size_t>(i - 1)];
      XGS(i) = xgs[static_cast<size_t>(i - 1)];
      PUGS(i) = pu[static_cast<size_t>(i - 1)];
    }
  }
};

// Worked by hand (SI, m and kN/m), cap 1.5 m thick, mean resistance 80:
// ground 2 m above the cap's bottom: d = 1.5, q = 0.5 x 80 / 2 = 20,
//   P = (80 + 20) 0.75 = 75 (= 0.625 x 80 x 1.5), M = (0.75 x 20 + 30 x 0.5) 1.5 = 45;
// ground 1 m above: d = 1, q = 0, P = 40, M = 40 / 3;
// heads at 0.3 and 0.1: the moment is taken about the shallower head,
//   M = ((0.75 - 0.1) 20 + 30 (0.5 - 0.1)) 1.5 = 37.5, whatever the numbering;
// a ground 1.0E-7 above the heads is no embedment.
TEST_F(CapPassive, ForceAndMomentByHand) {
  struct Case {
    const char* name;
    std::vector<double> x, xgs, pu;
    double P, M;
  };
  const Case cases[] = {
      {"ground 2 m above", {0, 0}, {-2, -2}, {100, 60}, 75.0, 45.0},
      {"ground 1 m above", {0, 0}, {-1, -1}, {100, 60}, 40.0, 40.0 / 3.0},
      {"heads at two levels", {0.3, 0.1}, {-2, -2}, {100, 60}, 75.0, 37.5},
      {"the same, renumbered", {0.1, 0.3}, {-2, -2}, {60, 100}, 75.0, 37.5},
      {"ground just above the heads", {0, 0}, {-1e-7, -1e-7}, {100, 60}, 0.0, 0.0},
      {"ground below the heads", {0, 0}, {0.5, 0.5}, {100, 60}, 0.0, 0.0},
  };
  CAPTK = 1.5;
  const double U[6] = {0, 1e-6, 0, 0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    piles(c.x, c.xgs, c.pu);
    double F[6];
    PASFRC(F, U);
    EXPECT_DOUBLE_EQ(CPPASF, 80.0);
    EXPECT_NEAR(F[1], -c.P, 1e-12);
    EXPECT_NEAR(F[5], c.M, 1e-12);
    EXPECT_EQ(F[0], 0.0);
    EXPECT_EQ(F[2], 0.0);
    EXPECT_EQ(F[3], 0.0);
    EXPECT_EQ(F[4], 0.0);
  }
}

// The full force against any lateral movement beyond the rest band
// (1.0E-14 in, single precision, or that length in m), shared between Y and
// Z by |U2| / (|U2| + |U3|); within the band in proportion to the resultant
// movement (half the band along Y: half; 0.3 and -0.4 of it: half again,
// shared 3:4); none without a lateral movement. The band is one length: the
// same movement in inches and in metres gives the same force.
TEST_F(CapPassive, SplitByDirection) {
  CAPTK = 1.5;
  piles({0, 0}, {-2, -2}, {100, 60});  // P = 75, M = 45
  struct Case {
    double u2, u3;  // in the band's widths
    double F[6];
  };
  const double w = 0.5;
  const double b = 1.0e-14;  // for the movements far beyond the band
  const Case cases[] = {
      {0.5, 0, {0, -75 * w, 0, 0, 0, 45 * w}},
      {0.3, -0.4, {0, -75 * w * 3 / 7, 75 * w * 4 / 7, 0, 45 * w * 4 / 7, 45 * w * 3 / 7}},
      {1e-6 / b, 0, {0, -75, 0, 0, 0, 45}},
      {-1e-6 / b, 0, {0, 75, 0, 0, 0, -45}},
      {2.0, 0, {0, -75, 0, 0, 0, 45}},
      {0, 2e-3 / b, {0, 0, -75, 0, -45, 0}},
      {-1e-3 / b, 1e-3 / b, {0, 37.5, -37.5, 0, -22.5, -22.5}},
      {3e-3 / b, 1e-3 / b, {0, -56.25, -18.75, 0, -11.25, 33.75}},
      {0, 0, {0, 0, 0, 0, 0, 0}},
  };
  const double inch_m = static_cast<double>(0.0254f);
  for (int32_t units : {1, 2}) {
    IUNITS = units;
    // 1.0E-14 in: in SI that length in m, the rest step's conversion.
    const double band = static_cast<double>(1.0e-14f) * (units == 2 ? inch_m : 1.0);
    EXPECT_EQ(PASBND(), band);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << units << ": " << c.u2 << " " << c.u3);
      const double U[6] = {0.01, c.u2 * band, c.u3 * band, 0.001, 0.002, 0.003};
      double F[6];
      PASFRC(F, U);
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(F[i], c.F[i], 1e-12) << i;
      EXPECT_DOUBLE_EQ(CPPASK, std::hypot(U[1], U[2]));
    }
  }
  IUNITS = 2;
}

// Pile double of the force pass: no force; its ground line 2 m above its
// head and an ultimate resistance that grows with the cap movement it sees
// (CPPASK), as the user curves' cap pass makes it.
std::vector<double> g_seen;
void passive_pile(const int32_t& ip, double* FH, const double*, int32_t&) {
  for (int k = 0; k < 6; ++k) FH[k] = 0.0;
  XGS(ip) = -2.0;
  PUGS(ip) = 100.0 + 1000.0 * CPPASK;
  if (ip == 1) g_seen.push_back(CPPASK);
}
void no_stiff(const int32_t&, double* K, const double*, const double*, const int32_t&,
              const int32_t&, int32_t&) {
  for (int k = 0; k < 36; ++k) K[k] = 0.0;
}

// The force runs one pass, which sees the movement of U: P = 0.9375 x 110
// and M = 0.5625 x 110 against a movement of 0.01 along +Y.
TEST_F(CapPassive, ForcePassSeesTheMovement) {
  CAPTK = 1.5;
  piles({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
  seam_->pile_force = passive_pile;
  seam_->pile_stiff = no_stiff;
  const double U[6] = {0.0, 0.01, 0.0, 0.0, 0.0, 0.0};
  double F[6];
  int32_t st = 0;
  g_seen.clear();
  CAPPAS(F, U, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0], 0.01);
  EXPECT_NEAR(F[1], -0.9375 * 110.0, 1e-9);
  EXPECT_NEAR(F[5], 0.5625 * 110.0, 1e-9);
}

// The tangent against central differences of the closed solution at steps
// of 1E-4 of each displacement entry, away from rest: each pile's resistance
// a closed function of the cap's movement R, p = a + b R + c R^2 (as the
// user curves' cap pass reads it, DPUGS its slope), or held (b = c = 0, as
// the generated curves leave it). CAPKFD runs no force pass and leaves the
// status word; the rotation and vertical columns are zero.
TEST_F(CapPassive, TangentAgainstDifferencesOfTheClosedForce) {
  struct Law {
    double a, b, c;
  };
  struct Case {
    const char* name;
    double u2, u3;
    std::vector<Law> laws;
  };
  const Case cases[] = {
      {"user-like, +Y +Z", 0.01, 0.004, {{100, 1000, 0}, {60, 500, -2000}}},
      {"user-like, -Y +Z", -0.003, 0.02, {{100, 1000, 0}, {60, 500, -2000}}},
      {"user-like, +Y -Z", 0.02, -0.001, {{40, 3000, 5000}, {80, 0, 0}}},
      {"held, -Y -Z", -0.005, -0.007, {{100, 0, 0}, {60, 0, 0}}},
      // Within the rest band the force grows with the movement (along one
      // axis: a component within the difference step of 0 is taken at its
      // kink, which the central differences across it also see).
      {"held, within the rest band, along +Y", 0.4 * PASBND(), 0.0, {{100, 0, 0}, {60, 0, 0}}},
      {"held, within the rest band, along -Z", 0.0, -0.6 * PASBND(), {{100, 0, 0}, {60, 0, 0}}},
  };
  CAPTK = 1.5;
  seam_->pile_force = passive_pile;
  seam_->pile_stiff = no_stiff;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    piles({0.1, 0.3}, {-2, -2}, {0, 0});
    auto resist = [&](const double* w) {
      const double R = std::hypot(w[1], w[2]);
      for (int32_t i = 1; i <= 2; ++i) {
        const Law& l = c.laws[static_cast<size_t>(i - 1)];
        PUGS(i) = l.a + (l.b + l.c * R) * R;
        DPUGS(i) = l.b + 2.0 * l.c * R;
      }
    };
    const double U[6] = {0.02, c.u2, c.u3, 0.001, -0.002, 0.003};
    const double DU[6] = {};
    resist(U);
    double K[36];
    int32_t st = 24;
    g_seen.clear();
    CAPKFD(K, U, DU, 5, 1, st);
    EXPECT_EQ(st, 24);
    EXPECT_TRUE(g_seen.empty());
    double scale = 0.0;
    for (double k : K) scale = std::max(scale, std::fabs(k));
    for (int32_t j = 0; j < 6; ++j) {
      double w[6] = {U[0], U[1], U[2], U[3], U[4], U[5]}, fp[6], fm[6];
      // Within the band a lateral column is differenced over 1E-7 of the
      // movement: across the kink of the other component the central
      // difference errs by about the step over the movement, and the
      // force's share 1 - f of a component that small carries the
      // round-off of f over it: 1E-6 of the slope.
      const double R = std::hypot(U[1], U[2]);
      const bool band = R < PASBND();
      const double h = (j == 1 || j == 2) && band ? 1e-7 * R : 1e-4 * std::fabs(U[j]);
      w[j] = U[j] + h;
      resist(w);
      PASFRC(fp, w);
      w[j] = U[j] - h;
      resist(w);
      PASFRC(fm, w);
      for (int32_t i = 0; i < 6; ++i) {
        const double d = (fp[i] - fm[i]) / (2.0 * h);
        EXPECT_NEAR(K[i + 6 * j], d, (band ? 1e-6 : 1e-7) * scale) << i << " " << j;
        if (j != 1 && j != 2) { EXPECT_EQ(K[i + 6 * j], 0.0) << i << " " << j; }
      }
    }
  }
}

// At rest the force jumps from 0 to P: the rule is the central difference
// over the rest step (SI: 2.54E-13 m, whatever the last correction, the
// iteration or the full-step flag) of the force with the mean resistance
// the piles' curves give at that step (PUGR), not carried along slopes.
// Piles of 150 there: K(Y, Y) = K(Z, Z) = -0.9375 x 150 / h,
// K(MZ, Y) = -K(MY, Z) = 0.5625 x 150 / h, nothing across. No pass.
TEST_F(CapPassive, AtRestRule) {
  CAPTK = 1.5;
  seam_->pile_force = passive_pile;
  seam_->pile_stiff = no_stiff;
  piles({0, 0}, {-2, -2}, {100, 100});
  DPUGS(1) = DPUGS(2) = 1000.0;
  PUGR(1) = 140.0;
  PUGR(2) = 160.0;
  const double U[6] = {0.01, 0.0, 0.0, 0.001, 0.002, 0.0};
  const double h = static_cast<double>(1.0e-7f) * static_cast<double>(0.0254f) * static_cast<double>(1.0e-4f);
  EXPECT_EQ(PYREST(), h);
  const double c = 150.0 / h;
  double want[36] = {};
  want[1 + 6 * 1] = want[2 + 6 * 2] = -0.9375 * c;
  want[5 + 6 * 1] = 0.5625 * c;
  want[4 + 6 * 2] = -0.5625 * c;
  const double big[6] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, none[6] = {};
  struct Call {
    const double* DU;
    int32_t iter, full;
  };
  for (const Call& call : {Call{none, 1, 0}, Call{big, 5, 0}, Call{none, 5, 1}}) {
    double K[36];
    int32_t st = 0;
    g_seen.clear();
    CAPKFD(K, U, call.DU, call.iter, call.full, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(CPPASK, 0.0);
    for (int32_t k = 0; k < 36; ++k) EXPECT_NEAR(K[k], want[k], 1e-12 * c) << k << " " << call.iter;
  }
}

// A Newton increment that turns the cap's lateral movement back through
// rest is cut to bring it half-way back (worked by hand); one that does not
// reverse it, a cap at rest, a cap whose face is not embedded under the
// passive model, or no cap resistance at all, keep the increment.
TEST_F(CapPassive, IncrementStopsShortOfRest) {
  CAPTK = 1.5;
  struct Case {
    int32_t kcapop, kcplat;
    double ground;      // mean ground line below the heads
    double U1, U2;      // lateral movement
    double d1, d2;      // lateral increment
    double scale;       // expected factor on the whole increment
  };
  // Movement (1, 0), increment (-3, 1): projection 1 - 3 < 0, factor
  // 0.5 / 3. Movement (3, 4), increment (-6, -8): 25 - 50 < 0, 12.5 / 50.
  const Case cases[] = {
      {1, 0, -2.0, 1.0, 0.0, -3.0, 1.0, 0.5 / 3.0},
      {1, 0, -2.0, 3.0, 4.0, -6.0, -8.0, 0.25},
      {2, 1, 0.5, 1.0, 0.0, -3.0, 0.0, 0.5 / 3.0},  // the member: always
      {1, 0, -2.0, 1.0, 0.0, -0.5, 5.0, 1.0},       // not reversed
      {1, 0, -2.0, 0.0, 0.0, -3.0, 1.0, 1.0},       // at rest
      {1, 0, 0.5, 1.0, 0.0, -3.0, 1.0, 1.0},        // face not embedded
      {0, 0, -2.0, 1.0, 0.0, -3.0, 1.0, 1.0},       // no cap resistance
  };
  for (const Case& c : cases) {
    KCAPOP = c.kcapop;
    KCPLAT = c.kcplat;
    piles({0, 0}, {c.ground, c.ground}, {100, 100});
    double P, M;
    PASRES(P, M);
    const double U[6] = {0.0, c.U1, c.U2, 0.0, 0.0, 0.0};
    double dU[6] = {0.1, c.d1, c.d2, 0.2, 0.3, 0.4};
    const double d0[6] = {0.1, c.d1, c.d2, 0.2, 0.3, 0.4};
    PASCUT(dU, U, 6, 1, 2);
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(dU[i], c.scale * d0[i], 1e-15) << i << " " << c.U1 << " " << c.d1;
    // The plane's single lateral component.
    const double u3[3] = {0.0, c.U1, 0.0};
    double d3[3] = {0.1, c.d1, 0.2};
    PASCUT(d3, u3, 3, 1, -1);
    const double s3 = c.U1 * (c.U1 + c.d1) < 0.0 && c.scale != 1.0 ? -0.5 * c.U1 / c.d1 : 1.0;
    EXPECT_NEAR(d3[1], s3 * c.d1, 1e-15) << c.U1 << " " << c.d1;
  }
  KCPLAT = 0;
}

// The passive force's size follows the heads' deflection, its direction the
// cap's movement at the origin: an increment that turns the cap about Z so
// that the heads (48 in below the origin), on the origin's side of rest, go
// back through it is cut to bring them half-way back, though the origin
// moves on. Heads at y = U2 + 48 RZ = 1: increment (0.5, -3/48) lands them
// at -1.5, 2.5 back from 1: factor 0.5 / 2.5 = 0.2 on the whole increment.
// Left as Newton makes it: heads against the origin (at -1, where the first
// correction from rest puts them) carried through rest to its side (at
// 2.5: the ordinary solution lies there), heads that stay on their side,
// heads at rest, a face not embedded, the member on springs (its own cut,
// PASCUT), and a twist about the vertical that turns heads at Z = +-60
// against each other through rest while their mean stays on its side.
TEST_F(CapPassive, HeadsCutAtTheirOwnRest) {
  struct Case {
    const char* name;
    int32_t kcplat;
    double ground;  // mean ground line below the heads
    double U2, RZ;  // movement at the origin, rotation about Z
    double d2, dRZ; // increment
    double scale;   // expected factor on the whole increment
    double RX = 0.0, dRX = 0.0;  // twist about the vertical
  };
  const Case cases[] = {
      {"heads turned back through rest", 0, -2.0, 1.0, 0.0, 0.5, -3.0 / 48.0, 0.2},
      {"heads against the origin cross to its side", 0, -2.0, 1.0, -2.0 / 48.0, 0.5, 3.0 / 48.0, 1.0},
      {"heads twisted against each other", 0, -2.0, 1.0, 0.0, 0.5, 0.0, 1.0, 0.0, 3.0 / 60.0},
      {"heads stay on their side", 0, -2.0, 1.0, 0.0, 0.5, -1.0 / 48.0, 1.0},
      {"heads at rest", 0, -2.0, 1.0, -1.0 / 48.0, 0.5, -3.0 / 48.0, 1.0},
      {"face not embedded", 0, 0.5, 1.0, 0.0, 0.5, -3.0 / 48.0, 1.0},
      {"the member on springs", 1, -2.0, 1.0, 0.0, 0.5, -3.0 / 48.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KCPLAT = c.kcplat;
    piles({48.0, 48.0}, {c.ground, c.ground}, {100, 100});
    for (int32_t i = 1; i <= NPILES; ++i) BETA(i) = 0.5 * std::acos(-1.0);  // vertical piles
    CORZ(1) = 60.0;
    CORZ(2) = -60.0;
    double P, M;
    PASRES(P, M);
    const double U[6] = {0.0, c.U2, 0.0, c.RX, 0.0, c.RZ};
    const double d0[6] = {0.1, c.d2, 0.0, c.dRX, 0.0, c.dRZ};
    double dU[6];
    std::copy(d0, d0 + 6, dU);
    EXPECT_EQ(HEDCUT(dU, U), c.scale != 1.0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(dU[i], c.scale * d0[i], 1e-15) << i;
  }
  for (int32_t i = 1; i <= NPILES; ++i) BETA(i) = CORZ(i) = 0.0;
  KCPLAT = 0;
}

// The cut through rest acts only where the solution lies between rest and
// the cap: the load pushes along the movement, the piles hold more than it
// there, the increment would carry the movement through rest, and at rest,
// the cap's rotation at its own balance, the load still pushes beyond what
// is held. Two looks at rest: A with the rotation of U, B with none; the
// rotation balances at the fraction t of the way from B to A where the
// moment left, (1 - t) rB + t rA, is least, and the lateral residual is
// taken there. Movement (1E-3, 0), increment (-2E-3, 0): projection 1E-6 -
// 2E-6 < 0, factor 0.5 x 1E-6 / 2E-6 = 0.25 on the whole increment.
struct RestLook {
  int32_t mi = 5;                // the moment's component (the plane's: 2)
  double ya = 0.0, ma = 0.0;     // held along Y and about Z at A
  double yb = 0.0, mb = 0.0;     // and at B
  bool formed = true;
  int calls = 0;
  double seen[2][6] = {};        // the displacements of the looks
};

bool rest_stub(const double* U, double* held, void* ctx) {
  RestLook& r = *static_cast<RestLook*>(ctx);
  const bool a = U[r.mi] != 0.0;
  for (int32_t i = 0; i < 6; ++i) {
    if (r.calls < 2) r.seen[r.calls][i] = U[i];
    held[i] = 0.0;
  }
  ++r.calls;
  held[1] = a ? r.ya : r.yb;
  held[r.mi] = a ? r.ma : r.mb;
  return r.formed;
}

TEST(RestCut, CutsOnlyWhereTheSolutionLiesBetweenRestAndTheCap) {
  const struct Case {
    const char* what;
    double load_y, held_y;  // load and resistance along Y at U
    double d1;              // the increment along Y
    double load_m;          // the moment's load
    double ya, ma, yb, mb;  // held at the looks A and B
    bool formed;            // the looks could be formed
    double scale;           // expected factor on the increment
    int calls;              // looks at rest taken
  } cases[] = {
      // Nothing held at rest: t = 1 (A balances the moment), 100 > 0.
      {"between rest and the cap", 100.0, 200.0, -2.0e-3, 1.0e7, 0.0, 1.0e7, 0.0, 0.0, true, 0.25, 2},
      // The moment held at A with 300 lb of shear: t = 1, 100 - 300 < 0.
      {"a rotation held by the moment shears the heads", 100.0, 200.0, -2.0e-3, 1.0e7, 300.0, 1.0e7, 0.0,
       0.0, true, 1.0, 2},
      // No moment load, none held at B: t = 0, 100 > 0 whatever A holds.
      {"a rotation that only answers the lateral load", 100.0, 200.0, -2.0e-3, 0.0, 300.0, 5.0e4, 0.0, 0.0,
       true, 0.25, 2},
      // 2E7 held at A of 1E7: t = 0.5, 100 - 0.5 x 150 = 25 > 0.
      {"the moment balanced half-way", 100.0, 200.0, -2.0e-3, 1.0e7, 150.0, 2.0e7, 0.0, 0.0, true, 0.25, 2},
      {"the moment balanced half-way, more shear", 100.0, 200.0, -2.0e-3, 1.0e7, 250.0, 2.0e7, 0.0, 0.0, true,
       1.0, 2},
      {"the looks at rest fail", 100.0, 200.0, -2.0e-3, 1.0e7, 0.0, 1.0e7, 0.0, 0.0, false, 1.0, 1},
      {"not through rest", 100.0, 200.0, -0.5e-3, 1.0e7, 0.0, 1.0e7, 0.0, 0.0, true, 1.0, 0},
      {"the load pulls back", -100.0, 200.0, -2.0e-3, 1.0e7, 0.0, 1.0e7, 0.0, 0.0, true, 1.0, 0},
      {"held less than the load", 100.0, 50.0, -2.0e-3, 1.0e7, 0.0, 1.0e7, 0.0, 0.0, true, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double U[6] = {0.01, 1.0e-3, 0.0, 0.0, 0.0, 2.0e-4};
    const double load[6] = {0.0, c.load_y, 0.0, 0.0, 0.0, c.load_m};
    const double held[6] = {0.0, c.held_y, 0.0, 0.0, 0.0, c.load_m};
    const double d0[6] = {1e-4, c.d1, 0.0, 0.0, 0.0, 3e-6};
    double dU[6];
    std::copy(d0, d0 + 6, dU);
    RestLook look{5, c.ya, c.ma, c.yb, c.mb, c.formed};
    EXPECT_EQ(RSTCUT(dU, U, load, held, 6, 1, 2, rest_stub, &look), c.scale != 1.0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(dU[i], c.scale * d0[i], 1e-18) << i;
    EXPECT_EQ(look.calls, c.calls);
    // At rest: the lateral movement 0, the vertical one as in U; A keeps
    // the rotation of U, B has none.
    if (look.calls == 2) {
      for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(look.seen[0][i], i == 1 || i == 2 ? 0.0 : U[i]) << i;
        EXPECT_EQ(look.seen[1][i], i == 0 ? U[0] : 0.0) << i;
      }
    }
    // The plane's one lateral component and its moment.
    const double u3[3] = {0.01, 1.0e-3, 2.0e-4}, l3[3] = {0.0, c.load_y, c.load_m};
    const double h3[3] = {0.0, c.held_y, c.load_m}, e3[3] = {1e-4, c.d1, 3e-6};
    double d3[3] = {e3[0], e3[1], e3[2]};
    RestLook look3{2, c.ya, c.ma, c.yb, c.mb, c.formed};
    RSTCUT(d3, u3, l3, h3, 3, 1, -1, rest_stub, &look3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(d3[i], c.scale * e3[i], 1e-18) << i;
    EXPECT_EQ(look3.calls, c.calls);
  }
}

// An increment the iteration takes back whether cut or not needs no look at
// rest: the cut would shape a correction that is not taken. Taken back here
// is an increment longer along Y than LONGER; the case cuts by 0.25
// (|dY| 2E-3, cut 5E-4) where it looks.
struct LostAt {
  RestLook look;
  double longer = 0.0;
};

bool rest_stub_of(const double* U, double* held, void* ctx) {
  return rest_stub(U, held, &static_cast<LostAt*>(ctx)->look);
}

bool lost_stub(const double* du, void* ctx) { return std::fabs(du[1]) > static_cast<LostAt*>(ctx)->longer; }

TEST(RestCut, LooksAtRestOnlyForAnIncrementThatMayBeTaken) {
  const struct Case {
    const char* what;
    double longer;  // taken back beyond this length along Y
    double scale;   // expected factor on the increment
    int calls;      // looks at rest taken
  } cases[] = {
      {"taken back cut or not", 1.0e-4, 1.0, 0},
      {"taken back only as it is: the cut decides", 1.0e-3, 0.25, 2},
      {"never taken back", 1.0, 0.25, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double U[6] = {0.01, 1.0e-3, 0.0, 0.0, 0.0, 2.0e-4};
    const double load[6] = {0.0, 100.0, 0.0, 0.0, 0.0, 1.0e7};
    const double held[6] = {0.0, 200.0, 0.0, 0.0, 0.0, 1.0e7};
    const double d0[6] = {1e-4, -2.0e-3, 0.0, 0.0, 0.0, 3e-6};
    double dU[6];
    std::copy(d0, d0 + 6, dU);
    LostAt at{RestLook{5, 0.0, 1.0e7, 0.0, 0.0, true}, c.longer};
    EXPECT_EQ(RSTCUT(dU, U, load, held, 6, 1, 2, rest_stub_of, &at, lost_stub), c.scale != 1.0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(dU[i], c.scale == 1.0 ? d0[i] : d0[i] * c.scale) << i;
    EXPECT_EQ(at.look.calls, c.calls);
  }
}

// The looks of an earlier increment of the attempt stand while they show
// the solution between rest and the cap: the cut is made without a force
// pass. Looks that show it beyond rest are taken again and kept in their
// place; an increment that stays this side of rest is left as Newton made
// it, the kept looks with it. Held at the kept looks and at the stub's
// looks as in the first table: (0, 1E7) at A, nothing at B gives t = 1 and
// 100 > 0 (cut by 0.25); 300 or 250 lb of shear at A, 100 - 300 < 0.
TEST(RestCut, KeptLooksStandForTheAttempt) {
  const struct Case {
    const char* what;
    bool kept;       // looks kept before the increment
    double kept_ya;  // held along Y at the kept A (1E7 about Z, nothing at B)
    double d1;       // the increment along Y
    double ya;       // held along Y at the stub's A (1E7 about Z, nothing at B)
    bool formed;     // the stub's looks could be formed
    double scale;    // expected factor on the increment
    int calls;       // looks at rest taken
    bool seen;       // looks kept after
    double seen_ya;  // held along Y at the A kept after
  } cases[] = {
      {"nothing kept: rest looked at and kept", false, 0.0, -2.0e-3, 0.0, true, 0.25, 2, true, 0.0},
      {"kept looks show the solution between rest and the cap", true, 0.0, -2.0e-3, 300.0, true, 0.25, 0,
       true, 0.0},
      {"kept looks show it beyond rest: looked at again", true, 300.0, -2.0e-3, 0.0, true, 0.25, 2, true,
       0.0},
      {"beyond rest again: not cut, the new looks kept", true, 300.0, -2.0e-3, 250.0, true, 1.0, 2, true,
       250.0},
      {"not through rest: left as Newton made it", true, 300.0, -0.5e-3, 0.0, true, 1.0, 0, true, 300.0},
      {"the looks fail: nothing kept", true, 300.0, -2.0e-3, 0.0, false, 1.0, 1, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In space, then in the plane (one lateral component, the moment third).
    for (const int32_t nd : {6, 3}) {
      const int32_t mi = nd == 6 ? 5 : 2, iz = nd == 6 ? 2 : -1;
      double U[6] = {0.01, 1.0e-3}, load[6] = {0.0, 100.0}, held[6] = {0.0, 200.0};
      double d0[6] = {1e-4, c.d1};
      U[mi] = 2.0e-4;
      load[mi] = held[mi] = 1.0e7;
      d0[mi] = 3e-6;
      double dU[6];
      std::copy(d0, d0 + 6, dU);
      RestKept kept;
      kept.seen = c.kept;
      kept.A[1] = c.kept_ya;
      kept.A[mi] = 1.0e7;
      RestLook look{mi, c.ya, 1.0e7, 0.0, 0.0, c.formed};
      EXPECT_EQ(RSTCUT(dU, U, load, held, nd, 1, iz, rest_stub, &look, nullptr, &kept), c.scale != 1.0);
      for (int32_t i = 0; i < nd; ++i) EXPECT_EQ(dU[i], c.scale == 1.0 ? d0[i] : d0[i] * c.scale) << i;
      EXPECT_EQ(look.calls, c.calls);
      EXPECT_EQ(kept.seen, c.seen);
      if (c.seen) {
        EXPECT_EQ(kept.A[1], c.seen_ya);
        EXPECT_EQ(kept.A[mi], 1.0e7);
        EXPECT_EQ(kept.B[mi], 0.0);
      }
    }
  }
}

}  // namespace
}  // namespace torva
