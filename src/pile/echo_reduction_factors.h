// Table K step of the input echo (it estimates the p-multipliers of closely
// spaced piles, so it sits with them).
#pragma once

#include <cstdint>

namespace torva {

// Closely-spaced pile reduction factors, Table K.
void echo_reduction_factors(int32_t& ISTAT);

}  // namespace torva
