// The piles of a pass are shared among threads, yet every report must be
// the same whatever the thread count: each bundled example is run with the
// passes on one thread and on the most threads this machine's rule allows
// for eight processors, and every output file compared byte for byte (the
// runtime and progress files, which name the thread counts, aside).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace torva
