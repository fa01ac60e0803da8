// Single-pile analysis for a given pile-head displacement, and the pile-head
// tangent stiffness by central differences of it.
#pragma once

#include <cstdint>

namespace torva {

// SPILE: pile ip (in) under head displacement UH (in, six, global axes at
// the head) gives its head forces FH (out, six, global axes). Status 3: the
// pile reaches below the deepest soil layer.
void SPILE(const int32_t& ip, double* FH, const double* UH, int32_t& ISTAT);

// PHSTIF: K (out, 6 x 6 column-major) := d FH / d UH of pile ip at UH (in),
// by central differences; DU (in) the last cap increment, ITER (in) the
// iteration number, KFULL (in) 1 for full difference steps.
void PHSTIF(const int32_t& ip, double* K, const double* UH, const double* DU, const int32_t& ITER,
            const int32_t& KFULL, int32_t& ISTAT);

}  // namespace torva
