// Item names with their subscripts, for the messages of a bad input file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "fio/listread.h"
#include "run/input_section.h"
#include "run/run.h"

namespace torva::rd {

// A value for a message to DIGITS significant figures.
inline std::string with_digits(double v, int digits) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  return buf;
}

// A value for a message: six digits, or as many more as it needs to read
// back as itself (1200.000001 is not "1200"; a depth typed 4.571999999 is
// not "4.572"), so that two values that differ never print equal.
inline std::string as_typed(double v) {
  std::string s;
  for (int digits = 6; digits <= 17; ++digits) {
    s = with_digits(v, digits);
    if (std::strtod(s.c_str(), nullptr) == v) break;
  }
  return s;
}

// The number of items of a line that holds plain integers only (sign and
// digits, no repeat count), 0 when it holds anything else: the shape by
// which a line reads as the first record of a load case, a pile group or a
// soil layer. With any_number, the number of items of a line of numbers
// (repeat counts count as one).
inline int32_t integers_only(std::string_view line, bool any_number = false) {
  std::string_view items;
  if (!fio::numbers_only(line, items)) return 0;
  int32_t n = 0;
  bool in_item = false;
  for (const char c : items) {
    const bool sep = c == ' ' || c == ',' || c == '\t';
    if (!sep && !in_item) ++n;
    in_item = !sep;
    if (!any_number && !sep && !(c == '-' || c == '+' || (c >= '0' && c <= '9'))) return 0;
  }
  return n;
}

// Whether a line reads as a record of n values that are not counts: n
// numbers, not all plain integers (a point of a curve or a profile).
inline bool reads_as_values(std::string_view line, int32_t n) {
  return integers_only(line, true) == n && integers_only(line) != n;
}

// Whether a line holds one number that is not a plain integer: a value of
// a list of single values, never a count.
inline bool one_real(std::string_view line) { return integers_only(line, true) == 1 && integers_only(line) == 0; }

// "THE <things> WRITTEN MAY NOT MATCH <count> = n": the first words of the
// hint of a count that does not match the records written.
inline std::string count_slip(std::string_view things, std::string_view count, int32_t n) {
  return "THE " + std::string(things) + " WRITTEN MAY NOT MATCH " + std::string(count) + " = " + std::to_string(n);
}

// A count slip leaves the records of one list read as those of its
// neighbour, and the read fails on a line of another kind. More announced
// than written: a record of the list meets the header of a later section,
// or, in the section the file ends with, the end of the file (the hint of
// that fault, "" when it is neither). `what` names the thing being read,
// `count` and `n` the count.
inline std::string more_than_written(std::string_view things, std::string_view count, int32_t n, std::string_view what,
                                     std::string_view section, const fio::ReadFault& f, std::string_view line) {
  const std::string where = count_slip(things, count, n) + ": LINE " + std::to_string(f.line) + ", WHERE " +
                            std::string(what) + " GOES ON, ";
  if (f.kind == fio::ReadFault::Kind::kEndOfFile)
    return InputSection::is_last_section(section) ? where + "IS PAST THE END OF THE FILE" : "";
  const std::string next = InputSection::header_after(line, section);
  if (next.empty()) return "";
  return where + "READS AS THE HEADER OF " + next;
}
// Fewer announced than written: the next section's header line holds one
// more record of the list. `as` names that record ("THE START OF A PILE
// GROUP (10 INTEGERS)"); reads_as tells it from the header line and the
// line after it (see InputSection::on_next_header_data).
inline void on_fewer_than_written(std::string things, std::string count, int32_t n, std::string last, std::string as,
                                  std::function<bool(std::string_view head, std::string_view after)> reads_as) {
  InputSection::on_next_header_data([=](std::string_view head, std::string_view after) -> std::string {
    if (!reads_as(head, after)) return "";
    return count_slip(things, count, n) + ": THE LINE AFTER THE LAST " + last + " IT ANNOUNCES READS AS " + as;
  });
}

// "WHAT i" (e.g. "PILE GROUP 3") for messages.
inline std::string nth(std::string_view what, int32_t i) { return std::string(what) + " " + std::to_string(i); }

// "NAME(i)", "NAME(i,j)" and "NAME(i,a..b)" for messages.
inline std::string at(std::string_view name, int32_t i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}
inline std::string at(std::string_view name, int32_t i, int32_t j) {
  return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}
inline std::string span(std::string_view name, int32_t i, int32_t a, int32_t b) {
  return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(a) + ".." +
         std::to_string(b) + ")";
}

}  // namespace torva::rd
