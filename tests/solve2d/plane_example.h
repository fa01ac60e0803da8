// The bundled plane example's input, and an edit of it that must find what
// it replaces.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace torva::test {

inline std::string example2d() {
  std::ifstream in(std::string(TORVA_SOURCE_DIR) + "/examples/group2d/group2d.inp");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// text with the first occurrence of from replaced by to.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t k = text.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) text.replace(k, from.size(), to);
  return text;
}

}  // namespace torva::test
