// Fixtures of the input-section tests: the run tables for a whole suite,
// and a piece of input text on unit 15 with a runtime file on unit 10.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fio/units.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "temp_path.h"

namespace torva::test {

namespace fs = std::filesystem;

// The run tables (the pile-group rows and lists live there) for the whole
// suite: allocating them is the slow part of a case.
class RunTablesSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
    ALLWRK(1, st);  // the serial thread's pile work area, as a run has
    ASSERT_EQ(st, 0);
  }
  static void TearDownTestSuite() {
    int32_t st = 0;
    FREWRK();
    FRERUN(st);
  }
};

// The input text on unit 15 and a runtime file on unit 10, in a throw-away
// folder; the pile and curve tables cleared.
class InputText {
 public:
  explicit InputText(const std::string& text) {
    dir_ = fs::temp_directory_path() / ("torva_in_" + test_tag() + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "in.dat", std::ios::binary) << text;
    EXPECT_TRUE(fio::open_unit(kUnitInput, (dir_ / "in.dat").string(), fio::Mode::kRead));
    EXPECT_TRUE(fio::open_unit(kUnitRuntime, (dir_ / "run.txt").string(), fio::Mode::kWrite));
    clear_pile_tables();
    clear_curve_tables();
    INPERR.clear();
  }
  ~InputText() {
    fio::close_unit(kUnitInput);
    fio::close_unit(kUnitRuntime);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;
  // The next line of the input: what the reader left unread.
  static std::string next() {
    std::string l;
    return fio::read_record(kUnitInput, l) ? l : "<EOF>";
  }
  std::string runtime() const {
    fio::close_unit(kUnitRuntime);
    std::ifstream in(dir_ / "run.txt");
    std::string all, l;
    while (std::getline(in, l)) all += l + "\n";
    return all;
  }

 private:
  fs::path dir_;
};

}  // namespace torva::test
