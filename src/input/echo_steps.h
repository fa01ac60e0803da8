// Steps of the input echo that build the derived tables of one part of the
// input and write its tables to the echo file, in the order ECHOIN calls them.
#pragma once

#include <cstdint>

namespace torva {

// Cross sections and their properties (within Table E).
void echo_cross_sections(int32_t& ISTAT);
// Moment-curvature sets (Table J), then Tables J1 and J2 (reduction factors
// along depth, soil-movement profile).
void echo_mphi_sets(int32_t& ISTAT);

}  // namespace torva
