// The numbers of a report line, in order: what a test reads off a table row.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace torva::test {

inline std::vector<double> nums(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

}  // namespace torva::test
