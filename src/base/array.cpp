#include "base/array.h"

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace torva {

int32_t g_alloc_fail_countdown = 0;
const TableMemory* g_table_memory = nullptr;

void zero_block(void* p, size_t bytes) {
  char* const b = static_cast<char*>(p);
#if defined(__unix__)
  // Below this a write is cheaper than the call and the later page faults.
  constexpr size_t kRelease = size_t{256} * 1024;
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (bytes >= kRelease && page > 0) {
    // The whole pages inside the block: table storage is private anonymous
    // memory, which reads as zero after it is released.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(b) + page - 1) / page * page;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(b) + bytes) / page * page;
    if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
      std::memset(b, 0, first - reinterpret_cast<uintptr_t>(b));
      std::memset(reinterpret_cast<char*>(last), 0, reinterpret_cast<uintptr_t>(b) + bytes - last);
      return;
    }
  }
#endif
  std::memset(b, 0, bytes);
}

void array_bounds_fault(const char* table, const char* what, int dim, int64_t index, int64_t lo,
                        int64_t hi) {
  std::fprintf(stderr, "torva: %s: %s (dimension %d, index %lld, bounds %lld..%lld)\n", table, what, dim,
               static_cast<long long>(index), static_cast<long long>(lo), static_cast<long long>(hi));
  std::abort();
}

}  // namespace torva
