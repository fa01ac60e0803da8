// The bundled pile-row example (examples/group2d, US units, forces printed in
// kips) and the same input converted exactly to SI units must print the same
// reports: every number of the results, second results and summary files,
// taken from US to SI by the factor of its quantity, is the SI number. A
// threshold or nominal value of the plane road stated in one unit system
// and used unconverted in the other shows here as a difference.
//
// The reports do not say, number by number, which quantity each is, so the
// comparison lets each number find its factor among the products of a force
// factor (1, lb or kip to kN) and a power of a length factor (in or ft to m,
// in to mm), and then asks every number of one column (same line text, same
// place on the line) to have found the same factor: a column converted as
// two different quantities is a difference too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"
#include "us_si_units.h"

namespace torva {
namespace {

using test::In;
using test::in_factor;
using test::kFtM;
using test::kInM;

using test::kLbfKN;

std::string example_input() {
  std::ifstream in(std::string(TORVA_SOURCE_DIR) + "/examples/group2d/group2d.inp");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> split_lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The example's input in SI units: the options record switches the unit
// system (and the kips printing, a US option, off); every record that holds
// a dimensioned value is rewritten value by value. Lines are numbered as in
// the example file; a record whose value count differs from its units here
// means the example changed, and the conversion fails loudly.
std::string si_input(const std::string& us, std::string& error) {
  using I = In;
  const I n = I::kNone, ft = I::kFoot;
  const std::map<int, std::vector<In>> units = {
      {6, {ft, ft, ft, ft, n, n}},                                  // cap
      {10, {n, I::kIn, n, n}},                                     // tolerances, steps
      {13, {n, n, n, n, I::kIn, n, n, n, n, n, n}},                // print, deflection tolerance
      {17, {I::kLb, I::kLb, I::kLbIn, I::kLb, I::kLbIn, I::kLbIn, ft, ft, ft}},  // load
      {31, {I::kLbIn, ft, n, n, n}},                                // row 1: spring, spacing
      {32, {ft, ft, n, ft}},                                        // row 1: head, slope
      {34, {I::kLbIn, ft, n, n, n}},
      {35, {ft, ft, n, ft}},
      {39, {n, ft, n}},                                             // pile length
      {40, {ft, ft, n}},                                            // section depths
      {45, std::vector<In>(8, I::kInSec)},                           // section dimensions
      {46, {I::kPsi, I::kIn2Sec, I::kIn4Sec, I::kIn4Sec, n, I::kLbIn2, I::kLbIn, I::kLb, I::kPsi, n,
            I::kInSec, n, I::kLbIn, I::kLb, n}},                     // section properties
      {47, {n, n, I::kInSec, n, n, n}},                              // wall thickness
      {52, {ft, ft}},                                               // layer depths
      {54, {I::kPcf, I::kPsf, n, I::kPci, I::kPsi, n, n, I::kPsf, I::kPsf}},  // soil, top
      {55, {I::kPcf, I::kPsf, n, I::kPci, I::kPsi, n, n, I::kPsf, I::kPsf}},  // soil, bottom
  };
  std::vector<std::string> lines = split_lines(us);
  if (lines.size() < 55) {
    error = "the example has fewer records than the conversion knows";
    return "";
  }
  // Options: SI units, no kips.
  {
    std::istringstream in(lines[3]);
    std::vector<std::string> t{std::istream_iterator<std::string>(in), {}};
    if (t.size() != 24 || t[0] != "1" || t[1] != "2") {
      error = "the options record of the example changed: " + lines[3];
      return "";
    }
    t[0] = "2";
    t[19] = "0";
    std::string o;
    for (const std::string& s : t) o += (o.empty() ? "" : " ") + s;
    lines[3] = o;
  }
  for (const auto& [ln, u] : units) {
    std::istringstream in(lines[ln - 1]);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    if (v.size() != u.size() || !in.eof()) {
      error = "record " + std::to_string(ln) + " of the example changed: " + lines[ln - 1];
      return "";
    }
    std::string o;
    char buf[40];
    for (size_t k = 0; k < v.size(); ++k) {
      std::snprintf(buf, sizeof buf, "%.17G", v[k] * in_factor(u[k]));
      o += (o.empty() ? "" : " ") + std::string(buf);
    }
    lines[ln - 1] = o;
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// ---------------------------------------------------------------------------
// Numbers of a report line, and the rounding each carries as printed.

struct Printed {
  double v;
  double half_ulp;  // half a unit of the last printed digit
};

bool as_number(const std::string& tok, Printed& p) { return test::report_number(tok, p.v, p.half_ulp); }

struct Line {
  std::string skeleton;  // the line with every number as '#'
  std::vector<Printed> nums;
};

Line parse(const std::string& l) {
  Line out;
  std::istringstream in(l);
  for (std::string tok; in >> tok;) {
    Printed p{};
    if (as_number(tok, p)) {
      out.nums.push_back(p);
      out.skeleton += " #";
    } else {
      out.skeleton += " " + tok;
    }
  }
  return out;
}

// The factors a printed US number may take to its SI counterpart: a force
// factor (none, lb or kip to kN) times a power of a length factor.
const std::vector<double>& factors() {
  static const std::vector<double> f = [] {
    std::set<double> s;
    for (double force : {1.0, kLbfKN, 1000.0 * kLbfKN})
      for (double len : {kInM, kFtM, 1000.0 * kInM})
        for (int a = -3; a <= 4; ++a) s.insert(force * std::pow(len, a));
    return std::vector<double>(s.begin(), s.end());
  }();
  return f;
}

// Every difference between a US and an SI report file (at most ten of each
// sort): a different line count or count of numbers on a line, a number that
// no factor takes to its SI counterpart, a column whose numbers need
// different factors. Each pair is compared within 1e-6 of the larger plus
// the rounding of both as printed; values below 1e-6 of the largest of their
// column (a moment passing through zero along a pile, a rotation left at
// round-off) are compared against that floor instead.
std::vector<std::string> differences(const std::string& file, const std::vector<std::string>& us,
                                     const std::vector<std::string>& si) {
  std::vector<std::string> out;
  if (us.size() != si.size())
    out.push_back(file + ": US has " + std::to_string(us.size()) + " lines, SI " +
                  std::to_string(si.size()));
  const size_t nl = std::min(us.size(), si.size());
  std::vector<Line> pu(nl), ps(nl);
  std::map<std::string, double> largest;  // per column, SI
  // A column: the last line of text above (the table's heading), the
  // line's own text and the place on the line.
  std::vector<std::string> heading(nl);
  auto key = [&heading](size_t i, const Line& l, size_t k) {
    return heading[i] + "|" + l.skeleton + "|" + std::to_string(k);
  };
  int count_diffs = 0;
  for (size_t i = 0; i < nl; ++i) {
    pu[i] = parse(us[i]);
    ps[i] = parse(si[i]);
    if (pu[i].nums.size() != ps[i].nums.size()) {
      if (++count_diffs <= 10)
        out.push_back(file + " line " + std::to_string(i + 1) + ": US '" + us[i] + "' vs SI '" +
                      si[i] + "'");
      pu[i].nums.clear();
      ps[i].nums.clear();
    }
    const bool text = pu[i].skeleton.find_first_not_of(" #") != std::string::npos;
    heading[i] = text || i == 0 ? pu[i].skeleton : heading[i - 1];
    for (size_t k = 0; k < ps[i].nums.size(); ++k) {
      double& m = largest[key(i, pu[i], k)];
      m = std::max(m, std::fabs(ps[i].nums[k].v));
    }
  }
  // Factors each column may still have.
  std::map<std::string, std::set<size_t>> column;
  std::map<std::string, size_t> column_line;
  int value_diffs = 0;
  for (size_t i = 0; i < nl; ++i)
    for (size_t k = 0; k < pu[i].nums.size(); ++k) {
      const Printed a = pu[i].nums[k], b = ps[i].nums[k];
      const std::string c = key(i, pu[i], k);
      std::set<size_t> fits;
      for (size_t f = 0; f < factors().size(); ++f) {
        const double x = factors()[f];
        const double tol = 1e-6 * std::max(std::fabs(a.v * x), std::fabs(b.v)) + a.half_ulp * x +
                           b.half_ulp + 1e-6 * largest[c];
        if (std::fabs(a.v * x - b.v) <= tol) fits.insert(f);
      }
      if (fits.empty()) {
        if (++value_diffs <= 10) {
          char buf[300];
          std::snprintf(buf, sizeof buf, "%s line %zu, number %zu: US %.9g, SI %.9g (ratio %.9g)",
                        file.c_str(), i + 1, k + 1, a.v, b.v, a.v != 0.0 ? b.v / a.v : 0.0);
          out.push_back(std::string(buf) + "\n  US '" + us[i] + "'\n  SI '" + si[i] + "'");
        }
        continue;
      }
      auto it = column.find(c);
      if (it == column.end()) {
        column[c] = fits;
        column_line[c] = i + 1;
        continue;
      }
      std::set<size_t> both;
      std::set_intersection(it->second.begin(), it->second.end(), fits.begin(), fits.end(),
                            std::inserter(both, both.begin()));
      if (both.empty()) {
        if (++value_diffs <= 10)
          out.push_back(file + " line " + std::to_string(i + 1) + ", number " +
                        std::to_string(k + 1) + ": converted by another factor than on line " +
                        std::to_string(column_line[c]) + "\n  US '" + us[i] + "'\n  SI '" + si[i] +
                        "'");
        continue;
      }
      it->second = both;
    }
  return out;
}

// A US and an SI file that agree, and one fault of each sort the comparison
// must find.
TEST(PlaneUnits, ComparisonFindsEachSortOfDifference) {
  // by hand: 300 kips = 1334.46648 kN; 20 kip-in = 2.25969658 kN-m;
  // 0.0123 in = 3.1242E-4 m; 12.5 ft = 3.81 m; 1.5E-3 rad stays.
  const std::vector<std::string> us = {
      "  LOAD  300.000  20.0000",   "  DISP  0.012300  1.50000E-03",
      "  PILE 1  12.5000 0.012300", "  PILE 2  10.0000 -0.024600",
  };
  const std::vector<std::string> si = {
      "  LOAD  1334.47  2.25970",  "  DISP  3.12420E-04  1.50000E-03",
      "  PILE 1  3.81000 3.12420E-04", "  PILE 2  3.04800 -6.24840E-04",
  };
  EXPECT_TRUE(differences("f", us, si).empty()) << differences("f", us, si).front();
  struct Case {
    const char* what;
    size_t line;
    const char* si_line;
    const char* found;
  };
  const Case cases[] = {
      {"moment 1e-4 off", 0, "  LOAD  1334.47  2.26000", "number 2"},
      {"a rotation scaled", 1, "  DISP  3.12420E-04  1.50000E-02", "number 2"},
      {"a column in inches and in feet", 3, "  PILE 2  3.04800 -0.0074980800", "another factor"},
      {"a number missing", 2, "  PILE 1  3.81000", "US '"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> bad = si;
    bad[c.line] = c.si_line;
    const std::vector<std::string> d = differences("f", us, bad);
    ASSERT_FALSE(d.empty()) << c.what;
    EXPECT_NE(d.front().find(c.found), std::string::npos) << c.what << ": " << d.front();
  }
  std::vector<std::string> longer = si;
  longer.push_back("  1.0");
  EXPECT_FALSE(differences("f", us, longer).empty());
}

// The report files of one run, the clock lines left out.
std::map<std::string, std::vector<std::string>> run_reports(const std::string& input,
                                                            int32_t& status) {
  test::RunDir d(input);
  d.write_names();
  status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  std::map<std::string, std::vector<std::string>> out;
  for (const char* f : {"run.out", "run.ou2", "run.sum", "run.cst"}) {
    std::vector<std::string>& kept = out[f];
    for (const std::string& l : test::RunDir::lines(f))
      if (l.find("Date:") == std::string::npos && l.find("Execution Time") == std::string::npos &&
          l.find(" processing :") == std::string::npos)
        kept.push_back(l);
  }
  return out;
}

TEST(PlaneUnits, ExampleInUsAndSiUnitsPrintsTheSameNumbers) {
  std::string error;
  const std::string us_in = example_input();
  const std::string si_in = si_input(us_in, error);
  ASSERT_TRUE(error.empty()) << error;
  int32_t st_us = -1, st_si = -1;
  const auto us = run_reports(us_in, st_us);
  const auto si = run_reports(si_in, st_si);
  ASSERT_EQ(st_us, 0);
  ASSERT_EQ(st_si, 0);
  // Both solved the case in full.
  EXPECT_EQ(us.at("run.cst"), si.at("run.cst"));
  EXPECT_NE(std::find(us.at("run.cst").begin(), us.at("run.cst").end(), "    1 ANALYSIS COMPLETED"),
            us.at("run.cst").end());
  for (const char* f : {"run.out", "run.ou2", "run.sum"}) {
    SCOPED_TRACE(f);
    EXPECT_GT(us.at(f).size(), 20u);
    for (const std::string& d : differences(f, us.at(f), si.at(f))) ADD_FAILURE() << d;
  }
}

}  // namespace
}  // namespace torva
