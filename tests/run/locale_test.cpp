// A host process that has switched to a comma-decimal locale gets the same
// reports, byte for byte, as one that kept the C locale: every example is run
// under both and every output file compared (the date box and the execution
// time and the timings aside).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "temp_path.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Every output of a run of example `ex`, keyed by file name, with the lines
// that hold the clock removed.
std::map<std::string, std::string> run_example(const fs::path& ex) {
  test::RunDir d;
  for (const auto& f : fs::directory_iterator(ex))
    fs::copy(f.path(), d.path() / f.path().filename(), fs::copy_options::overwrite_existing);
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0) << ex;
  std::map<std::string, std::string> out;
  for (const auto& f : fs::directory_iterator(d.path())) {
    const std::string name = f.path().filename().string();
    std::string kept;
    for (const std::string& l : test::RunDir::lines(name)) {
      if (l.find("Date:") != std::string::npos || l.find("Execution Time") != std::string::npos ||
          l.find(" processing :") != std::string::npos)
        continue;
      kept += l + "\n";
    }
    out[name] = kept;
  }
  return out;
}

// The first line where two texts differ, both versions; "" when equal.
std::string first_difference(const std::string& a, const std::string& b) {
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  if (k == a.size() && k == b.size()) return "";
  const size_t nl = k == 0 ? std::string::npos : a.rfind('\n', k - 1);
  const size_t from = nl == std::string::npos ? 0 : nl + 1;
  return "'" + a.substr(from, a.find('\n', k) - from) + "' vs '" + b.substr(from, b.find('\n', k) - from) + "'";
}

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
  std::vector<fs::path> examples;
  for (const auto& ex : fs::directory_iterator(fs::path(TORVA_SOURCE_DIR) / "examples"))
    if (fs::exists(ex.path() / "Names.dat")) examples.push_back(ex.path());
  ASSERT_FALSE(examples.empty());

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
