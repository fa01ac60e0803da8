// Dense kernels of the cap solution: 12 x 12 product, Gauss-Jordan inverse,
// norms and maxima of cap vectors.
#include "capsolve/dense_kernels.h"

#include <cmath>
#include <utility>

namespace torva {

// Y must not share storage with X: each Y[i] is written while later rows still read all of X.
void MATV12(double* Y, const double* T, const double* X) {
  for (int32_t i = 0; i < 12; ++i) {
    double s = T[i] * X[0];
    for (int32_t j = 1; j < 12; ++j) s += T[i + 12 * j] * X[j];
    Y[i] = s;
  }
}

void GJINV(double* A, const int32_t& N, const int32_t& LDA, int32_t& ISTAT) {
  constexpr int32_t kMaxOrder = 50;
  ISTAT = 0;
  if (N < 1) return;
  if (N > kMaxOrder || LDA < N) {
    ISTAT = 1;
    return;
  }
  auto a = [&](int32_t i, int32_t j) -> double& { return A[(i - 1) + LDA * (j - 1)]; };
  // These arrays are 1-based, with index 0 unused; piv counts how often each column was pivoted,
  // and rowof and colof keep each step's row swap so it can be undone at the end.
  int32_t piv[kMaxOrder + 1] = {}, rowof[kMaxOrder + 1] = {}, colof[kMaxOrder + 1] = {};
  for (int32_t e = 1; e <= N; ++e) {
    // Full pivoting: the largest remaining magnitude, the last met among
    // equals. A NaN compares false everywhere and is never chosen; a
    // matrix with no usable entry leaves no pivot.
    double big = 0.0;
    int32_t irow = 0, icol = 0;
    for (int32_t j = 1; j <= N; ++j) {
      if (piv[j] == 1) continue;
      for (int32_t k = 1; k <= N; ++k) {
        // A column pivoted twice means the matrix cannot be inverted.
        if (piv[k] > 1) {
          ISTAT = 1;
          return;
        }
        if (piv[k] == 0 && std::fabs(a(j, k)) >= big) {
          big = std::fabs(a(j, k));
          irow = j;
          icol = k;
        }
      }
    }
    if (icol == 0) {
      ISTAT = 1;
      return;
    }
    ++piv[icol];
    // The row swap brings the chosen pivot onto the diagonal at (icol, icol).
    if (irow != icol)
      for (int32_t l = 1; l <= N; ++l) std::swap(a(irow, l), a(icol, l));
    rowof[e] = irow;
    colof[e] = icol;
    const double p = a(icol, icol);
    if (p == 0.0 || !std::isfinite(p)) {
      ISTAT = 1;
      return;
    }
    const double q = 1.0 / p;
    // Setting the pivot to 1 before the row is scaled leaves q in its place, the inverse's entry,
    // so the inverse builds inside A.
    a(icol, icol) = 1.0;
    for (int32_t l = 1; l <= N; ++l) a(icol, l) *= q;
    for (int32_t ll = 1; ll <= N; ++ll) {
      if (ll == icol) continue;
      const double d = a(ll, icol);
      // Zeroing this entry before the subtraction leaves -q*d there, the inverse's entry, as for
      // the pivot above.
      a(ll, icol) = 0.0;
      for (int32_t l = 1; l <= N; ++l) a(ll, l) -= a(icol, l) * d;
    }
  }
  // The column swaps undo the row swaps in reverse order, returning the inverse to the original
  // order of the unknowns.
  for (int32_t e = N; e >= 1; --e)
    if (rowof[e] != colof[e])
      for (int32_t k = 1; k <= N; ++k) std::swap(a(k, rowof[e]), a(k, colof[e]));
}

void VNORM6(const double* V, double& D, double& R) {
  D = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
  R = std::sqrt(V[3] * V[3] + V[4] * V[4] + V[5] * V[5]);
}

void VMAXA6(const double* V, double& D, double& R) {
  D = std::fmax(std::fmax(std::fabs(V[0]), std::fabs(V[1])), std::fabs(V[2]));
  R = std::fmax(std::fmax(std::fabs(V[3]), std::fabs(V[4])), std::fabs(V[5]));
}

void VNORM3(const double* V, double& D, double& R) {
  D = std::sqrt(V[0] * V[0] + V[1] * V[1]);
  R = std::fabs(V[2]);
}

void VMAXA3(const double* V, double& D, double& R) {
  D = std::fmax(std::fabs(V[0]), std::fabs(V[1]));
  R = std::fabs(V[2]);
}

void VNEG6(const double* X, double* Y) {
  for (int32_t i = 0; i < 6; ++i) Y[i] = -X[i];
}

void CAPSYM(double* SS, int32_t N) {
  for (int32_t i = 0; i < N; ++i)
    for (int32_t j = 0; j < i; ++j) SS[i + N * j] = SS[j + N * i] = 0.5 * (SS[i + N * j] + SS[j + N * i]);
}

}  // namespace torva
