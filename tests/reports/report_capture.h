// Report units of a test opened on temporary files, and their text read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fio/units.h"
#include "run/labels.h"
#include "run/tables_options.h"
#include "temp_path.h"

namespace torva::test {

class ReportCapture {
 public:
  explicit ReportCapture(std::initializer_list<int32_t> units) {
    for (int32_t u : units) {
      const std::string p = temp_path("unit" + std::to_string(u) + ".txt");
      paths_[u] = p;
      EXPECT_TRUE(fio::open_unit(u, p, fio::Mode::kWrite));
    }
  }
  ~ReportCapture() {
    for (auto& [u, p] : paths_) {
      fio::close_unit(u);
      std::remove(p.c_str());
    }
  }
  // The whole text written on unit u so far (the unit is closed).
  std::string text(int32_t u) {
    fio::close_unit(u);
    std::ifstream in(paths_.at(u));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> lines(int32_t u) {
    std::vector<std::string> out;
    std::istringstream in(text(u));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

 private:
  std::map<int32_t, std::string> paths_;
};

// Unit system of a test: 1 US (kips with kkips = 1), 2 SI; labels for ndim.
inline void set_units(int32_t iunits, int32_t kkips, int32_t ndim) {
  IUNITS = iunits;
  KKIPS = kkips;
  NDIMEN = ndim;
  SETUNITS(iunits == 2 ? -1 : 1, kkips);
  SETLAB(ndim, iunits == 2 ? -1 : 1, kkips);
}

}  // namespace torva::test
