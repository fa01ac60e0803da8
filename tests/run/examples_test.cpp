// Every bundled example reads through to the end of its run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

TEST(Examples, EveryExampleCompletes) {
  int n = 0;
  for (const auto& ex : fs::directory_iterator(fs::path(TORVA_SOURCE_DIR) / "examples")) {
    if (!fs::exists(ex.path() / "Names.dat")) continue;
    ++n;
    test::RunDir d;
    for (const auto& f : fs::directory_iterator(ex.path())) fs::copy(f.path(), d.path() / f.path().filename(),
                                                                     fs::copy_options::overwrite_existing);
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0) << ex.path();
    std::string runtime;
    for (const auto& f : fs::directory_iterator(d.path()))
      if (f.path().extension() == ".run") runtime = f.path().string();
    const auto lines = test::RunDir::lines(runtime);
    ASSERT_GE(lines.size(), 3u) << ex.path();
    EXPECT_EQ(lines[lines.size() - 3], "     ANALYSIS COMPLETED") << ex.path();
  }
  EXPECT_GE(n, 3);
}

}  // namespace
}  // namespace torva
