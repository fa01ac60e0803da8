// The per-pile path allocates nothing: operator new is counted around a
// pile's axial response with the solution along the pile (its curves
// formed, and kept through a pile solve), around its
// torsional response inside and beyond its curve, and around a lateral
// solution that warns from inside a parallel pass.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <omp.h>

#include "../curves/axial/axial_setup.h"
#include "count_news.h"
#include "curves/axial/generated_curves.h"
#include "fio/format.h"
#include "fio/units.h"
#include "llp_fixture.h"
#include "local_array.h"
#include "pile/paxial.h"
#include "pile/ptors.h"
#include "pile/workspace.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

class NoAlloc : public test::AxialSuite {};

TEST_F(NoAlloc, AxialResponseAlongThePile) {
  int32_t st = 0;
  ALLWRK(1, st);
  test::set_profile({{1, 0, 100, {120, 1000, 0, 0, 0, 0.01}, {120, 1000, 0, 0, 0, 0.01}}});
  test::Prop steel;
  steel.E = 3.0E7;
  test::set_property(1, steel);
  test::set_pile(1, 1);
  NLSTPT = 19;
  LocalArray<double, 1> P9{24}, W9{24};
  for (int32_t pass = 1; pass <= 2; ++pass) {
    int32_t prop = 1, c = 1, g = 1, s2 = 0, n = 0;
    ECHOTZ(prop, pass, c, g, s2, n, P9, W9, WRKSPC());
  }
  NPLSC(1) = 19;
  for (int32_t j = 1; j <= 19; ++j) LSDISP(1, j) = LSTOPY(1, j), LSLOAD(1, j) = LSTAB4(1, j);
  KAXCRV(1) = -1;
  KAXVAR = 1;
  PileWork& k = WRKSPC();
  const double w[6] = {0.05, 0, 0, 0, 0, 0};
  double P = 0;
  const long before = test_news::g_news.load();
  PAXIAL(1, P, w, k.AXMOV, k.AXFOR, st);
  // Inside a pile solve: the first response keeps the curves, the second reads them.
  double Pk[2] = {0, 0};
  k.AXC.begin(1);
  for (double& p : Pk) PAXIAL(1, p, w, k.AXMOV, k.AXFOR, st);
  k.AXC.end();
  EXPECT_EQ(test_news::g_news.load() - before, 0);
  EXPECT_EQ(st, 0);
  EXPECT_GT(P, 0.0);
  EXPECT_EQ(Pk[0], P);
  EXPECT_EQ(Pk[1], P);
  KAXVAR = 0;
  FREWRK();
}

TEST_F(NoAlloc, TorsionalResponse) {
  NPTRC(1) = 3;
  const double x[] = {-0.01, 0.0, 0.01}, T[] = {-100.0, 0.0, 100.0};
  for (int32_t j = 1; j <= 3; ++j) TRROT(1, j) = x[j - 1], TRMOM(1, j) = T[j - 1];
  test::set_property(1, test::Prop{});
  test::set_pile(1, 1);
  KTRCRV(1) = -1;
  KPRWRN = 0;
  double sum = 0.0, Tq = 0.0, s = 0.0;
  const long before = test_news::g_news.load();
  for (int32_t kcrvmx : {0, 1})
    for (double th : {-0.02, 0.005, 0.02}) {
      KCRVMX = kcrvmx;
      const double w[6] = {0, 0, 0, th, 0, 0};
      PTORS(1, Tq, w);
      sum += Tq;
    }
  SLOPTQ(1, s);
  EXPECT_EQ(test_news::g_news.load() - before, 0);
  EXPECT_EQ(sum, 50.0 + 50.0 - 100.0 + 100.0);
  EXPECT_EQ(s, 10000.0);
  KCRVMX = 0;
}

// The lateral solution of a pile on soft clay, iterated to closure and
// stored in the output pass.
class NoAllocLateral : public test::LlpSuite {
 protected:
  // Pile 1: 60 increments in soft clay.
  static void soft_clay_pile() {
    test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.01}, {110, 900, 0, 0, 0, 0.01}}});
    test::Section s;
    s.ninc = 60;
    property(1, s);
    pile(1, 1);
  }
};

TEST_F(NoAllocLateral, LateralSolutionStoredInTheOutputPass) {
  soft_clay_pile();
  KTIMER = 1;
  test::Head h;
  h.yt = 0.5;
  h.zt = -0.2;
  const long before = test_news::g_news.load();
  const test::LlpOut o = llp(1, h);
  EXPECT_EQ(test_news::g_news.load() - before, 0);
  KTIMER = 0;
  EXPECT_EQ(o.st, 0);
  EXPECT_EQ(KFAIL.load(), 0);
  EXPECT_EQ(KSTORD(1), 1);
}

// A pile that does not close inside a parallel pass: its warning is
// formatted and kept in the thread's deferred lines without touching the
// heap, and reaches both files whole after the pass. The files have been
// written before the pass, as every run writes its headings first.
TEST_F(NoAllocLateral, WarningInsideAParallelPass) {
  soft_clay_pile();
  MAXITP = 1;
  test::CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
  const std::string heading(132, '-');
  for (int32_t u : {kUnitResults, kUnitRuntime}) fio::write_fmt(u, "(A)", {heading});
  test::Head h;
  h.yt = 0.5;
  fio::defer_begin(2);
  long news = -1;
  int32_t st = -1;
#pragma omp parallel num_threads(2)
  {
    if (omp_get_thread_num() == 0) {
      const long before = test_news::g_news.load();
      st = llp(1, h).st;
      news = test_news::g_news.load() - before;
    }
  }
  fio::defer_end();
  EXPECT_EQ(news, 0);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(KFAIL.load(), 1);
  const std::string want =
      "     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    1";
  for (test::CapturedUnit* u : {&results, &runtime}) {
    const std::vector<std::string> lines = u->lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], want);
  }
}

}  // namespace
}  // namespace torva
