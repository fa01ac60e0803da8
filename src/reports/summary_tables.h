// Summary tables of all piles: pile-top displacements and reactions in the
// global and the pile axes, and the minima and maxima of the result columns
// along the piles with their depths, read back from the per-pile scratch
// file, each with its extremes and the pile where they occur.
#pragma once

#include <cstdint>

#include "reports/columns.h"

namespace torva {

// AXHDR: the seven summary tables on the summary file and their extremes on
// the summary scratch file. NPIL (in) the number of piles; KCOLF (in) the
// active result columns of the two effects tables. A failed read-back of the
// per-pile scratch file is kept as a run-file fault (status 38 at run end).
void AXHDR(const int32_t& NPIL, const ColumnFlags& KCOLF);

// PTOPT: one table. ISYS (in) 1 global axes, 2 pile axes, 3 effects along
// the piles; IQ (in) 1 displacements, 2 reactions, 3 stress (ISYS 2 only);
// for ISYS 3, 1 minima and 2 maxima. NPIL, KCOLF (in) as for AXHDR. Reads
// the whole per-pile scratch file; stops at the first record it cannot read.
void PTOPT(const int32_t& ISYS, const int32_t& IQ, const int32_t& NPIL, const ColumnFlags& KCOLF);

// MNMXLC: running signed extremes of N values VAL(1..N) of pile IP (in).
// MINPIL, MAXPIL, MINVAL, MAXVAL (in-out, N entries each): pile 1 starts
// them; later piles replace an extreme only when strictly beyond it, so a
// tie stays with the lower pile. N < 1 does nothing. No status.
void MNMXLC(const int32_t& IP, const int32_t& N, int32_t* MINPIL, int32_t* MAXPIL,
            const double* VAL, double* MINVAL, double* MAXVAL);

}  // namespace torva
