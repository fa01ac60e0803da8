// Summary tables of all piles: pile-top displacements and reactions in the
// global and the pile axes, and the minima and maxima of the result columns
// along the piles with their depths, read back from the per-pile scratch
// file, each with its extremes and the pile where they occur.
#pragma once

#include <cstdint>
#include <span>

#include "reports/columns.h"
#include "reports/scratch.h"

namespace torva {

// AXHDR: the seven summary tables on the summary file and their extremes on
// the summary scratch file. NPIL (in) the number of piles; KCOLF (in) the
// active result columns of the two effects tables; ISTAT (in-out): 38 (when
// it is 0 or 4) if the per-pile scratch file cannot be read back whole
// (FILERR names the record); no further table is written then.
void AXHDR(const int32_t& NPIL, const ColumnFlags& KCOLF, int32_t& ISTAT);

// PTOPT: one table. ISYS (in) 1 global axes, 2 pile axes, 3 effects along
// the piles; IQ (in) 1 displacements, 2 reactions, 3 stress (ISYS 2 only);
// for ISYS 3, 1 minima and 2 maxima. NPIL, KCOLF, ISTAT as for AXHDR. Reads
// the whole per-pile scratch file; at the first record it cannot read it
// sets 38 (when ISTAT is 0 or 4), writes no extremes and returns false.
bool PTOPT(const int32_t& ISYS, const int32_t& IQ, const int32_t& NPIL, const ColumnFlags& KCOLF,
           int32_t& ISTAT);

// MNMXLC: running signed extremes of N values VAL(1..N) of pile IP (in).
// MINPIL, MAXPIL, MINVAL, MAXVAL (in-out, N entries each): pile 1 starts
// them; later piles replace an extreme only when strictly beyond it, so a
// tie stays with the lower pile. N < 1 does nothing. No status.
void MNMXLC(const int32_t& IP, const int32_t& N, int32_t* MINPIL, int32_t* MAXPIL,
            const double* VAL, double* MINVAL, double* MAXVAL);

// The values a summary table shows for pile P (in), space or plane: N (in)
// values of pile-top record REC (in), or with EFFECTS every result
// column's minimum (LOWEST) or maximum along the pile. V (out).
void table_values(const ScratchPile& P, bool EFFECTS, bool LOWEST, int32_t REC, int32_t N, double* V);
// The two lines of pile IP (in) in an effects table on UNIT (in), active
// columns of KCOLF only: the values V(c), then where along P (in) each
// minimum (LOWEST) or maximum occurs.
void write_pile_effects(int32_t unit, int32_t ip, const ScratchPile& P, bool LOWEST, const ColumnFlags& KCOLF,
                        const double* v);
// MNMXLC over PILES (piles 1, 2, ... in turn) with their table_values: the
// first pile to reach an extreme names it, whichever thread wrote its line.
void table_extremes(std::span<const ScratchPile> PILES, bool EFFECTS, bool LOWEST, int32_t REC, int32_t N,
                    int32_t* MINPIL, int32_t* MAXPIL, double* MINVAL, double* MAXVAL);

// The extreme rows of a pile-top table on UNIT (in): "  MINIMUM  " with
// MINVAL(k), "  Pile N. " with MINPIL(k), "  MAXIMUM  " and its pile line,
// for values k = FIRST..LAST (1-based) of the running extremes.
void write_top_extremes3d(int32_t unit, int32_t first, int32_t last, const int32_t* minpil,
                          const int32_t* maxpil, const double* minval, const double* maxval);

// The extreme rows of an effects table on UNIT (in), active columns of
// KCOLF only: LEAD blanks, LABEL ("Min." or "Max.") and the values V(c);
// LEAD - 3 blanks, "Pile N.  " and the piles P(c). LEAD >= 3.
void write_column_extremes(int32_t unit, int32_t lead, const char* label, const ColumnFlags& KCOLF,
                           const double* v, const int32_t* p);

}  // namespace torva
