// The plate condensed to its pile heads: the linear plate factored once,
// with a spring at every head, and solved for the heads' displacements
// alone; the Newton iteration on them is the plate's road (plate_road.cpp).
//
// The plate is linear and only the pile heads are not. The plate is
// factored once per run of the module, with a symmetric spring S at every
// head (the symmetric part of the heads' first tangent, so that the free
// plate has a factor); the Newton iteration then runs on the heads'
// displacements e alone (six per head, plate axes; with the split springs'
// s below, the vector z):
//   g(e) = e - B K0^-1 (P + B^T h(e)) = 0,  h(e) = Q^T f(Q e) + S e,
// where B takes the plate to the heads (the mean over each pile's
// footprint, PHFOOT), Q turns a head's plate displacement into the pile's
// (axes and the rigid link to a head off the plate's plane) and f is the
// force of the pile on the cap.
// The spring must sit in one element's matrix, so it acts at the head's
// point (A of element e). A head held over a footprint wider than that
// point has the spring's own six freedoms s = A u beside e (from offset
// sp of the iteration's vector z, C.nz long), with the linear response
// S s; the plate's equations stay exactly Kp u = P + B^T Q^T f. B then
// takes the plate to all of z (the footprints' means, then the split
// springs' points) and h holds Q^T f (+ S e where the spring is not
// split) for the heads and S s for the split springs.
// The Jacobian J = I - B K0^-1 B^T KH, with KH block-diagonal (Q^T K Q
// [+ S] on a head's e, which holds the heads' full, non-symmetric tangent
// K; the constant S on a split spring's s), is applied to a vector and the
// Newton step is solved by GMRES on it: the heads' springs S make J the
// identity plus a map of spectrum within [0, 1) wherever the tangent is
// near them, so that a few products gain the step's digits. A product is
// one solve with the kept factor, reaching only the supernodes above the
// heads; where the plate's flexibility at the heads G = B K0^-1 B^T
// (nz x nz) is no larger than the factor, G is formed once with the
// factor and a product is a product with G. Memory is thus that of the
// plate's factor, whatever the number of heads; the cost of an iteration
// that of the factor's solves and the pile pass. The plate's field under
// the load is solved and refined against the plate's own element matrices
// in every iteration whose state may be taken; an iteration far from
// balance takes its mismatch from G where G is accurate enough for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "capsolve/cap_newton.h"

namespace torva::plate {

struct Head {
  int32_t e = 0;
  double A[6][54] = {};  // plate displacement at the head from element e's
  double Q[6][6] = {};   // pile's displacement (group axes) from the head's (plate axes)
  double r[3] = {};      // head position from the origin, group axes
  std::vector<int32_t> fn;  // nodes of the head's footprint
  std::vector<double> F;    // 36 per node of fn: the head's plate displacement from them
  int32_t sp = -1;          // offset of the spring's freedoms (-1: the spring acts on e)
};

// Products with the Jacobian in one cycle of GMRES, and the cycles at most
// in one Newton step (each after the first restarted from the residual of
// the step so far).
inline constexpr size_t kKrylov = 120;
inline constexpr int32_t kKrylovCycles = 4;

#ifdef TORVA_TEST_SEAM
// The Newton steps solved on the heads since the count was last cleared,
// the products with the Jacobian they took (the residuals of restarted
// cycles included) and the most one step took: the cost of the head
// system's solves, read by the benchmarks (their engine alone keeps it).
struct KrylovCount {
  int64_t steps = 0, products = 0, most = 0;
};
extern KrylovCount g_krylov;
#endif

struct Condensed {
  int32_t n = 0;                      // heads
  size_t nz = 0;                      // freedoms of the iteration: 6 per head, 6 per split spring
  std::vector<Head> heads;
  std::vector<double> S, KH;          // 36 per head: spring, h' = Q^T K Q (+ S, spring not split)
  std::vector<double> KC, KS;         // 36 per head: the slack chords' share of Q^T K Q; KH kept aside
  std::vector<double> h, g, f;        // nz (h, g); f 6 per head
  std::vector<int32_t> stat;          // status word of each head's pile in the pass
  std::vector<double> P0, P1, b, u, react;  // plate vectors
  double RL0[6] = {}, RL1[6] = {};    // resultants of P0, P1 at the origin (group axes)
  CapPlay along;                      // sizes of the loads along the piles at the full load (ALGPL3)
  // B of the plate under P0 (with the prescribed values) and under P1
  // alone, on the heads' springs (nz each; formed when first wanted).
  std::vector<double> bp0, bp1;
  bool bp = false;
  bool factored = false;
  double tol = 0.0;                   // the run's tolerance, as the iteration judges it
  double beta_last = 0.0;             // size of g at the attempt's last step (0: none yet)
  double reach = 1.0;                 // largest distance of a plate node from the origin
  double DVL[6] = {};                 // best fit of the plate of the last iteration
  // Work of the Newton step, sized with the heads: the Krylov basis
  // (kKrylov + 1 vectors of nz), the unweighted vector of a product and
  // the heads' forces it gives (ku, kw; nz each), the plate vectors of one
  // product with J (kb, kx), the Hessenberg matrix (kh, kKrylov + 1 by
  // kKrylov), its rotations (kcs, ksn), the reduced right-hand side (ks)
  // and solution (ky).
  std::vector<double> kv, kw, ku, kb, kx, kh, kcs, ksn, ks, ky;
  // Work of a step of refinement of the plate's field (plate vectors).
  std::vector<double> rw, rr, rdu;
};
extern Condensed C;

// The measures of one iteration at the heads' displacement z: the sizes of
// the mismatch g = z - B u (translations D, rotations R), of z itself (U,
// RU), and the point's force residual over its load (RHS).
struct Mismatch {
  double D = 0.0, R = 0.0, U = 0.0, RU = 0.0, RHS = 0.0;
};

// plate_setup: the heads of the model just read, and the plate's element
// matrices, load vectors and factor: those of the last point where the
// plate is the same in every bit that forms them. ISTAT (out) := 39 on a
// failed element pass, load or factor.
void plate_setup(int32_t& ISTAT);
// plate_keep: the stress matrices go with a valid factor to the next
// point. plate_forget: nothing of the last plate is kept.
void plate_keep();
void plate_forget();

// heads_mismatch: the heads' forces h at z (in, nz; the pile forces f and
// tangents KH of the last pass) with the springs' share, the plate under
// the load at factor lf and those forces (factored first with the heads'
// springs where it is not yet), its best fit DVL, and the mismatch g; its
// measures returned. An iterate out of balance beyond what a state may
// keep may take g from the flexibility at the heads instead, the field and
// DVL then left as the last iterate solved in full. ISTAT (out) := 39
// when the factor fails.
Mismatch heads_mismatch(double lf, const double* z, int32_t& ISTAT);
// newton_step: de (out, nz values) solves J de = -g to the share of g the
// run's tolerance asks (C.tol), by GMRES with J applied through the kept
// factor or the flexibility at the heads, within kKrylovCycles restarted
// cycles of kKrylov products.
// kSolved (also where a pivot within the products' rounding meets a step
// that has drawn g in within 1E-2 of itself: no product carries more), or
// (de all zero) kSingular when J is singular: a pivot of the Krylov system
// within the rounding of the products its column took in, the mismatch
// still beyond that share; kLimit when the products ran out short of the
// step's share; kNotFinite when g or a product is not a number.
enum class StepSolve { kSolved, kSingular, kLimit, kNotFinite };
StepSolve newton_step(double* de);
// plate_times: y (out, nz values) := B K0^-1 B^T (KH v) for v (in, nz
// values), the part of J v = v - y that the plate gives: a product with the
// flexibility at the heads where it is formed, else one solve with the kept
// factor. product_round: the relative rounding of such a product, measured
// on the plate's rigid motions.
void plate_times(const double* v, double* y);
double product_round();
// krylov_pivot_zero: true when the pivot R (in) of the Krylov system is a
// direction J takes to nothing: within the rounding ROUND (in, relative)
// of the products its column of size COL (in, before its terms cancelled)
// took in, and small against the unit vector it was formed from.
bool krylov_pivot_zero(double r, double col, double round);

}  // namespace torva::plate
