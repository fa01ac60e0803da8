// A point after its step loop: the driver runs the results pass (or the
// equivalent-stiffness pass) at the state reached, checks the cap's balance,
// sets the failure word and advances the target-deflection search, and
// fills the finished point record whose report parts it calls in between.
// A state is judged before anything of it is printed: whatever its pass
// writes comes before the point's tables.
#include "analysis/point_complete.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/sp.h"
#include "pile/bending_stiffness.h"
#include "reports/point_report.h"
#include "reports/scratch.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "solve2d/point2d.h"
#include "solve3d/complete3d.h"
#include "solve3d/point_control.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// One results pass (KTIMER 1) or equivalent-stiffness pass (KTIMER 2) at
// the final cap displacement, between which the per-pile scratch file is
// made sure to exist (its records are written by the results report), and
// the cap's balance with the load carried, into R.
void pass_and_balance(CapPoint3& P, int32_t ktimer, int32_t& ISTAT, PointRecord3& R) {
  RESPS3(P, ktimer, ISTAT);
  if (ISTAT == 0) scratch_touch(ISTAT);
  R.balanced = EQCHK3(P, ISTAT);
  R.residual = RESCAP;
}

// The pass and, out of balance, its warning right after whatever it wrote;
// after a results pass, the moment-curvature sets its state passed beyond
// their last points (results file too: the point prints that state there).
void results_pass3d(CapPoint3& P, int32_t ktimer, int32_t& ISTAT, PointRecord3& R) {
  pass_and_balance(P, ktimer, ISTAT, R);
  if (ktimer == 1 && ISTAT == 0) MPHWRN(NPILES);
  if (!R.balanced) UNBWRN(R.residual);
}

// The cap load a normal point reports: the fraction reached of the full
// load, on the prescribed road the load the pass's state carries, with the
// given point values at the fraction reached and the point's own load and
// displacement (whose given forces replace those of the load at the origin).
void cap_load(const CapPoint3& P, PointRecord3& R, double* PDLOAD, double* PDDISP) {
  const double t = P.TLAST;
  for (int32_t k = 0; k < 6; ++k) R.PLOAD[k] = t * P.FVFULL[k];
  if (P.prescribed != 1) return;
  for (int32_t k = 0; k < 6; ++k) {
    R.PLOAD[k] = P.PLOAD[k];
    PDLOAD[k] *= t;
    PDDISP[k] = t * P.PDCOPY[k];
  }
  PT2ORG(P.DV, R.PLOAD, P.PXYZ, R.WP, R.FP, PDLOAD, P.PFLAG, R.kpt);
  SGNCHR(P.PFLAG, R.CL, R.CD);
}

void normal_point3d(CapPoint3& P, int32_t& ISTAT, PointRecord3& R, double* PLOAD, double* PDLOAD,
                    double* PDDISP) {
  // The state is judged before anything of it is printed: one out of
  // balance is no solution, and its point prints the warning and its status
  // only. The pass also forms the load a prescribed point's state carries
  // (not that of the step loop's last force pass, which after a rejected
  // attempt belongs to a discarded trial).
  results_pass3d(P, 1, ISTAT, R);
  cap_load(P, R, PDLOAD, PDDISP);
  for (int32_t k = 0; k < 6; ++k) PLOAD[k] = R.PLOAD[k];
  if (TGTDOF >= 1 && TGTDOF <= 6) RESP = P.DV[TGTDOF - 1];
  if (!R.balanced) {
    STATLN(P.TLAST, false);
    return;
  }
  PTCAP3(R);
  PTPIL3(R);
  if (IPTMOD == 0) ++KENVON;
}

// Code 3 marks a point whose piles passed the end of a curve (N counts
// WARN, in); it replaces whatever the last force pass left, and stops a
// search.
void curve_code(const int32_t* warn, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (warn[i] > 0) {
      CLRKFL();
      SETKFL(0, 3);
      if (TGTON == 1) TGTST = -1;
      return;
    }
}

// A point with an outcome whose piles passed an end of their axial curve
// (WARN: its bearing and pull-out counts, as its curve warnings printed
// them) adds to the run's counts, which the terminal shows: a point whose
// piles carry nothing beyond their curves may still balance.
void axial_ends(const int32_t* warn) {
  if (warn[0] > 0) {
    ++NPTBRG;
    NAXBRG = std::max(NAXBRG, warn[0]);
  }
  if (warn[1] > 0) {
    ++NPTPUL;
    NAXPUL = std::max(NAXPUL, warn[1]);
  }
}

}  // namespace

TargetStep TGTADV(const double* U, int32_t n) {
  TargetStep s;
  s.state = TGTST;
  if (TGTST < 0) return s;
  const int32_t dof = (TGTDOF >= 1 && TGTDOF <= n) ? TGTDOF : 1;
  RESP = U[dof - 1];
  s.resp = RESP;
  // A non-finite error never counts as reached.
  double e = TGTVAL != 0.0 ? std::fabs((RESP - TGTVAL) / TGTVAL) : HUGE_VAL;
  if (!std::isfinite(e)) e = HUGE_VAL;
  s.err = e;
  s.result = 0;
  if (TGTST == 2 && !(e <= TGTTOL / 100.0)) {
    s.result = 1;
    return s;
  }
  if (TGTST == 2 || TGTST == 3) TGTST = 0;
  return s;
}

void CMPLT3(CapPoint3& P, int32_t& ISTAT, double* CAPLDO, double* CAPDSO, double* PLOAD,
            double* PDLOAD, double* PDDISP, const double*, const int32_t*) {
  RESCAP = -1.0;
  PointRecord3 R;
  R.P = &P;
  R.warn[0] = NFBEAR.load();
  R.warn[1] = NFPULL.load();
  R.warn[2] = NFTORS.load();
  PTHED3(R);
  curve_code(R.warn, 3);
  if (P.step == 1 && P.outcome == -1) {
    NOCONV(6);
    if (TGTON == 1) TGTST = -1;
    KTIMER = 0;
    return;
  }
  // The load carried is the fraction reached of the full load.
  for (int32_t k = 0; k < 6; ++k) R.PLOAD[k] = PLOAD[k] = P.TLAST * P.FVFULL[k];
  const bool partial = P.TLAST < 1.0 - EPSZ;
  if (IPTMOD == 2) {
    PTEST3(R);
  } else if (IPUSH > 0) {
    // A prescribed point's load is the one its printed state carries,
    // formed by the pass.
    results_pass3d(P, 1, ISTAT, R);
    if (P.prescribed == 1)
      for (int32_t k = 0; k < 6; ++k) PLOAD[k] = P.PLOAD[k];
    for (int32_t k = 0; k < 6; ++k) {
      CAPLDO[k] = PLOAD[k];
      CAPDSO[k] = P.DV[k];
    }
    PTPSH3(R, CAPLDO, CAPDSO);
  } else {
    bool done = false;
    if (TGTON == 1) {
      // A search step that carried only part of its load has failed.
      if (partial) TGTST = -1;
      for (int32_t k = 0; k < 6; ++k) {
        CAPLDO[k] = PLOAD[k];
        CAPDSO[k] = P.DV[k];
      }
      // A point of one step (search state 0 from the driver: one iteration,
      // or a basis that does not search) ends its search here like any
      // other, so its equivalent stiffnesses are written for the read-back.
      R.target = TGTADV(P.DV, 6);
      done = R.target.result >= 0;
      // The search's report (and its matrix) once its last state is judged.
      if (R.target.result != 0) TGTRPT(R.target, P.SSLAST, 6);
      if (R.target.result == 0) {
        results_pass3d(P, 2, ISTAT, R);
        KTIMER = 0;
        // A state out of balance is no solution: its level is left out of
        // the matrices (the level's warning names it) and its status alone
        // is printed.
        if (R.balanced) {
          TGTRPT(R.target, P.SSLAST, 6);
          PTEQK3(R);
        } else {
          TGTST = -1;
          STATLN(P.TLAST, false);
        }
      }
    }
    if (!done) normal_point3d(P, ISTAT, R, PLOAD, PDLOAD, PDDISP);
  }
  // A trial of a target search is no point's outcome.
  if (R.target.result != 1) axial_ends(R.warn);
  KTIMER = 0;
}

namespace {

// The plane's results pass (KTIMER 1) or equivalent-stiffness pass
// (KTIMER 2) at the final displacement, after which the per-pile scratch
// file is made sure to exist; the cap's balance into R and, out of balance,
// its warning right after whatever the pass wrote (as in space).
void results_pass2d(CapPoint2& P, int32_t& ISTAT, int32_t ktimer, PointRecord2& R) {
  R.balanced = RESPS2(P, ktimer, ISTAT);
  R.residual = P.RES;
  if (ISTAT == 0) scratch_touch(ISTAT);
  if (ktimer == 1 && ISTAT == 0) MPHWRN(NPILES);
  if (!R.balanced) UNBWRN(R.residual);
}

void normal_point2d(CapPoint2& P, int32_t& ISTAT, PointRecord2& R, double* PT, double* S, double* D) {
  // The state is judged before anything of it is printed (see
  // normal_point3d); the pass also forms a prescribed point's load.
  const bool prescribed = P.prescribed == 1;
  results_pass2d(P, ISTAT, 1, R);
  if (prescribed) {
    // The given loads and displacements at the fraction reached, the load
    // the pass's state carries, and the point's own load and displacement.
    for (int32_t k = 0; k < 3; ++k) {
      S[k] *= P.Tc;
      D[k] = P.Tc * P.DCOPY[k];
      PT[k] = P.PLOAD[k];
    }
    PT2PT2(P.U, PT, P.XY, R.UP, R.LP, S, P.KDF, R.kp);
    SGNCH2(P.KDF, R.C1, R.C2);
  }
  for (int32_t k = 0; k < 3; ++k) R.PT[k] = PT[k];
  if (TGTDOF >= 1 && TGTDOF <= 3) RESP = P.U[TGTDOF - 1];
  if (!R.balanced) {
    STATLN(P.Tc, false);
    return;
  }
  PTCAP2(R);
  PTPIL2(R, ISTAT == 0);
  if (ISTAT != 0) return;
  if (IPTMOD == 0) ++KENVON;
}

}  // namespace

void CMPLT2(CapPoint2& P, int32_t& ISTAT, double* PO, double* UO, double* PL, double* S, double* D,
            double*, int32_t*) {
  RESCAP = -1.0;
  PointRecord2 R;
  R.P = &P;
  R.warn[0] = NFBEAR.load();
  R.warn[1] = NFPULL.load();
  PTHED2(R);
  curve_code(R.warn, 2);
  if (P.step == 1 && P.outcome == -1) {
    NOCONV(3);
    if (TGTON == 1) TGTST = -1;
    KTIMER = 0;
    return;
  }
  // The load carried is the fraction reached of the full load on every
  // road; a point whose steps never ran reached none of it.
  if (P.outcome == 0) P.Tc = 0.0;
  for (int32_t k = 0; k < 3; ++k) R.PT[k] = P.PT[k] = PL[k] = P.Tc * P.FVFULL[k];
  if (IPTMOD == 2) {
    PTEST2(R);
  } else if (IPUSH > 0) {
    // A prescribed point's load is the one its printed state carries,
    // formed by the pass.
    results_pass2d(P, ISTAT, 1, R);
    for (int32_t k = 0; k < 3; ++k) {
      PO[k] = P.prescribed == 1 ? P.PLOAD[k] : P.PT[k];
      UO[k] = P.U[k];
    }
    PTPSH2(R, PO, UO);
  } else {
    bool done = false;
    if (TGTON == 1) {
      // A search step that carried only part of its load has failed.
      if (P.Tc < 1.0 - EPSZ) TGTST = -1;
      for (int32_t k = 0; k < 3; ++k) {
        PO[k] = P.PT[k];
        UO[k] = P.U[k];
      }
      R.target = TGTADV(P.U, 3);
      done = R.target.result >= 0;
      // The search's report (and its matrix) once its last state is judged.
      if (R.target.result != 0) TGTRPT(R.target, P.SSLAST, 3);
      if (R.target.result == 0) {
        results_pass2d(P, ISTAT, 2, R);
        KTIMER = 0;
        // As in space: a state out of balance leaves its level out.
        if (R.balanced) {
          TGTRPT(R.target, P.SSLAST, 3);
          PTEQK2(R, ISTAT == 0);
        } else {
          TGTST = -1;
          STATLN(P.Tc, false);
        }
      }
    }
    if (!done) normal_point2d(P, ISTAT, R, PL, S, D);
  }
  if (R.target.result != 1) axial_ends(R.warn);
  KTIMER = 0;
}

}  // namespace torva
