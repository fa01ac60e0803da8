// The cap-equilibrium iteration of a point on linear pile doubles: the load
// steps it takes (halving, the clamp to the full load, the retry of a
// clamped step), the Newton decision as a table, and a linear group whose
// answer is known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "angles.h"
#include "analysis/analysis.h"
#include "fio/units.h"
#include "pile/transforms.h"
#include "reports/cap_estimation.h"
#include "run/input.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/anal3d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::kHalfPi;

// What the seams saw.
struct Attempt {
  int32_t step;
  double target;
  int32_t converged, iters;
  double TLAST;
};
std::vector<Attempt> g_attempts;
CapPoint3 g_point;
int32_t g_points = 0;
void on_step(int32_t step, double target, int32_t converged, int32_t iters, double TLAST) {
  g_attempts.push_back({step, target, converged, iters, TLAST});
}
void on_point(const CapPoint3& P) {
  g_point = P;
  ++g_points;
}

// Pile-axis stiffness of every double pile (6 x 6 column-major): axial,
// two lateral translations each coupled to the rotation that bends the
// pile in its plane, torsion, as a fixed-head elastic pile has.
double g_kl[36];
void set_local(double ka, double kl, double kt, double kr, double c) {
  for (double& v : g_kl) v = 0.0;
  g_kl[0] = ka;
  g_kl[7] = g_kl[14] = kl;
  g_kl[21] = kt;
  g_kl[28] = g_kl[35] = kr;
  g_kl[1 + 6 * 5] = g_kl[5 + 6 * 1] = -c;
  g_kl[2 + 6 * 4] = g_kl[4 + 6 * 2] = c;
}
// The head stiffness in global axes: ROTPG KL ROTGP of the pile.
void global_k(int32_t ip, double* K) {
  double tf[36], td[36], rpg[36], rgp[36], t[36];
  PTRAN3(ip, tf, td, rpg, rgp);
  MATV6(t, g_kl, rgp, 6);
  MATV6(K, rpg, t, 6);
}
// Head translation along global X beyond which a lateral solution is said
// not to close.
double g_limit = 1e300;

void lin_force(const int32_t& ip, double* FH, const double* UH, int32_t&) {
  double K[36];
  global_k(ip, K);
  for (int i = 0; i < 6; ++i) {
    double s = 0.0;
    for (int j = 0; j < 6; ++j) s += K[i + 6 * j] * UH[j];
    FH[i] = -s;
  }
  if (std::fabs(UH[0]) > g_limit) SETKFL(ip, 1);
}
void lin_stiff(const int32_t& ip, double* K, const double*, const double*, const int32_t&,
               const int32_t&, int32_t&) {
  global_k(ip, K);
  for (int k = 0; k < 36; ++k) K[k] = -K[k];
}

class Anal3d : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = std::make_unique<test::RunDir>();
    FSCR25 = "run.w25";
    FPROGR = "run.prg";
    FSTOP = "run.stp";
    fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
    fio::open_unit(kUnitResults, "run.out", fio::Mode::kWrite);
    seam_->nproc = 4;
    NTHUSR = 0;
    EPSZ = 1.0e-14;
    NLCASE = 1;
    NLCOMB = 0;
    ILCASE = 1;
    KLTYPE(1) = 0;
    NPTOT = IPOINT = ISTEP = 1;
    IPUSH = ICAPOP = TGTON = 0;
    NDIMEN = 3;
    KCAPFE = KCAPOP = KPMULT = NSMPT = 0;
    TOLCAP = 1.0e-5;
    MAXITF = 20;
    KALTOL = 0;
    DTINC = 1.0;
    DTMNLD = 0.01;
    g_limit = 1e300;
    g_attempts.clear();
    g_points = 0;
    seam_->pile_force = lin_force;
    seam_->pile_stiff = lin_stiff;
    seam_->step3 = on_step;
    seam_->point3 = on_point;
    set_local(100.0, 50.0, 1.0e3, 1.0e3, 0.0);
  }
  void TearDown() override {
    NPILES = 0;
    NLCASE = 0;
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
    dir_.reset();
  }
  void vertical_pile(int32_t ip, double y, double z) {
    CORX(ip) = 0.0;
    CORY(ip) = y;
    CORZ(ip) = z;
    ALPHA(ip) = THETA(ip) = 0.0;
    BETA(ip) = kHalfPi;
  }
  // Solves one point for load P (six, at the origin) on the road the
  // driver takes for the run; ISTAT after it.
  int32_t solve(const double* load) {
    double PLOAD[6], CAPLDO[6] = {}, CAPDSO[6] = {}, PDLOAD[6] = {}, PDDISP[6] = {}, PDXYZ[3] = {};
    int32_t PDFLAG[6] = {1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) PLOAD[i] = load[i];
    int32_t st = 0, pyword = 0;
    STPSOL()(0, pyword, st, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
    return st;
  }
  static std::string runtime() {
    fio::flush_unit(kUnitRuntime);
    return test::RunDir::read("run.run");
  }
  std::unique_ptr<test::RunDir> dir_;
};

// One vertical pile at the origin, ka = 100: the full load of 100 moves the
// head by 1.0, so the head translation in the second iteration of a step is
// its target fraction. A limit on it makes every step beyond it fail.
TEST_F(Anal3d, LoadSteps) {
  struct Case {
    const char* name;
    double dtinc, dtmin, limit;
    std::vector<double> targets;     // of every attempt, in order
    std::vector<int32_t> converged;  // of every attempt
    int32_t outcome;
    double tlast;
  };
  const std::vector<Case> cases = {
      // 64-bit sums: 0.3 + 0.3 + 0.3 = 0.8999999999999999; 1.2 is clamped to 1.
      {"0.3", 0.3, 0.01, 1e300, {0.3, 0.6, 0.8999999999999999, 1.0}, {1, 1, 1, 1}, 1, 1.0},
      // Ten sums of 0.1 stop short of 1 within EPSZ: no clamp, the loop ends there.
      {"0.1", 0.1, 0.01, 1e300,
       {0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6, 0.7, 0.7999999999999999, 0.8999999999999999,
        0.9999999999999999},
       std::vector<int32_t>(10, 1), 1, 0.9999999999999999},
      // Never closes: 0.5, 0.25, 0.125, then 0.0625 < 0.1 fails the point.
      {"never", 0.5, 0.1, 0.0, {0.5, 0.25, 0.125}, {0, 0, 0}, -1, 0.0},
      // The clamped step at 1.0 fails; its retry is halfway from 0.9, 0.95,
      // which holds; 1.0 fails again with 0.075 < 0.1.
      {"clamped", 0.3, 0.1, 0.97, {0.3, 0.6, 0.8999999999999999, 1.0, 0.95, 1.0},
       {1, 1, 1, 0, 1, 0}, -1, 0.95},
      // No step: DTINC above 1.
      {"none", 1.5, 0.1, 1e300, {}, {}, 0, 0.0},
      // Step controls the input refuses never start the loop.
      {"zero step", 0.0, 0.1, 1e300, {}, {}, 0, 0.0},
      {"zero minimum", 0.5, 0.0, 1e300, {}, {}, 0, 0.0},
  };
  NPILES = 1;
  vertical_pile(1, 0.0, 0.0);
  const double load[6] = {100.0, 0, 0, 0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DTINC = c.dtinc;
    DTMNLD = c.dtmin;
    g_limit = c.limit;
    g_attempts.clear();
    g_points = 0;
    ASSERT_EQ(solve(load), 0);
    ASSERT_EQ(g_attempts.size(), c.targets.size());
    for (size_t a = 0; a < c.targets.size(); ++a) {
      EXPECT_EQ(g_attempts[a].target, c.targets[a]) << a;
      EXPECT_EQ(g_attempts[a].converged, c.converged[a]) << a;
    }
    ASSERT_EQ(g_points, 1);
    EXPECT_EQ(g_point.outcome, c.outcome);
    EXPECT_EQ(g_point.TLAST, c.tlast);
    // The displacement handed on is that of the fraction reached.
    EXPECT_NEAR(g_point.DV[0], c.tlast, 1e-12);
  }
  // A point that failed names the lateral failure on the runtime file.
  EXPECT_NE(runtime().find("     ** WARNING **  NO CLOSURE ON LATERAL PILE ANALYSIS"),
            std::string::npos);
}

// The fraction reached never falls, and every retry aims above it, through
// a chain of clamped and halved steps down to a small minimum step.
TEST_F(Anal3d, RetriesNeverFallBelowTheFractionReached) {
  NPILES = 1;
  vertical_pile(1, 0.0, 0.0);
  const double load[6] = {100.0, 0, 0, 0, 0, 0};
  DTINC = 0.3;
  DTMNLD = 0.001;
  g_limit = 0.97;
  ASSERT_EQ(solve(load), 0);
  double reached = 0.0;
  int32_t step = 0;
  for (const Attempt& a : g_attempts) {
    EXPECT_GT(a.target, reached) << a.step;
    EXPECT_GE(a.TLAST, reached) << a.step;
    EXPECT_GE(a.step, step);
    // A step that is retried keeps its number.
    if (a.converged == 0) step = a.step;
    reached = a.TLAST;
  }
  EXPECT_EQ(g_point.outcome, -1);
  EXPECT_LE(g_point.TLAST, 0.97);
  EXPECT_GT(g_point.TLAST, 0.96);
}

// Every cap model, load option and load type is solved with no note on the
// runtime file; a flexible cap goes to the plate road instead of the
// rigid cap's solution (here a cap without dimensions gives no plate
// model, and the run ends with status 39).
TEST_F(Anal3d, EveryCapAndLoadOptionSolvedWithoutANote) {
  struct Case {
    const char* name;
    int32_t kcapfe, kcapop, kcplat, kpmult, kltype;
    const char* note;  // nullptr: none
    bool solved;
    int32_t istat = 0;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0, nullptr, true},
      {"plate", 1, 0, 0, 0, 0, nullptr, false, status::kPlateModel},
      {"passive", 0, 1, 0, 0, 0, nullptr, true},
      {"pseudo-pile", 0, 2, 1, 0, 0, nullptr, true},
      {"no cap model", 0, 1, 2, 0, 0, nullptr, true},
      {"factors", 0, 0, 0, 2, 0, nullptr, true},
      {"specified point", 0, 0, 0, 0, 1, nullptr, true},
      {"load type 2", 0, 0, 0, 0, 2, nullptr, true},
  };
  NPILES = 1;
  vertical_pile(1, 0.0, 0.0);
  const double load[6] = {50.0, 0, 0, 0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
    KCAPFE = c.kcapfe;
    KCAPOP = c.kcapop;
    KCPLAT = c.kcplat;
    KPMULT = c.kpmult;
    KLTYPE(1) = c.kltype;
    g_points = 0;
    FINPUT = "run.inp";
    ASSERT_EQ(solve(load), c.istat);
    const std::string rt = runtime();
    size_t notes = 0;
    for (size_t at = rt.find("     NOTE: "); at != std::string::npos; at = rt.find("     NOTE: ", at + 1))
      ++notes;
    EXPECT_EQ(notes, c.note ? 1u : 0u);
    if (c.note) {
      EXPECT_NE(rt.find(std::string("     NOTE: ") + c.note), std::string::npos);
    }
    EXPECT_EQ(g_points, c.solved ? 1 : 0);
    if (c.solved) {
      EXPECT_EQ(g_point.TLAST, 1.0);
      EXPECT_NEAR(g_point.DV[0], 0.5, 1e-14);
    }
  }
  KCAPFE = KCAPOP = KCPLAT = KPMULT = 0;
  KLTYPE(1) = 0;
}

TEST(Cnvdc3, Table) {
  // Translations judged by ErrDsp = IncDsp / TotDsp; the rotations below
  // are closed (zero) unless a case says otherwise.
  struct Case {
    const char* name;
    int32_t k, ksoil;
    double inc, tot, mx, irot, trot, mrot;
    int32_t kaltol, maxitf;
    int32_t want;
  };
  const double tiny = 9.999999960041972e-13, small = 9.99999993922529e-09;
  const Case cases[] = {
      {"first iteration never judged", 1, 0, 0, 0, 0, 0, 0, 0, 0, 20, kNewtonNext},
      {"first iteration with MAXITF 1", 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, kNewtonNext},
      {"zero increment closes at 2", 2, 0, 0, 0, 0, 0, 0, 0, 0, 20, kNewtonConverged},
      {"relative error at TOLCAP", 2, 0, 1e-5, 1.0, 1e-5, 0, 0, 0, 0, 20, kNewtonConverged},
      {"relative error above", 2, 0, 2e-5, 1.0, 2e-5, 0, 0, 0, 0, 20, kNewtonNext},
      {"soil movement holds k = 11", 11, 1, 0, 0, 0, 0, 0, 0, 0, 5, kNewtonNext},
      {"soil movement judged at 12", 12, 1, 0, 0, 0, 0, 0, 0, 0, 5, kNewtonConverged},
      {"soil movement exhausted at 12", 12, 1, 1, 1, 1, 0, 0, 0, 0, 5, kNewtonExhausted},
      {"increment at the tiny size", 3, 0, tiny, 4 * tiny, tiny, 0, 0, 0, 0, 20, kNewtonConverged},
      {"total at the tiny size", 3, 0, tiny, tiny, tiny, 0, 0, 0, 0, 20, kNewtonConverged},
      {"above tiny, k 40", 40, 0, 2 * tiny, 20 * tiny, 2 * tiny, 0, 0, 0, 0, 50, kNewtonNext},
      {"small size not yet at k 40", 40, 0, small, 4 * small, small, 0, 0, 0, 0, 50, kNewtonNext},
      {"small size from k 41", 41, 0, small, 4 * small, small, 0, 0, 0, 0, 50, kNewtonConverged},
      {"small total from k 41", 41, 0, small * 0.5, small, small, 0, 0, 0, 0, 50,
       kNewtonConverged},
      {"above small at 41", 41, 0, 2 * small, 4 * small, 2 * small, 0, 0, 0, 0, 50, kNewtonNext},
      {"rotation open", 2, 0, 0, 0, 0, 1, 1, 1, 0, 20, kNewtonNext},
      {"rotation open, exhausted", 20, 0, 0, 0, 0, 1, 1, 1, 0, 20, kNewtonExhausted},
      {"KALTOL closes on the largest component", 2, 0, 1, 1, 0.01, 1, 1, 1e-3, 1, 20,
       kNewtonConverged},
      {"KALTOL above TOLDSP", 2, 0, 1, 1, 0.02, 1, 1, 1e-3, 1, 20, kNewtonNext},
      {"TOLDSP ignored without KALTOL", 2, 0, 1, 1, 0.01, 1, 1, 1e-3, 0, 20, kNewtonNext},
      {"MAXITF 1 exhausts at 2", 2, 0, 1, 1, 1, 0, 0, 0, 0, 1, kNewtonExhausted},
      {"MAXITF reached", 5, 0, 1, 1, 1, 0, 0, 0, 0, 5, kNewtonExhausted},
      {"NaN never closes", 2, 0, NAN, NAN, NAN, 0, 0, 0, 0, 20, kNewtonNext},
      {"infinite total never closes", 2, 0, 1, INFINITY, 1, 0, 0, 0, 0, 2, kNewtonExhausted},
  };
  // The decision for one case, TOLDSP in the run's length unit.
  const auto decide = [](const Case& c, double toldsp) {
    NewtonTest t;
    t.k = c.k;
    t.ksoil = c.ksoil;
    t.IncDsp = c.inc;
    t.TotDsp = c.tot;
    t.MaxDsp = c.mx;
    t.IncRot = c.irot;
    t.TotRot = c.trot;
    t.MaxRot = c.mrot;
    t.TOLCAP = 1e-5;
    t.TOLDSP = toldsp;
    t.TOLROT = 1e-3;
    t.KALTOL = c.kaltol;
    t.MAXITF = c.maxitf;
    return CNVDC3(t);
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decide(c, 0.01), c.want) << c.name;
  }
  // The same cap in SI: displacements in metres, rotations unchanged, the
  // same decisions (the size floors are lengths, not bare numbers).
  IUNITS = 2;
  const double m = 0.0254;
  const Case si[] = {
      {"increment at the tiny size", 3, 0, tiny * m, 4 * tiny * m, tiny * m, 0, 0, 0, 0, 20, kNewtonConverged},
      {"ten times tiny stays open", 3, 0, 10 * tiny * m, 100 * tiny * m, tiny * m, 0, 0, 0, 0, 20, kNewtonNext},
      {"above tiny, k 40", 40, 0, 2 * tiny * m, 20 * tiny * m, 2 * tiny * m, 0, 0, 0, 0, 50, kNewtonNext},
      {"small size from k 41", 41, 0, small * m, 4 * small * m, small * m, 0, 0, 0, 0, 50, kNewtonConverged},
      {"twice small at 41", 41, 0, 2 * small * m, 10 * small * m, small * m, 0, 0, 0, 0, 50, kNewtonNext},
      {"rotation at the tiny size", 3, 0, 0, 0, 0, tiny, 4 * tiny, tiny, 0, 20, kNewtonConverged},
      {"rotation above tiny", 3, 0, 0, 0, 0, 10 * tiny, 100 * tiny, tiny, 0, 20, kNewtonNext},
  };
  for (const Case& c : si) {
    EXPECT_EQ(decide(c, 0.01 * m), c.want) << "SI: " << c.name;
  }
  IUNITS = 1;
}

// Four vertical piles at the corners of a square and a fifth battered one,
// each a fixed-head elastic pile in its own axes: the cap answers each step
// in one Newton correction, checked by the second iteration; SS DV is minus
// the load. Then the four vertical piles alone under a central vertical
// load settle V / (4 ka) without turning.
TEST_F(Anal3d, LinearGroup) {
  const double ka = 5.0e5, kl = 2.0e4, kt = 3.0e7, kr = 5.0e8, c = 5.0e5;
  set_local(ka, kl, kt, kr, c);
  const double s = 36.0;
  NPILES = 5;
  vertical_pile(1, -s, -s);
  vertical_pile(2, s, -s);
  vertical_pile(3, -s, s);
  vertical_pile(4, s, s);
  CORX(5) = 12.0, CORY(5) = 10.0, CORZ(5) = -20.0;
  ALPHA(5) = 0.4, BETA(5) = 1.3, THETA(5) = 0.2;
  DTINC = 0.25;
  const double load[6] = {4.0e5, 2.0e4, -1.5e4, 3.0e5, -2.0e5, 1.0e5};
  ASSERT_EQ(solve(load), 0);
  ASSERT_EQ(g_attempts.size(), 4u);
  for (const Attempt& a : g_attempts) {
    EXPECT_EQ(a.converged, 1) << a.step;
    EXPECT_EQ(a.iters, 2) << a.step;
  }
  ASSERT_EQ(g_point.outcome, 1);
  ASSERT_EQ(g_point.TLAST, 1.0);
  for (int i = 0; i < 6; ++i) {
    double r = load[i], mag = std::fabs(load[i]);
    for (int j = 0; j < 6; ++j) {
      r += g_point.SSLAST[i + 6 * j] * g_point.DV[j];
      mag += std::fabs(g_point.SSLAST[i + 6 * j] * g_point.DV[j]);
    }
    EXPECT_LE(std::fabs(r), 1e-12 * mag) << i;
    // The force of the last pass balances the load as well.
    EXPECT_LE(std::fabs(load[i] + g_point.RV[i]), 1e-12 * mag) << i;
  }

  NPILES = 4;
  g_attempts.clear();
  DTINC = 1.0;
  const double V = 8.0e5;
  const double vertical[6] = {V, 0, 0, 0, 0, 0};
  ASSERT_EQ(solve(vertical), 0);
  ASSERT_EQ(g_point.outcome, 1);
  EXPECT_NEAR(g_point.DV[0], V / (4.0 * ka), 1e-14 * V / ka);
  for (int i = 1; i < 6; ++i) EXPECT_LE(std::fabs(g_point.DV[i]), 1e-15) << i;
}

// Rigid-cap transfers of a head at r, from the cross product: a cap motion
// (t, w) moves the head by t + w x r; a head force F is F and r x F at the
// origin. Column-major 6 x 6.
void cap_transfers(const double* r, double* B, double* A) {
  for (int k = 0; k < 36; ++k) A[k] = B[k] = 0.0;
  for (int i = 0; i < 6; ++i) A[i + 6 * i] = B[i + 6 * i] = 1.0;
  // w x r for unit w: column 3 + a of B; r x F for unit F: column a of A.
  const int nx[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  for (int a = 0; a < 3; ++a) {
    const int p = nx[a][0], q = nx[a][1];
    // e_a x r = (components) ; r x e_a = -(e_a x r).
    double w[3] = {};
    w[p] = -r[q];
    w[q] = r[p];
    for (int i = 0; i < 3; ++i) {
      B[i + 6 * (3 + a)] = w[i];
      A[(3 + i) + 6 * a] = -w[i];
    }
  }
}

// Cap-DOF estimation of the linear five-pile group: one DOF loaded at a
// time in two levels through the completion's scratch rows, the point
// tables and the stiffness report. The flexibility the solution measures
// is symmetric, and the stiffness the report prints is the sum of every
// pile's head stiffness carried to the origin by the rigid-cap transfers.
TEST_F(Anal3d, CapEstimationOfALinearGroup) {
  const double ka = 5.0e5, kl = 2.0e4, kt = 3.0e7, kr = 5.0e8, c = 5.0e5;
  set_local(ka, kl, kt, kr, c);
  const double s = 36.0;
  NPILES = 5;
  vertical_pile(1, -s, -s);
  vertical_pile(2, s, -s);
  vertical_pile(3, -s, s);
  vertical_pile(4, s, s);
  CORX(5) = 12.0, CORY(5) = 10.0, CORZ(5) = -20.0;
  ALPHA(5) = 0.4, BETA(5) = 1.3, THETA(5) = 0.2;
  FCAPK1 = "run.k11";
  FCAPK2 = "run.k12";
  ASSERT_TRUE(fio::open_unit(kUnitCapK1, FCAPK1, fio::Mode::kWrite));
  for (const auto& [u, path] : {std::pair{kUnitResults2, "run.o14"}, std::pair{kUnitSummary, "run.sum"},
                                std::pair{kUnitCaseStatus, "run.cst"}})
    ASSERT_TRUE(fio::open_unit(u, path, fio::Mode::kWrite));
  IPTMOD = 2;
  ICAPOP = 3;
  // The completion's rows of an estimation level (its own test covers
  // their wiring), from the point the solution hands over.
  seam_->step3 = on_step;
  seam_->point3 = [](const CapPoint3& P) {
    g_point = P;
    CAPWSV(ISTEP, P.FVFULL[IPOINT - 1] * P.TLAST, P.DV, 6);
  };
  const double P[6] = {4.0e5, 2.0e4, 1.5e4, 3.0e5, 2.0e5, 1.0e5};
  const double est[2] = {0.5, 1.0};
  double S[2][36];
  for (int32_t k = 1; k <= 6; ++k) {
    IPOINT = k;
    ASSERT_TRUE(fio::open_unit(kUnitCapK2, FCAPK2, fio::Mode::kWrite));
    for (int32_t l = 1; l <= 2; ++l) {
      ISTEP = l;
      double load[6] = {};
      load[k - 1] = est[l - 1] * P[k - 1];
      ASSERT_EQ(solve(load), 0);
      ASSERT_EQ(g_point.outcome, 1);
      for (int j = 0; j < 6; ++j) S[l - 1][j + 6 * (k - 1)] = g_point.DV[j] / load[k - 1];
    }
    int32_t kopn12 = 1, st = 0;
    CAPETB(2, k, 2, 3, 6, kopn12, st);
    ASSERT_EQ(st, 0) << FILERR;
  }
  // Symmetric: the solution of a linear group is its exact inverse but for
  // roundings, 1e-9 of the scale sqrt(S_ii S_jj).
  for (const auto& F : S)
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < i; ++j)
        EXPECT_NEAR(F[i + 6 * j], F[j + 6 * i], 1e-9 * std::sqrt(F[7 * i] * F[j + 6 * j]))
            << i << "," << j;

  double want[36] = {};
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    double K[36], A[36], B[36], KB[36], AKB[36];
    global_k(ip, K);
    const double r[3] = {CORX(ip), CORY(ip), CORZ(ip)};
    cap_transfers(r, B, A);
    MATV6(KB, K, B, 6);
    MATV6(AKB, A, KB, 6);
    for (int k = 0; k < 36; ++k) want[k] += AKB[k];
  }

  int32_t st = 0;
  CAPSTR(1, 0, 2, 6, 6, est, st);
  ASSERT_EQ(st, 0);
  fio::close_unit(kUnitResults2);
  const std::vector<std::string> r14 = test::RunDir::lines("run.o14");
  // The unconverted block after each level line: the diagonal, then six rows.
  int32_t levels = 0;
  for (size_t n = 0; n < r14.size(); ++n) {
    if (r14[n].find("   N:") == std::string::npos) continue;
    ++levels;
    ASSERT_LE(n + 8, r14.size());
    for (int i = 0; i < 6; ++i) {
      std::istringstream in(r14[n + 2 + static_cast<size_t>(i)]);
      int row = 0;
      in >> row;
      ASSERT_EQ(row, i + 1);
      for (int j = 0; j < 6; ++j) {
        double v = 0.0;
        in >> v;
        // The file keeps nine significant digits of each coefficient (5e-9
        // of it), the inverse magnifies that by the scaled condition of the
        // group, a few units here (4e-9 seen): 2e-8 of sqrt(K_ii K_jj).
        EXPECT_NEAR(v, want[i + 6 * j], 2e-8 * std::sqrt(want[7 * i] * want[7 * j]))
            << levels << ": " << i << "," << j;
      }
    }
  }
  EXPECT_EQ(levels, 2);
  IPTMOD = 0;
  ICAPOP = 0;
  for (int32_t u : {kUnitSummary, kUnitCaseStatus}) fio::close_unit(u);
}

}  // namespace
}  // namespace torva
