// The control block (state/current_case.h) filled from a load case or
// combination, by the echo and by the analysis driver.
#pragma once

#include <cstdint>

namespace torva {

// Copy the control parameters of load case i, or of combination c, from
// the input tables into the block.
void control_from_case(int32_t i);
void control_from_combination(int32_t c);

}  // namespace torva
