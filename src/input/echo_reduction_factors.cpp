// Reduction factors are not echoed yet.
#include "input/echo_steps.h"

namespace torva {

void echo_reduction_factors(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
