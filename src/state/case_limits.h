// Capacities of one load case that the input tables and the point words
// of the analysis share.
#pragma once

#include <cstdint>

namespace torva {

inline constexpr int32_t kMaxStiffLevels = 100;   // cap-stiffness estimation levels of one case
inline constexpr int32_t kMaxPushFactors = 100;   // pushover load factors of one case

}  // namespace torva
