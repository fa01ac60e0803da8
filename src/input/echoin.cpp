// Input echo. Nothing is echoed yet: the input reader stores nothing.
#include "input/echo.h"

namespace torva {

void ECHOIN(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
