// Results report of a point and the envelopes (Table M): a three-pile
// three-dimensional group in kips, its tables filled directly with chosen
// values, every line compared with text worked by hand from the layouts
// (the fixed or exponent form and the decimals of each value are chosen by
// hand from the magnitude rule of the real field writer; the helpers below
// only right-align those texts in their fields).
#include <gtest/gtest.h>
#include <omp.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/status.h"
#include "fio/units.h"
#include "input/sections.h"
#include "reports/envelopes.h"
#include "reports/pile_region.h"
#include "reports/point_report.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "seam_scope.h"
#include "report_lines.h"

namespace torva {
namespace {

using test::append;
using test::blanks;
using test::kF15;
using test::kF15Neg;
using test::kReportUnits;
using test::node_value;
using test::pad;

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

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

// A value line: lead blanks, each field right-aligned in w columns followed
// by gap blanks, the closing blank of the line.
std::string row(size_t lead, size_t w, std::initializer_list<std::string> f, size_t gap = 0) {
  std::string s = blanks(lead);
  for (const std::string& x : f) s += pad(x, w) + blanks(gap);
  return s + " ";
}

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
Lines results2_block(int ip, int d, bool comb = false) {
  const auto& g = kF15[d];
  const auto& l = kF15Neg[d];
  auto line = [](const auto& v, const std::string& stress) {
    std::string s = blanks(5);
    for (int k = 0; k < 6; ++k) s += pad(v[k], 15) + "  ";
    s += blanks(5);
    for (int k = 6; k < 12; ++k) s += pad(v[k], 15) + "  ";
    return s + pad(stress, 15) + " ";
  };
  Lines out = {"* PILE GROUP *" + pad(std::to_string(ip), 6), "       * PILE TOP DISP. AND REACT. GLOBAL",
               line(g, g[12]), "       * PILE TOP DISP. AND REACT. LOCAL", line(l, g[12]),
               "        * EFFECTS FOR LATERALLY LOADED PILE *   "};
  // The effects table: 29 and the own flags (a load case: no 24, 25; a
  // combination all 29), then per node the depth and the columns in
  // 1PG16.8 (F form with four trailing blanks), as held.
  std::string flags = "        29";
  for (int c = 1; c <= 29; ++c) flags += !comb && (c == 24 || c == 25) ? "    0" : "    1";
  out.push_back(flags);
  auto g16 = [](const std::string& x) { return pad(x, 12) + blanks(4); };
  const std::string zero = g16("0.0000000");
  const char* depth[3] = {"0.0000000", "120.00000", "240.00000"};
  const char* col2[3][3] = {{"3.0000000", "2.0000000", "1.0000000"},
                            {"6.0000000", "4.0000000", "2.0000000"},
                            {"9.0000000", "6.0000000", "3.0000000"}};
  const char* col9[3] = {"-12000.000", "-24000.000", "-36000.000"};
  const char* col18[3] = {"-1500.0000", "-3000.0000", "-4500.0000"};
  for (int k = 0; k < 3; ++k) {
    std::string s = blanks(6) + g16(depth[k]) + zero + g16(col2[d][k]);
    for (int c = 3; c <= 8; ++c) s += zero;
    s += k == 1 ? g16(col9[d]) : zero;
    for (int c = 10; c <= 17; ++c) s += zero;
    s += g16(col18[d]);
    for (int c = 19; c <= 23; ++c) s += zero;
    if (comb) s += g16("0.50000000") + zero;  // demand/capacity ratios 24, 25
    for (int c = 26; c <= 29; ++c) s += zero;
    out.push_back(s);
  }
  return out;
}

// Column heading rows of the active columns 2, 9 and 18: lead is the
// node table's depth cell or the summary tables' pile cell.
Lines column_heading(bool node_table) {
  // Two blanks (node table) or three (summary) and the lead cell, then the
  // cells; each cell is written with a blank on either side, and the line
  // ends with one more blank.
  const std::string lead = node_table ? "   " : "    ";
  const std::string c1 = node_table ? "     x    " : " PILE ", c2 = node_table ? blanks(10) : blanks(6),
                    c3 = node_table ? "    FT    " : blanks(6), c4 = node_table ? std::string(10, '*') : "******";
  auto cells = [&](const std::string& a, const char* x, const char* y, const char* z) {
    return lead + a + "  " + x + "  " + y + "  " + z + "  ";
  };
  return {" ", cells(c1, "  DISPL.  ", "  MOMENT  ", " AXIAL F. "),
          cells(c2, "   y-DIR  ", "   z-DIR  ", "   x-DIR  "),
          cells(c3, "    IN    ", "  KIP-IN  ", "    KIP   "),
          cells(c4, "**********", "**********", "**********")};
}

// The node table of the results file for data row d at node stride 1: the
// depth in feet, columns 2, 9 and 18 (kips), 12 wide each.
Lines node_table(int d) {
  Lines out = {"", "", "        * EFFECTS FOR LATERALLY LOADED PILE *   ", ""};
  append(out, column_heading(true));
  const char* depth[3] = {"0.0000", "10.000", "20.000"};
  const char* col2[3][3] = {{"3.0000", "2.0000", "1.0000"}, {"6.0000", "4.0000", "2.0000"},
                            {"9.0000", "6.0000", "3.0000"}};
  const char* col9[3] = {"-12.000", "-24.000", "-36.000"};
  const char* col18[3] = {"-1.5000", "-3.0000", "-4.5000"};
  for (int k = 0; k < 3; ++k)
    out.push_back(" " + pad(depth[k], 12) + pad(col2[d][k], 12) + pad(k == 1 ? col9[d] : "0.0000", 12) +
                  pad(col18[d], 12));
  return out;
}

// The seven summary tables (summary file) and their extremes (summary
// scratch file) of the three piles; rev: pile i holds data row 3-i (so the
// extremes of data rows 0 and 2 move from pile 1 to pile 3 and back).
struct Summary3d {
  Lines u18, u30;
};
Summary3d summary_tables(bool rev) {
  const int p0 = rev ? 3 : 1, p2 = rev ? 1 : 3;  // piles holding data rows 0 and 2
  const std::string dashes = blanks(7) + std::string(39, '-');
  const std::string stars6 = [] {
    std::string x;
    for (int k = 0; k < 6; ++k) x += "  " + std::string(11, '*');
    return x;
  }();
  const std::string under18 = blanks(6) + std::string(10, '*') + stars6, under30 = blanks(16) + stars6;
  auto i6 = [](int n) { return pad(std::to_string(n), 6); };
  auto piles_line = [&](std::initializer_list<int> p) {
    std::string x = blanks(5) + "  Pile N. " + blanks(4);
    for (int n : p) x += i6(n) + blanks(7);
    return x;
  };
  struct Table {
    const char* title18;
    const char* title30;
    std::string head;
    bool narrow;                     // the local reactions' pile column
    const char* const (*rows)[13];   // kF13 or kF13Neg
    int first;                       // first value of the set
    // Extremes: values and the data row (0 or 2) of each.
    std::vector<std::string> vmin, vmax;
    std::vector<int> rmin, rmax;
  };
  const Table tables[4] = {
      {"* PILE TOP DISPLACEMENTS *", "* PILE TOP DISPLACEMENTS, GLOBAL *",
       " DISP. X,IN   DISP. Y,IN   DISP. Z,IN   ROT. X,RAD   ROT. Y,RAD   ROT. Z,RAD", false, kF13, 0,
       {"0.2500", "-1.5000", "0.7500", "2.5000E-03", "-0.013500", "6.5000E-03"},
       {"0.7500", "-0.5000", "2.2500", "7.5000E-03", "-4.5000E-03", "0.019500"},
       {0, 2, 0, 0, 2, 0}, {2, 0, 2, 2, 0, 2}},
      {"* PILE TOP REACTIONS *", "* PILE TOP REACTIONS, GLOBAL *",
       " FOR. X,KIP   FOR. Y,KIP   FOR. Z,KIP MOM X,KIP-IN MOM Y,KIP-IN MOM Z,KIP-IN", false, kF13, 6,
       {"1.5000", "-7.5000", "3.5000", "12.000", "-72.000", "36.000"},
       {"4.5000", "-2.5000", "10.500", "36.000", "-24.000", "108.00"},
       {0, 2, 0, 0, 2, 0}, {2, 0, 2, 2, 0, 2}},
      {"* PILE TOP DISPLACEMENTS *", "* PILE TOP DISPLACEMENTS, LOCAL *",
       " DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   ROT. y,RAD   ROT. z,RAD", false, nullptr, 0,
       {"-0.7500", "0.5000", "-2.2500", "-7.5000E-03", "4.5000E-03", "-0.019500"},
       {"-0.2500", "1.5000", "-0.7500", "-2.5000E-03", "0.013500", "-6.5000E-03"},
       {2, 0, 2, 2, 0, 2}, {0, 2, 0, 0, 2, 0}},
      {"* PILE TOP REACTIONS *", "* PILE TOP REACTIONS, LOCAL *",
       "  AXIAL,KIP    LAT. y,KIP   LAT. z,KIP MOM x,KIP-IN MOM y,KIP-IN MOM z,KIP-IN", true, nullptr, 6,
       {"-4.5000", "2.5000", "-10.500", "-36.000", "24.000", "-108.00"},
       {"-1.5000", "7.5000", "-3.5000", "-12.000", "72.000", "-36.000"},
       {2, 0, 2, 2, 0, 2}, {0, 2, 0, 0, 2, 0}},
  };
  auto pile_of = [&](int row) { return row == 0 ? p0 : p2; };
  Summary3d out;
  for (int t = 0; t < 4; ++t) {
    const Table& T = tables[t];
    if (t == 0)
      append(out.u18, {"", "", "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM", dashes, ""});
    if (t == 2)
      append(out.u18, {"", "", "       THE PILE COORDINATE SYSTEM (LOCAL AXES)", dashes, ""});
    if (t % 2 == 1) out.u18.push_back("");
    append(out.u18, {blanks(7) + T.title18, "", blanks(5) + (T.narrow ? " PILE GROUP " : " PILE GROUP  ") + T.head,
                     under18});
    for (int ip = 1; ip <= 3; ++ip) {
      const int d = rev ? 3 - ip : ip - 1;
      std::string x = blanks(5) + i6(ip) + blanks(5);
      for (int k = 0; k < 6; ++k) x += pad(T.rows ? kF13[d][T.first + k] : kF13Neg[d][T.first + k], 13);
      out.u18.push_back(x + " ");
    }
    out.u18.push_back("");
    Lines ext;
    std::string mn = blanks(5) + "  MINIMUM  ", mx = blanks(5) + "  MAXIMUM  ";
    for (int k = 0; k < 6; ++k) mn += pad(T.vmin[k], 13), mx += pad(T.vmax[k], 13);
    std::vector<int> pmn, pmx;
    for (int k = 0; k < 6; ++k) pmn.push_back(pile_of(T.rmin[k])), pmx.push_back(pile_of(T.rmax[k]));
    auto pl = [&](const std::vector<int>& p) {
      std::string x = blanks(5) + "  Pile N. " + blanks(4);
      for (int n : p) x += i6(n) + blanks(7);
      return x;
    };
    ext = {mn + " ", pl(pmn), mx + " ", pl(pmx)};
    append(out.u18, ext);
    append(out.u30, {"", blanks(7) + T.title30, blanks(T.narrow ? 17 : 18) + T.head, under30});
    append(out.u30, ext);
  }
  // The stress (the global set's, from the local reactions' record).
  append(out.u18, {"", blanks(5) + " PILE GROUP " + "  " + "STRESS,KIP/IN**2",
                   blanks(6) + std::string(10, '*') + "  " + std::string(16, '*')});
  for (int ip = 1; ip <= 3; ++ip)
    out.u18.push_back(blanks(5) + i6(ip) + blanks(5) + pad(kF13[rev ? 3 - ip : ip - 1][12], 13) + " ");
  append(out.u18, {"", blanks(5) + "  MINIMUM  " + pad("20.000", 13) + " ", piles_line({p0}),
                   blanks(5) + "  MAXIMUM  " + pad("60.000", 13) + " ", piles_line({p2})});
  // Effects along the piles: columns 2, 9 and 18, minima then maxima.
  const std::string eff = "       * EFFECTS FOR LATERALLY LOADED PILE *   ";
  append(out.u18, {"", eff});
  append(out.u30, {"", eff});
  append(out.u30, column_heading(false));
  struct Eff {
    const char* title;
    const char* what;
    const char* v[3][3];      // per data row: columns 2, 9, 18
    const char* depth[3];     // the same for every pile
    const char* ext[3];
    int ext_row[3];           // data row of each extreme (-1: pile 1, a tie of all piles)
  };
  const Eff effs[2] = {
      {"* MINIMUM VALUES AND LOCATIONS *", "Min.",
       {{"1.0000", "-12.000", "-1.5000"}, {"2.0000", "-24.000", "-3.0000"}, {"3.0000", "-36.000", "-4.5000"}},
       {"20.000", "10.000", "0.0000"}, {"1.0000", "-36.000", "-4.5000"}, {0, 2, 2}},
      {"* MAXIMUM VALUES AND LOCATIONS *", "Max.",
       {{"3.0000", "0.0000", "-1.5000"}, {"6.0000", "0.0000", "-3.0000"}, {"9.0000", "0.0000", "-4.5000"}},
       {"0.0000", "0.0000", "0.0000"}, {"9.0000", "0.0000", "-1.5000"}, {2, -1, 0}},
  };
  for (const Eff& e : effs) {
    append(out.u18, {"", blanks(7) + e.title});
    append(out.u18, column_heading(false));
    for (int ip = 1; ip <= 3; ++ip) {
      const int d = rev ? 3 - ip : ip - 1;
      out.u18.push_back(" " + pad(std::to_string(ip), 8) + " " + pad(e.v[d][0], 12) + pad(e.v[d][1], 12) +
                        pad(e.v[d][2], 12) + " ");
      out.u18.push_back(blanks(5) + "x(FT)" + pad(e.depth[0], 12) + pad(e.depth[1], 12) + pad(e.depth[2], 12) +
                        " ");
    }
    std::string pn = blanks(3) + "Pile N.  ";
    for (int k = 0; k < 3; ++k) pn += i6(e.ext_row[k] < 0 ? 1 : pile_of(e.ext_row[k])) + blanks(6);
    const Lines ext = {blanks(6) + e.what + pad(e.ext[0], 12) + pad(e.ext[1], 12) + pad(e.ext[2], 12) + " ",
                       pn + " "};
    out.u18.push_back("");
    append(out.u18, ext);
    append(out.u30, ext);
  }
  return out;
}

class ResultsReport : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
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
    seam_->nproc = 4;  // two threads for the report's regions
    KENVON = 2;  // a point has entered the envelopes
    for (int32_t c = 1; c <= 25; ++c) KCOLLC(1, c) = LCCOLF(c) = 0;
    for (const int32_t c : {2, 9, 18, 24}) KCOLLC(1, c) = LCCOLF(c) = 1;
    for (int32_t ip = 1; ip <= 3; ++ip) {
      KPROP(ip) = 1;
      KAXCRV(ip) = 0;
      for (int32_t slot = 4; slot <= 6; ++slot)
        for (int32_t c = 1; c <= kResultColumns; ++c) {
          RESNOD(ip, slot, c) = RESMIN(ip, slot, c) = node_value(ip, slot, c);
          RESMAX(ip, slot, c) = node_value(4 - ip, slot, c);
        }
      for (int32_t k = 1; k <= 13; ++k) {
        PTCUR1(ip, k) = kTop[ip - 1].v[k - 1];
        PTCUR2(ip, k) = k < 13 ? -kTop[ip - 1].v[k - 1] : 999.0;  // a local stress is never printed
      }
    }
  }
  void TearDown() override {
    NTHUSR = 0;
    KENVON = 0;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string path(int32_t u) const { return (dir_ / ("unit" + std::to_string(u) + ".txt")).string(); }

  // Runs the report on fresh files and returns the lines of each unit.
  std::vector<Lines> run(int32_t kind, int32_t which) {
    SCRNAM = path(kUnitPileScratch);
    for (const int32_t u : kReportUnits) {
      if (u != kUnitPileScratch) {
        EXPECT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite));
      }
    }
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
      if (level >= 2) append(r16, node_table(ip - 1));
    }
    EXPECT_EQ(unit(files, kUnitResults2), r2);
    EXPECT_EQ(unit(files, kUnitResults), r16);
    EXPECT_EQ(unit(files, kUnitCaseStatus), Lines{});
    const Summary3d sum = summary_tables(false);
    EXPECT_EQ(unit(files, kUnitSummary), sum.u18);
    EXPECT_EQ(unit(files, kUnitSummaryScratch), sum.u30);
    // Eight records per pile, piles in order, each led by its pile number.
    const Lines& u13 = unit(files, kUnitPileScratch);
    ASSERT_EQ(u13.size(), 24u);
    for (int ip = 1; ip <= 3; ++ip) {
      const size_t r = 8 * static_cast<size_t>(ip - 1);
      EXPECT_EQ(u13[r].substr(0, 11), blanks(5) + pad(std::to_string(ip), 6));
      EXPECT_EQ(u13[r + 4].substr(0, 9), " " + pad(std::to_string(ip), 8));
      EXPECT_EQ(u13[r + 5].substr(0, 10), "     x(FT)");
    }
  }
}

// The load-case and combination envelopes: identification lines, the pile-cap envelope
// (maxima in rows 1-2, minima in rows 3-4) on the results, summary and
// second results files, the Table M headings, then the piles' minimum or
// maximum pile-top values. Pile i's maxima are pile 4-i's values, so a
// block from the wrong table shows.
TEST_F(ResultsReport, Envelopes) {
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
  KENVPR(1) = KENVPR(2) = 1;  // pile heads
  KENVPR(3) = KENVPR(4) = 1;
  for (int32_t c = 1; c <= 25; ++c) CBCOLF2(c) = 0;
  for (const int32_t c : {2, 9, 18}) CBCOLF2(c) = 1;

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
  // The load-case envelopes, then the combination envelopes (after the
  // combinations ICOMB names the last one: the effects tables of the second
  // results file gain the demand/capacity columns).
  for (const int32_t kind : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (kind == 1 ? " of the load cases" : " of the combinations"));
      ICOMB = kind == 2 ? 1 : 0;
      const auto files = run(kind, c.which);
      ICOMB = 0;
      const std::string env = kind == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
      const Lines ident = {"", "", "", "     " + env + c.which_text,
                           std::string(kind == 1 ? "     CASE NAME     : " : "     COMB. NAME     : ") + c.name};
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
      Lines r14 = {env + c.which_text,
                   "     * TABLE L *   COMPUTATION ON PILE CAP",
                   "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
                   row(0, 18, {c.p14[0], c.p14[1], c.p14[2], c.p14[3], c.p14[4], c.p14[5]}, 5).substr(0, 6 * 23),
                   "* DISPLACEMENT OF PILE CAP AT ORIGIN *",
                   row(0, 18, {c.u14[0], c.u14[1], c.u14[2], c.u14[3], c.u14[4], c.u14[5]}, 5).substr(0, 6 * 23),
                   "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
      for (int ip = 1; ip <= 3; ++ip) {
        const int d = c.which == 1 ? ip - 1 : 3 - ip;
        append(r14, results2_block(ip, d, kind == 2));
        append(r16, top_block(ip, d));
      }
      EXPECT_EQ(unit(files, kUnitResults), r16);
      EXPECT_EQ(unit(files, kUnitResults2), r14);
      const Summary3d sum = summary_tables(c.which == 2);
      append(r18, sum.u18);
      EXPECT_EQ(unit(files, kUnitSummary), r18);
      EXPECT_EQ(unit(files, kUnitCaseStatus),
                (Lines{env + c.which_text, std::string("      ") + c.name,
                       "    1 CALCULATED AND PRINTED"}));
      Lines r30 = {"", "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
      append(r30, sum.u30);
      EXPECT_EQ(unit(files, kUnitSummaryScratch), r30);
    }
  }
}

// An envelope that no solved point has entered since its reset (every point
// of the set skipped, or a plate model written but not solved) holds only
// the zeros of the reset: it is marked on the results and summary files and
// printed nowhere, neither its pile-cap table nor its piles.
TEST_F(ResultsReport, EnvelopeOfNoSolvedPointIsNotPrinted) {
  KENVON = 1;
  KENVPR(1) = KENVPR(2) = 2;
  struct Case {
    int32_t kind, which;
    const char* note;
  };
  const Case cases[] = {
      {1, 1, "     NOTE: NO POINT WAS SOLVED: THE MINIMUM ENVELOPE OF THE LOAD CASES IS NOT PRINTED"},
      {1, 2, "     NOTE: NO POINT WAS SOLVED: THE MAXIMUM ENVELOPE OF THE LOAD CASES IS NOT PRINTED"},
      {2, 1, "     NOTE: NO POINT WAS SOLVED: THE MINIMUM ENVELOPE OF THE COMBINATIONS IS NOT PRINTED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const auto files = run(c.kind, c.which);
    const Lines note = {"", "", "", c.note};
    EXPECT_EQ(unit(files, kUnitResults), note);
    EXPECT_EQ(unit(files, kUnitSummary), note);
    for (const int32_t u : {kUnitResults2, kUnitCaseStatus, kUnitSummaryScratch, kUnitPileScratch})
      EXPECT_EQ(unit(files, u), Lines{}) << "unit " << u;
  }
}

// A scratch file that cannot be opened or written (a full disk): the
// summary tables are not printed from it, the other reports are written,
// and the failure is left for the run's end, which turns it into 38.
TEST_F(ResultsReport, FailedScratchFileLeavesNoTablesAndEndsTheRun) {
  KPRSAV = 1;
  NPNSAV = 1;
  for (const char* scr : {"/nonexistent-dir/run.scr", "/dev/full"}) {
    if (std::string(scr) == "/dev/full" && !fs::exists(scr)) continue;
    SCOPED_TRACE(scr);
    FILERR.clear();
    for (const int32_t u : kReportUnits) {
      if (u != kUnitPileScratch) {
        EXPECT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite));
      }
    }
    SCRNAM = scr;
    ENVEWR(0, 0);
    for (const int32_t u : kReportUnits)
      if (u != kUnitPileScratch) fio::close_unit(u);
    std::ifstream s18(path(kUnitSummary)), s16(path(kUnitResults));
    std::string line;
    EXPECT_FALSE(std::getline(s18, line));  // nothing on the summary file
    EXPECT_TRUE(std::getline(s16, line));   // the pile-top blocks are there
    int32_t st = 0;
    EXPECT_TRUE(CHKFIL(st));
    EXPECT_EQ(st, status::kRunFileError);
    EXPECT_NE(FILERR.find(scr), std::string::npos) << FILERR;
  }
  FILERR.clear();
}

// One or two threads per pile's region: the same files, byte for byte.
TEST_F(ResultsReport, OneAndTwoThreadsWriteTheSameFiles) {
  KPRSAV = 2;
  NPNSAV = 1;
  NTHUSR = 1;
  const auto one = run(0, 0);
  NTHUSR = 0;
  NTHCAS = 1;
  const int team = omp_get_max_threads();
  const auto two = run(0, 0);
  EXPECT_EQ(NTHCAS, 2);  // the regions did ask for two threads
  EXPECT_EQ(omp_get_max_threads(), team);  // and left the next pass's count alone
  EXPECT_EQ(one, two);
  EXPECT_FALSE(unit(two, kUnitResults2).empty());
}

// More piles than the pass holds waiting for its writer on four threads
// (the piles' slots are used again): every file the same on one and four
// threads, and the piles in order on each.
TEST_F(ResultsReport, MorePilesThanThePassHoldsWriteTheSameFiles) {
  NPILES = 2 * 4 * kReportPilesPerThread + 7;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    KPROP(ip) = 1;
    KAXCRV(ip) = 0;
    for (int32_t slot = 4; slot <= 6; ++slot)
      for (int32_t c = 1; c <= kResultColumns; ++c) RESNOD(ip, slot, c) = node_value(ip, slot, c);
    for (int32_t k = 1; k <= 13; ++k) PTCUR1(ip, k) = PTCUR2(ip, k) = kTop[ip % 3].v[k - 1] * ip;
  }
  KPRSAV = 2;
  NPNSAV = 1;
  seam_->nproc = 1;
  const auto one = run(0, 0);
  seam_->nproc = 6;
  NTHCAS = 1;
  const auto four = run(0, 0);
  EXPECT_EQ(NTHCAS, 4);
  EXPECT_EQ(one, four);
  std::vector<int32_t> order;
  for (const std::string& l : unit(four, kUnitResults2))
    if (l.rfind("* PILE GROUP *", 0) == 0) order.push_back(std::stoi(l.substr(14)));
  ASSERT_EQ(order.size(), static_cast<size_t>(NPILES));
  for (int32_t ip = 1; ip <= NPILES; ++ip) EXPECT_EQ(order[static_cast<size_t>(ip - 1)], ip);
}

}  // namespace
}  // namespace torva
