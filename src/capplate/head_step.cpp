// The Newton step on the pile heads of the condensed plate: GMRES on the
// head system's Jacobian J = I - B K0^-1 B^T KH, each product with J made
// through the plate's part (plate_times, condensed.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/test_seam.h"
#include "capplate/condensed.h"

namespace torva::plate {

#ifdef TORVA_TEST_SEAM
KrylovCount g_krylov;
#endif

namespace {

double dot(const double* a, const double* b, size_t n) {
  double s = 0.0;
  for (size_t k = 0; k < n; ++k) s += a[k] * b[k];
  return s;
}

}  // namespace

// A pivot of the Krylov system counts as zero when it lies within
// kPivotRound times the rounding its column took in: the products' relative
// rounding (the kept factor's, measured on the plate's rigid motions, and
// never below kRoundFloor) times the column's size before its terms
// cancelled. The share of the column is no fixed figure: piles far stiffer
// axially than a thin plate in bending make J far from normal, its
// columns large beside the pivots of the directions the plate bends in
// (some 1E-8 of a column on a strip 1 ft thick on axial springs of 1E12
// lb/in), while the products' rounding lies below 1E-9; a plate whose
// heads hold nothing shows pivots of its products' rounding. A pivot is
// also at least kSingularUnit of the unit vector it was formed from before
// it counts: under a light load the heads' tangents stand far above the
// springs the factor holds, a column's pile part grows to their ratio (some
// 1E7 on a 36-pile cap at 10 lb), and a pivot of 2 (J takes that direction
// to twice itself) is no zero, whatever the column.
constexpr double kPivotRound = 2.0;
constexpr double kRoundFloor = 1.0e-14;
constexpr double kSingularUnit = 1.0e-3;

bool krylov_pivot_zero(double r, double col, double round) {
  return !(r > kPivotRound * std::max(round, kRoundFloor) * col) && !(r > kSingularUnit);
}

namespace {

// One Newton step's products, counted for the benchmarks as the step
// returns, whichever way (their engine alone keeps the count).
struct StepTally {
  int64_t n = 0;
#ifdef TORVA_TEST_SEAM
  ~StepTally() {
    ++g_krylov.steps;
    g_krylov.products += n;
    g_krylov.most = std::max(g_krylov.most, n);
  }
#endif
};

// The weight of freedom k of the step's norm: 1 for a translation, the
// plate's reach RHO for a rotation.
double weight(size_t k, double rho) { return k % 6 < 3 ? 1.0 : rho; }

// The share of the mismatch's size BETA (in) a step is solved to: kStepShare
// of the run's tolerance for an attempt's first step, else the square of
// the ratio of BETA to the last step's (C.beta_last, in-out), within
// kStepShare of the tolerance and kStepLoose.
constexpr double kStepShare = 0.1, kStepLoose = 0.01;
double step_share(double beta) {
  const double tight = std::min(kStepShare * C.tol, kStepLoose);
  double share = tight;
  if (C.beta_last > 0.0) {
    const double ratio = beta / C.beta_last;
    share = std::min(kStepLoose, std::max(tight, ratio * ratio));
  }
  C.beta_last = beta;
  return share;
}

// V (out, n) := the weighted residual b - J de of the step DE (in, n,
// weighted) so far, b the weighted -g: one product, J de = de - W G KH
// (de / W). Returns its size (not finite where a product is not a number).
double step_residual(const double* de, size_t n, double rho, double* V) {
  double* u = C.ku.data();
  for (size_t k = 0; k < n; ++k) u[k] = de[k] / weight(k, rho);
  plate_times(u, V);
  for (size_t k = 0; k < n; ++k) V[k] = -C.g[k] * weight(k, rho) - de[k] + V[k] * weight(k, rho);
  return std::sqrt(dot(V, V, n));
}

// de (in-out, n) += the cycle's share of the step: the reduced system
// H y = s of its first USED columns (H by columns of M + 1) solved by back
// substitution, y then taken on the basis V.
void add_cycle(const double* H, const double* s, size_t m, size_t used, const double* V, size_t n, double* de) {
  double* y = C.ky.data();
  for (size_t i = used; i-- > 0;) {
    double t = s[i];
    for (size_t l = i + 1; l < used; ++l) t -= H[(m + 1) * l + i] * y[l];
    y[i] = t / H[(m + 1) * i + i];
  }
  for (size_t i = 0; i < used; ++i)
    for (size_t k = 0; k < n; ++k) de[k] += y[i] * V[n * i + k];
}

}  // namespace

// The Newton step J de = -g by GMRES from de = 0, the Arnoldi basis
// orthogonalised by modified Gram-Schmidt and the Hessenberg system reduced
// by Givens rotations as it grows. Translations and rotations have their
// own units: the rotations are weighted by the plate's reach, the movement
// they give across it, so that the step's residual is small in each part by
// the measure of the movement of the plate. The first step of an attempt is
// solved to kStepShare of the run's tolerance of g: a correction closer
// than that gains nothing the next iteration's judgement can see (one with
// the tolerance loose saves solves), and a linear head system closes on it.
// A later step needs no more digits than the iteration's own convergence
// shows it can use: the share is the square of the last ratio of the
// mismatches (the next mismatch of a Newton iteration is of that order
// anyway), at most kStepLoose and at least kStepShare of the tolerance.
// A cycle of kKrylov products that falls short is restarted from the
// residual of the step it reached, kKrylovCycles cycles at most: under a
// light load the heads stand where their curves are far stiffer than the
// springs the factor holds (formed at rest from the soil's initial
// modulus), J's spectrum spreads to their ratio, and a step of a 36-pile
// cap on a fine mesh wants some 80 products. A pivot of the reduced
// system within the rounding its column took in (krylov_pivot_zero) is a
// direction J takes to nothing: the head system is singular, unless the
// step has already drawn the mismatch in as far as a step is asked to. A
// step whose products run out before its share is met is no Newton step
// (its best iterate may point anywhere the Krylov space reached): it is not
// taken, and neither is one from a mismatch or a product that is not a
// number.
StepSolve newton_step(double* de) {
  StepTally tally;
  const size_t n = C.nz;
  std::fill(de, de + n, 0.0);
  // A step not taken leaves de all zero.
  auto untaken = [de, n](StepSolve why) {
    std::fill(de, de + n, 0.0);
    return why;
  };
  const double rho = C.reach;
  double* V = C.kv.data();
  for (size_t k = 0; k < n; ++k) V[k] = -C.g[k] * weight(k, rho);
  const double beta = std::sqrt(dot(V, V, n));
  if (!std::isfinite(beta)) return StepSolve::kNotFinite;
  if (!(beta > 0.0)) return StepSolve::kSolved;
  const double goal = step_share(beta) * beta;
  // A test's cap on the products holds the solve to one cycle of them.
  const size_t m = seam().plate_krylov > 0 ? std::min(kKrylov, static_cast<size_t>(seam().plate_krylov)) : kKrylov;
  const int32_t cycles = seam().plate_krylov > 0 ? 1 : kKrylovCycles;
  double* H = C.kh.data();
  double* cs = C.kcs.data();
  double* sn = C.ksn.data();
  double* s = C.ks.data();
  double* u = C.ku.data();
  // de holds the step in the weighted norm until the last cycle ends; each
  // cycle starts from the residual of the step so far, rnorm its size.
  double rnorm = beta;
  bool met = false;
  for (int32_t cycle = 0; cycle < cycles && !met; ++cycle) {
    if (cycle > 0) {
      rnorm = step_residual(de, n, rho, V);
      ++tally.n;
      if (!std::isfinite(rnorm)) return untaken(StepSolve::kNotFinite);
      if (rnorm <= goal) {
        met = true;
        break;
      }
    }
    for (size_t k = 0; k < n; ++k) V[k] /= rnorm;
    std::fill(s, s + m + 1, 0.0);
    s[0] = rnorm;
    size_t used = 0;
    for (size_t j = 0; j < m; ++j) {
      const double* vj = V + n * j;
      double* w = V + n * (j + 1);
      // w = J v in the weighted norm, and the size of its column before
      // the identity and the plate's part cancelled (|v| is 1).
      for (size_t k = 0; k < n; ++k) u[k] = vj[k] / weight(k, rho);
      plate_times(u, w);
      ++tally.n;
      double sy = 0.0;
      for (size_t k = 0; k < n; ++k) {
        w[k] *= weight(k, rho);
        sy += w[k] * w[k];
        w[k] = vj[k] - w[k];
      }
      const double col = 1.0 + std::sqrt(sy);
      if (!std::isfinite(col)) return untaken(StepSolve::kNotFinite);
      double* h = &H[(m + 1) * j];
      for (size_t i = 0; i <= j; ++i) {
        h[i] = dot(V + n * i, w, n);
        for (size_t k = 0; k < n; ++k) w[k] -= h[i] * V[n * i + k];
      }
      h[j + 1] = std::sqrt(dot(w, w, n));
      for (size_t i = 0; i < j; ++i) {
        const double t = cs[i] * h[i] + sn[i] * h[i + 1];
        h[i + 1] = -sn[i] * h[i] + cs[i] * h[i + 1];
        h[i] = t;
      }
      const double r = std::hypot(h[j], h[j + 1]);
      if (krylov_pivot_zero(r, col, product_round())) {
        // No product resolves this direction. Where the step so far has
        // already drawn the mismatch within kStepLoose, the products have
        // given every digit they carry (J far from normal holds its
        // residual at their rounding): that step is taken. Otherwise the
        // mismatch lies along what J takes to nothing.
        if (!(std::fabs(s[j]) <= kStepLoose * beta)) return untaken(StepSolve::kSingular);
        met = true;
        break;
      }
      cs[j] = h[j] / r;
      sn[j] = h[j + 1] / r;
      const double next = h[j + 1];
      h[j] = r;
      h[j + 1] = 0.0;
      s[j + 1] = -sn[j] * s[j];
      s[j] *= cs[j];
      used = j + 1;
      if (std::fabs(s[j + 1]) <= goal || !(next > 0.0)) {
        met = true;
        break;
      }
      for (size_t k = 0; k < n; ++k) w[k] /= next;
    }
    add_cycle(H, s, m, used, V, n, de);
  }
  if (!met) return untaken(StepSolve::kLimit);
  for (size_t k = 0; k < n; ++k) de[k] /= weight(k, rho);
  return StepSolve::kSolved;
}

}  // namespace torva::plate
