// Fixed-capacity 1-based vectors of the per-pile kernels: they live on the
// caller's storage (a stack frame or a per-thread workspace), so the lateral
// solver and its helpers allocate nothing. Bounds are checked in checked builds.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

inline constexpr int32_t kLlpSlots = 208;  // slots of the lateral solver's arrays (head at 4)
inline constexpr int32_t kNodeSlots = 207; // entries of a node-indexed array (head at 1)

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
    if (i < 1 || i > N) array_bounds_fault("fixed vector subscript out of range", 1, i, 1, N);
#endif
    return i - 1;
  }
  T v_[N] = {};
};

using SlotReal = FixedVec<double, kLlpSlots>;
using SlotInt = FixedVec<int32_t, kLlpSlots>;
using NodeReal = FixedVec<double, kNodeSlots>;

}  // namespace torva
