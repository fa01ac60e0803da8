// Target-deflection search: the load factor the stored pairs predict, their
// ordering, the single-pair rules and pairs that predict nothing.
#include "analysis/points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace torva {
namespace {

using Pairs = std::vector<std::pair<double, double>>;  // (factor, response), newest last

TEST(Points, TargetFactorFromStoredPairs) {
  const struct {
    const char* what;
    Pairs pairs;
    double target;
    bool found;
    double factor;  // worked by hand
    Pairs after;    // the pairs once ordered
  } cases[] = {
      {"no pair: zero load", {}, 3.0, true, 0.0, {}},
      {"one pair: proportional", {{2.0, 4.0}}, 3.0, true, 1.5, {{2.0, 4.0}}},
      {"one pair at the threshold", {{2.0, 9.999999747378752e-5}}, 3.0, true, 1.0, {{2.0, 9.999999747378752e-5}}},
      {"one pair below it, negative", {{2.0, -5.0e-5}}, 3.0, true, 1.0, {{2.0, -5.0e-5}}},
      // Just above the single-precision threshold: 3 * 2 / 1.1e-4.
      {"one pair above it", {{2.0, 1.1e-4}}, 3.0, true, 6.0 / 1.1e-4, {{2.0, 1.1e-4}}},
      // Line through (0, 0) and (1, 2): response 3 at 1.5, response 1 at 0.5.
      {"extrapolated", {{0.0, 0.0}, {1.0, 2.0}}, 3.0, true, 1.5, {{0.0, 0.0}, {1.0, 2.0}}},
      {"interpolated", {{0.0, 0.0}, {1.0, 2.0}}, 1.0, true, 0.5, {{0.0, 0.0}, {1.0, 2.0}}},
      // Below every response: the first two pairs, 0 + (-2 - 0) * 1 / 2.
      {"below the range", {{0.0, 0.0}, {1.0, 2.0}, {2.0, 3.0}}, -2.0, true, -1.0,
       {{0.0, 0.0}, {1.0, 2.0}, {2.0, 3.0}}},
      // The newest, smallest factor goes first; 3 lies between 2 and 4:
      // 1 + (3 - 2) * (2 - 1) / (4 - 2) = 1.5.
      {"new smallest factor first", {{1.0, 2.0}, {2.0, 4.0}, {0.5, 1.0}}, 3.0, true, 1.5,
       {{0.5, 1.0}, {1.0, 2.0}, {2.0, 4.0}}},
      // A tie keeps the newest after the equal factor; bracket (2, 3):
      // 1 + (2.5 - 2.2) * (3 - 1) / (6 - 2.2) = 1 + 0.6 / 3.8.
      {"tie", {{1.0, 2.0}, {3.0, 6.0}, {1.0, 2.2}}, 2.5, true, 1.0 + 0.6 / 3.8,
       {{1.0, 2.0}, {1.0, 2.2}, {3.0, 6.0}}},
      {"equal responses", {{0.0, 1.0}, {1.0, 1.0}}, 3.0, false, 7.0, {{0.0, 1.0}, {1.0, 1.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NPAIR = static_cast<int32_t>(c.pairs.size());
    for (size_t k = 0; k < c.pairs.size(); ++k) {
      FACTTB[k + 1] = c.pairs[k].first;
      RESPTB[k + 1] = c.pairs[k].second;
    }
    TGTVAL = c.target;
    FACTOR = 7.0;
    EXPECT_EQ(TGTFAC(), c.found);
    EXPECT_DOUBLE_EQ(FACTOR, c.factor);
    EXPECT_TRUE(std::isfinite(FACTOR));
    for (size_t k = 0; k < c.after.size(); ++k) {
      EXPECT_EQ(FACTTB[k + 1], c.after[k].first) << k;
      EXPECT_EQ(RESPTB[k + 1], c.after[k].second) << k;
    }
  }
}

}  // namespace
}  // namespace torva
