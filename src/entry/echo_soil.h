// Soil step of the input echo (it also prints the side friction and tip
// resistance the axial curves would estimate).
#pragma once

#include <cstdint>

namespace torva {

// Soil layers, soil-property curves along depth and Table F.
void echo_soil(int32_t& ISTAT);

}  // namespace torva
