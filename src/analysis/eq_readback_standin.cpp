// Stand-in for the read-back of the equivalent-stiffness file: until it is
// built nothing is read.
#include "analysis/eq_stiffness.h"

namespace torva {

void RDEQKS() {}

}  // namespace torva
