// Stand-in for the per-pile equivalent-stiffness blocks: until they are
// built nothing is written.
#include "analysis/eq_stiffness.h"

namespace torva {

void EQKOUT() {}

}  // namespace torva
