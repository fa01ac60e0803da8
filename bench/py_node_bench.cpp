// p-y springs per node and per evaluation, every criterion: one PYGEN call
// over a 200-increment pile in two layers of the criterion (the lower one
// at its equivalent depth), in three forms:
//   Fresh    - no node cache: soil lookups and curve constants at every call;
//   Cached   - a pile solve's later calls: the node cache formed, only the
//              deflection-dependent part and the frame's outputs remain;
//   Formula  - the bound: the bare curve p(y) and p / y on the cached
//              parameters, nothing of the frame.
// The counter ns_per_node is the time of one node of one evaluation.
// PyNodeRatio times Cached and Formula side by side and gives their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/lateral/py_cache.h"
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
#include "run/units.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

constexpr int32_t kInc = 200;
using Nodes = std::array<double, 209>;

// Run tables and pile 1 (24 in, 100 ft, 200 increments, head at the ground)
// in 30 ft of the criterion over 70 ft more of it; US units, internal values
// (in, pci, psi; rock strength in psi).
bool setup(int32_t code) {
  int32_t st = 0;
  FRERUN(st);
  ALLRUN(st);
  if (st != 0) return false;
  SETUNITS(1, 0);
  IUNITS = 1;
  EPSZ = 1.0E-14;
  TOLTHN = 1.0E-6;
  KSTATC = 1;
  CYCLES = 10;
  IPAR44 = KPRTPY = KPLTMD = NPRQY = 0;
  KCAPOP = KPYCAP = KRFDEP = KOPT17 = NSMPT = KOPT5 = 0;
  KOPT16 = 1;
  bench::two_layers(code, code == 11 ? 60.0 : 110.0, code == 9 ? 0.0005 : 0.007);
  return bench::py_pile(kInc, 1200.0);
}

// A deflected shape from 1.5 in at the head through zero, every curve piece.
Nodes deflections() {
  Nodes Y{};
  for (int32_t n = 1; n <= kInc + 1; ++n) Y[static_cast<size_t>(n)] = 1.5 * (1.0 - n / 60.0);
  return Y;
}

enum Form { kFresh, kCached, kFormula, kFactored };

// The pile's node cache formed by a first analysis call at Y (ES, PSM, PR
// its outputs); null, with the benchmark skipped, when the call sets a status.
std::unique_ptr<PyNodeCache> formed_cache(benchmark::State& state, const Nodes& Y, Nodes& ES, Nodes& PSM,
                                          Nodes& PR) {
  const Nodes zero{};
  auto cache = std::make_unique<PyNodeCache>();
  cache->begin(1);
  int32_t st = 0;
  PYGEN(1, st, 1, 1, Y, ES, zero, zero, PSM, PR, cache.get());
  if (st == 0) return cache;
  state.SkipWithError("status set");
  return nullptr;
}

void BM_PyNode(benchmark::State& state) {
  const int32_t code = static_cast<int32_t>(state.range(0));
  const Form form = static_cast<Form>(state.range(1));
  if (!setup(code)) {
    state.SkipWithError("setup failed");
    return;
  }
  const Nodes Y = deflections(), zero{};
  Nodes ES{}, PSM{}, PR{};
  if (form == kFactored) {
    PFAC(1) = 0.8;
    YFAC(1) = 1.25;
  }
  const auto cache = formed_cache(state, Y, ES, PSM, PR);
  if (cache == nullptr) return;
  int32_t st = 0;
  for (auto _ : state) {
    if (form == kFresh)
      PYGEN(1, st, 1, 1, Y, ES, zero, zero, PSM, PR);
    else if (form == kCached || form == kFactored)
      PYGEN(1, st, 1, 1, Y, ES, zero, zero, PSM, PR, cache.get());
    else
      PYFORM(*cache, Y, ES);
    benchmark::DoNotOptimize(ES.data());
    benchmark::ClobberMemory();
  }
  const char* names[] = {"fresh", "cached", "formula", "factored"};
  state.SetLabel(names[form]);
  state.counters["ns_per_node"] = benchmark::Counter(
      (kInc + 1) * 1.0e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Soil codes 1 to 14 but 5 (user curves: no curve constants to keep).
BENCHMARK(BM_PyNode)
    ->ArgNames({"code", "form"})
    ->ArgsProduct({{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {kFresh, kCached, kFormula, kFactored}});

// The cached evaluation against the bare formula, measured side by side:
// each iteration is one round of a block of cached calls and a block of
// formula calls (their order swapped from round to round), so both sides
// see the same machine. Counters: the fastest block of each side (ns per
// node), their ratio, and the median of the rounds' own ratios; a busy
// machine lengthens single blocks, which the minimum and median leave out.
void BM_PyNodeRatio(benchmark::State& state) {
  const int32_t code = static_cast<int32_t>(state.range(0));
  if (!setup(code)) {
    state.SkipWithError("setup failed");
    return;
  }
  const Nodes Y = deflections(), zero{};
  Nodes ES{}, PSM{}, PR{};
  const auto cache = formed_cache(state, Y, ES, PSM, PR);
  if (cache == nullptr) return;
  int32_t st = 0;
  constexpr int kBlock = 16;
  using Clock = std::chrono::steady_clock;
  auto block = [&](bool cached) {
    const auto t0 = Clock::now();
    for (int k = 0; k < kBlock; ++k) {
      if (cached)
        PYGEN(1, st, 1, 1, Y, ES, zero, zero, PSM, PR, cache.get());
      else
        PYFORM(*cache, Y, ES);
      benchmark::DoNotOptimize(ES.data());
      benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / (kBlock * (kInc + 1.0));
  };
  std::vector<double> cached, formula, ratio;
  bool cached_first = true;
  for (auto _ : state) {
    double c, f;
    if (cached_first) {
      c = block(true);
      f = block(false);
    } else {
      f = block(false);
      c = block(true);
    }
    cached_first = !cached_first;
    cached.push_back(c);
    formula.push_back(f);
    ratio.push_back(c / f);
  }
  if (ratio.empty()) return;
  const double cmin = *std::min_element(cached.begin(), cached.end());
  const double fmin = *std::min_element(formula.begin(), formula.end());
  std::nth_element(ratio.begin(), ratio.begin() + static_cast<long>(ratio.size() / 2), ratio.end());
  state.counters["cached_ns"] = cmin;
  state.counters["formula_ns"] = fmin;
  state.counters["ratio_min"] = cmin / fmin;
  state.counters["ratio_median"] = ratio[ratio.size() / 2];
}

BENCHMARK(BM_PyNodeRatio)
    ->ArgNames({"code"})
    ->ArgsProduct({{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}})
    ->Iterations(400);

}  // namespace
}  // namespace torva
