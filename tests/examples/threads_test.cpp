// The piles of a pass are shared among threads, yet every report must be
// the same whatever the thread count: each bundled example is run with the
// passes on one thread and on the most threads this machine's rule allows
// for eight processors, and every output file compared byte for byte (the
// runtime and progress files, which name the thread counts, aside). CTest
// runs the comparison again under affinity masks of 1, 2 and 8 processors,
// where the passes start more threads than the processors the run sees.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "run/example_outputs.h"
#include "run/run.h"
#include "seam_scope.h"
#include "solve3d/solve3d.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

bool names_threads(const std::string& file) {
  const auto ext = fs::path(file).extension().string();
  return ext == ".run" || ext == ".prg";
}

TEST(Threads, EveryExampleWritesTheSameReportsOnOneAndManyThreads) {
  test::SeamScope seam;
  for (const fs::path& ex : test::example_folders()) {
    SCOPED_TRACE(ex.string());
    seam->nproc = 1;
    const auto one = test::run_example(ex);
    seam->nproc = 8;
    const auto many = test::run_example(ex);
    EXPECT_EQ(test::report_difference(one, many), "");
  }
}

// A group of four piles whose passes start more threads than a run under
// a narrow affinity mask sees processors: every report the same on one
// thread and on the count the rule gives for eight processors. One thread
// writes the graphics data file pile after pile: a team writing it must
// give the same bytes, in its text and its unformatted form.
TEST(Threads, SmallGroupWritesTheSameReportsOnOneAndManyThreads) {
  const std::string pile = "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
  std::string group = "4\n";
  for (const char* head : {"0.0 -3.0 -3.0", "0.0 3.0 -3.0", "0.0 -3.0 3.0", "0.0 3.0 3.0"})
    group += pile + head + " 0.0 90.0 0.0 0.0\n";
  const std::string options = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  const std::string plot = "PLOT SELECTION\n8 1 0\n2\n0.5\n2.0\n";
  // Two clays whose cohesion falls to 0 at 40 ft, where the piles end (each
  // layer has strength elsewhere, so the input is read): the tip's load-
  // settlement curve of the graphics blocks cannot be made (the analysis
  // takes the user's axial and torsion curves), so every pile's tip curve
  // is left out with a warning, in pile order, and the run goes on.
  auto tip_fails = [](std::string in) {
    auto edit = [&in](const std::string& from, const std::string& to) {
      const size_t at = in.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      in.replace(at, from.size(), to);
    };
    edit("OPTIONS\n1 3 0 0 0 0 0 ", "OPTIONS\n1 3 0 0 0 1 1 ");
    edit("SOIL LAYERS\n1\n1 1\n0.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n",
         "SOIL LAYERS\n2\n1 1\n0.0 40.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 0 0 0 0 0.01 0 0 0\n"
         "2 1\n40.0 60.0\n2 9\n110 0 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n");
    for (int k = 0; k < 4; ++k) edit("2 2 1 0 0 0 0 0 1 1\n", "2 2 1 0 1 1 0 0 0 0\r");
    for (size_t at; (at = in.find('\r')) != std::string::npos;) in[at] = '\n';
    edit("AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n",
         "AXIAL CURVE PILE GROUPS\n0\nTORSION CURVE PILE GROUPS\n0\n"
         "USER AXIAL CURVES\n1\n1 2\n0 0\n1.0E7 1.0\nUSER TORQUE CURVES\n1\n1 2\n0 0\n1.0E9 0.1\n");
    return in;
  };
  struct Case {
    const char* name;
    const char* plot_options;  // KPLOT and KBINPL
    bool graphics, fails;
  };
  for (const Case& c : {Case{"no graphics", "0 0", false, false}, Case{"graphics, text", "1 0", true, false},
                        Case{"graphics, unformatted", "1 1", true, false},
                        Case{"graphics, tip curve fails", "1 0", true, true}}) {
    SCOPED_TRACE(c.name);
    std::string input = test::kSmallGroupHead;
    input.replace(input.find(options), options.size(),
                  options.substr(0, options.size() - 4) + c.plot_options + "\n");
    input += group + test::kSmallGroupTail + (c.graphics ? plot : "");
    if (c.fails) input = tip_fails(input);
    int32_t code[2] = {-1, -1}, tip_warnings[2] = {0, 0};
    bool ended[2] = {false, false};
    std::map<std::string, std::string> out[2];
    test::SeamScope seam;
    for (int k = 0; k < 2; ++k) {
      seam->nproc = k == 0 ? 1 : 8;
      test::RunDir d(input);
      d.write_names();
      code[k] = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
      // The runtime file names the thread counts; its warnings and final
      // message are counted here.
      const std::string rt = test::RunDir::read("run.run");
      for (size_t at = 0; (at = rt.find("CURVE LEFT OUT, NO COHESION AT THE TIP", at)) != std::string::npos; ++at)
        ++tip_warnings[k];
      ended[k] = rt.find("LS CURVE, COHESION VALUE IS ZERO") != std::string::npos;
      for (const std::string& f : d.outputs()) {
        if (names_threads(f)) continue;
        if (f == "run.gph") {
          out[k][f] = test::RunDir::read(f);
          continue;
        }
        std::string kept;
        for (const std::string& l : test::RunDir::lines(f))
          if (l.find("Date:") == std::string::npos && l.find("Execution Time") == std::string::npos &&
              l.find(" processing :") == std::string::npos)
            kept += l + "\n";
        out[k][f] = kept;
      }
    }
    EXPECT_EQ(code[1], code[0]);
    for (int k = 0; k < 2; ++k) {
      // A report never ends the run: each of the four piles' tip curves is
      // left out with its warning.
      EXPECT_FALSE(ended[k]) << k;
      EXPECT_EQ(tip_warnings[k], c.fails ? 4 : 0) << k;
    }
    EXPECT_NE(out[0]["run.cst"].find("    1 ANALYSIS COMPLETED"), std::string::npos);
    // The graphics file holds the four piles' blocks (or nothing at all).
    EXPECT_EQ(out[0]["run.gph"].size() > 4000, c.graphics) << out[0]["run.gph"].size();
    ASSERT_EQ(out[0].size(), out[1].size());
    for (const auto& [name, text] : out[0]) EXPECT_EQ(test::first_difference(out[1][name], text), "") << name;
  }
}

// Three pile rows in a plane with loads along every row, a shaft on
// moment-curvature data and a row on user p-y curves: the plane road's
// force and stiffness passes share the rows out over a team whose threads
// take them as they come free, so a work area written by one row and read
// by another gives a different report from run to run. The reports of
// several runs on eight processors must each be those of one thread.
TEST(Threads, PlaneRowsWithLoadsAlongThePilesWriteTheSameReportsOnEveryRun) {
  const fs::path run = fs::path(TORVA_SOURCE_DIR) / "tests" / "runs" / "rows2d_loads_along";
  test::SeamScope seam;
  seam->nproc = 1;
  const auto one = test::run_example(run);
  seam->nproc = 8;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto many = test::run_example(run);
    EXPECT_EQ(test::report_difference(one, many), "");
  }
  // Every point of the run is solved: the status file says so seven times.
  const std::string& cst = one.at("rows2d_loads_along.cst");
  size_t solved = 0;
  for (size_t at = 0; (at = cst.find("1 ANALYSIS COMPLETED", at)) != std::string::npos; ++at) ++solved;
  EXPECT_EQ(solved, 7u);
}

// The engine's regions set their own team size: the host's OpenMP default
// is the same after a run as before it.
TEST(Threads, HostThreadCountUnchangedByARun) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(5);
  {
    test::SeamScope seam;
    seam->nproc = 8;
    std::string input = test::kSmallGroupHead;
    input += "2\n";
    for (const char* head : {"0.0 -3.0 0.0", "0.0 3.0 0.0"})
      input += std::string("2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n") + head + " 0.0 90.0 0.0 0.0\n";
    input += test::kSmallGroupTail;
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_NE(test::RunDir::read("run.cst").find("    1 ANALYSIS COMPLETED"), std::string::npos);
  }
  EXPECT_EQ(omp_get_max_threads(), 5);
  omp_set_num_threads(before);
}

// The threads OpenMP offers (OMP_NUM_THREADS, a host's default team) bound
// the passes: with one offered, a group of 40 piles, which the rule would
// share among several threads on more than three processors, runs on one,
// and the runtime file's line says so ("t/ p": threads used, threads
// offered). With the machine's default the run may use more.
TEST(Threads, OpenMpsOfferBoundsThePasses) {
  const int before = omp_get_max_threads();
  std::string input = test::kSmallGroupHead;
  input += "40\n";
  for (int k = 0; k < 40; ++k)
    input += "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + std::to_string(6 * k) +
             ".0 0.0 0.0 90.0 0.0 0.0\n";
  input += test::kSmallGroupTail;
  struct Case {
    int offered;
    const char* line;  // the runtime file's last line ("": any)
  };
  const Case cases[] = {{1, "     Number Processors :  1/ 1"}, {before, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    omp_set_num_threads(c.offered);
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const std::vector<std::string> rt = test::RunDir::lines("run.run");
    ASSERT_FALSE(rt.empty());
    if (*c.line != '\0') { EXPECT_EQ(rt.back(), c.line); }
    EXPECT_LE(NTHRUN, c.offered);
    // More than three processors offered: the rule takes more than one.
    if (std::min(c.offered, omp_get_num_procs()) > 3) { EXPECT_GT(NTHRUN, 1); }
  }
  omp_set_num_threads(before);
}

}  // namespace
}  // namespace torva
