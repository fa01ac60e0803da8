// Vuggy limestone springs: the two straight segments, their joints, the
// plateau b su beyond y2, the small-deflection modulus and the printed
// node. b = 36 in, su = 100 psi (strength 200 psi): y1 = 0.0004 b = 0.0144,
// p1 = 2000 su y1 = 2880, y2 = (b su - p1)/(100 su) + y1 = 0.0864 where
// p = b su = 3600, step 0.00576 (each to the single-precision 0.0004).
#include <cmath>
#include <string>
#include <vector>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

const double kY1 = static_cast<double>(0.0004f) * 36.0;
const double kP1 = 2000.0 * 100.0 * kY1;
const double kY2 = (3600.0 - kP1) / (100.0 * 100.0) + kY1;

class Vuggy : public test::PyCriteria {
 protected:
  void SetUp() override {
    PyCriteria::SetUp();
    test::set_profile({{6, 0, 40, {120, 200}, {120, 200}}});
    pile(1, 0.0, 0.0, 480.0, 8, 36.0);
  }
};

TEST_F(Vuggy, BreakpointsAsWorkedByHand) {
  EXPECT_NEAR(kY1, 0.0144, 0.0144 * 1e-7);
  EXPECT_NEAR(kP1, 2880.0, 2880.0 * 1e-7);
  EXPECT_NEAR(kY2, 0.0864, 0.0864 * 1e-7);
}

// PFAC 0.8, YFAC 1.25: ES = 0.8 p / y / 1.25 on every segment; below EPSZ
// the initial slope 2000 su / YFAC without PFAC.
TEST_F(Vuggy, CurveAndModulusAtNode) {
  struct Case {
    const char* what;
    double y, p;
  };
  const Case cases[] = {
      {"first segment", 0.01, 2000.0},
      {"at y1, on the second segment", kY1, kP1},
      {"second segment", 0.05, kP1 + 100.0 * 100.0 * (0.05 - kY1)},
      {"at y2 the resistance b su", kY2, 3600.0},
      {"beyond y2 the plateau b su", 1.0, 3600.0},
  };
  PFAC(1) = 0.8;
  YFAC(1) = 1.25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Spring s = at(3, c.y);
    ASSERT_EQ(s.st, 0);
    EXPECT_NEAR(s.p, 0.8 * c.p, 1e-9 * c.p);
    EXPECT_NEAR(s.es, 0.8 * c.p / c.y / 1.25, 1e-9 * c.p / c.y);
    EXPECT_EQ(PULAY(1, 1), 0.0);
  }
  for (const double y : {0.0, 1.0E-20}) {
    const Spring s = at(3, y);
    EXPECT_EQ(s.es, 2000.0 * 100.0 / 1.25) << y;
    EXPECT_LT(std::fabs(s.p), 1.0E-12) << y;
  }
}

// The curve is continuous at y1 and y2 (the slope falls from 2000 su to
// 100 su at y1 and to 0 at y2).
TEST_F(Vuggy, Joints) {
  for (const double yj : {kY1, kY2}) {
    const double below = at(3, yj * (1.0 - 1e-9)).p, on = at(3, yj).p;
    EXPECT_NEAR(below, on, 2000.0 * 100.0 * yj * 1e-9 + 1e-9) << yj;
  }
}

// Standard points (k - 1) y2 / 15: point 16 at y2, point 17 on the plateau.
TEST_F(Vuggy, StandardPoints) {
  ASSERT_EQ(sample(1, 3, 1), 0);
  EXPECT_EQ(KPLFAM, 6);
  for (int32_t k = 1; k <= 17; ++k) {
    const double y = (k - 1) * (kY2 / 15.0);
    const double p = y < kY1 ? 200000.0 * y : y < kY2 ? kP1 + 10000.0 * (y - kY1) : 3600.0;
    EXPECT_NEAR(PLTY(k), y, 1e-15) << k;
    EXPECT_NEAR(PLTP(k), p, 1e-9) << k;
  }
  EXPECT_NEAR(PLTP(16), 3600.0, 1e-9);
  EXPECT_EQ(PLTP(17), 3600.0);
}

TEST_F(Vuggy, PrintedNode) {
  test::CapturedUnit echo(kUnitEcho), plot(kUnitPlot);
  testing::internal::CaptureStdout();
  ASSERT_EQ(sample(1, 3, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  auto B = [](size_t n) { return std::string(n, ' '); };
  const std::vector<std::string> head = {
      "",
      B(10) + "DEPTH BELOW GS" + B(5) + "DIAM" + B(8) + "C",
      B(16) + "FT" + B(12) + "IN" + B(5) + "LBS/IN**2",
      B(10) + "     10.00" + B(5) + "    36.000" + "   0.1E+03",
      B(38) + "Y" + B(19) + "P",
      B(38) + "IN" + B(15) + "LBS/IN",
  };
  const std::vector<std::string> got = echo.lines();
  ASSERT_EQ(got.size(), head.size() + 17);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(got[i], head[i]) << i;
  // Point 2 at 0.00576 in (below 0.001 .. 0.01 the exponent form), 1152 lb/in
  // on the first segment; point 17 at 16/15 y2 = 0.09216 (six decimals) on
  // the plateau.
  EXPECT_EQ(got[head.size() + 1], B(21) + B(10) + "5.7600E-03" + B(14) + "1152.0");
  EXPECT_EQ(got[head.size() + 16], B(21) + B(12) + "0.092160" + B(14) + "3600.0");
  const std::vector<std::string> rec = plot.lines();
  ASSERT_EQ(rec.size(), 18u);
  // 1P, 1X, then G15.8 and 2X per value; zero in fixed form.
  EXPECT_EQ(rec[1], B(1) + "  0.0000000" + B(4) + B(2) + "  0.0000000");
}

}  // namespace
}  // namespace torva
