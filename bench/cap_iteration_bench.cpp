// One pile's share of a cap iteration: the force pass (the lateral solution
// from the pile's closed state of the point, for a head moved a little) and
// the stiffness pass (the head tangent of the state just closed), on the
// soft-clay pile of 200 increments. Its floor: three Newton passes (each a
// factorisation and a solve) and the tangent's one factorisation and six
// solves, all of the pile's banded system of both directions.
#include "pile/band_lu.h"
#include "pile/llp3d.h"
#include "pile_bench.h"
#include "solve3d/kernels.h"

namespace torva {
namespace {

using bench::kIncrements;
constexpr double kHeadDeflection = 1.5;  // in: well into the soft clay's curves

void setup() {
  bench::soft_clay_pile();
  bench::lay_out();
  int32_t st = 0;
  LLPWAL(1, st);
  MAXITP = 100;
  LLPWRM(1);  // a point opens: warm starts on
}

// The force and the stiffness pass of one cap iteration at head deflection
// scaled by F; true when both closed.
bool iteration(double f) {
  static Array<double, 1> xa, qa;
  if (!xa.allocated()) {
    xa.allocate(kNodeSlots);
    qa.allocate(kNodeSlots);
  }
  double TF[36], TD[36], PG[36], GP[36];
  PTRAN3(1, TF, TD, PG, GP);
  const double U[6] = {0.0, f * kHeadDeflection, 0.3 * f * kHeadDeflection, 0.0, 0.0, 0.0};
  double vy = 0, vz = 0, my = 0, mz = 0, klat[20];
  int32_t st = 0;
  CLRKFL();
  LLPWRM(2);  // the iteration's new loads
  LLP3D(1, U[1], 0.0, U[2], 0.0, 0.0, 0.0, vy, vz, my, mz, st, U, PG, xa, qa);
  LLP3D(1, U[1], 0.0, U[2], 0.0, 0.0, 0.0, vy, vz, my, mz, st, U, PG, xa, qa, klat);
  benchmark::DoNotOptimize(klat[0]);
  return st == 0 && KFAIL.load() == 0;
}

void BM_CapIterationPerPile(benchmark::State& state) {
  setup();
  int64_t s0 = 0, p0 = 0, s1 = 0, p1 = 0;
  iteration(1.0);
  LLPCNT(s0, p0);
  int64_t k = 0;
  bool ok = true;
  for (auto _ : state) ok = iteration(++k % 2 == 0 ? 1.0 : 1.001) && ok;
  LLPCNT(s1, p1);
  if (!ok) state.SkipWithError("a pile solution did not close");
  state.counters["passes_per_iteration"] =
      static_cast<double>(p1 - p0) / static_cast<double>(std::max<int64_t>(k, 1));
}
BENCHMARK(BM_CapIterationPerPile)->Unit(benchmark::kMicrosecond);

// The floor: four factorisations and nine solves of a banded matrix of the
// pile system's order and band (both directions interleaved, the beam's
// 1 -4 6 -4 1 stencil plus a soil term), each factorisation of a fresh copy.
void BM_CapIterationFloor(benchmark::State& state) {
  static BandMatrix A, F;
  const int32_t n = 2 * (kIncrements + 5);
  A.clear(n);
  const double w[5] = {1.0, -4.0, 6.5, -4.0, 1.0};
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t k = -2; k <= 2; ++k) {
      const int32_t j = i + 2 * k;
      if (j >= 1 && j <= n) A.at(i, j) = w[k + 2] + (k == 0 ? 1e-3 * i : 0.0);
    }
  static std::array<double, kBandMaxN> b;
  for (auto _ : state) {
    int32_t info = 0;
    for (int32_t f = 0; f < 4; ++f) {
      F = A;
      BNDLU(F, info);
      const int32_t solves = f < 3 ? 1 : 6;
      for (int32_t s = 0; s < solves; ++s) {
        b.fill(1.0);
        BNDSV(F, b.data());
        benchmark::DoNotOptimize(b[static_cast<size_t>(n / 2)]);
      }
    }
  }
}
BENCHMARK(BM_CapIterationFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
