// Pile heads in a gap or slack under the plate cap (tests/runs/
// plate_slack_group_loads and plate_gap_group_loads): light loads cross it
// in one carried move of the heads and solve at any first step, to the
// values worked by hand and to the rigid cap's of the same input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {
namespace plategap {

std::vector<double> numbers(const std::string& l) {
  std::istringstream in(l);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// The corpus run RUN's input.
std::string corpus_input(const char* run) {
  std::ifstream f(std::string(TORVA_SOURCE_DIR) + "/tests/runs/" + run + "/" + run + ".inp");
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_FALSE(ss.str().empty());
  return ss.str();
}

// INPUT with each text FROM (which must be there) replaced by TO.
std::string edited(std::string input, const std::string& from, const std::string& to) {
  int n = 0;
  for (size_t k = input.find(from); k != std::string::npos; k = input.find(from, k + to.size()), ++n)
    input.replace(k, from.size(), to);
  EXPECT_GT(n, 0) << from;
  return input;
}

// The cap's translations at the origin (X, Y, Z) of every point of INPUT,
// run to completion with every point solved.
std::vector<std::vector<double>> solved(const std::string& input) {
  test::RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  std::vector<std::vector<double>> points;
  const std::vector<std::string> out = test::RunDir::lines("run.out");
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i].find("VERTICAL ,IN      HORIZONTAL Y,IN") != std::string::npos) points.push_back(numbers(out[i + 1]));
  for (const std::string& l : test::RunDir::lines("run.cst")) {
    const std::vector<double> v = numbers(l.substr(0, 6));
    if (!v.empty()) {
      EXPECT_EQ(v[0], 1.0) << l;
    }
  }
  return points;
}

// The plate of the corpus runs (3.0E6 lb/in2) made a thousand times
// stiffer, rigid within some 1E-6 in of bending under 400 kip.
const char* const kPlate = "0.0 0.0 4 4 3.0E6 0.2";
const char* const kStiff = "0.0 0.0 4 4 3.0E9 0.2";

// The axial curve has no force over +-0.05 in and 180 kip at 0.3 in: V on
// four piles settles 0.05 + 0.25 (V/4) / 180 kip, from 1 lb to 400 kip and
// at a first step of 0.1 (before the carry, 1 lb and 400 lb stopped at
// 0.00 %, and 4 kip at a first step of 0.1).
TEST(PlateGap, SlackSettlesByHandAtAnyLoad) {
  const std::vector<std::vector<double>> p = solved(edited(corpus_input("plate_slack_group_loads"), kPlate, kStiff));
  const double lb[] = {1.0, 400.0, 4000.0, 400000.0, 400.0, 4000.0};
  ASSERT_EQ(p.size(), std::size(lb));
  // Six digits printed: within 0.6E-6 of the settlement's rounding, with
  // the stiff plate's bending (some 2E-12 in/lb) beside it.
  for (size_t c = 0; c < p.size(); ++c)
    EXPECT_NEAR(p[c][0], 0.05 + 0.25 * lb[c] / 4.0 / 180000.0, 0.6e-6 + 2.0e-12 * lb[c]) << "case " << c + 1;
}

// The p-y curves have no resistance over the first 0.1 in: a stiff plate
// moves as the rigid cap of the same input under HY 1 lb to 40 kip, at a
// first step of 1 and 0.1, at the gap's end or past it (five decimals
// printed; before the carry, every load but 40 kip stopped at 0.00 %).
TEST(PlateGap, GapMovesAsTheRigidCapAtAnyLoad) {
  const std::string input = corpus_input("plate_gap_group_loads");
  // The rigid cap: option 4 (the plate) off and the plate record gone.
  const std::string rigid_input =
      edited(edited(input, std::string("\n") + kPlate + "\n", "\n"), "\n1 3 0 1 1 1 ", "\n1 3 0 0 1 1 ");
  const std::vector<std::vector<double>> plate = solved(edited(input, kPlate, kStiff)), rigid = solved(rigid_input);
  ASSERT_EQ(plate.size(), 4u);
  ASSERT_EQ(rigid.size(), 4u);
  for (size_t c = 0; c < 4; ++c) {
    EXPECT_GE(plate[c][1], 0.1) << "case " << c + 1;
    EXPECT_NEAR(plate[c][1], rigid[c][1], 2.0e-5) << "case " << c + 1;
  }
}

// The slack group under lateral loads alone: its heads slack, the piles'
// bending holds the plate's turn. A stiff plate moves as the rigid cap of
// the same input from 1 to 100 kip, and 10 and 40 kip at a first step of
// 0.1 as at 1 (before, 40 kip at a first step of 0.1 stopped at 56.09 %,
// the plate creeping against the chords' stiffness).
TEST(PlateGap, SlackTurnsAsTheRigidCapUnderLateralLoads) {
  std::string input = corpus_input("plate_slack_group_loads");
  for (const auto& [from, to] : {std::pair<const char*, const char*>{"\n1.0 0.0 0.0 ", "\n0.0 1000.0 0.0 "},
                                 {"\n400.0 0.0 0.0 ", "\n0.0 10000.0 0.0 "},
                                 {"\n4000.0 0.0 0.0 ", "\n0.0 40000.0 0.0 "},
                                 {"\n400000.0 0.0 0.0 ", "\n0.0 100000.0 0.0 "}})
    input = edited(input, from, to);
  const std::string rigid_input =
      edited(edited(input, std::string("\n") + kPlate + "\n", "\n"), "\n1 3 0 1 1 1 ", "\n1 3 0 0 1 1 ");
  const std::vector<std::vector<double>> plate = solved(edited(input, kPlate, kStiff)), rigid = solved(rigid_input);
  ASSERT_EQ(plate.size(), 6u);
  ASSERT_EQ(rigid.size(), 6u);
  for (size_t c = 0; c < 6; ++c) EXPECT_NEAR(plate[c][1], rigid[c][1], 2.0e-5) << "case " << c + 1;
  EXPECT_NEAR(plate[4][1], plate[1][1], 1.0e-6);
  EXPECT_NEAR(plate[5][1], plate[2][1], 1.0e-6);
}

}  // namespace plategap
}  // namespace
}  // namespace torva
