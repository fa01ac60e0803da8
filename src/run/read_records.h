// Item names with their subscripts, for the messages of a bad input file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fio/listread.h"
#include "run/input_section.h"
#include "run/run.h"

namespace torva::rd {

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
