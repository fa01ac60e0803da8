// The failure word and its setters, and the words that the pile passes
// share (state/pile_pass_words.h).
#include "state/pile_pass_words.h"

#include <vector>

#include "base/status.h"

namespace torva {

namespace {

// KFAIL and its pile are packed into one 64-bit word so that the pair is
// updated by a single compare-and-swap: high 32 bits the failure key, low 32
// bits the code. A larger key is the more serious failure.
std::atomic<uint64_t> g_failure{0};

// A lateral solution that does not close, or user p-y curves that end above
// the tip, end the attempt; an axial non-convergence does not.
int32_t rank_of(int32_t code) {
  return (code == status::kLateralNoClosure || code == status::kUserPyTooShort) ? 2 : 1;
}

// Key: rank first, then the lower pile wins (pile index inverted).
uint32_t key_of(int32_t ip, int32_t code) {
  const uint32_t inv = 0x00FFFFFFu - (static_cast<uint32_t>(ip) & 0x00FFFFFFu);
  return (static_cast<uint32_t>(rank_of(code)) << 24) | inv;
}

// The per-pile failure slots of the open pass (pile_fail_begin): each
// written only by its own pile's analysis.
struct PassFailures {
  std::vector<int32_t> code;
  int32_t first = 0;
  bool open = false;  // a pass is running
};
PassFailures g_pass;

}  // namespace

std::atomic<int32_t> KFAIL{0};
int32_t KPYCAP = 0;
double CPPASK = 0.0;
int32_t KPRWRN = 0;
std::atomic<int32_t> NFBEAR{0};
std::atomic<int32_t> NFPULL{0};
std::atomic<int32_t> NFTORS{0};
std::atomic<int32_t> NSLACK{0};

// Publish the held failure's code in KFAIL. g_failure only ever grows, so a
// thread that stored a stale code sees the change on its re-check and stores
// again: once all callers have returned, KFAIL is the held code.
static void publish() {
  for (;;) {
    const uint64_t have = g_failure.load(std::memory_order_acquire);
    KFAIL.store(static_cast<int32_t>(have & 0xFFFFFFFFu), std::memory_order_release);
    if (g_failure.load(std::memory_order_acquire) == have) return;
  }
}

void SETKFL(int32_t ip, int32_t code) {
  if (code == 0) return;
  const uint64_t want = (static_cast<uint64_t>(key_of(ip, code)) << 32) |
                        static_cast<uint32_t>(code);
  uint64_t have = g_failure.load(std::memory_order_relaxed);
  while ((have >> 32) < (want >> 32) &&
         !g_failure.compare_exchange_weak(have, want, std::memory_order_acq_rel)) {
  }
  publish();
}

void CLRKFL() {
  g_failure.store(0, std::memory_order_relaxed);
  KFAIL.store(0, std::memory_order_relaxed);
}

void PILFL(int32_t ip, int32_t code) {
  if (code == 0) return;
  const int64_t i = static_cast<int64_t>(ip) - g_pass.first;
  if (!g_pass.open || i < 0 || i >= static_cast<int64_t>(g_pass.code.size())) {
    SETKFL(ip, code);
    return;
  }
  int32_t& slot = g_pass.code[static_cast<size_t>(i)];
  if (slot == 0 || rank_of(code) > rank_of(slot)) slot = code;
}

void pile_fail_begin(int32_t first, int32_t last) {
  g_pass.open = true;
  g_pass.first = first;
  g_pass.code.assign(static_cast<size_t>(last >= first ? last - first + 1 : 0), 0);
}

void pile_fail_merge() {
  g_pass.open = false;
  for (size_t i = 0; i < g_pass.code.size(); ++i)
    SETKFL(g_pass.first + static_cast<int32_t>(i), g_pass.code[i]);
  g_pass.code.clear();
}

bool in_pile_pass() { return g_pass.open; }

int32_t KFLPIL() {
  const uint64_t have = g_failure.load(std::memory_order_acquire);
  if (have == 0) return 0;
  return static_cast<int32_t>(0x00FFFFFFu - ((have >> 32) & 0x00FFFFFFu));
}

}  // namespace torva
