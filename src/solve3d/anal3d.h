// The step loop of the three-dimensional solution of a point: the Newton
// decision of one iteration.
#pragma once

#include <cstdint>

#include "capsolve/cap_newton.h"
#include "solve3d/point3d.h"

namespace torva {

// CNVDC3: the decision after iteration t.k (in). The first iteration, and
// the first eleven under soil movement, are never judged; a part closes on
// its relative error, on tiny absolute sizes, from iteration 41 on small
// ones, and with KALTOL = 1 on the largest component. A non-finite measure
// never closes. Pure; no status.
int32_t CNVDC3(const NewtonTest& t);

}  // namespace torva
