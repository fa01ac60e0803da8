// Passive earth resistance on the face of an embedded pile cap: a resultant
// of a soil resistance that grows linearly with depth over the embedded
// part of the cap, mobilised in full as soon as the cap moves laterally and
// directed against the movement.
#include <cmath>

#include "base/sp.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/cap_terms.h"
#include "solve3d/point3d.h"
#include "solve3d/solution_state.h"
#include "solve3d/solve3d.h"

namespace torva {

double PASMEN = 0.0;
double CPPASF = 0.0;

namespace {

// A mean ground line less than this above the pile heads leaves the cap
// unembedded; a lateral movement below the second size is none.
const double kEmbedded = sp(-1.0e-6f);
const double kMoving = sp(1.0e-14f);

}  // namespace

void CAPMOV(const double* U) { CPPASK = std::sqrt(U[1] * U[1] + U[2] * U[2]); }

void PASRES(double& P, double& M) {
  const int32_t n = NPILES;
  double sg = 0.0, sp_ = 0.0, x0 = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    sg += XGS(i);
    sp_ += PUGS(i);
    if (i == 1 || CORX(i) < x0) x0 = CORX(i);
  }
  PASMEN = n > 0 ? sg / n : 0.0;
  CPPASF = n > 0 ? sp_ / n : 0.0;

  // XGS is left as the ground line's distance below each pile head: a
  // negative mean is a ground above the cap's bottom. The resistance is 0 at
  // the ground and CPPASF at the cap's bottom; q is its value at the cap's
  // top when the ground lies above the whole cap.
  P = M = 0.0;
  if (PASMEN < kEmbedded) {
    const double a = std::fabs(PASMEN);
    const double T = CAPTK;
    double d = a, q = 0.0;
    if (a > T) {
      d = T;
      q = (a - T) * CPPASF / a;
    }
    P = (CPPASF + q) * 0.5 * d;
    // Moment of the uniform part q d at d/2 and the triangular part at d/3
    // above the cap's bottom X0, about the origin: arms (height - X0).
    M = ((0.5 * d - x0) * q + 0.5 * (CPPASF - q) * (d / 3.0 - x0)) * d;
  }
}

void PASDIR(double* F, const double* U, const double& P, const double& M) {
  for (int32_t k = 0; k < 6; ++k) F[k] = 0.0;
  CAPMOV(U);
  if (!(std::fabs(CPPASK) > kMoving)) return;
  // Shares of Y and Z by the absolute components, the force against each.
  const double f = std::fabs(U[1]) / (std::fabs(U[2]) + std::fabs(U[1]));
  const double sy = U[1] >= 0.0 ? -1.0 : 1.0;
  const double sz = U[2] >= 0.0 ? -1.0 : 1.0;
  F[1] = P * f * sy;
  F[5] = -(M * f) * sy;
  F[2] = P * (1.0 - f) * sz;
  F[4] = (1.0 - f) * M * sz;
}

void PASFRC(double* F, const double* U) {
  double P = 0.0, M = 0.0;
  PASRES(P, M);
  PASDIR(F, U, P, M);
}

void CAPPAS(double* F, const double* U, int32_t& ISTAT) {
  // The piles' cap pass reads the cap's movement of this displacement.
  CAPMOV(U);
  double piles[6];
  FVEC(piles, U, ISTAT, anl_force());
  PASFRC(F, U);
}

}  // namespace torva
