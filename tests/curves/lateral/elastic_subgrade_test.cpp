// Elastic subgrade springs: the linear curve k b y capped at c b, its
// secant modulus at zero and tiny deflections, the standard points, the
// degenerate modulus, and the printed node. Values worked by hand from
// p = k b y (y < c/k), p = c b beyond.
#include <cmath>
#include <string>
#include <vector>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

class Elastic : public test::PyCriteria {
 protected:
  // One layer (ft, pcf, psf, pci): limiting pressure c (psi), modulus k;
  // pile of diameter 10 in, nodes every 60 in; node 3 is 10 ft deep.
  void layer(double c, double k) {
    test::set_profile({{12, 0, 40, {120, c * 144.0, 0, k}, {120, c * 144.0, 0, k}}});
    pile(1, 0.0, 0.0, 480.0, 8, 10.0);
  }
};

// c = 100 psi, k = 50 pci, b = 10 in: limit deflection c/k = 2 in, p = 500 y
// below it and 1000 lb/in beyond. PFAC 0.8 and YFAC 1.25 throughout.
TEST_F(Elastic, CurveAndModulusAtNode) {
  struct Case {
    const char* what;
    double c, k, y;
    double p, es;  // unfactored reaction; ES(n)
  };
  const double f = 0.8 / 1.25;
  const Case cases[] = {
      {"y = 0: k b / YFAC, without PFAC", 100, 50, 0.0, 0.0, 500.0 / 1.25},
      {"y = 1E-20 is not zero: the secant p'/y", 100, 50, 1.0E-20, 500.0E-20, 500.0 * f},
      {"on the line", 100, 50, 1.0, 500.0, 500.0 * f},
      {"just below c/k", 100, 50, 1.999999, 999.9995, 500.0 * f},
      {"at c/k the limit c b", 100, 50, 2.0, 1000.0, 1000.0 * f / 2.0},
      {"beyond c/k", 100, 50, 3.0, 1000.0, 1000.0 * f / 3.0},
      {"c = 0: no limit", 0, 50, 10.0, 5000.0, 500.0 * f},
      {"k = 0 with c > 0: no spring", 100, 0, 1.0, 0.0, 0.0},
      {"k = 0 with c > 0: no spring at y = 0", 100, 0, 0.0, 0.0, 0.0},
      {"k < 0 with c > 0: no spring", 100, -50, 1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer(c.c, c.k);
    PFAC(1) = 0.8;
    YFAC(1) = 1.25;
    const Spring s = at(3, c.y);
    ASSERT_EQ(s.st, 0);
    EXPECT_NEAR(s.p, 0.8 * c.p, 1e-12 * std::max(1.0, c.p));
    EXPECT_NEAR(s.es, c.es, 1e-12 * std::max(1.0, c.es));
    EXPECT_EQ(PULAY(1, 1), 0.0);
  }
}

// Standard points: (k - 1) (c/k)/10, point 11 at the limit, points 12..17 on
// the plateau; without a limit (or without a modulus) steps of 0.003125 b.
// The plot mode carries the factored pairs.
TEST_F(Elastic, StandardPoints) {
  struct Case {
    double c, k, step, plateau;
  };
  const Case cases[] = {
      {100, 50, 0.2, 1000.0},
      {0, 50, static_cast<double>(0.003125f) * 10.0, 1.0E300},
      {100, 0, static_cast<double>(0.003125f) * 10.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    layer(c.c, c.k);
    PFAC(1) = 0.8;
    YFAC(1) = 1.25;
    ASSERT_EQ(sample(1, 3, 1), 0);
    EXPECT_EQ(KPLFAM, 6);
    for (int32_t k = 1; k <= 17; ++k) {
      const double y = (k - 1) * c.step;
      const double p = std::min(std::max(c.k, 0.0) * 10.0 * y, c.plateau);
      EXPECT_NEAR(PLTY(k), 1.25 * y, 1e-12) << k;
      EXPECT_NEAR(PLTP(k), 0.8 * p, 1e-9) << k;
    }
  }
}

// The report's node: parameter lines in the criterion's layout, the
// frame's point lines, the criterion's plot records; no warning for y = 0.
TEST_F(Elastic, PrintedNode) {
  layer(100, 50);
  test::CapturedUnit echo(kUnitEcho), plot(kUnitPlot);
  testing::internal::CaptureStdout();
  ASSERT_EQ(sample(1, 3, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  auto B = [](size_t n) { return std::string(n, ' '); };
  std::vector<std::string> want = {
      "",
      B(10) + "DEPTH BELOW GS" + B(5) + "DIAM" + B(8) + "ST" + B(11) + "ES",
      B(16) + "FT" + B(12) + "IN" + B(6) + "LBS/IN**2" + B(5) + "LBS/IN**3",
      B(10) + "     10.00" + B(5) + "    10.000" + "   0.10E+03" + B(3) + "   0.50E+02",
      "",
      B(38) + "Y" + B(19) + "P",
      B(38) + "IN" + B(15) + "LBS/IN",
  };
  // y = 0.2 (k - 1), p = 500 y up to point 11, 1000 beyond.
  const char* y[17] = {"0.0000", "0.2000", "0.4000", "0.6000", "0.8000", "1.0000",
                       "1.2000", "1.4000", "1.6000", "1.8000", "2.0000", "2.2000",
                       "2.4000", "2.6000", "2.8000", "3.0000", "3.2000"};
  const char* p[17] = {"0.0000", "100.00", "200.00", "300.00", "400.00", "500.00",
                       "600.00", "700.00", "800.00", "900.00", "1000.0", "1000.0",
                       "1000.0", "1000.0", "1000.0", "1000.0", "1000.0"};
  auto field = [](const std::string& v, size_t w) { return std::string(w - v.size(), ' ') + v; };
  for (int k = 0; k < 17; ++k) want.push_back(std::string(21, ' ') + field(y[k], 20) + field(p[k], 20));
  EXPECT_EQ(echo.lines(), want);
  const std::vector<std::string> rec = plot.lines();
  ASSERT_EQ(rec.size(), 18u);  // the node coordinate, then 17 points
  // 1P, 1X, then G15.8 and 2X per value: fixed form in 11 places and 4 blanks.
  EXPECT_EQ(rec[1], " " + std::string("  0.0000000") + "    " + "  " + "  0.0000000");
  EXPECT_EQ(rec[11], " " + std::string("  2.0000000") + "    " + "  " + "  1000.0000");
}

}  // namespace
}  // namespace torva
