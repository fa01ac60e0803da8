// The input reference (docs/input.md) is the one place a new user learns the
// file from: it must name every section the reader reads and every soil
// code, and its worked example must run as printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "input/soil.h"
#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

const fs::path kSource(TORVA_SOURCE_DIR);

TEST(InputReference, NamesEverySectionAndSoilCode) {
  const std::string doc = slurp(kSource / "docs" / "input.md");
  ASSERT_FALSE(doc.empty());
  // The section names the reader puts in its messages: the name each section
  // reader is given with the run's status word.
  std::set<std::string> sections;
  const std::regex named(R"(\(ISTAT, \"([A-Z0-9 -]+)\")");
  for (const auto& f : fs::directory_iterator(kSource / "src" / "run")) {
    const std::string name = f.path().filename().string();
    if (name.rfind("read", 0) != 0 || f.path().extension() != ".cpp") continue;
    const std::string src = slurp(f.path());
    for (std::sregex_iterator m(src.begin(), src.end(), named), end; m != end; ++m) sections.insert((*m)[1]);
  }
  EXPECT_GE(sections.size(), 20u);
  const std::string headings = [&] {
    std::string h;
    for (size_t k = doc.find("\n## "); k != std::string::npos; k = doc.find("\n## ", k + 1))
      h += upper(doc.substr(k, doc.find('\n', k + 1) - k)) + "\n";
    return h;
  }();
  for (const std::string& s : sections) EXPECT_NE(headings.find(s), std::string::npos) << s;
  // One row of the soil-code table for each code the p-y dispatcher knows.
  for (int32_t code = kSoftClay; code <= kModSoftClayK; ++code)
    EXPECT_NE(doc.find("\n| " + std::to_string(code) + " | "), std::string::npos) << "soil code " << code;
}

TEST(InputReference, WorkedExampleRunsAsPrinted) {
  const std::string doc = slurp(kSource / "docs" / "input.md");
  const size_t from = doc.find("```\nONE PILE");
  ASSERT_NE(from, std::string::npos);
  const size_t to = doc.find("```", from + 4);
  test::RunDir d(doc.substr(from + 4, to - from - 4));
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::string runtime = test::RunDir::read("run.run");
  EXPECT_NE(runtime.find("    ANALYSIS COMPLETED"), std::string::npos) << runtime;
  EXPECT_NE(test::RunDir::read("run.cst").find("    1 ANALYSIS COMPLETED"), std::string::npos);
}

}  // namespace
}  // namespace torva
