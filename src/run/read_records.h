// Small helpers shared by the section readers of the title, options, pile
// cap and load sections: one list-directed record per call, and item names
// with their subscripts for the messages of a bad file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fio/listread.h"
#include "run/input_section.h"
#include "run/run.h"

namespace torva::rd {

// Reads one record of the input data file: items(r) requests its items in
// order; what names the record in the message when it cannot be read.
template <class F>
bool record(InputSection& s, std::string_view what, F&& items) {
  fio::ListRead r(kUnitInput);
  items(r);
  return s.done(r, what);
}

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
