// Per-thread pile work areas.
#include "pile/workspace.h"

#include "base/thread_slot.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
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

#ifdef TORVA_POISON_WORK
namespace {

constexpr double kPoisonReal = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kPoisonInt = 0x3fffffff;

template <class T>
constexpr T poison_of() {
  if constexpr (std::is_floating_point_v<T>)
    return kPoisonReal;
  else
    return kPoisonInt;
}

template <class T, int32_t N>
void poison(FixedVec<T, N>& v) {
  v.fill(poison_of<T>());
}
template <class T, size_t N>
void poison(std::array<T, N>& v) {
  v.fill(poison_of<T>());
}
template <class T, int R>
void poison(Array<T, R>& a) {
  if (a.allocated()) a.fill(poison_of<T>());
}
void poison(LlpRows& r) {
  poison(r.A);
  poison(r.B);
  poison(r.C);
}
void poison(BandMatrix& b) {
  for (auto& col : b.ab) poison(col);
  poison(b.ipiv);
  poison(b.cmax);
  poison(b.rs);
  poison(b.low);
  poison(b.last);
  poison(b.dinv);
  b.n = b.top = kPoisonInt;
  b.clean = 0;  // the fill-in rows too
}
// Bytes of all ones: a NaN in every real, -1 in every integer, a pointer
// that faults.
template <class T>
void poison_bytes(T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&v), 0xff, sizeof v);
}

}  // namespace

#define TORVA_WORK_POISON(name, T, R, ext, what) poison(w.name);
void WRKPOI() {
  PileWork& w = WRKSPC();
  TORVA_CURVE_WORK(TORVA_WORK_POISON)
  TORVA_PILE_WORK(TORVA_WORK_POISON)
  LlpWork& L = w.LLP;
  for (SlotReal* a : {&L.Y, &L.Z, &L.YP, &L.ZP, &L.EIZ, &L.EIY, &L.EIZN, &L.EIYN, &L.QY, &L.QZ, &L.ES, &L.WY,
                      &L.WZ, &L.DLY, &L.DLZ, &L.ESD, &L.ESK, &L.EITZ, &L.EITY, &L.EIZ0, &L.EIY0, &L.EINZ, &L.EINY,
                      &L.SCR, &L.ES0, &L.ESI, &L.YC, &L.ZC, &L.YS, &L.ZS, &L.GAL, &L.GES, &L.GRH, &L.SY, &L.SZ,
                      &L.MY, &L.MZ, &L.VY, &L.VZ, &L.PYR, &L.PZR, &L.SIG, &L.DMR, &L.DVR})
    poison(*a);
  for (SlotReal& a : L.RCOL) poison(a);
  for (LlpRows* r : {&L.ROWY, &L.ROWZ, &L.ROWD}) poison(*r);
  for (SlotInt* a : {&L.HNGY, &L.HNGZ, &L.HNGS, &L.GRD}) poison(*a);
  for (NodeReal* a : {&L.SMY, &L.SMZ, &L.TMA, &L.TMB, &L.XA, &L.QA}) poison(*a);
  for (PyBuf* a : {&L.RHO, &L.ESN, &L.SMYB, &L.SMZB, &L.GPY, &L.PPY, &L.RHOP, &L.ESP, &L.SMPB, &L.PPYB, &L.YST})
    poison(*a);
  poison(L.JAC);
  poison(L.RES);
  poison(L.DX);
  // The direction count is set by each solve before anything reads it.
  L.ND = kPoisonInt;
  // The node cache: entries and layer runs unreadable; the cache itself
  // empty, as a solve's BEGIN leaves it.
  PyNodeCache& c = *w.pyc;
  for (py::CacheEntry& e : c.entry) poison_bytes(e);
  for (py::LayerRun& r : c.layer) {
    poison_bytes(r);
    r.stamp = 0;
  }
  c.ip = 0;
  c.filled = 0;
  c.above = -1;
  ++c.stamp;
  // The kept axial curves: none kept, their room unreadable.
  AxialCache& a = w.AXC;
  a.begin(0);
  poison_bytes(a.qwq);
  poison_bytes(a.qww);
  poison_bytes(a.elements);
}
#undef TORVA_WORK_POISON
#endif

}  // namespace torva
