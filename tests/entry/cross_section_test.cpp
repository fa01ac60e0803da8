// The cross-section echo inside Table E: the input of an elastic, a tapered
// and a nonlinear section (bars in SI, strands in US units with kips) and
// the property rows, compared line by line with text written from the
// layouts. Strains and fractions print as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve_tables_fixture.h"
#include "entry/echo_steps.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

using test::pad;

// Adds nothing to test::EchoStep; each test fills the section tables directly and reads back what
// echo_cross_sections writes through the fixture's echo().
class CrossSections : public test::EchoStep {};

// n blanks, used to build the expected lines field by field so that each column width stays
// visible.
std::string b(int n) { return std::string(static_cast<size_t>(n), ' '); }
// 5 blanks and a 23-character label.
std::string L(const std::string& label) { return b(5) + label; }

// Fills only the first name slot of section k; the US test puts the AISC name in slot 2, which the
// echo prints as its own line.
void section_name(int32_t k, const char* name) { XSNAME(k, 1).set(name); }

TEST_F(CrossSections, ThreeDimensionsSI) {
  // With these units, lengths stored in metres echo in millimetres: 0.6 prints as 600.000 MM, an
  // area of 0.0864 as 8.6400E+04 MM**2 (times 1E6) and 0.0033 as 3.3000E+09 MM**4 (times 1E12);
  // moduli and moments print unscaled, in KN/ M**2 and KN- M.
  IUNITS = 2;
  SETUNITS(-1, 0);
  NDIMEN = 3;
  NCROSS = 3;
  // 1: circular pipe 600/500 mm with specified moment capacities.
  section_name(1, "PIPE 600");
  // Type slot 2 = 1 selects the circular pipe; slot 10 = 1 adds the second line " SPEC. MOMENT
  // CAPACITY" under " ELASTIC WITH".
  XSTYP(1, 2) = 1;
  XSTYP(1, 10) = 1;
  // Pairs of property index and value, as the expected lines map them: 1 and 2 the external and
  // internal diameters, 17 and 9 the Young and shear moduli, 38 the perimeter (1.885 m to 1885.00
  // mm), 10, 11 and 12 the area, Iz and Iy, 14 GJ, 16 Vn.
  const double p1[][2] = {{1, 0.6}, {2, 0.5}, {17, 2.0e8}, {9, 8.0e7}, {15, 1500}, {40, 1200}, {38, 1.885},
                          {10, 0.0864}, {11, 0.0033}, {12, 0.0033}, {14, 5.0e5}, {16, 900}};
  for (auto& v : p1) XSPROP(1, static_cast<int32_t>(v[0])) = v[1];
  // 2: tapered I section, top and bottom.
  section_name(2, "TAPERED I");
  XSTYP(2, 2) = 3;
  XSTYP(2, 3) = 1;
  // Triples of index, top value and bottom value; 3, 4, 7 and 8 are the width, depth, flange and
  // web thicknesses, each echoed in mm.
  const double p2[][3] = {{1, 0.4, 0.3},       {3, 0.3, 0.3},         {4, 0.35, 0.25},  {7, 0.02, 0.02},
                          {8, 0.012, 0.012},   {17, 2.0e8, 2.0e8},    {9, 8.0e7, 8.0e7}, {10, 0.012, 0.010},
                          {11, 0.0002, 0.0001}, {12, 0.00005, 0.00004}, {14, 100, 80}};
  for (auto& v : p2) {
    XSPROP(2, static_cast<int32_t>(v[0])) = v[1];
    // The bottom end's value sits 18 indices past the top's.
    XSPROP(2, static_cast<int32_t>(v[0]) + 18) = v[2];
  }
  // The perimeters are not in the table above because the bottom perimeter uses index 39, not 38 +
  // 18; they print as 1300.00 and 1100.00 mm. Mn and Vn are never set, so both ends show 0.0000.
  XSPROP(2, 38) = 1.3;
  XSPROP(2, 39) = 1.1;
  // 3: round concrete shaft, two bars by coordinates, confined by a spiral,
  // strain hardening; its set numbers (given by the pile section tables) do not show.
  section_name(3, "SHAFT 900");
  // Slot 4 = 1 makes the section nonlinear; XSINT 1 = 2 then names it a round concrete shaft (4
  // names the prestressed pile in the next test).
  XSTYP(3, 4) = 1;
  XSINT(3, 1) = 2;
  // Layout 2 echoes as MANUAL, followed by one row per bar from the REB tables; the count of 2 on
  // the NUMBER REBARS line comes from XSINT 10.
  XSINT(3, 7) = 2;
  XSINT(3, 10) = 2;
  // XSINT 11 = 1 writes the confined-section block; with XSINT 12 left at 0 the transverse type
  // prints as SPIRAL, and XSINT 15 gives the transverse bar count.
  XSINT(3, 11) = 1;
  XSINT(3, 15) = 1;
  XSINT(3, 28) = 4;
  XSINT(3, 29) = 5;
  XSINT(3, 33) = 1;
  // Nonlinear inputs: 3 the diameter, 12 fc, 20 and 21 the bar Es and fy, 23, 22 and 24 the
  // transverse diameter, area (0.000113 m**2 to 113.000 MM^2) and spacing, 25 its fy; 34 to 36 the
  // hardening strains and ratio, printed as stored.
  const double n3[][2] = {{3, 0.9},        {12, 28000}, {20, 2.0e8}, {21, 420000}, {23, 0.012}, {22, 0.000113},
                          {24, 0.15},      {25, 420000}, {34, 0.008}, {35, 0.09},  {36, 1.5}};
  for (auto& v : n3) XSNL(3, static_cast<int32_t>(v[0])) = v[1];
  // The property row reads these: perimeter 2.8274 m prints as 2827.4, area 0.636 as 6.3600E+05;
  // 17 is the equivalent Young modulus line. Iz and Iy, never set, show 0.0000, and both EI index
  // columns show 0.
  const double pr3[][2] = {{1, 0.9}, {38, 2.8274}, {10, 0.636}, {14, 1.0e6}, {15, 3000}, {16, 1200}, {17, 2.5e7}};
  for (auto& v : pr3) XSPROP(3, static_cast<int32_t>(v[0])) = v[1];
  // Each row holds area, bar diameter and the two coordinates: 0.0005 m**2 to 500.000, 0.025 m to
  // 25.0000, -0.35 m to -350.000.
  const double bars[2][5] = {{0.0005, 0.025, 0.35, 0.0}, {0.0005, 0.025, -0.35, 0.1}};
  for (int32_t i = 1; i <= 2; ++i) {
    REBA(3, i) = bars[i - 1][0];
    REBD(3, i) = bars[i - 1][1];
    REBYZ(3, i, 1) = bars[i - 1][2];
    REBYZ(3, i, 2) = bars[i - 1][3];
  }

  int32_t st = 0;
  // st is passed by reference and stays 0 when the echo succeeds.
  echo_cross_sections(st);
  EXPECT_EQ(st, 0);
  const std::string mm = " MM", kpa = "  KN/ M**2", knm = "  KN- M";
  const std::vector<std::string> want = {
      "",
      "     * PILE CROSS SECTIONS *",
      "",
      L(" CROSS SECTION       : ") + "    1",
      L(" SECTION NAME        : ") + pad("PIPE 600", 32),
      L(" TYPE                : ") + " ELASTIC WITH",
      b(28) + " SPEC. MOMENT CAPACITY",
      L(" CROSS SECTION TYPE  :") + " CIRCULAR PIPE    ",
      L(" EXTERNAL DIAMETER   : ") + "      600.000" + mm,
      L(" INTERNAL DIAMETER   : ") + "      500.000" + mm,
      L(" YOUNG MODULUS       : ") + "  2.00000E+08" + kpa,
      L(" SHEAR MODULUS       : ") + "  8.00000E+07" + kpa,
      L(" PLASTIC MOMENT ZZ   : ") + "      1500.00" + knm,
      L(" PLASTIC MOMENT YY   : ") + "      1200.00" + knm,
      "",
      L(" CROSS SECTION       : ") + "    2",
      L(" SECTION NAME        : ") + pad("TAPERED I", 32),
      L(" TYPE                : ") + " ELASTIC",
      L(" CROSS SECTION TYPE  :") + " I SECTION        ",
      L(" TAPERED SECTION       ") + "         TOP                  BOTTOM",
      L(" EQUIVALENT DIAMETER : ") + "      400.000" + mm + b(7) + "      300.000" + mm,
      L(" EXTERNAL WIDTH      : ") + "      300.000" + mm + b(7) + "      300.000" + mm,
      L(" EXTERNAL DEPTH      : ") + "      350.000" + mm + b(7) + "      250.000" + mm,
      L(" FLANGE THICKNESS    : ") + "      20.0000" + mm + b(7) + "      20.0000" + mm,
      L(" WEB THICKNESS       : ") + "      12.0000" + mm + b(7) + "      12.0000" + mm,
      L(" YOUNG MODULUS       : ") + "  2.00000E+08" + kpa + b(7) + "  2.00000E+08" + kpa,
      L(" SHEAR MODULUS       : ") + "  8.00000E+07" + kpa + b(7) + "  8.00000E+07" + kpa,
      "",
      L(" CROSS SECTION       : ") + "    3",
      L(" SECTION NAME        : ") + pad("SHAFT 900", 32),
      L(" TYPE                : ") + " NONLINEAR",
      L(" CROSS SECTION TYPE  :") + " ROUND CONCRETE SHAFT       ",
      L(" EXTERNAL DIAMETER   : ") + "      900.000" + mm,
      L(" CONCRETE FC         : ") + "      28000.0" + kpa,
      L(" NUMBER REBARS       : ") + b(12) + "2",
      L(" ES REINFORCEMENT    : ") + "  2.00000E+08" + kpa,
      L(" FY REINFORCEMENT    : ") + "  4.20000E+05" + kpa,
      L(" REINF. LAYOUT       : ") + b(5) + " MANUAL      ",
      L(" REINF. A , D, COORDS: ") + b(9) + "MM^2" + b(3) + b(11) + "MM" + b(3) + b(11) + "MM" + b(3) + b(11) + "MM",
      b(5) + " - REBAR " + "   1" + b(7) + " : " + "      500.000" + b(3) + "      25.0000" + b(3) + "      350.000" +
          b(3) + "      0.00000",
      b(5) + " - REBAR " + "   2" + b(7) + " : " + "      500.000" + b(3) + "      25.0000" + b(3) + "     -350.000" +
          b(3) + "      100.000",
      L(" EQ. YOUNG MODULUS   : ") + "  2.50000E+07" + kpa,
      L(" CONFINED SECTION      "),
      L(" TRANSV. REINF. TYPE : ") + b(5) + " SPIRAL      ",
      L(" NUMBER TR. REBARS   : ") + b(12) + "1",
      L(" DIAMETER TR. REINF. : ") + "      12.0000" + mm,
      L(" AREA TRANSV. REINF. : ") + "      113.000" + " MM^2",
      L(" SPACING TR. REINF.  : ") + "      150.000" + mm,
      L(" FY TRANSV. REINF.   : ") + "  4.20000E+05" + kpa,
      L(" USE STRAIN HARDENING MODEL "),
      // SI run, as stored: 0.008 (exponent form below 0.01), 0.09, 1.5.
      L(" ESH                 : ") + "  8.00000E-03",
      L(" ESU                 : ") + "    0.0900000",
      L(" FU/FY               : ") + "      1.50000",
      "",
      "     * PILE CROSS SECTIONS PROPERTIES *",
      "",
      b(5) + "         ELASTIC SECTIONS         ",
      b(2) + "  SECT" + b(9) + "DIAM,MM" + b(5) + "PERIM,MM" + b(3) + "AREA,MM**2" + b(2) + " Iz,MM**4" + b(3) +
          " Iy,MM**4" + b(2) + " GJ, KN- M**2" + b(2) + " Mn, KN- M" + b(3) + " Vn, KN",
      b(2) + "    1" + " " + b(4) + "      600.00" + "       1885.00" + "  8.6400E+04" + "  3.3000E+09" +
          "  3.3000E+09" + " " + "  5.0000E+05" + "      1500.0" + "      900.00",
      b(2) + "    2" + " " + " TOP" + "      400.00" + "       1300.00" + "  1.2000E+04" + "  2.0000E+08" +
          "  5.0000E+07" + " " + "      100.00" + "      0.0000" + "      0.0000",
      b(9) + "BOT" + "      300.00" + "       1100.00" + "  1.0000E+04" + "  1.0000E+08" + "  4.0000E+07" + " " +
          "      80.000" + "      0.0000" + "      0.0000",
      "",
      b(5) + "         NONLINEAR SECTIONS       ",
      b(2) + "  SECT" + b(4) + "DIAM,MM" + b(3) + "PERIM,MM" + b(1) + "AREA,MM**2" + b(2) + " Iz,MM**4" + b(2) +
          " Iy,MM**4" + b(1) + " GJ, KN- M**2" + b(2) + " EIz IND " + " EIy IND " + b(1) + " Mn, KN- M" + b(3) +
          " Vn, KN",
      b(2) + "    3" + " " + "     900.00" + "     2827.4" + " 6.3600E+05" + "     0.0000" + "     0.0000" + b(2) +
          " 1.0000E+06" + b(2) + "    0" + b(4) + "    0" + b(4) + "     3000.0" + "     1200.0",
  };
  const std::vector<std::string> got = echo();
  test::expect_block(got, 0, want);
  EXPECT_EQ(got.size(), want.size());
}

TEST_F(CrossSections, TwoDimensionsUSKips) {
  // With kips the force-based values are divided by 1000: 29.0E6 prints as 29000.0 KIP/IN**2, a
  // moment of 6.0E6 as 6000.00 KIP-IN and a force of 31000 as 31.0000 KIP, while lengths print
  // unscaled in inches.
  KKIPS = 1;
  SETUNITS(1, 1);
  NDIMEN = 2;
  NCROSS = 3;
  // 1: AISC W section by its dimensions.
  section_name(1, "W PILE");
  XSNAME(1, 2).set("W14X90");
  // Type 5 gives the AISC W section and adds the line with the name from slot 2.
  XSTYP(1, 2) = 5;
  const double p1[][2] = {{1, 15.0}, {3, 14.5}, {4, 14.0}, {7, 0.71}, {8, 0.44}, {17, 29.0e6},
                          {38, 56.0}, {10, 26.5}, {11, 999.0}};
  for (auto& v : p1) XSPROP(1, static_cast<int32_t>(v[0])) = v[1];
  // 2: tapered general section with specified moment capacity.
  section_name(2, "TAPERED SHAFT");
  XSTYP(2, 3) = 1;
  XSTYP(2, 10) = 1;
  // Shear capacity 16 is 1.0E5 at the top and 8.0E4 at the bottom, which print as 100.000 and
  // 80.0000 KIP; property 15 gives the plastic moment line.
  const double p2[][3] = {{1, 24.0, 18.0},     {17, 4.0e6, 4.0e6},   {15, 6.0e6, 4.0e6}, {10, 452.4, 254.5},
                          {11, 16286.0, 5153.0}, {16, 1.0e5, 8.0e4}};
  for (auto& v : p2) {
    XSPROP(2, static_cast<int32_t>(v[0])) = v[1];
    XSPROP(2, static_cast<int32_t>(v[0]) + 18) = v[2];
  }
  XSPROP(2, 38) = 75.4;
  XSPROP(2, 39) = 56.5;
  // 3: round prestressed pile, two strands on a circle, strand type 12.
  section_name(3, "PRESTRESSED 24");
  XSTYP(3, 4) = 1;
  XSINT(3, 1) = 4;
  // Strand type 12 echoes as USER-DEFINED, the line that is followed by the strand's own FU and
  // ES.
  XSINT(3, 18) = 12;
  XSINT(3, 22) = 2;
  // 29, 38, 36 and 30 are the strand fu, strand Es and prestress forces before and after losses,
  // each divided by 1000 (270000 to 270.000, 24800 to 24.8000); 37, the loss fraction, prints as
  // 0.20000.
  const double n3[][2] = {{3, 24.0},      {4, 12.0},   {12, 6000.0}, {27, 0.5},    {26, 0.153}, {29, 270000.0},
                          {38, 28.5e6},   {36, 31000}, {37, 0.2},    {30, 24800}, {28, 3.0}};
  for (auto& v : n3) XSNL(3, static_cast<int32_t>(v[0])) = v[1];
  // Mn 3.0E6 and Vn 5.0E4 print in the nonlinear row as 3000.00 and 50.0000; 17 gives EQ. YOUNG
  // MODULUS as 4500.00.
  const double pr3[][2] = {{1, 24.0}, {38, 75.4}, {10, 339.3}, {15, 3.0e6}, {16, 5.0e4}, {17, 4.5e6}};
  for (auto& v : pr3) XSPROP(3, static_cast<int32_t>(v[0])) = v[1];
  // Only the second coordinate is set, so each strand row shows 0.00000 and then +9 or -9.
  STRYZ(3, 1, 2) = 9.0;
  STRYZ(3, 2, 2) = -9.0;

  int32_t st = 0;
  echo_cross_sections(st);
  EXPECT_EQ(st, 0);
  const std::string in = " IN", ksi = " KIP/IN**2", kin = " KIP-IN";
  const std::vector<std::string> want = {
      "",
      "     * PILE CROSS SECTIONS *",
      "",
      L(" CROSS SECTION       : ") + "    1",
      L(" SECTION NAME        : ") + pad("W PILE", 32),
      L(" TYPE                : ") + " ELASTIC",
      L(" CROSS SECTION TYPE  :") + " AISC SECTION (W) ",
      L(" AISC SECTION NAME   : ") + pad("W14X90", 32),
      L(" EQUIVALENT DIAMETER : ") + "      15.0000" + in,
      L(" EXTERNAL WIDTH      : ") + "      14.5000" + in,
      L(" EXTERNAL DEPTH      : ") + "      14.0000" + in,
      L(" FLANGE THICKNESS    : ") + "      0.71000" + in,
      L(" WEB THICKNESS       : ") + "      0.44000" + in,
      L(" YOUNG MODULUS       : ") + "      29000.0" + ksi,
      "",
      L(" CROSS SECTION       : ") + "    2",
      L(" SECTION NAME        : ") + pad("TAPERED SHAFT", 32),
      L(" TYPE                : ") + " ELASTIC WITH",
      b(28) + " SPEC. MOMENT CAPACITY",
      L(" CROSS SECTION TYPE  :") + " GENERAL SECTION  ",
      L(" TAPERED SECTION       ") + "         TOP                  BOTTOM",
      L(" EQUIVALENT DIAMETER : ") + "      24.0000" + in + b(7) + "      18.0000" + in,
      L(" YOUNG MODULUS       : ") + "      4000.00" + ksi + b(7) + "      4000.00" + ksi,
      L(" PLASTIC MOMENT      : ") + "      6000.00" + kin + b(7) + "      4000.00" + kin,
      "",
      L(" CROSS SECTION       : ") + "    3",
      L(" SECTION NAME        : ") + pad("PRESTRESSED 24", 32),
      L(" TYPE                : ") + " NONLINEAR",
      L(" CROSS SECTION TYPE  :") + " ROUND PRESTRESSED PILE     ",
      L(" EXTERNAL DIAMETER   : ") + "      24.0000" + in,
      L(" VOID DIAMETER       : ") + "      12.0000" + in,
      L(" CONCRETE FC         : ") + "      6.00000" + ksi,
      L(" NUMBER STRANDS      : ") + b(12) + "2",
      L(" DIAMETER STRAND     : ") + "      0.50000" + in,
      L(" AREA STRAND         : ") + "      0.15300" + " IN^2",
      L(" STRAND TYPE         : ") + b(5) + " USER-DEFINED          ",
      L(" FU STRAND           : ") + "      270.000" + ksi,
      L(" ES STRAND           : ") + "      28500.0" + ksi,
      L(" INITIAL PRESS. FORCE: ") + "      31.0000" + " KIP",
      L(" FRACT. PRESS. LOSSES: ") + "      0.20000",  // as stored, not / 1000 with kips
      L(" FORCE AFTER LOSSES  : ") + "      24.8000" + " KIP",
      L(" STRAND LAYOUT       : ") + b(5) + " CIRCULAR    ",
      L(" COVER               : ") + "      3.00000" + in,
      L(" STRAND COORDS       : "),
      b(5) + " - STRAND " + "   1" + b(6) + " : " + "      0.00000" + b(3) + "      9.00000",
      b(5) + " - STRAND " + "   2" + b(6) + " : " + "      0.00000" + b(3) + "     -9.00000",
      L(" EQ. YOUNG MODULUS   : ") + "      4500.00" + ksi,
      "",
      "     * PILE CROSS SECTIONS PROPERTIES *",
      "",
      b(5) + "         ELASTIC SECTIONS         ",
      "",
      b(5) + "  SECT" + b(11) + "DIAM,IN" + b(8) + "PERIM,IN" + b(4) + "AREA,IN**2" + b(4) + "  I,IN**4" + b(4) +
          " Mn,KIP-IN" + b(5) + " Vn,KIP",
      b(5) + "    1" + " " + b(5) + "       15.0000" + "       56.0000" + "       26.5000" + "       999.000" +
          "       0.00000" + "       0.00000",
      b(5) + "    2" + " " + " TOP " + "       24.0000" + "       75.4000" + "       452.400" + "       16286.0" +
          "       6000.00" + "       100.000",
      b(12) + "BOT" + " " + "       18.0000" + "       56.5000" + "       254.500" + "       5153.00" +
          "       4000.00" + "       80.0000",
      "",
      b(5) + "         NONLINEAR SECTIONS       ",
      b(5) + "  SECT" + b(11) + "DIAM,IN" + b(5) + "PERIM,IN" + b(4) + "AREA,IN**2" + b(4) + "  I,IN**4" + b(4) +
          " EI INDEX " + b(4) + " Mn,KIP-IN" + b(5) + " Vn,KIP",
      b(5) + "    3" + b(6) + "       24.0000" + "       75.4000" + "       339.300" + "       0.00000" + b(5) +
          "    0" + "       3000.00" + "       50.0000",
  };
  const std::vector<std::string> got = echo();
  test::expect_block(got, 0, want);
  EXPECT_EQ(got.size(), want.size());
}

// Transverse reinforcement of a confined round shaft: " SPIRAL" follows the
// type label when the transverse type is 0; a separate " HOOP" line is
// written when the reinforcement layout is 1, whatever the transverse type.
TEST_F(CrossSections, TransverseReinforcementTypeLines) {
  struct Case {
    int32_t transverse, layout;
    std::vector<std::string> lines;  // from the type label to the bar count
  };
  const std::string label = L(" TRANSV. REINF. TYPE : ");
  const std::string spiral = b(5) + " SPIRAL      ", hoop = b(5) + " HOOP        ";
  const std::string count = L(" NUMBER TR. REBARS   : ") + b(12) + "6";
  const Case cases[] = {
      {0, 0, {label + spiral, count}},
      {0, 1, {label + spiral, hoop, count}},
      {1, 1, {label, hoop, count}},
      {1, 0, {label, count}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.transverse) + "/" + std::to_string(c.layout));
    // Restarting the fixture before each case stops one case's tables and captured echo from
    // carrying into the next.
    TearDown();
    SetUp();
    NDIMEN = 2;
    NCROSS = 1;
    section_name(1, "SHAFT");
    XSTYP(1, 4) = 1;
    XSINT(1, 1) = 2;
    XSINT(1, 7) = c.layout;
    XSINT(1, 11) = 1;
    XSINT(1, 12) = c.transverse;
    // Six transverse bars make the count line that closes every expected block, so a missing HOOP
    // line shows as a misplaced count.
    XSINT(1, 15) = 6;
    int32_t st = 0;
    echo_cross_sections(st);
    const std::vector<std::string> got = echo();
    // A negative index means the confined block was not written at all; the assertion stops the
    // case before that index is cast to size_t.
    const int first = test::find_line(got, L(" CONFINED SECTION      "));
    ASSERT_GE(first, 0);
    // Compares only the lines right after the confined-section header; in case 1/0 the type label
    // stands alone, with neither SPIRAL nor HOOP.
    test::expect_block(got, static_cast<size_t>(first) + 1, c.lines);
  }
}

}  // namespace
}  // namespace torva
