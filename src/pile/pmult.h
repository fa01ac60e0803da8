// p-multipliers of closely spaced piles: each pile's lateral resistance is
// reduced by the piles that stand beside, ahead of or behind it in the
// direction of movement.
#pragma once

#include <cstdint>

#include "run/tables.h"

namespace torva {

// Work lists of the estimate (run tables PMLGRP, PMLALG, PMLACR, PMLPRD,
// kPmultPiles entries): one entry per individual pile.

// PMCOUNT: number of individual piles the estimate would list: the sum over
// groups 1..NPILES of NOPILE truncated toward zero, counting only groups of
// at least one pile. Summed in floating point, so that no NOPILE is ever
// converted to an integer out of range.
double PMCOUNT();

// PMULTY: p-multiplier PFAC and y-multiplier YFAC (out, 1.0) of every group
// for movement along Y in the sense S (in, +1.0 or -1.0); PMULTZ the same
// along Z into PFACZ and YFACZ. A group of no piles keeps a multiplier of
// 1.0. When the list would exceed kPmultPiles (the echo refuses such a run)
// nothing is written. No status.
void PMULTY(const double& S);
void PMULTZ(const double& S);
// PMFRSH: the next estimate of each direction and sense is worked afresh,
// whatever an earlier one kept (each run starts so).
void PMFRSH();

// Pair factor of pile i for the other pile j at (a, b) = (along_i - along_j,
// across_i - across_j) / D, movement in the sense s.
double pmult_pair(double a, double b, double s);

}  // namespace torva
