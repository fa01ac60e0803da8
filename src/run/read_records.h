// Item names with their subscripts, for the messages of a bad input file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
