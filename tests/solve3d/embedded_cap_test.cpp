// A four-pile group whose 4 ft cap is embedded in soft clay (the ground at
// the cap's top), under a lateral load, solved without the cap's resistance,
// with the passive resistance of its face and with the cap as a member on
// p-y springs: the cap's resistance shows in Table L, the cap moves less, and
// every point balances its load with the cap's force counted.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "solve3d/complete3d.h"
#include "torva.h"
#include "report_numbers.h"

namespace torva {
namespace {

// Cap option and its lateral-model record; the load's vertical force and
// its horizontal forces along Y and Z (lb).
std::string input(int kcapop, const std::string& cap_record,
                  const std::string& load = "100000.0 60000.0 20000.0") {
  std::string piles;
  for (const char* yz : {"-3.0 -3.0", "3.0 -3.0", "-3.0 3.0", "3.0 3.0"})
    piles += std::string("2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 ") + yz +
             " 0.0 90.0 0.0 -4.0\n";
  return "EMBEDDED CAP\nFOUR VERTICAL PILES, LATERAL LOAD\nOPTIONS\n1 3 " + std::to_string(kcapop) +
         " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
         "PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n" + cap_record +
         "LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.01\nLATERAL LOAD\n"
         "1 0 0 0 0 0 0 0\n1 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n"
         "1\n" + load + " 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n"
         "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\n"
         "PILE GROUPS\n4\n" + piles +
         "PILE PROPERTIES\n1\n1 1\n20 40.0 1\n0.0 40.0 1\n"
         "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE 24 X 0.5'\n24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0\n"
         "0 0 0.5 0 0 0\n'NONE'\n"
         "SOIL LAYERS\n1\n1 1\n-4.0 80.0\n2 9\n"
         "110.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n110.0 900.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
         "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n"
         "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
}

using test::nums;

struct Outcome {
  double uy = 0.0;                 // horizontal Y displacement at the origin (in)
  std::vector<double> passive;     // Y, Z force (lbs), position (ft), width (ft); empty: no block
  double resrun = -1.0;
};

Outcome run(int kcapop, const std::string& cap_record,
            const std::string& load = "100000.0 60000.0 20000.0") {
  test::RunDir d(input(kcapop, cap_record, load));
  d.write_names();
  Outcome o;
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  o.resrun = RESRUN;
  const auto lines = test::RunDir::lines("run.out");
  for (size_t i = 0; i + 4 < lines.size(); ++i) {
    if (lines[i].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") != std::string::npos &&
        o.uy == 0.0) {
      const auto v = nums(lines[i + 4]);
      if (v.size() == 3) o.uy = v[1];
    }
    if (lines[i].find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos)
      o.passive = nums(lines[i + 3]);
  }
  const auto rt = test::RunDir::lines("run.run");
  for (const std::string& l : rt) EXPECT_EQ(l.find("NOTE:"), std::string::npos) << l;
  return o;
}

TEST(EmbeddedCap, ResistsLateralLoadAndBalances) {
  const Outcome none = run(0, "");
  const Outcome passive = run(2, "0 4\n");
  const Outcome member = run(2, "1 4\n");
  // Equilibrium at the final displacement, the cap's force included.
  for (const Outcome* o : {&none, &passive, &member}) {
    EXPECT_GE(o->resrun, 0.0);
    EXPECT_LE(o->resrun, 1e-4);
  }
  EXPECT_TRUE(none.passive.empty());
  ASSERT_EQ(passive.passive.size(), 4u);
  ASSERT_EQ(member.passive.size(), 4u);
  EXPECT_GT(none.uy, 0.0);
  for (const Outcome* o : {&passive, &member}) {
    // The cap takes part of the 60 kip lateral load along Y and none along Z,
    // and the piles, carrying less, move less.
    EXPECT_GT(o->passive[0], 1000.0);
    EXPECT_LT(o->passive[0], 60000.0);
    EXPECT_LT(std::fabs(o->passive[1]), 1e-6 * o->passive[0]);
    EXPECT_GT(o->uy, 0.0);
    EXPECT_LT(o->uy, 0.9 * none.uy);
    // Equivalent width of a 12 ft x 12 ft cap: its diagonal.
    EXPECT_NEAR(o->passive[3], std::sqrt(288.0), 1e-4);
  }
  // The passive pressure grows linearly from the ground at the cap's top to
  // its bottom at the pile heads: the resultant lies at a third of the 4 ft
  // thickness above the heads.
  EXPECT_NEAR(passive.passive[2], -4.0 / 3.0, 1e-5);
  // The springs of the member are zero at the ground and grow with depth:
  // the resultant lies in the lower half of the cap.
  EXPECT_GT(member.passive[2], -2.0);
  EXPECT_LT(member.passive[2], 0.0);
}

// A small load near rest (2,000 lb along Y): the cap's own resistance, the
// passive force (which jumps at rest) or the member's cube-root springs
// (whose slope is unbounded there), carries most of it at a movement far
// below what the piles alone would make; the iteration neither runs off to
// the piles' own solution nor cycles across rest, and the printed point
// balances.
TEST(EmbeddedCap, SmallLoadNearRestBalances) {
  const std::string load = "0.0 2000.0 0.0";
  const Outcome none = run(0, "", load);
  for (const char* cap : {"0 4\n", "1 4\n"}) {
    const Outcome o = run(2, cap, load);
    EXPECT_GE(o.resrun, 0.0) << cap;
    EXPECT_LE(o.resrun, 1e-4) << cap;
    ASSERT_EQ(o.passive.size(), 4u) << cap;
    EXPECT_GT(o.passive[0], 0.0) << cap;
    EXPECT_LT(o.passive[0], 2000.0) << cap;
    EXPECT_LT(std::fabs(o.passive[1]), 1e-6 * o.passive[0]) << cap;
    EXPECT_GT(o.uy, 0.0) << cap;
    EXPECT_LT(o.uy, 0.9 * none.uy) << cap;
  }
}

}  // namespace
}  // namespace torva
