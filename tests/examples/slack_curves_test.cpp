// Groups whose pile curves start slack (tests/runs/user_axial_slack and
// user_py_gap): no stiffness at rest along the slack freedom, every case
// solved, against the values worked by hand or approached by curves with a
// vanishing slope over the slack.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {
namespace slack {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<double> numbers(const std::string& l) {
  std::istringstream in(l);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// Every point of the run in the current folder: the cap's displacement at
// the origin (X, Y, Z, then the rotations), as run.out prints it.
std::vector<std::vector<double>> cap_displacements() {
  const std::vector<std::string> out = test::RunDir::lines("run.out");
  std::vector<std::vector<double>> points;
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i].find("VERTICAL ,IN      HORIZONTAL Y,IN") == std::string::npos) continue;
    std::vector<double> d = numbers(out[i + 1]);
    size_t k = i + 2;
    while (k < out.size() && out[k].find("ANGLE ROT. X,RAD") == std::string::npos) ++k;
    if (k + 1 >= out.size()) break;
    for (double r : numbers(out[k + 1])) d.push_back(r);
    if (d.size() == 6) points.push_back(d);
  }
  return points;
}

// The run's input with each text FROM (which must be there, every time it
// is) replaced by TO.
std::string edited(const char* run, const std::string& from = "", const std::string& to = "") {
  std::string input = slurp(std::string(TORVA_SOURCE_DIR) + "/tests/runs/" + run + "/" + run + ".inp");
  EXPECT_FALSE(input.empty());
  if (from.empty()) return input;
  int n = 0;
  for (size_t k = input.find(from); k != std::string::npos; k = input.find(from, k + to.size()), ++n)
    input.replace(k, from.size(), to);
  EXPECT_GT(n, 0) << from;
  return input;
}

// The cap's displacements of every point of RUN's input, with FROM replaced
// by TO (as edited), run to completion (exit 0).
std::vector<std::vector<double>> solved(const char* run, const std::string& from = "",
                                        const std::string& to = "") {
  test::RunDir d(edited(run, from, to));
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  return cap_displacements();
}

// The user axial curve has no force over +-0.05 in and 180,000 lb at
// 0.3 in: 400 kip on four piles settles the cap 0.05 + 0.25 x 100/180 =
// 0.18889 in in every case (the lateral loads and the moment share the
// piles' forces out unevenly, all on the straight branch), and each pile
// head settles 0.05 + 0.25 F / 180 kip under its own force F.
TEST(SlackCurves, AxialSlackSettlesOnTheBranchPastIt) {
  test::RunDir d(edited("user_axial_slack"));
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::vector<std::vector<double>> points = cap_displacements();
  ASSERT_EQ(points.size(), 3u);
  for (const std::vector<double>& p : points) EXPECT_NEAR(p[0], 0.05 + 0.25 * 100.0 / 180.0, 0.6e-5);
  // Pile-top rows in global axes: displacements, then forces (kip).
  const std::vector<std::string> out = test::RunDir::lines("run.out");
  int piles = 0;
  for (size_t i = 0; i + 3 < out.size(); ++i) {
    if (out[i].find("DISP. X,IN   DISP. Y,IN") == std::string::npos) continue;
    const std::vector<double> u = numbers(out[i + 1]), f = numbers(out[i + 4]);
    if (u.size() != 6 || f.size() != 6) continue;
    // Four digits of the settlement, five of the force.
    EXPECT_NEAR(u[0], 0.05 + 0.25 * f[0] / 180.0, 0.6e-4) << "force " << f[0];
    ++piles;
  }
  EXPECT_GE(piles, 12);
}

// The same curve under one pile in the plane: 100 kip settles it 0.18889 in
// with a lateral load of 1 kip and without; 10 kip along the plane alone
// leaves it at rest axially.
// The plane's settlement of every point of user_axial_slack_plane's input,
// with FROM replaced by TO, run to completion.
std::vector<double> plane_settlements(const std::string& from = "", const std::string& to = "",
                                      const char* run = "user_axial_slack_plane") {
  test::RunDir d(edited(run, from, to));
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  std::vector<double> settled;
  const std::vector<std::string> out = test::RunDir::lines("run.out");
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i].find("VERTICAL,IN      HORIZONTAL,IN") != std::string::npos) {
      const std::vector<double> v = numbers(out[i + 1]);
      if (v.size() == 3) settled.push_back(v[0]);
    }
  return settled;
}

TEST(SlackCurves, AxialSlackInThePlane) {
  const std::vector<double> settled = plane_settlements();
  ASSERT_EQ(settled.size(), 3u);
  EXPECT_NEAR(settled[0], 0.05 + 0.25 * 100.0 / 180.0, 0.6e-5);
  EXPECT_NEAR(settled[1], 0.05 + 0.25 * 100.0 / 180.0, 0.6e-5);
  EXPECT_EQ(settled[2], 0.0);
}

// The user p-y curves have no resistance over the first 0.1 in. The cap's
// displacement of every case is the limit of the same group whose curves
// rise over the gap to a small resistance at 0.1 in: 0.5, 0.05 and
// 0.005 lb/in move case 1's lateral displacement by 1.0E-3, 1.3E-4 and
// 1E-5 in, in proportion to the slope, so that 0.005 lb/in lies within
// 2E-5 in of the limit.
TEST(SlackCurves, GapSolvesToTheLimitOfAVanishingSlope) {
  const std::vector<std::vector<double>> gap = solved("user_py_gap"),
                                         slope = solved("user_py_gap", "\n0.1 0.0\n", "\n0.1 0.005\n");
  ASSERT_EQ(gap.size(), 3u);
  ASSERT_EQ(slope.size(), 3u);
  for (size_t c = 0; c < 3; ++c) {
    SCOPED_TRACE("case " + std::to_string(c + 1));
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(gap[c][i], slope[c][i], 3e-5) << "translation " << i;
    for (size_t i = 3; i < 6; ++i) EXPECT_NEAR(gap[c][i], slope[c][i], 1e-7) << "rotation " << i;
  }
  // HY 40 kip moves the cap along Y, not through the gap.
  EXPECT_GT(gap[0][1], 0.1);
}

// The slack group under vertical loads from 400 kip down to 400 lb (and 4
// kip at a first step of 0.1): each settles 0.05 + 0.25 (V/4) / 180 kip by
// hand, the head on the straight branch past the slack. A light load
// crosses the slack in one carried move instead of creeping across it. The
// same group typed with -1E-4 lb at -0.05 in and 1E-4 lb at 0.05 in (below
// 1E-5 of 150 and 180 kip beyond) has a slack too, and settles as the
// exact zero does, within 1E-5 in.
TEST(SlackCurves, SlackSettlesByHandAtAnyLoad) {
  const std::pair<const char*, double> runs[] = {{"slack_group_loads", 0.6e-5}, {"slack_tiny_slope", 1.0e-5}};
  for (const auto& [run, within] : runs) {
    SCOPED_TRACE(run);
    const std::vector<std::vector<double>> points = solved(run);
    ASSERT_EQ(points.size(), 7u);
    const double kip[] = {400.0, 40.0, 4.0, 0.4};
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(points[c][0], 0.05 + 0.25 * kip[c] / 4.0 / 180.0, within) << c;
    EXPECT_NEAR(points[6][0], 0.05 + 0.25 * 1.0 / 180.0, within);
  }
}

// The cap iterations of each load case of the run in the current folder, as
// its runtime file lists them.
std::vector<int> case_iterations() {
  std::vector<int> its;
  for (const std::string& l : test::RunDir::lines("run.run")) {
    if (l.find("LOAD CASE :") != std::string::npos) its.push_back(0);
    else if (!its.empty() && l.find("ITERATION ") != std::string::npos) ++its.back();
  }
  return its;
}

// The slack group along Y alone: with its axial heads slack the cap turns
// on the piles' bending alone, so that over the p-y curves' straight start
// (0.02 in) the cap's movement is proportional to the load, at any first
// step. Each light load costs no more than three times the 100-kip load,
// which takes the heads past the slack.
TEST(SlackCurves, LightLateralLoadsTurnTheCapOnBending) {
  std::string input = edited("slack_group_loads");
  const std::pair<const char*, const char*> loads[] = {{"\n400000.0 0.0 0.0", "\n0.0 100000.0 0.0"},
                                                       {"\n40000.0 0.0 0.0", "\n0.0 10000.0 0.0"},
                                                       {"\n4000.0 0.0 0.0", "\n0.0 1000.0 0.0"},
                                                       {"\n400.0 0.0 0.0", "\n0.0 100.0 0.0"}};
  for (const auto& [from, to] : loads)
    for (size_t k = input.find(from); k != std::string::npos; k = input.find(from, k)) input.replace(k, std::strlen(from), to);
  test::RunDir d(input);
  d.write_names();
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::vector<std::vector<double>> p = cap_displacements();
  const std::vector<int> its = case_iterations();
  ASSERT_EQ(p.size(), 7u);
  ASSERT_EQ(its.size(), 7u);
  EXPECT_GT(p[0][1], 0.02);  // 100 kip: past the straight start
  const double y1 = p[2][1];
  EXPECT_GT(y1, 0.0);
  EXPECT_NEAR(p[1][1], 10.0 * y1, 1.0e-9 * y1);
  EXPECT_NEAR(p[3][1], 0.1 * y1, 1.0e-9 * y1);
  EXPECT_NEAR(p[6][1], y1, 1.0e-9 * y1);  // 1 kip at the first step 0.1
  for (int c : {1, 2, 3}) EXPECT_LE(its[c], 3 * its[0]) << c;
}

// The same slack under one pile in the plane and a light load: 400 lb
// settles it 0.05 + 0.25 x 0.4/180 in.
TEST(SlackCurves, LightLoadOnASlackInThePlane) {
  const std::vector<double> settled = plane_settlements("\n100000.0 0 0 ", "\n400.0 0 0 ");
  ASSERT_EQ(settled.size(), 3u);
  EXPECT_NEAR(settled[1], 0.05 + 0.25 * 0.4 / 180.0, 0.6e-6);
}

// The gapped group: V 400 kip alone settles 0.05 + 0.25 x 40/120 = 0.133333
// in (100 kip a pile on the branch from 60 kip at 0.05 in to 180 kip at 0.3
// in), and HY 40 kip moves the cap 0.159654 in (the limit of curves with a
// vanishing slope over the gap, above). Every lighter lateral load crosses
// the gap too and moves the cap past it, less with each decade down to
// 40 lb, where the piles (100 kip each, past the 66.8-kip buckling load of
// their length in the gap) bow onto the soil behind their tips.
TEST(SlackCurves, GapGroupAtAnyLateralLoad) {
  const std::vector<std::vector<double>> points = solved("gap_group_loads");
  ASSERT_EQ(points.size(), 9u);
  EXPECT_NEAR(points[0][1], 0.159654, 1.0e-5);
  EXPECT_NEAR(points[4][0], 0.05 + 0.25 * 40.0 / 120.0, 0.6e-5);
  EXPECT_NEAR(points[4][1], 0.0, 1.0e-12);
  for (int c : {1, 2, 3, 8}) EXPECT_GT(points[c][1], 0.1) << c;
  for (int c : {1, 2, 3}) EXPECT_LT(points[c][1], points[c - 1][1]) << c;
}

// A reaction of 1E-4 lb/in at 0.1 in beside 60 lb/in at 0.12 in holds no
// load: it is a gap, and every case solves within 1E-5 in of the exact
// zero.
TEST(SlackCurves, ANegligibleSlopeIsAGap) {
  const std::vector<std::vector<double>> tiny = solved("gap_tiny_slope"),
                                         zero = solved("gap_tiny_slope", "\n0.1 0.0001\n", "\n0.1 0.0\n");
  ASSERT_EQ(tiny.size(), 5u);
  ASSERT_EQ(zero.size(), 5u);
  for (size_t c = 0; c < 5; ++c)
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(tiny[c][i], zero[c][i], 1.0e-5) << c << " " << i;
  EXPECT_NEAR(tiny[0][1], 0.159654, 1.0e-5);
}


// The gapped group under 400 kip down (100 kip a pile, past the 66.8-kip
// buckling load of its length in the gap) loaded at a specified point, its
// rotations held: every load from 1 lb to 40 kip along Y moves the cap
// past the gap's end, further with each step up, and to the same state at
// first steps of 1 and 0.1 (the piles bowed onto the soil behind their
// tips, the one state of theirs that stands).
TEST(SlackCurves, GapAtASpecifiedPointUnderADominantVerticalLoad) {
  const std::vector<std::vector<double>> points = solved("gap_specified_point_down");
  ASSERT_EQ(points.size(), 12u);
  for (size_t c = 0; c < 6; ++c) {
    SCOPED_TRACE("load " + std::to_string(c + 1));
    EXPECT_GT(points[c][1], 0.1);
    if (c > 0) {
      EXPECT_GT(points[c][1], points[c - 1][1]);
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(points[c + 6][i], points[c][i], 1e-6) << i;
    for (size_t i = 3; i < 6; ++i) EXPECT_NEAR(points[c][i], 0.0, 1e-15) << i;
  }
}

// Loads at a specified point with the cap's rotations held at 0: the
// slack group settles 0.05 + 0.25 (V/4) / 180 kip by hand from 400 lb to
// 400 kip (4 kip at a first step of 0.1; 400 lb at a point 10 ft above,
// printed there and at the origin), as the ordinary point does; the one
// pile in the plane 0.05 + 0.25 V / 180 kip. A light load crosses the
// slack in one carried move: the point's constraints hold the cap, and the
// residual left along the loaded freedom is what gap_step reads.
TEST(SlackCurves, SlackAtASpecifiedPointSettlesByHand) {
  const std::vector<std::vector<double>> points = solved("slack_specified_point");
  ASSERT_EQ(points.size(), 7u);
  const double kip[] = {0.4, 4.0, 40.0, 400.0, 4.0, 0.4, 0.4};
  for (size_t c = 0; c < 7; ++c) {
    EXPECT_NEAR(points[c][0], 0.05 + 0.25 * kip[c] / 4.0 / 180.0, 0.6e-5) << c;
    for (size_t i = 3; i < 6; ++i) EXPECT_NEAR(points[c][i], 0.0, 1e-15) << c;
  }
  const std::vector<double> plane =
      plane_settlements("", "", "slack_specified_point_plane");
  ASSERT_EQ(plane.size(), 6u);
  const double plane_kip[] = {0.4, 100.0, 0.4, 0.4, 0.4, 0.4};
  for (size_t c = 0; c < 6; ++c) EXPECT_NEAR(plane[c], 0.05 + 0.25 * plane_kip[c] / 180.0, 0.6e-5) << c;
}

// The gapped group loaded at a specified point with its rotations held at
// 0. Every load from 1 lb up moves the cap past the gap's end, further
// with each decade. 10 lb at a first step of 0.1, and at a point 10 ft
// above (the rotations held, the same state), move the cap as 10 lb at
// the origin; 10 lb along Y and along Z moves it
// equally along both, past the gap radially. With every freedom loaded the
// point is the ordinary one: the same displacements as the ordinary
// point's under HY 1, 100 and 10,000 lb.
TEST(SlackCurves, GapAtASpecifiedPoint) {
  const std::vector<std::vector<double>> points = solved("gap_specified_point");
  ASSERT_EQ(points.size(), 13u);
  for (size_t c = 0; c < 6; ++c) {
    SCOPED_TRACE("HY 1E" + std::to_string(c) + " lb");
    // Five decimals printed: 1 lb moves the cap past the gap by less.
    EXPECT_GE(points[c][1], 0.1);
    if (c > 0) {
      EXPECT_GT(points[c][1], points[c - 1][1]);
    }
    for (size_t i = 3; i < 6; ++i) EXPECT_NEAR(points[c][i], 0.0, 1e-15);
  }
  for (size_t c : {6u, 7u, 8u})
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(points[c][i], points[1][i], 1e-6) << c << " " << i;
  EXPECT_NEAR(points[9][1], points[9][2], 1e-9);
  EXPECT_GT(std::hypot(points[9][1], points[9][2]), 0.1);
  const std::vector<std::vector<double>> ordinary =
      solved("gap_group_loads", "\n400000.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n",
             "\n0.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n");
  const std::vector<std::vector<double>> ordinary2 =
      solved("gap_group_loads", "\n400000.0 4000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n",
             "\n0.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n");
  const std::vector<std::vector<double>> ordinary3 =
      solved("gap_group_loads", "\n400000.0 400.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n",
             "\n0.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n");
  ASSERT_FALSE(ordinary.empty());
  ASSERT_GT(ordinary2.size(), 1u);
  ASSERT_GT(ordinary3.size(), 2u);
  const std::vector<double>* want[] = {&ordinary[0], &ordinary3[2], &ordinary2[1]};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE("every freedom loaded, point " + std::to_string(10 + k));
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(points[10 + k][i], (*want[k])[i], 1e-6) << i;
    for (size_t i = 3; i < 6; ++i) EXPECT_NEAR(points[10 + k][i], (*want[k])[i], 1e-9) << i;
  }
}

}  // namespace slack
}  // namespace
}  // namespace torva
