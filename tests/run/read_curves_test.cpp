// Curve, profile and plot sections of the input data file: which records
// each form consumes, what is stored, the status-37 refusals, and the
// clearing between runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fio/units.h"
#include "input_fixture.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Shares RunTablesSuite's one allocation of the run tables for the whole suite; each case builds
// its own Sections, which clears the tables it reads into.
class ReadCurves : public test::RunTablesSuite {};

// Three 3-D pile groups, one nonlinear cross section with the bilinear
// switch, three dimensions and KNSYM = 0 unless a case says otherwise.
class Sections : public test::InputText {
 public:
  // InputText has already cleared the pile and curve tables, so these settings are the ones the
  // readers see; three 3-D groups make 1 to 3 the valid group numbers, as the OUTSIDE 1 TO 3
  // messages show, and each case's options() runs after this constructor to change them.
  explicit Sections(const std::string& text) : InputText(text) {
    NDIMEN = 3;
    KNSYM = 0;
    NSMPT = 0;
    NPIL3D = 3;
    NCROSS = 1;
    // Cross-section 1's codes; a case that sets XSINT(1, 36) to 0 undoes one of them before
    // reading.
    XSTYP(1, 4) = 1;
    XSINT(1, 1) = 2;
    XSINT(1, 36) = 1;
  }
};

using Reader = void (*)(int32_t&);

// A family block: set record, then per curve its records; knsym adds the
// extra value (and for family 2 the second index).
std::string family_curve(bool family2, bool knsym, int np, double m0) {
  // Each curve opens with 100.0 and 7.0, stored as MC1AXL and MC1VB; point p is moment 10p at
  // curvature p e-4, so np = 3 ends at (30, 3e-4), and the curvature rises at every point as the
  // family readers require.
  std::string t = "100.0\n7.0\n";
  // With KNSYM the extra value lands at point 0 of the curve, in place of the moment 0 it
  // otherwise holds.
  if (knsym) t += std::to_string(m0) + "\n";
  // Family 2's index record: 1 and 3 with KNSYM, stored as MC2IX 1 and 2; otherwise the one index
  // 2, with the second left at 0.
  if (family2) t += knsym ? "1\n3\n" : "2\n";
  // The point-count record: its second value is the count; the first is written as 0 here.
  t += "0 " + std::to_string(np) + "\n";
  for (int p = 1; p <= np; ++p) t += std::to_string(p * 10) + " " + std::to_string(p) + "e-4\n";
  return t;
}

// Every text ends with SENTINEL: after a clean read the next unread record must be it, so a reader
// that stops short or reads one record too many fails, whatever it stored.
TEST_F(ReadCurves, RecordsConsumedAndStored) {
  struct Case {
    const char* name;
    std::function<void()> options;
    Reader read;
    std::string text;  // ends with the line "SENTINEL"
    std::function<void()> check;
  };
  // For the cases that keep the fixture's options.
  const auto none = [] {};
  const Case cases[] = {
      {"p-y print: no deflections, two records only", none, read_py_print_list,
       "* PRINT\n2\n3 12.5\n0\n1, 20.0\n3\n0.1 0.2 0.3\nSENTINEL\n",
       [] {
         // Curve 1 lists 0 deflections, so no deflection record follows its group and depth; curve
         // 2's '1, 20.0' shows a comma is taken as a separator, and its three deflections share
         // one record. Index 0 of PYCPRT holds the depth.
         EXPECT_EQ(NPYPRT, 2);
         EXPECT_EQ(PYCGRP(1), 3);
         EXPECT_EQ(PYCPRT(1, 0), 12.5);
         EXPECT_EQ(PYCNY(1), 0);
         EXPECT_EQ(PYCNY(2), 3);
         EXPECT_EQ(PYCPRT(2, 3), 0.3);
       }},
      {"user p-y sets", none, read_user_py_sets,
       "* P-Y\n1\n7 2\n0.0\n2\n0 0\n0.5 100\n10.0\n2\n1.0 250\n2.0 300\nSENTINEL\n",
       [] {
         // Set 7 (KPYUS keeps the number as read) has two curves, at depths 0.0 and 10.0 in PYUX,
         // each with its own point count; PYUY and PYUP are indexed by set, curve and point.
         EXPECT_EQ(NPYUSR, 1);
         EXPECT_EQ(KPYUS(1), 7);
         EXPECT_EQ(NPYUC(1), 2);
         EXPECT_EQ(NPYUP(1, 1), 2);
         EXPECT_EQ(PYUY(1, 1, 2), 0.5);
         EXPECT_EQ(PYUP(1, 1, 2), 100.0);
         EXPECT_EQ(PYUX(1, 2), 10.0);
         EXPECT_EQ(PYUP(1, 2, 1), 250.0);
         EXPECT_EQ(PYUY(1, 2, 2), 2.0);
       }},
      // A reaction of 0 over the first deflections is a gap, not a sign.
      {"user p-y curve starting with a gap", none, read_user_py_sets,
       "* P-Y\n1\n1 2\n0.0\n3\n0 0\n0.1 0\n0.12 60\n10.0\n2\n0 0\n0.1 0\nSENTINEL\n",
       [] {
         // Points (0, 0) and (0.1, 0) are accepted: only a negative reaction is refused, so a run
         // of zeros reads as a gap.
         EXPECT_EQ(NPYUP(1, 1), 3);
         EXPECT_EQ(PYUP(1, 2, 2), 0.0);
       }},
      {"axial-curve pile-group list", none, read_axial_curve_groups, "* AX\n2\n1\n3\nSENTINEL\n",
       [] {
         // Group numbers are kept in file order, one per record.
         EXPECT_EQ(NAXCRV, 2);
         EXPECT_EQ(KGLST1(1), 1);
         EXPECT_EQ(KGLST1(2), 3);
       }},
      {"torsion-curve pile-group list", none, read_torsion_curve_groups, "* TQ\n1\n2\nSENTINEL\n",
       [] {
         // The torsion list has its own count and array, apart from the axial one.
         EXPECT_EQ(NTQCRV, 1);
         EXPECT_EQ(KGLST2(1), 2);
       }},
      {"user axial curves", none, read_user_axial_curves,
       "* H\n2\n5 2\n-100 -0.1\n100 0.1\n6 1\n50 0.05\nSENTINEL\n",
       [] {
         // Each curve has an id and a count, then load and displacement pairs; KAXUS keeps the id
         // 6, not the position, and the first curve passes through the origin from -100 to 100.
         EXPECT_EQ(NAXUSR, 2);
         EXPECT_EQ(KAXUS(2), 6);
         EXPECT_EQ(NAXUP(1), 2);
         EXPECT_EQ(AXCRV(1, 2), 100.0);
         EXPECT_EQ(AXCRVD(1, 1), -0.1);
         EXPECT_EQ(AXCRV(2, 1), 50.0);
       }},
      {"user torque curves", none, read_user_torque_curves, "* I\n1\n1 2\n-5 -0.01\n5 0.01\nSENTINEL\n",
       [] {
         // Torque is stored in TQCRV and rotation in TQCRVR, point by point.
         EXPECT_EQ(NTQUSR, 1);
         EXPECT_EQ(NTQUP(1), 2);
         EXPECT_EQ(TQCRV(1, 2), 5.0);
         EXPECT_EQ(TQCRVR(1, 1), -0.01);
       }},
      {"user moment-curvature: point-count record 5 3 gives 3 points", none, read_user_mphi_sets,
       "* J\n1\n4 1\n-500\n5 3\n0 0\n100 0.001\n100 0.01\nSENTINEL\n",
       [] {
         // Set 4's one curve at axial load -500: of the record 5 3 only the 3 counts points, and
         // the three point records end right before SENTINEL; MPUM holds the moment and MPUK the
         // curvature.
         EXPECT_EQ(NMPSET, 1);
         EXPECT_EQ(KMPUS(1), 4);
         EXPECT_EQ(MPUAXL(1, 1), -500.0);
         EXPECT_EQ(NMPUP(1, 1), 3);
         EXPECT_EQ(MPUM(1, 1, 3), 100.0);
         EXPECT_EQ(MPUK(1, 1, 3), 0.01);
       }},
      {"user moment-curvature: two curves in ascending load", none, read_user_mphi_sets,
       "* J\n1\n1 2\n-10\n0 2\n0 0\n1 1\n10\n0 2\n0 0\n2 1\nSENTINEL\n",
       [] { EXPECT_EQ(MPUAXL(1, 2), 10.0); }},
      {"families, 2-D, KNSYM 0: no second-axis block", [] { NDIMEN = 2; }, read_mphi_families,
       "* F1\n1\n1 1\n" + family_curve(false, false, 3, 0) + "* F2\n1\n1 1\n" + family_curve(true, false, 3, 0) +
           "SENTINEL\n",
       [] {
         // With NDIMEN set to 2 after construction, no second-axis record is read after either
         // family; index 0 of MC1NP holds the curve count (1) and index 1 the curve's points (3),
         // point 0 has moment 0, and family 2's single index leaves the second at 0.
         EXPECT_EQ(NMC1, 1);
         EXPECT_EQ(NMC2, 1);
         EXPECT_EQ(MC1NP(1, 0), 1);
         EXPECT_EQ(MC1NP(1, 1), 3);
         EXPECT_EQ(MC1AXL(1, 1), 100.0);
         EXPECT_EQ(MC1VB(1, 1), 7.0);
         EXPECT_EQ(MC1M(1, 1, 0), 0.0);
         EXPECT_EQ(MC1M(1, 1, 3), 30.0);
         EXPECT_EQ(MC1K(1, 1, 3), 3e-4);
         EXPECT_EQ(MC2IX(1, 1, 1), 2);
         EXPECT_EQ(MC2IX(1, 1, 2), 0);
         EXPECT_EQ(MC1NP2(1, 0), 0);
       }},
      {"families, 3-D, KNSYM 1: extra value at point 0, second index, second-axis blocks",
       [] { KNSYM = 1; }, read_mphi_families,
       "* F1\n1\n1 1\n" + family_curve(false, true, 4, -80) + "1 0\n" + "* F2\n1\n1 1\n" +
           family_curve(true, true, 4, -90) + "1 1\n" + family_curve(true, true, 3, -95) + "SENTINEL\n",
       [] {
         // Each family's curves are followed by a second-axis block: family 1's '1 0' reads no
         // curve, family 2's '1 1' one curve of three points with extra value -95.
         EXPECT_EQ(MC1M(1, 1, 0), -80.0);
         EXPECT_EQ(MC1NP(1, 1), 4);
         EXPECT_EQ(MC1NP2(1, 0), 0);
         EXPECT_EQ(MC2M(1, 1, 0), -90.0);
         EXPECT_EQ(MC2IX(1, 1, 1), 1);
         EXPECT_EQ(MC2IX(1, 1, 2), 3);
         EXPECT_EQ(MC2NP2(1, 0), 1);
         EXPECT_EQ(MC2NP2(1, 1), 3);
         EXPECT_EQ(MC2M2(1, 1, 0), -95.0);
         EXPECT_EQ(MC2K2(1, 1, 2), 2e-4);
       }},
      {"families, 3-D: a set without curves still has its second-axis block",
       [] { XSINT(1, 36) = 0; }, read_mphi_families,
       "* F1\n1\n1 0\n1 1\n" + family_curve(false, false, 2, 0) + "* F2\n0\nSENTINEL\n",
       [] {
         // A set count of 1 with 0 curves still reads the second-axis '1 1' and its curve of 2
         // points, whose second moment is 20; family 2's count of 0 reads nothing more.
         EXPECT_EQ(MC1NP(1, 0), 0);
         EXPECT_EQ(MC1NP2(1, 0), 1);
         EXPECT_EQ(MC1M2(1, 1, 2), 20.0);
         EXPECT_EQ(NMC2, 0);
       }},
      {"reduction factors, sets of 3 and 1 points", none, read_reduction_factors,
       "* J1\n2\n1 3\n0 1 1\n10 .5 .8\n20 1 1\n2 1\n5 .7 .9\nSENTINEL\n",
       [] {
         // Each point is a depth and two factors; set 1 has three points, and the second set's id
         // 2 is kept in KRFLS.
         EXPECT_EQ(NRFLS, 2);
         EXPECT_EQ(RFLNP(1), 3);
         EXPECT_EQ(RFLZ(1, 3), 20.0);
         EXPECT_EQ(RFLPF(1, 2), 0.5);
         EXPECT_EQ(KRFLS(2), 2);
         EXPECT_EQ(RFLYF(2, 1), 0.9);
       }},
      {"soil-movement profile: movements also in the working pairs", none, read_soil_movement_profile,
       "* J2\n2\n0 1.5 -0.5\n10 0.5 -0.25\nSENTINEL\n",
       [] {
         // Each record is a depth and two movements; the same movements turn up in SMPRIN and
         // SMPRSC.
         EXPECT_EQ(NSMPT, 2);
         EXPECT_EQ(SMPROF(2), 10.0);
         EXPECT_EQ(SMPRP1(1), 1.5);
         EXPECT_EQ(SMPRP2(2), -0.25);
         EXPECT_EQ(SMPRIN(1, 1), 1.5);
         EXPECT_EQ(SMPRSC(2, 2), -0.25);
       }},
      {"plot selection: lists of 4 and 6, NPLDEP(3) stays 4", none, read_plot_selection,
       "* PLOT\n10 1 1\n4\n.1\n.2\n.3\n.4\n6\n1\n2\n3\n4\n5\n6\nSENTINEL\n",
       [] {
         // Record '10 1 1' holds the interval count, then a flag per list; the first list of 4
         // values, one per record, sets NPLDEP(3) and leaves PYYLST(5) at 0, and the second list
         // of 6 fills PYYLS2.
         EXPECT_EQ(NPLCRV, 10);
         EXPECT_EQ(NPLDEP(3), 4);
         EXPECT_EQ(PYYLST(4), 0.4);
         EXPECT_EQ(PYYLST(5), 0.0);
         EXPECT_EQ(NPYYL2, 6);
         EXPECT_EQ(PYYLS2(6), 6.0);
       }},
      {"plot selection without lists: one record", none, read_plot_selection, "* PLOT\n5 0 0\nSENTINEL\n",
       [] {
         // Both flags 0: no list count is read, so the one record is the whole section.
         EXPECT_EQ(NPLCRV, 5);
         EXPECT_EQ(NPLDEP(3), 0);
       }},
      // Counts of 0 or less read no repeated records.
      {"negative torsion list count", none, read_torsion_curve_groups, "* TQ\n-1\nSENTINEL\n",
       [] { EXPECT_EQ(NTQCRV, 0); }},
      // A curve that carries nothing over a range (slack about the origin,
      // no pull-out) has no point of the opposite sign.
      {"axial curve slack about the origin", none, read_user_axial_curves,
       "* AX\n1\n1 4\n-1.0E5 -0.3\n0 -0.05\n0 0.05\n1.0E5 0.3\nSENTINEL\n", [] { EXPECT_EQ(NAXUP(1), 4); }},
      {"axial curve in compression only", none, read_user_axial_curves,
       "* AX\n1\n1 3\n0 -1.0\n0 0\n1.0E5 0.5\nSENTINEL\n", [] { EXPECT_EQ(AXCRV(1, 3), 1.0E5); }},
      {"torque curve with a negative point count", none, read_user_torque_curves,
       "* TQ\n2\n1 -3\n2 1\n5.0 0.01\nSENTINEL\n",
       [] {
         // A count of -3 reads no point records and stores 0 points, so the next record, 2 1,
         // heads curve 2.
         EXPECT_EQ(NTQUSR, 2);
         EXPECT_EQ(NTQUP(1), 0);
         EXPECT_EQ(TQCRV(2, 1), 5.0);
       }},
  };
  // A new Sections per case gives a fresh input file and cleared tables; options() runs after it
  // so its settings are not cleared, and INPERR is printed if the reader refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sections s(c.text);
    c.options();
    int32_t st = 0;
    c.read(st);
    ASSERT_EQ(st, 0) << INPERR;
    EXPECT_EQ(Sections::next(), "SENTINEL");
    c.check();
  }
}

// Each family's header record is echoed to the runtime file after five blanks and READING, padded
// so that header and blanks make 80 characters (12 + 68); counts of 0 read no sets. runtime()
// closes unit 10, so it is read last.
TEST_F(ReadCurves, EachFamilyWritesItsHeader) {
  Sections s("* FAMILY ONE\n0\n* FAMILY TWO\n0\n");
  XSINT(1, 36) = 0;
  int32_t st = 0;
  read_mphi_families(st);
  ASSERT_EQ(st, 0) << INPERR;
  EXPECT_EQ(s.runtime(), "     READING * FAMILY ONE" + std::string(68, ' ') + "\n     READING * FAMILY TWO" +
                             std::string(68, ' ') + "\n");
}

// Each case must stop the reader with status::kInputError and the exact message, which names the
// section, the set, curve or point, the line and item where the text was read, the value and the
// rule broken.
TEST_F(ReadCurves, BadInputEndsWithStatus37) {
  const std::string h = "* HEADER\n";
  const auto none = [] {};
  // A valid 3-D family 1, one curve of three points and an empty second-axis block, so the
  // family-2 cases get past family 1 to their own checks.
  const std::string f1 = h + "1\n1 1\n" + family_curve(false, false, 3, 0) + "1 0\n";  // 3-D
  // The tail that the axial and the torque sign refusals share, with the quantity named.
  auto resists = [](const std::string& load) { return ": SOIL RESISTS A MOVEMENT WITH A " + load + " OF ITS OWN SIGN, OR 0"; };
  const struct {
    std::function<void()> options;
    Reader read;
    std::string text;
    std::string message;
  } cases[] = {
      {none, read_py_print_list, h + "51\n", "P-Y CURVES TO PRINT: NPYPRT = 51 EXCEEDS THE CAPACITY OF 50"},
      {none, read_py_print_list, h + "1\n4 10\n", "P-Y CURVES TO PRINT: CURVE 1: PILE GROUP = 4 IS OUTSIDE 1 TO 3"},
      {[] { NDIMEN = 2; }, read_py_print_list, h + "1\n1 10\n",
       "P-Y CURVES TO PRINT: CURVE 1: PILE GROUP = 1 REFERS TO NOTHING DEFINED"},
      {none, read_py_print_list, h + "1\n1 10\n26\n",
       "P-Y CURVES TO PRINT: CURVE 1: NUMBER OF DEFLECTIONS = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_py_print_list, h + "1\n1 10\n3\n0.1 0.2\n",
       "P-Y CURVES TO PRINT: CURVE 1 DEFLECTIONS: LINE 6: END OF FILE BEFORE ITEM 3"},
      {none, read_user_py_sets, h + "51\n", "USER P-Y CURVES: NPYUSR = 51 EXCEEDS THE CAPACITY OF 50"},
      {none, read_user_py_sets, h + "1\n1 21\n",
       "USER P-Y CURVES: SET 1: NUMBER OF CURVES = 21 EXCEEDS THE CAPACITY OF 20"},
      {none, read_user_py_sets, h + "1\n1 1\n0\n50\n",
       "USER P-Y CURVES: SET 1 CURVE 1: NUMBER OF POINTS = 50 EXCEEDS THE CAPACITY OF 49"},
      {none, read_user_py_sets, h + "1\n1 1\n0\n1\n0.5 P\n",
       "USER P-Y CURVES: SET 1 CURVE 1 POINT 1: LINE 6, ITEM 2: 'P' IS NOT A REAL NUMBER"},
      // The interpolation needs two curves of two points, depths and
      // deflections strictly rising.
      {none, read_user_py_sets, h + "1\n1 1\n0\n2\n0 0\n1 1\n",
       "USER P-Y CURVES: SET 1: NUMBER OF CURVES = 1, AT LEAST 2 ARE NEEDED"},
      {none, read_user_py_sets, h + "2\n1 2\n0\n2\n0 0\n1 1\n5\n2\n0 0\n1 1\n2 2\n0\n2\n0 0\n1 1\n10\n1\n0 0\n",
       "USER P-Y CURVES: SET 2 CURVE 2: NUMBER OF POINTS = 1, AT LEAST 2 ARE NEEDED"},
      {none, read_user_py_sets, h + "1\n1 2\n0\n2\n0 0\n1 1\n0\n2\n0 0\n1 1\n",
       "USER P-Y CURVES: SET 1 CURVE 2: DISTANCE NOT GREATER THAN THAT OF CURVE 1"},
      {none, read_user_py_sets, h + "1\n1 2\n5\n2\n0 0\n1 1\n4\n2\n0 0\n1 1\n",
       "USER P-Y CURVES: SET 1 CURVE 2: DISTANCE NOT GREATER THAN THAT OF CURVE 1"},
      {none, read_user_py_sets, h + "1\n1 2\n0\n3\n0 0\n1 1\n1 2\n",
       "USER P-Y CURVES: SET 1 CURVE 1 POINT 3: DEFLECTION NOT GREATER THAN THAT OF POINT 2"},
      {none, read_user_py_sets, h + "1\n1 2\n0\n2\n0 0\n-1 1\n",
       "USER P-Y CURVES: SET 1 CURVE 1 POINT 2: DEFLECTION NOT GREATER THAN THAT OF POINT 1"},
      // Soil resists a deflection: a reaction below 0 (a curve typed with
      // the wrong sign, or one point of it) is refused at its point.
      {none, read_user_py_sets, h + "1\n1 2\n20\n3\n0 0\n0.1 -72.1\n0.9 -150\n",
       "USER P-Y CURVES: SET 1 CURVE 1 POINT 2: SOIL REACTION P = -72.1 (ITEM 2) AT DEFLECTION Y = 0.1 (ITEM 1) IS "
       "NEGATIVE: THE SOIL RESISTS A DEFLECTION OF EITHER SIGN WITH A REACTION ABOVE 0, OR 0 (A GAP)"},
      {none, read_user_py_sets, h + "1\n1 2\n0\n2\n0 0\n1 1\n10\n3\n0 0\n1 50\n2 -0.5\n",
       "USER P-Y CURVES: SET 1 CURVE 2 POINT 3: SOIL REACTION P = -0.5 (ITEM 2) AT DEFLECTION Y = 2 (ITEM 1) IS "
       "NEGATIVE: THE SOIL RESISTS A DEFLECTION OF EITHER SIGN WITH A REACTION ABOVE 0, OR 0 (A GAP)"},
      {none, read_axial_curve_groups, h + "2502\n",
       "AXIAL CURVE PILE GROUPS: NAXCRV = 2502 EXCEEDS THE CAPACITY OF 2501"},
      {none, read_axial_curve_groups, h + "1\n0\n",
       "AXIAL CURVE PILE GROUPS: ENTRY 1: PILE GROUP = 0 IS OUTSIDE 1 TO 3"},
      {none, read_user_axial_curves, h + "51\n", "USER AXIAL CURVES: NAXUSR = 51 EXCEEDS THE CAPACITY OF 50"},
      {none, read_user_axial_curves, h + "1\n1 51\n",
       "USER AXIAL CURVES: CURVE 1: NUMBER OF POINTS = 51 EXCEEDS THE CAPACITY OF 50"},
      // Soil resists a movement: a load of the opposite sign (a curve
      // falling through the origin) is refused at its point.
      {none, read_user_axial_curves, h + "1\n1 2\n1.0E6 -2.0\n-1.0E6 2.0\n",
       "USER AXIAL CURVES: CURVE 1 POINT 1: LOAD = 1E+06 (ITEM 1) AT DISPLACEMENT = -2 (ITEM 2) IS OF THE OPPOSITE SIGN" +
           resists("LOAD")},
      {none, read_user_axial_curves, h + "1\n1 3\n-1.0E5 -1.0\n0 0\n-5.0 0.1\n",
       "USER AXIAL CURVES: CURVE 1 POINT 3: LOAD = -5 (ITEM 1) AT DISPLACEMENT = 0.1 (ITEM 2) IS OF THE OPPOSITE SIGN" +
           resists("LOAD")},
      {none, read_user_torque_curves, h + "1\n1 2\n0 0\n-3.0E5 0.01\n",
       "USER TORQUE CURVES: CURVE 1 POINT 2: TORQUE = -300000 (ITEM 1) AT ROTATION = 0.01 (ITEM 2) IS OF THE OPPOSITE "
       "SIGN" + resists("TORQUE")},
      {none, read_user_mphi_sets, h + "151\n",
       "USER MOMENT-CURVATURE SETS: NMPSET = 151 EXCEEDS THE CAPACITY OF 150"},
      {none, read_user_mphi_sets, h + "1\n1 26\n",
       "USER MOMENT-CURVATURE SETS: SET 1: NUMBER OF CURVES = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_user_mphi_sets, h + "1\n1 1\n0\n400 400\n",
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 1: NUMBER OF POINTS = 400 EXCEEDS THE CAPACITY OF 399"},
      {none, read_user_mphi_sets, h + "1\n1 1\n0\n0 2\n1 1\n",
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 1 POINT 2: LINE 7: END OF FILE BEFORE ITEM 1"},
      {none, read_user_mphi_sets, h + "1\n1 2\n0\n0 2\n0 0\n1 1\n0\n0 2\n0 0\n1 1\n",
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 2: AXIAL LOAD NOT ABOVE THAT OF CURVE 1"},
      {none, read_user_mphi_sets, h + "1\n1 2\n50\n0 2\n0 0\n1 1\n-50\n0 2\n0 0\n1 1\n",
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 2: AXIAL LOAD NOT ABOVE THAT OF CURVE 1"},
      {none, read_user_mphi_sets, h + "1\n1 1\n0\n0 3\n0 0\n1 0.002\n2 0.001\n",
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 1 POINT 3: CURVATURE NOT ABOVE THAT OF POINT 2"},
      {none, read_user_mphi_sets, h + "1\n1 1\n0\n0 2\n0 0\n1 0\n",
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 1 POINT 2: CURVATURE NOT ABOVE THAT OF POINT 1"},
      {none, read_mphi_families, h + "1\n1 1\n1\n2\n0 2\n0 0.1\n0 0.1\n",
       "MOMENT-CURVATURE FAMILY 1: SET 1 CURVE 1 POINT 2: CURVATURE NOT ABOVE THAT OF POINT 1"},
      {none, read_mphi_families, h + "1\n1 0\n1 2\n" + family_curve(false, false, 2, 0) + family_curve(false, false, 2, 0),
       "MOMENT-CURVATURE FAMILY 1: SET 1 SECOND AXIS CURVE 2: AXIAL LOAD NOT ABOVE THAT OF CURVE 1"},
      {none, read_mphi_families, h + "101\n",
       "MOMENT-CURVATURE FAMILY 1: NUMBER OF SETS = 101 EXCEEDS THE CAPACITY OF 100"},
      {none, read_mphi_families, h + "2\n",
       "MOMENT-CURVATURE FAMILY 1: NUMBER OF SETS (ONE PER CROSS SECTION) = 2 IS OUTSIDE 0 TO 1"},
      {none, read_mphi_families, h + "1\n1 26\n",
       "MOMENT-CURVATURE FAMILY 1: SET 1: NUMBER OF CURVES = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_mphi_families, h + "1\n1 1\n1\n2\n0 400\n",
       "MOMENT-CURVATURE FAMILY 1: SET 1 CURVE 1: NUMBER OF POINTS = 400 EXCEEDS THE CAPACITY OF 399"},
      {none, read_mphi_families, h + "1\n1 0\n1 26\n",
       "MOMENT-CURVATURE FAMILY 1: SET 1 SECOND AXIS: NUMBER OF CURVES = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_mphi_families, f1 + h + "0\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1): FAMILY-2 SET = 1 REFERS TO NOTHING DEFINED"},
      {none, read_mphi_families, f1 + h + "1\n1 0\n1 0\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1): NUMBER OF CURVES (FAMILY 1 HAS 1) = 0 IS OUTSIDE 1 TO 25"},
      {none, read_mphi_families, f1 + h + "1\n1 1\n100\n7\n4\n0 3\n1 1\n2 2\n3 3\n1 0\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1) CURVE 1: FIRST INDEX = 4 IS OUTSIDE 1 TO 3"},
      {[] { KNSYM = 1; NDIMEN = 2; }, read_mphi_families,
       h + "1\n1 1\n" + family_curve(false, true, 3, 0) + h + "1\n1 1\n100\n7\n-1\n2\n0\n0 3\n1 1\n2 2\n3 3\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1) CURVE 1: SECOND INDEX = 0 IS OUTSIDE 1 TO 3"},
      // The index names the yield point of the bilinear form: the curve's
      // origin (moment 0) left every point of a run singular. The section
      // is named with its name, and the axis.
      {[] { NDIMEN = 2; XSNAME(1, 1).set("RC SHAFT 1200"); }, read_mphi_families,
       h + "1\n1 1\n" + family_curve(false, false, 3, 0) + h + "1\n1 1\n0\n0\n1\n0 3\n0 0\n3900 0.005\n3900 0.06\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1 'RC SHAFT 1200') CURVE 1: FIRST INDEX = 1 NAMES POINT 1, OF "
       "MOMENT 0: THE INDEX NAMES THE YIELD POINT, THROUGH WHICH THE BILINEAR FORM IS READ (A POINT OF MOMENT 0 LEAVES "
       "THE SECTION NO BENDING STIFFNESS)"},
      {none, read_mphi_families,
       h + "1\n1 1\n" + family_curve(false, false, 3, 0) + "1 1\n" + family_curve(false, false, 3, 0) + h +
           "1\n1 1\n" + family_curve(true, false, 3, 0) + "1 1\n0\n0\n2\n0 3\n0 0\n0 0.005\n3900 0.06\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1) SECOND AXIS CURVE 1: FIRST INDEX = 2 NAMES POINT 2, OF MOMENT 0"
       ": THE INDEX NAMES THE YIELD POINT, THROUGH WHICH THE BILINEAR FORM IS READ (A POINT OF MOMENT 0 LEAVES THE "
       "SECTION NO BENDING STIFFNESS)"},
      {[] { KNSYM = 1; NDIMEN = 2; }, read_mphi_families,
       h + "1\n1 1\n" + family_curve(false, true, 3, 0) + h + "1\n1 1\n100\n7\n-1\n1\n2\n0 3\n-5 -1\n0 0\n5 1\n",
       "MOMENT-CURVATURE FAMILY 2: SET 1 (CROSS SECTION 1) CURVE 1: SECOND INDEX = 2 NAMES POINT 2, OF MOMENT 0: THE "
       "INDEX NAMES THE YIELD POINT, THROUGH WHICH THE BILINEAR FORM IS READ (A POINT OF MOMENT 0 LEAVES THE SECTION NO "
       "BENDING STIFFNESS)"},
      {none, read_reduction_factors, h + "101\n", "REDUCTION FACTORS: NRFLS = 101 EXCEEDS THE CAPACITY OF 100"},
      {none, read_reduction_factors, h + "1\n1 51\n",
       "REDUCTION FACTORS: SET 1: NUMBER OF POINTS = 51 EXCEEDS THE CAPACITY OF 50"},
      {none, read_soil_movement_profile, h + "26\n",
       "SOIL-MOVEMENT PROFILE: NSMPT = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_soil_movement_profile, h + "1\n0 1 X\n",
       "SOIL-MOVEMENT PROFILE: POINT 1: LINE 3, ITEM 3: 'X' IS NOT A REAL NUMBER"},
      {none, read_plot_selection, h + "0 0 0\n", "PLOT SELECTION: NPLCRV = 0: AT LEAST ONE INTERVAL IS NEEDED"},
      {none, read_plot_selection, h + "-2 0 0\n", "PLOT SELECTION: NPLCRV = -2 IS NEGATIVE"},
      {none, read_plot_selection, h + "5 1 0\n26\n",
       "PLOT SELECTION: NPLDEP(3) = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_plot_selection, h + "5 0 1\n26\n",
       "PLOT SELECTION: SECOND LIST COUNT = 26 EXCEEDS THE CAPACITY OF 25"},
      {none, read_plot_selection, "", "PLOT SELECTION: LINE 1: END OF FILE BEFORE THE SECTION HEADER"},
  };
  // The expected message traces a failing case; each case starts from a fresh Sections, so none
  // sees what another read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Sections s(c.text);
    c.options();
    int32_t st = 0;
    c.read(st);
    EXPECT_EQ(st, status::kInputError);
    // For the bilinear index, points count from 1: index 1 names (0, 0), and a yield point of
    // moment 0 is refused with the section's name when XSNAME holds one.
    EXPECT_EQ(INPERR, c.message);
  }
}

// A second run in the same process starts from the empty tables, whatever
// the first one read.
TEST_F(ReadCurves, ClearingForgetsThePreviousRun) {
  // Fills the family, user moment-curvature and plot tables from one file, read in the order the
  // sections appear, with one status shared across the three reads.
  Sections s("* F1\n1\n1 1\n" + family_curve(false, false, 3, 0) + "1 1\n" + family_curve(false, false, 2, 0) +
             "* F2\n1\n1 1\n" + family_curve(true, false, 3, 0) + "1 1\n" + family_curve(true, false, 3, 0) +
             "* J\n1\n1 1\n0\n0 2\n5 5\n6 6\n* PLOT\n3 1 0\n1\n9.5\n");
  int32_t st = 0;
  read_mphi_families(st);
  read_user_mphi_sets(st);
  read_plot_selection(st);
  ASSERT_EQ(st, 0) << INPERR;
  // The tables really hold data before the clear: 3e-4 is the third point of family 2's
  // second-axis curve.
  ASSERT_EQ(MC2K2(1, 1, 3), 3e-4);
  clear_curve_tables();
  // Every count, including the curve counts kept at index 0 below, returns to 0.
  EXPECT_EQ(NMC1 + NMC2 + NMPSET + NPYPRT + NPLCRV, 0);
  EXPECT_EQ(MC1NP(1, 0) + MC1NP(1, 1) + MC2NP2(1, 1) + NMPUP(1, 1), 0);
  // Stored values go too, not only the counts: these had been 30, 20, 3e-4, 2, 6 and 9.5.
  EXPECT_EQ(MC1M(1, 1, 3), 0.0);
  EXPECT_EQ(MC1M2(1, 1, 2), 0.0);
  EXPECT_EQ(MC2K2(1, 1, 3), 0.0);
  EXPECT_EQ(MC2IX(1, 1, 1), 0);
  EXPECT_EQ(MPUM(1, 1, 2), 0.0);
  EXPECT_EQ(NPLDEP(1), 0);
  EXPECT_EQ(PYYLST(1), 0.0);
}

}  // namespace
}  // namespace torva
