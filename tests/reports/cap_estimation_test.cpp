// Cap-stiffness estimation reports against text written by hand: the point
// heading and flexibility tables, the estimation heading, the stiffness
// report of a flexibility whose inverse is exact in binary (powers of two),
// in US kips and in SI; the missing marker, a singular level, and damaged
// scratch files ending in status 38.
#include "reports/cap_estimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "base/status.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/report_capture.h"
#include "run/run.h"
#include "temp_path.h"

namespace torva {
namespace {

using Lines = std::vector<std::string>;

// Builds a run of n blanks; the expected report lines are assembled from these so that each
// fixed-width column can be counted against the layout.
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }
// If s is empty or all blanks, find_last_not_of returns npos, and npos + 1 wraps to 0, so erase(0)
// leaves an empty string; "  x  " becomes "  x".
std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// Both sides of every comparison drop trailing blanks, so expected lines must be trimmed too, as
// rtrim(zeros8) and rtrim(z18) are below.
Lines trimmed(Lines ls) {
  for (std::string& l : ls) l = rtrim(l);
  return ls;
}

const int32_t kUnits[] = {kUnitRuntime,  kUnitCapK1,  kUnitCapK2,     kUnitResults2,
                          kUnitResults, kUnitSummary, kUnitCaseStatus};

class CapEstimation : public ::testing::Test {
 protected:
  void SetUp() override {
    FILERR.clear();
    fio::take_file_faults();
    // The scratch files are the capture's own files of units 11 and 12.
    FCAPK1 = test::temp_path("unit11.txt");
    FCAPK2 = test::temp_path("unit12.txt");
  }
  // Sets the units back to system 1, no kips and three dimensions, so a test that switched to SI,
  // kips or a plane case leaves nothing behind.
  void TearDown() override {
    FILERR.clear();
    fio::take_file_faults();
    test::set_units(1, 0, 3);
  }
  // Each call makes a new capture over the seven report units; the tests compare whole line lists
  // per case, so they rely on each capture holding only what was written after it was made.
  static test::ReportCapture capture() {
    return test::ReportCapture({kUnitRuntime, kUnitCapK1, kUnitCapK2, kUnitResults2, kUnitResults,
                                kUnitSummary, kUnitCaseStatus});
  }
};

// Point 1 (force X) of a three-dimensional case, two levels: the first
// without a solution, the second under 2000 with U = (0.5, 0, 0, 0, 0, 0.03).
TEST_F(CapEstimation, PointHeadingAndTablesInKipsAndSi) {
  // iunits and kkips go to set_units; force and len are the unit labels as printed; P, s1 and s6
  // are the printed load and the S11 and S61 coefficients.
  struct Case {
    int32_t iunits, kkips;
    const char *force, *len, *P, *s1, *s6;
  };
  // Worked numbers: S11 = 0.5 / 2000 = 2.5E-04 and S61 = 0.03 / 2000 = 1.5E-05; in kips the load
  // prints as 2.00000 and the coefficients as 0.25000 and 0.0150000.
  const Case cases[] = {
      // Kips: the load /1000, the coefficients x1000; F the three-character label.
      {1, 1, "KIP", "IN", "        2.00000", "        0.25000", "      0.0150000"},
      {2, 0, " KN", " M", "        2000.00", "    2.50000E-04", "    1.50000E-05"},
  };
  // Zero fields of the 15-wide results tables and the 18-wide second results file.
  const std::string z15 = "        0.00000", z18 = "        0.00000000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iunits);
    test::set_units(c.iunits, c.kkips, 3);
    auto cap = capture();
    const double pref[6] = {2000.0, 0, 0, 0, 0, 0};
    // Starting at -1 means the check below proves that CAPDHD wrote the flag, and did not just
    // leave it as it was.
    int32_t skip = -1;
    CAPDHD(2, 1, 3, 2, 6, pref, skip);
    EXPECT_EQ(skip, 0);
    const double U[6] = {0.5, 0, 0, 0, 0, 0.03};
    // Level 1 gets no solution: it becomes the NO CONVERGENCE row in both tables and the -1 row of
    // the second results file.
    CAPWNS(1, 1, 6);
    CAPWSV(2, 2000.0, U, 6);
    // kopn12 goes in as 1 and must come back as 0, as the checks below require.
    int32_t kopn12 = 1, st = 0;
    CAPETB(2, 1, 2, 3, 6, kopn12, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(kopn12, 0);

    const std::string L = c.len, F = c.force;
    const std::string fail = sp(9) + "1" + sp(5) + "NO CONVERGENCE ON PILE CAP";
    // The coefficient row of level 2 is U / P: S11 and S61 carry values, and S21 to S51 are zero
    // because U is zero there.
    const std::string srow = sp(9) + "2" + c.s1 + z15 + z15 + z15 + z15 + c.s6;
    // Translational coefficients are length per force and rotational ones radians per force, three
    // of each.
    const std::string units = sp(16) + L + "/" + F + sp(9) + L + "/" + F + sp(9) + L + "/" + F +
                              sp(8) + "RAD/" + F + sp(8) + "RAD/" + F + sp(8) + "RAD/" + F;
    const Lines r16 = {
        "",
        "     DOF   : 1 (FORCE X)",
        "",
        "         N     FORCE," + F,
        sp(15) + "DISP X," + L + sp(6) + "DISP Y," + L + sp(6) + "DISP Z," + L + sp(6) +
            "ROT X,RAD" + sp(6) + "ROT Y,RAD" + sp(6) + "ROT Z,RAD",
        fail,
        sp(9) + "2" + c.P,
        sp(10) + "        0.50000" + z15 + z15 + z15 + z15 + "      0.0300000",
        "",
        "         N" + sp(9) + "S11" + sp(12) + "S21" + sp(12) + "S31" + sp(12) + "S41" + sp(12) +
            "S51" + sp(12) + "S61",
        units,
        fail,
        srow,
    };
    EXPECT_EQ(trimmed(cap.lines(kUnitResults)), r16);
    // The summary file holds only the flexibility table, with wider spacing between the column
    // titles than the results file.
    const Lines r18 = {
        "",
        "     DOF   : 1 (FORCE X)",
        "",
        "         N" + sp(11) + "S11" + sp(15) + "S21" + sp(15) + "S31" + sp(15) + "S41" + sp(15) +
            "S51" + sp(15) + "S61",
        units,
        fail,
        srow,
    };
    EXPECT_EQ(trimmed(cap.lines(kUnitSummary)), r18);
    // Unconverted: the load, U(k), then U(1..6).
    std::string zeros8;
    // The unconverted level row holds eight zero fields: the load, U(k) and U(1..6).
    for (int i = 0; i < 8; ++i) zeros8 += z18 + sp(4);
    // The load prints as 2000.00000 in both unit systems, because this file is not divided by 1000
    // in kips; U(1) = 0.5 appears twice, once as U(k) and once in U(1..6).
    const Lines r14 = {
        "     CAP FLEX., 1, FORCE X",
        sp(8) + "-1" + sp(4) + rtrim(zeros8),
        sp(9) + "2" + sp(4) + "        2000.00000" + sp(4) + "        0.50000000" + sp(4) +
            "        0.50000000" + sp(4) + z18 + sp(4) + z18 + sp(4) + z18 + sp(4) + z18 + sp(4) +
            "      0.0300000000",
    };
    EXPECT_EQ(trimmed(cap.lines(kUnitResults2)), r14);
  }
}

// A level whose point carried half its load is left out as one without
// solution, named in a warning and in both tables with the fraction
// reached; the second results file gives it no load.
TEST_F(CapEstimation, PartialLevelLeftOutAndNamed) {
  test::set_units(2, 0, 3);
  auto cap = capture();
  const double pref[6] = {2000.0, 0, 0, 0, 0, 0};
  int32_t skip = -1;
  CAPDHD(2, 1, 3, 2, 6, pref, skip);
  const double U[6] = {0.5, 0, 0, 0, 0, 0.03};
  // Level 1 reached half its load, which the warning and the row print as 50.00 %.
  CAPWPT(1, 1, 6, 0.5);
  CAPWSV(2, 2000.0, U, 6);
  int32_t kopn12 = 1, st = 0;
  CAPETB(2, 1, 2, 3, 6, kopn12, st);
  EXPECT_EQ(st, 0);
  const std::string left = sp(9) + "1" + sp(5) + "SOLUTION AT    50.00 % OF THE LOAD ONLY: LEFT OUT";
  const std::string warn = "     ** WARNING **  DOF  1, LEVEL   1: SOLUTION AT    50.00 % OF ITS LOAD ONLY";
  // The warning appears once per file; the left-out row appears twice in the results file (load
  // and flexibility tables) but once in the summary file, which holds only the flexibility table.
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    const Lines got = trimmed(cap.lines(u));
    EXPECT_EQ(std::count(got.begin(), got.end(), warn), 1) << u;
    EXPECT_EQ(std::count(got.begin(), got.end(), left), u == kUnitResults ? 2 : 1) << u;
  }
  const Lines run = trimmed(cap.lines(kUnitRuntime));
  EXPECT_EQ(std::count(run.begin(), run.end(), warn), 1);
  // The missing marker of unit 11: the unit column.
  const Lines k1 = trimmed(cap.lines(kUnitCapK1));
  ASSERT_FALSE(k1.empty());
  // The first ten characters of unit 11's first record hold the level as -1, right-aligned.
  EXPECT_EQ(k1.front().substr(0, 10), sp(8) + "-1");
  // No load on the second results file's row of the level.
  const Lines r14 = trimmed(cap.lines(kUnitResults2));
  ASSERT_GE(r14.size(), 2u);
  EXPECT_EQ(r14[1].substr(0, 32), sp(8) + "-1" + sp(4) + "        0.00000000");
}

TEST_F(CapEstimation, SkippedDofAndMomentPointHeadings) {
  test::set_units(2, 0, 3);
  auto cap = capture();
  // The moment Y reference is 1.0e-13, and the check below expects CAPDHD to treat it as zero and
  // skip DOF 5.
  const double pref[6] = {100.0, 0, 0, 0, 1.0e-13, 0};
  int32_t skip = -1;
  CAPDHD(2, 5, 3, 2, 6, pref, skip);
  EXPECT_EQ(skip, 1);
  const Lines r16 = {"", "     DOF   : 5 (MOMENT Y)", "",
                     "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO"};
  EXPECT_EQ(trimmed(cap.lines(kUnitResults)), r16);
  EXPECT_EQ(trimmed(cap.lines(kUnitSummary)), r16);
  // The case-status unit gets a pair of lines for each of the two levels, both naming DOF 5.
  const Lines r19 = {"      DOF :     5 POINT :     1",
                     "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO",
                     "      DOF :     5 POINT :     2",
                     "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO"};
  EXPECT_EQ(trimmed(cap.lines(kUnitCaseStatus)), r19);
  const Lines r14 = {"     CAP FLEX., 5, MOMENT Y", "        -1            0.00000000",
                     "        -2            0.00000000"};
  EXPECT_EQ(trimmed(cap.lines(kUnitResults2)), r14);
  // The unit column of DOF 5 under the missing marker, one per level.
  const std::string z = "     0.0000000" + sp(7);
  const std::string row = z + z + z + z + "     1.0000000" + sp(7) + z;
  EXPECT_EQ(trimmed(cap.lines(kUnitCapK1)),
            (Lines{rtrim("        -1  " + row), rtrim("        -2  " + row)}));

  // A moment point of a plane case: the heading of DOF 3 and its tables.
  test::set_units(1, 0, 2);
  auto cap2 = capture();
  const double pref2[6] = {0, 0, 5.0e5, 0, 0, 0};
  // skip still holds 1 from the DOF 5 call, so the check below shows that CAPDHD reset it to 0.
  CAPDHD(2, 3, 2, 1, 3, pref2, skip);
  EXPECT_EQ(skip, 0);
  const double U[3] = {0.0, 0.25, 0.5};
  CAPWSV(1, 5.0e5, U, 3);
  int32_t kopn12 = 1, st = 0;
  CAPETB(2, 3, 1, 2, 3, kopn12, st);
  EXPECT_EQ(st, 0);
  const std::string z14 = "       0.00000";
  // Worked numbers: S23 = 0.25 / 5.0e5 = 5.0E-07 and S33 = 0.5 / 5.0e5 = 1.0E-06; S13 is zero, and
  // labels are LBS-IN without kips scaling.
  const Lines p16 = {
      "",
      "     DOF   : 3 (MOMENT Z)",
      "",
      "         N     MOMENT,LBS-IN   VERT. DISP,IN    HOR. DISP Y,IN    ROTATION Z,RAD",
      "         1" + sp(7) + "   5.00000E+05",
      sp(29) + z14 + sp(4) + "       0.25000" + sp(4) + "       0.50000",
      "",
      "         N" + sp(11) + "S13" + sp(15) + "S23" + sp(15) + "S33",
      sp(19) + "IN/IN-LBS" + sp(9) + "IN/IN-LBS" + sp(8) + "RAD/IN-LBS",
      "         1" + sp(7) + z14 + sp(4) + "   5.00000E-07" + sp(4) + "   1.00000E-06",
  };
  EXPECT_EQ(trimmed(cap2.lines(kUnitResults)), p16);
}

TEST_F(CapEstimation, EstimationHeading) {
  struct Case {
    int32_t iunits, ndim, basis;
    Lines want;
  };
  const std::string FL = "LBS/IN", FR = "LBS/RAD", FLR = "LBS-IN/RAD";
  // Basis 0 prints TOTAL APPLIED LOAD and basis 1 TARGET DEFLECTION. Three dimensions give six DOF
  // columns, a plane gives three; stiffness rows for forces carry force/length and force/rad, rows
  // for moments carry force and force-length/rad. SI labels keep their leading blank.
  const Case cases[] = {
      {1, 3, 0,
       {"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "     - BASED ON TOTAL APPLIED LOAD", "",
        "    UNITS, LOAD AND DISP",
        "   LOAD" + sp(3) + sp(6) + "LBS" + sp(12) + "LBS" + sp(12) + "LBS" + sp(10) + "LBS-IN" +
            sp(9) + "LBS-IN" + sp(9) + "LBS-IN",
        "   DISP" + sp(3) + sp(6) + "IN" + sp(13) + "IN" + sp(13) + "IN" + sp(13) + "RAD" + sp(12) +
            "RAD" + sp(12) + "RAD",
        "", "    UNITS, STIFFNESS",
        "    DOF          1              2              3              4              5    "
        "          6",
        "      1       " + FL + sp(9) + FL + sp(9) + FL + sp(9) + FR + sp(8) + FR + sp(8) + FR,
        "      2       " + FL + sp(9) + FL + sp(9) + FL + sp(9) + FR + sp(8) + FR + sp(8) + FR,
        "      3       " + FL + sp(9) + FL + sp(9) + FL + sp(9) + FR + sp(8) + FR + sp(8) + FR,
        "      4         LBS" + sp(12) + "LBS" + sp(12) + "LBS" + sp(8) + FLR + sp(5) + FLR +
            sp(5) + FLR,
        "      5         LBS" + sp(12) + "LBS" + sp(12) + "LBS" + sp(8) + FLR + sp(5) + FLR +
            sp(5) + FLR,
        "      6         LBS" + sp(12) + "LBS" + sp(12) + "LBS" + sp(8) + FLR + sp(5) + FLR +
            sp(5) + FLR}},
      {2, 2, 1,
       {"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "     - BASED ON TARGET DEFLECTION", "",
        "    UNITS, LOAD AND DISP",
        "   LOAD" + sp(3) + sp(6) + " KN" + sp(12) + " KN" + sp(10) + " KN- M",
        "   DISP" + sp(3) + sp(6) + " M" + sp(13) + " M" + sp(13) + "RAD", "",
        "    UNITS, STIFFNESS", "    DOF          1              2              3",
        "      1        KN/ M" + sp(9) + " KN/ M" + sp(9) + " KN/RAD",
        "      2        KN/ M" + sp(9) + " KN/ M" + sp(9) + " KN/RAD",
        "      3          KN" + sp(12) + " KN" + sp(8) + " KN- M/RAD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ndim);
    test::set_units(c.iunits, 0, c.ndim);
    auto cap = capture();
    CAPSHD(c.basis, c.ndim);
    EXPECT_EQ(trimmed(cap.lines(kUnitResults)), c.want);
    EXPECT_EQ(trimmed(cap.lines(kUnitSummary)), c.want);
    // The second results file and the runtime file get only the title, the runtime file after a
    // blank line.
    EXPECT_EQ(trimmed(cap.lines(kUnitResults2)), Lines{"     * PILE CAP STIFFNESS ESTIMATION *"});
    EXPECT_EQ(trimmed(cap.lines(kUnitRuntime)),
              (Lines{"", "     * PILE CAP STIFFNESS ESTIMATION *"}));
  }
}

// Flexibility columns in powers of two, so that the inverse is exact:
// X and rotation Y coupled, [2^-9 2^-10; 2^-10 2^-10], inverse
// [1024 -1024; -1024 2048]; Z 2^-11 (2048), rotation X 2^-12 (4096),
// rotation Z 2^-8 (256). DOF 2 carries no load; DOF 4 has no solution at
// level 2. Every column is measured under a load of 1.
void write_columns() {
  // Exact powers of two keep the inverse exact, so the printed stiffness strings can be compared
  // character by character; the empty braces zero the DOF 2 column.
  const double p9 = 0.001953125, p10 = 0.0009765625;
  const double cols[6][6] = {{p9, 0, 0, 0, p10, 0}, {},
                             {0, 0, 0.00048828125, 0, 0, 0},
                             {0, 0, 0, 0.000244140625, 0, 0},
                             {p10, 0, 0, 0, p10, 0},
                             {0, 0, 0, 0, 0, 0.00390625}};
  // The zero reference on DOF 2 makes CAPDHD set skip, so no columns are written for it.
  const double pref[6] = {1, 0, 1, 1, 1, 1};
  for (int32_t k = 1; k <= 6; ++k) {
    int32_t skip = 0;
    CAPDHD(2, k, 3, 2, 6, pref, skip);
    if (skip == 1) continue;
    for (int32_t l = 1; l <= 2; ++l) {
      if (k == 4 && l == 2)
        CAPWNS(l, k, 6);
      else
        CAPWSV(l, 1.0, cols[k - 1], 6);
    }
  }
}

TEST_F(CapEstimation, StiffnessReportInKipsAndSi) {
  struct Case {
    int32_t iunits, kkips;
    const char *F, *L;
    const char *k11, *k15, *k33, *k44, *k55, *k66;
  };
  // K11 = 1024, K15 = -1024, K55 = 2048, K33 = 1 / 2^-11 = 2048, K44 = 4096 and K66 = 256; in kips
  // each is divided by 1000, so 256 prints as 0.25600.
  const Case cases[] = {
      {1, 1, "KIP", "IN", "        1.02400", "       -1.02400", "        2.04800", "        4.09600",
       "        2.04800", "        0.25600"},
      {2, 0, " KN", " M", "        1024.00", "       -1024.00", "        2048.00", "        4096.00",
       "        2048.00", "        256.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iunits);
    test::set_units(c.iunits, c.kkips, 3);
    auto cap = capture();
    write_columns();
    // Only the report's own lines: start the results file afresh.
    fio::close_unit(kUnitResults);
    fio::open_unit(kUnitResults, test::temp_path("unit16.txt"), fio::Mode::kWrite);
    // Per-level factors, printed after N in each level's block.
    const double est[2] = {0.5, 1.0};
    int32_t st = 0;
    // The second argument 0 selects the full matrix form (1 selects the diagonal form in the next
    // test); two levels of six DOFs.
    CAPSTR(1, 0, 2, 6, 6, est, st);
    ASSERT_EQ(st, 0);
    // After the report, unit 11 is expected to be closed.
    EXPECT_FALSE(fio::unit_open(kUnitCapK1));

    // B is a blank 15-wide cell for a coefficient that was not estimated; z is a printed zero.
    const std::string F = c.F, L = c.L, B = sp(15), z = "        0.00000";
    const std::string FL = F + "/" + L, FR = F + "/RAD", FLR = F + "-" + L + "/RAD";
    const std::string head =
        "    DOF          1              2              3              4              5    "
        "          6";
    auto tr = [&](const char* i) {
      return std::string("      ") + i + "       " + FL + sp(9) + FL + sp(9) + FL + sp(9) + FR +
             sp(8) + FR + sp(8) + FR;
    };
    auto rr = [&](const char* i) {
      return std::string("      ") + i + sp(9) + F + sp(12) + F + sp(12) + F + sp(8) + FLR +
             sp(5) + FLR + sp(5) + FLR;
    };
    // A DOF that was not estimated shows 1.00000 on its diagonal even in kips, matching the
    // warning text.
    const std::string one = "        1.00000";
    // Level 1: DOF 2 blank off its diagonal; level 2: DOFs 2 and 4.
    auto matrix = [&](bool miss4) {
      const std::string k44 = miss4 ? one : c.k44, b4 = miss4 ? B : z;
      return Lines{head,
                   "      1" + std::string(c.k11) + B + z + b4 + c.k15 + z,
                   "      2" + B + one + B + B + B + B,
                   "      3" + z + B + c.k33 + b4 + z + z,
                   "      4" + b4 + B + b4 + k44 + b4 + b4,
                   "      5" + std::string(c.k15) + B + z + b4 + c.k55 + z,
                   "      6" + z + B + z + b4 + z + c.k66};
    };
    Lines want = {"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "", "    UNITS", head,
                  tr("1"), tr("2"), tr("3"), rr("4"), rr("5"), rr("6")};
    // Each level block lists the missing components in the warning: K22 at level 1, then K22 and
    // K44 at level 2.
    for (int32_t n = 1; n <= 2; ++n) {
      want.push_back("");
      want.push_back(n == 1 ? "       N:    1  FACTOR :    0.5000" : "       N:    2  FACTOR :    1.0000");
      for (const std::string& l : matrix(n == 2)) want.push_back(rtrim(l));
      want.push_back("");
      want.push_back(std::string("     WARNING : STIFFNESS VALUES FOR COMPONENT(S): ") +
                     (n == 1 ? "K22" : "K22, K44"));
      want.push_back("     WERE NOT ESTIMATED SINCE THERE WAS NO CONVERGENCE ON PILE CAP OR APPLIED "
                     "FORCE AT CAP IS ZERO");
      want.push_back("     VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)");
      want.push_back("");
    }
    EXPECT_EQ(trimmed(cap.lines(kUnitResults)), want);
    // The second results file: unconverted, a missing coefficient as 0.
    const Lines r14 = trimmed(cap.lines(kUnitResults2));
    auto has = [&](const std::string& l) {
      for (const std::string& x : r14)
        if (x == l) return true;
      return false;
    };
    const std::string z18 = "        0.00000000    ";
    // The diagonal row keeps 1024 and 256 unscaled even in the kips case, with 1.0 for K22.
    EXPECT_TRUE(has(sp(14) + "        1024.00000    " + "        1.00000000    " +
                    "        2048.00000    " + "        4096.00000    " + "        2048.00000    " +
                    "        256.000000"));
    // The level 2 row holds 1.0 in its second field and zeros in the rest: missing coefficients
    // are written as 0, not as blanks.
    EXPECT_TRUE(has(sp(9) + "2" + sp(4) + z18 + "        1.00000000    " + z18 + z18 + z18 +
                    rtrim(z18)));
  }
}

TEST_F(CapEstimation, DiagonalSwitchAndMeasuredUnitFlexibility) {
  // A plane case whose vertical flexibility is measured as exactly 1.0: a
  // value, not a missing column. Diagonal form: K(i, i) = 1 / S(i, i).
  test::set_units(1, 0, 2);
  auto cap = capture();
  // Worked numbers for the diagonal form: 1 / 1.0 = 1, 1 / 0.25 = 4 and 1 / 0.125 = 8; in the full
  // form, rows 1 and 2 give 1 × 0.25 − 0.5 × 0.5 = 0.
  const double cols[3][3] = {{1.0, 0.5, 0}, {0.5, 0.25, 0}, {0, 0, 0.125}};
  for (int32_t k = 1; k <= 3; ++k) CAPWSV(1, 1.0, cols[k - 1], 3);
  fio::close_unit(kUnitResults);
  fio::open_unit(kUnitResults, test::temp_path("unit16.txt"), fio::Mode::kWrite);
  const double est[1] = {1.0};
  int32_t st = 0;
  CAPSTR(1, 1, 1, 3, 6, est, st);
  ASSERT_EQ(st, 0);
  const Lines want = {"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "", "    UNITS",
                      sp(20) + "K11" + sp(15) + "K22" + sp(15) + "K33",
                      sp(18) + "LBS/IN" + sp(12) + "LBS/IN" + sp(10) + "LBS-IN/RAD", "",
                      "       N:    1  FACTOR :    1.0000",
                      sp(20) + "K11" + sp(15) + "K22" + sp(15) + "K33",
                      sp(24) + "       1.00000" + sp(4) + "       4.00000" + sp(4) +
                          "       8.00000"};
  EXPECT_EQ(trimmed(cap.lines(kUnitResults)), want);

  // The full form of the same columns is singular (rows 1 and 2 are
  // proportional): no number is printed for the level.
  test::set_units(1, 0, 2);
  auto cap2 = capture();
  for (int32_t k = 1; k <= 3; ++k) CAPWSV(1, 1.0, cols[k - 1], 3);
  CAPSTR(1, 0, 1, 3, 6, est, st);
  ASSERT_EQ(st, 0);
  const Lines tail = {"", "       N:    1  FACTOR :    1.0000",
                      "     FLEXIBILITY MATRIX SINGULAR - STIFFNESS NOT AVAILABLE"};
  const Lines got = trimmed(cap2.lines(kUnitResults));
  ASSERT_GE(got.size(), tail.size());
  // Only the last three lines are checked: the level header and the singular message, with no
  // number printed.
  EXPECT_EQ(Lines(got.end() - 3, got.end()), tail);
  const Lines g14 = trimmed(cap2.lines(kUnitResults2));
  EXPECT_EQ(g14.back(), "     FLEXIBILITY MATRIX SINGULAR - STIFFNESS NOT AVAILABLE");
}

TEST_F(CapEstimation, DamagedScratchFilesEndTheRun) {
  test::set_units(1, 0, 3);
  struct Case {
    const char* what;
    bool unit12;
    Lines file;
    const char* why;
  };
  // Unit 11 of a plane case with one level: three records of three values.
  // Unit 12 of a plane point with one level: four values, then three.
  auto rec = [](int32_t step, fio::Args v) {
    std::vector<fio::Arg> a{fio::Arg(step)};
    a.insert(a.end(), v.begin(), v.end());
    std::string t = fio::format_text_list("(5X,I5,2X,7(1PG18.8,3X))", a);
    return t.substr(0, t.find('\n'));
  };
  const std::string v3 = rec(1, {1.0, 0.5, 0.25}), v4 = rec(1, {1.0, 0.5, 0.25, 0.125});
  std::string garbled = v3;
  // The character three places after the start of "0.5" turns into 'x', so the field can no longer
  // be read as a number.
  garbled[garbled.find("0.5") + 3] = 'x';
  // Unit 11 of a plane case with one level needs three records with step 1. Unit 12 needs a
  // four-value record first, so a three-value record there is short at record 1.
  const Case cases[] = {
      {"record missing", false, {v3, v3}, "RECORD 3: END OF FILE"},
      {"short record", false, {v3, v3.substr(0, 40), v3}, "RECORD 2: SHORT RECORD"},
      {"garbled field", false, {v3, garbled, v3}, "RECORD 2: DAMAGED RECORD"},
      {"another level", false, {v3, v3, rec(2, {1.0, 0.5, 0.25})},
       "RECORD 3: RECORD OF ANOTHER LEVEL"},
      {"point record missing", true, {v4}, "RECORD 2: END OF FILE"},
      {"point short record", true, {v3, v3}, "RECORD 1: SHORT RECORD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_units(1, 0, 2);
    auto cap = capture();
    const int32_t unit = c.unit12 ? kUnitCapK2 : kUnitCapK1;
    // The unit is closed before the file is rewritten, so the report reads the damaged text
    // written here.
    fio::close_unit(unit);
    {
      std::ofstream out(c.unit12 ? FCAPK2 : FCAPK1);
      for (const std::string& l : c.file) out << l << '\n';
    }
    // FILERR is cleared again so the compared text comes only from this case's read.
    FILERR.clear();
    int32_t st = 0;
    const double est[1] = {1.0};
    if (c.unit12) {
      int32_t kopn12 = 1;
      CAPETB(2, 1, 1, 2, 3, kopn12, st);
      EXPECT_EQ(kopn12, 0);
      EXPECT_EQ(trimmed(cap.lines(kUnitResults)), Lines{});
    } else {
      CAPSTR(1, 0, 1, 3, 6, est, st);
      // The title only: no table of a file that cannot be trusted.
      EXPECT_EQ(trimmed(cap.lines(kUnitResults)),
                (Lines{"", "", "     * PILE CAP STIFFNESS ESTIMATION *"}));
    }
    // Every damaged file ends the run with the run-file error status; FILERR names the file, the
    // record and the reason, and the unit is left closed.
    EXPECT_EQ(st, status::kRunFileError);
    EXPECT_EQ(FILERR, "CANNOT READ " + (c.unit12 ? FCAPK2 : FCAPK1) + ", " + c.why);
    EXPECT_FALSE(fio::unit_open(unit));
  }
}

}  // namespace
}  // namespace torva
