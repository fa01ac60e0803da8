// Pile transformation and the 6 x 6 batch product.
#include "pile/kernels.h"

#include <cmath>
#include <utility>

#include "run/tables.h"

namespace torva {
namespace {

// Element (i, j), 1-based, of a 6 x 6 column-major matrix.
inline double& at(double* M, int32_t i, int32_t j) { return M[(i - 1) + 6 * (j - 1)]; }

}  // namespace

void PTRAN3(const int32_t& ip, double* TFORCE, double* TDISPL, double* ROTPG, double* ROTGP) {
  for (int32_t k = 0; k < 36; ++k) TFORCE[k] = TDISPL[k] = ROTPG[k] = ROTGP[k] = 0.0;
  const double sa = std::sin(ALPHA(ip)), ca = std::cos(ALPHA(ip));
  const double sb = std::sin(BETA(ip)), cb = std::cos(BETA(ip));
  const double st = std::sin(THETA(ip)), ct = std::cos(THETA(ip));
  // Columns: the pile axis (positive toward the tip) and the two lateral
  // axes of its cross-section, in global components. Turning the pile down
  // from the horizontal by BETA, about X by ALPHA and its section by THETA.
  const double R[3][3] = {
      {sb, -cb * ct, cb * st},
      {ca * cb, ca * sb * ct - sa * st, -ca * sb * st - sa * ct},
      {sa * cb, sa * sb * ct + ca * st, ca * ct - sa * sb * st},
  };
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j)
      for (int32_t o : {0, 3}) {
        at(ROTPG, i + o, j + o) = R[i - 1][j - 1];
        at(ROTGP, j + o, i + o) = R[i - 1][j - 1];
      }
  const double X = CORX(ip), Y = CORY(ip), Z = CORZ(ip);
  for (int32_t i = 1; i <= 6; ++i) at(TFORCE, i, i) = at(TDISPL, i, i) = 1.0;
  // Moments at the origin gain r x F; head translations gain theta x r.
  const double cross[3][3] = {{0.0, -Z, Y}, {Z, 0.0, -X}, {-Y, X, 0.0}};
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) {
      at(TFORCE, i + 3, j) = cross[i - 1][j - 1];
      at(TDISPL, j, i + 3) = cross[i - 1][j - 1];
    }
}

void PTRAN2(const int32_t& ip, double* F, double* R, double* FT, double* RT) {
  const double c = std::cos(BATANG(ip)), sn = std::sin(BATANG(ip));
  const double f[9] = {1.0, 0.0, -YHEAD(ip), 0.0, 1.0, XHEAD(ip), 0.0, 0.0, 1.0};
  const double r[9] = {c, sn, 0.0, -sn, c, 0.0, 0.0, 0.0, 1.0};
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      F[i + 3 * j] = f[i + 3 * j];
      R[i + 3 * j] = r[i + 3 * j];
      FT[i + 3 * j] = f[j + 3 * i];
      RT[i + 3 * j] = r[j + 3 * i];
    }
}

namespace {

// Y(:, r) := T X(:, r) for r = 1..M, T n x n column-major (n <= 6). Each
// vector is read whole before its product is stored, so Y may be X.
void matv(int32_t n, double* Y, const double* T, const double* X, int32_t M) {
  for (int32_t r = 0; r < M; ++r) {
    double x[6];
    for (int32_t j = 0; j < n; ++j) x[j] = X[n * r + j];
    double* y = Y + n * r;
    for (int32_t i = 0; i < n; ++i) {
      double s = T[i] * x[0];
      for (int32_t j = 1; j < n; ++j) s += T[i + n * j] * x[j];
      y[i] = s;
    }
  }
}

}  // namespace

void MATV6(double* Y, const double* T, const double* X, const int32_t& M) { matv(6, Y, T, X, M); }

void MATV3B(double* Y, const double* T, const double* X, const int32_t& N) { matv(3, Y, T, X, N); }

}  // namespace torva

namespace torva {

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
    a(icol, icol) = 1.0;
    for (int32_t l = 1; l <= N; ++l) a(icol, l) *= q;
    for (int32_t ll = 1; ll <= N; ++ll) {
      if (ll == icol) continue;
      const double d = a(ll, icol);
      a(ll, icol) = 0.0;
      for (int32_t l = 1; l <= N; ++l) a(ll, l) -= a(icol, l) * d;
    }
  }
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

}  // namespace torva
