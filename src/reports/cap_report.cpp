// Pile-cap report of a normal point: the closely-spaced reduction factors in
// force, Table L (load and displacement of the cap at the origin) on the
// results, summary, second results and summary-scratch files, the number of
// global iterations, the cap's passive resistance, and the cap envelope.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/point_report.h"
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

std::string F4() { return std::string(unit_label(kLabReportForce)); }
std::string F3() { return std::string(unit_label(kLabReportForceC)); }
std::string L2() { return std::string(unit_label(kLabLength)); }
std::string L3() { return std::string(unit_label(kLabLayout)); }
std::string R3() { return std::string(unit_label(kLabRadian)); }
std::string DASH() { return std::string(unit_label(kLabProduct)); }

// One value line: n blanks, then the values in width w with d + 1
// significant digits (conv applied), each followed by gap blanks.
template <class Conv>
void values(int32_t u, int32_t n, const double* v, int32_t count, int32_t w, int32_t d, Conv conv,
            int32_t gap = 0) {
  WRBLK(u, n);
  for (int32_t i = 0; i < count; ++i) {
    WRREAL(u, w, d, conv(v[i]));
    WRBLK(u, gap);
  }
  WREOL(u);
}
double as_is(double x) { return x; }
double kip(double x) { return CVOKIP(x); }

// Load and displacement at the origin, as the results and summary files
// print them.
void origin_blocks(int32_t u, const double* PL, const double* U) {
  write_fmt(u, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_fmt(u, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
            {F4(), F4(), F4()});
  values(u, 5, PL, 3, 19, 5, kip);
  write_fmt(u, "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
            {F3(), DASH(), L2(), F3(), DASH(), L2(), F3(), DASH(), L2()});
  values(u, 5, PL + 3, 3, 19, 5, kip);
  write_fmt(u, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_fmt(u, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
            {L2(), L2(), L2()});
  values(u, 5, U, 3, 19, 5, as_is);
  write_fmt(u, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
            {R3(), R3(), R3()});
  values(u, 5, U + 3, 3, 19, 5, as_is);
}

// One data line of the point's blocks: three values as at the origin.
template <class Conv>
void data_line(int32_t u, const double* v, Conv conv) {
  values(u, 5, v, 3, 19, 5, conv);
}
std::string lab(LabelPiece p) { return std::string(unit_label(p)); }
double ft(double x) { return CVO12(x); }

// PTBLKS: the point's blocks of the pile-cap report on unit U (in): its
// coordinates P, the load FP and displacement WP at it (in, six each),
// each heading marked by CL, CD (in; nullptr: no markers).
void PTBLKS(int32_t U, const double* P, const double* FP, const double* WP, const char* CL,
            const char* CD) {
  const std::string f4 = lab(kLabReportForce), f3 = lab(kLabReportForceC), dash = lab(kLabProduct);
  const std::string len = lab(kLabLength), rad = lab(kLabRadian), crd = lab(kLabLayoutShort);
  // The marker of each column follows its unit label and takes one blank
  // of the gap after it; without markers the headings are those of the
  // blocks at the origin.
  const bool mark = CL != nullptr && CD != nullptr;
  auto m = [](const char* c, int32_t d) { return std::string(1, c[d]); };

  write_fmt(U, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
  write_fmt(U, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)",
                 {crd, crd, crd});
  data_line(U, P, ft);

  write_fmt(U, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
  if (mark)
    write_fmt(U, "(/,/,11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)",
                   {f4, m(CL, 0), f4, m(CL, 1), f4, m(CL, 2)});
  else
    write_fmt(U, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                   {f4, f4, f4});
  data_line(U, FP, kip);
  if (mark)
    write_fmt(U,
                   "(/,10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,"
                   "A2,A1)",
                   {f3, dash, len, m(CL, 3), f3, dash, len, m(CL, 4), f3, dash, len, m(CL, 5)});
  else
    write_fmt(U,
                   "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
                   {f3, dash, len, f3, dash, len, f3, dash, len});
  data_line(U, FP + 3, kip);

  write_fmt(U, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
  if (mark)
    write_fmt(U,
                   "(/,/,10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)",
                   {len, m(CD, 0), len, m(CD, 1), len, m(CD, 2)});
  else
    write_fmt(U, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
                   {len, len, len});
  data_line(U, WP, as_is);
  if (mark)
    write_fmt(U,
                   "(/,10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)",
                   {rad, m(CD, 3), rad, m(CD, 4), rad, m(CD, 5)});
  else
    write_fmt(U, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
                   {rad, rad, rad});
  data_line(U, WP + 3, as_is);
}

}  // namespace

void REDFAC(bool plane) {
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    write_fmt(u, "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,A)",
              {plane ? "GROUPS" : "GROUPS, COMBINED Y AND Z DIRECTIONS"});
    if (KPMULT == 3 || KPMULT == 4) {
      write_fmt(u, "(7X,'USING A PREDEFINED MOVEMENT',7X,33X)");
    } else {
      write_fmt(u, "(7X,'ESTIMATED USING MOVEMENT IN',1X,'THE DIRECTION OF PILE CAP DISPLACEMENTS')");
      write_fmt(u, "(7X,33X)");
    }
    write_fmt(u, "(7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ')");
    write_fmt(u, "()");
  }
  write_fmt(kUnitResults2, "(7X,'*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*')");
  for (int32_t i = 1; i <= NPILES; ++i) {
    for (int32_t u : {kUnitResults, kUnitSummary}) WRFACT(u, i, PFAC(i), YFAC(i), 4);
    WRINT(kUnitResults2, 10, i);
    WRBLK(kUnitResults2, 4);
    WRREAL(kUnitResults2, 18, 8, PFAC(i));
    WRBLK(kUnitResults2, 4);
    WRREAL(kUnitResults2, 18, 8, YFAC(i));
    WREOL(kUnitResults2);
  }
}

void CAPRPT(const PointRecord3& R) {
  if (KPMULT > 0) REDFAC(false);
  const CapPoint3& P = *R.P;
  const double* PLOAD = R.PLOAD;
  const double* U = P.DV;
  write_fmt(kUnitSummaryScratch, "(/,5X,A)", {kTableL});
  write_fmt(kUnitResults, "(/,/,/,5X,A)", {kTableL});
  // The point's own blocks: its given values marked on the results file.
  if (R.kpt == 1) PTBLKS(kUnitResults, P.PXYZ, R.FP, R.WP, R.CL, R.CD);
  origin_blocks(kUnitResults, PLOAD, U);

  write_fmt(kUnitResults, "(/,/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)", {P.last_iter});
  write_fmt(kUnitRuntime, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {P.last_iter});
  fio::flush_unit(kUnitRuntime);

  const int32_t s = kUnitSummaryScratch;
  write_fmt(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_fmt(s, "(11X,'LOAD X,',A3,5X,'LOAD Y,',A3,5X,'LOAD Z,',A3,3X,' MOM X,',A3,A1,A2,2X,"
               "' MOM Y,',A3,A1,A2,2X,' MOM Z,',A3,A1,A2)",
            {F3(), F3(), F3(), F3(), DASH(), L2(), F3(), DASH(), L2(), F3(), DASH(), L2()});
  values(s, 7, PLOAD, 6, 15, 5, kip);
  write_fmt(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_fmt(s, "(12X,'DISP X,',A2,6X,'DISP Y,',A2,6X,'DISP Z,',A2,5X,' ROT X,',A3,5X,"
               "' ROT Y,',A3,5X,' ROT Z,',A3)",
            {L2(), L2(), L2(), R3(), R3(), R3()});
  values(s, 7, U, 6, 15, 5, as_is);

  write_fmt(kUnitSummary, "(/,/,/,5X,A)", {kTableL});
  if (R.kpt == 1) PTBLKS(kUnitSummary, P.PXYZ, R.FP, R.WP, nullptr, nullptr);
  origin_blocks(kUnitSummary, PLOAD, U);

  TABLR2(PLOAD, U, kCapDof);

  CAPEN3(PLOAD, U);
}

void TABLR2(const double* PL, const double* U, int32_t n) {
  const int32_t r2 = kUnitResults2;
  write_fmt(r2, "(5X,A)", {kTableL});
  write_fmt(r2, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  values(r2, 0, PL, n, 18, 8, as_is, 5);
  write_fmt(r2, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  values(r2, 0, U, n, 18, 8, as_is, 5);
}

void CAPPRS(const CapPoint3& P) {
  // Only the two lateral models compute the cap's own force.
  if (KCAPOP <= 0 || (KCPLAT != 0 && KCPLAT != 1)) return;
  const double v[4] = {CVOKIP(P.CAPFY), CVOKIP(P.CAPFZ), CVO12(P.CAPPOS), CVO12(CAPWID)};
  if (KPRINT >= 0) {
    for (int32_t u : {kUnitResults, kUnitSummary}) {
      write_fmt(u, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
      write_fmt(u, "(/,13X,'HOR. LOAD Y,',A3,4X,'HOR. LOAD Z,',A3,6X,'POSITION,',A3,6X,"
                   "'EQ. DIAM,',A3)",
                {F3(), F3(), L3(), L3()});
      values(u, 5, v, 4, 19, 5, as_is);
    }
  }
  const double w[3] = {P.CAPFY, P.CAPFZ, P.CAPPOS};
  write_fmt(kUnitResults2, "('* PASSIVE RESISTANCE IN PILE CAP *')");
  WRREAL(kUnitResults2, 18, 8, w[0]);
  WRBLK(kUnitResults2, 5);
  WRREAL(kUnitResults2, 18, 8, w[1]);
  WRBLK(kUnitResults2, 5);
  WRREAL(kUnitResults2, 18, 8, w[2]);
  WREOL(kUnitResults2);
}

void CAPEN3(const double* PL, const double* U) { CAPENN(PL, U, kCapDof); }

void CAPENN(const double* PL, const double* U, int32_t N) {
  if (KENVON == 1)
    for (int32_t k = 1; k <= N; ++k) {
      CAPENV(1, k) = CAPENV(3, k) = PL[k - 1];
      CAPENV(2, k) = CAPENV(4, k) = U[k - 1];
    }
  for (int32_t k = 1; k <= N; ++k) {
    CAPENV(1, k) = std::max(CAPENV(1, k), PL[k - 1]);
    CAPENV(2, k) = std::max(CAPENV(2, k), U[k - 1]);
    CAPENV(3, k) = std::min(CAPENV(3, k), PL[k - 1]);
    CAPENV(4, k) = std::min(CAPENV(4, k), U[k - 1]);
  }
}

}  // namespace torva
