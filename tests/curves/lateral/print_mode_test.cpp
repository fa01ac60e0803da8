// Print mode of one soft clay node: the parameter block, the 17 standard
// points, the small-deflection warning and the plot output records, against
// text written by hand.
//
// Node 4 of the pile: z = d = 120 in = 10 ft, b = 24 in, c = 500 psf,
// gamma = 100 pcf, e50 = 0.02: pu = 625 lb/in, y50 = 1.2 in, so the
// standard deflections are f_k * 9.6 in and p = 312.5 (y / 1.2)^(1/3) up
// to 8 y50 = 9.6 in, 625 beyond. For example k = 2: y = 0.0024,
// p = 312.5 * 0.002^(1/3) = 312.5 * 0.1259921 = 39.3725; k = 8: y = 0.96,
// p = 312.5 * 0.8^(1/3) = 290.0993. The modulus below 1.0E-14 is
// E0 = 312.5 (1.2 / 1E-14)^(2/3) / 1.2 = 260.4167 * 2.4329E9 = 0.6336E+12.
#include <string>
#include <vector>

#include "py_fixture.h"

namespace torva {
namespace {

class PrintMode : public test::PyFixture {};

TEST_F(PrintMode, SoftClayNode) {
  const test::SoilPoint s{100, 500, 0, 0, 0, 0.02};
  test::set_profile({{1, 0, 60, s, s}});
  pile(1, 0.0, 0.0, 480.0, 12, 24.0);
  test::CapturedUnit echo(kUnitEcho), plot(kUnitPlot);
  IPAR44 = 1;
  KPRTPY = 1;
  KPLTMD = 0;
  KLAYPL(1, 1) = KLAYP2(1, 1) = 4;
  test::Nodes Y{}, ES{}, PSM{}, PR{};
  ASSERT_EQ(pygen(1, Y, ES, PSM, PR), 0);
  // A request of two deflections, the second below 1.0E-14.
  NPRQY = 2;
  IPRQ = 1;
  PYCPRT(1, 1) = 1.2;
  PYCPRT(1, 2) = 0.0;
  ASSERT_EQ(pygen(1, Y, ES, PSM, PR), 0);

  const std::vector<std::string> block = {
      "",
      "         DEPTH BELOW GS      DIAM         C         GAMMA         E50",
      "               FT             IN       LBS/FT**2    LBS/FT**3",
      "             10.00          24.000    0.5000E+03   0.1000E+03   0.2000E-01",
      "             EQ. DEPTH =   10.00 FT",
      "",
      "                                     Y,IN             P,LBS/IN",
  };
  std::vector<std::string> want = block;
  const std::vector<std::string> points = {
      "                                   0.0000              0.0000",
      "                               2.4000E-03              39.373",
      "                                 0.024000              84.826",
      "                                 0.072000              122.34",
      "                                   0.1920              169.65",
      "                                   0.3840              213.75",
      "                                   0.5760              244.68",
      "                                   0.9600              290.10",
      "                                   1.4400              332.08",
      "                                   2.1600              380.14",
      "                                   2.8800              418.40",
      "                                   3.8400              460.50",
      "                                   4.8000              496.06",
      "                                   6.2400              541.40",
      "                                   7.6800              580.20",
      "                                   9.6000              625.00",
      "                                   11.520              625.00",
  };
  want.insert(want.end(), points.begin(), points.end());
  want.insert(want.end(), block.begin(), block.end());
  const std::vector<std::string> tail = {
      "                                   1.2000              312.50",
      "                                   0.0000              0.0000",
      "",
      "                             **** WARNING ****",
      "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM",
      "     USED A SOIL MODULUS OF   0.6336E+12",
  };
  want.insert(want.end(), tail.begin(), tail.end());
  EXPECT_EQ(echo.lines(), want);

  // Plot output: the node coordinate, then one record per point, the pair
  // unconverted in 1PG15.8 (the deflections single-precision multiples of 9.6).
  const std::vector<std::string> rec = plot.lines();
  ASSERT_EQ(rec.size(), 1u + 17u + 1u + 2u);
  EXPECT_EQ(rec[0], " 120");
  EXPECT_EQ(rec[2], "  2.40000011E-03   39.372531");
  EXPECT_EQ(rec[8], "  0.96000001       290.09930");
  EXPECT_EQ(rec[17], "   11.520000       625.00000");
  EXPECT_EQ(rec[18], " 120");
  EXPECT_EQ(rec[19], "   1.2000000       312.50000");
}

}  // namespace
}  // namespace torva
