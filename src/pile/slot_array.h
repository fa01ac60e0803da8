// Fixed-capacity 1-based vectors of the per-pile kernels: they live on the
// caller's storage (a stack frame or a per-thread workspace), so the lateral
// solver and its helpers allocate nothing. Bounds are checked in checked builds.
#pragma once

#include <cstdint>

#include "base/fixed_vec.h"
#include "run/tables.h"

namespace torva {

inline constexpr int32_t kLlpSlots = 208;  // slots of the lateral solver's arrays (head at 4)
inline constexpr int32_t kNodeSlots = kMaxNodes;  // entries of a node-indexed array (head at 1)

using SlotReal = FixedVec<double, kLlpSlots>;
using SlotInt = FixedVec<int32_t, kLlpSlots>;
using NodeReal = FixedVec<double, kNodeSlots>;

}  // namespace torva
