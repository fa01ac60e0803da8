// The report of a solved point, written from the finished point record the
// driver hands it: the point's status line on the per-case status file,
// Table L (the pile cap) and the neighbouring blocks, the pushover and
// target-search results, and the individual-pile report. The driver runs
// the results pass, the balance check, the failure word and the target
// search between the parts; the report only writes.
#pragma once

#include <cstdint>

#include "solve2d/point2d.h"
#include "solve3d/point3d.h"

namespace torva {

// Print option and node interval of the point whose results are being
// reported, copied from KPRINT and NPRNOD right before the results report.
extern int32_t KPRSAV;
extern int32_t NPNSAV;

// A step of the target-deflection search as the driver advanced it (TGTADV)
// and its report writes it: the search state it found (TGTST on entry), the
// response reached and its relative error, and the outcome: 1 the search
// goes on, 0 it ended (the equivalent-stiffness pass follows), -1 it failed
// (the point is reported as a normal point).
struct TargetStep {
  int32_t state = -1;
  int32_t result = -1;
  double resp = 0.0;
  double err = 0.0;
};

// The finished point of the space road (the rigid cap or the plate model of
// the cap) as its report prints it: the state reached and what the driver
// found at it after the step loop. The report parts below only read it.
struct PointRecord3 {
  const CapPoint3* P = nullptr;    // the state reached
  int32_t warn[3] = {};           // curve warnings of the last force pass: bearing, pull-out, torsion
  bool balanced = true;           // the cap balances the load carried (after the results pass)
  double residual = -1.0;         // residual over load of that pass (RESCAP)
  double PLOAD[6] = {};           // the cap load reported at the origin
  int32_t kpt = 0;                // 1: a prescribed point off the origin, whose own blocks print
  double WP[6] = {}, FP[6] = {};  // displacement and load at that point
  char CL[6] = {}, CD[6] = {};    // markers of its given loads and displacements
  TargetStep target;
};

// The same for a pile row in the plane (three cap components).
struct PointRecord2 {
  const CapPoint2* P = nullptr;
  int32_t warn[2] = {};           // curve warnings of the last force pass: bearing, pull-out
  bool balanced = true;
  double residual = -1.0;
  double PT[3] = {};              // the cap load reported at the origin
  int32_t kp = 0;                 // 1: a prescribed point off the origin
  double UP[3] = {}, LP[3] = {};  // displacement and load at that point
  char C1[3] = {}, C2[3] = {};    // markers of its given loads and displacements
  TargetStep target;
};

// The report of a point after its step loop, in parts that the driver calls
// in this order around its passes (a pass may write the piles' warnings
// between two parts):
// PTHED3: the final progress line, the curve warnings of R.warn and the
// copy of the piles' warnings from their scratch file.
void PTHED3(const PointRecord3& R);
// PTHED2: the curve warnings of R.warn in the plane's own wording (always
// on the results file) and the copy of the piles' warnings.
void PTHED2(const PointRecord2& R);
// PWCOPY: the first NLINES (in) records of the pile-warning scratch file,
// each on the results file (when RESULTS, in) and then the runtime file.
void PWCOPY(int32_t nlines, bool results);
// PTEST3, PTEST2: the estimation rows of a cap-DOF point and its status line.
void PTEST3(const PointRecord3& R);
void PTEST2(const PointRecord2& R);
// UNBWRN: the warning of a cap out of balance, RES (in) its residual over
// the load carried (on the results file only for a point reported there).
void UNBWRN(double res);
// PTPSH3, PTPSH2: a pushover point after its results pass: the status
// line, the pile-cap block of the cap load CAPLDO and displacement CAPDSO
// (in), the individual-pile report.
void PTPSH3(const PointRecord3& R, const double* CAPLDO, const double* CAPDSO);
void PTPSH2(const PointRecord2& R, const double* PO, const double* UO);
// TGTRPT: the search step S (in) on the runtime file, status line 10 while
// the search goes on, and when it ends the stiffness SS (in, N x N
// column-major) of the last iteration on the equivalent-stiffness file.
void TGTRPT(const TargetStep& S, const double* SS, int32_t n);
// PTEQK3, PTEQK2: the end of a search after the equivalent-stiffness pass:
// the piles' equivalent stiffnesses (in the plane only when PASSOK, in:
// the pass set no status) and the status line.
void PTEQK3(const PointRecord3& R);
void PTEQK2(const PointRecord2& R, bool passok);
// PTCAP3, PTCAP2: a normal point after its results pass found the state
// balanced (a state out of balance prints none of it): Table L and the
// neighbouring blocks, the partial-load warning, the passive block, the
// heading of Table M.
void PTCAP3(const PointRecord3& R);
void PTCAP2(const PointRecord2& R);
// PTPIL3, PTPIL2: a normal point after its results pass: the status line,
// and the individual-pile report (in the plane only when PASSOK, in).
void PTPIL3(const PointRecord3& R);
void PTPIL2(const PointRecord2& R, bool passok);

// CAPRPT: the pile-cap report of the normal point of R (in): reduction
// factors, Table L on the results, summary-scratch, summary and second
// results files, the number of global iterations, the envelope update.
void CAPRPT(const PointRecord3& R);

// TABLR2: Table L of a solved point on the second results file, as held:
// the cap load PL and displacement U (in, N each: 3 for a pile row in the
// plane, 6 in space) at the origin.
void TABLR2(const double* PL, const double* U, int32_t n);

// CAPPRS: the passive-resistance block of the pile cap of point P (in),
// when the cap's resistance was computed (KCAPOP > 0, KCPLAT 0 or 1).
void CAPPRS(const CapPoint3& P);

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
// PUSHNA: a pushover point that reached no solution: its factor line on the
// summary file, then "SOLUTION NOT ACHIEVED" and the line WHY (in) on the
// summary and results files.
void PUSHNA(const char* why);
// PUSHUB: a pushover point whose printed state would not balance its load
// at the fraction T (in) reached: its status line, its factor line and
// "SOLUTION NOT ACHIEVED", no cap block and no pile tables (a state that
// is not a solution is not printed as one). False, with nothing written,
// when BALANCED (in).
bool PUSHUB(bool balanced, double t);
// NOCONV: a point whose first step failed: the estimation rows without a
// solution (NDOF (in) cap components), status line 3, a pushover point's
// lines.
void NOCONV(int32_t ndof);

}  // namespace torva
