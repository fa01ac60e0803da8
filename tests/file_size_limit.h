// A file that can grow only to a given size while the guard lives: the
// process's file size limit lowered (the signal it raises ignored, so that a
// write beyond it returns short or fails instead of ending the process),
// both put back at its end. Writes that cross the limit are cut where it
// lies, as on a disk that fills in the middle of a write.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace torva::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
    rlimit l = old_;
    l.rlim_cur = bytes;
    if (old_.rlim_max != RLIM_INFINITY && bytes > old_.rlim_max) return;
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    set_ = ::setrlimit(RLIMIT_FSIZE, &l) == 0;
  }
  ~FileSizeLimit() {
    if (set_) ::setrlimit(RLIMIT_FSIZE, &old_);
    if (old_handler_ != SIG_ERR) ::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // False when the limit could not be set (the test is then skipped).
  bool set() const { return set_; }

 private:
  rlimit old_{};
  sighandler_t old_handler_ = SIG_ERR;
  bool set_ = false;
};

}  // namespace torva::test
