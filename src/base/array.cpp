#include "base/array.h"

namespace torva {

int32_t g_alloc_fail_countdown = 0;
const TableMemory* g_table_memory = nullptr;

void array_bounds_fault(const char* table, const char* what, int dim, int64_t index, int64_t lo,
                        int64_t hi) {
  std::fprintf(stderr, "torva: %s: %s (dimension %d, index %lld, bounds %lld..%lld)\n", table, what, dim,
               static_cast<long long>(index), static_cast<long long>(lo), static_cast<long long>(hi));
  std::abort();
}

}  // namespace torva
