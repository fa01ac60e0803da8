// Lateral solution of one pile in three dimensions: the two lateral
// directions as beam-columns on the same nonlinear p-y springs, solved
// together by Newton's method on the tangent moduli, then the results along
// the pile and the pile-head shears and moments, stored as the pass asks,
// and on request their linearisation about the closed state.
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
// only when the solution closes. KLAT (out, optional, 4 x 5 column-major):
// the derivatives of VHY, VHZ, MHY, MHZ with YT, RY, ZT, RZ and AXN at the
// closed state. ISTAT (in/out): a p-y criterion's code ends the call at
// once. No closure within MAXITP solutions, or a singular system: the
// warning, KFAIL := 1, nothing written or stored. Within a point (LLPWRM)
// a pile starts from its last closed state. Work arrays are the calling
// thread's (WRKSPC); no allocation.
void LLP3D(const int32_t& ip, const double& YT, const double& RY, const double& ZT, const double& RZ,
           const double& AXN, const double& TOR, double& VHY, double& VHZ, double& MHY, double& MHZ,
           int32_t& ISTAT, const double* U, const double* TM, const Array<double, 1>& XA,
           const Array<double, 1>& QA, double* KLAT = nullptr);

// LLPWAL: room for the closed states of NPILES piles (in); ISTAT 41 when
// the memory is not there. Serial code only; a later call with no more
// piles allocates nothing.
void LLPWAL(int32_t npiles, int32_t& ISTAT);

// LLPWRM: the warm starts of the lateral solution. WHAT (in): 1 a new
// point (earlier states are forgotten), 2 new loads along the piles within
// the point (a state is still a start, but is solved again), 0 no warm
// starts (outside a point's solution). Serial code only.
void LLPWRM(int32_t what);

// LLPCNT: pile solves closed so far in the process and the solutions they
// took (out).
void LLPCNT(int64_t& solves, int64_t& passes);

// llp_results: slopes, moments, shears, soil reactions, stresses and moment
// demand over capacity along pile ip (in) from the closed solution in W
// (in/out: the result arrays SY .. DVR are written), and the head shears and
// moments VHY, VHZ, MHY, MHZ (out). No status.
void llp_results(const int32_t& ip, LlpWork& W, double& VHY, double& VHZ, double& MHY, double& MHZ);

}  // namespace torva
