// Single piles near rest: a 24-in pipe pile, 60 ft in 200 increments, fixed
// to a free cap, under lateral loads from 0.1 lb up to a tenth of the largest
// lateral load the pile carries, and a small moment, in soft clay (the
// cube-root curves), stiff clay without free water (the fourth-root
// curves) and stiff clay with free water, in space and (soft clay) in the
// plane, each in one step that may not be halved; and the pile with its
// ground 2 ft above the head under an embedded cap of either model, in
// space and in the plane (passive pressure, the member on p-y
// springs) in each clay, from 0.1 lb to 20,000 lb and under 0.1 and
// 30,000 lb-in. Every case closes at pile
// and cap tolerances of 1E-5 and 1E-10, and every printed cap displacement and pile
// head displacement and force lies within what the tolerance promises of
// the same run closed at 1E-12: a thousand times the tolerance, as a part
// of the largest value of its kind in the case (1E-6 at a tolerance of
// 1E-9), and never below the nine digits the results file prints. With a
// cap, one load in space and in the plane: Table L prints the cap's force
// of the state its pile prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "solve3d/complete3d.h"
#include "torva.h"
#include "report_numbers.h"
#include "us_si_units.h"

namespace torva {
namespace {

struct RestSoil {
  const char* name;
  int code;
  const char* top;  // the nine soil values at the top and the bottom of the layer
  const char* bottom;
  // A tenth of the largest lateral load (lb) the pile carries in this soil:
  // of 1,000 kip in steps of 0.1 %, the fraction the steps reach.
  double tenth;
};

// Loads of a case: lateral force along Y (lb) and moment about Z (lb-in).
struct RestLoad {
  double h, m;
};

// Embedded cap: 0 none, 1 passive pressure (cap option 1), 2 the cap member
// on p-y springs (cap option 2, model 1, four increments); with a cap the
// ground (the layer's top and the pile's ground offset) lies 2 ft above the
// head, within the 4-ft cap.
std::string input(const RestSoil& soil, const std::vector<RestLoad>& loads, bool plane, double tol, int cap) {
  std::ostringstream t;
  t.precision(17);
  t << "ONE PILE NEAR REST\n" << soil.name << "\nOPTIONS\n";
  // US units; user axial curves (and torque curves in space).
  t << "1 " << (plane ? 2 : 3) << " " << cap << " 0 0 1 " << (plane ? 0 : 1) << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  t << "PILE CAP\n6.0 6.0 4.0 0.0 0.0 0\n";
  if (cap == 2) t << "1 4\n";
  t << "LOAD CASES\n" << loads.size() << " 0 0 0 0\n";
  const char* ground = cap > 0 ? "-2.0" : "0.0";
  for (size_t c = 0; c < loads.size(); ++c) {
    // The whole load in one step, which may not be halved: the iteration
    // from rest must close by itself.
    t << "0 0 1 1 0 100 100\n" << tol << " " << tol << " 1.0 1.0\n";
    t << "CASE " << c + 1 << "\n1 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
    t << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    t << "1\n0.0 " << loads[c].h << " " << loads[c].m << " 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
  }
  t << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\nPILE GROUPS\n1\n";
  if (plane)
    t << "2 1 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 0.0 0.0 " << ground << "\n";
  else
    t << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 " << ground << "\n";
  t << "PILE PROPERTIES\n1\n1 1\n200 60.0 1\n0.0 60.0 1\n";
  // A steel pipe 24 in by 0.5 in: I = pi (24^4 - 23^4) / 64 = 2549 in^4.
  t << "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE 24'\n24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
  t << "1.12E7 36.91 2549.0 2549.0 0.0 5.71E10 0.0 0.0 2.9E7 0.0 75.40 0 0.0 0.0 0\n0 0 0.5 0 0 0\n'NONE'\n";
  t << "SOIL LAYERS\n1\n1 " << soil.code << "\n" << ground << " 80.0\n2 9\n" << soil.top << "\n" << soil.bottom << "\n";
  t << "AXIAL CURVE PILE GROUPS\n0\n";
  if (!plane) t << "TORSION CURVE PILE GROUPS\n0\n";
  t << "USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-4.0E6 -2.0\n0.0 0.0\n4.0E6 2.0\n";
  if (!plane) t << "USER TORQUE-ROTATION CURVES\n1\n1 3\n-2.0E6 -0.1\n0.0 0.0\n2.0E6 0.1\n";
  t << "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return t.str();
}

using test::nums;

// What the second results file prints of each case: the cap's displacement
// at the origin and the pile's head line (displacements, then forces, in
// global axes); the status lines of the status file.
struct RestResult {
  int32_t status = -1;
  std::vector<std::vector<double>> cap, head;
  int completed = 0;
};

RestResult run(const RestSoil& soil, const std::vector<RestLoad>& loads, bool plane, double tol, int cap) {
  RestResult r;
  test::RunDir d(input(soil, loads, plane, tol, cap));
  d.write_names();
  r.status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  const std::vector<std::string> L = test::RunDir::lines("run.ou2");
  for (size_t k = 0; k + 1 < L.size(); ++k) {
    if (L[k].find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos) r.cap.push_back(nums(L[k + 1]));
    if (L[k].find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos) r.head.push_back(nums(L[k + 1]));
  }
  for (const std::string& l : test::RunDir::lines("run.cst"))
    if (l.find("ANALYSIS COMPLETED") != std::string::npos) ++r.completed;
  return r;
}

// Largest magnitude of V[from .. from + n).
double largest(const std::vector<double>& v, size_t from, size_t n) {
  double s = 0.0;
  for (size_t i = from; i < from + n && i < v.size(); ++i) s = std::max(s, std::fabs(v[i]));
  return s;
}

const RestSoil kSoils[] = {
    {"SOFT CLAY", 1, "50.0 500.0 0 0 0 0.01 0 0 0", "50.0 1300.0 0 0 0 0.01 0 0 0", 25700.0},
    {"STIFF CLAY WITHOUT FREE WATER", 3, "60.0 2000.0 0 0 0 0.005 0 0 0", "60.0 3000.0 0 0 0 0.005 0 0 0",
     76300.0},
    {"STIFF CLAY WITH FREE WATER", 2, "60.0 2000.0 0 1000.0 0 0.005 0 0 0", "60.0 3000.0 0 1000.0 0 0.005 0 0 0",
     10400.0},
};

// One soil in space or in the plane: a test of its own, so that the cases
// run side by side.
struct Setting {
  const RestSoil* soil;
  bool plane;
  const char* name;
  int cap = 0;  // embedded cap, as for input()
};

// The test's name in the list of tests.
void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class NearRestTable : public ::testing::TestWithParam<Setting> {};

TEST_P(NearRestTable, EverySinglePileClosesWithinItsTolerancesPromise) {
  const std::vector<RestLoad> soft = {{0.1, 0.0},   {1.0, 0.0},    {30.0, 0.0},
                                      {300.0, 0.0}, {5000.0, 0.0}, {0.0, 3000.0}};
  const std::vector<RestLoad> stiff = {{0.1, 0.0},    {1.0, 0.0},     {1000.0, 0.0},
                                       {3000.0, 0.0}, {20000.0, 0.0}, {0.0, 30000.0}};
  const std::vector<RestLoad> capped = {{0.1, 0.0}, {1.0, 0.0}, {1000.0, 0.0}, {20000.0, 0.0}, {0.0, 0.1}, {0.0, 30000.0}};
  const RestSoil& soil = *GetParam().soil;
  const bool plane = GetParam().plane;
  const int cap = GetParam().cap;
  std::vector<RestLoad> loads = cap > 0 ? capped : soil.code == 1 ? soft : stiff;
  if (cap == 0) loads.push_back({soil.tenth, 0.0});
  SCOPED_TRACE(std::string(soil.name) + (plane ? ", plane" : ", space"));
  const RestResult ref = run(soil, loads, plane, 1.0e-12, cap);
  ASSERT_EQ(ref.status, 0);
  ASSERT_EQ(ref.completed, static_cast<int>(loads.size()));
  ASSERT_EQ(ref.cap.size(), loads.size());
  ASSERT_EQ(ref.head.size(), loads.size());
  // Plane: three cap values (vertical, horizontal, rotation) and the
  // head's three displacements and three forces; space: six and six.
  const size_t nd = plane ? 3 : 6;
  for (const double tol : {1.0e-5, 1.0e-10}) {
    SCOPED_TRACE("tolerance " + std::to_string(tol));
    const RestResult r = run(soil, loads, plane, tol, cap);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.completed, static_cast<int>(loads.size()));
    ASSERT_EQ(r.cap.size(), loads.size());
    ASSERT_EQ(r.head.size(), loads.size());
    const double part = std::max(1.0e3 * tol, 1.0e-8);
    for (size_t c = 0; c < loads.size(); ++c) {
      SCOPED_TRACE("case " + std::to_string(c + 1));
      const std::vector<double>& a = ref.cap[c];
      const std::vector<double>& h = ref.head[c];
      ASSERT_EQ(a.size(), nd);
      ASSERT_GE(h.size(), 2 * nd);
      ASSERT_EQ(r.cap[c].size(), nd);
      ASSERT_GE(r.head[c].size(), 2 * nd);
      // Scales: translations, rotations, forces, moments. A value the
      // load does not make (the head moment under a free cap, the shear
      // under a moment alone) is round-off: its scale is then that of its
      // partner over one increment of the pile (3.6 in).
      const size_t nt = plane ? 2 : 3;
      const double inc = 3.6;
      const double ut0 = largest(a, 0, nt), ur0 = largest(a, nt, nd - nt);
      const double f0 = largest(h, nd, nt), m0 = largest(h, nd + nt, nd - nt);
      const double ut = std::max(ut0, ur0 * inc), ur = std::max(ur0, ut0 / inc);
      const double f = std::max(f0, m0 / inc), m = std::max(m0, f0 * inc);
      ASSERT_GT(ut, 0.0);
      ASSERT_GT(f, 0.0);
      for (size_t i = 0; i < nd; ++i)
        EXPECT_NEAR(r.cap[c][i], a[i], part * (i < nt ? ut : ur)) << "cap value " << i;
      for (size_t i = 0; i < 2 * nd; ++i) {
        const double s = i < nt ? ut : i < nd ? ur : i < nd + nt ? f : m;
        EXPECT_NEAR(r.head[c][i], h[i], part * s) << "head value " << i;
      }
    }
  }
}

// Soft clay in space and in the plane, both stiff clays in space, every
// clay in space and both clays without free water in the plane under an
// embedded cap of either model.
INSTANTIATE_TEST_SUITE_P(Soils, NearRestTable,
                         ::testing::Values(Setting{&kSoils[0], false, "SoftClaySpace"},
                                           Setting{&kSoils[0], true, "SoftClayPlane"},
                                           Setting{&kSoils[1], false, "StiffClayWithoutFreeWater"},
                                           Setting{&kSoils[2], false, "StiffClayWithFreeWater"},
                                           Setting{&kSoils[0], false, "SoftClayUnderPassivePressureCap", 1},
                                           Setting{&kSoils[0], false, "SoftClayUnderCapMember", 2},
                                           Setting{&kSoils[1], false, "StiffClayUnderPassivePressureCap", 1},
                                           Setting{&kSoils[1], false, "StiffClayUnderCapMember", 2},
                                           Setting{&kSoils[2], false, "StiffClayWithFreeWaterUnderPassivePressureCap", 1},
                                           Setting{&kSoils[2], false, "StiffClayWithFreeWaterUnderCapMember", 2},
                                           Setting{&kSoils[0], true, "SoftClayPlaneUnderPassivePressureCap", 1},
                                           Setting{&kSoils[0], true, "SoftClayPlaneUnderCapMember", 2},
                                           Setting{&kSoils[1], true, "StiffClayPlaneUnderPassivePressureCap", 1},
                                           Setting{&kSoils[1], true, "StiffClayPlaneUnderCapMember", 2}),
                         [](const ::testing::TestParamInfo<Setting>& i) { return std::string(i.param.name); });

// The numbers of a printed line, each with half a unit of its last printed
// digit: the most its printing can have moved it.
struct Shown {
  double v = 0.0, half = 0.0;
};

std::vector<Shown> shown(const std::string& line) {
  std::vector<Shown> out;
  std::istringstream in(line);
  for (std::string tok; in >> tok;) {
    Shown x;
    if (test::report_number(tok, x.v, x.half)) out.push_back(x);
  }
  return out;
}

// One point of a run, in the second results file's units (lb, in): the
// load at the origin, the cap's displacement, the pile's head line (its
// head is the origin) and the cap's own force.
struct CapPoint {
  std::vector<Shown> load, disp, head, cap;
};

// Table L of a point is the state the engine judged: its load less the
// pile's head forces and the cap's own force, as printed, leaves the
// residual the engine's balance check found at that state (the largest
// component over the load's size), to within what the printing allows.
// The iteration's cap force is that of the iterate before its last
// increment: near rest, where the passive force and the member's springs
// rise steeply with the movement, an increment at the closure's absolute
// floor moves it by up to 4E-4 of the load, so printed it would balance
// another state than the piles' (or hide the residual of theirs).
struct PrintedState {
  const RestSoil* soil;
  bool plane;
  int cap;
  RestLoad load;
  const char* name;
};
void PrintTo(const PrintedState& s, std::ostream* os) { *os << s.name; }

class CapForcePrinted : public ::testing::TestWithParam<PrintedState> {};

TEST_P(CapForcePrinted, TableLLeavesTheResidualTheEngineFound) {
  const PrintedState& c = GetParam();
  test::RunDir d(input(*c.soil, {c.load}, c.plane, 1.0e-10, c.cap));
  d.write_names();
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const double engine = RESRUN;  // one point: its own residual
  ASSERT_GE(engine, 0.0);
  CapPoint p;
  const std::vector<std::string> L = test::RunDir::lines("run.ou2");
  for (size_t k = 0; k + 1 < L.size(); ++k) {
    const auto has = [&](const char* t) { return L[k].find(t) != std::string::npos; };
    if (has("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *")) p.load = shown(L[k + 1]);
    if (has("* DISPLACEMENT OF PILE CAP AT ORIGIN *")) p.disp = shown(L[k + 1]);
    if (has("* PILE TOP DISP. AND REACT. GLOBAL")) p.head = shown(L[k + 1]);
    if (has("* PASSIVE RESISTANCE IN PILE CAP *")) p.cap = shown(L[k + 1]);
  }
  const size_t nd = c.plane ? 3 : 6;
  ASSERT_EQ(p.load.size(), nd);
  ASSERT_EQ(p.disp.size(), nd);
  ASSERT_GE(p.head.size(), 2 * nd);
  ASSERT_EQ(p.cap.size(), c.plane ? 2u : 3u);
  // The plane's row holds one pile (its head line is that pile's), at the
  // origin: its head forces are its reaction there, and the reach is the
  // unit length.
  std::vector<double> load(nd), r(nd), allow(nd), head(nd);
  CapPlay play;
  for (size_t k = 0; k < nd; ++k) {
    load[k] = p.load[k].v;
    head[k] = p.head[nd + k].v;
    r[k] = p.load[k].v - p.head[nd + k].v;
    allow[k] = p.load[k].half + p.head[nd + k].half;
  }
  CAPPLY(play, head.data(), static_cast<int32_t>(nd));
  // The cap's force, printed with its sign as the load it carries, its line
  // of action at the printed depth.
  const Shown& x = p.cap.back();
  std::vector<double> own(nd, 0.0);
  const auto carry = [&](size_t f, size_t m, double F, double Fhalf, double arm) {
    r[f] -= F;
    r[m] -= arm * x.v * F;
    own[f] += F;
    own[m] += arm * x.v * F;
    allow[f] += Fhalf;
    allow[m] += std::fabs(x.v) * Fhalf + x.half * std::fabs(F);
  };
  if (c.plane) {
    carry(1, 2, p.cap[0].v, p.cap[0].half, 1.0);
  } else {
    carry(1, 5, p.cap[0].v, p.cap[0].half, 1.0);
    carry(2, 4, p.cap[1].v, p.cap[1].half, -1.0);
  }
  CAPPLY(play, own.data(), static_cast<int32_t>(nd));
  // The engine's balance by kind lies between the printed residual's with
  // every component moved by its printing allowance towards 0 and away.
  std::vector<double> lo(nd), hi(nd);
  for (size_t k = 0; k < nd; ++k) {
    lo[k] = std::max(std::fabs(r[k]) - allow[k], 0.0);
    hi[k] = std::fabs(r[k]) + allow[k];
  }
  const int32_t n = static_cast<int32_t>(nd);
  EXPECT_GE(engine, CAPBLM(load.data(), lo.data(), n, play, 1.0) * (1.0 - 1e-6));
  EXPECT_LE(engine, CAPBLM(load.data(), hi.data(), n, play, 1.0) * (1.0 + 1e-6));
}

INSTANTIATE_TEST_SUITE_P(
    Caps, CapForcePrinted,
    ::testing::Values(PrintedState{&kSoils[0], false, 1, {0.0, 0.1}, "PassiveSoftClayTenthOfAPoundInch"},
                      PrintedState{&kSoils[0], false, 1, {1.0, 0.0}, "PassiveSoftClayOnePound"},
                      PrintedState{&kSoils[1], false, 1, {0.1, 0.0}, "PassiveStiffClayTenthOfAPound"},
                      PrintedState{&kSoils[1], false, 2, {1000.0, 0.0}, "MemberStiffClay1000Pounds"},
                      PrintedState{&kSoils[0], true, 1, {100.0, 0.0}, "PlanePassiveSoftClay100Pounds"},
                      PrintedState{&kSoils[0], true, 2, {100.0, 0.0}, "PlaneMemberSoftClay100Pounds"}),
    [](const ::testing::TestParamInfo<PrintedState>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torva
