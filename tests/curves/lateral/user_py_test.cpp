// User p-y curves, through PYUSER (a group with a user set) and PYUINT (a
// layer of soil code 5), against moduli worked by hand: a set of four
// curves at 40, 90, 200 and 350 in, curve j through (0, 0), (0.5, 100 j),
// (1, 150 j); a pile with nodes at 0, 100, 200 and 300 in. With PFAC 0.8
// and YFAC 1.25 the modulus of curve j at y is 0.64 p_j(y) / y.
#include <cmath>
#include <string>
#include <vector>

#include "input/curve_tables.h"
#include "py_criteria_fixture.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using test::Nodes;

const double kDepth[4] = {40.0, 90.0, 200.0, 350.0};

class UserCurves : public test::PyCriteria {
 protected:
  void SetUp() override {
    PyCriteria::SetUp();
    PYGNC(1) = 4;
    for (int32_t j = 1; j <= 4; ++j) {
      PYGY(1, j, 0) = kDepth[j - 1];
      PYGNP(1, j) = 3;
      const double y[3] = {0.0, 0.5, 1.0}, p[3] = {0.0, 100.0 * j, 150.0 * j};
      for (int32_t k = 1; k <= 3; ++k) {
        PYGY(1, j, k) = y[k - 1];
        PYGP(1, j, k) = p[k - 1];
      }
    }
    KOPT5 = 1;
    CLRKFL();
  }
  void TearDown() override {
    clear_user_curve_tables();
    CLRKFL();
    PyCriteria::TearDown();
  }
  // A pile of n increments of 100 in from a head at `head`, in a 100 ft
  // layer of soil code `code`; set +1 (PYUSER) or -1 (code-5 layers only).
  void pile_in(int32_t code, int32_t set, int32_t n = 3, double head = 0.0) {
    test::set_profile({{code, 0, 100, {100, 500}, {100, 500}}});
    KPYSET(1) = set;
    pile(1, head, 0.0, 100.0 * n, n, 12.0);
  }
  // PYUSER with every node at deflection y; Y and ES at element n + 3;
  // the code of the call.
  int32_t user(double y) {
    Y = filled(-9.0);  // elements 1..3 are not nodes' deflections
    for (size_t i = 4; i < Y.size(); ++i) Y[i] = y;
    ES = filled(-1.0);
    PSM = filled(-2.0);
    PR = filled(-3.0);
    static const Nodes kZero{};
    return PYUSER(1, Y, ES, kZero, kZero, PSM, PR);
  }
};

// The modulus by hand at node n (depth 100 (n - 1)) and y: interpolated
// linearly in depth between the bracketing curves; PR from the lower curve.
TEST_F(UserCurves, ModuliAtNodes) {
  struct Case {
    const char* what;
    int32_t n;
    double y, es, pr;
  };
  const Case cases[] = {
      // E_j = 0.64 x 200 j = 128 j at y = 0.25 (first segments, p_j = 50 j).
      {"above the first curve: extrapolated from curves 1 and 2", 1, 0.25, 256.0 - 128.0 * 90.0 / 50.0, -100.0 * 0.8},
      {"between curves 2 and 3", 2, 0.25, 384.0 - 128.0 * 100.0 / 110.0, -150.0 * 0.8},
      {"at the depth of curve 3: that curve alone", 3, 0.25, 384.0, -150.0 * 0.8},
      {"between curves 3 and 4", 4, 0.25, 512.0 - 128.0 * 50.0 / 150.0, -200.0 * 0.8},
      // Beyond the last point p_j = 150 j: E_j = 0.64 x 150 j / 2 = 48 j.
      {"beyond the last point: flat", 3, 2.0, 144.0, -450.0 * 0.8},
      {"second segments", 3, 0.75, 0.64 * 375.0 / 0.75, -375.0 * 0.8},
      // y = 0 is taken as EPSZ: the first segment's slope, a tiny reaction.
      {"y = 0 at EPSZ", 3, 0.0, 0.64 * 600.0, 0.0},
  };
  for (const int32_t set : {1, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (set > 0 ? " (PYUSER)" : " (PYUINT)"));
      pile_in(set > 0 ? 1 : 5, set);
      PFAC(1) = 0.8;
      YFAC(1) = 1.25;
      double es, pr;
      if (set > 0) {
        EXPECT_EQ(user(c.y), 0);
        es = ES[static_cast<size_t>(c.n + 3)];
        pr = PR[static_cast<size_t>(c.n)];
        EXPECT_EQ(ES[static_cast<size_t>(c.n)], c.n <= 3 ? -1.0 : ES[static_cast<size_t>(c.n)]);
      } else {
        const Spring s = at(c.n, c.y);
        ASSERT_EQ(s.st, 0);
        es = s.es;
        pr = s.pr;
      }
      EXPECT_NEAR(es, c.es, 1e-9 * c.es);
      EXPECT_NEAR(pr, c.pr, 1e-9);
      EXPECT_EQ(KFAIL.load(), 0);
    }
  }
}

// A node below the deepest curve: the call's code 5 and the later nodes
// untouched, nothing written and KFAIL left by the call itself; its caller's
// PYUWRN writes the message on both files and gives KFAIL = 5; PYUINT keeps its layer value so far (h times
// the last reactions 150 j, interpolated in depth like ES).
TEST_F(UserCurves, PileLongerThanItsCurves) {
  const std::vector<std::string> msg = {
      "", "", "  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1"};
  for (const int32_t set : {1, -1}) {
    SCOPED_TRACE(set);
    CLRKFL();
    pile_in(set > 0 ? 1 : 5, set, 4);  // node 5 at 400 in
    test::CapturedUnit res(kUnitResults), rt(kUnitRuntime);
    int32_t st = 0;
    if (set > 0) {
      // The call's own code, which its caller reads in place of KFAIL.
      const int32_t code = user(0.25);
      EXPECT_EQ(code, 5);
      EXPECT_GT(ES[7], 0.0);
      EXPECT_EQ(ES[8], -1.0);
      EXPECT_EQ(PR[5], -3.0);
      EXPECT_EQ(KFAIL.load(), 0);
      EXPECT_TRUE(res.lines().empty());
      PYUWRN(1, code);
    } else {
      // Through PYGEN, whose code-5 criterion is PYUINT's caller.
      st = at(5, 0.25).st;
      EXPECT_GT(ES[4], 0.0);
      EXPECT_EQ(ES[5], -1.0);
      const double last = 100.0 * ((300.0 - 150.0 * 1.8) + (450.0 - 150.0 * 100.0 / 110.0) + 450.0 +
                                   (600.0 - 150.0 * 50.0 / 150.0));
      EXPECT_NEAR(PULAY(1, 1), last, 1e-9 * last);
    }
    EXPECT_EQ(st, 0);
    EXPECT_EQ(KFAIL.load(), 5);
    EXPECT_EQ(KFLPIL(), 1);
    EXPECT_EQ(res.lines(), msg);
    EXPECT_EQ(rt.lines(), msg);
  }
}

// The cap pass (KCAPOP > 0) does not change the nodes' springs; it stores
// the head's reaction in PUGS, with KCAPOP = 1 at 0.99 XHEAD and the
// deflection CPPASK (0.25), interpolated between the curves. Its second node
// (100 in) moves the curve index past curve 2, which the head needs again
// in the ordinary pass: the index starts over there.
TEST_F(UserCurves, CapPassAndRestartedBracket) {
  pile_in(1, 1);
  user(0.25);
  const Nodes es0 = ES, pr0 = PR;
  CPPASK = 0.25;
  for (const int32_t cap : {1, 2}) {
    SCOPED_TRACE(cap);
    KCAPOP = cap;
    PUGS(1) = -7.0;
    user(0.25);
    for (int32_t n = 1; n <= 4; ++n) {
      EXPECT_EQ(ES[static_cast<size_t>(n + 3)], es0[static_cast<size_t>(n + 3)]) << n;
      EXPECT_EQ(PR[static_cast<size_t>(n)], pr0[static_cast<size_t>(n)]) << n;
    }
    // Head at 0: 0.99 x 0 lies above curve 1: 100 - 50 x 90/50.
    // KCAPOP = 2 takes the head node itself: the same depth and deflection here.
    EXPECT_NEAR(PUGS(1), 100.0 - 50.0 * 1.8, 1e-9);
  }
  // Head at 100 in: the cap's depth 99 in lies between curves 2 and 3.
  pile_in(1, 1, 2, 100.0);
  KCAPOP = 1;
  user(0.25);
  const double d = static_cast<double>(0.99f) * 100.0;
  EXPECT_NEAR(PUGS(1), 150.0 - 50.0 * (200.0 - d) / 110.0, 1e-9);
  KCAPOP = 0;
  CPPASK = 0.0;
}

// The cap pass (KCAPOP = 1) keeps beside PUGS its slope with the cap's
// movement CPPASK, for the passive force's tangent: against central
// differences of PUGS at steps of 1E-4 of the movement, on each segment of
// the curves, with the head above the first curve (extrapolated) and
// between two; by hand at 0.25 with the head at 0: 400 - 200 x 1.8 = 40;
// 0 beyond the last point. KCAPOP = 2 reads the head's own deflection: 0.
TEST_F(UserCurves, CapPassSlopeWithTheMovement) {
  for (const double head : {0.0, 100.0}) {
    pile_in(1, 1, 2, head);
    KCAPOP = 1;
    for (const double R : {0.25, 0.7, 1.5}) {
      SCOPED_TRACE(testing::Message() << head << " " << R);
      const double h = 1e-4 * R;
      CPPASK = R + h;
      user(0.25);
      const double pp = PUGS(1);
      CPPASK = R - h;
      user(0.25);
      const double pm = PUGS(1);
      CPPASK = R;
      user(0.25);
      EXPECT_NEAR(DPUGS(1), (pp - pm) / (2.0 * h), 1e-9 * std::fabs(PUGS(1) / R));
      if (head == 0.0 && R == 0.25) { EXPECT_NEAR(DPUGS(1), 40.0, 1e-9); }
      if (R == 1.5) { EXPECT_EQ(DPUGS(1), 0.0); }
    }
  }
  KCAPOP = 2;
  DPUGS(1) = -1.0;
  user(0.25);
  EXPECT_EQ(DPUGS(1), 0.0);
  KCAPOP = 0;
  CPPASK = 0.0;
}

// Springs from the ground line the ground offset sets, down, whatever the
// sign of X, for a head above X = 0 and for one below it; a node on the line
// keeps its spring. The curves are still read at the node's coordinate:
// curve 1 is moved up to -200 in, so that nodes above 90 in interpolate
// between it and curve 2: E = 256 - 128 (90 - x) / 290 at y = 0.25.
TEST_F(UserCurves, SpringsFromTheGroundLineDown) {
  struct Case {
    const char* what;
    double head, goff;
    double es[4];  // nodes at head, head + 100, + 200, + 300 in
  };
  auto upper = [](double x) { return 256.0 - 128.0 * (90.0 - x) / 290.0; };
  const double at150 = 384.0 - 128.0 * 50.0 / 110.0;
  const Case cases[] = {
      {"head above X = 0, ground 100 in below it", -150.0, 100.0, {0.0, upper(-50), upper(50), at150}},
      {"head above X = 0 on the ground", -150.0, 0.0, {upper(-150), upper(-50), upper(50), at150}},
      {"head at X = 0, ground 150 in below it", 0.0, 150.0, {0.0, 0.0, 384.0, 512.0 - 128.0 * 50.0 / 150.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_profile({{1, -300, 100, {100, 500}, {100, 500}}});
    PYGY(1, 1, 0) = -200.0;
    KPYSET(1) = 1;
    pile(1, c.head, c.goff, 300.0, 3, 12.0);
    PFAC(1) = 0.8;
    YFAC(1) = 1.25;
    user(0.25);
    for (int32_t n = 1; n <= 4; ++n)
      EXPECT_NEAR(ES[static_cast<size_t>(n + 3)], c.es[n - 1], 1e-12 * 512.0) << "node " << n;
    EXPECT_EQ(KFAIL.load(), 0);
  }
}

// PYUSER leaves the ground line below node 1, as PYGEN does.
TEST_F(UserCurves, GroundLineAsPygenLeavesIt) {
  pile_in(1, 1);
  XGOFF(1) = 30.0;
  user(0.25);
  const double after_user = XGS(1);
  at(2, 0.25);  // PYGEN on the soft clay layer
  EXPECT_EQ(after_user, XGS(1));
  EXPECT_EQ(after_user, 30.0);
}

}  // namespace
}  // namespace torva
