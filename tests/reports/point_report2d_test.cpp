// The report of a two-dimensional point, on variants of the bundled
// pile-row example: the whole load carried and balanced, a point stopped
// partway by a group that fails past a displacement, a point whose first
// increment is larger than the load (no step runs: reached at 0 %), the
// pushover, estimation and target-search roads, the load-case envelope and
// a case given at a specified point.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <string>

#include "run/run_dir.h"
#include "solve2d/point2d.h"
#include "solve3d/complete3d.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "torva.h"
#include "report_numbers.h"
#include "seam_scope.h"

namespace torva {
namespace {

// A value printed as "nan", "inf" or "infinity" (any case, signed or not),
// standing alone or after '(' or '=' and before a blank, ')' or the end.
bool prints_non_finite(const std::string& line) {
  std::string l = line;
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < l.size(); ++i) {
    if (i > 0 && !blank(l[i - 1]) && l[i - 1] != '(' && l[i - 1] != '=') continue;
    size_t j = i;
    if (l[j] == '+' || l[j] == '-') ++j;
    for (const std::string word : {"infinity", "inf", "nan"}) {
      if (l.compare(j, word.size(), word) != 0) continue;
      const size_t k = j + word.size();
      if (k == l.size() || blank(l[k]) || l[k] == ')') return true;
    }
  }
  return false;
}

std::string example2d() {
  std::ifstream in(std::string(TORVA_SOURCE_DIR) + "/examples/group2d/group2d.inp");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A linear group, stiff enough that the example's load moves the cap by
// 0.03 in vertically; its piles fail once the cap passes 0.0135 in, between
// 40 % and 50 % of the load.
void failing_group(const double* U, double* F, int32_t&) {
  const double K[3] = {1.0e7, 1.0e6, 1.0e9};
  for (int i = 0; i < 3; ++i) F[i] = K[i] * U[i];
  if (std::fabs(U[0]) > 0.0135) SETKFL(1, 1);
}
void failing_stiff(const double*, double* K, int32_t&) {
  const double k[9] = {1.0e7, 0, 0, 0, 1.0e6, 0, 0, 0, 1.0e9};
  for (int i = 0; i < 9; ++i) K[i] = k[i];
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(Complete2d, ExamplePointsReportTheirStatusAndTableL) {
  const std::string steps = "1.0E-5 1.0E-5 1.0 0.01";
  struct Case {
    const char* what;
    const char* steps;    // tolerances, first increment, smallest increment
    bool failing;         // the group double above in place of the piles
    const char* status;   // the point's line on the status file
    const char* load;     // the vertical load of Table L, kips
    bool partial;         // the partial-load warning
  };
  const Case cases[] = {
      {"whole load", "1.0E-5 1.0E-5 1.0 0.01", false, "    1 ANALYSIS COMPLETED", "300.000", false},
      {"stopped at 40 %", "1.0E-5 1.0E-5 0.2 0.1", true,
       "    2 SOLUTION AT    40.00 % OF THE TOTAL LOAD", "120.000", true},
  };
  // A first increment above the whole load is refused with the input
  // (tests/examples/refused_inputs_test.cpp), no longer run to 0 %.
  std::string base = example2d();
  ASSERT_TRUE(has(base, steps));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string input = base;
    input.replace(input.find(steps), steps.size(), c.steps);
    test::RunDir d(input);
    d.write_names();
    {
      test::SeamScope seam;
      if (c.failing) {
        seam->group_force2 = failing_group;
        seam->group_stiff2 = failing_stiff;
      }
      EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    }
    const std::string cst = test::RunDir::read("run.cst"), out = test::RunDir::read("run.out"),
                      sum = test::RunDir::read("run.sum"), ou2 = test::RunDir::read("run.ou2");
    EXPECT_TRUE(has(cst, c.status + std::string("\n"))) << cst;
    for (const std::string* f : {&out, &sum, &ou2}) {
      EXPECT_TRUE(has(*f, "* TABLE L *   COMPUTATION ON PILE CAP"));
      EXPECT_FALSE(has(*f, "NOT BUILT"));
    }
    EXPECT_TRUE(has(out, "             VERT. LOAD,KIPS    HORI. LOAD,KIPS    MOMENT,KIP-IN\n"));
    EXPECT_TRUE(has(out, std::string(28 - std::string(c.load).size(), ' ') + c.load)) << c.load;
    for (const std::string* f : {&out, &sum}) {
      EXPECT_EQ(has(*f, "  TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD"), c.partial);
    }
    // The point balances the load it carried.
    if (!c.partial) {
      EXPECT_GE(RESRUN, 0.0);
      EXPECT_LE(RESRUN, 1.0e-4);
    }
    // The individual-pile tables follow the cap's.
    if (!c.failing) {
      EXPECT_TRUE(has(out, "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"));
    }
  }
}

using test::nums;

std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// Pushover, cap-stiffness estimation and target-deflection cases of the
// example: every point reported with status line 1; a pushover point's cap
// block at its factor of the load; an estimation level's flexibility the
// displacement over the load carried; a target search ending within its
// tolerance of the target with its equivalent stiffness printed.
TEST(Complete2d, PushoverEstimationAndTargetPointsAreReported) {
  const std::string base = example2d();
  const std::string head = "1 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n";
  const std::string tail = "0\n0\n0\n0\nLOAD COMBINATIONS";
  ASSERT_TRUE(has(base, head));
  ASSERT_TRUE(has(base, tail));
  struct Case {
    const char* what;
    const char* head;
    const char* tail;
    size_t points;  // status lines 1: the road's points and the total-load point
    char road;      // p pushover, e estimation, t target search
  };
  const Case cases[] = {
      {"pushover at 0.5 and 1.0", "1 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 1 2\n",
       "0\n0\n2\n0.5\n1.0\n0 0 0 0 0 0 0 0\n0\nLOAD COMBINATIONS", 3, 'p'},
      {"estimation at 0.5 and 1.0", "1 1 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
       "0\n2\n0.5\n1.0\n0\n0\nLOAD COMBINATIONS", 7, 'e'},
      // Target deflections 0.02 and 0.04 in vertically, 1 % tolerance.
      {"target search", "1 11 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
       "0\n14\n0.5\n1.0\n1\n1\n0.04\n0\n0\n0\n0\n0\n1.0\n10\n0\n0\n0\n0\nLOAD COMBINATIONS", 3, 't'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string input = base;
    input.replace(input.find(head), head.size(), c.head);
    input.replace(input.find(tail), tail.size(), c.tail);
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const std::string cst = test::RunDir::read("run.cst"), out = test::RunDir::read("run.out"),
                      sum = test::RunDir::read("run.sum");
    EXPECT_EQ(count(cst, "    1 ANALYSIS COMPLETED\n"), c.points) << cst;
    EXPECT_EQ(count(cst, "    2 SOLUTION"), 0u) << cst;
    for (const std::string* f : {&out, &sum}) EXPECT_FALSE(has(*f, "NOT BUILT"));
    const std::vector<std::string> L = lines_of(c.road == 'p' ? sum : out);
    if (c.road == 't') {
      EXPECT_EQ(count(out, "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *"), 2u);
      size_t ended = 0;
      for (const std::string& l : L) {
        const size_t k = l.find("TARGET =");
        if (k == std::string::npos) continue;
        const std::vector<double> v = nums(l.substr(k + 8, 14));
        const std::vector<double> w = nums(l.substr(l.find("COMPUTED =") + 10, 14));
        ASSERT_EQ(v.size(), 1u);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_LE(std::fabs(w[0] - v[0]), 0.01 * v[0]) << l;
        ++ended;
      }
      EXPECT_EQ(ended, 2u);
    } else if (c.road == 'p') {
      // The cap block of the first point: half the example's load.
      size_t k = 0;
      while (k < L.size() && L[k].find("N:    1  FACTOR :    0.5000") == std::string::npos) ++k;
      ASSERT_LT(k + 4, L.size());
      const std::vector<double> load = nums(L[k + 4]);
      ASSERT_EQ(load.size(), 3u) << L[k + 4];
      EXPECT_DOUBLE_EQ(load[0], 150.0);
      EXPECT_DOUBLE_EQ(load[1], 7.5);
      EXPECT_DOUBLE_EQ(load[2], 10.0);
    } else {
      // First level of the vertical force: 150 kips, the displacements on
      // the next line; the flexibility row S11 S21 S31 of the same level.
      size_t k = 0;
      while (k < L.size() && nums(L[k]) != std::vector<double>{1.0, 150.0}) ++k;
      ASSERT_LT(k + 1, L.size());
      const std::vector<double> u = nums(L[k + 1]);
      while (k < L.size() && L[k].find("S11") == std::string::npos) ++k;
      ASSERT_LT(k + 2, L.size());
      const std::vector<double> s = nums(L[k + 2]);
      ASSERT_EQ(u.size(), 3u);
      ASSERT_EQ(s.size(), 4u) << L[k + 2];
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i + 1], u[i] / 150.0, 1e-5 * std::fabs(u[i] / 150.0)) << i;
    }
  }
}

// The envelope of the load cases, asked for in the example: a solved point
// entered it, so its Table L is printed, maximum and minimum being the one
// case's load.
TEST(Complete2d, CaseEnvelopeHoldsTheSolvedPoint) {
  std::string input = example2d();
  const std::string cases = "FORCES IN POUNDS\n1 0 0 0 0\n";
  ASSERT_TRUE(has(input, cases));
  input.replace(input.find(cases), cases.size(),
                "FORCES IN POUNDS\n1 1 1 1 0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n");
  test::RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::string out = test::RunDir::read("run.out");
  EXPECT_FALSE(has(out, "NO POINT WAS SOLVED")) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  // The point's Table L and the two of the envelope.
  EXPECT_EQ(count(out, "* TABLE L *   COMPUTATION ON PILE CAP"), 3u);
  const std::vector<std::string> L = lines_of(out);
  size_t loads = 0;
  for (size_t k = 0; k + 1 < L.size(); ++k)
    if (L[k].find("VERT. LOAD,KIPS    HORI. LOAD,KIPS") != std::string::npos) {
      EXPECT_EQ(nums(L[k + 1]), (std::vector<double>{300.0, 15.0, 20.0})) << L[k + 1];
      ++loads;
    }
  EXPECT_EQ(loads, 3u);
}

// A case given at a point 2 ft along Y from the origin with all three loads
// given: Table L reports the point's blocks and the origin's, related as a
// rigid cap relates them (the vertical load's lever of 24 in about Z; the
// vertical displacement moved by the rotation over that lever).
TEST(Complete2d, SpecifiedPointBlocksMatchTheOriginBlocks) {
  std::string input = example2d();
  const std::string type = "1 0 0 0 0 0 0 0\n1 1 1.0", tail = "0\n0\n0\n0\nLOAD COMBINATIONS";
  ASSERT_TRUE(has(input, type));
  input.replace(input.find(type), type.size(), "1 0 0 0 0 0 0 1\n1 1 1.0");
  input.replace(input.find(tail), tail.size(),
                "0\n0\n1 1 1 1 1 1\n0 300000.0 0 15000.0 0 20000.0\n0 0 0 0 0 0\n0.0 2.0 0.0\n0\n0\n"
                "LOAD COMBINATIONS");
  test::RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  EXPECT_TRUE(has(test::RunDir::read("run.cst"), "    1 ANALYSIS COMPLETED\n"));
  const std::vector<std::string> L = lines_of(test::RunDir::read("run.out"));
  // The value line below each heading (an empty line and the column
  // heading between; two empty lines under the point's).
  auto after = [&L](const std::string& heading, size_t below = 3) {
    for (size_t k = 0; k + below < L.size(); ++k)
      if (L[k].find(heading) != std::string::npos) return nums(L[k + below]);
    return std::vector<double>{};
  };
  EXPECT_EQ(after("* POINT OF DEFINITION", 4), (std::vector<double>{0.0, 2.0}));
  EXPECT_EQ(after("* CONCENTRATED LOAD AT SPECIFIED POINT *"), (std::vector<double>{300.0, 15.0, 20.0}));
  const std::vector<double> lo = after("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  const std::vector<double> up = after("FOUNDATION AT SPECIFIED POINT *");
  const std::vector<double> uo = after("FOUNDATION AT ORIGIN *");
  ASSERT_EQ(lo.size(), 3u);
  ASSERT_EQ(up.size(), 3u);
  ASSERT_EQ(uo.size(), 3u);
  EXPECT_NEAR(lo[0], 300.0, 1e-3);
  EXPECT_NEAR(lo[1], 15.0, 1e-4);
  EXPECT_NEAR(lo[2], 20.0 - 300.0 * 24.0, 0.01);
  EXPECT_NEAR(up[0], uo[0] - uo[2] * 24.0, 1e-6);
  EXPECT_NEAR(up[1], uo[1], 1e-6);
  EXPECT_NEAR(up[2], uo[2], 1e-9);
}

// Estimation points that carry no load: a level of 0 of the example's load,
// and a case whose horizontal load is 0 (that degree of freedom is not
// estimated). Every level is solved or skipped with its status line, the
// level without load writes its displacements (zero) in place of a
// flexibility, and no report holds a number that is not finite.
TEST(Complete2d, EstimationPointsWithoutLoad) {
  const std::string base = example2d();
  const std::string head = "1 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n";
  const std::string load = "300000.0 15000.0 20000.0";
  const std::string tail = "0\n0\n0\n0\nLOAD COMBINATIONS";
  ASSERT_TRUE(has(base, head) && has(base, load) && has(base, tail));
  struct Case {
    const char* what;
    const char* load;
    const char* levels;
    size_t completed;  // status lines 1: the levels solved and the total-load point
    size_t skipped;    // status lines 5
    size_t dofs;       // degrees of freedom estimated
    bool zero_level;   // the first level carries no load
  };
  const Case cases[] = {
      {"a level of 0", "300000.0 15000.0 20000.0", "0\n2\n0.0\n1.0\n0\n0\nLOAD COMBINATIONS", 7, 0, 3, true},
      {"no horizontal load", "300000.0 0.0 20000.0", "0\n2\n0.5\n1.0\n0\n0\nLOAD COMBINATIONS", 5, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string input = base;
    input.replace(input.find(head), head.size(), "1 1 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n");
    input.replace(input.find(load), load.size(), c.load);
    input.replace(input.find(tail), tail.size(), c.levels);
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const std::string cst = test::RunDir::read("run.cst");
    EXPECT_EQ(count(cst, "    1 ANALYSIS COMPLETED\n"), c.completed) << cst;
    EXPECT_EQ(count(cst, "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"), c.skipped) << cst;
    // The flexibility rows of each estimated degree of freedom: at the level
    // without load the cap did not move (to round-off), and its row holds
    // that displacement, not a quotient by the zero load.
    const std::vector<std::string> L = lines_of(test::RunDir::read("run.out"));
    size_t rows = 0;
    for (size_t k = 0; k + 3 < L.size(); ++k)
      if (L[k].find("   S1") != std::string::npos || L[k].find("   S2") != std::string::npos) {
        if (c.zero_level) {
          const std::vector<double> row = nums(L[k + 2]);
          ASSERT_EQ(row.size(), 4u) << L[k + 2];
          EXPECT_EQ(row[0], 1.0);
          for (size_t i = 1; i < 4; ++i) EXPECT_LE(std::fabs(row[i]), 1e-15) << L[k + 2];
        }
        EXPECT_EQ(nums(L[k + 3]).size(), 4u) << L[k + 3];
        ++rows;
      }
    EXPECT_EQ(rows, c.dofs);
    for (const char* f : {"run.out", "run.sum", "run.ou2", "run.ck1", "run.ck2"}) {
      const std::string text = test::RunDir::read(f);
      for (const std::string& l : lines_of(text)) EXPECT_FALSE(prints_non_finite(l)) << f << ": " << l;
    }
  }
}

}  // namespace
}  // namespace torva
