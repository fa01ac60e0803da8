// Table K step of the input echo (it prints the p-multipliers of closely
// spaced piles that pile/pmult.h estimates).
#pragma once

#include <cstdint>

namespace torva {

// Closely-spaced pile reduction factors, Table K.
void echo_reduction_factors(int32_t& ISTAT);

}  // namespace torva
