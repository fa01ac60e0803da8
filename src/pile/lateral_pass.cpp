// The pass side of a pile's lateral solve: the run's words handed to the
// solution, the per-pile warm-start slots, and what the pass does with a
// pile's result (the count of the solves, the warning, the failure word,
// the storing of a closed solution).
#include "pile/lateral_pass.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include "state/current_case.h"
#include "pile/soil_profile.h"
#include "pile/bending_stiffness.h"
#include "base/status.h"
#include "input/soil.h"
#include "curves/pile_warnings.h"
#include "pile/result_storage.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// The per-pile slots of the warm starts: kept from pass to pass within a
// point, each pile's written only by its own solve.
struct WarmSlots {
  // 2 x kLlpSlots per pile, read only under a tag that says the pile's
  // solve wrote them: left uncleared, so each pile's pages are first
  // touched by the thread that solves it, not by the serial code.
  std::unique_ptr<double[]> yz;
  // kLlpRates x 2 x kLlpSlots per pile, under the same rule. Single
  // precision: they only place a start.
  std::unique_ptr<float[]> rates;
  std::vector<LlpWarmTag> tag;
  // The states of the last converged step of the point (LLPKEP), in the
  // same layout: a pile's copied only when its own solve wrote it.
  std::unique_ptr<double[]> kept_yz;
  std::unique_ptr<float[]> kept_rates;
  std::vector<LlpWarmTag> kept_tag;
  int64_t point = 0;  // current point; 0: no warm starts
  int64_t loads = 0;  // current loads of the point
  bool on = false;
  // Passes at perturbed cap displacements: they start from the warm states
  // but leave them as the unperturbed solution closed them.
  bool perturbed = false;
};
WarmSlots g_slots;

#ifdef TORVA_TEST_SEAM
// Pile solves closed and the solutions they took, for the figures of the
// iteration (read by LLPCNT), and the states every solve formed (read by
// llp_states): kept by the tests' and benchmarks' engine only, where no
// user's pass pays for the shared counts.
std::atomic<int64_t> g_llp_solves{0}, g_llp_passes{0}, g_llp_states{0};
#endif

}  // namespace

void LLPCTL(LlpControl& C) {
  C.MAXITP = MAXITP;
  C.TOLPIL = TOLPIL;
  C.KMPHI = KMPHI;
  C.KEIPRV = KEIPRV;
  C.KAXVAR = KAXVAR;
  C.NSMPT = NSMPT;
  C.NLAYER = NLAYER;
  C.RFBEND = RFBEND;
  C.FORCE1 = USFORC(1.0);
  C.KTIMER = KTIMER;
  C.ICAPOP = ICAPOP;
  C.IPUSH = IPUSH;
}

LlpWarm llp_warm(const int32_t& ip) {
  LlpWarm w;
  if (!g_slots.on || ip < 1 || static_cast<size_t>(ip) > g_slots.tag.size()) return w;
  const size_t i = static_cast<size_t>(ip - 1);
  w.tag = &g_slots.tag[i];
  w.yz = &g_slots.yz[2 * kLlpSlots * i];
  w.rates = &g_slots.rates[static_cast<size_t>(kLlpRates * 2 * kLlpSlots) * i];
  w.point = g_slots.point;
  w.loads = g_slots.loads;
  w.keep = !g_slots.perturbed;
  return w;
}

void llp_begin(const int32_t& ip, LlpControl& C, LlpWarm& WARM) {
  LLPCTL(C);
  WARM = llp_warm(ip);
  // The soil-movement profile projected onto the pile's axes (its own rows).
  if (C.NSMPT > 0) DSPROJ(ip);
}

bool llp_finish(const int32_t& ip, const LlpControl& C, const LlpResult& R, int32_t& ISTAT) {
#ifdef TORVA_TEST_SEAM
  if (R.passes > 0) g_llp_passes += R.passes;
  g_llp_solves += R.solves;
  g_llp_states += R.states;
#endif
  if (R.no_closure) {
    // Written whole into the pile's own lines, which reach the files in
    // pile order after the pass. A pass at a perturbed state (a look the
    // iteration takes aside) says nothing of a state it takes: its failure
    // word alone tells the look.
    constexpr const char* kFmt =
        "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,'PILE GROUP',I5)";
    if (!g_slots.perturbed) {
      if (C.ICAPOP <= 0 && C.IPUSH <= 0)
        PILWRN({kUnitResults, kUnitRuntime}, kFmt, {C.MAXITP, ip});
      else
        PILWRN({kUnitRuntime}, kFmt, {C.MAXITP, ip});
    }
    PILFL(ip, status::kLateralNoClosure);
  }
  if (R.status != 0) ISTAT = R.status;
  return R.closed();
}

void llp_pile3d(const int32_t& ip, const double& YT, const double& RY, const double& ZT, const double& RZ,
                const double& AXN, const double& TOR, double& VHY, double& VHZ, double& MHY, double& MHZ,
                int32_t& ISTAT, const double* U, const double* TM, const Array<double, 1>& XA,
                const Array<double, 1>& QA, double* KLAT, const Array<double, 1>* DQA) {
  LlpControl C;
  LlpWarm warm;
  llp_begin(ip, C, warm);
  PileWork& K = WRKSPC();
  // The output pass starts this point's storage afresh for the pile.
  if (C.KTIMER == 1) KSTORD(ip) = 0;
  const double in[5] = {YT, RY, ZT, RZ, AXN};
  LlpResult R;
  LLP3D(ip, C, K.LLP, warm, in, XA, QA, R, KLAT, DQA);
  if (R.heads) {
    VHY = R.VHY;
    VHZ = R.VHZ;
    MHY = R.MHY;
    MHZ = R.MHZ;
  }
  if (!llp_finish(ip, C, R, ISTAT)) return;
  if (C.KTIMER == 0) return;
  if (C.KTIMER == 2) {
    llp_store_estimates(ip, K.LLP, AXN, TOR, U);
    return;
  }
  // The state printed: the sets whose curves it passes beyond their points.
  if (C.KMPHI > 0) MPHMRK(ip, AXN, K.LLP.Y, &K.LLP.Z);
  llp_store_output(ip, K.LLP, AXN, TOR, VHY, VHZ, MHY, MHZ, U, TM, K.PKTAB);
}

void LLPWAL(int32_t npiles, int32_t& ISTAT) {
  const size_t n = static_cast<size_t>(std::max(npiles, 0));
  if (n <= g_slots.tag.size()) return;
  try {
    g_slots.yz.reset(new double[2 * kLlpSlots * n]);
    g_slots.rates.reset(new float[kLlpRates * 2 * kLlpSlots * n]);
    g_slots.tag.assign(n, LlpWarmTag{});
    g_slots.kept_yz.reset(new double[2 * kLlpSlots * n]);
    g_slots.kept_rates.reset(new float[kLlpRates * 2 * kLlpSlots * n]);
    g_slots.kept_tag.assign(n, LlpWarmTag{});
  } catch (const std::bad_alloc&) {
    ISTAT = status::kNoMemory;
  }
}

#ifdef TORVA_TEST_SEAM
void LLPCNT(int64_t& solves, int64_t& passes) {
  solves = g_llp_solves.load();
  passes = g_llp_passes.load();
}

int64_t llp_states() { return g_llp_states.load(); }
#endif

void LLPPRT(bool on) { g_slots.perturbed = on; }

void LLPWRM(int32_t what) {
  if (what == 0) {
    g_slots.on = false;
    return;
  }
  g_slots.on = true;
  if (what == 1) ++g_slots.point;
  ++g_slots.loads;
}

namespace {

// The warm states of the tags FROM_TAG with their deflections FROM_YZ and
// rates FROM_R copied over TO_*: a slot no solve of this point wrote is
// never read, and is not copied either.
void copy_states(std::vector<LlpWarmTag>& to_tag, double* to_yz, float* to_r,
                 const std::vector<LlpWarmTag>& from_tag, const double* from_yz, const float* from_r) {
  const size_t n = g_slots.tag.size();
  const size_t ny = 2 * kLlpSlots, nr = static_cast<size_t>(kLlpRates) * ny;
  for (size_t i = 0; i < n; ++i) {
    to_tag[i] = from_tag[i];
    if (from_tag[i].point != g_slots.point) continue;
    std::copy_n(from_yz + ny * i, ny, to_yz + ny * i);
    std::copy_n(from_r + nr * i, nr, to_r + nr * i);
  }
}

}  // namespace

void LLPKEP() {
  WarmSlots& w = g_slots;
  copy_states(w.kept_tag, w.kept_yz.get(), w.kept_rates.get(), w.tag, w.yz.get(), w.rates.get());
}

void LLPRST() {
  WarmSlots& w = g_slots;
  copy_states(w.tag, w.yz.get(), w.rates.get(), w.kept_tag, w.kept_yz.get(), w.kept_rates.get());
}

}  // namespace torva
