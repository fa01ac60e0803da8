// Input data file reader: the title, options, pile-cap and load sections,
// their conditional records, their checks, the runtime file's READING lines
// and the clearing of the input tables between runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fio/listread.h"
#include "fio/units.h"
#include "run/input.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run_dir.h"

namespace torva {
namespace {

using test::RunDir;

// Resizes to n characters, cutting a longer string or filling a shorter one with spaces. Titles
// and names come back as fixed 80-character fields, so expected values are built this way:
// pad("RUN TITLE") is the 9 letters followed by 71 spaces.
std::string pad(std::string s, size_t n = 80) {
  s.resize(n, ' ');
  return s;
}

// The 24 option integers: US units, three dimensions, everything else 0
// except the given (position, value) pairs.
std::string opts(std::initializer_list<std::pair<int, int>> set = {}) {
  // Index 0 is never written out, so v[k] is option k counted from 1. The aggregate initialiser
  // sets options 1 and 2 to 1 and 3 and zeroes the other 22.
  int v[25] = {0, 1, 3};
  // Callers pass positions 1 to 24. A later pair for the same position overrides an earlier one.
  // The cases here show option 1 read as IUNITS, 2 as NDIMEN, 3 as KCAPOP, 4 as KCAPFE, 8 as
  // KPMULT, 12 as IPAR44 and 24 as KBINPL.
  for (const auto& [k, x] : set) v[k] = x;
  std::string s;
  // Items are joined by single spaces, with a newline only after the 24th, so the whole options
  // record sits on one line. For example, opts({{8, 3}}) gives "1 3 0 0 0 0 0 3", then sixteen
  // more zeros.
  for (int k = 1; k <= 24; ++k) s += std::to_string(v[k]) + (k < 24 ? " " : "\n");
  return s;
}

const std::string kTitles = "RUN TITLE\nSECOND TITLE\n";
std::string head(const std::string& options = opts(), const std::string& cap = "0 0 0 0 0 0\n") {
  return kTitles + "OPTIONS\n" + options + "PILE CAP\n" + cap;
}
// Five zero items: a count of 0 and a second item of 0. No column-flag record follows, because
// that record appears in these files only after a count record whose second item is 1.
const std::string kNoCases = "LOAD CASES\n0 0 0 0 0\n";
const std::string kNoCombs = "LOAD COMBINATIONS\n0 0 0 0 0\n";
// Both set sections with a count of 0, four lines in all, so the next section header follows at
// once.
const std::string kNoSets = "DISTRIBUTED LOADS\n0\nSOIL MOVEMENTS\n0\n";
// The pile, soil and curve sections, empty (three dimensions, no options).
const std::string kPileTail =
    "PILE GROUPS\n0\nPILE PROPERTIES\n0\nCROSS SECTIONS\n0\nSOIL LAYERS\n0\n"
    "AXIAL CURVE GROUPS\n0\nTORSION CURVE GROUPS\n0\nMOMENT CURVATURE\n0\n";

// Records 1 to 7 of a load case, up to its column flags.
std::string case_head(int kltype = 0, int npuslc = 0) {
  return "0 0 0 0 0 0 0\n0 0 0 0\nCASE\n0 0 0 0 0 0 0 " + std::to_string(kltype) +
         "\n0 0 1 0 0 0 0 0 0 0 " + std::to_string(npuslc) + "\n0\n25*0\n";
}
// No loads, lines, levels, pushover factors or movements.
const std::string kCaseTail = "0\n0\n0\n0\n0\n";
// Records 1 to 4 of a load combination, ending with the first case count.
std::string comb_head(int ncasec) {
  // The four lines are seven integers, four reals, the name "COMB", and a three-item record whose
  // third item is the first case count. Callers append eight integers, a single integer, the 25
  // column flags, the second case count and the case-and-factor pairs.
  return "0 0 0 0 0 0 0\n0 0 0 0\nCOMB\n0 0 " + std::to_string(ncasec) + "\n";
}

// A file with a value in every item of the title, options, pile-cap and
// load sections. It has no piles, so its load lines start below pile 1 and
// reach none.
const std::string kFull =
    "RUN A TITLE\n"
    "RUN A SECOND TITLE\n"
    "OPTIONS\n"
    "1 3 3 1 0 0 0 3 0 0 0 0 9 0 0 0 0 0 0 0 0 0 0 0\n"
    "0.5 -0.25\n"
    "PILE CAP\n"
    "10 6 3 8 0 0\n"
    "1 2 5 100 200 0.5\n"
    "0.1 0.2 4 6 3.0E6 0.2\n"
    "LOAD CASES\n"
    "1 1 2 3 0\n"
    "25*1\n"
    "1 2 3 4 5 6 7\n"
    "0.01 0.001 1.0 0.1\n"
    "CASE ONE\n"
    "1 2 3 4 5 6 7 1\n"
    "2 5 1.5 1 0.002 0.003 1 0 1 1 3\n"
    "9\n"
    "25*1\n"
    "1\n"
    "100 200 300 400 500 600 1 2 3\n"
    "1\n"
    "1 1 -1 4 1 1 2.5 2 -1.5\n"
    "2\n"
    "0.5\n"
    "1.0\n"
    "0 1 0 1 0 1\n"
    "0.1 10 0.2 20 0.3 30\n"
    "0.4 40 0.5 50 0.6 60\n"
    "1 2 3\n"
    "2\n"
    "0.5\n"
    "1.0\n"
    "1 1 1 1 1 1 1 1\n"
    "1\n"
    "0 1 -1 4 1 1 1.0 0 0.0\n"
    "LOAD COMBINATIONS\n"
    "1 1 4 5 0\n"
    "25*1\n"
    "0 0 2 1 5 50 100\n"
    "0.02 0.002 1.0 0.2\n"
    "COMBO ONE\n"
    "0.9 0.8 1\n"
    "1 3 0 0.01 0.02 1 0 1\n"
    "9\n"
    "25*1\n"
    "1\n"
    "1 1.5\n"
    "DISTRIBUTED LOADS\n"
    "2\n"
    "2\n"
    "0 1.0\n"
    "10 2.0\n"
    "1\n"
    "0 3.0\n"
    "SOIL MOVEMENTS\n"
    "1\n"
    "2\n"
    "0 0.5\n"
    "10 0.0\n" +
    kPileTail;

// The run's tables allocated and its files open, as READIN finds them.
class ReadIn : public ::testing::Test {
 protected:
  // Each test gets its own RunDir, so files written by one test, such as case.inp and run.gph, are
  // gone before the next test starts.
  void SetUp() override {
    dir_ = std::make_unique<RunDir>();
    dir_->write_names();
    int32_t istat = 0;
    // The tables must exist before RUNFIL opens the run files and before READIN fills anything. An
    // ASSERT failure here stops the test before its body runs.
    ALLRUN(istat);
    ASSERT_EQ(istat, 0);
    // RUNFIL opens the run's units, including the runtime file that the whole-file test reads back
    // for its READING lines.
    RUNFIL(istat);
    ASSERT_EQ(istat, 0);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of setup: units are closed, then tables are freed, then
    // the directory goes. FRERUN's status is not checked.
    close_run_units();
    int32_t istat = 0;
    FRERUN(istat);
    dir_.reset();
  }
  // Makes text the input data file, positioned at its first record.
  static void input(const std::string& text) {
    // The text is written first and then opened, so the unit starts at its first record. A failed
    // ASSERT inside this static void helper returns only from the helper; the calling test carries
    // on and reports the failure.
    RunDir::write("case.inp", text);
    ASSERT_TRUE(fio::open_unit(kUnitInput, "case.inp", fio::Mode::kRead));
  }
  static int32_t readin(const std::string& text) {
    input(text);
    // INPERR is emptied so that a message left over from the previous case cannot be mistaken for
    // this file's message. The return value is READIN's status: 0 on success, status::kInputError
    // for a bad file.
    INPERR.clear();
    int32_t istat = 0;
    READIN(istat);
    return istat;
  }
  // The next record of the input data file, "<EOF>" at its end.
  static std::string next_record() {
    std::string line;
    // Reads one fixed 80-character record. A false return means no record was left.
    if (!fio::read_fixed_text(kUnitInput, line, 80)) return "<EOF>";
    // Trailing spaces are trimmed. For an all-blank record, find_last_not_of gives npos, and npos
    // + 1 wraps to 0, so the result is the empty string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  // The fixture owns the directory for the life of each test. TearDown resets it last, after the
  // units are closed.
  std::unique_ptr<RunDir> dir_;
};

TEST_F(ReadIn, ConditionalRecordsAndCounts) {
  // Readers in file order; a case calls the first `sections` of them and
  // expects the record "SENTINEL" to be the next one.
  using RecordReader = void (*)(int32_t&);
  // The readers must stay in file order, because each case runs the first `sections` readers in
  // turn on one unit. Each reader continues where the previous one stopped.
  const RecordReader readers[] = {read_title,         read_options,           read_pile_cap,
                            read_load_cases,    read_load_combinations, read_distributed_load_sets,
                            read_soil_movement_sets};
  // Each case has a label shown through SCOPED_TRACE, the full input text, the number of readers
  // to run, and a check run only after all of them succeed.
  struct Case {
    const char* what;
    std::string text;
    int sections;
    std::function<void()> check;
  };
  // Every text ends with a SENTINEL record. After the readers run, that record must be next, which
  // proves each reader took exactly the records its options and counts ask for, no more and no
  // fewer.
  const Case cases[] = {
      {"KPMULT 1: no movement record", kTitles + "OPTIONS\n" + opts({{8, 1}}) + "SENTINEL\n", 2,
       [] {
         // With KPMULT 1, the options section ends after its record: SENTINEL comes straight after
         // it, and PMOVY and PMOVZ keep 1.0.
         EXPECT_EQ(KPMULT, 1);
         EXPECT_EQ(PMOVY, 1.0);
         EXPECT_EQ(PMOVZ, 1.0);
       }},
      {"KPMULT 3: movement record", kTitles + "OPTIONS\n" + opts({{8, 3}}) + "0.5 -0.25\nSENTINEL\n",
       2,
       [] {
         // With KPMULT 3, one more record is read, and its two reals go to PMOVY and PMOVZ in that
         // order.
         EXPECT_EQ(PMOVY, 0.5);
         EXPECT_EQ(PMOVZ, -0.25);
       }},
      {"record over two lines, extra items skipped",
       kTitles + "OPTIONS\n1 3 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 1 0 0 0 0 77 88\nSENTINEL\n", 2,
       [] {
         // The 24 options run over two lines: 12 items, then 12 more followed by 77 and 88. KKIPS
         // takes the 1 at position 20. KBINPL, position 24, stays 0, which shows the items past 24
         // are dropped and not read into the next record.
         EXPECT_EQ(KKIPS, 1);
         EXPECT_EQ(KBINPL, 0);
         EXPECT_EQ(TITLE, pad("RUN TITLE"));
         EXPECT_EQ(TITLE2, pad("SECOND TITLE"));
       }},
      {"IUNITS 3 and two dimensions read normally",
       kTitles + "OPTIONS\n" + opts({{1, 3}, {2, 2}, {12, 1}, {24, 1}}) + "SENTINEL\n", 2,
       [] {
         // IUNITS 3 and NDIMEN 2 are accepted as read. Options 12 and 24 land in IPAR44 and
         // KBINPL.
         EXPECT_EQ(IUNITS, 3);
         EXPECT_EQ(NDIMEN, 2);
         EXPECT_EQ(IPAR44, 1);
         EXPECT_EQ(KBINPL, 1);
       }},
      {"slashes keep the defaults",
       kTitles + "OPTIONS\n1 3 2 1 0 0 0 3 /\n0.5 /\nPILE CAP\n12.5 /\n1 /\n/\nSENTINEL\n", 3,
       [] {
         // A slash ends a record and leaves its remaining items unchanged. "1 3 2 1 0 0 0 3 /"
         // sets KCAPOP 2, KCAPFE 1 and KPMULT 3, and KBINPL stays 0. "0.5 /" sets only PMOVY.
         // "12.5 /" sets only CAPLEN. "1 /" sets KCPLAT and leaves NINCCP at 2. The plate record
         // "/" leaves NXCAP at 0.
         EXPECT_EQ(KPMULT, 3);
         EXPECT_EQ(KBINPL, 0);
         EXPECT_EQ(PMOVY, 0.5);
         EXPECT_EQ(PMOVZ, 1.0);
         EXPECT_EQ(CAPLEN, 12.5);
         EXPECT_EQ(CAPWID, 0.0);
         EXPECT_EQ(KCPLAT, 1);
         EXPECT_EQ(NINCCP, 2);
         EXPECT_EQ(NXCAP, 0);
       }},
      {"KCAPOP 2 with KCAPFE 1",
       head(opts({{3, 2}, {4, 1}}), "10 6 3 8 0.5 0\n1 4\n0.1 0.2 4 6 3.0E6 0.2\n") + "SENTINEL\n",
       3,
       [] {
         // With KCAPOP 2 the second cap record has two items, KCPLAT and NINCCP, taken from "1 4".
         // KCPPAS is not on that record and keeps 0. KCAPFE 1 adds the plate record, whose second
         // to fifth items fill CPFOF2, NXCAP, NYCAP and CPFEM.
         EXPECT_EQ(CAPDEQ, 8.0);
         EXPECT_EQ(KCPLAT, 1);
         EXPECT_EQ(NINCCP, 4);
         EXPECT_EQ(KCPPAS, 0);
         EXPECT_EQ(CPFOF2, 0.2);
         EXPECT_EQ(NXCAP, 4);
         EXPECT_EQ(NYCAP, 6);
         EXPECT_EQ(CPFEM, 3.0e6);
       }},
      {"KCAPOP 3 without the plate record",
       head(opts({{3, 3}}), "0 0 0 0 0 0\n1 2 5 100 200 0.5\n") + "SENTINEL\n", 3,
       [] {
         // With KCAPOP 3 the second cap record has six items: KCPLAT, KCPPAS, NINCCP, CPK50,
         // CPFULT and CPYMAX. KCAPFE is 0, so no plate record follows and SENTINEL comes next.
         EXPECT_EQ(KCPPAS, 2);
         EXPECT_EQ(NINCCP, 5);
         EXPECT_EQ(CPK50, 100.0);
         EXPECT_EQ(CPYMAX, 0.5);
       }},
      {"discarded block of four records", head(opts(), "10 6 3 8 0 1\n2\n1\n7.5\n0\n") + "SENTINEL\n",
       3,
       [] {
         // When the cap record's sixth item is 1, four more records are read and thrown away.
         // KCPLAT stays 0 even though the block holds a 1, so no value in the block reaches the
         // cap variables. CAPLEN and CAPTK come from the first and third items of the first
         // record.
         EXPECT_EQ(CAPLEN, 10.0);
         EXPECT_EQ(CAPTK, 3.0);
         EXPECT_EQ(KCPLAT, 0);
         EXPECT_EQ(NINCCP, 2);
       }},
      {"KLTYPE 1 without concentrated loads",
       head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(1) + "0\n1\n0 1 1 4 1 1 2.5 2 -1.5\n1\n0.5\n" +
           "0 1 0 1 0 1\n0.1 10 0.2 20 0.3 30\n0.4 40 0.5 50 0.6 60\n1 2 3\n0\n0\nSENTINEL\n",
       4,
       [] {
         // With KLTYPE 1, the four point records come after the stiffness levels and before the
         // second pushover count. The load line "0 1 1 4 1 1 2.5 2 -1.5" is split as follows:
         // items 1 to 6 go to DLTAB(1,1,1..6), item 7 to DLFAC(1,1,1), item 8 to DLTAB(1,1,7) and
         // item 9 to DLFAC(1,1,2).
         EXPECT_EQ(NCLOAD(1), 0);
         EXPECT_EQ(DLTAB(1, 1, 4), 4);
         EXPECT_EQ(DLFAC(1, 1, 1), 2.5);
         EXPECT_EQ(DLTAB(1, 1, 7), 2);
         EXPECT_EQ(DLFAC(1, 1, 2), -1.5);
         EXPECT_EQ(ESTTAB(1, 1), 0.5);
         // KPDDOF takes "0 1 0 1 0 1". PDVAL 1 to 12 come from the two six-real records, so value
         // 12 is 60. The last record "1 2 3" fills PDVAL 13 to 15.
         EXPECT_EQ(KPDDOF(1, 6), 1);
         EXPECT_EQ(PDVAL(1, 12), 60.0);
         EXPECT_EQ(PDVAL(1, 13), 1.0);
         EXPECT_EQ(PDVAL(1, 15), 3.0);
       }},
      {"second pushover count 2 replaces 3",
       head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(0, 3) +
           "0\n0\n0\n2\n0.5\n1.0\n1 0 1 0 1 0 1 0\n0\nSENTINEL\n",
       4,
       [] {
         // The first count 3 is read on the eleven-item record, and the second count 2 read after
         // the levels replaces it. Only two factors and the eight switches are read, so
         // PUSHTB(1,3) keeps 0 and switch 7 is the last 1 of "1 0 1 0 1 0 1 0".
         EXPECT_EQ(NPUSLC(1), 2);
         EXPECT_EQ(PUSHTB(1, 2), 1.0);
         EXPECT_EQ(PUSHTB(1, 3), 0.0);
         EXPECT_EQ(IPUSPR(1, 7), 1);
         EXPECT_EQ(IPUSPR(1, 8), 0);
       }},
      {"second pushover count 0: no factors, IPUSPR at its default",
       head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(0, 3) + "0\n0\n0\n0\n0\nSENTINEL\n", 4,
       [] {
         // After a second count of 0, neither factors nor the switch record are read. The five
         // zeros are the five counts, SENTINEL is next, and all eight IPUSPR keep 0.
         EXPECT_EQ(NPUSLC(1), 0);
         for (int k = 1; k <= 8; ++k) EXPECT_EQ(IPUSPR(1, k), 0);
       }},
      {"NLCASE 0 with envelope flags",
       head() + "LOAD CASES\n0 1 2 3 0\n25*1\nSENTINEL\n", 4,
       [] {
         // With no cases, the reader still reads the 25 column flags, because the second item
         // KENVLC is 1. Items 3 and 4 go to KENVPR(1) and KENVPR(3), and the last flag shows all
         // 25 were taken from "25*1".
         EXPECT_EQ(NLCASE, 0);
         EXPECT_EQ(KENVPR(1), 2);
         EXPECT_EQ(KENVPR(3), 3);
         EXPECT_EQ(LCCOLF(25), 1);
       }},
      {"second case count 3 of a combination replaces 2",
       head() + kNoCases +
           "LOAD COMBINATIONS\n1 1 4 5 0\n25*1\n0 0 2 1 5 50 100\n0.02 0.002 1.0 0.2\nCOMBO ONE\n"
           "0.9 0.8 2\n1 3 0 0.01 0.02 1 0 1\n9\n25*1\n3\n1 1.5\n2 -1\n3 0.5\nSENTINEL\n",
       5,
       [] {
         // The combinations' count record "1 1 4 5 0" gives NLCOMB 1, KENVCB 1, KENVPR(2) 4 and
         // KENVPR(4) 5. Because KENVCB is 1, the 25 flags follow into CBCOLF2.
         EXPECT_EQ(NLCOMB, 1);
         EXPECT_EQ(KENVPR(2), 4);
         EXPECT_EQ(KENVPR(4), 5);
         EXPECT_EQ(CBCOLF2(25), 1);
         // NTHCB and MXPCB are the third and seventh of the seven integers "0 0 2 1 5 50 100".
         // RFSCB is the second item of "0.9 0.8 2", whose third item is the first case count, 2.
         EXPECT_EQ(NTHCB(1), 2);
         EXPECT_EQ(MXPCB(1), 100);
         EXPECT_EQ(CBNAME(1).view(), pad("COMBO ONE"));
         EXPECT_EQ(RFSCB(1), 0.8);
         EXPECT_EQ(TOLRCB(1), 0.02);
         EXPECT_EQ(KEIPCB(1), 1);
         EXPECT_EQ(CBCOLF(1, 25), 1);
         // The second count 3, read after the combination's column flags, replaces 2, so three
         // case-and-factor pairs are read. The third pair is case 3, and the second pair's factor
         // is -1.
         EXPECT_EQ(NCASEC(1), 3);
         EXPECT_EQ(ICASEC(1, 3), 3);
         EXPECT_EQ(FCASEC(1, 2), -1.0);
       }},
      {"NDLSET 0: header and count only",
       head() + kNoCases + kNoCombs + "DISTRIBUTED LOADS\n0\nSENTINEL\n", 6,
       [] { EXPECT_EQ(NDLSET, 0); }},
      {"load sets with points",
       head() + kNoCases + kNoCombs +
           "DISTRIBUTED LOADS\n2\n2\n0 1.0\n10 2.0\n1\n0 3.0\n"
           "SOIL MOVEMENTS\n1\n2\n0 0.5\n10 0.0\nSENTINEL\n",
       7,
       [] {
         // DLSET(set, point, k) holds depth at k 1 and value at k 2. Set 1's second point (10,
         // 2.0) and set 2's only point (0, 3.0) show that each set reads its own point count and
         // then that many pairs. Soil-movement sets use the same layout in SMSET.
         EXPECT_EQ(NDLSET, 2);
         EXPECT_EQ(NPDLS(2), 1);
         EXPECT_EQ(DLSET(1, 2, 1), 10.0);
         EXPECT_EQ(DLSET(1, 2, 2), 2.0);
         EXPECT_EQ(DLSET(2, 1, 2), 3.0);
         EXPECT_EQ(NSMSET, 1);
         EXPECT_EQ(NPSMS(1), 2);
         EXPECT_EQ(SMSET(1, 1, 2), 0.5);
       }},
      // Counts of 0 or less read no repeated records and are no error; a
      // count read twice is checked only at its second reading.
      {"negative counts read nothing",
       head(opts(), "0 0 0 0 0 1\n-1\n") + "LOAD CASES\n1 0 0 0 0\n" + case_head(0, -5) +
           "-1\n-2\n-3\n-4\n-5\nLOAD COMBINATIONS\n-1 0 0 0 0\nDISTRIBUTED LOADS\n1\n-3\n"
           "SOIL MOVEMENTS\n-2\nSENTINEL\n",
       7,
       [] {
         // None is stored as 0, so that no later loop or index meets a negative count.
         EXPECT_EQ(NLCASE, 1);
         // Traced through the text: the counts read as NCLOAD -1, NDLOAD -2, NFSLEV -3, NPUSLC -4
         // and NSMOVE -5. The combinations' -1 leaves NLCOMB 0, the single load set's -3 leaves
         // NPDLS(1) 0, and the movements' -2 leaves NSMSET 0. With the cap flag set, the count -1
         // after it reads nothing more.
         EXPECT_EQ(NCLOAD(1), 0);
         EXPECT_EQ(NDLOAD(1), 0);
         EXPECT_EQ(NFSLEV(1), 0);
         EXPECT_EQ(NPUSLC(1), -4);  // kept as read: a negative count carries its own meaning
         EXPECT_EQ(NSMOVE(1), 0);
         EXPECT_EQ(NLCOMB, 0);
         EXPECT_EQ(NPDLS(1), 0);
         EXPECT_EQ(NSMSET, 0);
       }},
      {"first pushover count beyond the table, second in range",
       head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(0, 500) + "0\n0\n0\n1\n0.5\n1 0 1 0 1 0 1 0\n0\n"
           "SENTINEL\n",
       4, [] { EXPECT_EQ(NPUSLC(1), 1); }},
      {"first pushover count kept when the second record is a slash",
       head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(0, 1) + "0\n0\n0\n/\n0.5\n1 0 1 0 1 0 1 0\n0\n"
           "SENTINEL\n",
       4, [] { EXPECT_EQ(NPUSLC(1), 1); EXPECT_EQ(PUSHTB(1, 1), 0.5); }},
      {"first case count of a combination beyond the table, second in range",
       head() + kNoCases + "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb_head(101) +
           "0 0 0 0 0 0 0 0\n0\n25*0\n0\nSENTINEL\n",
       5, [] { EXPECT_EQ(NCASEC(1), 0); }},
      {"second case count negative: no case records",
       head() + kNoCases + "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb_head(2) +
           "0 0 0 0 0 0 0 0\n0\n25*0\n-1\nSENTINEL\n",
       5, [] { EXPECT_EQ(NCASEC(1), 0); }},
  };
  // The readers run on the option and load tables as clear_option_tables and clear_load_tables
  // leave them. Without that reset, checks of unchanged values such as PMOVZ 1.0 or CAPWID 0.0
  // would see the previous case's values.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_option_tables();
    clear_load_tables();
    input(c.text);
    int32_t istat = 0;
    // The loop stops at the first nonzero status, so a failing reader is never followed by readers
    // that would work from a misplaced record.
    for (int k = 0; k < c.sections && istat == 0; ++k) readers[k](istat);
    ASSERT_EQ(istat, 0) << INPERR;
    // A record other than SENTINEL here means the readers took too few or too many records, even
    // when every value check below passes.
    EXPECT_EQ(next_record(), "SENTINEL");
    c.check();
  }
}

TEST_F(ReadIn, BadFilesEndWithStatus37AndTheirMessage) {
  const std::string one_case = "LOAD CASES\n1 0 0 0 0\n" + case_head();
  // The rest of a file after the cases, so that a case whose fault is removed reads through to the
  // end.
  const std::string tail = kNoCombs + kNoSets + kPileTail;
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"ONLY ONE TITLE\n", "TITLE: TITLE2: LINE 2: END OF FILE"},
      {kTitles + "OPTIONS\n1 X 0\n", "OPTIONS: OPTIONS RECORD (IUNITS ... KBINPL): LINE 4, ITEM 2: "
                                     "'X' IS NOT AN INTEGER"},
      {kTitles + "OPTIONS\n" + opts({{2, 4}}), "OPTIONS: NDIMEN = 4 IS OUTSIDE 2 TO 3"},
      {kTitles + "OPTIONS\n" + opts({{8, 4}}) + "0.5\n",
       "OPTIONS: PMOVY, PMOVZ: LINE 6: END OF FILE BEFORE ITEM 2"},
      {kTitles + "OPTIONS\n" + opts(), "PILE CAP: LINE 5: END OF FILE BEFORE THE SECTION HEADER"},
      // The cap member of the lateral springs needs increments, and no more
      // than the node slots of one pile.
      {head(opts({{3, 2}}), "0 0 1 0 0 0\n1 0\n"),
       "PILE CAP: NINCCP = 0: THE PILE CAP NEEDS AT LEAST ONE INCREMENT"},
      {head(opts({{3, 3}}), "0 0 1 0 0 0\n1 0 201 0 0 0\n"),
       "PILE CAP: NINCCP = 201 EXCEEDS THE CAPACITY OF 200"},
      {head() + "LOAD CASES\n101 0 0 0 0\n", "LOAD CASES: NLCASE = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + "LOAD CASES\n1 0 0 0 0\n",
       "LOAD CASES: ILCPAR(1,1..7): LINE 9: END OF FILE BEFORE ITEM 1"},
      {head() + one_case + "1\n1 2 1.2.3 4 5 6 7 8 9\n",
       "LOAD CASES: CLTAB(1,1,1..9): LINE 17, ITEM 3: '1.2.3' IS NOT A REAL NUMBER"},
      {head() + one_case + "101\n", "LOAD CASES: NCLOAD(1) = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + one_case + "0\n101\n", "LOAD CASES: NDLOAD(1) = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + one_case + "0\n0\n101\n", "LOAD CASES: NFSLEV(1) = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + one_case + "0\n0\n0\n101\n",
       "LOAD CASES: NPUSLC(1) = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + kNoCases + "LOAD COMBINATIONS\n101 0 0 0 0\n",
       "LOAD COMBINATIONS: NLCOMB = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + kNoCases + "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb_head(1) +
           "0 0 0 0 0 0 0 0\n0\n25*0\n101\n",
       "LOAD COMBINATIONS: NCASEC(1) = 101 EXCEEDS THE CAPACITY OF 100"},
      {head() + kNoCases + kNoCombs + "DISTRIBUTED LOADS\n2501\n",
       "DISTRIBUTED-LOAD SETS: NDLSET = 2501 EXCEEDS THE CAPACITY OF 2500"},
      {head() + kNoCases + kNoCombs + "DISTRIBUTED LOADS\n2\n0\n202\n",
       "DISTRIBUTED-LOAD SETS: NPDLS(2) = 202 EXCEEDS THE CAPACITY OF 201"},
      {head() + kNoCases + kNoCombs + "DISTRIBUTED LOADS\n0\nSOIL MOVEMENTS\n2501\n",
       "SOIL-MOVEMENT SETS: NSMSET = 2501 EXCEEDS THE CAPACITY OF 2500"},
      {head() + one_case + kCaseTail + "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb_head(1) +
           "0 0 0 0 0 0 0 0\n0\n25*0\n1\n2 1.0\n" + kNoSets + kPileTail,
       "LOAD COMBINATIONS: ICASEC(1,1) = 2 IS OUTSIDE 1 TO 1"},
      {head() + one_case + kCaseTail + "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb_head(1) +
           "0 0 0 0 0 0 0 0\n0\n25*0\n1\n1 1.0\n" + kNoSets + kPileTail,
       "LOAD COMBINATIONS: RFBCB(1) BENDING RF MUST BE GREATER THAN 0"},
      // A pile row's shear ratio needs a shear RF; a space group has none.
      {head(opts({{2, 2}})) + one_case + kCaseTail + "LOAD COMBINATIONS\n1 0 0 0 0\n" +
           "0 0 0 0 0 0 0\n0 0 0 0\nCOMB\n1 0 1\n0 0 0 0 0 0 0 0\n0\n25*0\n1\n1 1.0\n" + kNoSets + kPileTail,
       "LOAD COMBINATIONS: RFSCB(1) SHEAR RF MUST BE GREATER THAN 0"},
      {head() + one_case + "0\n1\n0 1 1 1 0 3 1.0 0 0.0\n0\n0\n0\n" + kNoCombs +
           "DISTRIBUTED LOADS\n2\n0\n0\nSOIL MOVEMENTS\n0\n" + kPileTail,
       "LOAD CASES: DLTAB(1,1,6) SET FOR Y = 3 IS OUTSIDE 1 TO 2"},
      {head() + one_case + "0\n0\n0\n0\n1\n1 1 1 1 0 0 1.0 1 1.0\n" + tail,
       "LOAD CASES: SMTAB(1,1,7) SET FOR Z = 1 REFERS TO NOTHING DEFINED"},
      // Hostile numbers where an integer is read: a count, an iteration
      // limit, a degree-of-freedom code, a value just past the 32-bit range.
      {head() + "LOAD CASES\n1e20 0 0 0 0\n",
       "LOAD CASES: NLCASE, KENVLC, KENVPR(1), KENVPR(3): LINE 8, ITEM 1: '1e20' IS NOT AN INTEGER"},
      {head() + "LOAD CASES\n1 0 0 0 0\n0 0 0 0 0 0 -1e20\n",
       "LOAD CASES: ILCPAR(1,1..7): LINE 9, ITEM 7: '-1e20' IS NOT AN INTEGER"},
      {head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(1) + "0\n0\n0\n1e20 0 0 0 0 0\n",
       "LOAD CASES: KPDDOF(1,1..6): LINE 19, ITEM 1: '1e20' IS NOT AN INTEGER"},
      {head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(1) + "0\n0\n0\n-1e20 0 0 0 0 0\n",
       "LOAD CASES: KPDDOF(1,1..6): LINE 19, ITEM 1: '-1e20' IS NOT AN INTEGER"},
      // A specified-point flag that is neither displacement (0) nor load (1).
      {head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(1) + "0\n0\n0\n1 0 2 0 0 0\n",
       "LOAD CASES: KPDDOF(1,3) SPECIFIED-POINT FLAG MUST BE 0 (DISPLACEMENT) OR 1 (LOAD)"},
      {head() + one_case + "2147483648\n",
       "LOAD CASES: NCLOAD(1): LINE 16, ITEM 1: '2147483648' IS NOT AN INTEGER"},
  };
  for (const Case& c : cases) {
    // Every bad file must end with status::kInputError. The expected message is streamed as
    // context, so a failure shows which case it was.
    EXPECT_EQ(readin(c.text), status::kInputError) << c.message;
    // INPERR must match the whole message exactly, section prefix included, not just contain it.
    EXPECT_EQ(INPERR, c.message);
  }
  // The same file without the fault reads through.
  EXPECT_EQ(readin(head() + one_case + kCaseTail + tail), 0) << INPERR;
  // A combination that is not analysed may leave its bending RF empty.
  EXPECT_EQ(readin(head() + one_case + kCaseTail + "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb_head(1) +
                   "0 0 0 0 0 0 1 0\n0\n25*0\n1\n1 1.0\n" + kNoSets + kPileTail),
            0)
      << INPERR;
  // This is the same combination that fails on RFSCB in the plane case above, but head() sets
  // NDIMEN 3. A shear RF of 0 is accepted here, because the check applies only to a pile row.
  EXPECT_EQ(readin(head() + one_case + kCaseTail + "LOAD COMBINATIONS\n1 0 0 0 0\n" +
                   "0 0 0 0 0 0 0\n0 0 0 0\nCOMB\n1 0 1\n0 0 0 0 0 0 0 0\n0\n25*0\n1\n1 1.0\n" + kNoSets +
                   kPileTail),
            0)
      << INPERR;
}

// A count that does not match the records written fails on a record of
// another kind; the message stays as read and a second line names the
// count (the first line: the record and where it failed). A fault of
// another kind on the same records has no second line.
TEST_F(ReadIn, CountSlipsNameTheCountOnASecondLine) {
  // The sections after one case, all empty, so a case whose count matches its records reads to the
  // end.
  const std::string tail = kNoCombs + kNoSets + kPileTail;
  const std::string one_case = case_head() + kCaseTail;
  // One combination of case 1.
  const std::string comb = comb_head(1) + "0 0 0 0 0 0 0 0\n0\n25*0\n1\n1 1.0\n";
  // This is the start of the hint for a case-count slip. Each case adds the count and the record
  // the next line reads as.
  const std::string nlcase = "THE LOAD CASES WRITTEN MAY NOT MATCH NLCASE = ";
  // The NDIMEN hint tells the two layouts apart, 10 integers with 7 and 7 reals against 7 integers
  // with 5 and 4 reals, so that a group written for the other dimension is recognised.
  const std::string ndimen = " (OPTIONS, ITEM 2) RIGHT? A PILE GROUP IS THREE RECORDS: 10 INTEGERS, 7 AND 7 REALS IN "
                             "THREE DIMENSIONS; 7 INTEGERS, 5 AND 4 REALS IN TWO";
  const std::string group2d = "PILE GROUPS\n1\n2 3 1 0 0 0 1\n0.0 3.0 1.0 1.0 1.0\n0.0 -2.5 0.0 0.0\n";
  const std::string group3d =
      "PILE GROUPS\n1\n2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n";
  const std::string rest = "PILE PROPERTIES\n0\nCROSS SECTIONS\n0\nSOIL LAYERS\n0\nAXIAL CURVE GROUPS\n0\n";
  const std::string loads = head() + kNoCases + kNoCombs + kNoSets;
  // One group in space, its second reals record as given.
  auto group = [](const std::string& reals) { return "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" + reals + "\n"; };
  const std::string g1 = group("0.0 0.0 0.0 0.0 90.0 0.0 0.0");
  const std::string before_soil = "PILE PROPERTIES\n0\nCROSS SECTIONS\n0\nSOIL LAYERS\n";
  // A soil layer is four records: its code line, its depths, "1 3", and three reals. A slipped
  // layer count is detected when a code line is read where a header belongs, or a header where a
  // code line belongs.
  auto layer = [](const std::string& code, const std::string& depths) {
    return code + "\n" + depths + "\n1 3\n50.0 400.0 0.0\n";
  };
  const std::string clay = layer("1 1", "0.0 10.0"), sand = layer("1 4", "10.0 20.0");
  const std::string npil3d = "THE PILE GROUPS WRITTEN MAY NOT MATCH NPIL3D = ";
  const std::string nlayrd = "THE SOIL LAYERS WRITTEN MAY NOT MATCH NLAYRD = ";
  // This is the middle of every "header missing" message. It follows the quoted line and comes
  // before the message of the read that then fails.
  const std::string data_header = "', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); ";
  struct Case {
    const char* what;
    std::string text;
    std::string message, hint;
  };
  // Each count slip appears in both forms. When too few are counted, the next header line reads a
  // data record and reading goes on with the next section. When too many are counted, the extra
  // read meets the next header. Quiet rows have an empty hint.
  const Case cases[] = {
      // The combinations' header line reads the second case's first record.
      {"one case fewer than written", head() + "LOAD CASES\n1 0 0 0 0\n" + one_case + one_case + tail,
       "THE HEADER OF LOAD COMBINATIONS SEEMS MISSING: LINE 21, WHERE IT BELONGS, READS '0 0 0 0 0 0 0', A DATA "
       "RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); LOAD COMBINATIONS: NLCOMB, KENVCB, KENVPR(2), "
       "KENVPR(4): LINE 23, ITEM 5: 'CASE' IS NOT AN INTEGER",
       nlcase + "1: THE LINE AFTER THE LAST CASE IT ANNOUNCES READS AS THE START OF A LOAD CASE (ILCPAR)"},
      {"one case more than written", head() + "LOAD CASES\n2 0 0 0 0\n" + one_case + tail,
       "LOAD CASES: ILCPAR(2,1..7): LINE 21, ITEM 1: 'LOAD' IS NOT AN INTEGER",
       nlcase + "2: LINE 21, WHERE LOAD CASE 2 GOES ON, READS AS THE HEADER OF LOAD COMBINATIONS"},
      {"specified-point case without its records", head() + "LOAD CASES\n1 0 0 0 0\n" + case_head(1) + kCaseTail + tail,
       "LOAD CASES: KPDDOF(1,1..6): LINE 21, ITEM 3: 'LOAD' IS NOT AN INTEGER",
       "LOAD CASE 1 HAS KLTYPE = 1 (GIVEN AT A SPECIFIED POINT): FOUR RECORDS FOLLOW ITS STIFFNESS LEVELS, "
       "KPDDOF(1..6), PDVAL(1..6), PDVAL(7..12) AND PDVAL(13..15); ARE THEY WRITTEN?"},
      {"a two-dimensional group read in space", head() + kNoCases + kNoCombs + kNoSets + group2d + rest,
       "PILE GROUPS: PILE GROUP 1 INTEGERS: LINE 18, ITEM 8: '0.0' IS NOT AN INTEGER", "IS NDIMEN = 3" + ndimen},
      // Read in the plane, a group in space leaves numbers over on each of
      // its lines, and the file fails sections later.
      {"a group in space read in the plane", head(opts({{2, 2}})) + kNoCases + kNoCombs + kNoSets + group3d + rest +
                                                 "MOMENT CURVATURE\n0\n",
       "PILE GROUPS: PILE GROUP 1: PILE PROPERTY = 1 REFERS TO NOTHING DEFINED", "IS NDIMEN = 2" + ndimen},
      // The same for the combinations: the sets' header line reads the
      // second one's first record; the second one meets that header.
      {"one combination fewer than written", head() + "LOAD CASES\n1 0 0 0 0\n" + one_case +
           "LOAD COMBINATIONS\n1 0 0 0 0\n" + comb + comb + kNoSets + kPileTail,
       "THE HEADER OF DISTRIBUTED-LOAD SETS SEEMS MISSING: LINE 32, WHERE IT BELONGS, READS '0 0 0 0 0 0 0', A DATA "
       "RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); PILE PROPERTIES: PROPERTY 1: LINE 40, ITEM 2: '1.0' IS "
       "NOT AN INTEGER",
       "THE LOAD COMBINATIONS WRITTEN MAY NOT MATCH NLCOMB = 1: THE LINE AFTER THE LAST COMBINATION IT ANNOUNCES READS "
       "AS THE START OF A LOAD COMBINATION (7 INTEGERS)"},
      {"one combination more than written", head() + "LOAD CASES\n1 0 0 0 0\n" + one_case +
           "LOAD COMBINATIONS\n2 0 0 0 0\n" + comb + kNoSets + kPileTail,
       "LOAD COMBINATIONS: NTHCB(2), KSTCB, NCYCCB, MXFCB, MXPCB: LINE 32, ITEM 1: 'DISTRIBUTED' IS NOT AN INTEGER",
       "THE LOAD COMBINATIONS WRITTEN MAY NOT MATCH NLCOMB = 2: LINE 32, WHERE LOAD COMBINATION 2 GOES ON, READS AS "
       "THE HEADER OF DISTRIBUTED-LOAD SETS"},
      {"a typo in the second combination's first record", head() + "LOAD CASES\n1 0 0 0 0\n" + one_case +
           "LOAD COMBINATIONS\n2 0 0 0 0\n" + comb + "0 0 0 0 0 0 X\n",
       "LOAD COMBINATIONS: NTHCB(2), KSTCB, NCYCCB, MXFCB, MXPCB: LINE 32, ITEM 7: 'X' IS NOT AN INTEGER", ""},
      // Quiet: a typo in a case, on a record where a slip would show.
      {"a typo in the second case's first record", head() + "LOAD CASES\n2 0 0 0 0\n" + one_case +
           "0 0 0 0 0 0 X\n",
       "LOAD CASES: ILCPAR(2,1..7): LINE 21, ITEM 7: 'X' IS NOT AN INTEGER", ""},
      // The properties' header line reads the second group's integers.
      {"one pile group fewer than written", loads + "PILE GROUPS\n1\n" + g1 + g1 + rest,
       "THE HEADER OF PILE PROPERTIES SEEMS MISSING: LINE 20, WHERE IT BELONGS, READS '2 2 1 0 0 0 0 0 1 1" +
           data_header + "PILE PROPERTIES: NPPROP: LINE 21, ITEM 1: '0.0' IS NOT AN INTEGER",
       npil3d + "1: THE LINE AFTER THE LAST GROUP IT ANNOUNCES READS AS THE START OF A PILE GROUP (10 INTEGERS)"},
      {"one pile group more than written", loads + "PILE GROUPS\n2\n" + g1 + rest,
       "PILE GROUPS: PILE GROUP 2 INTEGERS: LINE 20, ITEM 1: 'PILE' IS NOT AN INTEGER",
       npil3d + "2: LINE 20, WHERE PILE GROUP 2 GOES ON, READS AS THE HEADER OF PILE PROPERTIES"},
      // Quiet: the header really left out; typos in the groups, the second
      // after the first read whole in space, the first on a line of ten.
      {"the properties' header left out", loads + "PILE GROUPS\n1\n" + g1 + "0\nCROSS SECTIONS\n0\n",
       "THE HEADER OF PILE PROPERTIES SEEMS MISSING: LINE 20, WHERE IT BELONGS, READS '0" + data_header +
           "PILE PROPERTIES: NPPROP: LINE 21, ITEM 1: 'CROSS' IS NOT AN INTEGER",
       ""},
      {"a typo in the second group", loads + "PILE GROUPS\n2\n" + g1 + group("0.0 0.0 0.0 0.0 9O.0 0.0 0.0") + rest,
       "PILE GROUPS: PILE GROUP 2 REALS 8-14: LINE 22, ITEM 5: '9O.0' IS NOT A REAL NUMBER", ""},
      {"a typo in the eighth integer of the first group",
       loads + "PILE GROUPS\n1\n2 2 1 0 0 0 0 O 1 1\n0.0 0.0 1.0 1.0 1.0\n",
       "PILE GROUPS: PILE GROUP 1 INTEGERS: LINE 17, ITEM 8: 'O' IS NOT AN INTEGER", ""},
      // The next section's header line reads the second layer's first
      // record; the second layer meets that header.
      {"one soil layer fewer than written", loads + "PILE GROUPS\n0\n" + before_soil + "1\n" + clay + sand +
           "AXIAL CURVE GROUPS\n0\n",
       "THE HEADER OF AXIAL CURVE PILE GROUPS SEEMS MISSING: LINE 27, WHERE IT BELONGS, READS '1 4" + data_header +
           "AXIAL CURVE PILE GROUPS: NAXCRV: LINE 28, ITEM 1: '10.0' IS NOT AN INTEGER",
       nlayrd + "1: THE LINE AFTER THE LAST LAYER IT ANNOUNCES READS AS THE START OF A LAYER (AN INTEGER AND THE "
                "SOIL CODE)"},
      {"one soil layer more than written", loads + "PILE GROUPS\n0\n" + before_soil + "2\n" + clay +
           "AXIAL CURVE GROUPS\n0\n",
       "SOIL LAYERS: LAYER 2 SOIL CODE: LINE 27, ITEM 1: 'AXIAL' IS NOT AN INTEGER",
       nlayrd + "2: LINE 27, WHERE LAYER 2 GOES ON, READS AS THE HEADER OF AXIAL CURVE PILE GROUPS"},
      // Quiet: a typo where a layer begins, and the next header left out.
      {"a typo in the second layer's soil code", loads + "PILE GROUPS\n0\n" + before_soil + "2\n" + clay +
           layer("1 X", "10.0 20.0"),
       "SOIL LAYERS: LAYER 2 SOIL CODE: LINE 27, ITEM 2: 'X' IS NOT AN INTEGER", ""},
      {"the next header left out", loads + "PILE GROUPS\n0\n" + before_soil + "1\n" + clay + "0\nTORSION GROUPS\n0\n",
       "THE HEADER OF AXIAL CURVE PILE GROUPS SEEMS MISSING: LINE 27, WHERE IT BELONGS, READS '0" + data_header +
           "AXIAL CURVE PILE GROUPS: NAXCRV: LINE 28, ITEM 1: 'TORSION' IS NOT AN INTEGER",
       ""},
  };
  // Each case must fail with status::kInputError. INPERR and INPHNT are compared in full, and an
  // empty INPHNT means no count was named.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(readin(c.text), status::kInputError);
    EXPECT_EQ(INPERR, c.message);
    EXPECT_EQ(INPHNT, c.hint);
  }
}

// Every counted list, its count slipped by one either way in a small file
// that reads whole (tests/fixtures/count_slips; the torsion row slips a
// section into the bundled plane example): the hint names the count and
// the line that reads as another record, or, in the file's last section,
// the end of the file. Quiet rows (a header left out, a typo where a slip
// would show, a blank line among records, a slip whose lines read as
// well as a slip of another count, a file cut short before its last
// section) give no hint; a row of no message reads whole.
TEST_F(ReadIn, CountSlipsOfEveryCountedList) {
  // The path is joined to TORVA_SOURCE_DIR. A missing file gives an empty vector instead of an
  // error, which the size checks below then catch.
  auto lines_of = [](const std::string& path) {
    std::ifstream in(std::string(TORVA_SOURCE_DIR) + "/" + path);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  // The files slipped: user curves and case lists in space; load sets,
  // moment-curvature sets, reduction factors and a soil-movement profile;
  // the bundled plane example and the one that prints p-y curves; the
  // moment-curvature families in space and the two plot lists.
  enum Base { kSpace, kSets, kPlane, kPrint, kFamilies };
  const std::vector<std::string> bases[] = {lines_of("tests/fixtures/count_slips/count_slips.inp"),
                                            lines_of("tests/fixtures/count_slips/count_slips_sets.inp"),
                                            lines_of("examples/group2d/group2d.inp"),
                                            lines_of("examples/pycurves/pycurves.inp"),
                                            lines_of("tests/fixtures/count_slips/count_slips_families.inp")};
  // Edits and expected messages name lines by number, so each fixture's length is pinned. For the
  // plane and printing examples only a lower bound is checked, enough for the highest line an edit
  // replaces.
  ASSERT_EQ(bases[kSpace].size(), 108u);
  ASSERT_EQ(bases[kSets].size(), 88u);
  ASSERT_EQ(bases[kFamilies].size(), 99u);
  ASSERT_GT(bases[kPlane].size(), 59u);
  ASSERT_GT(bases[kPrint].size(), 153u);
  // This marker is compared against each whole line and never written out. A line replaced by it
  // disappears, and every later line moves up by one.
  const std::string kDrop = "<DROP>";
  // Line n (1-based) replaced by the text (lines of its own), or dropped.
  struct Edit {
    size_t line;
    std::string text;
  };
  auto slip = [&](const std::vector<std::string>& base, const std::vector<Edit>& edits) {
    std::string text;
    for (size_t n = 1; n <= base.size(); ++n) {
      std::string l = base[n - 1];
      for (const Edit& e : edits)
        if (e.line == n) l = e.text;
      if (l != kDrop) text += l + "\n";
    }
    return text;
  };
  struct Case {
    const char* what;
    Base base;
    std::vector<Edit> edits;
    // An empty hint with a message means a quiet row: the file fails, but no count is named.
    std::string message, hint;  // message "" : the file reads whole
  };
  // Records of the lists of a case and of a combination: a distributed-load
  // or soil-movement line (naming no set); a case at a specified point
  // (KLTYPE 1, line 12) and its level 0.5 followed by its four point
  // records; two combinations with n1 and n2 cases counted (two and one
  // written).
  const std::string dl = "1 1 1 2 1 0 1.0 0 0.0";
  // This replaces the KLCOPT record of case 1. Its eighth item makes KLTYPE 1, so four point
  // records follow the levels.
  const std::string at_point = "1 0 1 0 0 0 0 1";
  // One level, 0.5, then KPDDOF's six flags and PDVAL in records of 6, 6 and 3.
  const std::string level_point =
      "0.5\n1 1 1 1 1 1\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0";
  // This replaces the combinations' count record with "2 0 1 5 0" and two combinations. COMB ONE
  // writes two cases and COMB TWO one, while n1 and n2 set their second counts. Their first counts
  // are all 1, and the second count replaces the first. The factor lets a typo be placed in COMB
  // TWO's only pair.
  auto combs = [](int n1, int n2, const std::string& factor = "1.0") {
    auto comb = [](const std::string& name, int n, const std::string& cases) {
      return "0 0 0 1 0 100 100\n1e-05 1e-05 1.0 0.01\n" + name + "\n1.0 1.0 1\n0 0 0 0 0 0 0 0\n0\n25*0\n" +
             std::to_string(n) + "\n" + cases;
    };
    return "2 0 1 5 0\n" + comb("COMB ONE", n1, "1 1.0\n2 0.5") + "\n" + comb("COMB TWO", n2, "2 " + factor);
  };
  // A third p-y curve, and a second p-y set of two curves; the torque
  // curves switched on (line 4) and written after the axial ones, two
  // curves of which n are counted.
  const std::string curve3 = "30.0\n3\n0.0 0.0\n0.2 1600.0\n10.0 2000.0";
  // Set 2 with two curves, each with a distance, a count of 2 and two points, appended after set
  // 1's last point.
  const std::string set2 = "2 2\n0.0\n2\n0.0 0.0\n1.0 100.0\n10.0\n2\n0.0 0.0\n1.0 100.0";
  const std::string torque_on = "1 3 0 0 1 1 1 0 0 0 0 0 0 0 1 0 0 1 0 1 0 0 0 0";
  // The reals record, the header, the count n, and two curves each written as number and point
  // count, then two points. With n 1, the second curve's "2 2" is where the next header belongs.
  auto torque = [](int n) {
    return "200000.0 0.5\nUSER TORQUE CURVES\n" + std::to_string(n) +
           "\n1 2\n0.0 0.0\n1.0E5 0.01\n2 2\n0.0 0.0\n2.0E5 0.01";
  };
  const Case cases[] = {
      {"a cross section more than written", kSpace, {{60, "2"}},
       "CROSS SECTIONS: CROSS SECTION 2 CODES: LINE 67, ITEM 1: 'SOIL' IS NOT AN INTEGER",
       "THE CROSS SECTIONS WRITTEN MAY NOT MATCH NCROSS = 2: LINE 67, WHERE CROSS SECTION 2 GOES ON, READS AS THE HEADER OF SOIL LAYERS"},
      {"a cross section fewer than written", kSpace, {{66, "'NONE'\n1 0 0 0\n'PIPE 14 X 0.5'\n14.0 13.0 0 0 0 0 0 0\n11200000.0 21.2 483.8 483.8 0.0 1.08E10 0.0 0.0 29000000.0 0.0 43.98 0 0.0 0.0 0\n0 0 0.5 0 0 0\n'NONE'"}},
       "THE HEADER OF SOIL LAYERS SEEMS MISSING: LINE 67, WHERE IT BELONGS, READS '1 0 0 0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); SOIL LAYERS: NLAYRD: LINE 68, ITEM 1: 'PIPE 14 X 0.5' IS NOT AN INTEGER",
       "THE CROSS SECTIONS WRITTEN MAY NOT MATCH NCROSS = 1: THE LINE AFTER THE LAST CROSS SECTION IT ANNOUNCES READS AS THE START OF A CROSS SECTION (4 INTEGERS)"},
      {"a pile property more than written", kSpace, {{55, "2"}},
       "PILE PROPERTIES: PROPERTY 2: LINE 59, ITEM 1: 'CROSS' IS NOT AN INTEGER",
       "THE PILE PROPERTIES WRITTEN MAY NOT MATCH NPPROP = 2: LINE 59, WHERE PROPERTY 2 GOES ON, READS AS THE HEADER OF CROSS SECTIONS"},
      {"a pile property fewer than written", kSpace, {{58, "0.0 60.0 1\n1 1\n60 60.0 1\n0.0 60.0 1"}},
       "THE HEADER OF CROSS SECTIONS SEEMS MISSING: LINE 59, WHERE IT BELONGS, READS '1 1', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); CROSS SECTIONS: CROSS SECTION 1 CODES: LINE 61, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE PILE PROPERTIES WRITTEN MAY NOT MATCH NPPROP = 1: THE LINE AFTER THE LAST PROPERTY IT ANNOUNCES READS AS THE START OF A PROPERTY (ITS NUMBER AND ITS NUMBER OF SECTIONS)"},
      {"an axial-curve entry more than written", kSpace, {{88, "2"}},
       "AXIAL CURVE PILE GROUPS: ENTRY 2: LINE 90, ITEM 1: 'TORSION' IS NOT AN INTEGER",
       "THE ENTRIES WRITTEN MAY NOT MATCH NAXCRV = 2: LINE 90, WHERE ENTRY 2 GOES ON, READS AS THE HEADER OF TORSION CURVE PILE GROUPS"},
      {"an axial-curve entry fewer than written", kSpace, {{89, "1\n2"}},
       "THE HEADER OF TORSION CURVE PILE GROUPS SEEMS MISSING: LINE 90, WHERE IT BELONGS, READS '2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); TORSION CURVE PILE GROUPS: NTQCRV: LINE 91, ITEM 1: 'TORSION' IS NOT AN INTEGER",
       "THE ENTRIES WRITTEN MAY NOT MATCH NAXCRV = 1: THE LINE AFTER THE LAST ENTRY IT ANNOUNCES READS AS AN ENTRY (A PILE GROUP), AND THE HEADER FOLLOWS IT"},
      {"a torsion-curve entry fewer than written", kSpace, {{92, "1\n2"}},
       "THE HEADER OF USER AXIAL CURVES SEEMS MISSING: LINE 93, WHERE IT BELONGS, READS '2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); USER AXIAL CURVES: NAXUSR: LINE 94, ITEM 1: 'USER' IS NOT AN INTEGER",
       "THE ENTRIES WRITTEN MAY NOT MATCH NTQCRV = 1: THE LINE AFTER THE LAST ENTRY IT ANNOUNCES READS AS AN ENTRY (A PILE GROUP), AND THE HEADER FOLLOWS IT"},
      {"a p-y point fewer than written, not the last curve", kSpace, {{78, "2"}},
       "USER P-Y CURVES: SET 1 CURVE 2 NUMBER OF POINTS: LINE 82, ITEM 1: '20.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: LINE 81, WHERE THE DISTANCE OF SET 1 CURVE 2 BELONGS, READS AS A POINT (Y, P)"},
      {"a p-y point more than written, not the last curve", kSpace, {{78, "4"}},
       "USER P-Y CURVES: SET 1 CURVE 2 NUMBER OF POINTS: LINE 85, ITEM 1: '0.2' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 4: LINE 84, WHERE THE DISTANCE OF SET 1 CURVE 2 BELONGS, READS AS A POINT (Y, P)"},
      {"a p-y point fewer than written, the last curve", kSpace, {{83, "2"}},
       "THE HEADER OF AXIAL CURVE PILE GROUPS SEEMS MISSING: LINE 86, WHERE IT BELONGS, READS '10.0 2000.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); AXIAL CURVE PILE GROUPS: NAXCRV: LINE 87, ITEM 1: 'AXIAL' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: THE LINE AFTER THE LAST POINT IT ANNOUNCES READS AS A POINT (Y, P)"},
      {"a p-y point more than written, the last curve", kSpace, {{83, "4"}},
       "USER P-Y CURVES: SET 1 CURVE 2 POINT 4: LINE 87, ITEM 1: 'AXIAL' IS NOT A REAL NUMBER",
       "THE POINTS OF SET 1 CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 4: LINE 87, WHERE SET 1 CURVE 2 GOES ON, READS AS THE HEADER OF AXIAL CURVE PILE GROUPS"},
      {"an axial point fewer than written, not the last curve", kSpace, {{95, "1 2"}},
       "USER AXIAL CURVES: CURVE 2: LINE 98, ITEM 1: '100000.0' IS NOT AN INTEGER",
       "THE POINTS OF CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: LINE 98, WHERE CURVE 2 BEGINS, READS AS A POINT (LOAD, DISPLACEMENT)"},
      {"an axial point more than written, not the last curve", kSpace, {{95, "1 4"}},
       "USER AXIAL CURVES: CURVE 2: LINE 100, ITEM 1: '-200000.0' IS NOT AN INTEGER",
       "THE POINTS OF CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 4: LINE 100, WHERE CURVE 2 BEGINS, READS AS A POINT (LOAD, DISPLACEMENT)"},
      {"an axial point fewer than written, the last curve", kSpace, {{99, "2 2"}},
       "THE HEADER OF USER MOMENT-CURVATURE SETS SEEMS MISSING: LINE 102, WHERE IT BELONGS, READS '200000.0 0.5', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); USER MOMENT-CURVATURE SETS: NMPSET: LINE 103, ITEM 1: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE POINTS OF CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: THE LINE AFTER THE LAST POINT IT ANNOUNCES READS AS A POINT (LOAD, DISPLACEMENT)"},
      {"an axial point more than written, the last curve", kSpace, {{99, "2 4"}},
       "USER AXIAL CURVES: CURVE 2 POINT 4: LINE 103, ITEM 1: 'MOMENT-CURVATURE' IS NOT A REAL NUMBER",
       "THE POINTS OF CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 4: LINE 103, WHERE CURVE 2 GOES ON, READS AS THE HEADER OF USER MOMENT-CURVATURE SETS"},
      {"a concentrated load more than written, not the last case", kSpace, {{16, "2"}},
       "LOAD CASES: NPUSLC(1): LINE 26, ITEM 1: '1e-05' IS NOT AN INTEGER",
       "THE CONCENTRATED LOADS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NCLOAD(1) = 2: LINE 18, WHERE CLTAB(1,2,1..9) BEGINS, READS AS A COUNT (ONE INTEGER), AND THE LOAD IS READ ON TO LINE 23"},
      {"a concentrated load fewer than written, not the last case", kSpace, {{16, "0"}},
       "LOAD CASES: NDLOAD(1): LINE 17, ITEM 1: '400000.0' IS NOT AN INTEGER",
       "THE CONCENTRATED LOADS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NCLOAD(1) = 0: LINE 17, WHERE NDLOAD(1) BELONGS, READS AS A CONCENTRATED LOAD (9 VALUES)"},
      {"a concentrated load more than written, the last case", kSpace, {{32, "2"}},
       "LOAD CASES: NFSLEV(2): LINE 40, ITEM 1: 'LOAD' IS NOT AN INTEGER",
       "THE CONCENTRATED LOADS OF LOAD CASE 2 WRITTEN MAY NOT MATCH NCLOAD(2) = 2: LINE 34, WHERE CLTAB(2,2,1..9) BEGINS, READS AS A COUNT (ONE INTEGER), AND THE LOAD IS READ ON TO LINE 38"},
      {"a concentrated load fewer than written, the last case", kSpace, {{32, "0"}},
       "LOAD CASES: SMTAB(2,1,1..7), SMFAC: LINE 37, ITEM 1: '1.0' IS NOT AN INTEGER",
       "THE CONCENTRATED LOADS OF LOAD CASE 2 WRITTEN MAY NOT MATCH NCLOAD(2) = 0: LINE 33, WHERE NDLOAD(2) BELONGS, READS AS A CONCENTRATED LOAD (9 VALUES)"},
      {"a pushover factor more than written, not the last case", kSpace, {{20, "3"}},
       "LOAD CASES: NSMOVE(1): LINE 26, ITEM 1: '1e-05' IS NOT AN INTEGER",
       "THE PUSHOVER FACTORS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NPUSLC(1) = 3: LINE 23, WHERE PUSHTB(1,3) BELONGS, READS AS THE PUSHOVER SWITCHES (8 INTEGERS)"},
      {"a pushover factor fewer than written, not the last case", kSpace, {{20, "1"}},
       "LOAD CASES: IPUSPR(1,1..8): LINE 22, ITEM 1: '2.0' IS NOT AN INTEGER",
       "THE PUSHOVER FACTORS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NPUSLC(1) = 1: LINE 22, WHERE IPUSPR(1,1..8) BEGINS, READS AS A PUSHOVER FACTOR"},
      {"a pushover factor more than written, the last case", kSpace, {{36, "2"}},
       "LOAD CASES: IPUSPR(2,1..8): LINE 40, ITEM 2: 'LOAD' IS NOT AN INTEGER",
       "THE PUSHOVER FACTORS OF LOAD CASE 2 WRITTEN MAY NOT MATCH NPUSLC(2) = 2: LINE 38, WHERE PUSHTB(2,2) BELONGS, READS AS THE PUSHOVER SWITCHES (8 INTEGERS)"},
      {"a blank line before a header", kSpace, {{59, "\nCROSS SECTIONS"}},
       "LINE 59, WHERE THE HEADER OF CROSS SECTIONS BELONGS, IS BLANK: IT IS TAKEN FOR THE HEADER, AND THE HEADER ON LINE 60 IS READ AS THE FIRST RECORD OF THE SECTION; CROSS SECTIONS: NCROSS: LINE 60, ITEM 1: 'CROSS' IS NOT AN INTEGER",
       ""},
      {"quiet: the soil layers' header left out", kSpace, {{67, kDrop}},
       "THE HEADER OF SOIL LAYERS SEEMS MISSING: LINE 67, WHERE IT BELONGS, READS '1', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); SOIL LAYERS: LAYER 1 SOIL CODE: LINE 69, ITEM 1: '0.0' IS NOT AN INTEGER",
       ""},
      {"quiet: the cross sections' header left out", kSpace, {{59, kDrop}},
       "THE HEADER OF CROSS SECTIONS SEEMS MISSING: LINE 59, WHERE IT BELONGS, READS '1', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); CROSS SECTIONS: CROSS SECTION 1 CODES: LINE 61, ITEM 1: 'PIPE 14 X 0.5' IS NOT AN INTEGER",
       ""},
      {"quiet: the torsion-curve header left out", kSpace, {{90, kDrop}},
       "THE HEADER OF TORSION CURVE PILE GROUPS SEEMS MISSING: LINE 90, WHERE IT BELONGS, READS '1', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); TORSION CURVE PILE GROUPS: ENTRY 1: LINE 92, ITEM 1: 'USER' IS NOT AN INTEGER",
       ""},
      {"quiet: a typo in a p-y point count", kSpace, {{83, "3O"}},
       "USER P-Y CURVES: SET 1 CURVE 2 NUMBER OF POINTS: LINE 83, ITEM 1: '3O' IS NOT AN INTEGER",
       ""},
      {"quiet: a typo in an axial curve's point count", kSpace, {{99, "2 3O"}},
       "USER AXIAL CURVES: CURVE 2: LINE 99, ITEM 2: '3O' IS NOT AN INTEGER",
       ""},
      {"quiet: a typo in the count after the loads", kSpace, {{18, "O"}},
       "LOAD CASES: NDLOAD(1): LINE 18, ITEM 1: 'O' IS NOT AN INTEGER",
       ""},
      {"quiet: a typo in the pushover switches", kSpace, {{23, "0 0 0 0 0 0 0 X"}},
       "LOAD CASES: IPUSPR(1,1..8): LINE 23, ITEM 8: 'X' IS NOT AN INTEGER",
       ""},
      {"quiet: a blank line that is no header", kSpace, {{17, "\n400000.0 0 0 0 0 0 0 0 0"}, {82, "\n20.0"}},
       "",
       ""},
      {"a load-set point fewer than written, not the last set", kSets, {{13, "1"}},
       "DISTRIBUTED-LOAD SETS: NPDLS(2): LINE 15, ITEM 1: '10.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 WRITTEN MAY NOT MATCH NPDLS(1) = 1: LINE 15, WHERE NPDLS(2) BELONGS, READS AS A POINT (DEPTH, VALUE)"},
      {"a load-set point more than written, not the last set", kSets, {{13, "3"}},
       "DISTRIBUTED-LOAD SETS: NPDLS(2): LINE 18, ITEM 1: '20.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 WRITTEN MAY NOT MATCH NPDLS(1) = 3: LINE 18, WHERE NPDLS(2) BELONGS, READS AS A POINT (DEPTH, VALUE)"},
      {"a load-set point fewer than written, the last set", kSets, {{21, "1"}},
       "THE HEADER OF PILE GROUPS SEEMS MISSING: LINE 23, WHERE IT BELONGS, READS '30.0 0.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); PILE GROUPS: NPIL3D: LINE 24, ITEM 1: 'PILE' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 WRITTEN MAY NOT MATCH NPSMS(1) = 1: THE LINE AFTER THE LAST POINT IT ANNOUNCES READS AS A POINT (DEPTH, VALUE)"},
      {"a load-set point more than written, the last set", kSets, {{21, "3"}},
       "SOIL-MOVEMENT SETS: SMSET(1,3,1..2): LINE 24, ITEM 1: 'PILE' IS NOT A REAL NUMBER",
       "THE POINTS OF SET 1 WRITTEN MAY NOT MATCH NPSMS(1) = 3: LINE 24, WHERE SET 1 GOES ON, READS AS THE HEADER OF PILE GROUPS"},
      {"a moment-curvature point fewer than written, not the last curve", kSets, {{62, "0 2"}},
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 2 POINT COUNT: LINE 66, ITEM 1: '100000.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: LINE 65, WHERE THE AXIAL LOAD OF SET 1 CURVE 2 BELONGS, READS AS A POINT (M, PHI)"},
      {"a moment-curvature point fewer than written, the last curve", kSets, {{67, "0 2"}},
       "THE HEADER OF MOMENT-CURVATURE FAMILY 1 SEEMS MISSING: LINE 70, WHERE IT BELONGS, READS '2.5E6 0.001', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); MOMENT-CURVATURE FAMILY 1: NUMBER OF SETS: LINE 71, ITEM 1: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: THE LINE AFTER THE LAST POINT IT ANNOUNCES READS AS A POINT (M, PHI)"},
      {"a moment-curvature point more than written, the last curve", kSets, {{67, "0 4"}},
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 2 POINT 4: LINE 71, ITEM 1: 'MOMENT-CURVATURE' IS NOT A REAL NUMBER",
       "THE POINTS OF SET 1 CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 4: LINE 71, WHERE SET 1 CURVE 2 GOES ON, READS AS THE HEADER OF MOMENT-CURVATURE FAMILY 1"},
      {"a reduction-factor point fewer than written, not the last set", kSets, {{77, "1 1"}},
       "REDUCTION FACTORS: SET 2: LINE 79, ITEM 1: '50.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 1: LINE 79, WHERE SET 2 BEGINS, READS AS A POINT (DEPTH, P FACTOR, Y FACTOR)"},
      {"a reduction-factor point more than written, not the last set", kSets, {{77, "1 3"}},
       "REDUCTION FACTORS: SET 2: LINE 82, ITEM 1: '50.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 3: LINE 82, WHERE SET 2 BEGINS, READS AS A POINT (DEPTH, P FACTOR, Y FACTOR)"},
      {"quiet: a typo in a load-set point count", kSets, {{16, "2O"}},
       "DISTRIBUTED-LOAD SETS: NPDLS(2): LINE 16, ITEM 1: '2O' IS NOT AN INTEGER",
       ""},
      {"quiet: a typo in a reduction-factor set", kSets, {{80, "2 X"}},
       "REDUCTION FACTORS: SET 2: LINE 80, ITEM 2: 'X' IS NOT AN INTEGER",
       ""},
      {"quiet: the soil movement header left out", kSets, {{19, kDrop}},
       "THE HEADER OF SOIL-MOVEMENT SETS SEEMS MISSING: LINE 19, WHERE IT BELONGS, READS '1', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); SOIL-MOVEMENT SETS: NPSMS(1): LINE 21, ITEM 1: '0.0' IS NOT AN INTEGER",
       ""},
      {"a p-y set more than written", kSpace, {{75, "2"}},
       "USER P-Y CURVES: SET 2: LINE 87, ITEM 1: 'AXIAL' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NPYUSR = 2: LINE 87, WHERE SET 2 GOES ON, READS AS THE HEADER OF AXIAL CURVE PILE GROUPS"},
      {"a p-y curve more than written", kSpace, {{76, "1 3"}},
       "USER P-Y CURVES: SET 1 CURVE 3 DISTANCE: LINE 87, ITEM 1: 'AXIAL' IS NOT A REAL NUMBER",
       "THE CURVES OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 3: LINE 87, WHERE SET 1 CURVE 3 GOES ON, READS AS THE HEADER OF AXIAL CURVE PILE GROUPS"},
      {"an axial curve more than written", kSpace, {{94, "3"}},
       "USER AXIAL CURVES: CURVE 3: LINE 103, ITEM 1: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE CURVES WRITTEN MAY NOT MATCH NAXUSR = 3: LINE 103, WHERE CURVE 3 GOES ON, READS AS THE HEADER OF USER MOMENT-CURVATURE SETS"},
      {"a moment-curvature set more than written", kSets, {{59, "2"}},
       "USER MOMENT-CURVATURE SETS: SET 2: LINE 71, ITEM 1: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NMPSET = 2: LINE 71, WHERE SET 2 GOES ON, READS AS THE HEADER OF MOMENT-CURVATURE FAMILY 1"},
      {"a moment-curvature curve more than written", kSets, {{60, "1 3"}},
       "USER MOMENT-CURVATURE SETS: SET 1 CURVE 3 AXIAL LOAD: LINE 71, ITEM 1: 'MOMENT-CURVATURE' IS NOT A REAL NUMBER",
       "THE CURVES OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 3: LINE 71, WHERE SET 1 CURVE 3 GOES ON, READS AS THE HEADER OF MOMENT-CURVATURE FAMILY 1"},
      {"quiet: a typo in the p-y curve count", kSpace, {{76, "1 2X"}},
       "USER P-Y CURVES: SET 1: LINE 76, ITEM 2: '2X' IS NOT AN INTEGER",
       ""},
      {"a load set more than written", kSets, {{12, "3"}},
       "DISTRIBUTED-LOAD SETS: NPDLS(3): LINE 19, ITEM 1: 'SOIL' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NDLSET = 3: LINE 19, WHERE SET 3 GOES ON, READS AS THE HEADER OF SOIL-MOVEMENT SETS"},
      {"a profile point more than written", kSets, {{84, "3"}},
       "SOIL-MOVEMENT PROFILE: POINT 3: LINE 87, ITEM 1: 'PLOT' IS NOT A REAL NUMBER",
       "THE POINTS WRITTEN MAY NOT MATCH NSMPT = 3: LINE 87, WHERE POINT 3 GOES ON, READS AS THE HEADER OF PLOT SELECTION"},
      {"a p-y curve to print more than written", kPrint, {{122, "16"}},
       "P-Y CURVES TO PRINT: CURVE 16 PILE GROUP AND DEPTH: LINE 154, ITEM 1: 'AXIAL' IS NOT AN INTEGER",
       "THE CURVES WRITTEN MAY NOT MATCH NPYPRT = 16: LINE 154, WHERE CURVE 16 GOES ON, READS AS THE HEADER OF AXIAL CURVE PILE GROUPS"},
      {"quiet: a typo in a p-y curve to print", kPrint, {{152, "1 69.O"}},
       "P-Y CURVES TO PRINT: CURVE 15 PILE GROUP AND DEPTH: LINE 152, ITEM 2: '69.O' IS NOT A REAL NUMBER",
       ""},
      {"a torsion-curve section in a plane run", kPlane, {{59, "TORSION CURVE PILE GROUPS\n1\n1\nMOMENT-CURVATURE SETS"}},
       "THE TORSION CURVE PILE GROUPS SECTION BELONGS TO A THREE-DIMENSIONAL RUN (NDIMEN = 3): LINE 59, WHERE THE HEADER OF USER MOMENT-CURVATURE SETS BELONGS, READS 'TORSION CURVE PILE GROUPS', AND NDIMEN = 2 (OPTIONS, ITEM 2); USER MOMENT-CURVATURE SETS: SET 1: LINE 62, ITEM 2: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       ""},
      {"a distributed-load line more than written, not the last case", kSpace, {{18, "1"}},
       "LOAD CASES: DLTAB(1,1,1..7), DLFAC: LINE 21, ITEM 3: '1.0' IS NOT AN INTEGER",
       "THE DISTRIBUTED-LOAD LINES OF LOAD CASE 1 WRITTEN MAY NOT MATCH NDLOAD(1) = 1: LINE 19, WHERE DLTAB(1,1,1..7), DLFAC BEGINS, READS AS A COUNT (ONE INTEGER), AND THE LINE IS READ ON TO LINE 21"},
      // A line's first item is read as the count of levels: 3 levels then
      // read on into the pushover factors and fail there.
      {"a distributed-load line fewer than written, not the last case", kSpace, {{18, "0\n3 1 1 2 1 0 1.0 0 0.0"}},
       "LOAD CASES: NPUSLC(1): LINE 23, ITEM 1: '2.0' IS NOT AN INTEGER",
       "THE DISTRIBUTED-LOAD LINES OF LOAD CASE 1 WRITTEN MAY NOT MATCH NDLOAD(1) = 0: LINE 19, WHERE NFSLEV(1) BELONGS, READS AS A DISTRIBUTED-LOAD LINE (9 VALUES)"},
      {"a distributed-load line more than written, the last case", kSpace, {{34, "1"}},
       "LOAD CASES: DLTAB(2,1,1..7), DLFAC: LINE 37, ITEM 3: '1.0' IS NOT AN INTEGER",
       "THE DISTRIBUTED-LOAD LINES OF LOAD CASE 2 WRITTEN MAY NOT MATCH NDLOAD(2) = 1: LINE 35, WHERE DLTAB(2,1,1..7), DLFAC BEGINS, READS AS A COUNT (ONE INTEGER), AND THE LINE IS READ ON TO LINE 37"},
      {"quiet: a distributed-load line as counted", kSpace, {{18, "1\n" + dl}},
       "",
       ""},
      {"quiet: a typo in a distributed-load line", kSpace, {{18, "1\n1 1 1 2 1 0 1.O 0 0.0"}},
       "LOAD CASES: DLTAB(1,1,1..7), DLFAC: LINE 19, ITEM 7: '1.O' IS NOT A REAL NUMBER",
       ""},
      // The levels and the pushover count are single values: one real where
      // the count belongs is a level, or a factor once a level took its line.
      {"a stiffness level more than written", kSpace, {{19, "1"}},
       "LOAD CASES: NPUSLC(1): LINE 21, ITEM 1: '1.0' IS NOT AN INTEGER",
       "THE STIFFNESS LEVELS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NFSLEV(1) = 1: LINE 21, WHERE NPUSLC(1) BELONGS, READS AS A STIFFNESS LEVEL OR A PUSHOVER FACTOR (ONE REAL)"},
      {"a stiffness level fewer than written", kSpace, {{19, "0\n0.5"}},
       "LOAD CASES: NPUSLC(1): LINE 20, ITEM 1: '0.5' IS NOT AN INTEGER",
       "THE STIFFNESS LEVELS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NFSLEV(1) = 0: LINE 20, WHERE NPUSLC(1) BELONGS, READS AS A STIFFNESS LEVEL OR A PUSHOVER FACTOR (ONE REAL)"},
      {"quiet: a typo in the pushover count after the levels", kSpace, {{20, "2O"}},
       "LOAD CASES: NPUSLC(1): LINE 20, ITEM 1: '2O' IS NOT AN INTEGER",
       ""},
      {"a stiffness level more than written, a case at a specified point", kSpace, {{12, at_point}, {19, "2\n" + level_point}},
       "LOAD CASES: KPDDOF(1,1..6): LINE 22, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE STIFFNESS LEVELS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NFSLEV(1) = 2: LINE 21, WHERE ESTTAB(1,2) BELONGS, READS AS THE SPECIFIED-POINT FLAGS (6 INTEGERS)"},
      {"a stiffness level fewer than written, a case at a specified point", kSpace, {{12, at_point}, {19, "0\n" + level_point}},
       "LOAD CASES: KPDDOF(1,1..6): LINE 20, ITEM 1: '0.5' IS NOT AN INTEGER",
       "THE STIFFNESS LEVELS OF LOAD CASE 1 WRITTEN MAY NOT MATCH NFSLEV(1) = 0: LINE 20, WHERE KPDDOF(1,1..6) BEGINS, READS AS A STIFFNESS LEVEL (ONE REAL)"},
      {"quiet: the levels of a case at a specified point as counted", kSpace, {{12, at_point}, {19, "1\n" + level_point}},
       "",
       ""},
      // No factor and no switches are read for a count of 0.
      {"a pushover factor written with NPUSLC = 0", kSpace, {{36, "0"}},
       "LOAD CASES: NSMOVE(2): LINE 37, ITEM 1: '1.0' IS NOT AN INTEGER",
       "THE PUSHOVER FACTORS OF LOAD CASE 2 WRITTEN MAY NOT MATCH NPUSLC(2) = 0: LINE 37, WHERE NSMOVE(2) BELONGS, READS AS A PUSHOVER FACTOR"},
      {"quiet: NPUSLC = 0 and no factor written", kSpace, {{36, "0"}, {37, kDrop}, {38, kDrop}},
       "",
       ""},
      {"a soil-movement line more than written, not the last case", kSpace, {{24, "1"}},
       "LOAD CASES: SMTAB(1,1,1..7), SMFAC: LINE 26, ITEM 8: '1e-05' IS NOT AN INTEGER",
       "THE SOIL-MOVEMENT LINES OF LOAD CASE 1 WRITTEN MAY NOT MATCH NSMOVE(1) = 1: LINE 25, WHERE SMTAB(1,1,1..7), SMFAC BEGINS, READS AS THE START OF A LOAD CASE (ILCPAR)"},
      {"a soil-movement line fewer than written, not the last case", kSpace, {{24, "0\n" + dl}},
       "LOAD CASES: ILCPAR(2,1..7): LINE 25, ITEM 7: '1.0' IS NOT AN INTEGER",
       "THE SOIL-MOVEMENT LINES OF LOAD CASE 1 WRITTEN MAY NOT MATCH NSMOVE(1) = 0: LINE 25, WHERE ILCPAR(2,1..7) BEGINS, READS AS A SOIL-MOVEMENT LINE (9 VALUES)"},
      {"a soil-movement line more than written, the last case", kSpace, {{39, "1"}},
       "LOAD CASES: SMTAB(2,1,1..7), SMFAC: LINE 40, ITEM 1: 'LOAD' IS NOT AN INTEGER",
       "THE SOIL-MOVEMENT LINES OF LOAD CASE 2 WRITTEN MAY NOT MATCH NSMOVE(2) = 1: LINE 40, WHERE SMTAB(2,1,1..7), SMFAC GOES ON, READS AS THE HEADER OF LOAD COMBINATIONS"},
      {"a soil-movement line fewer than written, the last case", kSpace, {{39, "0\n" + dl}},
       "THE HEADER OF LOAD COMBINATIONS SEEMS MISSING: LINE 40, WHERE IT BELONGS, READS '1 1 1 2 1 0 1.0 0 0.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); LOAD COMBINATIONS: NLCOMB, KENVCB, KENVPR(2), KENVPR(4): LINE 41, ITEM 1: 'LOAD' IS NOT AN INTEGER",
       "THE SOIL-MOVEMENT LINES OF LOAD CASE 2 WRITTEN MAY NOT MATCH NSMOVE(2) = 0: THE LINE AFTER THE LAST SOIL-MOVEMENT LINE IT ANNOUNCES READS AS A SOIL-MOVEMENT LINE (9 VALUES)"},
      {"quiet: a soil-movement line as counted", kSpace, {{24, "1\n" + dl}},
       "",
       ""},
      // Two combinations of two and one cases (lines 42 to 60).
      {"quiet: two combinations as counted", kSpace, {{41, combs(2, 1)}},
       "",
       ""},
      {"a combination's case more than written, not the last", kSpace, {{41, combs(3, 1)}},
       "LOAD COMBINATIONS: NTHCB(2), KSTCB, NCYCCB, MXFCB, MXPCB: LINE 53, ITEM 1: '1e-05' IS NOT AN INTEGER",
       "THE CASES OF LOAD COMBINATION 1 WRITTEN MAY NOT MATCH NCASEC(1) = 3: LINE 52, WHERE ICASEC(1,3), FCASEC BELONGS, READS AS THE START OF A LOAD COMBINATION (7 INTEGERS)"},
      {"a combination's case fewer than written, not the last", kSpace, {{41, combs(1, 1)}},
       "LOAD COMBINATIONS: NTHCB(2), KSTCB, NCYCCB, MXFCB, MXPCB: LINE 51, ITEM 2: '0.5' IS NOT AN INTEGER",
       "THE CASES OF LOAD COMBINATION 1 WRITTEN MAY NOT MATCH NCASEC(1) = 1: LINE 51, WHERE LOAD COMBINATION 2 BEGINS, READS AS A CASE AND ITS FACTOR (2 NUMBERS)"},
      {"a combination's case more than written, the last", kSpace, {{41, combs(2, 2)}},
       "LOAD COMBINATIONS: ICASEC(2,2), FCASEC: LINE 61, ITEM 1: 'DISTRIBUTED' IS NOT AN INTEGER",
       "THE CASES OF LOAD COMBINATION 2 WRITTEN MAY NOT MATCH NCASEC(2) = 2: LINE 61, WHERE ICASEC(2,2), FCASEC GOES ON, READS AS THE HEADER OF DISTRIBUTED-LOAD SETS"},
      {"a combination's case fewer than written, the last", kSpace, {{41, combs(2, 0)}},
       "THE HEADER OF DISTRIBUTED-LOAD SETS SEEMS MISSING: LINE 60, WHERE IT BELONGS, READS '2 1.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); DISTRIBUTED-LOAD SETS: NDLSET: LINE 61, ITEM 1: 'DISTRIBUTED' IS NOT AN INTEGER",
       "THE CASES OF LOAD COMBINATION 2 WRITTEN MAY NOT MATCH NCASEC(2) = 0: THE LINE AFTER THE LAST CASE IT ANNOUNCES READS AS A CASE AND ITS FACTOR (2 NUMBERS)"},
      {"quiet: a typo in a combination's case", kSpace, {{41, combs(2, 1, "1.O")}},
       "LOAD COMBINATIONS: ICASEC(2,1), FCASEC: LINE 60, ITEM 2: '1.O' IS NOT A REAL NUMBER",
       ""},
      {"a load set fewer than written", kSets, {{12, "1"}},
       "THE HEADER OF SOIL-MOVEMENT SETS SEEMS MISSING: LINE 16, WHERE IT BELONGS, READS '2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); SOIL-MOVEMENT SETS: NSMSET: LINE 17, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NDLSET = 1: THE LINE AFTER THE LAST SET IT ANNOUNCES READS AS THE POINT COUNT OF A SET, AND A POINT FOLLOWS IT"},
      {"a soil-movement set fewer than written", kSets, {{20, "0"}},
       "THE HEADER OF PILE GROUPS SEEMS MISSING: LINE 21, WHERE IT BELONGS, READS '2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); PILE GROUPS: NPIL3D: LINE 22, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NSMSET = 0: THE LINE AFTER THE LAST SET IT ANNOUNCES READS AS THE POINT COUNT OF A SET, AND A POINT FOLLOWS IT"},
      {"a p-y set fewer than written", kSpace, {{75, "0"}},
       "THE HEADER OF AXIAL CURVE PILE GROUPS SEEMS MISSING: LINE 76, WHERE IT BELONGS, READS '1 2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); AXIAL CURVE PILE GROUPS: NAXCRV: LINE 77, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NPYUSR = 0: THE LINE AFTER THE LAST SET IT ANNOUNCES READS AS THE START OF A SET (ITS NUMBER AND ITS NUMBER OF CURVES)"},
      {"a p-y curve fewer than written, the last set", kSpace, {{86, "10.0 2000.0\n" + curve3}},
       "THE HEADER OF AXIAL CURVE PILE GROUPS SEEMS MISSING: LINE 87, WHERE IT BELONGS, READS '30.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); AXIAL CURVE PILE GROUPS: ENTRY 1: LINE 89, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE CURVES OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 2: THE LINE AFTER THE LAST CURVE IT ANNOUNCES READS AS THE DISTANCE OF A CURVE (ONE REAL)"},
      {"a p-y curve fewer than written, not the last set", kSpace, {{75, "2"}, {86, "10.0 2000.0\n" + curve3 + "\n" + set2}},
       "USER P-Y CURVES: SET 2: LINE 87, ITEM 1: '30.0' IS NOT AN INTEGER",
       "THE CURVES OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 2: LINE 87, WHERE SET 2 BEGINS, READS AS THE DISTANCE OF A CURVE (ONE REAL)"},
      {"a p-y point fewer than written, the next set", kSpace, {{75, "2"}, {83, "2"}, {86, "10.0 2000.0\n" + set2}},
       "USER P-Y CURVES: SET 2: LINE 86, ITEM 1: '10.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 2: LINE 86, WHERE SET 2 BEGINS, READS AS A POINT (Y, P)"},
      {"quiet: two p-y sets as counted", kSpace, {{75, "2"}, {86, "10.0 2000.0\n" + set2}},
       "",
       ""},
      // The last point read, set 2's (2, 2), fails its curve's own check.
      {"quiet: a p-y point more than written, the next set", kSpace, {{75, "2"}, {83, "4"}, {86, "10.0 2000.0\n" + set2}},
       "USER P-Y CURVES: SET 1 CURVE 2 POINT 4: DEFLECTION NOT GREATER THAN THAT OF POINT 3",
       ""},
      {"an axial curve fewer than written", kSpace, {{94, "1"}},
       "THE HEADER OF USER MOMENT-CURVATURE SETS SEEMS MISSING: LINE 99, WHERE IT BELONGS, READS '2 3', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); USER MOMENT-CURVATURE SETS: NMPSET: LINE 100, ITEM 1: '-200000.0' IS NOT AN INTEGER",
       "THE CURVES WRITTEN MAY NOT MATCH NAXUSR = 1: THE LINE AFTER THE LAST CURVE IT ANNOUNCES READS AS THE START OF A CURVE (ITS NUMBER AND ITS NUMBER OF POINTS)"},
      {"a torque curve fewer than written", kSpace, {{4, torque_on}, {102, torque(1)}},
       "THE HEADER OF USER MOMENT-CURVATURE SETS SEEMS MISSING: LINE 108, WHERE IT BELONGS, READS '2 2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); USER MOMENT-CURVATURE SETS: NMPSET: LINE 109, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE CURVES WRITTEN MAY NOT MATCH NTQUSR = 1: THE LINE AFTER THE LAST CURVE IT ANNOUNCES READS AS THE START OF A CURVE (ITS NUMBER AND ITS NUMBER OF POINTS)"},
      {"quiet: torque curves as counted", kSpace, {{4, torque_on}, {102, torque(2)}},
       "",
       ""},
      {"a moment-curvature set fewer than written", kSets, {{59, "0"}},
       "THE HEADER OF MOMENT-CURVATURE FAMILY 1 SEEMS MISSING: LINE 60, WHERE IT BELONGS, READS '1 2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); MOMENT-CURVATURE FAMILY 1: NUMBER OF SETS: LINE 61, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NMPSET = 0: THE LINE AFTER THE LAST SET IT ANNOUNCES READS AS THE START OF A SET (ITS NUMBER AND ITS NUMBER OF CURVES)"},
      {"a moment-curvature curve fewer than written", kSets, {{60, "1 1"}},
       "THE HEADER OF MOMENT-CURVATURE FAMILY 1 SEEMS MISSING: LINE 66, WHERE IT BELONGS, READS '100000.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); MOMENT-CURVATURE FAMILY 2: NUMBER OF SETS: LINE 69, ITEM 1: '1.5E6' IS NOT AN INTEGER",
       "THE CURVES OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 1: THE LINE AFTER THE LAST CURVE IT ANNOUNCES READS AS THE AXIAL LOAD OF A CURVE (ONE REAL)"},
      {"a p-y curve to print fewer than written", kPrint, {{122, "14"}},
       "THE HEADER OF AXIAL CURVE PILE GROUPS SEEMS MISSING: LINE 152, WHERE IT BELONGS, READS '1 69.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); USER MOMENT-CURVATURE SETS: SET 1: LINE 160, ITEM 2: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE CURVES WRITTEN MAY NOT MATCH NPYPRT = 14: THE LINE AFTER THE LAST CURVE IT ANNOUNCES READS AS THE START OF A CURVE (A PILE GROUP AND A DEPTH)"},
      {"a profile point fewer than written", kSets, {{84, "1"}},
       "THE HEADER OF PLOT SELECTION SEEMS MISSING: LINE 86, WHERE IT BELONGS, READS '10.0 0.0 0.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); PLOT SELECTION: INTERVALS AND LISTS: LINE 87, ITEM 1: 'PLOT' IS NOT AN INTEGER",
       "THE POINTS WRITTEN MAY NOT MATCH NSMPT = 1: THE LINE AFTER THE LAST POINT IT ANNOUNCES READS AS A POINT (DEPTH, MOVEMENT Y, MOVEMENT Z)"},
      {"a reduction-factor set more than written", kSets, {{76, "3"}},
       "REDUCTION FACTORS: SET 3: LINE 83, ITEM 1: 'SOIL' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH NRFLS = 3: LINE 83, WHERE SET 3 GOES ON, READS AS THE HEADER OF SOIL-MOVEMENT PROFILE"},
      {"a family set more than written", kFamilies, {{58, "2"}},
       "MOMENT-CURVATURE FAMILY 1: SET 2: LINE 76, ITEM 1: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH THE NUMBER OF SETS = 2: LINE 76, WHERE SET 2 GOES ON, READS AS THE HEADER OF MOMENT-CURVATURE FAMILY 2"},
      {"a family set fewer than written", kFamilies, {{58, "0"}},
       "THE HEADER OF MOMENT-CURVATURE FAMILY 2 SEEMS MISSING: LINE 59, WHERE IT BELONGS, READS '1 2', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); MOMENT-CURVATURE FAMILY 2: NUMBER OF SETS: LINE 60, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE SETS WRITTEN MAY NOT MATCH THE NUMBER OF SETS = 0: THE LINE AFTER THE LAST SET IT ANNOUNCES READS AS THE START OF A SET (ITS NUMBER AND ITS NUMBER OF CURVES)"},
      {"a family curve fewer than written, the second axis follows", kFamilies, {{59, "1 1"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 SECOND AXIS: LINE 65, ITEM 1: '100000.0' IS NOT AN INTEGER",
       "THE CURVES OF SET 1 WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 1: LINE 65, WHERE SET 1 SECOND AXIS BEGINS, READS AS THE AXIAL LOAD OF A CURVE (ONE REAL)"},
      // The third curve's axial load reads the second axis's first record:
      // as a point of two integers would, so no count is named.
      {"quiet: a family curve more than written, the second axis follows", kFamilies, {{59, "1 3"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 CURVE 3 POINT COUNT: LINE 72, ITEM 1: '0.0' IS NOT AN INTEGER",
       ""},
      {"a family curve more than written, the last block", kFamilies, {{70, "1 2"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 SECOND AXIS CURVE 2 AXIAL LOAD: LINE 76, ITEM 1: 'MOMENT-CURVATURE' IS NOT A REAL NUMBER",
       "THE CURVES OF SET 1 SECOND AXIS WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 2: LINE 76, WHERE SET 1 SECOND AXIS CURVE 2 GOES ON, READS AS THE HEADER OF MOMENT-CURVATURE FAMILY 2"},
      {"a family curve fewer than written, the last block", kFamilies, {{70, "1 0"}},
       "THE HEADER OF MOMENT-CURVATURE FAMILY 2 SEEMS MISSING: LINE 71, WHERE IT BELONGS, READS '0.0', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); MOMENT-CURVATURE FAMILY 2: NUMBER OF SETS: LINE 72, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE CURVES OF SET 1 SECOND AXIS WRITTEN MAY NOT MATCH ITS NUMBER OF CURVES = 0: THE LINE AFTER THE LAST CURVE IT ANNOUNCES READS AS THE AXIAL LOAD OF A CURVE (ONE REAL)"},
      {"a family point fewer than written, not the last curve", kFamilies, {{62, "0 1"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 CURVE 2 POINT COUNT: LINE 66, ITEM 1: '0.0' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 1: LINE 64, WHERE THE AXIAL LOAD OF SET 1 CURVE 2 BELONGS, READS AS A POINT (M, PHI)"},
      {"quiet: a family point more than written, not the last curve", kFamilies, {{62, "0 3"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 CURVE 1 POINT 3: CURVATURE NOT ABOVE THAT OF POINT 2",
       ""},
      {"a family point fewer than written, the second axis follows", kFamilies, {{67, "0 1"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 SECOND AXIS: LINE 69, ITEM 1: '1.5E6' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 CURVE 2 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 1: LINE 69, WHERE SET 1 SECOND AXIS BEGINS, READS AS A POINT (M, PHI)"},
      {"a family point more than written, the last curve", kFamilies, {{73, "0 3"}},
       "MOMENT-CURVATURE FAMILY 1: SET 1 SECOND AXIS CURVE 1 POINT 3: LINE 76, ITEM 1: 'MOMENT-CURVATURE' IS NOT A REAL NUMBER",
       "THE POINTS OF SET 1 SECOND AXIS CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 3: LINE 76, WHERE SET 1 SECOND AXIS CURVE 1 GOES ON, READS AS THE HEADER OF MOMENT-CURVATURE FAMILY 2"},
      {"a family point fewer than written, the last curve", kFamilies, {{73, "0 1"}},
       "THE HEADER OF MOMENT-CURVATURE FAMILY 2 SEEMS MISSING: LINE 75, WHERE IT BELONGS, READS '1.0E6 0.0001', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); MOMENT-CURVATURE FAMILY 2: NUMBER OF SETS: LINE 76, ITEM 1: 'MOMENT-CURVATURE' IS NOT AN INTEGER",
       "THE POINTS OF SET 1 SECOND AXIS CURVE 1 WRITTEN MAY NOT MATCH ITS NUMBER OF POINTS = 1: THE LINE AFTER THE LAST POINT IT ANNOUNCES READS AS A POINT (M, PHI)"},
      // Plot lists of two values each (lines 94 to 99), the last section.
      {"a plotted deflection more than written", kFamilies, {{94, "3"}},
       "PLOT SELECTION: SECOND LIST COUNT: LINE 98, ITEM 1: '0.25' IS NOT AN INTEGER",
       "THE DEFLECTIONS WRITTEN MAY NOT MATCH NPLDEP(3) = 3: LINE 98, WHERE THE SECOND LIST COUNT BELONGS, READS AS A LIST VALUE (ONE REAL)"},
      {"a plotted deflection fewer than written", kFamilies, {{94, "1"}},
       "PLOT SELECTION: SECOND LIST COUNT: LINE 96, ITEM 1: '1.0' IS NOT AN INTEGER",
       "THE DEFLECTIONS WRITTEN MAY NOT MATCH NPLDEP(3) = 1: LINE 96, WHERE THE SECOND LIST COUNT BELONGS, READS AS A LIST VALUE (ONE REAL)"},
      {"a value of the second plot list more than written, the file ends", kFamilies, {{97, "3"}},
       "PLOT SELECTION: SECOND LIST VALUE 3: LINE 100: END OF FILE BEFORE ITEM 1",
       "THE VALUES OF THE SECOND LIST WRITTEN MAY NOT MATCH THE SECOND LIST COUNT = 3: LINE 100, WHERE SECOND LIST VALUE 3 GOES ON, IS PAST THE END OF THE FILE"},
      {"a plotted deflection more than written, the file ends", kFamilies, {{93, "10 1 0"}, {94, "3"}, {97, kDrop}, {98, kDrop}, {99, kDrop}},
       "PLOT SELECTION: DEFLECTION 3: LINE 97: END OF FILE BEFORE ITEM 1",
       "THE DEFLECTIONS WRITTEN MAY NOT MATCH NPLDEP(3) = 3: LINE 97, WHERE DEFLECTION 3 GOES ON, IS PAST THE END OF THE FILE"},
      {"quiet: a typo in the second plot list's count", kFamilies, {{97, "2O"}},
       "PLOT SELECTION: SECOND LIST COUNT: LINE 97, ITEM 1: '2O' IS NOT AN INTEGER",
       ""},
      {"quiet: a typo in a plotted deflection", kFamilies, {{96, "1.O"}},
       "PLOT SELECTION: DEFLECTION 2: LINE 96, ITEM 1: '1.O' IS NOT A REAL NUMBER",
       ""},
      {"a family-2 set more than written, the file ends", kSpace, {{108, "1"}},
       "MOMENT-CURVATURE FAMILY 2: SET 1: LINE 109: END OF FILE BEFORE ITEM 1",
       "THE SETS WRITTEN MAY NOT MATCH THE NUMBER OF SETS = 1: LINE 109, WHERE SET 1 GOES ON, IS PAST THE END OF THE FILE"},
      {"quiet: the file cut short before its last section", kSpace, {{104, "1"}, {105, kDrop}, {106, kDrop}, {107, kDrop}, {108, kDrop}},
       "USER MOMENT-CURVATURE SETS: SET 1: LINE 105: END OF FILE BEFORE ITEM 1",
       ""},
  };
  // Every base must first read whole with no edits. That way each failure below comes only from
  // its edits and not from the fixture.
  for (const auto& base : bases) ASSERT_EQ(readin(slip(base, {})), 0) << INPERR;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = slip(bases[c.base], c.edits);
    // An empty message means the edited file must still read through: blank data lines, or counts
    // changed to match what was written.
    if (c.message.empty()) {
      EXPECT_EQ(readin(text), 0) << INPERR;
      continue;
    }
    // Every other row must fail with status::kInputError, with both its message and its hint, the
    // hint empty for quiet rows.
    EXPECT_EQ(readin(text), status::kInputError);
    EXPECT_EQ(INPERR, c.message);
    EXPECT_EQ(INPHNT, c.hint);
  }
}

TEST_F(ReadIn, WholeFileTitleBlockReadingLinesAndConstants) {
  ASSERT_EQ(readin(kFull), 0) << INPERR;
  // The runtime unit is flushed so that RunDir::lines reads on disk everything READIN wrote.
  fio::flush_unit(kUnitRuntime);
  const auto rt = RunDir::lines("run.run");
  // The title is echoed after 12 spaces at its full 80 characters, 92 characters in all.
  const std::string title = std::string(12, ' ') + pad("RUN A TITLE");
  size_t t = 0;
  while (t < rt.size() && rt[t] != title) ++t;
  // The block being compared starts one line before the title, so the title cannot be on the first
  // line. If the title is absent, t ends at rt.size(), and the ASSERT_GE below fails, because it
  // needs ten lines after t.
  ASSERT_GT(t, 0u);
  // There is one READING line per section read: title, options, cap, cases, combinations and both
  // set sections. Each header is echoed padded to 80 characters, except for "* TITLE AND VERSION".
  const std::vector<std::string> want = {
      "", title, "", "", "     READING * TITLE AND VERSION",
      "     READING " + pad("OPTIONS"), "     READING " + pad("PILE CAP"),
      "     READING " + pad("LOAD CASES"), "     READING " + pad("LOAD COMBINATIONS"),
      "     READING " + pad("DISTRIBUTED LOADS"), "     READING " + pad("SOIL MOVEMENTS")};
  ASSERT_GE(rt.size(), t - 1 + want.size());
  // The slice from t - 1 must equal the eleven expected lines exactly, so a missing, added or
  // reordered READING line fails.
  EXPECT_EQ(std::vector<std::string>(rt.begin() + static_cast<long>(t - 1),
                                     rt.begin() + static_cast<long>(t - 1 + want.size())),
            want);

  // Constants and factor arrays.
  EXPECT_EQ(CEND, "END ");
  // The value is compared exactly. PI must therefore hold 3.14159 as a single-precision value
  // widened to double, not the double nearest 3.14159.
  EXPECT_EQ(PI, 3.141590118408203);
  EXPECT_EQ(EPSZ, 1.0e-14);
  EXPECT_EQ(PFAC(1), 1.0);
  // The check uses the last row, kPileRows, so the factor array must be filled up to its end, not
  // just its first entries.
  EXPECT_EQ(YFACY0(kPileRows), 1.0);
  EXPECT_EQ(NSMPT, 0);

  // A sample of every kind of record.
  EXPECT_EQ(TITLE2, pad("RUN A SECOND TITLE"));
  // KCAPOP comes from option 3. PMOVZ is the second real of the movement record, which is present
  // because option 8 is 3.
  EXPECT_EQ(KCAPOP, 3);
  EXPECT_EQ(PMOVZ, -0.25);
  // CPFULT is the fifth item of the six-item cap record "1 2 5 100 200 0.5" that KCAPOP 3 asks
  // for. CPFNU is the last item of the plate record that KCAPFE 1 adds.
  EXPECT_EQ(CPFULT, 200.0);
  EXPECT_EQ(CPFNU, 0.2);
  EXPECT_EQ(NLCASE, 1);
  // ILCPAR takes "1 2 3 4 5 6 7" in order, and DTMNLC is the fourth real of "0.01 0.001 1.0 0.1".
  EXPECT_EQ(ILCPAR(1, 7), 7);
  EXPECT_EQ(DTMNLC(1), 0.1);
  EXPECT_EQ(LCNAME(1).view(), pad("CASE ONE"));
  // KLCOPT(1,7) is the seventh item of "1 2 3 4 5 6 7 1", and KLTYPE is its eighth item.
  EXPECT_EQ(KLCOPT(1, 7), 7);
  EXPECT_EQ(KLTYPE(1), 1);
  // FACTLC and TOLRLC are the third and sixth items of "2 5 1.5 1 0.002 0.003 1 0 1 1 3".
  EXPECT_EQ(FACTLC(1), 1.5);
  EXPECT_EQ(TOLRLC(1), 0.003);
  EXPECT_EQ(KPUSLC(1), 1);
  EXPECT_EQ(KCOLLC(1, 25), 1);
  // The concentrated load "100 200 300 400 500 600 1 2 3" fills CLTAB(1,1,1..9) in order, so item
  // 9 is 3.0.
  EXPECT_EQ(CLTAB(1, 1, 9), 3.0);
  // The two stiffness levels 0.5 and 1.0 fill ESTTAB(1,1) and ESTTAB(1,2).
  EXPECT_EQ(ESTTAB(1, 2), 1.0);
  // PDVAL 7 to 12 come from "0.4 40 0.5 50 0.6 60", so value 11 is 0.6.
  EXPECT_EQ(PDVAL(1, 11), 0.6);
  // The first count 3 on the eleven-item record is replaced by the 2 read after the point records,
  // and only two factors are read.
  EXPECT_EQ(NPUSLC(1), 2);
  EXPECT_EQ(IPUSPR(1, 8), 1);
  EXPECT_EQ(NSMOVE(1), 1);
  // The movement line "0 1 -1 4 1 1 1.0 0 0.0" uses the distributed-load split: item 4 goes to
  // SMTAB(1,1,4), and item 7 goes to SMFAC(1,1,1).
  EXPECT_EQ(SMTAB(1, 1, 4), 4);
  EXPECT_EQ(SMFAC(1, 1, 1), 1.0);
  // The combination's single pair "1 1.5" names case 1 with factor 1.5.
  EXPECT_EQ(ICASEC(1, 1), 1);
  EXPECT_EQ(FCASEC(1, 1), 1.5);
  // Set 1 has two points, and SMSET(1,2,1) is the depth 10 of the movement set's second point.
  EXPECT_EQ(NPDLS(1), 2);
  EXPECT_EQ(SMSET(1, 2, 1), 10.0);
}

TEST_F(ReadIn, GraphicsDataFileIsOpenedInTheModeTheOptionsAsk) {
  // A framed record lands only in an unformatted file: 4 + 4 + 4 bytes.
  const std::pair<int, uintmax_t> cases[] = {{0, 0u}, {1, 12u}};
  for (const auto& [kbinpl, size] : cases) {
    // Only option 24, KBINPL, changes between the two runs. Each run reads a complete file with no
    // piles.
    ASSERT_EQ(readin(head(opts({{24, kbinpl}})) + kNoCases + kNoCombs + kNoSets + kPileTail), 0)
        << INPERR;
    // The unit number and the file name are the same in both modes. Only the mode in which run.gph
    // is opened depends on KBINPL.
    EXPECT_EQ(IUPLOT, 19);
    EXPECT_EQ(fio::unit_path(kUnitGraphics), "run.gph");
    // One record holding a single 32-bit integer.
    fio::write_record(kUnitGraphics, fio::UnfRecord().i32(7));
    // The unit is closed so the record reaches the disk before the file size is taken.
    fio::close_unit(kUnitGraphics);
    // The size is 0 for KBINPL 0 and 12 for KBINPL 1: 4 bytes of data framed by two 4-byte
    // lengths.
    EXPECT_EQ(std::filesystem::file_size("run.gph"), size) << kbinpl;
  }
}

TEST_F(ReadIn, SecondRunKeepsDefaultsNotThePreviousValues) {
  ASSERT_EQ(readin(kFull), 0) << INPERR;
  // Set 2 holds 3.0 after the first run. The second run declares only one set, so a 0.0 here
  // afterwards shows that the table was cleared beyond the new count.
  ASSERT_EQ(DLSET(2, 1, 2), 3.0);
  // Every record ends early with a slash, or names fewer entries (the
  // embedded cap given the one value it cannot do without, its thickness).
  const std::string slashed =
      "RUN B\n\nOPTIONS\n1 3 3 0 0 0 0 3 /\n/\nPILE CAP\n,,4.0 /\n/\n"
      "LOAD CASES\n1 /\n/\n/\n\n/\n/\n/\n/\n1\n5 /\n/\n/\n1\n/\n/\n/\n"
      "LOAD COMBINATIONS\n0 /\nDISTRIBUTED LOADS\n1\n/\nSOIL MOVEMENTS\n/\n" +
      kPileTail;
  // The second file ends each record with a slash. ",,4.0" leaves the first two cap items empty
  // and gives CAPTK 4.0. An empty line is the second title. "5 /" gives CLTAB(1,1,1) only. The
  // DISTRIBUTED LOADS count 1 is followed by a slashed point count.
  ASSERT_EQ(readin(slashed), 0) << INPERR;
  // The empty second title is padded to 80 spaces, not kept as "RUN A SECOND TITLE".
  EXPECT_EQ(TITLE2, pad(""));
  EXPECT_EQ(KCAPFE, 0);
  // KPMULT is 3 again, but its movement record is only "/", so PMOVY and PMOVZ must hold 1.0, not
  // the 0.5 and -0.25 of the first run.
  EXPECT_EQ(PMOVY, 1.0);
  EXPECT_EQ(PMOVZ, 1.0);
  // CAPDEQ is the fourth cap item, cut off by the slash after the thickness, so it is 0.0, not the
  // first run's 8.
  EXPECT_EQ(CAPDEQ, 0.0);
  // The KCAPOP 3 record is a bare slash, so its six values must be the defaults: KCPLAT 0, KCPPAS
  // 0, NINCCP 2 and CPYMAX 0.0.
  EXPECT_EQ(KCPLAT, 0);
  EXPECT_EQ(KCPPAS, 0);
  EXPECT_EQ(NINCCP, 2);
  EXPECT_EQ(CPYMAX, 0.0);
  // KCAPFE is 0 in the second file, so no plate record is read, and NXCAP must be 0, not the 4 of
  // the first run.
  EXPECT_EQ(NXCAP, 0);
  EXPECT_EQ(NLCASE, 1);
  // "1 /" gives only NLCASE, so KENVLC stays 0 and no column flags are read. KENVPR and LCCOLF
  // keep their defaults.
  EXPECT_EQ(KENVPR(1), 0);
  EXPECT_EQ(LCCOLF(1), 0);
  EXPECT_EQ(ILCPAR(1, 7), 0);
  EXPECT_EQ(TOLCLC(1), 0.0);
  EXPECT_EQ(LCNAME(1).view(), pad(""));
  EXPECT_EQ(KLTYPE(1), 0);
  EXPECT_EQ(FACTLC(1), 0.0);
  EXPECT_EQ(KCOLLC(1, 1), 0);
  // Only the first concentrated-load item was given. Item 2 must be 0.0, not the 200 left by the
  // first run.
  EXPECT_EQ(CLTAB(1, 1, 1), 5.0);
  EXPECT_EQ(CLTAB(1, 1, 2), 0.0);
  EXPECT_EQ(NDLOAD(1), 0);
  EXPECT_EQ(DLTAB(1, 1, 6), 0);
  EXPECT_EQ(ESTTAB(1, 1), 0.0);
  EXPECT_EQ(PDVAL(1, 12), 0.0);
  // The second pushover count is 1, and its single factor record is "/", so PUSHTB(1,1) must be
  // 0.0, not 0.5.
  EXPECT_EQ(NPUSLC(1), 1);
  EXPECT_EQ(PUSHTB(1, 1), 0.0);
  EXPECT_EQ(IPUSPR(1, 1), 0);
  EXPECT_EQ(NSMOVE(1), 0);
  // "0 /" gives no combinations. CBNAME, NCASEC and ICASEC of combination 1 are still checked, to
  // show that they were cleared and do not keep the first run's values.
  EXPECT_EQ(NLCOMB, 0);
  EXPECT_EQ(KENVCB, 0);
  EXPECT_EQ(CBNAME(1).view(), pad(""));
  EXPECT_EQ(NCASEC(1), 0);
  EXPECT_EQ(ICASEC(1, 1), 0);
  // One set is declared, and its point count is a slash, so NPDLS(1) is 0. Set 2 is outside the
  // new count, yet it must also be back to 0.
  EXPECT_EQ(NDLSET, 1);
  EXPECT_EQ(NPDLS(1), 0);
  EXPECT_EQ(DLSET(1, 1, 2), 0.0);
  EXPECT_EQ(NPDLS(2), 0);
  EXPECT_EQ(DLSET(2, 1, 2), 0.0);
  // A bare slash for the movement count leaves NSMSET 0. NPSMS(1) and SMSET(1,1,2) must be cleared
  // as well.
  EXPECT_EQ(NSMSET, 0);
  EXPECT_EQ(NPSMS(1), 0);
  EXPECT_EQ(SMSET(1, 1, 2), 0.0);
}

}  // namespace
}  // namespace torva
