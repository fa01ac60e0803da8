// The threads OpenMP offers the process (what OMP_NUM_THREADS set at its
// start) for one scope, put back when it ends: a test of the thread rule
// sets the offer it assumes rather than inherit the user's shell, where one
// thread is a common setting on a shared machine.
#pragma once

#include <omp.h>

namespace torva::test {

class OmpOffer {
 public:
  explicit OmpOffer(int threads) : saved_(omp_get_max_threads()) { omp_set_num_threads(threads); }
  ~OmpOffer() { omp_set_num_threads(saved_); }
  OmpOffer(const OmpOffer&) = delete;
  OmpOffer& operator=(const OmpOffer&) = delete;

 private:
  int saved_;
};

}  // namespace torva::test
