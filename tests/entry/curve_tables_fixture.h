// Fixture of the echo-step tests: the run tables, the input tables cleared
// as a read leaves them, and the echo (32), plot output (17) and runtime (10)
// files open in a throw-away folder, with the generated axial curve file
// named there.
#pragma once

#include <gtest/gtest.h>

#include "run/input_fixture.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fio/units.h"
#include "run/labels.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva::test {

namespace fs = std::filesystem;

class EchoStep : public RunTablesSuite {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("torva_echo_" + test_tag() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(fio::open_unit(kUnitEcho, path("echo.txt"), fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitPlot, path("plot.txt"), fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, path("run.txt"), fio::Mode::kWrite));
    FAXGEN = path("axgen.txt");
    clear_pile_tables();
    clear_curve_tables();
    INPERR.clear();
    IUNITS = 1;
    KKIPS = 0;
    SETUNITS(1, 0);
  }
  void TearDown() override {
    for (int32_t u : {kUnitEcho, kUnitPlot, kUnitRuntime, kUnitAxialGen, kUnitMphiListing}) fio::close_unit(u);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The lines of a file (its unit closed first when it is one of the fixture's).
  std::vector<std::string> lines(const std::string& name, int32_t unit = 0) {
    if (unit != 0) fio::close_unit(unit);
    std::ifstream in(path(name));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  std::vector<std::string> echo() { return lines("echo.txt", kUnitEcho); }

  fs::path dir_;
};

// Index of the first line equal to text at or after from, or -1.
inline int find_line(const std::vector<std::string>& v, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < v.size(); ++i)
    if (v[i] == text) return static_cast<int>(i);
  return -1;
}

// text blank-padded to n characters (an A32 field of a shorter name).
inline std::string pad(const std::string& text, size_t n) {
  std::string s = text;
  s.resize(n, ' ');
  return s;
}

// Compares a block of expected lines with the lines starting at first, line by line.
inline void expect_block(const std::vector<std::string>& got, size_t first, const std::vector<std::string>& want) {
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_LT(first + i, got.size()) << "missing line " << i << ": " << want[i];
    EXPECT_EQ(got[first + i], want[i]) << "line " << i;
  }
}

}  // namespace torva::test
