// The springs of one pile of the largest size (200 increments) from the
// elastic subgrade, weak rock, vuggy limestone and liquefied sand criteria
// through PYGEN, and from a user p-y set (20 curves of 49 points) through
// PYUSER, each against its tight bound: the same curve evaluated node by
// node from plain arrays with no frame, lookups or factors (the linear
// spring with its cap, and the bracketed table lookup of two curves).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "curves/lateral/py_curves.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "pile_bench.h"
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

constexpr int32_t kN = 200;
constexpr double kLength = 480.0, kB = 24.0;
using Nodes = std::array<double, 212>;

// Run tables, one layer 0-50 ft of soil code `code` (values in internal US
// units: psi, pci, lb/in3), and pile 1 of 200 increments over 40 ft.
void setup(int32_t code, const std::array<double, 9>& v, int32_t pyset = 0) {
  int32_t st = 0;
  bench::run_tables();
  IUNITS = 1;
  EPSZ = 1.0E-14;
  TOLTHN = 1.0E-6;
  IPAR44 = KPRTPY = KPLTMD = NPRQY = 0;
  KSTATC = 1;
  KCAPOP = KPYCAP = KRFDEP = KOPT16 = KOPT17 = KBATTR = NSMPT = 0;
  KOPT5 = pyset != 0 ? 1 : 0;
  NLAYRD = 1;
  KSOILR(1) = code;
  ZTOPRD(1) = 0.0;
  ZBOTRD(1) = 600.0;
  for (int32_t r = 1; r <= 2; ++r)
    for (int32_t i = 1; i <= 9; ++i) SOILRD(1, r, i) = v[static_cast<size_t>(i - 1)];
  build_soil_tables();
  NPPROP = 1;
  NPILES = 1;
  KPROP(1) = 1;
  CORX(1) = XHEAD(1) = XGOFF(1) = 0.0;
  PFAC(1) = YFAC(1) = 1.0;
  KPYSET(1) = pyset;
  NINCP(1) = kN;
  PLEN(1) = kLength;
  NSEGP(1) = 1;
  SXTOP(1, 1) = 0.0;
  SXBOT(1, 1) = kLength;
  SDTAB(1, 1, kTop) = SDTAB(1, 1, kBot) = kB;
  NODSET(st);
  NODE(1, st);
}

// Deflections falling from 1 in at the head to 0 at the tip.
Nodes deflections(int32_t offset) {
  Nodes y{};
  for (int32_t n = 1; n <= kN + 1; ++n) y[static_cast<size_t>(n + offset)] = 1.0 - (n - 1.0) / kN;
  return y;
}

void run_pygen(benchmark::State& state) {
  const Nodes Y = deflections(0), zero{};
  Nodes ES{}, PSM{}, PR{};
  int32_t st = 0;
  for (auto _ : state) {
    PYGEN(1, st, 1, 1, Y, ES, zero, zero, PSM, PR);
    benchmark::DoNotOptimize(ES[kN / 2]);
  }
  if (st != 0) state.SkipWithError("status set");
}

//                     gamma      coh  phi k    Er     e50     rqd fs qt
void BM_PYELAS(benchmark::State& state) {
  setup(12, {120.0 / 1728, 100, 0, 50, 0, 0, 0, 0, 0});
  run_pygen(state);
}
BENCHMARK(BM_PYELAS);

void BM_PYWROK(benchmark::State& state) {
  setup(9, {120.0 / 1728, 1000, 0, 0, 10000, 0.0005, 50, 0, 0});
  run_pygen(state);
}
BENCHMARK(BM_PYWROK);

void BM_PYVLIM(benchmark::State& state) {
  setup(6, {120.0 / 1728, 200, 0, 0, 0, 0, 0, 0, 0});
  run_pygen(state);
}
BENCHMARK(BM_PYVLIM);

void BM_PYLIQS(benchmark::State& state) {
  setup(11, {60.0 / 1728, 0, 0, 0, 0, 0, 0, 0, 0});
  run_pygen(state);
}
BENCHMARK(BM_PYLIQS);

// Tight bound of the elastic subgrade: the capped linear spring and its
// secant at every node, from arrays.
void BM_LinearSpringReference(benchmark::State& state) {
  const Nodes Y = deflections(0);
  Nodes ES{}, PR{};
  const double k = 50.0, c = 100.0;
  for (auto _ : state) {
    for (int32_t n = 1; n <= kN + 1; ++n) {
      const double y = std::fabs(Y[static_cast<size_t>(n)]);
      const double p = y < c / k ? k * kB * y : c * kB;
      ES[static_cast<size_t>(n)] = y > 0.0 ? p / y : k * kB;
      PR[static_cast<size_t>(n)] = -p;
    }
    benchmark::DoNotOptimize(ES[kN / 2]);
    benchmark::DoNotOptimize(PR[kN / 2]);
  }
}
BENCHMARK(BM_LinearSpringReference);

// A user set of 20 curves down to 45 ft, 49 points each.
void user_set() {
  PYGNC(1) = kMaxPyCurves;
  for (int32_t j = 1; j <= kMaxPyCurves; ++j) {
    PYGY(1, j, 0) = 27.0 * (j - 1);
    PYGNP(1, j) = kMaxPyPoints;
    for (int32_t k = 1; k <= kMaxPyPoints; ++k) {
      PYGY(1, j, k) = 0.05 * (k - 1);
      PYGP(1, j, k) = 100.0 * j * std::sqrt(0.05 * (k - 1));
    }
  }
}

void BM_PYUSER(benchmark::State& state) {
  setup(1, {120.0 / 1728, 500.0 / 144, 0, 0, 0, 0.01, 0, 0, 0}, 1);
  user_set();
  const Nodes Y = deflections(3), zero{};
  Nodes ES{}, PSM{}, PR{};
  for (auto _ : state) {
    PYUSER(1, Y, ES, zero, zero, PSM, PR);
    benchmark::DoNotOptimize(ES[kN / 2]);
  }
}
BENCHMARK(BM_PYUSER);

// Tight bound of the user curves: per node, the two bracketing curves
// found by a running index and each curve's segment by a linear search,
// then the depth interpolation of the two secants.
void BM_TableLookupReference(benchmark::State& state) {
  static double depth[kMaxPyCurves], y[kMaxPyCurves][kMaxPyPoints], p[kMaxPyCurves][kMaxPyPoints];
  for (int32_t j = 0; j < kMaxPyCurves; ++j) {
    depth[j] = 27.0 * j;
    for (int32_t k = 0; k < kMaxPyPoints; ++k) {
      y[j][k] = 0.05 * k;
      p[j][k] = 100.0 * (j + 1) * std::sqrt(0.05 * k);
    }
  }
  const Nodes Y = deflections(0);
  Nodes ES{};
  auto curve = [&](int32_t j, double v) {
    int32_t k = 1;
    while (k < kMaxPyPoints && y[j][k] < v) ++k;
    if (k == kMaxPyPoints) return p[j][k - 1];
    return p[j][k - 1] + (p[j][k] - p[j][k - 1]) * (v - y[j][k - 1]) / (y[j][k] - y[j][k - 1]);
  };
  for (auto _ : state) {
    int32_t jc = 1;
    for (int32_t n = 1; n <= kN + 1; ++n) {
      const double x = kLength * (n - 1) / kN, v = std::max(std::fabs(Y[static_cast<size_t>(n)]), 1.0E-14);
      while (depth[jc] < x) ++jc;
      const double el = curve(jc - 1, v) / v, ec = curve(jc, v) / v;
      ES[static_cast<size_t>(n)] = ec - (ec - el) * (depth[jc] - x) / (depth[jc] - depth[jc - 1]);
    }
    benchmark::DoNotOptimize(ES[kN / 2]);
  }
}
BENCHMARK(BM_TableLookupReference);

}  // namespace
}  // namespace torva
