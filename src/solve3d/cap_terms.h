// Terms the cap-equilibrium iteration adds to the piles' own: the p- and
// y-multipliers for the direction the cap moves, the stiffness term of
// those direction-dependent factors, and the lateral resistance of an
// embedded pile cap (passive force, or the cap as a pseudo-pile).
#pragma once

#include <cstdint>

namespace torva {

// PFDIR: PFAC, YFAC of every pile := the closely-spaced factors for the
// direction of movement, from the cap displacement DV or the load PLOAD
// (in, six each), iteration K and the pure-torsion flag IPT (in); with
// KPMULT 1 or 3 the factors along Y and Z are estimated again first. The
// same routine sets the factors of every perturbed state of CAPKPT.
// Nothing when KPMULT <= 0. No status.
void PFDIR(const double* DV, const double* PLOAD, const int32_t& K, const int32_t& IPT);

// CAPKPT: TERM (out, 6 x 6) the tangent of the whole group force at DV
// (in) with the factors following the direction of every perturbed state:
// it takes the place of the piles' own tangent. DDV (in) the last
// increment, FV (in) the load of the step; K, KFULL, IPT (in) as for the
// passes. ISTAT (in-out): a code of a force pass ends the call.
void CAPKPT(double* TERM, const double* DV, const double* DDV, const double* FV, const int32_t& K,
            const int32_t& KFULL, const int32_t& IPT, int32_t& ISTAT);

// CAPPAS / CAPPPF: F (out, six) the force of the embedded cap on itself at
// the origin for the cap displacement U (in): passive resistance, or the
// cap as a pseudo-pile on p-y springs. ISTAT (in-out).
void CAPPAS(double* F, const double* U, int32_t& ISTAT);
void CAPPPF(double* F, const double* U, int32_t& ISTAT);

// CAPKFD / CAPKNP: K (out, 6 x 6) the tangent of CAPPAS / CAPPPF at U by
// central differences; DU, ITER, KFULL (in) size the steps. ISTAT (in-out).
void CAPKFD(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT);
void CAPKNP(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT);

}  // namespace torva
