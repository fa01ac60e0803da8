// The step loop of the three-dimensional solution of a point: the Newton
// decision of one iteration, and the seams through which tests watch the
// steps and take the point where the completion would.
#pragma once

#include <cstdint>

#include "solve3d/point3d.h"

namespace torva {

// Measures of one Newton iteration and the control words that judge them.
struct NewtonTest {
  int32_t k = 1;      // iteration within the step attempt, from 1
  int32_t ksoil = 0;  // 1 when any pile carries a soil movement
  double IncDsp = 0.0, TotDsp = 0.0, MaxDsp = 0.0;  // translation part of DDV, UDV, max of DDV
  double IncRot = 0.0, TotRot = 0.0, MaxRot = 0.0;  // rotation part likewise
  double TOLCAP = 0.0, TOLDSP = 0.0, TOLROT = 0.0;
  int32_t KALTOL = 0, MAXITF = 0;
};

// NWTITR: completes t (in-out, its six measures set) for iteration k with
// the soil-movement flag ksoil (in) and the run's tolerances, and writes the
// iteration's lines on the runtime file (both the space and the plane
// solutions).
void NWTITR(int32_t k, int32_t ksoil, NewtonTest& t);

// Outcomes of CNVDEC.
inline constexpr int32_t kNewtonNext = 0;       // iterate again
inline constexpr int32_t kNewtonConverged = 1;  // the step has converged
inline constexpr int32_t kNewtonExhausted = 2;  // the attempt is over

// CNVDEC: the decision after iteration t.k (in). The first iteration, and
// the first eleven under soil movement, are never judged; a part closes on
// its relative error, on tiny absolute sizes, from iteration 41 on small
// ones, and with KALTOL = 1 on the largest component. A non-finite measure
// never closes. Pure; no status.
int32_t CNVDEC(const NewtonTest& t);

// Test seams (nullptr: none). The step hook sees every step attempt as it
// ends: its number, its target fraction, 1 when it converged, the number
// of its last iteration and the fraction TLAST reached after it. The point
// hook, when set, takes the point in place of CMPLT3.
using StepHook = void (*)(int32_t step, double target, int32_t converged, int32_t iters,
                          double TLAST);
using PointHook = void (*)(const CapPoint& P);
void ANLSEAM(StepHook step, PointHook point);

}  // namespace torva
