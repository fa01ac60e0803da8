// Curve tables that the echo builds from the curve sections of the input and
// that the analysis reads: the user p-y sets (read by the user p-y curves),
// the user axial load-displacement and torque-rotation curves (read by the
// axial and torsional pile response). The generated pile-head curves go into
// the run tables NPLSC/LSLOAD/LSDISP and NPTRC/TRMOM/TRROT (run/tables.h).
// All values in internal units. Rebuilt by every run's echo.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/table_list.h"
#include "run/tables_curves.h"

namespace torva {

// User p-y set i: PYGNC(i) curves; curve k has PYGNP(i, k) points,
// PYGY(i, k, 0) its X coordinate, PYGY(i, k, p) / PYGP(i, k, p) the
// deflection y and soil reaction p of point p.
// User axial load-displacement curve c: NAXPT(c) points;
// AXCTB(c, p, kCurveDisp) displacement, AXCTB(c, p, kCurveLoad) axial load.
// User torque-rotation curve c: NTQPTC(c) points;
// TQCTB(c, p, kCurveDisp) rotation (radians), TQCTB(c, p, kCurveLoad) torque.
inline constexpr int32_t kCurveDisp = 1;
inline constexpr int32_t kCurveLoad = 2;
inline constexpr int32_t kCurveColumns = 2;

// The echo's curve tables (entry form in base/table_list.h; one line adds
// a table: declared, defined, allocated, and cleared by every build).
#define TORVA_ECHO_CURVE_TABLES(X) \
  X(PYGNC, int32_t, 1, (kMaxPySets), zero, "curves of each user p-y set") \
  X(PYGNP, int32_t, 2, (kMaxPySets, kMaxPyCurves), zero, "points of each user p-y curve") \
  X(PYGY, double, 3, (kMaxPySets, kMaxPyCurves, Dim(0, kMaxPyPoints)), zero, "X (p = 0) and deflections") \
  X(PYGP, double, 3, (kMaxPySets, kMaxPyCurves, Dim(0, kMaxPyPoints)), zero, "soil reactions") \
  X(NAXPT, int32_t, 1, (kMaxUserCurves), zero, "points of each user axial curve") \
  X(NTQPTC, int32_t, 1, (kMaxUserCurves), zero, "points of each user torque curve") \
  X(AXCTB, double, 3, (kMaxUserCurves, kMaxUserCurvePoints, kCurveColumns), zero, "user axial curves") \
  X(TQCTB, double, 3, (kMaxUserCurves, kMaxUserCurvePoints, kCurveColumns), zero, "user torque curves")

TORVA_ECHO_CURVE_TABLES(TORVA_TABLE_DECLARE)

// ECHOIN step after Table J: Tables J1 (reduction factors along depth) and
// J2 (soil-movement profile). Sets no status.
void echo_depth_tables(int32_t& ISTAT);

// After the echo: every pile group must have an axial curve the pile
// response can read: a user curve of the input or a generated curve of the
// list, of two points or more with increasing displacements. ISTAT := 37,
// naming the group and the curve, for the first that has none.
void check_axial_curves(int32_t& ISTAT);
// The same for the torque-rotation curves of a three-dimensional run
// (rotations in place of displacements); nothing in two dimensions.
void check_torque_curves(int32_t& ISTAT);
// When plot data are asked for, every pile's property must allow the plot
// curves: a driven pile or a drilled shaft with positive diameters at head
// and tip (and at the top of its last section). ISTAT := 37 naming the
// group and the property for the first that does not.
void check_plot_piles(int32_t& ISTAT);

// Empties the tables above (the start of every build).
void clear_user_curve_tables();

}  // namespace torva
