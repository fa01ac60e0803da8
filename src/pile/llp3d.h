// Lateral solution of one pile in three dimensions: the two lateral
// directions as beam-columns on the same nonlinear p-y springs, solved
// together by Newton's method on the tangent moduli, then the results along
// the pile and the pile-head shears and moments, and on request their
// linearisation about the closed state. The solve reads the run's words
// from a record and the pile's warm start from its slot, and returns its
// outcome; the pass stores, warns and fails (lateral_pass.h). The setup of
// the loads and the Newton iteration serve the plane as well (one lateral
// direction, signed deflections).
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

struct LlpWork;

// The run's words the lateral solution reads, read-only to it: filled from
// the run (LLPCTL) by the pass side of each pile's solve.
struct LlpControl {
  int32_t MAXITP = 0;   // solutions allowed to one pile solve
  double TOLPIL = 0.0;  // closure tolerance on the deflections
  int32_t KMPHI = 0;    // moment-curvature data in use (> 0)
  int32_t KEIPRV = 0;   // rigidities follow the deflections (0, 1)
  int32_t KAXVAR = 0;   // axial force varies along the pile (1)
  int32_t NSMPT = 0;    // points of the soil-movement profile
  int32_t NLAYER = 0;   // soil layers
  double RFBEND = 0.0;  // resistance factor of the bending capacity
  double FORCE1 = 0.0;  // one pound in the run's force unit
  int32_t KTIMER = 0;   // pass kind: 0 solution, 1 output, 2 estimation
  int32_t ICAPOP = 0;   // cap-stiffness estimation under way (> 0)
  int32_t IPUSH = 0;    // pushover point under way (> 0)
};

// Warm-start record of one pile, in the pass's per-pile slots: the
// deflections of its last closed state (YZ, 2 x kLlpSlots), what they were
// closed for and when (TAG), and the state's linearisation (RATES, kRates
// x 2 x kLlpSlots: changes of the deflections per unit of each head input).
// A tag sits in a cache line of its own: the threads of a pass store the
// tags of neighbouring piles side by side.
struct alignas(64) LlpWarmTag {
  double inputs[5] = {};  // yt, ry, zt, rz, N
  int64_t point = 0, loads = 0;
  int32_t nincs = 0;
  bool rates = false;  // the state's linearisation is kept beside it
};
inline constexpr int32_t kLlpRates = 5;
struct LlpWarm {
  LlpWarmTag* tag = nullptr;  // nullptr: no warm start (outside a point)
  double* yz = nullptr;
  float* rates = nullptr;
  int64_t point = 0, loads = 0;  // the current point and loads within it
  bool keep = false;             // the solve stores its closed state (an unperturbed pass)
};

// What a pile's lateral solve returns: its outcome, the warning it raises
// (for the pass to queue), the status a p-y criterion set, the solutions it
// took, and the head shears and moments (written only when it closed).
enum class LlpOutcome { kClosed, kNoClosure, kStatus };
struct LlpResult {
  LlpOutcome outcome = LlpOutcome::kClosed;
  bool no_closure = false;  // the no-closure warning is due
  int32_t status = 0;       // a p-y criterion's code
  int32_t solves = 0;       // 1 when the iteration closed (counted whatever follows)
  int64_t passes = 0;       // solutions the closed iteration took
  int64_t states = 0;       // states the iteration formed, closed or not
  bool heads = false;       // VHY .. MHZ hold the closed solution's head forces
  double VHY = 0.0, VHZ = 0.0, MHY = 0.0, MHZ = 0.0;
  bool closed() const { return outcome == LlpOutcome::kClosed; }
};

// LLP3D: the lateral solution of pile ip in space. C (in) the run's words;
// W (in-out) the calling thread's work; WARM (in-out) the pile's warm-start
// slot; IN(5) (in) head deflections and rotation arguments yt, ry (minus the
// head rotation about z), zt, rz (the rotation about y) and the head axial
// force N; XA, QA (in) axial movement and force at the slots. R (out): on
// closure the head shears and moments, W the closed state and its results
// along the pile (llp_results); no closure within MAXITP solutions, a
// singular system or too many increments: kNoClosure with the warning due;
// a p-y criterion's code: kStatus. KLAT (out, optional, 4 x 7
// column-major): the linearisation as llp_tangent gives it. DQA (in,
// optional): for a pile whose axial force varies along it (QA), the change
// of QA at the slots per unit of whatever moves it, N's at the head (slot
// 4); without it QA moves one for one with N. No allocation, no file, no
// shared word written.
void LLP3D(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double* IN,
           const Array<double, 1>& XA, const Array<double, 1>& QA, LlpResult& R, double* KLAT = nullptr,
           const Array<double, 1>* DQA = nullptr);

// llp_start: starts the lateral work W (out) of pile ip for nd (in) lateral
// directions: 2 in space (y and z on the resultant deflection), 1 in the
// plane (y, signed): deflections, rigidities, loads, moduli, soil movements
// and hinge markers zeroed, XA and QA (in: axial movement and force at the
// slots) copied. False (R (out): no closure) when the pile has more
// increments than the slots hold, or none.
bool llp_start(const int32_t& ip, LlpWork& W, int32_t nd, const Array<double, 1>& XA,
               const Array<double, 1>& QA, LlpResult& R);

// llp_loads: the soil movements SMY/SMZ and their copies for the curves
// SMYB/SMZB, and the distributed loads DLY/DLZ (= WY/WZ), of pile ip at
// its nodes in the current case (the profile projected onto the pile
// before the solve, llp_begin), for the directions of W (in/out). True
// when the pile has a soil movement (a profile, or a table of the case:
// C.NSMPT, in).
bool llp_loads(const int32_t& ip, const LlpControl& C, LlpWork& W);

// llp_iterate: solves the lateral equations of pile ip set up in W (in/out:
// loads and soil movements from llp_loads, first moduli ES, axial force at
// the slots QA) by Newton's method on the tangent moduli, starting from
// the solution on the first moduli (or the pile's warm state WARM, in-out:
// the closed state is stored there when it asks); it forms
// the rigidities along the axis and the axial force itself. INPUTS (5):
// head deflection and rotation argument of each direction (a fixed head has
// slope minus the argument) and the axial force. MOVEMENT: the pile has a
// soil movement. TANGENTS: also the slopes of the springs and rigidities at
// the closed state. True when closed: W holds the deflections with the
// springs, rigidities and equation loads that belong to them; R (out) the
// solutions taken. False on no closure within C.MAXITP solutions or a
// singular system (R: no closure) or when a p-y criterion set a code (R:
// status).
bool llp_iterate(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double* inputs,
                 bool movement, bool tangents, LlpResult& R);

// llp_tangent: the linearisation of the closed lateral equations of pile ip
// (n increments of length h) in W about its state: one factorisation, then
// the changes of the head shears and moments per unit head deflection and
// rotation argument of each direction and per unit axial force AXN,
// p-multiplier and y-multiplier. KLAT (out, 4 x 7, column-major): rows Vhy,
// Vhz, Mhy, Mhz; columns yt, ry, zt, rz, N, PFAC, YFAC; in the plane (one
// direction) the z rows and columns are zero. MOVEMENT, DQA (in) as for
// llp_iterate and LLP3D; the changes of the deflections per unit head
// input are kept in WARM (in-out) when it stores states. False when the
// system is singular (LR, out: no closure).
bool llp_tangent(const int32_t& ip, const LlpControl& C, LlpWarm& WARM, const int32_t& n, const double& h,
                 bool movement, const double& AXN, LlpWork& W, double* KLAT, const Array<double, 1>* DQA,
                 LlpResult& LR);

// llp_springs: secant moduli ES of pile ip at the deflections in W (in/out);
// false when a p-y criterion set ISTAT (in/out).
bool llp_springs(const int32_t& ip, LlpWork& W, int32_t& ISTAT);

// llp_head: head shear V and moment M (out) of direction dir (in, 0: y,
// 1: z) of the closed solution in W of a pile of n increments of length h.
void llp_head(const LlpWork& W, const int32_t& n, const double& h, const int32_t& dir, double& V, double& M);

// llp_results: slopes, moments, shears, soil reactions, stresses and moment
// demand over capacity along pile ip (in) from the closed solution in W
// (in/out: the result arrays SY .. DVR are written), and the head shears and
// moments VHY, VHZ, MHY, MHZ (out); C.RFBEND (in) divides the capacities.
// No status.
void llp_results(const int32_t& ip, const LlpControl& C, LlpWork& W, double& VHY, double& VHZ, double& MHY,
                 double& MHZ);

}  // namespace torva
