// Reports of a pushover point: the pile-cap block and the individual piles.
#pragma once

#include <cstdint>

namespace torva {

// CAPOUT: the pile-cap block of pushover point N (in) with load factor
// FACTOR (in) on the second results, results and summary files: cap load P
// and displacement U at the origin (in; 6 components, 3 when NDIM = 2).
// COUNT (in) is not read. No status.
void CAPOUT(const int32_t& COUNT, const int32_t& NDIM, const int32_t& N, const double& FACTOR,
            const double* P, const double* U);
// ENVEWRP: the individual-pile report of a pushover point.
void ENVEWRP();

}  // namespace torva
