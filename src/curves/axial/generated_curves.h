// Pile-head curves generated from the soil profile for the pile groups of
// the generated-curve lists: the axial load-displacement curve (ECHOTZ) and
// the torque-rotation curve (ECHOTQ), one branch per call.
//
// STAND-IN: the t-z, q-w and T-q generation is not built yet. Both routines
// return the same clearly artificial branch for every call (kStandInPoints
// points, value k*1000 and displacement or rotation k*0.01 at point k, in
// internal units), write no report and leave the load-settlement tables
// alone. Their callers already rely only on the returned points and status.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

// Points of every row of the pile-head load-settlement tables
// (LSTOPY, LSTOPP, LSTAB3, LSTAB4); set by the echo before the first ECHOTZ.
extern int32_t NLSTPT;

// Room for the points of one generated branch (arrays passed to ECHOTZ/ECHOTQ).
inline constexpr int32_t kMaxBranchPoints = 24;
inline constexpr int32_t kStandInPoints = 8;

// ECHOTZ: axial load-displacement branch of pile group g (property prop) for
// pass 1 (pull-out) or 2 (compression), generated curve c. Out: n points in
// P(1..n) (loads) and W(1..n) (displacements), positive values; n never
// exceeds the arrays' room, which is checked before any write (250 when it
// is short). ISTAT: set non-zero on failure (own codes, or 22 to 27 from
// the soil lookups).
void ECHOTZ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& P, Array<double, 1>& W);

// ECHOTQ: torque-rotation branch, the same arguments with torques in T and
// rotations (radians) in R.
void ECHOTQ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& T, Array<double, 1>& R);

// Test hooks: when g_echotz_fail_countdown (g_echotq_fail_countdown) is > 0,
// the n-th call from now sets ISTAT to g_echotz_fail_status
// (g_echotq_fail_status) and returns no point. Never set by the engine.
extern int32_t g_echotz_fail_countdown, g_echotz_fail_status;
extern int32_t g_echotq_fail_countdown, g_echotq_fail_status;

}  // namespace torva
