// A temporary file path of the running test: ctest runs tests as parallel
// processes, so two tests must never share a file name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace torva::test {

inline std::string temp_path(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = info ? std::string(info->test_suite_name()) + "_" + info->name() : "suite";
  for (char& c : tag)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "torva_" + tag + "_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace torva::test
