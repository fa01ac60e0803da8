// The embedded pile cap in the plane: the same rigid member and the same
// passive force as in space, restricted to the vertical, the horizontal
// and the rotation in the plane.
#include "solve2d/cap2d.h"

#include <cmath>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "pile/transforms.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve2d/force_pass2d.h"
#include "solve3d/cap_member.h"
#include "solve3d/cap_terms.h"
#include "state/pile_pass_words.h"

namespace torva {

namespace {

// Positions of the plane's three among the six of space.
constexpr int32_t kPlane[3] = {0, 1, 5};

}  // namespace

void LLPCP2(const double& YH, const double& TH, double& V, double& M, int32_t& ISTAT) {
  double Q[4];
  int32_t st = 0;
  CAPRSP(CapDeflection::kSigned, YH, TH, 0.0, 0.0, Q, st);
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  V = Q[0];
  M = Q[2];
}

void CAPPP2(double* F, const double* U, int32_t& ISTAT) {
  for (int32_t k = 0; k < 3; ++k) F[k] = 0.0;
  const int32_t m = NPILES + 1;
  // T carries member-axes forces (axial, lateral, moment) to the origin as
  // it does a pile row's; its transpose A carries the cap displacement to
  // the member's head.
  double T[9], A[9], u[3];
  ROWTRN(m, T, A);
  MATV3B(u, A, U, 1);
  // The member's own word: a code already in the caller's survives.
  int32_t st = 0;
  NODECP(st);
  double V = 0.0, M = 0.0;
  if (st == 0) LLPCP2(u[1], u[2], V, M, st);
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  const double f[3] = {0.0, V * NOPILE(m), M * NOPILE(m)};
  MATV3B(F, T, f, 1);
}

void CAPBG2(CapPlane& C, const double* U) {
  C = CapPlane{};
  if (KCAPOP <= 0) return;
  // The passive pressure is the cap option 1's; option 2 gives the cap
  // equivalent springs of its own, and with no member the cap adds nothing.
  if (KCPLAT == 0 && KCAPOP == 1) {
    C.model = 1;
    PASRES(C.P, C.M);
    CPPASK = std::fabs(U[1]);
  } else if (KCPLAT == 1) {
    C.model = 2;
  }
}

void CAPPV2(const CapPlane& C, double* PV, const double* U, int32_t& ISTAT) {
  for (int32_t k = 0; k < 3; ++k) PV[k] = 0.0;
  if (C.model == 2) {
    CAPPP2(PV, U, ISTAT);
  } else if (C.model == 1) {
    // The force of space for a movement in the plane; the passive force's
    // own CPPASK is |U2| then, as the iteration set it.
    double u[6] = {}, f[6];
    for (int32_t k = 0; k < 3; ++k) u[kPlane[k]] = U[k];
    PASDIR(f, u, C.P, C.M);
    for (int32_t k = 0; k < 3; ++k) PV[k] = f[kPlane[k]];
  }
}

namespace {

// The passive force's tangent in the plane, F2 = -P w s and F3 = M w s
// with s the sign of U2 and w its weight (1 beyond the rest band, |U2| /
// band within it). At rest, where it turns with the movement, the
// difference over the rest step with the mean resistance the piles'
// curves give there (PUGR); elsewhere the change of P and M with the mean
// resistance, which follows each row head's lateral deflection y = (A U)2
// along the slope DPUGH, and within the band the weight's change.
void passive_tangent(double* K, const double* U) {
  const int32_t n = NPILES;
  double dc[3] = {};
  for (int32_t i = 1; i <= n; ++i) {
    if (DPUGH(i) == 0.0) continue;
    double T[9], A[9], u[3];
    ROWTRN(i, T, A);
    MATV3B(u, A, U, 1);
    // A head at rest sits on the kink of its deflection: no slope.
    if (u[1] == 0.0) continue;
    const double s = u[1] > 0.0 ? 1.0 : -1.0;
    for (int32_t j = 0; j < 3; ++j) dc[j] += DPUGH(i) * s * A[1 + 3 * j];
  }
  if (n > 0)
    for (int32_t j = 0; j < 3; ++j) dc[j] /= n;
  double P1, M1;
  PASRSC(1.0, P1, M1);
  double u[6] = {}, K6[36] = {}, f1[6], m1[6];
  for (int32_t k = 0; k < 3; ++k) u[kPlane[k]] = U[k];
  if (U[1] == 0.0) {
    // At rest, where the force turns with the movement: the rest step's
    // difference.
    PASRDF(K6, u, 1);
    for (int32_t i = 0; i < 3; ++i) K[i + 3] = K6[kPlane[i] + 6];
    CPPASK = 0.0;
    return;
  }
  // The magnitudes' change: the force of unit P, and of unit M, at U.
  PASDIR(f1, u, 1.0, 0.0);
  PASDIR(m1, u, 0.0, 1.0);
  for (int32_t j = 0; j < 3; ++j) {
    K[1 + 3 * j] += f1[1] * P1 * dc[j];
    K[2 + 3 * j] += m1[5] * M1 * dc[j];
  }
  // Within the rest band the force rises with |U2| / band, on either side
  // against the movement.
  const double band = PASBND();
  if (!(std::fabs(U[1]) > band)) {
    double P, M;
    PASRES(P, M);
    K[1 + 3] -= P / band;
    K[2 + 3] += M / band;
  }
  CPPASK = std::fabs(U[1]);
}

}  // namespace

void CAPKP2(const CapPlane& C, double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT) {
  for (int32_t k = 0; k < 9; ++k) K[k] = 0.0;
  if (C.model == 0) return;
  if (C.model == 1) {
    passive_tangent(K, U);
    return;
  }
  // The steps of the space road's cap terms for the plane's correction.
  double du[6] = {};
  for (int32_t k = 0; k < 3; ++k) du[kPlane[k]] = DU[k];
  double h = IUNITS == 2 ? sp(1.0e-7f) * sp(0.0254f) : sp(1.0e-7f);
  double hr = sp(1.0e-7f) * sp(1.0e-4f);
  CDSTEP(du, h, hr, KFULL, ITER);
  double w[3] = {U[0], U[1], U[2]}, gp[3][3], gm[3][3];
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t j = 0; j < 3; ++j) {
      const double d = j < 2 ? h : hr;
      w[j] = side == 0 ? U[j] + d : U[j] - d;
      CAPPV2(C, side == 0 ? gp[j] : gm[j], w, ISTAT);
      w[j] = U[j];
    }
  for (int32_t j = 0; j < 3; ++j) {
    const double d = j < 2 ? h : hr;
    for (int32_t i = 0; i < 3; ++i) K[i + 3 * j] = (gp[j][i] - gm[j][i]) / d * 0.5;
  }
}

}  // namespace torva
