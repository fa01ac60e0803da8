// What holds the cap along each of its freedoms: the sizes beyond which no
// state of a point lies, the freedoms an increment carries beyond them, and
// those a tangent leaves free, and the search along a direction within
// those sizes for where the piles answer; read by the safeguards that end a
// point on a tangent holding nothing (rest_singular, unheld_end), by those
// that take a far increment back or look along one (far_back, gap_step),
// and by the plate road's carry across a gap.
#pragma once

#include <cstdint>
#include <functional>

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

// The tangent K (out, N x N column-major) of a road's increment beside the
// slack chords' share CHORD (in, N x N) of its tangent SS (in, N x N): the
// chords kept along the freedoms nothing else holds (the tangent without
// them within kChordOnly of zero there) and dropped along the others, where
// the slack heads' own slope is zero. False when the chords hold no freedom
// that something else holds too (K is then not formed).
inline constexpr double kChordOnly = 1.0e-6;
bool chordless_tangent(const double* SS, const double* CHORD, int32_t n, double* K);

// The carry across a gap (gap_step, and the plate road's own): a move the
// piles answered with less than kGapAnswer of the work its tangent
// promised crossed part of a gap.
inline constexpr double kGapAnswer = 0.1;
// gap_reach: the multiple m of a direction at which the piles answer, from
// the residual's work WD (in, > 0) on it where the look starts. LOOK(m, w)
// gives the work w on the direction at m times it (false where a pile did
// not close there); looks at 7, 63, ... times (8 times farther each), up
// to REACH (in), then halvings of the bracket land where the work fell
// below (1 - kGapAnswer) WD but not below 0, or within 1/64 of the
// bracket's reach; at most 40 looks. 0 where no look within reach answers.
double gap_reach(double wd, double reach, const std::function<bool(double, double&)>& look);

}  // namespace torva
