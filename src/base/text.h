// Small text helpers for fixed-length records.
#pragma once

#include <string_view>

namespace torva {

// The text without its trailing blanks (empty when all blank).
inline std::string_view trim_right(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

}  // namespace torva
