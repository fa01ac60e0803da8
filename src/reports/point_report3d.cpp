// Report of a three-dimensional point after its step loop: the final
// progress line, the axial and torsional curve warnings with the copy of the
// piles' warnings, the point's status line, and by kind of point the
// flexibility rows, the pushover results, the target-search results or the
// pile-cap report with the results pass and its report.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/sp.h"
#include "capsolve/pile_load_scaling.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/kernels.h"
#include "reports/cap_estimation.h"
#include "reports/envelopes.h"
#include "reports/eq_stiffness_file.h"
#include "reports/point_report.h"
#include "reports/pushover.h"
#include "reports/scratch.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "torva.h"

namespace torva {

int32_t KPRSAV = 0;
int32_t NPNSAV = 0;

namespace {

using fio::write_fmt;

constexpr int32_t kWarnWidth = 256;  // record length of the pile-warning scratch file

// Final progress message: the point's heading, then its step.
void final_progress(const CapPoint& P) {
  const bool comb = P.kind == 1;
  const char* head = comb ? "- ANALYSIS FOR LOAD COMB " : "- ANALYSIS FOR LOAD CASE ";
  const int32_t count = comb ? NLCOMB : NLCASE;
  const std::string first = "(A,I3,'/',I3,' (',I2,'/',I2,' proc.)',/,";
  if (NPTOT == 1 || IPOINT == NPTOT) {
    write_progress(first + "' STEP:',I5,' COMPLETED',/)",
                   {head, ILCASE, count, NTHCAS, NPROCS, P.step});
  } else {
    const bool point = IPUSH == 1 || TGTON == 1;
    const int32_t of = IPUSH == 1 ? NPTOT - 1 : ISTEP;
    write_progress(first + "A,I3,'/',I3,' STEP:',I5,' COMPLETED',/)",
                   {head, ILCASE, count, NTHCAS, NPROCS, point ? " POINT:" : " DOF:", IPOINT, of,
                    P.step});
  }
}

struct CurveWarning {
  std::atomic<int32_t>* count;
  const char* what;   // " IN BEARING!" and the like
  const char* line2;  // continuation lines of the long form
  const char* line3;
  const char* curve;
};

const CurveWarning kCurveWarnings[] = {
    {&NFBEAR, "BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
     "MAXIMUM DISPLACEMENT DEFINED", " IN AXIAL LOAD-DISPLACEMENT CURVE"},
    {&NFPULL, "PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
     "MINIMUM DISPLACEMENT DEFINED", " IN AXIAL LOAD-DISPLACEMENT CURVE"},
    {&NFTORS, "TORSION!", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
     "THAN MAXIMUM/MINIMUM ROTATION DEFINED", " IN TORQUE-ROTATION CURVE"},
};

// Warnings of the solution go to the results file only for a point whose
// results are reported there (no estimation option, no pushover).
bool to_results() { return ICAPOP <= 0 && IPUSH <= 0; }

// The curve warnings of the last force pass, then the copy of the piles'
// own warnings from the scratch file. Returns the number of warnings.
int32_t curve_warnings() {
  int32_t total = 0;
  for (const CurveWarning& w : kCurveWarnings) {
    const int32_t n = w.count->load();
    if (n <= 0) continue;
    total += n;
    if (to_results())
      write_fmt(kUnitResults, "(/,5X,'** WARNING **  ',A,A,/,20X,A,/,20X,A,A)",
                {"SOME PILES MAY FAIL IN ", w.what, w.line2, w.line3, w.curve});
    write_fmt(kUnitRuntime, "(/,5X,'** WARNING **  ',A,A)",
              {KCRVMX == 1 ? "SOME PILES REACHED MAXIMUM IN " : "SOME PILES MAY FAIL IN ", w.what});
    // Code 3 marks a point whose piles passed the end of a curve; it
    // replaces whatever the last force pass left.
    CLRKFL();
    SETKFL(0, 3);
  }
  if (total == 0) return 0;
  if (fio::open_unit(kUnitWarnScratch, FSCR25, fio::Mode::kRead)) {
    std::string line;
    for (int32_t i = 0; i < 3 * total && fio::read_record(kUnitWarnScratch, line); ++i) {
      line.resize(kWarnWidth, ' ');
      if (to_results()) {
        fio::put(kUnitResults, line);
        fio::end_line(kUnitResults);
      }
      fio::put(kUnitRuntime, line);
      fio::end_line(kUnitRuntime);
    }
    fio::close_unit(kUnitWarnScratch);
  }
  return total;
}

// One results pass (KTIMER 1) or estimation pass (KTIMER 2) at the final
// cap displacement, between which the per-pile scratch file is made sure
// to exist (its records are written by the results report). Returns
// whether the cap is in equilibrium with the load carried; RESCAP the
// measure.
bool pass_and_balance(CapPoint& P, int32_t ktimer, int32_t& ISTAT) {
  RESFV3(P, ktimer, ISTAT);
  if (ISTAT == 0) scratch_touch(ISTAT);
  return RESEQ3(P, ISTAT);
}

// The warning of a cap out of equilibrium with the load carried.
void unbalanced_warning() {
  const char* fmt =
      "(/,/,5X,'** WARNING **  ','NO FORCE CONVERGENCE ON PILE CAP, RESIDUAL/LOAD =',1PE10.2,/)";
  if (to_results()) write_fmt(kUnitResults, fmt, {RESCAP});
  write_fmt(kUnitRuntime, fmt, {RESCAP});
  fio::flush_unit(kUnitRuntime);
}

bool results_pass(CapPoint& P, int32_t ktimer, int32_t& ISTAT) {
  const bool balanced = pass_and_balance(P, ktimer, ISTAT);
  if (!balanced) unbalanced_warning();
  return balanced;
}

// Flexibility rows of a cap-stiffness estimation point: the load of its
// degree of freedom with the cap displacement, and the displacement per
// unit of that load.
void estimation_rows(const CapPoint& P, const double* PLOAD) {
  const double L = (IPOINT >= 1 && IPOINT <= 6) ? PLOAD[IPOINT - 1] : 0.0;
  CAPWSV(ISTEP, L, P.DV, 6);
}

void pushover(CapPoint& P, int32_t& ISTAT, double* CAPLDO, double* CAPDSO, double* PLOAD) {
  // A prescribed point's load is the one its printed state carries, formed
  // by the pass.
  const bool balanced = results_pass(P, 1, ISTAT);
  if (P.prescribed == 1)
    for (int32_t k = 0; k < 6; ++k) PLOAD[k] = P.PLOAD[k];
  for (int32_t k = 0; k < 6; ++k) {
    CAPLDO[k] = PLOAD[k];
    CAPDSO[k] = P.DV[k];
  }
  STATLN(P.TLAST, balanced);
  CAPOUT(NPFAC, NDIMEN, IPOINT, PSHFAC(), CAPLDO, CAPDSO);
  if (!balanced) PUSHNA("    ** NO FORCE CONVERGENCE ON PILE CAP");
  ENVEWRP();
}

// A step of the target-deflection search whose state asks for a result.
// Returns false when the point goes on as a normal point (a failed step).
// A point of one step (search state 0 from the driver: one iteration, or a
// basis that does not search) ends its search here like any other, so its
// equivalent stiffnesses are written for the read-back.
bool target_search(CapPoint& P, int32_t& ISTAT) {
  const int32_t r = TGTSTP(P.DV, P.SSLAST, 6);
  if (r < 0) return false;
  if (r > 0) return true;
  const bool balanced = results_pass(P, 2, ISTAT);
  KPRSAV = KPRINT;
  NPNSAV = NPRNOD;
  EQKOUT();
  KTIMER = 0;
  STATLN(P.TLAST, balanced);
  return true;
}

void normal_point(CapPoint& P, int32_t& ISTAT, double* PLOAD, double* PDLOAD, double* PDDISP) {
  // A prescribed point prints the load that the results pass's state
  // carries (not that of the step loop's last force pass, which after a
  // rejected attempt belongs to a discarded trial): its pass runs first.
  const bool prescribed = P.prescribed == 1;
  bool balanced = prescribed && pass_and_balance(P, 1, ISTAT);
  CAPRPT(P, PLOAD, PDLOAD, PDDISP);
  PARTWN(P.TLAST);
  KTIMER = 1;
  if (P.HEADS == nullptr) CAPPRS(P);
  if (KPRINT > 0) {
    for (int32_t u : {kUnitResults, kUnitSummary})
      write_fmt(u, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    write_fmt(kUnitSummaryScratch, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  }
  if (!prescribed)
    balanced = results_pass(P, 1, ISTAT);
  else if (!balanced)
    unbalanced_warning();
  // The status line follows the pass, which tells whether the cap balances.
  STATLN(P.TLAST, balanced);
  KPRSAV = KPRINT;
  NPNSAV = NPRNOD;
  ENVEWR(0, 0);
  if (IPTMOD == 0) ++KENVON;
}

}  // namespace

void STATLN(double t, bool balanced) {
  if (!balanced)
    write_fmt(kUnitCaseStatus, "(4X,I1,' SOLUTION NOT ACHIEVED AT ',F8.2,' % OF THE TOTAL LOAD')",
              {TORVA_CASE_PARTIAL, 100.0 * t});
  else if (t < 1.0 - EPSZ)
    write_fmt(kUnitCaseStatus, "(4X,I1,' SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')",
              {TORVA_CASE_PARTIAL, 100.0 * t});
  else
    write_fmt(kUnitCaseStatus, "(4X,I1,' ANALYSIS COMPLETED')", {TORVA_CASE_COMPLETED});
}

void PARTWN(double t) {
  if (t >= 1.0 - EPSZ) return;
  for (int32_t u : {kUnitRuntime, kUnitResults, kUnitSummary})
    write_fmt(u, "(/,5X,'** WARNING **  ','  TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD',"
                 "/,5X,15X,'  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)",
              {100.0 * t});
}

void PLNSLV(const char* why) {
  for (const int32_t u : {kUnitRuntime, kUnitResults, kUnitSummary})
    write_fmt(u, "(/,5X,'** WARNING **  ',A,/,20X,A,/)",
              {"THE PLATE MODEL OF THE PILE CAP DOES NOT SOLVE THIS POINT:", why});
  write_fmt(kUnitCaseStatus, "(4X,I1,' NOT SOLVED BY THE PLATE MODEL OF THE PILE CAP')", {TORVA_CASE_NOT_SOLVED});
}

double PSHFAC() { return IPOINT >= 1 && IPOINT <= kMaxPushFactors ? PUSHFAC[IPOINT] : 0.0; }

void PUSHNA(const char* why) {
  for (int32_t u : {kUnitSummary, kUnitResults})
    write_fmt(u, "('    ** SOLUTION NOT ACHIEVED ',/,A)", {why});
}

void NOCONV(int32_t ndof) {
  if (IPTMOD == 2) CAPWNS(ISTEP, IPOINT, ndof);
  write_fmt(kUnitCaseStatus, "(4X,I1,' NO CONVERGENCE ON PILE CAP')", {TORVA_CASE_NOT_SOLVED});
  if (IPUSH > 0) {
    write_fmt(kUnitSummary, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {IPOINT, PSHFAC()});
    PUSHNA("    ** NO CONVERGENCE ON PILE CAP");
  }
  if (TGTON == 1) TGTST = -1;
}

int32_t TGTSTP(const double* U, const double* SS, int32_t n) {
  if (TGTST < 0) return -1;
  const int32_t dof = (TGTDOF >= 1 && TGTDOF <= n) ? TGTDOF : 1;
  RESP = U[dof - 1];
  // A non-finite error never counts as reached.
  double e = TGTVAL != 0.0 ? std::fabs((RESP - TGTVAL) / TGTVAL) : HUGE_VAL;
  if (!std::isfinite(e)) e = HUGE_VAL;
  const char* line =
      "(/,5X,'STIFFNESS ESTIMATION, ',A,' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,"
      "' ERROR(%): ',F11.4)";
  if (TGTST == 1) {
    write_fmt(kUnitRuntime, line, {" MAX. ITER. REACHED, ", RESP, TGTVAL, 100.0 * e});
  } else if (TGTST == 2) {
    write_fmt(kUnitRuntime, line, {"", RESP, TGTVAL, 100.0 * e});
    if (!(e <= TGTTOL / 100.0)) {
      write_fmt(kUnitCaseStatus, "(4X,I2,' ANALYSIS COMPLETED')", {TORVA_CASE_TARGET_TRIAL});
      return 1;
    }
    TGTST = 0;
  } else if (TGTST == 3) {
    TGTST = 0;
  }
  write_fmt(kUnitEqStiff, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int32_t i = 0; i < n; ++i) {
    WRBLK(kUnitEqStiff, 5);
    for (int32_t j = 0; j < n; ++j) WRREAL(kUnitEqStiff, 19, 5, SS[i + n * j]);
    WREOL(kUnitEqStiff);
  }
  return 0;
}

void CMPLT3(CapPoint& P, int32_t& ISTAT, double* CAPLDO, double* CAPDSO, double* PLOAD,
            double* PDLOAD, double* PDDISP, const double*, const int32_t*) {
  RESCAP = -1.0;
  final_progress(P);
  if (curve_warnings() > 0 && TGTON == 1) TGTST = -1;
  if (P.step == 1 && P.outcome == -1) {
    NOCONV(6);
    KTIMER = 0;
    return;
  }
  // The load carried is the fraction reached of the full load.
  for (int32_t k = 0; k < 6; ++k) PLOAD[k] = P.TLAST * P.FVFULL[k];
  const bool partial = P.TLAST < 1.0 - EPSZ;
  if (IPTMOD == 2) {
    estimation_rows(P, PLOAD);
    STATLN(P.TLAST, true);
  } else if (IPUSH > 0) {
    pushover(P, ISTAT, CAPLDO, CAPDSO, PLOAD);
  } else {
    bool done = false;
    if (TGTON == 1) {
      // A search step that carried only part of its load has failed.
      if (partial) TGTST = -1;
      for (int32_t k = 0; k < 6; ++k) {
        CAPLDO[k] = PLOAD[k];
        CAPDSO[k] = P.DV[k];
      }
      done = target_search(P, ISTAT);
    }
    if (!done) normal_point(P, ISTAT, PLOAD, PDLOAD, PDDISP);
  }
  KTIMER = 0;
}

}  // namespace torva
