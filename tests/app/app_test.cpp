// The command-line runner and the library's exported interface, driven as a
// user drives them: as separate processes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run/run_dir.h"
#include "temp_path.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out;  // standard output and standard error
};

Result shell(const std::string& cmd) {
  Result r{-1, ""};
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = torva::test::temp_path("app");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string app(const std::string& args) const {
    return std::string(TORVA_APP_PATH) + " " + args;
  }
  fs::path dir_;
};

TEST_F(Runner, InitThenRunCompletes) {
  std::ofstream(dir_ / "bridge.inp") << torva::test::kEmptyInput;
  const Result init = shell(app("init " + dir_.string() + " bridge.inp"));
  ASSERT_EQ(init.status, 0) << init.out;
  std::ifstream names(dir_ / "Names.dat");
  std::string line;
  int n = 0;
  std::string rec[29];
  while (std::getline(names, line) && n < 29) rec[n++] = line;
  ASSERT_EQ(n, 28);
  EXPECT_EQ(rec[4], "bridge.inp");
  EXPECT_EQ(rec[9], "bridge.run");  // runtime file
  EXPECT_EQ(rec[17], "bridge.stp");  // stop-request file

  // An existing Names.dat is never overwritten.
  const Result again = shell(app("init " + dir_.string() + " other.inp"));
  EXPECT_NE(again.status, 0);
  std::ifstream check(dir_ / "Names.dat");
  std::getline(check, line);
  for (int k = 0; k < 4; ++k) std::getline(check, line);
  EXPECT_EQ(line, "bridge.inp");

  const Result run = shell(app(dir_.string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("    ANALYSIS COMPLETED"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir_ / "bridge.run"));
}

TEST_F(Runner, FailuresExitNonZeroWithAReason) {
  const Result missing = shell(app(dir_.string()));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.out.find("Names.dat"), std::string::npos) << missing.out;

  // Input data file named but absent: the engine ends the run with an input error.
  std::ofstream(dir_ / "x.inp") << torva::test::kEmptyInput;
  ASSERT_EQ(shell(app("init " + dir_.string() + " x.inp")).status, 0);
  fs::remove(dir_ / "x.inp");
  const Result noinput = shell(app(dir_.string()));
  EXPECT_NE(noinput.status, 0);
  EXPECT_NE(noinput.out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << noinput.out;

  // A stop request waiting before the run starts.
  std::ofstream(dir_ / "x.inp") << torva::test::kEmptyInput;
  std::ofstream(dir_ / "x.stp") << "1\n";
  const Result stopped = shell(app(dir_.string()));
  EXPECT_NE(stopped.status, 0);
  EXPECT_NE(stopped.out.find("STOPPED"), std::string::npos) << stopped.out;

  // A results file that cannot be written: status 38, the runner's error exit.
  fs::remove(dir_ / "x.stp");
  {
    std::ifstream in(dir_ / "Names.dat");
    std::string names, l;
    for (int k = 1; std::getline(in, l); ++k) names += (k == 7 ? std::string("/dev/full") : l) + "\n";
    in.close();
    std::ofstream(dir_ / "Names.dat") << names;
  }
  const Result full = shell(app(dir_.string()));
  EXPECT_EQ(full.status, 5) << full.out;
  EXPECT_NE(full.out.find("ERROR ON A RUN FILE"), std::string::npos) << full.out;

  const Result help = shell(app("--help"));
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("torva init RUN_DIR INPUT_FILE"), std::string::npos);
  EXPECT_NE(shell(app("")).status, 0);
}

TEST(Library, ExportsOnlyTheEntryPoint) {
  const Result nm = shell(std::string("nm -D --defined-only ") + TORVA_LIBRARY_PATH);
  ASSERT_EQ(nm.status, 0) << nm.out;
  std::istringstream in(nm.out);
  std::string line;
  int symbols = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ++symbols;
    EXPECT_NE(line.find(" ITORVA"), std::string::npos) << line;
  }
  EXPECT_EQ(symbols, 1);
}

}  // namespace
