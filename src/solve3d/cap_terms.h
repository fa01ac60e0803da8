// Terms the cap-equilibrium iteration adds to the piles' own: the p- and
// y-multipliers for the direction the cap moves, the stiffness term of
// those direction-dependent factors, and the lateral resistance of an
// embedded pile cap (passive force, or the cap as a pseudo-pile).
#pragma once

#include <cstdint>

namespace torva {

// PFDIR: PFAC, YFAC of every pile := the closely-spaced factors for the
// direction of movement, from the cap displacement DV or the load PLOAD
// (in, six each), iteration K and the pure-torsion flag IPT (in). No status.
void PFDIR(const double* DV, const double* PLOAD, const int32_t& K, const int32_t& IPT);

// CAPKPT: TERM (out, 6 x 6) the stiffness added by factors that follow the
// direction of movement, at DV with the last increment DDV and the load FV
// (in); K, KFULL, IPT (in) as for the passes. ISTAT (in-out).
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
