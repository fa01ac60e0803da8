// Piles at and near rest on curves whose initial slope is infinite (cube-
// and fourth-root criteria) or very steep (the same with an initial k): the
// head held at zero, moved by a few ulps, by 1e-5 in, or turned by 1e-8 rad
// alone. Every solve closes, in the plane and in space, and its head forces
// lie within what its closure tolerance allows of the same pile closed far
// tighter. These are the states a cap iteration starts from and perturbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pile/llp_fixture.h"
#include "solve2d/pile2d.h"

namespace torva {
namespace {

using test::Head;
using test::LlpOut;
using test::Section;

struct Forces {
  double V = -7.0, M = -7.0;
  int32_t st = 0;
  int32_t kfail = 0;
};

class NearRest : public test::LlpSuite {
 protected:
  void TearDown() override {
    NDIMEN = 3;
    LlpSuite::TearDown();
  }
  // Pile 1 with head deflection y and slope th, in the plane or in space
  // (deflection along y, the same slope about z).
  static Forces solve(bool plane, double y, double th, double tol) {
    TOLPIL = tol;
    CLRKFL();
    Forces f;
    if (plane) {
      NDIMEN = 2;
      const double UH[3] = {0.0, y, th};
      const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
      llp_pile2d(1, y, th, 0.0, f.V, f.M, f.st, UH, T, XAIN, QAIN);
      NDIMEN = 3;
    } else {
      Head h;
      h.yt = y;
      h.rotz = th;
      const LlpOut o = llp(1, h);
      f.V = o.vhy;
      f.M = o.mhy;
      f.st = o.st;
    }
    f.kfail = KFAIL.load();
    return f;
  }
};

// The soil of a row of piles in soft clay (c 500 to 1300 psf over the pile,
// gamma' 50 pcf, e50 0.01) and the other criteria of steep start, each
// with the values its curves need.
struct Soil {
  const char* name;
  test::Layer layer;
};

TEST_F(NearRest, EverySolveClosesWithinItsTolerance) {
  const std::vector<Soil> soils = {
      {"soft clay", {1, 0, 100, {50, 500, 0, 0, 0, 0.01}, {50, 1300, 0, 0, 0, 0.01}}},
      {"soft clay, user J", {13, 0, 100, {50, 500, 0, 0, 0, 0.01, 0.25}, {50, 1300, 0, 0, 0, 0.01, 0.25}}},
      {"modified soft clay, initial k", {14, 0, 100, {50, 500, 0, 500, 0, 0.01}, {50, 1300, 0, 500, 0, 0.01}}},
      {"stiff clay, no free water", {3, 0, 100, {60, 2000, 0, 0, 0, 0.005}, {60, 3000, 0, 0, 0, 0.005}}},
      {"stiff clay, no free water, initial k",
       {10, 0, 100, {60, 2000, 0, 1000, 0, 0.005}, {60, 3000, 0, 1000, 0, 0.005}}},
      {"stiff clay, free water", {2, 0, 100, {60, 2000, 0, 1000, 0, 0.005}, {60, 3000, 0, 1000, 0, 0.005}}},
  };
  // A long flexible pile: 20 in, EI 1e10 lb-in2, 60 ft in 200 increments.
  Section s;
  s.length = 720.0;
  s.ninc = 200;
  s.D = 20.0;
  s.EI = 1.0e10;
  property(1, s);
  MAXITP = 100;
  const double ulps = 3.0 * std::numeric_limits<double>::denorm_min();
  struct State {
    const char* name;
    double y, th;
  };
  const State states[] = {
      {"at rest", 0.0, 0.0},
      {"moved a few ulps", ulps, 0.0},
      {"moved 1e-5 in", 1.0e-5, 0.0},
      {"turned 1e-8 rad", 0.0, 1.0e-8},
      {"moved back a few ulps, turned", -ulps, 1.0e-8},
  };
  for (const Soil& soil : soils) {
    test::set_profile({soil.layer});
    for (const int32_t kcon : {kHeadFix, kHeadPin}) {
      pile(1, 1);
      KCONY(1) = KCONZ(1) = kcon;
      for (const bool plane : {true, false}) {
        // Head stiffness scales of this pile: the secant head shear and
        // moment of the 1e-5 in state, closed tight.
        const Forces ref = solve(plane, 1.0e-5, 0.0, 1.0e-13);
        ASSERT_EQ(ref.kfail, 0) << soil.name;
        // A pinned head's moment is zero up to round-off: its scale is then
        // the shear over one increment.
        const double kv = std::fabs(ref.V) / 1.0e-5;
        const double km = std::max(std::fabs(ref.M) / 1.0e-5, kv * s.length / s.ninc);
        ASSERT_GT(kv, 0.0) << soil.name;
        for (const State& st : states) {
          SCOPED_TRACE(std::string(soil.name) + (kcon == kHeadFix ? ", fixed, " : ", pinned, ") +
                       (plane ? "plane, " : "space, ") + st.name);
          if (kcon == kHeadPin && st.th != 0.0 && st.y == 0.0) continue;  // a pinned head takes no slope
          const Forces tight = solve(plane, st.y, st.th, 1.0e-13);
          ASSERT_EQ(tight.kfail, 0);
          if (st.y == 0.0 && st.th == 0.0) {
            EXPECT_EQ(tight.V, 0.0);
            EXPECT_EQ(tight.M, 0.0);
          }
          for (const double tol : {1.0e-3, 1.0e-5, 1.0e-7, 1.0e-10}) {
            const Forces f = solve(plane, st.y, st.th, tol);
            EXPECT_EQ(f.st, 0) << tol;
            ASSERT_EQ(f.kfail, 0) << tol;
            EXPECT_NEAR(f.V, tight.V, 10.0 * kv * tol) << tol;
            EXPECT_NEAR(f.M, tight.M, 10.0 * km * tol) << tol;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace torva
