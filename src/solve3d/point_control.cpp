// Loads and displacements given at a point of the cap. The cap is rigid, so
// a displacement given at the point is a linear constraint on the six cap
// displacements at the origin; each constraint borders the group stiffness
// with one row and column, and its solution component is the force the
// point needs to impose it. A load given at the point is already in the
// load at the origin: its row is inert.
#include "solve3d/point_control.h"

#include <cmath>

namespace torva {
namespace {

// Displacement at the point P of the cap displacement u at the origin:
// u + theta x P.
void at_point(const double* u, const double* P, double* w) {
  w[0] = u[0] - u[5] * P[1] + u[4] * P[2];
  w[1] = u[1] - u[3] * P[2] + u[5] * P[0];
  w[2] = u[2] - u[4] * P[0] + u[3] * P[1];
  for (int32_t d = 3; d < 6; ++d) w[d] = u[d];
}


}  // namespace

namespace {

// The routines in space, for the degrees of freedom D of a model: vectors
// and flags hold D.n entries in D's order, SS is D.n x D.n and SE is
// 2 D.n x 2 D.n, column-major; the point P has three coordinates.
void sebld(double* SE, const double* SS, const double* P, const int32_t* FLAG, const CapDofs& D) {
  const int32_t n = D.n, ld = 2 * n;
  for (int32_t i = 0; i < ld * ld; ++i) SE[i] = 0.0;
  for (int32_t j = 0; j < n; ++j)
    for (int32_t i = 0; i < n; ++i) SE[i + ld * j] = SS[i + n * j];
  // Row d of the point's displacement: the coefficients of u in at_point.
  double c[6][6] = {};
  c[0][0] = 1.0, c[0][4] = P[2], c[0][5] = -P[1];
  c[1][1] = 1.0, c[1][3] = -P[2], c[1][5] = P[0];
  c[2][2] = 1.0, c[2][3] = P[1], c[2][4] = -P[0];
  c[3][3] = c[4][4] = c[5][5] = 1.0;
  for (int32_t d = 0; d < n; ++d) {
    const int32_t r = n + d;
    if (FLAG[d] != 0) {
      SE[r + ld * r] = 1.0;
      continue;
    }
    for (int32_t j = 0; j < n; ++j) SE[r + ld * j] = SE[j + ld * r] = c[D.d[d]][D.d[j]];
  }
}

// The displacement of the point of the model's U (in, D.n entries), W (out).
void point_disp(const double* U, const double* P, const CapDofs& D, double* W) {
  double u[6] = {}, w[6];
  for (int32_t i = 0; i < D.n; ++i) u[D.d[i]] = U[i];
  at_point(u, P, w);
  for (int32_t i = 0; i < D.n; ++i) W[i] = w[D.d[i]];
}

void serhs(double* B, double* T, const double* DFV, const double* RV, const double* PT, const double* DV,
           const double* P, const int32_t* FLAG, const CapDofs& D) {
  const int32_t n = D.n;
  double w[6];
  point_disp(DV, P, D, w);
  for (int32_t i = 0; i < n; ++i) {
    B[i] = DFV[i];
    T[i] = RV[i];
    T[n + i] = FLAG[i] == 0 ? PT[i] : 0.0;
    B[n + i] = FLAG[i] == 0 ? PT[i] - w[i] : 0.0;
  }
}

void ssclip(double* SS, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const double h = 0.5 * std::fabs(SS[i + n * i]);
    for (int32_t j = 0; j < n; ++j) {
      if (j == i || !(std::fabs(SS[i + n * j]) > h)) continue;
      SS[i + n * j] = SS[j + n * i] = std::copysign(h, SS[i + n * j]);
    }
  }
}

void pt2org(const double* DV, double* F, const double* P, double* WP, double* FP, const double* FG,
            const int32_t* FLAG, int32_t& KPT, const CapDofs& D) {
  KPT = 0;
  if (P[0] == 0.0 && P[1] == 0.0 && P[2] == 0.0) return;
  point_disp(DV, P, D, WP);
  double f[6] = {};
  for (int32_t i = 0; i < D.n; ++i) f[D.d[i]] = F[i];
  // Moments about the point: M - P x F.
  const double m[3] = {f[3] - P[1] * f[2] + P[2] * f[1], f[4] - P[2] * f[0] + P[0] * f[2],
                       f[5] - P[0] * f[1] + P[1] * f[0]};
  for (int32_t i = 0; i < D.n; ++i) {
    const int32_t d = D.d[i];
    FP[i] = FLAG[i] == 1 ? FG[i] : d < 3 ? F[i] : m[d - 3];
    if (d < 3 && FLAG[i] == 1) F[i] = FG[i];
  }
  KPT = 1;
}

// F (in-out, six): its moments M taken about the point P (sign -1: M - P x F)
// or back at the origin (sign +1: M + P x F).
void shift_moments(double* F, const double* P, double sign) {
  F[3] += sign * (P[1] * F[2] - P[2] * F[1]);
  F[4] += sign * (P[2] * F[0] - P[0] * F[2]);
  F[5] += sign * (P[0] * F[1] - P[1] * F[0]);
}

void ptload(const double* R, const double* G, const double* P, const int32_t* FLAG, double* PL, const CapDofs& D) {
  double f[6] = {}, g[6] = {};
  int32_t given[6] = {};
  for (int32_t i = 0; i < D.n; ++i) {
    f[D.d[i]] = R[i];
    g[D.d[i]] = FLAG[i] == 1 ? G[i] : 0.0;
    given[D.d[i]] = FLAG[i] == 1;
  }
  shift_moments(f, P, -1.0);
  shift_moments(g, P, -1.0);
  double l[6];
  for (int32_t k = 0; k < 6; ++k) l[k] = given[k] ? g[k] : f[k];
  shift_moments(l, P, 1.0);
  for (int32_t i = 0; i < D.n; ++i) PL[i] = l[D.d[i]];
}

// A given displacement is met within a millionth of itself (the digits
// its report prints) or, given as nothing or nearly so, within kHeldLength
// (a rotation within that over the reach): far below any movement an
// engineer prescribes, far above the rounding of the point's displacement
// of a state within 1E5 in of rest. A state run far off (a settlement of
// 1E32 in past the piles' bearing) carries the constraints only to its own
// rounding, and the point's printed movement along them is no longer the
// one given.
constexpr double kMetShare = 1.0e-6;
constexpr double kHeldLength = 1.0e-10;

bool ptmet(const double* U, const double* PT, const double* P, const int32_t* FLAG, double len, double reach,
           const CapDofs& D) {
  double w[6];
  point_disp(U, P, D, w);
  for (int32_t i = 0; i < D.n; ++i) {
    if (FLAG[i] != 0) continue;
    const double floor = D.d[i] < 3 ? len * kHeldLength : len * kHeldLength / reach;
    if (!(std::fabs(w[i] - PT[i]) <= kMetShare * std::fabs(PT[i]) + floor)) return false;
  }
  return true;
}

void sgnchr(const int32_t* FLAG, char* CL, char* CD, int32_t n) {
  for (int32_t d = 0; d < n; ++d) {
    CL[d] = FLAG[d] != 0 ? '*' : ' ';
    CD[d] = FLAG[d] != 0 ? ' ' : '*';
  }
}

}  // namespace

void SEBLD(double* SE, const double* SS, const double* P, const int32_t* FLAG) {
  sebld(SE, SS, P, FLAG, kCapSpace);
}

void SERHS(double* B, double* T, const double* DFV, const double* RV, const double* PT,
           const double* DV, const double* P, const int32_t* FLAG) {
  serhs(B, T, DFV, RV, PT, DV, P, FLAG, kCapSpace);
}

void SSCLP3(double* SS) { ssclip(SS, 6); }

void PT2ORG(const double* DV, double* F, const double* P, double* WP, double* FP, const double* FG,
            const int32_t* FLAG, int32_t& KPT) {
  pt2org(DV, F, P, WP, FP, FG, FLAG, KPT, kCapSpace);
}

void SGNCHR(const int32_t* FLAG, char* CL, char* CD) { sgnchr(FLAG, CL, CD, 6); }

void SEBLD2(double* SE, const double* SS, const double* XY, const int32_t* KDF) {
  const double P[3] = {XY[0], XY[1], 0.0};
  sebld(SE, SS, P, KDF, kCapPlane);
}

void SERHS2(double* A, double* B, const double* R, const double* F, const double* D, const double* U,
            const double* XY, const int32_t* KDF) {
  const double P[3] = {XY[0], XY[1], 0.0};
  serhs(A, B, R, F, D, U, P, KDF, kCapPlane);
}

void SSCLP2(double* SS) { ssclip(SS, 3); }

void PT2PT2(const double* U, double* L, const double* XY, double* UP, double* LP, const double* S,
            const int32_t* KDF, int32_t& KP) {
  const double P[3] = {XY[0], XY[1], 0.0};
  pt2org(U, L, P, UP, LP, S, KDF, KP, kCapPlane);
}

void PTLOA3(const double* R, const double* G, const double* P, const int32_t* FLAG, double* PL) {
  ptload(R, G, P, FLAG, PL, kCapSpace);
}

void PTLOA2(const double* R, const double* G, const double* XY, const int32_t* KDF, double* PL) {
  const double P[3] = {XY[0], XY[1], 0.0};
  ptload(R, G, P, KDF, PL, kCapPlane);
}

void SGNCH2(const int32_t* KDF, char* C1, char* C2) { sgnchr(KDF, C1, C2, 3); }

bool PTMET3(const double* U, const double* PT, const double* P, const int32_t* FLAG, double LEN, double REACH) {
  return ptmet(U, PT, P, FLAG, LEN, REACH, kCapSpace);
}

bool PTMET2(const double* U, const double* PT, const double* XY, const int32_t* KDF, double LEN, double REACH) {
  const double P[3] = {XY[0], XY[1], 0.0};
  return ptmet(U, PT, P, KDF, LEN, REACH, kCapPlane);
}

}  // namespace torva
