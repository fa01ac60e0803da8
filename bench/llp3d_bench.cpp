// The lateral solution of one pile at the largest size (200 increments) on
// soft clay, moved far enough at the head that the secant iteration needs
// several solutions; per call and per solution. Its floor: a banded LU
// solve (LAPACK dgbsv, two sub- and two super-diagonals) of the same order
// for each of the two directions of every solution made.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "analysis/control.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/beam_column.h"
#include "pile/llp3d.h"
#include "pile/node_layout.h"
#include "pile/workspace.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/kernels.h"
#include "solve3d/solution_state.h"

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab,
                       int* ipiv, double* b, const int* ldb, int* info);

namespace torva {
namespace {

constexpr int32_t kIncrements = 200;
constexpr double kHeadDeflection = 1.5;  // in: well into the soft clay's curves

// Run tables and one work area, two soft clay layers (US, internal in and
// psi), pile 1 fixed at the head: 60 ft long, 24 in wide, EI 2.9e10 lb in^2.
void setup() {
  if (!RESNOD.allocated()) {
    int32_t st = 0;
    ALLRUN(st);
  }
  if (NWRK() < 1) {
    int32_t st = 0;
    ALLWRK(1, st);
  }
  SETUNITS(1, 0);
  IUNITS = 1;
  NDIMEN = 3;
  EPSZ = 1.0E-14;
  EPS5 = 1.0E-5;
  TOLTHN = 1.0E-6;
  IPAR44 = 0;
  KCAPOP = KRFDEP = KOPT5 = KBATTR = KMPHI = 0;
  KSTATC = 1;
  NSMPT = 0;
  NLAYRD = 2;
  const double tops[] = {0, 360}, bots[] = {360, 1200}, coh[] = {3.0, 6.0};
  for (int32_t l = 1; l <= 2; ++l) {
    KSOILR(l) = 1;
    ZTOPRD(l) = tops[l - 1];
    ZBOTRD(l) = bots[l - 1];
    for (int32_t r = 1; r <= 2; ++r) {
      SOILRD(l, r, 1) = 110.0 / 1728.0;
      SOILRD(l, r, 2) = coh[l - 1] + r - 1;
      SOILRD(l, r, 6) = 0.01;
    }
  }
  build_soil_tables();
  NPILES = NPPROP = 1;
  KPROP(1) = 1;
  CORX(1) = XHEAD(1) = 0.0;
  CORY(1) = CORZ(1) = 0.0;
  ALPHA(1) = THETA(1) = 0.0;
  BETA(1) = 0.5 * 3.141592653589793;
  XGOFF(1) = 0.0;
  PFAC(1) = YFAC(1) = 1.0;
  KCONY(1) = KCONZ(1) = kHeadFix;
  KDLSET(1) = KSMSET(1) = 0;
  NINCP(1) = kIncrements;
  PLEN(1) = 720.0;
  NSEGP(1) = 1;
  SXTOP(1, 1) = 0.0;
  SXBOT(1, 1) = 720.0;
  for (int32_t e : {kTop, kBot}) {
    SDTAB(1, 1, e) = 24.0;
    SATAB(1, 1, e) = 100.0;
    SIZTAB(1, 1, e) = SIYTAB(1, 1, e) = 1.0e4;
    SEITAB(1, 1, e) = SEIYTB(1, 1, e) = 2.9e10;
  }
  int32_t st = 0;
  NODSET(st);
  NODE(1, st);
  KTIMER = 0;
  KAXVAR = 0;
  TOLPIL = 1.0e-5;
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
  LLP3D(1, U[1], 0.0, U[2], 0.0, 0.0, 0.0, vy, vz, my, mz, st, U, PG, xa, qa);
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
  const int n = kIncrements + 3, kl = 2, ku = 2, nrhs = 1, ldab = 2 * kl + ku + 1;
  std::vector<double> ab(static_cast<size_t>(ldab) * n), b(static_cast<size_t>(n));
  std::vector<int> ipiv(static_cast<size_t>(n));
  for (auto _ : state) {
    for (int32_t r = 0; r < 2 * m; ++r) {
      for (int j = 0; j < n; ++j) {
        double* col = &ab[static_cast<size_t>(ldab) * j];
        // Rows kl..kl+2ku of column j hold a(j-2..j+2, j): 1 -4 6.5 -4 1.
        col[kl] = 1.0, col[kl + 1] = -4.0, col[kl + 2] = 6.5 + 1e-3 * j, col[kl + 3] = -4.0, col[kl + 4] = 1.0;
        b[static_cast<size_t>(j)] = 1.0;
      }
      int info = 0;
      dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, ipiv.data(), b.data(), &n, &info);
      benchmark::DoNotOptimize(b[n / 2]);
    }
  }
  state.counters["solutions"] = m;
  state.counters["per_solution"] =
      benchmark::Counter(static_cast<double>(m) * state.iterations(), benchmark::Counter::kIsRate |
                                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_BandedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
