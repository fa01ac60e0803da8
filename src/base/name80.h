// An 80-character name (titles, case and section names) held in a table,
// blank-padded like the fixed-form records it is read from.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace torva {

inline constexpr size_t kNameWidth = 80;

struct Name80 {
  char c[kNameWidth];
  std::string_view view() const { return std::string_view(c, kNameWidth); }
  // Copied, cut or blank-padded to 80 characters.
  void set(std::string_view s) {
    const size_t n = s.size() < kNameWidth ? s.size() : kNameWidth;
    if (n > 0) std::memcpy(c, s.data(), n);
    std::memset(c + n, ' ', kNameWidth - n);
  }
  static Name80 blank() {
    Name80 b;
    b.set({});
    return b;
  }
};

}  // namespace torva
