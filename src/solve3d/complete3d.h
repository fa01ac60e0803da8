// Completion of a three-dimensional point: the pile-cap report of a normal
// point (Table L and its neighbours), the pile-cap envelope, and the words
// the completion leaves for the results reports.
#pragma once

#include <cstdint>

#include "solve3d/point3d.h"

namespace torva {

// Print option and node interval of the point whose results are being
// reported, copied from KPRINT and NPRNOD right before the results report.
extern int32_t KPRSAV;
extern int32_t NPNSAV;

// Force residual of the last results pass of a point: the largest
// |TLAST FVFULL + force| over the six components, over the load's scale
// (the applied load's magnitude, or the summed magnitudes of the piles'
// forces at the origin when no load is applied); -1 when none was formed.
extern double RESCAP;
// The largest RESCAP of the run's points so far (-1 before the first);
// cleared when the analysis of a run starts.
extern double RESRUN;

// Largest residual ratio that still counts as equilibrium of the cap.
inline constexpr double kResidualLimit = 1.0e-3;
// The same for a flexible cap's point: its pile-head forces from the plate
// solution, closed to the plate's own tolerance.
inline constexpr double kPlateResidualLimit = 1.0e-4;

// CAPRES: the residual ratio of load PL (in, six: the load applied) and
// force F (in, six: the force of all piles on the cap) at scale PSUM (in:
// the summed pile-force magnitudes, used when PL is zero).
double CAPRES(const double* PL, const double* F, const double& PSUM);

// CAPRPT: the pile-cap report of the normal point P (in) before its results
// pass: reduction factors, Table L on the results, summary-scratch, summary
// and second results files, the number of global iterations, RESP of a
// target degree of freedom, and the envelope update. PLOAD (out) the cap
// load reported, TLAST FVFULL; on the prescribed road minus the piles'
// force, with PDLOAD and PDDISP (in-out) scaled to the fraction reached.
void CAPRPT(const CapPoint& P, double* PLOAD, double* PDLOAD, double* PDDISP);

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
// PSHFAC: load factor of the current pushover point.
double PSHFAC();
// LOADAT: loads along the piles and the soil-movement profile at fraction
// T (in), so that a results pass sees the state the point was solved for.
void LOADAT(double t);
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
