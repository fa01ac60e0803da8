// Pile groups: the per-group arrays unpacked from the Table D rows, the
// pile-cap member at NPILES+1 and its scalars.
#pragma once

#include <cstdint>

namespace torva {

extern double CAPXT;   // head level of the cap member (one cap thickness above the highest pile head)
extern double CAPTHK;  // cap thickness: the length of the cap member
extern double CAPWDT;  // cap width after the cap-width rule
extern double CAPWIN;  // cap width as given (internal length), before the cap-width rule

// unpack_pile_groups: unpacks the pile-group rows of the input into the
// per-group arrays (angles in degrees, as given) and appends the cap member.
void unpack_pile_groups();
// pile_group_angles: turns the groups' angles into radians and sets their
// batter angles (in the plane also the head coordinates XHEAD, YHEAD).
void pile_group_angles();

}  // namespace torva
