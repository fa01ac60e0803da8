// The lateral head stiffness of a pile on user p-y curves that start slack:
// with no resistance at any node the pile has no head stiffness, and the
// cap's iteration takes that of the pile on each node's chord to its
// curves' first resistance, until the slack closes; a curve with any
// resistance keeps its own tangent. Pressed past the buckling load of its
// length in the gap, the pile bows until the soil holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "llp_fixture.h"
#include "pile/single_pile.h"
#include "pile/workspace.h"

namespace torva {
namespace {

using Mat6 = std::array<double, 36>;

class SlackPy : public test::LlpSuite {
 protected:
  void SetUp() override {
    LlpSuite::SetUp();
    // A 14-in pipe 60 ft long in 60 increments, its head fixed at the
    // ground line, on a straight axial and torque curve.
    test::Section s;
    s.length = 720.0;
    s.ninc = 60;
    s.D = 14.0;
    s.A = 21.2;
    s.I = 483.8;
    s.EI = 29.0e6 * 483.8;
    property(1, s);
    pile(1, 1);
    KPRWRN = 0;
    KCRVMX = 0;
    NAXPT(1) = NTQPTC(1) = 3;
    for (int32_t j = 1; j <= 3; ++j) {
      const double x = 100.0 * (j - 2);
      AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x;
      AXCTB(1, j, kCurveLoad) = test::kAxial * x;
      TQCTB(1, j, kCurveLoad) = test::kTorque * x;
    }
    KAXCRV(1) = KTRCRV(1) = 1;
    FAXLOD(1) = NOPILE(1) = 1.0;
  }
  void TearDown() override {
    KPRWRN = 0;
    KCRVMX = 0;
    LlpSuite::TearDown();
  }
  // User set 1, the same curve at the head and far below the tip: p1 over
  // the first gap in, then up to 60 lb/in at 0.12 in and 200 lb/in at 10 in.
  static void gap_curves(double p1) {
    KOPT5 = 1;
    KPYSET(1) = 1;
    PYGNC(1) = 2;
    const double y[] = {0.0, 0.1, 0.12, 10.0}, p[] = {0.0, p1, 60.0, 200.0};
    for (int32_t j = 1; j <= 2; ++j) {
      PYGY(1, j, 0) = j == 1 ? 0.0 : 1.0e6;
      PYGNP(1, j) = 4;
      for (int32_t k = 1; k <= 4; ++k) PYGY(1, j, k) = y[k - 1], PYGP(1, j, k) = p[k - 1];
    }
  }
  // The buckling load pi^2 EI / (4 L^2) of the pile as a cantilever from
  // its fixed head, free at its tip: its whole length in a gap (66.8 kip).
  static double cantilever_buckling() {
    const double pi = 3.141592653589793, EI = 29.0e6 * 483.8, L = 720.0;
    return pi * pi * EI / (4.0 * L * L);
  }
  static Mat6 tangent(const double* u, std::array<double, 6>& F) {
    Mat6 K{};
    int32_t st = 0;
    CLRKFL();
    SPILEK(1, F.data(), K.data(), u, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(KFAIL.load(), 0);
    return K;
  }
};

// Lateral terms of the head stiffness in global axes (Y, Z, and the
// rotations about Y and Z).
constexpr int32_t kLateral[] = {1, 2, 4, 5};

// Rows: the gap curve at rest and with the head moved 0.05 in along Y (the
// whole pile moves with it, within the slack): the stiffness of the same
// pile on straight curves of the chord's modulus, 60 lb/in over the 0.12 in
// (or the 0.07 in left) to the first resistance; the head forces are the
// curve's own, none. The same curve with 0.5 lb/in at 0.1 in resists from
// rest: its own slope of 5 lb/in/in there, not the chord.
TEST_F(SlackPy, HeadStiffnessInTheSlackIsThatOfTheChords) {
  struct Case {
    const char* what;
    double p1, y, modulus;
  };
  const Case cases[] = {
      {"slack, at rest", 0.0, 0.0, 60.0 / 0.12},
      {"slack, moved", 0.0, 0.05, 60.0 / 0.07},
      {"resists from rest", 0.5, 0.0, 0.5 / 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double u[6] = {0.0, c.y, 0.0, 0.0, 0.0, 0.0};
    std::array<double, 6> F{}, FL{};
    gap_curves(c.p1);
    const Mat6 K = tangent(u, F);
    // None but the round-off of the bending of a straight pile.
    if (c.p1 == 0.0) {
      for (int32_t i : kLateral) EXPECT_NEAR(F[static_cast<size_t>(i)], 0.0, 1e-12);
    }
    linear_springs(1, c.modulus);
    const Mat6 KL = tangent(u, FL);
    double big = 0.0;
    for (double v : KL) big = std::max(big, std::fabs(v));
    ASSERT_GT(big, 0.0);
    for (int32_t i : kLateral)
      for (int32_t j : kLateral) {
        const size_t ij = static_cast<size_t>(i + 6 * j);
        EXPECT_NEAR(K[ij], KL[ij], 1e-9 * big) << i << ", " << j;
      }
  }
}

// The pile above, fixed at its head, under an axial load N: inside the gap
// nothing holds it laterally, and its length is a cantilever from the head
// whose buckling load is pi^2 EI / (4 L^2) = 66.8 kip. Below that load a
// head moved 0.0005 in past the gap's end leaves the tip short of the soil
// behind it; past it (1.5 times) the only state that stands bows the tip
// back across the 0.2-in gap onto the soil behind (the near-straight state
// the head leaves is a balance the least push undoes). A head inside the
// gap touches no soil and nothing leans the pile: it stays straight and
// carries nothing; so does a pile whose head is moved by no more than the
// round-off of a cap at rest, though the top of its soil resists a little
// from rest (0.005 lb/in at 0.1 in down to 20 ft, a gap below it). A head
// moved the other way mirrors each state.
TEST_F(SlackPy, PastItsBucklingLoadAPileInTheGapBowsOntoTheSoil) {
  const double Pcr = cantilever_buckling();
  struct Case {
    const char* what;
    double n, yt;
    int bow;  // -1: tip on the soil behind; 0: straight; 1: tip short of the soil behind
  };
  const Case cases[] = {
      {"below the buckling load, past the gap's end", 0.75, 0.1005, 1},
      {"past the buckling load, past the gap's end", 1.5, 0.1005, -1},
      {"past the buckling load, further past it", 1.5, 0.15, -1},
      {"past the buckling load, inside the gap", 1.5, 0.05, 0},
      {"past the buckling load, moved by round-off", 1.5, 1.0e-15, 0},
  };
  const int32_t t = NINCP(1) + 4;
  for (const Case& c : cases) {
    gap_curves(0.0);
    if (c.yt < 1.0e-9) {
      // Set 1 with a third curve: 0.005 lb/in at 0.1 in at the head, none
      // from 20 ft down.
      PYGNC(1) = 3;
      const double depth[] = {0.0, 240.0, 1.0e6};
      for (int32_t j = 1; j <= 3; ++j) {
        PYGY(1, j, 0) = depth[j - 1];
        PYGNP(1, j) = 4;
        const double y[] = {0.0, 0.1, 0.12, 10.0}, p[] = {0.0, j == 1 ? 0.005 : 0.0, 60.0, 200.0};
        for (int32_t k = 1; k <= 4; ++k) PYGY(1, j, k) = y[k - 1], PYGP(1, j, k) = p[k - 1];
      }
    }
    double tip[2] = {0.0, 0.0}, V[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(std::string(c.what) + (k == 0 ? "" : ", mirrored"));
      CLRKFL();
      test::Head h;
      h.yt = k == 0 ? c.yt : -c.yt;
      h.N = c.n * Pcr;
      const test::LlpOut o = llp(1, h);
      ASSERT_EQ(o.st, 0);
      ASSERT_EQ(KFAIL.load(), 0);
      tip[k] = WRKSPC().LLP.Y(t);
      V[k] = o.vhy;
      if (c.bow == 0) {
        EXPECT_NEAR(o.vhy, 0.0, 1e-9);
        EXPECT_NEAR(tip[k], h.yt, 1e-12);
      }
    }
    const double behind = -0.1 * std::copysign(1.0, c.yt);
    SCOPED_TRACE(c.what);
    if (c.bow < 0) {
      EXPECT_LE(tip[0], behind);
      EXPECT_GT(tip[0], behind - 0.01);  // held by the soil just past the gap's end
    }
    if (c.bow > 0) {
      EXPECT_GT(tip[0], behind + 0.01);
    }
    EXPECT_NEAR(tip[1], -tip[0], 1e-9);
    EXPECT_NEAR(V[1], -V[0], 1e-9 * (std::fabs(V[0]) + 1.0));
  }
}

// In space the round pile free in its gap gives way alike in every
// direction: moved 0.1005 in along a diagonal (0.6, 0.8), just past its
// buckling load and well past it, it bows in the plane of the move, its tip
// on the soil behind, and answers as the same move along Y turned onto the
// diagonal (a round pile on radial curves has no preferred direction).
TEST_F(SlackPy, PastItsBucklingLoadAPileBowsInThePlaneOfItsMove) {
  const double Pcr = cantilever_buckling(), u[2] = {0.6, 0.8};
  gap_curves(0.0);
  const int32_t t = NINCP(1) + 4;
  for (double n : {1.02, 1.5})
  for (double r : {0.10002, 0.1005}) {
    SCOPED_TRACE("N " + std::to_string(n) + " times the buckling load, r " + std::to_string(r));
    double tip[2][2] = {}, V[2][2] = {};
    for (int k = 0; k < 2; ++k) {
      CLRKFL();
      test::Head h;
      h.yt = k == 0 ? r : r * u[0];
      h.zt = k == 0 ? 0.0 : r * u[1];
      h.N = n * Pcr;
      const test::LlpOut o = llp(1, h);
      ASSERT_EQ(o.st, 0) << k;
      ASSERT_EQ(KFAIL.load(), 0) << k;
      tip[k][0] = WRKSPC().LLP.Y(t);
      tip[k][1] = WRKSPC().LLP.Z(t);
      V[k][0] = o.vhy;
      V[k][1] = o.vhz;
    }
    EXPECT_LE(tip[0][0], -0.1);
    EXPECT_NEAR(tip[0][1], 0.0, 1e-12);
    for (int e = 0; e < 2; ++e) {
      EXPECT_NEAR(tip[1][e], tip[0][0] * u[e], 1e-6) << e;
      EXPECT_NEAR(V[1][e], V[0][0] * u[e], 1e-4 * std::fabs(V[0][0]) + 1e-6) << e;
    }
  }
}

}  // namespace
}  // namespace torva
