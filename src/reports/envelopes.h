// Envelopes of the results over the points of the load cases and of the
// combinations.
#pragma once

#include <cstdint>

namespace torva {

// ENVINI: resets the pile and cap envelopes.
void ENVINI();
// ENVEWR(kind, which): envelope report of the load cases (kind 1) or the
// combinations (kind 2); which 1 = minimum, 2 = maximum (in, in).
void ENVEWR(const int32_t& kind, const int32_t& which);

}  // namespace torva
