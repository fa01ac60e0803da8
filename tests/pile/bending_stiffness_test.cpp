// Secant rigidity and hinge markers from moment-curvature data: the table
// path (curvature and axial-load interpolation), the yield-point path with
// symmetric and non-symmetric sections, the nonlinear section without a set,
// and a node with no data. Each case bends a short pile to one constant
// curvature and checks every node against the secant and the slope
// dM/dcurvature worked from the curve by hand.
#include "pile/bending_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "fio/units.h"
#include "input/mphi.h"
#include "input/sections.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

class BendingStiffness : public test::RunTablesSuite {};

constexpr int32_t kPile = 1;
constexpr int32_t kProp = 1;
constexpr int32_t kInc = 2;  // three nodes, h = 1

// A pile of one section whose set and nonlinear switch the case chooses.
void set_pile(int32_t setz, int32_t sety, int32_t nonlinear) {
  KPROP(kPile) = kProp;
  NINCP(kProp) = kInc;
  PLEN(kProp) = kInc;
  NSEGP(kProp) = 1;
  SXTOP(kProp, 1) = 0.0;
  SXBOT(kProp, 1) = kInc;
  XHEAD(kPile) = 0.0;
  for (int32_t i = 1; i <= kInc + 1; ++i) XNODE(kPile, i) = i - 1.0;
  KSMPZ(kProp, 1) = setz;
  KSMPY(kProp, 1) = sety;
  KSMCAP(kProp, 1) = nonlinear;
  for (int32_t e : {kTop, kBot}) {
    SMNZTB(kProp, 1, e) = 1000.0;  // Mn about z, yield curvature 0.002
    SCZTAB(kProp, 1, e) = 0.002;
    SMNYTB(kProp, 1, e) = 600.0;   // Mn about y, yield curvature 0.003
    SCYTAB(kProp, 1, e) = 0.003;
  }
}

// Curve j of set k of a table: axial load and (M, phi) points.
void set_curve(MphiTable& t, int32_t k, int32_t j, double p, std::initializer_list<std::pair<double, double>> pts) {
  t.axl(k, j) = p;
  t.np(k, j) = static_cast<int32_t>(pts.size());
  int32_t i = 0;
  for (const auto& [m, phi] : pts) {
    ++i;
    t.m(k, j, i) = m;
    t.phi(k, j, i) = phi;
  }
}

// Set 1 (table path): three curves, ascending axial load, origin first.
// Set 2 (yield points, 3-point form) and set 3 (5-point form): two curves
// at -100 and +100, so zero load is their mean. Set 4: one 5-point curve.
// Set 5: a yield-point set without curves.
void set_tables() {
  MPTAB.nc(1) = 3;
  MPSYM(1) = 0;
  set_curve(MPTAB, 1, 1, -100.0, {{0, 0}, {100, 0.001}, {150, 0.003}});
  set_curve(MPTAB, 1, 2, 0.0, {{0, 0}, {200, 0.001}, {300, 0.004}});
  set_curve(MPTAB, 1, 3, 500.0, {{0, 0}, {400, 0.002}, {500, 0.005}});
  MPTAB2.nc(2) = 2;
  MPSYM(2) = 1;
  set_curve(MPTAB2, 2, 1, -100.0, {{0, 0}, {100, 0.001}, {100, 0.01}});
  set_curve(MPTAB2, 2, 2, 100.0, {{0, 0}, {300, 0.002}, {300, 0.02}});
  MPTAB2.nc(3) = 2;
  MPSYM(3) = 1;
  set_curve(MPTAB2, 3, 1, -100.0, {{-150, -0.01}, {-100, -0.001}, {0, 0}, {120, 0.0012}, {120, 0.01}});
  set_curve(MPTAB2, 3, 2, 100.0, {{-250, -0.02}, {-200, -0.002}, {0, 0}, {360, 0.0024}, {360, 0.02}});
  MPTAB2.nc(4) = 1;
  MPSYM(4) = 1;
  set_curve(MPTAB2, 4, 1, 50.0, {{-90, -0.01}, {-80, -0.002}, {0, 0}, {70, 0.001}, {70, 0.01}});
  MPTAB2.nc(5) = 0;
  MPSYM(5) = 1;
  MPTAB.nc(6) = 1;
  MPSYM(6) = 0;
  set_curve(MPTAB, 6, 1, 0.0, {{-200, -0.002}, {0, 0}, {200, 0.002}});
}

struct StiffnessCase {
  std::string name;
  int32_t knsym;
  int32_t dir;
  int32_t setz, sety, nonlinear;
  double axl;
  double phi;     // signed curvature of the bent pile
  double ei;      // expected rigidity (worked from the curve)
  int32_t hinge;  // expected marker; -1 = left as it was
  double et;      // expected tangent rigidity: the slope of the piece that holds phi
  // At a corner of the data (phi on a point) the curvature the nodes work
  // out falls on either piece by its round-off: the other piece's slope.
  double et_corner = -1.0;
  bool past = false;  // the set is marked as passed beyond its last point (MPHMRK)
};

TEST_F(BendingStiffness, SecantRigidityAndHingesAtEveryNode) {
  set_tables();
  const double ei0 = 7.5e6;  // the elastic rigidity the solver holds
  // Secant of curve 2 of set 1 at phi = 0.002: M between (200, .001) and (300, .004).
  const double m2 = 200 + (0.002 - 0.001) * (300 - 200) / (0.004 - 0.001);
  const double e2 = m2 / 0.002;
  const double e1 = (100 + (0.002 - 0.001) * (150 - 100) / (0.003 - 0.001)) / 0.002;
  const double e3 = 400 / 0.002;  // phi at point 2 of curve 3
  // Slopes of the pieces that hold phi = 0.002 (curve 3: the piece that
  // ends at its point 2).
  const double d1 = (150.0 - 100.0) / (0.003 - 0.001), d2 = (300.0 - 200.0) / (0.004 - 0.001);
  const double d3 = 400.0 / 0.002, d3b = (500.0 - 400.0) / (0.005 - 0.002);
  // Curve 3 at phi = 0.0045: M between (400, .002) and (500, .005).
  const double e45 = (400 + (0.0045 - 0.002) * (500 - 400) / (0.005 - 0.002)) / 0.0045;
  const StiffnessCase cases[] = {
      // Table path.
      {"straight pile: secant of the first point after the origin", 0, 0, 1, 0, 0, 0.0, 0.0, 200 / 0.001, -1, 200 / 0.001},
      {"beyond the last point: secant of the last point", 0, 0, 1, 0, 0, 0.0, 0.01, 300 / 0.004, -1, 300 / 0.004,
       -1.0, true},
      {"at the last point", 0, 0, 1, 0, 0, 0.0, 0.004, 300 / 0.004, -1, d2, 300 / 0.004},
      // Between curves 2 and 3 (last points at 0.004 and 0.005): the
      // lower curve's secant is its last point's, so the set is passed.
      {"between two curves, past the lower one's last point", 0, 0, 1, 0, 0, 125.0, 0.0045,
       e45 - (500.0 - 125.0) * (e45 - 300 / 0.004) / 500.0, -1,
       d3b - (500.0 - 125.0) * (d3b - 300 / 0.004) / 500.0, -1.0, true},
      {"signed curve, beyond its first point", 1, 0, 6, 0, 0, 0.0, -0.003, -200 / -0.002, -1, 1.0e5, -1.0, true},
      {"signed curve, within it", 1, 0, 6, 0, 0, 0.0, -0.001, -100 / -0.001, -1, 1.0e5},
      {"direction 1 beyond the y set's last point", 0, 1, 0, 1, 0, 0.0, 0.01, 300 / 0.004, -1, 300 / 0.004, -1.0,
       true},
      {"negative curvature taken as its size", 0, 0, 1, 0, 0, 0.0, -0.002, e2, -1, d2},
      {"load below the lowest curve: that curve alone", 0, 0, 1, 0, 0, -250.0, 0.002, e1, -1, d1},
      {"load at the lowest curve", 0, 0, 1, 0, 0, -100.0, 0.002, e1, -1, d1},
      {"load at a middle curve: that curve alone", 0, 0, 1, 0, 0, 0.0, 0.002, e2, -1, d2},
      {"load between two curves: linear in the load", 0, 0, 1, 0, 0, 125.0,
       0.002, e3 - (500.0 - 125.0) * (e3 - e2) / (500.0 - 0.0), -1, d3 - (500.0 - 125.0) * (d3 - d2) / (500.0 - 0.0),
       d3b - (500.0 - 125.0) * (d3b - d2) / (500.0 - 0.0)},
      {"load above the highest curve", 0, 0, 1, 0, 0, 900.0, 0.002, e3, -1, d3, d3b},
      {"direction 1 reads the y set", 0, 1, 0, 1, 0, 0.0, 0.002, e2, -1, d2},
      // Yield points, symmetric: point 2 at zero load is (200, 0.0015).
      {"symmetric, below yield", 0, 0, 2, 0, 0, 0.0, 0.001, 200 / 0.0015, 0, 200 / 0.0015},
      {"symmetric, below yield, negative", 0, 0, 2, 0, 0, 0.0, -0.001, 200 / 0.0015, 0, 200 / 0.0015},
      {"symmetric, past yield", 0, 0, 2, 0, 0, 0.0, 0.003, 200 / 0.003, 1, 0.0},
      {"symmetric, past yield, negative", 0, 0, 2, 0, 0, 0.0, -0.003, 200 / 0.003, 1, 0.0},
      {"symmetric, axial load not used", 0, 0, 2, 0, 0, 1.0e6, 0.003, 200 / 0.003, 1, 0.0},
      // Non-symmetric: A = point 2 = (-150, -0.0015), C = point 4 = (240, 0.0018).
      {"non-symmetric, negative, below yield A", 1, 0, 3, 0, 0, 0.0, -0.001, -150 / -0.0015, 0, -150 / -0.0015},
      {"non-symmetric, negative, past yield A", 1, 0, 3, 0, 0, 0.0, -0.003, -150 / -0.003, 1, 0.0},
      {"non-symmetric, positive, below yield C", 1, 0, 3, 0, 0, 0.0, 0.001, 240 / 0.0018, 0, 240 / 0.0018},
      {"non-symmetric, positive, past yield C", 1, 0, 3, 0, 0, 0.0, 0.003, 240 / 0.003, 1, 0.0},
      {"non-symmetric, one curve: its own A", 1, 0, 4, 0, 0, 0.0, -0.003, -80 / -0.003, 1, 0.0},
      {"non-symmetric, one curve: its own C", 1, 0, 4, 0, 0, 0.0, 0.0005, 70 / 0.001, 0, 70 / 0.001},
      {"yield-point set without curves keeps EI", 0, 0, 5, 0, 0, 0.0, 0.003, ei0, 0, ei0},
      // Nonlinear section, no set: Mn / phi_y below yield, Mn / |phi| past it.
      {"nonlinear, below yield", 1, 0, 0, 0, 1, 0.0, 0.001, 1000 / 0.002, 0, 1000 / 0.002},
      {"nonlinear, below yield, negative bending", 1, 0, 0, 0, 1, 0.0, -0.001, 1000 / 0.002, 0, 1000 / 0.002},
      {"nonlinear, past yield", 1, 0, 0, 0, 1, 0.0, 0.004, 1000 / 0.004, 1, 0.0},
      {"nonlinear, past yield, negative bending", 1, 0, 0, 0, 1, 0.0, -0.004, 1000 / 0.004, 1, 0.0},
      {"nonlinear about y", 0, 1, 0, 0, 1, 0.0, 0.006, 600 / 0.006, 1, 0.0},
      {"nonlinear, straight pile", 0, 0, 0, 0, 1, 0.0, 0.0, 1000 / 0.002, 0, 1000 / 0.002},
      // No data at all.
      {"no set, not nonlinear: EI kept", 0, 0, 0, 0, 0, 0.0, 0.003, ei0, 0, ei0},
  };
  for (const StiffnessCase& c : cases) {
    SCOPED_TRACE(c.name);
    KNSYM = c.knsym;
    set_pile(c.setz, c.sety, c.nonlinear);
    // y = phi x^2 / 2 with h = 1: the same curvature at every node.
    SlotReal y, ei, et, ei2;
    SlotInt hinge, hinge2;
    for (int32_t s = 3; s <= kInc + 5; ++s) y(s) = c.phi * (s - 4) * (s - 4) / 2.0;
    ei.fill(ei0);
    ei2.fill(ei0);
    et.fill(-1.0);
    hinge.fill(7);
    hinge2.fill(7);
    EIMPHI(kPile, c.dir, c.axl, ei, y, hinge, &et);
    // The tangent asked for changes nothing else.
    EIMPHI(kPile, c.dir, c.axl, ei2, y, hinge2);
    for (int32_t s = 4; s <= kInc + 4; ++s) {
      EXPECT_NEAR(ei(s), c.ei, 1e-9 * c.ei) << "slot " << s;
      EXPECT_EQ(hinge(s), c.hinge < 0 ? 7 : c.hinge) << "slot " << s;
      const bool one = std::fabs(et(s) - c.et) <= 1e-9 * std::fabs(c.et);
      const bool other = c.et_corner >= 0.0 && std::fabs(et(s) - c.et_corner) <= 1e-9 * c.et_corner;
      EXPECT_TRUE(one || other) << "slot " << s << ": " << et(s) << " for " << c.et;
      EXPECT_EQ(ei2(s), ei(s));
      EXPECT_EQ(hinge2(s), hinge(s));
    }
    EXPECT_EQ(et(3), -1.0);
    EXPECT_EQ(et(kInc + 5), -1.0);
    // Nothing outside the pile's slots is touched.
    EXPECT_EQ(ei(3), ei0);
    EXPECT_EQ(ei(kInc + 5), ei0);
    EXPECT_EQ(hinge(kInc + 5), 7);
    // The results pass marks the set whose curve the state passes (only
    // the table path holds the last secant: the others hinge).
    SlotReal straight;
    straight.fill(0.0);
    MPPAST(kPile, 1) = -1;  // a row of an earlier point, cleared first
    if (c.dir == 0)
      MPHMRK(kPile, c.axl, y, &straight);
    else
      MPHMRK(kPile, c.axl, straight, &y);
    const int32_t set = c.dir == 0 ? c.setz : c.sety;
    EXPECT_EQ(MPPAST(kPile, 1), c.past ? 1 << (set - 1) : 0);
  }
  KNSYM = 0;
}

// After the results pass, one warning per set that any pile passed, in
// set order, with the piles that passed it and the first of them; a set
// of the section data is named with its cross section and axis. The
// marks are cleared for the next point.
TEST_F(BendingStiffness, PassedSetsWarnedOncePerSetAndPoint) {
  const std::string dir = ::testing::TempDir();
  const std::string run = dir + "mphi_past.run", out = dir + "mphi_past.out";
  ASSERT_TRUE(fio::open_unit(kUnitRuntime, run, fio::Mode::kWrite));
  ASSERT_TRUE(fio::open_unit(kUnitResults, out, fio::Mode::kWrite));
  const int32_t np = 40;
  for (int32_t ip = 1; ip <= np; ++ip)
    for (int32_t w = 1; w <= kMphiWords; ++w) MPPAST(ip, w) = 0;
  // Set 2 passed by piles 7 and 31, set 35 (the third set of the section
  // data after 32 user sets: cross section 2 about z) by pile 12.
  MPPAST(7, 1) = MPPAST(31, 1) = 1 << 1;
  MPPAST(12, 2) = 1 << 2;
  MPNSET = 32;
  NCROSS = 2;
  for (int32_t c = 1; c <= 2; ++c) {
    XSTYP(c, kXstypKind) = 1;
    XSINT(c, kXsintType) = 1;
    XSINT(c, kXsintMphiZ) = 31 + 2 * c;
    XSINT(c, kXsintMphiY) = 32 + 2 * c;
  }
  MPHWRN(np);
  MPHWRN(np);  // nothing is left to warn of
  fio::close_unit(kUnitRuntime);
  fio::close_unit(kUnitResults);
  const std::string want =
      "\n     ** WARNING **  MOMENT-CURVATURE SET   2: A CURVATURE PASSES ITS LAST POINT IN    2 PILE(S), FIRST PILE "
      "GROUP    7\n"
      "                    THE SECANT OF THE LAST POINT IS KEPT: THE MOMENT GROWS PAST THE SET'S LAST MOMENT AND NO "
      "HINGE FORMS\n"
      "\n     ** WARNING **  MOMENT-CURVATURE SET  35 (CROSS SECTION 2, ABOUT Z): A CURVATURE PASSES ITS LAST POINT "
      "IN    1 PILE(S), FIRST PILE GROUP   12\n"
      "                    THE SECANT OF THE LAST POINT IS KEPT: THE MOMENT GROWS PAST THE SET'S LAST MOMENT AND NO "
      "HINGE FORMS\n";
  EXPECT_EQ(test::RunDir::read(run), want);
  EXPECT_EQ(test::RunDir::read(out), want);
  for (int32_t ip = 1; ip <= np; ++ip)
    for (int32_t w = 1; w <= kMphiWords; ++w) EXPECT_EQ(MPPAST(ip, w), 0);
  MPNSET = 0;
  NCROSS = 0;
  for (int32_t c = 1; c <= 2; ++c) XSTYP(c, kXstypKind) = XSINT(c, kXsintType) = XSINT(c, kXsintMphiZ) = XSINT(c, kXsintMphiY) = 0;
  for (const std::string& f : {run, out}) std::remove(f.c_str());
}

}  // namespace
}  // namespace torva
