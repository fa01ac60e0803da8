// The engine's test controls (TestSeam) for one scope: set through ->, put
// back as they were when the scope ends, so that no test leaks a processor
// count, a double or a countdown into the next.
#pragma once

#include "base/test_seam.h"

namespace torva::test {

class SeamScope {
 public:
  SeamScope() : saved_(g_test_seam) {}
  ~SeamScope() { g_test_seam = saved_; }
  SeamScope(const SeamScope&) = delete;
  SeamScope& operator=(const SeamScope&) = delete;
  TestSeam* operator->() const { return &g_test_seam; }

 private:
  TestSeam saved_;
};

}  // namespace torva::test
