// Print mode: one node per criterion in the embedded pile cap (KCAPOP = 1,
// cap width 36 in, node 1 two feet below the ground line), so the printed
// points are unfactored although PFAC = 0.8 and YFAC = 1.25 are in force.
// Expected lines written by hand from the block layouts; the numbers:
//   z = d = 24 in (2.00 ft), b = 36, gamma 0.04 pci = 69.12 pcf, y = 0.5, 1.5.
//   Stiff clay, free water (c = ca = 100 psi = 14400 psf, e50 0.005, k 1000):
//     As(2/3) = 0.223 + (2/3)(0.237) = 0.381, Ac = 0.20 + (2/3)(0.09) = 0.26;
//     pc = (200 + 0.96) 36 + 2.83 (100) 24 = 14026.56 < 11 c b = 39600;
//     y50 = 0.18, s = 0.06858: y = 0.5 (7.29 s) on the third piece:
//     0.5 pc sqrt(2.286) - 0.411 pc - 0.0625 pc (0.5 - 0.41148)/0.18 = 4407.7;
//     y = 1.5 (beyond 18 s): pc (0.5 sqrt(2.286) - 0.411 - 0.75 (0.381)) = 830.74.
//   Stiff clay, no free water: pu = (1.44 + 50) 24 + 300 (36) = 12034.56;
//     y50 = 0.45: 0.5 pu (0.5/0.45)^0.25 = 6177.9, 0.5 pu (1.5/0.45)^0.25 = 8130.5.
//   Sand (35 deg, k 300): pst = 186.61 < psd = 1859.1; A(2/3) = 2.357,
//     B = 1.733; ym = 0.6, yu = 1.35; y = 0.5 on the parabola (yk = 0.0158):
//     306.92; y = 1.5 beyond yu: A pst = 439.77.
//   Offshore sand (35 deg, k 300): zt = 610.5 > z: pus = 186.61, pud =
//     1859.1; A = 3 - 0.8 (2/3) = 2.467, pa = 460.29, yr = pa/(300 (24)) =
//     0.0639: p = pa tanh(7.82) = 460.29 and pa tanh(23.5) = 460.29.
//   Silt (30 deg, c = 2 psi, k 300): pphi = pst = 136.21, pc = (3 + 0.48 +
//     1/3) 2 (36) = 274.56, pu = 2.357 (136.21) = 320.99, pm = 1.5 (136.21) +
//     274.56 = 478.87 > pu (m < 0), shape 1 (yk = 0.030): y = 0.5 on the
//     falling piece: pm + m (0.5 - 0.6) = 456.39; y = 1.5: pu = 320.99.
#include <string>
#include <vector>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

const std::string B21(21, ' ');

std::vector<std::string> points(const char* p1, const char* p2) {
  return {B21 + "              0.5000" + p1, B21 + "              1.5000" + p2};
}

class PyPrint : public test::PyCriterion {};

TEST_F(PyPrint, OneCapNodePerCriterion) {
  struct Case {
    const char* what;
    int32_t code;
    test::SoilPoint soil;
    std::vector<std::string> block;
    const char *p1, *p2;
  };
  const std::string S37(37, ' '), S38(38, ' ');
  const Case cases[] = {
      {"stiff clay with free water", 2, {69.12, 14400, 0, 1000, 0, 0.005},
       {"",
        "         DEPTH BELOW GS      DIAM        C         CAVG      GAMMA        E50",
        "               FT             IN     LBS/FT**2  LBS/FT**2  LBS/FT**3",
        "               2.00         36.000   0.14E+05   0.14E+05   0.69E+02  0.5000E-02",
        "         AS = 0.38,    AC = 0.26,    EQ. DEPTH =    2.00 FT",
        "",
        S37 + "Y,IN             P,LBS/IN"},
       "              4407.7", "              830.74"},
      {"stiff clay without free water", 3, {69.12, 14400, 0, 0, 0, 0.005},
       {"",
        "          DEPTH BELOW GS     DIAM        C       CAVG      GAMMA       E50",
        "                FT            IN     LBS/FT**2 LBS/FT**2 LBS/FT**3",
        "                2.00         36.000  0.14E+05  0.14E+05  0.69E+02  0.5000E-02",
        "             EQ. DEPTH =    2.00 FT",
        "",
        S38 + "Y                   P",
        S38 + "IN               LBS/IN"},
       "              6177.9", "              8130.5"},
      {"sand", 4, {69.12, 0, 35, 300},
       {"",
        "           DEPTH BELOW GS      DIAM      PHI     GAMMA          A         B"
        "               PCT       PCD",
        "                 FT             IN             LBS/FT**3",
        "                2.00          36.00     35.00  0.69E+02      2.36      1.73"
        "            0.19E+03  0.19E+04",
        "             EQ. DEPTH =    2.00 FT",
        "",
        S38 + "Y                   P",
        S38 + "IN               LBS/IN"},
       "              306.92", "              439.77"},
      {"offshore sand", 8, {69.12, 0, 35, 300},
       {"",
        "",
        "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     PCT       PCD",
        "       FT        IN            LBS/FT**3",
        "      2.00     36.00      35.0 0.691E+02      2.47      0.00 0.187E+03 0.186E+04",
        "             EQ. DEPTH =    2.00 FT",
        "",
        S37 + "Y                   P",
        S37 + "IN                LBS/IN"},
       "              460.29", "              460.29"},
      {"silt", 7, {69.12, 288, 30, 300},
       {"",
        "",
        "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     Puc       Puf",
        "       FT        IN            LBS/FT**3                      LBS/IN    LBS/IN",
        "      2.00     36.00      30.0 0.691E+02      2.36      1.73 0.275E+03 0.136E+03",
        "             EQ. DEPTH =    2.00 FT",
        "",
        S37 + "Y                   P",
        S37 + "IN                LBS/IN"},
       "              456.39", "              320.99"},
  };
  size_t narrow = 0;  // leading blanks of a point record with one blank per field
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SETUNITS(1, 0);
    test::set_profile({{c.code, -2, 98, c.soil, c.soil}});
    lay(24.0, -24.0);
    for (int32_t L = 1; L <= NLAYER; ++L) KLAYPL(1, L) = KLAYP2(1, L) = L == 1 ? 1 : 0;
    KCAPOP = 1;
    CAPWID = 36.0;
    CAPTK = 12.0;
    PFAC(1) = 0.8;
    YFAC(1) = 1.25;
    IPAR44 = KPRTPY = 1;
    KPLTMD = 0;
    NPRQY = 2;
    IPRQ = 1;
    PYCPRT(1, 1) = 0.5;
    PYCPRT(1, 2) = 1.5;
    test::CapturedUnit echo(kUnitEcho), plot(kUnitPlot);
    test::Nodes y{}, es{}, psm{}, pr{};
    ASSERT_EQ(pygen(1, y, es, psm, pr), 0);
    std::vector<std::string> want = c.block;
    for (const std::string& s : points(c.p1, c.p2)) want.push_back(s);
    const std::vector<std::string> got = echo.lines();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    // The node coordinate and one record per point on the plot output file;
    // the offshore sand and silt records have two blanks before each field.
    const std::vector<std::string> rec = plot.lines();
    ASSERT_EQ(rec.size(), 3u);
    const size_t lead = rec[1].find_first_not_of(' ');
    if (c.code == 8 || c.code == 7)
      EXPECT_EQ(lead, narrow + 1);
    else if (narrow == 0)
      narrow = lead;
    else
      EXPECT_EQ(lead, narrow);
  }
}

}  // namespace
}  // namespace torva
