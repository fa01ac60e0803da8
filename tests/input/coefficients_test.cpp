// Coefficient tables along depth: the stiff-clay factors As and Ac and a
// caller's ten-point table, with extension beyond both ends.
#include <gtest/gtest.h>

#include <array>

#include "input/coefficients.h"
#include "run/tables.h"

namespace torva {
namespace {

class Coefficients : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
    XGS(1) = 100.0;  // ground line of pile 1
  }
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
  }
};

TEST_F(Coefficients, StiffClayFactorsAlongDepth) {
  struct Case {
    double r;  // depth below the ground line over diameter
    double as, ac;
  };
  const Case cases[] = {
      {0.0, 0.223, 0.20},
      {0.5, 0.3415, 0.245},
      {2.5, 0.57, 0.30},
      {4.5, 0.60, 0.30},
      {10.0, 0.60, 0.30},             // flat last segments
      {-0.2, 0.223 - 0.2 * 0.237, 0.20 - 0.2 * 0.09},  // above the ground line
  };
  const int32_t ip = 1, prop = 7;
  const double b = 24.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    const double X = 100.0 + c.r * b;
    // Single-precision table values: agreement to float accuracy.
    EXPECT_NEAR(ASFWD(ip, prop, X, b), c.as, 1.0E-7);
    EXPECT_NEAR(ACFWD(ip, prop, X, b), c.ac, 1.0E-7);
  }
  EXPECT_EQ(ASFWD(ip, prop, 100.0, b), static_cast<double>(0.223f));
}

TEST_F(Coefficients, CallerTableInteriorAndBothEnds) {
  const std::array<double, 10> R = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0};
  const std::array<double, 10> A = {2.8, 2.4, 2.0, 1.7, 1.4, 1.2, 1.0, 0.9, 0.85, 0.75};
  const int32_t ip = 1, prop = 0;
  const double b = 10.0;
  struct Case {
    double r, want;
  };
  const Case cases[] = {
      {3.0, 1.7},                 // exactly at an interior ratio
      {7.0, 0.95},                // within a two-unit segment
      {12.0, 0.75},               // the last ratio
      {14.0, 0.75 - 2.0 * 0.05},  // beyond: the ninth-tenth segment extended
      {-1.0, 2.8 + 0.4},          // above: the first segment extended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_NEAR(TABXDD(ip, prop, 100.0 + c.r * b, b, A, R), c.want, 1.0E-12);
  }
}

}  // namespace
}  // namespace torva
