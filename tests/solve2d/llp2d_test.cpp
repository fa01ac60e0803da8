// Lateral solution of a pile row in the plane: the closed forms of a pile
// on linear springs, the same pile solved in space, the head conditions,
// the signed deflections under a soil movement, rigidities along the axis
// of a battered pile, and a solution that cannot close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "count_news.h"
#include "pile/llp_fixture.h"
#include "solve2d/pile2d.h"

namespace torva {
namespace {

using test::Head;
using test::LlpOut;
using test::Section;

struct Out2 {
  double V = -7.0, M = -7.0;
  int32_t st = 0;
};

class Llp2d : public test::LlpSuite {
 protected:
  void SetUp() override {
    LlpSuite::SetUp();
    NDIMEN = 2;
  }
  void TearDown() override {
    NDIMEN = 3;
    KSMSET(1) = 0;
    LlpSuite::TearDown();
  }
  // One call for pile ip: head lateral displacement yh, rotation th, axial force p.
  static Out2 llp2(int32_t ip, double yh, double th, double p = 0.0) {
    Out2 o;
    const double UH[3] = {0.0, yh, th};
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    llp_pile2d(ip, yh, th, p, o.V, o.M, o.st, UH, T, XAIN, QAIN);
    return o;
  }
};

// A pile of length 5 / beta on springs k, beta = (k / 4 EI)^(1/4), with no
// axial load: a pinned head moved by y0 carries V = 2 EI beta^3 y0 and no
// moment, a fixed head V = 4 EI beta^3 y0 and M = 2 EI beta^2 y0. At 200
// increments the difference error is near (beta h)^2 / 12 = 5e-5 and the
// finite length adds about e^(-10) = 5e-5: 0.1 %. A rotational spring of
// no stiffness is the pinned head.
TEST_F(Llp2d, ElasticPileOnItsClosedForm) {
  const double EI = 1.0e10, k = 1000.0, y0 = 0.5;
  const double beta = std::pow(k / (4.0 * EI), 0.25);
  Section s;
  s.EI = EI;
  s.length = 5.0 / beta;
  property(1, s);
  pile(1, 1);
  linear_springs(1, k);
  const double b3 = EI * beta * beta * beta * y0, b2 = EI * beta * beta * y0;
  struct Case {
    const char* what;
    int32_t kcon;
    double V, M;
  };
  const Case cases[] = {
      {"pinned", kHeadPin, 2.0 * b3, 0.0},
      {"fixed", kHeadFix, 4.0 * b3, 2.0 * b2},
      {"spring of no stiffness", kHeadRes, 2.0 * b3, 0.0},
  };
  for (const Case& c : cases) {
    CLRKFL();
    KCONY(1) = c.kcon;
    RSPRY(1) = 0.0;
    const Out2 o = llp2(1, y0, 0.0);
    EXPECT_EQ(o.st, 0) << c.what;
    EXPECT_EQ(KFAIL.load(), 0) << c.what;
    EXPECT_NEAR(o.V, c.V, 1e-3 * c.V) << c.what;
    EXPECT_NEAR(o.M, c.M, 1e-3 * b2) << c.what;
  }
  // The spring of no stiffness gives the pinned head's numbers, not just
  // close ones: the two rows are the same equation.
  KCONY(1) = kHeadPin;
  const Out2 pin = llp2(1, y0, 0.0);
  KCONY(1) = kHeadRes;
  const Out2 res = llp2(1, y0, 0.0);
  EXPECT_NEAR(res.V, pin.V, 1e-12 * b3);
  EXPECT_NEAR(res.M, pin.M, 1e-12 * b2);
}

// The same pile in the plane and in space (moved along y, nothing along z),
// in API sand (curves of finite initial slope, whose reactions follow the
// deflections smoothly): both close on the same equations, tightly enough
// (TOLPIL 1e-12 in) that their head forces agree to 1e-9. So they do under
// a soil movement along y (falling to none at mid-length), also in soft
// clay (cube-root curves) and where the soil moves against the pile: the
// springs near the head are then displaced by the deflection plus the
// movement.
TEST_F(Llp2d, PlaneAndSpaceAgree) {
  const test::Layer sand{8, 0, 100, {110, 0, 35}, {110, 0, 38}};
  const test::Layer clay{1, 0, 100, {110, 600, 0, 0, 0, 0.01}, {110, 1200, 0, 0, 0, 0.02}};
  Section s;
  s.ninc = 100;
  TOLPIL = 1.0e-12;
  struct Case {
    const char* what;
    int32_t kcon;
    double rspr, y, th, N;
    double sm = 0.0;  // soil movement at the head
    bool soft = false;
  };
  const Case cases[] = {
      {"fixed, rotated", kHeadFix, 0.0, 0.3, 0.002, 0.0},
      {"pinned, compressed", kHeadPin, 0.0, 0.5, 0.0, 2.0e5},
      {"spring, rotated, pulled", kHeadRes, 5.0e8, -0.4, -0.003, -1.0e5},
      {"fixed, soil moving against the pile", kHeadFix, 0.0, 0.3, 0.002, 0.0, -0.5},
      {"pinned, soil moving past the pile", kHeadPin, 0.0, 0.2, 0.0, 0.0, 0.6},
      {"soft clay, fixed, soil moving against the pile", kHeadFix, 0.0, 0.3, 0.002, 0.0, -0.5, true},
      {"soft clay, spring, soil moving against the pile", kHeadRes, 5.0e8, -0.2, 0.001, 1.0e5, 0.4, true},
      {"soft clay, fixed", kHeadFix, 0.0, 0.3, 0.002, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_profile({c.soft ? clay : sand});
    property(1, s);
    pile(1, 1);
    if (c.sm != 0.0) {
      KSMSET(1) = 2;
      SMDEP(1, 1) = 0.0, SMDEP(1, 2) = 0.5 * s.length;
      SMVALY(1, 1) = c.sm, SMVALY(1, 2) = 0.0;
    }
    TOLPIL = c.soft ? 1.0e-15 : 1.0e-12;
    MAXITP = 500;
    CLRKFL();
    KCONY(1) = KCONZ(1) = c.kcon;
    RSPRY(1) = RSPRZ(1) = c.rspr;
    NDIMEN = 2;
    const Out2 p = llp2(1, c.y, c.th, c.N);
    NDIMEN = 3;
    Head h;
    h.yt = c.y;
    h.rotz = c.th;
    h.N = c.N;
    const LlpOut q = llp(1, h);
    ASSERT_EQ(KFAIL.load(), 0);
    ASSERT_EQ(p.st, 0);
    const double vs = std::fabs(q.vhy), ms = std::fabs(q.mhy) + vs * s.length / s.ninc;
    EXPECT_GT(vs, 0.0);
    EXPECT_NEAR(p.V, q.vhy, 1e-9 * vs);
    EXPECT_NEAR(p.M, q.mhy, 1e-9 * ms);
    EXPECT_EQ(q.vhz, 0.0);
  }
}

// A soil movement -s with the head at -y mirrors +s with the head at +y,
// on nonlinear soft clay (on linear springs any reading would mirror): the
// curves see the displacement relative to the soil, whatever its sign.
// The profile and the pile's own table alike; no allocation on the way.
TEST_F(Llp2d, SoilMovementMirrors) {
  test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.01}, {110, 600, 0, 0, 0, 0.02}}});
  Section s;
  s.ninc = 60;
  property(1, s);
  pile(1, 1);
  const double y = 0.3, sm = 0.5;
  for (bool table : {true, false}) {
    SCOPED_TRACE(table ? "table" : "profile");
    auto move = [&](double v) {
      KSMSET(1) = 0;
      NSMPT = 0;
      if (table) {
        KSMSET(1) = 2;
        SMDEP(1, 1) = 0.0, SMDEP(1, 2) = 0.5 * s.length;
        SMVALY(1, 1) = v, SMVALY(1, 2) = 0.0;
      } else {
        NSMPT = 2;
        SMPROF(1) = 0.0, SMPROF(2) = 0.5 * s.length;
        SMPRP1(1) = v, SMPRP1(2) = 0.0;
      }
    };
    CLRKFL();
    move(sm);
    // Per-pile work: nothing allocated on the way.
    const long before = test_news::g_news.load();
    const Out2 pos = llp2(1, y, 0.001);
    EXPECT_EQ(test_news::g_news.load() - before, 0);
    move(-sm);
    const Out2 neg = llp2(1, -y, -0.001);
    ASSERT_EQ(KFAIL.load(), 0);
    EXPECT_NE(pos.V, 0.0);
    EXPECT_EQ(neg.V, -pos.V);
    EXPECT_EQ(neg.M, -pos.M);
    // The soil pushing the pile the way it is moved takes load off the head.
    move(0.0);
    const Out2 still = llp2(1, y, 0.001);
    EXPECT_LT(pos.V, still.V);
  }
  KSMSET(1) = 0;
  NSMPT = 0;
}

// A battered pile whose rigidity falls along it, with the depths adjusted
// for batter, on springs that do not change with depth: the rigidity of a
// node follows its place along the axis, so the pile answers as the same
// pile standing vertical (the depth is cos 30 deg shorter).
TEST_F(Llp2d, RigidityAlongTheAxisOfABatteredPile) {
  Section s;
  s.ninc = 80;
  property(1, s);
  SEITAB(1, 1, kBot) = 0.2 * s.EI;
  KBATTR = 1;
  pile(1, 1);
  linear_springs(1, 1000.0);
  const Out2 vertical = llp2(1, 0.4, 0.0);
  ASSERT_GT(std::fabs(vertical.V), 0.0);
  pile(2, 1);
  linear_springs(2, 1000.0);
  BATANG(2) = 30.0 * test::kDegree;
  int32_t st = 0;
  NODE(2, st);
  ASSERT_EQ(st, 0);
  ASSERT_LT(XDEPTH(2, 81), XNODE(2, 81) - 1.0);
  const Out2 battered = llp2(2, 0.4, 0.0);
  ASSERT_EQ(KFAIL.load(), 0);
  EXPECT_NEAR(battered.V, vertical.V, 1e-12 * std::fabs(vertical.V));
  EXPECT_NEAR(battered.M, vertical.M, 1e-12 * std::fabs(vertical.M));
  KBATTR = 0;
}

// MAXITP = 1 never closes (the first solution is not a closure): the
// warning on the results and runtime files, KFAIL 1, the outputs as the
// caller left them.
TEST_F(Llp2d, OneIterationNeverCloses) {
  Section s;
  s.ninc = 40;
  property(1, s);
  pile(1, 1);
  linear_springs(1, 1000.0);
  MAXITP = 1;
  test::CapturedUnit res(kUnitResults), run(kUnitRuntime);
  const Out2 o = llp2(1, 0.2, 0.0);
  EXPECT_EQ(KFAIL.load(), 1);
  EXPECT_EQ(o.st, 0);
  EXPECT_EQ(o.V, -7.0);
  EXPECT_EQ(o.M, -7.0);
  const std::vector<std::string> want = {
      "", "", "     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    1"};
  EXPECT_EQ(res.lines(), want);
  EXPECT_EQ(run.lines(), want);
}

}  // namespace
}  // namespace torva
