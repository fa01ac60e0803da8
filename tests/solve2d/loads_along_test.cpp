// The sizes at play of the loads the pile rows carry along their length
// (ALGPL2), taken from whole runs of the corpus at the point the solution
// hands over, against sums worked by hand as in space: each node stands
// for its length of the pile, each row for its piles.
#include <gtest/gtest.h>

#include <filesystem>

#include "run/example_outputs.h"
#include "solve2d/point2d.h"
#include "seam_scope.h"

namespace torva {
namespace {

CapPlay g_along;

TEST(LoadsAlong, PlaneAgainstHandSums) {
  const struct Case {
    const char* run;
    double F, C[3];
  } cases[] = {
      // One pipe under 50 lb/in over its 720 in: 36,000 lb across, and
      // 50 x 720^2 / 2 = 1.296E7 lb-in about the origin at its head.
      {"plane_distributed_load_only", 36000.0, {0, 36000.0, 1.296e7}},
      // Two rows of two pipes in a layer moving 1 in: 2,400 lb/in on each
      // below its ground-line node (718.2 in of 720), 4 x 2,400 x 718.2 =
      // 6,894,720 lb across and 4 x 2,400 x 720^2 / 2 = 2.48832E9 lb-in.
      {"plane_soil_movement_no_load", 6894720.0, {0, 6894720.0, 2.48832e9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    test::SeamScope seam;
    g_along = CapPlay{};
    seam->point2 = [](const CapPoint2& P) { g_along = P.ALONG; };
    test::run_example(std::filesystem::path(TORVA_SOURCE_DIR) / "tests" / "runs" / c.run);
    EXPECT_NEAR(g_along.F, c.F, 1e-12 * c.F);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g_along.C[k], c.C[k], 1e-12 * c.F * 720.0) << k;
  }
}

}  // namespace
}  // namespace torva
