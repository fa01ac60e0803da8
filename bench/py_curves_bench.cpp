// p-y springs of one pile: one PYGEN call over a 200-increment pile in three
// soil layers, per criterion, static and cyclic loading. The tight bound it
// is compared with is the cost of the soil lookups themselves: every node
// reads cohesion, unit weight and e50 once.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "curves/lateral/py_curves.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/node_layout.h"
#include "pile_bench.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

constexpr int32_t kIncrements = 200;
using Nodes = std::array<double, 209>;

// Run tables, a three-layer profile of soil code `code` (US units,
// internal: in, pci, psi) and pile 1 laid out: 60 ft long, 24 in wide.
void setup(int32_t code) {
  bench::run_tables();
  SETUNITS(1, 0);
  IUNITS = 1;
  EPSZ = 1.0E-14;
  TOLTHN = 1.0E-6;
  IPAR44 = KPRTPY = KPLTMD = 0;
  KCAPOP = KRFDEP = KOPT5 = KBATTR = 0;
  KOPT16 = 1;
  NLAYRD = 3;
  const double tops[] = {0, 240, 480}, bots[] = {240, 480, 960};
  const double coh[] = {2.5, 4.0, 6.0};
  for (int32_t l = 1; l <= 3; ++l) {
    KSOILR(l) = code;
    ZTOPRD(l) = tops[l - 1];
    ZBOTRD(l) = bots[l - 1];
    for (int32_t r = 1; r <= 2; ++r) {
      SOILRD(l, r, 1) = 100.0 / 1728.0;
      SOILRD(l, r, 2) = coh[l - 1] + r - 1;
      SOILRD(l, r, 4) = 100.0;  // k, pci
      SOILRD(l, r, 6) = 0.01;   // e50
      SOILRD(l, r, 7) = 0.4;    // J
    }
  }
  build_soil_tables();
  bench::py_pile(kIncrements, 720.0);
}

void BM_PYGEN(benchmark::State& state) {
  const int32_t code = static_cast<int32_t>(state.range(0));
  setup(code);
  KSTATC = static_cast<int32_t>(state.range(1));
  Nodes Y{}, ES{}, PSM{}, PR{}, Z{};
  for (int32_t n = 1; n <= kIncrements + 1; ++n) Y[static_cast<size_t>(n)] = 1.5 * (1.0 - n / 201.0);
  for (auto _ : state) {
    int32_t st = 0;
    PYGEN(KPROP(1), st, 1, 1, Y, ES, Z, Z, PSM, PR);
    benchmark::DoNotOptimize(ES.data());
  }
  state.SetItemsProcessed(state.iterations() * (kIncrements + 1));
  state.SetLabel(KSTATC == 1 ? "static" : "cyclic");
}

// The bound: the soil lookups a criterion cannot avoid at every node.
void BM_SoilLookups(benchmark::State& state) {
  setup(1);
  for (auto _ : state) {
    double sum = 0.0;
    for (int32_t n = 1; n <= kIncrements + 1; ++n) {
      int32_t st = 0;
      const double x = XDEPTH(1, n);
      sum += COHX(x, st) + GAMAVG(x, st) + E50X(x);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (kIncrements + 1));
}

// Soil codes: 1 soft clay, 13 soft clay with user J, 14 modified soft clay
// with initial k; loading 1 static, 0 cyclic.
BENCHMARK(BM_PYGEN)->ArgNames({"code", "static"})->ArgsProduct({{1, 13, 14}, {1, 0}});
BENCHMARK(BM_SoilLookups);

}  // namespace
}  // namespace torva
