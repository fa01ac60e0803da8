// Reports of a pushover point: the pile-cap block and the individual piles.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "reports/columns.h"
#include "reports/pile_region.h"

namespace torva {

// CAPOUT: the pile-cap block of pushover point N (in) with load factor
// FACTOR (in) on the second results, results and summary files: cap load P
// and displacement U at the origin (in; 6 components, 3 when NDIM = 2).
// COUNT (in) is not read. No status.
void CAPOUT(const int32_t& COUNT, const int32_t& NDIM, const int32_t& N, const double& FACTOR,
            const double* P, const double* U);
// ENVEWRP: the individual-pile report of a pushover point, from PTCUR1,
// PTCUR2 and RESNOD: each pile's block on the second results file and its
// records on the scratch file, its plastic hinges marked; then the local
// pile-top tables and the effects tables over all piles (summary file, and
// the results file by KPRINT) and the list of plastic hinges. No status
// argument: a scratch file that cannot be written or read back whole is
// kept as a run-file fault (status 38 at the end of the run) and nothing is
// printed from it.
void ENVEWRP();

// pushover_regions: the heading of a pushover point's per-pile report on
// the second results file and each pile's region through S; FA (out) -1
// when some pile follows a generated load-settlement curve, else 1; IC
// (out) the point's effects columns. False when the scratch file was not
// written whole (the failure is left pending for the run's end).
bool pushover_regions(PileSections& S, int32_t& FA, ColumnFlags& IC);

// pushover_extremes: the pile-top extreme tables (kind 2) and, under their
// heading, the effects extreme tables (kind 3), minimum then maximum, each
// by TABLE(kind, which). False when one could not read the scratch file back
// (the failure is left pending for the run's end).
bool pushover_extremes(const std::function<bool(int32_t kind, int32_t which)>& table);

// pushover_point_tables: a pushover point's per-pile report into S
// (pushover_regions), then its extreme tables (pushover_extremes), each by
// TABLE(kind, which, npil, fa, ic, kprt, st) with the piles, the all-axial
// flag and the column selection of the report, the print level and a status
// word. False when either stops the report.
bool pushover_point_tables(PileSections& S,
                           const std::function<bool(int32_t kind, int32_t which, int32_t npil, int32_t fa,
                                                    const ColumnFlags& ic, int32_t kprt, int32_t& st)>& table);

// PTTAB: one summary table of a pushover point from the scratch file.
// KIND (in) 2 a local pile-top table (IQ 1 displacements, 2 reactions), 3
// an effects table (IQ 1 minima, 2 maxima); NPIL (in) the piles; NDIM (in)
// the analysis dimension; IC (in) the active columns of the effects tables;
// KPRT (in) the print option: the pile-top tables go to the results file
// as well when KPRT >= 1, the effects tables when KPRT > 1. ISTAT (in-out):
// 38 (when it is 0 or 4) if the scratch file cannot be read back whole;
// nothing of the table is written then, and the result is false.
bool PTTAB(const int32_t& KIND, const int32_t& IQ, const int32_t& NPIL, const int32_t& NDIM,
           const ColumnFlags& IC, const int32_t& KPRT, int32_t& ISTAT);

// PTMNMX: folds the values V(1..N) of pile I (in), found at depths D(1..N),
// into the running extremes MINV, MAXV with their piles PMIN, PMAX and
// depths DMIN, DMAX (in-out, N entries each). Pile 1 starts them; later
// piles must come in increasing order and replace an extreme only when
// strictly beyond it, so ties keep the lower pile. No status.
void PTMNMX(const int32_t& I, const int32_t& N, int32_t* PMIN, int32_t* PMAX, const double* V,
            double* MINV, double* MAXV, const double* D, double* DMIN, double* DMAX);

// pushover_table_piles: reads piles 1..NPIL (in) back from the scratch
// file, each as written for READ_DIM (in) dimensions, and folds them into
// the extremes of a pushover point's table: with EFFECTS (in) each column's
// minimum (LOWEST, in) or maximum along the pile and its depth (PTMNMX),
// else the N (in) values of pile-top record REC (in) (MNMXLC). PMIN, PMAX,
// VMIN, VMAX, DMIN, DMAX (in-out) as for PTMNMX; LEAD (out) the units lead
// of the depth records. The whole file is read before a table line is
// written: false, with ISTAT (out), when it does not read back whole.
bool pushover_table_piles(int32_t NPIL, int32_t READ_DIM, bool EFFECTS, bool LOWEST, int32_t REC, int32_t N,
                          int32_t* PMIN, int32_t* PMAX, double* VMIN, double* VMAX, double* DMIN, double* DMAX,
                          std::string& LEAD, int32_t& ISTAT);

// The depth line of a pushover point's effects table on UNIT (in): LEAD
// (in, the units lead of the depth records, "x(FT)") and the depth D(c) of
// each active column's extreme (IC(c) > 0).
void depth_line(int32_t unit, const std::string& lead, const ColumnFlags& IC, const double* d);

}  // namespace torva
