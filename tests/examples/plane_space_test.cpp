// A pile group that lies in one vertical plane, loaded in that plane, is the
// same foundation whether it is analysed in space (six cap unknowns, the
// three out of the plane staying at zero by symmetry) or as pile rows of one
// pile each in the plane (three unknowns). Both analyses are run on the
// same piles, sections, soil and axial curves and must give the same cap
// displacement and the same pile-head displacements and forces, within what
// their convergence tolerances leave.
//
// The rows differ in head elevation and one is battered in the plane, so
// the transfer of the cap movement to a pile head (lever arms in both
// directions, the turn of the pile axes) is exercised along with the pile
// solutions. The section is stiffer about one axis than the other, so a
// road that bends the pile about the wrong axis shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"
#include "report_numbers.h"

namespace torva {
namespace {

struct Pile {
  double x, y;   // head, ft: vertical (down) and horizontal
  double slope;  // batter in the plane, degrees from the vertical
};
const Pile kPiles[] = {{0.0, -4.0, 0.0}, {0.0, 0.5, 0.0}, {1.0, 5.0, 0.0}, {0.5, -1.5, 12.0}};

// The group in space (plane = false) or in the plane; soft clay (nonlinear)
// or an elastic subgrade (linear springs); with MOVE, the soil moving against
// the load in the plane (0.6 in at the ground line, none from 15 ft down).
std::string group_input(bool plane, bool clay, bool move) {
  std::ostringstream t;
  t << "PLANAR GROUP\nIN SPACE AND IN THE PLANE\nOPTIONS\n";
  // US units; user axial curves (and torque curves in space).
  t << "1 " << (plane ? 2 : 3) << " 0 0 0 1 " << (plane ? 0 : 1)
    << " 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n";
  t << "PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n";
  t << "LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n";
  // Cap closure 1e-9 relative (1e-7 on clay), pile deflections 1e-8 in.
  t << (clay ? "1.0E-7" : "1.0E-9") << " 1.0E-8 1.0 0.01\n";
  t << "IN-PLANE LOAD\n1 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
  t << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  // vertical, horizontal, moment in the plane; applied at (1 ft, 0.5 ft).
  t << "1\n400000.0 30000.0 2.0E6 0.0 0.0 0.0 1.0 0.5 0.0\n0\n0\n0\n";
  // Soil movement: set 1 times -1 along global Y on every pile.
  t << (move ? "1\n1 0 1 4 1 1 -1.0 0 0.0\n" : "0\n");
  t << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n";
  t << (move ? "1\n2\n0.0 0.6\n15.0 0.0\n" : "0\n");
  t << "PILE GROUPS\n" << std::size(kPiles) << "\n";
  for (const Pile& p : kPiles) {
    if (plane) {
      // fixed head, one pile, property 1, user axial curve 1
      t << "2 1 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n";
      t << p.x << " " << p.y << " " << p.slope << " 0.0\n";
    } else {
      // fixed heads, property 1, user axial and torque curves 1; the axis
      // turned down from the horizontal by 90 degrees less the batter, in
      // the X-Y plane.
      t << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
      t << p.x << " " << p.y << " 0.0 0.0 " << 90.0 - p.slope << " 0.0 0.0\n";
    }
  }
  t << "PILE PROPERTIES\n1\n1 1\n40 40.0 1\n0.0 40.0 1\n";
  t << "CROSS SECTIONS\n1\n1 0 0 0\n'H-PILE'\n13.61 0.0 14.59 13.61 0.505 0.505 0.0 0.0\n";
  // G, A, Iz 729, Iy 261, -, GJ, Mn, Vn, E, -, perimeter, switch, Mny, Vny, taper
  t << "11.2E6 21.4 729.0 261.0 0.0 5.0E9 9.0E6 2.0E5 29.0E6 0.0 57.0 0 9.0E6 2.0E5 0\n";
  t << "0 0 0.5 0 0 0\n'NONE'\n";
  if (clay)
    t << "SOIL LAYERS\n1\n1 1\n0.0 100.0\n2 9\n50.0 600.0 0 0 0 0.01 0 0 0\n"
         "50.0 900.0 0 0 0 0.01 0 0 0\n";
  else
    t << "SOIL LAYERS\n1\n1 12\n0.0 100.0\n2 9\n110.0 0 0 200.0 0 0 0 0 0\n"
         "110.0 0 0 300.0 0 0 0 0 0\n";
  t << "AXIAL CURVE PILE GROUPS\n0\n";
  if (!plane) t << "TORSION CURVE PILE GROUPS\n0\n";
  // straight lines through the origin: 2e6 lb/in axially, 2e7 lb-in/rad in torsion
  t << "USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-4.0E6 -2.0\n0.0 0.0\n4.0E6 2.0\n";
  if (!plane) t << "USER TORQUE-ROTATION CURVES\n1\n1 3\n-2.0E6 -0.1\n0.0 0.0\n2.0E6 0.1\n";
  t << "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return t.str();
}

using test::nums;

// What the second results file says of the point: the cap displacement at
// the origin and, per pile, its head displacements and reactions in global
// axes, each as (vertical, horizontal, rotation) and (vertical force,
// horizontal force, moment) of the plane.
struct PlaneSpaceResult {
  int32_t status = -1;
  std::vector<double> cap;
  std::vector<std::vector<double>> head;  // per pile: 3 displacements, 3 forces
  std::string error;
};

PlaneSpaceResult run(bool plane, bool clay, bool move) {
  PlaneSpaceResult r;
  test::RunDir d(group_input(plane, clay, move));
  d.write_names();
  r.status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  const std::vector<std::string> L = test::RunDir::lines("run.ou2");
  for (size_t k = 0; k + 1 < L.size(); ++k) {
    if (L[k].find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos) {
      const std::vector<double> v = nums(L[k + 1]);
      if (v.size() != (plane ? 3u : 6u)) r.error += "cap line '" + L[k + 1] + "'\n";
      r.cap = v;
    }
    if (L[k].find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos) {
      const std::vector<double> v = nums(L[k + 1]);
      if (v.size() != (plane ? 7u : 13u)) r.error += "pile line '" + L[k + 1] + "'\n";
      r.head.push_back(v);
    }
  }
  // Space: displacements X, Y, Z, rotations about X, Y, Z; forces likewise.
  if (!plane) {
    for (std::vector<double>* v : {&r.cap}) *v = {(*v)[0], (*v)[1], (*v)[5], (*v)[2], (*v)[3], (*v)[4]};
    for (std::vector<double>& h : r.head)
      if (h.size() == 13u) h = {h[0], h[1], h[5], h[6], h[7], h[11], h[2], h[3], h[4], h[8], h[9], h[10]};
  }
  return r;
}

TEST(PlaneSpace, PlanarGroupGivesTheSameCapAndPileHeads) {
  struct Case {
    const char* what;
    bool clay, move;
    double tol;  // relative to the largest value of each kind
  };
  // The linear group closes to 1e-9 of the cap movement, the clay group to
  // 1e-7, and the piles to 1e-8 in on Newton's iteration (quadratic, so the
  // closed state is far closer than that). Before the rows started each
  // solve from their closed state of the point, the plane's clay group sat
  // up to 1.6e-3 of its movement away from the space solution: a pile solve
  // begun afresh at every pass closed on a small step with a large error.
  // Under a soil movement against the load the springs near the ground line
  // are displaced relative to the soil by the pile's deflection plus the
  // movement; both roads must see that.
  const Case cases[] = {{"elastic subgrade", false, false, 1e-6},
                        {"soft clay", true, false, 1e-6},
                        {"soft clay, soil moving against the load", true, true, 1e-6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlaneSpaceResult sp = run(false, c.clay, c.move), pl = run(true, c.clay, c.move);
    ASSERT_EQ(sp.status, 0);
    ASSERT_EQ(pl.status, 0);
    ASSERT_TRUE(sp.error.empty()) << sp.error;
    ASSERT_TRUE(pl.error.empty()) << pl.error;
    ASSERT_EQ(sp.cap.size(), 6u);
    ASSERT_EQ(pl.cap.size(), 3u);
    ASSERT_EQ(sp.head.size(), std::size(kPiles));
    ASSERT_EQ(pl.head.size(), std::size(kPiles));
    // The out-of-plane components of the space run stay at zero.
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(sp.cap[i], 0.0, 1e-12) << "cap component " << i;
    // Scale of each kind: translations, rotations, forces, moments.
    const double ut = std::max(std::fabs(pl.cap[0]), std::fabs(pl.cap[1]));
    const double ur = std::fabs(pl.cap[2]);
    ASSERT_GT(ut, 0.0);
    ASSERT_GT(ur, 0.0);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(sp.cap[i], pl.cap[i], c.tol * (i < 2 ? ut : ur)) << "cap component " << i;
    // The movement holds the cap back noticeably.
    if (c.move) {
      const PlaneSpaceResult still = run(true, c.clay, false);
      ASSERT_EQ(still.cap.size(), 3u);
      EXPECT_LT(pl.cap[1], still.cap[1] - 0.01 * ut);
    }
    double fmax = 0.0, mmax = 0.0;
    for (const std::vector<double>& h : pl.head) {
      fmax = std::max({fmax, std::fabs(h[3]), std::fabs(h[4])});
      mmax = std::max(mmax, std::fabs(h[5]));
    }
    const double scale[6] = {ut, ut, ur, fmax, fmax, mmax};
    for (size_t p = 0; p < std::size(kPiles); ++p) {
      SCOPED_TRACE("pile " + std::to_string(p + 1));
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(sp.head[p][i], pl.head[p][i], c.tol * scale[i]) << "head value " << i;
      // Out of the plane: Z, rotations about X and Y; force along Z, moments about X and Y.
      const double out[6] = {ut, ur, ur, fmax, mmax, mmax};
      for (int i = 6; i < 12; ++i) EXPECT_NEAR(sp.head[p][i], 0.0, 1e-9 * out[i - 6]) << "head value " << i;
    }
  }
}

}  // namespace
}  // namespace torva
