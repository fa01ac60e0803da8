// Loads and displacements given at a point of the cap. The cap is rigid, so
// a displacement given at the point is a linear constraint on the six cap
// displacements at the origin; each constraint borders the group stiffness
// with one row and column, and its solution component is the force the
// point needs to impose it. A load given at the point is already in the
// load at the origin: its row is inert.
#include "solve3d/point_control.h"

#include <cmath>
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "run/labels.h"
#include "run/units.h"

namespace torva {
namespace {

// Displacement at the point P of the cap displacement u at the origin:
// u + theta x P.
void at_point(const double* u, const double* P, double* w) {
  w[0] = u[0] - u[5] * P[1] + u[4] * P[2];
  w[1] = u[1] - u[3] * P[2] + u[5] * P[0];
  w[2] = u[2] - u[4] * P[0] + u[3] * P[1];
  for (int32_t d = 3; d < 6; ++d) w[d] = u[d];
}

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// One data line: 5 blanks and three values in width 19, 6 significant digits.
template <class Conv>
void data_line(int32_t u, const double* v, Conv conv) {
  WRBLK(u, 5);
  for (int32_t i = 0; i < 3; ++i) WRREAL(u, 19, 5, conv(v[i]));
  WREOL(u);
}
double as_is(double x) { return x; }
double kip(double x) { return CVOKIP(x); }
double ft(double x) { return CVO12(x); }

}  // namespace

void SEBLD(double* SE, const double* SS, const double* P, const int32_t* FLAG) {
  for (int32_t i = 0; i < 144; ++i) SE[i] = 0.0;
  for (int32_t j = 0; j < 6; ++j)
    for (int32_t i = 0; i < 6; ++i) SE[i + 12 * j] = SS[i + 6 * j];
  // Row d of the point's displacement: the coefficients of u in at_point.
  double c[6][6] = {};
  c[0][0] = 1.0, c[0][4] = P[2], c[0][5] = -P[1];
  c[1][1] = 1.0, c[1][3] = -P[2], c[1][5] = P[0];
  c[2][2] = 1.0, c[2][3] = P[1], c[2][4] = -P[0];
  c[3][3] = c[4][4] = c[5][5] = 1.0;
  for (int32_t d = 0; d < 6; ++d) {
    const int32_t r = 6 + d;
    if (FLAG[d] != 0) {
      SE[r + 12 * r] = 1.0;
      continue;
    }
    for (int32_t j = 0; j < 6; ++j) SE[r + 12 * j] = SE[j + 12 * r] = c[d][j];
  }
}

void SERHS(double* B, double* T, const double* DFV, const double* RV, const double* PT,
           const double* DV, const double* P, const int32_t* FLAG) {
  double w[6];
  at_point(DV, P, w);
  for (int32_t i = 0; i < 6; ++i) {
    B[i] = DFV[i];
    T[i] = RV[i];
    T[6 + i] = FLAG[i] == 0 ? PT[i] : 0.0;
    B[6 + i] = FLAG[i] == 0 ? PT[i] - w[i] : 0.0;
  }
}

void SSCLIP(double* SS) {
  for (int32_t i = 0; i < 6; ++i) {
    const double h = 0.5 * std::fabs(SS[i + 6 * i]);
    for (int32_t j = 0; j < 6; ++j) {
      if (j == i || !(std::fabs(SS[i + 6 * j]) > h)) continue;
      SS[i + 6 * j] = SS[j + 6 * i] = std::copysign(h, SS[i + 6 * j]);
    }
  }
}

void PT2ORG(const double* DV, double* F, const double* P, double* WP, double* FP, const double* FG,
            const int32_t* FLAG, int32_t& KPT) {
  KPT = 0;
  if (P[0] == 0.0 && P[1] == 0.0 && P[2] == 0.0) return;
  at_point(DV, P, WP);
  // Moments about the point: M - P x F.
  const double m[3] = {F[3] - P[1] * F[2] + P[2] * F[1], F[4] - P[2] * F[0] + P[0] * F[2],
                       F[5] - P[0] * F[1] + P[1] * F[0]};
  for (int32_t d = 0; d < 6; ++d) {
    FP[d] = FLAG[d] == 1 ? FG[d] : d < 3 ? F[d] : m[d - 3];
    if (d < 3 && FLAG[d] == 1) F[d] = FG[d];
  }
  KPT = 1;
}

void SGNCHR(const int32_t* FLAG, char* CL, char* CD) {
  for (int32_t d = 0; d < 6; ++d) {
    CL[d] = FLAG[d] != 0 ? '*' : ' ';
    CD[d] = FLAG[d] != 0 ? ' ' : '*';
  }
}

void PTBLKS(int32_t U, const double* P, const double* FP, const double* WP, const char* CL,
            const char* CD) {
  const std::string f4 = lab(kLabReportForce), f3 = lab(kLabReportForceC), dash = lab(kLabProduct);
  const std::string len = lab(kLabLength), rad = lab(kLabRadian), crd = lab(kLabLayoutShort);
  // The marker of each column follows its unit label and takes one blank
  // of the gap after it; without markers the headings are those of the
  // blocks at the origin.
  const bool mark = CL != nullptr && CD != nullptr;
  auto m = [](const char* c, int32_t d) { return std::string(1, c[d]); };

  fio::write_fmt(U, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
  fio::write_fmt(U, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)",
                 {crd, crd, crd});
  data_line(U, P, ft);

  fio::write_fmt(U, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
  if (mark)
    fio::write_fmt(U, "(/,/,11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)",
                   {f4, m(CL, 0), f4, m(CL, 1), f4, m(CL, 2)});
  else
    fio::write_fmt(U, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                   {f4, f4, f4});
  data_line(U, FP, kip);
  if (mark)
    fio::write_fmt(U,
                   "(/,10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,"
                   "A2,A1)",
                   {f3, dash, len, m(CL, 3), f3, dash, len, m(CL, 4), f3, dash, len, m(CL, 5)});
  else
    fio::write_fmt(U,
                   "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
                   {f3, dash, len, f3, dash, len, f3, dash, len});
  data_line(U, FP + 3, kip);

  fio::write_fmt(U, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
  if (mark)
    fio::write_fmt(U,
                   "(/,/,10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)",
                   {len, m(CD, 0), len, m(CD, 1), len, m(CD, 2)});
  else
    fio::write_fmt(U, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
                   {len, len, len});
  data_line(U, WP, as_is);
  if (mark)
    fio::write_fmt(U,
                   "(/,10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)",
                   {rad, m(CD, 3), rad, m(CD, 4), rad, m(CD, 5)});
  else
    fio::write_fmt(U, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
                   {rad, rad, rad});
  data_line(U, WP + 3, as_is);
}

}  // namespace torva
