// Whole-run echo: Tables B to E of a three-dimensional run in US units and
// a two-dimensional run in SI units, line by line against text worked out
// by hand from the table layouts (the banner and date box are not compared).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "curve_tables_fixture.h"
#include "input/pile_groups.h"
#include "run/run_dir.h"
#include "run/tables_options.h"
#include "torva.h"

namespace torva {
namespace {

using test::RunDir;

// Builds a run of n blanks for the column gaps of the expected lines; B(16) gives the sixteen
// spaces before the banner text, and B(0) gives an empty string.
std::string B(size_t n) { return std::string(n, ' '); }
using test::pad;

// Compares the echo from its "INPUT INFORMATION" line on with want (whose
// first line is that one); the six lines before it must be empty. Lines the
// later tables add after want are not looked at.
void expect_echo(const std::vector<std::string>& want) {
  // Reads the echo file of the run just made in the current run directory, one string per line.
  const auto got = RunDir::lines("run.ech");
  // Scans forward to the first line that contains the heading; nothing before it is compared
  // except the six lines checked below.
  size_t at = 0;
  while (at < got.size() && got[at].find("INPUT INFORMATION") == std::string::npos) ++at;
  // If the heading is missing, at equals got.size() and the test stops here, so no index below
  // goes past the end.
  ASSERT_LT(at, got.size()) << "no INPUT INFORMATION line";
  // The loop below starts at at - 6 on an unsigned index, so fewer than six lines before the
  // heading would wrap around. This check stops that case first.
  ASSERT_GE(at, 6u);
  for (size_t k = at - 6; k < at; ++k) EXPECT_EQ(got[k], "") << "line " << k + 1;
  // Since at < got.size(), the subtraction cannot underflow. It counts the lines from the heading
  // to the end, which must hold every expected line. Extra lines are allowed.
  ASSERT_GE(got.size() - at, want.size()) << "echo ends early";
  // Compares line k of want with line at + k of the echo. Each message gives both the 1-based echo
  // line and the 1-based expected line, so a shifted block shows up as a run of off-by-n failures.
  for (size_t k = 0; k < want.size(); ++k)
    EXPECT_EQ(got[at + k], want[k]) << "echo line " << at + k + 1 << " (expected line " << k + 1 << ")";
}

// Three dimensions, US units: embedded cap with an equivalent diameter,
// one case with a concentrated load, default cap-stiffness levels and
// default pushover factors, one combination, one distributed-load set,
// two pile groups, one property with two sections.
const char* const kInput3D = R"(ECHO 3D
SECOND TITLE
OPTIONS
1 3 1 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0
PILE CAP
10 6 3 8 0 0
LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-5 2.0E-4 1.0 0.1
LATERAL CASE WITH A NAME OF MORE THAN 26 CHARACTERS
2 1 0 0 0 0 0 0
0 1 2.0 0 0 0 0 0 0 1 0
0
25*0
1
1000 200 0 100 0 0 0 2 3
0
0
0
0
LOAD COMBINATIONS
1 0 0 0 0
0 0 0 0 5 50 100
0.001 0.0001 0.5 0.05
COMBO ONE
0.9 0.8 1
2 3 1 0.002 0.003 1 0 1
0
25*0
1
1 1.5
DISTRIBUTED LOAD SETS
1
2
0 10
20 15
SOIL MOVEMENT SETS
0
PILE GROUPS
2
1 2 1 0 0 0 0 0 3 4
7 8 1 1 1 1 0.5
2 0 0 0 90 0 5
3 3 1 0 0 0 0 0 0 0
0 0 1 1 1 1 0.75
1 4 -2 0 80 0 4
PILE PROPERTIES
1
1 2
100 50 1
0 20 1
20 50 2
CROSS SECTIONS
2
1 0 0 0
'PIPE 24'
24 0 0 0 0 0 0 0
0 452.4 0 0 0 1.0E10 100 200 29.0E6 0 75.4 0 0 0 0
0 0 0 0 0 0
NONE
2 0 0 0
'PIPE 36'
36 0 0 0 0 0 0 0
0 1017.9 0 0 0 1.0E10 100 200 29.0E6 0 113.1 0 0 0 0
0 0 0 0 0 0
NONE
SOIL LAYERS
0
AXIAL CURVE PILE GROUPS
0
TORSION CURVE PILE GROUPS
0
MOMENT-CURVATURE SETS
0
MOMENT-CURVATURE FAMILY 1
0
MOMENT-CURVATURE FAMILY 2
0
)";

// Coordinates are input in feet, and the moments of the resultant use inches: y = 2 ft is 24 in
// and z = 3 ft is 36 in. These are the 24 and 36 in the moment comment inside the expected text.
// The case scale factor 2.0 from the case line doubles every resultant.
TEST(EchoRun, ThreeDimensionsUsUnits) {
  // The run is set up with the three-dimensional US input; the echo is read back afterwards by
  // file name.
  RunDir d(kInput3D);
  d.write_names();
  // The run must return 0 before anything in the echo is compared; ASSERT ends the test otherwise,
  // so a failed run does not also report every echo line.
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  // The same ending is appended to all eight pushover lines, because the defaults let every
  // quantity change.
  const std::string changes = "WILL CHANGE FOR THE ANALYSIS";
  std::vector<std::string> want = {
      B(16) + "*****     INPUT INFORMATION     *****",
      "",
      "",
      pad("     ECHO 3D", 85),
      "",
      "     ANALYSIS TYPE = 3D ANALYSIS     ",
      "",
      "     ADJUST DEPTH FOR BATTER PILES",
      "",
      "     UNITS SYSTEM  = ENGL",
      // Table B: the dimensions as input (feet), the width before the cap-width rule.
      "",
      "",
      "",
      "     * TABLE B *  PILE CAP OPTIONS",
      "",
      "     LENGTH,YY    ( FT ) =    10.00       ",
      "     WIDTH, ZZ    ( FT ) =    6.000       ",
      "     THICKNESS,XX ( FT ) =    3.000    ",
      "     EQ. DIAMETER ( FT ) =    8.000    ",
      "",
      "     * PILE CAP IS EMBEDDED AND PASSIVE EARTH",
      "       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED",
      "",
      // Table C.
      "",
      "",
      "",
      "     * TABLE C *  LOAD AND CONTROL PARAMETERS",
      "",
      "",
      "     ** LOAD CASES **",
      "",
      "",
      "     NUMBER OF LOAD CASES :    1",
      "",
      "",
      "     LOAD CASE    :     1",
      pad("     CASE NAME    : LATERAL CASE WITH A NAME OF MORE THAN 26 CHARACTERS", 100),
      pad("     LOAD TYPE    : Seismic, EQ", 52),
      "     SCALE FACTOR :       2.0000 ",
      "",
      "     * CONCENTRATED LOADS *",
      "",
      "    NL  VERT.LOAD HR.LOAD Y HR.LOAD Z  MOMENT X  MOMENT Y  MOMENT Z   COORD X   COORD Y   COORD Z",
      B(11) + "LBS" + B(7) + "LBS" + B(7) + "LBS" + B(6) + "LBS-IN" + B(4) + "LBS-IN" + B(4) + "LBS-IN" +
          B(1) + "     FT   " + "     FT   " + "     FT   ",
      // Fx, Fy, Fz, Mx, My, Mz in pounds; x, y, z in feet.
      "     1   1.00E+03  2.00E+02  1.00E+02      0.00      0.00      0.00      0.00      2.00      3.00 ",
      "",
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "",
      B(11) + " VER.LOAD X,LBS     HOR.LOAD Y,LBS     HOR.LOAD Z,LBS",
      // Twice (1000, 200, 100).
      B(8) + B(11) + "2000.00" + B(11) + "400.000" + B(11) + "200.000 ",
      "",
      B(11) + " MOMENT X,LBS-IN    MOMENT Y,LBS-IN    MOMENT Z,LBS-IN",
      // Twice (24*100 - 36*200, 36*1000, -24*1000) pound-inches.
      B(8) + B(10) + "-9600.00" + B(11) + "72000.0" + B(10) + "-48000.0 ",
      // Cap-stiffness defaults: 0.1 (single precision) and log10(k).
      "",
      "     * DATA FOR FOUNDATION STIFFNESS *",
      "     COMPUTED FOR EQUIVALENT      CONCENTRATED LOAD AT ORIGIN",
      "",
      "",
      "     * FOUNDATION STIFFNESS LOAD LEVELS *",
      "",
      "       NL       LOAD LEVEL",
      "        1          0.10000 ",
      "        2          0.30103 ",
      "        3          0.47712 ",
      "        4          0.60206 ",
      "        5          0.69897 ",
      "        6          0.77815 ",
      "        7          0.84510 ",
      "        8          0.90309 ",
      "        9          0.95424 ",
      "       10          1.00000 ",
      // Pushover defaults 0.1 ... 1.0; all eight quantities change.
      "",
      "     * DATA FOR INCREMENTAL/PUSHOVER ANALYSIS *",
      "",
      "  -  UX, FX    " + changes,
      "  -  UY, FY    " + changes,
      "  -  RZ, MZ    " + changes,
      "  -  UZ, FZ    " + changes,
      "  -  RY, MY    " + changes,
      "  -  RX, MX    " + changes,
      "  -  D. LOAD   " + changes,
      "  -  SOIL MOVE " + changes,
      "",
      "     * INCREMENTAL/PUSHOVER LOAD FACTORS *",
      "",
      "       NL       LOAD FACTOR",
      "        1          0.10000 ",
      "        2          0.20000 ",
      "        3          0.30000 ",
      "        4          0.40000 ",
      "        5          0.50000 ",
      "        6          0.60000 ",
      "        7          0.70000 ",
      "        8          0.80000 ",
      "        9          0.90000 ",
      "       10          1.00000 ",
      "",
      "",
      "     * THE LOADING IS STATIC *",
      "",
      "",
      "     * CONTROL PARAMETERS *",
      "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT" + B(8) + "=  1.00000E-05",
      "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS" + B(7) + "=  2.00000E-04 IN",
      "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =      100",
      "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =      200",
      "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =   1.0000    ",
      "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  0.10000    ",
      "         PRINT RESULTS ONLY AT PILE CAP",
      // The combination.
      "",
      "",
      "",
      "     ** LOAD COMBINATIONS **",
      "",
      "",
      "     NUMBER OF LOAD COMB. :    1",
      "",
      "     LOAD COMB. :     1",
      pad("     COMB. NAME : COMBO ONE", 98),
      "     BENDING RF :  0.90000    ",
      "     SHEAR RF   :  0.80000    ",
      "",
      "       NL     LOAD NUMBER         LOAD NAME                  LOAD FACTOR",
      "        1         1" + B(10) + "LATERAL CASE WITH A NAME O" + B(5) + "     1.50000 ",
      "",
      "",
      "     * THE LOADING IS CYCLIC *",
      "",
      "",
      "     NO. OF CYCLES =        5.",
      "",
      "",
      "     * CONTROL PARAMETERS *",
      "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT" + B(8) + "=  1.00000E-03",
      "         ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION" + B(5) + "=  2.00000E-03 IN",
      "         ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION" + B(7) + "=  3.00000E-03",
      "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS" + B(7) + "=  1.00000E-04 IN",
      "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =       50",
      "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =      100",
      "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =  0.50000    ",
      "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  5.00000E-02",
      "         INCLUDE VARIATION OF AXIAL LOAD AT PILES",
      "         * NOT FOR USER DEFINED LOAD SETTL. CURVE",
      "         USE EI FROM PREVIOUS ITERATION          ",
      "         PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES",
      "         PRINT RESULTS EVERY     3NODE(S)",
      // Distributed-load set: depths in feet, loads in pounds per inch.
      "",
      "",
      "",
      "     ** SETS OF DISTRIBUTED LOAD **",
      "",
      "",
      "     NUMBER OF SETS :    1",
      "",
      "     DIST. LOAD SET :     1",
      "       NL           DEPTH         LOAD ",
      B(20) + "(FT)" + B(8) + "(LBS/IN)",
      "        1          0.0000        10.000 ",
      "        2          20.000        15.000 ",
      // Table D.
      "",
      "",
      "",
      "     * TABLE D *   ARRANGEMENT OF PILE GROUPS",
      "",
      "     GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP  P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET "
      " FACT.AX.LD",
      "       1       PIN        FIX         1          0          3 G        4 G        0"
      "          0.5000",
      "       2       RES        RES         1          0          0 G        0 G        0"
      "          0.7500",
      "",
      "     GROUP   CorX,FT    CorY,FT    CorZ,FT  ALPHA,DEG   BETA,DEG  THETA,DEG  GROUND,FT "
      "SPz,LBS-IN SPy,LBS-IN",
      "       1       2.000      0.000      0.000      0.000      90.00      0.000      5.000"
      "      7.000      8.000 ",
      "       2       1.000      4.000     -2.000      0.000      80.00      0.000      4.000"
      "      0.000      0.000 ",
      // Table E.
      "",
      "",
      "",
      "     * TABLE E *   PILE GEOMETRY AND PROPERTIES ",
      "                   PILE TYPE = 1 - DRIVEN PILE",
      "                             = 2 - DRILLED SHAFT",
      "",
      "       PROP   SECTS   INC     PILE TYPE      LENGTH, FT    ",
      "         1      2     100          1             50.000 ",
      "",
      "     * PILE SECTIONS *",
      "",
      "       PROP    SECT      FROM,FT         TO,FT    CROSS SECT  ",
      "         1       1        0.00000        20.0000       1 ",
      "         1       2        20.0000        50.0000       2 ",
  };
  // Only lines up to the last pile section of Table E are compared; any tables written after them
  // are ignored.
  expect_echo(want);
}

// The cap member's width after the echo (inches): the plan diagonal of the
// cap in three dimensions, replaced by the equivalent diameter only when the
// cap is embedded. Table B, when written, keeps the width as input (feet).
TEST(EchoRun, CapWidthRule) {
  // Each case sets the third option value and the first four pile-cap values, then checks the
  // width the run stores and whether Table B appears.
  const struct {
    const char* what;
    // Written into the third value of the OPTIONS line; 1 marks an embedded cap in the rows below.
    int kcapop;
    const char* cap;  // CAPLEN CAPWID CAPTK CAPDEQ, feet
    // Worked value: the diagonal of 10 ft by 6 ft is sqrt(136) = 11.6619 ft, and 11.6619 × 12 =
    // 139.9428 in. With an equivalent diameter the width is 8 ft × 12 = 96 in.
    double width;     // CAPWDT, inches
    // False only when every cap dimension is zero, which leaves no Table B in the echo.
    bool table_b;
  } cases[] = {
      {"no cap at all: no Table B, diagonal 0", 0, "0 0 0 0", 0.0, false},
      {"cap not considered: diagonal of 10 ft by 6 ft", 0, "10 6 3 8", 139.94284547628721, true},
      {"embedded, no equivalent diameter: diagonal", 1, "10 6 3 0", 139.94284547628721, true},
      {"embedded with an equivalent diameter of 8 ft", 1, "10 6 3 8", 96.0, true},
  };
  // Every case starts from a fresh copy of the empty input, so no option or cap value carries over
  // from the case before.
  for (const auto& c : cases) {
    // Labels any failure inside this iteration with the case description.
    SCOPED_TRACE(c.what);
    std::string input = test::kEmptyInput;
    // Replaces the 7 characters "1 3 0 0" at their first occurrence, setting the third option
    // value. std::string::replace throws std::out_of_range if find returns npos, so the empty
    // input must contain this text.
    input.replace(input.find("1 3 0 0"), 7, "1 3 " + std::to_string(c.kcapop) + " 0");
    // The 21 characters are the heading line (9) and the six-zero cap line (12). The replacement
    // supplies four cap values plus " 0 0", so the cap line keeps six values.
    input.replace(input.find("PILE CAP\n0 0 0 0 0 0\n"), 21,
                  "PILE CAP\n" + std::string(c.cap) + " 0 0\n");
    // Each case runs in its own run directory, so the echo read below belongs to this case alone.
    RunDir d(input);
    d.write_names();
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    // CAPWDT is read straight after the run. EXPECT_DOUBLE_EQ allows a few units in the last
    // place, which absorbs rounding in the square root of the diagonal.
    EXPECT_DOUBLE_EQ(CAPWDT, c.width);
    // Table B is located by its title rather than a fixed line, since the lines before it depend
    // on the options.
    const auto got = RunDir::lines("run.ech");
    size_t at = 0;
    while (at < got.size() && got[at].find("TABLE B") == std::string::npos) ++at;
    // The presence of Table B must match the case. When it is absent the test skips the index at +
    // 3, which would lie past the end.
    ASSERT_EQ(at < got.size(), c.table_b);
    if (c.table_b) {
      // From the title, the lines are blank (+1), LENGTH (+2) and WIDTH (+3). The width is echoed
      // in feet as input (6.000), whatever CAPWDT became.
      EXPECT_EQ(got[at + 3], "     WIDTH, ZZ    ( FT ) =    6.000       ");
    }
  }
}

// Two dimensions, SI units: cap dimensions not considered, a case of
// special type given at a specified point with a concentrated load, a
// GLOBAL distributed-load line, target-deflection cap-stiffness data and a
// LOCAL soil-movement line; load-case envelopes; one pile row at a 45 degree slope.
const char* const kInput2D = R"(SI RUN
SECOND TITLE
OPTIONS
2 2 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0
PILE CAP
4 0 1.5 0 0 0
LOAD CASES
1 1 2 4 0
25*0
0 0 0 0 10 30 40
0.01 0.001 0.25 0.05
SI CASE
12 1 0 0 0 0 1 1
1 1 1.0 0 0 0 1 1 0 0 0
0
25*0
1
100 20 5 0 0 0 1 2 0
1
1 1 1 0 1 1 2.5 0 0
14
0.05
0.2
1
2
0.001
0.02
0.003
0.004
0.005
0.006
5
20
1.0
0
1 0 1 0 0 0
0 50 0.02 0 0 7
0 0 0 0 0 0
0.5 1 0
0
1
1 1 1 1 1 0 1.0 0 0
LOAD COMBINATIONS
0 0 0 0 0
DISTRIBUTED LOAD SETS
1
1
0 3
SOIL MOVEMENT SETS
1
2
0 0.02
5 0
PILE GROUPS
1
2 3 1 0 0 0 2
0 1.2 1 1 1
0.5 0 45 0.3
PILE PROPERTIES
1
1 1
20 10 2
0 10 1
CROSS SECTIONS
1
1 0 0 0
'SHAFT'
600 0 0 0 0 0 0 0
0 0.2827 0 0 0 1000 100 200 25.0E6 0 1885 0 0 0 0
0 0 0 0 0 0
NONE
SOIL LAYERS
0
AXIAL CURVE PILE GROUPS
0
MOMENT-CURVATURE SETS
0
MOMENT-CURVATURE FAMILY 1
0
MOMENT-CURVATURE FAMILY 2
0
)";

// Two-dimensional SI run. The case lists a concentrated load but is given at a specified point, so
// its resultant at the origin is all zero. Its specified values are 50 kN, 0.02 m and 7 kN-m at x
// = 0.5 m, y = 1 m.
TEST(EchoRun, TwoDimensionsSiUnits) {
  RunDir d(kInput2D);
  d.write_names();
  // A nonzero return stops the test before the echo is compared.
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  std::vector<std::string> want = {
      B(16) + "*****     INPUT INFORMATION     *****",
      "",
      "",
      pad("     SI RUN", 85),
      "",
      "     ANALYSIS TYPE = 2D ANALYSIS     ",
      "",
      "     GENERATE LOAD-DISP (AND T-R) CURVES BASED ON SOIL PROFILE",
      "",
      "     EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES",
      "",
      "     CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI",
      "",
      "     UNITS SYSTEM  = METR",
      // Table B is written for the dimensions alone.
      "",
      "",
      "",
      "     * TABLE B *  PILE CAP OPTIONS",
      "",
      "     LENGTH,YY    (  M ) =    4.000       ",
      "     WIDTH, ZZ    (  M ) =    0.000       ",
      "     THICKNESS,XX (  M ) =    1.500    ",
      "",
      "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED",
      "       FOR THE PILE GROUP ANALYSIS ",
      "",
      "",
      "",
      "",
      "     * TABLE C *  LOAD AND CONTROL PARAMETERS",
      "",
      "",
      "     ** LOAD CASES **",
      "",
      "",
      "     NUMBER OF LOAD CASES :    1",
      "",
      "",
      "     LOAD CASE    :     1",
      pad("     CASE NAME    : SI CASE", 100),
      pad("     LOAD TYPE    : Special, Sp", 52),
      "     SCALE FACTOR :       1.0000 ",
      "     NOTE: LOAD CASE WILL NOT BE ANALYZED",
      "",
      "     * CONCENTRATED LOADS *",
      "",
      "       NL     VERT.LOAD     HOR.LOAD      MOMENT      COORD X      COORD Y",
      B(17) + " KN" + B(10) + " KN" + B(9) + " KN- M" + B(10) + " M" + B(10) + " M",
      "        1       100.000      20.0000      5.00000      1.00000      2.00000 ",
      "",
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "",
      B(13) + " VER.LOAD X, KN    HOR.LOAD Y, KN    MOMENT, KN- M",
      // A case given at a specified point has no concentrated-load resultant.
      B(8) + B(11) + "0.00000" + B(11) + "0.00000" + B(11) + "0.00000 ",
      "",
      "     * SPECIFIED DISPLACEMENTS/LOADS *",
      "",
      "     - DOF 1 ,      VERT. LOAD, KN" + B(10) + "      50.0000 ",
      "     - DOF 2 ,      HOR. DISP.,  M" + B(10) + "    0.0200000 ",
      "     - DOF 3 ,       MOMENT Z,  KN- M" + B(4) + "      7.00000 ",
      "     - LOCATION       COORD. X,  M" + B(10) + "      0.50000 ",
      "     - LOCATION       COORD. Y,  M" + B(10) + "      1.00000 ",
      "",
      "     * DISTRIBUTED LOADS *",
      "",
      "       NL    AXIS    INI_PILE  END_PILE  INC_PILE    SET_Y    FACTOR_Y",
      "        1   GLOBAL       1         0         1" + B(15) + "1        2.5000 ",
      "",
      "     NOTE: FOR GLOBAL LOADING, AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD AT PILE HEAD",
      // Fourteen values: two levels and the twelve-value target block.
      "",
      "     * DATA FOR FOUNDATION STIFFNESS *",
      "",
      "     - CONSIDER AXIAL LOADS IN PILES",
      "",
      "     - BASED ON TARGET DEFLECTION   ",
      "",
      "       DISPLACEMENT Y =     0.0200000  M ",
      "       TOLERANCE (%)  =       5.0000 ",
      "       ITERATIONS     =    20 ",
      "",
      "     * FOUNDATION STIFFNESS DISPLACEMENT LEVELS *",
      "",
      "       NL       DISP. LEVEL",
      "        1        0.0500000 ",
      "        2          0.20000 ",
      "",
      "     * SOIL MOVEMENT *",
      "",
      "        1   LOCAL        1         1         1" + B(15) + "0        1.0000 ",
      "",
      "",
      "     * THE LOADING IS CYCLIC *",
      "",
      "",
      "     NO. OF CYCLES =       10.",
      "",
      "",
      "     * CONTROL PARAMETERS *",
      "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT" + B(8) + "=  1.00000E-02",
      "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS" + B(7) + "=  1.00000E-03  M",
      "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =       30",
      "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =       40",
      "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =  0.25000    ",
      "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  5.00000E-02",
      "         INCLUDE VARIATION OF AXIAL LOAD AT PILES",
      "         * NOT FOR USER DEFINED LOAD SETTL. CURVE",
      "         PRINT RESULTS AT PILE CAP AND PILE HEADS",
      "",
      "",
      "     ** LOAD CASES ENVELOPES **",
      "",
      "         PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES",
      "         PRINT RESULTS EVERY     4 NODE(S)",
      "",
      "",
      "",
      "     ** SETS OF DISTRIBUTED LOAD **",
      "",
      "",
      "     NUMBER OF SETS :    1",
      "",
      "     DIST. LOAD SET :     1",
      "       NL           DEPTH         LOAD ",
      B(20) + "( M)" + B(8) + "( KN/ M)",
      "        1          0.0000        3.0000 ",
      "",
      "",
      "",
      "     ** SETS OF SOIL MOVEMENT **",
      "",
      "",
      "     NUMBER OF SETS :    1",
      "",
      "     SOIL MOVE. SET :     1",
      "       NL           DEPTH         MOVE ",
      B(20) + "( M)" + B(10) + "( M)",
      "        1          0.0000      0.020000 ",
      "        2          5.0000        0.0000 ",
      "",
      "",
      "",
      "     * TABLE D *   ARRANGEMENT OF PILE GROUPS",
      "",
      "       GROUP   CONNECT   NO OF PILE   PILE PROP    P-Y CURVE    L-S CURVE    R-F-L SET",
      "         1       FIX         3            1           0           2 G           0",
      "",
      "       GROUP     VERT, M       HOR, M    SLOPE, M/ M   GROUND, M  SPRING, KN- M  SPACING, M",
      // The slope column is the tangent of 45 degrees.
      "         1         0.50000      0.00000      1.00000      0.30000      0.00000      1.20000 ",
      "",
      "",
      "",
      "     * TABLE E *   PILE GEOMETRY AND PROPERTIES ",
      "                   PILE TYPE = 1 - DRIVEN PILE",
      "                             = 2 - DRILLED SHAFT",
      "",
      "       PROP   SECTS   INC     PILE TYPE      LENGTH,  M    ",
      "         1      1      20          2             10.000 ",
      "",
      "     * PILE SECTIONS *",
      "",
      "       PROP    SECT      FROM, M         TO, M    CROSS SECT  ",
      "         1       1        0.00000        10.0000       1 ",
  };
  // As in the three-dimensional test, the comparison runs to the first pile section of Table E;
  // the later tables are not checked.
  expect_echo(want);
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// The degree of freedom and the iteration limit of the foundation-stiffness
// target block are integers given as reals: truncated toward zero in range,
// an input error outside the 32-bit range (never an undefined conversion).
TEST(EchoRun, FoundationStiffnessIntegersGivenAsReals) {
  // One table row per run. The two values are input text, so reals, exponents and out-of-range
  // numbers reach the reader exactly as written.
  struct Case {
    const char* dof;
    const char* iters;
    const char* error;  // "" when the run completes
    const char* shown;  // then the iteration line of the echo
    // Selects the allowed range of the degree of freedom: 0 to 6 with basis 0 and 1 to 6 with
    // basis 1, as the error rows show.
    const char* basis = "1";  // 1 target deflection, 0 total load
  };
  // 7.99 truncates to 7. 2147483648 is one above the largest 32-bit integer, so it is refused and
  // shown as 2.14748E+09. -2147483648.5 truncates to -2147483648, the smallest one, which is in
  // range but prints as ***** in a five-column field. A degree of freedom of 0 passes with basis 0
  // but fails with basis 1. Iterations must lie in 1 to 100.
  const Case cases[] = {
      {"2.9", "7.99", "", "       ITERATIONS     =     7 "},
      {"1e20", "5", "LOAD CASE 1: FOUNDATION STIFFNESS DEGREE OF FREEDOM ESTTAB(1,3) = 1.00000E+20 "
                    "IS OUTSIDE THE INTEGER RANGE", ""},
      {"-1e20", "5", "LOAD CASE 1: FOUNDATION STIFFNESS DEGREE OF FREEDOM ESTTAB(1,3) = -1.00000E+20 "
                     "IS OUTSIDE THE INTEGER RANGE", ""},
      {"1", "1e20", "LOAD CASE 1: FOUNDATION STIFFNESS NUMBER OF ITERATIONS ESTTAB(1,11) = "
                    "1.00000E+20 IS OUTSIDE THE INTEGER RANGE", ""},
      {"1", "-1e20", "LOAD CASE 1: FOUNDATION STIFFNESS NUMBER OF ITERATIONS ESTTAB(1,11) = "
                     "-1.00000E+20 IS OUTSIDE THE INTEGER RANGE", ""},
      {"1", "2147483648", "LOAD CASE 1: FOUNDATION STIFFNESS NUMBER OF ITERATIONS ESTTAB(1,11) = "
                          "2.14748E+09 IS OUTSIDE THE INTEGER RANGE", ""},
      // The lowest integer: in range, too wide for its 5-column field.
      {"1", "-2147483648.5", "", "       ITERATIONS     = ***** ", "0"},
      // The degree of freedom picks the controlled component, the pairs of
      // the search have room for 100 iterations after the case's first pair.
      {"0", "5", "", "       ITERATIONS     =     5 ", "0"},
      {"6", "100", "", "       ITERATIONS     =   100 "},
      {"-1", "5", "LOAD CASE 1: FOUNDATION STIFFNESS DEGREE OF FREEDOM = -1 IS OUTSIDE 0 TO 6", "", "0"},
      {"7", "5", "LOAD CASE 1: FOUNDATION STIFFNESS DEGREE OF FREEDOM = 7 IS OUTSIDE 1 TO 6", ""},
      {"0", "5", "LOAD CASE 1: FOUNDATION STIFFNESS DEGREE OF FREEDOM = 0 IS OUTSIDE 1 TO 6", ""},
      {"1", "0", "LOAD CASE 1: FOUNDATION STIFFNESS NUMBER OF ITERATIONS = 0 IS OUTSIDE 1 TO 100", ""},
      {"1", "101", "LOAD CASE 1: FOUNDATION STIFFNESS NUMBER OF ITERATIONS = 101 IS OUTSIDE 1 TO 100", ""},
  };
  // Every row is a separate run with its own input and run directory.
  for (const Case& c : cases) {
    // Labels failures with the degree-of-freedom and iteration text of the row.
    SCOPED_TRACE(std::string(c.dof) + " " + c.iters);
    // One case whose cap-stiffness option asks for the estimation, with 13
    // values: one level, then basis, degree of freedom, six targets,
    // tolerance, iterations, axial switch and one value not used.
    const std::string input = std::string(
                                  "HOSTILE\n\nOPTIONS\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                  "PILE CAP\n0 0 0 0 0 0\nLOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 200\n"
                                  "0 0 1 0.1\nCASE\n0 1 0 0 0 0 0 0\n0 1 1 0 0 0 0 0 0 0 0\n0\n25*0\n") +
                              "0\n0\n13\n0.5\n" +
                              c.basis + "\n" + c.dof + "\n0.1\n0.2\n0.3\n0.4\n0.5\n0.6\n5\n" + c.iters +
                              "\n0\n0\n0\n0\n" +
                              std::string(test::kEmptyInput).substr(
                                  std::string(test::kEmptyInput).find("LOAD COMBINATIONS"));
    // The input is the hand-built load-case block followed by the empty input from its LOAD
    // COMBINATIONS heading to the end.
    RunDir d(input);
    d.write_names();
    // The entry returns 0 even for the refused rows; the input error is detected through the run
    // file checked below.
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    // The run file's closing lines carry either the completion line or the error heading and
    // message.
    const auto rt = RunDir::lines("run.run");
    // At least three lines are needed, because the status line is the third from the end.
    ASSERT_GE(rt.size(), 3u);
    // An empty error string marks a row whose run must complete.
    if (c.error[0] == '\0') {
      // The completion line is the third line from the end of the run file.
      EXPECT_EQ(rt[rt.size() - 3], "     ANALYSIS COMPLETED");
      const auto ech = RunDir::lines("run.ech");
      // The iteration line may sit anywhere in the echo, so an exact match of the whole line is
      // searched for; the field width matters, as the ***** row shows.
      EXPECT_NE(std::find(ech.begin(), ech.end(), c.shown), ech.end());
    } else {
      // The error check reads the fourth line from the end, so at least five lines are required.
      ASSERT_GE(rt.size(), 5u);
      // The error heading sits directly above the message line.
      EXPECT_EQ(rt[rt.size() - 4], "     ERROR IN INPUT DATA FILE");
      // The message is indented by five spaces and names the load case, the quantity and either
      // the value with its range or the integer-range refusal.
      EXPECT_EQ(rt[rt.size() - 3], std::string("     ") + c.error);
    }
  }
}

}  // namespace
}  // namespace torva
