// p-multipliers of a full three-dimensional group (2,500 single piles on a
// 50 x 50 grid at 3 diameters) against their tight bound: the same number
// of ordered pairs, each with its distance and, within the reach of the
// factors (8 diameters), the one power that every such pair needs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "input/sections.h"
#include "pile/pmult.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run_tables.h"

namespace torva {
namespace {

constexpr int32_t kSide = 50;

void grid() {
  bench::run_tables();
  NDIMEN = 3;
  NPILES = kSide * kSide;
  SDTAB(1, 1, kTop) = 24.0;
  for (int32_t i = 0; i < NPILES; ++i) {
    KPROP(i + 1) = 1;
    NOPILE(i + 1) = 1.0;
    CORY(i + 1) = 72.0 * (i % kSide);
    CORZ(i + 1) = 72.0 * (i / kSide);
  }
}

void BM_PMULTY(benchmark::State& state) {
  grid();
  for (auto _ : state) {
    PMULTY(1.0);
    benchmark::DoNotOptimize(PFAC(1250));
  }
}
BENCHMARK(BM_PMULTY)->Unit(benchmark::kMillisecond);

void BM_PairPowers(benchmark::State& state) {
  grid();
  for (auto _ : state) {
    double s = 0.0;
    for (int32_t i = 1; i <= NPILES; ++i)
      for (int32_t j = 1; j <= NPILES; ++j)
        if (i != j) {
          const double r = std::hypot(CORY(i) - CORY(j), CORZ(i) - CORZ(j)) / 24.0;
          if (r <= 8.0) s += std::pow(r, 0.34);
        }
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_PairPowers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva
