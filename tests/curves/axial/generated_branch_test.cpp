// A generated branch as the head curve reads it: the movements increase.
// The march is driven by the tip movement, so a branch past the peak of a
// softening side shape on a compressible pile turns back; the points that
// do not pass the last one kept are left out, the rest keep their order,
// each kept point naming the marched point it was (the pile-head table's
// row is built from the same points).
#include <gtest/gtest.h>

#include <vector>

#include "curves/axial/generated_curves.h"
#include "local_array.h"

namespace torva {
namespace {

TEST(GeneratedBranch, MovementsIncreaseAfterTheBranchIsKept) {
  struct Case {
    const char* name;
    std::vector<double> P, W;          // as marched
    std::vector<double> keptP, keptW;  // by hand
    double back;                       // largest turn-back, by hand
    std::vector<int32_t> from;         // the points kept, as marched
  };
  const Case cases[] = {
      {"increasing: unchanged", {1, 2, 3}, {0.1, 0.2, 0.3}, {1, 2, 3}, {0.1, 0.2, 0.3}, 0.0, {1, 2, 3}},
      // A plateau whose closure put the third point a hair behind the second.
      {"round-off at the plateau", {5, 5, 5, 5}, {1.0, 2.0, 2.0 - 1e-12, 3.0}, {5, 5, 5}, {1.0, 2.0, 3.0}, 1e-12,
       {1, 2, 4}},
      // The softening clay of a 10,000 lb/in2 pile: the head movement falls
      // from 256.9629 to 256.4536 past the peak and passes it again at the
      // eighth tip movement; the load drops from the peak to the residual.
      {"snap-back past the peak",
       {110784, 113378, 113227, 113128, 113128, 113128},
       {247.3070, 256.9629, 256.4536, 256.4866, 256.9866, 257.9866},
       {110784, 113378, 113128, 113128},
       {247.3070, 256.9629, 256.9866, 257.9866},
       256.9629 - 256.4536,
       {1, 2, 5, 6}},
      // Equal movements are no increase either.
      {"equal movement", {1, 2, 3}, {0.1, 0.1, 0.2}, {1, 3}, {0.1, 0.2}, 0.0, {1, 3}},
      // A branch that never passes its peak again ends there.
      {"ends at the peak", {1, 2, 1.5}, {0.1, 0.3, 0.25}, {1, 2}, {0.1, 0.3}, 0.05, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalArray<double, 1> P(24), W(24);
    int32_t n = static_cast<int32_t>(c.P.size());
    for (int32_t i = 1; i <= n; ++i) P(i) = c.P[i - 1], W(i) = c.W[i - 1];
    int32_t from[25] = {};
    const double back = monotone_branch(P, W, n, from);
    EXPECT_NEAR(back, c.back, 1e-9 * (1.0 + c.back));
    ASSERT_EQ(n, static_cast<int32_t>(c.keptP.size()));
    for (int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(P(i), c.keptP[i - 1]) << i;
      EXPECT_EQ(W(i), c.keptW[i - 1]) << i;
      EXPECT_EQ(from[i], c.from[static_cast<size_t>(i - 1)]) << i;
      if (i > 1) {
        EXPECT_GT(W(i), W(i - 1)) << i;
      }
    }
  }
}

}  // namespace
}  // namespace torva
