// Temporary files of the running test, in a folder of its own that is
// removed, with everything in it, when the test ends: a test run leaves the
// system's temporary folder as it found it. ctest runs tests as parallel
// processes, so the folder's name holds the test's name and the process id.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace torva::test {

// The running test's name as one path component ("suite" outside a test).
inline std::string test_tag() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = info ? std::string(info->test_suite_name()) + "_" + info->name() : "suite";
  for (char& c : tag)
    if (c == '/') c = '_';
  return tag;
}

namespace detail {

// Folders made by temp_dir: those of a test go when it ends, the others
// (made outside a test, by a suite's set-up) when the program ends.
class TempFolders : public ::testing::EmptyTestEventListener {
 public:
  static TempFolders& get() {
    static TempFolders* const folders = [] {
      auto* f = new TempFolders;  // owned by gtest's listener list
      ::testing::UnitTest::GetInstance()->listeners().Append(f);
      return f;
    }();
    return *folders;
  }
  void add(const std::string& dir, bool in_test) {
    std::lock_guard<std::mutex> hold(m_);
    (in_test ? test_ : other_).push_back(dir);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { clear(test_); }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    clear(test_);
    clear(other_);
  }

 private:
  void clear(std::vector<std::string>& dirs) {
    std::lock_guard<std::mutex> hold(m_);
    std::error_code ec;
    for (const std::string& d : dirs) std::filesystem::remove_all(d, ec);
    dirs.clear();
  }
  std::mutex m_;
  std::vector<std::string> test_, other_;
};

// Registered as the program starts, so that it sees the first test's end.
inline TempFolders& kTempFolders = TempFolders::get();

}  // namespace detail

// The process whose test owns the folder. The child of a death test that
// runs the test afresh (the threadsafe style) is a process of its own that
// dies without ending the test: its files go into its parent's folder,
// which the parent removes.
inline long test_pid() {
  return GTEST_FLAG_GET(internal_run_death_test).empty() ? ::getpid() : ::getppid();
}

// The running test's temporary folder (created when missing; removed when
// the test ends).
inline std::string temp_dir() {
  const std::string dir = ::testing::TempDir() + "torva_" + test_tag() + "_" + std::to_string(test_pid());
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    detail::TempFolders::get().add(dir, ::testing::UnitTest::GetInstance()->current_test_info() != nullptr);
  }
  return dir;
}

// A file path in the running test's temporary folder.
inline std::string temp_path(const std::string& name) { return temp_dir() + "/" + name; }

}  // namespace torva::test
