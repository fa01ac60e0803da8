// The pile-head tangent of one nonlinear pile (200 increments on soft clay,
// moved well into its curves): one PHSTIF against twelve single-pile
// analyses at the same head displacement, and against its floor, a banded
// LU solve (LAPACK dgbsv, two sub- and two super-diagonals) of the same
// order for each direction of every lateral solution the twelve calls make.
#include "pile/single_pile.h"
#include "pile_bench.h"

namespace torva {
namespace {

using bench::kIncrements;
// Head displacement, global axes (a vertical pile: pile axes too): axial,
// two lateral deflections well into the soft clay's curves, a twist.
constexpr double kHead[6] = {0.05, 1.5, 0.45, 0.001, 0.0, 0.0};
constexpr double kNoCorrection[6] = {0, 0, 0, 0, 0, 0};

// The benchmark pile with straight user axial and torque curves.
void setup() {
  bench::soft_clay_pile();
  NAXPT(1) = NTQPTC(1) = 3;
  const double x[] = {-10.0, 0.0, 10.0};
  for (int32_t j = 1; j <= 3; ++j) {
    AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x[j - 1];
    AXCTB(1, j, kCurveLoad) = 5.0e5 * x[j - 1];
    TQCTB(1, j, kCurveLoad) = 3.0e8 * x[j - 1];
  }
  KAXCRV(1) = KTRCRV(1) = 1;
  bench::lay_out();
}

// One single-pile analysis; true when its lateral solution closed.
bool analyse(const double* u) {
  double F[6];
  int32_t st = 0;
  CLRKFL();
  SPILE(1, F, u, st);
  benchmark::DoNotOptimize(F[1]);
  return st == 0 && KFAIL.load() == 0;
}

// Lateral solutions the twelve perturbed analyses make: for each, the
// smallest MAXITP under which it closes.
int32_t solutions() {
  double h = 0.0, r = 0.0;
  PHSTEP(kNoCorrection, 1, 0, h, r);
  int32_t total = 0;
  for (int32_t c = 0; c < 12; ++c) {
    double u[6];
    for (int32_t i = 0; i < 6; ++i) u[i] = kHead[i];
    const int32_t j = c % 6;
    u[j] += (c < 6 ? 1.0 : -1.0) * (j < 3 ? h : r);
    for (int32_t m = 2; m <= 100; ++m) {
      MAXITP = m;
      if (analyse(u)) {
        total += m;
        break;
      }
    }
  }
  MAXITP = 100;
  return total;
}

void count(benchmark::State& state, int32_t m) {
  state.counters["solutions"] = m;
  state.counters["per_solution"] =
      benchmark::Counter(static_cast<double>(m) * state.iterations(), benchmark::Counter::kIsRate |
                                                                           benchmark::Counter::kInvert);
}

void BM_PHSTIF(benchmark::State& state) {
  setup();
  const int32_t m = solutions();
  double K[36];
  for (auto _ : state) {
    int32_t st = 0;
    CLRKFL();
    PHSTIF(1, K, kHead, kNoCorrection, 1, 0, st);
    benchmark::DoNotOptimize(K[7]);
  }
  count(state, m);
}
BENCHMARK(BM_PHSTIF)->Unit(benchmark::kMicrosecond);

// Twelve analyses at the unperturbed head: what the tangent costs at the
// least, the differences being too small to change the iteration.
void BM_TwelveSPILE(benchmark::State& state) {
  setup();
  MAXITP = 100;
  int32_t m = 0;
  for (int32_t k = 2; k <= 100 && m == 0; ++k) {
    MAXITP = k;
    if (analyse(kHead)) m = k;
  }
  MAXITP = 100;
  for (auto _ : state)
    for (int32_t c = 0; c < 12; ++c) analyse(kHead);
  count(state, 12 * m);
}
BENCHMARK(BM_TwelveSPILE)->Unit(benchmark::kMicrosecond);

// The floor: 2 m banded LU solves of order n + 3 (the pile's nodes and the
// three fictitious ones), m the solutions of all twelve analyses.
void BM_PhstifBandedFloor(benchmark::State& state) {
  setup();
  const int32_t m = solutions();
  bench::banded_floor(state, m);
  count(state, m);
}
BENCHMARK(BM_PhstifBandedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
