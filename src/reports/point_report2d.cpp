// Report of a two-dimensional point after its step loop, from the finished
// point record the driver fills, and the reset of the plane envelopes. The status lines, the partial-load warning, the
// estimation rows, the pushover block and the envelope update are those of
// the space road for three cap components, and so is the target search;
// Table L, the point's blocks and
// the passive block print in the plane's own layout.
#include <cstdint>
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/cap_estimation.h"
#include "reports/envelopes.h"
#include "reports/eq_stiffness_file.h"
#include "reports/point_report.h"
#include "reports/pushover.h"
#include "reports/reports2d.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"
#include "state/case_points.h"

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
// second results files, with the iteration count: the cap load R.PT the
// driver formed (on the prescribed road the load its results pass's state
// carries), and the point's own blocks.
void table_l(const PointRecord2& R) {
  const CapPoint2& P = *R.P;
  const double* U = P.U;
  const double* PT = R.PT;
  write_fmt(kUnitResults, "(/,/,/,5X,A)", {kTableL});
  if (R.kp > 0) {
    point_blocks(kUnitResults, P.XY, R.LP, R.UP, R.C1, R.C2);
    point_blocks(kUnitSummary, P.XY, R.LP, R.UP, nullptr, nullptr);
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

  write_fmt(kUnitSummary, "(/,/,/,5X,A)", {kTableL});
  origin_blocks(kUnitSummary, PT, U);

  TABLR2(PT, U, 3);
}

// The cap's own horizontal resistance, where a lateral cap model formed it.
void passive_block(const CapPoint2& P) {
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

}  // namespace

void PTHED2(const PointRecord2& R) {
  struct Kind {
    const char* what;
    const char* est;
    const char* lim;
  };
  // In the order of PointRecord2::warn.
  static const Kind kinds[2] = {
      {"SOME PILES, MAY FAIL IN BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
       "MAXIMUM DISPLACEMENT DEFINED"},
      {"SOME PILES, MAY FAIL IN PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
       "MINIMUM DISPLACEMENT DEFINED"},
  };
  int32_t total = 0;
  for (int32_t i = 0; i < 2; ++i) {
    if (R.warn[i] <= 0) continue;
    total += R.warn[i];
    const Kind& w = kinds[i];
    write_fmt(kUnitResults, "(/,5X,'** WARNING **  ',A,/,20X,A,/,20X,A,' IN LOAD-SETTLEMENT CURVE')",
              {w.what, w.est, w.lim});
    write_fmt(kUnitRuntime, "(/,5X,'** WARNING **  ',A)", {w.what});
  }
  PWCOPY(3 * total, true);
}

void PTEST2(const PointRecord2& R) {
  const double L = (IPOINT >= 1 && IPOINT <= 3) ? R.PT[IPOINT - 1] : 0.0;
  if (R.P->Tc < 1.0 - EPSZ)
    CAPWPT(ISTEP, IPOINT, 3, R.P->Tc);
  else
    CAPWSV(ISTEP, L, R.P->U, 3);
  STATLN(R.P->Tc, true);
}

void PTPSH2(const PointRecord2& R, const double* PO, const double* UO) {
  if (PUSHUB(R.balanced, R.P->Tc)) return;
  STATLN(R.P->Tc, true);
  CAPOUT(NPFAC, NDIMEN, IPOINT, PSHFAC(), PO, UO);
  ENVEWR2DP();
}

void PTCAP2(const PointRecord2& R) {
  if (KPMULT > 0) REDFAC(true);
  table_l(R);
  CAPENN(R.PT, R.P->U, 3);
  PARTWN(R.P->Tc);
  passive_block(*R.P);
  if (KPRINT > 0)
    for (int32_t u : {kUnitResults, kUnitSummary})
      write_fmt(u, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
}

void PTPIL2(const PointRecord2& R, bool passok) {
  // The status line follows the pass, which tells whether the cap balances.
  STATLN(R.P->Tc, R.balanced);
  if (!passok) return;
  KPRSAV = KPRINT;
  NPNSAV = NPRNOD;
  ENVEWR2D(0, 0);
}

void PTEQK2(const PointRecord2& R, bool passok) {
  if (passok) {
    KPRSAV = KPRINT;
    NPNSAV = NPRNOD;
    EQVST2();
  }
  STATLN(R.P->Tc, R.balanced);
}

void ZENV2D() { ENVINI(); }

}  // namespace torva
