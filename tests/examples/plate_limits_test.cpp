// The plate model of the pile cap at its limits, whole runs on the
// optimised engine: a linear group (four fixed-head elastic H-piles on an
// elastic subgrade, straight axial and torque curves) under a lateral
// load, a torsion and a load in every direction off the origin.
//  - Modulus: a plate 1, 10^4 and 10^6 times as stiff as concrete against
//    the rigid cap of the same group (its own road, an independent
//    solution). The plate's round-off grows with its stiffness times the
//    cap's movement; a plate solve that carried it closed its heads on
//    equations out of balance by 1e-3 of the load and never solved.
//  - Mesh: a plate 10^6 times concrete on square and elongated meshes
//    (8 x 4 to 50 x 4, 4 x 50, 50 x 8) with the heads in the plate's plane
//    and 2 ft below it: every point solves, and the pile-head forces of
//    the second results file, carried to the origin, balance the load.
//  Balance: every direction to kPlateBalance of the load, as the rigid cap's
//  (the printed digits allow a few 1e-8; the rigid cap's lateral case
//  reads 1.7e-7 from them). A plate that took the heads with the
//  correction they still owed balanced the lateral load to 2e-5..9e-5 about
//  the horizontal axis; one solved with a single refinement, a fine mesh to
//  8e-6 laterally and 6e-7 in torsion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "report_numbers.h"
#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

using test::nums;

using test::RunDir;

struct PlateLoad {
  const char* name;
  double P[6];   // input order: X, Y, moment about Z, Z, moment about Y, moment about X
  double at[3];  // point of application, ft
};
const PlateLoad kLoads[] = {
    {"LATERAL Y", {0, 30000.0, 0, 0, 0, 0}, {0, 0, 0}},
    {"TORSION", {0, 0, 0, 0, 0, 2.0e6}, {0, 0, 0}},
    {"EVERY DIRECTION OFF THE ORIGIN", {300000.0, 20000.0, 5.0e5, -15000.0, 0, 1.0e6}, {0, 1.0, -0.5}},
};
const double kHeads[4][2] = {{-3, -3}, {3, -3}, {-3, 3}, {3, 3}};  // Y, Z (ft)
// Largest out-of-balance component over the load's size that the tables
// may show: the run's cap tolerance (1e-5) closes a linear group to
// round-off, and the 9 digits of each head's force leave 2e-7.
constexpr double kPlateBalance = 3e-7;

// The input: the rigid cap (E empty) or a plate of modulus E (lb/in2) on
// NX x NY elements; heads X ft below the cap origin.
std::string input(const char* E, int nx, int ny, double X) {
  const bool plate = *E != '\0';
  std::ostringstream t;
  t.precision(17);
  t << "LINEAR GROUP\nPLATE AT ITS LIMITS\nOPTIONS\n1 3 0 " << (plate ? 1 : 0)
    << " 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nPILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n";
  if (plate) t << "0.0 0.0 " << nx << " " << ny << " " << E << " 0.2\n";
  t << "LOAD CASES\n" << std::size(kLoads) << " 0 0 0 0\n";
  for (const PlateLoad& c : kLoads) {
    t << "0 0 8 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.01\n" << c.name << "\n1 0 0 0 0 0 0 0\n"
      << "1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n";
    for (double v : c.P) t << v << " ";
    t << c.at[0] << " " << c.at[1] << " " << c.at[2] << "\n0\n0\n0\n0\n";
  }
  t << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\nPILE GROUPS\n4\n";
  for (const auto& h : kHeads)
    t << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" << X << " " << h[0] << " " << h[1]
      << " 0.0 90.0 0.0 0.0\n";
  t << "PILE PROPERTIES\n1\n1 1\n40 40.0 1\n0.0 40.0 1\n"
       "CROSS SECTIONS\n1\n1 0 0 0\n'H-PILE'\n13.61 0.0 14.59 13.61 0.505 0.505 0.0 0.0\n"
       "11.2E6 21.4 729.0 261.0 0.0 5.0E9 9.0E6 2.0E5 29.0E6 0.0 57.0 0 9.0E6 2.0E5 0\n0 0 0.5 0 0 0\n'NONE'\n"
       "SOIL LAYERS\n2\n1 12\n0.0 5.0\n2 9\n110.0 0 0 2.0 0 0 0 0 0\n110.0 0 0 2.0 0 0 0 0 0\n"
       "1 12\n5.0 60.0\n2 9\n110.0 0 0 20.0 0 0 0 0 0\n110.0 0 0 20.0 0 0 0 0 0\n"
       "AXIAL CURVE PILE GROUPS\n0\nTORSION CURVE PILE GROUPS\n0\n"
       "USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-4.0E6 -2.0\n0.0 0.0\n4.0E6 2.0\n"
       "USER TORQUE-ROTATION CURVES\n1\n1 3\n-2.0E7 -1.0\n0.0 0.0\n2.0E7 1.0\n"
       "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return t.str();
}

// A point of the second results file: its load at the origin (X, Y, Z,
// about X, Y, Z) and each head's global forces and moments.
struct Point {
  std::vector<double> load;
  std::vector<std::vector<double>> heads;
};

// Runs the input; every point must carry its full load.
std::vector<Point> run_plate(const std::string& in) {
  RunDir d(in);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  std::vector<std::string> status;
  for (const std::string& l : RunDir::lines("run.cst")) {
    const size_t b = l.find_first_not_of(' ');
    if (b != std::string::npos && std::isdigit(static_cast<unsigned char>(l[b]))) status.push_back(l.substr(b));
  }
  EXPECT_EQ(status, std::vector<std::string>(std::size(kLoads), "1 ANALYSIS COMPLETED"));
  std::vector<Point> pts;
  const auto L = RunDir::lines("run.ou2");
  for (size_t k = 0; k + 1 < L.size(); ++k) {
    if (L[k].find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") != std::string::npos)
      pts.push_back(Point{nums(L[k + 1]), {}});
    if (L[k].find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos && !pts.empty()) {
      const auto v = nums(L[k + 1]);
      if (v.size() == 13u) pts.back().heads.emplace_back(v.begin() + 6, v.begin() + 12);
    }
  }
  return pts;
}

// Largest out-of-balance component of the point (heads X in below the
// origin) over the size of its load.
double unbalance(const Point& p, double X) {
  double sum[6] = {}, size = 0.0, worst = 0.0;
  for (size_t i = 0; i < p.heads.size() && i < 4; ++i) {
    const auto& f = p.heads[i];
    const double r[3] = {X, 12 * kHeads[i][0], 12 * kHeads[i][1]};
    for (int k = 0; k < 3; ++k) sum[k] += f[k];
    sum[3] += f[3] + r[1] * f[2] - r[2] * f[1];
    sum[4] += f[4] + r[2] * f[0] - r[0] * f[2];
    sum[5] += f[5] + r[0] * f[1] - r[1] * f[0];
  }
  for (int k = 0; k < 6; ++k) {
    size += p.load[k] * p.load[k];
    worst = std::max(worst, std::fabs(sum[k] - p.load[k]));
  }
  return worst / std::sqrt(size);
}

TEST(PlateLimits, StiffPlatesApproachTheRigidCap) {
  const auto rigid = run_plate(input("", 0, 0, 0.0));
  ASSERT_EQ(rigid.size(), std::size(kLoads));
  struct Row {
    const char* E;
    double bound;  // head forces from the rigid cap's, over the largest
  };
  // Concrete bends under the heads (8 % measured); 10^4 and 10^6 times
  // concrete move as a rigid body to their closing limit of 1e-4 on the
  // heads (measured 1e-5 and 1.6e-5).
  const Row rows[] = {{"3.0E6", 0.2}, {"3.0E10", 5e-5}, {"3.0E12", 5e-5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.E);
    const auto plate = run_plate(input(r.E, 8, 8, 0.0));
    ASSERT_EQ(plate.size(), rigid.size());
    for (size_t c = 0; c < plate.size(); ++c) {
      SCOPED_TRACE(kLoads[c].name);
      ASSERT_EQ(plate[c].heads.size(), 4u);
      ASSERT_EQ(rigid[c].heads.size(), 4u);
      EXPECT_LE(unbalance(plate[c], 0.0), kPlateBalance);
      double fmax = 0.0, mmax = 0.0;
      for (const auto& f : rigid[c].heads)
        for (int k = 0; k < 3; ++k) {
          fmax = std::max(fmax, std::fabs(f[k]));
          mmax = std::max(mmax, std::fabs(f[k + 3]));
        }
      double worst = 0.0;
      for (size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 6; ++k)
          worst = std::max(worst, std::fabs(plate[c].heads[i][k] - rigid[c].heads[i][k]) /
                                      (k < 3 ? fmax : std::max(mmax, fmax * 1.0 /* in */)));
      EXPECT_LE(worst, r.bound);
    }
  }
}

TEST(PlateLimits, StiffPlateBalancesOnEveryMesh) {
  const int meshes[][2] = {{8, 8}, {8, 4}, {25, 4}, {50, 4}, {4, 50}, {50, 8}};
  for (const auto& m : meshes)
    for (const double X : {0.0, 2.0}) {
      SCOPED_TRACE(std::to_string(m[0]) + " x " + std::to_string(m[1]) + ", heads " + std::to_string(X) +
                   " ft below");
      const auto pts = run_plate(input("3.0E12", m[0], m[1], X));
      ASSERT_EQ(pts.size(), std::size(kLoads));
      // Every load, the torsion with the heads below the plate among them.
      for (size_t c = 0; c < pts.size(); ++c) {
        ASSERT_EQ(pts[c].heads.size(), 4u) << kLoads[c].name;
        EXPECT_LE(unbalance(pts[c], 12 * X), kPlateBalance) << kLoads[c].name;
      }
    }
}

}  // namespace
}  // namespace torva
