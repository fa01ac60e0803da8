// Individual-pile report of a pushover point: a three-pile group in kips
// with its tables filled directly, every line compared with text worked by
// hand from the layouts (fixed or exponent form and decimals chosen by hand
// from the magnitude rule of the real field writer); the summary tables of
// a point from a scratch file written here as text; the print option's
// gating of the results file; a scratch file that is not whole.
#include <gtest/gtest.h>
#include <omp.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/status.h"
#include "fio/units.h"
#include "input/sections.h"
#include "reports/columns.h"
#include "reports/pushover.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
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
using test::pad;

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int32_t kPushoverUnits[] = {kUnitPileScratch, kUnitResults2, kUnitResults, kUnitSummary,
                              kUnitSummaryScratch};

class RunFolder : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("torva_po_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::create_directories(dir_);
    SCRNAM = path(kUnitPileScratch);
    FILERR.clear();
    fio::take_file_faults();
    IUNITS = 1;
    KKIPS = 1;
    NDIMEN = 3;
    SETUNITS(1, 1);
    SETLAB(3, 1, 1);
  }
  void TearDown() override {
    for (const int32_t u : kPushoverUnits) fio::close_unit(u);
    NTHUSR = 0;
    NPILES = 0;
    KPRINT = 0;
    FILERR.clear();
    fio::take_file_faults();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(int32_t u) const { return (dir_ / ("unit" + std::to_string(u) + ".txt")).string(); }
  void open_reports() {
    for (const int32_t u : kPushoverUnits)
      if (u != kUnitPileScratch) {
        EXPECT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite));
      }
  }
  // Closes the report units and returns the lines of unit u.
  Lines lines(int32_t u) {
    fio::close_unit(u);
    Lines l;
    std::ifstream in(path(u));
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
  }
  fs::path dir_;
};

// ---------------------------------------------------------------------------
// The summary tables of a point from a scratch file written here.

// One 14-column field of a record.
std::string f14(const std::string& x) { return pad(x, 14); }

// The eight records of one pile: local displacements and reactions
// (records 3, 4; the global ones are not read by these tables), the column
// minima and maxima of columns 2 and 9 (all others 0) with their depths.
Lines pile_records(int ip, const std::vector<std::string>& disp, const std::vector<std::string>& react,
                   const std::string (&mn)[2], const std::string (&dmn)[2], const std::string (&mx)[2],
                   const std::string (&dmx)[2]) {
  const std::string num = blanks(5) + pad(std::to_string(ip), 6) + blanks(4);
  auto top = [&](const std::vector<std::string>& v) {
    std::string s = num;
    for (const auto& x : v) s += f14(x);
    return s;
  };
  auto cols = [&](const std::string (&v)[2]) {
    std::string s = pad(std::to_string(ip), 9) + blanks(2);
    for (int c = 1; c <= 29; ++c) s += f14(c == 2 ? v[0] : c == 9 ? v[1] : "0.0");
    return s;
  };
  auto depths = [&](const std::string (&d)[2]) {
    std::string s = blanks(5) + "x(FT)" + blanks(1);
    for (int c = 1; c <= 29; ++c) s += f14(c == 2 ? d[0] : c == 9 ? d[1] : "0.0");
    return s;
  };
  const std::vector<std::string> zeros(6, "0.0");
  return {top(zeros), top({"0", "0", "0", "0", "0", "0", "0"}), top(disp), top(react),
          cols(mn), depths(dmn), cols(mx), depths(dmx)};
}

// Three piles; ties put the lower pile first, and an effects extreme
// carries the depth of the pile that holds it.
Lines fixture_file() {
  Lines f;
  append(f, pile_records(1, {"1.0", "-2.0", "0.0", "0.0", "0.0", "5.0"},
                         {"10.", "20.", "30.", "40.", "50.", "60.", "999."}, {"-1.0", "-5.0"},
                         {"3.0", "0.0"}, {"3.0", "1.0"}, {"0.0", "1.0"}));
  append(f, pile_records(2, {"1.0", "-3.0", "0.0", "0.0", "0.0", "5.0"},
                         {"-10.", "20.", "30.", "40.", "50.", "60.", "999."}, {"-2.0", "-5.0"},
                         {"4.0", "6.0"}, {"3.0", "2.0"}, {"2.0", "7.0"}));
  append(f, pile_records(3, {"0.5", "-2.0", "0.0", "0.0", "0.0", "6.0"},
                         {"10.", "20.", "30.", "40.", "50.", "60.", "999."}, {"-2.0", "-4.0"},
                         {"1.0", "2.0"}, {"1.0", "7.0"}, {"5.0", "3.0"}));
  return f;
}

std::string piles_line(std::initializer_list<int> p) {
  std::string s = blanks(5) + "  Pile N. " + blanks(4);
  for (int n : p) s += pad(std::to_string(n), 6) + blanks(7);
  return s;
}

std::string value_row(const char* label, std::initializer_list<const char*> v) {
  std::string s = blanks(5) + label;
  for (const char* x : v) s += pad(x, 13);
  return s + " ";
}

const char* const kDispHeading =
    "                   DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   ROT. y,RAD   ROT. z,RAD  ";
const char* const kReactHeading =
    "                   AXIAL,KIP    LAT. y,KIP   LAT. z,KIP  MOM x,KIP-IN MOM y,KIP-IN MOM z,KIP-IN";

// Column heading of the effects tables over the active columns 2 and 9
// (and 18 when given): 7 blanks, the pile cell, the column cells.
Lines effects_heading(bool axial) {
  auto row = [&](const char* pile, const char* c2, const char* c9, const char* c18) {
    std::string s = blanks(7) + " " + pile + " " + " " + c2 + " " + " " + c9 + " ";
    if (axial) s += std::string(" ") + c18 + " ";
    return s + " ";
  };
  return {" ", row(" PILE ", "  DISPL.  ", "  MOMENT  ", " AXIAL F. "),
          row("      ", "   y-DIR  ", "   z-DIR  ", "   x-DIR  "),
          row("      ", "    IN    ", "  KIP-IN  ", "    KIP   ")};
}

using PushoverTables = RunFolder;

TEST_F(PushoverTables, ExtremesAndTiesFromTheScratchFile) {
  {
    std::ofstream out(SCRNAM);
    for (const auto& l : fixture_file()) out << l << "\n";
  }
  ColumnFlags ic;
  ic.fill(0);
  ic(2) = ic(9) = 1;
  open_reports();
  int32_t st = 0;
  const int32_t kprt = 2;
  for (const auto& [kind, iq] : {std::pair{2, 1}, {2, 2}, {3, 1}, {3, 2}})
    EXPECT_TRUE(PTTAB(kind, iq, 3, 3, ic, kprt, st));
  EXPECT_EQ(st, 0);

  Lines want = {"", "       * PILE TOP DISPLACEMENTS, LOCAL *", kDispHeading,
                value_row("  MINIMUM  ", {"0.5000", "-3.0000", "0.0000", "0.0000", "0.0000", "5.0000"}),
                piles_line({3, 2, 1, 1, 1, 1}),
                value_row("  MAXIMUM  ", {"1.0000", "-2.0000", "0.0000", "0.0000", "0.0000", "6.0000"}),
                piles_line({1, 1, 1, 1, 1, 3}),
                "", "       * PILE TOP REACTIONS, LOCAL *", kReactHeading,
                value_row("  MINIMUM  ", {"-10.000", "20.000", "30.000", "40.000", "50.000", "60.000"}),
                piles_line({2, 1, 1, 1, 1, 1}),
                value_row("  MAXIMUM  ", {"10.000", "20.000", "30.000", "40.000", "50.000", "60.000"}),
                piles_line({1, 1, 1, 1, 1, 1})};
  append(want, effects_heading(false));
  append(want, {blanks(10) + "Min." + pad("-2.0000", 12) + pad("-5.0000", 12) + " ",
                blanks(7) + "Pile N.  " + pad("2", 6) + blanks(6) + pad("1", 6) + blanks(6) + " ",
                blanks(9) + "x(FT)" + pad("4.0000", 12) + pad("0.0000", 12) + " ",
                blanks(10) + "Max." + pad("3.0000", 12) + pad("7.0000", 12) + " ",
                blanks(7) + "Pile N.  " + pad("1", 6) + blanks(6) + pad("3", 6) + blanks(6) + " ",
                blanks(9) + "x(FT)" + pad("0.0000", 12) + pad("3.0000", 12) + " "});
  EXPECT_EQ(lines(kUnitSummary), want);
  EXPECT_EQ(lines(kUnitResults), want);
  EXPECT_EQ(lines(kUnitSummaryScratch), Lines{});
}

// A scratch file cut short, or with a damaged value: the table prints
// nothing and the status word says the run file failed.
TEST_F(PushoverTables, ShortOrDamagedFilePrintsNothing) {
  const Lines full = fixture_file();
  struct Case {
    const char* name;
    Lines file;
  };
  Lines damaged = full;
  damaged[18].replace(30, 4, "1.x0");  // pile 3, local displacements
  const Case cases[] = {
      {"two piles of three", Lines(full.begin(), full.begin() + 16)},
      {"last record missing", Lines(full.begin(), full.end() - 1)},
      {"damaged value", damaged},
  };
  ColumnFlags ic;
  ic.fill(0);
  ic(2) = 1;
  for (const Case& c : cases) {
    for (const auto& [kind, iq] : {std::pair{2, 1}, {3, 2}}) {
      SCOPED_TRACE(std::string(c.name) + ", table " + std::to_string(kind) + "," + std::to_string(iq));
      {
        std::ofstream out(SCRNAM);
        for (const auto& l : c.file) out << l << "\n";
      }
      FILERR.clear();
      open_reports();
      int32_t st = 0;
      EXPECT_FALSE(PTTAB(kind, iq, 3, 3, ic, 2, st));
      EXPECT_EQ(st, status::kRunFileError);
      EXPECT_NE(FILERR.find(SCRNAM), std::string::npos) << FILERR;
      EXPECT_EQ(lines(kUnitSummary), Lines{});
      EXPECT_EQ(lines(kUnitResults), Lines{});
    }
  }
}

// ---------------------------------------------------------------------------
// The whole report of a point.

// Pile-top values of pile 1 (pounds, inches, psi); pile p holds p times
// these, and its pile-axes set is the negated global set.
constexpr double kBase[13] = {0.25,  -0.5,   0.75,  0.0025, -0.0045, 0.0065, 1500,
                              -2500, 3500,   12000, -24000, 36000,   20000};

// Node results of pile p at slots 4, 5, 6 (depths 0, 10, 20 ft): column 2
// (lateral displacement) 3p, 2p, p in; column 9 (moment) 0, -12000p, 0
// lb-in; column 18 (axial force) -1500p lb; the demand/capacity ratio 24 is
// 0.5 (never shown for a load case). Pile 2 has yielded in z at slots 5
// and 6 (one hinge at 10 ft), pile 3 in y at its head.
double hinge_node_value(int p, int slot, int col) {
  switch (col) {
    case 2: return (7 - slot) * p;
    case 9: return slot == 5 ? -12000.0 * p : 0.0;
    case 18: return -1500.0 * p;
    case 24: return 0.5;
    case 28: return p == 2 && slot >= 5 ? 1.0 : 0.0;
    case 29: return p == 3 && slot == 4 ? 1.0 : 0.0;
    default: return 0.0;
  }
}

class PushoverReport : public RunFolder {
 protected:
  void SetUp() override {
    RunFolder::SetUp();
    NPILES = 3;
    NPPROP = 1;
    NINCP(1) = 2;
    HINCP(1) = 120.0;  // 10 ft between nodes
    KAXVAR = 1;
    ICOMB = 0;
    ILCASE = 1;
    NTHUSR = 0;
    seam_->nproc = 4;  // two threads for the report's regions
    for (int32_t c = 1; c <= 25; ++c) KCOLLC(1, c) = 0;
    for (const int32_t c : {2, 9, 18, 24}) KCOLLC(1, c) = 1;
    for (int32_t ip = 1; ip <= 3; ++ip) {
      KPROP(ip) = 1;
      // Pile 3 follows a user load-settlement curve: its own block drops
      // the axial columns, the effects tables keep them for piles 1 and 2.
      KAXCRV(ip) = ip == 3 ? 1 : 0;
      for (int32_t slot = 4; slot <= 6; ++slot)
        for (int32_t c = 1; c <= kResultColumns; ++c) RESNOD(ip, slot, c) = hinge_node_value(ip, slot, c);
      for (int32_t k = 1; k <= 13; ++k) {
        PTCUR1(ip, k) = ip * kBase[k - 1];
        PTCUR2(ip, k) = k < 13 ? -ip * kBase[k - 1] : 999.0;  // a local stress is never printed
      }
    }
  }
  std::vector<Lines> run() {
    open_reports();
    SCRNAM = path(kUnitPileScratch);
    ENVEWRP();
    std::vector<Lines> out;
    for (const int32_t u : kPushoverUnits) out.push_back(lines(u));
    EXPECT_TRUE(fio::take_file_faults().empty());
    return out;
  }
  static const Lines& unit(const std::vector<Lines>& files, int32_t u) {
    size_t k = 0;
    while (kPushoverUnits[k] != u) ++k;
    return files[k];
  }
};

// The block of pile ip on the second results file.
Lines pushover_block(int ip) {
  const int d = ip - 1;
  auto line = [](const auto& v, const std::string& stress) {
    std::string s = blanks(5);
    for (int k = 0; k < 6; ++k) s += pad(v[k], 15) + "  ";
    s += blanks(5);
    for (int k = 6; k < 12; ++k) s += pad(v[k], 15) + "  ";
    return s + pad(stress, 15) + " ";
  };
  Lines out = {"      * PILE GROUP *" + pad(std::to_string(ip), 6), "      * PILE TOP DISP. AND REACT. GLOBAL",
               line(kF15[d], kF15[d][12]), "      * PILE TOP DISP. AND REACT. LOCAL",
               line(kF15Neg[d], kF15[d][12]), "      * EFFECTS FOR LATERALLY LOADED PILE *"};
  // Pile 3's user axial curve drops columns 1, 5-8 and 18; a load case
  // drops 24 and 25 for every pile.
  const bool axial = ip != 3;
  auto shown = [&](int c) {
    if (c == 24 || c == 25) return false;
    if (!axial && (c == 1 || (c >= 5 && c <= 8) || c == 18)) return false;
    return true;
  };
  std::string flags = "        29";
  for (int c = 1; c <= 29; ++c) flags += shown(c) ? "    1" : "    0";
  out.push_back(flags);
  // 1PG16.8 of a value of magnitude 1 to 1e5: F form and four blanks.
  auto g16 = [](const std::string& x) { return pad(x, 12) + blanks(4); };
  const char* depth[3] = {"0.0000000", "120.00000", "240.00000"};
  const char* col9[3] = {"-12000.000", "-24000.000", "-36000.000"};
  const char* col18[3] = {"-1500.0000", "-3000.0000", "-4500.0000"};
  for (int k = 0; k < 3; ++k) {
    std::string s = blanks(6) + g16(depth[k]);
    for (int c = 1; c <= 29; ++c) {
      if (!shown(c)) continue;
      std::string v = "0.0000000";
      if (c == 2) v = std::to_string(static_cast<int>((3 - k) * ip)) + ".0000000";
      if (c == 9 && k == 1) v = col9[d];
      if (c == 18) v = col18[d];
      if (c == 28 && ip == 2 && k >= 1) v = "1.0000000";
      if (c == 29 && ip == 3 && k == 0) v = "1.0000000";
      s += g16(v);
    }
    out.push_back(s);
  }
  return out;
}

// What the summary file gets (and the results file at print level 2).
Lines summary_lines() {
  Lines s = {"", "       * PILE TOP DISPLACEMENTS, LOCAL *", kDispHeading,
             value_row("  MINIMUM  ", {"-0.7500", "0.5000", "-2.2500", "-7.5000E-03", "4.5000E-03", "-0.019500"}),
             piles_line({3, 1, 3, 3, 1, 3}),
             value_row("  MAXIMUM  ", {"-0.2500", "1.5000", "-0.7500", "-2.5000E-03", "0.013500", "-6.5000E-03"}),
             piles_line({1, 3, 1, 1, 3, 1}),
             "", "       * PILE TOP REACTIONS, LOCAL *", kReactHeading,
             value_row("  MINIMUM  ", {"-4.5000", "2.5000", "-10.500", "-36.000", "24.000", "-108.00"}),
             piles_line({3, 1, 3, 3, 1, 3}),
             value_row("  MAXIMUM  ", {"-1.5000", "7.5000", "-3.5000", "-12.000", "72.000", "-36.000"}),
             piles_line({1, 3, 1, 1, 3, 1}),
             "", "       * EFFECTS FOR LATERALLY LOADED PILE *   "};
  append(s, effects_heading(true));
  auto piles = [](int a, int b, int c) {
    return blanks(7) + "Pile N.  " + pad(std::to_string(a), 6) + blanks(6) + pad(std::to_string(b), 6) +
           blanks(6) + pad(std::to_string(c), 6) + blanks(6) + " ";
  };
  // Smallest minima: displacement 1 in at 20 ft (pile 1), moment -36 kip-in
  // at 10 ft (pile 3), axial force -4.5 kips (pile 3, head). Largest maxima:
  // displacement 9 in (pile 3, head), moment 0 everywhere (pile 1, head),
  // axial force -1.5 kips (pile 1).
  append(s, {blanks(10) + "Min." + pad("1.0000", 12) + pad("-36.000", 12) + pad("-4.5000", 12) + " ",
             piles(1, 3, 3), blanks(9) + "x(FT)" + pad("20.000", 12) + pad("10.000", 12) + pad("0.0000", 12) + " ",
             blanks(10) + "Max." + pad("9.0000", 12) + pad("0.0000", 12) + pad("-1.5000", 12) + " ",
             piles(3, 1, 1), blanks(9) + "x(FT)" + pad("0.0000", 12) + pad("0.0000", 12) + pad("0.0000", 12) + " "});
  append(s, {"", "       * FORMATION OF PLASTIC HINGES IN PILES *   ", "",
             "        PILE     DIR          DEPTH  (FT)         ",
             blanks(5) + pad("2", 6) + blanks(5) + "Z-DIR" + blanks(5) + pad("10.000", 13) + " ",
             blanks(5) + pad("3", 6) + blanks(5) + "Y-DIR" + blanks(5) + pad("0.0000", 13) + " "});
  return s;
}

// The whole point at print level 2: every line of the second results,
// summary and results files; eight records per pile on the scratch file;
// nothing on the summary scratch file.
TEST_F(PushoverReport, ThreePilesLineByLine) {
  KPRINT = 2;
  const auto files = run();
  Lines r14 = {"      * COMPUTATION ON INDIVIDUAL PILE *"};
  for (int ip = 1; ip <= 3; ++ip) append(r14, pushover_block(ip));
  EXPECT_EQ(unit(files, kUnitResults2), r14);
  EXPECT_EQ(unit(files, kUnitSummary), summary_lines());
  EXPECT_EQ(unit(files, kUnitResults), summary_lines());
  EXPECT_EQ(unit(files, kUnitSummaryScratch), Lines{});
  const Lines& u13 = unit(files, kUnitPileScratch);
  ASSERT_EQ(u13.size(), 24u);
  for (int ip = 1; ip <= 3; ++ip) {
    const size_t r = 8 * static_cast<size_t>(ip - 1);
    EXPECT_EQ(u13[r].substr(0, 11), blanks(5) + pad(std::to_string(ip), 6));
    EXPECT_EQ(u13[r + 7].substr(0, 10), "     x(FT)");
  }
  // The hinge tables keep the marker at each hinge's top node only.
  EXPECT_EQ(NHINGZ(2), 1);
  EXPECT_EQ(HINGZ(2, 5), 1.0);
  EXPECT_EQ(HINGZ(2, 6), 0.0);
  EXPECT_EQ(NHINGY(3), 1);
  EXPECT_EQ(NHINGZ(1) + NHINGY(1) + NHINGZ(3) + NHINGY(2), 0);
}

// The results file by the print option: nothing at 0, the complete local
// pile-top tables at 1 (never a heading without its rows), everything the
// summary file gets at 2. The summary file is the same at every level.
TEST_F(PushoverReport, PrintOptionGatesTheResultsFile) {
  const Lines all = summary_lines();
  const Lines tops(all.begin(), all.begin() + 14);
  for (const int32_t kprint : {0, 1, 2}) {
    SCOPED_TRACE("KPRINT " + std::to_string(kprint));
    KPRINT = kprint;
    const auto files = run();
    EXPECT_EQ(unit(files, kUnitSummary), all);
    EXPECT_EQ(unit(files, kUnitResults), kprint == 0 ? Lines{} : kprint == 1 ? tops : all);
  }
}

// No hinge anywhere: the report ends after the maximum effects rows.
TEST_F(PushoverReport, NoHingeNoList) {
  KPRINT = 2;
  for (int32_t ip = 1; ip <= 3; ++ip)
    for (int32_t slot = 4; slot <= 6; ++slot) RESNOD(ip, slot, 28) = RESNOD(ip, slot, 29) = 0.0;
  const auto files = run();
  Lines want = summary_lines();
  want.resize(want.size() - 6);
  EXPECT_EQ(unit(files, kUnitSummary), want);
}

// One thread and up to eight: the same files, byte for byte.
TEST_F(PushoverReport, OneAndEightThreadsWriteTheSameFiles) {
  KPRINT = 2;
  NTHUSR = 1;
  const auto one = run();
  NTHUSR = 0;
  seam_->nproc = 8;
  NTHCAS = 1;
  const int team = omp_get_max_threads();
  const auto many = run();
  EXPECT_EQ(NTHCAS, 3);  // the passes' rule: six threads for eight processors, one per pile here
  EXPECT_EQ(omp_get_max_threads(), team);
  EXPECT_EQ(one, many);
}

// A scratch file that cannot be written: the pile blocks are on the second
// results file, nothing is printed from the scratch file, and the failure
// ends the run with the run-file error.
TEST_F(PushoverReport, UnwritableScratchFilePrintsNoTables) {
  KPRINT = 2;
  open_reports();
  SCRNAM = (dir_ / "no-such-dir" / "run.scr").string();
  ENVEWRP();
  EXPECT_EQ(lines(kUnitResults2).size(), 1u + 3u * 10u);
  EXPECT_EQ(lines(kUnitSummary), Lines{});
  EXPECT_EQ(lines(kUnitResults), Lines{});
  int32_t st = 0;
  EXPECT_TRUE(CHKFIL(st));
  EXPECT_EQ(st, status::kRunFileError);
  EXPECT_NE(FILERR.find("run.scr"), std::string::npos) << FILERR;
}

}  // namespace
}  // namespace torva
