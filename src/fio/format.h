// Format engine: formatted writes driven by the item lists the reports are
// written in, e.g. "(5X,A,I4,1X,1PG15.8,/)". Items: nX, Iw, Iw.m, Fw.d,
// Ew.d, Ew.dEe, Gw.d, kP scale factor, Aw and A, quoted text ('..' or ".."),
// / (end of record), repeat counts on items and on parenthesised groups,
// reversion to the last top-level group when the values outlast the list,
// and $ (or \) at the end to leave the line open for the field writers.
// One call is one write: the line under construction on the unit is
// continued, each / ends it, and the end of the list ends it unless $ is given.
// The same item lists read records back (read_fmt, below).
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

// Formatted input: the write notation read back. Iw (Iw.m) into int32_t;
// Fw.d, Ew.d (Ew.dEe), Gw.d into double; Aw into std::string (A without a
// width takes the rest of the record); nX skips columns; / goes to the next
// record; kP scales a real field that has no exponent by 10^-k; repeat
// counts, groups and reversion (a new record) as for writes. Blanks in a
// numeric field are ignored and an all-blank field reads as 0; a real field
// without a point has d implied decimals; an exponent may be written as
// E+03, D+03, E3, +03 or -100. One call reads one record, more with / or
// reversion, starting with the next record of the unit.
class Target {
 public:
  enum class Kind { kInt, kReal, kText };
  Target(int32_t* p) : kind_(Kind::kInt), i_(p) {}        // NOLINT
  Target(double* p) : kind_(Kind::kReal), r_(p) {}        // NOLINT
  Target(std::string* p) : kind_(Kind::kText), s_(p) {}   // NOLINT
  Kind kind() const { return kind_; }
  int32_t* i() const { return i_; }
  double* r() const { return r_; }
  std::string* s() const { return s_; }

 private:
  Kind kind_;
  int32_t* i_ = nullptr;
  double* r_ = nullptr;
  std::string* s_ = nullptr;
};

using Targets = std::initializer_list<Target>;

// Outcome of a read. Unless it is kOk no target has been changed.
enum class ReadStatus {
  kOk,
  kEnd,    // no record left (end of file, read error, unit not open for reading)
  kShort,  // a field runs past the end of its record
  kBad,    // a field that is not a number of its kind, or out of range
};

ReadStatus read_fmt(int32_t unit, std::string_view format, Targets targets);
ReadStatus read_fmt_list(int32_t unit, std::string_view format, std::span<const Target> targets);

// The same reads from text whose records end with '\n' (the last may end
// without); the records consumed are taken off the front of text.
ReadStatus read_fmt_text(std::string_view& text, std::string_view format, Targets targets);
ReadStatus read_fmt_text_list(std::string_view& text, std::string_view format,
                              std::span<const Target> targets);

}  // namespace torva::fio
