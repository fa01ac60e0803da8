// Banded LU with partial pivoting: column by column, the pivot chosen among
// the sub-diagonals, rows interchanged inside the band, the upper factor
// widened by the sub-diagonal count to hold the fill-in of the interchanges.
#include "pile/band_lu.h"

#include <algorithm>
#include <cmath>

namespace torva {

void BandMatrix::clear(int32_t size) {
  n = size;
  for (int32_t j = 0; j < n; ++j) ab[static_cast<size_t>(j)].fill(0.0);
}

void BNDLU(BandMatrix& A, int32_t& INFO) {
  INFO = 0;
  const int32_t n = A.n;
  constexpr int32_t kl = kBandLower, ku = kBandUpper, kv = kBandLower + kBandUpper;
  auto el = [&A](int32_t i, int32_t j) -> double& {  // 0-based (i, j)
    return A.ab[static_cast<size_t>(j)][static_cast<size_t>(kv + i - j)];
  };
  // Rows equilibrated first (the head rows are of order 1, the beam rows
  // of order EI), so that a pivot can be judged against its column: one
  // this small leaves no significant digit, the pile is a mechanism (no
  // soil, a pinned head).
  constexpr double kPivotTol = 1.0e-9;
  for (int32_t i = 0; i < n; ++i) {
    double m = 0.0;
    for (int32_t j = std::max(0, i - kl); j <= std::min(n - 1, i + ku); ++j) m = std::max(m, std::fabs(el(i, j)));
    const double r = m > 0.0 && std::isfinite(m) ? 1.0 / m : 1.0;
    A.rs[static_cast<size_t>(i)] = r;
    for (int32_t j = std::max(0, i - kl); j <= std::min(n - 1, i + ku); ++j) el(i, j) *= r;
  }
  for (int32_t j = 0; j < n; ++j) {
    double m = 0.0;
    for (int32_t i = std::max(0, j - ku); i <= std::min(n - 1, j + kl); ++i) m = std::max(m, std::fabs(el(i, j)));
    A.cmax[static_cast<size_t>(j)] = m;
  }
  int32_t ju = 0;  // last column touched by the upper factor so far
  for (int32_t j = 0; j < n; ++j) {
    const int32_t km = std::min(kl, n - 1 - j);
    int32_t p = 0;
    double big = std::fabs(el(j, j));
    for (int32_t i = 1; i <= km; ++i)
      if (std::fabs(el(j + i, j)) > big) {
        big = std::fabs(el(j + i, j));
        p = i;
      }
    A.ipiv[static_cast<size_t>(j)] = j + p;
    if (!(big > kPivotTol * A.cmax[static_cast<size_t>(j)]) || !std::isfinite(big)) {
      INFO = j + 1;
      return;
    }
    ju = std::max(ju, std::min(j + ku + p, n - 1));
    if (p != 0)
      for (int32_t c = j; c <= ju; ++c) std::swap(el(j, c), el(j + p, c));
    const double inv = 1.0 / el(j, j);
    for (int32_t i = 1; i <= km; ++i) el(j + i, j) *= inv;
    for (int32_t c = j + 1; c <= ju; ++c) {
      const double u = el(j, c);
      if (u == 0.0) continue;
      for (int32_t i = 1; i <= km; ++i) el(j + i, c) -= el(j + i, j) * u;
    }
  }
}

void BNDSV(const BandMatrix& A, double* B) {
  const int32_t n = A.n;
  constexpr int32_t kl = kBandLower, kv = kBandLower + kBandUpper;
  auto el = [&A](int32_t i, int32_t j) { return A.ab[static_cast<size_t>(j)][static_cast<size_t>(kv + i - j)]; };
  for (int32_t i = 0; i < n; ++i) B[i] *= A.rs[static_cast<size_t>(i)];
  for (int32_t j = 0; j < n; ++j) {
    const int32_t p = A.ipiv[static_cast<size_t>(j)];
    if (p != j) std::swap(B[j], B[p]);
    const int32_t km = std::min(kl, n - 1 - j);
    for (int32_t i = 1; i <= km; ++i) B[j + i] -= el(j + i, j) * B[j];
  }
  for (int32_t j = n - 1; j >= 0; --j) {
    B[j] /= el(j, j);
    const int32_t top = std::max(0, j - kv);
    for (int32_t i = top; i < j; ++i) B[i] -= el(i, j) * B[j];
  }
}

}  // namespace torva
