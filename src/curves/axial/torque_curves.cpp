// Generated torque-rotation branch of a pile group: the side-friction t-z
// curves of the soil profile turned into torsion about the pile axis (torque
// t r per unit of shaft surface against twist z / r), integrated element by
// element from the tip, where the pile carries no torque, to the head.
#include <cmath>
#include <string>

#include "base/sp.h"
#include "base/status.h"
#include "base/test_seam.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "curves/axial/tz_shapes.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_defaults.h"
#include "curves/pile_warnings.h"
#include "curves/axial/curve_work.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

constexpr int32_t kTables = kUnitTzTables;  // curve table file

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Surface movements (inches) of the prescribed tip rotations: the twist at
// the tip moves the shaft surface by these amounts.
constexpr float kTipInches[kTipSteps] = {1.0E-4f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.5f, 1.0f, 2.0f};

// Rotation of an element's middle must settle to this (radians).
const double kTwistTol = sp(1.0E-4f);

// Writes one line to the results file and then the runtime file, with
// pre empty lines before it and post after it.
void error_lines(const std::string& text, int32_t pre, int32_t post) {
  for (int32_t u : {kUnitResults, kUnitRuntime}) {
    for (int32_t i = 0; i < pre; ++i) fio::write_free(u);
    fio::write_fmt(u, "(A)", {text});
    for (int32_t i = 0; i < post; ++i) fio::write_free(u);
  }
}

// The T-q curves of the layer points: torque per unit of shaft surface
// t r against twist z / r.
void tq_block(int32_t c, int32_t n, const CurveWork& wk, const double& r) {
  fio::write_fmt(kTables, "(/,/,5X,'T-q CURVES, PILE PROPERTY:',I3,/)", {c});
  fio::write_fmt(kTables, "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'q Value')");
  fio::write_fmt(kTables, "(32X,'(',A3,')',10X,'(',A3,'/',A3,')',9X,'(','RAD',')')",
                 {lab(kLabLayout), lab(kLabForceC), lab(kLabDeflection)});
  for (int32_t j = 1; j <= n; ++j) {
    fio::write_fmt(kTables, "(8X,I5,I11,E16.4)", {j, kTzShapePoints, CVO12(wk.TZDEP(j))});
    for (int32_t m = 1; m <= kTzShapePoints; ++m)
      fio::write_fmt(kTables, "(40X,E17.4,E16.4)", {wk.TZT(m, j) * r, wk.TZZ(m, j) / r});
  }
}

// Tip checks of a driven pile ending in clay or rock: the soil at the tip
// must have an E50 and a capacity, and the pile an area at its tip. Only the
// status follows from them (37 naming the section for no area; CURVE, in,
// names the generated curve).
void tip_checks(int32_t prop, int32_t curve, bool pull, const double& xtip, int32_t& ISTAT) {
  int32_t st = NLAYER >= 1 ? KSOIL(NLAYER) : 0;
  for (int32_t l = 1; l <= NLAYER; ++l)
    if (xtip < ZLBOT(l)) {
      st = KSOIL(l);
      break;
    }
  double e50 = E50X(xtip);
  const double c = COHX(xtip, ISTAT);
  if (ISTAT != 0) return;
  if (e50 <= 0.0) E50DEF(c, e50, IUNITS);
  if (st >= 4 && st != 10 && st != 13 && st != 14) {
    PHIX(xtip, ISTAT);
    if (ISTAT != 0) return;
    GAMAVG(xtip, ISTAT);
    if (ISTAT != 0) return;
  }
  double qt = 0.0;
  if (st == 6 || st == 9) {
    qt = QTMAXX(xtip, ISTAT);
    if (ISTAT != 0) return;
  }
  if (KPTYPE(prop) != 1 || !(st < 4 || st == 6 || st == 10 || st == 13 || st == 14)) return;
  if (std::fabs(e50) < sp(1.0E-14f)) {
    ISTAT = status::kTorqueZeroE50;
    tip_warning("THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
    return;
  }
  // A pulled pile has practically no end area. A pushed one bears on its
  // section's area: one of 0 (a record left blank beside user axial curves,
  // which need no area of their own) is named as such, not as a cohesion.
  const double A = pull ? USAREA(sp(1.0E-4f)) : SATAB(prop, NSEGP(prop), kBot);
  if (!pull && !(A > 0.0)) {
    input_error(ISTAT, "PILE PROPERTY " + std::to_string(prop) + ", SECTION " + std::to_string(NSEGP(prop)) +
                           " (CROSS SECTION " + std::to_string(KSECX(prop, NSEGP(prop))) +
                           "): AREA AT ITS BOTTOM, THE PILE'S TIP, IS NOT POSITIVE (GENERATED TORQUE-ROTATION CURVE " +
                           std::to_string(curve) + "): A DRIVEN PILE'S TIP BEARS ON IT");
    return;
  }
  double Q = 9.0 * c * A;
  if (st == 6) {
    Q = qt * A;
    if (Q < sp(1.0E-10f)) Q = 9.0 * c * A;
  }
  if (std::fabs(Q) < sp(1.0E-14f)) {
    ISTAT = status::kTorqueZeroCohesion;
    tip_warning("THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
  }
}

}  // namespace

void ECHOTQ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& T, Array<double, 1>& R, CurveWork& wk) {
  if (seam_fires(&TestSeam::echotq_fail)) {
    ISTAT = seam().echotq_status;
    return;
  }
  Array<double, 1>& SECGJ = wk.SECGJ;
  const bool neg = pass == 1;
  TzTables tz{wk.TZT, wk.TZZ, wk.TZMAX, wk.TZPHI, wk.TZNPT};
  const int32_t p = prop, ptype = KPTYPE(p), ninc = NINCP(p), ns = NSEGP(p);
  const double L = PLEN(p);
  const double Lv = KBATTR == 1 ? L * std::cos(BATANG(g)) : L;
  const double D1 = SDTAB(p, 1, kTop);
  const double r = D1 / 2.0;
  const double bat = BATANG(g);
  const double* batter = KBATTR == 1 ? &bat : nullptr;
  const double xg = XHEAD(g) + XGOFF(g);

  fio::flush_unit(kUnitRuntime);
  // Curves near the top, at the middle and near the bottom of every layer,
  // for the report only; the first carries next to nothing.
  const double delta = IUNITS == 2 ? sp(0.00254f) : sp(0.1f);
  int32_t npts = 0;
  for (int32_t l = 1; l <= NLAYER; ++l) {
    const double top = (l == 1 ? xg : ZLAYER(l)) + delta;
    const double x3[3] = {top, (top + ZLBOT(l)) / 2.0, ZLBOT(l) - delta};
    for (const double x : x3) {
      ++npts;
      wk.TZDEP(npts) = x;
      TZPNT(npts, KSOIL(l), x, x - xg, ptype, D1, npts == 1, batter, tz, ISTAT);
      if (ISTAT != 0) return;
    }
  }
  if (neg) tq_block(c, npts, wk, r);
  fio::flush_unit(kUnitRuntime);

  // Curves at the nodes, spaced along the soil axis; the head node, when in
  // the soil, carries next to nothing.
  fio::flush_unit(kUnitRuntime);
  const double hv = Lv / ninc;
  for (int32_t i = 1; i <= ninc + 1; ++i) {
    const double x = i == 1 ? XHEAD(g) : wk.TZDEP(i - 1) + hv;
    wk.TZDEP(i) = x;
    TZNODE(i, x, x - xg, hv, ptype, D1, i == 1, batter, tz, ISTAT);
    if (ISTAT != 0) return;
  }

  // Perimeter and torsional rigidity along the pile, section by section.
  // The twist divides by GJ: a section without it at either end ends the run.
  section_ends(p, wk.SECEA, wk.SECPOS, wk.SECPER);
  for (int32_t s = 1; s <= ns; ++s) {
    SECGJ(2 * s - 1) = SGJTAB(p, s, kTop);
    SECGJ(2 * s) = SGJTAB(p, s, kBot);
    for (int32_t e : {kTop, kBot}) {
      if (SGJTAB(p, s, e) > sp(1.0E-6f)) continue;
      error_lines("       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO", 2, 2);
      input_error(ISTAT, "PILE PROPERTY " + std::to_string(p) + ", SECTION " + std::to_string(s) +
                             ": TORSIONAL RIGIDITY GJ AT ITS " + (e == kTop ? "TOP" : "BOTTOM") +
                             " IS NOT POSITIVE (GENERATED TORQUE-ROTATION CURVE " + std::to_string(c) + ")");
      return;
    }
  }
  fio::flush_unit(kUnitRuntime);

  tip_checks(p, c, neg, XHEAD(g) + Lv, ISTAT);
  if (ISTAT != 0) return;

  // Nine head points: for each prescribed tip twist the pile is integrated
  // from the tip (no torque there) up, element by element; each element's
  // middle twist is iterated until it agrees with the torque it carries.
  const double h = L / ninc;
  const double inch = IUNITS == 2 ? sp(0.0254f) : 1.0;
  double th[kTipSteps + 1], tq[kTipSteps + 1], tt[kTipSteps + 1];
  int32_t marched = 0;  // the parts of one march, each closed to kTwistTol
  for (int32_t j = 1; j <= kTipSteps; ++j) {
    const double ttip = sp(kTipInches[j - 1]) * inch / r;
    double Tb = 0.0, thb = ttip;
    double x = L - h / 2.0, xv = XHEAD(g) + Lv - hv / 2.0;
    for (int32_t e = 2; e <= ninc + 1; ++e) {
      const double per = section_value(wk.SECPOS, wk.SECPER, ns, x);
      const double gj = section_value(wk.SECPOS, SECGJ, ns, x);
      // The torque the soil adds along the element at a twist: the unit
      // friction at the movement r x twist, times the arm r, over its side;
      // the element marched in parts short beside the pile's decay length
      // in twist on that soil (element_parts).
      const TzSpot spot = tz_locate(wk.TZDEP, ninc + 1, xv);
      const int32_t parts =
          element_parts(tz_peak_slope_at_spot(wk.TZT, wk.TZZ, wk.TZNPT, spot) * r * r * h * per, h, gj);
      const double hp = h / parts;
      if (j == 1) marched += parts;
      auto transfer = [&](double twist) {
        return tz_at_spot(wk.TZT, wk.TZZ, wk.TZNPT, spot, r * twist) * r * hp * per;
      };
      if (!settle_parts(Tb, thb, hp, parts, gj, kTwistTol, transfer)) {
        error_lines("     TORQUE-ROTATION CURVE " + std::to_string(c) + " (PILE GROUP " + std::to_string(g) +
                        "): THE TWIST OF AN ELEMENT DOES NOT SETTLE IN " + std::to_string(kMaxElementIterations) +
                        " REPETITIONS",
                    1, 0);
        ISTAT = status::kAxialNoConvergence;
        return;
      }
      x -= h;
      xv -= hv;
    }
    tq[j] = Tb;
    th[j] = thb;
    tt[j] = ttip;
  }

  // Head table; the pile tip carries no torque.
  const double sign = neg ? -1.0 : 1.0;
  fio::write_fmt(kTables, "(/,/,/,8X,'TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  MOM.')");
  fio::write_fmt(kTables, "(9X,A3,'-',A3,11X,'RAD',14X,'RAD',9X,A3,'-',A3)",
                 {lab(kLabForceC), lab(kLabDeflection), lab(kLabDeflection), lab(kLabForceC)});
  for (int32_t j = 1; j <= kTipSteps; ++j)
    fio::write_fmt(kTables, "(E17.4,3E16.4)", {sign * tq[j], sign * th[j], sign * tt[j], 0.0});

  for (int32_t j = 1; j <= kTipSteps; ++j) {
    T(j) = tq[j];
    R(j) = th[j];
  }
  n = kTipSteps;
  const double back = monotone_branch(T, R, n);
  if (back > marched * kTwistTol)
    warn_turned_back("TORQUE-ROTATION", c, g, neg ? "NEGATIVE" : "POSITIVE", back, "RAD", kTipSteps - n);
}

}  // namespace torva
