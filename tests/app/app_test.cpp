// The command-line runner and the library's exported interface, driven as a
// user drives them: as separate processes.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/file_collisions.h"
#include "run/run_dir.h"
#include "shell.h"
#include "temp_path.h"

namespace {

namespace fs = std::filesystem;

using torva::test::Result;
using torva::test::shell;

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = torva::test::temp_path("app");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string app(const std::string& args) const {
    return std::string(TORVA_APP_PATH) + " " + args;
  }
  // `torva init . INPUT` in the run folder, as a user starts a run of an
  // input beside it.
  Result init(const std::string& input) const {
    return shell("cd '" + dir_.string() + "' && " + app("init . " + input));
  }
  // Names.dat of the run folder with the records RECS (1-based) replaced.
  void set_records(const std::vector<std::pair<int, std::string>>& recs) const {
    std::ifstream in(dir_ / "Names.dat");
    std::string names, l;
    for (int k = 1; std::getline(in, l); ++k) {
      for (const auto& [r, text] : recs)
        if (r == k) l = text;
      names += l + "\n";
    }
    in.close();
    std::ofstream(dir_ / "Names.dat") << names;
  }
  // Starts the runner on the run folder in the background (or the shell
  // command RUNNER, when given), its terminal to OUT; once the file
  // RUNTIME holds a line matching MARKER (looked for every 0.05 s, LOOKS
  // times), and a second later, makes REQUEST (a shell command; $pid is
  // the runner), then waits up to WAIT tenths of a second for the run to
  // end. The result's text says "still running" for a run that did not end
  // (it is then killed) and "exit N".
  Result stop_after(const std::string& out, const std::string& runtime, const std::string& marker, int looks,
                    const std::string& request, int wait, const std::string& runner = "") const {
    return shell((runner.empty() ? app(dir_.string()) : runner) + " > " + out + " 2>&1 & pid=$!; for k in $(seq 1 " +
                 std::to_string(looks) +
                 "); do grep -q '" + marker + "' " + runtime + " 2>/dev/null && break; sleep 0.05; done; sleep 1; " +
                 request + "; for k in $(seq 1 " + std::to_string(wait) +
                 "); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; "
                 "if kill -0 $pid 2>/dev/null; then echo 'still running'; kill -KILL $pid; fi; wait $pid; "
                 "echo \"exit $?\"");
  }
  fs::path dir_;
};

TEST_F(Runner, InitThenRunCompletes) {
  std::ofstream(dir_ / "bridge.inp") << torva::test::kEmptyInput;
  const Result made = init("bridge.inp");
  ASSERT_EQ(made.status, 0) << made.out;
  std::ifstream names(dir_ / "Names.dat");
  std::string line;
  int n = 0;
  std::string rec[29];
  while (std::getline(names, line) && n < 29) rec[n++] = line;
  ASSERT_EQ(n, 28);
  EXPECT_EQ(rec[4], "bridge.inp");
  EXPECT_EQ(rec[9], "bridge.run");  // runtime file
  EXPECT_EQ(rec[17], "bridge.stp");  // stop-request file

  // An existing Names.dat is never overwritten.
  std::ofstream(dir_ / "other.inp") << torva::test::kEmptyInput;
  const Result again = init("other.inp");
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("Names.dat exists; not overwritten"), std::string::npos) << again.out;
  std::ifstream check(dir_ / "Names.dat");
  std::getline(check, line);
  for (int k = 0; k < 4; ++k) std::getline(check, line);
  EXPECT_EQ(line, "bridge.inp");

  const Result run = shell(app(dir_.string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("    ANALYSIS COMPLETED"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir_ / "bridge.run"));
}

// `init` takes INPUT from the folder the user stands in, creates the run
// folder, and writes into Names.dat a path the run (which starts in the run
// folder) finds; an input that does not exist is refused and nothing is made.
TEST_F(Runner, InitFromAnotherFolder) {
  const fs::path work = dir_ / "work";
  fs::create_directories(work / "sub");
  std::ofstream(work / "sub" / "pier.inp") << torva::test::kEmptyInput;
  struct Case {
    const char* what;
    std::string run_dir;  // from `work`
    std::string input;    // as typed in `work`
    int status;
    std::string record;  // the input's record of Names.dat; empty when refused
  };
  const std::string absolute = (work / "sub" / "pier.inp").string();
  const Case cases[] = {
      {"relative input, new nested run folder", "../runs/a", "sub/pier.inp", 0, "../../work/sub/pier.inp"},
      {"relative input, run folder below it", "sub/b", "./sub/pier.inp", 0, "../pier.inp"},
      {"absolute input", (dir_ / "c").string(), absolute, 0, absolute},
      {"missing input", "../d", "sub/missing.inp", 1, ""},
      {"missing absolute input", "../e", (work / "missing.inp").string(), 1, ""},
      {"a folder given as input", "../f", "sub", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result made = shell("cd '" + work.string() + "' && " + app("init " + c.run_dir + " " + c.input));
    EXPECT_EQ(made.status, c.status) << made.out;
    const fs::path run = fs::path(c.run_dir).is_absolute() ? fs::path(c.run_dir) : work / c.run_dir;
    if (c.status != 0) {
      EXPECT_NE(made.out.find(c.input), std::string::npos) << made.out;
      EXPECT_FALSE(fs::exists(run)) << run;
      continue;
    }
    std::ifstream names(run / "Names.dat");
    std::string line;
    for (int k = 0; k < 5; ++k) std::getline(names, line);
    EXPECT_EQ(line, c.record);
    // Run from a third folder: the run finds its input and goes through.
    const Result r = shell("cd '" + dir_.string() + "' && " + app(run.string()));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("    ANALYSIS COMPLETED"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(run / "pier.run"));
  }
}

// A run never writes over what it reads: `init` refuses an input with the
// extension of a file the run writes (and leaves no folder it made for a
// refused run), and the runner refuses a Names.dat in which an output is
// Names.dat, an input, or another output.
TEST_F(Runner, AnInputIsNeverOverwritten) {
  struct Named {
    const char* what;
    const char* run_dir;
    const char* input;
  };
  const Named named[] = {
      {"the runtime file's extension, in the run folder", "C", "C/x.run"},
      {"the plate model file's extension, elsewhere", "E", "D/pier.pmd"},
      {"a plate scratch file's extension", "E", "D/pier.ps3"},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.what);
    fs::create_directories((dir_ / n.input).parent_path());
    std::ofstream(dir_ / n.input) << torva::test::kEmptyInput;
    const Result same = shell("cd '" + dir_.string() + "' && " + app(std::string("init ") + n.run_dir + " " + n.input));
    EXPECT_EQ(same.status, 1) << same.out;
    EXPECT_NE(same.out.find(n.input), std::string::npos) << same.out;
    EXPECT_FALSE(fs::exists(dir_ / n.run_dir / "Names.dat"));
    EXPECT_EQ(torva::test::RunDir::read((dir_ / n.input).string()), torva::test::kEmptyInput);
  }
  EXPECT_FALSE(fs::exists(dir_ / "E")) << "a refused run left its folder";
  // An input whose path, from the run folder as absolute, is longer than
  // a record of Names.dat holds.
  const fs::path far = dir_ / std::string(200, 'L') / std::string(100, 'M');
  fs::create_directories(far);
  std::ofstream(far / "p.inp") << torva::test::kEmptyInput;
  const Result toolong = shell("cd '" + dir_.string() + "' && " + app("init new/run " + (far / "p.inp").string()));
  EXPECT_EQ(toolong.status, 1) << toolong.out;
  EXPECT_FALSE(fs::exists(dir_ / "new")) << "a refused run left its folder";

  // The runner refuses a file set in which an output is Names.dat, an
  // input or another output, before it removes the stop-request file or
  // starts the engine: nothing in the folder changes.
  for (const torva::test::Collision& k : torva::test::collisions()) {
    SCOPED_TRACE(k.what);
    const fs::path run = dir_ / "collision";
    fs::remove_all(run);
    fs::create_directories(run);
    torva::test::make_collision(run, k);
    const auto before = torva::test::folder_files(run);
    const Result r = shell(app(run.string()));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(torva::test::folder_files(run), before);
    EXPECT_NE(r.out.find("torva: record " + std::to_string(k.record) + " of Names.dat, " +
                         torva::test::collision_path(k) + ", is "),
              std::string::npos)
        << r.out;
  }
}

// The terminal names what went wrong in words: a pile below the soil
// profile with its group and tip, an option the runner does not know.
TEST_F(Runner, TerminalLinesNameTheCause) {
  std::string input = std::string(torva::test::kSmallGroupHead) + "1\n2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" +
                      "0.0 0.0 0.0 0.0 90.0 0.0 0.0\n" + torva::test::kSmallGroupTail;
  const std::string length = "50 40.0 1\n0.0 40.0 1";
  ASSERT_NE(input.find(length), std::string::npos);
  input.replace(input.find(length), length.size(), "50 70.0 1\n0.0 70.0 1");
  std::ofstream(dir_ / "pier.inp") << input;
  ASSERT_EQ(init("pier.inp").status, 0);
  const Result deep = shell(app("--quiet " + dir_.string()));
  EXPECT_EQ(deep.status, 5) << deep.out;
  const std::string words = "A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER\n";
  const size_t first = deep.out.find(words);
  EXPECT_NE(first, std::string::npos) << deep.out;
  EXPECT_EQ(deep.out.find(words, first + 1), std::string::npos) << "said once: " << deep.out;
  const size_t tip = deep.out.find("PILE GROUP    1: TIP DEPTH");
  EXPECT_NE(tip, std::string::npos) << deep.out;
  EXPECT_EQ(deep.out.find("PILE GROUP    1: TIP DEPTH", tip + 1), std::string::npos) << "said once: " << deep.out;
  EXPECT_EQ(deep.out.find(", NODE"), std::string::npos) << deep.out;
  const Result bogus = shell(app("--bogus " + dir_.string()));
  EXPECT_EQ(bogus.status, 1);
  EXPECT_NE(bogus.out.find("unknown option --bogus"), std::string::npos) << bogus.out;
}

TEST_F(Runner, FailuresExitNonZeroWithAReason) {
  const Result missing = shell(app(dir_.string()));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.out.find("Names.dat"), std::string::npos) << missing.out;

  // Input data file named but absent: the engine ends the run with an input error.
  std::ofstream(dir_ / "x.inp") << torva::test::kEmptyInput;
  ASSERT_EQ(init("x.inp").status, 0);
  fs::remove(dir_ / "x.inp");
  const Result noinput = shell(app(dir_.string()));
  EXPECT_NE(noinput.status, 0);
  EXPECT_NE(noinput.out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << noinput.out;

  // A stop request left by an earlier run (stopped by Ctrl-C, say) belongs
  // to that run: the next one goes through.
  std::ofstream(dir_ / "x.inp") << torva::test::kEmptyInput;
  std::ofstream(dir_ / "x.stp") << "1\n";
  const Result stale = shell(app(dir_.string()));
  EXPECT_EQ(stale.status, 0) << stale.out;
  EXPECT_EQ(stale.out.find("STOPPED"), std::string::npos) << stale.out;

  // A results file that cannot be written: status 38, the runner's error exit.
  set_records({{7, "/dev/full"}});
  const Result full = shell(app(dir_.string()));
  EXPECT_EQ(full.status, 5) << full.out;
  EXPECT_NE(full.out.find("ERROR ON A RUN FILE"), std::string::npos) << full.out;

  // A blank runtime record: the message goes to the results file, and the
  // runner shows it and says where it is.
  set_records({{7, "x.out"}, {10, ""}});
  const Result blank = shell(app(dir_.string()));
  EXPECT_EQ(blank.status, 5) << blank.out;
  EXPECT_NE(blank.out.find("     ERROR ON A RUN FILE\n     CANNOT OPEN"), std::string::npos) << blank.out;
  EXPECT_NE(blank.out.find("could not take the final message; it is in " + (dir_ / "x.out").string()),
            std::string::npos)
      << blank.out;
  EXPECT_NE(blank.out.find("(status 38, see " + (dir_ / "x.out").string() + ")"), std::string::npos) << blank.out;
  EXPECT_EQ(blank.out.find("(see )"), std::string::npos) << blank.out;

  // A progress file the runner could not read the run's ending back from,
  // refused before the run, and nothing is written: a blank record; one
  // that cannot be written (here a folder: the engine would skip its
  // messages); one that is no regular file (a device keeps none of them,
  // and the runner found no closing message after a complete analysis).
  fs::remove(dir_ / "x.prg");
  fs::create_directory(dir_ / "x.dir");
  const struct {
    const char* what;
    const char* record;
    const char* message;
  } progress_files[] = {
      {"blank", "", "torva: record 13 of Names.dat, the progress file, is blank: the run reports how it ended there"},
      {"a folder", "x.dir",
       "torva: record 13 of Names.dat, the progress file x.dir, cannot be written: the run reports how it ended there"},
      {"a device", "/dev/null",
       "torva: record 13 of Names.dat, the progress file /dev/null, is not a regular file (a device or a pipe keeps "
       "nothing to read back): the run reports how it ended there; nothing was run\n"},
  };
  for (const auto& c : progress_files) {
    SCOPED_TRACE(c.what);
    set_records({{10, "x.run"}, {13, c.record}});
    fs::remove(dir_ / "x.run");
    const Result r = shell(app(dir_.string()));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir_ / "x.run"));
  }
  fs::remove(dir_ / "x.dir");
  set_records({{13, "x.prg"}});

  const Result version = shell(app("--version"));
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("torva ") + TORVA_VERSION_TEXT + "\n");

  const Result help = shell(app("--help"));
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("torva init RUN_DIR INPUT_FILE"), std::string::npos);
  EXPECT_NE(shell(app("")).status, 0);
}

// One pile in soft clay under a lateral load at the cap, stepped from
// `dtin` of the load with steps halved down to `dtmin`. The pile carries
// about 140 kips: 10 kips is carried whole; 200 kips in two halves carries
// the first half only; 1,000 kips in one step fails in that step.
std::string one_pile(const std::string& load, const std::string& dtin, const std::string& dtmin) {
  return "ONE PILE\nRUNNER OUTCOMES\nOPTIONS\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
         "PILE CAP\n0 0 0 0 0 0\n"
         "LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 1.0E-5 " + dtin + " " + dtmin + "\n"
         "LATERAL LOAD\n1 0 0 0 0 0 0 0\n1 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
         "1\n0.0 " + load + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n"
         "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\n"
         "PILE GROUPS\n1\n2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
         "PILE PROPERTIES\n1\n1 1\n50 40.0 1\n0.0 40.0 1\n"
         "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE'\n24.0 23.0 0 0 0 0 0 0\n"
         "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0\n"
         "0 0 0.5 0 0 0\n'NONE'\n"
         "SOIL LAYERS\n1\n1 1\n0.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n"
         "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n"
         "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
}

TEST_F(Runner, ExitCodeAndLastLinesTellTheOutcome) {
  struct Case {
    const char* what;
    std::string input;
    int status;
    const char* line;      // the runner's line on the outcome
    const char* warnings;  // the line on the warnings that follows it ("": none)
  };
  // A decimal comma in the load record ("0,5" for 0.5 lb) makes two items
  // of one: the record has one item too many, which the reader leaves with
  // a warning; the run carries the shifted load and completes.
  std::string comma = one_pile("10000.0", "1.0", "0.01");
  comma.replace(comma.find("\n0.0 10000.0 "), 13, "\n0,5 10000.0 ");
  const Case cases[] = {
      {"full load carried", one_pile("10000.0", "1.0", "0.01"), 0,
       "torva: 1 of 1 points carried their full load in equilibrium\n", ""},
      {"a number left over in a record", comma, 0, "torva: 1 of 1 points carried their full load in equilibrium\n",
       "torva: 1 input warning (see "},
      {"half the load carried", one_pile("200000.0", "0.5", "0.5"), 7,
       "torva: 1 of 1 points did not carry their full load in equilibrium; see ",
       "torva: 2 analysis warnings (see "},  // the cap did not converge; 50 % of the load
      {"first step fails", one_pile("1000000.0", "1.0", "1.0"), 7,
       "torva: 1 of 1 points did not carry their full load in equilibrium; see ", "torva: 1 analysis warning (see "},
      {"input error", "ONE PILE\nCUT SHORT\nOPTIONS\n1 3\n", 5, "torva: the analysis ended with an error (status 37",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "pier.inp") << c.input;
    ASSERT_EQ(init("pier.inp").status, 0);
    const Result r = shell(app(dir_.string()));
    EXPECT_EQ(r.status, c.status) << r.out;
    const size_t at = r.out.find(c.line);
    EXPECT_NE(at, std::string::npos) << r.out;
    // The warnings the runtime file holds, on the line after the outcome's.
    const size_t warned = r.out.find("torva: ", r.out.find('\n', at));
    if (*c.warnings == '\0') {
      EXPECT_EQ(r.out.find(" warning"), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.out.compare(warned, std::strlen(c.warnings), c.warnings), 0) << r.out;
      EXPECT_NE(r.out.find((dir_ / "pier.run").string() + ")\n", warned), std::string::npos) << r.out;
    }
    // Where to look, whatever the outcome.
    for (const char* f : {"results: ", "summary: ", "runtime: "})
      EXPECT_NE(r.out.find(f), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("results: " + (dir_ / "pier.out").string() + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("runtime: " + (dir_ / "pier.run").string() + "\n"), std::string::npos) << r.out;
    if (c.status == 7) {
      EXPECT_NE(r.out.find((dir_ / "pier.cst").string()), std::string::npos) << r.out;
    }
  }
}

// The runner counts the points of the cases and combinations from the
// per-case status file's blocks: an envelope's block, whose line carries
// the completed code, holds no point (examples/group3d: five points, two
// case envelopes and two combination envelopes), and a run whose points
// write only their models solves none (examples/capplate).
TEST_F(Runner, PointsAreCountedInTheBlocksOfCasesAndCombinations) {
  struct Case {
    const char* example;
    const char* line;
  };
  const Case cases[] = {
      {"group3d", "torva: 5 of 5 points carried their full load in equilibrium\n"},
      {"capplate", "torva: no point was solved (see "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    const fs::path run = dir_ / c.example;
    fs::copy(fs::path(TORVA_SOURCE_DIR) / "examples" / c.example, run);
    const Result r = shell(app("--quiet " + run.string()));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
  }
}

// SIGTERM stops a run as Ctrl-C does: at the engine's next poll, with the
// stopped message and exit 4. The run would take half a minute: load steps
// halved many times against a load the pile cannot carry.
TEST_F(Runner, SigtermStopsAtTheNextPoll) {
  // Load steps of 2E-4 of a load past the pile's capacity: a run of many
  // steps, still going when the signal comes.
  std::ofstream(dir_ / "pier.inp") << one_pile("1000000.0", "0.0002", "0.0001");
  ASSERT_EQ(init("pier.inp").status, 0);
  const std::string out = (dir_ / "runner.txt").string();
  const Result started =
      shell(app(dir_.string()) + " > " + out + " 2>&1 & pid=$!; "
            "for k in $(seq 1 100); do [ -s " + (dir_ / "pier.prg").string() + " ] && break; sleep 0.05; done; "
            "sleep 0.3; kill -TERM $pid; wait $pid; echo \"exit $?\"");
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(started.out.find("exit 4"), std::string::npos) << started.out << text;
  EXPECT_NE(text.find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos) << text;
  EXPECT_NE(text.find("torva: analysis stopped on request"), std::string::npos) << text;
}

// A stop request while the plate model of the cap is being solved ends the
// run within seconds, exit 4: the bundled plate example meshed 50 x 50,
// its first case's load taken in steps of 1E-4, a run of minutes whose cap
// iterations each solve the plate. The signal comes a second after the
// plate's start is logged; a run still going 30 s after it is ended by the
// test and counts as not stopped.
TEST_F(Runner, SigtermStopsThePlateWithinSeconds) {
  std::ifstream src(fs::path(TORVA_SOURCE_DIR) / "examples" / "capflex" / "capflex.inp");
  std::string input((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
  const std::string mesh = "0.0 0.0 4 4 3.0E6 0.2";
  const size_t at = input.find(mesh);
  ASSERT_NE(at, std::string::npos);
  input.replace(at, mesh.size(), "0.0 0.0 50 50 3.0E6 0.2");
  const std::string steps = "1.0E-5 1.0E-5 1.0 0.01";
  const size_t first = input.find(steps);
  ASSERT_NE(first, std::string::npos);
  input.replace(first, steps.size(), "1.0E-5 1.0E-5 0.0001 0.0001");
  std::ofstream(dir_ / "pier.inp") << input;
  ASSERT_EQ(init("pier.inp").status, 0);
  const std::string out = (dir_ / "runner.txt").string(), runtime = (dir_ / "pier.run").string();
  const Result started = stop_after(out, runtime, "^     PLATE MODEL OF THE PILE CAP", 1200, "kill -TERM $pid", 300);
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(started.out.find("still running"), std::string::npos) << started.out << text;
  EXPECT_NE(started.out.find("exit 4"), std::string::npos) << started.out << text;
  EXPECT_NE(text.find("torva: analysis stopped on request"), std::string::npos) << text;
  std::ifstream rin(runtime);
  const std::string rtext((std::istreambuf_iterator<char>(rin)), std::istreambuf_iterator<char>());
  EXPECT_NE(rtext.find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos) << rtext;
}

// One elastic-plastic pile (plastic moment 1E5 lb-in) in soft clay under
// V 200 kip and HY 30 kip, its iteration limit at the largest allowed,
// 1,000,000: the pile's iteration never closes and runs for many minutes
// within the cap's first iteration.
constexpr const char* kHingedPileNeverCloses = R"(ONE HINGED PILE THAT NEVER CLOSES
STOP REQUEST INSIDE THE PILE'S ITERATIONS
* OPTIONS
1 3 0 0 0 1 1 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0
* PILE CAP
20.0 20.0 4.0 0.0 0.0 0
* LOAD CASES
1 0 1 1 0
0 0 0 1 0 200 1000000
1.0E-7 1.0E-8 1.0 0.05
V AND HY AT THE HEAD
0 0 0 0 0 0 0 0
1 10 1.0 0 0.0 0.0 0 0 0 0 0
0
25*1
1
200000 30000 0 0 0 0 0 0 0
0
0
0
0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
0
* PILE GROUPS
1
2 2 1 0 1 1 0 0 0 0
0.0 0.0 1.0 1.0 1.0 1.0 1.0
0 0 0 0.0 90.0 0.0 0
* PILE PROPERTIES
1
1 1
120 60.0 1
0.0 60.0 1
* CROSS SECTIONS
1
1 0 0 0
'PIPE 24 X 0.5 AS GENERAL SECTION'
24 0.0 0.0 0.0 0.0 0.0 0.0 0.0
1.12E7 36.91 2549.4 2549.4 0.0 5.7106E10 100000 0.0 2.9E7 0.0 75.398 1 100000 0.0 0
0 0 0.0 0 0 0
'NONE'
* SOIL LAYERS
1
1 1
0 80
2 9
50 400 0 30 0 0.02 0 0 0
50 1600 0 100 0 0.01 0 0 0
* AXIAL CURVE PILE GROUPS
0
* TORSION CURVE PILE GROUPS
0
* USER AXIAL CURVES
1
1 7
-600000 -1.0
-450000 -0.3
-250000 -0.1
0 0
300000 0.1
550000 0.3
750000 1.0
* USER TORQUE-ROTATION CURVES
1
1 7
-2.0E6 -0.05
-1.5E6 -0.01
-8.0E5 -0.003
0 0
8.0E5 0.003
1.5E6 0.01
2.0E6 0.05
* USER MOMENT-CURVATURE SETS
0
* MOMENT-CURVATURE FAMILY 1
0
* MOMENT-CURVATURE FAMILY 2
0
)";

// A stop request made while a pile iterates (SIGTERM, or 1 written to the
// stop-request file) ends the run within seconds, exit 4, with the stop
// notice in its runtime and results files. The request comes a second
// after the cap's first iteration is logged, when the pile's iteration has
// begun; a run still going 20 s after it is ended by the test and counts
// as not stopped.
TEST_F(Runner, StopRequestInsideAPileIteration) {
  struct Case {
    const char* what;
    std::string request;  // shell command; $pid is the runner
  };
  const Case cases[] = {
      {"SIGTERM", "kill -TERM $pid"},
      {"stop file", "echo 1 > " + (dir_ / "pier.stp").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* ext : {".out", ".run", ".stp", ".prg"}) fs::remove(dir_ / (std::string("pier") + ext));
    fs::remove(dir_ / "Names.dat");
    std::ofstream(dir_ / "pier.inp") << kHingedPileNeverCloses;
    ASSERT_EQ(init("pier.inp").status, 0);
    const std::string out = (dir_ / "runner.txt").string(), runtime = (dir_ / "pier.run").string();
    const Result started = stop_after(out, runtime, "^     ITERATION    1", 600, c.request, 200);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(started.out.find("still running"), std::string::npos) << started.out << text;
    EXPECT_NE(started.out.find("exit 4"), std::string::npos) << started.out << text;
    EXPECT_NE(text.find("torva: analysis stopped on request"), std::string::npos) << text;
    for (const char* ext : {".run", ".out"}) {
      std::ifstream rin(dir_ / (std::string("pier") + ext));
      const std::string rtext((std::istreambuf_iterator<char>(rin)), std::istreambuf_iterator<char>());
      EXPECT_NE(rtext.find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos) << ext << "\n" << rtext;
    }
  }
}

// Waiting threads sleep after a short spin: the runner names passive
// waiting and the runner's spin count to the OpenMP runtime as it loads,
// unless the user chose a policy or a spin count, or the process may use one
// processor only. What the runtime took is read back from its own report of
// its settings (GNU runtime: the spin count, 0 when waiting threads go to
// sleep at once).
TEST_F(Runner, WaitingThreadsSleepUnlessTheUserChose) {
  std::ofstream(dir_ / "pier.inp") << one_pile("10000.0", "1.0", "0.01");
  ASSERT_EQ(init("pier.inp").status, 0);
  cpu_set_t mask;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  int first_cpu = 0;
  while (first_cpu < CPU_SETSIZE && !CPU_ISSET(first_cpu, &mask)) ++first_cpu;
  const bool many = CPU_COUNT(&mask) > 1;
  const bool taskset = shell("command -v taskset").status == 0;
  struct Case {
    const char* what;
    std::string prefix;  // environment and affinity of the run
    bool sleeps;         // spin count 0
    const char* spin;    // the spin count expected, when one is given
  };
  const std::string env = "env -u OMP_WAIT_POLICY -u GOMP_SPINCOUNT OMP_DISPLAY_ENV=verbose ";
  const Case cases[] = {
      {"not configured", env, false, many ? "500" : nullptr},
      {"user's policy", env + "OMP_WAIT_POLICY=active ", false, nullptr},
      {"user's spin count", env + "GOMP_SPINCOUNT=1234 ", false, "1234"},
      {"one processor", env + "taskset -c " + std::to_string(first_cpu) + " ", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prefix.find("taskset") != std::string::npos && !taskset) continue;
    const Result r = shell(c.prefix + app("--quiet " + dir_.string()));
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string key = "GOMP_SPINCOUNT = '";
    const size_t at = r.out.find(key);
    if (at == std::string::npos) GTEST_SKIP() << "the OpenMP runtime does not report its spin count";
    const std::string spin = r.out.substr(at + key.size(), r.out.find('\'', at + key.size()) - at - key.size());
    EXPECT_EQ(spin == "0", c.sleeps) << spin;
    if (c.spin != nullptr) { EXPECT_EQ(spin, c.spin); }
  }
}

// The engine's progress on one line of standard error, rewritten in place,
// only when standard error is a terminal and not with --quiet. `script`
// gives the runner a terminal.
// On a terminal the runner shows the engine's progress on one line,
// rewritten in place, with the counters in words; with --quiet, or through
// a pipe, it shows none. The line is first drawn a quarter of a second into
// a run, so the run is one that never ends by itself (the hinged pile whose
// iteration never closes), ended by the stop-request file only once the
// terminal shows the line, or a second after the pile's iteration began
// where no line may show: it lasts as long as the line needs on any build
// and machine. A line still missing after a minute counts as never drawn.
TEST_F(Runner, ProgressLineOnATerminalOnly) {
  if (shell("command -v script").status != 0) GTEST_SKIP() << "no script(1) to give a terminal";
  const std::string out = (dir_ / "runner.txt").string(), runtime = (dir_ / "pier.run").string();
  struct Case {
    const char* what;
    std::string runner;  // shell command
    bool line;           // the progress line is drawn
  };
  const auto tty = [](const std::string& cmd) { return "script -qec '" + cmd + "' /dev/null"; };
  const Case cases[] = {
      {"terminal", tty(app(dir_.string())), true},
      {"terminal, quiet", tty(app("--quiet " + dir_.string())), false},
      {"pipe", app(dir_.string()), false},
  };
  const std::string rewrite = "\r\033[K";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* ext : {".out", ".run", ".stp", ".prg"}) fs::remove(dir_ / (std::string("pier") + ext));
    fs::remove(dir_ / "Names.dat");
    std::ofstream(dir_ / "pier.inp") << kHingedPileNeverCloses;
    ASSERT_EQ(init("pier.inp").status, 0);
    const std::string stop = "echo 1 > " + (dir_ / "pier.stp").string();
    // The counters in words (the file's "CASE   1/  1") are on the line
    // alone, never in the engine's files.
    const Result ran = c.line ? stop_after(out, out, "LOAD CASE 1 of 1 (", 1200, stop, 300, c.runner)
                              : stop_after(out, runtime, "^     ITERATION    1", 1200, stop, 300, c.runner);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ran.out.find("still running"), std::string::npos) << ran.out << text;
    EXPECT_NE(ran.out.find("exit 4"), std::string::npos) << ran.out << text;
    EXPECT_NE(text.find("torva: analysis stopped on request"), std::string::npos) << text;
    EXPECT_EQ(text.find(rewrite + "[0:") != std::string::npos, c.line) << text;
    EXPECT_EQ(text.find("LOAD CASE 1 of 1 (") != std::string::npos, c.line) << text;
    EXPECT_EQ(text.find(rewrite) != std::string::npos, c.line) << text;
  }
}

TEST(Library, ExportsOnlyTheEntryPoint) {
  const Result nm = shell(std::string("nm -D --defined-only ") + TORVA_LIBRARY_PATH);
  ASSERT_EQ(nm.status, 0) << nm.out;
  std::istringstream in(nm.out);
  std::string line;
  int symbols = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ++symbols;
    EXPECT_NE(line.find(" ITORVA"), std::string::npos) << line;
  }
  EXPECT_EQ(symbols, 1);
}

// The test controls are the tests' copy of the engine's alone: the library
// and the runner hold neither the record nor a routine that reads it, in
// any symbol table (the library of this build is unoptimised, where an
// inline routine that is not inlined would show).
TEST(Library, CarriesNoTestControls) {
  // A test build compiles the controls into its engine; the release build
  // does not. Every source that reads a control, compiled as the release
  // compiles it, must hold no trace of them: no record, no routine of it.
  std::vector<std::string> objects;
  std::string list = TORVA_PROBE_OBJECTS;
  for (size_t at = 0; at <= list.size();) {
    const size_t bar = std::min(list.find('|', at), list.size());
    if (bar > at) objects.push_back(list.substr(at, bar - at));
    at = bar + 1;
  }
  ASSERT_GE(objects.size(), 5u) << list;
  for (const std::string& file : objects) {
    SCOPED_TRACE(file);
    const Result nm = shell("nm -C " + file);
    ASSERT_EQ(nm.status, 0) << nm.out;
    // The object defines routines of its own: its table was read.
    EXPECT_NE(nm.out.find(" T "), std::string::npos);
    // Nor the counts that only tests and benchmarks read.
    for (const char* name : {"TestSeam", "g_test_seam", "seam()", "seam_fires", "g_krylov", "KrylovCount",
                             "LLPCNT", "llp_states", "g_llp_"})
      EXPECT_EQ(nm.out.find(name), std::string::npos) << name;
  }
}

}  // namespace
