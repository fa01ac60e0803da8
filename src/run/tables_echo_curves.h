// Curve tables the echo builds from the curve sections of the input: the
// user p-y sets and the user axial and torque curves (their builders and
// checks: input/curve_tables.h).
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

}  // namespace torva
