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
inline constexpr int32_t kMaxMphiCurves = 25;      // curves of one moment-curvature set
inline constexpr int32_t kMaxMphiPoints = 399;     // points of one moment-curvature curve
inline constexpr int32_t kMaxFamilySets = 100;     // sets of each family
inline constexpr int32_t kMaxRfSets = 100;         // reduction-factor sets
inline constexpr int32_t kMaxRfPoints = 50;
inline constexpr int32_t kMaxSmPoints = kMaxProfilePoints;  // soil-movement profile (25)
inline constexpr int32_t kMaxPlotDefl = 25;        // deflection lists of the plot selection

// Generated p-y curves to print: NPYPRT requests; PYCGRP(i) pile group,
// PYCPRT(i, 0) depth, PYCNY(i) deflections in PYCPRT(i, 1..PYCNY(i)).
extern int32_t NPYPRT;
extern Array<int32_t, 1> PYCGRP;
extern Array<double, 2> PYCPRT;
extern Array<int32_t, 1> PYCNY;

// User p-y sets: NPYUSR sets; KPYUS(s) set number as typed, NPYUC(s)
// curves; per curve PYUX(s, k) distance from the origin (X coordinate),
// NPYUP(s, k) points, PYUY(s, k, p) deflection y and PYUP(s, k, p) soil reaction p.
extern int32_t NPYUSR;
extern Array<int32_t, 1> KPYUS, NPYUC;
extern Array<double, 2> PYUX;
extern Array<int32_t, 2> NPYUP;
extern Array<double, 3> PYUY, PYUP;

// Pile-group lists of the generated axial and torsion curves (KGLST1, KGLST2).
extern int32_t NAXCRV, NTQCRV;

// User axial load-displacement curves: NAXUSR curves; KAXUS(c) number as
// typed, NAXUP(c) points, AXCRV(c, p) axial load, AXCRVD(c, p) displacement.
extern int32_t NAXUSR;
extern Array<int32_t, 1> KAXUS, NAXUP;
extern Array<double, 2> AXCRV, AXCRVD;

// User torque-rotation curves: NTQUSR curves; KTQUS(c), NTQUP(c),
// TQCRV(c, p) torque, TQCRVR(c, p) rotation (radians).
extern int32_t NTQUSR;
extern Array<int32_t, 1> KTQUS, NTQUP;
extern Array<double, 2> TQCRV, TQCRVR;

// User moment-curvature sets: NMPSET sets; KMPUS(s) number as typed,
// NMPUC(s) curves; per curve MPUAXL(s, k) axial load, NMPUP(s, k) points,
// MPUM(s, k, p) moment, MPUK(s, k, p) curvature.
extern int32_t NMPSET;
extern Array<int32_t, 1> KMPUS, NMPUC;
extern Array<double, 2> MPUAXL;
extern Array<int32_t, 2> NMPUP;
extern Array<double, 3> MPUM, MPUK;

// Moment-curvature families; set s belongs to cross section s.
// MCnNP(s, 0) curves of set s, MCnNP(s, k) points of curve k; KMCnS(s) set
// number as typed; per curve MCnAXL(s, k) axial load (first value),
// MCnVB(s, k) second value; MCnM(s, k, p), MCnK(s, k, p) moment and
// curvature of point p = 1.. ; point 0 holds the extra value of KNSYM = 1
// in MCnM(s, k, 0). The names ending in 2 hold the second-axis block read
// in three dimensions. Family 2 also has MC2IX(s, k, 1..2), the curve's
// first and (KNSYM = 1) second point index (MC2IX2 for the second axis).
extern int32_t NMC1, NMC2;
extern Array<int32_t, 1> KMC1S, KMC1S2, KMC2S, KMC2S2;
extern Array<int32_t, 2> MC1NP, MC1NP2, MC2NP, MC2NP2;
extern Array<double, 2> MC1AXL, MC1AX2, MC2AXL, MC2AX2;
extern Array<double, 2> MC1VB, MC1VB2, MC2VB, MC2VB2;
extern Array<double, 3> MC1M, MC1K, MC1M2, MC1K2, MC2M, MC2K, MC2M2, MC2K2;
extern Array<int32_t, 3> MC2IX, MC2IX2;

// Reduction factors along depth: NRFLS sets; KRFLS(s) number as typed,
// RFLNP(s) points; RFLZ depth, RFLPF p-factor, RFLYF y-factor per point.
extern int32_t NRFLS;
extern Array<int32_t, 1> KRFLS, RFLNP;
extern Array<double, 2> RFLZ, RFLPF, RFLYF;

// Soil-movement profile (NSMPT points, an option word): SMPROF(p) depth,
// SMPRP1(p) / SMPRP2(p) movement along Y / Z; SMPRIN(p, 1..2) the movements
// as read and SMPRSC(p, 1..2) their copy that the analysis scales per case.
extern Array<double, 1> SMPROF, SMPRP1, SMPRP2;
extern Array<double, 2> SMPRSC, SMPRIN;

// Plot selection: NPLCRV intervals along each pile; NPLDEP(1) 1: PYYLST
// follows, NPLDEP(2) 1: a second list follows, NPLDEP(3) values of PYYLST;
// NPYYL2 values of the second list PYYLS2 (kept, not used).
extern int32_t NPLCRV, NPYYL2;
extern Array<int32_t, 1> NPLDEP;
extern Array<double, 1> PYYLST, PYYLS2;

}  // namespace torva
