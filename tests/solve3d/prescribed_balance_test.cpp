// The balance of a point given at a specified point, as the results pass
// leaves it: the load printed is formed from the piles' force of the
// printed state (given loads where loads are given, the piles' reaction
// where displacements are), and the state is tested in the freedoms given
// a load by the measure of every road (largest component over the load).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "run/tables_options.h"
#include "solve3d/complete3d.h"

namespace torva {
namespace {

// A point 60 in behind the origin along X; half of a vertical load of
// 200,000 lb given there with no moments, the lateral displacement along Y
// given (its reaction whatever the piles carry). The piles' load about the
// point is M - P x F, so a lateral reaction of 6E5 lb at the point is
// balanced by -3.6E7 lb-in about Z at the origin (P x F = -60 x 6E5).
struct BalanceCase {
  const char* name;
  double load[6];  // -RV: the piles' load on the cap at the printed state
  double residual;  // largest |PLOAD + RV| at the origin, worked by hand
  bool moment;      // the residual is a moment's
  bool balanced;
};

TEST(PrescribedBalance, LoadFormedFromTheStateAndTestedWhereGiven) {
  const BalanceCase cases[] = {
      {"balanced", {1.0e5, 6.0e5, 0.0, 0.0, 0.0, -3.6e7}, 0.0, false, true},
      // The reaction of a given displacement is whatever the piles carry.
      {"another lateral reaction", {1.0e5, 4.0e5, 0.0, 0.0, 0.0, -2.4e7}, 0.0, false, true},
      {"vertical short by 1E5", {0.0, 6.0e5, 0.0, 0.0, 0.0, -3.6e7}, 1.0e5, false, false},
      // 6E6 lb-in about the point where no moment is given.
      {"moment off by 6E6", {1.0e5, 6.0e5, 0.0, 0.0, 0.0, -3.0e7}, 6.0e6, true, false},
  };
  KCAPOP = 0;
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CapPoint3 P;
    P.prescribed = 1;
    P.TLAST = 0.5;
    P.PXYZ[0] = -60.0;
    const int32_t flags[6] = {1, 0, 1, 1, 1, 1};
    for (int k = 0; k < 6; ++k) P.PFLAG[k] = flags[k];
    P.FVFULL[0] = 2.0e5;  // P x F of a force along X at a point on X: no moment
    for (int k = 0; k < 6; ++k) P.RV[k] = -c.load[k];
    int32_t ISTAT = 0;
    EXPECT_EQ(EQCHK3(P, ISTAT), c.balanced);
    EXPECT_EQ(ISTAT, 0);
    // The given vertical load, the piles' lateral reaction and its moment
    // about the origin; by kind, a force residual over the load's force, a
    // moment residual over its moment (no pass: no reactions at play); and
    // along its own direction, over the load along it (the vertical's 1E5
    // lb, the moment's 60 FY), the larger.
    const double fy = c.load[1];
    const double want[6] = {1.0e5, fy, 0.0, 0.0, 0.0, -60.0 * fy};
    const double scale = c.moment ? 60.0 * fy : std::sqrt(1.0e10 + fy * fy);
    const double along = c.moment ? 60.0 * fy : 1.0e5;
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(P.PLOAD[k], want[k], 1e-9 * std::fabs(want[k])) << k;
    EXPECT_NEAR(RESCAP, std::max(c.residual / scale, c.residual / along), 1e-12) << RESCAP;
  }
}

}  // namespace
}  // namespace torva
