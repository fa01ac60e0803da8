// Tangent stiffness of the embedded cap's own resistance: the passive
// force's derivative from its closed form and the piles' resistance slopes
// (a difference over the rest step only at rest, where it jumps); the cap
// member on p-y springs takes the linearisation of its own springs.
#include <cmath>

#include "base/sp.h"
#include "run/tables_options.h"
#include "solve3d/cap_terms.h"

namespace torva {

namespace {

// Base steps: 1.0E-7 in (its metric equivalent in SI) and 1.0E-11 rad,
// formed from single-precision constants.
const double kStepUS = sp(1.0e-7f);
const double kStepSI = sp(1.0e-7f) * sp(0.0254f);
const double kStepRot = sp(1.0e-7f) * sp(1.0e-4f);
const double kScaleTrans = sp(1.0e-4f);
const double kScaleRot = sp(0.01f);
// A correction this many steps long keeps the step.
constexpr double kStepsPerCorrection = 100.0;

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void CDSTEP(const double* DU, double& H, double& HR, const int32_t& KFULL, const int32_t& ITER) {
  if (KFULL == 1) return;
  // The first corrections of a step are large: the force is differenced
  // finely there, and afterwards whenever the correction is near the step.
  if (ITER <= 2) {
    H *= kScaleTrans;
    return;
  }
  if (kStepsPerCorrection * H > norm3(DU)) H *= kScaleTrans;
  if (kStepsPerCorrection * HR > norm3(DU + 3)) HR *= kScaleRot;
}

// The passive force is closed-form in the cap's movement and the piles'
// resistances at it: its tangent is formed from that form and the piles'
// slopes, not from force passes at steps below the piles' closure. The step
// marks the kinks of the split by direction; at rest, where no derivative
// exists, the force is differenced over the rest step with the resistances
// the piles' curves give there.
void CAPKFD(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT) {
  (void)ISTAT;
  double h = IUNITS == 2 ? kStepSI : kStepUS;
  double hr = kStepRot;
  CDSTEP(DU, h, hr, KFULL, ITER);
  PASTAN(K, U, h);
}

// The member's springs are the p-y curves at its nodes: its tangent is
// their linearisation, as the piles' is, not a difference of whole member
// passes at steps near the closure of what they difference.
void CAPKNP(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT) {
  (void)DU;
  (void)ITER;
  (void)KFULL;
  CAPPPK(K, U, ISTAT);
}

}  // namespace torva
