// Warm starts of the lateral solution within a point: a solve is a function
// of its inputs whatever was solved before it. Passes at perturbed head
// displacements leave the pile's warm state as the unperturbed solve closed
// it, states put back after a discarded attempt are the start again, and a
// start predicted from the pile's linearisation closes on the same answer
// as a cold solve, in fewer solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "llp_fixture.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::Head;
using test::LlpOut;
using test::Section;

class WarmStart : public test::LlpSuite {
 protected:
  void SetUp() override {
    LlpSuite::SetUp();
    test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.01}, {110, 1200, 0, 0, 0, 0.02}}});
    Section s;
    s.ninc = 100;
    s.EI = 29.0e6 * 2550.0;
    property(1, s);
    pile(1, 1);
    int32_t st = 0;
    LLPWAL(1, st);
    ASSERT_EQ(st, 0);
    TOLPIL = 1.0e-8;
    MAXITP = 100;
  }
  static Head at(double y, double rot) {
    Head h;
    h.yt = y;
    h.zt = 0.4 * y;
    h.rotz = rot;
    return h;
  }
  // Solutions taken by one call.
  static int64_t passes(const Head& h, LlpOut& o) {
    int64_t s0 = 0, p0 = 0, s1 = 0, p1 = 0;
    LLPCNT(s0, p0);
    CLRKFL();
    o = llp(1, h);
    LLPCNT(s1, p1);
    EXPECT_EQ(KFAIL.load(), 0);
    EXPECT_EQ(s1 - s0, 1);
    return p1 - p0;
  }
  // One call with the head tangent formed at the closed state (the
  // stiffness pass of the three-dimensional road).
  static void tangent(const Head& h) {
    double TF[36], TD[36], PG[36], GP[36], KLAT[28];
    PTRAN3(1, TF, TD, PG, GP);
    const double U[6] = {h.ux, h.yt, h.zt, h.twist, h.roty, h.rotz};
    LlpOut o;
    CLRKFL();
    llp_pile3d(1, h.yt, -h.rotz, h.zt, h.roty, h.N, h.T, o.vhy, o.vhz, o.mhy, o.mhz, o.st, U, PG, XAIN, QAIN, KLAT);
    EXPECT_EQ(KFAIL.load(), 0);
  }
};

// A solve at u1, perturbed solves about it, and u1 again: the last closes
// at once on the first one's state (no solution needed, the same forces to
// the bit). Without the rule it would restart from the last perturbed state.
TEST_F(WarmStart, PerturbedPassesLeaveTheWarmState) {
  const LlpWarmPoint point;
  const Head u1 = at(0.5, 0.002);
  LlpOut first, again, o;
  passes(u1, first);
  {
    const LlpPerturbed perturbed;
    for (const double d : {1.0e-5, -1.0e-5}) passes(at(0.5 + d, 0.002), o);
    passes(at(0.5, 0.002 + 1.0e-8), o);
  }
  EXPECT_EQ(passes(u1, again), 0);
  EXPECT_EQ(again.vhy, first.vhy);
  EXPECT_EQ(again.vhz, first.vhz);
  EXPECT_EQ(again.mhy, first.mhy);
  EXPECT_EQ(again.mhz, first.mhz);
}

// The states kept with an accepted cap state (LLPKEP) and put back after a
// discarded attempt (LLPRST): a solve at the accepted head then closes at
// once on its state (the same forces to the bit), where from the state the
// discarded attempt left, a head moved five times as far, it solves again.
TEST_F(WarmStart, RestoredStatesStartTheAcceptedHeadAgain) {
  const LlpWarmPoint point;
  const Head accepted = at(0.5, 0.002), discarded = at(2.5, 0.01);
  LlpOut first, after, again, o;
  passes(accepted, first);
  LLPKEP();
  passes(discarded, o);
  EXPECT_GT(passes(accepted, after), 0);
  passes(discarded, o);
  LLPRST();
  EXPECT_EQ(passes(accepted, again), 0);
  EXPECT_EQ(again.vhy, first.vhy);
  EXPECT_EQ(again.vhz, first.vhz);
  EXPECT_EQ(again.mhy, first.mhy);
  EXPECT_EQ(again.mhz, first.mhz);
}

// From the state the pile's linearisation predicts for a new head, the
// solve closes on the cold solve's head forces (within what the closure
// tolerance allows: the head stiffness times it, ten times over) in fewer
// solutions than from the old state as it stood.
TEST_F(WarmStart, PredictedStartClosesOnTheColdAnswer) {
  const Head from = at(0.5, 0.002), to = at(0.6, 0.0025);
  LlpOut cold, warm, plain;
  passes(to, cold);  // warm starts off: cold
  const double K = std::fabs(cold.vhy) / to.yt;
  int64_t predicted = 0, unpredicted = 0;
  {
    const LlpWarmPoint point;
    passes(from, plain);
    unpredicted = passes(to, plain);
  }
  {
    const LlpWarmPoint point;
    passes(from, warm);
    tangent(from);
    predicted = passes(to, warm);
  }
  EXPECT_LT(predicted, unpredicted);
  for (const LlpOut* o : {&warm, &plain}) {
    EXPECT_NEAR(o->vhy, cold.vhy, 10.0 * K * TOLPIL);
    EXPECT_NEAR(o->vhz, cold.vhz, 10.0 * K * TOLPIL);
    EXPECT_NEAR(o->mhy, cold.mhy, 10.0 * K * TOLPIL * 100.0);
  }
}

// Soft clay, whose cube-root curves overshoot on their tangents where the
// deflected shape crosses zero and down the pile's tail: a start predicted
// from the pile's linearisation for a new head closes in few solutions,
// near rest (heads displaced by 2e-4 to 1e-3 in on a 24-in pile, and moved
// by a fifth to a half of that) as well as off it, with its head forces within
// what a deflection error of the tolerance makes of them (the head's
// stiffness times it, ten times over, as for any closure at that
// tolerance) of the same head solved cold far below the tolerance. With
// the nodes that overshoot held to their secants alone, the three near-rest
// solves took 4, 7 and 7 solutions. Each count includes the closing step,
// which is always taken (closing where the pile stands, one solution
// sooner, keeps the error of that step and loosens the tolerance's promise).
TEST_F(WarmStart, PredictedStartClosesPromptlyWhereTheShapeCrossesZero) {
  constexpr double kTol = 1.0e-5;
  struct Case {
    double y, rot;    // head before
    double dy, drot;  // its change
    int64_t most;     // solutions allowed
  };
  const Case cases[] = {
      {2.0e-4, 1.0e-6, 4.0e-5, 2.0e-7, 4},
      {2.0e-4, 1.0e-6, 1.0e-4, 5.0e-7, 5},
      {1.0e-3, 5.0e-6, 5.0e-4, 2.0e-6, 4},
      {0.05, 2.0e-4, 0.002, 1.0e-5, 2},
      {0.5, 0.002, 0.01, 5.0e-5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + " in");
    const Head from = at(c.y, c.rot), to = at(c.y + c.dy, c.rot + c.drot);
    TOLPIL = 1.0e-12;
    LlpOut tight, moved, warm;
    passes(to, tight);
    Head nudged = to;
    nudged.yt *= 1.0001;
    passes(nudged, moved);
    const double K = std::fabs(moved.vhy - tight.vhy) / (1.0e-4 * to.yt);
    TOLPIL = kTol;
    int64_t predicted = 0;
    {
      const LlpWarmPoint point;
      passes(from, warm);
      tangent(from);
      predicted = passes(to, warm);
    }
    EXPECT_LE(predicted, c.most);
    EXPECT_NEAR(warm.vhy, tight.vhy, 10.0 * K * kTol);
    EXPECT_NEAR(warm.vhz, tight.vhz, 10.0 * K * kTol);
  }
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

using test::Head;
using test::LlpOut;
using test::Section;

// The pile of the hinge example: a 24-in pipe 40 ft long in soft clay,
// elastic-perfectly plastic at Mn 600,000 lb-in, its head moved and turned
// as a cap would move it.
class HingedPile : public test::LlpSuite {
 protected:
  static constexpr double kMn = 6.0e5;
  void SetUp() override {
    LlpSuite::SetUp();
    test::set_profile({{1, 0, 60, {110, 600, 0, 0, 0, 0.01}, {110, 900, 0, 0, 0, 0.01}}});
    modulus(29.0e6);
    pile(1, 1);
    int32_t st = 0;
    LLPWAL(1, st);
    ASSERT_EQ(st, 0);
    KMPHI = 1;
    KEIPRV = 0;
    TOLPIL = 1.0e-5;
    MAXITP = 100;
  }
  void TearDown() override {
    KMPHI = 0;
    KSMCAP(1, 1) = 0;
    LlpSuite::TearDown();
  }
  // The pipe's section at Young's modulus E, yielding at Mn.
  static void modulus(double E) {
    Section s;
    s.length = 480.0;
    s.ninc = 50;
    s.A = 36.9;
    s.I = 2550.0;
    s.EI = E * 2550.0;
    s.Mn = kMn;
    property(1, s);
    KSMCAP(1, 1) = 1;
    for (int32_t e : {kTop, kBot}) SCZTAB(1, 1, e) = SCYTAB(1, 1, e) = s.Mn / s.EI;
  }
  static Head at(double y, double turn) {
    Head h;
    h.yt = y;
    h.rotz = -turn;
    return h;
  }
  // The head brought from rest to H in N steps, each closed from the last.
  static LlpOut along(const Head& h, int32_t n) {
    const LlpWarmPoint point;
    LlpOut o;
    for (int32_t i = 1; i <= n; ++i) {
      CLRKFL();
      o = llp(1, at(h.yt * i / n, -h.rotz * i / n));
      EXPECT_NE(o.vhy, -7.0) << "step " << i;
      LLPKEP();
    }
    return o;
  }
};

// Solved cold at a head moved 7 in and turned 0.066 rad, the head hinged,
// the pile's third solution meets a state whose exact tangent has no
// inverse (a hinged node has no bending tangent, nor a spring on its
// plateau a soil one). The state has reserve: the head brought there in 200 steps
// closes at every one. The secant system's solution takes the iteration
// on, and it closes on the same head forces (the shear within 1E-5: the
// two closed states differ along the hinge's own turn, which the plateau
// leaves all but free). Ended there as a mechanism's is, the solve has no
// closure. A head moved 2 in meets no such state: the same answer either way.
TEST_F(HingedPile, ASingularHingeTangentIsPassedOnTheSecantSystem) {
  test::SeamScope seam;
  struct Case {
    double y, turn;
    bool singular;
  };
  for (const Case& c : {Case{7.0, 0.06615, true}, Case{2.0, 0.0189, false}}) {
    SCOPED_TRACE(std::to_string(c.y) + " in");
    const LlpOut path = along(at(c.y, c.turn), 200);
    CLRKFL();
    const LlpOut cold = llp(1, at(c.y, c.turn));
    EXPECT_EQ(KFAIL.load(), 0);
    EXPECT_NEAR(cold.vhy, path.vhy, 1.0e-5 * path.vhy);
    EXPECT_NEAR(cold.mhy, kMn, 1.0e-9 * kMn);  // the head hinged
    EXPECT_NEAR(path.mhy, kMn, 1.0e-9 * kMn);
    seam->llp_no_hinge_secant = true;
    CLRKFL();
    const LlpOut ended = llp(1, at(c.y, c.turn));
    seam->llp_no_hinge_secant = false;
    if (c.singular) {
      EXPECT_EQ(ended.vhy, -7.0);
      EXPECT_NE(KFAIL.load(), 0);
    } else {
      EXPECT_EQ(ended.vhy, cold.vhy);
      EXPECT_EQ(ended.mhy, cold.mhy);
    }
  }
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// Past a singular hinge tangent the iteration must go on converging. The
// hinge example's pile (7 in, turned 0.066 rad) bridges its singular state
// with a secant solution and closes: the trial leaves it exactly as it was,
// to the states formed. The same pile near-rigid (E 1E14: its bending terms
// outweigh its soft clay's by ten orders, every node past its yield
// curvature of 2E-12) balances its rows at their rounding while its nodes
// still turn about the hinges by more than TOLPIL from one solution to the
// next: it cannot close, and ends without closure either way, but on its
// trial within a fraction of the states that its whole allowance (100
// solutions, then the following and the cold retry) takes.
TEST_F(HingedPile, AnIterationPastASingularHingeTangentThatWandersEnds) {
  test::SeamScope seam;
  struct Case {
    double E, y, turn;
    bool closes;
  };
  for (const Case& c : {Case{29.0e6, 7.0, 0.06615, true}, Case{1.0e14, 7.0, 0.04, false},
                        Case{1.0e14, 20.0, 0.04, false}}) {
    SCOPED_TRACE(std::to_string(c.E) + " psi, " + std::to_string(c.y) + " in");
    modulus(c.E);
    int64_t states[2] = {0, 0};
    LlpOut out[2];
    for (int32_t untried = 0; untried < 2; ++untried) {
      seam->llp_untried = untried == 1;
      CLRKFL();
      const int64_t s0 = llp_states();
      out[untried] = llp(1, at(c.y, c.turn));
      states[untried] = llp_states() - s0;
      EXPECT_EQ(KFAIL.load() == 0, c.closes);
    }
    seam->llp_untried = false;
    if (c.closes) {
      EXPECT_EQ(out[0].vhy, out[1].vhy);
      EXPECT_EQ(out[0].mhy, out[1].mhy);
      EXPECT_NEAR(out[0].mhy, kMn, 1.0e-9 * kMn);  // the head hinged
      EXPECT_EQ(states[0], states[1]);
    } else {
      EXPECT_EQ(out[0].vhy, -7.0);
      EXPECT_LE(4 * states[0], states[1]);
    }
  }
}

}  // namespace
}  // namespace torva
