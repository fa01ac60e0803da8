// p-multipliers of closely spaced piles against the power laws worked by
// hand: beside f = 0.64 r^0.34, leading 0.70 r^0.26, trailing 0.48 r^0.38,
// each at most 1; skewed sqrt((fs sin t)^2 + (fl cos t)^2). At r = 3:
// 3^0.34 = 1.45282, 0.64 * 1.45282 = 0.92980; 3^0.26 = 1.33061,
// 0.70 * 1.33061 = 0.93143; 3^0.38 = 1.51820, 0.48 * 1.51820 = 0.72874.
// Skewed at (3, 3): r = 4.24264, t = 45 deg; fs = 0.64 * 4.24264^0.34 =
// 1.0402 -> 1.0, leading 0.70 * 4.24264^0.26 = 1.0192 -> 1.0, trailing
// 0.48 * 4.24264^0.38 = 0.83131: the leading pile sqrt(0.5 + 0.5) = 1.0,
// the trailing one sqrt(0.5 + 0.5 * 0.69108) = 0.91955.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/sections.h"
#include "pile/pmult.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/solve3d.h"
#include "seam_scope.h"

namespace torva {
namespace {

// The engine's constants held in single precision.
double f32(float v) { return static_cast<double>(v); }
double side(double r) { return std::min(1.0, f32(0.64f) * std::pow(r, f32(0.34f))); }

struct Pile {
  double y, z;
  int32_t prop = 1;
  double n = 1.0;      // NOPILE
  double spacing = 0;  // 2-D rows
};

class Pmult : public ::testing::Test {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
    NDIMEN = 3;
    KSBAVG = 0;
    SDTAB(1, 1, kTop) = 24.0;
    SDTAB(2, 1, kTop) = 12.0;
  }
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
    NPILES = 0;
    KSBAVG = 0;
    NDIMEN = 3;
  }
  static void piles(const std::vector<Pile>& ps) {
    NPILES = static_cast<int32_t>(ps.size());
    for (int32_t i = 1; i <= NPILES; ++i) {
      const Pile& p = ps[static_cast<size_t>(i - 1)];
      CORY(i) = p.y;
      CORZ(i) = p.z;
      KPROP(i) = p.prop;
      NOPILE(i) = p.n;
      SPACNG(i) = p.spacing;
      PFAC(i) = PFACZ(i) = YFAC(i) = YFACZ(i) = -9.0;  // to see every entry written
    }
  }
};

struct PmultCase {
  const char* what;
  int32_t dim;
  int32_t ksbavg;
  std::vector<Pile> piles;
  char axis;  // 'Y' or 'Z'
  double sense;
  std::vector<double> want;  // p-multiplier per group
  double tol;
};

// Diameter 24 in: 3 D = 72 in.
std::vector<PmultCase> cases() {
  const double f2 = side(2.0), f4 = side(4.0);
  return {
      {"single pile", 3, 0, {{0, 0}}, 'Y', 1.0, {1.0}, 0},
      {"side by side at 3 D", 3, 0, {{0, 0}, {0, 72}}, 'Y', 1.0, {0.9298, 0.9298}, 5e-5},
      {"side by side at 4 D", 3, 0, {{0, 0}, {0, 96}}, 'Y', 1.0, {1.0, 1.0}, 0},
      {"in line at 3 D", 3, 0, {{72, 0}, {0, 0}}, 'Y', 1.0, {0.9314, 0.7287}, 5e-5},
      {"in line, sense reversed", 3, 0, {{72, 0}, {0, 0}}, 'Y', -1.0, {0.7287, 0.9314}, 5e-5},
      {"in line along Z", 3, 0, {{0, 72}, {0, 0}}, 'Z', 1.0, {0.9314, 0.7287}, 5e-5},
      {"skewed at 3 D, 3 D", 3, 0, {{72, 72}, {0, 0}}, 'Y', 1.0, {1.0, 0.9195}, 5e-5},
      {"coincident piles", 3, 0, {{10, 10}, {10, 10}}, 'Y', 1.0, {0.0, 0.0}, 0},
      {"in line beyond 8 D", 3, 0, {{0, 0}, {8.5 * 24, 0}}, 'Y', 1.0, {1.0, 1.0}, 0},
      {"skewed beyond 8 D", 3, 0, {{0, 0}, {6 * 24, 6 * 24}}, 'Y', -1.0, {1.0, 1.0}, 0},
      // Group 1 diameter 24, group 2 diameter 12, 36 in apart: 1.5 D, or 2
      // mean diameters with any non-zero KSBAVG.
      {"group 1 diameter", 3, 0, {{0, 0}, {0, 36, 2}}, 'Y', 1.0, {side(1.5), side(1.5)}, 1e-15},
      {"mean diameter", 3, 1, {{0, 0}, {0, 36, 2}}, 'Y', 1.0, {f2, f2}, 1e-15},
      {"mean diameter, KSBAVG 2", 3, 2, {{0, 0}, {0, 36, 2}}, 'Y', 1.0, {f2, f2}, 1e-15},
      // Rows at spacing 2 D: three piles at 0, +S, -S; four at +-S/2, +-3S/2.
      {"2-D row of three", 2, 0, {{0, 0, 1, 3.0, 48}}, 'Y', 1.0,
       {(f2 * f2 + 2 * f2 * f4) / 3.0}, 1e-15},
      {"2-D row of two", 2, 0, {{0, 0, 1, 2.9, 72}}, 'Y', 1.0, {0.9298}, 5e-5},
      {"2-D row of four", 2, 0, {{0, 0, 1, 4.0, 48}}, 'Y', 1.0,
       {(2 * f2 * f2 * f4 + 2 * f2 * f4 * side(6.0)) / 4.0}, 1e-15},
      // A group of no pile has no mean: it keeps 1.0 and adds nothing.
      {"2-D group of no pile", 2, 0, {{0, 0, 1, 0.5, 48}, {0, 0, 1, 2.0, 72}}, 'Y', 1.0,
       {1.0, 0.9298}, 5e-5},
  };
}

TEST_F(Pmult, Oracles) {
  for (const PmultCase& c : cases()) {
    SCOPED_TRACE(c.what);
    NDIMEN = c.dim;
    KSBAVG = c.ksbavg;
    piles(c.piles);
    if (c.axis == 'Y')
      PMULTY(c.sense);
    else
      PMULTZ(c.sense);
    const Array<double, 1>& P = c.axis == 'Y' ? PFAC : PFACZ;
    const Array<double, 1>& Y = c.axis == 'Y' ? YFAC : YFACZ;
    for (int32_t i = 1; i <= NPILES; ++i) {
      EXPECT_NEAR(P(i), c.want[static_cast<size_t>(i - 1)], c.tol) << "group " << i;
      EXPECT_EQ(Y(i), 1.0) << "group " << i;
    }
  }
}

// 2,500 single piles in a line across the movement, 3 D apart: each is
// reduced by its neighbours only (6 D is beyond the side-by-side reach).
TEST_F(Pmult, FullThreeDimensionalGroup) {
  std::vector<Pile> ps;
  for (int32_t i = 0; i < kMaxPiles; ++i) ps.push_back({0.0, 72.0 * i});
  piles(ps);
  EXPECT_EQ(PMCOUNT(), 2500.0);
  PMULTY(1.0);
  const double f = side(3.0);
  EXPECT_DOUBLE_EQ(PFAC(1), f);
  EXPECT_DOUBLE_EQ(PFAC(1250), f * f);
  EXPECT_DOUBLE_EQ(PFAC(2500), f);
  EXPECT_EQ(YFAC(2500), 1.0);
}

// A 7 x 7 grid at 2.5 D in both senses: the factors the same to the last
// bit on one thread and on the eight a ten-processor machine gives, and
// the grid's symmetry about its middle row and column kept (to the
// rounding of products taken in another order).
TEST_F(Pmult, GridTheSameOnOneAndManyThreads) {
  std::vector<Pile> ps;
  for (int32_t a = -3; a <= 3; ++a)
    for (int32_t b = -3; b <= 3; ++b) ps.push_back({60.0 * a, 60.0 * b});
  piles(ps);
  std::vector<double> got[2];
  for (const int32_t k : {0, 1}) {
    seam_->nproc = k == 0 ? 1 : 10;
    PMFRSH();  // each thread count works its own estimate
    for (const double s : {1.0, -1.0}) {
      PMULTY(s);
      PMULTZ(s);
      for (int32_t i = 1; i <= NPILES; ++i) {
        got[k].push_back(PFAC(i));
        got[k].push_back(PFACZ(i));
      }
    }
  }
  EXPECT_EQ(got[0], got[1]);
  seam_->nproc = 0;
  // Pile (a, b) is number 7 (a + 3) + b + 4: across the movement along Y
  // the factors mirror in b; along Z in a.
  PMULTY(1.0);
  PMULTZ(1.0);
  for (int32_t a = -3; a <= 3; ++a)
    for (int32_t b = 1; b <= 3; ++b) {
      EXPECT_DOUBLE_EQ(PFAC(7 * (a + 3) + b + 4), PFAC(7 * (a + 3) - b + 4));
      EXPECT_DOUBLE_EQ(PFACZ(7 * (b + 3) + a + 4), PFACZ(7 * (-b + 3) + a + 4));
    }
}

// The cap iteration asks for the same estimate again and again; what is
// given again must follow every input it read: each step below changes one
// and checks the factor against the hand values at the top.
TEST_F(Pmult, KeptFactorsFollowTheirInputs) {
  const double at3 = 0.9298, tol = 5e-5;
  piles({{0, 0}, {0, 72}});
  PMULTY(1.0);
  const double first = PFAC(1);
  EXPECT_NEAR(first, at3, tol);
  PFAC(1) = YFAC(1) = -9.0;
  PMULTY(1.0);  // given again: the same bits, every entry written
  EXPECT_EQ(PFAC(1), first);
  EXPECT_EQ(YFAC(1), 1.0);
  struct Step {
    const char* what;
    void (*change)();
    double want;
  };
  const Step steps[] = {
      {"diameter 18 in: 4 D apart", [] { SDTAB(1, 1, kTop) = 18.0; }, 1.0},
      {"diameter back to 24 in", [] { SDTAB(1, 1, kTop) = 24.0; }, at3},
      {"pile moved to 4 D", [] { CORZ(2) = 96.0; }, 1.0},
      {"pile moved back", [] { CORZ(2) = 72.0; }, at3},
      {"pile moved along Y to 3 D, 3 D (skewed, leading)", [] { CORY(1) = 72.0; }, 1.0},
      {"back beside", [] { CORY(1) = 0.0; }, at3},
      {"second pile of diameter 12: mean 18 in, 4 D", [] { KPROP(2) = 2; KSBAVG = 1; }, 1.0},
      {"second pile's diameter 24 in: mean 24 in, 3 D", [] { SDTAB(2, 1, kTop) = 24.0; }, at3},
      {"group 1 diameter again", [] { KSBAVG = 0; }, at3},
      {"one pile of the two left", [] { NPILES = 1; }, 1.0},
      {"2-D row of two at 3 D", [] { NDIMEN = 2; NOPILE(1) = 2.9; SPACNG(1) = 72.0; }, at3},
      {"row spacing 4 D", [] { SPACNG(1) = 96.0; }, 1.0},
      {"row spacing 3 D again", [] { SPACNG(1) = 72.0; }, at3},
      {"one pile in the row", [] { NOPILE(1) = 1.0; }, 1.0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.change();
    PFAC(1) = -9.0;
    PMULTY(1.0);
    EXPECT_NEAR(PFAC(1), st.want, tol);
  }
}

// Beyond the work lists nothing is written; a huge pile count is summed
// without any conversion to an integer.
TEST_F(Pmult, BeyondTheWorkLists) {
  NDIMEN = 2;
  piles({{0, 0, 1, 2000.0, 48}, {100, 0, 1, 501.0, 48}});
  EXPECT_EQ(PMCOUNT(), 2501.0);
  PMULTY(1.0);
  EXPECT_EQ(PFAC(1), -9.0);
  EXPECT_EQ(YFAC(2), -9.0);
  piles({{0, 0, 1, 1.0e30, 48}, {0, 0, 1, -1.0e30, 48}, {0, 0, 1, 7.9, 48}});
  EXPECT_EQ(PMCOUNT(), 1.0e30 + 7.0);
}

}  // namespace
}  // namespace torva
