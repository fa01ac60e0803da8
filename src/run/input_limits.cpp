// Inputs that read well but that the analysis cannot represent: option
// codes outside their listed values, counts and sizes that describe no
// foundation, inclinations of piles that do not go down into the soil, and
// values that the plate model file cannot hold. Each is refused with the
// input error naming the section, the record, the item and the value.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/sp.h"
#include "base/text.h"
#include "fio/format.h"
#include "run/input_section.h"
#include "run/read_records.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/tables_soil.h"

namespace torva {
namespace {

using rd::as_typed;
using rd::nth;

bool us() { return IUNITS != 2; }

// A switch of the options record: 1 on, 0 off.
bool switch_ok(InputSection& s, const char* item, const char* name, int32_t v) {
  if (v == 0 || v == 1) return true;
  return s.fail(std::string("ITEM ") + item + " " + name + " = " + std::to_string(v) + " IS NEITHER 0 (OFF) NOR 1 (ON)");
}

// lo <= v <= hi (and finite), else refused naming what, in its unit.
bool within(InputSection& s, const std::string& what, double v, double lo, double hi, const char* unit) {
  if (std::isfinite(v) && v >= lo && v <= hi) return true;
  const std::string u = std::string(" (") + unit + ")";
  if (std::isfinite(v) && v < lo)
    return s.fail(what + " = " + as_typed(v) + u + (lo == 0.0 ? " IS NEGATIVE" : " IS BELOW " + as_typed(lo)));
  return s.fail(what + " = " + as_typed(v) + u + " IS BEYOND " + as_typed(hi));
}

// Largest Young's or shear modulus, lb/in2 and kN/m2: some 10^7 times
// steel's, beyond any material, with room for a member meant to be rigid.
constexpr double kModulusMax = 1.0E15;
constexpr double kModulusMaxSI = 7.0E15;
// Smallest Young's modulus of a pile, lb/in2 and kN/m2: below that of any
// pile material (timber some 1E6, plastic piles 1E5, soil-cement columns
// some 1E4 lb/in2). A pile softer than that is softer than its soil: it
// bends with every node's spring, its iterations crawl, and its points
// end short of their load; it is a unit or typing error, not a pile.
constexpr double kModulusMin = 1.0E4;
constexpr double kModulusMinSI = 7.0E4;

// Batter of a pile, degrees from the vertical, and the limits: beyond
// kBatterWarn the p-y criteria (derived from tests on vertical and
// moderately battered piles) are used outside their range; beyond
// kBatterMax the member gains less than half its length in depth, its soil
// springs stand for a soil that bears on its side from above, which no
// criterion of the analysis describes, and it carries the cap's vertical
// load in bending: refused. A horizontal or upward member is beyond it.
constexpr double kBatterWarn = 30.0;

// Least torsional rigidity GJ of a pile section against G I (E I where
// no shear modulus is given): an H-pile's or a sheet pile's, the least of
// any, lies near 3E-3 (1E-3 of E I).
constexpr double kTorsionRatioMin = 1.0E-5;
constexpr double kBatterMax = 60.0;

// The plate's keyword file writes node coordinates in F12.4 (internal
// units): the mesh must lie within kPlateReach of the origin and its node
// spacing must be at least kPlateSpacing, a hundred times what the field
// resolves.
constexpr double kPlateReach = 1.0E6;
constexpr double kPlateSpacing = 1.0E-2;
// The most iterations the I10 field of the plate files holds with the
// blank that separates it from the field before.
constexpr int32_t kPlateMaxIterations = 999999999;

void options(InputSection& s) {
  const struct {
    const char* item;
    const char* name;
    int32_t v;
  } sw[] = {{"5", "KOPT5", KOPT5},   {"6", "KALDUS", KALDUS}, {"7", "KOPT7", KOPT7},     {"9", "KMPHI", KMPHI},
            {"10", "KNSYM", KNSYM},  {"11", "KFAXLD", KFAXLD}, {"12", "IPAR44", IPAR44}, {"14", "KSBAVG", KSBAVG},
            {"15", "KBATTR", KBATTR}, {"17", "KOPT17", KOPT17}, {"18", "KGENLD", KGENLD}, {"19", "KCRVMX", KCRVMX},
            {"20", "KKIPS", KKIPS},  {"21", "KRFDEP", KRFDEP}, {"22", "KOPT22", KOPT22}, {"23", "KPLOT", KPLOT}};
  for (const auto& o : sw)
    if (!switch_ok(s, o.item, o.name, o.v)) return;
  if (KPMULT < 0 || KPMULT > 4)
    (void)s.fail("ITEM 8 KPMULT = " + std::to_string(KPMULT) + " IS NOT ONE OF 0 TO 4");
}

bool plate_in_use() { return KCAPFE > 0 && NDIMEN == 3; }

void pile_cap(InputSection& s) {
  const char* L = us() ? "FT" : "M";
  const bool embedded = KCAPOP > 0, plate = plate_in_use();
  if (KCAPOP >= 2 && KCPLAT != 0 && KCPLAT != 1)
    return (void)s.fail("KCPLAT = " + std::to_string(KCPLAT) +
                        " IS NEITHER 0 (EQUIVALENT LATERAL LOAD) NOR 1 (EQUIVALENT LATERAL SPRINGS)");
  if (!embedded && !plate) return;
  // The cap takes part: its passive resistance or its plate scales with
  // its size, and no size of 0 or less describes a cap.
  if (!(CAPTK > 0.0))
    return (void)s.fail("CAPTK = " + as_typed(CAPTK) + " (" + L + "): THE THICKNESS OF A CAP THAT TAKES PART MUST BE ABOVE 0");
  if (!within(s, "CAPLEN", CAPLEN, 0.0, 1.0E9, L) || !within(s, "CAPWID", CAPWID, 0.0, 1.0E9, L) ||
      !within(s, "CAPDEQ", CAPDEQ, 0.0, 1.0E9, L))
    return;
  if (!plate) return;
  const char* E = us() ? "LB/IN2" : "KN/M2";
  if (!(CPFEM > 0.0)) return (void)s.fail("PLATE RECORD: CPFEM = " + as_typed(CPFEM) + " (" + std::string(E) + ") IS NOT ABOVE 0");
  if (!within(s, "PLATE RECORD: CPFEM", CPFEM, 0.0, us() ? kModulusMax : kModulusMaxSI, E)) return;
  if (!(CPFNU > -1.0 && CPFNU <= 0.5))
    return (void)s.fail("PLATE RECORD: CPFNU = " + as_typed(CPFNU) + " IS OUTSIDE -1 TO 0.5, THE RANGE OF AN ISOTROPIC MATERIAL");
  if (NXCAP < 1 || NYCAP < 1 || static_cast<int64_t>(NXCAP) * NYCAP > 2500)
    return (void)s.fail("PLATE RECORD: NXCAP = " + std::to_string(NXCAP) + ", NYCAP = " + std::to_string(NYCAP) +
                        ": EACH SIDE NEEDS 1 ELEMENT OR MORE, AT MOST 2500 IN ALL");
  // Internal units: inches in US runs, metres in SI runs.
  const double f = us() ? 12.0 : 1.0;
  const char* in = us() ? "IN" : "M";
  const double reach[2] = {(std::fabs(CPFOF1) + CAPLEN) * f, (std::fabs(CPFOF2) + CAPWID) * f};
  const char* off[2] = {"CPFOF1", "CPFOF2"};
  const char* dim[2] = {"CAPLEN", "CAPWID"};
  for (int k = 0; k < 2; ++k) {
    if (reach[k] < kPlateReach) continue;
    // Named for what puts it there: the offset, the cap's own size, or both.
    const double offset = k == 0 ? CPFOF1 : CPFOF2, size = k == 0 ? CAPLEN : CAPWID;
    std::string cause;
    if (!(std::fabs(offset) * f < 0.5 * kPlateReach))
      cause = "PLATE RECORD: " + std::string(off[k]) + " = " + as_typed(offset) + " (" + L + ")";
    if (!(size * f < 0.5 * kPlateReach))
      cause += (cause.empty() ? "" : " WITH ") + std::string(dim[k]) + " = " + as_typed(size) + " (" + L + ")";
    if (cause.empty())
      cause = "PLATE RECORD: " + std::string(off[k]) + " = " + as_typed(offset) + " (" + L + ") WITH " + dim[k] + " = " +
              as_typed(size) + " (" + L + ")";
    return (void)s.fail(cause + " PUTS THE PLATE MESH BEYOND " + as_typed(kPlateReach) + " " + in +
                        " FROM THE ORIGIN, MORE THAN THE PLATE FILES HOLD");
  }
  const double gap[2] = {CAPLEN * f / (2.0 * NXCAP), CAPWID * f / (2.0 * NYCAP)};
  const char* side[2] = {"CAPLEN", "CAPWID"};
  const char* n[2] = {"NXCAP", "NYCAP"};
  for (int k = 0; k < 2; ++k)
    if (!(gap[k] >= kPlateSpacing))
      return (void)s.fail(std::string(side[k]) + " = " + as_typed(k == 0 ? CAPLEN : CAPWID) + " (" + L + ") WITH " + n[k] +
                          " = " + std::to_string(k == 0 ? NXCAP : NYCAP) + " SPACES THE PLATE NODES " +
                          as_typed(gap[k]) + " " + in + " APART, BELOW THE " + as_typed(kPlateSpacing) + " " + in +
                          " THE PLATE FILES RESOLVE");
}

// Load stepping a case can finish: the first step takes at least
// kStepMin of the load, so that a point needs at most 1/kStepMin steps, and
// at most all of it; a step is halved down to no less than kStepMin either,
// since the steps after a halving keep the halved size. Iteration limits
// stay far below the integer range their counters run in.
constexpr double kStepMin = 1.0E-4;
constexpr int32_t kIterationsMax = 1000000;

bool steps_ok(InputSection& s, const std::string& what, double dtinc, double dtmin, int32_t maxcap, int32_t maxpile) {
  // A fraction of 0 or less has its own message when the analysis starts.
  if (!(dtinc > 0.0) || !(dtmin > 0.0)) return true;
  if (!within(s, what + ": LOAD INCREMENT FACTOR", dtinc, kStepMin, 1.0, "FRACTION OF THE LOAD")) return false;
  if (!within(s, what + ": MINIMUM LOAD INCREMENT FACTOR", dtmin, kStepMin, 1.0, "FRACTION OF THE LOAD")) return false;
  if (maxcap < 1 || maxcap > kIterationsMax)
    return s.fail(what + ": MAXIMUM CAP ITERATIONS = " + std::to_string(maxcap) + " IS NOT 1 TO " +
                  std::to_string(kIterationsMax));
  if (maxpile < 1 || maxpile > kIterationsMax)
    return s.fail(what + ": MAXIMUM PILE ITERATIONS = " + std::to_string(maxpile) + " IS NOT 1 TO " +
                  std::to_string(kIterationsMax));
  return true;
}

// A closure tolerance is a small part of what it closes: a tolerance above 1
// (inch, metre or radian) accepts a cap or pile anywhere, and is most often
// an exponent typed without its sign (1E6 for 1E-6).
constexpr double kToleranceMax = 1.0;

struct Tolerances {
  const char *cap, *pile, *defl, *rot;  // the items' names
  double tcap, tpile, tdefl, trot;
  int32_t two;  // non-zero: the cap closes on tdefl and trot
};

bool tolerances_ok(InputSection& s, const std::string& what, const Tolerances& t) {
  const char* L = us() ? "IN" : "M";
  const struct {
    const char* name;
    const char* meaning;
    double v;
    const char* unit;
    bool used;
  } items[] = {{t.cap, "TOLERANCE ON THE CAP MOVEMENT", t.tcap, L, true},
               {t.pile, "TOLERANCE ON THE PILE DEFLECTIONS", t.tpile, L, true},
               {t.defl, "TOLERANCE ON THE CAP DEFLECTION", t.tdefl, L, t.two != 0},
               {t.rot, "TOLERANCE ON THE CAP ROTATION", t.trot, "RAD", t.two != 0}};
  for (const auto& it : items)
    if (it.used && !(it.v <= kToleranceMax))
      return s.fail(what + ": " + it.name + ", " + it.meaning + " = " + as_typed(it.v) + " (" + it.unit + ") IS BEYOND " +
                    as_typed(kToleranceMax));
  return true;
}

void load_cases(int32_t& ISTAT) {
  {
    InputSection s(ISTAT, "LOAD CASES");
    for (int32_t i = 1; i <= NLCASE; ++i) {
      if (plate_in_use() && LCSKIP(i) != 1 && ILCPAR(i, 6) > kPlateMaxIterations)
        return (void)s.fail(nth("LOAD CASE", i) + ": ILCPAR ITEM 6, MAXIMUM CAP ITERATIONS = " +
                            std::to_string(ILCPAR(i, 6)) + " IS BEYOND " + std::to_string(kPlateMaxIterations) +
                            ", THE MOST THE PLATE MODEL FILE HOLDS");
      if (LCSKIP(i) != 1 &&
          (!steps_ok(s, nth("LOAD CASE", i), DTINLC(i), DTMNLC(i), ILCPAR(i, 6), ILCPAR(i, 7)) ||
           !tolerances_ok(s, nth("LOAD CASE", i),
                          {"TOLCLC", "TOLPLC", "TOLDLC", "TOLRLC", TOLCLC(i), TOLPLC(i), TOLDLC(i), TOLRLC(i), KTOLLC(i)})))
        return;
    }
  }
  InputSection s(ISTAT, "LOAD COMBINATIONS");
  for (int32_t c = 1; c <= NLCOMB; ++c)
    if (plate_in_use() && CBSKIP(c) != 1 && MXFCB(c) > kPlateMaxIterations)
      return (void)s.fail(nth("LOAD COMBINATION", c) + ": MXFCB, MAXIMUM CAP ITERATIONS = " + std::to_string(MXFCB(c)) +
                          " IS BEYOND " + std::to_string(kPlateMaxIterations) + ", THE MOST THE PLATE MODEL FILE HOLDS");
  for (int32_t c = 1; c <= NLCOMB; ++c)
    if (CBSKIP(c) != 1 &&
        (!steps_ok(s, nth("LOAD COMBINATION", c), DTINCB(c), DTMNCB(c), MXFCB(c), MXPCB(c)) ||
         !tolerances_ok(s, nth("LOAD COMBINATION", c),
                        {"TOLCCB", "TOLPCB", "TOLDCB", "TOLRCB", TOLCCB(c), TOLPCB(c), TOLDCB(c), TOLRCB(c), KALTCB(c)})))
      return;
}

void pile_groups(InputSection& s) {
  const bool d3 = NDIMEN == 3;
  const int32_t n = d3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0;
  for (int32_t p = 1; p <= n; ++p) {
    const std::string g = nth("PILE GROUP", p);
    for (int32_t c = 1; c <= (d3 ? 2 : 1); ++c) {
      const int32_t k = d3 ? KPGR3D(p, c) : KPGR2D(p, 1);
      if (k < 1 || k > 3)
        return (void)s.fail(g + ": " + (d3 ? (c == 1 ? "CONNECTION Z-Z" : "CONNECTION Y-Y") : "HEAD CONNECTION") +
                            " = " + std::to_string(k) + " IS NOT 1 (PINNED), 2 (FIXED) OR 3 (ROTATIONAL SPRING)");
    }
    if (!d3) {
      // A row stands for its piles: its forces and stiffness are those of
      // one pile times their number.
      if (KPGR2D(p, 2) < 1)
        return (void)s.fail(g + ": NUMBER OF PILES IN THE ROW = " + std::to_string(KPGR2D(p, 2)) + " IS BELOW 1");
      if (!within(s, g + ": SPACING OF THE PILES IN THE ROW", XPGR2D(p, 2), 0.0, 1.0E9, us() ? "FT" : "M")) return;
    }
    // Degrees from the vertical; the axis goes down for beta in (0, 180)
    // in space and for a slope angle in (-90, 90) in the plane.
    const double angle = d3 ? XPGR3D(p, 12) : XPGR2D(p, 8);
    const double batter = d3 ? std::fabs(90.0 - angle) : std::fabs(angle);
    if (!std::isfinite(angle) || batter > kBatterMax)
      return (void)s.fail(g + ": " + (d3 ? "BETA = " : "SLOPE ANGLE = ") + as_typed(angle) + " (DEG) INCLINES THE PILE " +
                          as_typed(batter) + " DEGREES FROM THE VERTICAL, BEYOND THE " + as_typed(kBatterMax) +
                          " THAT THE SOIL SPRINGS OF A PILE CAN DESCRIBE");
  }
}

// Section values in the input units (US: in, in2, in4, lb/in2, lb-in2,
// lb-in, lb; SI: mm, mm2, mm4, kN/m2, kN-m2, kN-m, kN). The largest
// dimension is that of a caisson of 100 ft (30 m); areas and moments of
// inertia follow from it, the torsional rigidity from them and the largest
// modulus.
void cross_sections(InputSection& s) {
  const double dim = us() ? 1200.0 : 30000.0;
  const double area = dim * dim, inertia = area * area;
  const double modulus = us() ? kModulusMax : kModulusMaxSI;
  // GJ in lb-in2 (US) or kN-m2 (SI: the moment of inertia in m4).
  const double rigidity = us() ? modulus * inertia : modulus * std::pow(dim / 1000.0, 4);
  const double moment = us() ? 1.0E16 : 1.0E12, force = us() ? 1.0E14 : 5.0E11;
  const bool u = us();
  struct Col {
    int32_t c;
    const char* name;
    double hi;
    const char* unit;
  };
  const Col cols[] = {
      {1, "DIAMETER", dim, u ? "IN" : "MM"},          {2, "INNER DIAMETER", dim, u ? "IN" : "MM"},
      {3, "OUTER WIDTH", dim, u ? "IN" : "MM"},       {4, "OUTER DEPTH", dim, u ? "IN" : "MM"},
      {5, "INNER WIDTH", dim, u ? "IN" : "MM"},       {6, "INNER DEPTH", dim, u ? "IN" : "MM"},
      {7, "FLANGE THICKNESS", dim, u ? "IN" : "MM"},  {8, "WEB THICKNESS", dim, u ? "IN" : "MM"},
      {9, "SHEAR MODULUS", modulus, u ? "LB/IN2" : "KN/M2"},
      {10, "AREA", area, u ? "IN2" : "MM2"},          {11, "MOMENT OF INERTIA Z", inertia, u ? "IN4" : "MM4"},
      {12, "MOMENT OF INERTIA Y", inertia, u ? "IN4" : "MM4"},
      {14, "TORSIONAL RIGIDITY GJ", rigidity, u ? "LB-IN2" : "KN-M2"},
      {15, "MOMENT CAPACITY Z", moment, u ? "LB-IN" : "KN-M"},
      {16, "SHEAR CAPACITY Z", force, u ? "LB" : "KN"},
      {17, "YOUNG'S MODULUS", modulus, u ? "LB/IN2" : "KN/M2"},
      {37, "WALL THICKNESS", dim, u ? "IN" : "MM"},   {38, "PERIMETER", 4.0 * dim, u ? "IN" : "MM"},
      {40, "MOMENT CAPACITY Y", moment, u ? "LB-IN" : "KN-M"},
      {42, "SHEAR CAPACITY Y", force, u ? "LB" : "KN"},
  };
  // An inner dimension at or beyond its outer one leaves no wall.
  const struct {
    int32_t outer, inner;
    const char *oname, *iname;
  } walls[] = {{1, 2, "DIAMETER", "INNER DIAMETER"}, {3, 5, "OUTER WIDTH", "INNER WIDTH"}, {4, 6, "OUTER DEPTH", "INNER DEPTH"}};
  // A positive area, inertia or modulus too small to be a member's (a
  // subnormal number, say) cannot be carried through the scratch records.
  constexpr double kTiny = 1.0E-30;
  for (int32_t i = 1; i <= NCROSS; ++i) {
    const std::string xs = nth("CROSS SECTION", i);
    // The switch turns the elastic-perfectly plastic section on (1) or off
    // (0); a negative one gives the section no yield curvature (Mn / EI
    // is never formed), so that a bent node never settles.
    if (XSTYP(i, kXstypMomentCap) < 0)
      return (void)s.fail(xs + " PROPERTIES, ITEM 12: SPECIFIED-MOMENT-CAPACITY SWITCH = " +
                          std::to_string(XSTYP(i, kXstypMomentCap)) +
                          " IS NEGATIVE: 0 (ELASTIC) OR 1 (ELASTIC-PERFECTLY PLASTIC)");
    for (const int32_t end : {0, 18}) {
      const char* at = end == 0 ? "" : "BOTTOM ";
      for (const auto& w : walls) {
        const double o = XSPROP(i, w.outer + end), in = XSPROP(i, w.inner + end);
        if (in > 0.0 && o > 0.0 && in >= o)
          return (void)s.fail(xs + ": " + at + w.iname + " = " + as_typed(in) + " (" + (u ? "IN" : "MM") +
                              ") IS NOT BELOW THE " + at + w.oname + " " + as_typed(o));
      }
      for (const Col& col : cols) {
        const double v = XSPROP(i, col.c <= 18 ? col.c + end : col.c);
        if (v > 0.0 && v < kTiny)
          return (void)s.fail(xs + ": " + at + col.name + " = " + as_typed(v) + " (" + col.unit + ") IS ABOVE 0 BUT BELOW " +
                              as_typed(kTiny));
      }
      const double e = XSPROP(i, 17 + end), emin = u ? kModulusMin : kModulusMinSI;
      // The bending stiffness of an elastic section (of any section without
      // moment-curvature stiffness, option 9 off) is E times its moment of
      // inertia: with E = 0 the pile has none, and no lateral solution of
      // it closes, whatever its axial curves.
      if (e == 0.0 && (XSTYP(i, 4) == 0 || KMPHI != 1))
        return (void)s.fail(xs + ": " + at + "YOUNG'S MODULUS = 0 (" + (u ? "LB/IN2" : "KN/M2") + ") IS NOT ABOVE 0: " +
                            (XSTYP(i, 4) == 0 ? "AN ELASTIC SECTION" : "A SECTION WITH OPTION 9 (KMPHI) AT 0") +
                            " BENDS WITH E TIMES ITS MOMENT OF INERTIA");
      if (e > 0.0 && e < emin)
        return (void)s.fail(xs + ": " + at + "YOUNG'S MODULUS = " + as_typed(e) + " (" + (u ? "LB/IN2" : "KN/M2") +
                            ") IS BELOW " + as_typed(emin) + ", SOFTER THAN ANY PILE MATERIAL");
    }
    for (const Col& col : cols) {
      // The bottom of a section: columns 19 to 36 and 39, 41, 43.
      const int32_t bot = col.c <= 18 ? col.c + 18 : col.c == 37 ? 0 : col.c + 1;
      if (!within(s, xs + ": " + col.name, XSPROP(i, col.c), 0.0, col.hi, col.unit)) return;
      if (bot > 0 && !within(s, xs + ": BOTTOM " + col.name, XSPROP(i, bot), 0.0, col.hi, col.unit)) return;
    }
    // With option 9 on, the switch makes an elastic section yield at the
    // curvature Mn / EI about each axis the run bends it: a capacity of 0
    // along the whole section yields at a curvature of 0, a hinge holding
    // no moment at every bent node, and no point settles (as with a
    // negative switch). A tapered capacity that falls to 0 at one end only
    // (at a free tip, where no moment is held) still yields above it.
    if (KMPHI != 1 || XSTYP(i, 4) != 0 || XSTYP(i, kXstypMomentCap) <= 0) continue;
    const bool tapered = XSTYP(i, 3) > 0;
    const struct {
      int32_t top, bottom, item;
      const char* name;
      bool used;
    } caps[] = {{15, 33, 7, "MOMENT CAPACITY Z", true}, {40, 41, 13, "MOMENT CAPACITY Y", NDIMEN == 3}};
    for (const auto& cap : caps)
      if (cap.used && XSPROP(i, cap.top) == 0.0 && (!tapered || XSPROP(i, cap.bottom) == 0.0))
        return (void)s.fail(xs + " PROPERTIES, ITEM " + std::to_string(cap.item) + ": " + cap.name + " = 0 (" +
                            (u ? "LB-IN" : "KN-M") + ")" + (tapered ? " AT THE TOP AND THE BOTTOM" : "") +
                            " WITH THE SPECIFIED-MOMENT-CAPACITY SWITCH " + std::to_string(XSTYP(i, kXstypMomentCap)) +
                            " (ITEM 12) AND OPTION 9 ON: THE SECTION WOULD YIELD AT A CURVATURE OF 0; GIVE ITS "
                            "CAPACITY, OR THE SWITCH 0 (ELASTIC)");
  }
}

// The sections of a pile property must reach the pile's tip: below the
// last one the pile would have no section.
void pile_properties(InputSection& s) {
  for (int32_t p = 1; p <= NPPROP; ++p) {
    const int32_t nsec = KPPINP(p, 2);
    if (nsec < 1) continue;
    const double end = PPINP(p, nsec, 2), length = PPLINP(p);
    if (!(end >= length * (1.0 - 1.0E-9)))
      return (void)s.fail(nth("PROPERTY", p) + ": " + nth("SECTION", nsec) + " ENDS AT " + as_typed(end) + " (" +
                          (us() ? "FT" : "M") + "), ABOVE THE PILE LENGTH " + as_typed(length) +
                          ": THE SECTIONS MUST REACH THE TIP");
  }
}

// Least friction angle of a sand (codes 4 and 8), in degrees. Both sand
// criteria resist with the passive wedge less the active pressure (and
// flow round the pile at depth), and both go to the pressure at rest as
// the angle goes to 0 (tan beta to 1, Ka to 1): the ultimate resistance
// falls in proportion to the angle, and so does the initial modulus k
// estimated from it. At 1 degree it is some 1/150 of the loosest sand's
// (28 degrees) at depth, a soil of practically no lateral strength, as
// the clay floor below is to the softest clay; below it lie angles typed
// in radians (35 degrees is 0.61) or by mistake, whose piles find no
// support and fail at once (and near 1E-10 rad the API criterion takes
// the angle for 0 and stops the run). A silt (code 7) takes the same
// floor: its ultimate resistance is A times the frictional resistance
// alone (the cohesion enters only the intermediate point of its curve),
// so that it too falls with the angle, and at an angle of practically 0
// its criterion stops the run, naming neither the layer nor the value.
constexpr double kSandAngleMin = 1.0;

// Least strength of a soil or rock, in the input units: far below the
// softest clay (some 50 lb/ft2) and the weakest rock (some 100 lb/in2). A
// layer of practically no strength (1E-300, a unit or typing error) gives
// its piles no support, and the cap iterates through every load step to
// no solution.
double soil_strength_min() { return us() ? 1.0 : 0.05; }  // lb/ft2, kN/m2
double rock_strength_min() { return us() ? 1.0 : 7.0; }   // lb/in2, kN/m2

// The strength a layer's criterion reads from value 2: the clays build
// their resistance on the cohesion and the rock criteria on the uniaxial
// strength, so the layer needs one somewhere (0 at the top of a clay whose
// strength grows with depth is a normal profile); the elastic subgrade
// takes a positive value as its maximum stress transfer (0: none).
bool strength_ok(InputSection& s, int32_t l) {
  const int32_t code = KSOILR(l);
  const std::string lay = nth("LAYER", l);
  // A bottom record of zeros: the layer is given by its top record only.
  const bool bottom = SOILRD(l, 2, 1) != 0.0 || SOILRD(l, 2, 2) != 0.0 || SOILRD(l, 2, 3) != 0.0;
  const double top = SOILRD(l, 1, 2), bot = bottom ? SOILRD(l, 2, 2) : top;
  const bool clay = soil_is_cohesive(code) && code != kSilt, rock = soil_is_rock(code);
  if (clay || rock) {
    const double floor = rock ? rock_strength_min() : soil_strength_min();
    const std::string unit = std::string(" (") + (rock ? (us() ? "LB/IN2" : "KN/M2") : (us() ? "LB/FT2" : "KN/M2")) + ")";
    const std::string item = rock ? "UNIAXIAL COMPRESSIVE STRENGTH" : "COHESION";
    if (!(std::max(top, bot) >= floor))
      return s.fail(lay + ": VALUE 2, " + item + " = " + as_typed(top) + unit + " AT THE TOP" +
                    (bottom ? " AND " + as_typed(bot) + " AT THE BOTTOM" : " (TOP RECORD ONLY)") + ": A " +
                    (rock ? "ROCK" : "CLAY") + " CRITERION NEEDS ONE OF AT LEAST " + as_typed(floor) + unit +
                    " IN THE LAYER");
  }
  if (code == kElasticSubgrade)
    for (int32_t rec = 1; rec <= (bottom ? 2 : 1); ++rec) {
      const double v = SOILRD(l, rec, 2);
      if (v > 0.0 && v < soil_strength_min())
        return s.fail(lay + ": " + (rec == 1 ? "TOP" : "BOTTOM") + " RECORD, VALUE 2, MAXIMUM STRESS TRANSFER = " +
                      as_typed(v) + " (" + (us() ? "LB/FT2" : "KN/M2") + ") IS ABOVE 0 BUT BELOW " +
                      as_typed(soil_strength_min()) + ": 0 FOR NO LIMIT, OR A STRESS A SOIL CAN CARRY");
    }
  return true;
}

void soil_layers(InputSection& s) {
  for (int32_t l = 1; l <= NLAYRD; ++l) {
    const std::string lay = nth("LAYER", l);
    if (!s.ref(lay + ": SOIL CODE", KSOILR(l), 1, 14)) return;
    // A layer of no thickness holds no node of its own, yet the node at
    // its depth would take its properties.
    // Values no soil has: a unit weight of 0 or less, a negative strength,
    // a friction angle beyond 60 degrees (in a sand or a silt, one below
    // the criteria's floor).
    const int32_t code = KSOILR(l);
    for (int32_t rec = 1; rec <= kSoilRecords; ++rec) {
      const std::string at = lay + ": " + (rec == 1 ? "TOP" : "BOTTOM") + " RECORD, ";
      if (rec > 1 && !(SOILRD(l, rec, 1) != 0.0 || SOILRD(l, rec, 2) != 0.0 || SOILRD(l, rec, 3) != 0.0)) break;
      // The clay, sand and silt criteria build their resistance on the
      // overburden: a unit weight of 0 is refused there; user curves, rock
      // and the elastic subgrade may leave it at 0, never below.
      const bool weighs = soil_is_cohesive(code) || soil_is_sand(code) || code == kLiquefiedSand;
      const double gamma = SOILRD(l, rec, 1);
      if (weighs ? !(gamma > 0.0) : !(gamma >= 0.0))
        return (void)s.fail(at + "VALUE 1, UNIT WEIGHT = " + as_typed(gamma) + " (" + (us() ? "LB/FT3" : "KN/M3") +
                            (weighs ? ") IS NOT ABOVE 0" : ") IS NEGATIVE"));
      if (!within(s, at + "VALUE 2, COHESION OR STRENGTH", SOILRD(l, rec, 2), 0.0, 1.0E14,
                  us() ? "LB/FT2 OR LB/IN2" : "KN/M2"))
        return;
      const bool sand = soil_is_sand(code), silt = code == kSilt;
      const double phi = SOILRD(l, rec, 3);
      if (!within(s, at + "VALUE 3, FRICTION ANGLE", phi, 0.0, 60.0, "DEG")) return;
      if ((sand || silt) && !(phi >= kSandAngleMin))
        return (void)s.fail(at + "VALUE 3, FRICTION ANGLE = " + as_typed(phi) + " (DEG) IS BELOW " +
                            as_typed(kSandAngleMin) + ": A " + (silt ? "SILT" : "SAND") +
                            " CRITERION NEEDS ONE OF AT LEAST " + as_typed(kSandAngleMin) + " (DEG)");
    }
    if (!strength_ok(s, l)) return;
    if (ZBOTRD(l) == ZTOPRD(l))
      return (void)s.fail(lay + ": TOP AND BOTTOM AT " + as_typed(ZTOPRD(l)) + " (" + (us() ? "FT" : "M") +
                          "): A LAYER NEEDS A THICKNESS");
  }
}

}  // namespace

void check_input_limits(int32_t& ISTAT) {
  {
    InputSection s(ISTAT, "OPTIONS");
    options(s);
  }
  if (ISTAT == 0) {
    InputSection s(ISTAT, "PILE CAP");
    pile_cap(s);
  }
  if (ISTAT == 0) load_cases(ISTAT);
  if (ISTAT == 0) {
    InputSection s(ISTAT, "PILE GROUPS");
    pile_groups(s);
  }
  if (ISTAT == 0) {
    InputSection s(ISTAT, "PILE PROPERTIES");
    pile_properties(s);
  }
  if (ISTAT == 0) {
    InputSection s(ISTAT, "CROSS SECTIONS");
    cross_sections(s);
  }
  if (ISTAT == 0) {
    InputSection s(ISTAT, "SOIL LAYERS");
    soil_layers(s);
  }
}

void warn_steep_batters_and_rows() {
  const bool d3 = NDIMEN == 3;
  const int32_t n = d3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0;
  for (int32_t p = 1; p <= n; ++p) {
    const double angle = d3 ? XPGR3D(p, 12) : XPGR2D(p, 8);
    const double batter = d3 ? std::fabs(90.0 - angle) : std::fabs(angle);
    if (batter > kBatterWarn)
      for (int32_t u : {kUnitRuntime, kUnitEcho})
        fio::write_fmt(u,
                       "(/,5X,'** WARNING **  PILE GROUP',I5,': BATTER OF',F6.1,' DEGREES FROM THE VERTICAL',/,5X,"
                       "'  BEYOND THE',F5.1,' DEGREES FOR WHICH THE P-Y CRITERIA WERE MADE')",
                       {p, batter, kBatterWarn});
    if (!d3 && KPGR2D(p, 2) > 1 && XPGR2D(p, 2) == 0.0)
      for (int32_t u : {kUnitRuntime, kUnitEcho})
        fio::write_fmt(u, "(/,5X,'** WARNING **  PILE GROUP',I5,': THE',I6,' PILES OF THE ROW ARE AT THE SAME POINT (SPACING 0)')",
                       {p, KPGR2D(p, 2)});
  }
}

namespace {

// Pile groups of the analysis dimension.
int32_t groups() { return NDIMEN == 3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0; }

// "CROSS SECTION 3 'PIPE 16'": the section by its number and its name.
std::string section_named(int32_t i) {
  return nth("CROSS SECTION", i) + " '" + std::string(trim_right(XSNAME(i, 1).view())) + "'";
}

// Smallest Young's modulus of a plate cap, lb/in2 and kN/m2: a tenth of
// the softest concrete's (some 1.2E6 lb/in2) and of timber's. Below it lies
// a modulus typed in ksi (3,000 for 3.0E6 lb/in2) or MN/m2: a plate of it
// bends between its piles a thousand times too far, and the heads' system
// it couples, stiff piles on a limp plate, is one its solve may not resolve
// (points then end short on the solver's own words). A limp plate is still
// a model the analysis solves where it can (one of 500 lb/in2 on linear
// piles balances every point), so it is named, not refused.
constexpr double kCapModulusMin = 1.0E5;
constexpr double kCapModulusMinSI = 7.0E5;

void warn_limp_plate(InputSection& s) {
  if (!plate_in_use() || !(CPFEM > 0.0) || CPFEM >= (us() ? kCapModulusMin : kCapModulusMinSI)) return;
  s.warn("PLATE RECORD: CPFEM = " + as_typed(CPFEM) + " (" + (us() ? "LB/IN2" : "KN/M2") + ") IS BELOW " +
         as_typed(us() ? kCapModulusMin : kCapModulusMinSI) + ", SOFTER THAN ANY CAP MATERIAL: TYPED IN " +
         (us() ? "KSI" : "MN/M2 OR GN/M2") +
         "? SO LIMP A PLATE BENDS FAR BETWEEN ITS PILES, AND ITS POINTS MAY END SHORT OF THEIR LOAD");
}

// The section lookups fill a gap and share an overlap by a fixed rule
// (docs/input.md): stored inputs rely on it, so it is kept and named.
void warn_section_gaps(InputSection& s) {
  const char* L = us() ? "FT" : "M";
  for (int32_t p = 1; p <= NPPROP; ++p)
    for (int32_t j = 1; j < KPPINP(p, 2); ++j) {
      const double end = PPINP(p, j, 2), next = PPINP(p, j + 1, 1);
      if (next == end) continue;
      const std::string a = nth("SECTION", j), b = nth("SECTION", j + 1);
      const std::string head = nth("PROPERTY", p) + ": " + a + " ENDS AT " + as_typed(end) + " (" + L + "), " + b +
                               " BEGINS AT " + as_typed(next) + ": ";
      if (next > end)
        s.warn(head + "A GAP OF " + as_typed(next - end) + " (" + L + "), FILLED BY " + b + " EXTENDED UPWARD (ITS YOUNG'S MODULUS AND MOMENT-CURVATURE SETS: " + a + "'S)");
      else
        s.warn(head + "AN OVERLAP OF " + as_typed(end - next) + " (" + L + "), WHERE " + a + " HOLDS (ITS YOUNG'S MODULUS AND MOMENT-CURVATURE SETS: " + b + "'S)");
    }
}

// A spring of no stiffness holds no moment: the head bends as a pinned
// one. In space it still takes the pile's torsion, which a head pinned in
// either plane does not: the run is not the pinned one.
void warn_springs_of_zero(InputSection& s) {
  const bool d3 = NDIMEN == 3;
  for (int32_t p = 1; p <= groups(); ++p)
    for (int32_t c = 1; c <= (d3 ? 2 : 1); ++c) {
      const int32_t k = d3 ? KPGR3D(p, c) : KPGR2D(p, 1);
      const double spring = d3 ? XPGR3D(p, c) : XPGR2D(p, 1);
      if (k == 3 && spring == 0.0)
        s.warn(nth("PILE GROUP", p) + ": " + (d3 ? (c == 1 ? "CONNECTION Z-Z" : "CONNECTION Y-Y") : "HEAD CONNECTION") +
               " = 3 (ROTATIONAL SPRING) WITH A SPRING OF 0: THE HEAD HOLDS NO MOMENT" +
               (d3 ? " IN THIS PLANE, AS A PINNED HEAD (1), BUT STILL TAKES THE PILE'S TORSION, WHICH A PINNED HEAD "
                     "DOES NOT"
                   : ", AS A PINNED HEAD (1)"));
    }
}

// The p-y criteria measure depth below ground from each pile's ground
// line, not from the top of the first layer: soil layers that begin well
// below it (a wharf's mudline under water, the ground line left at the
// head) give every node the overburden of the water or air above the
// layers, and a stiffer, stronger soil. Within one increment of the pile
// the ground line may be meant (a head set just above the soil).
void warn_ground_above_layers(InputSection& s) {
  if (NLAYRD < 1) return;
  const char* L = us() ? "FT" : "M";
  const bool d3 = NDIMEN == 3;
  for (int32_t p = 1; p <= groups(); ++p) {
    const int32_t prop = d3 ? KPGR3D(p, 3) : KPGR2D(p, 3);
    if (prop < 1 || prop > NPPROP || KPPINP(prop, 3) < 1) continue;
    const double head = d3 ? XPGR3D(p, 8) : XPGR2D(p, 6), offset = d3 ? XPGR3D(p, 14) : XPGR2D(p, 9);
    const double ground = head + offset, top = ZTOPRD(1), h = PPLINP(prop) / KPPINP(prop, 3);
    if (!(top - ground > h)) continue;
    s.warn(nth("PILE GROUP", p) + ": ITS GROUND LINE, HEAD X " + as_typed(head) + " PLUS OFFSET " + as_typed(offset) +
           " (" + L + "), IS " + as_typed(top - ground) + " (" + L + ") ABOVE THE TOP OF LAYER 1 AT " + as_typed(top) +
           ", MORE THAN ONE INCREMENT OF ITS PILE (" + as_typed(h) + " " + L + "): THE P-Y CURVES MEASURE DEPTH FROM THE GROUND "
           "LINE; AN OFFSET OF " + as_typed(top - head) + " (" + L + ") PUTS IT AT THE LAYER TOP");
  }
}

// G = E / (2 (1 + nu)): a shear modulus above half the Young's modulus is
// a Poisson's ratio below 0, which no pile material has; more often one of
// the two was typed in other units (E of steel in ksi).
void warn_shear_above_half_e(InputSection& s) {
  const char* M = us() ? "LB/IN2" : "KN/M2";
  for (int32_t i = 1; i <= NCROSS; ++i) {
    if (XSTYP(i, 4) != 0) continue;
    for (const int32_t end : {0, 18}) {
      if (end == 18 && XSTYP(i, 3) <= 0) break;
      const double g = XSPROP(i, 9 + end), e = XSPROP(i, 17 + end);
      if (!(g > 0.0 && e > 0.0 && g > 0.5 * e)) continue;
      s.warn(section_named(i) + ": " + (end == 0 ? "" : "BOTTOM ") + "SHEAR MODULUS = " + as_typed(g) + " (" + M +
             ") IS ABOVE HALF ITS " + "YOUNG'S MODULUS, " + as_typed(e) + " (" + M +
             "): A POISSON'S RATIO BELOW 0, WHICH NO PILE MATERIAL HAS; ARE BOTH IN " + M + "?");
    }
  }
}

// GJ is G times the section's torsion constant J, and only a space group
// twists its piles. Open sections (H-piles, sheet piles) have the least J,
// some 3E-3 of their larger moment of inertia I; a closed or solid section
// about twice I. Far below that lies a moment of inertia typed for GJ (the
// polar moment of a pipe, 5,100 in4, for its 5.7E10 lb-in2): the pile is
// then some 1E7 times too soft in torsion, its generated torque-rotation
// curve twists by 1E6 rad, and its elements are marched in thousands of
// parts of the decay length. GJ is set against G I where the record gives
// G (a pile made rigid in bending by a huge E keeps its own torsion), else
// against E I.
void warn_torsion_as_inertia(InputSection& s) {
  if (NDIMEN != 3) return;
  const char* R = us() ? "LB-IN2" : "KN-M2";
  // The moments of inertia are read in mm4 in SI runs, GJ in kN-m2.
  const double i_to_gj = us() ? 1.0 : 1.0E-12;
  for (int32_t i = 1; i <= NCROSS; ++i)
    for (const int32_t end : {0, 18}) {
      const double gj = XSPROP(i, kXspropGj + end), g = XSPROP(i, 9 + end), e = XSPROP(i, 17 + end);
      const bool shear = g > 0.0;
      const double ei = (shear ? g : e) * std::max(XSPROP(i, 11 + end), XSPROP(i, 12 + end)) * i_to_gj;
      if (!(gj > 0.0 && ei > 0.0 && gj < kTorsionRatioMin * ei)) continue;
      s.warn(section_named(i) + ": " + (end == 0 ? "" : "BOTTOM ") + "TORSIONAL RIGIDITY GJ = " + as_typed(gj) + " (" +
             R + ") IS " + rd::with_digits(gj / ei, 2) + " OF ITS " + (shear ? "G I, " : "E I, ") + as_typed(ei) + " (" +
             R + "), BELOW THE " + as_typed(kTorsionRatioMin) +
             " OF ANY PILE SECTION: GJ IS G TIMES THE TORSION CONSTANT, NOT A MOMENT OF INERTIA");
      break;
    }
}

// A moment of inertia below 1E-10 (in4, or m4 as the analysis holds it)
// is taken as that of a solid circle of the section's diameter, 0.0491 D4:
// a pipe typed with I = 0 bends as a bar (a 16-in pipe some 4.4 times
// stiffer), while the echo prints the 0 as typed. The rule stands; what it
// takes is named. In the plane only I about z bends the piles.
void warn_inertia_replaced(InputSection& s) {
  const double to_analysis = us() ? 1.0 : 1.0E-12;  // mm4 to m4 in SI runs
  const char* I4 = us() ? "IN4" : "MM4";
  const char* D = us() ? "IN" : "MM";
  for (int32_t i = 1; i <= NCROSS; ++i)
    for (const int32_t end : {0, 18}) {
      if (end == 18 && XSTYP(i, 3) <= 0) break;  // the bottom repeats the top
      for (const int32_t c : {11, 12}) {
        if (c == 12 && NDIMEN == 2) continue;
        const double given = XSPROP(i, c + end), d = XSPROP(i, 1 + end);
        if (!(sp(1.0e-10f) > given * to_analysis)) continue;
        s.warn(section_named(i) + ": " + (end == 0 ? "" : "BOTTOM ") + "MOMENT OF INERTIA " + (c == 11 ? "Z" : "Y") +
               " = " + as_typed(given) + " (" + I4 + ") IS BELOW 1E-10: TAKEN AS A SOLID CIRCLE'S OF ITS DIAMETER " +
               as_typed(d) + " (" + D + "), 0.0491 D4 = " + rd::with_digits(sp(0.0491f) * d * d * d * d, 6) + " (" + I4 +
               "); GIVE THE SECTION'S OWN");
      }
    }
}

// A value not given is 0: a layer given by its top record only has every
// value falling linearly to 0 at its bottom (the friction angle of a sand
// with it, and its side friction to nothing). That is seldom meant of a
// layer described once.
void warn_top_record_only(InputSection& s) {
  static const char* const kValueNames[kSoilValues] = {
      "UNIT WEIGHT", "COHESION OR STRENGTH", "FRICTION ANGLE", "K", "ROCK MODULUS", "E50",
      "RQD OR J",    "SIDE FRICTION",        "TIP RESISTANCE"};
  for (int32_t l = 1; l <= NLAYRD; ++l) {
    bool bottom = false;
    std::vector<std::string> falling;
    for (int32_t v = 1; v <= kSoilValues; ++v) {
      bottom = bottom || SOILRD(l, 2, v) != 0.0;
      if (SOILRD(l, 1, v) != 0.0) falling.push_back(std::string(kValueNames[v - 1]) + " (VALUE " + std::to_string(v) + ")");
    }
    if (bottom || falling.empty()) continue;
    std::string list;
    for (size_t k = 0; k < falling.size(); ++k)
      list += (k == 0 ? "" : k + 1 == falling.size() ? " AND " : ", ") + falling[k];
    s.warn(nth("LAYER", l) + ": GIVEN BY ITS TOP RECORD ONLY, ITS BOTTOM VALUES ARE 0: " + list +
           (falling.size() > 1 ? " FALL" : " FALLS") + " LINEARLY TO 0 AT ITS BOTTOM, " + as_typed(ZBOTRD(l)) + " (" +
           (us() ? "FT" : "M") + "); FOR A UNIFORM LAYER GIVE A BOTTOM RECORD OF THE TOP'S VALUES");
  }
}

void warn_unused_pushover_factors(InputSection& s) {
  for (int32_t i = 1; i <= NLCASE; ++i)
    if (LCSKIP(i) != 1 && KPUSLC(i) <= 0 && NPUSLC(i) > 0)
      s.warn(nth("LOAD CASE", i) + ": " + std::to_string(NPUSLC(i)) + " PUSHOVER FACTORS (NPUSLC) WITH THE PUSHOVER SWITCH KPUSLC = " +
             std::to_string(KPUSLC(i)) + " (OFF): THE FACTORS ARE NOT USED");
}

}  // namespace

// Inputs that read and run but that an engineer seldom means: each is
// named on the runtime and echo files under its section, and the run goes on.
void warn_doubtful_inputs() {
  int32_t st = 0;
  const struct {
    const char* section;
    void (*warn)(InputSection&);
  } checks[] = {
      {"PILE CAP", warn_limp_plate},
      {"PILE PROPERTIES", warn_section_gaps},
      {"PILE GROUPS", warn_springs_of_zero},
      {"PILE GROUPS", warn_ground_above_layers},
      {"CROSS SECTIONS", warn_shear_above_half_e},
      {"CROSS SECTIONS", warn_torsion_as_inertia},
      {"CROSS SECTIONS", warn_inertia_replaced},
      {"SOIL LAYERS", warn_top_record_only},
      {"LOAD CASES", warn_unused_pushover_factors},
  };
  for (const auto& c : checks) {
    InputSection s(st, c.section);
    c.warn(s);
  }
}

}  // namespace torva
