// Curve tables of the input echo: the generated p-y curves to print, Table G
// (user p-y sets), Table H (axial load-displacement curves), Table I
// (torque-rotation curves). Builds the tables of input/curve_tables.h and
// the generated pile-head curves of the pile groups that ask for them, with
// their plot output records (unit 17) and the generated axial curve file
// (unit 34). Tables J1 and J2: echo_depth_tables.cpp.
#include <cmath>
#include <string>

#include "curves/axial/generated_curves.h"
#include "entry/echo_curve_tables.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {
namespace {

using namespace echo;
constexpr int32_t E = kUnitEcho;
constexpr int32_t kPlot = kUnitPlot;

// Curve values are printed with five significant figures, plot records with
// eight; WRREAL's digits argument is one less than the figures it prints.
constexpr int32_t kW = 12, kD = 4;
constexpr int32_t kPlotW = 15, kPlotD = 7;

// A curve line of Tables H and I: "CURVE c ... NUM OF POINTS n" and an empty line.
void curve_count_line(int32_t c, int32_t n) {
  fio::write_fmt(E, "(/,8X,'CURVE',I3,10X,'NUM OF POINTS',I3,/)", {c, n});
}

// One echo row: displacement (or rotation) as stored, load (or torque) in print units.
void disp_load_row(double disp, double load) {
  WRBLK(E, 10);
  WRREAL(E, kW, kD, disp);
  WRBLK(E, 9);
  WRREAL(E, kW, kD, CVOKIP(load));
  WREOL(E);
}

// One plot output row: point number, load and displacement as stored.
void plot_row(int32_t p, double load, double disp) {
  WRBLK(kPlot, 10);
  WRINT(kPlot, 5, p);
  WRBLK(kPlot, 11);
  WRREAL(kPlot, kPlotW, kPlotD, load);
  WRBLK(kPlot, 9);
  WRREAL(kPlot, kPlotW, kPlotD, disp);
  WREOL(kPlot);
}

void axial_heading() {
  fio::write_fmt(E, "(7X,'DISPLACEMENT,',A,7X,'AXIAL LOAD,',A)", {lab_defl(), lab_force4()});
}

void torque_heading() {
  fio::write_fmt(E, "(9X,'ROT. ANGLE,','Rad.',5X,'TORS.MOMEN,',A,'-',A)", {lab_force(), lab_mlen()});
}

// The generated p-y curves the user asked to print, first of the curve echo.
void echo_py_print_list() {
  fio::write_fmt(E, "(/,/,5X,'* DATA TO PRINT GENERATED P-Y CURVES *')");
  if (NPYPRT <= 0) return;
  fio::write_fmt(E, "(/,5X,' NUMBER OF CURVES TO PRINT : ',I5)", {NPYPRT});
  fio::write_fmt(E, "(/,5X,'  CURVE NUMBER  ','   PILE GROUP   ','      DEPTH (',A,')   ')", {lab_coord()});
  for (int32_t i = 1; i <= NPYPRT; ++i) {
    fio::write_fmt(E, "(5X,I8,8X,I8,10X,$)", {i, PYCGRP(i)});
    WRREAL(E, 14, kD, CVO12(PYCPRT(i, 0)));
    WREOL(E);
  }
}

// The share of the next point's value below which a point of a curve's
// first stretch from rest holds nothing a load could stand on.
constexpr double kNegligibleShare = 1.0e-5;

// A curve whose first stretch from rest holds values negligible beside the
// next point's (a gap or slack typed as 1E-4 lb to avoid a zero) starts
// with that gap: those points take a value of 0, so that the iteration
// crosses the stretch as the gap it is instead of on a tangent of nothing.
// n points read outward from rest; at(k) the value of the k-th of them.
template <class At>
void negligible_start(int32_t n, At at) {
  for (int32_t k = 1; k < n; ++k) {
    double& here = at(k);
    if (here == 0.0) continue;
    if (!(std::fabs(here) < kNegligibleShare * std::fabs(at(k + 1)))) return;
    here = 0.0;
  }
}

// The rule above on both sides of rest of user curve c of tab (axial or
// torque: movements ascending through the origin): outward in bearing (or
// positive twist) from the first point at or past rest, outward in
// pull-out from the last point at or before it.
void negligible_start_both_sides(Array<double, 3>& tab, int32_t c, int32_t np) {
  int32_t first = 1;
  while (first <= np && tab(c, first, kCurveDisp) < 0.0) ++first;
  int32_t last = np;
  while (last >= 1 && tab(c, last, kCurveDisp) > 0.0) --last;
  negligible_start(np - first + 1, [&](int32_t k) -> double& { return tab(c, first + k - 1, kCurveLoad); });
  negligible_start(last, [&](int32_t k) -> double& { return tab(c, last - k + 1, kCurveLoad); });
}

// Table G: the user p-y sets, copied for the user p-y curves.
void user_py_sets() {
  for (int32_t i = 1; i <= NPYUSR; ++i) {
    PYGNC(i) = NPYUC(i);
    for (int32_t k = 1; k <= NPYUC(i); ++k) {
      PYGY(i, k, 0) = PYUX(i, k);
      PYGNP(i, k) = NPYUP(i, k);
      for (int32_t p = 1; p <= NPYUP(i, k); ++p) {
        PYGY(i, k, p) = PYUY(i, k, p);
        PYGP(i, k, p) = PYUP(i, k, p);
      }
      negligible_start(NPYUP(i, k), [&](int32_t p) -> double& { return PYGP(i, k, p); });
    }
  }
  fio::write_fmt(E, "(/,/,/,5X,'* TABLE G *   INPUT P-Y CURVES')");
  fio::write_fmt(E, "(/,7X,'NUM OF SETS :',I3)", {NPYUSR});
  for (int32_t i = 1; i <= NPYUSR; ++i) {
    fio::write_fmt(E, "(/,/,7X,'SET',I3,10X,'NUM OF CURVES',I3,/)", {i, PYGNC(i)});
    for (int32_t k = 1; k <= PYGNC(i); ++k) {
      fio::write_fmt(E, "(/,8X,'CURVE',I8,6X,'DISTANCE FROM ORIGIN (X-COORD.)',3X,$)", {k});
      WRREAL(E, 10, kD, CVO12(PYGY(i, k, 0)));
      WRA3(E, lab_coord3());
      WREOL(E);
      fio::write_fmt(E, "(1X)");
      fio::write_fmt(E, "(12X,'POINT',13X,'P',A,17X,'Y',A)", {lab_force4_internal(), lab_defl()});
      for (int32_t p = 1; p <= PYGNP(i, k); ++p) {
        fio::write_fmt(E, "(10X,I5,11X,$)", {p});
        WRREAL(E, kW, kD, PYGP(i, k, p));
        WRBLK(E, 9);
        WRREAL(E, kW, kD, PYGY(i, k, p));
        WREOL(E);
      }
    }
  }
}

// Tables H and I, user curves: copied into the tables the pile response
// reads (n curves, np(c) points of value and displacement or rotation), a
// negligible first stretch on either side of rest taken as slack, and
// echoed under their heading.
void user_curves(int32_t n, const Array<int32_t, 1>& np, const Array<double, 2>& value,
                 const Array<double, 2>& disp, Array<int32_t, 1>& npt, Array<double, 3>& tab,
                 const char* title, void (*heading)()) {
  for (int32_t c = 1; c <= n; ++c) {
    npt(c) = np(c);
    for (int32_t p = 1; p <= np(c); ++p) {
      tab(c, p, kCurveLoad) = value(c, p);
      tab(c, p, kCurveDisp) = disp(c, p);
    }
    negligible_start_both_sides(tab, c, np(c));
  }
  fio::write_fmt(E, "(/,5X,A)", {title});
  fio::write_fmt(E, "(/,7X,'NUM OF CURVES',I3)", {n});
  for (int32_t c = 1; c <= n; ++c) {
    curve_count_line(c, npt(c));
    heading();
    for (int32_t p = 1; p <= npt(c); ++p) disp_load_row(tab(c, p, kCurveDisp), tab(c, p, kCurveLoad));
  }
}

// True when some pile group asks for a generated curve (selector 0).
bool some_group_generated(const Array<int32_t, 1>& selector) {
  for (int32_t g = 1; g <= NPILES; ++g)
    if (selector(g) == 0) return true;
  return false;
}

// Every pile group with selector 0 takes the negated number of its generated
// curve, as Table D gave it; the number is not checked against the list.
void rewrite_selectors(Array<int32_t, 1>& selector, const Array<int32_t, 1>& generated) {
  for (int32_t g = 1; g <= NPILES; ++g)
    if (selector(g) == 0) selector(g) = -generated(g);
}

// The two branches of a generated curve; ECHOTZ or ECHOTQ.
using Branch = void (*)(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, Array<double, 1>&,
                        Array<double, 1>&, CurveWork&);

// Generated curve c of pile group g from its two branches: pass 1 (pull-out
// or negative twist) mirrored before the origin, negated and in reverse
// order, then the origin, then pass 2 in order; with n points a branch the
// curve has 2n+1 points, the origin in the middle. A branch without points
// adds none. False, with ISTAT set, when a pass fails.
bool generate_curve(int32_t& ISTAT, Branch branch, bool flush_runtime, int32_t c, int32_t g,
                    Array<int32_t, 1>& npts, Array<double, 2>& v, Array<double, 2>& d) {
  // Branch arrays of this call only: no buffer is shared between threads.
  Array<double, 1> bv{"branch values"};
  Array<double, 1> bd{"branch displacements"};
  if (bv.allocate(kMaxBranchPoints) != 0 || bd.allocate(kMaxBranchPoints) != 0) {
    ISTAT = status::kNoMemory;
    return false;
  }
  int32_t prop = KPROP(g);
  int32_t n1 = 0;
  for (int32_t pass = 1; pass <= 2; ++pass) {
    if (flush_runtime) fio::flush_unit(kUnitRuntime);
    int32_t n = 0;
    int32_t curve = c, group = g;
    // The echo runs serially, in the calling thread's pile work area.
    branch(prop, pass, curve, group, ISTAT, n, bv, bd, WRKSPC());
    if (ISTAT != 0) return false;
    if (n > kMaxBranchPoints) {
      ISTAT = status::kInternal;
      return false;
    }
    if (pass == 1) {
      n1 = n > 0 ? n : 0;
      for (int32_t k = 1; k <= n1; ++k) {
        v(c, k) = -bv(n1 + 1 - k);
        d(c, k) = -bd(n1 + 1 - k);
      }
      v(c, n1 + 1) = d(c, n1 + 1) = 0.0;
      npts(c) = n1 + 1;
    } else {
      for (int32_t k = 1; k <= n; ++k) {
        v(c, n1 + 1 + k) = bv(k);
        d(c, n1 + 1 + k) = bd(k);
      }
      npts(c) = n1 + 1 + (n > 0 ? n : 0);
    }
  }
  return true;
}

std::string num(int32_t v) { return std::to_string(v); }

// What a pile property is checked for: a generated axial curve, a
// generated torque-rotation curve, or the curves of the graphics data file.
enum class Use { kAxial, kTorque, kPlotCurves };

// A property whose pile gets a generated curve must allow the integration
// along it: a driven pile or a drilled shaft, positive diameters at head and
// tip (the curves scale with them and the twist divides by the radius),
// sections of positive length, and for the axial curve positive EA at every
// section end (the shortening divides by it). The plot curves need the pile
// type and the diameters, also that of the last section's top, which stands
// in for a section without one. False, with status 37, for the first that
// does not.
bool property_ok(int32_t& ISTAT, int32_t g, Use use) {
  const int32_t p = KPROP(g);
  const char* what = use == Use::kAxial    ? " (GENERATED AXIAL CURVE): "
                     : use == Use::kTorque ? " (GENERATED TORQUE-ROTATION CURVE): "
                                           : " (PLOT CURVES): ";
  const std::string where = "PILE GROUP " + num(g) + ", PILE PROPERTY " + num(p) + what;
  if (p < 1 || p > NPPROP) {
    input_error(ISTAT, where + "NO SUCH PILE PROPERTY");
    return false;
  }
  if (KPTYPE(p) != 1 && KPTYPE(p) != 2) {
    input_error(ISTAT, where + "PILE TYPE " + num(KPTYPE(p)) + " IS NEITHER 1 (DRIVEN) NOR 2 (DRILLED)");
    return false;
  }
  const int32_t ns = NSEGP(p);
  if (ns < 1 || (use != Use::kPlotCurves && (NINCP(p) < 1 || !(PLEN(p) > 0.0)))) {
    input_error(ISTAT, where + "NO SECTION, INCREMENT OR LENGTH");
    return false;
  }
  if (!(SDTAB(p, 1, kTop) > 0.0) || !(SDTAB(p, ns, kBot) > 0.0)) {
    input_error(ISTAT, where + "DIAMETER AT HEAD OR TIP IS NOT POSITIVE");
    return false;
  }
  if (use == Use::kPlotCurves) {
    if (!(SDTAB(p, ns, kTop) > 0.0)) {
      input_error(ISTAT, where + "DIAMETER AT THE TOP OF SECTION " + num(ns) + " IS NOT POSITIVE");
      return false;
    }
    return true;
  }
  for (int32_t s = 1; s <= ns; ++s) {
    if (use == Use::kAxial &&
        (!(SATAB(p, s, kTop) * SETAB(p, s, kTop) > 0.0) || !(SATAB(p, s, kBot) * SETAB(p, s, kBot) > 0.0))) {
      input_error(ISTAT, where + "AXIAL RIGIDITY EA OF SECTION " + num(s) + " IS NOT POSITIVE");
      return false;
    }
    if (!(SXBOT(p, s) > (s == 1 ? 0.0 : SXBOT(p, s - 1)))) {
      input_error(ISTAT, where + "SECTION " + num(s) + " HAS NO LENGTH");
      return false;
    }
  }
  return true;
}

// Table H, generated curves, built through ECHOTZ with the generated axial
// curve file open on unit 34 for the whole list.
bool generated_axial_curves(int32_t& ISTAT) {
  for (int32_t c = 1; c <= NAXCRV; ++c) KGCPY1(c) = KGLST1(c);
  for (int32_t c = 1; c <= NAXCRV; ++c)
    if (!property_ok(ISTAT, KGCPY1(c), Use::kAxial)) return false;
  for (int32_t g = 1; g <= NPILES; ++g)
    if (KAXCRV(g) == 0 && !property_ok(ISTAT, g, Use::kAxial)) return false;
  rewrite_selectors(KAXCRV, KGENLS);
  NLSTPT = 19;
  fio::open_unit(kUnitAxialGen, FAXGEN, fio::Mode::kWriteBlocks);
  for (int32_t c = 1; c <= NAXCRV; ++c) {
    const int32_t g = KGCPY1(c);
    // The origin of the pile-head load-settlement row.
    LSTOPP(c, 10) = LSTOPY(c, 10) = LSTAB3(c, 10) = LSTAB4(c, 10) = 0.0;
    fio::write_free(kUnitAxialGen);
    fio::write_free(kUnitAxialGen, {c, g, KPROP(g)});
    if (!generate_curve(ISTAT, ECHOTZ, false, c, g, NPLSC, LSLOAD, LSDISP)) {
      fio::close_unit(kUnitAxialGen);
      return false;
    }
  }
  fio::close_unit(kUnitAxialGen);

  fio::write_fmt(E, "(/,5X,'AXIAL LOAD-DISPLACEMENT CURVES',' GENERATED INTERNALLY ')");
  fio::write_fmt(E, "(/,7X,'NUM OF CURVES',I3)", {NAXCRV});
  fio::write_fmt(kPlot, "(5X,'* AXIAL LOAD-DISPLACEMENT CURVES *')");
  fio::write_fmt(kPlot, "(5X,I5)", {NAXCRV});
  for (int32_t c = 1; c <= NAXCRV; ++c) {
    curve_count_line(c, NPLSC(c));
    axial_heading();
    fio::write_fmt(kPlot, "(5X,3I5)", {c, c, NPLSC(c)});
    for (int32_t p = 1; p <= NPLSC(c); ++p) {
      disp_load_row(LSDISP(c, p), LSLOAD(c, p));
      plot_row(p, LSLOAD(c, p), LSDISP(c, p));
    }
  }
  return true;
}

// Table I, generated curves, built through ECHOTQ.
bool generated_torque_curves(int32_t& ISTAT) {
  for (int32_t c = 1; c <= NTQCRV; ++c) KGCPY2(c) = KGLST2(c);
  for (int32_t c = 1; c <= NTQCRV; ++c)
    if (!property_ok(ISTAT, KGCPY2(c), Use::kTorque)) return false;
  for (int32_t g = 1; g <= NPILES; ++g)
    if (KTRCRV(g) == 0 && !property_ok(ISTAT, g, Use::kTorque)) return false;
  rewrite_selectors(KTRCRV, KGENTR);
  for (int32_t c = 1; c <= NTQCRV; ++c)
    if (!generate_curve(ISTAT, ECHOTQ, true, c, KGCPY2(c), NPTRC, TRMOM, TRROT)) return false;

  fio::write_fmt(E, "(/,5X,'TORQUE-ROTATION CURVES',' GENERATED INTERNALLY ')");
  fio::write_fmt(E, "(/,7X,'NUM OF CURVES',I3)", {NTQCRV});
  fio::write_fmt(kPlot, "(5X,'* TORQUE-ROTATION CURVES *')");
  fio::write_fmt(kPlot, "(5X,I5)", {NTQCRV});
  for (int32_t c = 1; c <= NTQCRV; ++c) {
    curve_count_line(c, NPTRC(c));
    torque_heading();
    fio::write_fmt(kPlot, "(5X,3I5)", {c, c, NPTRC(c)});
    for (int32_t p = 1; p <= NPTRC(c); ++p) {
      disp_load_row(TRROT(c, p), TRMOM(c, p));
      plot_row(p, TRMOM(c, p), TRROT(c, p));
    }
  }
  return true;
}

}  // namespace

// ECHOIN step: generated p-y curves to print, Tables G, H and I, with the
// tables the analysis reads. ISTAT: a non-zero code of ECHOTZ or ECHOTQ
// (unit 34 closed); the echo stops there.
void echo_curve_tables(int32_t& ISTAT) {
  clear_user_curve_tables();
  if (IPAR44 == 1) echo_py_print_list();
  if (KOPT5 == 1 && NPYUSR > 0) user_py_sets();

  fio::write_fmt(E, "(/,/,/,5X,'* TABLE H *   AXIAL LOAD VS DISPLACEMENT ')");
  if (KALDUS == 1 && NAXUSR > 0)
    user_curves(NAXUSR, NAXUP, AXCRV, AXCRVD, NAXPT, AXCTB, "USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES",
                axial_heading);
  if (NLAYRD > 0 && some_group_generated(KAXCRV) && !generated_axial_curves(ISTAT)) return;

  if (NDIMEN != 3) return;
  fio::write_fmt(E, "(/,/,/,5X,'* TABLE I *   TORS. MOM. VS ANGLE ROT. ')");
  if (KOPT7 == 1 && NTQUSR > 0)
    user_curves(NTQUSR, NTQUP, TQCRV, TQCRVR, NTQPTC, TQCTB, "USER DEFINED TORQUE-ROTATION CURVE",
                torque_heading);
  if (NLAYRD > 0 && some_group_generated(KTRCRV)) generated_torque_curves(ISTAT);
}

void check_plot_piles(int32_t& ISTAT) {
  if (KPLOT != 1) return;
  for (int32_t g = 1; g <= NPILES; ++g)
    if (!property_ok(ISTAT, g, Use::kPlotCurves)) return;
}

namespace {

// The curves a selector reaches: user curves (count, points, table) and
// generated rows (count, points), with their names.
struct CurveSet {
  const Array<int32_t, 1>& selector;
  const char* none;  // what a group without a curve lacks
  const char* user_name;
  const char* gen_name;
  const char* movement;
  int32_t nuser;
  const Array<int32_t, 1>& user_pts;
  const Array<double, 3>& user_tab;
  int32_t ngen;
  const Array<int32_t, 1>& gen_pts;
};

// Every pile group must reach a curve of two points or more; a user
// curve's movements must increase. ISTAT := 37 for the first that does not.
void check_curves(int32_t& ISTAT, const CurveSet& cs) {
  for (int32_t g = 1; g <= NPILES; ++g) {
    const int32_t c = cs.selector(g);
    const std::string where = "PILE GROUP " + num(g) + ": ";
    if (c == 0) {
      input_error(ISTAT, where + "NO " + cs.none + " (A GENERATED CURVE NEEDS SOIL LAYERS)");
      return;
    }
    const bool user = c > 0;
    const int32_t m = user ? c : -c;
    const std::string name = (user ? cs.user_name : cs.gen_name) + num(m);
    if (m > (user ? cs.nuser : cs.ngen)) {
      input_error(ISTAT, where + name + " IS NOT DEFINED");
      return;
    }
    const int32_t n = user ? cs.user_pts(m) : cs.gen_pts(m);
    if (n < 2) {
      input_error(ISTAT, where + name + " HAS FEWER THAN TWO POINTS");
      return;
    }
    // A generated curve's movements increase by construction (a branch
    // that turns back is made monotone where it is built); only a typed
    // curve can be mistyped.
    for (int32_t j = 2; user && j <= n; ++j) {
      const double x0 = cs.user_tab(m, j - 1, kCurveDisp);
      const double x1 = cs.user_tab(m, j, kCurveDisp);
      if (!(x1 > x0)) {
        input_error(ISTAT, where + name + ": " + cs.movement + " OF POINT " + num(j) + " DOES NOT INCREASE");
        return;
      }
    }
  }
}

}  // namespace

void check_axial_curves(int32_t& ISTAT) {
  check_curves(ISTAT, CurveSet{KAXCRV, "AXIAL LOAD-SETTLEMENT CURVE", "USER AXIAL CURVE ", "GENERATED AXIAL CURVE ",
                               "DISPLACEMENT", NAXUSR, NAXPT, AXCTB, NAXCRV, NPLSC});
}

void check_torque_curves(int32_t& ISTAT) {
  if (NDIMEN != 3) return;
  check_curves(ISTAT, CurveSet{KTRCRV, "TORQUE-ROTATION CURVE", "USER TORQUE CURVE ", "GENERATED TORQUE CURVE ",
                               "ROTATION", NTQUSR, NTQPTC, TQCTB, NTQCRV, NPTRC});
}

}  // namespace torva
