// Check of the step controls of the control block (state/current_case.h; its
// fill from a case or combination: input/case_control.h).
#pragma once

#include <cstdint>

#include "state/current_case.h"

namespace torva {

// CTLCHK: every load case and combination that is to be analysed (not
// skipped) must have a step size DTINC and a smallest step DTMNLD above 0:
// otherwise the load would never advance, or a failing step would be
// halved for ever. With the plate model of the cap (KCAPFE > 0) both must
// also be written as positive values in the plate model's F10.4 fields
// (0.0001 to 99999.9999). ISTAT (out) := 37 for the first that has not,
// with a line naming it; left unchanged otherwise.
void CTLCHK(int32_t& ISTAT);

}  // namespace torva
