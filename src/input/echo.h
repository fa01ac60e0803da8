// Input echo and the derived pile and soil tables.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

// ECHOIN: writes the echo of the input (Tables B to K) and builds the
// derived tables the analysis reads. ISTAT (in-out) is the run's status
// word; the steps may set 37 (input that cannot be echoed) or the codes of
// the axial curve steps, and ECHOIN stops at the first.
void ECHOIN(int32_t& ISTAT);

// PRVARY: one line saying whether the quantity NAME (10 characters) is kept
// constant (FLAG /= 0) or changes (FLAG = 0) during the analysis.
void PRVARY(const int32_t& FLAG, const std::string& NAME);

}  // namespace torva
