// Weak rock springs against the curve worked from its formulas: the RQD
// reduction, the ultimate resistance and initial modulus above and below
// three diameters, the straight line up to yA and the quarter-power curve
// up to pur at 16 yrm; the joints; zero strength at a layer's first node
// and below it (status 21 and its warning); the printed node.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

// The engine's single-precision constants.
const double k150 = static_cast<double>(1.0f / 150.0f);
const double k14 = static_cast<double>(1.4f);
const double k104 = static_cast<double>(10.4f);
const double kOff = static_cast<double>(1.0E-8f);
const double kKrm = static_cast<double>(0.0005f);

// The curve of one node from its formulas: qu strength, rqd in percent, Er,
// krm, diameter b, depth into the rock zr (with its offset).
struct Curve {
  double pur, kir, yrm, ya;
  Curve(double qu, double rqd, double er, double krm, double b, double zr) {
    const double a = 1.0 - rqd * k150, sa = qu / 2.0;
    if (zr <= 3.0 * b) {
      pur = a * 2.0 * sa * (b + k14 * zr);
      kir = (100.0 + 400.0 * zr / (3.0 * b)) * er;
    } else {
      pur = k104 * a * sa * b;
      kir = 500.0 * er;
    }
    yrm = krm * b;
    ya = std::pow(0.5 * pur / (std::pow(yrm, 0.25) * kir), 4.0 / 3.0);
  }
  double p(double y) const { return y < ya ? kir * y : std::min(0.5 * pur * std::pow(y / yrm, 0.25), pur); }
};

class WeakRock : public test::PyCriteria {
 protected:
  // One rock layer 0-40 ft: strength 1000 psi, Er 10000 psi, krm 0.0005;
  // diameter 24 in, nodes every 60 in (node 2 at 5 ft lies within 3b = 6 ft).
  void rock(double rqd, double b = 24.0) {
    test::set_profile({{9, 0, 40, {120, 1000, 0, 0, 10000, 0.0005, rqd}, {120, 1000, 0, 0, 10000, 0.0005, rqd}}});
    pile(1, 0.0, 0.0, 480.0, 8, b);
  }
};

TEST_F(WeakRock, CurveAtNodes) {
  struct Case {
    const char* what;
    double rqd;
    int32_t n;
    double y_ya, y_yrm, y;  // deflection: y_ya yA + y_yrm yrm + y
  };
  const Case cases[] = {
      {"y = 0 on the line: ES = Kir", 0, 3, 0, 0, 0},
      {"half yA on the line: ES = Kir, no factors", 0, 3, 0.5, 0, 0},
      {"just past yA", 0, 3, 1.000001, 0, 0},
      {"quarter-power curve", 0, 3, 0, 0, 0.1},
      {"16 yrm reaches pur", 0, 3, 0, 16, 0},
      {"beyond 16 yrm: pur", 0, 3, 0, 0, 1.0},
      {"RQD 100 at 16 yrm", 100, 3, 0, 16, 0},
      {"within 3b: y = 0", 0, 2, 0, 0, 0},
      {"within 3b: quarter-power curve", 0, 2, 0, 0, 0.05},
      {"within 3b: 16 yrm", 0, 2, 0, 16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rock(c.rqd);
    PFAC(1) = 0.8;
    YFAC(1) = 1.25;
    const double d = (c.n - 1) * 60.0;
    const Curve cv(1000.0, c.rqd, 10000.0, kKrm, 24.0, d + kOff);
    const double y = c.y_ya * cv.ya + c.y_yrm * cv.yrm + c.y;
    const Spring s = at(c.n, y);
    ASSERT_EQ(s.st, 0);
    // The top layer's average strength comes from the depth-average lookup,
    // to single precision: hence 1E-7.
    const double p = cv.p(y);
    EXPECT_NEAR(s.p, 0.8 * p, 1e-7 * std::max(1.0, p));
    const double es = y < cv.ya ? cv.kir : 0.8 * p / y / 1.25;
    EXPECT_NEAR(s.es, es, 1e-7 * es);
  }
}

// RQD 0 leaves the strength whole, RQD 100 keeps a third; at yA the line
// and the curve meet, and the curve reaches pur exactly at 16 yrm.
TEST_F(WeakRock, OraclesOfTheCriterion) {
  rock(0);
  const Curve cv(1000.0, 0.0, 10000.0, kKrm, 24.0, 120.0 + kOff);
  EXPECT_NEAR(at(3, 16.0 * cv.yrm).p, 10.4 * 500.0 * 24.0, 124800.0 * 1e-7);
  EXPECT_NEAR(at(3, cv.ya).p, cv.kir * cv.ya, 1e-9 * cv.kir * cv.ya);
  rock(100);
  EXPECT_NEAR(at(3, 16.0 * cv.yrm).p, 124800.0 / 3.0, 124800.0 * 1e-7);
  // Layer value: h pur at every node after the first (node 1 lies on the
  // ground line; node 9 at the layer bottom adds nothing more).
  rock(0);
  at(3, 0.1);
  const double pur2 = Curve(1000.0, 0.0, 10000.0, kKrm, 24.0, 60.0 + kOff).pur;
  EXPECT_NEAR(PULAY(1, 1), 60.0 * (pur2 + 7.0 * cv.pur), 1e-9 * PULAY(1, 1));
}

// Just above a layer-2 top the depth into the rock is the offset alone:
// Kir = (100 + 400 1E-8 / 3b) Er, about 100 Er.
TEST_F(WeakRock, LayerTwoTopStartsAtOneHundredEr) {
  test::set_profile({{1, 0, 10, {120, 500}, {120, 500}},
                     {9, 10, 40, {120, 1000, 0, 0, 10000, 0.0005, 0}, {120, 1000, 0, 0, 10000, 0.0005, 0}}});
  pile(1, 0.0, 0.0, 480.0, 8, 24.0);
  ASSERT_EQ(KLAYPL(1, 2), 3);  // node 3 at 120 in, on the layer top
  const Spring s = at(3, 0.0);
  ASSERT_EQ(s.st, 0);
  EXPECT_NEAR(s.es, 100.0 * 10000.0, 1e-9 * 1.0E6);
}

// Continuity within single precision at yA, at 16 yrm, and across zr = 3b
// (b = 20: node 2 at 60 in is just below 3b by the offset; b a little
// larger puts it just above).
TEST_F(WeakRock, Joints) {
  rock(0);
  const Curve cv(1000.0, 0.0, 10000.0, kKrm, 24.0, 120.0 + kOff);
  for (const double yj : {cv.ya, 16.0 * cv.yrm}) {
    const double below = at(3, yj * (1.0 - 1e-9)).p, on = at(3, yj).p;
    EXPECT_NEAR(below, on, 1e-8 * on) << yj;
  }
  double deep[2], kir[2];
  const double widths[2] = {20.0, 20.0 + 1.0E-6};
  for (int i = 0; i < 2; ++i) {
    rock(0, widths[i]);
    deep[i] = at(2, 1.0).p;  // beyond 16 yrm: pur
    kir[i] = at(2, 0.0).es;
  }
  EXPECT_NEAR(deep[0], deep[1], 2e-7 * deep[0]);
  EXPECT_NEAR(kir[0], kir[1], 2e-7 * kir[0]);
  EXPECT_NEAR(kir[0], 500.0 * 10000.0, 1e-9 * 5.0E6);
}

// A zero strength is accepted at a layer's first node (the node then has
// no resistance); below it the run stops with status 21 and the warning on
// the echo and runtime files, and the later nodes get nothing.
TEST_F(WeakRock, ZeroStrength) {
  const test::SoilPoint zero{120, 0, 0, 0, 10000, 0.0005, 0};
  const test::SoilPoint rockp{120, 1000, 0, 0, 10000, 0.0005, 0};
  {
    // Layer 2 (9-11 ft) holds node 3 (10 ft) alone.
    test::set_profile({{1, 0, 9, {120, 500}, {120, 500}}, {9, 9, 11, zero, zero}, {9, 11, 40, rockp, rockp}});
    pile(1, 0.0, 0.0, 480.0, 8, 24.0);
    ASSERT_EQ(KLAYPL(1, 2), 3);
    ASSERT_EQ(KLAYP2(1, 2), 3);
    test::CapturedUnit echo(kUnitEcho), rt(kUnitRuntime);
    for (const double y : {0.0, 0.5}) {
      const Spring s = at(3, y);
      EXPECT_EQ(s.st, 0);
      EXPECT_EQ(s.es, 0.0);
      EXPECT_EQ(s.pr, 0.0);
      EXPECT_GT(ES[4], 0.0);
    }
    EXPECT_TRUE(echo.lines().empty());
  }
  test::set_profile({{9, 0, 40, zero, zero}});
  pile(1, 0.0, 0.0, 480.0, 8, 24.0);
  test::CapturedUnit echo(kUnitEcho), rt(kUnitRuntime), res(kUnitResults);
  const Spring s = at(2, 0.5);
  EXPECT_EQ(s.st, 21);
  EXPECT_EQ(ES[2], 0.0);
  for (int32_t n = 3; n <= 9; ++n) EXPECT_EQ(ES[n], -1.0) << n;
  const std::string B7(7, ' ');
  const std::vector<std::string> warning = {
      "", B7 + "--------------------WARNING----------------------",
      B7 + "THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK", B7 + "ACCORDING TO THE INPUT DATA.",
      B7 + "PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."};
  EXPECT_EQ(echo.lines(), warning);
  EXPECT_EQ(rt.lines(), warning);
  EXPECT_TRUE(res.lines().empty());
}

// The report's node in its own layout: depth 10 ft, diameter 24 in, half
// strength 500 psi, pur = 10.4 x 500 x 24 = 124800 lb/in, unit weight 120
// pcf, krm 0.0005. yrm = 0.012, yA = (62400 / (0.012^0.25 x 5E6))^(4/3) =
// 0.012644, p(yA) = 5E6 yA = 63221; 16 yrm = 0.192, 20 yrm = 0.24000001 (0.0005
// held in single precision).
TEST_F(WeakRock, PrintedNode) {
  rock(0);
  test::CapturedUnit echo(kUnitEcho), plot(kUnitPlot);
  testing::internal::CaptureStdout();
  ASSERT_EQ(sample(1, 3, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  auto B = [](size_t n) { return std::string(n, ' '); };
  const std::vector<std::string> head = {
      "",
      "",
      B(14) + "DEPTH" + B(5) + "DIAM" + B(7) + "C" + B(8) + " PU " + B(3) + "GAMMA AVG" + B(6) + "KRM",
      B(16) + "FT" + B(7) + "IN" + B(4) + "LBS/IN**2" + B(1) + "LBS/IN" + B(4) + "LBS/FT**3",
      B(10) + "     10.00" + "    24.000" + "  0.50E+03" + "  0.12E+06" + "  0.12E+03" + "   0.500E-03",
      B(37) + "Y" + B(19) + "P",
      B(37) + "IN" + B(16) + "LBS/IN",
  };
  const std::vector<std::string> got = echo.lines();
  ASSERT_EQ(got.size(), head.size() + 17);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(got[i], head[i]) << i;
  const size_t h = head.size();
  EXPECT_EQ(got[h], B(21) + B(11) + "0.126E-01" + B(11) + "0.632E+05");
  EXPECT_EQ(got[h + 15], B(21) + B(11) + "0.192E+00" + B(11) + "0.125E+06");
  EXPECT_EQ(got[h + 16], B(21) + B(11) + "0.240E+00" + B(11) + "0.125E+06");
  const std::vector<std::string> rec = plot.lines();
  ASSERT_EQ(rec.size(), 18u);
  // 1P, then 2X and G15.8 per value.
  EXPECT_EQ(rec[17], B(2) + " 0.24000000" + B(4) + B(2) + "  124800.00");
}

}  // namespace
}  // namespace torva
