// A two-dimensional group of pile rows on linear springs and a linear
// axial curve, through the whole force pass (axial response, node layout,
// lateral solution): its tangent at rest against the secant model of the
// cap-stiffness estimation, the stiffness pass against differences of the
// force pass, its symmetries, one thread against eight, and
// the results its result pass stores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/linear_pile.h"
#include "fio/units.h"
#include "input/curve_tables.h"
#include "pile/llp_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/pile2d.h"
#include "solve2d/point2d.h"
#include "solve2d/solve2d.h"
#include "solve3d/anal3d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "seam_scope.h"

namespace torva {
namespace {

// Piles of 5 / beta on springs k (beta = (k / 4 EI)^(1/4)), 200 increments:
// beta h = 0.025.
constexpr double kEI = 1.0e10, kK = 1000.0, kAxial = 5.0e5;

class GroupRows : public test::LlpSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    LlpSuite::SetUp();
    NDIMEN = 2;
    seam_->nproc = 8;
    NTHUSR = 0;
    beta_ = std::pow(kK / (4.0 * kEI), 0.25);
    test::Section s;
    s.EI = kEI;
    s.length = 5.0 / beta_;
    property(1, s);
    // The axial curve: straight through the origin within one unit.
    NAXPT(1) = 3;
    const double x[] = {-1.0, 0.0, 1.0};
    for (int32_t j = 1; j <= 3; ++j) {
      AXCTB(1, j, kCurveDisp) = x[j - 1];
      AXCTB(1, j, kCurveLoad) = kAxial * x[j - 1];
    }
    // Rows symmetric about the vertical axis: at -Y and +Y battered away
    // from each other, and one on the axis.
    struct Row {
      double y, slope, nopile;
    };
    const Row rows[] = {{-36.0, -0.15, 2.0}, {0.0, 0.0, 1.0}, {36.0, 0.15, 2.0}};
    for (int32_t ip = 1; ip <= 3; ++ip) {
      pile(ip, 1);
      linear_springs(ip, kK);
      YHEAD(ip) = CORY(ip) = rows[ip - 1].y;
      BATANG(ip) = ALPHA(ip) = rows[ip - 1].slope;
      NOPILE(ip) = rows[ip - 1].nopile;
      FAXLOD(ip) = 1.0;
      KAXCRV(ip) = 1;
    }
  }
  void TearDown() override {
    NTHUSR = 0;
    NDIMEN = 3;
    NSMPT = 0;
    NPILES = 0;
    LlpSuite::TearDown();
  }
  void pass(const double* U, double* F) {
    int32_t st = 0;
    FVEC2D(U, F, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(KFAIL.load(), 0);
  }
  // The secant model of the estimation with the same springs (k h at a
  // node, half at the ends; the axial curve's slope at the head), each
  // row's head stiffness carried to the origin and counted NOPILE times.
  void secant_group(double* G) {
    for (int32_t k = 0; k < 9; ++k) G[k] = 0.0;
    for (int32_t ip = 1; ip <= 3; ++ip) {
      const int32_t n = NINCP(1);
      const double h = HINCP(1);
      for (int32_t j = 1; j <= n + 1; ++j) EKNODE(ip, j) = kK * h * (j == 1 || j == n + 1 ? 0.5 : 1.0);
      EKTOP1(ip) = 0.0;
      EKAXIA(ip) = kAxial;
      double K[9], T[9], A[9];
      int32_t st = 0;
      test::CapturedUnit trace(kUnitCaseTrace);
      PHSTF2(ip, 1, st, K);
      ROWTRN(ip, T, A);
      for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
          double s = 0.0;
          for (int32_t p = 0; p < 3; ++p)
            for (int32_t q = 0; q < 3; ++q) s += T[i + 3 * p] * K[p + 3 * q] * T[j + 3 * q];
          G[i + 3 * j] += NOPILE(ip) * s;
        }
    }
  }
  double beta_ = 0.0;
};

// At rest the central differences of the force pass are the tangent of the
// group (the P-delta terms are of second order and cancel); the secant
// model of the estimation with the same springs (k h at a node, half at
// the ends; the axial curve's slope at the head) summed as NOPILE T K T'
// agrees within the two discretisations, O((beta h)^2): (beta h)^2 / 2
// bounds it (1.4e-4 of the lateral term here).
TEST_F(GroupRows, TangentAtRestIsTheSecantModel) {
  const double d[3] = {1.0e-4, 1.0e-3, 1.0e-5};
  double CD[9];
  for (int32_t j = 0; j < 3; ++j) {
    double up[3] = {}, dn[3] = {}, fp[3], fm[3];
    up[j] = d[j];
    dn[j] = -d[j];
    pass(up, fp);
    pass(dn, fm);
    for (int32_t i = 0; i < 3; ++i) CD[i + 3 * j] = (fp[i] - fm[i]) / (2.0 * d[j]);
  }
  double G[9];
  secant_group(G);
  const double bh = beta_ * HINCP(1);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      const double scale = std::sqrt(std::fabs(G[i * 4] * G[j * 4]));
      EXPECT_NEAR(CD[i + 3 * j], G[i + 3 * j], 0.5 * bh * bh * scale) << i << "," << j;
    }
}

// The stiffness pass is the linearisation of the force pass: at a displaced
// state (an axial force in every row, so the P-delta terms couple the
// vertical movement to the lateral forces) it matches central differences
// of the force pass, which are exact here to the closure of the piles
// (linear springs and axial curve: the forces are at most bilinear in U);
// at rest it is the secant model within the discretisations, as above.
TEST_F(GroupRows, StiffnessPassIsTheLinearisedForcePass) {
  TOLPIL = 1.0e-12;
  const double d[3] = {1.0e-4, 1.0e-3, 1.0e-5};
  const double U[3] = {2.0e-3, 5.0e-3, -4.0e-5};
  double K[9], CD[9];
  int32_t st = 0;
  STF2D(U, K, st);
  ASSERT_EQ(st, 0);
  for (int32_t j = 0; j < 3; ++j) {
    double up[3] = {U[0], U[1], U[2]}, dn[3] = {U[0], U[1], U[2]}, fp[3], fm[3];
    up[j] += d[j];
    dn[j] -= d[j];
    pass(up, fp);
    pass(dn, fm);
    for (int32_t i = 0; i < 3; ++i) CD[i + 3 * j] = (fp[i] - fm[i]) / (2.0 * d[j]);
  }
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      const double scale = std::sqrt(std::fabs(K[i * 4] * K[j * 4]));
      EXPECT_NEAR(K[i + 3 * j], CD[i + 3 * j], 1e-6 * scale) << i << "," << j;
    }
  // The P-delta coupling is there to be matched: the vertical movement
  // changes the horizontal force.
  EXPECT_GT(std::fabs(K[1]), 1e-9 * std::sqrt(std::fabs(K[0] * K[4])));
  const double rest[3] = {};
  double G[9];
  STF2D(rest, K, st);
  ASSERT_EQ(st, 0);
  secant_group(G);
  const double bh = beta_ * HINCP(1);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      const double scale = std::sqrt(std::fabs(G[i * 4] * G[j * 4]));
      EXPECT_NEAR(K[i + 3 * j], G[i + 3 * j], 0.5 * bh * bh * scale) << i << "," << j;
    }
}

// The mirrored displacement (U1, -U2, -U3) of the symmetric group gives the
// mirrored force; with no axial movement the pass is odd to the last bit,
// and a soil movement -s of the rows at rest gives exactly the force of +s
// turned; one thread and eight give the same bits.
TEST_F(GroupRows, SymmetriesAndThreads) {
  const double U[3] = {2.0e-3, 5.0e-3, -4.0e-5}, M[3] = {U[0], -U[1], -U[2]};
  double F[3], G[3];
  pass(U, F);
  pass(M, G);
  EXPECT_NEAR(G[0], F[0], 1e-12 * std::fabs(F[0]));
  EXPECT_NEAR(G[1], -F[1], 1e-12 * std::fabs(F[1]));
  EXPECT_NEAR(G[2], -F[2], 1e-12 * std::fabs(F[2]));

  for (int32_t ip = 1; ip <= 3; ++ip) BATANG(ip) = ALPHA(ip) = 0.0;
  YHEAD(2) = 0.0;
  const double L[3] = {0.0, 4.0e-3, 0.0}, N[3] = {0.0, -4.0e-3, 0.0};
  pass(L, F);
  pass(N, G);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(G[k], -F[k]) << k;

  const double rest[3] = {};
  NSMPT = 2;
  SMPROF(1) = 0.0, SMPROF(2) = 0.5 * PLEN(1);
  for (double s : {0.02, -0.02}) {
    SMPRP1(1) = s, SMPRP1(2) = 0.0;
    pass(rest, s > 0.0 ? F : G);
  }
  EXPECT_NE(F[1], 0.0);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(G[k], -F[k]) << k;

  double one[3];
  for (int32_t nth : {1, 8}) {
    NTHUSR = nth;
    pass(U, nth == 1 ? one : F);
  }
  EXPECT_EQ(std::memcmp(one, F, sizeof F), 0);
}

// A result pass through the force pass stores each row's pile top: the
// global head forces of one pile, which counted NOPILE times and carried
// to the origin sum to the pass's force, and the head moment, stored along
// the pile with the sign of EI times the curvature.
TEST_F(GroupRows, ResultPassStoresEachRow) {
  const double U[3] = {2.0e-3, 5.0e-3, -4.0e-5};
  KTIMER = 1;
  KENVON = 1;
  double F[3];
  pass(U, F);
  KTIMER = 0;
  double sum[3] = {};
  for (int32_t ip = 1; ip <= 3; ++ip) {
    // Global forces of one pile: FX, FY, and the moment about the origin.
    const double fx = PTCUR1(ip, 4), fy = PTCUR1(ip, 5), m = PTCUR1(ip, 6);
    sum[0] += NOPILE(ip) * fx;
    sum[1] += NOPILE(ip) * fy;
    sum[2] += NOPILE(ip) * (m + XHEAD(ip) * fy - YHEAD(ip) * fx);
    EXPECT_EQ(PTCUR2(ip, 6), m);
    EXPECT_EQ(RESNOD(ip, 4, 9), -m) << ip;
    EXPECT_EQ(PTMAX1(ip, 4), fx);
  }
  for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(sum[k], F[k], 1e-9 * std::fabs(F[k])) << k;
}

// The cap solution of the group under a small load (the cap moving by a
// few thousandths): the load step closes in its second iteration, the cap
// balances its load through the force pass to 1e-9, and the stiffness it
// formed is the secant model summed over the rows, within the
// discretisation difference of the test above.
CapPoint2 g_row_point;
std::vector<int32_t> g_iters;
void keep_point(const CapPoint2& P) { g_row_point = P; }
void keep_step(int32_t, double, int32_t, int32_t iters, double) { g_iters.push_back(iters); }

TEST_F(GroupRows, CapSolutionOfALinearGroup) {
  test::RunDir dir;
  FSCR25 = "run.w25";
  FPROGR = "run.prg";
  FSTOP = "run.stp";
  fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
  fio::open_unit(kUnitResults, "run.out", fio::Mode::kWrite);
  NLCASE = 1;
  NLCOMB = 0;
  ILCASE = 1;
  KLTYPE(1) = 0;
  NPTOT = IPOINT = ISTEP = 1;
  TGTON = IPTMOD = 0;
  KCAPFE = KCPLAT = 0;
  // Each iteration solves with the rows' linearised stiffness as formed:
  // the first lands next to the solution (only the P-delta terms of the
  // displaced rows are missing at rest), the second closes within 1e-4 and
  // leaves the cap balanced.
  TOLCAP = 1.0e-4;
  TOLPIL = 1.0e-9;
  MAXITF = 20;
  KALTOL = 0;
  DTINC = 1.0;
  DTMNLD = 0.01;
  double G[9];
  secant_group(G);
  const double Ut[3] = {2.0e-3, 5.0e-3, -4.0e-5};
  double PLOAD[6] = {}, CAPLDO[6] = {}, CAPDSO[6] = {}, PDLOAD[6] = {}, PDDISP[6] = {}, PDXYZ[3] = {};
  int32_t PDFLAG[6] = {1, 1, 1, 1, 1, 1};
  for (int32_t i = 0; i < 3; ++i) PLOAD[i] = G[i] * Ut[0] + G[i + 3] * Ut[1] + G[i + 6] * Ut[2];
  g_iters.clear();
  seam_->step2 = keep_step;
  seam_->point2 = keep_point;
  int32_t st = 0, pyword = 0;
  SOLPT2(0, pyword, st, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
  seam_->step2 = nullptr;
  seam_->point2 = nullptr;
  fio::close_unit(kUnitRuntime);
  fio::close_unit(kUnitResults);
  NLCASE = 0;
  ASSERT_EQ(st, 0);
  EXPECT_EQ(g_iters, std::vector<int32_t>{2}) << test::RunDir::read("run.run");
  EXPECT_EQ(g_row_point.outcome, 1);
  EXPECT_EQ(g_row_point.Tc, 1.0);
  // Balance through the force pass itself.
  double F[3];
  pass(g_row_point.U, F);
  const double pn = std::sqrt(PLOAD[0] * PLOAD[0] + PLOAD[1] * PLOAD[1] + PLOAD[2] * PLOAD[2]);
  for (int32_t i = 0; i < 3; ++i) EXPECT_LE(std::fabs(PLOAD[i] - F[i]), 1e-9 * pn) << i;
  // The stiffness of the last iteration against the secant model.
  const double bh = beta_ * HINCP(1);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      const double scale = std::sqrt(std::fabs(G[i * 4] * G[j * 4]));
      EXPECT_NEAR(g_row_point.SSLAST[i + 3 * j], G[i + 3 * j], 0.5 * bh * bh * scale) << i << "," << j;
    }
  // So the cap sits where the model puts it for this load, to the same order.
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(g_row_point.U[i], Ut[i], 0.5 * bh * bh * std::fabs(Ut[1])) << i;
}

}  // namespace
}  // namespace torva
