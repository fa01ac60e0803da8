// Table C of the echo: load cases with their loads and control parameters,
// envelopes, load combinations, distributed-load and soil-movement sets.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

// echo_loads: writes Table C, stores the defaults of cases that gave no
// cap-stiffness levels or pushover factors, and leaves the current control
// block holding the last case, combination or envelope echoed.
// ISTAT := 37 for a cap-stiffness case with 11 values (no level can precede
// its 12-value target block).
void echo_loads(int32_t& ISTAT);

// PRVARY: one line saying whether the quantity NAME (10 characters) is kept
// constant (FLAG /= 0) or changes (FLAG = 0) during the analysis.
void PRVARY(const int32_t& FLAG, const std::string& NAME);

}  // namespace torva
