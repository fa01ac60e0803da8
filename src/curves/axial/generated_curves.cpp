// Generated axial pile-head curve: the branch integrated from the t-z and
// q-w curves of the soil profile (ECHOTZ). The torque branch (ECHOTQ) is in
// torque_curves.cpp.
#include "curves/axial/generated_curves.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/sp.h"
#include "base/status.h"
#include "base/test_seam.h"
#include "base/text.h"
#include "curves/axial/tz_curves.h"
#include "curves/axial/tz_shapes.h"
#include "fio/format.h"
#include "input/sections.h"
#include "input/soil.h"
#include "curves/axial/curve_work.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {

int32_t NLSTPT = 0;

namespace {

// Report files of the generated axial curves.
constexpr int32_t kTables = kUnitTzTables;   // curve tables
constexpr int32_t kCurves = kUnitTzCurves;   // axial force along the pile per tip movement
constexpr int32_t kGen = kUnitAxialGen;      // node t-z curves of each generated curve

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }
// Stress label of the curve tables: the stress piece with the blank after it.
constexpr LabelPiece kLabStress5{29, 33};

// A block of t-z curves: the title of curve c (when titled), the column
// headings, then for each of the n points its number, point count and depth
// coordinate (feet in US runs), and its curve points t, z.
void tz_block(int32_t unit, int32_t c, int32_t n, const CurveWork& wk, bool titled) {
  if (titled) fio::write_fmt(unit, "(/,/,5X,'T-Z CURVES, PILE PROPERTY:',I3,/)", {c});
  fio::write_fmt(unit, "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'Z Value')");
  fio::write_fmt(unit, "(10X,5X,3X,9X,5X,'(',A3,')',11X,'(',A5,')',10X,'(',A3,')')",
                 {lab(kLabLayout), lab(kLabStress5), lab(kLabDeflection)});
  for (int32_t m = 1; m <= n; ++m) {
    fio::write_fmt(unit, "(8X,I5,I11,E16.4)", {m, wk.TZNPT(m), CVO12(wk.TZDEP(m))});
    for (int32_t p = 1; p <= wk.TZNPT(m); ++p)
      fio::write_fmt(unit, "(40X,E17.4,E16.4)", {wk.TZT(p, m), wk.TZZ(p, m)});
  }
}

// Prescribed tip movement i (1..9) in internal lengths: from 1.0E-4 in to
// 1 in, then 2 in or 5 % of the head diameter D, whichever is larger.
double tip_movement(int32_t i, const double& D) {
  constexpr float kInches[kTipSteps - 1] = {1.0E-4f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.5f, 1.0f};
  if (i < kTipSteps) return USLEN(sp(kInches[i - 1]));
  return std::max(USLEN(2.0), sp(0.05f) * D);
}

}  // namespace

// The march is driven by the tip movement. Past the peak of a softening
// side shape (clay, the ratio and drilled-shaft forms) more tip movement
// sheds side load, and on a pile compressible enough its shortening falls
// faster than the tip moves: the head movement turns back (the pile snaps
// back). Under a growing head movement the pile leaves its peak for the
// later state of the same head movement, so the curve goes from the peak
// on to the first point beyond it. At a plateau the same test drops a point
// the march's closure put a hair behind the one before.
double monotone_branch(Array<double, 1>& P, Array<double, 1>& W, int32_t& n, int32_t* from) {
  double back = 0.0;
  int32_t kept = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double last = kept > 0 ? W(kept) : 0.0;
    if (W(i) > last) {
      ++kept;
      P(kept) = P(i);
      W(kept) = W(i);
      if (from != nullptr) from[kept] = i;
    } else {
      back = std::max(back, last - W(i));
    }
  }
  n = kept;
  return back;
}

void warn_turned_back(const char* what, int32_t c, int32_t g, const char* branch, double back, std::string_view unit,
                      int32_t left_out) {
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  unit = trim_right(unit);
  for (int32_t u : {kUnitRuntime, kUnitEcho})
    fio::write_fmt(u,
                   "(/,5X,'** WARNING **  GENERATED ',A,' CURVE',I4,' (PILE GROUP',I5,'), ',A,' BRANCH:',/,5X,"
                   "'  THE HEAD MOVEMENT TURNS BACK BY',1PE10.3,1X,A,' PAST THE PEAK OF THE SIDE RESISTANCE',/,5X,"
                   "'  (THE SOFTENING SOIL SHEDS MORE SHORTENING OF THE PILE THAN ITS TIP ADDS):',I2,"
                   "' POINT(S) LEFT OUT,',/,5X,'  THE LOAD FALLING AFTER THE PEAK AS THE HEAD MOVES ON')",
                   {std::string(what), c, g, std::string(branch), back, std::string(unit), left_out});
}

void ECHOTZ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& P, Array<double, 1>& W, CurveWork& wk) {
  if (seam_fires(&TestSeam::echotz_fail)) {
    ISTAT = seam().echotz_status;
    return;
  }
  const int32_t ip = prop;
  const bool pull = pass == 1;
  const double sign = pull ? -1.0 : 1.0;
  TzTables tz{wk.TZT, wk.TZZ, wk.TZMAX, wk.TZPHI, wk.TZNPT};

  section_ends(ip, wk.SECEA, wk.SECPOS, wk.SECPER);
  const int32_t ns = NSEGP(ip), ninc = NINCP(ip), ptype = KPTYPE(ip);
  const double L = PLEN(ip);
  const double Lv = KBATTR == 1 ? L * std::cos(BATANG(g)) : L;
  const double D = SDTAB(ip, 1, kTop);
  const double bat = BATANG(g);
  const double* batter = KBATTR == 1 ? &bat : nullptr;
  const double xg = XHEAD(g) + XGOFF(g);

  // Sampling points: the ground line twice, then near the top, at the
  // middle and near the bottom of every layer.
  const double delta = USLEN(sp(0.1f));
  int32_t npts = 0;
  auto sample = [&](double x, int32_t code) {
    ++npts;
    wk.TZDEP(npts) = x;
    TZPNT(npts, code, x, x - XHEAD(g) - XGOFF(g), ptype, D, npts <= 2, batter, tz, ISTAT);
  };
  if (NLAYER >= 1) {
    for (int32_t m = 1; m <= 2 && ISTAT == 0; ++m) sample(xg, KSOIL(1));
    for (int32_t l = 1; l <= NLAYER && ISTAT == 0; ++l) {
      const double top = (l == 1 ? xg : ZLAYER(l)) + delta;
      sample(top, KSOIL(l));
      if (ISTAT == 0) sample((top + ZLBOT(l)) / 2.0, KSOIL(l));
      if (ISTAT == 0) sample(ZLBOT(l) - delta, KSOIL(l));
    }
  }
  if (ISTAT != 0) return;
  if (pull) tz_block(kTables, c, npts, wk, true);

  // Nodes from the head down, with their own soil codes; no minimum at the top.
  const double hv = Lv / ninc;
  double deepest = 0.0;
  bool tip_angle = false;
  for (int32_t i = 1; i <= ninc + 1; ++i) {
    const double x = i == 1 ? XHEAD(g) : wk.TZDEP(i - 1) + hv;
    wk.TZDEP(i) = x;
    tip_angle = TZNODE(i, x, x - XHEAD(g) - XGOFF(g), hv, ptype, D, false, batter, tz, ISTAT);
    if (ISTAT != 0) return;
    if (tip_angle) deepest = wk.TZPHI(i);
  }
  if (!tip_angle) wk.TZPHI(ninc + 1) = deepest;
  if (pull) {
    fio::write_fmt(kGen, "(/,/,5X,'T-Z CURVES, PILE PROPERTY:',I3,/)", {c});
    fio::write_free(kGen, {CVO12(L), CVO12(XHEAD(g)), CVO12(XGOFF(g))});
    fio::write_free(kGen);
    tz_block(kGen, c, ninc + 1, wk, false);
  }

  // q-w curve at the tip; a pulled pile has practically no end bearing.
  const double A = pull ? USAREA(sp(1.0E-4f)) : SATAB(ip, ns, kBot);
  QWCRV(XHEAD(g) + Lv, Lv - XGOFF(g), D, SDTAB(ip, ns, kBot), A, ptype, true, wk.TZPHI(ninc + 1), wk.QWQ, wk.QWW,
        ISTAT);
  if (ISTAT != 0) return;
  if (!pull) {
    fio::write_fmt(kTables, "(/,5X,'Q-W CURVE, PILE PROPERTY:',I3,/)", {c});
    fio::write_fmt(kTables, "(9X,'Q Value',12X,'W Value')");
    fio::write_fmt(kTables, "(10X,'(',A3,')',14X,'(',A3,')')", {lab(kLabForceC), lab(kLabDeflection)});
    const fio::Arg qw[] = {wk.QWQ(1), wk.QWW(1), wk.QWQ(2), wk.QWW(2), wk.QWQ(3), wk.QWW(3), wk.QWQ(4),
                           wk.QWW(4), wk.QWQ(5), wk.QWW(5), wk.QWQ(6), wk.QWW(6), wk.QWQ(7), wk.QWW(7),
                           wk.QWQ(8), wk.QWW(8), wk.QWQ(9), wk.QWW(9), wk.QWQ(10), wk.QWW(10)};
    fio::write_fmt_list(kTables, "(E18.4,E19.4)", qw);
  }

  const double h = L / ninc;
  if (pull) {
    fio::write_fmt(kCurves, "(/,5X,'T-Z CURVES, PILE PROPERTY:',I5,/)", {c});
    fio::write_free(kCurves, {kTipSteps, 1, kTipSteps, ninc, h});
  }

  // Nine points of the load-settlement curve: the pile integrated from the
  // tip up, element by element, for each prescribed tip movement.
  double hf[kTipSteps + 1], hm[kTipSteps + 1], tw[kTipSteps + 1], tf[kTipSteps + 1];
  int32_t marched = 0;  // the parts of one march, each closed to tol
  const double tol = USLEN(sp(1.0E-4f));  // 1e-4 in on an element's movement
  for (int32_t i = 1; i <= kTipSteps; ++i) {
    const double wi = tip_movement(i, D);
    const double qt = qw_value(wk.QWQ, wk.QWW, wi);
    fio::write_fmt(kCurves, "(/,5X,'  N  ','  DEPTH ',5X,'AXIAL LOAD',11X,'MOVEMENT')");
    fio::write_fmt(kCurves, "(13X,A3,12X,A3,16X,A3)", {lab(kLabDeflection), lab(kLabForceC), lab(kLabDeflection)});
    double Pb = qt, wb = wi;
    for (int32_t s = 1; s <= ninc; ++s) {
      const double zm = L - h / 2.0 - (s - 1) * h;
      const double xm = XHEAD(g) + Lv - hv / 2.0 - (s - 1) * hv;
      const double per = section_value(wk.SECPOS, wk.SECPER, ns, zm);
      const double ea = section_value(wk.SECPOS, wk.SECEA, ns, zm);
      // The segment on the curve at its middle, marched in parts short
      // beside the pile's decay length on it (element_parts).
      const TzSpot spot = tz_locate(wk.TZDEP, ninc + 1, xm);
      const int32_t parts =
          element_parts(tz_peak_slope_at_spot(wk.TZT, wk.TZZ, wk.TZNPT, spot) * per * h, h, ea);
      const double hp = h / parts;
      if (i == 1) marched += parts;
      auto transfer = [&](double u) { return tz_at_spot(wk.TZT, wk.TZZ, wk.TZNPT, spot, u) * per * hp; };
      const double P0 = Pb, w0 = wb;
      if (!settle_parts(Pb, wb, hp, parts, ea, tol, transfer)) {
        ISTAT = status::kAxialNoConvergence;
        return;
      }
      fio::write_fmt(kCurves, "(3X,I5,F10.3,2X,E15.7,5X,E15.7)", {s, L - (s - 1) * h, sign * P0, sign * w0});
    }
    fio::write_fmt(kCurves, "(3X,I5,F10.3,2X,E15.7,5X,E15.7)", {ninc + 1, L - ninc * h, sign * Pb, sign * wb});
    hf[i] = Pb;
    hm[i] = wb;
    tw[i] = wi;
    tf[i] = qt;
  }

  fio::write_fmt(kTables, "(/,/,/,8X,'TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  LOAD')");
  fio::write_fmt(kTables, "(11X,A3,13X,A3,14X,A3,12X,A3)",
                 {lab(kLabForceC), lab(kLabDeflection), lab(kLabDeflection), lab(kLabForceC)});
  for (int32_t i = 1; i <= kTipSteps; ++i)
    fio::write_fmt(kTables, "(5X,E15.7,3E15.7)", {sign * hf[i], sign * hm[i], sign * tw[i], sign * tf[i]});

  // The branch as the head curve reads it, its movements increasing.
  for (int32_t i = 1; i <= kTipSteps; ++i) {
    P(i) = hf[i];
    W(i) = hm[i];
  }
  n = kTipSteps;
  int32_t from[kTipSteps + 1];
  const double back = monotone_branch(P, W, n, from);
  if (back > marched * tol)
    warn_turned_back("AXIAL", c, g, pull ? "PULL-OUT" : "COMPRESSION", back, unit_label(kLabDeflection),
                     kTipSteps - n);

  // Row c of the pile-head load-settlement table from the same points: the
  // origin at point 10, pull-out below it, compression above, increasing
  // along the row, its ends the head curve's. The solution along the pile
  // holds a movement beyond the row at the row's end, so a row that ended
  // on a point left out (a branch that turned back below its peak and
  // never passed it again) held a movement the head curve still carries,
  // between that point and the peak, on the falling side. The slots beyond
  // the last point kept repeat it.
  for (int32_t i = 1; i <= kTipSteps; ++i) {
    const int32_t k = n > 0 ? from[std::min(i, n)] : i;
    const int32_t j = pull ? 10 - i : 10 + i;
    LSTAB4(c, j) = sign * hf[k];
    LSTOPY(c, j) = sign * hm[k];
    LSTOPP(c, j) = sign * tw[k];
    LSTAB3(c, j) = sign * tf[k];
  }
}

}  // namespace torva
