// The input reference (docs/input.md) is the one place a new user learns the
// file from: it must name every section the reader reads and every soil
// code, and its worked example must run as printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
  const std::string key = "(ISTAT, \"";
  auto name_char = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'; };
  for (const auto& f : fs::directory_iterator(kSource / "src" / "run")) {
    const std::string name = f.path().filename().string();
    if (name.rfind("read", 0) != 0 || f.path().extension() != ".cpp") continue;
    const std::string src = slurp(f.path());
    for (size_t k = src.find(key); k != std::string::npos; k = src.find(key, k + 1)) {
      size_t end = k + key.size();
      while (end < src.size() && name_char(src[end])) ++end;
      if (end > k + key.size() && end < src.size() && src[end] == '"')
        sections.insert(src.substr(k + key.size(), end - k - key.size()));
    }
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

// The manual's one-pile example (its first block) and the start of the
// first block after the text AFTER (npos where either is missing).
struct ManualExample {
  std::string doc, base;
  size_t block = std::string::npos;
};
ManualExample manual_example(const char* after) {
  ManualExample m;
  m.doc = slurp(kSource / "docs" / "input.md");
  const size_t from = m.doc.find("```\nONE PILE");
  const size_t h = m.doc.find(after);
  if (from == std::string::npos || h == std::string::npos) return m;
  m.base = m.doc.substr(from + 4, m.doc.find("```", from + 4) - from - 4);
  const size_t block = m.doc.find("```\n", h);
  if (block != std::string::npos) m.block = block + 4;
  return m;
}

// The hinge example: the worked example with the printed records put in
// place of the ones they replace, run as given and with option 9 or the
// capacity switch back at 0. Elastic-perfectly plastic bending holds the
// hinged node's moment at the capacity (6.0E5 lb-in); without it no hinge
// is listed and the moment passes the capacity.
TEST(InputReference, HingeExampleRunsAsPrinted) {
  const ManualExample ex = manual_example("### Pushing the pile to a hinge");
  ASSERT_NE(ex.block, std::string::npos);
  const std::string &doc = ex.doc, &base = ex.base;
  const size_t b = ex.block;
  std::vector<std::string> rec;
  for (size_t k = b; k < doc.find("```", b);) {
    const size_t e = doc.find('\n', k);
    rec.push_back(doc.substr(k, e - k));
    k = e + 1;
  }
  ASSERT_EQ(rec.size(), 7u);
  // The line of the worked example that starts with `head`, with its note.
  auto replace_line = [](std::string& in, const std::string& head, const std::string& by) {
    const size_t k = in.find("\n" + head);
    ASSERT_NE(k, std::string::npos) << head;
    in.replace(k + 1, in.find('\n', k + 1) - k - 1, by);
  };
  struct Case {
    const char* what;
    const char* options;  // replaces the printed options record when not null
    const char* sw;       // the capacity switch as written
    bool hinge;
  };
  const Case cases[] = {{"as printed", nullptr, " 1 6.0E5 ", true},
                        {"option 9 off", "1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", " 1 6.0E5 ", false},
                        {"capacity switch 0", nullptr, " 0 6.0E5 ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string in = base;
    replace_line(in, "1 3 0 0 0", c.options != nullptr ? c.options : rec[0]);
    replace_line(in, "1 5 1.0", rec[1]);
    replace_line(in, "0                                          no pushover factors",
                 rec[2] + "\n" + rec[3] + "\n" + rec[4] + "\n" + rec[5]);
    std::string section = rec[6];
    section.replace(section.find(" 1 6.0E5 "), 9, c.sw);
    replace_line(in, "11.2E6", section);
    test::RunDir d(in);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_EQ(test::RunDir::read("run.cst").find("NOT ACHIEVED"), std::string::npos);
    const std::string out = test::RunDir::read("run.out");
    const size_t second = out.find("N:    2  FACTOR :    1.5000");
    ASSERT_NE(second, std::string::npos);
    const std::string hinge = "          1     Z-DIR            6.4000 ";
    EXPECT_EQ(out.find(hinge) != std::string::npos, c.hinge) << out.substr(second);
    EXPECT_EQ(test::RunDir::read("run.sum").find(hinge) != std::string::npos, c.hinge);
    // The largest moment along the pile at 15 kips (fourth column of the
    // extremes' maximum row).
    const size_t mx = out.find("Max.", second);
    ASSERT_NE(mx, std::string::npos);
    std::istringstream row(out.substr(mx + 4, out.find('\n', mx) - mx - 4));
    double d1, d2, d3, m;
    row >> d1 >> d2 >> d3 >> m;
    if (c.hinge)
      EXPECT_DOUBLE_EQ(m, 6.0e5);
    else
      EXPECT_GT(m, 8.9e5);
  }
}

// The worked example's single pile, "fixed head both planes", under the
// rigid cap: nothing else holds the cap's turn, so by the cap's balance
// (one head at the origin, the load there) the head carries no moment.
// Given at a specified point with the rotations held, as the manual then
// prints it, the cap does not turn and the head carries the moment. The
// global head moment about Z is the sixth value under "MOM Z".
TEST(InputReference, HeldCapExampleRunsAsPrinted) {
  const ManualExample ex = manual_example("To fix the head, hold the cap");
  ASSERT_NE(ex.block, std::string::npos);
  const std::string &doc = ex.doc, &base = ex.base;
  const size_t b = ex.block;
  const std::string held_case = doc.substr(b, doc.find("```", b) - b);
  // The printed case in place of the example's, from its name to its last record.
  std::string held = base;
  const size_t c0 = held.find("LATERAL LOAD\n");
  const size_t c1 = held.find('\n', held.find("no soil-movement lines")) + 1;
  ASSERT_NE(c0, std::string::npos);
  held.replace(c0, c1 - c0, held_case);
  auto head_moment = [](const std::string& out) {
    const size_t k = out.find("MOM Z,LBS-IN");
    EXPECT_NE(k, std::string::npos);
    std::istringstream row(out.substr(out.find('\n', k) + 1));
    double v[6] = {};
    for (double& x : v) row >> x;
    return v[5];
  };
  const struct {
    const std::string& input;
    bool held;
  } cases[] = {{base, false}, {held, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held ? "held" : "free");
    test::RunDir d(c.input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_NE(test::RunDir::read("run.cst").find("    1 ANALYSIS COMPLETED"), std::string::npos);
    const double m = head_moment(test::RunDir::read("run.out"));
    // 10,000 lb at the head: a moment of 1 lb-in is its round-off; held,
    // the head carries the moment of a fixed head, hundreds of thousands.
    if (c.held)
      EXPECT_GT(std::fabs(m), 1.0e5);
    else
      EXPECT_LT(std::fabs(m), 1.0);
  }
}

}  // namespace
}  // namespace torva
