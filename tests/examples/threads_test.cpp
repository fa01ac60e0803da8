// The piles of a pass are shared among threads, yet every report must be
// the same whatever the thread count: each bundled example is run with the
// passes on one thread and on the most threads this machine's rule allows
// for eight processors, and every output file compared byte for byte (the
// runtime and progress files, which name the thread counts, aside). CTest
// runs the comparison again under affinity masks of 1, 2 and 8 processors,
// where the passes start more threads than the processors the run sees.
#include <gtest/gtest.h>
#include <omp.h>

#include <map>
#include <string>

#include "run/example_outputs.h"
#include "solve3d/solve3d.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

bool names_threads(const std::string& file) {
  const auto ext = fs::path(file).extension().string();
  return ext == ".run" || ext == ".prg";
}

TEST(Threads, EveryExampleWritesTheSameReportsOnOneAndManyThreads) {
  for (const fs::path& ex : test::example_folders()) {
    SCOPED_TRACE(ex.string());
    NTHPRC(1);
    const auto one = test::run_example(ex);
    NTHPRC(8);
    const auto many = test::run_example(ex);
    NTHPRC(0);
    ASSERT_EQ(one.size(), many.size());
    for (const auto& [name, text] : one) {
      if (names_threads(name)) continue;
      const auto it = many.find(name);
      ASSERT_NE(it, many.end()) << name;
      EXPECT_EQ(test::first_difference(it->second, text), "") << name;
    }
  }
}

// A group of four piles whose passes start more threads than a run under
// a narrow affinity mask sees processors: every report the same on one
// thread and on the count the rule gives for eight processors.
TEST(Threads, SmallGroupWritesTheSameReportsOnOneAndManyThreads) {
  const std::string pile = "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
  std::string input = test::kSmallGroupHead;
  input += "4\n";
  for (const char* head : {"0.0 -3.0 -3.0", "0.0 3.0 -3.0", "0.0 -3.0 3.0", "0.0 3.0 3.0"})
    input += pile + head + " 0.0 90.0 0.0 0.0\n";
  input += test::kSmallGroupTail;
  std::map<std::string, std::string> out[2];
  for (int k = 0; k < 2; ++k) {
    NTHPRC(k == 0 ? 1 : 8);
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    for (const std::string& f : d.outputs()) {
      if (names_threads(f)) continue;
      std::string kept;
      for (const std::string& l : test::RunDir::lines(f))
        if (l.find("Date:") == std::string::npos && l.find("Execution Time") == std::string::npos &&
            l.find(" processing :") == std::string::npos)
          kept += l + "\n";
      out[k][f] = kept;
    }
  }
  NTHPRC(0);
  EXPECT_NE(out[0]["run.cst"].find("    1 ANALYSIS COMPLETED"), std::string::npos);
  ASSERT_EQ(out[0].size(), out[1].size());
  for (const auto& [name, text] : out[0]) EXPECT_EQ(test::first_difference(out[1][name], text), "") << name;
}

// The engine's regions set their own team size: the host's OpenMP default
// is the same after a run as before it.
TEST(Threads, HostThreadCountUnchangedByARun) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(5);
  NTHPRC(8);
  {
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
  NTHPRC(0);
  EXPECT_EQ(omp_get_max_threads(), 5);
  omp_set_num_threads(before);
}

}  // namespace
}  // namespace torva
