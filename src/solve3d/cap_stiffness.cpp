// Tangent stiffness of the embedded cap's own resistance. The passive force
// is differenced centrally about the current cap displacement: it jumps at
// zero movement and follows the piles' ultimate resistances. The cap member
// on p-y springs takes the linearisation of its own springs.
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

using CapForce = void (*)(double* F, const double* U, int32_t& ISTAT);

// K(i, j) = (G(U + d e_j) - G(U - d e_j))_i / (2 d), the plus states of
// the six components first, each component set back before the next.
void central_difference(CapForce force, double* K, const double* U, const double* DU,
                        int32_t ITER, int32_t KFULL, int32_t& ISTAT) {
  double h = IUNITS == 2 ? kStepSI : kStepUS;
  double hr = kStepRot;
  CDSTEP(DU, h, hr, KFULL, ITER);
  double w[6], gp[6][6], gm[6][6];
  for (int32_t k = 0; k < 6; ++k) w[k] = U[k];
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t j = 0; j < 6; ++j) {
      const double d = j < 3 ? h : hr;
      w[j] = side == 0 ? U[j] + d : U[j] - d;
      force(side == 0 ? gp[j] : gm[j], w, ISTAT);
      w[j] = U[j];
    }
  for (int32_t j = 0; j < 6; ++j) {
    const double d = j < 3 ? h : hr;
    for (int32_t i = 0; i < 6; ++i) K[i + 6 * j] = (gp[j][i] - gm[j][i]) / d * 0.5;
  }
}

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

// The passive force depends on the piles' state through their ultimate
// resistances: each perturbed state has its own force pass (inside CAPPAS).
void CAPKFD(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT) {
  central_difference(CAPPAS, K, U, DU, ITER, KFULL, ISTAT);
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
