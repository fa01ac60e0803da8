// Run entry, run tables, file set, stop requests, final status and timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "base/array.h"
#include "base/status.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/sections.h"
#include "pile/workspace.h"
#include "run/input.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run_dir.h"
#include "state/current_case.h"
#include "torva.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::RunDir;

int32_t run() { return ITORVA(TORVA_GUARD1, TORVA_GUARD2); }

std::vector<std::string> tail(const std::vector<std::string>& v, size_t n) {
  return std::vector<std::string>(v.end() - static_cast<long>(std::min(n, v.size())), v.end());
}

bool contains(const std::vector<std::string>& lines, const std::string& want) {
  for (const auto& l : lines)
    if (l == want) return true;
  return false;
}

TEST(Entry, GuardPairRefusedBeforeAnythingIsWritten) {
  struct Case {
    int32_t g1, g2, result;
  };
  const Case cases[] = {{TORVA_GUARD1 + 1, TORVA_GUARD2 + 1, 2},
                        {TORVA_GUARD1 + 1, TORVA_GUARD2, 2},
                        {TORVA_GUARD1, TORVA_GUARD2 - 1, 1}};
  RunDir d;
  d.write_names();
  for (const Case& c : cases) {
    EXPECT_EQ(ITORVA(c.g1, c.g2), c.result);
    EXPECT_TRUE(d.outputs().empty());
  }
}

TEST(Entry, CompletedRunEndsTheRuntimeFileWithStatusAndTimings) {
  RunDir d;
  d.write_names();
  ASSERT_EQ(run(), 0);
  const auto rt = RunDir::lines("run.run");
  ASSERT_GE(rt.size(), 4u);
  const auto last = tail(rt, 4);
  EXPECT_EQ(last[0], "     ");
  EXPECT_EQ(last[1], "     ANALYSIS COMPLETED");
  EXPECT_EQ(last[2].rfind("     Execution Time    :", 0), 0u);
  EXPECT_EQ(last[3].rfind("     Number Processors :  1/", 0), 0u);
  EXPECT_EQ(NTHRUN, 1);
  EXPECT_GE(NPROCS, 1);
  // The summary file gets its banner; the progress file the first message.
  const auto sum = RunDir::lines("run.sum");
  ASSERT_GE(sum.size(), 5u);
  EXPECT_EQ(tail(sum, 5), (std::vector<std::string>{
                              "", "", "", "",
                              "                 *****     SUMMARY FOR LOAD CASES AND "
                              "COMBINATIONS      *****"}));
  // The progress file: the closing line, with the status, the input and
  // analysis warnings and the piles past their axial curves as codes.
  EXPECT_EQ(RunDir::read("run.prg"),
            "   0     0     0     0     0     0     0 0 - ANALYSIS ENDED: STATUS, INPUT WARNINGS, ANALYSIS WARNINGS,"
            " PILES BEYOND AXIAL CURVE IN BEARING, POINTS, IN PULL-OUT, POINTS, CURVE ENDS HELD\n\n");
  // A second run in the same process allocates afresh.
  EXPECT_EQ(run(), 0);
}

// The progress file holds only the latest message, whatever the lengths:
// a message is written over the one before it in place, so a shorter one
// must leave nothing of a longer one (nor of an earlier run's file) behind.
TEST(Progress, FileHoldsOnlyTheLatestMessage) {
  RunDir d;
  const std::string keep = FPROGR;
  FPROGR = "progress.txt";
  std::ofstream(FPROGR) << std::string(300, 'x') << "\n" << std::string(300, 'y') << "\n";
  const std::pair<const char*, const char*> messages[] = {
      {"- ANALYSIS FOR LOAD CASE   1/  2 STARTED", " - ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n"},
      {"- DONE", " - DONE\n\n"},
      {"- ANALYSIS FOR LOAD CASE   2/  2 STARTED", " - ANALYSIS FOR LOAD CASE   2/  2 STARTED\n\n"},
  };
  for (const auto& [text, file] : messages) {
    write_progress("(1X,A,/)", {text});
    EXPECT_EQ(RunDir::read(FPROGR), file);
  }
  FPROGR = keep;
}

// Every table of the run blocks (run = true) or of the input and derived
// lists, with whether it is allocated.
std::vector<std::pair<std::string, bool>> listed_tables(bool run) {
  std::vector<std::pair<std::string, bool>> v;
  const int32_t n = run ? 3 : kInputLists;
  for (int32_t b = 1; b <= n; ++b) {
    const TableBlock list = run ? run_block(b) : input_list(b);
    for (int32_t k = 0; k < list.count; ++k) v.emplace_back(list.first[k].name, list.first[k].allocated());
  }
  return v;
}

// Expects every table of the list set allocated, or none.
void expect_allocated(bool run, bool allocated) {
  for (const auto& [name, a] : listed_tables(run)) EXPECT_EQ(a, allocated) << name;
}

TEST(Tables, AllocationFailureInEveryBlockWritesNothingAndLeavesNothingBehind) {
  test::SeamScope seam;
  // Position (1-based, in allocation order) of the table that fails: the
  // first and the last of every block, taken from the block lists.
  std::vector<int32_t> fail_at;
  int32_t before = 0;
  for (int32_t b = 1; b <= 3; ++b) {
    const int32_t n = run_block(b).count;
    ASSERT_GT(n, 0) << b;
    fail_at.push_back(before + 1);
    fail_at.push_back(before + n);
    before += n;
  }
  RunDir d;
  d.write_names();
  for (const int32_t n : fail_at) {
    seam->alloc_fail = n;
    EXPECT_EQ(run(), TORVA_NO_MEMORY) << n;
    seam->alloc_fail = 0;
    EXPECT_TRUE(d.outputs().empty()) << n;
    expect_allocated(true, false);
    EXPECT_EQ(run(), 0) << n;
    for (const auto& f : d.outputs()) std::filesystem::remove(f);
  }
}

TEST(Tables, InputTableThatCannotBeAllocatedEndsTheRunWith41) {
  test::SeamScope seam;
  // An input or derived table whose allocation failed when the library was
  // loaded (released here to stand for it) is allocated again by the next
  // run; when that fails too the run ends with 41 and writes nothing.
  const int32_t run_tables = static_cast<int32_t>(listed_tables(true).size());
  RunDir d;
  d.write_names();
  for (int32_t l = 1; l <= kInputLists; ++l) {
    const TableBlock list = input_list(l);
    ASSERT_GT(list.count, 0) << l;
    for (const TableEntry* t : {&list.first[0], &list.first[list.count - 1]}) {
      ASSERT_EQ(t->release(), 0) << t->name;
      seam->alloc_fail = run_tables + 1;
      EXPECT_EQ(run(), TORVA_NO_MEMORY) << t->name;
      seam->alloc_fail = 0;
      EXPECT_TRUE(d.outputs().empty()) << t->name;
      EXPECT_FALSE(t->allocated()) << t->name;
      EXPECT_FALSE(PTMAX1.allocated()) << t->name;
      EXPECT_EQ(run(), 0) << t->name;
      EXPECT_TRUE(t->allocated()) << t->name;
      for (const auto& f : d.outputs()) std::filesystem::remove(f);
    }
  }
}

TEST(Tables, EveryListedTableIsAllocatedAndRunTablesAreReleased) {
  int32_t istat = 0;
  ALLRUN(istat);
  ASSERT_EQ(istat, 0);
  expect_allocated(true, true);
  expect_allocated(false, true);
  FRERUN(istat);
  EXPECT_EQ(istat, 0);
  expect_allocated(true, false);
  // Input and derived tables live as long as the process.
  expect_allocated(false, true);
}

TEST(Tables, DoubleAllocationAndReleaseOfNothing) {
  RunDir d;
  d.write_names();
  ASSERT_EQ(RESNOD.allocate(1, 1, 1), 0);
  EXPECT_EQ(run(), TORVA_ALREADY_ALLOCATED);
  EXPECT_TRUE(d.outputs().empty());
  EXPECT_FALSE(RESNOD.allocated());
  EXPECT_EQ(run(), 0);
  int32_t istat = 4;
  FRERUN(istat);
  EXPECT_EQ(istat, TORVA_NOT_ALLOCATED);
}

TEST(Tables, CapacityAndPileCapRow) {
  int32_t istat = 0;
  ALLRUN(istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(RESNOD.ubound(1), 2501);
  EXPECT_EQ(RESNOD.ubound(2), 207);
  EXPECT_EQ(RESNOD.ubound(3), 29);
  EXPECT_EQ(XNODE.ubound(1), 2501);  // the pile-cap member's nodes
  EXPECT_EQ(DLSET.ubound(1), 2500);  // indexed by input set
  EXPECT_EQ(KPGR3D.ubound(2), 10);
  // Zero on allocation; all of one pile's entries are contiguous, pile 1
  // first, its node slots one after the other with each slot's columns
  // together, so that a pile of few nodes fills only the front of its row.
  EXPECT_EQ(RESNOD(2501, 207, 29), 0.0);
  RESNOD(1, 1, 2) = 5.0;
  EXPECT_EQ(RESNOD.data()[1], 5.0);
  RESNOD(1, 2, 1) = 7.0;
  EXPECT_EQ(RESNOD.data()[29], 7.0);
  RESNOD(2, 1, 1) = 9.0;
  EXPECT_EQ(RESNOD.data()[207 * 29], 9.0);
  RESNOD(2501, 207, 29) = 3.0;
  EXPECT_EQ(RESNOD.data()[RESNOD.size() - 1], 3.0);
  XNODE(2, 1) = 4.0;  // a rank-2 pile table alike
  EXPECT_EQ(XNODE.data()[207], 4.0);
  FRERUN(istat);
  EXPECT_EQ(istat, 0);
}

TEST(NamesDat, RefusedFilesWriteNothing) {
  struct Case {
    const char* what;
    int records;
    bool long_path;
    int32_t code;
  };
  const Case cases[] = {{"missing", 0, false, TORVA_NAMES_MISSING},
                        {"27 records", 27, false, TORVA_NAMES_SHORT},
                        {"path of 257 characters", 28, true, TORVA_NAMES_PATH_LONG}};
  for (const Case& c : cases) {
    RunDir d;
    if (c.records > 0) d.write_names(c.records);
    if (c.long_path) {
      auto rec = RunDir::lines("Names.dat");
      rec[6] = std::string(257, 'x');
      std::string text;
      for (const auto& r : rec) text += r + "\n";
      RunDir::write("Names.dat", text);
    }
    EXPECT_EQ(run(), c.code) << c.what;
    EXPECT_TRUE(d.outputs().empty()) << c.what;
    EXPECT_FALSE(PTMAX1.allocated()) << c.what;
  }
}

TEST(NamesDat, RecordWidthsAndTrailingBlanks) {
  RunDir d;
  d.write_names();
  auto rec = RunDir::lines("Names.dat");
  rec[0] = "VERSION-1.23456789";     // 12-character record: cut
  rec[1] = std::string(400, 'u');    // unused record: cut, not refused
  rec[6] = "run.out      ";          // trailing blanks are not part of a path
  rec[9] = std::string(256 - 7, ' ').insert(0, "run.run");  // exactly 256 with blanks
  std::string text;
  for (const auto& r : rec) text += r + "\n";
  text += "record 29 is never read\n";
  RunDir::write("Names.dat", text);
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(VERSN, "VERSION-1.23");
  EXPECT_EQ(FRESLT, "run.out");
  EXPECT_TRUE(std::filesystem::exists("run.out"));
  EXPECT_TRUE(std::filesystem::exists("run.run"));
  // A short version record is padded to its width.
  rec[0] = "V1";
  text.clear();
  for (const auto& r : rec) text += r + "\n";
  RunDir::write("Names.dat", text);
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(VERSN, "V1          ");
}

TEST(FileSet, OutputsOverwrittenInputsNeverTouched) {
  RunDir d("INPUT DATA\nSECOND LINE\n");
  d.write_names();
  RunDir::write("run.out", "EARLIER RUN\n" + std::string(5000, '#') + "\n");
  RunDir::write("run.mph", "M-PHI LISTING\n");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(RunDir::read("run.inp"), "INPUT DATA\nSECOND LINE\n");
  EXPECT_EQ(RunDir::read("run.mph"), "M-PHI LISTING\n");
  EXPECT_EQ(RunDir::read("run.out").find("EARLIER RUN"), std::string::npos);
  EXPECT_EQ(RunDir::read("run.out").find('#'), std::string::npos);
  // Every file the run opens for writing exists afterwards.
  for (const char* f : {"run.ech", "run.out", "run.sum", "run.plt", "run.run", "run.cst",
                        "run.ou2", "run.tzt", "run.itr", "run.tzc", "run.lcn", "run.lcs"})
    EXPECT_TRUE(std::filesystem::exists(f)) << f;
  // An absent moment-curvature listing is not created.
  std::filesystem::remove("run.mph");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(std::filesystem::exists("run.mph"));
  for (int32_t u = 10; u <= 34; ++u) EXPECT_FALSE(fio::unit_open(u)) << u;
}

TEST(FileSet, OpenedInTheirProtocolOrder) {
  RunDir d;
  d.write_names();
  RunDir::write("run.mph", "LISTING\n");
  int32_t istat = 0;
  fio::take_open_history();
  RUNFIL(istat);
  ASSERT_EQ(istat, 0);
  // Names.dat, the first ten files, the progress line, four scratch and
  // trace files, the stop poll.
  const std::vector<int32_t> want = {31, 15, 32, 16, 18, 17, 10, 19, 14, 20, 33, 21, 26, 27, 29, 30, 22};
  EXPECT_EQ(fio::take_open_history(), want);
  close_run_units();
}

TEST(FileSet, MissingInputDataFileEndsWithInputError) {
  RunDir d;
  d.write_names();
  std::filesystem::remove("run.inp");
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(std::filesystem::exists("run.inp"));
  const auto rt = RunDir::lines("run.run");
  const std::vector<std::string> want = {"     ", "     * ERROR IN ANALYSIS *",
                                         "     ERROR IN INPUT DATA FILE",
                                         "     CANNOT OPEN THE INPUT DATA FILE run.inp"};
  ASSERT_GE(rt.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(rt.end() - 6, rt.end() - 2), want);
}

TEST(FileSet, FailedOpensAndWritesEndWithStatus38) {
  struct Case {
    int record;             // Names.dat record replaced (1-based)
    const char* path;       // its new path
    const char* message_in;  // the file that receives the final status message
  };
  const Case cases[] = {
      {6, "missing/run.ech", "run.run"},   // echo file in a folder that does not exist
      {6, "/dev/full", "run.run"},         // echo file, held in a buffer, on a full device
      {7, "/dev/full", "run.run"},         // results file on a full device
      {24, "missing/run.gph", "run.run"},  // graphics data file, opened by the reader
      {10, "/dev/full", "run.out"},        // runtime file itself: the message goes to the results
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RunDir d;
    std::string names = "VER 1.0\nunused two\nunused three\nunused four\n";
    for (size_t k = 0; k < test::set_files().size(); ++k)
      names += (static_cast<int>(k) + 5 == c.record ? std::string(c.path) : test::set_files()[k]) + "\n";
    RunDir::write("Names.dat", names);
    ASSERT_EQ(run(), 0);
    const auto lines = RunDir::lines(c.message_in);
    const std::vector<std::string> want = {"     ", "     * ERROR IN ANALYSIS *",
                                           "     ERROR ON A RUN FILE",
                                           std::string("     CANNOT ") +
                                               (c.path[0] == '/' ? "WRITE " : "OPEN ") + c.path};
    ASSERT_GE(lines.size(), want.size());
    const auto last = std::find(lines.rbegin(), lines.rend(), "     ");
    ASSERT_NE(last, lines.rend());
    const auto from = lines.end() - (last - lines.rbegin()) - 1;
    EXPECT_EQ(std::vector<std::string>(from, from + static_cast<long>(std::min<size_t>(4, lines.end() - from))),
              want);
    EXPECT_FALSE(contains(RunDir::lines("run.run"), "     ANALYSIS COMPLETED"));
    // Every unit closed, the tables released, no failure left for the next run.
    for (int32_t u = 10; u <= 34; ++u) EXPECT_FALSE(fio::unit_open(u)) << u;
    EXPECT_FALSE(PTMAX1.allocated());
    EXPECT_TRUE(fio::take_file_faults().empty());
  }
}

TEST(StopRequest, OnlyTheInteger1StopsTheRun) {
  struct Case {
    const char* content;  // nullptr: no stop-request file
    bool stops;
  };
  const Case cases[] = {{nullptr, false}, {"1\n", true},  {"0\n", false}, {"2\n", false},
                        {"-1\n", false},  {"text\n", false}, {"", false},    {"  1  9\n", true}};
  for (const Case& c : cases) {
    RunDir d;
    d.write_names();
    if (c.content) RunDir::write("run.stp", c.content);
    ASSERT_EQ(run(), 0);
    const auto rt = RunDir::lines("run.run");
    const std::string what = c.content ? c.content : "(absent)";
    EXPECT_EQ(contains(rt, "      *** ANALYSIS STOPPED BY USER ***"), c.stops) << what;
    EXPECT_EQ(contains(rt, "     ANALYSIS COMPLETED"), !c.stops) << what;
    EXPECT_TRUE(std::filesystem::exists("run.stp")) << what;  // an absent file is created empty
    if (c.stops) {
      // Stop notice in the results and summary files; the summary banner follows it.
      const auto out = RunDir::lines("run.out");
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[0], "      ");
      EXPECT_EQ(out[1], "      *** ANALYSIS STOPPED BY USER ***");
      const auto sum = RunDir::lines("run.sum");
      ASSERT_EQ(sum.size(), 7u);
      EXPECT_EQ(sum[1], "      *** ANALYSIS STOPPED BY USER ***");
      EXPECT_NE(sum[6].find("SUMMARY FOR LOAD CASES"), std::string::npos);
      EXPECT_EQ(NTHRUN, 1);  // thread words set even when the reading was skipped
    }
  }
}

// Opens the run's files in a fresh folder for the routines that write them.
class OpenRun : public ::testing::Test {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = std::make_unique<RunDir>();
    dir_->write_names();
    int32_t istat = 0;
    // The driver resets the envelopes in the run tables, as in a run.
    ALLRUN(istat);
    ASSERT_EQ(istat, 0);
    RUNFIL(istat);
    ASSERT_EQ(istat, 0);
  }
  void TearDown() override {
    close_run_units();
    dir_.reset();
    int32_t istat = 0;
    FRERUN(istat);
  }
  std::unique_ptr<RunDir> dir_;
};

TEST_F(OpenRun, StatusMessages) {
  // Each row: the code by its name, the number the name must stand for, the lines.
  struct Case {
    int32_t code;
    int32_t number;
    std::vector<std::string> lines;
  };
  const std::string err = "     * ERROR IN ANALYSIS *";
  const std::string beyond = "     CURRENT DEPTH IS BEYOND THE EXTENT";
  INPERR = "PILE GROUPS: 2600 GROUPS EXCEED THE CAPACITY OF 2500";
  FILERR = "CANNOT WRITE out/run.out";
  PLTERR = "DIAGNOSIS BY CHECK1, ERROR  10";
  DEPERR = "PILE GROUP    2: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.800E+02 (FT) OF LAYER  2, THE DEEPEST";
  const Case cases[] = {
      {status::kOk, 0, {"     ANALYSIS COMPLETED"}},
      {status::kLateralNoClosure, 1, {err, "     1, UNKNOWN CODE"}},
      {status::kBelowDeepestLayer, 3, {err, "     A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER",
            "     PILE GROUP    2: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.800E+02 (FT) OF LAYER  2, THE DEEPEST"}},
      {status::kStopRequested, 4, {"      *** ANALYSIS STOPPED BY USER ***"}},
      {7, 7, {err, "      7 , UNKNOWN CODE"}},
      {status::kUnnamed12, 12, {err, "     12, UNKNOWN CODE"}},
      {status::kBelowDeepestLayer2D, 13, {err, "     A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER",
            "     PILE GROUP    2: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.800E+02 (FT) OF LAYER  2, THE DEEPEST"}},
      {status::kCapSingular, 14, {err, "     DETERMINANT OF STIFFNESS MATRIX IS ZERO"}},
      {status::kWeakRockZeroStrength, 21, {err, "     WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"}},
      {status::kUnnamed2, 2, {err, "     2, UNKNOWN CODE"}},
      {status::kBeyondGamma, 22, {err, beyond, "     OF INPUT CURVE FOR UNIT WEIGHT"}},
      {status::kBeyondCohesion, 23, {err, beyond, "     OF INPUT CURVE FOR COHESION"}},
      {status::kBeyondSideFriction, 25, {err, beyond, "     OF INPUT CURVE FOR SIDE FRICTION"}},
      {status::kBeyondPhi, 24, {err, beyond, "     OF INPUT CURVE FOR FRICTION ANGLE"}},
      {status::kBeyondTipResistance, 26, {err, beyond}},
      {status::kBeyondStrengthPhi, 27, {err, beyond, "     OF INPUT CURVE FOR FRICTION ANGLE"}},
      {status::kSiltZeroPhi, 28, {err, "     SILT, THE FRICTION ANGLE IS ZERO"}},
      {status::kSiltSlopeAbovePhi, 29, {err, "     SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {status::kSandZeroPhi, 30, {err, "     SAND, THE FRICTION ANGLE IS ZERO"}},
      {status::kSandSlopeAbovePhi, 31, {err, "     SAND, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {status::kLsZeroE50, 32, {err, "      LS CURVE, E50 VALUE IS ZERO"}},
      {status::kLsZeroCohesion, 33, {err, "       LS CURVE, COHESION VALUE IS ZERO"}},
      {status::kTorqueZeroE50, 34, {err, "      TORQUE CURVE, E50 VALUE IS ZERO"}},
      {status::kTorqueZeroCohesion, 35, {err, "      TORQUE CURVE, COHESION VALUE IS ZERO"}},
      {status::kAxialNoConvergence, 36, {err, "      CONVERGENCE ERROR, ", "      WHILE COMPUTING AXIAL FORCES ALONG PILE"}},
      {status::kInputError, 37, {err, "     ERROR IN INPUT DATA FILE",
            "     PILE GROUPS: 2600 GROUPS EXCEED THE CAPACITY OF 2500"}},
      {status::kRunFileError, 38, {err, "     ERROR ON A RUN FILE", "     CANNOT WRITE out/run.out"}},
      {status::kPlateModel, 39, {err, "     ERROR IN PLATE MODEL OF THE PILE CAP",
            "     DIAGNOSIS BY CHECK1, ERROR  10"}},
      {-3, -3, {err, "      -3 , UNKNOWN CODE"}},
      {99, 99, {err, "      99 , UNKNOWN CODE"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.number);
    fio::open_unit(kUnitRuntime, "status.txt", fio::Mode::kWrite);
    ENDRUN(c.code);
    const auto rt = RunDir::lines("status.txt");
    ASSERT_EQ(rt.size(), c.lines.size() + 3) << c.code;  // blank line, message, two time lines
    EXPECT_EQ(rt[0], "     ") << c.code;
    EXPECT_EQ(std::vector<std::string>(rt.begin() + 1, rt.end() - 2), c.lines) << c.code;
  }
}

TEST_F(OpenRun, TimingLines) {
  struct Case {
    double t;
    int32_t mode;
    std::string line;
  };
  const Case cases[] = {
      {0.4, 1, "     Execution Time    :  400 ms"},
      {0.0, 1, "     Execution Time    :    0 ms"},
      {59.9996, 1, "     Execution Time    :   59 sec  999 ms"},
      {60.0, 1, "     Execution Time    :    1 min    0 sec    0 ms"},
      {3599.5, 0, "     Execution Time    :   59 min   59 sec  500 ms"},
      {3600.0, 1, "     Execution Time    :       1 hr    0 min    0 sec    0 ms"},
      {90061.25, 1, "     Execution Time    :      25 hr    1 min    1 sec  250 ms"},
  };
  NPROCS = 100;
  NTHRUN = 100;
  NTHCAS = 3;
  for (const Case& c : cases) {
    fio::open_unit(kUnitRuntime, "time.txt", fio::Mode::kWrite);
    TELAPS = c.mode == 1 ? c.t : -1.0;
    TCASE = c.mode == 0 ? c.t : -1.0;
    TPARAL = 1000.25;
    TPRINT = 0.5;
    PRTIMP(c.mode);
    fio::close_unit(kUnitRuntime);
    const auto lines = RunDir::lines("time.txt");
    ASSERT_EQ(lines.size(), c.mode == 0 ? 5u : 2u);
    EXPECT_EQ(lines[0], c.line);
    EXPECT_EQ(lines[1], c.mode == 0 ? "     Number Processors :  3/**"
                                    : "     Number Processors :100/**");
    if (c.mode == 0) {
      EXPECT_EQ(lines[2], "     Serial processing :  2598.750 sec");
      EXPECT_EQ(lines[3], "     Paral. processing :  1000.250 sec");
      EXPECT_EQ(lines[4], "     Print. processing :     0.500 sec");
      EXPECT_DOUBLE_EQ(TSERIA, 2598.75);
    }
  }
}

// Every record is copied whole without its trailing blanks: the effects
// extremes of 25 active columns are 10 + 12 x 25 characters long, their pile
// row 12 + 12 x 25, and nothing of them may be lost.
TEST_F(OpenRun, SummaryScratchIsCopiedWholeAndTrimmed) {
  const std::string long_rec = std::string(119, 'a') + "bcdef";
  fio::write_free(kUnitSummaryScratch, {});
  fio::put(kUnitSummaryScratch, "  LOAD CASE      1   ");
  fio::end_line(kUnitSummaryScratch);
  fio::put(kUnitSummaryScratch, std::string(120, ' '));
  fio::end_line(kUnitSummaryScratch);
  fio::put(kUnitSummaryScratch, long_rec);
  fio::end_line(kUnitSummaryScratch);
  // The "Min." row and its pile row of an effects table with 25 columns.
  fio::write_fmt(kUnitSummaryScratch, "(6X,A,$)", {"Min."});
  for (int c = 1; c <= 25; ++c) WRREAL(kUnitSummaryScratch, 12, 4, -100.0 * c - 0.5);
  WREOL(kUnitSummaryScratch);
  fio::write_fmt(kUnitSummaryScratch, "(3X,A,$)", {"Pile N.  "});
  for (int c = 1; c <= 25; ++c) fio::write_fmt(kUnitSummaryScratch, "(I6,6X,$)", {100 + c});
  WREOL(kUnitSummaryScratch);
  ENDRUN(0);
  const auto sum = RunDir::lines("run.sum");
  ASSERT_EQ(sum.size(), 11u);
  EXPECT_EQ(sum[0], "");
  EXPECT_EQ(sum[3], "");
  EXPECT_EQ(sum[5], "  ");  // an empty record is one blank plus the line-end blank
  EXPECT_EQ(sum[6], "  LOAD CASE      1 ");
  EXPECT_EQ(sum[7], "  ");
  EXPECT_EQ(sum[8], long_rec + " ");
  ASSERT_EQ(sum[9].size(), 10u + 12u * 25u + 1u);
  EXPECT_EQ(sum[9].substr(0, 10), "      Min.");
  // The 25th column: 2500.5 has four digits before the point, so one after.
  EXPECT_EQ(sum[9].substr(10 + 12 * 24), "     -2500.5 ");
  ASSERT_EQ(sum[10].size(), 12u + 12u * 25u - 6u + 1u);     // the last six blanks dropped
  EXPECT_EQ(sum[10].substr(12 + 12 * 24), "   125 ");
}

TEST_F(OpenRun, DriverFramesEveryCaseAndRestoresThePrintRequest) {
  NLCASE = 2;
  NLCOMB = 1;
  int32_t istat = 0;
  ANADRV(1, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(IPAR44, 0);
  fio::flush_unit(kUnitRuntime);
  const auto rt = RunDir::lines("run.run");
  EXPECT_TRUE(contains(rt, "     ANALYSIS FOR LOAD CASE   1/  2 FINISHED"));
  EXPECT_TRUE(contains(rt, "     ANALYSIS FOR LOAD CASE   2/  2 FINISHED"));
  EXPECT_TRUE(contains(rt, "     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED"));
  EXPECT_EQ(RunDir::read("run.prg"), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
  int n_serial = 0;
  for (const auto& l : rt) n_serial += l.rfind("     Serial processing :", 0) == 0;
  EXPECT_EQ(n_serial, 3);

  // A request other than 0 and 1 stays; a stop at the first start poll.
  ANADRV(2, istat);
  EXPECT_EQ(IPAR44, 2);
  RunDir::write("run.stp", "1\n");
  ANADRV(0, istat);
  EXPECT_EQ(istat, 4);
  EXPECT_EQ(RunDir::read("run.prg"), "- ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n\n");
  NLCASE = NLCOMB = 0;
}

TEST_F(OpenRun, DriverSkipsCasesNotAnalysedAfterTheirStartLine) {
  // Case 1 and the only combination are marked not analysed: each has its
  // started line and poll, but no finished lines and no time lines.
  NLCASE = 2;
  NLCOMB = 1;
  LCSKIP(1) = 1;
  CBSKIP(1) = 1;
  int32_t istat = 0;
  ANADRV(0, istat);
  LCSKIP(1) = 0;
  CBSKIP(1) = 0;
  NLCASE = NLCOMB = 0;
  EXPECT_EQ(istat, 0);
  fio::flush_unit(kUnitRuntime);
  const auto rt = RunDir::lines("run.run");
  EXPECT_FALSE(contains(rt, "     ANALYSIS FOR LOAD CASE   1/  2 FINISHED"));
  EXPECT_TRUE(contains(rt, "     ANALYSIS FOR LOAD CASE   2/  2 FINISHED"));
  EXPECT_FALSE(contains(rt, "     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED"));
  int n_time = 0;
  for (const auto& l : rt) n_time += l.rfind("     Execution Time    :", 0) == 0;
  EXPECT_EQ(n_time, 1);
  EXPECT_EQ(RunDir::read("run.prg"), "- ANALYSIS FOR LOAD COMB.   1/  1 STARTED\n\n\n");
}

// The control block in force is that of the case or combination that ran
// last: a static case with 5 cycles, then a cyclic combination of 30.
TEST_F(OpenRun, DriverCopiesTheControlBlockOfEachCase) {
  NLCASE = 1;
  ILCPAR(1, 4) = 1;
  ILCPAR(1, 5) = 5;
  KSTCB(1) = 0;
  NCYCCB(1) = 30;
  for (int32_t ncomb : {0, 1}) {
    NLCOMB = ncomb;
    KSTATC = -1;
    CYCLES = -1.0;
    int32_t istat = 0;
    ANADRV(0, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(KSTATC, ncomb == 0 ? 1 : 0);
    EXPECT_EQ(CYCLES, ncomb == 0 ? 5.0 : 30.0);
  }
  ILCPAR(1, 4) = ILCPAR(1, 5) = 0;
  KSTCB(1) = NCYCCB(1) = 0;
  NLCASE = NLCOMB = 0;
}

TEST_F(OpenRun, DriverLeavesThePrintRequestClearedAfterGraphicsCurves) {
  // With the graphics data file asked for and at least one pile, the curves
  // are written as requested curves and the word is cleared afterwards,
  // whatever the request; without piles a request of 2 stays.
  struct Case {
    int32_t kplot, npiles, request, after;
  };
  const Case cases[] = {{1, 1, 2, 0}, {1, 1, 1, 0}, {1, 1, 0, 0}, {1, 0, 2, 2},
                        {0, 1, 2, 2}, {0, 1, 1, 0}};
  // The driver lays out the pile before the tail: one pile of one
  // increment, no soil layers. The graphics pass works in the pile work
  // area of its thread, which a run allocates before the driver.
  KPROP(1) = 1;
  NINCP(1) = 1;
  PLEN(1) = 120.0;
  int32_t wst = 0;
  ALLWRK(1, wst);
  ASSERT_EQ(wst, 0);
  for (const Case& c : cases) {
    KPLOT = c.kplot;
    NPILES = c.npiles;
    int32_t istat = 0;
    ANADRV(c.request, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(IPAR44, c.after) << c.kplot << " " << c.npiles << " " << c.request;
  }
  FREWRK();
  KPLOT = 0;
  NPILES = 0;
  IPAR44 = 0;
  NINCP(1) = 0;
  PLEN(1) = 0.0;
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// A step solution that leaves every point as it finds it, so the frames the
// driver writes itself are seen alone.
void solve_nothing(const int32_t&, int32_t&, int32_t&, double*, double*, double*, double*,
                   double*, double*, int32_t*) {}

// The driver's banners and headings, written out by hand from the layouts:
// case 1 skipped (its banner and heading still come first), case 2 of load
// type 4, one combination; then without load cases, and in two dimensions.
TEST_F(OpenRun, DriverBannersAndHeadings) {
  seam_->point_solver = solve_nothing;
  TITLE = "GROUP T";
  NLCASE = 2;
  NLCOMB = 1;
  LCSKIP(1) = 1;
  LCNAME(1).set("FIRST");
  LCNAME(2).set("SECOND");
  KLCOPT(2, 1) = 4;
  CBNAME(1).set("COMBO");
  int32_t istat = 0;
  ANADRV(0, istat);
  EXPECT_EQ(istat, 0);
  close_run_units();
  const std::string pad80 = std::string(80, ' ');
  auto name = [&](const std::string& s) { return s + pad80.substr(s.size()); };
  const std::string type4 = "Wind, WN" + std::string(24, ' ');
  const std::string type0 = "Dead, DL" + std::string(24, ' ');
  const std::vector<std::string> out = {
      "", "", "", "",
      "                 *****     COMPUTATION RESULTS     *****",
      "", "", "",
      "     " + name("GROUP T"),
      "", "", "", "",
      "                 *****     LOAD CASES RESULTS      *****",
      "", "", "",
      "     LOAD CASE :     1",
      "     CASE NAME : " + name("FIRST"),
      "     LOAD TYPE : " + type0,
      "     NOTE: LOAD CASE WILL NOT BE ANALYZED",
      "", "", "",
      "     LOAD CASE :     2",
      "     CASE NAME : " + name("SECOND"),
      "     LOAD TYPE : " + type4,
      "", "", "", "",
      "                 *****     LOAD COMBINATIONS RESULTS      *****",
      "", "", "",
      "     LOAD COMB. :     1",
      "     COMB. NAME : " + name("COMBO"),
  };
  EXPECT_EQ(RunDir::lines("run.out"), out);
  EXPECT_EQ(RunDir::lines("run.sum"), out);
  const std::vector<std::string> cst = {
      "COMPUTATION RESULTS", name("GROUP T"), "LOAD CASES RESULTS ", "LOAD CASE :     1",
      "       ANALYSIS TO NOT RUN   ", "     9 ANALYSIS NOT PERFORMED", "LOAD CASE :     2",
      "      ANALYSIS DUE TO TOTAL LOAD", "LOAD COMBINATIONS RESULTS ", "LOAD COMB. :     1",
      "      ANALYSIS DUE TO TOTAL LOAD"};
  EXPECT_EQ(RunDir::lines("run.cst"), cst);
  const auto ou2 = RunDir::lines("run.ou2");
  const std::vector<std::string> ou2_tail = {
      "** COMPUTATION RESULTS **", name("GROUP T"), "LOAD CASES RESULTS ", "LOAD CASE :     1",
      "LOAD CASE :     2", "LOAD COMBINATIONS RESULTS ", "LOAD COMB. :     1"};
  ASSERT_GE(ou2.size(), ou2_tail.size());
  EXPECT_EQ(std::vector<std::string>(ou2.end() - static_cast<long>(ou2_tail.size()), ou2.end()),
            ou2_tail);
  // The runtime file has the heading without the load type, then the note.
  const auto rt = RunDir::lines("run.run");
  const auto at = std::find(rt.begin(), rt.end(), "     LOAD CASE :     1");
  ASSERT_NE(at, rt.end());
  EXPECT_EQ(*(at + 1), "     CASE NAME : " + name("FIRST"));
  EXPECT_EQ(*(at + 2), "     NOTE: LOAD CASE WILL NOT BE ANALYZED");
  EXPECT_TRUE(contains(rt, "     COMPUTATION IS PROCEEDING......"));
  const auto lcs = RunDir::lines("run.lcs");
  EXPECT_TRUE(contains(lcs, "     LOAD CASE :     2"));
  EXPECT_FALSE(contains(lcs, "     LOAD CASE :     1"));
  EXPECT_TRUE(contains(lcs, "     LOAD COMB :     1"));
  EXPECT_EQ(RunDir::lines("run.itr").back(), "LOAD CASE :     2");
  // The equivalent-stiffness file holds the last solved case's heading.
  EXPECT_EQ(RunDir::lines("run.eqk"), std::vector<std::string>{"LOAD CASE :     2"});
  LCSKIP(1) = 0;
  KLCOPT(2, 1) = 0;
  NLCASE = NLCOMB = 0;
  TITLE.clear();
}

// A combination holding a case given at a specified point warns on the
// runtime and results files that such cases do not combine; one without
// such a case does not.
TEST_F(OpenRun, CombinationWarnsOfCasesGivenAtAPoint) {
  seam_->point_solver = solve_nothing;
  NLCASE = 2;
  NLCOMB = 2;
  KLTYPE(1) = 1;
  NCASEC(1) = 1, ICASEC(1, 1) = 1, FCASEC(1, 1) = 1.0;
  NCASEC(2) = 1, ICASEC(2, 1) = 2, FCASEC(2, 1) = 1.0;
  int32_t istat = 0;
  ANADRV(0, istat);
  EXPECT_EQ(istat, 0);
  close_run_units();
  const std::string warn =
      "     ** WARNING **  LOAD CASES GIVEN AT A SPECIFIED POINT DO NOT COMBINE:";
  for (const char* file : {"run.run", "run.out"}) {
    SCOPED_TRACE(file);
    const auto v = RunDir::lines(file);
    const auto c1 = std::find(v.begin(), v.end(), "     LOAD COMB. :     1");
    const auto c2 = std::find(v.begin(), v.end(), "     LOAD COMB. :     2");
    ASSERT_NE(c2, v.end());
    const auto w = std::find(v.begin(), v.end(), warn);
    ASSERT_NE(w, v.end());
    EXPECT_TRUE(c1 < w && w < c2);
    EXPECT_EQ(*(w + 1), "                    THEIR LOADS ARE LEFT OUT OF THIS COMBINATION");
    EXPECT_EQ(std::count(v.begin(), v.end(), warn), 1);
  }
  KLTYPE(1) = 0;
  NCASEC(1) = NCASEC(2) = 0;
  NLCASE = NLCOMB = 0;
}

// No load cases: no load-case banner, the combination banner only; and in
// two dimensions the same frames.
TEST_F(OpenRun, DriverWithoutLoadCasesAndInTwoDimensions) {
  seam_->point_solver = solve_nothing;
  for (int32_t ndim : {3, 2}) {
    NDIMEN = ndim;
    NLCASE = 0;
    NLCOMB = 1;
    int32_t istat = 0;
    ANADRV(0, istat);
    EXPECT_EQ(istat, 0);
    fio::flush_unit(kUnitCaseStatus);
    const auto cst = RunDir::lines("run.cst");
    EXPECT_FALSE(contains(cst, "LOAD CASES RESULTS ")) << ndim;
    EXPECT_TRUE(contains(cst, "LOAD COMBINATIONS RESULTS ")) << ndim;
    EXPECT_EQ(cst.back(), "      ANALYSIS DUE TO TOTAL LOAD") << ndim;
    EXPECT_EQ(ILCASE, 2);
  }
  NDIMEN = 3;
  NLCOMB = 0;
}

// A stop at the first start poll: the started line is written, the case
// heading is not, and the status is 4.
// A stop at the second case's start poll (the first case is not analysed,
// so that poll is the driver's second): case 1 has its heading and note,
// case 2 only its started line, and nothing follows.
TEST_F(OpenRun, DriverStopAtTheSecondCasesStartPoll) {
  NLCASE = 2;
  LCSKIP(1) = 1;
  seam_->stop_poll = 2;
  int32_t istat = 0;
  ANADRV(0, istat);
  EXPECT_EQ(istat, 4);
  EXPECT_EQ(seam_->stop_poll, 0);
  NLCASE = 0;
  LCSKIP(1) = 0;
  close_run_units();
  EXPECT_EQ(RunDir::read("run.prg"), "- ANALYSIS FOR LOAD CASE   2/  2 STARTED\n\n\n");
  const auto out = RunDir::lines("run.out");
  EXPECT_TRUE(contains(out, "     LOAD CASE :     1"));
  EXPECT_TRUE(contains(out, "     NOTE: LOAD CASE WILL NOT BE ANALYZED"));
  EXPECT_FALSE(contains(out, "     LOAD CASE :     2"));
}

// The run-file step leaves its own message, which the run's end replaces.
TEST_F(OpenRun, RunFileStepWritesTheFirstProgressLine) {
  EXPECT_EQ(RunDir::read("run.prg"), " - ANALYSIS STARTED\n\n");
}

TEST_F(OpenRun, DriverStopBeforeTheFirstHeading) {
  NLCASE = 2;
  RunDir::write("run.stp", "1\n");
  int32_t istat = 0;
  ANADRV(0, istat);
  EXPECT_EQ(istat, 4);
  NLCASE = 0;
  close_run_units();
  EXPECT_EQ(RunDir::read("run.prg"), "- ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n\n");
  EXPECT_FALSE(contains(RunDir::lines("run.out"), "     LOAD CASE :     1"));
  EXPECT_FALSE(contains(RunDir::lines("run.cst"), "LOAD CASES RESULTS "));
}

}  // namespace
}  // namespace torva
