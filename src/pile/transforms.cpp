// Pile transformation and the 6 x 6 batch product.
#include "pile/transforms.h"

#include <cmath>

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
