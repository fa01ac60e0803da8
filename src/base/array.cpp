#include "base/array.h"

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace torva {

namespace {

// Blocks below this come from the C allocator (zeroed by calloc, freed
// without a system call); at and above it a block is a mapping of its own.
// Releasing a mapping whose pages were touched costs a flush of the other
// processors' address caches, dear on a loaded or virtual machine, so only
// the large tables are mapped.
constexpr size_t kOwnMapping = size_t{128} * 1024;

bool own_mapping(size_t bytes) {
#if defined(__unix__)
  return bytes >= kOwnMapping;
#else
  (void)bytes;
  return false;
#endif
}

}  // namespace

void* table_map(size_t bytes) {
#if defined(__unix__)
  if (own_mapping(bytes)) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
  }
#endif
  return std::calloc(bytes, 1);
}

void table_unmap(void* p, size_t bytes) {
#if defined(__unix__)
  if (own_mapping(bytes)) {
    munmap(p, bytes);
    return;
  }
#endif
  std::free(p);
}

void table_zero(void* p, size_t bytes) {
#if defined(__unix__)
  // A mapping starts on a page and covers its last partial page.
  // Its pages given back read as zero when next touched, so clearing a
  // full-capacity table costs nothing for the entries a run never uses.
  if (own_mapping(bytes) && madvise(p, bytes, MADV_DONTNEED) == 0) return;
#endif
  std::memset(p, 0, bytes);
}

void table_dense(void* p, size_t bytes) {
#if defined(__unix__) && defined(MADV_HUGEPAGE)
  if (!own_mapping(bytes)) return;
  (void)madvise(p, bytes, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
  (void)madvise(p, bytes, MADV_POPULATE_WRITE);
#endif
#else
  (void)p;
  (void)bytes;
#endif
}

void array_bounds_fault(const char* table, const char* what, int dim, int64_t index, int64_t lo,
                        int64_t hi) {
  std::fprintf(stderr, "torva: %s: %s (dimension %d, index %lld, bounds %lld..%lld)\n", table, what, dim,
               static_cast<long long>(index), static_cast<long long>(lo), static_cast<long long>(hi));
  std::abort();
}

}  // namespace torva
