// Axial (t-z and q-w) and torsion (T-q) blocks of the graphics data file.
#pragma once

#include <cstdint>

#include "curves/axial/curve_work.h"

namespace torva {

// WRTZQW: the axial block of pile ip (in): per station of NPLCRV equal
// segments, the load-movement curve of the half segments next to it, the
// tip's end bearing added on its push branch. WRTTQ: the torsion block
// (three-dimensional runs), torque against twist, nothing at the tip.
// ISTAT (in-out), the run's status word, is not tested on entry: 22 to 27
// from a soil lookup, and (WRTZQW) 32 or 33 from the tip table with their
// warnings, end the block after the current station's curve header.
// wk (in-out): the curve tables of the calling thread's pile work area,
// handed in by the caller; so both may run on a team of a pass over the
// piles.
void WRTZQW(const int32_t& ip, int32_t& ISTAT, CurveWork& wk);
void WRTTQ(const int32_t& ip, int32_t& ISTAT, CurveWork& wk);

}  // namespace torva
