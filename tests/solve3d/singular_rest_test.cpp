// A cap that nothing holds in some freedom from the start (one pinned pile:
// its head holds neither moment nor torque) is singular at rest, where no
// softening made it so: no smaller step starts anywhere else, so each case
// ends at once with the warning and the freedoms it names written once, and
// its status line is that of a point that carried none of its load.
#include <gtest/gtest.h>

#include <string>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

// One pinned pipe pile at the origin under a rigid cap; case 1 10 kip along
// Y, case 2 50 kip down with 5 kip along Y.
const char* const kPinnedPile =
    "ONE PINNED PILE\n"
    "TWO CASES\n"
    "OPTIONS\n"
    "1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "PILE CAP\n"
    "0 0 0 0 0 0\n"
    "LOAD CASES\n"
    "2 0 0 0 0\n"
    "0 0 0 1 0 100 100\n"
    "1.0E-5 1.0E-5 1.0 0.01\n"
    "ALONG Y\n"
    "1 0 0 0 0 0 0 0\n"
    "1 5 1.0 0 0.0 0.0 0 0 0 0 0\n"
    "0\n"
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "1\n"
    "0.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0 0 0 1 0 100 100\n"
    "1.0E-5 1.0E-5 1.0 0.01\n"
    "ALONG Y AND DOWN\n"
    "1 0 0 0 0 0 0 0\n"
    "1 5 1.0 0 0.0 0.0 0 0 0 0 0\n"
    "0\n"
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "1\n"
    "50000.0 5000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "LOAD COMBINATIONS\n"
    "0 0 0 0 0\n"
    "DISTRIBUTED LOAD SETS\n"
    "0\n"
    "SOIL MOVEMENT SETS\n"
    "0\n"
    "PILE GROUPS\n"
    "1\n"
    "1 1 1 0 0 0 0 0 1 1\n"
    "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
    "0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
    "PILE PROPERTIES\n"
    "1\n"
    "1 1\n"
    "50 40.0 1\n"
    "0.0 40.0 1\n"
    "CROSS SECTIONS\n"
    "1\n"
    "1 0 0 0\n"
    "'PIPE'\n"
    "24.0 23.0 0 0 0 0 0 0\n"
    "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0\n"
    "0 0 0.5 0 0 0\n"
    "'NONE'\n"
    "SOIL LAYERS\n"
    "1\n"
    "1 1\n"
    "0.0 60.0\n"
    "2 9\n"
    "110 600 0 0 0 0.01 0 0 0\n"
    "110 900 0 0 0 0.01 0 0 0\n"
    "AXIAL CURVE PILE GROUPS\n"
    "1\n"
    "1\n"
    "TORSION CURVE PILE GROUPS\n"
    "1\n"
    "1\n"
    "MOMENT-CURVATURE SETS\n"
    "0\n"
    "MOMENT-CURVATURE FAMILY 1\n"
    "0\n"
    "MOMENT-CURVATURE FAMILY 2\n"
    "0\n"
;

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SingularAtRest, EndsEachCaseWithOneWarning) {
  test::RunDir d(kPinnedPile);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::string warning =
      "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"
      "                    NOTHING HOLDS THE CAP'S ROTATIONS ABOUT X, Y AND Z\n";
  for (const char* f : {"run.out", "run.run"}) {
    const std::string text = test::RunDir::read(f);
    // Once in each case: the second case's heading splits the two.
    const size_t second = text.find("LOAD CASE :     2");
    ASSERT_NE(second, std::string::npos) << f;
    EXPECT_EQ(count(text.substr(0, second), warning), 1u) << f;
    EXPECT_EQ(count(text.substr(second), warning), 1u) << f;
  }
  // The outcome of a point whose smallest step met the singular tangent.
  const std::string cst = test::RunDir::read("run.cst");
  EXPECT_EQ(count(cst, "    3 NO CONVERGENCE ON PILE CAP\n"), 2u) << cst;
}

}  // namespace
}  // namespace torva
