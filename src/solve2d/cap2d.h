// Terms the plane's cap iteration adds to the piles' own: the p- and
// y-multipliers for the direction the cap moves (PFDIR2), and the embedded
// pile cap's own lateral resistance in a two-dimensional analysis: the cap member on p-y springs (the member of the space model,
// its springs on the one signed deflection of the plane) or the passive
// force on its face, and the tangent of either.
// Cap vectors have three components at the origin: 1 vertical (X,
// downwards), 2 horizontal (Y), 3 rotation.
#pragma once

#include <cstdint>

namespace torva {

// PFDIR2: PFAC, YFAC of every pile row := the closely-spaced factors for
// the sense of the cap's horizontal movement U(2), or of the horizontal
// load H(2) at rest (in, three each). Nothing unless KPMULT is 1. No status.
void PFDIR2(const double* U, const double* H);

// LLPCP2: V, M (out) the lateral force and the moment about its head of the
// soil on the rigid cap member NPILES+1 for its head's lateral displacement
// YH and rotation TH (in, member axes); written only when the springs set
// no code. ISTAT (in-out): a code of the p-y lookups is merged in, one
// already there is kept.
void LLPCP2(const double& YH, const double& TH, double& V, double& M, int32_t& ISTAT);

// CAPPP2: F (out, three) the force of the cap member on the cap at the
// origin for the cap displacement U (in, three): its layout (NODECP), its
// soil force and moment carried to the origin, no axial force. ISTAT
// (in-out): the member's own word (3: below the deepest layer; the p-y
// lookups' codes) merged in, a code already there kept; F is zero when the
// member set one.
void CAPPP2(double* F, const double* U, int32_t& ISTAT);

// The cap's resistance for one iteration of the solution.
struct CapPlane {
  int32_t model = 0;         // 0 none, 1 passive force, 2 cap member
  double P = 0.0, M = 0.0;   // passive force and moment magnitudes of the iteration
};

// CAPBG2: C (out) the cap's resistance of this iteration by KCAPOP and
// KCPLAT, after the force pass at the cap displacement U (in): the passive
// magnitudes from the piles' state that pass left (PASMEN, CPPASF), and
// CPPASK := |U2|. They hold for every perturbed state of the iteration.
void CAPBG2(CapPlane& C, const double* U);

// CAPMV2: CPPASK := |U2| of the cap displacement U (in) before a force
// pass, whose rows' cap pass (the user p-y curves') reads it, under the
// passive pressure (KCAPOP 1, KCPLAT 0): the twin of the space road's
// CAPMOV. No status.
void CAPMV2(const double* U);

// CAPPV2: PV (out, three) the cap's force on the cap at the origin for U
// (in) under C (in): none, the passive force against the sign of U2, or
// CAPPP2. ISTAT (in-out) as for CAPPP2.
void CAPPV2(const CapPlane& C, double* PV, const double* U, int32_t& ISTAT);

// CAPKP2: K (out, 3 x 3 column-major) the tangent of CAPPV2 under C (in) at
// U (in, unchanged). The member on its springs: its own linearisation
// (CAPRSK on the signed deflection, as the space road takes it) carried
// through the row's transformations. The passive force: at rest (no
// movement at all) its central difference over the rest step PYREST with
// the mean resistance the rows' curves give there (PUGR); elsewhere the
// change of its magnitudes with the rows' head deflections (DPUGH, as the
// last force pass left them: it is formed before the stiffness pass) and,
// within the rest band, of its weight. Zero without a cap model. ISTAT
// (in-out) as for CAPPV2.
void CAPKP2(const CapPlane& C, double* K, const double* U, int32_t& ISTAT);

// HEDCT2: DU (in-out, three) the Newton increment of the cap in the plane
// from U (in, three), scaled by HEDFAC on the rows' mean lateral head
// deflection, (A U)2 of each row, which sizes the passive force (KCAPOP 1,
// KCPLAT 0: the caller's). True when DU was cut. No status.
bool HEDCT2(double* DU, const double* U);

}  // namespace torva
