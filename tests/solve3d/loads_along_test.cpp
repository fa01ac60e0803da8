// The sizes at play of the loads the piles carry along their length
// (ALGPL3), taken from whole runs of the corpus at the point the solution
// hands over, against sums worked by hand from the loads and the layout:
// each node stands for its length of the pile (half an increment at the
// head and the tip), so a load uniform along the pile, and its moment
// linear in the depth, are summed exactly.
#include <gtest/gtest.h>

#include <filesystem>

#include "run/example_outputs.h"
#include "solve3d/point3d.h"
#include "seam_scope.h"

namespace torva {
namespace {

CapPlay g_along;

TEST(LoadsAlong, SpaceAgainstHandSums) {
  const struct Case {
    const char* run;
    double F, C[6];
  } cases[] = {
      // One pipe at the origin under 50 lb/in over its 720 in: 36,000 lb
      // along Y, and about Z at the origin 50 x 720^2 / 2 = 1.296E7 lb-in.
      {"pile_distributed_load_only", 36000.0, {0, 36000.0, 0, 0, 0, 1.296e7}},
      // Four pipes at Y, Z = +-48 in in a layer moving 1 in along Y: the
      // elastic subgrade's 2,400 lb/in2 pushes 2,400 lb/in on each below
      // its ground-line node (which has no spring: 718.2 in of 720), so
      // 4 x 2,400 x 718.2 = 6,894,720 lb along Y, about X 48 in times it,
      // about Z 4 x 2,400 x 720^2 / 2 = 2.48832E9 lb-in (the head's node
      // is at the origin's depth: its share has no lever).
      {"soil_movement_no_load", 6894720.0, {0, 6894720.0, 0, 48.0 * 6894720.0, 0, 2.48832e9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    test::SeamScope seam;
    g_along = CapPlay{};
    seam->point3 = [](const CapPoint3& P) { g_along = P.ALONG; };
    test::run_example(std::filesystem::path(TORVA_SOURCE_DIR) / "tests" / "runs" / c.run);
    EXPECT_NEAR(g_along.F, c.F, 1e-12 * c.F);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(g_along.C[k], c.C[k], 1e-12 * c.F * 720.0) << k;
  }
}

}  // namespace
}  // namespace torva
