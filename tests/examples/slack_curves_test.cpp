// Groups whose pile curves start slack (tests/runs/user_axial_slack and
// user_py_gap): no stiffness at rest along the slack freedom, every case
// solved, against the values worked by hand or approached by curves with a
// vanishing slope over the slack.
#include <gtest/gtest.h>

#include <cmath>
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
TEST(SlackCurves, AxialSlackInThePlane) {
  test::RunDir d(edited("user_axial_slack_plane"));
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  std::vector<double> settled;
  const std::vector<std::string> out = test::RunDir::lines("run.out");
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i].find("VERTICAL,IN      HORIZONTAL,IN") != std::string::npos) {
      const std::vector<double> v = numbers(out[i + 1]);
      if (v.size() == 3) settled.push_back(v[0]);
    }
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
  std::vector<std::vector<double>> gap, slope;
  {
    test::RunDir d(edited("user_py_gap"));
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    gap = cap_displacements();
  }
  {
    test::RunDir d(edited("user_py_gap", "\n0.1 0.0\n", "\n0.1 0.005\n"));
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    slope = cap_displacements();
  }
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

}  // namespace slack
}  // namespace
}  // namespace torva
