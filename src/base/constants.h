// Constants shared by the soil, curve and pile routines, defined once.
#pragma once

#include "base/sp.h"

namespace torva {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegPerRad = 180.0 / kPi;

// Zero and range margins of the lookups and criteria.
inline constexpr double kEps8 = 1.0E-8;
inline constexpr double kEps20 = 1.0E-20;

}  // namespace torva
