// The linearised pile's head stiffness at the largest pile (200
// increments): the chain condensed in space (six DOFs a node) against its
// floor, twice the in-plane chain (three DOFs a node): the two bending
// planes carry the work, the axial and torsional DOFs add little.
#include <benchmark/benchmark.h>

#include "analysis/linear_pile.h"

namespace torva {
namespace {

constexpr int32_t kN = 200;

LinearPile long_pile() {
  LinearPile m;
  m.n = kN;
  m.h = 4.0;
  m.P = 1.0e5;
  m.kgeom = 1;
  for (int32_t j = 1; j <= kN + 1; ++j) {
    m.EIa(j) = 2.9e10;
    m.EIb(j) = 1.9e10;
    m.SPRING(j) = 4.0 * (1000.0 + j);
  }
  return m;
}

void BM_PLCHAIN_Space(benchmark::State& state) {
  const LinearPile m = long_pile();
  double C[36];
  int32_t nz = 0;
  for (auto _ : state) {
    PLCHAIN(m, kSpaceDofs, C, nz);
    benchmark::DoNotOptimize(C[7]);
  }
}
BENCHMARK(BM_PLCHAIN_Space);

void BM_PLCHAIN_TwoPlanes(benchmark::State& state) {
  const LinearPile m = long_pile();
  double C[9];
  int32_t nz = 0;
  for (auto _ : state) {
    PLCHAIN(m, kPlaneDofs, C, nz);
    PLCHAIN(m, kPlaneDofs, C, nz);
    benchmark::DoNotOptimize(C[4]);
  }
}
BENCHMARK(BM_PLCHAIN_TwoPlanes);

}  // namespace
}  // namespace torva
