// The force and stiffness passes over a 400-pile group at 1, 2, 4 and 8
// threads (the user limit), with the parallel efficiency T1 / (p Tp) as a
// counter. Each pile's analysis is a stand-in of fixed cost: a symmetric
// tridiagonal solve of 200 increments, about the work of one lateral
// solution step, so that the passes' own overhead and their scaling show.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <cstdint>

#include "base/test_seam.h"
#include "run/run.h"
#include "run/tables.h"
#include "run_tables.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"

namespace torva {
namespace {

constexpr int32_t kPiles = 400;
constexpr int kNodes = 200;

// A diagonally dominant tridiagonal solve on the stack; its result scales
// a linear head response so that the work cannot be optimised away.
double pile_work(int32_t ip, double u) {
  double c[kNodes], d[kNodes];
  double b = 4.0 + 1e-3 * ip, prev_c = 0.0, prev_d = 0.0;
  for (int k = 0; k < kNodes; ++k) {
    const double m = b - prev_c;
    c[k] = 1.0 / m;
    d[k] = (u + std::sin(0.01 * k) - prev_d) / m;
    prev_c = c[k];
    prev_d = d[k];
  }
  double x = 0.0;
  for (int k = kNodes - 1; k >= 0; --k) x = d[k] - c[k] * x;
  return x;
}

void force(const int32_t& ip, double* FH, const double* UH, int32_t&) {
  const double s = pile_work(ip, UH[0]);
  for (int i = 0; i < 6; ++i) FH[i] = -s * UH[i];
}

void stiff(const int32_t& ip, double* K, const double* UH, const double*, const int32_t&,
           const int32_t&, int32_t&) {
  // The head stiffness takes 13 analyses: one at the point, two per component.
  double s = 0.0;
  for (int r = 0; r < 13; ++r) s += pile_work(ip, UH[0] + 1e-6 * r);
  for (int k = 0; k < 36; ++k) K[k] = 0.0;
  for (int i = 0; i < 6; ++i) K[i * 7] = -s;
}

void setup() {
  bench::run_tables();
  NPILES = kPiles;
  for (int32_t ip = 1; ip <= kPiles; ++ip) {
    CORX(ip) = 0.0;
    CORY(ip) = 3.0 * (ip % 20);
    CORZ(ip) = 3.0 * (ip / 20);
    BETA(ip) = 1.5707963267948966;
  }
  int32_t st = 0;
  PASALC(kPiles, st);
  // The user limit is taken as given, whatever the processor count: the
  // benchmark's process keeps this processor count throughout.
  g_test_seam.nproc = 64;
}

double g_t1[2] = {0.0, 0.0};

template <int Pass>
void BM_Pass(benchmark::State& state) {
  setup();
  NTHUSR = static_cast<int32_t>(state.range(0));
  const double U[6] = {0.01, 0.02, -0.01, 1e-4, 2e-4, -1e-4}, DU[6] = {};
  double out[36];
  int32_t st = 0, it = 3, full = 0;
  const double t0 = omp_get_wtime();
  for (auto _ : state) {
    if (Pass == 0)
      FVEC(out, U, st, force);
    else
      STIFF(out, U, DU, it, full, st, stiff);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kPiles);
  // Per-call wall time of this thread count; the 1-thread run comes first.
  const double tp = (omp_get_wtime() - t0) / static_cast<double>(state.iterations());
  const int32_t p = NTHUSR;
  if (p == 1) g_t1[Pass] = tp;
  state.counters["threads"] = p;
  if (g_t1[Pass] > 0.0) state.counters["efficiency"] = g_t1[Pass] / (p * tp);
}

BENCHMARK_TEMPLATE(BM_Pass, 0)->Name("FVEC_400_piles")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pass, 1)->Name("STIFF_400_piles")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva
