// Torsional pile-head response: the torque read from the pile's curve, the
// curve-end rules with their scratch-file warnings and one count for both
// ends, and the initial slope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../curves/axial/axial_setup.h"
#include "input/curve_tables.h"
#include "pile/ptors.h"
#include "run/run.h"
#include "run/tables.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using test::CapturedUnit;

class Ptors : public test::AxialSuite {
 protected:
  void SetUp() override {
    AxialSuite::SetUp();
    // User curve 1: (-0.02, -300), (0, 0), (0.01, 200), (0.05, 400).
    NTQPTC(1) = 4;
    const double x[] = {-0.02, 0.0, 0.01, 0.05}, T[] = {-300, 0, 200, 400};
    for (int32_t j = 1; j <= 4; ++j) TQCTB(1, j, kCurveDisp) = x[j - 1], TQCTB(1, j, kCurveLoad) = T[j - 1];
    // Generated row 2: odd-symmetric, 19 points, the origin at point 10.
    NPTRC(2) = 19;
    for (int32_t k = 1; k <= 9; ++k) {
      TRROT(2, 10 + k) = 0.001 * k * k, TRMOM(2, 10 + k) = 1000.0 * k;
      TRROT(2, 10 - k) = -0.001 * k * k, TRMOM(2, 10 - k) = -1000.0 * k;
    }
    TRROT(2, 10) = TRMOM(2, 10) = 0.0;
    test::set_property(1, test::Prop{});
    for (int32_t g = 1; g <= 9; ++g) test::set_pile(g, 1);
    KTRCRV(9) = 1;
    KTRCRV(3) = -2;
  }
  void TearDown() override {
    KPRWRN = 0;
    KCRVMX = 0;
    NFTORS = 0;
    AxialSuite::TearDown();
  }
  static double ptors(int32_t ip, double theta) {
    const double w[6] = {0.5, 0.1, 0.1, theta, 0.2, 0.2};
    double T = -1.0;
    PTORS(ip, T, w);
    return T;
  }
};

TEST_F(Ptors, CurveAndItsEnds) {
  const std::string b20(20, ' ');
  const std::string fail = "     ** WARNING **  APPARENT FAILURE IN TORSION       PILE GROUP    9";
  const std::string held = "     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP    9";
  struct Case {
    int32_t ip;
    double theta;
    int32_t kcrvmx, kprwrn;
    double T;
    int32_t count;
    std::vector<std::string> lines;  // scratch file
  };
  const std::vector<Case> cases = {
      {9, 0.005, 0, 1, 100.0, 0, {}},    // inside: interpolated
      {9, 0.01, 0, 1, 200.0, 0, {}},     // on an inner point: its torque
      {9, -0.01, 0, 1, -150.0, 0, {}},
      {3, 0.0, 0, 1, 0.0, 0, {}},        // generated curve: no shortcut, the origin's torque
      {3, 0.002, 0, 1, 1000.0 + 1000.0 / 3.0, 0, {}},
      {9, 0.06, 0, 1, 0.0, 1, {"", fail, b20 + "ROTATION =  0.6000E-01 >   0.5000E-01     T. MOMENT=  0.0000E+00"}},
      {9, 0.06, 1, 1, 400.0, 1, {"", held, b20 + "ROTATION =  0.6000E-01 >   0.5000E-01     T. MOMENT=  0.4000E+03"}},
      {9, -0.03, 0, 1, 0.0, 1, {"", fail, b20 + "ROTATION = -0.3000E-01 >  -0.2000E-01     T. MOMENT=  0.0000E+00"}},
      {9, -0.03, 1, 1, -300.0, 1,
       {"", held, b20 + "ROTATION = -0.3000E-01 >  -0.2000E-01     T. MOMENT= -0.3000E+03"}},
      // Outside the warning pass the same limits are silent and uncounted.
      {9, 0.06, 1, 0, 400.0, 0, {}},
      {9, -0.03, 0, 0, 0.0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ip) + " " + std::to_string(c.theta) + " KCRVMX " + std::to_string(c.kcrvmx) +
                 " KPRWRN " + std::to_string(c.kprwrn));
    CapturedUnit scratch(kUnitWarnScratch);
    KCRVMX = c.kcrvmx;
    KPRWRN = c.kprwrn;
    NFTORS = 0;
    NFBEAR = 0;
    NFPULL = 0;
    EXPECT_DOUBLE_EQ(ptors(c.ip, c.theta), c.T);
    EXPECT_EQ(NFTORS.load(), c.count);
    EXPECT_EQ(NFBEAR.load() + NFPULL.load(), 0);
    EXPECT_EQ(scratch.lines(), c.lines);
  }
}

// A cap that does not turn about a pile's axis leaves the head a twist of
// the round-off of its other rotations (-1.75E-35 rad beside rotations of
// 1E-3): on a curve that starts at zero rotation that is no twist, so no
// limit is reported and the curve's first slope holds. A small twist that
// is not round-off still meets the end of the curve.
TEST_F(Ptors, TwistOfRoundOffIsNoTwist) {
  // User curve 2: (0, 0), (0.01, 50), one-sided as the input may give it.
  NTQPTC(2) = 2;
  TQCTB(2, 1, kCurveDisp) = 0.0, TQCTB(2, 1, kCurveLoad) = 0.0;
  TQCTB(2, 2, kCurveDisp) = 0.01, TQCTB(2, 2, kCurveLoad) = 50.0;
  KTRCRV(5) = 2;
  KCRVMX = 1;
  KPRWRN = 1;
  struct Case {
    double twist, ry, rz;
    int32_t count;
    double slope;
  };
  const Case cases[] = {
      {-1.754e-35, 2.0e-3, -1.0e-3, 0, 5000.0},  // round-off of the head rotation
      {-1.0e-18, 2.0e-3, -1.0e-3, 0, 5000.0},    // still within 8 units of 2.2E-3
      {-1.0e-9, 2.0e-3, -1.0e-3, 1, 0.0},        // a twist: below the curve
      {-1.0e-35, 0.0, 0.0, 1, 0.0},              // no other rotation to be round-off of
      {2.0e-3, 2.0e-3, -1.0e-3, 0, 5000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twist);
    CapturedUnit scratch(kUnitWarnScratch);
    NFTORS = 0;
    const double w[6] = {0.01, 0.02, -0.01, c.twist, c.ry, c.rz};
    double T = -1.0, s = -1.0;
    PTORS(5, T, w);
    TANTQ(5, w, s);
    EXPECT_NEAR(T, c.twist > 0.0 ? 5000.0 * c.twist : 0.0, 1e-12);
    EXPECT_EQ(NFTORS.load(), c.count);
    EXPECT_EQ(scratch.lines().size(), c.count == 0 ? 0u : 3u);
    EXPECT_DOUBLE_EQ(s, c.slope);
  }
}

// A torque curve with no torque over +-0.01 rad about rest takes, as the
// axial slope does, the chord to its first torque on the head's side (the
// mean of both at rest) while the head is in the slack; past it, the
// curve's own slope.
TEST_F(Ptors, SlackCurveTakesTheChordToItsFirstTorque) {
  NTQPTC(2) = 5;
  const double x[] = {-0.05, -0.01, 0.0, 0.01, 0.05}, T[] = {-400.0, 0.0, 0.0, 0.0, 200.0};
  for (int32_t j = 1; j <= 5; ++j) TQCTB(2, j, kCurveDisp) = x[j - 1], TQCTB(2, j, kCurveLoad) = T[j - 1];
  KTRCRV(5) = 2;
  const double cases[][2] = {
      {0.0, 0.5 * (200.0 / 0.05 + 400.0 / 0.05)}, {0.004, 200.0 / 0.046}, {0.03, 200.0 / 0.04}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    const double w[6] = {0.0, 0.0, 0.0, c[0], 0.0, 0.0};
    double s = -1.0;
    TANTQ(5, w, s);
    EXPECT_NEAR(s, c[1], 1e-12 * c[1]);
  }
}

// The slope of the segment that reaches the origin: for the user curve the
// segment (-0.02, 0), for the generated row that from point 9 to 10.
TEST_F(Ptors, InitialSlope) {
  double s = 0.0;
  SLOPTQ(9, s);
  EXPECT_DOUBLE_EQ(s, 300.0 / 0.02);
  SLOPTQ(3, s);
  EXPECT_DOUBLE_EQ(s, 1000.0 / 0.001);
}

}  // namespace
}  // namespace torva
