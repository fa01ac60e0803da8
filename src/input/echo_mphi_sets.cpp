// Moment-curvature sets are not built yet.
#include "input/echo_steps.h"

namespace torva {

void echo_mphi_sets(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
