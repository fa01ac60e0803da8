// Report of a three-dimensional point after its step loop, from the finished
// point record the driver fills: the final progress line, the axial and
// torsional curve warnings with the copy of the piles' warnings, the
// point's status line, and by kind of point the flexibility rows, the
// pushover results, the target-search results or the pile-cap report and
// the individual-pile report.
#include <cmath>
#include <cstdint>
#include <string>

#include "base/sp.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/cap_estimation.h"
#include "reports/envelopes.h"
#include "reports/eq_stiffness_file.h"
#include "reports/point_report.h"
#include "reports/pushover.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "torva.h"

namespace torva {

int32_t KPRSAV = 0;
int32_t NPNSAV = 0;

namespace {

using fio::write_fmt;

constexpr size_t kWarnWidth = 256;  // record length of the pile-warning scratch file

// Final progress message: the point's heading, then its step.
void final_progress(const CapPoint3& P) {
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
  const char* what;   // " IN BEARING!" and the like
  const char* line2;  // continuation lines of the long form
  const char* line3;
  const char* curve;
};

// In the order of PointRecord3::warn.
const CurveWarning kCurveWarnings[] = {
    {"BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN", "MAXIMUM DISPLACEMENT DEFINED",
     " IN AXIAL LOAD-DISPLACEMENT CURVE"},
    {"PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN", "MINIMUM DISPLACEMENT DEFINED",
     " IN AXIAL LOAD-DISPLACEMENT CURVE"},
    {"TORSION!", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
     "THAN MAXIMUM/MINIMUM ROTATION DEFINED", " IN TORQUE-ROTATION CURVE"},
};

// Warnings of the solution go to the results file only for a point whose
// results are reported there (no estimation option, no pushover).
bool to_results() { return ICAPOP <= 0 && IPUSH <= 0; }

// The curve warnings of the last force pass, then the copy of the piles'
// own warnings from the scratch file.
void curve_warnings(const PointRecord3& R) {
  int32_t total = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const CurveWarning& w = kCurveWarnings[i];
    const int32_t n = R.warn[i];
    if (n <= 0) continue;
    total += n;
    if (to_results())
      write_fmt(kUnitResults, "(/,5X,'** WARNING **  ',A,A,/,20X,A,/,20X,A,A)",
                {"SOME PILES MAY FAIL IN ", w.what, w.line2, w.line3, w.curve});
    write_fmt(kUnitRuntime, "(/,5X,'** WARNING **  ',A,A)",
              {KCRVMX == 1 ? "SOME PILES REACHED MAXIMUM IN " : "SOME PILES MAY FAIL IN ", w.what});
  }
  if (total > 0) PWCOPY(3 * total, to_results());
}

}  // namespace

void PWCOPY(int32_t nlines, bool results) {
  if (nlines <= 0 || !fio::open_unit(kUnitWarnScratch, FSCR25, fio::Mode::kRead)) return;
  std::string line;
  for (int32_t i = 0; i < nlines && fio::read_record(kUnitWarnScratch, line); ++i) {
    line.resize(kWarnWidth, ' ');
    if (results) {
      fio::put(kUnitResults, line);
      fio::end_line(kUnitResults);
    }
    fio::put(kUnitRuntime, line);
    fio::end_line(kUnitRuntime);
  }
  fio::close_unit(kUnitWarnScratch);
}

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
  write_fmt(kUnitSummary, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {IPOINT, PSHFAC()});
  for (int32_t u : {kUnitSummary, kUnitResults})
    write_fmt(u, "('    ** SOLUTION NOT ACHIEVED ',/,A)", {why});
}

void NOCONV(int32_t ndof) {
  if (IPTMOD == 2) CAPWNS(ISTEP, IPOINT, ndof);
  write_fmt(kUnitCaseStatus, "(4X,I1,' NO CONVERGENCE ON PILE CAP')", {TORVA_CASE_NOT_SOLVED});
  if (IPUSH > 0) PUSHNA("    ** NO CONVERGENCE ON PILE CAP");
}

bool PUSHUB(bool balanced, double t) {
  if (balanced) return false;
  STATLN(t, false);
  PUSHNA("    ** NO FORCE CONVERGENCE ON PILE CAP");
  return true;
}

void UNBWRN(double res) {
  const char* fmt =
      "(/,/,5X,'** WARNING **  ','NO FORCE CONVERGENCE ON PILE CAP, RESIDUAL/LOAD =',1PE10.2,/)";
  if (to_results()) write_fmt(kUnitResults, fmt, {res});
  write_fmt(kUnitRuntime, fmt, {res});
  fio::flush_unit(kUnitRuntime);
}

void TGTRPT(const TargetStep& S, const double* SS, int32_t n) {
  if (S.result < 0) return;
  const char* line =
      "(/,5X,'STIFFNESS ESTIMATION, ',A,' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,"
      "' ERROR(%): ',F11.4)";
  if (S.state == 1)
    write_fmt(kUnitRuntime, line, {" MAX. ITER. REACHED, ", S.resp, TGTVAL, 100.0 * S.err});
  else if (S.state == 2)
    write_fmt(kUnitRuntime, line, {"", S.resp, TGTVAL, 100.0 * S.err});
  if (S.result == 1) {
    write_fmt(kUnitCaseStatus, "(4X,I2,' ANALYSIS COMPLETED')", {TORVA_CASE_TARGET_TRIAL});
    return;
  }
  write_fmt(kUnitEqStiff, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int32_t i = 0; i < n; ++i) {
    WRBLK(kUnitEqStiff, 5);
    for (int32_t j = 0; j < n; ++j) WRREAL(kUnitEqStiff, 19, 5, SS[i + n * j]);
    WREOL(kUnitEqStiff);
  }
}

void PTHED3(const PointRecord3& R) {
  final_progress(*R.P);
  curve_warnings(R);
}

void PTEST3(const PointRecord3& R) {
  // The flexibility rows: the load of the point's degree of freedom with
  // the cap displacement, and the displacement per unit of that load; a
  // level that carried part of its load only is left out, named.
  const double L = (IPOINT >= 1 && IPOINT <= 6) ? R.PLOAD[IPOINT - 1] : 0.0;
  if (R.P->TLAST < 1.0 - EPSZ)
    CAPWPT(ISTEP, IPOINT, 6, R.P->TLAST);
  else
    CAPWSV(ISTEP, L, R.P->DV, 6);
  STATLN(R.P->TLAST, true);
}

void PTPSH3(const PointRecord3& R, const double* CAPLDO, const double* CAPDSO) {
  if (PUSHUB(R.balanced, R.P->TLAST)) return;
  STATLN(R.P->TLAST, true);
  CAPOUT(NPFAC, NDIMEN, IPOINT, PSHFAC(), CAPLDO, CAPDSO);
  ENVEWRP();
}

void PTEQK3(const PointRecord3& R) {
  KPRSAV = KPRINT;
  NPNSAV = NPRNOD;
  EQKOUT();
  STATLN(R.P->TLAST, R.balanced);
}

void PTCAP3(const PointRecord3& R) {
  CAPRPT(R);
  PARTWN(R.P->TLAST);
  if (R.P->HEADS == nullptr) CAPPRS(*R.P);
  if (KPRINT > 0) {
    for (int32_t u : {kUnitResults, kUnitSummary})
      write_fmt(u, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    write_fmt(kUnitSummaryScratch, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  }
}

void PTPIL3(const PointRecord3& R) {
  // The status line follows the pass, which tells whether the cap balances.
  STATLN(R.P->TLAST, R.balanced);
  KPRSAV = KPRINT;
  NPNSAV = NPRNOD;
  ENVEWR(0, 0);
}

}  // namespace torva
