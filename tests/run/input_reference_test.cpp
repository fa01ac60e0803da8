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
#include <utility>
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

// The manual's worked numbers for the estimated reduction factors, the
// equivalent depth in layered soil and the drilled-shaft t-z shapes, each
// from the one-pile example changed as the manual says, against the hand
// value worked from the published formula.
TEST(InputReference, WorkedNumbersMatchTheirHandValues) {
  const ManualExample ex = manual_example("How the factors are estimated");
  ASSERT_FALSE(ex.base.empty());
  // The example's records without their notes.
  std::string base;
  {
    std::istringstream lines(ex.base);
    std::string line;
    while (std::getline(lines, line)) base += line.substr(0, line.find("   ")) + "\n";
  }
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t k = text.find(from);
    EXPECT_NE(k, std::string::npos) << from;
    if (k != std::string::npos) text.replace(k, from.size(), to);
    return text;
  };
  auto run = [](const std::string& input, const char* ext) {
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_NE(test::RunDir::read("run.cst").find("    1 ANALYSIS COMPLETED"), std::string::npos);
    return test::RunDir::read(std::string("run.") + ext);
  };
  // The numbers of the line after the first line that holds `key`.
  auto numbers_after = [](const std::string& text, const std::string& key, size_t from = 0) {
    std::vector<double> v;
    const size_t k = text.find(key, from);
    EXPECT_NE(k, std::string::npos) << key;
    if (k == std::string::npos) return v;
    const size_t b = text.find('\n', k) + 1;
    std::istringstream row(text.substr(b, text.find('\n', b) - b));
    for (double x; row >> x;) v.push_back(x);
    return v;
  };
  const std::string soil = "SOIL LAYERS\n1\n1 1\n0.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n";
  const std::string options = "1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

  {
    // Two 24-in pipes 6 ft apart along Y (r = 3) under the load along +Y:
    // group 2 leads, group 1 trails; along Z they stand side by side.
    const std::string pile = "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
    std::string in = replaced(base, options, "1 3 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    in = replaced(in, "PILE GROUPS\n1\n2 2 1 0 0 0 0 0 1 1\n" + pile + "0.0 0.0 0.0 0.0 90.0 0.0 0.0\n",
                  "PILE GROUPS\n2\n2 2 1 0 0 0 0 0 1 1\n" + pile + "0.0 -3.0 0.0 0.0 90.0 0.0 0.0\n" +
                      "2 2 1 0 0 0 0 0 2 2\n" + pile + "0.0 3.0 0.0 0.0 90.0 0.0 0.0\n");
    in = replaced(in, "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n",
                  "AXIAL CURVE PILE GROUPS\n2\n1\n2\nTORSION CURVE PILE GROUPS\n2\n1\n2\n");
    const std::string echo = run(in, "ech");
    const size_t y = echo.find("PILE GROUPS ALONG Y-DIRECTION"), z = echo.find("PILE GROUPS ALONG Z-DIRECTION");
    ASSERT_NE(y, std::string::npos);
    ASSERT_NE(z, std::string::npos);
    // Row g of the table at `at`: an empty line follows the heading.
    auto row = [&](size_t at, int g) {
      const size_t h = echo.find("GROUP NO", at);
      size_t b = echo.find('\n', h) + 1;
      b = echo.find('\n', b) + 1;
      for (int k = 1; k < g; ++k) b = echo.find('\n', b) + 1;
      std::istringstream r(echo.substr(b, echo.find('\n', b) - b));
      double n = 0, pf = 0, yf = 0;
      r >> n >> pf >> yf;
      EXPECT_EQ(n, g);
      EXPECT_EQ(yf, 1.0);
      return pf;
    };
    // Printed to three decimals: within half a unit of the last.
    EXPECT_NEAR(row(y, 1), 0.48 * std::pow(3.0, 0.38), 5.0e-4);
    EXPECT_NEAR(row(y, 2), 0.70 * std::pow(3.0, 0.26), 5.0e-4);
    EXPECT_NEAR(row(z, 1), 0.64 * std::pow(3.0, 0.34), 5.0e-4);
    EXPECT_NEAR(row(z, 2), 0.64 * std::pow(3.0, 0.34), 5.0e-4);
  }
  {
    // Two soft clays, c 1,000 over 500 lb/ft2 at 10 ft, gamma' 50 lb/ft3,
    // 24-in pipe on 12-in increments; the curve printed at 10 ft.
    std::string in = replaced(base, options, "1 3 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0");
    in = replaced(in, "50 40.0 1\n", "40 40.0 1\n");
    in = replaced(in, soil,
                  "SOIL LAYERS\n2\n1 1\n0.0 10.0\n2 9\n50 1000 0 0 0 0.01 0 0 0\n50 1000 0 0 0 0.01 0 0 0\n"
                  "1 1\n10.0 60.0\n2 9\n50 500 0 0 0 0.01 0 0 0\n50 500 0 0 0 0.01 0 0 0\n"
                  "P-Y CURVES TO PRINT\n1\n1 10.0\n1\n0.1\n");
    const std::string echo = run(in, "ech");
    // By hand, in inches: the upper clay's pu = 3 c b + (g b + c / 2) x at
    // its nodes 12 to 108 in, each for 12 in and the last for 24 in more.
    const double b = 24.0, g = 50.0 / 1728.0, c1 = 1000.0 / 144.0, c2 = 500.0 / 144.0, h = 12.0;
    double F = 0.0;
    for (int i = 1; i <= 9; ++i) F += h * (3.0 * c1 * b + (g * b + 0.5 * c1) * i * h);
    F += h * (3.0 * c1 * b + (g * b + 0.5 * c1) * 108.0);
    EXPECT_NEAR(F, 92400.0, 1.0e-6);
    const double q = 0.25 * c2 + 0.5 * g * b, m = 3.0 * c2 * b, xr = 6.0 * c2 * b / (0.5 * c2 + g * b);
    ASSERT_LT(F, (q * xr + m) * xr);
    const double z = (std::sqrt(m * m + 4.0 * q * F) - m) / (2.0 * q);  // 191.44 in
    const size_t k = echo.find("EQ. DEPTH =");
    ASSERT_NE(k, std::string::npos);
    std::istringstream eq(echo.substr(k + 11, 12));
    double printed = 0.0;
    eq >> printed;
    EXPECT_NEAR(printed, z / 12.0, 0.005);  // printed to two decimals: 15.95 ft
    // The point at y = 0.1 in: 0.5 pu (y / y50)^(1/3), y50 = 2.5 E50 b.
    const double pu = 3.0 * c2 * b + (g * b + 0.5 * c2) * z;
    const auto point = numbers_after(echo, "P,LBS/IN", k);
    ASSERT_EQ(point.size(), 2u);
    EXPECT_NEAR(point[1], 0.5 * pu * std::cbrt(0.1 / (2.5 * 0.01 * b)), 0.01 + 1.0e-6 * pu);
  }
  {
    // A drilled shaft, D 24 in, in a clay of side friction 1,000 lb/ft2
    // to 20 ft over a sand of 1,500: the curves at 10 and 40 ft.
    std::string in = replaced(base, "50 40.0 1\n", "40 40.0 2\n");
    in = replaced(in, soil,
                  "SOIL LAYERS\n2\n1 1\n0.0 20.0\n2 9\n50 1000 0 0 0 0.01 0 1000 0\n50 1000 0 0 0 0.01 0 1000 0\n"
                  "1 4\n20.0 60.0\n2 9\n60 0 35 0 0 0 0 1500 0\n60 0 35 0 0 0 0 1500 0\n");
    const std::string tzt = run(in, "tzt");
    auto curve_at = [&](const char* depth) {
      std::vector<std::pair<double, double>> pts;
      const size_t k = tzt.find(std::string("10      ") + depth);
      EXPECT_NE(k, std::string::npos) << depth;
      if (k == std::string::npos) return pts;
      std::istringstream r(tzt.substr(tzt.find('\n', k) + 1));
      for (int j = 0; j < 10; ++j) {
        double t = 0, zz = 0;
        r >> t >> zz;
        pts.emplace_back(zz, t);
      }
      return pts;
    };
    const double zd[10] = {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1};
    const double clay[10] = {0, 0.51, 0.72, 0.90, 0.925, 0.945, 0.955, 0.925, 0.90, 0.835};
    const double sand[10] = {0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95};
    const struct {
      const char* depth;
      const double* ratio;
      double tmax;
    } curves[] = {{"0.1000E+02", clay, 1000.0 / 144.0}, {"0.4000E+02", sand, 1500.0 / 144.0}};
    for (const auto& c : curves) {
      SCOPED_TRACE(c.depth);
      const auto pts = curve_at(c.depth);
      ASSERT_EQ(pts.size(), 10u);
      // Printed to four significant digits.
      for (int j = 0; j < 10; ++j) {
        EXPECT_NEAR(pts[j].first, zd[j] * 24.0, 5.0e-4 * zd[j] * 24.0) << j;
        EXPECT_NEAR(pts[j].second, c.ratio[j] * c.tmax, 5.0e-4 * c.ratio[j] * c.tmax) << j;
      }
    }
  }
}

}  // namespace
}  // namespace torva
