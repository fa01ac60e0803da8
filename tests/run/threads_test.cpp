// The piles of a pass are shared among threads, yet every report must be
// the same whatever the thread count: each bundled example is run with the
// passes on one thread and on the most threads this machine's rule allows
// for eight processors, and every output file compared byte for byte (the
// runtime and progress files, which name the thread counts, aside). CTest
// runs the comparison again under affinity masks of 1, 2 and 8 processors,
// where the passes start more threads than the processors the run sees.
#include <gtest/gtest.h>
#include <omp.h>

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

// The engine's regions set their own team size: the host's OpenMP default
// is the same after a run as before it.
TEST(Threads, HostThreadCountUnchangedByARun) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(5);
  NTHPRC(8);
  const auto out = test::run_example(fs::path(TORVA_SOURCE_DIR) / "examples" / "group3d");
  NTHPRC(0);
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(omp_get_max_threads(), 5);
  omp_set_num_threads(before);
}

}  // namespace
}  // namespace torva
