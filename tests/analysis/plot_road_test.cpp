// End to end through ITORVA: the tail of the analysis driver prints the
// requested p-y curves (Table N) and writes the graphics data file in its
// text and unformatted forms; a pile below the deepest layer ends the run.
//
// The run: one vertical pipe pile (b = 24 in, 40 ft, 48 increments) whose
// head lies 2 ft below the ground, under an embedded 10 x 6 x 3 ft cap,
// in five layers of 110 pcf soil: soft clay (c = 600 psf, e50 = 0.01),
// soft clay with J = 0.25 (800 psf, 0.01), modified soft clay (1000 psf,
// k = 500 pci, J = 0.5, e50 = 0.005), user curves (the group's set -1,
// two curves that span the layer), soft clay. The one load
// case is static. Soft clay: p = 0.5 pu (y / y50)^(1/3), y50 = 2.5 e50 b,
// pu = (3 + gamma z / c + J z / b) c b (at most 9 c b), z in inches:
//  curve 1, cap level (-1 ft, 1 ft below the ground), b = the cap diagonal
//    sqrt(120^2 + 72^2) = 139.943 in: N = 3 + 0.0636574 * 12 / 4.16667 +
//    0.5 * 12 / 139.943 = 3.22621, pu = 1881.19, y50 = 3.49857:
//    p(0.5) = 940.593 * 0.522829 = 491.77, p(2.0) = 940.593 * 0.829939 = 780.64;
//  curve 2, 3 ft (z = 60 in): N = 3 + 0.91667 + 1.25 = 5.16667,
//    pu = 516.667, y50 = 0.6: p(0.5) = 258.333 * 0.941036 = 243.10,
//    p(2.0) = 258.333 * 1.493802 = 385.90;
//  curves 3 and 4 lie in layers 2 and 3, whose equivalent depths the
//    analysis of the load case has set: without the layered-soil option
//    it is the true depth of the layer's top below this pile's ground
//    line (-2 ft), so z is the depth below the ground;
//  curve 3, 13 ft, z = 15 ft = 180 in, c = 800 psf = 5.555556 psi, J = 0.25:
//    N = 3 + 0.0636574 * 180 / 5.555556 + 0.25 * 180 / 24 = 3 + 2.0625 +
//    1.875 = 6.9375, pu = 6.9375 * 5.555556 * 24 = 925.0, y50 = 0.6:
//    p = 462.5 * (0.94103603, 1.4938016) = 435.22916, 690.88324 (the cube
//    root taken as the power 0.33333334 of single precision, which moves
//    the eighth digit: (2 / 0.6)^0.33333334 = 1.49380160);
//  curve 4, 23 ft, z = 25 ft = 300 in, c = 1000 psf = 6.944444 psi, J = 0.5:
//    N = 3 + 0.0636574 * 300 / 6.944444 + 0.5 * 300 / 24 = 3 + 2.75 + 6.25
//    = 12 > 9, so pu = 9 c b = 1500.0, y50 = 2.5 * 0.005 * 24 = 0.3:
//    p = 750 * (1.1856311, 1.8820721) = 889.22333, 1411.5541 (below
//    k z y = 500 * 300 * y = 75000, 300000);
//  curve 5 lies in the user-curve layer, curve 6 below the tip.
// Graphics: 4 segments of 120 in; the station at the head carries half of
// segment 1 (middle 60 in, 84 in below the ground): 60 * p, p(2.0) =
// (3 + 1.28333 + 1.75) * 4.16667 * 24 / 2 * 1.493802 = 450.630, 60 * p =
// 27037.81.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

using Lines = std::vector<std::string>;

const char* const kInput = R"(TABLE N END TO END
SOFT CLAY LAYERS, CAP EMBEDDED
OPTIONS
1 3 1 0 1 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0
PILE CAP
10 6 3 0 0 0
LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-5 2.0E-4 1.0 0.1
LATERAL
2 0 0 0 0 0 0 0
0 1 1.0 0 0 0 0 0 0 1 0
0
25*0
1
1000 200 0 100 0 0 0 0 0
0
0
0
0
LOAD COMBINATIONS
0 0 0 0 0
DISTRIBUTED LOAD SETS
0
SOIL MOVEMENT SETS
0
PILE GROUPS
1
3 3 1 -1 0 0 0 0 1 1
0 0 1 1 1 1 0.75
0 0 0 0 90 0 -2
PILE PROPERTIES
1
1 1
48 40 1
0 40 1
CROSS SECTIONS
1
1 0 0 0
'PIPE 24'
24 0 0 0 0 0 0 0
0 452.4 2550 2550 0 1.0E10 100 200 29.0E6 0 75.4 0 0 0 0
0 0 0 0 0 0
NONE
SOIL LAYERS
5
1 1
-2 8
2 9
110 600 0 0 0 0.01 0 0 0
110 600 0 0 0 0.01 0 0 0
2 13
8 18
2 9
110 800 0 0 0 0.01 0.25 0 0
110 800 0 0 0 0.01 0.25 0 0
3 14
18 28
2 9
110 1000 0 500 0 0.005 0.5 0 0
110 1000 0 500 0 0.005 0.5 0 0
4 5
28 38
2 9
110 600 0 0 0 0.01 0 0 0
110 600 0 0 0 0.01 0 0 0
5 1
38 50
2 9
110 600 0 0 0 0.01 0 0 0
110 600 0 0 0 0.01 0 0 0
P-Y CURVES TO PRINT
6
1 -1
2
0.5 2.0
1 3
2
0.5 2.0
1 13
2
0.5 2.0
1 23
2
0.5 2.0
1 33
0
1 45
0
USER P-Y CURVES
1
1 2
20
3
0 0
1.0 100
10.0 500
50
3
0 0
1.0 200
10.0 1000
AXIAL CURVE PILE GROUPS
1
1
TORSION CURVE PILE GROUPS
1
1
MOMENT-CURVATURE SETS
0
MOMENT-CURVATURE FAMILY 1
0
MOMENT-CURVATURE FAMILY 2
0
PLOT SELECTION
4 1 0
2
0.5
2.0
)";

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

Lines trimmed(const Lines& in) {
  Lines out;
  for (std::string s : in) out.push_back(s.erase(s.find_last_not_of(' ') + 1));
  return out;
}

Lines from(const Lines& all, const std::string& first) {
  for (size_t k = 0; k < all.size(); ++k)
    if (all[k] == first) return Lines(all.begin() + static_cast<long>(k), all.end());
  return {};
}

const Lines kTableN = {
    "     * TABLE N *   PRINTED P-Y CURVES",
    "",
    "",
    "     * GENERATED P-Y CURVES *",
    "",
    "     NUMBER OF CURVES  :    6",
    "",
    "",
    "         CURVE NUMBER              =    1",
    "",
    "         AT PILE CAP LEVEL, DEPTH  =     -1.00 FT",
    "",
    "         NUMBER OF POINTS ON CURVE =    2",
    "",
    "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA",
    "",
    "         DEPTH BELOW GS      DIAM         C         GAMMA         E50",
    "               FT             IN       LBS/FT**2    LBS/FT**3",
    "              1.00         139.943    0.6000E+03   0.1100E+03   0.1000E-01",
    "             EQ. DEPTH =    1.00 FT",
    "",
    "                                     Y,IN             P,LBS/IN",
    "                                   0.5000              491.77",
    "                                   2.0000              780.64",
    "",
    "",
    "         CURVE NUMBER              =    2",
    "",
    "         PILE GROUP NUMBER         =    1",
    "",
    "         DEPTH BELOW ORIGIN        =      3.00 FT",
    "",
    "         NUMBER OF POINTS ON CURVE =    2",
    "",
    "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA",
    "",
    "         DEPTH BELOW GS      DIAM         C         GAMMA         E50",
    "               FT             IN       LBS/FT**2    LBS/FT**3",
    "              5.00          24.000    0.6000E+03   0.1100E+03   0.1000E-01",
    "             EQ. DEPTH =    5.00 FT",
    "",
    "                                     Y,IN             P,LBS/IN",
    "                                   0.5000              243.10",
    "                                   2.0000              385.90",
    "",
    "",
    "         CURVE NUMBER              =    3",
    "",
    "         PILE GROUP NUMBER         =    1",
    "",
    "         DEPTH BELOW ORIGIN        =     13.00 FT",
    "",
    "         NUMBER OF POINTS ON CURVE =    2",
    "",
    "         P-Y CURVE COMPUTED USING SOFT CLAY WITH USER DEFINED J CRITERIA",
    "",
    "         DEPTH BELOW GS      DIAM         C         GAMMA         E50           J",
    "               FT             IN       LBS/FT**2    LBS/FT**3",
    "             15.00          24.000    0.8000E+03   0.1100E+03   0.1000E-01  0.2500E+00",
    "             EQ. DEPTH =   15.00 FT",
    "",
    "                                     Y,IN             P,LBS/IN",
    "                                   0.5000              435.23",
    "                                   2.0000              690.88",
    "",
    "",
    "         CURVE NUMBER              =    4",
    "",
    "         PILE GROUP NUMBER         =    1",
    "",
    "         DEPTH BELOW ORIGIN        =     23.00 FT",
    "",
    "         NUMBER OF POINTS ON CURVE =    2",
    "",
    "         P-Y CURVE COMPUTED USING MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA",
    "",
    "         DEPTH BELOW GS      DIAM         C         GAMMA         E50           J",
    "               FT             IN       LBS/FT**2    LBS/FT**3",
    "             25.00          24.000    0.1000E+04   0.1100E+03   0.5000E-02  0.5000E+00",
    "             EQ. DEPTH =   25.00 FT",
    "",
    "                                     Y,IN             P,LBS/IN",
    "                                   0.5000              889.22",
    "                                   2.0000              1411.6",
    "",
    "",
    "         CURVE NUMBER              =    5",
    "",
    "         PILE GROUP NUMBER         =    1",
    "",
    "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,          33.00 FT,",
    "         IS WITHIN LAYER   4, WHICH IS SET AS USER DEFINED P-Y CURVES",
    "",
    "",
    "         CURVE NUMBER              =    6",
    "",
    "         PILE GROUP NUMBER         =    1",
    "",
    "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,       45.00 FT,",
    "         IS BELOW TIP OF REQUIRED PILE,      40.00 FT",
};

// The run in a folder of its own; true when it completed.
bool run_ok(const std::string& input) {
  test::RunDir::write("run.inp", input);
  const int32_t rc = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  const Lines rt = test::RunDir::lines("run.run");
  return rc == 0 && rt.size() >= 3 && rt[rt.size() - 3] == "     ANALYSIS COMPLETED";
}

TEST(PlotRoad, TableNAndTheNumericCopy) {
  test::RunDir d;
  d.write_names();
  ASSERT_TRUE(run_ok(kInput));
  EXPECT_EQ(from(trimmed(test::RunDir::lines("run.ech")), kTableN[0]), kTableN);
  const Lines plot = from(trimmed(test::RunDir::lines("run.plt")), "     * GENERATED P-Y CURVES *");
  const Lines want = {"     * GENERATED P-Y CURVES *", "         6", "    1    1    2", " -12",
                      "  0.50000000       491.76949", "   2.0000000       780.63542",
                      "    2    1    2", " 36", "  0.50000000       243.10097",
                      "   2.0000000       385.89875", "    3    1    2", " 156",
                      "  0.50000000       435.22916", "   2.0000000       690.88324",
                      "    4    1    2", " 276", "  0.50000000       889.22333",
                      "   2.0000000       1411.5541", "    5    1    0", "    6    1    0"};
  EXPECT_EQ(plot, want);
}

// Record kinds in file order: the file header, the profile block (length,
// head, three axes, four stations with six section values) and the p-y
// block (five stations, each with a curve of 2 * 2 - 1 points). The axial
// and torsion blocks that follow are checked on their own; here only that
// the axial block's header comes next (pile 1, family 2).
std::vector<int> expected_sizes() {
  std::vector<int> s = {12, 12, 8, 24, 24, 24, 24};
  for (int k = 0; k < 4; ++k) s.insert(s.end(), {12, 48});
  s.push_back(12);
  for (int k = 0; k < 5; ++k) s.insert(s.end(), {12, 12, 20, 20, 20});
  return s;
}

TEST(PlotRoad, GraphicsFileText) {
  test::RunDir d;
  d.write_names();
  ASSERT_TRUE(run_ok(kInput));
  const Lines g = trimmed(test::RunDir::lines("run.gph"));
  // Text records by their layout: 3I10 (30 columns, H or K), I10,F10.4
  // (20 columns, C), I10 and G fields (P), 10 blanks and G fields (R).
  std::vector<int> sizes;
  for (const std::string& l : g) {
    std::istringstream in(l);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (l.compare(0, 10, std::string(10, ' ')) == 0 && l.size() > 10 && l[10] == ' ' &&
        t[0].find('.') != std::string::npos)
      sizes.push_back(8 * static_cast<int>(t.size()));
    else if (t.size() == 3 && t[2].find('.') == std::string::npos)
      sizes.push_back(12);
    else if (t.size() == 2)
      sizes.push_back(12);
    else
      sizes.push_back(20);
  }
  const size_t py_end = expected_sizes().size();
  ASSERT_GT(g.size(), py_end);
  EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + static_cast<long>(py_end)), expected_sizes());
  EXPECT_EQ(g[py_end].substr(0, 10), "         1");
  EXPECT_EQ(g[py_end].substr(20, 10), "         2");
  EXPECT_EQ(g[0], "         1         3         1");
  EXPECT_EQ(g[1], "         1         4         0");
  EXPECT_EQ(g[15], "         1         5         1");
  EXPECT_EQ(g[16], "         1    0.0000");
  EXPECT_EQ(g[17], "         1         3         1");
  EXPECT_EQ(g[20], "         3   2.0000000       27037.809");
  EXPECT_EQ(g[18], "         1  -2.0000000      -27037.809");
  EXPECT_EQ(g[36], "         5  480.0000");
}

TEST(PlotRoad, GraphicsFileUnformatted) {
  test::RunDir d;
  d.write_names();
  ASSERT_TRUE(run_ok(replaced(kInput, "0 0 0 0 0 0 1 0\nPILE CAP", "0 0 0 0 0 0 1 1\nPILE CAP")));
  const std::string b = test::RunDir::read("run.gph");
  auto u32 = [&](size_t k) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[k + static_cast<size_t>(i)]);
    return v;
  };
  std::vector<int> sizes;
  std::vector<size_t> at;
  for (size_t k = 0; k + 4 <= b.size();) {
    const uint32_t n = u32(k);
    ASSERT_LE(k + 8 + n, b.size());
    EXPECT_EQ(u32(k + 4 + n), n);
    sizes.push_back(static_cast<int>(n));
    at.push_back(k + 4);
    k += 8 + n;
  }
  const size_t py_end = expected_sizes().size();
  ASSERT_GT(sizes.size(), py_end);
  ASSERT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + static_cast<long>(py_end)), expected_sizes());
  EXPECT_EQ(sizes[py_end], 12);          // the axial block's header
  EXPECT_EQ(u32(at[py_end] + 8), 2u);   // family 2
  const int32_t head[3] = {static_cast<int32_t>(u32(at[0])), static_cast<int32_t>(u32(at[0] + 4)),
                           static_cast<int32_t>(u32(at[0] + 8))};
  EXPECT_EQ(head[0], 1);
  EXPECT_EQ(head[1], 3);
  EXPECT_EQ(head[2], 1);
  EXPECT_EQ(u32(at[15] + 4), 5u);  // p-y block: 5 stations
  double f;
  std::memcpy(&f, b.data() + at[20] + 12, 8);
  EXPECT_NEAR(f, 27037.8086, 1e-3);
}

// The bundled example of every criterion: two piles 3 diameters apart
// along Y under a load of 30000 lb along Y and 5000 lb along Z, through 14
// layers of 5 ft (codes 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1), one
// print request in the middle of each layer and one below the tip. Every
// criterion names itself and gives its points; curve 1 is worked by hand:
// soft clay at 2.5 ft (z = 30 in, c = 600 psf, 110 pcf, e50 = 0.01, b = 24):
// N = 3 + 0.0636574 * 30 / 4.16667 + 0.5 * 30 / 24 = 4.08333, pu = 408.333,
// y50 = 0.6, p = 204.167 (y / 0.6)^(1/3), times the p-multiplier of pile 1
// in force after the analysis: the factors follow the cap's movement, so
// with the cap's final displacement (uy, uz) of Table L, both positive, pile
// 1 trailing in line (0.728698) and beside (0.929825):
// f = sqrt((0.728698 uy)^2 + (0.929825 uz)^2) / |(uy, uz)|.
TEST(PlotRoad, EveryCriterionOfTheExample) {
  namespace fs = std::filesystem;
  test::RunDir d;
  const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / "pycurves";
  for (const auto& f : fs::directory_iterator(ex))
    fs::copy(f.path(), d.path() / f.path().filename(), fs::copy_options::overwrite_existing);
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const Lines rt = test::RunDir::lines("pycurves.run");
  ASSERT_GE(rt.size(), 3u);
  EXPECT_EQ(rt[rt.size() - 3], "     ANALYSIS COMPLETED");

  const Lines echo = from(trimmed(test::RunDir::lines("pycurves.ech")), kTableN[0]);
  const std::vector<std::string> criteria = {
      "SOFT CLAY CRITERIA", "STIFF CLAY WITH FREE WATER CRITERIA",
      "STIFF CLAY WITHOUT FREE WATER CRITERIA", "SAND CRITERIA", "VUGGY LIMESTONE CRITERIA",
      "SILT CRITERIA", "API SAND CRITERIA", "WEAK ROCK CRITERIA",
      "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE", "LIQUEFIED SAND CRITERIA",
      "ELASTIC SUBGRADE CRITERIA", "SOFT CLAY WITH USER DEFINED J CRITERIA",
      "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA", "SOFT CLAY CRITERIA"};
  Lines named, heads;
  for (const std::string& l : echo) {
    if (l.rfind("         P-Y CURVE COMPUTED USING ", 0) == 0) named.push_back(l.substr(34));
    if (l.rfind("         DEPTH BELOW ORIGIN        =", 0) == 0) heads.push_back(l);
  }
  EXPECT_EQ(named, criteria);
  ASSERT_EQ(heads.size(), 14u);
  for (size_t k = 0; k < 14; ++k) {
    char want[80];
    std::snprintf(want, sizeof want, "         DEPTH BELOW ORIGIN        =%10.2f FT", 5.0 * k + 2.5);
    EXPECT_EQ(heads[k], want);
  }
  EXPECT_EQ(echo.back(), "         IS BELOW TIP OF REQUIRED PILE,      68.00 FT");
  const Lines out = trimmed(test::RunDir::lines("pycurves.out"));
  const auto disp = std::find(out.begin(), out.end(),
                              "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN");
  ASSERT_LT(disp + 1, out.end());
  double ux = 0, uy = 0, uz = 0;
  ASSERT_TRUE(static_cast<bool>(std::istringstream(*(disp + 1)) >> ux >> uy >> uz));
  ASSERT_GT(uy, 0.0);
  ASSERT_GT(uz, 0.0);
  const double f = std::hypot(0.728698 * uy, 0.929825 * uz) / std::hypot(uy, uz);
  // Printed to five digits; Table L's displacement to six.
  auto expect_curve = [](const std::vector<std::string>& got, const std::vector<double>& y,
                         const std::vector<double>& p) {
    ASSERT_EQ(got.size(), y.size());
    for (size_t k = 0; k < y.size(); ++k) {
      double gy = 0, gp = 0;
      ASSERT_TRUE(static_cast<bool>(std::istringstream(got[k]) >> gy >> gp)) << got[k];
      EXPECT_NEAR(gy, y[k], 1e-12) << k;
      EXPECT_NEAR(gp, p[k], 6e-5 * std::fabs(p[k]) + 1e-9) << k;
    }
  };
  const auto at = std::find(echo.begin(), echo.end(),
                            "                                     Y,IN             P,LBS/IN");
  ASSERT_LE(at + 5, echo.end());
  std::vector<double> ys = {0.05, 0.2, 0.5, 1.0}, ps;
  for (double y : ys) ps.push_back(204.16666666666666 * std::cbrt(y / 0.6) * f);
  expect_curve(Lines(at + 1, at + 5), ys, ps);

  // Curve 11, elastic subgrade (k = 200 pci, no stress limit) on pile 1:
  // p = k b y times the p-multiplier, 200 * 24 f y, at the 17 deflections
  // (k - 1) / 16 of 0.05 b = 1.2 in.
  const Lines elastic = {
      "         P-Y CURVE COMPUTED USING ELASTIC SUBGRADE CRITERIA",
      "",
      "          DEPTH BELOW GS     DIAM        ST           ES",
      "                FT            IN      LBS/IN**2     LBS/IN**3",
      "               52.50         24.000   0.00E+00      0.20E+03",
      "",
      "                                      Y                   P",
      "                                      IN               LBS/IN"};
  const auto el = std::find(echo.begin(), echo.end(), elastic[0]);
  ASSERT_LE(el + static_cast<long>(elastic.size()) + 17, echo.end());
  EXPECT_EQ(Lines(el, el + static_cast<long>(elastic.size())), elastic);
  ys.clear(), ps.clear();
  for (int k = 0; k < 17; ++k) {
    ys.push_back(1.2 * k / 16.0);
    ps.push_back(200.0 * 24.0 * f * ys.back());
  }
  const auto el_points = el + static_cast<long>(elastic.size());
  expect_curve(Lines(el_points, el_points + 17), ys, ps);

  // The numeric copy: per request "i g n", then for a generated curve the
  // node's coordinate and n finite pairs.
  const Lines plot = from(trimmed(test::RunDir::lines("pycurves.plt")), "     * GENERATED P-Y CURVES *");
  ASSERT_GE(plot.size(), 2u);
  EXPECT_EQ(plot[1], "        15");
  size_t k = 2;
  for (int i = 1; i <= 15; ++i) {
    SCOPED_TRACE(i);
    ASSERT_LT(k, plot.size());
    const int g = i % 2 == 1 ? 1 : 2, n = i == 15 ? 0 : (i == 1 ? 4 : 17);
    char rec[32];
    std::snprintf(rec, sizeof rec, "%5d%5d%5d", i, g, n);
    EXPECT_EQ(plot[k++], rec);
    if (n == 0) continue;
    ++k;  // the node's coordinate
    for (int j = 0; j < n; ++j, ++k) {
      ASSERT_LT(k, plot.size());
      std::istringstream in(plot[k]);
      double y = 0, p = 0;
      ASSERT_TRUE(static_cast<bool>(in >> y >> p)) << plot[k];
      EXPECT_TRUE(std::isfinite(y) && std::isfinite(p));
    }
  }

  // The p-y block of pile 1: 18 stations 4 ft apart, each with a curve of
  // 33 points of the family of the layer below it (the last station keeps
  // that of the segment above it).
  const Lines g = trimmed(test::RunDir::lines("pycurves.gph"));
  const int family[15] = {0, 1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 6, 1, 1};
  const int code[14] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1};
  const auto py = std::find(g.begin(), g.end(), "         1        18         1");
  ASSERT_NE(py, g.end());
  size_t r = static_cast<size_t>(py - g.begin()) + 1;
  for (int s = 1; s <= 18; ++s) {
    SCOPED_TRACE(s);
    const int seg = s <= 17 ? s : 17;
    const int layer = static_cast<int>((4.0 * seg - 2.0) / 5.0);
    char kline[40];
    std::snprintf(kline, sizeof kline, "%10d%10d%10d", 1, 33, family[code[layer]]);
    ASSERT_LT(r + 1, g.size());
    EXPECT_EQ(g[r + 1], kline);
    r += 2 + 33;
  }
}

// A pile that reaches below the deepest layer ends the run as an analysis
// would, before the tail writes anything. (User axial and torque curves, so
// that the echo does not generate curves along the too-long pile.)
TEST(PlotRoad, PileBelowTheDeepestLayer) {
  test::RunDir d;
  d.write_names();
  std::string in = replaced(kInput, "48 40 1\n0 40 1", "48 60 1\n0 60 1");
  in = replaced(in, "1 3 1 0 1 0 0 0 0 0 0 1", "1 3 1 0 1 1 1 0 0 0 0 1");
  in = replaced(in, "3 3 1 -1 0 0 0 0 1 1", "3 3 1 -1 1 1 0 0 0 0");
  in = replaced(in, "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n",
                "AXIAL CURVE PILE GROUPS\n0\nTORSION CURVE PILE GROUPS\n0\n"
                "USER AXIAL CURVES\n1\n1 2\n0 0\n1000 0.1\n"
                "USER TORQUE CURVES\n1\n1 2\n0 0\n1000 0.1\n");
  EXPECT_FALSE(run_ok(in));
  const Lines rt = test::RunDir::lines("run.run");
  bool found = false;
  for (const std::string& l : rt) found = found || l.find("A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_TRUE(from(trimmed(test::RunDir::lines("run.ech")), kTableN[0]).empty());
  EXPECT_EQ(test::RunDir::read("run.gph"), "");
}

}  // namespace
}  // namespace torva
