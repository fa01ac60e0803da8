// The failure word of a solution attempt: piles report in any order, from
// any thread; the word keeps the failure that ends the attempt (1, 5) over
// one that does not (4), and within a rank the lowest pile's.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "state/pile_pass_words.h"

namespace torva {
namespace {

struct KfailCase {
  const char* what;
  std::vector<std::pair<int32_t, int32_t>> reports;  // (pile, code) in call order
  int32_t code, pile;                                // worked by hand from the rule
};

const std::vector<KfailCase>& cases() {
  static const std::vector<KfailCase> c = {
      {"none", {}, 0, 0},
      {"one axial", {{7, 4}}, 4, 7},
      {"lower pile of one rank wins", {{9, 4}, {3, 4}, {5, 4}}, 4, 3},
      {"non-closure outranks an earlier axial of a lower pile", {{2, 4}, {8, 1}}, 1, 8},
      {"axial never replaces a non-closure", {{8, 1}, {2, 4}}, 1, 8},
      {"codes 1 and 5 share a rank", {{6, 5}, {4, 1}, {9, 5}}, 1, 4},
      {"short curves of the lowest pile", {{4, 1}, {2, 5}, {3, 4}}, 5, 2},
  };
  return c;
}

TEST(FailureWord, KeepsTheRankThenTheLowestPileWhateverTheOrder) {
  for (const KfailCase& c : cases()) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<int32_t, int32_t>> order = c.reports;
    std::sort(order.begin(), order.end());
    // Every order of the calls gives the same word.
    do {
      CLRKFL();
      for (const auto& [ip, code] : order) SETKFL(ip, code);
      EXPECT_EQ(KFAIL.load(), c.code);
      EXPECT_EQ(KFLPIL(), c.pile);
    } while (std::next_permutation(order.begin(), order.end()));
  }
  CLRKFL();
  EXPECT_EQ(KFAIL.load(), 0);
  EXPECT_EQ(KFLPIL(), 0);
}

TEST(FailureWord, ManyThreadsReportingAtOnceLeaveTheSameWord) {
  // 400 piles: axial failures on every third, non-closures on every
  // seventh from pile 50: the word is 1 from pile 56 (the first multiple of
  // 7 at or above 50).
  for (int32_t round = 0; round < 20; ++round) {
    CLRKFL();
#pragma omp parallel for schedule(dynamic) num_threads(8)
    for (int32_t k = 0; k < 400; ++k) {
      const int32_t ip = 400 - k;  // highest piles first
      if (ip % 3 == 0) SETKFL(ip, 4);
      if (ip >= 50 && ip % 7 == 0) SETKFL(ip, 1);
    }
    ASSERT_EQ(KFAIL.load(), 1);
    ASSERT_EQ(KFLPIL(), 56);
  }
  CLRKFL();
}

}  // namespace
}  // namespace torva
