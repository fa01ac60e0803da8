// Liquefied sand springs against the power law worked from its formula
// (SI units: kN, m, y in mm inside the law): the coefficients near the
// ground, the diameter factor, the three limits, the effective depth of a
// lower layer from the overburden, the y-multiplier stretching the curve,
// the standard points, the layer value, US against SI units and the
// printed node.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

double f(float v) { return static_cast<double>(v); }

// The curve of one node from its formulas, SI: effective depth ze (m),
// diameter bm (m).
struct Law {
  double A, B, C, pd, p150, pb, pmax, yr;
  Law(double ze, double bm) {
    const double z1 = ze + 1.0;
    A = f(3.0E-7f) * std::pow(z1, f(6.05f));
    B = f(2.8f) * std::pow(z1, f(0.11f));
    C = f(2.85f) * std::pow(z1, f(-0.41f));
    pd = bm < f(0.3f) ? bm / f(0.3f) : f(3.81f) * std::log(bm) + f(5.6f);
    p150 = A * std::pow(150.0 * B, C);
    pb = A * std::pow(500.0 * B * bm, C);
    pmax = pd * std::min({p150, 15.0, pb});
    yr = std::min(150.0, std::pow(15.0 / A, 1.0 / C) / B) / 1000.0;
  }
  double p(double y) const { return pd * std::min({p150, 15.0, pb, A * std::pow(B * 1000.0 * y, C)}); }
};

class Liquefied : public test::PyCriteria {
 protected:
  void SetUp() override {
    PyCriteria::SetUp();
    si();
  }
  static void si() {
    SETUNITS(-1, 0);
    IUNITS = 2;
  }
  // One layer 0-20 m of unit weight g (kN/m3); pile of diameter b (m),
  // nodes every metre over 10 m.
  void layer(double b, double g = 8.0) {
    test::set_profile({{11, 0, 20, {g}, {g}}}, 2);
    pile(1, 0.0, 0.0, 10.0, 10, b);
  }
  // Top layer 0-1 m, lower layer 1-20 m, both of unit weight g.
  void two_layers(double b, double g) {
    test::set_profile({{11, 0, 1, {g}, {g}}, {11, 1, 20, {g}, {g}}}, 2);
    pile(1, 0.0, 0.0, 10.0, 10, b);
  }
};

// Node 3 is 2 m deep in the top layer: ze = 2. PFAC 0.8, YFAC 1.25; the
// curve takes the deflection divided by YFAC, ES is the secant of PR.
TEST_F(Liquefied, CurveAtNode) {
  layer(0.324);
  PFAC(1) = 0.8;
  YFAC(1) = 1.25;
  const Law law(2.0, 0.324);
  for (const double y : {1.0E-20, 0.001, 0.01, 0.05, 0.15, 1.0}) {
    SCOPED_TRACE(y);
    const Spring s = at(3, y);
    ASSERT_EQ(s.st, 0);
    const double p = law.p(y / 1.25);
    EXPECT_NEAR(s.p, 0.8 * p, 1e-12 * p);
    EXPECT_NEAR(s.es, 0.8 * p / y, 1e-12 * p / y);
  }
  const Spring zero = at(3, 0.0);
  EXPECT_EQ(zero.es, 0.0);
  EXPECT_EQ(zero.pr, 0.0);
}

// Near the ground (ze of 1E-6 m): A = 3.0E-7, B = 2.8, C = 2.85; p at
// 150 mm about 8.98 kN/m before the diameter factor; yr = 0.15 m. The
// first standard point is 1.0E-4 yr.
TEST_F(Liquefied, NearTheGround) {
  layer(0.324);
  XGOFF(1) = XDEPTH(1, 2) - 1.0E-6;
  const double pd = f(3.81f) * std::log(0.324) + f(5.6f);
  EXPECT_NEAR(pd, 1.306, 1e-3);
  // ze shifts the coefficients by a few parts in a million.
  const double p10 = 3.0E-7 * std::pow(2.8 * 10.0, 2.85), p150 = 3.0E-7 * std::pow(2.8 * 150.0, 2.85);
  EXPECT_NEAR(at(2, 0.010).p / pd, p10, 5e-5 * p10);
  EXPECT_NEAR(at(2, 0.150).p / pd, 8.98, 0.005);
  EXPECT_NEAR(at(2, 1.0).p / pd, p150, 5e-5 * p150);
  ASSERT_EQ(sample(1, 2, 1), 0);
  EXPECT_EQ(KPLFAM, 11);
  EXPECT_NEAR(PLTY(16), 0.15, 1e-12);
  EXPECT_NEAR(PLTY(1), f(1.0E-4f) * 0.15, 1e-16);
  EXPECT_NEAR(PLTY(17), f(1.1f) * 0.15, 1e-12);
}

// Each of the three limits binds in its case, and the curve never exceeds
// any of them: 15 kN/m at 2 m, the value at 150 mm near the ground, the
// value at half the diameter for a 0.05 m pile near the ground (with its
// diameter factor 0.05/0.3).
TEST_F(Liquefied, ThreeLimitsAndDiameterFactor) {
  struct Case {
    const char* what;
    double b, ze;
    int32_t n;
  };
  const Case cases[] = {
      {"15 kN/m", 0.324, 2.0, 3},
      {"p at 150 mm", 0.324, 1.0E-6, 2},
      {"p at half the diameter", 0.05, 1.0E-6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer(c.b);
    if (c.n == 2) XGOFF(1) = XDEPTH(1, 2) - 1.0E-6;
    const Law law(c.ze, c.b);
    const double lim = std::min({law.p150, 15.0, law.pb});
    for (const double y : {0.01, 0.1, 0.5, 5.0}) {
      const double p = at(c.n, y).p;
      EXPECT_LE(p, law.pd * 15.0 * (1 + 1e-12));
      EXPECT_LE(p, law.pd * law.p150 * (1 + 1e-5));
      EXPECT_LE(p, law.pd * law.pb * (1 + 1e-5));
    }
    EXPECT_NEAR(at(c.n, 5.0).p, law.pd * lim, 1e-5 * law.pd * lim);
  }
  EXPECT_NEAR(Law(2.0, 0.05).pd, 0.05 / 0.3, 1e-7);
}

// In a lower layer the effective depth is the overburden: twice the unit
// weight at 3 m gives the curve of the single unit weight at 6 m.
TEST_F(Liquefied, LowerLayerDependsOnOverburden) {
  two_layers(0.324, 8.0);
  const Spring deep = at(7, 0.02);
  const Law law(8.0 * 6.0 / 10.0, 0.324);
  EXPECT_NEAR(deep.p, law.p(0.02), 1e-9 * deep.p);
  two_layers(0.324, 16.0);
  const Spring heavy = at(4, 0.02);
  EXPECT_NEAR(heavy.p, deep.p, 1e-9 * deep.p);
  EXPECT_NEAR(heavy.es, deep.es, 1e-9 * deep.es);
}

// YFAC = 2: the reaction at 20 mm is that of the plain curve at 10 mm
// times PFAC.
TEST_F(Liquefied, YMultiplierStretchesTheCurve) {
  layer(0.324);
  const double plain = at(3, 0.010).pr;
  PFAC(1) = 0.8;
  YFAC(1) = 2.0;
  const Spring s = at(3, 0.020);
  EXPECT_NEAR(s.pr, 0.8 * plain, 1e-12 * std::fabs(plain));
  EXPECT_NEAR(s.es, -s.pr / 0.020, 1e-12 * s.es);
}

// Layer value: trapezoids between the evaluated nodes (node 1, on the
// ground line, is not evaluated), and the last node's pmax down to the
// layer bottom at 20 m. No PUGS in the cap pass.
TEST_F(Liquefied, LayerValueAndNoPugs) {
  layer(0.324);
  KCAPOP = 1;
  CAPWID = 2.0;
  PUGS(1) = -7.0;
  at(3, 0.01);
  double sum = 0.0, prev = 0.0;
  for (int32_t n = 2; n <= 11; ++n) {
    const double pmax = Law(n - 1.0, 0.324).pmax;
    sum += 0.5 * 1.0 * (prev + pmax);
    prev = pmax;
  }
  sum += (20.0 - 10.0) * prev;
  EXPECT_NEAR(PULAY(1, 1), sum, 1e-12 * sum);
  EXPECT_EQ(PUGS(1), -7.0);
}

// The same pile in US units gives the SI curve after conversion, except
// for the rounding of the conversions 5.7143 (kN/m to lb/in; exactly
// 1/0.175126835 = 5.710147) and 0.6894 (psi to kPa over 10; exactly
// 0.6894757). The first is a factor on p: tolerance |5.7143 x 0.175126835
// - 1| = 7.3E-4. The second scales ze by (1 - d) with d = 1.1E-4, which
// moves ln p by at most d ze/(1 + ze) (6.05 + 0.11 C + 0.41 C |ln(B ymm)|)
// through the exponents of A, B and C.
TEST_F(Liquefied, UsUnitsAgreeWithSi) {
  const double kNmPerLbIn = 4.4482216152605 / 0.0254 / 1000.0;
  const double pcfPerKnm3 = 1000.0 / 4.4482216152605 * std::pow(0.3048, 3);
  const double m2ft = 1.0 / 0.3048, m2in = 1.0 / 0.0254;
  const double tol1 = std::fabs(f(5.7143f) * kNmPerLbIn - 1.0) + 1e-6;
  const double d = std::fabs(f(0.6894f) * 10.0 / 6.894757293168361 - 1.0);
  struct Case {
    bool two;
    int32_t n;
    double y;  // m
  };
  for (const Case& c : {Case{false, 3, 0.01}, Case{false, 5, 0.002}, Case{true, 6, 0.01}, Case{true, 9, 0.05}}) {
    SCOPED_TRACE(c.n);
    const auto profile = [&](double lu, double g, int32_t units) {
      if (c.two)
        test::set_profile({{11, 0, 1 * lu, {g}, {g}}, {11, 1 * lu, 20 * lu, {g}, {g}}}, units);
      else
        test::set_profile({{11, 0, 20 * lu, {g}, {g}}}, units);
    };
    si();
    profile(1.0, 8.0, 2);
    pile(1, 0.0, 0.0, 10.0, 10, 0.324);
    const double psi = at(c.n, c.y).p;
    SETUNITS(1, 0);
    profile(m2ft, 8.0 * pcfPerKnm3, 1);
    pile(1, 0.0, 0.0, 10.0 * m2in, 10, 0.324 * m2in);
    const double pus = at(c.n, c.y * m2in).p * kNmPerLbIn;
    double tol = tol1;
    if (c.two) {
      const double ze = 8.0 * (c.n - 1.0) / 10.0;
      const Law law(ze, 0.324);
      tol += d * ze / (1 + ze) *
             (6.05 + 0.11 * law.C + 0.41 * law.C * std::fabs(std::log(law.B * 1000.0 * c.y)));
    }
    EXPECT_NEAR(pus / psi, 1.0, tol);
    EXPECT_GT(std::fabs(pus / psi - 1.0), 1e-4);  // the rounding is really there
  }
}

// The report's node 2 m deep (SI): d = 2, b = 0.324 m, unit weight 8, and
// pmax = Pd x 15 = 1.30609 x 15 = 19.591 kN/m (p150 = 16.75 at ze = 2:
// A = 3E-7 x 3^6.05 = 2.3105E-4, B = 2.8 x 3^0.11 = 3.1597, C = 2.85 x
// 3^-0.41 = 1.8165); yr = (15/A)^(1/C)/B = 141.15 mm.
TEST_F(Liquefied, PrintedNode) {
  layer(0.324);
  test::CapturedUnit echo(kUnitEcho), plot(kUnitPlot);
  testing::internal::CaptureStdout();
  ASSERT_EQ(sample(1, 3, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  auto B = [](size_t n) { return std::string(n, ' '); };
  const std::vector<std::string> head = {
      "",
      B(9) + "Depth below ground surface       = " + "       2.000" + B(1) + " M",
      B(9) + "Diameter                         = " + "     324.000" + B(1) + "MM",
      B(9) + "Gamma Avg                        = " + "     8.00000" + B(1) + " KN/ M**3",
      B(9) + "Pu                               = " + "      19.591" + B(1) + " KN/ M",
      B(26) + "         y, " + " M" + "            p, " + " KN/ M",
      B(30) + "------------       -------------",
  };
  const std::vector<std::string> got = echo.lines();
  ASSERT_EQ(got.size(), head.size() + 17);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(got[i], head[i]) << i;
  const size_t h = head.size();
  // Point 1 at 1E-4 yr = 1.4115E-5 m, p = 1.0623E-6; point 16 at yr, p = pmax.
  EXPECT_EQ(got[h], B(27) + B(4) + "1.4115E-05" + B(10) + "1.0623E-06");
  EXPECT_EQ(got[h + 15], B(27) + B(8) + "0.1412" + B(14) + "19.591");
  const std::vector<std::string> rec = plot.lines();
  ASSERT_EQ(rec.size(), 18u);
  // 7X, then 1P G20.8 per value: fixed form in 16 places and 4 blanks.
  EXPECT_EQ(rec[16], B(7) + B(6) + "0.14115112" + B(4) + B(7) + "19.591277");
}

}  // namespace
}  // namespace torva
