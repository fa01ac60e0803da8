// A row of three pile groups in soft clay, analysed in the plane: the answer
// is a function of the foundation and its load, not of the path the
// iteration took nor of how tightly the piles were closed.
// - The group is mirror-symmetric about its middle row: under the mirrored
//   load (-H, -M, the same vertical load) the cap moves by the mirror of its
//   movement and each row carries the mirror of its partner's forces.
// - The same group written as a planar space input has the same cap
//   movement and pile-head reactions.
// - With no load at all the cap does not move and no pile carries anything.
// - The passive pressure on an embedded cap acts only under cap option 1,
//   against the direction of the load, and its printed force keeps the sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"
#include "report_numbers.h"

namespace torva {
namespace {

// Rows 12 ft apart, heads at the origin level; 20-in piles, 60 ft long in
// 200 increments, EI = 1E10 lb-in^2 (E 1E6 psi, I 1E4 in^4), fixed heads, a
// free cap; soft clay with c from 500 to 1,300 psf over 80 ft, gamma' 50
// pcf, e50 0.01.
const double kRowY[3] = {-12.0, 0.0, 12.0};

struct Spec {
  bool plane = true;
  double tolpil = 1e-8;
  double tolcap = 1e-9;
  // Loads of the cases: vertical, horizontal, moment (lb, lb-in).
  std::vector<std::vector<double>> loads = {{300000.0, 60000.0, 2.0e6}};
  int kcapop = 0;
  std::string cap_record;  // the record KCPLAT, NINCCP of cap option 2
  double ground = 0.0;     // offset of the ground line from the heads (ft, negative above)
  int nincs = 200;         // increments along the piles
};

std::string input(const Spec& s) {
  std::ostringstream t;
  t.precision(17);
  t << "ROW OF PILE GROUPS\nSOFT CLAY\nOPTIONS\n";
  // US units; user axial curves (and torque curves in space).
  t << "1 " << (s.plane ? 2 : 3) << " " << s.kcapop << " 0 0 1 " << (s.plane ? 0 : 1)
    << " 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n";
  t << "PILE CAP\n30.0 6.0 4.0 0.0 0.0 0\n" << s.cap_record;
  t << "LOAD CASES\n" << s.loads.size() << " 0 0 0 0\n";
  for (size_t c = 0; c < s.loads.size(); ++c) {
    t << "0 0 0 1 0 100 100\n" << s.tolcap << " " << s.tolpil << " 1.0 0.01\n";
    t << "CASE " << c + 1 << "\n1 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
    t << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    const std::vector<double>& l = s.loads[c];
    t << "1\n" << l[0] << " " << l[1] << " " << l[2] << " 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
  }
  t << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\n";
  t << "PILE GROUPS\n3\n";
  for (double y : kRowY) {
    if (s.plane)
      t << "2 1 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 " << y << " 0.0 " << s.ground << "\n";
    else
      t << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << y << " 0.0 0.0 90.0 0.0 "
        << s.ground << "\n";
  }
  t << "PILE PROPERTIES\n1\n1 1\n" << s.nincs << " 60.0 1\n0.0 60.0 1\n";
  t << "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE 20'\n20.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
  t << "4.0E5 314.16 1.0E4 1.0E4 0.0 1.0E10 0.0 0.0 1.0E6 0.0 62.83 0 0.0 0.0 0\n";
  t << "0 0 0.5 0 0 0\n'NONE'\n";
  t << "SOIL LAYERS\n1\n1 1\n" << std::min(s.ground, 0.0) << " 80.0\n2 9\n"
    << "50.0 500.0 0 0 0 0.01 0 0 0\n50.0 1300.0 0 0 0 0.01 0 0 0\n";
  t << "AXIAL CURVE PILE GROUPS\n0\n";
  if (!s.plane) t << "TORSION CURVE PILE GROUPS\n0\n";
  // Straight lines through the origin: 2E6 lb/in axially, 2E7 lb-in/rad in torsion.
  t << "USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-4.0E6 -2.0\n0.0 0.0\n4.0E6 2.0\n";
  if (!s.plane) t << "USER TORQUE-ROTATION CURVES\n1\n1 3\n-2.0E6 -0.1\n0.0 0.0\n2.0E6 0.1\n";
  t << "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return t.str();
}

using test::nums;

// What the second results file says of each case: the cap displacement at
// the origin (vertical, horizontal, rotation) and per row its head
// displacements and reactions in global axes (three and three, as in the
// plane); the passive force and its position when printed; the cap
// iterations of the results file.
struct ClayCase {
  std::vector<double> cap;
  std::vector<std::vector<double>> head;
  std::vector<double> passive;
  int iterations = -1;
};
struct ClayResult {
  int32_t status = -1;
  std::vector<ClayCase> cases;
  std::string error;
};

ClayResult run(const Spec& s) {
  ClayResult r;
  test::RunDir d(input(s));
  d.write_names();
  r.status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  const std::vector<std::string> L = test::RunDir::lines("run.ou2");
  for (size_t k = 0; k + 1 < L.size(); ++k) {
    if (L[k].find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos) {
      std::vector<double> v = nums(L[k + 1]);
      if (v.size() != (s.plane ? 3u : 6u)) r.error += "cap line '" + L[k + 1] + "'\n";
      if (!s.plane && v.size() == 6u) v = {v[0], v[1], v[5]};
      r.cases.push_back({});
      r.cases.back().cap = v;
    }
    if (L[k].find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos && !r.cases.empty()) {
      std::vector<double> v = nums(L[k + 1]);
      if (v.size() != (s.plane ? 7u : 13u)) r.error += "pile line '" + L[k + 1] + "'\n";
      // Space: X, Y, rotation about Z; forces along X, Y, moment about Z.
      if (!s.plane && v.size() == 13u) v = {v[0], v[1], v[5], v[6], v[7], v[11]};
      r.cases.back().head.push_back(v);
    }
    if (L[k].find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos && !r.cases.empty())
      r.cases.back().passive = nums(L[k + 1]);
  }
  size_t c = 0;
  for (const std::string& l : test::RunDir::lines("run.out"))
    if (l.find("NUMBER OF ITERATIONS = ") != std::string::npos && c < r.cases.size())
      r.cases[c++].iterations = std::stoi(l.substr(l.find('=') + 1));
  return r;
}

// Scales of a case: translations, rotation, forces, moments.
struct Scale {
  double ut = 0.0, ur = 0.0, f = 0.0, m = 0.0;
};
Scale scale(const ClayCase& c) {
  Scale s;
  s.ut = std::max(std::fabs(c.cap[0]), std::fabs(c.cap[1]));
  s.ur = std::fabs(c.cap[2]);
  for (const std::vector<double>& h : c.head) {
    s.f = std::max({s.f, std::fabs(h[3]), std::fabs(h[4])});
    s.m = std::max(s.m, std::fabs(h[5]));
  }
  return s;
}

// +H with a moment, and its mirror: the cap's horizontal movement and
// rotation change sign, its vertical one does not; row i carries the
// mirror of row 4 - i. The iteration must not make the answer lean to one
// side, however tight the piles are closed.
TEST(PlaneClay, MirroredLoadGivesMirroredAnswer) {
  for (double tolpil : {1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10}) {
    SCOPED_TRACE("TOLPIL " + std::to_string(tolpil));
    Spec s;
    s.tolpil = tolpil;
    s.loads = {{300000.0, 60000.0, 2.0e6}, {300000.0, -60000.0, -2.0e6}};
    const ClayResult r = run(s);
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.cases.size(), 2u);
    const ClayCase &a = r.cases[0], &b = r.cases[1];
    ASSERT_EQ(a.head.size(), 3u);
    ASSERT_EQ(b.head.size(), 3u);
    const Scale sc = scale(a);
    ASSERT_GT(sc.ut, 0.0);
    ASSERT_GT(sc.ur, 0.0);
    const double tol = 1e-7;
    EXPECT_NEAR(b.cap[0], a.cap[0], tol * sc.ut);
    EXPECT_NEAR(b.cap[1], -a.cap[1], tol * sc.ut);
    EXPECT_NEAR(b.cap[2], -a.cap[2], tol * sc.ur);
    const double sign[6] = {1, -1, -1, 1, -1, -1};
    const double of[6] = {sc.ut, sc.ut, sc.ur, sc.f, sc.f, sc.m};
    for (int p = 0; p < 3; ++p)
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(b.head[2 - p][i], sign[i] * a.head[p][i], tol * of[i]) << "row " << p + 1 << " value " << i;
  }
}

// The plane and the planar space input of the same group agree at every
// pile tolerance; the space road's answer is the reference (it does not move
// with the tolerance).
TEST(PlaneClay, PlaneAgreesWithSpaceAtEveryPileTolerance) {
  for (double tolpil : {1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10}) {
    SCOPED_TRACE("TOLPIL " + std::to_string(tolpil));
    Spec s;
    s.tolpil = tolpil;
    const ClayResult pl = run(s);
    s.plane = false;
    const ClayResult sp = run(s);
    ASSERT_EQ(pl.status, 0);
    ASSERT_EQ(sp.status, 0);
    ASSERT_TRUE(pl.error.empty()) << pl.error;
    ASSERT_TRUE(sp.error.empty()) << sp.error;
    ASSERT_EQ(pl.cases.size(), 1u);
    ASSERT_EQ(sp.cases.size(), 1u);
    const ClayCase &a = pl.cases[0], &b = sp.cases[0];
    ASSERT_EQ(a.head.size(), 3u);
    ASSERT_EQ(b.head.size(), 3u);
    const Scale sc = scale(a);
    const double tol = 1e-6;
    EXPECT_NEAR(b.cap[0], a.cap[0], tol * sc.ut);
    EXPECT_NEAR(b.cap[1], a.cap[1], tol * sc.ut);
    EXPECT_NEAR(b.cap[2], a.cap[2], tol * sc.ur);
    const double of[6] = {sc.ut, sc.ut, sc.ur, sc.f, sc.f, sc.m};
    for (int p = 0; p < 3; ++p)
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(b.head[p][i], a.head[p][i], tol * of[i]) << "row " << p + 1 << " value " << i;
  }
}

// No load: the first iterations find the cap balanced where it stands
// (every node of every pile at rest on a curve of infinite initial slope).
TEST(PlaneClay, NoLoadSolvesAtOnceWithZeroResults) {
  for (double tolpil : {1e-5, 1e-10}) {
    SCOPED_TRACE("TOLPIL " + std::to_string(tolpil));
    Spec s;
    s.tolpil = tolpil;
    s.loads = {{0.0, 0.0, 0.0}};
    const ClayResult r = run(s);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.cases.size(), 1u);
    const ClayCase& c = r.cases[0];
    EXPECT_EQ(c.iterations, 2);
    for (double u : c.cap) EXPECT_EQ(u, 0.0);
    ASSERT_EQ(c.head.size(), 3u);
    for (const std::vector<double>& h : c.head)
      for (int i = 0; i < 6; ++i) EXPECT_EQ(h[i], 0.0) << i;
  }
}

// The cap's top at the ground, 4 ft of it in the clay: its passive force
// acts under cap option 1 only, against the load, and is printed with the
// sign of the horizontal load it carries. Under option 2 with no member
// (KCPLAT 0) the cap adds nothing: the answer is that of the free cap.
TEST(PlaneClay, PassiveForceOnlyUnderOptionOneWithItsSign) {
  auto embedded = [](int kcapop, const char* rec) {
    Spec s;
    s.kcapop = kcapop;
    s.cap_record = rec;
    s.ground = -4.0;
    s.loads = {{300000.0, 60000.0, 0.0}, {300000.0, -60000.0, 0.0}};
    return run(s);
  };
  const ClayResult none = embedded(0, ""), one = embedded(1, ""), two = embedded(2, "0 2\n");
  for (const ClayResult* r : {&none, &one, &two}) {
    ASSERT_EQ(r->status, 0);
    ASSERT_EQ(r->cases.size(), 2u);
  }
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "+H" : "-H");
    const double h = c == 0 ? 60000.0 : -60000.0;
    EXPECT_TRUE(none.cases[c].passive.empty());
    ASSERT_EQ(one.cases[c].passive.size(), 2u);
    ASSERT_EQ(two.cases[c].passive.size(), 2u);
    // Option 1: a force of the load's sign, less than the load, and a cap
    // that moves less than the free one.
    const double hp = one.cases[c].passive[0];
    EXPECT_GT(hp * h, 0.0);
    EXPECT_LT(std::fabs(hp), std::fabs(h));
    EXPECT_LT(std::fabs(one.cases[c].cap[1]), std::fabs(none.cases[c].cap[1]));
    // Option 2, KCPLAT 0: none at all.
    EXPECT_EQ(two.cases[c].passive[0], 0.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(two.cases[c].cap[i], none.cases[c].cap[i]) << i;
  }
  // The mirrored load meets the mirrored force.
  EXPECT_NEAR(one.cases[1].passive[0], -one.cases[0].passive[0], 1e-9 * std::fabs(one.cases[0].passive[0]));
}

}  // namespace
}  // namespace torva
