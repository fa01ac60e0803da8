// The whole of a file, byte for byte (empty if it cannot be read).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace torva::test {

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace torva::test
