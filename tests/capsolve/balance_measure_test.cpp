// The cap's balance (CAPBLM): by kind, force residuals over the forces at
// play, moment residuals over the moments at play, a kind absent judged on
// the other converted through the group's reach; and along each direction,
// a component's residual over its own load and reactions. Every expected
// ratio is worked by hand from the load, the residual, the reactions' sizes
// and the reach of the row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capsolve/cap_newton.h"

namespace torva {
namespace {

// Sizes at play by kind, every direction carrying its kind's whole size,
// converted through the reach where the kind is absent (so that the rows
// below judge the kinds: a direction's ratio is then at most its kind's).
CapPlay by_kind(double F, double M, int32_t n, double reach) {
  CapPlay p;
  p.F = F;
  p.M = M;
  const int32_t nf = n == 3 ? 2 : 3;
  for (int32_t k = 0; k < n; ++k) p.C[k] = k < nf ? std::fmax(F, M / reach) : std::fmax(M, F * reach);
  return p;
}

TEST(BalanceMeasure, ByKindAgainstHandWorkedRatios) {
  const struct Case {
    const char* what;
    std::vector<double> load, res;
    CapPlay play;
    double reach, ratio;
  } cases[] = {
      // 2 lb across a 270-kip vertical load: 2 / 270,000. The moments at
      // play are nil: a moment residual would be judged on 270 kip x 120 in.
      {"forces only", {270000.0, 0, 0, 0, 0, 0}, {0, 2.0, 0, 0, 0, 0}, by_kind(270000.0, 0.0, 6, 120.0), 120.0,
       2.0 / 270000.0},
      {"forces only, a moment residual", {270000.0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 648.0},
       by_kind(270000.0, 0.0, 6, 120.0), 120.0, 648.0 / (270000.0 * 120.0)},
      // 1E7 lb-in alone over a reach of 254.56 in: the forces at play are
      // 1E7 / 254.56 = 39,283 lb, and 1,212 lb of them unbalanced is 3.1 %.
      {"moments only", {0, 0, 0, 0, 0, 1.0e7}, {0, 1212.0, 0, 0, 0, 0}, by_kind(0.0, 1.0e7, 6, 254.56), 254.56,
       1212.0 / (1.0e7 / 254.56)},
      // FY 5,000 lb with MZ 1E7 lb-in: 1,430 lb of FY is 28.6 % of the
      // forces, 7,462 lb-in of MZ 7.462E-4 of the moments; the larger holds.
      {"mixed", {0, 5000.0, 0, 0, 0, 1.0e7}, {0, 1430.0, 0, 0, 0, 7462.0}, by_kind(5000.0, 1.0e7, 6, 254.56), 254.56,
       1430.0 / 5000.0},
      {"mixed, the moment the larger", {0, 5000.0, 0, 0, 0, 1.0e7}, {0, 1.0, 0, 0, 0, 2.0e4},
       by_kind(5000.0, 1.0e7, 6, 254.56), 254.56, 2.0e4 / 1.0e7},
      // The piles' reactions at play beyond the load: their summed sizes.
      {"reactions beyond the load", {0, 5000.0, 0, 0, 0, 1.0e7}, {0, 2.0, 0, 0, 0, 50.0},
       by_kind(72000.0, 2.0e7, 6, 254.56), 254.56, 2.0 / 72000.0},
      // No load: the reactions alone are at play.
      {"zero load, reactions at play", {0, 0, 0, 0, 0, 0}, {0, 0.01, 0, 0, 0, 0}, by_kind(100.0, 0.0, 6, 12.0), 12.0,
       0.01 / 100.0},
      {"zero load, a moment over the converted forces", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0.6, 0, 0},
       by_kind(100.0, 0.0, 6, 12.0), 12.0, 0.6 / 1200.0},
      {"zero load, nothing at play, nothing left", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, by_kind(0.0, 0.0, 6, 12.0),
       12.0, 0.0},
      {"zero load, nothing at play, a residual", {0, 0, 0, 0, 0, 0}, {0, 1e-9, 0, 0, 0, 0}, by_kind(0.0, 0.0, 6, 12.0),
       12.0, HUGE_VAL},
      // A free head's moment of round-off beside 1,000 lb: the moments are
      // absent (below 1E-6 of 1,000 lb x 1 in) and judged on the forces.
      {"round-off moments", {0, 1000.0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1e-12}, by_kind(1000.0, 1e-12, 6, 1.0), 1.0,
       1e-15},
      // An iterate run far off: piles' moments of 4.2E86 lb-in at play
      // beside 3E7 lb of forces, the vertical load of 2.93E6 lb carried by
      // none of them. The load carries forces, so they are not absent: the
      // whole load unbalanced is 2.93E6 / 3E7, not 2.93E6 over 4.2E86 / 60.
      {"forces the load carries, beside absurd moments", {2.93e6, 3.5e4, 1.8e4, 2.3e5, 7.0e5, -9.4e5},
       {2.93e6, 0, 0, 0, 0, 0}, by_kind(3.0e7, 4.2e86, 6, 60.0), 60.0, 2.93e6 / 3.0e7},
      // The same of a moment the load carries beside absurd forces.
      {"a moment the load carries, beside absurd forces", {0, 0, 0, 0, 0, 1.0e6}, {0, 0, 0, 0, 0, 1.0e6},
       by_kind(1.0e90, 1.0e3, 6, 60.0), 60.0, 1.0},
      // A reach below an inch (0.3 in here, or a single pile at the origin of
      // an SI run) is taken as given: the moment of 100 lb-in converts to
      // 100 / 0.3 lb at play.
      {"reach below an inch", {0, 0, 0, 0, 0, 100.0}, {0, 0.05, 0, 0, 0, 0}, by_kind(0.0, 100.0, 6, 0.3), 0.3,
       0.05 / (100.0 / 0.3)},
      {"not finite", {0, 1.0, 0, 0, 0, 0}, {0, NAN, 0, 0, 0, 0}, by_kind(1.0, 0.0, 6, 1.0), 1.0, HUGE_VAL},
      // The plane: X and Y forces, then the moment.
      {"plane, forces only", {1000.0, 0, 0}, {0, 0, 5.0}, by_kind(1000.0, 0.0, 3, 12.0), 12.0, 5.0 / 12000.0},
      {"plane, mixed", {1000.0, 300.0, 2.0e5}, {0, 3.0, 40.0}, by_kind(1100.0, 2.0e5, 3, 48.0), 48.0, 3.0 / 1100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double r = CAPBLM(c.load.data(), c.res.data(), static_cast<int32_t>(c.load.size()), c.play, c.reach);
    if (std::isinf(c.ratio))
      EXPECT_EQ(r, HUGE_VAL);
    else
      EXPECT_NEAR(r, c.ratio, 1e-12 * c.ratio + 1e-300);
  }
}

// Each loaded direction is judged on what is at play along it: a lateral
// load beside a dominant vertical one is balanced on its own size.
TEST(BalanceMeasure, EachDirectionAgainstItsOwnLoadAndReactions) {
  const struct Case {
    const char* what;
    std::vector<double> load, res;
    double F, M;
    std::vector<double> C;
    double reach, ratio;
  } cases[] = {
      // V 2E6 lb, FY 3,000 lb, FZ 2,000 lb, MX 1E6 lb-in on 36 piles; 152 lb
      // of FY left where the piles carry 7,200 lb of FY in all: 152 / 7,200,
      // where by kind it is 152 / 2E6 = 7.6E-5 and would pass.
      {"lateral beside a dominant vertical", {2.0e6, 3000.0, 2000.0, 1.0e6, 0, 0}, {0, 152.0, 0, 0, 0, 0}, 2.0e6,
       4.0e8, {2.0e6, 7200.0, 4000.0, 2.0e6, 2.0e8, 2.0e8}, 216.0, 152.0 / 7200.0},
      // The load along the direction larger than its reactions: 99 lb of
      // 3,000 (3.3E-2).
      {"the direction's load the larger", {2.0e6, 3000.0, 0, 0, 0, 0}, {0, 99.0, 0, 0, 0, 0}, 2.0e6, 4.0e8,
       {2.0e6, 2500.0, 0, 0, 2.0e8, 2.0e8}, 216.0, 99.0 / 3000.0},
      // A direction with nothing at play but round-off is judged on 1E-4 of
      // the forces at play: 1E-7 lb over 200 lb.
      {"a direction at rest", {2.0e6, 0, 0, 0, 0, 0}, {0, 0, 1.0e-7, 0, 0, 0}, 2.0e6, 4.0e8,
       {2.0e6, 0, 0, 0, 2.0e8, 2.0e8}, 216.0, 1.0e-7 / 200.0},
      // A single pile at the origin (a reach of an inch) under 87,600 lb
      // across: its head moment of round-off, 7.3E-5 lb-in, is judged on
      // 1E-4 of 87,600 lb x 1 in.
      {"a head moment of round-off", {0, 87600.0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 7.3e-5}, 87600.0, 7.3e-5,
       {0, 87600.0, 0, 0, 0, 7.3e-5}, 1.0, 7.3e-5 / 8.76},
      // A moment along its own direction: MX 2,000 lb-in left of 1E5 lb-in
      // at play about X, beside 4E8 lb-in about Y and Z.
      {"a moment beside larger moments", {2.0e6, 0, 0, 1000.0, 0, 0}, {0, 0, 0, 2000.0, 0, 0}, 2.0e6, 4.0e8,
       {2.0e6, 0, 0, 1.0e5, 2.0e8, 2.0e8}, 216.0, 2000.0 / 1.0e5},
      // The plane: 0.5 lb of a 100-lb lateral load beside 270 kip vertical.
      {"plane, a light lateral load", {270000.0, 100.0, 0}, {0, 0.5, 0}, 270100.0, 1.0e7, {270000.0, 100.0, 1.0e7},
       48.0, 0.5 / 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapPlay p;
    p.F = c.F;
    p.M = c.M;
    for (size_t k = 0; k < c.C.size(); ++k) p.C[k] = c.C[k];
    const double r = CAPBLM(c.load.data(), c.res.data(), static_cast<int32_t>(c.load.size()), p, c.reach);
    EXPECT_NEAR(r, c.ratio, 1e-12 * c.ratio);
  }
}

// The loads the piles carry along their length are at play as the load is:
// a cap that carries nothing, over piles under a current or in moving
// ground, balances heads that carry nothing at the solution. Their
// residual of round-off is judged on those loads, not on itself; where
// there are none the measure is as it was.
TEST(BalanceMeasure, LoadsAlongThePilesAreAtPlayAsTheLoadIs) {
  // One pile at the origin under 50 lb/in along its 720 in: 36,000 lb
  // along Y, 36,000 x 360 = 1.296E7 lb-in about Z; its head carries 2E-10
  // lb of round-off.
  CapPlay along;
  along.F = 36000.0;
  along.M = 1.296e7;
  along.C[1] = 36000.0;
  along.C[5] = 1.296e7;
  CapPlay heads;
  heads.F = 2.0e-10;
  heads.M = 3.0e-9;
  heads.C[1] = 2.0e-10;
  heads.C[5] = 3.0e-9;
  const double load[6] = {}, res[6] = {0, 2.0e-10, 0, 0, 0, 3.0e-9};
  const CapPlay none;
  const struct Case {
    const char* what;
    const CapPlay* along;
    double ratio;
  } cases[] = {
      // Without them the heads' round-off is all that is at play: 1.
      {"nothing along the piles", nullptr, 1.0},
      {"an empty set", &none, 1.0},
      // With them: by kind the force's 2E-10 over 36,000; along Z, where
      // the cap carries nothing, the moment's 3E-9 over the floor, 1E-4 of
      // the 1.296E7 lb-in at play: the larger.
      {"the pile's load along it", &along, 3.0e-9 / (1.0e-4 * 1.296e7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(CAPBLM(load, res, 6, heads, 1.0, nullptr, c.along), c.ratio, 1e-12 * c.ratio);
  }
  // At a step's fraction the loads along the piles are that part of them.
  const CapPlay half = CAPPLT(along, 0.5);
  EXPECT_DOUBLE_EQ(half.F, 18000.0);
  EXPECT_DOUBLE_EQ(half.M, 6.48e6);
  EXPECT_DOUBLE_EQ(half.C[5], 6.48e6);
  // Beside a load on the cap they raise the kinds' sizes, not the cap's
  // own direction: 5 lb of FY left of 1,000 lb on the cap is 5 / 1,000
  // whatever the piles carry along their length.
  CapPlay lateral;
  lateral.F = 1000.0;
  lateral.C[1] = 1000.0;
  const double cap[6] = {0, 1000.0, 0, 0, 0, 0}, off[6] = {0, 5.0, 0, 0, 0, 0};
  CapPlay reactions;
  reactions.F = 1000.0;
  reactions.C[1] = 1000.0;
  EXPECT_NEAR(CAPBLM(cap, off, 6, reactions, 1.0, nullptr, &lateral), 5.0 / 1000.0, 1e-15);
  EXPECT_NEAR(CAPBLM(cap, off, 6, reactions, 1.0), 5.0 / 1000.0, 1e-15);
}

// The sizes at play add each reaction's force and moment magnitudes, in
// space and in the plane, and each component's magnitude along it.
TEST(BalanceMeasure, ReactionsAddTheirSizesByKind) {
  CapPlay p;
  const double space[6] = {3.0, 4.0, 0.0, 0.0, 5.0, 12.0};
  CAPPLY(p, space, 6);
  CAPPLY(p, space, 6);
  EXPECT_DOUBLE_EQ(p.F, 10.0);
  EXPECT_DOUBLE_EQ(p.M, 26.0);
  EXPECT_DOUBLE_EQ(p.C[1], 8.0);
  EXPECT_DOUBLE_EQ(p.C[5], 24.0);
  CapPlay q;
  const double plane[3] = {-6.0, 8.0, -7.0};
  CAPPLY(q, plane, 3);
  EXPECT_DOUBLE_EQ(q.F, 10.0);
  EXPECT_DOUBLE_EQ(q.M, 7.0);
  EXPECT_DOUBLE_EQ(q.C[0], 6.0);
  EXPECT_DOUBLE_EQ(q.C[2], 7.0);
}

}  // namespace
}  // namespace torva
