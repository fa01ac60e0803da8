// Cross sections are not echoed yet.
#include "input/echo_steps.h"

namespace torva {

void echo_cross_sections(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
