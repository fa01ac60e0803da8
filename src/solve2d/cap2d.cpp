// The embedded pile cap in the plane: the same rigid member and the same
// passive force as in space, restricted to the vertical, the horizontal
// and the rotation in the plane.
#include "solve2d/cap2d.h"

#include <cmath>

#include "analysis/linear_pile.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/cap_member.h"
#include "solve3d/cap_terms.h"
#include "solve3d/solution_state.h"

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
  // T = A R carries member-axes forces (axial, lateral, moment) to the
  // origin; its transpose carries the cap displacement to the member head.
  double A[9], R[9], AT[9], RT[9], T[9];
  PTRAN2(m, A, R, AT, RT);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int32_t l = 0; l < 3; ++l) s += A[i + 3 * l] * R[l + 3 * j];
      T[i + 3 * j] = s;
    }
  double u[3];
  for (int32_t j = 0; j < 3; ++j) u[j] = T[0 + 3 * j] * U[0] + T[1 + 3 * j] * U[1] + T[2 + 3 * j] * U[2];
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
  for (int32_t i = 0; i < 3; ++i) F[i] = T[i] * f[0] + T[i + 3] * f[1] + T[i + 6] * f[2];
}

void CAPBG2(CapPlane& C, const double* U) {
  C = CapPlane{};
  if (KCAPOP <= 0) return;
  if (KCPLAT == 0) {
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

}  // namespace torva
