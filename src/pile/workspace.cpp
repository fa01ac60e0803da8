// Per-thread pile work areas.
#include "pile/workspace.h"

#include <omp.h>

#include <algorithm>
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

int32_t NWRKMX() {
  // The thread-count rule never asks for more threads than processors; a
  // region that sets no count runs with the runtime's default.
  const int32_t n = std::max(omp_get_num_procs(), omp_get_max_threads());
  return n > 0 ? n : 1;
}

PileWork& WRKSPC() {
  // The thread's number in the outermost team of more than one thread: a
  // region nested inside a pile pass runs on a team of one and keeps the
  // area of the thread that started it. Outside any region: area 1.
  size_t t = 0;
  bool found = false;
  for (int l = 1; l <= omp_get_level(); ++l) {
    if (omp_get_team_size(l) <= 1) continue;
    if (found) {
      std::fprintf(stderr, "torva: pile work areas serve one level of parallel pile work only\n");
      std::abort();
    }
    t = static_cast<size_t>(omp_get_ancestor_thread_num(l));
    found = true;
  }
  if (t >= areas().size()) {
    std::fprintf(stderr, "torva: no pile work area for thread %zu (%zu allocated)\n", t, areas().size());
    std::abort();
  }
  return *areas()[t];
}

}  // namespace torva
