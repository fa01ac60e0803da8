// Pile-head curves generated from the soil profile for the pile groups of
// the generated-curve lists: the axial load-displacement curve (ECHOTZ) and
// the torque-rotation curve (ECHOTQ), one branch per call.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/array.h"
#include "curves/axial/curve_work.h"

namespace torva {

// Points of every row of the pile-head load-settlement tables
// (LSTOPY, LSTOPP, LSTAB3, LSTAB4); set by the echo before the first ECHOTZ.
extern int32_t NLSTPT;

// Room for the points of one generated branch (arrays passed to ECHOTZ/ECHOTQ).
inline constexpr int32_t kMaxBranchPoints = 24;
// Prescribed tip movements (or twists) of one branch.
inline constexpr int32_t kTipSteps = 9;

// Keeps a generated branch's points (loads P, movements W, 1..n, positive)
// in increasing movement, as a head curve is read: a point whose movement
// does not pass that of the last point kept is left out. n (in-out): the
// points kept; from (out, optional, room for n + 1): from[k] the point
// (1..n on entry) that became kept point k. Returns the largest turn-back
// of the movement (0 when none).
double monotone_branch(Array<double, 1>& P, Array<double, 1>& W, int32_t& n, int32_t* from = nullptr);
// The warning of a branch whose movement turned back by more than the
// march's closure (runtime and echo files): what ("AXIAL", "TORQUE-ROTATION")
// curve c of pile group g, its branch, the turn-back in unit, the points
// left out.
void warn_turned_back(const char* what, int32_t c, int32_t g, const char* branch, double back, std::string_view unit,
                      int32_t left_out);

// ECHOTZ: axial load-displacement branch of pile group g (property prop)
// for pass 1 (pull-out) or 2 (compression), generated curve c: t-z curves at
// layer sampling points and at the nodes, the q-w curve, and the pile
// integrated from the tip up for nine prescribed tip movements. Out: n (9 or
// fewer) points, head loads P(1..n) and head movements W(1..n), positive in
// both passes, the movements increasing (monotone_branch; a turn-back beyond
// the march's closure is warned on the runtime and echo files); row c of
// LSTOPY/LSTOPP/LSTAB4/LSTAB3 from the same n points (points 11..10+n for
// pass 2, 9..10-n negated for pass 1, the slots beyond repeating the last);
// the curve table (unit 20), t-z curve (unit 27)
// and generated axial curve (unit 34) reports. ISTAT: 22 to 27 from the soil
// lookups, 32 or 33 at the tip, 36 when an element's movement does not
// settle; outputs and tables then unchanged. wk (in-out): the curve tables
// of the calling thread's pile work area, handed in by the caller.
void ECHOTZ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& P, Array<double, 1>& W, CurveWork& wk);

// ECHOTQ: torque-rotation branch of pile group g (property prop) for pass 1
// (negative twist) or 2 (positive), generated curve c: T-q curves at layer
// points (reported in pass 1) and at the nodes, the pile integrated from the
// tip (no torque) up for nine prescribed tip twists. Out: n (9 or fewer),
// head torques T(1..n) and twists R(1..n, radians), positive in both
// passes, the twists increasing as in ECHOTZ; the
// head table in the curve table file (unit 20). ISTAT: 22 to 27 from the
// soil lookups, 34 or 35 at the tip of a driven pile in clay or rock, 36
// when an element's twist does not settle, 37 for a section whose GJ is not
// positive at either end; outputs then unchanged. wk (in-out): as for
// ECHOTZ.
void ECHOTQ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& T, Array<double, 1>& R, CurveWork& wk);

}  // namespace torva
