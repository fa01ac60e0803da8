// Table template of the engine: 1-based (or any lower bound), first index
// fastest, so that RESNOD(ip, k, col) names pile, node and column in that order.
// Storage comes zeroed and lazily mapped (a large table is a mapping of its
// own, a small one calloc'd): pages never touched stay unmapped, which lets a
// small run hold the full-capacity tables without paying for them.
// Bounds are checked when TORVA_BOUNDS_CHECK is defined (every Debug build
// and the checked build); a fault names the table.
// A table starts unallocated: the table lists (base/table_list.h) allocate
// it, so that a failure reaches the status word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "base/status.h"
#include "base/test_seam.h"

namespace torva {

// Large tables from a test harness's own mappings (TestSeam::table_memory):
// blocks of at least min_bytes, which must come zeroed.
struct TableMemory {
  size_t min_bytes;
  void* (*take)(size_t bytes);
  void (*give)(void* p, size_t bytes);
  void (*wipe)(void* p, size_t bytes);  // zeroes a block it gave out
};

// Zeroed storage of a table, its release and its clearing. A block of
// 128 KB or more is a private mapping of its own, cleared by giving its pages
// back; a smaller one is calloc'd. The C allocator is not used for the large
// blocks: it raises its mapping threshold after the first large block is
// freed, so that in a later run of the same process every large table would
// come from its heap and be written through in full when cleared.
void* table_map(size_t bytes);
void table_unmap(void* p, size_t bytes);
void table_zero(void* p, size_t bytes);
// A mapping that is to be written through in full may be backed by large
// pages: a few faults instead of one per page (dear on a virtual machine).
// Not for the full-capacity tables, whose untouched pages must stay
// unmapped.
void table_dense(void* p, size_t bytes);

[[noreturn]] void array_bounds_fault(const char* table, const char* what, int dim, int64_t index,
                                     int64_t lo, int64_t hi);

struct Dim {
  int32_t lo;
  int32_t hi;
  bool outer = false;  // stored slower than every extent not so marked
  bool own_line = false;  // (leading Rows) every row starts a cache line of its own
  Dim(int32_t extent) : lo(1), hi(extent) {}  // NOLINT: an extent n means 1..n
  Dim(int32_t l, int32_t h) : lo(l), hi(h) {}
};

// Leading extents given as Rows(n) are stored slower than the others, the
// first slowest: with the first extent a Rows, every entry of one row (one
// pile's nodes and columns) is contiguous, so that a run that stores a few
// piles touches a few pages, not a page per entry. With the second a Rows
// too, a pile's row is its nodes one after the other, each node's columns
// together: a pile of n nodes lives in the first n node blocks of its row,
// and the node slots it does not have are never touched. Subscripts are the
// same as for any table: Rows changes where an entry lives, never its index.
inline Dim Rows(int32_t extent) {
  Dim d(extent);
  d.outer = true;
  return d;
}

// Rows(n) whose every row starts a cache line of its own: for a pile's few
// entries that the threads of a pass write side by side for different
// piles, which would otherwise share lines and be passed between the cores
// on every store.
inline Dim LineRows(int32_t extent) {
  Dim d = Rows(extent);
  d.own_line = true;
  return d;
}

// Checked builds: the span of the second subscript that row `row` (the
// first subscript) owns, [first, last]; false when the row owns the whole
// extent. A table given a span faults on an entry of a row outside it, so
// that an entry no run writes or clears (the node slots a pile does not
// have) can never be read.
using RowSpan = bool (*)(int64_t row, int32_t& first, int32_t& last);

template <class T, int R>
class Array {
 public:
  Array() = default;
  // A named table, not yet allocated; the name appears in bounds faults.
  constexpr explicit Array(const char* name) : name_(name) {}
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;
  ~Array() { (void)release(); }

  // Allocates zeroed storage; returns 0, 41 (no memory) or 151 (allocated).
  template <class... D>
  int32_t allocate(D... dims) {
    static_assert(sizeof...(D) == R, "wrong number of dimensions");
    if (p_ != nullptr) return status::kAlreadyAllocated;
    const Dim d[R] = {Dim(dims)...};
    int64_t n = 1;
    for (int k = 0; k < R; ++k) {
      lo_[k] = d[k].lo;
      ext_[k] = d[k].hi - d[k].lo + 1;
      if (ext_[k] < 0) ext_[k] = 0;
    }
    // Storage order: first index fastest, except that the leading Rows
    // extents come after the others, the first of them slowest.
    int lead = 0;
    while (lead < R && d[lead].outer) ++lead;
    for (int k = lead; k < R; ++k) {
      stride_[k] = n;
      n *= ext_[k];
    }
    for (int k = lead - 1; k >= 0; --k) {
      if (k == 0 && d[0].own_line) {
        constexpr int64_t kLine = sizeof(T) < 64 ? 64 / static_cast<int64_t>(sizeof(T)) : 1;
        n = (n + kLine - 1) / kLine * kLine;
      }
      stride_[k] = n;
      n *= ext_[k];
    }
    size_ = n;
    if (seam_fires(&TestSeam::alloc_fail)) return status::kNoMemory;
    const size_t count = static_cast<size_t>(n > 0 ? n : 1);
    const size_t bytes = count * sizeof(T);
    const TableMemory* tm = seam().table_memory;
    mapped_ = tm != nullptr && bytes >= tm->min_bytes;
    p_ = static_cast<T*>(mapped_ ? tm->take(bytes) : table_map(bytes));
    if (p_ == nullptr) return status::kNoMemory;
    offset_ = 0;
    for (int k = 0; k < R; ++k) offset_ += static_cast<int64_t>(lo_[k]) * stride_[k];
    return 0;
  }

  // Releases the storage; returns 0, or 153 when nothing was allocated.
  int32_t release() {
    if (p_ == nullptr) return status::kNotAllocated;
    const size_t bytes = static_cast<size_t>(size_ > 0 ? size_ : 1) * sizeof(T);
    // The harness's mappings are set before the first run and kept: a
    // block it gave goes back to it.
    const TableMemory* tm = seam().table_memory;
    if (tm != nullptr && mapped_)
      tm->give(p_, bytes);
    else
      table_unmap(p_, bytes);
    p_ = nullptr;
    size_ = 0;
    span_ = nullptr;
    return 0;
  }

  // Checked builds: rows own only the span of the second subscript that
  // `span` gives (nullptr: every row the whole extent), until the table is
  // released; ignored by other builds.
  void limit_rows(RowSpan span) {
    static_assert(R >= 2, "a row span needs a second subscript");
    span_ = span;
  }

  // Exchanges the storage and shape of two tables of one type (each keeps
  // its name): a table's contents handed to a keeper and back, uncopied.
  void swap_storage(Array& o) {
    std::swap(p_, o.p_);
    std::swap(mapped_, o.mapped_);
    std::swap(span_, o.span_);
    std::swap(size_, o.size_);
    std::swap(offset_, o.offset_);
    std::swap(lo_, o.lo_);
    std::swap(ext_, o.ext_);
    std::swap(stride_, o.stride_);
  }

  bool allocated() const { return p_ != nullptr; }
  const char* name() const { return name_; }
  int64_t size() const { return size_; }
  int32_t lbound(int k) const { return lo_[k - 1]; }
  int32_t ubound(int k) const { return lo_[k - 1] + ext_[k - 1] - 1; }
  T* data() { return p_; }
  const T* data() const { return p_; }

  void fill(const T& v) {
    for (int64_t i = 0; i < size_; ++i) p_[i] = v;
  }
  // The table is to be written through in full (see table_dense).
  void dense_pages() {
    if (p_ != nullptr && !mapped_) table_dense(p_, static_cast<size_t>(size_) * sizeof(T));
  }
  void zero() {
    if (p_ == nullptr) return;
    const size_t bytes = static_cast<size_t>(size_) * sizeof(T);
    const TableMemory* tm = seam().table_memory;
    if (tm != nullptr && mapped_)
      tm->wipe(p_, bytes);
    else
      table_zero(p_, bytes);
  }

  template <class... I>
  T& operator()(I... idx) {
    return p_[at(idx...)];
  }
  template <class... I>
  const T& operator()(I... idx) const {
    return p_[at(idx...)];
  }

 private:
  template <class... I>
  int64_t at(I... idx) const {
    static_assert(sizeof...(I) == R, "wrong number of subscripts");
    const int64_t ix[R] = {static_cast<int64_t>(idx)...};
#ifdef TORVA_BOUNDS_CHECK
    if (p_ == nullptr) array_bounds_fault(name_, "table not allocated", 0, 0, 0, 0);
    for (int k = 0; k < R; ++k)
      if (ix[k] < lo_[k] || ix[k] >= lo_[k] + ext_[k])
        array_bounds_fault(name_, "subscript out of range", k + 1, ix[k], lo_[k], lo_[k] + ext_[k] - 1);
    if constexpr (R >= 2) {
      int32_t first = 0, last = 0;
      if (span_ != nullptr && span_(ix[0], first, last) && (ix[1] < first || ix[1] > last))
        array_bounds_fault(name_, "subscript outside the row's own span", 2, ix[1], first, last);
    }
#endif
    int64_t off = -offset_;
    for (int k = 0; k < R; ++k) off += ix[k] * stride_[k];
    return off;
  }

  const char* name_ = "(unnamed)";
  T* p_ = nullptr;
  bool mapped_ = false;  // from TestSeam::table_memory rather than table_map
  RowSpan span_ = nullptr;  // checked builds: the rows' own spans
  int64_t size_ = 0;
  int64_t offset_ = 0;
  int32_t lo_[R] = {};
  int32_t ext_[R] = {};
  int64_t stride_[R] = {};
};

}  // namespace torva
