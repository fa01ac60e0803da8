// Analysis driver over the load cases and load combinations.
#pragma once

#include <cstdint>

namespace torva {

// ANADRV: analyses every load case, then every combination, with a progress
// line and a stop poll at the start and end of each and the time lines
// after each; a case or combination marked not to be analysed gets only its
// start line and poll. PYREQ is the p-y print request that IPAR44 is
// restored to at the end. ISTAT := 4 on a stop request.
void ANADRV(const int32_t& PYREQ, int32_t& ISTAT);

}  // namespace torva
