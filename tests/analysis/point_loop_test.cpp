// Points of a load case against a recording double of the step solution:
// the points and steps each set-up runs, the kind of every point, the load
// handed over at every step and the loads along the piles in force then,
// and the search of the target-deflection points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "angles.h"
#include "analysis/analysis.h"
#include "analysis/point_loop.h"
#include "base/status.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/sections.h"
#include "reports/cap_estimation.h"
#include "reports/eq_stiffness_file.h"
#include "run/input_fixture.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::kDeg;

constexpr double kNo = 1.0e300;  // a component not checked

// What the double saw at one step.
struct Call {
  int32_t point, step, iptmod, ipush, tgton, tgtst;
  double factor, tgtval;
  double load[6];
  double dl, sm;        // distributed load and soil movement at node 1 of pile 1
  bool k11, k12;        // the two estimation scratch files open
  double prof = 0.0;    // the soil-movement profile along Y as scaled for the step
};

std::vector<Call> g_calls;
// The double's response of the target degree of freedom to the load, and
// whether it leaves the equivalent-stiffness blocks when a search ends.
std::function<double(const double*)> g_response;
bool g_blocks = true;

// The solution as the point loop sees it: records the step, and on a
// target point sets the response and the search state, writing the matrix
// block and the pile blocks of the equivalent-stiffness file when the
// search ends in the step (a one-step point's always does).
void recording_solver(const int32_t&, int32_t&, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
                      double* PLOAD, double*, double*, double*, int32_t*) {
  Call c{IPOINT, ISTEP, IPTMOD, IPUSH, TGTON, TGTST, FACTOR, TGTVAL, {}, DLVALY(1, 1),
         SMVALY(1, 1), fio::unit_open(kUnitCapK1), fio::unit_open(kUnitCapK2)};
  for (int k = 0; k < 6; ++k) c.load[k] = PLOAD[k];
  c.prof = NSMPT > 0 ? SMPRSC(1, 1) : 0.0;
  g_calls.push_back(c);
  // A cap-DOF point leaves its flexibility rows for the reports.
  if (IPTMOD == 2) {
    double U[6] = {};
    U[IPOINT - 1] = 1.0e-3;
    CAPWSV(ISTEP, PLOAD[IPOINT - 1], U, 6);
  }
  ISTAT = 0;
  for (int k = 0; k < 6; ++k) CAPLDO[k] = CAPDSO[k] = 0.0;
  if (TGTON != 1 || TGTST < 0) return;
  RESP = g_response ? g_response(PLOAD) : 0.0;
  bool ends = TGTST != 2;
  if (TGTST == 2 && std::fabs((RESP - TGTVAL) / TGTVAL) <= TGTTOL / 100.0) ends = true;
  if (!ends) return;
  if (TGTST == 2 || TGTST == 3) TGTST = 0;
  if (!g_blocks) return;
  fio::write_fmt(kUnitEqStiff, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int r = 0; r < (NDIMEN == 2 ? 3 : 6); ++r) fio::write_fmt(kUnitEqStiff, "(5X,6F19.5)", {0., 0., 0., 0., 0., 0.});
  EQKOUT();
}

// The run tables for the suite; per case a run folder with the run's files
// open and the double in place of the solution.
class PointLoop : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void open_run() {
    dir_ = std::make_unique<test::RunDir>();
    dir_->write_names();
    int32_t istat = 0;
    RUNFIL(istat);
    ASSERT_EQ(istat, 0);
    clear_load_tables();
    g_calls.clear();
    g_response = nullptr;
    g_blocks = true;
    seam_->point_solver = recording_solver;
  }
  void close_run() {
    seam_->point_solver = nullptr;
    close_run_units();
    NLCASE = 0;
    NPILES = 0;
    NDIMEN = 3;
    NSMPT = 0;
    dir_.reset();
  }
  void TearDown() override {
    if (dir_) close_run();
  }
  std::unique_ptr<test::RunDir> dir_;
};

// One case: a load of Fx 100, Fy 20, Fz 10 at (3, 1, 2); one pile of
// 10 increments over 10 battered 60 degrees from the horizontal Y axis
// (axis 1 = (sin 60, cos 60, 0)), head at the origin; a global distributed
// load of 2 along Y and a local soil movement of 0.5 on it.
void base_case(int32_t ndimen, bool axial) {
  NDIMEN = ndimen;
  NLCASE = 1;
  FACTLC(1) = 1.0;
  NCLOAD(1) = 1;
  const double line[9] = {100, 20, 0, 10, 0, 0, 3, 1, 2};
  for (int32_t c = 1; c <= 9; ++c) CLTAB(1, 1, c) = line[c - 1];
  KLCOPT(1, 7) = axial ? 1 : 0;
  NPILES = 1;
  KPROP(1) = 1;
  NINCP(1) = 10;
  PLEN(1) = 10.0;
  ALPHA(1) = THETA(1) = 0.0;
  BETA(1) = 60.0 * kDeg;
  BATANG(1) = 0.0;
  CORX(1) = CORY(1) = CORZ(1) = 0.0;
  NPDLS(1) = NPSMS(1) = 2;
  DLSET(1, 1, 1) = SMSET(1, 1, 1) = 0.0;
  DLSET(1, 2, 1) = SMSET(1, 2, 1) = 1000.0;
  DLSET(1, 1, 2) = DLSET(1, 2, 2) = 2.0;
  SMSET(1, 1, 2) = SMSET(1, 2, 2) = 0.5;
  NDLOAD(1) = NSMOVE(1) = 1;
  const int32_t dl[6] = {1, 1, 0, 0, 1, 0}, sm[6] = {1, 1, 0, 0, 1, 0};  // axis, piles, sets
  for (int32_t c = 0; c < 6; ++c) {
    DLTAB(1, 1, c + 2) = dl[c];
    SMTAB(1, 1, c + 2) = sm[c];
  }
  DLFAC(1, 1, 1) = SMFAC(1, 1, 1) = 1.0;
}

// The case load at the origin (hand values of the moments r x F), and the
// pile-head force of the axial part of the distributed load: 2 cos 60 per
// unit length over 10, along axis 1; the head at the origin adds no moment.
const double kCase3D[6] = {100, 20, 10, 1 * 10 - 2 * 20, 2 * 100 - 3 * 10, 3 * 20 - 1 * 100};
double axial_total() { return 2.0 * std::cos(60.0 * kDeg) * 10.0; }
double dl_node1() { return 2.0 * std::sin(60.0 * kDeg); }  // along pile axis 2

void estimation(int32_t option, const std::vector<double>& values) {
  KLCOPT(1, 2) = option;
  NFSLEV(1) = static_cast<int32_t>(values.size());
  for (size_t k = 0; k < values.size(); ++k) ESTTAB(1, static_cast<int32_t>(k) + 1) = values[k];
}

// The twelve search parameters after the levels: basis, degree of freedom,
// six targets, tolerance (%), iterations, axial switch, load switch.
// The targets of the six degrees of freedom are 11 to 16.
std::vector<double> search(std::vector<double> levels, double basis, double dof, double iters,
                           double tgtld = 0.0) {
  const double p[12] = {basis, dof, 11, 12, 13, 14, 15, 16, 1.0, iters, 0.0, tgtld};
  levels.insert(levels.end(), p, p + 12);
  return levels;
}

struct Want {
  int32_t point, step, iptmod, ipush, tgton, tgtst;
  std::vector<double> load;  // components 1..n, kNo where not checked
  double dl = kNo, sm = kNo;
};

struct Row {
  const char* what;
  std::function<void()> setup;
  std::vector<Want> want;
  int32_t failed = 0;  // target points reported failed on the second results file
  int32_t traced = 0;  // "POINT=" lines of the point trace file
  std::function<void()> more = nullptr;
  size_t calls = 0;    // steps solved, when more than those checked
  int32_t npt = 0;     // points, when more than those checked
};

int32_t count(const std::string& file, const std::string& text) {
  int32_t n = 0;
  for (const std::string& l : test::RunDir::lines(file)) n += l.find(text) != std::string::npos;
  return n;
}

TEST_F(PointLoop, PointsStepsAndLoadsOfEachSetUp) {
  const double T = axial_total(), s60 = std::sin(60.0 * kDeg), c60 = std::cos(60.0 * kDeg);
  // Full point load: the case load plus the pile-head force T (sin 60, cos 60, 0).
  std::vector<double> full(kCase3D, kCase3D + 6);
  full[0] += T * s60;
  full[1] += T * c60;
  const double q = dl_node1();

  // Pushover factors 0.5, 0.25, 2 with flags in input slot order X 0,
  // Y 1, rotation Z 0, Z 1, rotation Y 1, rotation X 0, distributed load 0,
  // soil movement 1: X, rotation X and rotation Z scale, and the axial
  // force of the distributed load with them (flag 7), Y only through it.
  const double f[3] = {0.5, 0.25, 2.0};
  std::vector<Want> push;
  for (int32_t k = 1; k <= 3; ++k) {
    const double fk = f[k - 1];
    push.push_back({k, 1, 0, 1, 0, 0,
                    {kCase3D[0] * fk + T * s60 * fk, kCase3D[1] + T * c60 * fk, kCase3D[2],
                     kCase3D[3] * fk, kCase3D[4], kCase3D[5] * fk},
                    q * fk, 0.5});
  }
  push.push_back({4, 1, 0, 0, 0, 0, full, q, 0.5});

  // Cap estimation by degree of freedom, levels 0.5 and 1: six points of
  // one loaded component without loads along the piles, then the total.
  std::vector<Want> dof;
  for (int32_t k = 1; k <= 6; ++k)
    for (int32_t s = 1; s <= 2; ++s) {
      std::vector<double> l(6, 0.0);
      l[static_cast<size_t>(k - 1)] = (s == 1 ? 0.5 : 1.0) * kCase3D[k - 1];
      dof.push_back({k, s, 2, 0, 0, 0, l, 0.0, 0.0});
    }
  dof.push_back({7, 1, 0, 0, 0, 0, full, q, 0.5});

  // Load levels 0.2, 0.6, 1.5 on the total-load basis: one step each under
  // the level times the full load, search state 3; then the total.
  std::vector<Want> levels;
  const double lv[3] = {0.2, 0.6, 1.5};
  for (int32_t k = 1; k <= 3; ++k) {
    std::vector<double> l = full;
    for (double& v : l) v *= lv[k - 1];
    levels.push_back({k, 1, 0, 0, 1, 3, l, q, 0.5});
  }
  levels.push_back({4, 1, 0, 0, 0, 0, full, q, 0.5});

  // Target deflection of Y = 4 at level 1, 2 at level 0.5 (the target
  // times the level), five iterations, response (Fy / 20)^2. Point 1:
  // factor 0 (r 0), 1 (r 1), then from the pairs: 4/1 through (0,0),(1,1);
  // 1 + 3 x 3/15 = 1.6 between (1,1) and (4,16); 1.6 + 1.44 x 2.4/13.44 =
  // 13/7 between (1.6,2.56) and (4,16). Point 2 starts from the first pair
  // (0, 0): factor 1 (r 0.25), then 2/0.25 = 8.
  std::vector<Want> target;
  const double tf[5] = {0.0, 1.0, 4.0, 1.6, 13.0 / 7.0};
  for (int32_t s = 1; s <= 5; ++s)
    target.push_back({1, s, 0, 0, 1, s < 5 ? 2 : 1, {kNo, 20.0 * tf[s - 1]}});
  target.push_back({2, 1, 0, 0, 1, 2, {kNo, 10.0}});
  target.push_back({2, 2, 0, 0, 1, 2, {kNo, 80.0}});

  // Two dimensions, degree of freedom 6 (the rotation, component 3), only
  // that component scaled: the moment about the origin 3 x 20 - 1 x 100.
  const double m2 = 3.0 * 20.0 - 1.0 * 100.0;
  const std::vector<Want> plane = {{1, 1, 0, 0, 1, 2, {100, 20, 0.0}},
                                   {1, 2, 0, 0, 1, 1, {100, 20, m2}},
                                   {2, 1, 0, 0, 0, 0, {100, 20, m2}}};

  const Row rows[] = {
      {"no option", [] { base_case(3, true); }, {{1, 1, 0, 0, 0, 0, full, q, 0.5}}},
      {"pushover",
       [&] {
         base_case(3, true);
         KPUSLC(1) = 1;
         NPUSLC(1) = 3;
         for (int32_t k = 1; k <= 3; ++k) PUSHTB(1, k) = f[k - 1];
         const int32_t flags[8] = {0, 1, 0, 1, 1, 0, 0, 1};
         for (int32_t c = 1; c <= 8; ++c) IPUSPR(1, c) = flags[c - 1];
       },
       push, 0, 3,
       [] {
         EXPECT_EQ(count("run.out", "     * INCREMENTAL/PUSHOVER ANALYSIS *"), 1);
         EXPECT_EQ(count("run.out", "     * ANALYSIS DUE TO TOTAL LOAD *"), 1);
         EXPECT_EQ(count("run.run", "     INCREMENTAL/PUSHOVER ANALYSIS, POINT :    3/   3 FACTOR :"
                                    "      2.00000"), 1);
       }},
      {"estimation by degree of freedom",
       [] {
         base_case(3, true);
         estimation(3, {0.5, 1.0});
         KLCOPT(1, 3) = 1;  // the stiffness report
         // A soil-movement profile of 0.7 along Y.
         NSMPT = 1;
         SMPRIN(1, 1) = 0.7;
       },
       dof, 0, 0,
       [] {
         // The estimation points measure the cap under their one load:
         // no soil movement; the total-load point has the scaled profile.
         for (const Call& c : g_calls) EXPECT_EQ(c.prof, c.point < 7 ? 0.0 : 0.7) << c.point;
         EXPECT_EQ(count("run.out", "     * PILE CAP STIFFNESS ESTIMATION *"), 1);
         for (const Call& c : g_calls) {
           EXPECT_EQ(c.k11, c.point < 7) << c.point;  // the report closed it before point 7
           EXPECT_EQ(c.k12, c.point < 7) << c.point;
         }
         EXPECT_EQ(KOPN12, 0);
         EXPECT_EQ(count("run.run", "     DOF :     6 POINT :     2"), 1);
         EXPECT_EQ(count("run.out", "     * PILE CAP FLEXIBILITY ESTIMATION *"), 1);
       }},
      {"load levels, total-load basis",
       [] {
         base_case(3, true);
         estimation(11, search({0.2, 0.6, 1.5}, 0, 0, 1));
       },
       levels, 0, 3,
       [] { EXPECT_EQ(count("run.lcn", "     LOAD CASE=    1     NPOINTS=    3"), 1); }},
      {"load levels whose steps leave no stiffness blocks",
       [] {
         base_case(3, true);
         estimation(11, search({0.2, 0.6, 1.5}, 0, 0, 1));
         g_blocks = false;
       },
       levels, 3, 0},
      {"target deflection, five iterations",
       [] {
         base_case(3, false);
         std::vector<double> v = search({1.0, 0.5}, 1, 2, 5);
         v[2 + 2 + 1] = 4.0;  // the target of Y
         estimation(11, v);
         g_response = [](const double* p) { return (p[1] / 20.0) * (p[1] / 20.0); };
       },
       target, 0, 2,
       [] {
         ASSERT_GE(g_calls.size(), 7u);
         EXPECT_EQ(g_calls[0].tgtval, 4.0 * 1.0);
         EXPECT_EQ(g_calls[5].tgtval, 4.0 * 0.5);
         EXPECT_EQ(g_calls[0].factor, 0.0);
         EXPECT_EQ(g_calls[5].factor, 1.0);
       },
       11, 3},
      // Equal responses predict no factor: the search ends after two steps,
      // unsolved, and the point is reported failed.
      {"target search whose response never changes",
       [] {
         base_case(3, false);
         std::vector<double> v = search({1.0}, 1, 2, 5);
         v[1 + 2 + 1] = 4.0;
         estimation(11, v);
         g_response = [](const double*) { return 0.3; };
       },
       {{1, 1, 0, 0, 1, 2, {kNo, 0.0}},
        {1, 2, 0, 0, 1, 2, {kNo, 20.0}},
        {2, 1, 0, 0, 0, 0, std::vector<double>(kCase3D, kCase3D + 6)}},
       1, 0},
      // A basis other than 0 and 1: one step in search state 0, which ends
      // the search with its stiffness blocks: a completed target point.
      {"one step, search state 0",
       [] {
         base_case(3, false);
         estimation(11, search({0.5}, 2, 0, 1));
       },
       {{1, 1, 0, 0, 1, 0, {50, 10, 5, -15, 85, -20}},
        {2, 1, 0, 0, 0, 0, std::vector<double>(kCase3D, kCase3D + 6)}},
       0, 1},
      {"two dimensions, rotation as degree of freedom 6",
       [] {
         base_case(2, false);
         estimation(11, search({1.0}, 1, 6, 2, 1));
         g_response = [](const double* p) { return p[2] / 1000.0; };
       },
       plane, 0, 1,
       [] { EXPECT_EQ(g_calls[0].tgtval, 13.0); }},  // the target of component 3
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    open_run();
    r.setup();
    int32_t istat = 0;
    ANADRV(0, istat);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(NPTOT, r.npt > 0 ? r.npt : r.want.back().point);
    const size_t n = r.want.size();
    ASSERT_EQ(g_calls.size(), r.calls > 0 ? r.calls : n);
    for (size_t k = 0; k < n; ++k) {
      const Want& w = r.want[k];
      const Call& c = g_calls[k];
      SCOPED_TRACE("call " + std::to_string(k + 1));
      EXPECT_EQ(c.point, w.point);
      EXPECT_EQ(c.step, w.step);
      EXPECT_EQ(c.iptmod, w.iptmod);
      EXPECT_EQ(c.ipush, w.ipush);
      EXPECT_EQ(c.tgton, w.tgton);
      if (w.tgton == 1) {
        EXPECT_EQ(c.tgtst, w.tgtst);
      }
      for (size_t j = 0; j < w.load.size(); ++j) {
        if (w.load[j] != kNo) {
          EXPECT_NEAR(c.load[j], w.load[j], 1e-12 * (1.0 + std::fabs(w.load[j])));
        }
      }
      if (w.dl != kNo) {
        EXPECT_NEAR(c.dl, w.dl, 1e-12);
      }
      if (w.sm != kNo) {
        EXPECT_EQ(c.sm, w.sm);
      }
    }
    close_run_units();
    EXPECT_EQ(count("run.ou2", "       -1   N:"), r.failed);
    EXPECT_EQ(count("run.lcn", "     POINT="), r.traced);
    if (r.more) r.more();
    close_run();
  }
}

// A case that asks for pushover points and cap-estimation points is
// refused before anything is analysed; a case not analysed is not.
TEST_F(PointLoop, PushoverWithEstimationRefused) {
  for (const int32_t skip : {0, 1}) {
    open_run();
    base_case(3, false);
    KLCOPT(1, 2) = 11;
    KPUSLC(1) = 1;
    LCSKIP(1) = skip;
    INPERR.clear();
    int32_t istat = 0;
    ANADRV(0, istat);
    EXPECT_EQ(istat, skip == 1 ? 0 : status::kInputError);
    EXPECT_EQ(INPERR, skip == 1 ? "" : "LOAD CASE 1: PUSHOVER ANALYSIS AND PILE-CAP STIFFNESS "
                                       "ESTIMATION ARE NOT COMBINED IN ONE CASE");
    EXPECT_TRUE(g_calls.empty());
    LCSKIP(1) = 0;
    close_run();
  }
}

// A case given at a specified point with the estimation by degree of
// freedom is refused before anything is analysed, naming the case and the
// option; without the estimation, with the estimation by load levels, or
// not analysed, it is not.
TEST_F(PointLoop, SpecifiedPointWithEstimationByDofRefused) {
  struct Case {
    int32_t option, skip;
    bool refused;
  };
  const Case cases[] = {{1, 0, true}, {10, 0, true}, {3, 1, false}, {0, 0, false}, {11, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    open_run();
    base_case(3, false);
    KLTYPE(1) = 1;
    KLCOPT(1, 2) = c.option;
    LCSKIP(1) = c.skip;
    INPERR.clear();
    int32_t istat = 0;
    CHKPTS(istat);
    EXPECT_EQ(istat, c.refused ? status::kInputError : 0);
    EXPECT_EQ(INPERR, c.refused ? "LOAD CASE 1: A CASE GIVEN AT A SPECIFIED POINT (KLTYPE = 1) "
                                  "TAKES NO PILE-CAP STIFFNESS ESTIMATION BY DEGREE OF FREEDOM "
                                  "(ESTIMATION OPTION " + std::to_string(c.option) + ")"
                                : "");
    if (c.refused) {
      istat = 0;
      ANADRV(0, istat);
      EXPECT_EQ(istat, status::kInputError);
      EXPECT_TRUE(g_calls.empty());
    }
    KLTYPE(1) = 0;
    KLCOPT(1, 2) = 0;
    LCSKIP(1) = 0;
    close_run();
  }
}

}  // namespace
}  // namespace torva
