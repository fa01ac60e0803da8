// A shell command run as a user runs the runner: in its own process, its
// standard output and standard error caught together, with its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace torva::test {

struct Result {
  int status;       // the exit status; -1 when the command did not exit
  std::string out;  // standard output and standard error
};

inline Result shell(const std::string& cmd) {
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

}  // namespace torva::test
