// Target-deflection search: the load factor the stored pairs predict, their
// ordering, the single-pair rules and pairs that predict nothing.
#include "analysis/points.h"
#include "run/tables_options.h"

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

// The single-pair threshold is 1e-4 in of a translation in either unit
// system (2.54e-6 m) and 1e-4 rad of a rotation: a response of 5e-5 m
// (0.00197 in) is scaled from in SI as its US conversion is.
TEST(Points, SinglePairThresholdIsTheSameLengthInBothUnitSystems) {
  const struct {
    const char* what;
    int32_t units, dim, dof;
    double response;
    double factor;  // worked by hand: 3 * 2 / response, or the full load
  } cases[] = {
      {"SI translation of 5e-5 m", 2, 3, 2, 5.0e-5, 6.0 / 5.0e-5},
      {"US translation of 0.00197 in", 1, 3, 2, 5.0e-5 / 0.0254, 6.0 / (5.0e-5 / 0.0254)},
      {"SI translation below 2.54e-6 m", 2, 3, 1, 2.5e-6, 1.0},
      {"SI rotation of 5e-5 rad, space", 2, 3, 5, 5.0e-5, 1.0},
      {"SI rotation of 5e-5 rad, plane", 2, 2, 3, 5.0e-5, 1.0},
      {"SI horizontal 5e-5 m, plane", 2, 2, 2, 5.0e-5, 6.0 / 5.0e-5},
  };
  const int32_t units = IUNITS, dim = NDIMEN, dof = TGTDOF;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IUNITS = c.units;
    NDIMEN = c.dim;
    TGTDOF = c.dof;
    NPAIR = 1;
    FACTTB[1] = 2.0;
    RESPTB[1] = c.response;
    TGTVAL = 3.0;
    EXPECT_TRUE(TGTFAC());
    EXPECT_DOUBLE_EQ(FACTOR, c.factor);
  }
  IUNITS = units;
  NDIMEN = dim;
  TGTDOF = dof;
}

}  // namespace
}  // namespace torva
