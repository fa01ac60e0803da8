// The pile-head tangent of one nonlinear pile (200 increments on soft clay,
// moved well into its curves): one PHSTIF against twelve single-pile
// analyses at the same head displacement, and against its floor, a banded
// LU solve (LAPACK dgbsv, two sub- and two super-diagonals) of the same
// order for each direction of every lateral solution the twelve calls make.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "analysis/control.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/beam_column.h"
#include "pile/node_layout.h"
#include "pile/single_pile.h"
#include "pile/workspace.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/solution_state.h"

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab,
                       int* ipiv, double* b, const int* ldb, int* info);

namespace torva {
namespace {

constexpr int32_t kIncrements = 200;
// Head displacement, global axes (a vertical pile: pile axes too): axial,
// two lateral deflections well into the soft clay's curves, a twist.
constexpr double kHead[6] = {0.05, 1.5, 0.45, 0.001, 0.0, 0.0};
constexpr double kNoCorrection[6] = {0, 0, 0, 0, 0, 0};

// Run tables and one work area, two soft clay layers (US, internal in and
// psi), pile 1 fixed at the head: 60 ft long, 24 in wide, EI 2.9e10 lb in^2;
// straight user axial and torque curves.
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
  FAXLOD(1) = NOPILE(1) = 1.0;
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
  NAXPT(1) = NTQPTC(1) = 3;
  const double x[] = {-10.0, 0.0, 10.0};
  for (int32_t j = 1; j <= 3; ++j) {
    AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x[j - 1];
    AXCTB(1, j, kCurveLoad) = 5.0e5 * x[j - 1];
    TQCTB(1, j, kCurveLoad) = 3.0e8 * x[j - 1];
  }
  KAXCRV(1) = KTRCRV(1) = 1;
  int32_t st = 0;
  NODSET(st);
  NODE(1, st);
  KTIMER = 0;
  KPRWRN = 0;
  KAXVAR = 0;
  TOLPIL = 1.0e-5;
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
  const int n = kIncrements + 3, kl = 2, ku = 2, nrhs = 1, ldab = 2 * kl + ku + 1;
  std::vector<double> ab(static_cast<size_t>(ldab) * n), b(static_cast<size_t>(n));
  std::vector<int> ipiv(static_cast<size_t>(n));
  for (auto _ : state) {
    for (int32_t r = 0; r < 2 * m; ++r) {
      for (int j = 0; j < n; ++j) {
        double* col = &ab[static_cast<size_t>(ldab) * j];
        col[kl] = 1.0, col[kl + 1] = -4.0, col[kl + 2] = 6.5 + 1e-3 * j, col[kl + 3] = -4.0, col[kl + 4] = 1.0;
        b[static_cast<size_t>(j)] = 1.0;
      }
      int info = 0;
      dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, ipiv.data(), b.data(), &n, &info);
      benchmark::DoNotOptimize(b[n / 2]);
    }
  }
  count(state, m);
}
BENCHMARK(BM_PhstifBandedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
