// The pass side of a pile's lateral solve: the run's words handed to the
// solution, the per-pile warm-start slots kept from pass to pass within a
// point, and what the pass does with a pile's result: the count of the
// solves, the warning queued in the pile's own lines (which reach the files
// in pile order), the failure word raised through its setter, and the
// storing of a closed solution.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "pile/llp3d.h"

namespace torva {

// LLPCTL: C (out) := the run's words the lateral solution reads.
void LLPCTL(LlpControl& C);

// llp_warm: the warm-start slot of pile ip (out) in the current point: none
// outside a point or beyond the slots; stores no state in a perturbed pass.
LlpWarm llp_warm(const int32_t& ip);

// llp_begin: C (out) the run's words, WARM (out) the warm-start slot of
// pile ip (in), and the soil-movement profile projected onto the pile
// (DSPROJ, its own rows), before its lateral solve.
void llp_begin(const int32_t& ip, LlpControl& C, LlpWarm& WARM);

// llp_finish: what the pass does with pile ip's result R (in) under the
// words C (in): the solve counted, the no-closure warning queued (results
// and runtime files, or the runtime file alone during a cap-stiffness
// estimation or a pushover point) and the code 1 kept for KFAIL (PILFL),
// a criterion's code into ISTAT (in/out). True when R closed.
bool llp_finish(const int32_t& ip, const LlpControl& C, const LlpResult& R, int32_t& ISTAT);

// llp_pile3d: one pile's lateral solve in space as a pass makes it: pile
// ip; head deflections YT, ZT and rotation arguments RY, RZ, head axial
// force AXN and torque TOR; U(6) head displacements in pile axes, TM (6 x
// 6, column-major) pile to global axes, XA, QA (all in) as for LLP3D.
// VHY, VHZ, MHY, MHZ (out): head shears and moments, written only when the
// solution closes; KLAT, DQA as for LLP3D. The closed solve is stored as
// the pass asks (KTIMER 1: the output, 2: the estimates); otherwise as
// llp_finish. Within a point (LLPWRM) a pile starts from its last closed
// state.
void llp_pile3d(const int32_t& ip, const double& YT, const double& RY, const double& ZT, const double& RZ,
                const double& AXN, const double& TOR, double& VHY, double& VHZ, double& MHY, double& MHZ,
                int32_t& ISTAT, const double* U, const double* TM, const Array<double, 1>& XA,
                const Array<double, 1>& QA, double* KLAT = nullptr, const Array<double, 1>* DQA = nullptr);

// LLPALG: the loads along pile IP (in) in the current case, as the tables
// stand (the distributed loads, the soil movements of the pile's own table
// and of the profile), for ND (in) lateral directions (2 in space, 1 in the
// plane): for each node i = 1..n + 1, Q(4 (i - 1) + 1..4) (out) the forces
// on its length (half an increment at the head and at the tip) in the
// pile's y and z, first of the distributed load, then the push of the
// moving soil on the pile where it stood (the curves' resistance at the
// movement, along it). Returns n + 1, or 0 when the pile has no layout.
// The calling thread's work area (WRKSPC) is used; no file is written (a
// curve's message is its solves'). No status.
int32_t LLPALG(const int32_t& ip, int32_t nd, double* Q);

// LLPWAL: room for the closed states of NPILES piles (in); ISTAT 41 when
// the memory is not there. Serial code only; a later call with no more
// piles allocates nothing.
void LLPWAL(int32_t npiles, int32_t& ISTAT);

// LLPWRM: the warm starts of the lateral solution. WHAT (in): 1 a new
// point (earlier states are forgotten), 2 new loads along the piles within
// the point (a state is still a start, but is solved again), 0 no warm
// starts (outside a point's solution). Serial code only.
void LLPWRM(int32_t what);

// LLPKEP: keeps the piles' closed states of a point as those of the cap's
// accepted state (the states now are those of a converged step). Serial
// code only; no status.
void LLPKEP();
// LLPRST: restores the states LLPKEP kept over those a failed attempt left,
// so that a pass at the accepted displacement starts from the piles' states
// of that displacement. Serial code only; no status.
void LLPRST();
// Warm starts on for the life of the object (one point of a road), off
// when it ends on any path.
struct LlpWarmPoint {
  LlpWarmPoint() { LLPWRM(1); }
  ~LlpWarmPoint() { LLPWRM(0); }
  LlpWarmPoint(const LlpWarmPoint&) = delete;
  LlpWarmPoint& operator=(const LlpWarmPoint&) = delete;
};

// LLPPRT: ON (in) true while the passes are made at perturbed head
// displacements (differences for a stiffness): their solves start warm but
// store no state, so that every unperturbed solve starts from the last
// unperturbed one, whatever the order of the passes. Serial code only.
void LLPPRT(bool on);
// Perturbed passes for the life of the object.
struct LlpPerturbed {
  LlpPerturbed() { LLPPRT(true); }
  ~LlpPerturbed() { LLPPRT(false); }
  LlpPerturbed(const LlpPerturbed&) = delete;
  LlpPerturbed& operator=(const LlpPerturbed&) = delete;
};

#ifdef TORVA_TEST_SEAM
// Counts for the tests and benchmarks (their engine alone keeps them).
// LLPCNT: pile solves closed so far in the process and the solutions they
// took (out).
void LLPCNT(int64_t& solves, int64_t& passes);
// States (springs, rigidities and residual) the lateral pile solves have
// formed so far in the process, closed or not: the measure of their work.
int64_t llp_states();
#endif

}  // namespace torva
