// Per-thread pile work areas.
#include "pile/workspace.h"

#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace torva {
namespace {

std::vector<std::unique_ptr<PileWork>>& areas() {
  static std::vector<std::unique_ptr<PileWork>> a;
  return a;
}

}  // namespace

int32_t PileWork::allocate() {
#define TORVA_PILE_WORK_ALLOCATE(name, T, R, ext, what) \
  if (const int32_t st = name.allocate ext; st != 0) return st;
  TORVA_PILE_WORK(TORVA_PILE_WORK_ALLOCATE)
#undef TORVA_PILE_WORK_ALLOCATE
  return 0;
}

void ALLWRK(int32_t nthreads, int32_t& ISTAT) {
  FREWRK();
  try {
    for (int32_t t = 0; t < (nthreads > 0 ? nthreads : 1); ++t) {
      auto w = std::make_unique<PileWork>();
      if (w->allocate() != 0) throw std::bad_alloc();
      areas().push_back(std::move(w));
    }
  } catch (const std::bad_alloc&) {
    FREWRK();
    ISTAT = status::kNoMemory;
  }
}

void FREWRK() {
  areas().clear();
  areas().shrink_to_fit();
}

int32_t NWRK() { return static_cast<int32_t>(areas().size()); }

PileWork& WRKSPC() {
  const size_t t = static_cast<size_t>(omp_get_thread_num());
  if (t >= areas().size()) {
    std::fprintf(stderr, "torva: no pile work area for thread %zu (%zu allocated)\n", t, areas().size());
    std::abort();
  }
  return *areas()[t];
}

}  // namespace torva
