// Single-pile analysis for a displacement of the pile head: the six forces
// the pile exerts on the cap, and their 6 x 6 tangent, the linearisation of
// the pile's own equations (or, as a check, central differences). All run
// inside the parallel pile passes: reentrant, the calling thread's work
// area, one status word per call.
#pragma once

#include <cstdint>

namespace torva {

// SPILE: pile ip (in); F(6) (out) forces and moments the pile exerts on the
// cap at its head, global axes, all zero on a non-zero status; u(6) (in)
// head displacements and rotations, global axes. STATUS (in/out): set to
// the code of the axial response (22-27, 32, 33), the node layout (3) or a
// p-y criterion; left as it was otherwise. A lateral solution that does not
// close gives KFAIL = 1 and F without its lateral part.
void SPILE(const int32_t& ip, double* F, const double* u, int32_t& STATUS);

// SPILEK: SPILE, and K (out, 6 x 6 column-major) the tangent dF/du at the
// closed state: the slopes of the axial and torque curves and the
// linearised lateral equations. K is zero where F is.
void SPILEK(const int32_t& ip, double* F, double* K, const double* u, int32_t& STATUS);

// SLKSTY: true when every head curve of pile ip (axial, torque) that lies
// inside its slack at head displacement u0 (in, global axes) still does at
// u1: along a move that keeps it there the curve's zero slope is exact.
bool SLKSTY(const int32_t& ip, const double* u0, const double* u1);

// SLKTOK: true when pile ip took a slack chord in its last tangent (its
// share SLKTAN is not all zero).
bool SLKTOK(const int32_t& ip);

// PHTAN3: the stiffness pass's pile analysis: K (out) the tangent of SPILEK
// at u (in). du, ITER and FULL are not used (the tangent needs no step).
// STATUS (in/out) as for SPILE; K is zero on a code.
void PHTAN3(const int32_t& ip, double* K, const double* u, const double* du, const int32_t& ITER,
            const int32_t& FULL, int32_t& STATUS);

// PHSTIF: pile ip (in); K(6 x 6, column-major, out) the tangent of SPILE's
// F with respect to u at u(6) (in); du(6) (in) the latest Newton correction,
// ITER (in) the Newton iteration from 1 and FULL (in, 1: base steps kept)
// size the steps. Twelve calls of SPILE, each with a word of its own; the
// first non-zero code ends the call with K = 0 and that code in STATUS
// (in/out, left as it was otherwise). KFAIL set by any call stays set.
void PHSTIF(const int32_t& ip, double* K, const double* u, const double* du, const int32_t& ITER,
            const int32_t& FULL, int32_t& STATUS);

// PHSTEP: the translation step H and rotation step R (out) of PHSTIF for
// du(6), ITER and FULL (in) in the current unit system (IUNITS). No status.
void PHSTEP(const double* du, const int32_t& ITER, const int32_t& FULL, double& H, double& R);

}  // namespace torva
