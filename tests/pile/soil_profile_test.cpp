// The soil-movement profile projected onto a pile's lateral axes, against
// the rotation of the pile transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "angles.h"
#include "pile/transforms.h"
#include "pile/soil_profile.h"
#include "run/input_fixture.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "state/current_case.h"

namespace torva {
namespace {

using test::kDeg;

class Dsproj : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    NDIMEN = 3;
    NSMPT = 2;
    SMPROF(1) = 10.0, SMPRP1(1) = 1.0, SMPRP2(1) = 0.0;
    SMPROF(2) = 50.0, SMPRP1(2) = 0.3, SMPRP2(2) = -0.7;
  }
  void TearDown() override {
    NSMPT = 0;
    NDIMEN = 3;
  }
};

// Components along pile axes 2 and 3: rows 2 and 3 of the pile's
// global-to-pile rotation applied to (0, Y, Z).
TEST_F(Dsproj, MatchesThePileRotation) {
  struct Case { double a, b, t; };
  for (const Case& c : std::vector<Case>{{0, 90, 0}, {90, 90, 0}, {30, 70, -20}, {-45, 10, 60}}) {
    ALPHA(3) = c.a * kDeg, BETA(3) = c.b * kDeg, THETA(3) = c.t * kDeg;
    DSPROJ(3);
    double TF[36], TD[36], PG[36], GP[36];
    PTRAN3(3, TF, TD, PG, GP);
    for (int32_t k = 1; k <= 2; ++k) {
      const double Y = SMPRP1(k), Z = SMPRP2(k);
      EXPECT_EQ(SMPROD(3, k), SMPROF(k));
      EXPECT_NEAR(SMPROY(3, k), GP[1 + 6] * Y + GP[1 + 12] * Z, 1e-15) << c.a << " " << c.b;
      EXPECT_NEAR(SMPROZ(3, k), GP[2 + 6] * Y + GP[2 + 12] * Z, 1e-15) << c.a << " " << c.b;
    }
  }
  // Vertical pile turned 90 degrees about X: y takes Z, z takes -Y.
  ALPHA(3) = 90 * kDeg, BETA(3) = 90 * kDeg, THETA(3) = 0;
  DSPROJ(3);
  EXPECT_NEAR(SMPROY(3, 2), -0.7, 1e-15);
  EXPECT_NEAR(SMPROZ(3, 2), -0.3, 1e-15);
}

TEST_F(Dsproj, PlaneAndNoProfile) {
  NDIMEN = 2;
  for (double bat : {0.0, 30.0}) {
    BATANG(4) = bat * kDeg;
    SMPROZ(4, 1) = 9.0;
    DSPROJ(4);
    EXPECT_NEAR(SMPROY(4, 1), std::cos(bat * kDeg), 1e-15);
    EXPECT_EQ(SMPROZ(4, 1), 0.0);
  }
  NSMPT = 0;
  SMPROY(5, 1) = 4.0;
  DSPROJ(5);
  EXPECT_EQ(SMPROY(5, 1), 4.0);
}

}  // namespace
}  // namespace torva
