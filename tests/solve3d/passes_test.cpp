// Thread-count rule and the force and stiffness passes over the piles, on a
// linear stand-in of the single-pile analysis whose head forces are -K UH
// with a per-pile K known to the test: the group results are checked
// against transfers and sums the test forms itself.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "count_news.h"
#include "base/status.h"
#include "fio/units.h"
#include "input/node_layout.h"
#include "pile/transforms.h"
#include "curves/lateral/py_curves.h"
#include "curves/pile_warnings.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_sections.h"
#include "run/tables_soil.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "omp_offer.h"
#include "seam_scope.h"

namespace torva {
namespace {

TEST(Nthset, Counts) {
  struct Case {
    int32_t user, nproc, work, cap, want;
  };
  const Case cases[] = {
      {0, 1, 100, 0, 1}, {0, 2, 100, 0, 1},  {0, 3, 100, 0, 2},  {0, 4, 100, 0, 2},
      {0, 5, 100, 0, 3}, {0, 8, 100, 0, 6},  {0, 16, 100, 0, 14}, {8, 8, 100, 0, 8},
      {32, 8, 100, 0, 8}, {3, 8, 100, 0, 3}, {0, 16, 3, 0, 3},    {0, 16, 100, 1, 2},
      {1, 16, 100, 1, 1}, {-1, 8, 100, 0, 1}, {0, 8, 0, 0, 1},    {0, 8, -5, 0, 1},
  };
  for (const Case& c : cases) {
    int32_t ncas = 1, nrun = 1;
    EXPECT_EQ(NTHSET(c.user, c.nproc, ncas, nrun, c.work, c.cap), c.want)
        << c.user << " " << c.nproc << " " << c.work << " " << c.cap;
    EXPECT_EQ(ncas, std::max(1, c.want));
    EXPECT_EQ(nrun, std::max(1, c.want));
  }
  // The maxima only grow.
  int32_t ncas = 5, nrun = 9;
  NTHSET(2, 8, ncas, nrun, 100, 0);
  EXPECT_EQ(ncas, 5);
  EXPECT_EQ(nrun, 9);
}

// The passes' count on this machine: never more threads than the CPUs the
// process may use (here a mask of two), even under a larger user limit, and
// one thread for a group too small to pay for a team. OpenMP offers a
// thread for every CPU here, whatever OMP_NUM_THREADS the shell holds (an
// offer of one would cap every count at one).
TEST(Nthpas, AffinityCapAndSmallGroups) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  if (CPU_COUNT(&saved) < 2) GTEST_SKIP() << "needs two CPUs";
  const test::OmpOffer offer(CPU_COUNT(&saved));
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int c = 0, n = 0; c < CPU_SETSIZE && n < 2; ++c)
    if (CPU_ISSET(c, &saved)) {
      CPU_SET(c, &two);
      ++n;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  NTHUSE();  // as a run does at its start
  const int32_t user0 = NTHUSR, cas0 = NTHCAS, run0 = NTHRUN;
  struct Case {
    int32_t user, work, want;
  };
  const Case cases[] = {
      {0, 400, 1},  // automatic: two CPUs leave one thread to the passes
      {8, 400, 2},  // a user limit of 8 still gets the two CPUs only
      {2, 3, 2},    // a user limit is honoured on a small group
      {0, 1, 1},  {0, 7, 1},
  };
  for (const Case& c : cases) {
    NTHUSR = c.user;
    EXPECT_EQ(NTHPAS(c.work, 0), c.want) << c.user << " " << c.work;
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  NTHUSE();
  // With every CPU again: groups under eight piles run on one thread, larger
  // ones get about one thread per four piles, within the automatic count.
  NTHUSR = 0;
  EXPECT_EQ(NTHPAS(7, 0), 1);
  if (CPU_COUNT(&saved) >= 4) { EXPECT_EQ(NTHPAS(8, 0), 2); }
  NTHUSR = user0;
  NTHCAS = cas0;
  NTHRUN = run0;
}

// Linear pile: K(ip) has diagonal (ip, 2 ip, 3 ip, 10 ip, 20 ip, 30 ip)
// plus a coupling ip/2 between axis-2 translation and rotation 6.
void pile_k(int32_t ip, double* K) {
  for (int k = 0; k < 36; ++k) K[k] = 0.0;
  const double d[6] = {1, 2, 3, 10, 20, 30};
  for (int i = 0; i < 6; ++i) K[i * 7] = d[i] * ip;
  K[1 + 6 * 5] = K[5 + 6 * 1] = 0.5 * ip;
}

std::atomic<int32_t> g_calls{0};
bool g_warn = false;  // every third pile writes a two-line warning
bool g_kfail = false;  // piles 1, 6 and 8 report failures 4, 1 and 5
int32_t g_fail_ip[2] = {0, 0}, g_fail_code[2] = {0, 0};
// Failures the piles' own calls return, (pile, code): a 5 as the user p-y
// curves' caller reports it (message and code), others as their code only.
std::vector<std::pair<int32_t, int32_t>> g_returned;
std::atomic<int32_t> g_seen_kfail{0};  // KFAIL as a pile saw it, any non-zero

void pass_force(const int32_t& ip, double* FH, const double* UH, int32_t& ISTAT) {
  g_calls.fetch_add(1);
  double K[36];
  pile_k(ip, K);
  for (int i = 0; i < 6; ++i) {
    double s = 0.0;
    for (int j = 0; j < 6; ++j) s += K[i + 6 * j] * UH[j];
    FH[i] = -s;
  }
  for (int f = 0; f < 2; ++f)
    if (ip == g_fail_ip[f]) ISTAT = g_fail_code[f];
  if (g_kfail && (ip == 1 || ip == 6 || ip == 8)) SETKFL(ip, ip == 1 ? 4 : ip == 6 ? 1 : 5);
  for (const auto& [p, code] : g_returned) {
    if (p != ip) continue;
    if (KFAIL.load() != 0) g_seen_kfail = KFAIL.load();
    if (code == 5)
      PYUWRN(ip, code);
    else
      PILFL(ip, code);
  }
  if (g_warn && ip % 3 == 0) PILWRN({kUnitRuntime, kUnitResults}, "(5X,'PILE',I5,/,5X,'FX',E12.4)", {ip, FH[0]});
}

void pass_stiff(const int32_t& ip, double* K, const double*, const double*, const int32_t&,
               const int32_t&, int32_t& ISTAT) {
  g_calls.fetch_add(1);
  pile_k(ip, K);
  for (int k = 0; k < 36; ++k) K[k] = -K[k];
  for (int f = 0; f < 2; ++f)
    if (ip == g_fail_ip[f]) ISTAT = g_fail_code[f];
}

// A single pile with only K(1,1) = ka at (0, d, 0).
double g_ka = 0.0;
void axial_only(const int32_t&, double* K, const double*, const double*, const int32_t&,
                const int32_t&, int32_t&) {
  for (int k = 0; k < 36; ++k) K[k] = 0.0;
  K[0] = g_ka;
}

class Passes : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    seam_->nproc = 8;
    NTHUSR = 0;
    g_fail_ip[0] = g_fail_ip[1] = 0;
  }
  void TearDown() override {
    NTHUSR = 0;
    NPILES = 0;
  }
  // n piles spread in plan and depth, battered in turn.
  void group(int32_t n) {
    NPILES = n;
    for (int32_t ip = 1; ip <= n; ++ip) {
      CORX(ip) = 0.1 * (ip % 3);
      CORY(ip) = 3.0 * std::cos(0.7 * ip);
      CORZ(ip) = -2.0 + 0.37 * ip;
      ALPHA(ip) = 0.2 * ip;
      BETA(ip) = 1.4 + 0.01 * (ip % 5);
      THETA(ip) = 0.05 * ip;
    }
  }
  double U[6] = {0.01, -0.02, 0.015, 0.001, -0.002, 0.0015};
  double DU[6] = {};
};

TEST_F(Passes, AxialPileOffsetAlongY) {
  NPILES = 1;
  CORX(1) = 0.0, CORY(1) = 4.0, CORZ(1) = 0.0;
  ALPHA(1) = 0.0, BETA(1) = 1.5707963267948966, THETA(1) = 0.0;
  g_ka = 7.0;
  double SS[36];
  int32_t st = 0, it = 1, full = 0;
  STIFF(SS, U, DU, it, full, st, axial_only);
  EXPECT_EQ(st, 0);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      double want = 0.0;
      if (i == 1 && j == 1) want = 7.0;
      if ((i == 1 && j == 6) || (i == 6 && j == 1)) want = -7.0 * 4.0;
      if (i == 6 && j == 6) want = 7.0 * 16.0;
      EXPECT_EQ(SS[(i - 1) + 6 * (j - 1)], want) << i << "," << j;
    }
}

// Linear piles: SS is the derivative of F, so a central difference of
// FVEC equals SS up to rounding; and F at U is -SS U.
TEST_F(Passes, StiffnessIsTheDerivativeOfTheForce) {
  group(11);
  double SS[36];
  int32_t st = 0, it = 3, full = 1;
  STIFF(SS, U, DU, it, full, st, pass_stiff);
  ASSERT_EQ(st, 0);
  double scale = 0.0;
  for (double v : SS) scale = std::fmax(scale, std::fabs(v));
  for (int j = 0; j < 6; ++j) {
    double up[6], dn[6], fp[6], fm[6];
    std::memcpy(up, U, sizeof up);
    std::memcpy(dn, U, sizeof dn);
    const double h = 1e-3;
    up[j] += h;
    dn[j] -= h;
    FVEC(fp, up, st, pass_force);
    FVEC(fm, dn, st, pass_force);
    ASSERT_EQ(st, 0);
    for (int i = 0; i < 6; ++i)
      EXPECT_NEAR((fp[i] - fm[i]) / (2 * h), SS[i + 6 * j], 1e-9 * scale) << i << "," << j;
  }
  // Symmetric (each pile's K is symmetric and the transfers are transposes)
  // and negative definite on the unit vectors.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(SS[i + 6 * j], SS[j + 6 * i], 1e-12 * scale);
  // Negative definite: -SS has a Cholesky factor with positive pivots.
  double L[36];
  for (int k = 0; k < 36; ++k) L[k] = -SS[k];
  for (int j = 0; j < 6; ++j) {
    double dj = L[j + 6 * j];
    for (int k = 0; k < j; ++k) dj -= L[j + 6 * k] * L[j + 6 * k];
    ASSERT_GT(dj, 0.0) << j;
    L[j + 6 * j] = std::sqrt(dj);
    for (int i = j + 1; i < 6; ++i) {
      double v = L[i + 6 * j];
      for (int k = 0; k < j; ++k) v -= L[i + 6 * k] * L[j + 6 * k];
      L[i + 6 * j] = v / L[j + 6 * j];
    }
  }
}

TEST_F(Passes, LowestPileCodeWinsAndEveryPileIsAnalysed) {
  group(9);
  g_fail_ip[0] = 7, g_fail_code[0] = 5;
  g_fail_ip[1] = 2, g_fail_code[1] = 3;
  struct Case {
    int32_t nthusr, on_entry, want;
  };
  const Case cases[] = {{1, 0, 3}, {3, 0, 3}, {8, 0, 3}, {8, 9, 9}};
  for (const Case& c : cases) {
    NTHUSR = c.nthusr;
    double F[6], SS[36];
    int32_t st = c.on_entry;
    g_calls = 0;
    FVEC(F, U, st, pass_force);
    EXPECT_EQ(st, c.want);
    EXPECT_EQ(g_calls.load(), 9);
    st = c.on_entry;
    g_calls = 0;
    int32_t it = 1, full = 0;
    STIFF(SS, U, DU, it, full, st, pass_stiff);
    EXPECT_EQ(st, c.want);
    EXPECT_EQ(g_calls.load(), 9);
    // Entry code: no pile adds to F.
    if (c.on_entry != 0) {
      for (double v : F) EXPECT_EQ(v, 0.0);
    }
  }
}

// F and SS bit for bit the same on 1, 3 and 8 threads; a second call
// allocates nothing.
TEST_F(Passes, SameBitsOnAnyThreadCountAndNoAllocation) {
  group(37);
  double F1[6], S1[36];
  int32_t st = 0, it = 2, full = 0;
  NTHUSR = 1;
  FVEC(F1, U, st, pass_force);
  STIFF(S1, U, DU, it, full, st, pass_stiff);
  for (int32_t nth : {3, 8}) {
    NTHUSR = nth;
    double F[6], S[36];
    FVEC(F, U, st, pass_force);
    STIFF(S, U, DU, it, full, st, pass_stiff);
    EXPECT_EQ(std::memcmp(F, F1, sizeof F), 0) << nth;
    EXPECT_EQ(std::memcmp(S, S1, sizeof S), 0) << nth;
    const long before = test_news::g_news.load();
    FVEC(F, U, st, pass_force);
    STIFF(S, U, DU, it, full, st, pass_stiff);
    EXPECT_EQ(test_news::g_news.load() - before, 0) << nth;
  }
  EXPECT_EQ(st, 0);
  EXPECT_EQ(NTHCAS >= 8, true);
}

// Failures that end the attempt (1, 5) outrank 4; among them the lowest
// pile wins, on any thread count.
TEST_F(Passes, KfailAfterAPass) {
  group(9);
  for (int32_t nth : {1, 3, 8}) {
    NTHUSR = nth;
    CLRKFL();
    g_kfail = true;
    double F[6];
    int32_t st = 0;
    FVEC(F, U, st, pass_force);
    g_kfail = false;
    EXPECT_EQ(KFAIL.load(), 1) << nth;
    EXPECT_EQ(KFLPIL(), 6) << nth;
    EXPECT_EQ(st, 0);
  }
  CLRKFL();
}

// Two piles whose calls fail in one pass with different codes: no pile
// sees a failure while the pass runs; after it KFAIL holds 1 or 5 over 4,
// and within a rank the lowest pile's, with the user curves' message of
// every pile that gave it, in pile order, on any thread count.
TEST_F(Passes, FailureCodesOfTwoPilesMergedAfterThePass) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> returned;
    int32_t code, pile;             // worked by hand from the rule
    std::vector<int32_t> messages;  // piles whose message is written
  };
  const Case cases[] = {
      {"short curves outrank a lower axial failure", {{7, 5}, {2, 4}}, 5, 7, {7}},
      {"short curves and a non-closure: the lower pile", {{6, 1}, {3, 5}}, 5, 3, {3}},
      {"a non-closure below short curves", {{2, 1}, {9, 5}}, 1, 2, {9}},
      {"two short sets: both messages, the lower pile's code", {{8, 5}, {4, 5}}, 5, 4, {4, 8}},
  };
  group(12);
  test::RunDir d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string want;
    for (int32_t ip : c.messages)
      want += fio::format_text(
          "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE',', PILE GROUP = ',I5)", {ip});
    for (int32_t nth : {1, 3, 8}) {
      NTHUSR = nth;
      CLRKFL();
      ASSERT_TRUE(fio::open_unit(kUnitRuntime, "f.run", fio::Mode::kWrite));
      ASSERT_TRUE(fio::open_unit(kUnitResults, "f.out", fio::Mode::kWrite));
      g_returned = c.returned;
      g_seen_kfail = 0;
      double F[6];
      int32_t st = 0;
      FVEC(F, U, st, pass_force);
      g_returned.clear();
      fio::close_unit(kUnitRuntime);
      fio::close_unit(kUnitResults);
      EXPECT_EQ(g_seen_kfail.load(), 0) << nth;
      EXPECT_EQ(KFAIL.load(), c.code) << nth;
      EXPECT_EQ(KFLPIL(), c.pile) << nth;
      EXPECT_EQ(st, 0);
      EXPECT_EQ(test::RunDir::read("f.run"), want) << nth;
      EXPECT_EQ(test::RunDir::read("f.out"), want) << nth;
    }
  }
  CLRKFL();
}

// Piles 2 and 9 reach below the deepest layer (their tips at 700 and a bit,
// the bottom at 600), pile 2 the later of the two whenever a team runs
// them: the closing lines name pile 2, the one a single thread meets first,
// as its message names it, and both messages reach the files in pile order,
// on any thread count. A pass whose lower pile failed otherwise names none.
int32_t g_other_failure = 0;
void below_profile(const int32_t& ip, double* FH, const double* UH, int32_t& ISTAT) {
  pass_force(ip, FH, UH, ISTAT);
  if (ip == 1 && g_other_failure != 0) ISTAT = g_other_failure;
  if (ip != 2 && ip != 9) return;
  if (ip == 2) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  deepest_layer_error(PLEN(1), ip, tip_depth(ip));
  ISTAT = status::kBelowDeepestLayer;
}

TEST_F(Passes, PileBelowTheProfileNamedAfterThePass) {
  group(12);
  NLAYER = 1;
  ZLAYER(1) = 0.0;
  ZLBOT(1) = 600.0;
  NPPROP = 1;
  NINCP(1) = 10;
  PLEN(1) = 700.0;
  for (int32_t ip = 1; ip <= 12; ++ip) KPROP(ip) = 1;
  test::RunDir d;
  for (int32_t other : {0, status::kNoMemory})
    for (int32_t nth : {1, 3, 8}) {
      SCOPED_TRACE(testing::Message() << other << " " << nth);
      NTHUSR = nth;
      g_other_failure = other;
      DEPERR.clear();
      ASSERT_TRUE(fio::open_unit(kUnitRuntime, "d.run", fio::Mode::kWrite));
      ASSERT_TRUE(fio::open_unit(kUnitResults, "d.out", fio::Mode::kWrite));
      double F[6];
      int32_t st = 0;
      FVEC(F, U, st, below_profile);
      fio::close_unit(kUnitRuntime);
      fio::close_unit(kUnitResults);
      for (const char* file : {"d.run", "d.out"}) {
        const std::string text = test::RunDir::read(file);
        const size_t two = text.find("PILE GROUP    2:"), nine = text.find("PILE GROUP    9:");
        EXPECT_LT(two, nine) << file;
        EXPECT_NE(nine, std::string::npos) << file;
        if (other == 0) {
          EXPECT_NE(text.find(DEPERR), std::string::npos) << file << ": " << DEPERR;
        }
      }
      if (other != 0) {
        EXPECT_EQ(st, other);
        EXPECT_EQ(DEPERR, "");
        continue;
      }
      EXPECT_EQ(st, status::kBelowDeepestLayer);
      EXPECT_EQ(DEPERR.rfind("PILE GROUP    2: TIP DEPTH", 0), 0u) << DEPERR;
    }
  g_other_failure = 0;
  DEPERR.clear();
  NLAYER = 0;
  NPPROP = 0;
  for (int32_t ip = 1; ip <= 12; ++ip) KPROP(ip) = 0;
}

// Warnings written by the piles reach the files in pile order on any
// thread count.
TEST_F(Passes, WarningsInPileOrder) {
  group(40);
  test::RunDir d;
  std::string want;
  for (int32_t ip = 3; ip <= 40; ip += 3) {
    int32_t st = 0;
    double K[36], F[6];
    (void)K;
    double uh[6];
    // The force the pile returns at its own head displacement, as FVEC gives it.
    double tf[36], td[36], pg[36], gp[36];
    PTRAN3(ip, tf, td, pg, gp);
    MATV6(uh, td, U, 1);
    g_warn = false;
    pass_force(ip, F, uh, st);
    want += fio::format_text("(5X,'PILE',I5,/,5X,'FX',E12.4)", {ip, F[0]});
  }
  for (int32_t nth : {1, 3, 8}) {
    NTHUSR = nth;
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, "w.run", fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitResults, "w.out", fio::Mode::kWrite));
    g_warn = true;
    double F[6];
    int32_t st = 0;
    FVEC(F, U, st, pass_force);
    g_warn = false;
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
    EXPECT_EQ(test::RunDir::read("w.run"), want) << nth;
    EXPECT_EQ(test::RunDir::read("w.out"), want) << nth;
  }
}

}  // namespace
}  // namespace torva
