#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "state/pile_pass_words.h"

namespace torva {
namespace {

struct Report { int32_t ip, code; };

// The held failure after a set of reports, whatever their order.
TEST(Kfail, RankThenLowestPile) {
  struct Case { std::vector<Report> reports; int32_t code, pile; };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{{7, 4}}, 4, 7},
      {{{7, 4}, {3, 4}}, 4, 3},
      {{{3, 4}, {9, 1}}, 1, 9},     // 1 ends the attempt: outranks an earlier 4
      {{{9, 1}, {3, 4}}, 1, 9},
      {{{9, 5}, {4, 1}}, 1, 4},     // same rank: lowest pile
      {{{4, 1}, {9, 5}}, 1, 4},
      {{{2, 5}, {2, 4}, {6, 1}}, 5, 2},
      {{{5, 0}}, 0, 0},             // 0 is no report
  };
  for (const auto& c : cases) {
    for (int order = 0; order < 2; ++order) {
      CLRKFL();
      if (order == 0)
        for (auto r : c.reports) SETKFL(r.ip, r.code);
      else
        for (auto it = c.reports.rbegin(); it != c.reports.rend(); ++it) SETKFL(it->ip, it->code);
      EXPECT_EQ(KFAIL.load(), c.code);
      EXPECT_EQ(KFLPIL(), c.pile);
    }
  }
}

// 2,500 piles reporting from many threads leave the same word as one thread.
TEST(Kfail, SameOnAnyThreadCount) {
  auto code_of = [](int ip) { return ip % 7 == 0 ? 4 : (ip % 11 == 0 ? 5 : (ip % 13 == 0 ? 1 : 0)); };
  for (int threads : {1, 2, 8}) {
    CLRKFL();
#pragma omp parallel for num_threads(threads) schedule(static, 1)
    for (int ip = 2500; ip >= 1; --ip) SETKFL(ip, code_of(ip));
    EXPECT_EQ(KFAIL.load(), 5) << threads;
    EXPECT_EQ(KFLPIL(), 11) << threads;
  }
  CLRKFL();
  EXPECT_EQ(KFAIL.load(), 0);
}

}  // namespace
}  // namespace torva
