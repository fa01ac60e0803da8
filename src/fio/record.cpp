// Record guard: one record written whole under the locks of its units.
#include "fio/record.h"

#include <cstdio>
#include <cstdlib>

#include "fio/units.h"

namespace torva::fio {

RecordGuard::RecordGuard(std::initializer_list<int32_t> units) {
  for (const int32_t u : units) {
    bool seen = false;
    for (size_t k = 0; k < n_; ++k) seen = seen || units_[k] == u;
    if (seen) continue;
    if (n_ == kMaxUnits) {
      std::fprintf(stderr, "torva: unit %d: a record guard holds at most %zu units\n",
                   static_cast<int>(u), kMaxUnits);
      std::abort();
    }
    // Kept in ascending order: every guard takes its locks in unit order.
    size_t k = n_++;
    for (; k > 0 && units_[k - 1] > u; --k) units_[k] = units_[k - 1];
    units_[k] = u;
  }
  // A thread of a deferring pass writes its own lines: nothing to lock.
  locked_ = !deferring();
  if (locked_)
    for (size_t k = 0; k < n_; ++k) unit_lock(units_[k]).lock();
}

RecordGuard::~RecordGuard() {
  for (size_t k = n_; k-- > 0;) {
    end_open_line(units_[k]);
    if (locked_) unit_lock(units_[k]).unlock();
  }
}

void RecordGuard::check(int32_t unit) const {
#ifdef TORVA_BOUNDS_CHECK
  for (size_t k = 0; k < n_; ++k)
    if (units_[k] == unit) return;
  std::fprintf(stderr, "torva: unit %d: written through a record guard that does not hold it\n",
               static_cast<int>(unit));
  std::abort();
#else
  (void)unit;
#endif
}

void RecordGuard::fmt(int32_t unit, std::string_view format, Args args) const {
  check(unit);
  write_fmt(unit, format, args);
}

void RecordGuard::free(int32_t unit, Args items) const {
  check(unit);
  write_free(unit, items);
}

void RecordGuard::text(int32_t unit, std::string_view s) const {
  check(unit);
  put(unit, s);
}

void RecordGuard::end_line(int32_t unit) const {
  check(unit);
  fio::end_line(unit);
}

}  // namespace torva::fio
