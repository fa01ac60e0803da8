// The soil tables and Table F are not built yet.
#include "input/echo_steps.h"

namespace torva {

void echo_soil(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
