// Report of a two-dimensional point after its step loop and the reset of
// the plane envelopes. The status lines, the partial-load warning, the
// estimation rows, the pushover block and the envelope update are those of
// the space road for three cap components, and so is the target search;
// Table L, the point's blocks and
// the passive block print in the plane's own layout.
#include <cstdint>
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/lateral_pass.h"
#include "reports/cap_estimation.h"
#include "reports/envelopes.h"
#include "reports/eq_stiffness_file.h"
#include "reports/point_report.h"
#include "reports/pushover.h"
#include "reports/reports2d.h"
#include "reports/scratch.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve2d/point2d.h"
#include "solve2d/solve2d.h"
#include "solve3d/complete3d.h"
#include "solve3d/point_control.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"
#include "state/current_case.h"

namespace torva {
namespace {

using fio::write_fmt;

constexpr const char* kTableL = "* TABLE L *   COMPUTATION ON PILE CAP";

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// One value line: n blanks, then the values in width w with d + 1
// significant digits, each followed by gap blanks.
void values(int32_t u, int32_t n, const double* v, int32_t count, int32_t w, int32_t d, bool kips,
            int32_t gap = 0) {
  WRBLK(u, n);
  for (int32_t i = 0; i < count; ++i) {
    WRREAL(u, w, d, kips ? CVOKIP(v[i]) : v[i]);
    WRBLK(u, gap);
  }
  WREOL(u);
}

// Load and displacement at the origin on the results and summary files.
void origin_blocks(int32_t u, const double* PT, const double* U) {
  const std::string F4 = lab(kLabReportForce), F3 = lab(kLabReportForceC), L2 = lab(kLabLength),
                    R3 = lab(kLabRadian), dash = lab(kLabProduct);
  write_fmt(u, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_fmt(u, "(/,13X,'VERT. LOAD,',A,4X,'HORI. LOAD,',A,4X,'MOMENT,',A,A,A)", {F4, F4, F3, dash, L2});
  values(u, 10, PT, 3, 18, 5, true);
  write_fmt(u, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_fmt(u, "(/,16X,'VERTICAL,',A,6X,'HORIZONTAL,',A,5X,'ROTATION,',A)", {L2, L2, R3});
  values(u, 10, U, 3, 18, 5, false);
}

// The blocks of a specified point: where it is, its load and displacement,
// the given values marked on the results file (C1, C2 null: no marks).
void point_blocks(int32_t u, const double* XY, const double* LP, const double* UP, const char* C1,
                  const char* C2) {
  const std::string F4 = lab(kLabReportForce), F3 = lab(kLabReportForceC), L2 = lab(kLabLength),
                    R3 = lab(kLabRadian), dash = lab(kLabProduct), C2L = lab(kLabLayoutShort);
  auto mark = [](const char* c, int i) { return std::string(1, c != nullptr ? c[i] : ' '); };
  write_fmt(u, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
  write_fmt(u, "(/,/,10X,'  COORD. X ,',A,6X,'   COORD. Y ,',A)", {C2L, C2L});
  const double xy[2] = {CVO12(XY[0]), CVO12(XY[1])};
  values(u, 5, xy, 2, 19, 5, false);
  write_fmt(u, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
  write_fmt(u, "(/,13X,'VERT. LOAD,',A,A,3X,'HORI. LOAD,',A,A,3X,'MOMENT,',A,A,A,A)",
            {F4, mark(C1, 0), F4, mark(C1, 1), F3, dash, L2, mark(C1, 2)});
  values(u, 10, LP, 3, 18, 5, true);
  write_fmt(u, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
  write_fmt(u, "(/,16X,'VERTICAL,',A,A,5X,'HORIZONTAL,',A,A,4X,'ROTATION,',A,A)",
            {L2, mark(C2, 0), L2, mark(C2, 1), R3, mark(C2, 2)});
  values(u, 10, UP, 3, 18, 5, false);
}

// Table L of a normal point on the results, summary-scratch, summary and
// second results files, with the iteration count; PT (in-out) the cap load
// reported: on the prescribed road the load its results pass's state
// carries (see EQCHK2), with S, D (in-out) the
// given loads and displacements at the fraction reached.
void table_l(const Point2D& P, double* PT, double* S, double* D) {
  const double* U = P.U;
  write_fmt(kUnitResults, "(/,/,/,5X,A)", {kTableL});
  int32_t kp = 0;
  double UP[3] = {}, LP[3] = {};
  char c1[3] = {' ', ' ', ' '}, c2[3] = {' ', ' ', ' '};
  if (P.prescribed == 1) {
    for (int32_t k = 0; k < 3; ++k) {
      S[k] *= P.Tc;
      D[k] = P.Tc * P.DCOPY[k];
      PT[k] = P.PLOAD[k];
    }
    PT2PT2(U, PT, P.XY, UP, LP, S, P.KDF, kp);
    SGNCH2(P.KDF, c1, c2);
    if (kp > 0) {
      point_blocks(kUnitResults, P.XY, LP, UP, c1, c2);
      point_blocks(kUnitSummary, P.XY, LP, UP, nullptr, nullptr);
    }
  }
  origin_blocks(kUnitResults, PT, U);
  write_fmt(kUnitResults, "(/,/,10X,'NUMBER OF ITERATIONS = ',I3)", {P.last_iter});
  write_fmt(kUnitRuntime, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {P.last_iter});
  fio::flush_unit(kUnitRuntime);

  const std::string F3 = lab(kLabReportForceC), L2 = lab(kLabLength), R3 = lab(kLabRadian),
                    dash = lab(kLabProduct);
  const int32_t s = kUnitSummaryScratch;
  write_fmt(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_fmt(s, "(11X,'LOAD X,',A,5X,'LOAD Y,',A,3X,' MOM Z,',A,A,A)", {F3, F3, F3, dash, L2});
  values(s, 7, PT, 3, 15, 5, true);
  write_fmt(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_fmt(s, "(12X,'DISP X,',A,6X,'DISP Y,',A,5X,' ROT Z,',A)", {L2, L2, R3});
  values(s, 7, U, 3, 15, 5, false);

  if (TGTDOF >= 1 && TGTDOF <= 3) RESP = U[TGTDOF - 1];

  write_fmt(kUnitSummary, "(/,/,/,5X,A)", {kTableL});
  origin_blocks(kUnitSummary, PT, U);

  TABLR2(PT, U, 3);
}

// The cap's own horizontal resistance, where a lateral cap model formed it.
void passive_block(const Point2D& P) {
  if (KCAPOP <= 0 || (KCPLAT != 0 && KCPLAT != 1)) return;
  if (KPRINT >= 0) {
    const double v[3] = {CVOKIP(P.Hp), CVO12(P.Hpos), CVO12(CAPWID)};
    for (int32_t u : {kUnitResults, kUnitSummary}) {
      write_fmt(u, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
      write_fmt(u, "(/,14X,'HORI. LOAD,',A,6X,'POSITION,',A,6X,'EQ. DIAM,',1X,A)",
                {lab(kLabReportForceC), lab(kLabLayout), lab(kLabLayoutShort)});
      values(u, 10, v, 3, 18, 5, false);
    }
  }
  write_fmt(kUnitResults2, "('* PASSIVE RESISTANCE IN PILE CAP *')");
  const double w[2] = {P.Hp, P.Hpos};
  values(kUnitResults2, 0, w, 2, 18, 8, false, 5);
}

// The results pass (KTIMER 1) or equivalent-stiffness pass (KTIMER 2) at
// the final displacement, after which the per-pile scratch file is made
// sure to exist (its records are written by the results report). Returns
// whether the cap balances.
bool results_pass(Point2D& P, int32_t& ISTAT, int32_t ktimer) {
  const bool balanced = RESPS2(P, ktimer, ISTAT);
  if (ISTAT == 0) scratch_touch(ISTAT);
  return balanced;
}

// The warning of a prescribed point's cap out of balance, written after its
// Table L (the pass that finds it runs before).
void unbalanced_warning(const Point2D& P) {
  const char* fmt = "(/,/,5X,'** WARNING **  ','NO FORCE CONVERGENCE ON PILE CAP, RESIDUAL/LOAD =',1PE10.2,/)";
  if (ICAPOP <= 0 && IPUSH <= 0) write_fmt(kUnitResults, fmt, {P.RES});
  write_fmt(kUnitRuntime, fmt, {P.RES});
  fio::flush_unit(kUnitRuntime);
}

void pushover(Point2D& P, int32_t& ISTAT, double* PO, double* UO, const double* PT) {
  // A prescribed point's load is the one its printed state carries, formed
  // by the pass.
  const bool balanced = results_pass(P, ISTAT, 1);
  if (P.prescribed == 1 && !balanced) unbalanced_warning(P);
  for (int32_t k = 0; k < 3; ++k) {
    PO[k] = P.prescribed == 1 ? P.PLOAD[k] : PT[k];
    UO[k] = P.U[k];
  }
  STATLN(P.Tc, balanced);
  CAPOUT(NPFAC, NDIMEN, IPOINT, PSHFAC(), PO, UO);
  if (!balanced) PUSHNA("    ** NO FORCE CONVERGENCE ON PILE CAP");
  ENVEWR2DP();
}

void normal_point(Point2D& P, int32_t& ISTAT, double* PT, double* S, double* D) {
  // A prescribed point prints the load that the results pass's state
  // carries (not that of the step loop's last force pass, which after a
  // rejected attempt belongs to a discarded trial): its pass runs first.
  const bool prescribed = P.prescribed == 1;
  bool balanced = prescribed && results_pass(P, ISTAT, 1);
  if (KPMULT > 0) REDFAC(true);
  table_l(P, PT, S, D);
  if (prescribed && !balanced) unbalanced_warning(P);
  CAPENN(PT, P.U, 3);
  PARTWN(P.Tc);
  passive_block(P);
  if (KPRINT > 0)
    for (int32_t u : {kUnitResults, kUnitSummary})
      write_fmt(u, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  if (!prescribed) balanced = results_pass(P, ISTAT, 1);
  // The status line follows the pass, which tells whether the cap balances.
  STATLN(P.Tc, balanced);
  if (ISTAT != 0) return;
  KPRSAV = KPRINT;
  NPNSAV = NPRNOD;
  ENVEWR2D(0, 0);
  if (IPTMOD == 0) ++KENVON;
}

// A step of the target-deflection search; false when the point goes on
// as a normal point (a failed search).
bool target_search(Point2D& P, int32_t& ISTAT, double* PO, double* UO) {
  // A search step that carried only part of its load has failed.
  if (P.Tc < 1.0 - EPSZ) TGTST = -1;
  for (int32_t k = 0; k < 3; ++k) {
    PO[k] = P.PT[k];
    UO[k] = P.U[k];
  }
  const int32_t r = TGTSTP(P.U, P.SSLAST, 3);
  if (r < 0) return false;
  if (r > 0) return true;
  const bool balanced = results_pass(P, ISTAT, 2);
  if (ISTAT == 0) {
    KPRSAV = KPRINT;
    NPNSAV = NPRNOD;
    EQVST2();
  }
  KTIMER = 0;
  STATLN(P.Tc, balanced);
  return true;
}

}  // namespace

void CMPLT2(Point2D& P, int32_t& ISTAT, double* PO, double* UO, double* PL, double* S, double* D,
            double*, int32_t*) {
  RESCAP = -1.0;
  if (P.step == 1 && P.outcome == -1) {
    NOCONV(3);
    KTIMER = 0;
    return;
  }
  // The load carried is the fraction reached of the full load on every
  // road; a point whose steps never ran reached none of it.
  if (P.outcome == 0) P.Tc = 0.0;
  for (int32_t k = 0; k < 3; ++k) P.PT[k] = PL[k] = P.Tc * P.FVFULL[k];
  if (IPTMOD == 2) {
    const double L = (IPOINT >= 1 && IPOINT <= 3) ? P.PT[IPOINT - 1] : 0.0;
    CAPWSV(ISTEP, L, P.U, 3);
    STATLN(P.Tc, true);
  } else if (IPUSH > 0) {
    pushover(P, ISTAT, PO, UO, P.PT);
  } else if (TGTON != 1 || !target_search(P, ISTAT, PO, UO)) {
    normal_point(P, ISTAT, PL, S, D);
  }
  KTIMER = 0;
}

void ZENV2D() { ENVINI(); }

}  // namespace torva
