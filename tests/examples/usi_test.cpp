// The same pile group described once in US customary units and once in SI
// units must give the same second results file: every number there is in
// internal units (pounds and inches, or kilonewtons and metres), so each US
// number times the factor of its quantity is the SI number.
//
// The group is chosen so that the two descriptions are the same physics to
// far better than the tolerance: elastic pile sections, the elastic subgrade
// p-y criterion without a limit pressure (a spring k b per length, no
// empirical constant), user axial and torque curves that are straight lines
// through the origin, fixed heads, no cap resistance, no p-multipliers. The
// cap equilibrium is converged to 1e-9 relative, so the only differences left
// are rounding and the eight or nine digits the file prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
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

// One input record of values, each with its unit.
std::string rec(bool si, std::initializer_list<std::pair<double, In>> vals) {
  std::string out;
  char buf[40];
  for (const auto& [v, u] : vals) {
    std::snprintf(buf, sizeof buf, "%.17G", si ? v * in_factor(u) : v);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out + "\n";
}

// What varies between the groups of the tests below.
struct Group {
  // soft clay (nonlinear springs, a criterion with no unit-bound constant)
  // instead of elastic subgrade, and the tolerances of a careful user: 1e-7
  // on the cap movement, 1e-8 in on the pile deflections
  bool clay = false;
  // axial curves generated from the soil (t-z along the shaft, q-w at the
  // tip) instead of the user's straight line; the last 1 ft of every pile is
  // a section of the same axial and bending rigidity whose end area is
  // 0.01 in2, between 1e-4 in2 and 1e-4 m2
  bool generated = false;
  // the axial force solved along the pile on those curves (KAXVLC = 1)
  bool along = false;
  // the vertical load, lb (positive down); small enough and one pile is
  // pulled, negative and every pile is
  double vertical = 400000.0;
  // the fourth pile battered (alpha 30, beta 80, theta 15 degrees); the
  // torsion on the cap, lb-in; the clay in two layers
  bool battered = false;
  double torsion = 5.0e5;
  bool layered = false;
  // every number of the file compared, not only the cap and pile heads
  bool every = false;
  // with layered: sand below the soft clay instead of a stiffer clay, and
  // the boundary's depth (ft): 15 lies on node 16, 15.3 between nodes
  bool sand_below = false;
  double boundary = 15.0;
};

// Four fixed-head vertical steel pipe piles, 40 ft long, in elastic subgrade
// or soft clay, under one load case with vertical, lateral, moment and
// torsion loads applied off the origin and one combination of it, with both
// envelopes.
std::string group_input(bool si, const Group& grp = Group{}) {
  const bool clay = grp.clay;
  using P = std::pair<double, In>;
  const In F = In::kFoot, N = In::kNone;
  std::string t;
  t += "FOUR-PILE GROUP UNDER VERTICAL, LATERAL, MOMENT AND TORSION LOADS\n";
  t += "SAME GROUP IN TWO UNIT SYSTEMS\n";
  t += "OPTIONS\n";
  // units, 3-D, no cap resistance, user axial and torque curves, curves
  // generated from the soil when asked, hold the curve end loads; nothing else.
  t += std::string(si ? "2" : "1") + " 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 " +
       (grp.generated ? "1" : "0") + " 1 0 0 0 0 0\n";
  t += "PILE CAP\n";
  t += rec(si, {P{12.0, F}, P{12.0, F}, P{4.0, F}, P{0.0, F}, P{0.0, N}, P{0, N}});
  t += "LOAD CASES\n";
  t += "1 1 1 5 0\n";
  t += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  t += "0 0 0 1 0 100 100\n";
  // relative cap tolerance 1e-9; pile deflection tolerance 1e-8 in
  t += rec(si, {P{clay ? 1.0e-7 : 1.0e-9, N}, P{1.0e-8, In::kIn}, P{1.0, N}, P{0.01, N}});
  t += "VERTICAL, LATERAL, MOMENT AND TORSION\n";
  t += "1 0 0 0 0 0 0 0\n";
  t += std::string("2 5 1.0 0 0.0 0.0 ") + (grp.along ? "1" : "0") + " 0 0 0 0\n";
  t += "0\n";
  t += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  t += "1\n";
  // vertical, horizontal Y, moment Z, horizontal Z, moment Y, moment X, at X, Y, Z
  t += rec(si, {P{grp.vertical, In::kLb}, P{30000.0, In::kLb}, P{2.0e6, In::kLbIn}, P{15000.0, In::kLb},
                P{-1.0e6, In::kLbIn}, P{grp.torsion, In::kLbIn}, P{-2.0, F}, P{0.5, F}, P{-0.25, F}});
  t += "0\n0\n0\n0\n";
  // the case times 1.2 as a combination, whose effects tables add the
  // demand/capacity ratios, and the combination envelope
  t += "LOAD COMBINATIONS\n1 1 1 5 0\n";
  t += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  t += "0 0 0 1 0 100 100\n";
  t += rec(si, {P{clay ? 1.0e-7 : 1.0e-9, N}, P{1.0e-8, In::kIn}, P{1.0, N}, P{0.01, N}});
  t += "CASE TIMES 1.2\n";
  t += "1.0 1.0 1\n";
  t += std::string("2 5 0 0.0 0.0 ") + (grp.along ? "1" : "0") + " 0 0\n";
  t += "0\n";
  t += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  t += "1\n1 1.2\n";
  t += "DISTRIBUTED LOAD SETS\n0\n";
  t += "SOIL MOVEMENT SETS\n0\n";
  t += "PILE GROUPS\n4\n";
  const double yz[4][2] = {{-3.0, -3.0}, {3.0, -3.0}, {-3.0, 3.0}, {3.5, 3.25}};
  for (const auto& p : yz) {
    // fixed heads; the user's axial curve or generated curve 1; the user's torque curve
    t += grp.generated ? "2 2 1 0 0 1 0 0 1 0\n" : "2 2 1 0 1 1 0 0 0 0\n";
    t += "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
    const bool bat = grp.battered && &p == &yz[3];
    t += rec(si, {P{0.0, F}, P{p[0], F}, P{p[1], F}, P{bat ? 30.0 : 0.0, N}, P{bat ? 80.0 : 90.0, N},
                  P{bat ? 15.0 : 0.0, N}, P{0.0, F}});
  }
  t += std::string("PILE PROPERTIES\n1\n1 ") + (grp.generated ? "2" : "1") + "\n";
  t += rec(si, {P{40, N}, P{40.0, F}, P{1, N}});
  if (grp.generated) {
    t += rec(si, {P{0.0, F}, P{39.0, F}, P{1, N}});
    t += rec(si, {P{39.0, F}, P{40.0, F}, P{2, N}});
  } else {
    t += rec(si, {P{0.0, F}, P{40.0, F}, P{1, N}});
  }
  // The pipe; for the generated curves also its last foot with an end area
  // of 0.01 in2, whose modulus and moments of inertia keep EA and EI.
  const double shrink = 36.9 / 0.01;
  t += std::string("CROSS SECTIONS\n") + (grp.generated ? "2" : "1") + "\n";
  for (int s = 1; s <= (grp.generated ? 2 : 1); ++s) {
    const double k = s == 1 ? 1.0 : shrink;
    t += std::to_string(s) + " 0 0 0\n'PIPE 24 X 0.5'\n";
    t += rec(si, {P{24.0, In::kInSec}, P{23.0, In::kInSec}, P{0, N}, P{0, N}, P{0, N}, P{0, N},
                  P{0, N}, P{0, N}});
    // G, A, Iz, Iy, -, GJ, Mn, Vn, E, -, perimeter, switch, Mn about y, Vn about y, taper
    t += rec(si, {P{11.2e6, In::kPsi}, P{36.9 / k, In::kIn2Sec}, P{2550.0 / k, In::kIn4Sec},
                  P{2550.0 / k, In::kIn4Sec}, P{0.0, N}, P{5.712e10, In::kLbIn2}, P{9.0e6, In::kLbIn},
                  P{2.0e5, In::kLb}, P{29.0e6 * k, In::kPsi}, P{0.0, N}, P{75.4, In::kInSec}, P{0, N},
                  P{9.0e6, In::kLbIn}, P{2.0e5, In::kLb}, P{0, N}});
    t += "0 0 0.5 0 0 0\n";  // the wall thickness is not used by an elastic section
    t += "'NONE'\n";
  }
  if (clay && grp.layered) {
    // two soft clays: 500 lb/ft2 (just above the soft-clay cut-off of the
    // side friction) growing to 700 over the first 15 ft, E50 0.02; 800
    // growing to 900 below, E50 0.01. The interface lies on node 16 of
    // every vertical pile, exactly in inches, within round-off in metres.
    // With sand_below, sand (phi 34 to 36 degrees, k 90 lb/in3) below
    // the first clay: the node on the interface is then shared by two soils
    // of different codes.
    t += "SOIL LAYERS\n2\n1 1\n";
    t += rec(si, {P{0.0, F}, P{grp.boundary, F}});
    t += "2 9\n";
    for (double c : {500.0, 700.0})
      t += rec(si, {P{50.0, In::kPcf}, P{c, In::kPsf}, P{0.0, N}, P{0.0, N}, P{0.0, N}, P{0.02, N},
                    P{0.0, N}, P{0.0, N}, P{0.0, N}});
    t += grp.sand_below ? "2 4\n" : "2 1\n";
    t += rec(si, {P{grp.boundary, F}, P{100.0, F}});
    t += "2 9\n";
    if (grp.sand_below) {
      for (double phi : {34.0, 36.0})
        t += rec(si, {P{60.0, In::kPcf}, P{0.0, N}, P{phi, N}, P{90.0, In::kPci}, P{0.0, N}, P{0.0, N},
                      P{0.0, N}, P{0.0, N}, P{0.0, N}});
    } else {
      for (double c : {800.0, 900.0})
        t += rec(si, {P{55.0, In::kPcf}, P{c, In::kPsf}, P{0.0, N}, P{0.0, N}, P{0.0, N}, P{0.01, N},
                      P{0.0, N}, P{0.0, N}, P{0.0, N}});
    }
  } else if (clay) {
    // soft clay, cohesion 600 lb/ft2 at the top growing to 900, E50 0.01
    t += "SOIL LAYERS\n1\n1 1\n";
    t += rec(si, {P{0.0, F}, P{100.0, F}});
    t += "2 9\n";
    for (double c : {600.0, 900.0})
      t += rec(si, {P{50.0, In::kPcf}, P{c, In::kPsf}, P{0.0, N}, P{0.0, N}, P{0.0, N}, P{0.01, N},
                    P{0.0, N}, P{0.0, N}, P{0.0, N}});
  } else {
    t += "SOIL LAYERS\n1\n1 12\n";
    t += rec(si, {P{0.0, F}, P{100.0, F}});
    t += "2 9\n";
    // unit weight, no limit pressure, k = 200 lb/in3 growing to 300 at depth
    for (double k : {200.0, 300.0})
      t += rec(si, {P{110.0, In::kPcf}, P{0.0, N}, P{0.0, N}, P{k, In::kPci}, P{0.0, N}, P{0.0, N},
                    P{0.0, N}, P{0.0, N}, P{0.0, N}});
  }
  t += grp.generated ? "AXIAL CURVE PILE GROUPS\n1\n1\n" : "AXIAL CURVE PILE GROUPS\n0\n";
  t += "TORSION CURVE PILE GROUPS\n0\n";
  // straight lines through the origin: 2e6 lb/in axially, 2e7 lb-in/rad in torsion
  t += "USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n";
  for (double s : {-1.0, 0.0, 1.0}) t += rec(si, {P{s * 4.0e6, In::kLb}, P{s * 2.0, In::kIn}});
  t += "USER TORQUE-ROTATION CURVES\n1\n1 3\n";
  for (double s : {-1.0, 0.0, 1.0}) t += rec(si, {P{s * 2.0e6, In::kLbIn}, P{s * 0.1, N}});
  t += "MOMENT-CURVATURE SETS\n0\n";
  t += "MOMENT-CURVATURE FAMILY 1\n0\n";
  t += "MOMENT-CURVATURE FAMILY 2\n0\n";
  return t;
}

// ---------------------------------------------------------------------------
// Reading the second results file: every line becomes its text (numbers
// replaced by '#') and its numbers, each tagged with its quantity from the
// record it belongs to.

// Quantities of the internal units and their US -> SI factors.
enum class Q { kNone, kLen, kRot, kForce, kMoment, kStress, kForcePerLen, kRigidity };

double q_factor(Q q) {
  switch (q) {
    case Q::kNone: return 1.0;
    case Q::kLen: return kInM;
    case Q::kRot: return 1.0;
    case Q::kForce: return kLbfKN;
    case Q::kMoment: return kLbfKN * kInM;
    case Q::kStress: return kLbfKN / (kInM * kInM);
    case Q::kForcePerLen: return kLbfKN / kInM;
    case Q::kRigidity: return kLbfKN * kInM * kInM;
  }
  return 1.0;
}

const char* q_name(Q q) {
  static const char* const names[] = {"none",   "length", "rotation",     "force",
                                      "moment", "stress", "force/length", "EI"};
  return names[static_cast<int>(q)];
}

// Quantity of each of the 29 result columns along a pile.
Q column_quantity(int c) {
  if (c <= 8) return Q::kLen;           // displacements, pile and global axes
  if (c <= 11) return Q::kMoment;       // bending moment
  if (c <= 14) return Q::kForce;        // shear
  if (c <= 17) return Q::kForcePerLen;  // soil reaction
  if (c == 18) return Q::kForce;        // axial force
  if (c == 19) return Q::kStress;       // total stress
  if (c <= 21) return Q::kRigidity;     // flexural rigidity
  if (c <= 23) return Q::kForcePerLen;  // distributed load
  if (c <= 25) return Q::kNone;         // demand/capacity ratios
  if (c <= 27) return Q::kRot;          // rotations
  return Q::kNone;                      // plastic hinge marks
}

struct Number {
  double v;
  Q q;
  std::string group;  // numbers of one group share the absolute floor
  int line;           // 1-based line of the file
};

struct Parsed {
  std::vector<std::string> text;  // one per line, numbers as '#'
  std::vector<Number> nums;
  std::vector<std::string> errors;  // lines whose numbers do not fit their record
};

bool as_number(const std::string& tok, double& v) {
  double half_ulp = 0.0;
  return test::report_number(tok, v, half_ulp);
}

Parsed parse_second_results(const std::vector<std::string>& lines) {
  enum class Mode { kNone, kCapLoad, kCapDisp, kPileTop, kPassive, kEffFlags, kEffNodes };
  const std::vector<Q> cap_load = {Q::kForce,  Q::kForce,  Q::kForce,
                                   Q::kMoment, Q::kMoment, Q::kMoment};
  const std::vector<Q> cap_disp = {Q::kLen, Q::kLen, Q::kLen, Q::kRot, Q::kRot, Q::kRot};
  std::vector<Q> pile_top = cap_disp;
  pile_top.insert(pile_top.end(), cap_load.begin(), cap_load.end());
  pile_top.push_back(Q::kStress);
  const std::vector<Q> passive = {Q::kForce, Q::kForce, Q::kLen};

  Parsed p;
  Mode mode = Mode::kNone;
  std::vector<int> eff_cols;  // active columns of the current effects table
  int table = 0;              // effects tables seen so far
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const int ln = static_cast<int>(i) + 1;
    std::istringstream in(l);
    std::string tok, text;
    std::vector<double> vals;
    bool has_text = false;
    while (in >> tok) {
      double v = 0.0;
      if (as_number(tok, v)) {
        vals.push_back(v);
        text += " #";
      } else {
        has_text = true;
        text += " " + tok;
      }
    }
    p.text.push_back(text);

    if (has_text) {
      // A heading chooses the record layout of the numeric lines after it;
      // numbers on a text line are counters and labels (case, pile, version).
      if (l.find("EQUIVALENT CONCENTRATED LOAD AT ORIGIN") != std::string::npos)
        mode = Mode::kCapLoad;
      else if (l.find("DISPLACEMENT OF PILE CAP AT ORIGIN") != std::string::npos)
        mode = Mode::kCapDisp;
      else if (l.find("PILE TOP DISP. AND REACT.") != std::string::npos)
        mode = Mode::kPileTop;
      else if (l.find("PASSIVE RESISTANCE IN PILE CAP") != std::string::npos)
        mode = Mode::kPassive;
      else if (l.find("EFFECTS FOR LATERALLY LOADED PILE") != std::string::npos)
        mode = Mode::kEffFlags;
      else
        mode = Mode::kNone;
      for (double v : vals) p.nums.push_back({v, Q::kNone, "label", ln});
      continue;
    }
    if (vals.empty()) continue;

    auto take = [&](const std::vector<Q>& layout, const std::string& what) {
      if (vals.size() != layout.size()) {
        p.errors.push_back("line " + std::to_string(ln) + ": " + std::to_string(vals.size()) +
                           " numbers where the " + what + " record has " +
                           std::to_string(layout.size()));
        for (double v : vals) p.nums.push_back({v, Q::kNone, "unknown", ln});
        return;
      }
      for (size_t k = 0; k < vals.size(); ++k)
        p.nums.push_back({vals[k], layout[k], what + "/" + q_name(layout[k]), ln});
    };
    switch (mode) {
      case Mode::kCapLoad:
        take(cap_load, "cap load");
        mode = Mode::kNone;
        break;
      case Mode::kCapDisp:
        take(cap_disp, "cap displacement");
        mode = Mode::kNone;
        break;
      case Mode::kPileTop:
        take(pile_top, "pile top");
        mode = Mode::kNone;
        break;
      case Mode::kPassive:
        take(passive, "passive resistance");
        mode = Mode::kNone;
        break;
      case Mode::kEffFlags: {
        // the column count, then one flag per column
        const std::vector<Q> flags(30, Q::kNone);
        take(flags, "column flags");
        eff_cols.clear();
        for (size_t c = 1; c < vals.size() && c <= 29; ++c)
          if (vals[c] == 1.0) eff_cols.push_back(static_cast<int>(c));
        ++table;
        mode = Mode::kEffNodes;
        break;
      }
      case Mode::kEffNodes: {
        // depth, then the active columns; each column of each table has its
        // own floor, for values that pass through zero along the pile
        if (vals.size() != eff_cols.size() + 1) {
          take(std::vector<Q>(eff_cols.size() + 1, Q::kNone), "effects node");
          break;
        }
        const std::string g = "effects " + std::to_string(table) + " col ";
        p.nums.push_back({vals[0], Q::kLen, g + "depth", ln});
        for (size_t k = 0; k < eff_cols.size(); ++k)
          p.nums.push_back(
              {vals[k + 1], column_quantity(eff_cols[k]), g + std::to_string(eff_cols[k]), ln});
        break;
      }
      case Mode::kNone:
        for (double v : vals) p.nums.push_back({v, Q::kNone, "unlabelled", ln});
        break;
    }
  }
  return p;
}

// Runs one input in a throw-away folder; the second results file without the
// clock line.
std::vector<std::string> second_results(const std::string& input, int32_t& status) {
  test::RunDir d(input);
  d.write_names();
  status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  std::vector<std::string> kept;
  for (const std::string& l : test::RunDir::lines("run.ou2"))
    if (l.find("Date:") == std::string::npos) kept.push_back(l);
  return kept;
}

// The flag line of an effects table with the given columns active.
std::string flags_line(const std::vector<int>& active) {
  std::string l = "        29";
  for (int c = 1; c <= 29; ++c)
    l += std::find(active.begin(), active.end(), c) != active.end() ? "    1" : "    0";
  return l;
}

// The records of the second results file that the comparison knows by their
// layout, and their quantities.
TEST(UsSiSecondResults, LayoutParserTagsEachNumberWithItsQuantity) {
  const std::vector<std::string> lines = {
      "LOAD CASE :     1",
      "     * TABLE L *   COMPUTATION ON PILE CAP",
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "   1.00000000E+05       2.0       -3.0        4.0     5.0   6.0     ",
      "* DISPLACEMENT OF PILE CAP AT ORIGIN *",
      "   1.0 2.0 3.0 4.0 5.0 0.12345678-100",
      "* PILE GROUP *     2",
      "       * PILE TOP DISP. AND REACT. GLOBAL",
      " 1 2 3 4 5 6 7 8 9 10 11 12 13",
      "        * EFFECTS FOR LATERALLY LOADED PILE *   ",
      flags_line({2, 9, 15, 19, 20, 22, 27}),
      "  1.2000000E+01  1.0  2.0  3.0  4.0  5.0  6.0  7.0",
      "* PASSIVE RESISTANCE IN PILE CAP *",
      "  1.0 2.0",
  };
  const Parsed p = parse_second_results(lines);
  std::vector<Q> got;
  for (const Number& n : p.nums) got.push_back(n.q);
  const std::vector<Q> want = {
      Q::kNone,                                                             // case number
      Q::kForce, Q::kForce, Q::kForce, Q::kMoment, Q::kMoment, Q::kMoment,  // cap load
      Q::kLen,   Q::kLen,   Q::kLen,   Q::kRot,    Q::kRot,    Q::kRot,     // cap displacement
      Q::kNone,                                                             // pile number
      Q::kLen,   Q::kLen,   Q::kLen,   Q::kRot,    Q::kRot,    Q::kRot,     // pile top
      Q::kForce, Q::kForce, Q::kForce, Q::kMoment, Q::kMoment, Q::kMoment, Q::kStress,
  };
  ASSERT_GE(got.size(), want.size() + 30 + 7);
  for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << "number " << k;
  // flags: columns 2, 9, 15, 19, 20, 22 and 27 active
  const std::vector<Q> node = {Q::kLen,    Q::kLen,      Q::kMoment,      Q::kForcePerLen,
                               Q::kStress, Q::kRigidity, Q::kForcePerLen, Q::kRot};
  for (size_t k = 0; k < node.size(); ++k)
    EXPECT_EQ(got[want.size() + 30 + k], node[k]) << "node value " << k;
  EXPECT_NEAR(p.nums[12].v, 0.12345678e-100, 1e-110);
  EXPECT_EQ(p.nums[1].v, 1.0e5);
  // the passive-resistance line is one number short of its record
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_NE(p.errors[0].find("line 14"), std::string::npos) << p.errors[0];
  EXPECT_EQ(p.text[3], " # # # # # #");
  EXPECT_EQ(p.text[6], " * PILE GROUP * #");
}

// Every difference between the US and the SI second results files: a line
// whose text differs, a number that does not fit its record, a different
// count, and a US number that, converted to SI by its quantity, differs from
// the SI number by more than 1e-6 relative. Numbers that pass near zero (a
// moment changing sign along the pile) are held instead to an absolute floor
// of 1e-8 times the largest value of their group: the cap is converged to
// 1e-9 relative, so every value carries an error of about that fraction of
// the largest value of its kind. At most ten differences of each sort.
std::vector<std::string> differences(const std::vector<std::string>& us,
                                     const std::vector<std::string>& si) {
  std::vector<std::string> out;
  const Parsed pu = parse_second_results(us);
  const Parsed ps = parse_second_results(si);
  for (const std::string& e : pu.errors) out.push_back("US " + e);
  for (const std::string& e : ps.errors) out.push_back("SI " + e);

  if (pu.text.size() != ps.text.size())
    out.push_back("US file has " + std::to_string(pu.text.size()) + " lines, SI file " +
                  std::to_string(ps.text.size()));
  int text_diffs = 0;
  for (size_t i = 0; i < std::min(pu.text.size(), ps.text.size()) && text_diffs < 10; ++i)
    if (pu.text[i] != ps.text[i]) {
      ++text_diffs;
      out.push_back("line " + std::to_string(i + 1) + ": US '" + us[i] + "' vs SI '" + si[i] + "'");
    }

  if (pu.nums.size() != ps.nums.size()) {
    out.push_back("US file has " + std::to_string(pu.nums.size()) + " numbers, SI file " +
                  std::to_string(ps.nums.size()));
    return out;
  }
  std::map<std::string, double> largest;  // per group, in SI units
  for (const Number& n : ps.nums) largest[n.group] = std::max(largest[n.group], std::fabs(n.v));
  int bad = 0;
  for (size_t k = 0; k < pu.nums.size() && bad < 10; ++k) {
    const Number& a = pu.nums[k];
    const Number& b = ps.nums[k];
    const double conv = a.v * q_factor(a.q);
    const double tol = 1e-6 * std::max(std::fabs(conv), std::fabs(b.v)) + 1e-8 * largest[b.group];
    if (a.q != b.q || !(std::fabs(conv - b.v) <= tol)) {
      ++bad;
      char buf[200];
      std::snprintf(buf, sizeof buf, "line %d (%s): US %.9g -> %.9g SI, the SI file has %.9g",
                    a.line, a.group.c_str(), a.v, conv, b.v);
      out.push_back(buf);
    }
  }
  return out;
}

// The comparison itself: a US and an SI file that agree, and one fault of
// each sort it must find.
TEST(UsSiSecondResults, ComparisonFindsEachSortOfDifference) {
  const std::vector<std::string> us = {
      "LOAD CASE :     1",
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "   1.00000000E+05   2.0E+03   0.0  1.0E+06  -2.0E+05  1.0E-20",
      "* PILE TOP DISP. AND REACT. GLOBAL",
      " 1.0 2.0 -1.0 1.0E-3 0.0 2.0E-4 1.0E+04 1.0 1.0 1.0 1.0 1.0 1.0E+03",
  };
  // by hand: 1e5 lb = 444.82216152605 kN; 2e3 lb = 8.896443230521 kN;
  // 1e6 lb-in = 112.98482902761670 kN-m; 2e5 lb-in = 22.596965805523340 kN-m;
  // 1 in = 0.0254 m; 1e4 lb = 44.482216152605 kN; 1 lb-in = 1.1298482902761670E-4 kN-m;
  // 1e3 psi = 6894.757293168361 kN/m2. The 1.0E-20 moment is noise below the floor.
  const std::vector<std::string> si = {
      "LOAD CASE :     1",
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "   444.822162   8.89644323   0.0  112.984829  -22.5969658  3.0E-12",
      "* PILE TOP DISP. AND REACT. GLOBAL",
      " 0.0254 0.0508 -0.0254 1.0E-3 0.0 2.0E-4 44.4822162 4.44822162E-3 4.44822162E-3"
      " 1.12984829E-4 1.12984829E-4 1.12984829E-4 6894.75729",
  };
  EXPECT_TRUE(differences(us, si).empty()) << differences(us, si).front();

  struct Case {
    const char* what;
    size_t line;
    std::string si_line;
    const char* found;
  };
  const Case cases[] = {
      {"force left in pounds", 2, "   1.0E+05   8.89644323   0.0  112.984829  -22.5969658  0.0",
       "cap load/force"},
      {"moment scaled as a force", 2,
       "   444.822162   8.89644323   0.0  4448.22162  -22.5969658  0.0", "cap load/moment"},
      {"length 2e-6 off", 4,
       " 0.0254 0.05080011 -0.0254 1.0E-3 0.0 2.0E-4 44.4822162 4.44822162E-3 4.44822162E-3"
       " 1.12984829E-4 1.12984829E-4 1.12984829E-4 6894.75729",
       "pile top/length"},
      {"stress in psi", 4,
       " 0.0254 0.0508 -0.0254 1.0E-3 0.0 2.0E-4 44.4822162 4.44822162E-3 4.44822162E-3"
       " 1.12984829E-4 1.12984829E-4 1.12984829E-4 1000.0",
       "pile top/stress"},
      {"one number short", 4, " 0.0254 0.0508 -0.0254", "numbers where the pile top record"},
      {"other text", 0, "LOAD COMB. :     1", "line 1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> bad = si;
    bad[c.line] = c.si_line;
    const std::vector<std::string> d = differences(us, bad);
    ASSERT_FALSE(d.empty()) << c.what;
    EXPECT_NE(d.front().find(c.found), std::string::npos) << c.what << ": " << d.front();
  }
  // a line more on one side
  std::vector<std::string> longer = si;
  longer.push_back("  1.0");
  EXPECT_FALSE(differences(us, longer).empty());
}

// The same group in US and SI units: the second results files have the same
// text, the same count of numbers, and the same numbers after conversion.
TEST(UsSiSecondResults, SameGroupInUsAndSiUnitsGivesTheSameNumbers) {
  int32_t st_us = -1, st_si = -1;
  const std::vector<std::string> us = second_results(group_input(false), st_us);
  const std::vector<std::string> si = second_results(group_input(true), st_si);
  ASSERT_EQ(st_us, 0);
  ASSERT_EQ(st_si, 0);
  // the run reached the analysis of the case
  EXPECT_NE(std::find(us.begin(), us.end(), "LOAD CASE :     1"), us.end());
  for (const std::string& d : differences(us, si)) ADD_FAILURE() << d;
}

// The same group on soft clay, solved to the tolerances a careful user
// gives: every printed cap displacement and pile-head value of the US run,
// converted, is the SI run's within 2e-5 relative (values below a
// thousandth of the largest of their kind, such as a rotation about an
// unloaded axis, within 2e-5 of that thousandth). The cap closes to 1e-7 of its
// movement and the piles to 1e-8 in, so both runs stand within about 1e-7
// of the one exact solution of the discrete model; a slow closure that stops
// short of it shows as a difference between the two. On axial curves
// generated from the soil every threshold of the curves, of a pulled tip and
// of the axial solution along the pile must be the same length, area, force
// or stress in both systems: a light vertical load pulls one pile (the tip
// area it then takes in place of its own 0.01 in2, and the ground-line
// node's overburden depth); an uplift of 60 kips pulls every pile hard
// enough that an element's shortening passes the closure of its movement,
// in the pile-head curve and in the solution along the pile.
TEST(UsSiSecondResults, SoftClayGroupAgreesAtTightTolerances) {
  struct Case {
    const char* what;
    Group grp;
  };
  const Case cases[] = {
      {"user axial curves", {true, false, false, 400000.0}},
      {"generated axial curves, one pile pulled", {true, true, false, 5000.0}},
      {"generated axial curves, the group pulled", {true, true, false, -60000.0}},
      {"generated axial curves solved along the piles, the group pulled", {true, true, true, -60000.0}},
      {"a battered pile in two clays, user torque curves, the cap twisting",
       {true, false, false, 400000.0, true, 2.0e6, true, true}},
      {"a battered pile in two clays on generated axial curves, the cap twisting",
       {true, true, false, 400000.0, true, 2.0e6, true, true}},
      {"soft clay over sand split on a node, generated axial curves solved along the piles",
       {true, true, true, 400000.0, false, 5.0e5, true, true, true, 15.0}},
      {"soft clay over sand split between nodes, generated axial curves solved along the piles",
       {true, true, true, 400000.0, false, 5.0e5, true, true, true, 15.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t st_us = -1, st_si = -1;
    const std::vector<std::string> us = second_results(group_input(false, c.grp), st_us);
    const std::vector<std::string> si = second_results(group_input(true, c.grp), st_si);
    ASSERT_EQ(st_us, 0);
    ASSERT_EQ(st_si, 0);
    const Parsed pu = parse_second_results(us);
    const Parsed ps = parse_second_results(si);
    ASSERT_EQ(pu.nums.size(), ps.nums.size());
    std::map<std::string, double> largest;
    for (const Number& n : ps.nums) largest[n.group] = std::max(largest[n.group], std::fabs(n.v));
    int compared = 0, pulled = 0, pushed = 0;
    double worst = 0.0;
    for (size_t k = 0; k < pu.nums.size(); ++k) {
      const Number& a = pu.nums[k];
      const Number& b = ps.nums[k];
      if (b.group == "label") continue;
      if (!c.grp.every && b.group.rfind("cap displacement", 0) != 0 &&
          b.group.rfind("pile top", 0) != 0)
        continue;
      ++compared;
      const double conv = a.v * q_factor(a.q);
      const double scale =
          std::max(std::max(std::fabs(conv), std::fabs(b.v)), 1e-3 * largest[b.group]);
      worst = std::max(worst, std::fabs(conv - b.v) / scale);
      EXPECT_LE(std::fabs(conv - b.v), 2e-5 * scale)
          << "line " << a.line << " (" << a.group << "): US " << a.v << " -> " << conv
          << " SI, the SI file has " << b.v;
    }
    // the pile-head axial forces (the seventh value of a pile-top record)
    for (size_t k = 0; k + 12 < pu.nums.size(); ++k)
      if (pu.nums[k].group == "pile top/length" &&
          (k == 0 || pu.nums[k - 1].group.rfind("pile top", 0) != 0)) {
        (pu.nums[k + 6].v < 0.0 ? pulled : pushed) += 1;
      }
    // the cap of the case and the combination, and four pile heads of each
    EXPECT_GE(compared, 2 * (6 + 4 * 13));
    if (c.grp.generated && c.grp.vertical < 1.0e5) { EXPECT_GT(pulled, 0) << "no pile is pulled"; }
    if (c.grp.vertical > 0.0) { EXPECT_GT(pushed, 0); }
    char worst_text[16];
    std::snprintf(worst_text, sizeof worst_text, "%.3g", worst);
    RecordProperty(std::string("worst relative difference, ") + c.what, worst_text);
  }
}

}  // namespace
}  // namespace torva
