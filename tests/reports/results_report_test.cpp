// Results report of a point and the envelopes (Table M): a three-pile
// three-dimensional group in kips, its tables filled directly with chosen
// values, every line compared with text worked by hand from the layouts
// (the fixed or exponent form and the decimals of each value are chosen by
// hand from the magnitude rule of the real field writer; the helpers below
// only right-align those texts in their fields).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/control.h"
#include "fio/units.h"
#include "input/sections.h"
#include "reports/envelopes.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/solve3d.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Units the report writes.
constexpr int32_t kReportUnits[] = {kUnitPileScratch, kUnitResults2, kUnitResults, kUnitSummary,
                                    kUnitCaseStatus, kUnitSummaryScratch};

// Pile-top values of one pile: 6 displacements, 6 reactions (pounds,
// inches), the stress (psi); the pile-axes set is the negated global set.
struct PileTop {
  double v[13];
};
constexpr PileTop kTop[3] = {
    {{0.25, -0.5, 0.75, 0.0025, -0.0045, 0.0065, 1500, -2500, 3500, 12000, -24000, 36000, 20000}},
    {{0.5, -1.0, 1.5, 0.005, -0.009, 0.013, 3000, -5000, 7000, 24000, -48000, 72000, 40000}},
    {{0.75, -1.5, 2.25, 0.0075, -0.0135, 0.0195, 4500, -7500, 10500, 36000, -72000, 108000, 60000}},
};

// The same values as the report prints them: 13 wide with 4 digits (kips)
// and 15 wide with 8 digits (as held). [pile][value], values 1-13.
const char* const kF13[3][13] = {
    {"0.2500", "-0.5000", "0.7500", "2.5000E-03", "-4.5000E-03", "6.5000E-03", "1.5000", "-2.5000",
     "3.5000", "12.000", "-24.000", "36.000", "20.000"},
    {"0.5000", "-1.0000", "1.5000", "5.0000E-03", "-9.0000E-03", "0.013000", "3.0000", "-5.0000",
     "7.0000", "24.000", "-48.000", "72.000", "40.000"},
    {"0.7500", "-1.5000", "2.2500", "7.5000E-03", "-0.013500", "0.019500", "4.5000", "-7.5000",
     "10.500", "36.000", "-72.000", "108.00", "60.000"},
};
const char* const kF13Neg[3][12] = {
    {"-0.2500", "0.5000", "-0.7500", "-2.5000E-03", "4.5000E-03", "-6.5000E-03", "-1.5000", "2.5000",
     "-3.5000", "-12.000", "24.000", "-36.000"},
    {"-0.5000", "1.0000", "-1.5000", "-5.0000E-03", "9.0000E-03", "-0.013000", "-3.0000", "5.0000",
     "-7.0000", "-24.000", "48.000", "-72.000"},
    {"-0.7500", "1.5000", "-2.2500", "-7.5000E-03", "0.013500", "-0.019500", "-4.5000", "7.5000",
     "-10.500", "-36.000", "72.000", "-108.00"},
};
const char* const kF15[3][13] = {
    {"0.25000000", "-0.50000000", "0.75000000", "2.50000000E-03", "-4.50000000E-03", "6.50000000E-03",
     "1500.00000", "-2500.00000", "3500.00000", "12000.0000", "-24000.0000", "36000.0000", "20000.0000"},
    {"0.50000000", "-1.00000000", "1.50000000", "5.00000000E-03", "-9.00000000E-03", "0.0130000000",
     "3000.00000", "-5000.00000", "7000.00000", "24000.0000", "-48000.0000", "72000.0000", "40000.0000"},
    {"0.75000000", "-1.50000000", "2.25000000", "7.50000000E-03", "-0.0135000000", "0.0195000000",
     "4500.00000", "-7500.00000", "10500.0000", "36000.0000", "-72000.0000", "108000.000", "60000.0000"},
};
const char* const kF15Neg[3][12] = {
    {"-0.25000000", "0.50000000", "-0.75000000", "-2.50000000E-03", "4.50000000E-03", "-6.50000000E-03",
     "-1500.00000", "2500.00000", "-3500.00000", "-12000.0000", "24000.0000", "-36000.0000"},
    {"-0.50000000", "1.00000000", "-1.50000000", "-5.00000000E-03", "9.00000000E-03", "-0.0130000000",
     "-3000.00000", "5000.00000", "-7000.00000", "-24000.0000", "48000.0000", "-72000.0000"},
    {"-0.75000000", "1.50000000", "-2.25000000", "-7.50000000E-03", "0.0135000000", "-0.0195000000",
     "-4500.00000", "7500.00000", "-10500.0000", "-36000.0000", "72000.0000", "-108000.000"},
};

std::string pad(const std::string& s, size_t w) { return std::string(w > s.size() ? w - s.size() : 0, ' ') + s; }
std::string blanks(size_t n) { return std::string(n, ' '); }

// A value line: lead blanks, each field right-aligned in w columns followed
// by gap blanks, the closing blank of the line.
std::string row(size_t lead, size_t w, std::initializer_list<std::string> f, size_t gap = 0) {
  std::string s = blanks(lead);
  for (const std::string& x : f) s += pad(x, w) + blanks(gap);
  return s + " ";
}

void append(Lines& a, const Lines& b) { a.insert(a.end(), b.begin(), b.end()); }

// The pile-top block of the results file for pile number ip with the
// values of data row d (0-based), as the print level 1 writes it.
Lines top_block(int ip, int d) {
  const auto& g = kF13[d];
  const auto& l = kF13Neg[d];
  const std::string dashes = blanks(7) + std::string(39, '-');
  Lines out = {"", "", "       * PILE GROUP *" + pad(std::to_string(ip), 6), "", "",
               "        * PILE TOP DISPLACEMENTS AND REACTIONS *", "", "",
               "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM", dashes, "", "",
               "      DISP. X,IN   DISP. Y,IN   DISP. Z,IN   ROT. X,RAD   ROT. Y,RAD   ROT. Z,RAD",
               row(3, 13, {g[0], g[1], g[2], g[3], g[4], g[5]}), "",
               "      FOR. X,KIP   FOR. Y,KIP   FOR. Z,KIP  MOM X,KIP-IN MOM Y,KIP-IN MOM Z,KIP-IN",
               row(3, 13, {g[6], g[7], g[8], g[9], g[10], g[11]}), "", "     STR,KIP/IN**2",
               row(3, 13, {g[12]}), "", "", "       THE PILE COORDINATE SYSTEM (LOCAL AXES)", dashes, "",
               "", "      DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   ROT. y,RAD   ROT. z,RAD",
               row(3, 13, {l[0], l[1], l[2], l[3], l[4], l[5]}), "",
               "       AXIAL,KIP   LAT. y,KIP   LAT. z,KIP  MOM x,KIP-IN MOM y,KIP-IN MOM z,KIP-IN",
               row(3, 13, {l[6], l[7], l[8], l[9], l[10], l[11]}), "", "     STR,KIP/IN**2",
               row(3, 13, {g[12]})};
  return out;
}

// The pile's block on the second results file, up to the effects heading.
Lines results2_block(int ip, int d) {
  const auto& g = kF15[d];
  const auto& l = kF15Neg[d];
  auto line = [](const auto& v, const std::string& stress) {
    std::string s = blanks(5);
    for (int k = 0; k < 6; ++k) s += pad(v[k], 15) + "  ";
    s += blanks(5);
    for (int k = 6; k < 12; ++k) s += pad(v[k], 15) + "  ";
    return s + pad(stress, 15) + " ";
  };
  return {"* PILE GROUP *" + pad(std::to_string(ip), 6), "       * PILE TOP DISP. AND REACT. GLOBAL",
          line(g, g[12]), "       * PILE TOP DISP. AND REACT. LOCAL", line(l, g[12]),
          "        * EFFECTS FOR LATERALLY LOADED PILE *   "};
}

class ResultsReport : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("torva_rr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    IUNITS = 1;
    KKIPS = 1;
    NDIMEN = 3;
    SETUNITS(1, 1);
    SETLAB(3, 1, 1);
    NPILES = 3;
    NPPROP = 1;
    NINCP(1) = 2;
    HINCP(1) = 120.0;  // 10 ft between nodes
    KAXVAR = 1;
    ICOMB = 0;
    ILCASE = 1;
    NTHUSR = 0;
    NTHPRC(4);  // two threads for the report's regions
    for (int32_t ip = 1; ip <= 3; ++ip) {
      KPROP(ip) = 1;
      KAXCRV(ip) = 0;
      for (int32_t k = 1; k <= 13; ++k) {
        PTCUR1(ip, k) = kTop[ip - 1].v[k - 1];
        PTCUR2(ip, k) = k < 13 ? -kTop[ip - 1].v[k - 1] : 999.0;  // a local stress is never printed
      }
    }
  }
  void TearDown() override {
    NTHPRC(0);
    NTHUSR = 0;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string path(int32_t u) const { return (dir_ / ("unit" + std::to_string(u) + ".txt")).string(); }

  // Runs the report on fresh files and returns the lines of each unit.
  std::vector<Lines> run(int32_t kind, int32_t which) {
    SCRNAM = path(kUnitPileScratch);
    for (const int32_t u : kReportUnits)
      if (u != kUnitPileScratch) EXPECT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite));
    ENVEWR(kind, which);
    for (const int32_t u : kReportUnits) fio::close_unit(u);
    EXPECT_TRUE(fio::take_file_faults().empty());
    std::vector<Lines> out;
    for (const int32_t u : kReportUnits) {
      Lines l;
      std::ifstream in(path(u));
      for (std::string s; std::getline(in, s);) l.push_back(s);
      out.push_back(l);
    }
    return out;
  }
  static const Lines& unit(const std::vector<Lines>& files, int32_t u) {
    for (size_t k = 0; k < std::size(kReportUnits); ++k)
      if (kReportUnits[k] == u) return files[k];
    throw std::logic_error("unit not written by the report");
  }

  fs::path dir_;
};

// ENVEWR(0, 0) at print levels 0, 1 and 2: the second results file gets the
// Table M line and every pile; the results file the pile-top blocks from
// level 1 on; no identification lines, no Table L, no Table M heading on
// the results, summary, status and summary-scratch files.
TEST_F(ResultsReport, PointAtPrintLevels) {
  for (const int32_t level : {0, 1, 2}) {
    SCOPED_TRACE("print level " + std::to_string(level));
    KPRSAV = level;
    NPNSAV = 1;
    const auto files = run(0, 0);

    Lines r2 = {"* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
    Lines r16;
    for (int ip = 1; ip <= 3; ++ip) {
      append(r2, results2_block(ip, ip - 1));
      if (level >= 1) append(r16, top_block(ip, ip - 1));
      if (level >= 2) append(r16, {"", "", "        * EFFECTS FOR LATERALLY LOADED PILE *   ", ""});
    }
    EXPECT_EQ(unit(files, kUnitResults2), r2);
    EXPECT_EQ(unit(files, kUnitResults), r16);
    EXPECT_EQ(unit(files, kUnitCaseStatus), Lines{});
  }
}

// The two load-case envelopes: identification lines, the pile-cap envelope
// (maxima in rows 1-2, minima in rows 3-4) on the results, summary and
// second results files, the Table M headings, then the piles' minimum or
// maximum pile-top values. Pile i's maxima are pile 4-i's values, so a
// block from the wrong table shows.
TEST_F(ResultsReport, LoadCaseEnvelopes) {
  const double Pmax[6] = {250000, 12500, -3000, 60000, -1200000, 2400000};
  const double Umax[6] = {0.35, 0.125, -0.045, 0.0012, -0.0034, 0.056};
  for (int32_t k = 1; k <= 6; ++k) {
    CAPENV(1, k) = Pmax[k - 1];
    CAPENV(2, k) = Umax[k - 1];
    CAPENV(3, k) = -Pmax[k - 1];
    CAPENV(4, k) = -Umax[k - 1];
  }
  for (int32_t ip = 1; ip <= 3; ++ip)
    for (int32_t k = 1; k <= 13; ++k) {
      PTMIN1(ip, k) = kTop[ip - 1].v[k - 1];
      PTMIN2(ip, k) = k < 13 ? -kTop[ip - 1].v[k - 1] : 999.0;
      PTMAX1(ip, k) = kTop[3 - ip].v[k - 1];
      PTMAX2(ip, k) = k < 13 ? -kTop[3 - ip].v[k - 1] : 999.0;
      PTCUR1(ip, k) = PTCUR2(ip, k) = 0.0;
    }
  KENVPR(1) = 1;  // pile heads
  KENVPR(2) = 0;
  KENVPR(3) = 1;

  struct Case {
    int32_t which;
    const char* which_text;
    const char* name;
    // Load and displacement as printed: results file (18 wide, 5 digits),
    // summary file (19 wide, 4 digits), second results file (18 wide, 8 digits).
    Lines p16, u16, p18, u18, p14, u14;
  };
  const Case cases[] = {
      {1, "1", "MINIMUM ENVELOPE",
       {"-250.000", "-12.5000", "3.00000", "-60.0000", "1200.00", "-2400.00"},
       {"-0.35000", "-0.12500", "0.0450000", "-1.20000E-03", "3.40000E-03", "-0.0560000"},
       {"-250.00", "-12.500", "3.0000", "-60.000", "1200.0", "-2400.0"},
       {"-0.3500", "-0.1250", "0.045000", "-1.2000E-03", "3.4000E-03", "-0.056000"},
       {"-250000.000", "-12500.0000", "3000.00000", "-60000.0000", "1200000.00", "-2400000.00"},
       {"-0.35000000", "-0.12500000", "0.0450000000", "-1.20000000E-03", "3.40000000E-03", "-0.0560000000"}},
      {2, "2", "MAXIMUM ENVELOPE",
       {"250.000", "12.5000", "-3.00000", "60.0000", "-1200.00", "2400.00"},
       {"0.35000", "0.12500", "-0.0450000", "1.20000E-03", "-3.40000E-03", "0.0560000"},
       {"250.00", "12.500", "-3.0000", "60.000", "-1200.0", "2400.0"},
       {"0.3500", "0.1250", "-0.045000", "1.2000E-03", "-3.4000E-03", "0.056000"},
       {"250000.000", "12500.0000", "-3000.00000", "60000.0000", "-1200000.00", "2400000.00"},
       {"0.35000000", "0.12500000", "-0.0450000000", "1.20000000E-03", "-3.40000000E-03", "0.0560000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto files = run(1, c.which);
    const Lines ident = {"", "", "", std::string("     LOAD CASE ENV : ") + c.which_text,
                         std::string("     CASE NAME     : ") + c.name};
    auto table_l = [](const Lines& p, const Lines& u, size_t lead, size_t w) {
      return Lines{"", "", "", "     * TABLE L *   COMPUTATION ON PILE CAP", "", "",
                   "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *", "", "",
                   "           VERT. LOAD,KIPS    HOR. LOAD Y,KIPS   HOR. LOAD Z,KIPS",
                   row(lead, w, {p[0], p[1], p[2]}), "",
                   "          MOMENT X ,KIP-IN    MOMENT Y,KIP-IN    MOMENT Z,KIP-IN",
                   row(lead, w, {p[3], p[4], p[5]}), "", "",
                   "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *", "", "",
                   "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN",
                   row(lead, w, {u[0], u[1], u[2]}), "",
                   "          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD",
                   row(lead, w, {u[3], u[4], u[5]}), "", "", "",
                   "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
    };
    Lines r16 = ident, r18 = ident;
    append(r16, table_l(c.p16, c.u16, 8, 18));
    append(r18, table_l(c.p18, c.u18, 5, 19));
    Lines r14 = {std::string("LOAD CASE ENV : ") + c.which_text,
                 "     * TABLE L *   COMPUTATION ON PILE CAP",
                 "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
                 row(0, 18, {c.p14[0], c.p14[1], c.p14[2], c.p14[3], c.p14[4], c.p14[5]}, 5).substr(0, 6 * 23),
                 "* DISPLACEMENT OF PILE CAP AT ORIGIN *",
                 row(0, 18, {c.u14[0], c.u14[1], c.u14[2], c.u14[3], c.u14[4], c.u14[5]}, 5).substr(0, 6 * 23),
                 "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
    for (int ip = 1; ip <= 3; ++ip) {
      const int d = c.which == 1 ? ip - 1 : 3 - ip;
      append(r14, results2_block(ip, d));
      append(r16, top_block(ip, d));
    }
    EXPECT_EQ(unit(files, kUnitResults), r16);
    EXPECT_EQ(unit(files, kUnitResults2), r14);
    const Lines summary = unit(files, kUnitSummary);
    ASSERT_GE(summary.size(), r18.size());
    EXPECT_EQ(Lines(summary.begin(), summary.begin() + static_cast<long>(r18.size())), r18);
    EXPECT_EQ(unit(files, kUnitCaseStatus),
              (Lines{std::string("LOAD CASE ENV : ") + c.which_text, std::string("      ") + c.name,
                     "    1 CALCULATED AND PRINTED"}));
    const Lines scratch30 = unit(files, kUnitSummaryScratch);
    ASSERT_GE(scratch30.size(), 2u);
    EXPECT_EQ(Lines(scratch30.begin(), scratch30.begin() + 2),
              (Lines{"", "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"}));
  }
}

// One or two threads per pile's region: the same files, byte for byte.
TEST_F(ResultsReport, OneAndTwoThreadsWriteTheSameFiles) {
  KPRSAV = 2;
  NPNSAV = 1;
  NTHUSR = 1;
  const auto one = run(0, 0);
  NTHUSR = 0;
  NTHCAS = 1;
  const auto two = run(0, 0);
  EXPECT_EQ(NTHCAS, 2);  // the regions did ask for two threads
  EXPECT_EQ(one, two);
  EXPECT_FALSE(unit(two, kUnitResults2).empty());
}

}  // namespace
}  // namespace torva
