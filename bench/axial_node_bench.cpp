// Axial response of a pile solved along its length on generated t-z and q-w
// curves, per node and per response: a 200-increment pile in two layers of
// one soil code, driven or drilled, pushed 0.05 in, in three forms:
//   Fresh    - no curves kept: t-z curves of every node, the q-w curve and
//              the elements of the march formed at every response;
//   Cached   - a pile solve's later responses: the curves and elements kept,
//              only the march on them and the response's frame remain;
//   Formula  - the bound: the march alone on the formed curves and elements;
//   Search   - fresh, with the march looking up each element's place among
//              the curves and its section values at every movement.
// The counter ns_per_node is the time of one node of one response.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "base/array.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/head_curves.h"
#include "pile/paxial.h"
#include "pile/workspace.h"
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

// Run tables, property 1 (24 in, 100 ft, 200 increments) and pile 1 with
// its head 2 ft above the ground, in 30 ft of the code over 70 ft more of
// it; the pile's generated curve 1. US units, internal values.
bool setup(int32_t code, int32_t ptype) {
  int32_t st = 0;
  FRERUN(st);
  ALLRUN(st);
  ALLWRK(1, st);
  if (st != 0) return false;
  SETUNITS(1, 0);
  IUNITS = 1;
  KBATTR = 0;
  bench::two_layers(code, 110.0, 0.007);
  NPPROP = NPILES = 1;
  KPROP(1) = 1;
  KPTYPE(1) = ptype;
  XHEAD(1) = 0.0;
  XGOFF(1) = 24.0;
  BATANG(1) = 0.0;
  FAXLOD(1) = 1.0;
  NINCP(1) = kInc;
  PLEN(1) = 1200.0;
  NSEGP(1) = 1;
  SXTOP(1, 1) = 0.0;
  SXBOT(1, 1) = 1200.0;
  for (int32_t e : {kTop, kBot}) {
    SDTAB(1, 1, e) = 24.0;
    SATAB(1, 1, e) = 452.4;
    SETAB(1, 1, e) = 4.0E6;
    SPTAB(1, 1, e) = 75.4;
  }
  NLSTPT = 19;
  Array<double, 1> P{"P"}, W{"W"};
  P.allocate(kMaxBranchPoints);
  W.allocate(kMaxBranchPoints);
  for (int32_t pass = 1; pass <= 2 && st == 0; ++pass) {
    int32_t prop = 1, c = 1, g = 1, n = 0;
    ECHOTZ(prop, pass, c, g, st, n, P, W, WRKSPC());
  }
  if (st != 0) return false;
  NPLSC(1) = 19;
  for (int32_t j = 1; j <= 19; ++j) LSDISP(1, j) = LSTOPY(1, j), LSLOAD(1, j) = LSTAB4(1, j);
  KAXCRV(1) = -1;
  KAXVAR = 1;
  KCRVMX = 1;
  return true;
}

enum Form { kFresh, kCached, kFormula, kSearch };

void BM_AxialNode(benchmark::State& state) {
  const int32_t code = static_cast<int32_t>(state.range(0));
  const int32_t ptype = static_cast<int32_t>(state.range(1));
  const Form form = static_cast<Form>(state.range(2));
  if (!setup(code, ptype)) {
    state.SkipWithError("setup failed");
    return;
  }
  PileWork& wk = WRKSPC();
  const CurveEnds ends{"A", "B", &NFBEAR, "C", "D", &NFPULL, "E", "F"};
  const double d = 0.05;
  double P = 0.0;
  int32_t st = 0;
  if (form == kFresh || form == kSearch)
    wk.AXC.end();
  else
    wk.AXC.begin(1);
  PAXRSP(1, P, d, std::fabs(d), ends, wk.AXMOV, wk.AXFOR, st);
  if (st != 0 || (!wk.AXC.el && (form == kCached || form == kFormula))) {
    state.SkipWithError("status set or nothing kept");
    return;
  }
  for (auto _ : state) {
    if (form == kFormula) {
      LSCURV(1, 1, d, wk.AXMOV, wk.AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP,
             wk.QWQ, wk.QWW, &wk.AXC.elements);
    } else if (form == kSearch) {
      TZGEN(1, 1, st, wk.TZT, wk.TZZ, wk.TZMAX, wk.TZPHI, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP);
      QWGEN(1, 1, d, st, wk.TZPHI, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZDEP, wk.QWQ, wk.QWW);
      LSCURV(1, 1, d, wk.AXMOV, wk.AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP,
             wk.QWQ, wk.QWW, nullptr);
    } else {
      PAXRSP(1, P, d, std::fabs(d), ends, wk.AXMOV, wk.AXFOR, st);
    }
    benchmark::DoNotOptimize(wk.AXFOR.data());
    benchmark::ClobberMemory();
  }
  wk.AXC.end();
  const char* names[] = {"fresh", "cached", "formula", "search"};
  state.SetLabel(names[form]);
  state.counters["ns_per_node"] = benchmark::Counter(
      (kInc + 1) * 1.0e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Side-friction and tip rules: clay, sand, vuggy limestone, silt, elastic
// subgrade (given friction), driven and drilled.
BENCHMARK(BM_AxialNode)
    ->ArgNames({"code", "type", "form"})
    ->ArgsProduct({{1, 4, 6, 7, 12}, {1, 2}, {kFresh, kCached, kFormula, kSearch}});

}  // namespace
}  // namespace torva
