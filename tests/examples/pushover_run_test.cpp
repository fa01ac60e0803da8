// A pushover of linear piles through the whole run: two elastic piles in
// elastic-subgrade soil with straight axial and torque curves, pushed
// sideways so that no axial force (and so no P-delta) arises. The
// individual-pile blocks of the points at factors 0.5 and 1.0 on the second
// results file are then proportional, and the point at 1.0 prints what the
// total-load point of the same load prints in its Table M.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

using Lines = std::vector<std::string>;

const char* const kInput = R"(TWO LINEAR PILES UNDER A LATERAL PUSHOVER
ELASTIC PILES, ELASTIC SUBGRADE, STRAIGHT AXIAL AND TORQUE CURVES
OPTIONS
1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
PILE CAP
0 0 0 0 0 0
LOAD CASES
1 0 0 0 0
1 1 0 1 1 100 100
1.0E-5 1.0E-5 1.0 0.01
LATERAL PUSHOVER
1 0 0 0 0 0 0 0
2 1 1.0 0 0.0 0.0 1 0 0 1 2
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
1
0.0 20000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0
0
2
0.5
1.0
0 0 0 0 0 0 0 0
0
LOAD COMBINATIONS
0 0 0 0 0
DISTRIBUTED LOAD SETS
0
SOIL MOVEMENT SETS
0
PILE GROUPS
2
2 2 1 0 1 1 0 0 0 0
0.0 0.0 1.0 1.0 1.0 1.0 1.0
0.0 0.0 -3.0 0.0 90.0 0.0 0.0
2 2 1 0 1 1 0 0 0 0
0.0 0.0 1.0 1.0 1.0 1.0 1.0
0.0 0.0 3.0 0.0 90.0 0.0 0.0
PILE PROPERTIES
1
1 1
40 40.0 1
0.0 40.0 1
CROSS SECTIONS
1
1 0 0 0
'PIPE 24 X 0.5'
24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.0
11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0
0 0 0.5 0 0 0
'NONE'
SOIL LAYERS
1
1 12
0.0 80.0
2 9
0.0 0.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0
0.0 0.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0
AXIAL CURVE PILE GROUPS
0
TORSION CURVE PILE GROUPS
0
USER AXIAL CURVES
1
1 3
-1.0E6 -1.0
0.0 0.0
1.0E6 1.0
USER TORQUE CURVES
1
1 3
-3.0E8 -1.0
0.0 0.0
3.0E8 1.0
MOMENT-CURVATURE SETS
0
MOMENT-CURVATURE FAMILY 1
0
MOMENT-CURVATURE FAMILY 2
0
)";

// The lines of the individual-pile part of a point: from the heading that
// contains HEAD (at or after line FROM) to the next point or Table L.
Lines pile_part(const Lines& f, const std::string& head, size_t from = 0) {
  size_t i = from;
  while (i < f.size() && f[i].find(head) == std::string::npos) ++i;
  Lines out;
  for (++i; i < f.size(); ++i) {
    if (f[i].find("FACTOR :") != std::string::npos || f[i].find("* TABLE L *") != std::string::npos) break;
    out.push_back(f[i]);
  }
  return out;
}

std::vector<std::string> tokens(const std::string& l) {
  std::istringstream in(l);
  std::vector<std::string> t;
  for (std::string s; in >> s;) t.push_back(s);
  return t;
}

// One unit in the last printed digit of a number as written.
double last_digit(const std::string& s) {
  const size_t e = s.find('E'), dot = s.find('.');
  const int exp = e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1);
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>((e == std::string::npos ? s.size() : e) - dot - 1);
  return std::pow(10.0, exp - decimals);
}

// Kinds of quantity, each compared at the scale of its largest value:
// 0 not proportional to the load (depth, rigidity), 1 displacement,
// 2 rotation, 3 force, 4 moment, 5 stress, 6 force per length, 7 other.
int column_kind(int c) {
  if (c <= 8) return 1;
  if (c <= 11) return 4;
  if (c <= 14 || c == 18) return 3;
  if (c <= 17 || c == 22 || c == 23) return 6;
  if (c == 19) return 5;
  if (c <= 21) return 0;
  if (c == 26 || c == 27) return 2;
  return 7;
}
int top_kind(int k) { return k < 3 ? 1 : k < 6 ? 2 : k < 9 ? 3 : k < 12 ? 4 : 5; }

// Every number of a pile part with its kind: the pile-top lines, and the
// node lines by the column flags that precede them.
struct Value {
  int kind;
  std::string text;
};
std::vector<Value> values(const Lines& part) {
  std::vector<Value> out;
  bool top = false;
  std::vector<int> cols;  // columns shown in the node lines
  for (const std::string& l : part) {
    if (l.find('*') != std::string::npos) {
      top = l.find("PILE TOP DISP. AND REACT.") != std::string::npos;
      continue;
    }
    const auto t = tokens(l);
    if (top) {
      EXPECT_EQ(t.size(), 13u) << l;
      for (size_t k = 0; k < t.size(); ++k) out.push_back({top_kind(static_cast<int>(k)), t[k]});
      top = false;
    } else if (t.size() == 30 && t[0] == "29") {
      cols.clear();
      for (int c = 1; c <= 29; ++c)
        if (t[static_cast<size_t>(c)] == "1") cols.push_back(c);
    } else {
      EXPECT_EQ(t.size(), cols.size() + 1) << l;
      out.push_back({0, t[0]});  // depth
      for (size_t k = 1; k < t.size() && k <= cols.size(); ++k) out.push_back({column_kind(cols[k - 1]), t[k]});
    }
  }
  return out;
}

TEST(PushoverRun, LinearPilesGiveProportionalBlocks) {
  test::RunDir d(kInput);
  d.write_names();
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const Lines f = test::RunDir::lines("run.ou2");
  const Lines half = pile_part(f, "* COMPUTATION ON INDIVIDUAL PILE *");
  size_t second = 0;
  while (second < f.size() && f[second].find("N:    2  FACTOR :    1.0000") == std::string::npos) ++second;
  ASSERT_LT(second, f.size());
  const Lines full = pile_part(f, "* COMPUTATION ON INDIVIDUAL PILE *", second);
  const Lines total = pile_part(f, "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE");

  const auto v05 = values(half), v10 = values(full);
  ASSERT_EQ(v05.size(), v10.size());
  // Two piles: two pile-top lines of 13 values, 41 nodes of the depth and
  // 21 columns (no axial columns with user axial curves, no demand/capacity
  // ratios in a load case).
  ASSERT_EQ(v10.size(), 2u * (2 * 13 + 41 * 22));
  std::map<int, double> scale;
  for (const Value& v : v10) scale[v.kind] = std::max(scale[v.kind], std::fabs(std::atof(v.text.c_str())));
  EXPECT_GT(scale[1], 0.05);  // the piles did move
  EXPECT_GT(scale[4], 1e5);
  int compared = 0;
  for (size_t k = 0; k < v10.size(); ++k) {
    ASSERT_EQ(v05[k].kind, v10[k].kind) << k;
    const double a = std::atof(v05[k].text.c_str()), b = std::atof(v10[k].text.c_str());
    if (v10[k].kind == 0) {
      EXPECT_EQ(v05[k].text, v10[k].text) << k;
      continue;
    }
    // 1e-9 of the quantity's scale, beyond the rounding of the two printed
    // values (half a unit in the last digit of each, doubled for the half).
    const double tol = 1e-9 * scale[v10[k].kind] + 0.5 * last_digit(v10[k].text) + last_digit(v05[k].text);
    EXPECT_NEAR(b, 2.0 * a, tol) << v05[k].text << " " << v10[k].text;
    ++compared;
  }
  EXPECT_GT(compared, 1000);

  // The point at 1.0 and the total-load point solve the same load: their
  // pile blocks print the same numbers (the headings differ in indent).
  auto numbers = [](const Lines& part) {
    Lines out;
    for (const std::string& l : part)
      if (l.find('*') == std::string::npos) out.push_back(l);
    return out;
  };
  EXPECT_EQ(numbers(full), numbers(total));
  EXPECT_FALSE(numbers(total).empty());
}

// The same piles with an elastic-perfectly plastic section (nominal moment
// MN about both axes, flat beyond yield) under the rigidity iteration,
// pushed to factors 0.5, 1.0 and 2.0. On elastic subgrade the soil above a
// hinge takes what the hinge cannot, up to the capacity of the discrete
// pile: its head sits at the ground line, where the springs have no
// stiffness, and the cap turns freely (the two heads side by side carry no
// moment), so the head shear is the rise of the moment over the first
// increment, at most MN / h. A load within it is carried in full; beyond
// it a point stops at the fraction it allows, with a partial status. In the
// plane the two piles are one row of two at the origin (no torque curves):
// the same foundation under the same load.
std::string plastic_input(const std::string& mn, bool plane) {
  std::string in = kInput;
  auto swap = [&in](const std::string& from, const std::string& to) {
    const size_t at = in.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    in.replace(at, from.size(), to);
  };
  swap("1 3 0 0 0 1 1 0 0 0", plane ? "1 2 0 0 0 1 0 0 1 0" : "1 3 0 0 0 1 1 0 1 0");
  swap("5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0",
       "5.712E10 " + mn + " 0.0 29.0E6 0.0 75.4 1 " + mn + " 0.0 0");
  swap("2\n0.5\n1.0\n", "3\n0.5\n1.0\n2.0\n");
  if (!plane) return in;
  const size_t groups = in.find("PILE GROUPS\n"), props = in.find("PILE PROPERTIES");
  in.replace(groups, props - groups, "PILE GROUPS\n1\n2 2 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n");
  swap("TORSION CURVE PILE GROUPS\n0\n", "");
  const size_t torque = in.find("USER TORQUE CURVES"), mphi = in.find("MOMENT-CURVATURE SETS");
  in.erase(torque, mphi - torque);
  return in;
}

// Node lines of a pile part as column number -> value (column 0: depth).
std::vector<std::map<int, double>> node_rows(const Lines& part) {
  std::vector<std::map<int, double>> out;
  std::vector<int> cols;
  bool top = false;
  for (const std::string& l : part) {
    if (l.find('*') != std::string::npos) {
      top = l.find("PILE TOP DISP. AND REACT.") != std::string::npos;
      continue;
    }
    const auto t = tokens(l);
    if (top) {
      top = false;
    } else if (t.size() == 30 && t[0] == "29") {
      cols.clear();
      for (int c = 1; c <= 29; ++c)
        if (t[static_cast<size_t>(c)] == "1") cols.push_back(c);
    } else if (!t.empty() && t.size() == cols.size() + 1) {
      std::map<int, double> row{{0, std::atof(t[0].c_str())}};
      for (size_t k = 0; k < cols.size(); ++k) row[cols[k]] = std::atof(t[k + 1].c_str());
      out.push_back(row);
    }
  }
  return out;
}

// Where a road prints the resultant moment and shear and the hinge marker of
// the loaded direction, and how many piles one printed pile stands for (the
// plane prints its row of two once).
struct Road {
  bool plane;
  int moment, shear, hinge;
  size_t blocks;
  double per_block;
};

void plastic_hinges_keep_carrying_load(const Road& road) {
  const double factors[] = {0.5, 1.0, 2.0};
  const char* const printed[] = {"0.5000", "1.0000", "2.0000"};
  constexpr double kLoad = 20000.0;  // lb per unit factor, on the two piles
  constexpr double kH = 12.0;        // increment, in: 40 ft in 40
  // Resolution of the load steps (full step halved down to the smallest,
  // 0.01: 1/64), and the cap's balance limit, as parts of the point's load.
  constexpr double kStepResolution = 1.0 / 64.0, kBalance = 1.0e-3;
  struct Case {
    const char* mn;
    bool carried;  // some fraction of every point is carried
    bool elastic;  // no hinge at factor 0.5
  };
  for (const Case& c : {Case{"3.5E5", true, true}, Case{"2.5E5", true, true}, Case{"1.0E5", true, false},
                        Case{"1.0E2", false, false}}) {
    SCOPED_TRACE(c.mn);
    test::RunDir d(plastic_input(c.mn, road.plane));
    d.write_names();
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const double mn = std::atof(c.mn);
    const Lines cst = test::RunDir::lines("run.cst");
    // The fraction reached by each point and the total load, from its status
    // line.
    std::vector<double> reached;
    int failed = 0;
    for (const std::string& l : cst) {
      if (l.find("    1 ANALYSIS COMPLETED") == 0) reached.push_back(1.0);
      const size_t at = l.find("2 SOLUTION AT ");
      if (at != std::string::npos) reached.push_back(std::atof(l.c_str() + at + 14) / 100.0);
      failed += l.find("NOT ACHIEVED") != std::string::npos || l.find("NO CONVERGENCE") != std::string::npos;
    }
    if (!c.carried) {
      // A capacity of a few pounds: no point carries a load step, and the run
      // ends.
      EXPECT_EQ(failed, 4);
      EXPECT_TRUE(reached.empty());
      continue;
    }
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(reached.size(), 4u);  // three points and the total load
    const double capacity = 2.0 * mn / kH;
    const Lines f = test::RunDir::lines("run.ou2");
    int hinged_before = 0;
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(printed[p]);
      const double load = kLoad * factors[p];
      // In full within the capacity; else the fraction it allows, to the
      // resolution of the steps and within the balance limit.
      if (load <= capacity) {
        EXPECT_EQ(reached[p], 1.0);
      } else {
        EXPECT_LE(reached[p] * load, capacity + kBalance * load);
        EXPECT_GE(reached[p] * load, capacity - kStepResolution * load);
      }
      size_t at = 0;
      while (at < f.size() && f[at].find(std::string("FACTOR :    ") + printed[p]) == std::string::npos) ++at;
      ASSERT_LT(at, f.size());
      const auto rows = node_rows(pile_part(f, "* COMPUTATION ON INDIVIDUAL PILE *", at));
      ASSERT_EQ(rows.size(), road.blocks * 41);
      int hinged = 0;
      double mmax = 0.0, head_shear = 0.0;
      for (size_t k = 0; k < rows.size(); ++k) {
        const auto& r = rows[k];
        mmax = std::max(mmax, std::fabs(r.at(road.moment)));
        hinged += r.at(road.hinge) > 0.0;
        if (r.at(0) == 0.0) head_shear += road.per_block * r.at(road.shear);  // resultant shear at each head
      }
      // The piles carry the load reached: in full to the printed digits, a
      // part of it within the balance the step closed on.
      EXPECT_NEAR(head_shear, reached[p] * load, reached[p] == 1.0 ? 1e-3 : kBalance * load);
      // No node above the capacity beyond the solve's round-off.
      EXPECT_LE(mmax, mn * (1.0 + 1e-8));
      // The hinges appear past the elastic range and do not close again
      // while the load grows; at the capacity one node of each pile holds
      // it (the moment's rise over the first increment).
      if (p == 0 && c.elastic) { EXPECT_EQ(hinged, 0); }
      if (p > 0) { EXPECT_GE(hinged, reached[p] == 1.0 ? std::max(hinged_before, 1) : 1); }
      if (p > 0) { EXPECT_NEAR(mmax, mn, 1e-8 * mn); }
      hinged_before = hinged;
    }
  }
}

TEST(PushoverRun, PlasticHingesKeepCarryingLoad) { plastic_hinges_keep_carrying_load(Road{false, 11, 14, 28, 2, 1.0}); }

// The plane road closes its steps by the same rule: past the capacity a
// closure on the displacements alone is a runaway, not a solution.
TEST(PushoverRun, PlasticHingesKeepCarryingLoadInThePlane) {
  plastic_hinges_keep_carrying_load(Road{true, 9, 12, 28, 1, 2.0});
}

// Points pushed past the mechanism of their hinged piles (MN = 3.5E5 lb-in,
// h = 12 in): each stops at a fraction whose load lies within one smallest
// step (1/64 of the point's load) below the capacity, with the partial
// status of a state that balances, and the cap moved with the load, not
// run away. Side by side the cap turns freely and each head carries MN / h;
// in line the piles' axial couple holds the cap's rotation and each fixed
// head carries 2 MN / h (a hinge at the head and one an increment below).
// A longer pile (60 ft in 60) keeps the increment and so the capacity.
struct Mechanism {
  const char* name;
  bool plane, in_line;
  const char* pile;  // increments and length record of the pile property
  std::vector<double> factors;
  double capacity;   // lb, of the pair
};

std::string mechanism_input(const Mechanism& m) {
  std::string in = plastic_input("3.5E5", m.plane);
  auto swap = [&in](const std::string& from, const std::string& to) {
    const size_t at = in.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    in.replace(at, from.size(), to);
  };
  swap("40 40.0 1\n0.0 40.0 1", m.pile);
  std::string f = std::to_string(m.factors.size()) + "\n";
  for (double x : m.factors) f += std::to_string(x) + "\n";
  swap("3\n0.5\n1.0\n2.0\n", f);
  if (m.in_line && m.plane) {
    // Two rows of one pile, 3 ft either side of the origin.
    swap("PILE GROUPS\n1\n2 2 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n",
         "PILE GROUPS\n2\n2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 -3.0 0.0 0.0\n"
         "2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 3.0 0.0 0.0\n");
  } else if (m.in_line) {
    swap("0.0 0.0 -3.0 0.0 90.0 0.0 0.0", "0.0 -3.0 0.0 0.0 90.0 0.0 0.0");
    swap("0.0 0.0 3.0 0.0 90.0 0.0 0.0", "0.0 3.0 0.0 0.0 90.0 0.0 0.0");
  }
  return in;
}

TEST(PushoverRun, PastTheMechanismStopsBelowTheCapacity) {
  constexpr double kLoad = 20000.0, kBalance = 1.0e-3;
  const Mechanism cases[] = {
      {"side by side, 60 ft", false, false, "60 60.0 1\n0.0 60.0 1", {4.0, 8.0}, 2.0 * 3.5e5 / 12.0},
      {"in line, fixed heads", false, true, "40 40.0 1\n0.0 40.0 1", {8.0}, 4.0 * 3.5e5 / 12.0},
      {"plane, one row of two", true, false, "60 60.0 1\n0.0 60.0 1", {4.0, 8.0}, 2.0 * 3.5e5 / 12.0},
      {"plane, in line, fixed heads", true, true, "40 40.0 1\n0.0 40.0 1", {8.0}, 4.0 * 3.5e5 / 12.0},
  };
  for (const Mechanism& m : cases) {
    SCOPED_TRACE(m.name);
    test::RunDir d(mechanism_input(m));
    d.write_names();
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    std::vector<double> reached;
    int unbalanced = 0;
    for (const std::string& l : test::RunDir::lines("run.cst")) {
      const size_t at = l.find("2 SOLUTION AT ");
      if (at != std::string::npos) reached.push_back(std::atof(l.c_str() + at + 14) / 100.0);
      unbalanced += l.find("NOT ACHIEVED") != std::string::npos;
    }
    EXPECT_EQ(unbalanced, 0);
    ASSERT_EQ(reached.size(), m.factors.size());
    // The cap's lateral displacement of each point, from the second results
    // file (the space road prints six values, the plane three).
    const Lines f = test::RunDir::lines("run.ou2");
    std::vector<double> lateral;
    for (size_t i = 0; i + 1 < f.size(); ++i)
      if (f[i].find("DISPLACEMENT OF PILE CAP AT ORIGIN") != std::string::npos)
        lateral.push_back(std::atof(tokens(f[i + 1]).at(1).c_str()));
    ASSERT_GE(lateral.size(), m.factors.size());
    for (size_t p = 0; p < m.factors.size(); ++p) {
      const double load = kLoad * m.factors[p], carried = reached[p] * load;
      EXPECT_LE(carried, m.capacity + kBalance * load) << m.factors[p];
      EXPECT_GE(carried, m.capacity - load / 64.0) << m.factors[p];
      // With the load, and a few inches, not thousands: the elastic head
      // deflection at the capacity is a fraction of an inch, the hinges'
      // rotation adds a few inches at most.
      EXPECT_GT(lateral[p], 0.0) << m.factors[p];
      EXPECT_LT(lateral[p], 12.0) << m.factors[p];
    }
  }
}

}  // namespace
}  // namespace torva
