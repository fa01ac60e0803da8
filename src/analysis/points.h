// Routines of the points of a load case (state/case_points.h): the pushover
// heading and the load factor of the target-deflection search.
#pragma once

#include "state/case_points.h"

namespace torva {

// PUSHHD: the heading of the pushover points on the results, summary,
// second results and runtime files.
void PUSHHD();

// TGTFAC: the load factor (FACTOR, out) that the stored pairs (in-out: the
// newest pair is moved so the factors ascend) predict for TGTVAL: 0 with no
// pair, proportional with one, linear through the bracketing two otherwise.
// Returns false, FACTOR unchanged, when the pairs give no finite factor.
bool TGTFAC();

}  // namespace torva
