// The input echo of a run: the echo steps of every input table in their
// fixed order, from the input tables up to the curves and the p-multipliers
// they derive.
#pragma once

#include <cstdint>

namespace torva {

// ECHOIN: writes the echo of the input (Tables B to K) and builds the
// derived tables the analysis reads. ISTAT (in-out) is the run's status
// word; the steps may set 37 (input that cannot be echoed) or the codes of
// the axial curve steps, and ECHOIN stops at the first.
void ECHOIN(int32_t& ISTAT);

}  // namespace torva
