// Three-dimensional group solution: the solution of one step, and the
// force and stiffness passes over the piles at a given cap displacement
// (their thread teams: pile/teams.h).
#pragma once

#include <cstdint>

#include "capsolve/cap_newton.h"
#include "fio/units.h"
#include "pile/single_pile.h"
#include "pile/teams.h"

namespace torva {

struct CapPoint3;

// ANAL3D: solves the steps of a load case (kind 0) or combination (kind 1)
// for the load PLOAD at the origin, or the specified point (PDDISP, PDXYZ,
// PDFLAG), on the rigid cap or the plate road; P (out) the point's state
// at the end of its step loop. True when P is to be reported (CMPLT3);
// false when the point ends without a report of its own (a status set, a
// test's point hook took it, the plate wrote its model only).
bool ANAL3D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* PLOAD, double* PDDISP,
            double* PDXYZ, int32_t* PDFLAG, CapPoint3& P);


// The per-pile analyses the passes call (anl_force, anl_stiff).
using PileForceFn = void (*)(const int32_t& ip, double* FH, const double* UH, int32_t& ISTAT);
using PileStiffFn = void (*)(const int32_t& ip, double* K, const double* UH, const double* DU,
                             const int32_t& ITER, const int32_t& KFULL, int32_t& ISTAT);

// PASALC: the per-pile slots of the passes for npiles piles (once per run;
// a later call with no more piles allocates nothing). ISTAT 41 when the
// memory is not there.
void PASALC(int32_t npiles, int32_t& ISTAT);

// The step of one pile in a force pass of ND components: FO (out, ND)
// := the pile's force at the origin for the cap displacement U (in, ND);
// ISTAT (out) the pile's own status word, 0 on entry; CTX (in) what the
// pass was handed. Runs on any thread of the pass: reentrant, no heap.
using PassBody = void (*)(const int32_t& ip, const double* U, double* FO, int32_t& ISTAT, const void* CTX);

// FPASS: the force pass over piles 1..NPILES in parallel: F (out, ND <= 6)
// := the sum of BODY's forces in pile order, the same bits on any thread
// count. Each pile's status goes to its own word; ISTAT (in-out) then takes
// the lowest-numbered pile's code unless it held one already, and a pile
// with a code (or every pile, when ISTAT held one) adds nothing: F is then
// not to be used. The lines the piles write reach the files after the
// loop in pile order. The time goes to TPARAL, or with KBOOK = 1 to TPRINT
// while KTIMER is not 0. PLAY (out, or null): the magnitudes of the piles'
// forces and moments at the origin, summed by kind in pile order (CAPPLY).
void FPASS(const int32_t& ND, double* F, const double* U, int32_t& ISTAT, PassBody BODY, const void* CTX,
           const int32_t& KBOOK, CapPlay* PLAY = nullptr);

// The step of one pile in a stiffness pass of ND components: KO (out,
// ND x ND column-major, zero on entry) := the pile's tangent at the origin
// for the cap displacement U (in, ND); ISTAT, CTX as for PassBody.
using StiffBody = void (*)(const int32_t& ip, const double* U, double* KO, int32_t& ISTAT, const void* CTX);

// KPASS: the stiffness pass over piles 1..NPILES in parallel: SS (out, ND x
// ND, ND <= 6) := the sum of BODY's tangents in pile order, the same bits on
// any thread count. ISTAT (in-out) takes the lowest-numbered pile's code
// unless it held one already; every pile's tangent is summed. The time
// goes to TPARAL, or to TPRINT while KTIMER is not 0.
void KPASS(const int32_t& ND, double* SS, const double* U, int32_t& ISTAT, StiffBody BODY, const void* CTX);

// FVEC: F (out, six) := the force of all piles on the cap at cap
// displacement U (in, six). ISTAT (in-out): a code set by a pile analysis
// (the lowest-numbered pile's wins; a code already there is kept); F then
// holds only the piles without a code and is not to be used. HEADS (in,
// six per pile, or null): each pile analysed at its own head displacement
// (a flexible cap) instead of the rigid transfer of U. PLAY (out, or
// null): the piles' forces and moments at play there, as FPASS sums them.
void FVEC(double* F, const double* U, int32_t& ISTAT, PileForceFn pile = SPILE,
          const double* HEADS = nullptr, CapPlay* PLAY = nullptr);

// ALGPL3: A (out) the sizes at play at the origin of the loads the piles
// carry along their length in the current case, as the tables stand (the
// loads at the point's full load: the caller sets them): each node's share
// of each pile's distributed load and of the moving soil's push (LLPALG),
// a force at the node, summed as reactions (CAPPLY). Nothing (A zero)
// where no pile carries such a load. ISTAT 41 when no work area can be
// made. Serial code only.
void ALGPL3(CapPlay& A, int32_t& ISTAT);

// True when a pile of the case carries a load along its length (a
// distributed load, a soil movement of its own table or of the profile).
bool LOADAL();

// STIFF: SS (out, 6 x 6 column-major) := the group tangent at the origin,
// the sum of TFORCE K TDISPL over the piles, K from PHTAN3 at the pile head
// for U (in); DU, ITER, KFULL (in) passed on. ISTAT (in-out) as for FVEC;
// every pile's stiffness is summed.
void STIFF(double* SS, const double* U, const double* DU, const int32_t& ITER,
           const int32_t& KFULL, int32_t& ISTAT, PileStiffFn pile = PHTAN3);

// CHRDSM: S (out, 6 x 6 column-major) := the share of the group tangent at
// the origin that the piles' slack chords gave in the last stiffness pass
// (SLKTAN carried as STIFF carries each pile's tangent); false when no
// pile took one (S zero). Serial code only.
bool CHRDSM(double* S);

// SLKSTU: true when every pile that took a slack chord in the last
// stiffness pass keeps each head curve that is slack at cap displacement
// U0 (in, six) slack at U1 (SLKSTY).
bool SLKSTU(const double* U0, const double* U1);

}  // namespace torva
