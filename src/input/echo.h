// Input echo and the derived pile and soil tables.
#pragma once

#include <cstdint>

namespace torva {

// ECHOIN: writes the echo of the input and builds the derived tables.
void ECHOIN(int32_t& ISTAT);

}  // namespace torva
