// p-multipliers of closely spaced piles: each pile's lateral resistance is
// reduced by the piles that stand beside, ahead of or behind it in the
// direction of movement.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

// Room of the work lists: individual piles of the estimate (the sum over
// the groups of their number of piles). A three-dimensional run lists one
// pile per group, so every run of up to 2,500 groups fits.
inline constexpr int32_t kPmultPiles = 2500;

// Work lists of the estimate, one entry per individual pile, allocated with
// the run tables: group, coordinate along the movement, coordinate across
// it, running product of the pair factors.
extern Array<int32_t, 1> PMLGRP;
extern Array<double, 1> PMLALG, PMLACR, PMLPRD;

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

// Pair factor of pile i for the other pile j at (a, b) = (along_i - along_j,
// across_i - across_j) / D, movement in the sense s.
double pmult_pair(double a, double b, double s);

}  // namespace torva
