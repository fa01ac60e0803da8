// Input tables of the curve, profile and plot sections of the input data
// file, as read: p-y curves to print, user p-y sets, user axial and torque
// curves, user moment-curvature sets, the two moment-curvature families of
// the nonlinear cross sections, reduction factors along depth, the
// soil-movement profile and the plot selection. The pile-group lists of the
// generated axial and torsion curves go into the run tables KGLST1/KGLST2.
// Sets and curves are held in the order read; their number in the file is
// kept but references use the position.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/table_list.h"
#include "run/tables.h"

namespace torva {

// Capacities.
inline constexpr int32_t kMaxPyPrint = 50;         // p-y curves to print
inline constexpr int32_t kMaxPyPrintDefl = 25;     // deflections of one printed curve
inline constexpr int32_t kMaxPySets = 50;          // user p-y sets
inline constexpr int32_t kMaxPyCurves = 20;        // curves of one user p-y set
inline constexpr int32_t kMaxPyPoints = 49;        // points of one user p-y curve
inline constexpr int32_t kMaxCurveGroups = kPileRows;  // entries of KGLST1 / KGLST2
inline constexpr int32_t kMaxUserCurves = 50;      // user axial / torque curves
inline constexpr int32_t kMaxUserCurvePoints = 50;
inline constexpr int32_t kMaxMphiSets = 150;       // user sets plus generated sets
static_assert(32 * kMphiWords >= kMaxMphiSets, "MPPAST holds a bit for every moment-curvature set");
inline constexpr int32_t kMaxMphiCurves = 25;      // curves of one moment-curvature set
inline constexpr int32_t kMaxMphiPoints = 399;     // points of one moment-curvature curve
inline constexpr int32_t kMaxFamilySets = 100;     // sets of each family
inline constexpr int32_t kMaxRfSets = 100;         // reduction-factor sets
inline constexpr int32_t kMaxRfPoints = 50;
inline constexpr int32_t kMaxSmPoints = kMaxProfilePoints;  // soil-movement profile (25)
inline constexpr int32_t kMaxPlotDefl = 25;        // deflection lists of the plot selection
inline constexpr int32_t kIndexPair = 2;           // first and second point index of a family-2 curve
inline constexpr int32_t kProfileDirections = 2;   // movement along Y and Z
inline constexpr int32_t kPlotWords = 3;           // words of the plot selection

// Counts of the sections (sets and curves are held in the order read).
#define TORVA_CURVE_WORDS(S) \
  S(NPYPRT, int32_t, 0, "p-y curves to print") \
  S(NPYUSR, int32_t, 0, "user p-y sets") \
  S(NAXCRV, int32_t, 0, "entries of KGLST1") \
  S(NTQCRV, int32_t, 0, "entries of KGLST2") \
  S(NAXUSR, int32_t, 0, "user axial curves") \
  S(NTQUSR, int32_t, 0, "user torque curves") \
  S(NMPSET, int32_t, 0, "user moment-curvature sets") \
  S(NMC1, int32_t, 0, "sets of moment-curvature family 1") \
  S(NMC2, int32_t, 0, "sets of moment-curvature family 2") \
  S(NRFLS, int32_t, 0, "reduction-factor sets") \
  S(NPLCRV, int32_t, 0, "plot selection: intervals along each pile") \
  S(NPYYL2, int32_t, 0, "plot selection: values of the second list")
TORVA_CURVE_WORDS(TORVA_WORD_DECLARE)

// The input tables of the curve sections (entry form in base/table_list.h;
// one line adds a table: declared, defined, allocated and cleared per run).
//
// Printed p-y curves: PYCGRP(i) pile group, PYCPRT(i, 0) depth, PYCNY(i)
// deflections in PYCPRT(i, 1..PYCNY(i)).
// User p-y sets: KPYUS(s) set number as typed, NPYUC(s) curves; per curve
// PYUX(s, k) distance from the origin (X coordinate), NPYUP(s, k) points,
// PYUY(s, k, p) deflection y and PYUP(s, k, p) soil reaction p.
// User axial curves: KAXUS(c) number as typed, NAXUP(c) points, AXCRV(c, p)
// axial load, AXCRVD(c, p) displacement; torque curves KTQUS, NTQUP,
// TQCRV torque, TQCRVR rotation (radians).
// User moment-curvature sets: KMPUS(s) number as typed, NMPUC(s) curves;
// per curve MPUAXL(s, k) axial load, NMPUP(s, k) points, MPUM(s, k, p)
// moment, MPUK(s, k, p) curvature.
// Moment-curvature families; set s belongs to cross section s.
// MCnNP(s, 0) curves of set s, MCnNP(s, k) points of curve k; KMCnS(s) set
// number as typed; per curve MCnAXL(s, k) axial load (first value),
// MCnVB(s, k) second value; MCnM(s, k, p), MCnK(s, k, p) moment and
// curvature of point p = 1.. ; point 0 holds the extra value of KNSYM = 1
// in MCnM(s, k, 0). The names ending in 2 hold the second-axis block read
// in three dimensions. Family 2 also has MC2IX(s, k, 1..2), the curve's
// first and (KNSYM = 1) second point index (MC2IX2 for the second axis).
// Reduction factors along depth: KRFLS(s) number as typed, RFLNP(s)
// points; RFLZ depth, RFLPF p-factor, RFLYF y-factor per point.
// Soil-movement profile (NSMPT points, an option word): SMPROF(p) depth,
// SMPRP1(p) / SMPRP2(p) movement along Y / Z; SMPRIN(p, 1..2) the movements
// as read and SMPRSC(p, 1..2) their copy that the analysis scales per case.
// Plot selection: NPLDEP(1) 1: PYYLST follows, NPLDEP(2) 1: a second list
// follows, NPLDEP(3) values of PYYLST; PYYLS2 the second list (kept, not used).
// One moment-curvature family (one axis) as list entries.
#define TORVA_MPHI_FAMILY(X, S, NP, AXL, VB, M, K, which)                                           \
  X(S, int32_t, 1, (kMaxFamilySets), zero, "set number as typed, " which)                         \
  X(NP, int32_t, 2, (kMaxFamilySets, Dim(0, kMaxMphiCurves)), zero, "curves (k = 0) and points, " which) \
  X(AXL, double, 2, (kMaxFamilySets, kMaxMphiCurves), zero, "axial load of each curve, " which)    \
  X(VB, double, 2, (kMaxFamilySets, kMaxMphiCurves), zero, "second value of each curve, " which)   \
  X(M, double, 3, (kMaxFamilySets, kMaxMphiCurves, Dim(0, kMaxMphiPoints)), counted, "moments, " which) \
  X(K, double, 3, (kMaxFamilySets, kMaxMphiCurves, Dim(0, kMaxMphiPoints)), counted, "curvatures, " which)

#define TORVA_CURVE_TABLES(X) \
  X(PYCGRP, int32_t, 1, (kMaxPyPrint), zero, "pile group of each printed p-y curve") \
  X(PYCPRT, double, 2, (kMaxPyPrint, Dim(0, kMaxPyPrintDefl)), zero, "depth and deflections of each printed curve") \
  X(PYCNY, int32_t, 1, (kMaxPyPrint), zero, "deflections of each printed curve") \
  X(KPYUS, int32_t, 1, (kMaxPySets), zero, "user p-y set number as typed") \
  X(NPYUC, int32_t, 1, (kMaxPySets), zero, "curves of each user p-y set") \
  X(PYUX, double, 2, (kMaxPySets, kMaxPyCurves), zero, "X of each user p-y curve") \
  X(NPYUP, int32_t, 2, (kMaxPySets, kMaxPyCurves), zero, "points of each user p-y curve") \
  X(PYUY, double, 3, (kMaxPySets, kMaxPyCurves, kMaxPyPoints), zero, "deflections of the user p-y curves") \
  X(PYUP, double, 3, (kMaxPySets, kMaxPyCurves, kMaxPyPoints), zero, "soil reactions of the user p-y curves") \
  X(KAXUS, int32_t, 1, (kMaxUserCurves), zero, "user axial curve number as typed") \
  X(NAXUP, int32_t, 1, (kMaxUserCurves), zero, "points of each user axial curve") \
  X(AXCRV, double, 2, (kMaxUserCurves, kMaxUserCurvePoints), zero, "axial loads of the user axial curves") \
  X(AXCRVD, double, 2, (kMaxUserCurves, kMaxUserCurvePoints), zero, "displacements of the user axial curves") \
  X(KTQUS, int32_t, 1, (kMaxUserCurves), zero, "user torque curve number as typed") \
  X(NTQUP, int32_t, 1, (kMaxUserCurves), zero, "points of each user torque curve") \
  X(TQCRV, double, 2, (kMaxUserCurves, kMaxUserCurvePoints), zero, "torques of the user torque curves") \
  X(TQCRVR, double, 2, (kMaxUserCurves, kMaxUserCurvePoints), zero, "rotations of the user torque curves") \
  X(KMPUS, int32_t, 1, (kMaxMphiSets), zero, "user moment-curvature set number as typed") \
  X(NMPUC, int32_t, 1, (kMaxMphiSets), zero, "curves of each user moment-curvature set") \
  X(MPUAXL, double, 2, (kMaxMphiSets, kMaxMphiCurves), zero, "axial load of each user curve") \
  X(NMPUP, int32_t, 2, (kMaxMphiSets, kMaxMphiCurves), zero, "points of each user curve") \
  X(MPUM, double, 3, (kMaxMphiSets, kMaxMphiCurves, kMaxMphiPoints), counted, "moments of the user curves") \
  X(MPUK, double, 3, (kMaxMphiSets, kMaxMphiCurves, kMaxMphiPoints), counted, "curvatures of the user curves") \
  TORVA_MPHI_FAMILY(X, KMC1S, MC1NP, MC1AXL, MC1VB, MC1M, MC1K, "family 1") \
  TORVA_MPHI_FAMILY(X, KMC1S2, MC1NP2, MC1AX2, MC1VB2, MC1M2, MC1K2, "family 1, second axis") \
  TORVA_MPHI_FAMILY(X, KMC2S, MC2NP, MC2AXL, MC2VB, MC2M, MC2K, "family 2") \
  TORVA_MPHI_FAMILY(X, KMC2S2, MC2NP2, MC2AX2, MC2VB2, MC2M2, MC2K2, "family 2, second axis") \
  X(MC2IX, int32_t, 3, (kMaxFamilySets, kMaxMphiCurves, kIndexPair), zero, "point indices, family 2") \
  X(MC2IX2, int32_t, 3, (kMaxFamilySets, kMaxMphiCurves, kIndexPair), zero, "point indices, family 2, second axis") \
  X(KRFLS, int32_t, 1, (kMaxRfSets), zero, "reduction-factor set number as typed") \
  X(RFLNP, int32_t, 1, (kMaxRfSets), zero, "points of each reduction-factor set") \
  X(RFLZ, double, 2, (kMaxRfSets, kMaxRfPoints), zero, "depths of the reduction factors") \
  X(RFLPF, double, 2, (kMaxRfSets, kMaxRfPoints), zero, "p-factors") \
  X(RFLYF, double, 2, (kMaxRfSets, kMaxRfPoints), zero, "y-factors") \
  X(SMPROF, double, 1, (kMaxSmPoints), zero, "depth of each profile point") \
  X(SMPRP1, double, 1, (kMaxSmPoints), zero, "movement along Y") \
  X(SMPRP2, double, 1, (kMaxSmPoints), zero, "movement along Z") \
  X(SMPRSC, double, 2, (kMaxSmPoints, kProfileDirections), zero, "movements scaled per case") \
  X(SMPRIN, double, 2, (kMaxSmPoints, kProfileDirections), zero, "movements as read") \
  X(NPLDEP, int32_t, 1, (kPlotWords), zero, "plot selection words") \
  X(PYYLST, double, 1, (kMaxPlotDefl), zero, "deflections of the plot selection") \
  X(PYYLS2, double, 1, (kMaxPlotDefl), zero, "second list of the plot selection (kept, not used)")

TORVA_CURVE_TABLES(TORVA_TABLE_DECLARE)

}  // namespace torva
