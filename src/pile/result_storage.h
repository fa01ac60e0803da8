// Per-pile result storage of the lateral solution: the 29 result columns at
// every node and their envelopes, the pile-top values in global and pile
// axes and their envelopes, and the equivalent stiffnesses of the
// cap-stiffness estimation. Every routine writes only its own pile's rows.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "pile/slot_array.h"

namespace torva {

struct LlpWork;

// PSAVE3: TABLE(1..207, c) (out) := the 207 entries of the argument that
// fills column c; the arguments come in the column order 2, 3, 9, 10, 12,
// 13, 15, 16, 19, 20, 21, 4, 11, 17, 14, 24, 25, 1, 18, 5, 6, 7, 8, 22, 23,
// 26, 27 (reals) and 28, 29 (integers, as reals).
void PSAVE3(Array<double, 2>& TABLE, const SlotReal& C2, const SlotReal& C3, const SlotReal& C9,
            const SlotReal& C10, const SlotReal& C12, const SlotReal& C13, const SlotReal& C15,
            const SlotReal& C16, const SlotReal& C19, const SlotReal& C20, const SlotReal& C21,
            const SlotReal& C4, const SlotReal& C11, const SlotReal& C17, const SlotReal& C14,
            const SlotReal& C24, const SlotReal& C25, const SlotReal& C1, const SlotReal& C18,
            const SlotReal& C5, const SlotReal& C6, const SlotReal& C7, const SlotReal& C8,
            const SlotReal& C22, const SlotReal& C23, const SlotReal& C26, const SlotReal& C27,
            const SlotInt& C28, const SlotInt& C29);

// PSAVE1: rows 4..LAST (in) of TABLE (in) into RESNOD(ip, slot, 1..29) with
// the envelopes RESMIN/RESMAX (initialised from them while KENVON = 1);
// KSTORD(ip) := 1. Nothing when LAST < 4.
void PSAVE1(const int32_t& ip, const int32_t& LAST, const Array<double, 2>& TABLE);

// PSAVE2: PTCUR1 := (UG, FG, SIG), PTCUR2 := (UP, FP, SIG) of pile ip, with
// their envelopes (initialised while KENVON = 1). UG, UP, FG, FP six reals
// each: global and pile-axes head displacements and reactions. All in.
void PSAVE2(const int32_t& ip, const double& SIG, const double* UG, const double* UP, const double* FG,
            const double* FP);

// PSAVT2: the pile-top tables of pile row ip of a two-dimensional group,
// columns 1..7 with their envelopes as PSAVE2: the global set (UX, UY
// displacements, THG rotation, FX, FY forces, MG moment, SIG combined
// stress) and the pile-axes set (UA axial, Y lateral displacement, THL
// rotation, P axial, V lateral force, ML moment, SIG). All in.
void PSAVT2(const int32_t& ip, const double& UX, const double& UY, const double& THG, const double& UA,
            const double& Y, const double& THL, const double& FX, const double& FY, const double& MG,
            const double& P, const double& V, const double& ML, const double& SIG);

// PSAVN2: W (out, slot x 29) := the record along a pile row: lateral
// deflection Y -> column 2, moment M -> 9, shear V -> 12, soil reaction SR
// -> 15, stress SIG -> 19, rigidity EI -> 20, ratios RM -> 24, RV -> 25,
// axial displacement AXD -> 1 and force AXF -> 18, global components DX ->
// 5, DY -> 6, distributed load Q -> 22, slope S -> 26, yield flags FLAGS ->
// 28 (as reals); every other column zero. All by slot, in.
void PSAVN2(Array<double, 2>& W, const SlotReal& Y, const SlotReal& M, const SlotReal& V, const SlotReal& SR,
            const SlotReal& SIG, const SlotReal& EI, const SlotReal& RM, const SlotReal& RV, const SlotReal& AXD,
            const SlotReal& AXF, const SlotReal& DX, const SlotReal& DY, const SlotReal& Q, const SlotReal& S,
            const SlotInt& FLAGS);

// ROTPIL: (O1, O2, O3) (out) := the pile-axes vector (U1 axial, U2, U3) of
// pile ip turned into global axes by its angles THETA, BETA, ALPHA.
void ROTPIL(const int32_t& ip, const double& U1, const double& U2, const double& U3, double& O1, double& O2,
            double& O3);

// GETPND: OUT(k) (out) := EKNODE(ip, k), k = 1..NINCP(KPROP(ip)) + 1.
void GETPND(const int32_t& ip, NodeReal& OUT);

// Storing of a closed lateral solution of pile ip (work W, in; its columns
// RCOL are filled) in the output
// pass: head axial force AXN and torque TOR, the head outputs VHY, VHZ, MHY,
// MHZ, head displacements U(6) and transformation TM (6 x 6, pile to global).
void llp_store_output(const int32_t& ip, LlpWork& W, const double& AXN, const double& TOR,
                      const double& VHY, const double& VHZ, const double& MHY, const double& MHZ, const double* U,
                      const double* TM, Array<double, 2>& PKTAB);
// The same in the estimation pass: EQKTOP and EQKNOD of pile ip.
void llp_store_estimates(const int32_t& ip, const LlpWork& W, const double& AXN, const double& TOR,
                         const double* U);

}  // namespace torva
