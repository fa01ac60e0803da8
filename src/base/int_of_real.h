// Integer of a real read from the input (a code, a count, an iteration
// number): truncated toward zero, as an input code is read. A value
// whose truncation lies outside the 32-bit range, or a NaN, has no integer:
// the conversion would be undefined, so the caller reports the input instead.
#pragma once

#include <cmath>
#include <cstdint>

namespace torva {

// INTOFR: k := x truncated toward zero. Returns false (k unchanged) when x is
// NaN or its truncation lies outside -2147483648 .. 2147483647.
inline bool INTOFR(double x, int32_t& k) {
  if (std::isnan(x)) return false;
  const double t = std::trunc(x);
  // Both bounds are exact doubles.
  if (t < -2147483648.0 || t > 2147483647.0) return false;
  k = static_cast<int32_t>(t);
  return true;
}

}  // namespace torva
