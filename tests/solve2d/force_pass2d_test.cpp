// The force pass of a two-dimensional group on a stand-in row analysis
// whose head forces are known to the test: the transfer of a vertical and
// a battered pile worked by hand, the multiplicity of a row, one thread
// against eight, a pile that fails, and the symmetries of the pass.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "fio/units.h"
#include "pile/transforms.h"
#include "curves/pile_warnings.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_soil.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/pile2d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#define TORVA_NEWS_COUNT_ONLY  // the operators are counted in the row solver's test
#include "count_news.h"
#include "seam_scope.h"

namespace torva {
namespace {

// Stand-in row analysis, odd in the head displacement: N = -ka u,
// V = -kv v - kvt th - c v^3, M = -kvt v - kt th, with constants that
// differ from row to row with the row's depth and distance from the axis
// (so a row moved or mirrored keeps them); it records the head
// displacement it was given.
std::atomic<int32_t> g_pass_calls{0};
int32_t g_fail_ip[2] = {0, 0}, g_fail_code[2] = {0, 0};
bool g_warn = false;
double g_uh[8][3];

void stand_in(const int32_t& ip, double* FH, const double* UH, const double*, int32_t& ISTAT) {
  g_pass_calls.fetch_add(1);
  const double r = 10.0 * XHEAD(ip) + std::fabs(YHEAD(ip));
  const double ka = 100.0 + r, kv = 30.0 + 0.5 * r, kvt = -7.0 - 0.1 * r, kt = 50.0 + r, c = 2.0e3;
  const double u = UH[0], v = UH[1], th = UH[2];
  FH[0] = -ka * u;
  FH[1] = -kv * v - kvt * th - c * v * v * v;
  FH[2] = -kvt * v - kt * th;
  if (ip <= 8)
    for (int k = 0; k < 3; ++k) g_uh[ip - 1][k] = UH[k];
  for (int f = 0; f < 2; ++f)
    if (ip == g_fail_ip[f]) {
      ISTAT = g_fail_code[f];
      PILWRN({kUnitRuntime}, "(5X,'PILE',I5,' FAILED')", {ip});
    }
  if (g_warn && ip % 4 == 1) PILWRN({kUnitRuntime, kUnitResults}, "(5X,'ROW',I5,/,5X,'N',E13.5)", {ip, FH[0]});
}

class ForcePass2d : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    seam_->nproc = 8;
    NTHUSR = 0;
    g_fail_ip[0] = g_fail_ip[1] = 0;
    NDIMEN = 2;
    // The stand-in rows stand in no soil: a row's code of a tip below the
    // profile then names no layer (a test before this one in the process
    // may have left layers whose depths the rows, of no property, lack).
    NLAYER = 0;
  }
  void TearDown() override {
    NTHUSR = 0;
    NPILES = 0;
    NDIMEN = 3;
  }
  void row(int32_t ip, double x, double y, double slope, double nopile = 1.0) {
    XHEAD(ip) = x;
    YHEAD(ip) = y;
    BATANG(ip) = slope;
    NOPILE(ip) = nopile;
  }
  // n rows spread over the cap, battered either way.
  void group(int32_t n) {
    NPILES = n;
    for (int32_t ip = 1; ip <= n; ++ip)
      row(ip, 0.2 * (ip % 3), -4.0 + 0.37 * ip, 0.25 * std::sin(1.3 * ip), 1.0 + ip % 4);
  }
  void pass(const double* U, double* F, int32_t& st) { FVEC2D(U, F, st, stand_in); }
};

// One row alone, worked by hand: a vertical pile carries the cap
// displacement to its head as (U1 - Y U3, U2 + X U3, U3) and its forces back
// as (N, V, M + X V - Y N); a battered one turns both by its slope.
TEST_F(ForcePass2d, OneRowTransferByHand) {
  const double U[3] = {0.012, -0.03, 0.004};
  struct Case {
    double x, y, slope;
  };
  const Case cases[] = {{0.0, 0.0, 0.0}, {1.5, -2.5, 0.0}, {0.3, 3.0, 0.2}, {-0.4, -1.0, -0.35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slope);
    NPILES = 1;
    row(1, c.x, c.y, c.slope);
    double F[3];
    int32_t st = 0;
    pass(U, F, st);
    ASSERT_EQ(st, 0);
    const double cs = std::cos(c.slope), sn = std::sin(c.slope);
    // Cap displacement of the head point, then into pile axes.
    const double ux = U[0] - c.y * U[2], uy = U[1] + c.x * U[2];
    const double uh[3] = {cs * ux + sn * uy, -sn * ux + cs * uy, U[2]};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g_uh[0][k], uh[k], 1e-15) << k;
    double fh[3];
    int32_t s2 = 0;
    stand_in(1, fh, uh, nullptr, s2);
    const double fx = cs * fh[0] - sn * fh[1], fy = sn * fh[0] + cs * fh[1];
    const double want[3] = {fx, fy, fh[2] + c.x * fy - c.y * fx};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(F[k], want[k], 1e-13 * (1.0 + std::fabs(want[k]))) << k;
    // The displacement transfer is the transpose of the force transfer.
    double T[9], A[9];
    ROWTRN(1, T, A);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(A[i + 3 * j], T[j + 3 * i]);
  }
  // The same transfer as the equivalent stiffness forms it from PTRAN2:
  // T = F R, and FT, RT the transposes.
  double Fm[9], R[9], FT[9], RT[9], T[9], A[9];
  PTRAN2(1, Fm, R, FT, RT);
  ROWTRN(1, T, A);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += Fm[i + 3 * k] * R[k + 3 * j];
      EXPECT_NEAR(T[i + 3 * j], s, 1e-15) << i << "," << j;
      EXPECT_EQ(FT[i + 3 * j], Fm[j + 3 * i]);
      EXPECT_EQ(RT[i + 3 * j], R[j + 3 * i]);
    }
}

// A row that stands for three piles adds three times the force of one, alone
// and within a group.
TEST_F(ForcePass2d, RowCountsItsPiles) {
  const double U[3] = {0.01, 0.02, -0.003};
  group(5);
  double one[3], three[3], F1[3], F3[3];
  int32_t st = 0;
  NOPILE(3) = 1.0;
  pass(U, F1, st);
  NOPILE(3) = 3.0;
  pass(U, F3, st);
  NPILES = 1;
  row(1, XHEAD(3), YHEAD(3), BATANG(3), 1.0);
  pass(U, one, st);
  NOPILE(1) = 3.0;
  pass(U, three, st);
  ASSERT_EQ(st, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(three[k], 3.0 * one[k], 4e-16 * std::fabs(3.0 * one[k])) << k;
    EXPECT_NEAR(F3[k] - F1[k], 2.0 * one[k], 1e-13 * (std::fabs(F1[k]) + std::fabs(one[k]))) << k;
  }
}

// The sum is formed in pile order whatever the team: one thread and eight
// give the same bits, the lines the rows write come in pile order, and a
// second pass allocates nothing.
TEST_F(ForcePass2d, SameBitsAndLinesOnAnyThreadCount) {
  group(41);
  const double U[3] = {0.013, -0.021, 0.0027};
  test::RunDir d;
  std::string want;
  for (int32_t ip = 1; ip <= 41; ip += 4) {
    double T[9], A[9], uh[3], fh[3];
    ROWTRN(ip, T, A);
    for (int i = 0; i < 3; ++i) uh[i] = A[i] * U[0] + A[i + 3] * U[1] + A[i + 6] * U[2];
    int32_t s = 0;
    stand_in(ip, fh, uh, T, s);
    want += fio::format_text("(5X,'ROW',I5,/,5X,'N',E13.5)", {ip, fh[0]});
  }
  double F1[3];
  for (int32_t nth : {1, 3, 8}) {
    NTHUSR = nth;
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, "w.run", fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitResults, "w.out", fio::Mode::kWrite));
    g_warn = true;
    double F[3];
    int32_t st = 0;
    pass(U, F, st);
    g_warn = false;
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
    EXPECT_EQ(st, 0);
    if (nth == 1) std::memcpy(F1, F, sizeof F);
    EXPECT_EQ(std::memcmp(F, F1, sizeof F), 0) << nth;
    EXPECT_EQ(test::RunDir::read("w.run"), want) << nth;
    EXPECT_EQ(test::RunDir::read("w.out"), want) << nth;
    const long before = test_news::g_news.load();
    pass(U, F, st);
    EXPECT_EQ(test_news::g_news.load() - before, 0) << nth;
  }
}

// A row whose analysis sets a code adds nothing and names itself; every
// row is still analysed; the lowest row's code is the pass's on any team,
// and a code already in the word is kept with no row added.
TEST_F(ForcePass2d, FailingRowIsLeftOutAndNamed) {
  group(9);
  const double U[3] = {0.01, -0.02, 0.001};
  double all[3];
  int32_t st = 0;
  pass(U, all, st);
  // The force of rows 2 and 7 alone, to take out of the sum.
  double r27[3] = {};
  for (int32_t ip : {2, 7}) {
    double T[9], A[9], uh[3], fh[3];
    ROWTRN(ip, T, A);
    for (int i = 0; i < 3; ++i) uh[i] = A[i] * U[0] + A[i + 3] * U[1] + A[i + 6] * U[2];
    int32_t s = 0;
    stand_in(ip, fh, uh, T, s);
    for (double& f : fh) f *= NOPILE(ip);
    for (int i = 0; i < 3; ++i) r27[i] += T[i] * fh[0] + T[i + 3] * fh[1] + T[i + 6] * fh[2];
  }
  g_fail_ip[0] = 7, g_fail_code[0] = 22;
  g_fail_ip[1] = 2, g_fail_code[1] = 13;
  test::RunDir d;
  struct Case {
    int32_t nthusr, on_entry, want;
  };
  const Case cases[] = {{1, 0, 13}, {3, 0, 13}, {8, 0, 13}, {8, 4, 4}};
  for (const Case& c : cases) {
    NTHUSR = c.nthusr;
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, "f.run", fio::Mode::kWrite));
    double F[3];
    st = c.on_entry;
    g_pass_calls = 0;
    pass(U, F, st);
    fio::close_unit(kUnitRuntime);
    EXPECT_EQ(st, c.want);
    EXPECT_EQ(g_pass_calls.load(), 9);
    EXPECT_EQ(test::RunDir::read("f.run"), "     PILE    2 FAILED\n     PILE    7 FAILED\n");
    for (int k = 0; k < 3; ++k) {
      if (c.on_entry != 0)
        EXPECT_EQ(F[k], 0.0);
      else
        EXPECT_NEAR(F[k], all[k] - r27[k], 1e-12 * std::fabs(all[k]));
    }
  }
}

// No rows, or a user thread limit below one: a team of one thread, no
// force, no code.
TEST_F(ForcePass2d, NoRowsAndNonPositiveThreadLimits) {
  const double U[3] = {0.01, 0.02, 0.003};
  for (int32_t user : {0, -3}) {
    NTHUSR = user;
    for (int32_t n : {0, 2}) {
      group(n);
      double F[3] = {-1.0, -1.0, -1.0};
      int32_t st = 0;
      g_pass_calls = 0;
      pass(U, F, st);
      EXPECT_EQ(st, 0);
      EXPECT_EQ(g_pass_calls.load(), n);
      if (n == 0) {
        for (double f : F) EXPECT_EQ(f, 0.0);
      }
    }
  }
}

// Odd rows make an odd pass: -U gives exactly -F. A group symmetric about
// the vertical axis (rows at +Y and -Y, battered the opposite ways) under
// the mirrored displacement (U1, -U2, -U3) gives the mirrored force.
TEST_F(ForcePass2d, Symmetries) {
  group(7);
  const double U[3] = {0.011, -0.017, 0.0021}, N[3] = {-U[0], -U[1], -U[2]};
  double F[3], G[3];
  int32_t st = 0;
  pass(U, F, st);
  pass(N, G, st);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(G[k], -F[k]) << k;

  NPILES = 6;
  for (int32_t ip = 1; ip <= 3; ++ip) {
    row(ip, 0.1 * ip, 1.2 * ip, 0.1 * ip, ip);
    row(ip + 3, 0.1 * ip, -1.2 * ip, -0.1 * ip, ip);
  }
  const double M[3] = {U[0], -U[1], -U[2]};
  pass(U, F, st);
  pass(M, G, st);
  ASSERT_EQ(st, 0);
  double scale = 0.0;
  for (double f : F) scale = std::fmax(scale, std::fabs(f));
  EXPECT_NEAR(G[0], F[0], 1e-14 * scale);
  EXPECT_NEAR(G[1], -F[1], 1e-14 * scale);
  EXPECT_NEAR(G[2], -F[2], 1e-14 * scale);
}

}  // namespace
}  // namespace torva
