// The lateral solution of one pile at the largest size (200 increments) on
// soft clay, moved far enough at the head that the secant iteration needs
// several solutions; per call and per solution. Its floor: a banded LU
// solve (LAPACK dgbsv, two sub- and two super-diagonals) of the same order
// for each of the two directions of every solution made.
#include "pile/transforms.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "pile_bench.h"

namespace torva {
namespace {

using bench::kIncrements;
constexpr double kHeadDeflection = 1.5;  // in: well into the soft clay's curves

void setup() {
  bench::soft_clay_pile();
  bench::lay_out();
}

// One call; true when it closed within MAXITP solutions.
bool solve() {
  static Array<double, 1> xa, qa;
  if (!xa.allocated()) {
    xa.allocate(kNodeSlots);
    qa.allocate(kNodeSlots);
  }
  double TF[36], TD[36], PG[36], GP[36];
  PTRAN3(1, TF, TD, PG, GP);
  const double U[6] = {0.0, kHeadDeflection, 0.3 * kHeadDeflection, 0.0, 0.0, 0.0};
  double vy = 0, vz = 0, my = 0, mz = 0;
  int32_t st = 0;
  CLRKFL();
  llp_pile3d(1, U[1], 0.0, U[2], 0.0, 0.0, 0.0, vy, vz, my, mz, st, U, PG, xa, qa);
  benchmark::DoNotOptimize(vy);
  return st == 0 && KFAIL.load() == 0;
}

// Solutions the call makes: the smallest MAXITP under which it closes.
int32_t solutions() {
  for (int32_t m = 2; m <= 100; ++m) {
    MAXITP = m;
    if (solve()) return m;
  }
  return 0;
}

void BM_LLP3D(benchmark::State& state) {
  setup();
  const int32_t m = solutions();
  MAXITP = 100;
  for (auto _ : state) solve();
  state.counters["solutions"] = m;
  state.counters["per_solution"] =
      benchmark::Counter(static_cast<double>(m) * state.iterations(), benchmark::Counter::kIsRate |
                                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LLP3D)->Unit(benchmark::kMicrosecond);

// The floor of one call: 2 m banded LU solves of order n + 3 (the pile's
// nodes and the three fictitious ones), each refilling its band as the
// sweep forms its rows.
void BM_BandedFloor(benchmark::State& state) {
  setup();
  const int32_t m = solutions();
  bench::banded_floor(state, m);
  state.counters["solutions"] = m;
  state.counters["per_solution"] =
      benchmark::Counter(static_cast<double>(m) * state.iterations(), benchmark::Counter::kIsRate |
                                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_BandedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
