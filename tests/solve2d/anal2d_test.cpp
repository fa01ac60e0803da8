// The two-dimensional solution of a point on group-force doubles: the load
// steps it takes, the iteration limits, the singular stiffness and its
// retry, a linear group against its closed form, the specified point, the
// cap's passive force under a vertical load, and the equilibrium check of
// the point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "fio/units.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve2d/point2d.h"
#include "solve2d/solve2d.h"
#include "solve3d/complete3d.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"
#include "seam_scope.h"

namespace torva {
namespace {

struct Attempt {
  int32_t step;
  double target;
  int32_t converged, iters;
  double TLAST;
};
std::vector<Attempt> g_attempts;
CapPoint2 g_point;
int32_t g_points = 0;
void on_step(int32_t step, double target, int32_t converged, int32_t iters, double TLAST) {
  g_attempts.push_back({step, target, converged, iters, TLAST});
}
void on_point(const CapPoint2& P) {
  g_point = P;
  ++g_points;
}

// The group double: F = K U (3 x 3, column-major), a lateral failure when
// |U1| passes g_limit, a jitter of +-g_jitter alternating over the force
// passes, and a noise of g_noise x (a number in [-1, 1] drawn from U) on
// every pass, as a pile solution closed to a tolerance leaves it; its
// tangent is K.
double g_K[9];
double g_limit = 1e300, g_jitter = 0.0, g_noise = 0.0;
int64_t g_calls = 0;
double draw(const double* U) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < 3; ++i) {
    uint64_t b;
    std::memcpy(&b, &U[i], sizeof b);
    h = (h ^ b) * 1099511628211ull;
    h ^= h >> 29;
  }
  return static_cast<double>(h % 2000001) / 1000000.0 - 1.0;
}
void lin_group(const double* U, double* F, int32_t&) {
  for (int i = 0; i < 3; ++i) F[i] = g_K[i] * U[0] + g_K[i + 3] * U[1] + g_K[i + 6] * U[2];
  if (g_jitter != 0.0) F[0] += g_calls % 2 == 0 ? g_jitter : -g_jitter;
  if (g_noise != 0.0)
    for (int i = 0; i < 3; ++i) F[i] += g_noise * draw(U);
  ++g_calls;
  if (std::fabs(U[0]) > g_limit) SETKFL(1, 1);
}
// With g_softens, the rotational stiffness K(3,3) is lost once the cap
// moves (sections past their capacity), kept at rest; with g_slack, the
// horizontal K(2,2) becomes g_slack_k instead.
bool g_softens = false, g_slack = false;
double g_slack_k = 0.0;
void lin_stiff(const double* U, double* K, int32_t&) {
  for (int i = 0; i < 9; ++i) K[i] = g_K[i];
  const bool moved = U[0] != 0.0 || U[1] != 0.0 || U[2] != 0.0;
  if (g_softens && moved) K[8] = 0.0;
  if (g_slack && moved) K[4] = g_slack_k;
}
void set_k(std::initializer_list<double> k) {
  int i = 0;
  for (double v : k) g_K[i++] = v;
}

class Anal2d : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = std::make_unique<test::RunDir>();
    FSCR25 = "run.w25";
    FPROGR = "run.prg";
    FSTOP = "run.stp";
    fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
    fio::open_unit(kUnitResults, "run.out", fio::Mode::kWrite);
    EPSZ = 1.0e-14;
    NLCASE = 1;
    NLCOMB = 0;
    ILCASE = 1;
    KLTYPE(1) = 0;
    NPTOT = IPOINT = ISTEP = 1;
    IPUSH = ICAPOP = TGTON = IPTMOD = 0;
    KCAPFE = KCAPOP = KCPLAT = KPMULT = NSMPT = 0;
    IUNITS = 1;
    NDIMEN = 2;
    TOLCAP = 1.0e-5;
    TOLPIL = 1.0e-8;
    MAXITF = 20;
    KALTOL = 0;
    DTINC = 1.0;
    DTMNLD = 0.01;
    NPILES = 1;
    CORX(1) = 0.0;
    g_limit = 1e300;
    g_jitter = g_noise = 0.0;
    g_softens = g_slack = false;
    g_calls = 0;
    g_attempts.clear();
    g_points = 0;
    set_k({100.0, 0, 0, 0, 50.0, 0, 0, 0, 1.0e4});
    seam_->group_force2 = lin_group;
    seam_->step2 = on_step;
    seam_->point2 = on_point;
    seam_->group_stiff2 = lin_stiff;
  }
  void TearDown() override {
    NPILES = 0;
    NLCASE = 0;
    NDIMEN = 3;
    KCAPOP = KCPLAT = 0;
    KLTYPE(1) = 0;
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
    dir_.reset();
  }
  // Solves one point for the load P at the origin (or, with flags, at the
  // point XY with the displacements D given where KDF is 0); ISTAT after it.
  static int32_t solve(const double* load, const double* XY = nullptr, const double* D = nullptr,
                       const int32_t* KDF = nullptr) {
    double PLOAD[6] = {}, CAPLDO[6] = {}, CAPDSO[6] = {}, PDLOAD[6] = {}, PDDISP[6] = {}, PDXYZ[3] = {};
    int32_t PDFLAG[6] = {1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
      PLOAD[i] = load[i];
      if (D) PDDISP[i] = D[i];
      if (KDF) PDFLAG[i] = KDF[i];
    }
    if (XY) {
      PDXYZ[0] = XY[0];
      PDXYZ[1] = XY[1];
    }
    int32_t st = 0, pyword = 0;
    SOLPT2(0, pyword, st, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
    return st;
  }
  static std::string runtime() {
    fio::flush_unit(kUnitRuntime);
    return test::RunDir::read("run.run");
  }
  static std::string results() {
    fio::flush_unit(kUnitResults);
    return test::RunDir::read("run.out");
  }
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::unique_ptr<test::RunDir> dir_;
};

// A vertical load of 100 on a vertical stiffness of 100: the cap moves by
// the fraction of the load, which a limit on it makes fail. Every attempt
// of a linear group closes in its second iteration.
TEST_F(Anal2d, LoadSteps) {
  struct Case {
    const char* name;
    double dtinc, dtmin, limit;
    std::vector<double> targets;
    std::vector<int32_t> converged;
    int32_t outcome;
    double tlast;
  };
  const std::vector<Case> cases = {
      {"0.25", 0.25, 0.01, 1e300, {0.25, 0.5, 0.75, 1.0}, {1, 1, 1, 1}, 1, 1.0},
      // 0.9 + 0.3 passes the full load: the last step is clamped to 1.
      {"0.3", 0.3, 0.01, 1e300, {0.3, 0.6, 0.8999999999999999, 1.0}, {1, 1, 1, 1}, 1, 1.0},
      // 0.6 fails, its retry at 0.45 (step 0.15) fails, 0.075 < 0.1 gives up at 0.3.
      {"give up", 0.3, 0.1, 0.4, {0.3, 0.6, 0.6 - 0.15}, {1, 0, 0}, -1, 0.3},
      // The clamped step fails: its retry is halfway from 0.9, never below it.
      {"clamped retry", 0.3, 0.1, 0.97, {0.3, 0.6, 0.8999999999999999, 1.0, 0.95, 1.0},
       {1, 1, 1, 0, 1, 0}, -1, 0.95},
      {"no step", 1.5, 0.1, 1e300, {}, {}, 0, 0.0},
      // Controls the input refuses never start the loop.
      {"zero step", 0.0, 0.1, 1e300, {}, {}, 0, 0.0},
      {"negative minimum", 0.5, -0.1, 1e300, {}, {}, 0, 0.0},
  };
  const double load[3] = {100.0, 0, 0};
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
      if (c.converged[a] == 1) {
        EXPECT_EQ(g_attempts[a].iters, 2) << a;
      }
    }
    ASSERT_EQ(g_points, 1);
    EXPECT_EQ(g_point.outcome, c.outcome);
    EXPECT_EQ(g_point.Tc, c.tlast);
    EXPECT_NEAR(g_point.U[0], c.tlast, 1e-12);
  }
  const std::string rt = runtime();
  EXPECT_EQ(count(rt, "     ** WARNING **  NO CLOSURE ON LATERAL PILE ANALYSIS    \n"), 2u);
  EXPECT_NE(rt.find("     STEP     4, TCUR     0.9500, DTCUR     0.1500\n"), std::string::npos);
}

// An attempt that never closes (the force jitters at every iteration) runs
// MAXITF + 1 iterations, and at least two; the point's warning names the
// iterations run and the residual left: on the linear group with the exact
// tangent each pass balances the jitter of the pass before, so the
// residual is the jitter's swing, 20 of the load of 100.
TEST_F(Anal2d, IterationLimits) {
  struct Case {
    int32_t maxitf, iters;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {5, 6}};
  const double load[3] = {100.0, 0, 0};
  DTINC = 1.0;
  DTMNLD = 0.6;
  g_jitter = 10.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxitf);
    MAXITF = c.maxitf;
    g_attempts.clear();
    g_calls = 0;
    ASSERT_EQ(solve(load), 0);
    ASSERT_EQ(g_attempts.size(), 1u);
    EXPECT_EQ(g_attempts[0].converged, 0);
    EXPECT_EQ(g_attempts[0].iters, c.iters);
  }
  // The jitter swings the cap about 1.0 in; an increment that turns the
  // last one back and is longer than half of Newton's own last increment
  // is cut to half the last one's length: 0.9, 1.1, 1.0 (cut), 1.1, 1.05
  // (cut), 1.1 in. The last force pass, at 1.05 in, gives 105 less the
  // jitter of 10, off the load by 5: 5 / 100.
  EXPECT_NE(runtime().find("     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER    6 ITERATIONS, RESIDUAL/LOAD =  5.00E-02\n"),
            std::string::npos)
      << runtime();
}

// The decision of one iteration: 1.0E-10 (single precision) is the size
// below which a part closes; no iteration-41 rule in the plane.
TEST(Cnvdc2, Table) {
  struct Case {
    const char* name;
    int32_t k, ksoil;
    double inc, tot, mx, irot, trot, mrot;
    int32_t kaltol, maxitf;
    int32_t want;
  };
  const double tiny = 1.000000013351432e-10;
  const double nan = std::nan("");
  const Case cases[] = {
      {"first iteration never judged", 1, 0, 0, 0, 0, 0, 0, 0, 0, 20, kNewtonNext},
      {"first iteration, MAXITF 0", 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, kNewtonNext},
      {"zero increment closes at 2", 2, 0, 0, 0, 0, 0, 0, 0, 0, 20, kNewtonConverged},
      {"relative error at TOLCAP", 2, 0, 1e-5, 1.0, 1e-5, 0, 0, 0, 0, 20, kNewtonConverged},
      {"relative error above", 2, 0, 2e-5, 1.0, 2e-5, 0, 0, 0, 0, 20, kNewtonNext},
      {"increment at the tiny size", 3, 0, tiny, 4 * tiny, tiny, 0, 0, 0, 0, 20, kNewtonConverged},
      {"total at the tiny size", 3, 0, tiny, tiny, tiny, 0, 0, 0, 0, 20, kNewtonConverged},
      {"above tiny", 45, 0, 2 * tiny, 4 * tiny, 2 * tiny, 0, 0, 0, 0, 50, kNewtonNext},
      {"soil movement holds k = 11", 11, 1, 0, 0, 0, 0, 0, 0, 0, 0, kNewtonNext},
      {"soil movement judged at 12", 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, kNewtonConverged},
      {"soil movement, MAXITF 0, exhausted at 12", 12, 1, 1, 1, 1, 0, 0, 0, 0, 0, kNewtonExhausted},
      {"MAXITF 0 exhausted at 2", 2, 0, 1, 1, 1, 0, 0, 0, 0, 0, kNewtonExhausted},
      {"MAXITF 5 goes on at 5", 5, 0, 1, 1, 1, 0, 0, 0, 0, 5, kNewtonNext},
      {"MAXITF 5 exhausted at 6", 6, 0, 1, 1, 1, 0, 0, 0, 0, 5, kNewtonExhausted},
      {"rotation open", 2, 0, 0, 0, 0, 1, 1, 1, 0, 20, kNewtonNext},
      {"KALTOL closes on the largest component", 2, 0, 1, 1, 0.01, 1, 1, 1e-3, 1, 20, kNewtonConverged},
      {"TOLDSP ignored without KALTOL", 2, 0, 1, 1, 0.01, 1, 1, 1e-3, 0, 20, kNewtonNext},
      {"a NaN never closes", 2, 0, nan, nan, nan, 0, 0, 0, 0, 20, kNewtonNext},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
    t.TOLDSP = 0.01;
    t.TOLROT = 1e-3;
    t.KALTOL = c.kaltol;
    t.MAXITF = c.maxitf;
    EXPECT_EQ(CNVDC2(t), c.want);
  }
}

// No rotational stiffness: the determinant is 0 and the attempt fails
// with the warning; the give-up adds nothing to it. Singular at rest (no
// softening made it so), the point ends at once: every smaller step would
// start from rest on the same tangent. Singular once the cap moved (the
// stiffness lost by softening), the step is halved until it is below the
// smallest, each attempt meeting it at its second iteration and taking
// that iterate back four times (halving the increment that made it) before
// the singular path ends the attempt: nothing between the states cures a
// rotation that nothing holds.
TEST_F(Anal2d, SingularStiffness) {
  const struct {
    const char* what;
    bool softens;
    std::vector<double> targets;
    int32_t iters;
  } cases[] = {
      {"singular at rest", false, {1.0}, 1},
      {"singular once softened", true, {1.0, 0.5}, 6},
  };
  const std::string warning = "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"
                              "                    NOTHING HOLDS THE CAP'S ROTATION\n\n";
  size_t rt_before = 0, out_before = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_attempts.clear();
    CLRKFL();
    set_k({100.0, 0, 0, 0, 50.0, 0, 0, 0, c.softens ? 1.0e4 : 0.0});
    g_softens = c.softens;
    DTINC = 1.0;
    DTMNLD = 0.3;
    const double load[3] = {100.0, 10.0, 0};
    ASSERT_EQ(solve(load), 0);
    ASSERT_EQ(g_attempts.size(), c.targets.size());
    for (size_t i = 0; i < c.targets.size(); ++i) {
      EXPECT_EQ(g_attempts[i].target, c.targets[i]);
      EXPECT_EQ(g_attempts[i].converged, 0);
      EXPECT_EQ(g_attempts[i].iters, c.iters);
    }
    EXPECT_EQ(KFAIL.load(), 2);
    EXPECT_EQ(g_point.outcome, -1);
    EXPECT_EQ(g_point.Tc, 0.0);
    // Once per attempt, on either file.
    const std::string rt = runtime(), out = results();
    const size_t in_rt = count(rt, "\n\n     " + warning), in_out = count(out, "     " + warning);
    EXPECT_EQ(in_rt - rt_before, c.targets.size());
    EXPECT_EQ(in_out - out_before, c.targets.size());
    rt_before = in_rt;
    out_before = in_out;
    EXPECT_EQ(rt.find("PILE CAP DISPL"), std::string::npos);
  }
}

// A state that balances on a tangent that holds nothing along a freedom
// the step moved ends the point: the group carries its load at the state
// the first correction reaches (F = K U), where its horizontal stiffness
// is gone (none, or 1E-30 lb/in: a residual of a part in 1E3 of the
// horizontal load would move the cap 1E28 in). Nothing fixes the cap
// horizontally there; Newton's next increment, 0, would close on it. The
// warning names that freedom, once, and no step is halved. A group that
// keeps its stiffness completes on the same load.
TEST_F(Anal2d, AStateNothingHoldsEndsThePoint) {
  const struct {
    const char* what;
    bool slack;
    double k;
    int32_t attempts;
  } cases[] = {
      {"no stiffness", true, 0.0, 1},
      {"all but none", true, 1.0e-30, 1},
      {"held", false, 0.0, 1},
  };
  const std::string named = "NOTHING HOLDS THE CAP'S HORIZONTAL DISPLACEMENT\n";
  size_t before = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_attempts.clear();
    CLRKFL();
    g_slack = c.slack;
    g_slack_k = c.k;
    DTINC = 1.0;
    DTMNLD = 0.3;
    const double load[3] = {100.0, 10.0, 0};
    ASSERT_EQ(solve(load), 0);
    ASSERT_EQ(g_attempts.size(), static_cast<size_t>(c.attempts));
    EXPECT_EQ(g_attempts[0].converged, c.slack ? 0 : 1);
    EXPECT_EQ(g_attempts[0].iters, 2);
    EXPECT_EQ(KFAIL.load(), c.slack ? 2 : 0);
    EXPECT_EQ(g_point.outcome, c.slack ? -1 : 1);
    EXPECT_EQ(g_point.Tc, c.slack ? 0.0 : 1.0);
    const size_t got = count(runtime(), named);
    EXPECT_EQ(got - before, c.slack ? 1u : 0u);
    before = got;
  }
}

// At a specified point the system solved is the group's tangent bordered
// by the point's constraints: with neither horizontal nor rotational
// stiffness and the rotation given, the bordered system is still singular
// (nothing holds the horizontal motion), but the rotation the group's
// tangent leaves free is held, so the warning names no freedom.
TEST_F(Anal2d, SingularAtASpecifiedPointNamesNoFreedom) {
  set_k({100.0, 0, 0, 0, 0.0, 0, 0, 0, 0.0});
  KLTYPE(1) = 1;
  DTINC = 1.0;
  DTMNLD = 0.3;
  const double XY[2] = {0.0, 0.0}, D[3] = {0.0, 0.0, 1e-3};
  const int32_t kdf[3] = {1, 1, 0};
  const double load[3] = {100.0, 10.0, 0};
  ASSERT_EQ(solve(load, XY, D, kdf), 0);
  EXPECT_EQ(KFAIL.load(), 2);
  const std::string rt = runtime();
  EXPECT_NE(rt.find("     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n\n"), std::string::npos);
  EXPECT_EQ(rt.find("NOTHING HOLDS"), std::string::npos);
}

// A linear group with coupled terms (a battered row) under a general load:
// U = K^-1 P after two iterations, the cap balancing its load to 1e-9 of
// its size; the equilibrium check agrees, and finds a displaced cap out
// of balance (its warning is the point's, below).
TEST_F(Anal2d, LinearGroupClosedForm) {
  set_k({400.0, -60.0, 900.0, -60.0, 80.0, -1500.0, 900.0, -1500.0, 9.0e4});
  const double load[3] = {1000.0, 150.0, -2.0e4};
  ASSERT_EQ(solve(load), 0);
  ASSERT_EQ(g_points, 1);
  ASSERT_EQ(g_attempts.size(), 1u);
  EXPECT_EQ(g_attempts[0].iters, 2);
  double r[3], pn = 0.0;
  for (int i = 0; i < 3; ++i) {
    r[i] = load[i] - (g_K[i] * g_point.U[0] + g_K[i + 3] * g_point.U[1] + g_K[i + 6] * g_point.U[2]);
    pn += load[i] * load[i];
  }
  for (double v : r) EXPECT_LE(std::fabs(v), 1e-9 * std::sqrt(pn));
  // The numerical stiffness of a linear group is its matrix.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(g_point.SSLAST[i], g_K[i], 1e-6 * std::fabs(g_K[8])) << i;

  int32_t st = 0;
  CapPoint2 P = g_point;
  EQCHK2(P, st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(P.balanced);
  EXPECT_LE(P.RES, 1e-9);
  P.U[1] += 1.0;
  EQCHK2(P, st);
  EXPECT_FALSE(P.balanced);
  EXPECT_GT(P.RES, 1e-3);
}

// The linear group's forces taken 2 % short in the results pass (the
// step loop's passes left alone): the state the steps accepted is out of
// balance when its point is completed, and the point's warning (the space
// solution's, one writer) is printed once on each file, with loads at the
// origin and with a displacement given at a point.
void short_group(const double* U, double* F, int32_t& ISTAT) {
  lin_group(U, F, ISTAT);
  if (KTIMER == 1)
    for (int i = 0; i < 3; ++i) F[i] *= 0.98;
}

TEST_F(Anal2d, PointOutOfBalanceWarnsOnce) {
  set_k({400.0, -60.0, 900.0, -60.0, 80.0, -1500.0, 900.0, -1500.0, 9.0e4});
  seam_->group_force2 = short_group;
  seam_->point2 = nullptr;  // the point is completed and reported
  const double XY[2] = {-24.0, 36.0};
  const double D[3] = {0.5, 0.2, 1e-3};
  const int32_t kdf[3] = {1, 0, 1};
  const double load[3] = {1000.0, 0.0, -2.0e4};
  const std::string warning = "     ** WARNING **  NO FORCE CONVERGENCE ON PILE CAP, RESIDUAL/LOAD =";
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "displacement given at a point" : "loads at the origin");
    KLTYPE(1) = given ? 1 : 0;
    const std::string rt0 = runtime(), out0 = results();
    solve(load, given ? XY : nullptr, given ? D : nullptr, given ? kdf : nullptr);
    EXPECT_EQ(count(runtime().substr(rt0.size()), warning), 1u);
    EXPECT_EQ(count(results().substr(out0.size()), warning), 1u);
  }
}

// Loads and displacements given at the point (xp, yp) = (-24, 36): the
// point moves by u1 = U1 - yp U3, u2 = U2 + xp U3. All three given: the
// cap follows them. The horizontal one given, vertical load and moment
// given: the cap's unbalance is the constraint's force on the point's
// horizontal row (0, 1, xp).
TEST_F(Anal2d, SpecifiedPoint) {
  set_k({400.0, -60.0, 900.0, -60.0, 80.0, -1500.0, 900.0, -1500.0, 9.0e4});
  KLTYPE(1) = 1;
  const double XY[2] = {-24.0, 36.0};
  const double D[3] = {0.5, 0.2, 1e-3};
  struct Case {
    const char* name;
    int32_t kdf[3];
  };
  const Case cases[] = {{"all displacements", {0, 0, 0}}, {"horizontal displacement", {1, 0, 1}}};
  const double load[3] = {1000.0, 0.0, -2.0e4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_points = 0;
    ASSERT_EQ(solve(load, XY, D, c.kdf), 0);
    ASSERT_EQ(g_points, 1);
    EXPECT_EQ(g_point.Tc, 1.0);
    const double* U = g_point.U;
    const double u[3] = {U[0] - XY[1] * U[2], U[1] + XY[0] * U[2], U[2]};
    for (int i = 0; i < 3; ++i)
      if (c.kdf[i] == 0) {
        EXPECT_NEAR(u[i], D[i], 1e-9 * std::fabs(D[i])) << i;
      }
    if (c.kdf[0] == 1) {
      double r[3];
      for (int i = 0; i < 3; ++i)
        r[i] = g_K[i] * U[0] + g_K[i + 3] * U[1] + g_K[i + 6] * U[2] - load[i];
      EXPECT_NEAR(r[0], 0.0, 1e-8 * std::fabs(load[2]));
      EXPECT_NEAR(r[2], XY[0] * r[1], 1e-8 * std::fabs(load[2]));
      // The constraint force is the horizontal force the point needs.
      EXPECT_NEAR(g_point.DUV[4], -r[1], 1e-8 * std::fabs(load[2]));
    }
    // The equilibrium after the steps: the load printed is the one the
    // state carries, K U, balanced; a vertical move of 1 in leaves 400 lb
    // against a given vertical load (2% of the load), none where the
    // vertical displacement is given.
    CapPoint2 P = g_point;
    int32_t st = 0;
    EQCHK2(P, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(P.balanced);
    EXPECT_LE(P.RES, 1e-9);
    for (int i = 0; i < 3; ++i) {
      const double ku = g_K[i] * U[0] + g_K[i + 3] * U[1] + g_K[i + 6] * U[2];
      EXPECT_NEAR(P.PLOAD[i], ku, 1e-9 * std::fabs(load[2])) << i;
    }
    P.U[0] += 1.0;
    EQCHK2(P, st);
    EXPECT_EQ(P.balanced, c.kdf[0] == 0);
  }
  // Other load types have no point data (flags 0 as the driver clears
  // them): their loads are concentrated loads at the origin, never a cap
  // held at zero displacement.
  KLTYPE(1) = 2;
  const double none[3] = {};
  const int32_t zero[3] = {0, 0, 0};
  ASSERT_EQ(solve(load, none, none, zero), 0);
  double pn = 0.0;
  for (int i = 0; i < 3; ++i) pn += load[i] * load[i];
  for (int i = 0; i < 3; ++i) {
    const double r = g_K[i] * g_point.U[0] + g_K[i + 3] * g_point.U[1] + g_K[i + 6] * g_point.U[2] - load[i];
    EXPECT_LE(std::fabs(r), 1e-9 * std::sqrt(pn)) << i;
  }
}

// Two rows under an embedded cap with its passive force: ground 20 in
// above the pile heads, cap 15 in thick, mean PUGS 10 (and 10 at the rest
// step).
void passive_cap() {
  NPILES = 2;
  for (int32_t i = 1; i <= 2; ++i) {
    XGS(i) = -20.0;
    PUGS(i) = PUGR(i) = 10.0;
    CORX(i) = 0.0;
  }
  CAPTK = 15.0;
  KCAPOP = 1;
  KCPLAT = 0;
}

// A vertical load on an embedded cap with its passive force (ground 20 in
// above the pile heads, cap 15 in thick, mean PUGS 10): the cap does not
// move horizontally, so the passive force never acts and the answer is
// that of the piles alone.
TEST_F(Anal2d, VerticalLoadNoPassiveForce) {
  passive_cap();
  const double load[3] = {100.0, 0, 0};
  ASSERT_EQ(solve(load), 0);
  EXPECT_EQ(g_point.U[1], 0.0);
  EXPECT_NEAR(g_point.U[0], 1.0, 1e-12);
  // The force the point prints, formed by its balance check at that state.
  CapPoint2 P = g_point;
  int32_t st = 0;
  P.Hp = -1.0;
  EQCHK2(P, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(P.Hp, 0.0);
  // Its tangent is not zero: the states U2 -+ h straddle the jump of the
  // force, with the resistance the curves give at the rest step (PUGR, 10
  // as the stub leaves it: P = 93.75, M = 562.5 of the cap of the cap
  // tests), so KC(2, 2) = -P/h and KC(3, 2) = M/h, which stiffen SS(2, 2)
  // by P/h; h is the rest step, 1.0E-7 in times 1.0E-4 (single-precision
  // constants).
  const double h = static_cast<double>(1.0e-7f) * static_cast<double>(1.0e-4f);
  EXPECT_NEAR(g_point.SSLAST[1 + 3 * 1], 50.0 + 93.75 / h, 1e-9 * 93.75 / h);
  EXPECT_NEAR(g_point.SSLAST[2 + 3 * 1], -562.5 / h, 1e-9 * 562.5 / h);
  EXPECT_EQ(g_point.SSLAST[0 + 3 * 1], 0.0);
}

// Under the passive pressure every force pass of the point, the results
// pass's included, sees the cap's movement of the displacement it is run
// at (CPPASK = |U2|), which the rows' cap pass on user p-y curves reads.
std::vector<double> g_seen_lag;
void lag_group(const double* U, double* F, int32_t& st) {
  g_seen_lag.push_back(std::fabs(CPPASK - std::fabs(U[1])));
  lin_group(U, F, st);
}
TEST_F(Anal2d, ForcePassSeesTheCapMovementOfItsState) {
  passive_cap();
  seam_->group_force2 = lag_group;
  g_seen_lag.clear();
  const double load[3] = {0, 500.0, 0};
  ASSERT_EQ(solve(load), 0);
  ASSERT_GT(std::fabs(g_point.U[1]), 0.0);
  CapPoint2 P = g_point;
  int32_t st = 0;
  EQCHK2(P, st);
  ASSERT_GE(g_seen_lag.size(), 3u);
  for (double d : g_seen_lag) EXPECT_EQ(d, 0.0);
}

// A stop request before the first force pass ends the point with status 4
// and nothing for the point.
TEST_F(Anal2d, StopRequest) {
  seam_->stop_poll = 1;
  const double load[3] = {100.0, 0, 0};
  EXPECT_EQ(solve(load), 4);
  EXPECT_EQ(g_points, 0);
}

}  // namespace
}  // namespace torva
