// Many piles evaluated in a parallel loop give bit for bit the springs of
// the same piles evaluated one after the other.
#include <omp.h>

#include <vector>

#include "py_fixture.h"

namespace torva {
namespace {

class PyParallel : public test::PyFixture {};

TEST_F(PyParallel, SameAsSerial) {
  // Three layers of the three soft clay criteria; equivalent depths on.
  test::set_profile({{1, 0, 15, {90, 300, 0, 0, 0, 0.02}, {95, 400, 0, 0, 0, 0.02}},
                     {13, 15, 30, {100, 600, 0, 0, 0, 0.01, 0.3}, {100, 700, 0, 0, 0, 0.01, 0.4}},
                     {14, 30, 80, {110, 900, 0, 50, 0, 0, 0.5}, {110, 1200, 0, 80, 0, 0, 0.5}}});
  KOPT16 = 1;
  constexpr int32_t kPiles = 40;
  for (int32_t ip = 1; ip <= kPiles; ++ip) pile(ip, 6.0 * (ip % 7), 3.0 * (ip % 3), 600.0, 50, 18.0 + ip % 5);
  std::vector<test::Nodes> Y(kPiles + 1);
  for (int32_t ip = 1; ip <= kPiles; ++ip)
    for (int32_t n = 1; n <= 51; ++n) Y[ip][static_cast<size_t>(n)] = 0.01 * ((ip * 7 + n * 3) % 40);

  struct Out {
    std::vector<test::Nodes> es, pr;
    std::vector<double> xgs, eqd;
  };
  auto pass = [&](bool parallel) {
    Out o{std::vector<test::Nodes>(kPiles + 1), std::vector<test::Nodes>(kPiles + 1),
          std::vector<double>(kPiles + 1), std::vector<double>(kPiles + 1)};
    // Both passes start from cleared layer values and equivalent depths, so the parallel pass
    // cannot reuse what the serial pass stored for each pile.
    EQDLAY.zero();
    PULAY.zero();
    std::vector<int32_t> st(kPiles + 1, 0);
    static const test::Nodes kZero{};
#pragma omp parallel for schedule(static) num_threads(4) if (parallel)
    for (int32_t ip = 1; ip <= kPiles; ++ip) {
      // Each iteration gets its own psm, so threads share no scratch array; kZero is only read.
      test::Nodes psm{};
      PYGEN(KPROP(ip), st[ip], ip, ip, Y[ip], o.es[ip], kZero, kZero, psm, o.pr[ip]);
    }
    for (int32_t ip = 1; ip <= kPiles; ++ip) {
      EXPECT_EQ(st[ip], 0);
      // XGS and EQDLAY are read after the loop, once every call has written its pile's entries.
      o.xgs[ip] = XGS(ip);
      o.eqd[ip] = EQDLAY(ip, 3, 1);
    }
    return o;
  };
  const Out serial = pass(false);
  const Out par = pass(true);
  for (int32_t ip = 1; ip <= kPiles; ++ip) {
    SCOPED_TRACE(ip);
    EXPECT_EQ(par.xgs[ip], serial.xgs[ip]);
    EXPECT_EQ(par.eqd[ip], serial.eqd[ip]);
    // A positive depth in layer 3 shows the equivalent depth was computed, so the equality above
    // compares real values.
    EXPECT_GT(serial.eqd[ip], 0.0);
    for (int32_t n = 1; n <= 51; ++n) {
      // Exact equality, not a tolerance: the springs must match bit for bit.
      EXPECT_EQ(par.es[ip][n], serial.es[ip][n]) << n;
      EXPECT_EQ(par.pr[ip][n], serial.pr[ip][n]) << n;
    }
  }
}

}  // namespace
}  // namespace torva
