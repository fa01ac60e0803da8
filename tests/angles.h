// The circle's constants the tests write their references with.
#pragma once

namespace torva::test {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = kPi / 2.0;
inline constexpr double kDeg = kPi / 180.0;

// An angle given in degrees, in radians.
inline double deg(double v) { return v * kPi / 180.0; }

}  // namespace torva::test
