// Load stepping of one point, shared by the solutions in space and in the
// plane and the plate model of the cap: the fraction of the load each step targets, the halving of a step
// that fails, the clamp of the last step to the full load, and the warnings
// of a step that fails for good or meets a singular group stiffness. The
// Newton iterations inside a step belong to each solution.
#pragma once

#include <cstdint>

namespace torva {

// State of the step loop of one point.
struct LoadSteps {
  double TEND = 1.0;   // the full load (the plate steps from TINI to TEND)
  double TCUR = 0.0;   // fraction of the full load targeted by the current step
  double DTCUR = 0.0;  // current step size
  double TLAST = 0.0;  // fraction reached by the last converged step
  int32_t step = 0;    // number of the current step; a retried step keeps it
  int32_t outcome = 0; // 1 the last attempt converged, -1 it failed, 0 none ran
  bool clamped = false;  // the current target was cut back to the full load
  bool retry = false;    // the next attempt retries the step that failed
  bool over = false;     // no step remains
};

// LSBEGN: S (out) the loop before its first step for the first step DTINC
// and the smallest step DTMNLD (in), from the load TINI (in) reached to
// the full load TEND (in). Controls of 0 or less (refused with the input)
// leave no step to run. No status.
void LSBEGN(LoadSteps& S, const double& DTINC, const double& DTMNLD, double TINI = 0.0,
            double TEND = 1.0);

// LSMORE: true while a step remains (TCUR <= TEND).
bool LSMORE(const LoadSteps& S);

// LSNEXT: S (in-out) numbers the attempt about to run: the next step, or
// the same number for a retry.
void LSNEXT(LoadSteps& S);

// LSDONE: the current attempt converged: TLAST := TCUR and the next target
// one step on, cut back to exactly TEND when it passes the full load and
// TLAST is more than EPS (in) short of it. S in-out.
void LSDONE(LoadSteps& S, const double& EPS);

// LSFAIL: the current attempt failed: the step is halved; when it is still
// at least DTMNLD (in) the step is retried halfway between TLAST and its
// target (TLAST never falls) and true is returned; else the loop ends
// (no step remains) and false is returned, the caller then writing LSWARN.
bool LSFAIL(LoadSteps& S, const double& DTMNLD);

// LSSTOP: the current attempt failed where no smaller step would start
// from another state (a tangent singular at rest): the loop ends as after
// the last halving (no step remains). S in-out.
void LSSTOP(LoadSteps& S);

// LSWARN: the warning of a point whose step fell below the smallest, by
// the failure code KF (in) of its last attempt (nothing for 2, whose
// singular-matrix warning stands already), on the results file when
// RESULTS (in) and always on the runtime file, which is flushed. The
// non-convergence warning names ITERS (in), the iterations that attempt
// ran, and RESID (in), the largest residual component over the load's size
// at its last force pass (not named when negative: no force pass, or a
// road balanced against given displacements). ALTERN (in): the embedded
// cap's passive force alternated within that attempt; the warning then
// says so. FALLING (in): that attempt closed on a state the stability
// check refused (a falling branch); the warning says so in place of the
// non-convergence one.
void LSWARN(const int32_t& KF, const int32_t& ITERS, double RESID, bool RESULTS, bool ALTERN = false,
            bool FALLING = false);

// CAPAXW: the axial overload of a point that gives up: every pile that
// passed an end, or a softening peak, of its axial curve in the last
// attempt and whose force at the fraction TLAST (in) of the load last
// reached, scaled to the full
// load, lies at or beyond the curve's largest force in the sense of that
// force, in pile order, on the results file when RESULTS (in) and on the
// runtime file. Nothing when no step converged (TLAST 0): no
// force of the piles is known to scale. No status.
void CAPAXW(double TLAST, bool RESULTS);

// CAPFRE: the cap freedoms that nothing holds, from the group's tangent K
// (in, N x N column-major; N = 6: X, Y, Z, then the rotations about them;
// N = 3: the plane's vertical, horizontal and rotation) with the group's
// reach REACH (in, > 0: CAPRCH's), which turns a rotation into a displacement so that
// every entry compares as a force per length (entries within 1E-10 of the
// largest count as 0). FREE (out, N): 1 for a freedom that moves alone
// against no force (its column is zero: the rotations of a single pinned
// pile), 2 for one that takes part in a motion the tangent does not resist
// together with others (a pinned pile off the origin turning about its
// own head), else 0. Returns the count of freedoms named; 0 also when K is
// not finite or N is neither 3 nor 6. No status.
int32_t CAPFRE(const double* K, int32_t N, double REACH, int32_t* FREE);

// LSSING: the warning of a group stiffness with no inverse, on the results
// and runtime files (flushed). With the group's tangent K (in, N x N as
// for CAPFRE, or null where the road has none: the plate's is on its
// heads) a second line names the cap's freedoms that nothing holds; where
// it names none (a tangent all but singular, above its round-off, or none
// given), those of FREE (in, N, optional: nonzero for a freedom the caller
// found held by nothing).
void LSSING(const double* K = nullptr, int32_t N = 0, const int32_t* FREE = nullptr);

// LSUNSV: the warning of a step attempt that ends at iteration ITER (in)
// of step STEP (in) because its Newton increment was not solved: LIMIT
// (in) true when the iterative solve of it stopped at its limit of
// products short of its accuracy, false when the residual or the
// increment is not a number (at the limit, two lines name the plate's
// modulus, the likely cause); on the runtime file (flushed).
void LSUNSV(int32_t STEP, int32_t ITER, bool LIMIT);

}  // namespace torva
