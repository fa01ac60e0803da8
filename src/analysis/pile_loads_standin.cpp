// Stand-in for the soil-movement profile of a case: until it is built the
// routine does nothing.
#include "analysis/pile_loads.h"

namespace torva {

void DSPRSC(const int32_t&) {}

}  // namespace torva
