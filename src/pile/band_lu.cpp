// Banded LU with threshold pivoting: column by column, the diagonal kept as
// pivot unless a sub-diagonal outweighs it tenfold, rows then interchanged
// inside the band, the upper factor widened by the sub-diagonal count to
// hold the fill-in of the interchanges; the updates and solves run over the
// non-zeros each row and column actually holds.
#include "pile/band_lu.h"

#include <algorithm>
#include <cmath>

namespace torva {
namespace {
// Rows either side of the diagonal that the pile's own rows reach (the
// beam's five-point stencil over the two directions interleaved): the
// factor and the solve run fixed-length loops where no more is held.
constexpr int32_t kFast = kBandUpper;
}  // namespace

void BandMatrix::clear(int32_t size) {
  n = size;
  const int32_t known = std::min(n, clean);
  for (int32_t j = 0; j < known; ++j) {
    auto& c = ab[static_cast<size_t>(j)];
    std::fill(c.begin() + kBandLower, c.end(), 0.0);
  }
  for (int32_t j = known; j < n; ++j) ab[static_cast<size_t>(j)].fill(0.0);
  clean = std::max(clean, n);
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
  // The diagonal is kept as pivot while it is at least this part of the
  // largest entry below it: the beam-column rows with their soil block are
  // diagonally dominant (symmetric positive definite but for the boundary
  // rows), and need no interchange; a row swapped in only where the diagonal
  // has lost its weight (P-delta, softening soil, the tip's rows) bounds the
  // multipliers by 1 / kKeepDiagonal, so the factors stay as accurate as
  // with partial pivoting, and the band grows no wider than it must.
  constexpr double kKeepDiagonal = 0.1;
  // Row sizes and scaling by columns, where the band is contiguous.
  for (int32_t i = 0; i < n; ++i) A.rs[static_cast<size_t>(i)] = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t lo = std::max(0, j - ku), hi = std::min(n - 1, j + kl);
    const double* a = &el(lo, j);
    double* r = &A.rs[static_cast<size_t>(lo)];
    for (int32_t k = 0; k <= hi - lo; ++k) r[k] = std::max(r[k], std::fabs(a[k]));
  }
  for (int32_t i = 0; i < n; ++i) {
    double& r = A.rs[static_cast<size_t>(i)];
    r = r > 0.0 && std::isfinite(r) ? 1.0 / r : 1.0;
  }
  // With the scaled columns, their largest entry and the last row holding a
  // non-zero (the lower factor's extent, which interchanges and fill widen
  // only where they occur); every row's upper extent starts at the band's.
  for (int32_t j = 0; j < n; ++j) {
    const int32_t lo = std::max(0, j - ku), hi = std::min(n - 1, j + kl);
    double* a = &el(lo, j);
    const double* r = &A.rs[static_cast<size_t>(lo)];
    double m = 0.0;
    for (int32_t k = 0; k <= hi - lo; ++k) {
      a[k] *= r[k];
      m = std::max(m, std::fabs(a[k]));
    }
    int32_t low = hi;
    while (low > j && a[low - lo] == 0.0) --low;
    A.cmax[static_cast<size_t>(j)] = m;
    A.low[static_cast<size_t>(j)] = low;
    A.last[static_cast<size_t>(j)] = std::min(n - 1, j + ku);
  }
  A.top = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t km = A.low[static_cast<size_t>(j)] - j;
    int32_t p = 0;
    double big = 0.0;
    for (int32_t i = 1; i <= km; ++i)
      if (std::fabs(el(j + i, j)) > big) {
        big = std::fabs(el(j + i, j));
        p = i;
      }
    const double diag = std::fabs(el(j, j));
    if (diag >= kKeepDiagonal * big) {
      p = 0;
      big = diag;
    }
    A.ipiv[static_cast<size_t>(j)] = j + p;
    if (!(big > kPivotTol * A.cmax[static_cast<size_t>(j)]) || !std::isfinite(big)) {
      INFO = j + 1;
      return;
    }
    if (p != 0) {
      // The interchange may fill rows above the band in any column.
      A.clean = 0;
      const size_t a = static_cast<size_t>(j), b = static_cast<size_t>(j + p);
      const int32_t ju = std::max(A.last[a], A.last[b]);
      for (int32_t c = j; c <= ju; ++c) {
        std::swap(el(j, c), el(j + p, c));
        if (c > j && el(j + p, c) != 0.0) A.low[static_cast<size_t>(c)] = std::max(A.low[static_cast<size_t>(c)], j + p);
      }
      std::swap(A.last[a], A.last[b]);
    }
    const int32_t ju = A.last[static_cast<size_t>(j)];
    A.top = std::max(A.top, ju - j);
    const double inv = 1.0 / el(j, j);
    A.dinv[static_cast<size_t>(j)] = inv;
    if (km <= kFast && ju - j <= kFast) {
      // The pile rows' own band, no fill: fixed-length updates over the
      // stored column (the entries below the column's last non-zero are
      // zero, and stay so).
      double* l = &el(j + 1, j);
      for (int32_t i = 0; i < kFast; ++i) l[i] *= inv;
      for (int32_t c = j + 1; c <= ju; ++c) {
        const double u = el(j, c);
        if (u == 0.0) continue;
        double* a = &el(j + 1, c);
        for (int32_t i = 0; i < kFast; ++i) a[i] -= l[i] * u;
        int32_t& low = A.low[static_cast<size_t>(c)];
        low = std::max(low, j + km);
      }
    } else {
      for (int32_t i = 1; i <= km; ++i) el(j + i, j) *= inv;
      for (int32_t c = j + 1; c <= ju; ++c) {
        const double u = el(j, c);
        if (u == 0.0) continue;
        for (int32_t i = 1; i <= km; ++i) el(j + i, c) -= el(j + i, j) * u;
        int32_t& low = A.low[static_cast<size_t>(c)];
        low = std::max(low, j + km);
      }
    }
    for (int32_t i = 1; i <= km; ++i) {
      int32_t& last = A.last[static_cast<size_t>(j + i)];
      if (el(j + i, j) != 0.0) last = std::max(last, ju);
    }
  }
}

void BNDSV(const BandMatrix& A, double* B) {
  const int32_t n = A.n;
  constexpr int32_t kv = kBandLower + kBandUpper;
  auto el = [&A](int32_t i, int32_t j) -> const double& {
    return A.ab[static_cast<size_t>(j)][static_cast<size_t>(kv + i - j)];
  };
  for (int32_t i = 0; i < n; ++i) B[i] *= A.rs[static_cast<size_t>(i)];
  for (int32_t j = 0; j < n; ++j) {
    const int32_t p = A.ipiv[static_cast<size_t>(j)];
    if (p != j) std::swap(B[j], B[p]);
    const int32_t low = A.low[static_cast<size_t>(j)];
    if (low <= j + kFast && j + kFast < n) {
      const double* l = &el(j + 1, j);
      const double b = B[j];
      for (int32_t i = 0; i < kFast; ++i) B[j + 1 + i] -= l[i] * b;
    } else {
      for (int32_t i = j + 1; i <= low; ++i) B[i] -= el(i, j) * B[j];
    }
  }
  for (int32_t j = n - 1; j >= 0; --j) {
    // By the pivot's reciprocal: a division would lie on the recurrence's
    // path at every unknown.
    B[j] *= A.dinv[static_cast<size_t>(j)];
    if (A.top <= kFast && j >= kFast) {
      const double* u = &el(j - kFast, j);
      const double b = B[j];
      for (int32_t i = 0; i < kFast; ++i) B[j - kFast + i] -= u[i] * b;
    } else {
      const int32_t top = std::max(0, j - A.top);
      for (int32_t i = top; i < j; ++i) B[i] -= el(i, j) * B[j];
    }
  }
}

}  // namespace torva
