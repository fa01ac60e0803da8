// What holds the cap along each of its freedoms: the sizes beyond which no
// state of a point lies, the freedoms an increment carries beyond them, and
// those a tangent leaves free; read by the safeguards that end a point on a
// tangent holding nothing (rest_singular, unheld_end) and by those that
// take a far increment back or look along one (far_back, gap_step).
#pragma once

#include <cstdint>

#include "capsolve/cap_newton.h"

namespace torva {

// KFAIL code of an attempt whose stiffness has no inverse (set by the
// solution itself, not by a pile: pile index 0).
inline constexpr int32_t kKfailSingular = 2;

// The most freedoms of a road whose tangent the singular path reads (the
// rigid cap's in space).
inline constexpr int32_t kCapFreedoms = 6;

// The size beyond which a movement of road R along freedom I lies far
// beyond any state its inputs allow (a translation or a rotation).
double far_along(const CapRoad& R, int32_t i);

// The singular path of a tangent that holds nothing along the freedoms
// FREE (ND, or null: those CAPFRE finds in the road's group tangent), on
// which the point ends: the warning naming them, KFAIL 2.
void end_singular(CapRoad& R, const int32_t* free);

// FREE (out, ND, or null) the freedoms along which Newton's own increment
// of road R, times SCALE, lies beyond CAPFAR's sizes. True when there is
// one.
bool far_increment(const CapRoad& R, double scale, int32_t* free);

// rest_singular on a tangent all but singular: FREE (out, ND) the freedoms
// along which Newton's increment from rest, scaled to the smallest step,
// still lies beyond CAPFAR's sizes. True when there is one.
bool far_from_rest(const CapRoad& R, int32_t* free);

// unheld_end: FREE (out, ND) the freedoms the step moved along which a
// residual the balance accepts would move the cap, through the flexibility
// of the road's last solve, beyond CAPFAR's sizes. True when there is one.
bool unheld(const CapRoad& R, int32_t* free);

// unheld_end on a tangent with no inverse: FREE (out, ND) the freedoms
// that the road's group tangent leaves free (CAPFRE) and the step moved.
// True when there is one; false where the road has no group tangent.
bool moved_free(const CapRoad& R, int32_t* free);

}  // namespace torva
