// The force pass of a two-dimensional group: every pile row analysed for
// one cap displacement, its head forces carried to the origin and counted
// for the piles the row stands for.
#pragma once

#include <cstdint>

#include "capsolve/cap_newton.h"

namespace torva {

// The analysis of one pile of row ip (in) in the force pass: FH (out, 3)
// its head forces in pile axes (axial force with FAXLOD, lateral force,
// moment) for the head displacement UH (in, 3: axial, lateral, rotation);
// T (in, 3 x 3 column-major) the row's pile axes to the origin; ISTAT (out)
// the pile's own status word, 0 on entry.
using PileRowFn = void (*)(const int32_t& ip, double* FH, const double* UH, const double* T, int32_t& ISTAT);

// ROWPIL: the pile row's analysis the pass runs: the axial response, the
// node layout and the lateral solution, each only while ISTAT stays 0.
// Work arrays are the calling thread's (WRKSPC).
void ROWPIL(const int32_t& ip, double* FH, const double* UH, const double* T, int32_t& ISTAT);

// The tangent of one pile of row ip (in) in the stiffness pass: KH (out, 3
// x 3 column-major, zero on a code) the derivatives of the row's FH with
// UH (in); T, ISTAT as for PileRowFn.
using PileRowKFn = void (*)(const int32_t& ip, double* KH, const double* UH, const double* T, int32_t& ISTAT);

// ROWPIK: the tangent the stiffness pass runs: ROWPIL's solution and its
// linearisation (the axial slope, the linearised lateral equations).
void ROWPIK(const int32_t& ip, double* KH, const double* UH, const double* T, int32_t& ISTAT);

// ROWTRN: T (out, 3 x 3 column-major) carries the head forces of pile row
// ip (in) in pile axes to the origin, the in-plane transfer times the turn
// by the batter angle; A (out) = T', the cap displacement at the origin to
// the head displacement in pile axes.
void ROWTRN(const int32_t& ip, double* T, double* A);

// STF2D: SS (out, 3 x 3 column-major) := the tangent of FVEC2D at the cap
// displacement U (in), the sum over the rows of NOPILE T KH A; with PILE
// (in) in place of ROWPIK (tests). ISTAT (in-out) as for FPASS.
void STF2D(const double* U, double* SS, int32_t& ISTAT, PileRowKFn PILE);
void STF2D(const double* U, double* SS, int32_t& ISTAT);

// CHRD2: S (out, 3 x 3 column-major) := the share of the plane's tangent
// at the origin that the rows' slack chords gave in the last stiffness
// pass; false when no row took one. SLKST2: true when every row that took
// one keeps its axial curve slack from cap displacement U0 to U1 (in,
// three) where it is slack at U0. Serial code only.
bool CHRD2(double* S);
bool SLKST2(const double* U0, const double* U1);

// FVEC2D with the row analysis PILE (in) in place of ROWPIL (tests); PLAY
// (out, or null): the rows' forces and moments at play at the origin (each
// row's NOPILE piles together), as FPASS sums them.
void FVEC2D(const double* U, double* F, int32_t& ISTAT, PileRowFn PILE, CapPlay* PLAY = nullptr);

// GRPFV2: the group's resisting force F (out, 3) at the cap displacement U
// (in), after CPPASK is set from U (CAPMV2): FVEC2D's, or a test's group
// (TestSeam::group_force2, which stands for one row); PLAY (out) the rows'
// forces and moments at play. ISTAT (in-out) as for FPASS.
void GRPFV2(const double* U, double* F, int32_t& ISTAT, CapPlay& PLAY);

// ALGPL2: A (out) the sizes at play at the origin of the loads the pile
// rows carry along their length in the current case, as the tables stand
// (the caller sets them to the point's full load): each node's share of
// each row's distributed load and of the moving soil's push (LLPALG), a
// force at the node, counted for the row's NOPILE piles (CAPPLY). Nothing
// (A zero) where no row carries such a load. ISTAT 41 when no work area
// can be made. Serial code only.
void ALGPL2(CapPlay& A, int32_t& ISTAT);

}  // namespace torva
