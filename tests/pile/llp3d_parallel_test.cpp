// 64 piles on soft clay in the output pass inside one parallel loop: the
// stored tables and the failure word are the same bit for bit on 1 and on 8
// threads, some piles closing and some failing.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstring>
#include <vector>

#include "llp_fixture.h"

namespace torva {
namespace {

using test::Head;
using test::Section;

class Llp3dParallel : public test::LlpSuite {};

TEST_F(Llp3dParallel, SameTablesOnOneAndEightThreads) {
  constexpr int32_t kPiles = 64, kLast = 44;
  test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.01}, {110, 900, 0, 0, 0, 0.01}}});
  Section s;
  s.ninc = 40;
  property(1, s);
  for (int32_t ip = 1; ip <= kPiles; ++ip) {
    // Every twelfth pile stands above the ground on a pinned head with no
    // axial force (N is 0 for every sixth): a mechanism.
    const bool free_standing = ip % 12 == 0;
    pile(ip, 1, 0.0, free_standing ? 2000.0 : 12.0 * (ip % 4), 7.0 * ip, 90.0 - (ip % 3) * 5.0, 3.0 * ip);
    if (free_standing) KCONY(ip) = KCONZ(ip) = kHeadPin;
    if (ip % 5 == 0) KCONZ(ip) = kHeadPin;
  }
  MAXITP = 40;
  TOLPIL = 1.0e-7;
  struct Snapshot {
    std::vector<double> res, top;
    int32_t kfail, kpile;
    std::vector<int32_t> st, stored;
  };
  auto run = [&](int32_t threads) {
    for (int32_t ip = 1; ip <= kPiles; ++ip)
      for (int32_t sl = 4; sl <= kLast; ++sl)
        for (int32_t c = 1; c <= 29; ++c) RESNOD(ip, sl, c) = -1.0;
    CLRKFL();
    KTIMER = 1;
    KENVON = 1;
    std::vector<int32_t> st(kPiles + 1, 0);
#pragma omp parallel for schedule(static) num_threads(threads)
    for (int32_t ip = 1; ip <= kPiles; ++ip) {
      Head h{0.001 * ip, 0.02 * (1 + ip % 7), -0.015 * (ip % 5), 0.0005 * (ip % 3), 0.001 * (ip % 4 - 1.5),
             -0.002 * (ip % 2), 1.0e4 * (ip % 6), 100.0 * ip};
      st[static_cast<size_t>(ip)] = llp(ip, h).st;
    }
    KTIMER = 0;
    KENVON = 0;
    Snapshot snap;
    snap.kfail = KFAIL.load();
    snap.kpile = KFLPIL();
    snap.st = st;
    for (int32_t ip = 1; ip <= kPiles; ++ip) {
      snap.stored.push_back(KSTORD(ip));
      for (int32_t k = 1; k <= 13; ++k) snap.top.push_back(PTCUR1(ip, k));
      for (int32_t sl = 4; sl <= kLast; ++sl)
        for (int32_t c = 1; c <= 29; ++c) snap.res.push_back(RESNOD(ip, sl, c));
    }
    return snap;
  };
  const Snapshot one = run(1), eight = run(8);
  EXPECT_EQ(one.kfail, 1);
  EXPECT_EQ(one.kpile, 12);
  EXPECT_EQ(eight.kfail, one.kfail);
  EXPECT_EQ(eight.kpile, one.kpile);
  EXPECT_EQ(eight.st, one.st);
  EXPECT_EQ(eight.stored, one.stored);
  for (int32_t ip = 1; ip <= kPiles; ++ip) EXPECT_EQ(one.stored[static_cast<size_t>(ip - 1)], ip % 12 == 0 ? 0 : 1) << ip;
  ASSERT_EQ(one.res.size(), eight.res.size());
  size_t diff = 0;
  for (size_t i = 0; i < one.res.size(); ++i) diff += std::memcmp(&one.res[i], &eight.res[i], sizeof(double)) != 0;
  for (size_t i = 0; i < one.top.size(); ++i) diff += std::memcmp(&one.top[i], &eight.top[i], sizeof(double)) != 0;
  EXPECT_EQ(diff, 0u);
}

}  // namespace
}  // namespace torva
