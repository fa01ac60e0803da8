// Pile groups: the per-group arrays unpacked from the Table D rows, the
// pile-cap member at NPILES+1 and its scalars.
#pragma once

#include <cstdint>

namespace torva {

extern double CAPXT;   // head level of the cap member (one cap thickness above the highest pile head)
extern double CAPTHK;  // cap thickness: the length of the cap member
extern double CAPWDT;  // cap width after the cap-width rule
extern double CAPWIN;  // cap width as given (internal length), before the cap-width rule

// echo_pile_groups: unpacks the pile-group rows into the per-group arrays,
// appends the cap member, writes Table D and converts the angles to
// radians. Sets no status.
void echo_pile_groups(int32_t& ISTAT);

}  // namespace torva
