// Results reports of a pile row in the plane: the pile-top tables of all
// piles, the individual-pile report of a pushover point and its group
// tables. A row has three values at each pile top (axial or X, lateral or
// Y, slope) and four reactions (the two forces, the moment and the stress);
// the per-pile scratch file carries them in its plane records.
#pragma once

#include <cstdint>

#include "reports/columns.h"
#include "reports/pile_region.h"

namespace torva {

// A row's pile-top values in the 13-value sets (0-based in a PileCopy):
// global set 0-2 displacements X, Y and slope, 3-5 forces X, Y and moment,
// 6 the stress; pile-axes set 0-2 and 3-5 the same in pile axes.
inline constexpr int32_t kRowReact = 3;   // offset of the reactions
inline constexpr int32_t kRowStress = 6;  // the stress of the global set

// AXHDR2: the six summary tables of all piles (global and pile-axes
// displacements and reactions, minima and maxima along the piles) on the
// summary file and their extremes on the summary scratch file. KFLAG,
// ICMB, KAXALL (in) are not read; NPIL (in) the piles; NDIM (in) the
// analysis dimension; COLS (in) the columns of the effects tables. ISTAT
// (in-out): 38 (when it is 0 or 4), FILERR naming the record, when the
// per-pile scratch file cannot be read back whole; no further table then.
void AXHDR2(const int32_t& KFLAG, const int32_t& NPIL, const int32_t& ICMB, const int32_t& KAXALL,
            const int32_t& NDIM, const ColumnFlags& COLS, int32_t& ISTAT);

// PTOPT2: one of those tables. KIND (in) 1 global axes, 2 pile axes, 3
// effects along the piles; WHICH (in) 1 displacements (minima for KIND 3),
// 2 reactions (maxima). Other arguments as for AXHDR2. False, with ISTAT
// set, when the scratch file cannot be read back whole: no extreme row is
// written then.
bool PTOPT2(const int32_t& KIND, const int32_t& WHICH, const int32_t& KFLAG, const int32_t& NPIL,
            const int32_t& ICMB, const int32_t& KAXALL, const int32_t& NDIM, const ColumnFlags& COLS,
            int32_t& ISTAT);

// PGRPT2: one group table of a pushover point, reduced to its extremes over
// the piles, from the scratch file. KIND (in) 2 pile-axes pile tops (WHICH 1
// displacements, 2 reactions), 3 effects along the piles (WHICH 1 minima, 2
// maxima); KFLAG, ICMB, KAXALL (in) not read; NPIL, NDIM, COLS as for
// AXHDR2; KPRT (in) the print option: the pile-top tables reach the results
// file from KPRT 1 on, the effects tables from KPRT 2 on. The summary file
// always gets them. False, with ISTAT set as for AXHDR2, and nothing of the
// table written, when the scratch file cannot be read back whole.
bool PGRPT2(const int32_t& KIND, const int32_t& WHICH, const int32_t& KFLAG, const int32_t& NPIL,
            const int32_t& ICMB, const int32_t& KAXALL, const int32_t& NDIM, const ColumnFlags& COLS,
            const int32_t& KPRT, int32_t& ISTAT);

// ZENV2D: resets the two-dimensional envelopes.
void ZENV2D();

// ENVEWR2D(ISET, IENV): the individual-pile results (Table M) of the point
// just solved (IENV <= 0; the solution passes 0, 0), or the envelope of the
// load cases (ISET 1) or of the combinations (ISET 2), IENV 1 minimum, 2
// maximum, with its identification lines and pile-cap table (in, in).
// Writes the second results, scratch, results, summary, status and
// summary-scratch files. An envelope that no solved point has entered
// since its reset (KENVON <= 1) is not printed: a note says so on the
// results and summary files. No status argument: a scratch file that
// cannot be written or read back whole is kept as a run-file fault
// (status 38 at the end of the run) and its tables are not printed.
void ENVEWR2D(const int32_t& ISET, const int32_t& IENV);

// ENVEWR2DP: the individual-pile report of a pushover point of a pile row,
// from PTCUR1, PTCUR2 and RESNOD: each pile's block on the second results
// file and its records on the scratch file, its plastic hinges marked
// (HINGZ, NHINGZ); then the group tables and the hinge list on the summary
// file (and the results file by KPRINT). No status argument: a scratch file
// that cannot be written or read back whole is kept as a run-file fault
// (status 38 at the end of the run) and nothing is printed from it.
void ENVEWR2DP();

// The eight scratch records of one pile of a row (unit 13 held by the
// caller): records 1 to 4 from its copied pile-top values (global set 1-3
// displacements, 4-6 reactions, 7 the stress; pile-axes set 1-6), records
// 5 to 8 from its node results.
void scratch_plane_records(const PileCopy& pc, const PileColumns& respil);

// One pile-top line of a row on the second results file, as held:
// displacements D and reactions R (in, three each) and the stress S (in).
void results2_plane_line(const double* D, const double* R, double S);

// The extreme rows of a plane pile-top table on UNIT (in): "  MINIMUM "
// with VMIN(1..N), "  Pile G. " with LMIN, "  MAXIMUM " and its pile line.
void write_top_extremes2d(int32_t unit, int32_t n, const int32_t* lmin, const int32_t* lmax,
                          const double* vmin, const double* vmax);

}  // namespace torva
