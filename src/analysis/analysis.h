// Analysis driver over the load cases and load combinations.
#pragma once

#include <cstdint>

namespace torva {

// ANADRV: writes the opening banners, then analyses every load case and
// every combination in input order (heading, control block, load at the cap
// origin, the solved step) with progress lines, stop polls and time lines,
// the envelope reports, and at the end the requested p-y curves (PYREQ, in,
// the p-y print request) and the graphics data file. ISTAT (out): 4 on a
// stop request, else the status of a failed solution or of the input.
void ANADRV(const int32_t& PYREQ, int32_t& ISTAT);

}  // namespace torva
