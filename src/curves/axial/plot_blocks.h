// Axial (t-z and q-w) and torsion (T-q) blocks of the graphics data file.
#pragma once

#include <cstdint>

#include "curves/axial/curve_work.h"

namespace torva {

// WRTZQW: the axial block of pile ip (in): per station of NPLCRV equal
// segments, the load-movement curve of the half segments next to it, the
// tip's end bearing added on its push branch. WRTTQ: the torsion block
// (three-dimensional runs), torque against twist, nothing at the tip.
// ISTAT (in), the run's status word: a code already there ends the block
// after the first station in the soil's curve header. A curve the soil
// cannot give (22 to 27 from a lookup, 32 or 33 from the tip table) is left
// out, an empty curve record, with a warning naming the pile group, the
// station and the reason on the runtime file; the block and the run go on.
// wk (in-out): the curve tables of the calling thread's pile work area,
// handed in by the caller; so both may run on a team of a pass over the
// piles.
void WRTZQW(const int32_t& ip, const int32_t& ISTAT, CurveWork& wk);
void WRTTQ(const int32_t& ip, const int32_t& ISTAT, CurveWork& wk);

}  // namespace torva
