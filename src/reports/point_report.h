// The report of a solved point, written from the record its solution
// hands back: the point's status line on the per-case status file, Table L
// (the pile cap) and the neighbouring blocks, the pushover and target-search
// results, and the results pass with its individual-pile report. The
// analysis driver calls it after the step loop of the point.
#pragma once

#include <cstdint>

#include "solve2d/point2d.h"
#include "solve3d/point3d.h"

namespace torva {

// Print option and node interval of the point whose results are being
// reported, copied from KPRINT and NPRNOD right before the results report.
extern int32_t KPRSAV;
extern int32_t NPNSAV;

// CMPLT3: completes point P (in-out) after its step loop: final progress
// line, curve warnings and their copy, the status line, and by kind of
// point the estimation rows, the pushover or target-search results, or the
// pile-cap report and the results pass with its report. PLOAD (in-out) the
// load at the origin; CAPLDO, CAPDSO (out) as for ANAL3D; the point data
// as handed to ANAL3D. ISTAT (in-out) the run's status word.
void CMPLT3(CapPoint& P, int32_t& ISTAT, double* CAPLDO, double* CAPDSO, double* PLOAD,
            double* PDLOAD, double* PDDISP, const double* PDXYZ, const int32_t* PDFLAG);

// CMPLT2: the report of point P (in-out) of a pile row after its step
// loop, as CMPLT3 for three cap components: PO, UO (out) the cap load and
// displacement reported; PL (in-out) the load at the origin; S, D (in-out)
// the given point loads and displacements, scaled to the fraction reached
// on the prescribed road; XY, KDF not read.
void CMPLT2(Point2D& P, int32_t& ISTAT, double* PO, double* UO, double* PL, double* S, double* D,
            double* XY, int32_t* KDF);

// CAPRPT: the pile-cap report of the normal point P (in) before its results
// pass (on the prescribed road after it): reduction factors, Table L on the
// results, summary-scratch, summary and second results files, the number of
// global iterations, RESP of a target degree of freedom, and the envelope
// update. PLOAD (out) the cap load reported, TLAST FVFULL; on the
// prescribed road the load the pass's state carries (P.PLOAD), with PDLOAD
// and PDDISP (in-out) scaled to the fraction reached.
void CAPRPT(const CapPoint& P, double* PLOAD, double* PDLOAD, double* PDDISP);

// TABLR2: Table L of a solved point on the second results file, as held:
// the cap load PL and displacement U (in, N each: 3 for a pile row in the
// plane, 6 in space) at the origin.
void TABLR2(const double* PL, const double* U, int32_t n);

// CAPPRS: the passive-resistance block of the pile cap of point P (in),
// when the cap's resistance was computed (KCAPOP > 0, KCPLAT 0 or 1).
void CAPPRS(const CapPoint& P);

// CAPEN3: CAPENV (rows: largest loads, largest displacements, smallest
// loads, smallest displacements) takes cap load PL and displacement U (in,
// six each); the first point after a reset (KENVON = 1) sets all four rows.
void CAPEN3(const double* PL, const double* U);
// CAPENN: the same for N (in) components, 3 for a pile row in the plane.
void CAPENN(const double* PL, const double* U, int32_t N);

// REDFAC: the closely-spaced reduction factors of the last iteration on
// the results, summary and second results files; PLANE (in) true for a
// pile row, whose factors are in one direction only.
void REDFAC(bool plane);

// STATLN: the point's line on the per-case status file for the fraction
// T (in) reached: line 1 only for the whole load with the cap balanced
// (BALANCED, in), line 2 otherwise.
void STATLN(double t, bool balanced);
// PARTWN: the warning of a point that carried only the fraction T (in) of
// its load (runtime, results, summary files); nothing for the whole load.
void PARTWN(double t);

// PLNSLV: a point the plate model of the cap does not solve, marked on
// every report it touches, WHY (in) naming the reason.
void PLNSLV(const char* why);
// PSHFAC: load factor of the current pushover point.
double PSHFAC();
// PUSHNA: a pushover point's "SOLUTION NOT ACHIEVED" and the line WHY (in)
// on the summary and results files.
void PUSHNA(const char* why);
// TGTSTP: a step of the target-deflection search for the cap displacement
// U and the stiffness SS of the last iteration (in; N components, SS N x N
// column-major): the search line on the runtime file, RESP, and while the
// search goes on status line 10 (returns 1); when it ends the stiffness
// matrix on the equivalent-stiffness file (returns 0: the equivalent-
// stiffness pass follows). Returns -1 for a failed search, whose point is
// reported as a normal point.
int32_t TGTSTP(const double* U, const double* SS, int32_t n);
// NOCONV: a point whose first step failed: the estimation rows without a
// solution (NDOF (in) cap components), status line 3, a pushover point's
// lines, a target search stopped.
void NOCONV(int32_t ndof);

}  // namespace torva
