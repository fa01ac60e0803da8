// Fixed-capacity 1-based vector that lives on its owner's storage (a stack
// frame, a per-thread workspace, a global of a few entries): nothing to
// allocate, so nothing can fail. Bounds are checked in checked builds.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

template <class T, int32_t N>
class FixedVec {
 public:
  T& operator()(int32_t i) { return v_[index(i)]; }
  const T& operator()(int32_t i) const { return v_[index(i)]; }
  void fill(const T& x) {
    for (T& e : v_) e = x;
  }
  static constexpr int32_t size() { return N; }

 private:
  static int32_t index(int32_t i) {
#ifdef TORVA_BOUNDS_CHECK
    if (i < 1 || i > N) array_bounds_fault("(fixed vector)", "subscript out of range", 1, i, 1, N);
#endif
    return i - 1;
  }
  T v_[N] = {};
};

}  // namespace torva
