// Generated p-y curves report: the curves the input asks to print, each at
// a pile group and depth, or the reason why none was generated; and the
// marks that put one node of a pile at a chosen depth for the report and
// the graphics data file.
#include <array>
#include <cmath>
#include <string>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "curves/lateral/py_frame.h"
#include "curves/lateral/py_marks.h"
#include "fio/format.h"
#include "input/sections.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {

namespace py {

void place_node(int32_t ip, double d, bool with_axis) {
  XDEPTH(ip, 2) += d - XDEPTH(ip, 1);
  XDEPTH(ip, 1) = d;
  if (!with_axis) return;
  XNODE(ip, 2) += d - XNODE(ip, 1);
  XNODE(ip, 1) = d;
}

void mark_layer(int32_t ip, double d) {
  bool found = false;
  for (int32_t L = 1; L <= NLAYER; ++L) {
    const bool here = !found && d < ZLBOT(L);
    if (here) found = true;
    KLAYPL(ip, L) = here ? 1 : 0;
    KLAYP2(ip, L) = found ? 1 : 0;
  }
}

}  // namespace py

namespace {

constexpr int32_t kE = kUnitEcho;

// Criterion line of each soil code 1..14 (none for code 5 and outside).
const char* const kCriterionText[15] = {
    nullptr,
    "SOFT CLAY CRITERIA",
    "STIFF CLAY WITH FREE WATER CRITERIA",
    "STIFF CLAY WITHOUT FREE WATER CRITERIA",
    "SAND CRITERIA",
    nullptr,
    "VUGGY LIMESTONE CRITERIA",
    "SILT CRITERIA",
    "API SAND CRITERIA",
    "WEAK ROCK CRITERIA",
    "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE",
    "LIQUEFIED SAND CRITERIA",
    "ELASTIC SUBGRADE CRITERIA",
    "SOFT CLAY WITH USER DEFINED J CRITERIA",
    "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA",
};

// Skip reasons of a request.
enum Reason : int32_t {
  kGenerated = 0,
  kCapLevel = 1,     // within an embedded cap: generated with the cap heading
  kCapTaken = 2,     // a second request at the cap level
  kAboveGround = 3,  // above the pile's ground line
  kAtGround = 7,     // on the ground line, where the soil's resistance starts from 0
  kBelowTip = 4,
  kAboveCap = 5,     // above the top of an embedded cap
  kAbovePile = 6,    // above the pile head
};

const double kGroundTol = sp(1.0E-6f);

bool in_cap(int32_t g, double d) { return XHEAD(g) - CAPTK <= d && d <= XHEAD(g); }

std::string lab() { return std::string(unit_label(kLabLayoutShort)); }

void depth_reason(const char* prefix, int32_t i, int32_t g, double d, const char* text, double v) {
  fio::write_fmt(kE,
                 "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,"
                 "/,/,9X,A,F10.2,1X,A2,',',/,9X,A,F10.2,1X,A2)",
                 {i, g, prefix, CVO12(d), lab(), text, CVO12(v), lab()});
}

constexpr const char* kDepth = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ";
constexpr const char* kDepthLong = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ";

// The report of request i that is not generated; false when it is.
bool skipped(int32_t i, int32_t reason, int32_t g, double d, int32_t Lc) {
  switch (reason) {
    case kCapTaken:
      fio::write_fmt(kE,
                     "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',"
                     "F10.2,1X,A2,/,/,9X,'CURVE NOT GENERATED SINCE ONLY ONE CURVE ',/,"
                     "9X,'AT PILE CAP LEVEL CAN BE PRINTED ')",
                     {i, CVO12(d), lab()});
      return true;
    case kAboveGround:
      depth_reason(kDepth, i, g, d, "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, ",
                   XHEAD(g) + XGOFF(g));
      return true;
    case kAtGround:
      depth_reason(kDepth, i, g, d, "IS AT THE GROUND LINE OF REQUIRED PILE, WHERE NO CURVE EXISTS, ",
                   XHEAD(g) + XGOFF(g));
      return true;
    case kBelowTip:
      depth_reason(kDepth, i, g, d, "IS BELOW TIP OF REQUIRED PILE, ", PLEN(KPROP(g)) + XHEAD(g));
      return true;
    case kAboveCap:
      depth_reason(kDepth, i, g, d, "IS ABOVE TOP OF PILE CAP, ", XHEAD(g) - CAPTK);
      return true;
    case kAbovePile:
      depth_reason(kDepth, i, g, d, "IS ABOVE TOP OF REQUIRED PILE, ", XHEAD(g));
      return true;
    default:
      break;
  }
  if (d <= ZLAYER(1)) {
    depth_reason(kDepth, i, g, d, "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ", ZLAYER(1));
    return true;
  }
  if (d >= ZLBOT(NLAYER)) {
    depth_reason(kDepthLong, i, g, d, "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ",
                 ZLBOT(NLAYER));
    return true;
  }
  if (KOPT5 >= 1 && KPYSET(g) >= 1) {
    fio::write_fmt(kE,
                   "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,"
                   "/,/,9X,'CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE',/,"
                   "9X,'IS SET FOR THIS PILE (',I3,')')",
                   {i, g, KPYSET(g)});
    return true;
  }
  if (Lc > 0 && KSOIL(Lc) == 5) {
    fio::write_fmt(kE,
                   "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,"
                   "/,/,9X,A,F10.2,1X,A2,',',/,9X,'IS WITHIN LAYER ',I3,"
                   "', WHICH IS SET AS USER DEFINED P-Y CURVES')",
                   {i, g, kDepthLong, CVO12(d), lab(), Lc});
    return true;
  }
  return false;
}

}  // namespace

void PYPRNT(int32_t& ISTAT) {
  NLAYER = NLAYRD;
  KPRTPY = 1;
  // Skip reasons: a later true test replaces an earlier one.
  std::array<int32_t, kMaxPyPrint + 1> PRQSKP{};
  for (int32_t i = 1; i <= NPYPRT; ++i) {
    const int32_t g = PYCGRP(i);
    const double d = PYCPRT(i, 0);
    int32_t r = kGenerated;
    // On the ground line a pile has no spring (the soil's resistance
    // starts from 0 there): no curve, whether or not the head is there too.
    const double below = d - XGOFF(g) - XHEAD(g);
    if (below <= kGroundTol) r = std::fabs(below) <= kGroundTol ? kAtGround : kAboveGround;
    if (d > PLEN(KPROP(g)) + XHEAD(g)) r = kBelowTip;
    if (KCAPOP <= 0 && d < XHEAD(g) - kGroundTol) r = kAbovePile;
    if (KCAPOP > 0 && d <= XHEAD(g) - CAPTK) r = kAboveCap;
    PRQSKP[static_cast<size_t>(i)] = r;
  }
  // Only one curve at the level of a cap that acts as one block.
  if (KCAPOP > 0) {
    bool taken = false;
    for (int32_t i = 1; i <= NPYPRT; ++i) {
      int32_t& r = PRQSKP[static_cast<size_t>(i)];
      if (r != kGenerated || !in_cap(PYCGRP(i), PYCPRT(i, 0))) continue;
      r = KCAPOP == 1 && taken ? kCapTaken : kCapLevel;
      taken = true;
    }
  }

  fio::write_fmt(kE, "(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)", {NPYPRT});
  fio::write_fmt(kUnitPlot, "(5X,'* GENERATED P-Y CURVES *')");
  fio::write_fmt(kUnitPlot, "(5X,I5)", {NPYPRT});

  for (int32_t i = 1; i <= NPYPRT; ++i) {
    const int32_t g = PYCGRP(i);
    const double d = PYCPRT(i, 0);
    const int32_t n = PYCNY(i) > 0 ? PYCNY(i) : py::kStandardPoints;
    const int32_t reason = PRQSKP[static_cast<size_t>(i)];
    py::place_node(g, d, true);
    NPRQY = PYCNY(i);
    IPRQ = i;
    py::mark_layer(g, d);
    // The layer whose criterion the curve is computed by: a depth on a
    // boundary lies in the layer below it, as a pile node there does.
    int32_t Lc = 0;
    for (int32_t L = 1; L <= NLAYER && Lc == 0; ++L)
      if (ZLAYER(L) <= d && d < ZLBOT(L)) Lc = L;

    if (skipped(i, reason, g, d, Lc)) {
      fio::write_fmt(kUnitPlot, "(3I5)", {i, g, 0});
      continue;
    }
    if (reason == kCapLevel)
      fio::write_fmt(kE,
                     "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',"
                     "F10.2,1X,A2,/,/,9X,'NUMBER OF POINTS ON CURVE =',I5)",
                     {i, CVO12(d), lab(), n});
    else
      fio::write_fmt(kE,
                     "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,"
                     "/,/,9X,'DEPTH BELOW ORIGIN        =',F10.2,1X,A2,/,/,"
                     "9X,'NUMBER OF POINTS ON CURVE =',I5)",
                     {i, g, CVO12(d), lab(), n});
    fio::write_fmt(kUnitPlot, "(3I5)", {i, g, n});
    const int32_t code = Lc > 0 ? KSOIL(Lc) : 0;
    if (code >= 1 && code <= 14 && kCriterionText[code] != nullptr)
      fio::write_fmt(kE, "(/,9X,'P-Y CURVE COMPUTED USING ',A)", {kCriterionText[code]});
    // The criterion prints its block and points; its springs are not used.
    std::array<double, kNodeRoom> Y{}, ES{}, SMA{}, SMB{}, PSM{}, PR{};
    PYGEN(KPROP(g), ISTAT, g, g, Y, ES, SMA, SMB, PSM, PR);
  }
}

}  // namespace torva
