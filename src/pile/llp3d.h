// Lateral solution of one pile in three dimensions: the two lateral
// directions as beam-columns on the same nonlinear p-y springs, solved
// together by Newton's method on the tangent moduli, then the results along
// the pile and the pile-head shears and moments, stored as the pass asks,
// and on request their linearisation about the closed state. The setup of
// the loads and the Newton iteration serve the plane as well (one lateral
// direction, signed deflections).
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

struct LlpWork;

// LLP3D: pile ip; head deflections YT, ZT and rotation arguments RY (minus
// the head rotation about z) and RZ (the rotation about y); head axial force
// AXN and torque TOR; U(6) head displacements in pile axes, TM (6 x 6,
// column-major) pile to global axes, XA, QA axial movement and force at the
// slots (all in). VHY, VHZ, MHY, MHZ (out): head shears and moments, written
// only when the solution closes. KLAT (out, optional, 4 x 6 column-major):
// the derivatives of VHY, VHZ, MHY, MHZ with YT, RY, ZT, RZ, AXN, the
// pile's p-multiplier PFAC and its y-multiplier YFAC at the closed state.
// DQA (in, optional): for a pile whose axial force varies along it (QA),
// the change of QA at the slots per unit of whatever moves it, AXN's at
// the head (slot 4); without it QA moves one for one with AXN. ISTAT
// (in/out): a p-y criterion's code ends the call at once. No closure within MAXITP solutions, or a singular system: the
// warning, KFAIL := 1, nothing written or stored. Within a point (LLPWRM)
// a pile starts from its last closed state. Work arrays are the calling
// thread's (WRKSPC); no allocation.
void LLP3D(const int32_t& ip, const double& YT, const double& RY, const double& ZT, const double& RZ,
           const double& AXN, const double& TOR, double& VHY, double& VHZ, double& MHY, double& MHZ,
           int32_t& ISTAT, const double* U, const double* TM, const Array<double, 1>& XA,
           const Array<double, 1>& QA, double* KLAT = nullptr, const Array<double, 1>* DQA = nullptr);

// LLPWAL: room for the closed states of NPILES piles (in); ISTAT 41 when
// the memory is not there. Serial code only; a later call with no more
// piles allocates nothing.
void LLPWAL(int32_t npiles, int32_t& ISTAT);

// LLPWRM: the warm starts of the lateral solution. WHAT (in): 1 a new
// point (earlier states are forgotten), 2 new loads along the piles within
// the point (a state is still a start, but is solved again), 0 no warm
// starts (outside a point's solution). Serial code only.
void LLPWRM(int32_t what);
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

// LLPCNT: pile solves closed so far in the process and the solutions they
// took (out).
void LLPCNT(int64_t& solves, int64_t& passes);

// llp_start: starts the lateral work W (out) of pile ip for nd (in) lateral
// directions: 2 in space (y and z on the resultant deflection), 1 in the
// plane (y, signed): deflections, rigidities, loads, moduli, soil movements
// and hinge markers zeroed, XA and QA (in: axial movement and force at the
// slots) copied. False (the no-closure warning, KFAIL 1) when the pile has
// more increments than the slots hold, or none.
bool llp_start(const int32_t& ip, LlpWork& W, int32_t nd, const Array<double, 1>& XA,
               const Array<double, 1>& QA);

// llp_loads: the soil movements SMY/SMZ and their copies for the curves
// SMYB/SMZB, and the distributed loads DLY/DLZ (= WY/WZ), of pile ip at
// its nodes in the current case, for the directions of W (in/out). True
// when the pile has a soil movement (a profile, or a table of the case).
bool llp_loads(const int32_t& ip, LlpWork& W);

// llp_iterate: solves the lateral equations of pile ip set up in W (in/out:
// loads and soil movements from llp_loads, first moduli ES, axial force at
// the slots QA) by Newton's method on the tangent moduli, starting from
// the solution on the first moduli (or the pile's warm state); it forms
// the rigidities along the axis and the axial force itself. INPUTS (5):
// head deflection and rotation argument of each direction (a fixed head has
// slope minus the argument) and the axial force. MOVEMENT: the pile has a
// soil movement. TANGENTS: also the slopes of the springs and rigidities at
// the closed state. True when closed: W holds the deflections with the
// springs, rigidities and equation loads that belong to them. False on no
// closure within MAXITP solutions or a singular system (warning, KFAIL 1)
// or when a p-y criterion set ISTAT (in/out).
bool llp_iterate(const int32_t& ip, LlpWork& W, const double* inputs, bool movement, bool tangents,
                 int32_t& ISTAT);

// llp_tangent: the linearisation of the closed lateral equations of pile ip
// (n increments of length h) in W about its state: one factorisation, then
// the changes of the head shears and moments per unit head deflection and
// rotation argument of each direction and per unit axial force AXN,
// p-multiplier and y-multiplier. KLAT (out, 4 x 7, column-major): rows Vhy,
// Vhz, Mhy, Mhz; columns yt, ry, zt, rz, N, PFAC, YFAC; in the plane (one
// direction) the z rows and columns are zero. MOVEMENT, DQA (in) as for
// llp_iterate and LLP3D. False when the system is singular (the no-closure
// warning, KFAIL 1).
bool llp_tangent(const int32_t& ip, const int32_t& n, const double& h, bool movement, const double& AXN,
                 LlpWork& W, double* KLAT, const Array<double, 1>* DQA);

// llp_springs: secant moduli ES of pile ip at the deflections in W (in/out);
// false when a p-y criterion set ISTAT (in/out).
bool llp_springs(const int32_t& ip, LlpWork& W, int32_t& ISTAT);

// llp_head: head shear V and moment M (out) of direction dir (in, 0: y,
// 1: z) of the closed solution in W of a pile of n increments of length h.
void llp_head(const LlpWork& W, const int32_t& n, const double& h, const int32_t& dir, double& V, double& M);

// llp_results: slopes, moments, shears, soil reactions, stresses and moment
// demand over capacity along pile ip (in) from the closed solution in W
// (in/out: the result arrays SY .. DVR are written), and the head shears and
// moments VHY, VHZ, MHY, MHZ (out). No status.
void llp_results(const int32_t& ip, LlpWork& W, double& VHY, double& VHZ, double& MHY, double& MHZ);

}  // namespace torva
