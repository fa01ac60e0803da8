// Per-thread pile work areas.
#include "pile/workspace.h"

#include "base/thread_slot.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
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

#define TORVA_WORK_ALLOCATE(name, T, R, ext, what) \
  if (const int32_t st = name.allocate ext; st != 0) return st;
int32_t CurveWork::allocate() {
  TORVA_CURVE_WORK(TORVA_WORK_ALLOCATE)
  return 0;
}

int32_t PileWork::allocate() {
  if (const int32_t st = CurveWork::allocate(); st != 0) return st;
  TORVA_PILE_WORK(TORVA_WORK_ALLOCATE)
  return 0;
}
#undef TORVA_WORK_ALLOCATE

void ALLWRK(int32_t nthreads, int32_t& ISTAT) {
  FREWRK();
  WRKFIT(nthreads, ISTAT);
}

namespace {

std::unique_ptr<PileWork> new_area() {
  auto w = std::make_unique<PileWork>();
  // The node cache is formed before it is read: left untouched (not
  // zeroed) until a pile solve uses it.
  w->pyc.reset(new PyNodeCache);
  w->LLP.PYC = w->pyc.get();
  if (w->allocate() != 0) throw std::bad_alloc();
  return w;
}

}  // namespace

void WRKFIT(int32_t nthreads, int32_t& ISTAT) {
  const size_t want = static_cast<size_t>(nthreads > 0 ? nthreads : 1);
  const size_t have = areas().size();
  if (have >= want) return;
  // Each new area is made (its constant parts set, its memory first
  // touched) by the thread of that number in a team of the pass's size.
  std::vector<std::unique_ptr<PileWork>> made(want - have);
  std::atomic<bool> short_of_memory = false;
#pragma omp parallel num_threads(static_cast<int>(want))
  {
    const size_t t = static_cast<size_t>(omp_get_thread_num());
    if (t >= have && t < want) {
      try {
        made[t - have] = new_area();
      } catch (const std::bad_alloc&) {
        short_of_memory = true;
      }
    }
  }
  // Areas are kept in thread order up to the first that could not be made;
  // a team smaller than asked for leaves the rest to this thread.
  for (std::unique_ptr<PileWork>& w : made) {
    if (w == nullptr && !short_of_memory) {
      try {
        w = new_area();
      } catch (const std::bad_alloc&) {
        short_of_memory = true;
      }
    }
    if (w == nullptr) break;
    areas().push_back(std::move(w));
  }
  if (short_of_memory) ISTAT = status::kNoMemory;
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
  bool nested = false;
  const size_t t = THRSLT(nested);
  if (nested) {
    std::fprintf(stderr, "torva: pile work areas serve one level of parallel pile work only\n");
    std::abort();
  }
  if (t >= areas().size()) {
    std::fprintf(stderr, "torva: no pile work area for thread %zu (%zu allocated)\n", t, areas().size());
    std::abort();
  }
  return *areas()[t];
}

CurveWork& CRVWRK() { return WRKSPC(); }

}  // namespace torva
