// The embedded pile cap in the plane: the same rigid member and the same
// passive force as in space, restricted to the vertical, the horizontal
// and the rotation in the plane.
#include "solve2d/cap2d.h"

#include <cmath>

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

namespace {

// The member NPILES+1 at the cap displacement U: T carries member-axes
// forces (axial, lateral, moment) to the origin as it does a pile row's;
// its transpose A carries U to the member's head, u. The member's own word
// st (out) of its layout.
void member_head(const double* U, double* T, double* A, double* u, int32_t& st) {
  ROWTRN(NPILES + 1, T, A);
  MATV3B(u, A, U, 1);
  st = 0;
  NODECP(st);
}

// A code of the member's own word into the caller's: one already there
// survives. True when there was none.
bool member_ok(int32_t st, int32_t& ISTAT) {
  if (st != 0 && ISTAT == 0) ISTAT = st;
  return st == 0;
}

}  // namespace

void CAPPP2(double* F, const double* U, int32_t& ISTAT) {
  for (int32_t k = 0; k < 3; ++k) F[k] = 0.0;
  const int32_t m = NPILES + 1;
  double T[9], A[9], u[3];
  int32_t st;
  member_head(U, T, A, u, st);
  double V = 0.0, M = 0.0;
  if (st == 0) LLPCP2(u[1], u[2], V, M, st);
  if (!member_ok(st, ISTAT)) return;
  const double f[3] = {0.0, V * NOPILE(m), M * NOPILE(m)};
  MATV3B(F, T, f, 1);
}

void CAPMV2(const double* U) {
  if (KCAPOP == 1 && KCPLAT == 0) CPPASK = std::fabs(U[1]);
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
void passive_tangent(const CapPlane& C, double* K, const double* U) {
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
    K[1 + 3] -= C.P / band;
    K[2 + 3] += C.M / band;
  }
  CPPASK = std::fabs(U[1]);
}

}  // namespace

void CAPKP2(const CapPlane& C, double* K, const double* U, int32_t& ISTAT) {
  for (int32_t k = 0; k < 9; ++k) K[k] = 0.0;
  if (C.model == 0) return;
  if (C.model == 1) {
    passive_tangent(C, K, U);
    return;
  }
  // The member's own linearisation, as the space road takes it, carried
  // through the row's transformations: F = T c (0, V, M)(A U). A
  // difference over the correction's step would straddle rest, and the
  // kink of the springs there, whenever the member moves less than it.
  double T[9], A[9], u[3];
  int32_t st;
  member_head(U, T, A, u, st);
  double Q[4], J[16];
  if (st == 0) CAPRSK(CapDeflection::kSigned, u[1], u[2], 0.0, 0.0, Q, J, st);
  if (!member_ok(st, ISTAT)) return;
  // Rows (axial, lateral, moment) of the member's force, columns its head's
  // (axial, lateral, rotation): V = Q1 and M = Q3 change with y and tz.
  const double c = NOPILE(NPILES + 1);
  const double jm[9] = {0.0, 0.0, 0.0, 0.0, c * J[0], c * J[2], 0.0, c * J[4], c * J[6]};
  double b[9];
  MATV3B(b, jm, A, 3);
  MATV3B(K, T, b, 3);
}

bool HEDCT2(double* DU, const double* U) {
  const int32_t n = NPILES;
  if (n <= 0) return false;
  double m = 0.0, d = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    double T[9], A[9];
    ROWTRN(i, T, A);
    for (int32_t j = 0; j < 3; ++j) {
      m += A[1 + 3 * j] * U[j];
      d += A[1 + 3 * j] * DU[j];
    }
  }
  m /= n;
  d /= n;
  double a = 1.0;
  if (!HEDFAC(&m, &d, &U[1], 1, a)) return false;
  for (int32_t i = 0; i < 3; ++i) DU[i] *= a;
  return true;
}

}  // namespace torva
