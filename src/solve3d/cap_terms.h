// Terms the cap-equilibrium iteration adds to the piles' own: the p- and
// y-multipliers for the direction the cap moves, the stiffness term of
// those direction-dependent factors, and the lateral resistance of an
// embedded pile cap (passive force, or the cap as a pseudo-pile).
#pragma once

#include <cstdint>

namespace torva {

// PFDIR3: PFAC, YFAC of every pile := the closely-spaced factors for the
// direction of movement, from the cap displacement DV or the load PLOAD
// (in, six each), iteration K and the pure-torsion flag IPT (in); with
// KPMULT 1 or 3 the factors along Y and Z are estimated again first.
// Nothing when KPMULT <= 0. No status.
void PFDIR3(const double* DV, const double* PLOAD, const int32_t& K, const int32_t& IPT);

// PFDIRK: SS (in-out, 6 x 6 column-major) += the change of the piles' force
// at the origin with the factors that follow the direction of the lateral
// cap displacement DV (in): the sum over the piles of their head forces'
// change per unit p-multiplier and per unit y-multiplier (DFPFAC, DFYFAC,
// left by the stiffness pass) times the multiplier's change with DV; K, IPT
// (in) as for PFDIR3. Nothing when the factors do not follow the
// displacement, nor from a multiplier equal along Y and Z.
void PFDIRK(double* SS, const double* DV, const int32_t& K, const int32_t& IPT);

// CAPPAS: F (out, six) the passive resistance of the embedded cap on the cap
// at the origin for the cap displacement U (in): a force pass at U brings
// the piles' ground lines and ultimate resistances up to date, then PASFRC.
// ISTAT (in-out): the force pass's code; a code already there is kept.
void CAPPAS(double* F, const double* U, int32_t& ISTAT);

// PASFRC: F (out, six) the passive force and moment at the origin for U
// (in) from the piles' XGS and PUGS as the last force pass left them:
// PASRES, then PASDIR. No status.
void PASFRC(double* F, const double* U);

// PASRES: P, M (out) the magnitudes of the passive force and of its moment
// about the origin from the piles' XGS and PUGS as the last force pass left
// them: the resistance grows linearly from 0 at the mean ground line to the
// mean PUGS at the cap's bottom (the shallowest pile head) and acts on the
// embedded part of the cap thickness; 0 and 0 for a cap not embedded. Sets
// PASMEN and CPPASF. No status.
void PASRES(double& P, double& M);

// PASRSC: P, M (out) the passive force and moment of a mean resistance C
// (in) with the ground line and cap bottom of the last force pass (PASRES
// for C = CPPASF; both are linear in C). Sets PASMEN and CPPASF as PASRES.
// No status.
void PASRSC(const double& C, double& P, double& M);

// PASTAN: K (out, 6 x 6, column-major) the derivative of PASFRC at U (in)
// from the piles' XGS, PUGS, DPUGS and DPUGH as the last force pass left
// them: the split's derivative with P, M, plus P, M changing with U through
// each pile's resistance: with the cap's movement (DPUGS) and with the
// pile's head deflection, which the rigid cap moves (DPUGH); within the
// rest band (PASBND) also the weight's change. At rest (no lateral
// movement at all) the force has no derivative: the central difference of
// PASDIR along Y and Z over the rest step PYREST, with the mean resistance
// the piles' curves give that far past their heads (PUGR; no force pass).
// Leaves CPPASK at U. A lateral component within H of 0 is
// taken at the kink of its absolute value (its sign counted 0, the mean of
// the two sides). No status.
void PASTAN(double* K, const double* U, const double& H);

// PASDIR: F (out, six) the passive force of magnitudes P, M (in) at the
// origin against the lateral movement of U (in): mobilised in full against
// any movement beyond the rest band PASBND, in proportion to the movement
// within it (none at rest), split between Y and Z by the shares of |U2|
// and |U3|. Sets CPPASK. No status.
void PASDIR(double* F, const double* U, const double& P, const double& M);

// PASBND: the rest band of the passive force, 1.0E-14 in of the cap's
// lateral movement (that length in m in SI): the size of a movement that is
// round-off of a cap at rest.
double PASBND();

// PASRDF: column J (in, 1 for Y, 2 for Z) of K (in-out, 6 x 6,
// column-major): the passive force at U (in) differenced centrally along J
// over the rest step PYREST, with the mean resistance the piles' curves
// give that far past their heads (PUGR), as the tangent at rest, where the
// force jumps from 0 to its full value. Leaves CPPASK at U +- the step (the
// caller sets it again). No status.
void PASRDF(double* K, const double* U, int32_t J);

// PASCUT: DU (in-out, ND) the Newton increment of the cap from U (in, ND)
// with the lateral components at positions IY and IZ (IZ < 0: one lateral
// component, the plane's). The embedded cap's own resistance turns with
// the cap's lateral movement (the passive force jumps at rest; the member's
// springs have their largest, on a cube-root curve unbounded, slope there),
// so its tangent holds only on the side of rest it was formed on: where the
// cap moves (a lateral movement above 1.0E-14) and U + DU turns that
// movement back through rest (against its present direction), DU is scaled
// to bring the movement only half-way back to rest along that direction.
// Only with the cap's resistance: KCAPOP > 0 with KCPLAT 1, or KCPLAT 0 and
// the mean ground PASMEN of the last force above the cap's bottom. No
// status.
void PASCUT(double* DU, const double* U, int32_t ND, int32_t IY, int32_t IZ);

// HEDFAC: the factor A (out) on a Newton increment that changes the pile
// heads' mean lateral movement M (in, N: 2 in space, Y and Z; 1 in the
// plane) by D (in, N), the cap's lateral movement at the origin being O
// (in, N). True, with A landing the mean half-way back to rest, where M
// lies on the origin's side of rest (M . O > 0, |M| beyond the rest band
// PASBND) and M + D has gone back through rest to the side against it.
// The passive force takes its size from the heads' deflection, as the
// cube root of it in soft clay, and its direction from the origin: the
// size is even in the heads' movement, and Newton on a cube root sends
// the heads from y to -2 y, swinging about rest ever wider. A swing
// crosses rest in both senses; cutting one sense halves it every cycle.
// The other sense is left to Newton: from rest the first correction turns
// the cap so that its heads move against the origin (the full passive
// force, carried below the origin, couples with the load), and the
// ordinary solution lies across rest on the origin's side. A solution
// whose heads lie against the origin (a moment turning the cap) is reached
// from that first correction, or, from the origin's side, once the mean
// lies within the rest band. Only with the passive force (KCAPOP > 0,
// KCPLAT 0, the face embedded, as for PASCUT). No status.
bool HEDFAC(const double* M, const double* D, const double* O, int32_t N, double& A);

// HEDCUT: DU (in-out, six) the Newton increment of the cap from U (in,
// six), scaled by HEDFAC on the heads' mean lateral movement in the
// group's axes (the rigid head transformation, rows Y and Z; a twist about
// the vertical turns heads against each other and leaves their mean). True
// when DU was cut. No status.
bool HEDCUT(double* DU, const double* U);

// The resistance of the piles and the cap HELD (out, ND) at the cap
// displacement U (in, ND), for RSTCUT's look at rest; CTX the road's.
// False when it could not be formed (a pile or the cap's own pass failed).
using RestHeld = bool (*)(const double* U, double* HELD, void* CTX);

// True when the iteration takes back the increment DU (in, ND) whatever
// its length (CapRoad::taken_back of its decrement); CTX the road's.
using RestLost = bool (*)(const double* DU, void* CTX);

// What RSTCUT's last look at rest held, kept for the later increments of
// one attempt: the resistance at A and at B (see RSTCUT). On which side of
// rest the solution lies rests on the attempt's load and piles; the looks
// carry the vertical movement and rotations of the iterate that took them,
// which move little within an attempt, so a look that showed it between
// rest and the cap stands for the attempt. A road hands one in only where
// nothing but the cap's displacement moves the piles' resistance within an
// attempt (for_attempt), and clears it (forget) when an attempt begins.
struct RestKept {
  bool seen = false;
  double A[6] = {}, B[6] = {};
  void forget() { seen = false; }
  // This, where its looks may stand for the attempt: nothing but the cap's
  // displacement moves the piles' resistance within it (KSOIL 0: no soil
  // movement of the piles' own tables ramps in over its first iterations;
  // KPMULT 0: no closely-spaced factor follows the direction of
  // movement); else none.
  RestKept* for_attempt(int32_t ksoil);
};

// RSTCUT: DU (in-out, ND) cut as PASCUT cuts it, with or without a cap that
// resists, but only where the solution lies between rest and U. It acts
// only where all four hold, the first three without a force pass:
//  1. along the lateral movement of U (components IY, IZ as for PASCUT)
//     the load LOAD (in, ND) pushes on and the piles' resistance RES (in,
//     ND, the force of the piles against the cap's movement) holds more
//     than it: U lies past the solution along that line;
//  2. DU carries that movement through rest (its projection on the
//     present movement turns negative);
//  3. the iteration keeps DU cut or as it is: not where LOST (in, called
//     with CTX; none: never) says it takes DU back both ways, the cut would
//     shape an increment that is not taken;
//  4. at rest, the cap's rotations at their own balance, the load still
//     pushes on beyond what is held there. Rest is looked at through HELD
//     (in, called with CTX): U with its lateral movement 0 (A), and with
//     its rotations 0 too (B), the vertical movement of U in both; the
//     rotations balance at the point of the line from B to A where the
//     moments left are least, and the lateral residual is taken there and
//     projected on the present movement. With KEPT (in-out; none: always
//     looked at) the looks of an earlier increment of the attempt stand
//     while they show the solution between rest and U (for the load and
//     the movement of this one); otherwise rest is looked at again and the
//     new looks are kept.
// Near rest the piles' head force grows as a power of the deflection at or
// below 1/2 (the fourth-root and cube-root clays), so that a Newton
// correction from beyond such a solution lands as far or farther beyond it
// on the other side of rest; the solution of a tenth of a pound lies a
// million times closer to rest than the first correction from rest
// reaches. Halving the way back to rest reaches it. Under a moment coupled
// to the translation (a fixed-head group rotated by its load shears its
// heads) the solution can lie beyond rest: the cut would walk the cap to
// rest and no further, and is not made. True when DU was cut. No status.
bool RSTCUT(double* DU, const double* U, const double* LOAD, const double* RES, int32_t ND, int32_t IY,
            int32_t IZ, RestHeld HELD, void* CTX, RestLost LOST = nullptr, RestKept* KEPT = nullptr);

// CAPMOV: CPPASK := the resultant lateral movement of the cap at the origin,
// sqrt(U2^2 + U3^2), for the cap displacement U (in), before a force pass
// whose piles' cap pass reads it. No status.
void CAPMOV(const double* U);

// Of the last PASFRC: mean ground line of the piles below their heads,
// mean ultimate lateral resistance per unit length (CPPASK, the cap's
// resultant lateral movement, is in state/pile_pass_words.h).
extern double PASMEN;
extern double CPPASF;

// CAPPPF: F (out, six) the force of the cap member NPILES+1 on p-y springs
// on the cap at the origin for U (in). ISTAT (in-out): the member's code
// (3: below the deepest layer; the p-y lookups' codes) is merged in, a code
// already there is kept; F is zero when the member set one.
void CAPPPF(double* F, const double* U, int32_t& ISTAT);

// CAPPPK: K (out, 6 x 6, column-major) the tangent of CAPPPF at U (in): the
// member's linearised springs (CAPRSK) carried to the origin. ISTAT
// (in-out): as for CAPPPF; K is zero when the member set a code.
void CAPPPK(double* K, const double* U, int32_t& ISTAT);

// CDSTEP: the difference steps of the cap stiffness: H (translation) and HR
// (rotation) (in-out) are kept when KFULL (in) is 1, H is reduced by 1.0E-4
// in the first two iterations (ITER <= 2), and from the third each is
// reduced (H by 1.0E-4, HR by 0.01) when the last correction DU (in, six)
// of its part is shorter than 100 steps.
void CDSTEP(const double* DU, double& H, double& HR, const int32_t& KFULL, const int32_t& ITER);

// CAPKFD: K (out, 6 x 6, column-major) the tangent of CAPPAS at U (in,
// unchanged), K(i, j) the change of force i per unit of displacement j:
// PASTAN from the last force pass (CAPPAS at U), with the translation step
// of CDSTEP for DU, ITER, KFULL (in) as the width of the kinks of the
// split away from rest. Runs no force pass; ISTAT (in-out) is left as it
// is.
void CAPKFD(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT);
// CAPKNP: K (out) the tangent of CAPPPF at U (in), from the member's model
// (CAPPPK); DU, ITER, KFULL are not used (the iteration's call is the same as
// CAPKFD's). ISTAT (in-out) as for CAPPPK.
void CAPKNP(double* K, const double* U, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT);

}  // namespace torva
