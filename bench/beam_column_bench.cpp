// The beam-column solution of one direction at the largest pile (200
// increments) against its tight bound: a plain banded LU solve of a
// pentadiagonal system of the same order.
#include <benchmark/benchmark.h>

#include <cmath>

#include "pile/beam_column.h"

namespace torva {
namespace {

constexpr int32_t kN = 200;

void BM_LLPSLV(benchmark::State& state) {
  const double ei = 2.9e10, len = 800.0, h = len / kN;
  SlotReal EI, Q, ES, W, Y;
  for (int32_t s = 4; s <= kN + 5; ++s) EI(s) = ei;
  for (int32_t s = 5; s <= kN + 4; ++s) {
    Q(s) = 1.0e5;
    ES(s) = 1000.0 + s;
    W(s) = 1.0;
  }
  LlpRows rows;
  int32_t info = 0;
  llp_head_rows(0.5, 0.0, kHeadFix, 0.0, ei, h, rows, info);
  for (auto _ : state) {
    LLPSLV(kN, h, EI, Q, ES, W, rows, Y, info);
    benchmark::DoNotOptimize(Y(4 + kN / 2));
  }
}
BENCHMARK(BM_LLPSLV);

// Pentadiagonal LU without pivoting, order kN + 3 (the pile's nodes and the
// three fictitious ones), forward and back substitution.
void BM_BandedReference(benchmark::State& state) {
  constexpr int32_t n = kN + 3;
  static double band[n][5], rhs[n], x[n];
  for (auto _ : state) {
    for (int32_t i = 0; i < n; ++i) {
      band[i][0] = band[i][4] = 1.0;
      band[i][1] = band[i][3] = -4.0;
      band[i][2] = 6.5 + 1e-3 * i;
      rhs[i] = 1.0;
    }
    for (int32_t k = 0; k < n - 1; ++k)
      for (int32_t i = k + 1; i <= k + 2 && i < n; ++i) {
        const double f = band[i][2 - (i - k)] / band[k][2];
        for (int32_t j = k; j <= k + 2 && j < n; ++j) band[i][2 + j - i] -= f * band[k][2 + j - k];
        rhs[i] -= f * rhs[k];
      }
    for (int32_t i = n - 1; i >= 0; --i) {
      double s = rhs[i];
      for (int32_t j = i + 1; j <= i + 2 && j < n; ++j) s -= band[i][2 + j - i] * x[j];
      x[i] = s / band[i][2];
    }
    benchmark::DoNotOptimize(x[n / 2]);
  }
}
BENCHMARK(BM_BandedReference);

}  // namespace
}  // namespace torva
