// A host process that has switched to a comma-decimal locale gets the same
// reports, byte for byte, as one that kept the C locale: an example is run
// under both and every output file compared (the date box and the execution
// time and the timings aside).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run/example_outputs.h"
#include "temp_path.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using test::first_difference;
using test::run_example;

// Switches the process to a German locale (comma as the decimal mark),
// generating it into a temporary folder when the system has none.
bool switch_to_comma_locale(const std::string& folder) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
  fs::create_directories(folder);
  const std::string cmd = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0 && !fs::exists(fs::path(folder) / "de_DE.UTF-8" / "LC_NUMERIC"))
    return false;
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(Locale, CommaDecimalHostWritesTheSameReports) {
  // The four-pile US example prints every kind of report (echo, curve
  // tables, Table L and M, effects and summary tables, envelopes): enough to
  // meet every number the writers format, at a fraction of all examples' cost.
  const std::vector<fs::path> examples = {fs::path(TORVA_SOURCE_DIR) / "examples" / "group3d"};

  std::vector<std::map<std::string, std::string>> plain;
  for (const fs::path& ex : examples) plain.push_back(run_example(ex));

  const std::string folder = test::temp_path("locales");
  if (!switch_to_comma_locale(folder)) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    GTEST_SKIP() << "no comma-decimal locale can be had on this system";
  }
  // The switch took: the C library now writes a comma.
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");

  for (size_t k = 0; k < examples.size(); ++k) {
    SCOPED_TRACE(examples[k].string());
    const auto comma = run_example(examples[k]);
    EXPECT_EQ(comma.size(), plain[k].size());
    for (const auto& [name, text] : plain[k]) {
      const auto it = comma.find(name);
      ASSERT_NE(it, comma.end()) << name;
      EXPECT_EQ(first_difference(it->second, text), "") << name;
    }
  }
  std::setlocale(LC_ALL, "C");
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace torva
