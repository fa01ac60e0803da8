// Format engine: formatted writes driven by the item lists the reports are
// written in, e.g. "(5X,A,I4,1X,1PG15.8,/)". Items: nX, Iw, Iw.m, Fw.d,
// Ew.d, Ew.dEe, Gw.d, kP scale factor, Aw and A, quoted text ('..' or ".."),
// / (end of record), repeat counts on items and on parenthesised groups,
// reversion to the last top-level group when the values outlast the list,
// and $ (or \) at the end to leave the line open for the field writers.
// One call is one write: the line under construction on the unit is
// continued, each / ends it, and the end of the list ends it unless $ is given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace torva::fio {

// One value of a write list.
class Arg {
 public:
  enum class Kind { kInt, kReal, kText };
  Arg(int v) : kind_(Kind::kInt), i_(v) {}                 // NOLINT
  Arg(long v) : kind_(Kind::kInt), i_(v) {}                // NOLINT
  Arg(long long v) : kind_(Kind::kInt), i_(v) {}           // NOLINT
  Arg(double v) : kind_(Kind::kReal), r_(v) {}             // NOLINT
  Arg(std::string_view s) : kind_(Kind::kText), s_(s) {}   // NOLINT
  Arg(const char* s) : kind_(Kind::kText), s_(s) {}        // NOLINT
  Arg(const std::string& s) : kind_(Kind::kText), s_(s) {} // NOLINT
  Kind kind() const { return kind_; }
  long long i() const { return i_; }
  double r() const { return r_; }
  std::string_view s() const { return s_; }

 private:
  Kind kind_;
  long long i_ = 0;
  double r_ = 0.0;
  std::string_view s_;
};

using Args = std::initializer_list<Arg>;

// One formatted write on a text unit.
void write_fmt(int32_t unit, std::string_view format, Args args = {});

// The same write into a string: each record ends with '\n', an open line has none.
std::string format_text(std::string_view format, Args args = {});

// The same two writes for a list whose length is known only at run time
// (an array of values under a repeated group, say).
void write_fmt_list(int32_t unit, std::string_view format, std::span<const Arg> args);
std::string format_text_list(std::string_view format, std::span<const Arg> args);

// Free-form record: one blank, then the items separated by blanks; texts are
// written unchanged, numbers in a form that reads back to the same value.
// With no items the record is an empty line.
void write_free(int32_t unit, Args items = {});

}  // namespace torva::fio
