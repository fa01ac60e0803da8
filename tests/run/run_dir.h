// A throw-away run folder: Names.dat naming every file of the set inside the
// folder, an input data file, and the working directory moved into it for
// the life of the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_path.h"

namespace torva::test {

namespace fs = std::filesystem;

// File names of Names.dat records 5 to 28, in record order.
inline const std::vector<std::string>& set_files() {
  static const std::vector<std::string> files = {
      "run.inp", "run.ech", "run.out", "run.sum", "run.plt", "run.run", "run.cst", "run.ou2",
      "run.prg", "run.tzt", "run.ck1", "run.ck2", "run.scr", "run.stp", "run.eqk", "run.m24",
      "run.w25", "run.itr", "run.tzc", "run.gph", "run.lcn", "run.lcs", "run.mph", "run.axg"};
  return files;
}

// The smallest complete input data file: every section that is always read,
// with nothing in it.
inline const char* const kEmptyInput =
    "EMPTY RUN\n"
    "NO PILES\n"
    "OPTIONS\n"
    "1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "PILE CAP\n"
    "0 0 0 0 0 0\n"
    "LOAD CASES\n"
    "0 0 0 0 0\n"
    "LOAD COMBINATIONS\n"
    "0 0 0 0 0\n"
    "DISTRIBUTED LOAD SETS\n"
    "0\n"
    "SOIL MOVEMENT SETS\n"
    "0\n"
    "PILE GROUPS\n"
    "0\n"
    "PILE PROPERTIES\n"
    "0\n"
    "CROSS SECTIONS\n"
    "0\n"
    "SOIL LAYERS\n"
    "0\n"
    "AXIAL CURVE PILE GROUPS\n"
    "0\n"
    "TORSION CURVE PILE GROUPS\n"
    "0\n"
    "MOMENT-CURVATURE SETS\n"
    "0\n";

// A small three-dimensional group in soft clay under a lateral and a
// vertical load at the cap: the records before the pile-group count, and
// those after the pile-group rows.
inline const char* const kSmallGroupHead =
    "SMALL GROUP\nTHREAD TESTS\nOPTIONS\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "PILE CAP\n0 0 0 0 0 0\n"
    "LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.01\nLATERAL LOAD\n"
    "1 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n"
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "1\n100000.0 20000.0 0.0 10000.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n"
    "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\nPILE GROUPS\n";
inline const char* const kSmallGroupTail =
    "PILE PROPERTIES\n1\n1 1\n50 40.0 1\n0.0 40.0 1\n"
    "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE'\n24.0 23.0 0 0 0 0 0 0\n"
    "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0\n0 0 0.5 0 0 0\n'NONE'\n"
    "SOIL LAYERS\n1\n1 1\n0.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n"
    "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n"
    "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";

class RunDir {
 public:
  explicit RunDir(const std::string& input = kEmptyInput) {
    dir_ = fs::temp_directory_path() / ("torva_" + test_tag() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
    write("run.inp", input);
  }
  ~RunDir() {
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Names.dat with the standard records; `records` cuts it short.
  void write_names(int records = 28) const {
    std::vector<std::string> rec = {"VER 1.0", "unused two", "unused three", "unused four"};
    for (const std::string& f : set_files()) rec.push_back(f);
    std::string text;
    for (int r = 0; r < records && r < static_cast<int>(rec.size()); ++r) text += rec[r] + "\n";
    write("Names.dat", text);
  }

  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> lines(const std::string& name) {
    std::ifstream in(name);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
  }
  // Every file in the folder except Names.dat and the input.
  std::vector<std::string> outputs() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n != "Names.dat" && n != "run.inp") out.push_back(n);
    }
    return out;
  }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
  fs::path old_;
};

}  // namespace torva::test
