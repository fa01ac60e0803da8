// One record written from code that may run inside a parallel region (a
// warning of several lines, to one or more files): the guard takes the
// locks of its units in unit order (so two guards never deadlock), offers
// the writers, and on scope exit ends a line left open on any of its units
// and releases the locks. On a thread of a deferring pass (units.h), whose
// lines are its own, it takes no lock. The field writers (WRREAL, WRINT, ...) may be used
// on its units while it lives.
//   fio::RecordGuard rec({kUnitResults, kUnitRuntime});
//   rec.fmt(kUnitResults, "(5X,A,E10.3)", {"X =", x});
//   rec.free(kUnitRuntime, {x, limit});
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "fio/format.h"

namespace torva::fio {

class RecordGuard {
 public:
  explicit RecordGuard(std::initializer_list<int32_t> units);
  ~RecordGuard();
  RecordGuard(const RecordGuard&) = delete;
  RecordGuard& operator=(const RecordGuard&) = delete;

  // write_fmt, write_free, put and end_line on one of the guard's units.
  void fmt(int32_t unit, std::string_view format, Args args = {}) const;
  void free(int32_t unit, Args items = {}) const;
  void text(int32_t unit, std::string_view s) const;
  void end_line(int32_t unit) const;

  // Most units one record writes to (a warning goes to two or three files).
  static constexpr size_t kMaxUnits = 4;

 private:
  void check(int32_t unit) const;
  int32_t units_[kMaxUnits] = {};
  size_t n_ = 0;
  bool locked_ = false;
};

}  // namespace torva::fio
