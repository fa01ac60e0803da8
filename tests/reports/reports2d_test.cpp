// Results reports of a pile row in the plane: a three-pile row in kips with
// its tables filled directly with chosen values, every line compared with
// text worked by hand from the layouts (the fixed or exponent form of each
// value is chosen by hand from the magnitude rule of the real field writer;
// the helpers below only right-align those texts in their fields). Also the
// plane records of the per-pile scratch file read back, and a damaged one
// refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/status.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/sections.h"
#include "reports/eq_stiffness_file.h"
#include "reports/point_report.h"
#include "reports/reports2d.h"
#include "reports/scratch.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve2d/solve2d.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "seam_scope.h"
#include "report_lines.h"

namespace torva {
namespace {

using test::append;
using test::blanks;
using test::i6;
using test::kReportUnits;
using test::node_value;
using test::pad;

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Pile p (1..3) of the row: global displacements X, Y, slope 0.25p in,
// -0.5p in, 0.0025p rad; forces 1500p, -2500p lb and moment 12000p lb-in;
// stress 20000p psi. The pile-axes set is the negated global set.
double top_value(int p, int k) {
  const double v[7] = {0.25, -0.5, 0.0025, 1500, -2500, 12000, 20000};
  return v[k - 1] * p;
}
// As printed: [pile][value] in R(12,4)/R(11,4) (kips) and R(15,8) (as held).
const char* const kR4[3][7] = {{"0.2500", "-0.5000", "2.5000E-03", "1.5000", "-2.5000", "12.000", "20.000"},
                               {"0.5000", "-1.0000", "5.0000E-03", "3.0000", "-5.0000", "24.000", "40.000"},
                               {"0.7500", "-1.5000", "7.5000E-03", "4.5000", "-7.5000", "36.000", "60.000"}};
const char* const kR4Neg[3][6] = {{"-0.2500", "0.5000", "-2.5000E-03", "-1.5000", "2.5000", "-12.000"},
                                  {"-0.5000", "1.0000", "-5.0000E-03", "-3.0000", "5.0000", "-24.000"},
                                  {"-0.7500", "1.5000", "-7.5000E-03", "-4.5000", "7.5000", "-36.000"}};
const char* const kR8[3][7] = {
    {"0.25000000", "-0.50000000", "2.50000000E-03", "1500.00000", "-2500.00000", "12000.0000", "20000.0000"},
    {"0.50000000", "-1.00000000", "5.00000000E-03", "3000.00000", "-5000.00000", "24000.0000", "40000.0000"},
    {"0.75000000", "-1.50000000", "7.50000000E-03", "4500.00000", "-7500.00000", "36000.0000", "60000.0000"}};
const char* const kR8Neg[3][6] = {
    {"-0.25000000", "0.50000000", "-2.50000000E-03", "-1500.00000", "2500.00000", "-12000.0000"},
    {"-0.50000000", "1.00000000", "-5.00000000E-03", "-3000.00000", "5000.00000", "-24000.0000"},
    {"-0.75000000", "1.50000000", "-7.50000000E-03", "-4500.00000", "7500.00000", "-36000.0000"}};

// Effects-table flags of a row on the second results file: the in-plane
// columns (axial ones included: the axial load varies), no demand/capacity
// ratios for a load case.
bool effects_flag(int c) {
  for (int x : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 24, 25, 27, 29})
    if (c == x) return false;
  return true;
}

// The pile's block on the second results file: data row d for pile ip;
// LEAD the pushover report's indent of its headings.
Lines results2_block2d(int ip, int d, bool pushover) {
  auto line = [](const char* const* v, const char* stress) {
    std::string s = blanks(5);
    for (int k = 0; k < 3; ++k) s += pad(v[k], 15) + "  ";
    s += blanks(5);
    for (int k = 3; k < 6; ++k) s += pad(v[k], 15) + "  ";
    return s + pad(stress, 15) + " ";
  };
  const std::string h = pushover ? "      " : "";
  Lines out = {pushover ? "      * PILE GROUP *" + i6(ip) : "* PILE GROUP *" + i6(ip),
               (pushover ? h : blanks(7)) + "* PILE TOP DISP. AND REACT. GLOBAL", line(kR8[d], kR8[d][6]),
               (pushover ? h : blanks(7)) + "* PILE TOP DISP. AND REACT. LOCAL", line(kR8Neg[d], kR8[d][6]),
               pushover ? "      * EFFECTS FOR LATERALLY LOADED PILE *"
                        : "        * EFFECTS FOR LATERALLY LOADED PILE *   "};
  std::string flags = "        29";
  for (int c = 1; c <= 29; ++c) flags += effects_flag(c) ? "    1" : "    0";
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
    std::string s = blanks(6) + g16(depth[k]);
    for (int c = 1; c <= 29; ++c) {
      if (!effects_flag(c)) continue;
      s += c == 2 ? g16(col2[d][k]) : c == 9 && k == 1 ? g16(col9[d]) : c == 18 ? g16(col18[d]) : zero;
    }
    out.push_back(s);
  }
  return out;
}

// Heading rows of the active columns 2, 9 and 18 (the plane labels): the
// node table (mode 0), the summary tables (modes 1, 2) or the pushover
// tables (modes 3, 4, no underline).
Lines column_heading(int mode) {
  const std::string lead = mode == 0 ? "   " : mode <= 2 ? "    " : blanks(8);
  const std::string c1 = mode == 0 ? "     x    " : " PILE ", c2 = mode == 0 ? blanks(10) : blanks(6),
                    c3 = mode == 0 ? "    FT    " : blanks(6), c4 = mode == 0 ? std::string(10, '*') : "******";
  auto cells = [&](const std::string& a, const char* x, const char* y, const char* z) {
    return lead + a + "  " + x + "  " + y + "  " + z + "  ";
  };
  Lines out = {" ", cells(c1, "  DISPL.  ", "  BENDING ", "   AXIAL  "),
               cells(c2, "   y-DIR  ", "  MOMENT  ", "   FORCE  "),
               cells(c3, "    IN    ", "  KIP-IN  ", "    KIP   ")};
  if (mode <= 2) out.push_back(cells(c4, "**********", "**********", "**********"));
  return out;
}

const std::string kDashes = blanks(7) + std::string(39, '-');

// The pile-top block and the node table of the results file for pile ip,
// data row d, with the nodes at slots of NODES (0-based: 0 head).
Lines results_block(int ip, int d, bool effects, std::initializer_list<int> nodes) {
  auto line = [](const char* const* v, const char* s) {
    std::string x = blanks(6);
    for (int k = 0; k < 6; ++k) x += pad(v[k], 12);
    return x + blanks(4) + pad(s, 12) + " ";
  };
  Lines out = {"", "", "       * PILE GROUP *" + i6(ip), "", "", "        * PILE TOP DISPLACEMENTS AND REACTIONS *",
               "", "", "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM", kDashes, "",
               "        DISP.X,IN   DISP.Y,IN     SLOPE     FOR.X,KIP   FOR.Y,KIP   BM,KIP-IN   STRESS,KIP/IN**2",
               "", line(kR4[d], kR4[d][6]), "", "", "       THE PILE COORDINATE SYSTEM (LOCAL AXES)", kDashes, "",
               "        DISP.x,IN   DISP.y,IN     SLOPE     AXIAL,KIP    LAT,KIP    BM,KIP-IN   STRESS,KIP/IN**2",
               "", line(kR4Neg[d], kR4[d][6])};
  if (!effects) return out;
  append(out, {"", "", "        * EFFECTS FOR LATERALLY LOADED PILE *   ", ""});
  append(out, column_heading(0));
  const char* depth[3] = {"0.0000", "10.000", "20.000"};
  const char* col2[3][3] = {{"3.0000", "2.0000", "1.0000"}, {"6.0000", "4.0000", "2.0000"},
                            {"9.0000", "6.0000", "3.0000"}};
  const char* col9[3] = {"-12.000", "-24.000", "-36.000"};
  const char* col18[3] = {"-1.5000", "-3.0000", "-4.5000"};
  for (int k : nodes)
    out.push_back(" " + pad(depth[k], 12) + pad(col2[d][k], 12) + pad(k == 1 ? col9[d] : "0.0000", 12) +
                  pad(col18[d], 12));
  return out;
}

// Extreme rows of a plane pile-top table: values per column and the pile
// of each.
Lines top_extremes(const std::vector<std::string>& vmin, const std::vector<int>& pmin,
                   const std::vector<std::string>& vmax, const std::vector<int>& pmax) {
  auto values = [](const char* label, const std::vector<std::string>& v) {
    std::string s = blanks(7) + label + "  ";
    for (const auto& x : v) s += pad(x, 11) + "  ";
    return s + " ";
  };
  auto piles = [](const std::vector<int>& p) {
    std::string s = blanks(7) + "  Pile G. " + "  ";
    for (int n : p) s += i6(n) + blanks(7);
    return s;
  };
  return {values("  MINIMUM ", vmin), piles(pmin), values("  MAXIMUM ", vmax), piles(pmax)};
}

// Effects extremes of columns 2, 9 and 18 over the three piles: minima
// (the piles' minima) and maxima (their maxima), with depths.
struct EffExtremes {
  const char* label;
  const char* v[3][3];  // per pile: columns 2, 9, 18
  const char* depth[3];
  const char* ext[3];
  int pile[3];
};
const EffExtremes kEff[2] = {
    {"Min.",
     {{"1.0000", "-12.000", "-1.5000"}, {"2.0000", "-24.000", "-3.0000"}, {"3.0000", "-36.000", "-4.5000"}},
     {"20.000", "10.000", "0.0000"},
     {"1.0000", "-36.000", "-4.5000"},
     {1, 3, 3}},
    // Column 9's maximum, 0, ties at every pile and at the head and tip.
    {"Max.",
     {{"3.0000", "0.0000", "-1.5000"}, {"6.0000", "0.0000", "-3.0000"}, {"9.0000", "0.0000", "-4.5000"}},
     {"0.0000", "0.0000", "0.0000"},
     {"9.0000", "0.0000", "-1.5000"},
     {3, 1, 1}},
};
Lines eff_extreme_rows(const EffExtremes& e, int lead) {
  std::string pn = blanks(static_cast<size_t>(lead - 3)) + "Pile N.  ";
  for (int k = 0; k < 3; ++k) pn += i6(e.pile[k]) + blanks(6);
  return {blanks(static_cast<size_t>(lead)) + e.label + pad(e.ext[0], 12) + pad(e.ext[1], 12) + pad(e.ext[2], 12) +
              " ",
          pn + " "};
}
std::string eff_depth_row(const EffExtremes& e, size_t lead) {
  return blanks(lead) + "x(FT)" + pad(e.depth[0], 12) + pad(e.depth[1], 12) + pad(e.depth[2], 12) + " ";
}

const char* const kHeadDispG = " DISP. X,IN   DISP. Y,IN   ROT. Z,RAD  ";
const char* const kHeadReactG = " FOR. X,KIP   FOR. Y,KIP   MOM Z,KIP-IN  STRESS,KIP/IN**2";
const char* const kHeadDispL = " DISP. x,IN   DISP. y,IN   ROT. z,RAD  ";
const char* const kHeadReactL = "  AXIAL,KIP   LAT. y,KIP   MOM z,KIP-IN  STRESS,KIP/IN**2";
const char* const kStarsDisp = "  ***********  ***********  ***********";
const char* const kStarsReact = "  ***********  ***********  ************  ****************";

// The six summary tables of the three piles (pile i holds data row i-1)
// and their extremes on the summary scratch file.
struct Summary2d {
  Lines u18, u30;
};
Summary2d summary_tables() {
  struct Table {
    const char* title18;
    const char* title30;
    const char* head;
    const char* stars;
    bool local;
    int first, n;
    std::vector<std::string> vmin, vmax;
    std::vector<int> pmin, pmax;
  };
  const Table tables[4] = {
      {"* PILE TOP DISPLACEMENTS *", "* PILE TOP DISPLACEMENTS, GLOBAL *", kHeadDispG, kStarsDisp, false, 0, 3,
       {"0.2500", "-1.5000", "2.5000E-03"}, {"0.7500", "-0.5000", "7.5000E-03"}, {1, 3, 1}, {3, 1, 3}},
      {"* PILE TOP REACTIONS *", "* PILE TOP REACTIONS, GLOBAL *", kHeadReactG, kStarsReact, false, 3, 4,
       {"1.5000", "-7.5000", "12.000", "20.000"}, {"4.5000", "-2.5000", "36.000", "60.000"}, {1, 3, 1, 1},
       {3, 1, 3, 3}},
      {"* PILE TOP DISPLACEMENTS *", "* PILE TOP DISPLACEMENTS, LOCAL *", kHeadDispL, kStarsDisp, true, 0, 3,
       {"-0.7500", "0.5000", "-7.5000E-03"}, {"-0.2500", "1.5000", "-2.5000E-03"}, {3, 1, 3}, {1, 3, 1}},
      {"* PILE TOP REACTIONS *", "* PILE TOP REACTIONS, LOCAL *", kHeadReactL, kStarsReact, true, 3, 4,
       {"-4.5000", "2.5000", "-36.000", "20.000"}, {"-1.5000", "7.5000", "-12.000", "60.000"}, {3, 1, 3, 1},
       {1, 3, 1, 3}},
  };
  Summary2d out;
  for (int t = 0; t < 4; ++t) {
    const Table& T = tables[t];
    if (t == 0) append(out.u18, {"", "", "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM", kDashes, ""});
    if (t == 2) append(out.u18, {"", "", "       THE PILE COORDINATE SYSTEM (LOCAL AXES)", kDashes, ""});
    if (t % 2 == 1) out.u18.push_back("");
    append(out.u18, {blanks(7) + T.title18, "", blanks(6) + " PILE GROUP " + T.head,
                     blanks(7) + std::string(10, '*') + T.stars});
    for (int ip = 1; ip <= 3; ++ip) {
      std::string x = blanks(7) + i6(ip) + blanks(6);
      for (int k = 0; k < T.n; ++k) {
        const int v = T.first + k;
        x += pad(T.local && v < 6 ? kR4Neg[ip - 1][v] : kR4[ip - 1][v], 11) + "  ";
      }
      out.u18.push_back(x + " ");
    }
    out.u18.push_back("");
    const Lines ext = top_extremes(T.vmin, T.pmin, T.vmax, T.pmax);
    append(out.u18, ext);
    append(out.u30, {"", blanks(7) + T.title30, blanks(18) + T.head, blanks(17) + T.stars});
    append(out.u30, ext);
  }
  const std::string eff = "       * EFFECTS FOR LATERALLY LOADED PILE *   ";
  append(out.u18, {"", eff});
  append(out.u30, {"", eff});
  append(out.u30, column_heading(2));
  for (int w = 0; w < 2; ++w) {
    const EffExtremes& e = kEff[w];
    append(out.u18, {"", w == 0 ? "       * MINIMUM VALUES AND LOCATIONS *"
                                : "       * MAXIMUM VALUES AND LOCATIONS *"});
    append(out.u18, column_heading(1));
    for (int ip = 1; ip <= 3; ++ip) {
      out.u18.push_back(" " + pad(std::to_string(ip), 8) + " " + pad(e.v[ip - 1][0], 12) + pad(e.v[ip - 1][1], 12) +
                        pad(e.v[ip - 1][2], 12) + " ");
      out.u18.push_back(eff_depth_row(e, 5));
    }
    out.u18.push_back("");
    append(out.u18, eff_extreme_rows(e, 6));
    append(out.u30, eff_extreme_rows(e, 6));
  }
  return out;
}

class Reports2D : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("torva_r2d_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::create_directories(dir_);
    IUNITS = 1;
    KKIPS = 1;
    NDIMEN = 2;
    SETUNITS(1, 1);
    SETLAB(2, 1, 1);
    NPILES = 3;
    NPPROP = 1;
    NINCP(1) = 2;
    HINCP(1) = 120.0;  // 10 ft between nodes
    KAXVAR = 1;
    ICOMB = 0;
    ILCASE = 1;
    KPRINT = 0;
    NTHUSR = 0;
    seam_->nproc = 4;  // two threads for the report's regions
    KENVON = 2;  // a point has entered the envelopes
    FILERR.clear();
    for (int32_t c = 1; c <= 25; ++c) KCOLLC(1, c) = LCCOLF(c) = CBCOLF2(c) = 0;
    for (const int32_t c : {2, 9, 18, 24}) KCOLLC(1, c) = LCCOLF(c) = CBCOLF2(c) = 1;
    for (int32_t ip = 1; ip <= 3; ++ip) {
      KPROP(ip) = 1;
      KAXCRV(ip) = 0;
      for (int32_t slot = 4; slot <= 6; ++slot)
        for (int32_t c = 1; c <= kResultColumns; ++c) {
          RESNOD(ip, slot, c) = RESMIN(ip, slot, c) = RESMAX(ip, slot, c) = node_value(ip, slot, c);
        }
      for (int32_t k = 1; k <= kPileTopValues; ++k) {
        const double g = k <= 7 ? top_value(ip, k) : 777.0;  // entries 8-13 belong to space
        PTCUR1(ip, k) = PTMIN1(ip, k) = PTMAX1(ip, k) = g;
        // The pile-axes set's stress is never printed.
        PTCUR2(ip, k) = PTMIN2(ip, k) = PTMAX2(ip, k) = k < 7 ? -g : 999.0;
      }
    }
  }
  void TearDown() override {
    NTHUSR = 0;
    NDIMEN = 3;
    KENVON = 0;
    FILERR.clear();
    fio::take_file_faults();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string path(int32_t u) const { return (dir_ / ("unit" + std::to_string(u) + ".txt")).string(); }

  // Runs REPORT on fresh files and returns the lines of each unit.
  template <class F>
  std::vector<Lines> run(F report) {
    SCRNAM = path(kUnitPileScratch);
    for (const int32_t u : kReportUnits)
      if (u != kUnitPileScratch) { EXPECT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite)); }
    report();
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
  std::vector<Lines> run_envewr(int32_t iset, int32_t ienv) {
    return run([&] { ENVEWR2D(iset, ienv); });
  }
  static const Lines& unit(const std::vector<Lines>& files, int32_t u) {
    for (size_t k = 0; k < std::size(kReportUnits); ++k)
      if (kReportUnits[k] == u) return files[k];
    throw std::logic_error("unit not written by the report");
  }

  fs::path dir_;
};

// The report of a solved point at print levels 0, 1 and 2: every pile on
// the second results file and the scratch file; from level 1 on (the
// plane's threshold) the pile-top block and the node table on the results
// file; the summary tables of all piles. Ties keep the lower pile and the
// shallowest node.
TEST_F(Reports2D, PointAtPrintLevels) {
  for (const int32_t level : {0, 1, 2}) {
    SCOPED_TRACE("print level " + std::to_string(level));
    KPRSAV = level;
    NPNSAV = 1;
    const auto files = run_envewr(0, 0);
    Lines r2 = {"* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"}, r16;
    for (int ip = 1; ip <= 3; ++ip) {
      append(r2, results2_block2d(ip, ip - 1, false));
      if (level >= 1) append(r16, results_block(ip, ip - 1, true, {0, 1, 2}));
    }
    EXPECT_EQ(unit(files, kUnitResults2), r2);
    EXPECT_EQ(unit(files, kUnitResults), r16);
    EXPECT_EQ(unit(files, kUnitCaseStatus), Lines{});
    const Summary2d sum = summary_tables();
    EXPECT_EQ(unit(files, kUnitSummary), sum.u18);
    EXPECT_EQ(unit(files, kUnitSummaryScratch), sum.u30);
    const Lines& u13 = unit(files, kUnitPileScratch);
    ASSERT_EQ(u13.size(), 24u);
    EXPECT_EQ(u13[0].size(), 17u + 3 * 14);  // three displacements
    EXPECT_EQ(u13[1].size(), 17u + 4 * 14);  // three reactions and the stress
  }
}

// Node intervals of the node table: 0 prints the head only, one larger
// than the increments the head and the tip.
TEST_F(Reports2D, NodeInterval) {
  KPRSAV = 1;
  struct Case {
    int32_t interval;
    std::initializer_list<int> nodes;
  };
  for (const Case& c : {Case{0, {0}}, Case{5, {0, 2}}, Case{2, {0, 2}}}) {
    SCOPED_TRACE(c.interval);
    NPNSAV = c.interval;
    const auto files = run_envewr(0, 0);
    Lines r16;
    for (int ip = 1; ip <= 3; ++ip) append(r16, results_block(ip, ip - 1, true, c.nodes));
    EXPECT_EQ(unit(files, kUnitResults), r16);
  }
}

// The envelopes: identification lines, the three-component cap table on
// the results and summary files (and as held on the second results file),
// then the piles under the envelope's print options: the load-case
// envelope prints node tables from level 1, the combination envelope only
// from level 2.
TEST_F(Reports2D, Envelopes) {
  const double Pmax[3] = {250000, 12500, 60000};
  const double Umax[3] = {0.35, 0.125, 0.0012};
  for (int32_t k = 1; k <= 3; ++k) {
    CAPENV(1, k) = Pmax[k - 1];
    CAPENV(2, k) = Umax[k - 1];
    CAPENV(3, k) = -Pmax[k - 1];
    CAPENV(4, k) = -Umax[k - 1];
  }
  KENVPR(1) = 1;
  KENVPR(2) = 1;
  KENVPR(3) = KENVPR(4) = 1;
  struct Case {
    int32_t iset, ienv;
    bool effects;
  };
  for (const Case& c : {Case{1, 1, true}, Case{2, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.iset) + "," + std::to_string(c.ienv));
    const bool mx = c.ienv == 2;
    // Only the envelope's own tables hold the data: a block from another
    // table shows as zeros.
    for (int32_t ip = 1; ip <= 3; ++ip) {
      for (int32_t k = 1; k <= kPileTopValues; ++k) {
        const double g = k <= 7 ? top_value(ip, k) : 777.0;
        PTCUR1(ip, k) = PTCUR2(ip, k) = 0.0;
        (mx ? PTMAX1 : PTMIN1)(ip, k) = g;
        (mx ? PTMAX2 : PTMIN2)(ip, k) = k < 7 ? -g : 999.0;
        (mx ? PTMIN1 : PTMAX1)(ip, k) = (mx ? PTMIN2 : PTMAX2)(ip, k) = 0.0;
      }
      for (int32_t slot = 4; slot <= 6; ++slot)
        for (int32_t c2 = 1; c2 <= kResultColumns; ++c2) {
          RESNOD(ip, slot, c2) = (mx ? RESMIN : RESMAX)(ip, slot, c2) = 0.0;
          (mx ? RESMAX : RESMIN)(ip, slot, c2) = node_value(ip, slot, c2);
        }
    }
    const auto files = run_envewr(c.iset, c.ienv);
    const std::string env = c.iset == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
    const std::string num = mx ? "2" : "1", name = mx ? "MAXIMUM ENVELOPE" : "MINIMUM ENVELOPE";
    const std::string sgn = mx ? "" : "-";
    const Lines ident = {"", "", "", "     " + env + num,
                         std::string(c.iset == 1 ? "     CASE NAME     : " : "     COMB. NAME     : ") + name};
    const Lines table_l = {"", "", "", "     * TABLE L *   COMPUTATION ON PILE CAP", "", "",
                           "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *", "",
                           "             VERT. LOAD,KIPS    HORI. LOAD,KIPS    MOMENT,KIP-IN",
                           blanks(8) + pad(sgn + "250.000", 18) + pad(sgn + "12.5000", 18) +
                               pad(sgn + "60.0000", 18) + " ",
                           "", "", "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *", "",
                           "                VERTICAL,IN      HORIZONTAL,IN    ROTATION,RAD",
                           blanks(8) + pad(sgn + "0.35000", 18) + pad(sgn + "0.12500", 18) +
                               pad(sgn + "1.20000E-03", 18) + " ",
                           "", "", "", "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
    Lines r16 = ident, r18 = ident;
    append(r16, table_l);
    append(r18, table_l);
    auto r18w = [](std::initializer_list<std::string> v) {
      std::string s;
      for (const auto& x : v) s += pad(x, 18) + blanks(5);
      return s;
    };
    Lines r14 = {env + num, "     * TABLE L *   COMPUTATION ON PILE CAP", "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
                 r18w({sgn + "250000.000", sgn + "12500.0000", sgn + "60000.0000"}),
                 "* DISPLACEMENT OF PILE CAP AT ORIGIN *",
                 r18w({sgn + "0.35000000", sgn + "0.12500000", sgn + "1.20000000E-03"}),
                 "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
    for (int ip = 1; ip <= 3; ++ip) {
      append(r14, results2_block2d(ip, ip - 1, false));
      append(r16, results_block(ip, ip - 1, c.effects, {0, 1, 2}));
    }
    const Summary2d sum = summary_tables();
    append(r18, sum.u18);
    Lines r30 = {"", "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"};
    append(r30, sum.u30);
    EXPECT_EQ(unit(files, kUnitResults), r16);
    EXPECT_EQ(unit(files, kUnitSummary), r18);
    EXPECT_EQ(unit(files, kUnitResults2), r14);
    EXPECT_EQ(unit(files, kUnitSummaryScratch), r30);
    EXPECT_EQ(unit(files, kUnitCaseStatus), (Lines{env + num, "      " + name, "    1 CALCULATED AND PRINTED"}));
  }
}

// An envelope that no solved point has entered (a run whose points were
// all left unsolved) is marked, never printed as zeros.
TEST_F(Reports2D, EnvelopeOfNoSolvedPointIsNotPrinted) {
  KENVON = 1;
  KENVPR(1) = KENVPR(2) = 2;
  const auto files = run_envewr(2, 1);
  const Lines note = {"", "", "",
                      "     NOTE: NO POINT WAS SOLVED: THE MINIMUM ENVELOPE OF THE COMBINATIONS IS NOT PRINTED"};
  EXPECT_EQ(unit(files, kUnitResults), note);
  EXPECT_EQ(unit(files, kUnitSummary), note);
  for (const int32_t u : {kUnitResults2, kUnitCaseStatus, kUnitSummaryScratch}) EXPECT_EQ(unit(files, u), Lines{});
}

// One or eight threads offered to the passes: the same files, byte for byte.
TEST_F(Reports2D, OneAndEightThreadsWriteTheSameFiles) {
  KPRSAV = 2;
  NPNSAV = 1;
  seam_->nproc = 1;
  const auto one = run_envewr(0, 0);
  seam_->nproc = 8;
  NTHCAS = 1;
  const auto eight = run_envewr(0, 0);
  EXPECT_EQ(NTHCAS, 3);  // the passes' rule: six threads for eight processors, one per pile here
  EXPECT_EQ(one, eight);
  const auto one_p = run([] { ENVEWR2DP(); });
  seam_->nproc = 1;
  const auto eight_p = run([] { ENVEWR2DP(); });
  EXPECT_EQ(one_p, eight_p);
}

// No pile: headings, and no extreme row (nothing was ever set), in the
// results report and in a pushover point's group tables.
TEST_F(Reports2D, NoPilesPrintNoExtremes) {
  NPILES = 0;
  KPRSAV = 2;
  const auto files = run_envewr(0, 0);
  EXPECT_EQ(unit(files, kUnitPileScratch), Lines{});
  for (const int32_t u : {kUnitSummary, kUnitSummaryScratch})
    for (const std::string& l : unit(files, u)) {
      EXPECT_EQ(l.find("MINIMUM  "), std::string::npos) << l;
      EXPECT_EQ(l.find("Min."), std::string::npos) << l;
      EXPECT_EQ(l.find("Pile"), std::string::npos) << l;
    }
  // The 3-pile tables less their 24 pile rows and 20 extreme rows.
  EXPECT_EQ(unit(files, kUnitSummary).size(), summary_tables().u18.size() - 44);
  // The pushover point's group tables: their headings only.
  KPRINT = 2;
  const auto push = run([] { ENVEWR2DP(); });
  for (const int32_t u : {kUnitSummary, kUnitResults})
    for (const std::string& l : unit(push, u)) {
      EXPECT_EQ(l.find("MINIMUM  "), std::string::npos) << l;
      EXPECT_EQ(l.find("Pile"), std::string::npos) << l;
    }
  EXPECT_EQ(unit(push, kUnitSummary)[1], "       * PILE TOP DISPLACEMENTS, LOCAL *");
}

// The plane records read back: each value with its exponent, the stress
// as the fourth value of the reaction records, pile after pile in step.
TEST_F(Reports2D, ScratchRoundTrip) {
  SCRNAM = path(kUnitPileScratch);
  struct Pile {
    double gd[3], gr[3], s, ld[3], lr[3];
  };
  const Pile piles[2] = {{{1.2345e-5, -6.5e-12, 0.125}, {1.0e9, -2.5e3, 4.5e-4}, 7.25e8, {-1.0e-30, 3.0, 9.9999e4},
                          {5.0, -6.0, 1.0e12}},
                         {{2.0, 3.0, 4.0}, {5.0e3, 6.0e3, 7.0e3}, 8.0e3, {9.0, 10.0, 11.0}, {12.0e3, 13.0e3, 14.0e3}}};
  int32_t st = 0;
  scratch_open_write(st);
  ColumnExtremes e;
  for (int32_t c = 1; c <= kResultColumns; ++c) e.vmin(c) = e.vmax(c) = e.dmin(c) = e.dmax(c) = 0.0;
  for (int32_t ip = 1; ip <= 2; ++ip) {
    const Pile& p = piles[ip - 1];
    scratch_write_top_plane(ip, p.gd, p.gr, p.s, p.ld, p.lr);
    scratch_write_extremes(ip, e);
  }
  scratch_close_write(st);
  ASSERT_EQ(st, 0);
  ASSERT_TRUE(scratch_open_read(st));
  for (int32_t ip = 1; ip <= 2; ++ip) {
    ScratchPile P;
    ASSERT_TRUE(scratch_read_pile(ip, P, st, 2));
    EXPECT_EQ(P.pile, ip);
    const Pile& p = piles[ip - 1];
    // Five significant digits; reactions and stress in kips.
    auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-4 * std::abs(want)) << want; };
    for (int k = 0; k < 3; ++k) {
      near(P.top_value(1, k + 1), p.gd[k]);
      near(P.top_value(2, k + 1), p.gr[k] / 1000.0);
      near(P.top_value(3, k + 1), p.ld[k]);
      near(P.top_value(4, k + 1), p.lr[k] / 1000.0);
    }
    near(P.top_value(2, 4), p.s / 1000.0);
    near(P.top_value(4, 4), p.s / 1000.0);
  }
  scratch_close_read();
  EXPECT_EQ(st, 0);
}

// A scratch file cut short, or with a record that is no number, ends the
// run with status 38 naming the file and the record, and prints no extreme.
TEST_F(Reports2D, DamagedScratchFileIsRefused) {
  KPRSAV = 0;
  run_envewr(0, 0);
  Lines whole;
  {
    std::ifstream in(path(kUnitPileScratch));
    for (std::string s; std::getline(in, s);) whole.push_back(s);
  }
  ASSERT_EQ(whole.size(), 24u);
  struct Case {
    const char* what;
    size_t keep;
    int garble;  // 0-based record replaced, or -1
    const char* message;
  };
  const Case cases[] = {
      {"cut after the first pile", 8, -1, ", RECORD 9: END OF FILE"},
      {"a value that is no number", 24, 10, ", RECORD 11: DAMAGED RECORD"},
      {"another pile's records", 24, 8, ", RECORD 9: ANOTHER PILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines l(whole.begin(), whole.begin() + static_cast<long>(c.keep));
    if (c.garble == 10) l[10] = "          2      0.5000      ABCDEFGHIJ   5.0000E-03  ";
    if (c.garble == 8) l[8] = l[0];
    {
      std::ofstream out(path(kUnitPileScratch));
      for (const auto& s : l) out << s << "\n";
    }
    ASSERT_TRUE(fio::open_unit(kUnitSummary, path(kUnitSummary), fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitSummaryScratch, path(kUnitSummaryScratch), fio::Mode::kWrite));
    FILERR.clear();
    int32_t st = 0;
    ColumnFlags cols;
    cols.fill(0);
    EXPECT_FALSE(PTOPT2(2, 1, 0, 3, 0, -1, 2, cols, st));
    fio::close_unit(kUnitSummary);
    fio::close_unit(kUnitSummaryScratch);
    EXPECT_EQ(st, status::kRunFileError);
    EXPECT_EQ(FILERR, "CANNOT READ " + SCRNAM + c.message);
    std::ifstream in(path(kUnitSummary));
    for (std::string s; std::getline(in, s);) EXPECT_EQ(s.find("MINIMUM"), std::string::npos);
  }
}

// A pushover point: each pile's block on the second results file, the
// pile-axes tables reduced to their extremes (the results file gets them
// whole from print level 1 on, the effects tables from level 2), and a
// pile whose markers stand at nodes 7 to 9 and 12 has two hinges, listed
// at the top node of each.
TEST_F(Reports2D, PushoverPointAndItsHinges) {
  // Pile 2 on ten increments of 2 ft; its markers in column 28.
  NPPROP = 2;
  KPROP(2) = 2;
  NINCP(2) = 10;
  HINCP(2) = 24.0;
  for (int32_t slot = 4; slot <= 14; ++slot)
    for (int32_t c = 1; c <= kResultColumns; ++c) RESNOD(2, slot, c) = 0.0;
  for (const int32_t slot : {7, 8, 9, 12}) RESNOD(2, slot, 28) = 1.0;
  const Lines hinges = {"", "       * FORMATION OF PLASTIC HINGES IN PILES *   ", "",
                        "        PILE                  DEPTH  (FT)         ",
                        blanks(5) + i6(2) + blanks(15) + pad("6.0000", 13) + " ",
                        blanks(5) + i6(2) + blanks(15) + pad("16.000", 13) + " "};
  const Lines tops = [] {
    Lines t = {"", "       * PILE TOP DISPLACEMENTS, LOCAL *", "", blanks(6) + " PILE GROUP " + kHeadDispL};
    append(t, top_extremes({"-0.7500", "0.5000", "-7.5000E-03"}, {3, 1, 3}, {"-0.2500", "1.5000", "-2.5000E-03"},
                           {1, 3, 1}));
    append(t, {"", "       * PILE TOP REACTIONS, LOCAL *", "", blanks(6) + " PILE GROUP " + kHeadReactL});
    append(t, top_extremes({"-4.5000", "2.5000", "-36.000", "20.000"}, {3, 1, 3, 1},
                           {"-1.5000", "7.5000", "-12.000", "60.000"}, {1, 3, 1, 3}));
    return t;
  }();
  for (const int32_t kprint : {0, 1, 2}) {
    SCOPED_TRACE("KPRINT " + std::to_string(kprint));
    KPRINT = kprint;
    const auto files = run([] { ENVEWR2DP(); });
    EXPECT_EQ(NHINGZ(1), 0);
    EXPECT_EQ(NHINGZ(2), 2);
    EXPECT_EQ(NHINGZ(3), 0);
    const Lines& r2 = unit(files, kUnitResults2);
    ASSERT_FALSE(r2.empty());
    EXPECT_EQ(r2[0], "      * COMPUTATION ON INDIVIDUAL PILE *");
    Lines first(r2.begin() + 1, r2.begin() + 7);
    Lines want = results2_block2d(1, 0, true);
    want.resize(6);
    EXPECT_EQ(first, want);

    const Lines& s18 = unit(files, kUnitSummary);
    ASSERT_GE(s18.size(), tops.size() + hinges.size());
    EXPECT_EQ(Lines(s18.begin(), s18.begin() + static_cast<long>(tops.size())), tops);
    EXPECT_EQ(Lines(s18.end() - static_cast<long>(hinges.size()), s18.end()), hinges);

    const Lines& r16 = unit(files, kUnitResults);
    Lines want16;
    if (kprint >= 1) want16 = tops;
    if (kprint >= 2) {
      EXPECT_GT(r16.size(), tops.size() + hinges.size());
      EXPECT_EQ(Lines(r16.end() - static_cast<long>(hinges.size()), r16.end()), hinges);
      // The effects heading and the minima rows follow the pile-top tables.
      ASSERT_GT(r16.size(), tops.size() + 2);
      EXPECT_EQ(r16[tops.size() + 1], "       * EFFECTS FOR LATERALLY LOADED PILE *   ");
      EXPECT_EQ(Lines(r16.begin() + static_cast<long>(tops.size()) + 2,
                      r16.begin() + static_cast<long>(tops.size()) + 6),
                column_heading(3));
    } else {
      EXPECT_EQ(r16, want16);
    }
  }
  // Without a marker no heading and no line.
  for (const int32_t slot : {7, 8, 9, 12}) RESNOD(2, slot, 28) = 0.0;
  KPRINT = 2;
  const auto files = run([] { ENVEWR2DP(); });
  EXPECT_EQ(NHINGZ(2), 0);
  for (const int32_t u : {kUnitSummary, kUnitResults})
    for (const std::string& l : unit(files, u)) EXPECT_EQ(l.find("PLASTIC HINGES"), std::string::npos);
  NPPROP = 1;
  KPROP(2) = 1;
}

// The equivalent-stiffness blocks of a row read back by the estimation's
// reader: the axial force and stiffness of each head, its node spacing
// (exponent form included) and each node's modulus times its tributary
// length (half a spacing at the head and the tip).
TEST_F(Reports2D, EquivalentStiffnessFileReadBack) {
  FEQSTF = path(kUnitEqStiff);
  NPILES = 2;
  NPPROP = 2;
  KPROP(1) = 1, KPROP(2) = 2;
  NINCP(1) = 3, NINCP(2) = 1;
  const double h[3] = {0, 2.5e-3, 40.0};
  for (int32_t i = 1; i <= 2; ++i) {
    EQKTOP(i, 1) = -1234.5678 * i;
    EQKTOP(i, 2) = i == 1 ? 0.0 : 9.87654321e7;  // a head that did not move: no stiffness
    EQKTOP(i, 3) = h[i];
    for (int32_t s = 4; s <= NINCP(i) + 4; ++s) {
      EQKNOD(i, s, 1) = (s - 4) * h[i];
      EQKNOD(i, s, 2) = 1.5e6 * s + i;
    }
  }
  ASSERT_TRUE(fio::open_unit(kUnitEqStiff, FEQSTF, fio::Mode::kWrite));
  fio::write_fmt(kUnitEqStiff, "('LOAD CASE : ',I5)", {1});
  fio::write_fmt(kUnitEqStiff, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int r = 0; r < 3; ++r) fio::write_fmt(kUnitEqStiff, "(5X,3F19.5)", {0., 0., 0.});
  EQVST2();
  fio::close_unit(kUnitEqStiff);
  Lines l;
  {
    std::ifstream in(FEQSTF);
    for (std::string x; std::getline(in, x);) l.push_back(x);
  }
  // n + 6 records per pile, the first node at depth 0.
  ASSERT_EQ(l.size(), 5u + (3 + 6) + (1 + 6));
  EXPECT_EQ(l[5], "* PILE GROUP *     1");
  EXPECT_EQ(l[6], "       * PILE TOP EQUIVALENT STIFFNESSES");
  EXPECT_EQ(l[7], pad("-1234.56780", 17) + pad("0.00000000", 17) + " ");
  EXPECT_EQ(l[8], "       * EQUIVALENT STIFFNESSES ALONG PILE");
  EXPECT_EQ(l[9], blanks(6) + pad("2.50000000E-03", 16) + " ");
  EXPECT_EQ(l[10], blanks(6) + pad("0.00000000", 16) + pad("6000001.00", 17) + " ");
  EXPECT_EQ(l[14], "* PILE GROUP *     2");

  int32_t st = 0;
  RDEQKS(st);
  ASSERT_EQ(st, 0) << FILERR;
  const std::vector<std::vector<double>> want = {
      {6000001.0 * 1.25e-3, 7500001.0 * 2.5e-3, 9000001.0 * 2.5e-3, 10500001.0 * 1.25e-3},
      {6000002.0 * 20.0, 7500002.0 * 20.0}};
  for (int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(EKTOP1(i), -1234.5678 * i, 1e-8 * 1234.5678 * i);
    EXPECT_NEAR(EKAXIA(i), EQKTOP(i, 2), 1e-8 * EQKTOP(i, 2));
    for (size_t j = 0; j < want[i - 1].size(); ++j)
      EXPECT_NEAR(EKNODE(i, static_cast<int32_t>(j) + 1), want[i - 1][j], 1e-8 * want[i - 1][j]) << j;
  }
  NPPROP = 1;
  KPROP(2) = 1;
  NINCP(1) = 2;
}

}  // namespace
}  // namespace torva
