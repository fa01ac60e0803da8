// The curve tables are not echoed yet.
#include "input/echo_steps.h"

namespace torva {

void echo_curve_tables(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
