// One analysis call of PYGEN over a pile of 200 increments in a uniform
// layer, for the stiff clay, sand, offshore sand and silt criteria, beside
// soft clay (the same frame with the fewest lookups) and the floor of the
// same node loop with a linear spring ES = k z and no lookup.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "curves/lateral/py_curves.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/node_layout.h"
#include "pile_bench.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

constexpr int32_t kInc = 200;
using Nodes = std::array<double, 209>;

// Run tables with one pile (24 in, 200 increments over 100 ft) in layered
// soil: 25 ft of soft clay over the given code (equivalent depths at work),
// both layers c 10 psi, gamma 0.04 pci, phi 32 degrees, k 300 pci; static
// (kstatc 1) or cyclic (0) loading.
bool setup(int32_t code, int32_t kstatc) {
  int32_t st = 0;
  FRERUN(st);
  ALLRUN(st);
  if (st != 0) return false;
  SETUNITS(1, 0);
  IUNITS = 1;
  EPSZ = 1.0E-14;
  TOLTHN = 1.0E-6;
  KSTATC = kstatc;
  CYCLES = 10;
  IPAR44 = KPRTPY = KPLTMD = NPRQY = 0;
  KCAPOP = KPYCAP = KRFDEP = KOPT16 = KOPT17 = NSMPT = 0;
  NLAYRD = 2;
  KSOILR(1) = 1;
  KSOILR(2) = code;
  ZTOPRD(1) = 0.0;
  ZBOTRD(1) = ZTOPRD(2) = 300.0;
  ZBOTRD(2) = 1300.0;
  for (int32_t l = 1; l <= 2; ++l)
    for (int32_t r = 1; r <= 2; ++r) {
      SOILRD(l, r, 1) = 0.04;
      SOILRD(l, r, 2) = 10.0;
      SOILRD(l, r, 3) = 32.0;
      SOILRD(l, r, 4) = 300.0;
      SOILRD(l, r, 6) = 0.007;
    }
  build_soil_tables();
  return bench::py_pile(kInc, 1200.0);
}

void BM_PyCriterion(benchmark::State& state) {
  const int32_t code = static_cast<int32_t>(state.range(0));
  if (!setup(code, static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("setup failed");
    return;
  }
  Nodes Y{}, ES{}, PSM{}, PR{}, Z{};
  for (int32_t n = 1; n <= kInc + 1; ++n) Y[static_cast<size_t>(n)] = 0.01 * n;
  for (auto _ : state) {
    int32_t st = 0;
    PYGEN(1, st, 1, 1, Y, ES, Z, Z, PSM, PR);
    benchmark::DoNotOptimize(ES[kInc / 2]);
  }
  state.counters["ns/node"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (kInc + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 1 soft clay (reference), 2 stiff clay with free water, 3 without, 10 with
// initial k, 4 sand, 8 offshore sand, 7 silt.
BENCHMARK(BM_PyCriterion)->ArgNames({"code", "static"})->ArgsProduct({{1, 2, 3, 10, 4, 8, 7}, {1, 0}});

// The bound: the same nodes with a linear spring, depth and sign only.
void BM_PyLinearBound(benchmark::State& state) {
  if (!setup(12, 1)) {
    state.SkipWithError("setup failed");
    return;
  }
  Nodes Y{}, ES{}, PR{};
  for (int32_t n = 1; n <= kInc + 1; ++n) Y[static_cast<size_t>(n)] = 0.01 * n;
  for (auto _ : state) {
    for (int32_t n = 1; n <= kInc + 1; ++n) {
      const size_t i = static_cast<size_t>(n);
      const double z = XDEPTH(1, n) - XGOFF(1) - XHEAD(1);
      ES[i] = 300.0 * z;
      PR[i] = -ES[i] * std::fabs(Y[i]);
    }
    benchmark::DoNotOptimize(PR[kInc / 2]);
  }
  state.counters["ns/node"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (kInc + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PyLinearBound);

}  // namespace
}  // namespace torva
