// The Newton iteration of the lateral equations of one pile: its start
// (warm or cold), the steps with their guard and the balance of nodes off
// their tangent, the closure rules, the following of the head of a stalled
// iteration, and the closed state kept for the next solve.
#include "pile/llp_steps.h"

#include "base/status.h"
#include "base/test_seam.h"
#include "run/run.h"

namespace torva {
namespace llp {

// Solutions between two stop polls of a pile's iteration (each a clock
// read, tens of nanoseconds, against the microseconds of a solution).
constexpr int32_t kStopPollEvery = 8;
// A solution stands still when it moves no deflection by more than
// kPlaceUlps units of the last place of the largest (see in_place) and cuts
// the least residual of its iteration by less than a part 1 - kStillDrop;
// kStillPasses of them in a row end the iteration where it stands.
constexpr double kPlaceUlps = 4.0;
constexpr double kStillDrop = 0.999;
constexpr int32_t kStillPasses = 4;
// Past a singular hinge tangent, solutions after which an iteration that
// has not halved its least node change (see on_trial) is taken to wander.
constexpr int32_t kTrialPasses = 8;
// Residual of the beam-column rows, as a part of their terms, within which
// an iteration that does not settle is at its rounding floor: a thousand
// times the round-off of their sums.
constexpr double kWanderFloor = 1.0e3 * kRoundOff;

bool LateralNewton::head_rows(const double* in) {
  LlpWork& W = W_;
  int32_t iy = 0, iz = 0;
  llp_head_rows(in[0], in[1], KCONY(ip_), RSPRY(ip_), W.EIZ0(4), h_, W.ROWY, iy);
  if (W.ND == 2) llp_head_rows(in[2], in[3], KCONZ(ip_), RSPRZ(ip_), W.EIY0(4), h_, W.ROWZ, iz);
  return iy == 0 && iz == 0;
}

// The solution on the first moduli, rigidities and loads; false when the
// system is singular.
bool LateralNewton::first_solution() {
  LlpWork& W = W_;
  const int32_t t = t_;
  for (int32_t s = 4; s <= t + 1; ++s) {
    W.EIZ(s) = W.EIZ0(s);
    W.EIY(s) = W.EIY0(s);
  }
  for (int32_t s = 4; s <= t; ++s) {
    W.ES(s) = W.ESI(s);
    W.WY(s) = W.DLY(s);
    W.WZ(s) = W.DLZ(s);
  }
  LLPSLV(n_, h_, W.EIZ, W.QY, W.ES, W.WY, W.ROWY, W.Y, info_);
  if (info_ == 0 && W.ND == 2) LLPSLV(n_, h_, W.EIY, W.QZ, W.ES, W.WZ, W.ROWZ, W.Z, info_);
  return info_ == 0;
}

bool LateralNewton::start() {
  LlpWork& W = W_;
  const int32_t t = t_;
  // A warm start is the pile's last closed state of this point's
  // unperturbed solution.
  warm_start_ = warm_usable(warm_, n_);
  if (!warm_start_) {
    k_ = 1;
    return first_solution();
  }
  const double* st = warm_.yz;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.Y(s) = st[s - 1];
    W.Z(s) = st[kLlpSlots + s - 1];
  }
  closed_ = warm_.tag->loads == warm_.loads;
  for (int32_t c = 0; c < 5 && closed_; ++c) closed_ = warm_.tag->inputs[c] == inputs_[c];
  // From a state whose linearisation is known, the start is the state it
  // predicts for the new head inputs: Newton's first step taken on the
  // tangent the stiffness pass formed there.
  if (!closed_ && warm_.tag->rates) {
    const float* r = warm_.rates;
    for (int32_t c = 0; c < kLlpRates; ++c) {
      const double d = inputs_[c] - warm_.tag->inputs[c];
      if (d == 0.0) continue;
      const float* rc = r + 2 * kLlpSlots * c;
      for (int32_t s = 3; s <= t + 2; ++s) {
        W.Y(s) += d * rc[s - 1];
        W.Z(s) += d * rc[kLlpSlots + s - 1];
      }
    }
  }
  return true;
}

// Residual norm of the equations at the current deflections (springs,
// rigidities and, when FULL, their slopes and the Jacobian formed there);
// the beam-column rows weighted by their bending coefficient so that every
// row measures a deflection. The residual is the same either way.
bool LateralNewton::state(double& norm, bool full) {
  LlpWork& W = W_;
  const int32_t t = t_;
  if (!springs(ip_, prop_, n_, W, ISTAT_, full)) return false;
  rigidities(C_, ip_, t, axn_, W, full);
  assemble(n_, h_, movement_, W, full);
  ++states_;
  double sum = 0.0;
  for (int32_t d = 0; d < W.ND; ++d) {
    for (int32_t s = 3; s <= t + 2; ++s) {
      double r = W.RES[static_cast<size_t>(col(W, s, d) - 1)];
      if (s >= 5 && s <= t) {
        const double c = bending_scale(W, s, d);
        if (c > 0.0) r /= c;
      }
      sum += r * r;
    }
  }
  norm = std::sqrt(sum);
  return true;
}

// The Newton step DX := -J^-1 RES of the assembled system; false when the
// system is singular (a mechanism).
bool LateralNewton::newton_step() {
  LlpWork& W = W_;
  BNDLU(W.JAC, info_);
  if (info_ != 0) return false;
  for (int32_t r = 0; r < W.JAC.n; ++r) W.DX[static_cast<size_t>(r)] = -W.RES[static_cast<size_t>(r)];
  BNDSV(W.JAC, W.DX.data());
  return true;
}

// The step DX of this solution, safeguarded; GUARDED (out) when nodes were
// held to their secants, FLAT (out) when a node is hinged. False when the
// system is singular.
bool LateralNewton::direction(bool& guarded, bool& flat) {
  LlpWork& W = W_;
  const int32_t t = t_;
  if (!newton_step()) return false;
  // A node past its yield point on the flat branch of an elastic-perfectly
  // plastic section has no bending tangent (see descend).
  flat = nonlinear_ei(C_) && hinged(W, t);
  // A node whose tangent step reverses its deflection or takes it below a
  // quarter of its size is on the steep start of its curve, where the
  // tangent overshoots: see guard.
  guarded = guard(flat);
  if (guarded) {
    assemble<true>(n_, h_, movement_, W);
    if (!newton_step()) return false;
  }
  // Circling a corner shows only once the first steps are past; a solve
  // that closes in two steps does not pay for the chords' extra lookups. A
  // yield corner has a flat branch beyond it: a chord across it stiffens
  // the crossing node against the step that takes it to its capacity, and
  // the hinge zone then creeps instead of closing.
  if (k_ > 2 && nonlinear_ei(C_) && !flat && bending_chords(ip_, t, axn_, W)) {
    assemble<true>(n_, h_, movement_, W);
    if (!newton_step()) return false;
  }
  return true;
}

// The nodes of the step DX that leave the reach of their tangent: a step
// that reverses the displacement relative to the soil, or takes it below a
// quarter or beyond 16 times its size (a cube-root curve's tangent sends a
// node from y to -2y). They lose the slope of their modulus, to be held to
// their secants as the step is solved again; true when any did. Held so,
// a node on the steep start of a curve of infinite initial slope gains
// only a power of its error per solution (a cube-root curve takes y to
// y^(2/3) of where it belongs), and the pile converges as slowly. Yet its
// spring outweighs the beam by orders of magnitude there, so that its
// deflection is all but fixed by its neighbours': those that can be (GRD
// 2, the others GRD 1) are moved to the balance of their own rows wherever
// the step puts their neighbours (see balance).
bool LateralNewton::guard(bool flat) {
  LlpWork& W = W_;
  const int32_t t = t_;
  bool any = false;
  for (int32_t s = 5; s <= t; ++s) {
    W.GRD(s) = 0;
    if (W.ESD(s) == 0.0) continue;
    const double y = W.Y(s) - W.SMY(s - 3), z = W.Z(s) - W.SMZ(s - 3);
    const double yn = y + W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
    const double zn = W.ND == 2 ? z + W.DX[static_cast<size_t>(col(W, s, 1) - 1)] : z;
    const double r2 = y * y + z * z, rn2 = yn * yn + zn * zn;
    // A straight piece of a curve has its secant for tangent; the slope
    // left is the round-off of its difference, and no guard is needed.
    if (std::fabs(W.ESD(s)) * std::sqrt(r2) <= 1.0e-6 * std::fabs(W.ES(s))) continue;
    if (!(y * yn + z * zn < 0.0 || rn2 < 0.0625 * r2 || rn2 > 16.0 * r2)) continue;
    double alpha = 0.0;
    W.GRD(s) = !flat && balanceable(s, alpha) ? 2 : 1;
    if (W.GRD(s) == 2) {
      W.GAL(s) = alpha;
      W.GES(s) = W.ES(s);
      W.GRH(s) = std::sqrt(r2);
    }
    W.ESD(s) = 0.0;
    any = true;
  }
  return any;
}

// Node s can be balanced on its own row: a beam-column row clear of the
// head's and the tip's conditions, a pile without soil movement, a curve
// rising as a power ALPHA (out) of the deflection between kLeastPower and
// 1 (alpha = 1 + rho ES'/ES, exact on the cube-root and fourth-root
// starts; softening and stiffening curves are held to their secants), and
// a row whose bending terms give its own deflection a positive
// coefficient.
bool LateralNewton::balanceable(int32_t s, double& alpha) const {
  const LlpWork& W = W_;
  if (movement_ || s < 6 || s >= t_) return false;
  const double e0 = W.ES(s), r0 = std::hypot(W.Y(s), W.Z(s));
  if (!(e0 > 0.0) || !(r0 >= kFullPrecision)) return false;
  alpha = 1.0 + r0 * W.ESD(s) / e0;
  if (!(alpha >= kLeastPower && alpha < 1.0)) return false;
  for (int32_t d = 0; d < W.ND; ++d)
    if (!(row_coefficient(W, s, d, h_) > 0.0)) return false;
  return true;
}

// The balanced nodes (GRD 2) moved to the balance of their own rows with
// their neighbours where they stand: row d of node s reads
// a_d u_d + h^4 ES(rho) u_d = b_d, the rest of the row held, with the curve
// the power law ES = ES_0 (rho / rho_0)^(alpha - 1) of where the step began.
// The resultant rho is found by Newton's method in log rho, on which the
// equation is monotone with a slope between alpha and 1.
void LateralNewton::balance() {
  LlpWork& W = W_;
  const int32_t t = t_;
  const double h2 = h_ * h_, h4 = h2 * h2;
  for (int32_t s = 6; s < t; ++s) {
    if (W.GRD(s) != 2) continue;
    const double alpha = W.GAL(s), e0 = h4 * W.GES(s), r0 = W.GRH(s);
    double a[2] = {1.0, 1.0}, b[2] = {0.0, 0.0};
    for (int32_t d = 0; d < W.ND; ++d) {
      const SlotReal& y = d == 0 ? W.Y : W.Z;
      const SlotReal& R = d == 0 ? W.EIZ : W.EIY;
      const SlotReal& Q = d == 0 ? W.QY : W.QZ;
      const SlotReal& DL = d == 0 ? W.DLY : W.DLZ;
      a[d] = row_coefficient(W, s, d, h_);
      // The row's bending and axial terms with the node's own taken out.
      double rest = Q(s) * h2 * (y(s - 1) + y(s + 1));
      for (int32_t k = -1; k <= 1; ++k) {
        const int32_t m = s + k;
        const double w = k == 0 ? -2.0 : 1.0;
        const double own = k == 0 ? -2.0 : 1.0;
        rest += w * R(m) * (y(m - 1) - 2.0 * y(m) + y(m + 1) - own * y(s));
      }
      b[d] = h4 * DL(s) - rest;
    }
    if (b[0] == 0.0 && b[1] == 0.0) continue;
    // x = log(rho / rho_0); F(x) = x - log(g(x) / rho_0), g the resultant
    // of b_d / (a_d + h^4 ES(rho)).
    auto spring = [&](double x) { return e0 * std::exp((alpha - 1.0) * x); };
    double x = 0.0;
    for (int32_t i = 0; i < kBalanceSteps; ++i) {
      const double e = spring(x);
      double g2 = 0.0, dg = 0.0;
      for (int32_t d = 0; d < W.ND; ++d) {
        const double q = b[d] / (a[d] + e);
        g2 += q * q;
        dg += q * q * e / (a[d] + e);
      }
      const double dx = -(x - 0.5 * std::log(g2 / (r0 * r0))) / (1.0 - (1.0 - alpha) * dg / g2);
      if (!std::isfinite(dx)) break;
      x = std::min(x + dx, kBalanceGrowth);
      if (std::fabs(dx) <= kBalanceClose) break;
    }
    const double e = spring(x);
    W.Y(s) = b[0] / (a[0] + e);
    if (W.ND == 2) W.Z(s) = b[1] / (a[1] + e);
  }
}

// Closure of a step that moves no node by TOLPIL. A pile well off rest
// (displaced by a thousandth of its diameter or more) whose step the guard
// left whole has closed: Newton's step bounds its error. Near rest a curve
// of infinite initial slope makes the forces of tiny deflections large, and
// a step the guard shortened says nothing of convergence; there the nodes'
// unbalanced forces (the residual of the beam-column rows in RES, as
// forces: divided by h^3) must lie within what a deflection error of TOLPIL
// makes of the soil's reaction at the pile's secant stiffness (its whole
// soil reaction over its largest displacement relative to the soil, that
// displacement taken at least the thousandth of the diameter, below which
// the secant grows without bound). A node's unbalanced force moves the head
// forces by about itself, so the head forces are then bounded as a closure
// on the deflections bounds them. That allowance vanishes with the pile's
// forces as it nears rest, while its residual stays the whole of its soil's
// reaction until the deflections underflow: a whole step below TOLPIL from a
// pile lying within TOLPIL of rest at every node closes it there, as the
// deflection test promises. Driven on to the underflow, the pile would stand
// exactly at rest, where its tangent is that of the rest moduli, orders of
// magnitude below the tangent of the curves at any deflection a load makes:
// the cap's iteration from it overshoots and, on a head response that grows
// as the square root of the deflection, never returns.
bool LateralNewton::closes(bool guarded) const {
  const LlpWork& W = W_;
  const int32_t t = t_;
  const double h = h_;
  const bool movement = movement_;
  double fs = 0.0, ys = 0.0;
  for (int32_t s = 4; s <= t; ++s) {
    const double y = W.Y(s) - (movement ? W.SMY(s - 3) : 0.0);
    const double z = W.ND == 2 ? W.Z(s) - (movement ? W.SMZ(s - 3) : 0.0) : 0.0;
    const double r = std::hypot(y, z);  // no underflow for a node all but at rest
    fs += ((s == 4 || s == t) ? 0.5 : 1.0) * h * std::fabs(W.ES(s)) * r;
    ys = std::max(ys, r);
  }
  if (!guarded && (ys >= rest_ref_ || ys < C_.TOLPIL)) return true;
  // Deflections this small carry fewer bits than a double's mantissa: the
  // residual is round-off of the subnormal range, and the pile at rest.
  if (ys < kFullPrecision) return true;
  // With the residual, the size of the rows' own terms: a residual within
  // their round-off (a pile carried along by its soil, which moves it
  // without loading it) is balance.
  double rf = 0.0, terms = 0.0;
  residual_sums(rf, terms);
  if (rf <= kRoundOff * terms) return true;
  return rf / (h * h * h) <= C_.TOLPIL * fs / std::max(ys, rest_ref_);
}

// The residual of the beam-column rows, RF, and the size of their own
// terms, TERMS (sums of magnitudes over the rows).
void LateralNewton::residual_sums(double& rf, double& terms) const {
  const LlpWork& W = W_;
  const int32_t t = t_;
  const double h = h_;
  const double h4 = h * h * h * h;
  for (int32_t d = 0; d < W.ND; ++d) {
    const SlotReal& y = d == 0 ? W.Y : W.Z;
    const SlotReal& DL = d == 0 ? W.DLY : W.DLZ;
    for (int32_t s = 5; s <= t; ++s) {
      rf += std::fabs(W.RES[static_cast<size_t>(col(W, s, d) - 1)]);
      double ay = 0.0;
      for (int32_t j = s - 2; j <= s + 2; ++j) ay = std::max(ay, std::fabs(y(j)));
      terms += bending_scale(W, s, d) * 4.0 * ay +
               h4 * (std::fabs(W.ES(s) * y(s)) + std::fabs(DL(s)));
    }
  }
}

// The closing step taken whole (CLOSE_ON_STEP), and the head rows imposed
// exactly, as the recursion gives them (a pinned head has no moment, not
// one of round-off size).
void LateralNewton::close_on_step() {
  LlpWork& W = W_;
  const int32_t t = t_;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.Y(s) += W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
    if (W.ND == 2) W.Z(s) += W.DX[static_cast<size_t>(col(W, s, 1) - 1)];
  }
  balance();
  close_in_place();
}

void LateralNewton::close_in_place() {
  LlpWork& W = W_;
  for (int32_t d = 0; d < W.ND; ++d) {
    SlotReal& y = d == 0 ? W.Y : W.Z;
    const LlpRows& rows = d == 0 ? W.ROWY : W.ROWZ;
    y(4) = rows.A(4);
    y(3) = rows.A(3) + rows.C(3) * y(5);
  }
}

// Newton's method from the current deflections on the head rows in place,
// for at most LIMIT more solutions. Closed when a full step moves no node
// by TOLPIL (the next solution would repeat this one; the first solution
// never closes). A step the guard shortened is small because its nodes were
// held to their secants, not because the pile has converged: near zero
// deflection a cube-root curve's force is not controlled by the deflection
// tolerance. Such a step closes the pile only when the forces balance as
// well (see closes). The closing step is always taken: a pile closed where
// it stands keeps the error of the step it did not take.
Outcome LateralNewton::newton(int32_t limit) {
  const int32_t last = std::min(C_.MAXITP, k_ + limit);
  double norm = 0.0, trial = 0.0;
  if (k_ + 1 > last) return Outcome::kOpen;
  if (!state(norm)) return Outcome::kStatus;
  double least = norm;
  int32_t still = 0;
  trial_ = Trial{};
  for (int32_t pass = 1;; ++pass) {
    if (++k_ > last) return Outcome::kOpen;
    // A pile that iterates long honours a stop request through its own
    // status word, which the pass merges after the loop; asked every few
    // passes, so that a pile closing in a handful never asks.
    if (pass % kStopPollEvery == 0 && stop_seen()) {
      ISTAT_ = status::kStopRequested;
      return Outcome::kStatus;
    }
    bool guarded = false, flat = false;
    if (!direction(guarded, flat)) {
      // Past yield a hinged node has no bending tangent, nor a spring on
      // its plateau a soil one, so the exact tangent of a hinged pile can
      // have no inverse where the pile has reserve: the secant system
      // (each hinge at its secant rigidity, Mn over its curvature) has
      // one, and its solution is taken as the next state. A pile without
      // hinges whose tangent has none is a mechanism.
      if (!(nonlinear_ei(C_) && hinged(W_, t_)) || seam().llp_no_hinge_secant) return Outcome::kBroken;
      keep_start();
      const Outcome o = secant_solution(norm);
      if (o != Outcome::kOpen) return o;
      if (!on_trial(moved(), true)) return Outcome::kBroken;
      last_norm_ = norm;
      if (k_ >= mark_k_ && mark_norm_ < 0.0) mark_norm_ = norm;
      continue;
    }
    const double change = node_change(W_, t_);
    if (!std::isfinite(change)) return Outcome::kBroken;
    if (k_ != 1 && change < C_.TOLPIL && closes(guarded)) {
      close_on_step();
      return Outcome::kClosed;
    }
    if (!on_trial(change, false)) return Outcome::kBroken;
    const int32_t began = k_;
    const Outcome o = descend(norm, trial, flat);
    if (o == Outcome::kClosed) close_in_place();
    if (o != Outcome::kOpen) return o;
    norm = trial;
    last_norm_ = norm;
    if (k_ >= mark_k_ && mark_norm_ < 0.0) mark_norm_ = norm;
    // A pile that cannot close may come to stand still: at a kink of its
    // energy (a node crossing its moving soil on a curve of infinite
    // initial slope) each safeguarded step moves the deflections within
    // their rounding while the residual creeps by parts in 1E14, and a
    // search of the energy is paid for every one. The solutions that would
    // follow are formed from the same deflections and lead nowhere: the
    // rest of the allowance is counted, not solved, and the iteration is
    // left open as the allowance would leave it.
    if (began > 2 && !seam().llp_uncut) {
      if (!(norm < kStillDrop * least) && in_place()) {
        if (++still >= kStillPasses) {
          still_ = true;
          return run_out(last, k_ - began);
        }
      } else {
        still = 0;
      }
    }
    least = std::min(least, norm);
  }
}

void LateralNewton::keep_start() {
  LlpWork& W = W_;
  for (int32_t s = 3; s <= t_ + 2; ++s) {
    W.YP(s) = W.Y(s);
    W.ZP(s) = W.Z(s);
  }
}

void LateralNewton::back_to_start() {
  LlpWork& W = W_;
  for (int32_t s = 3; s <= t_ + 2; ++s) {
    W.Y(s) = W.YP(s);
    W.Z(s) = W.ZP(s);
  }
}

// Largest move of a pile node (slots 4..t) from the deflections in YP.
double LateralNewton::moved() const {
  const LlpWork& W = W_;
  double m = 0.0;
  for (int32_t s = 4; s <= t_; ++s) {
    m = std::max(m, std::fabs(W.Y(s) - W.YP(s)));
    if (W.ND == 2) m = std::max(m, std::fabs(W.Z(s) - W.ZP(s)));
  }
  return m;
}

// The trial of an iteration past a singular hinge tangent, fed every
// solution of the iteration with its node CHANGE (Newton's own step, or
// the move of a SECANT solution). A secant iteration converges linearly
// and Newton's faster, so while either converges it halves the least change
// of its kind (Newton's steps since the first secant solution; the secant
// solutions of the current run of them) within a few solutions. One that
// has not done so for kTrialPasses solutions wanders at the floor that its
// rounding leaves the deflections: a near-rigid pile whose hinges its
// plateau leaves all but free, its bending terms outweighing its soil's by
// ten orders, turns about them by more than TOLPIL from one solution to
// the next at a residual of the rounding. It cannot close, and ends as the
// singular tangent ended it before the secant pass: false then, and the
// solve gives up (no following, no cold retry).
bool LateralNewton::on_trial(double change, bool secant) {
  Trial& T = trial_;
  if (!T.on) {
    if (!secant) return true;
    T.on = true;
  }
  double& least = secant ? T.secant : T.newton;
  const bool first = least < 0.0 || (secant && !T.last_secant);  // a new run of secant solutions
  T.last_secant = secant;
  if (first || change < 0.5 * least) {
    least = change;
    if (!first) T.stale = 0;
    return true;
  }
  if (++T.stale < kTrialPasses || seam().llp_untried) return true;
  // Only at that floor: an iteration whose rows still balance far above
  // their rounding is converging, however slowly its nodes settle.
  double rf = 0.0, terms = 0.0;
  residual_sums(rf, terms);
  if (!(rf <= kWanderFloor * terms)) return true;
  adrift_ = true;
  return false;
}

// True when the solution just taken moved no deflection by more than a few
// units of the last place of the largest of the pile's deflections and of
// its displacements relative to the soil (the curves' arguments, where a
// moving soil takes the round-off; YP holds the deflections the step
// started from).
bool LateralNewton::in_place() const {
  const LlpWork& W = W_;
  double size = 0.0, moved = 0.0;
  for (int32_t s = 3; s <= t_ + 2; ++s) {
    size = std::max({size, std::fabs(W.Y(s)), std::fabs(W.Z(s))});
    if (movement_ && s >= 4 && s <= t_)
      size = std::max({size, std::fabs(W.Y(s) - W.SMY(s - 3)), std::fabs(W.Z(s) - W.SMZ(s - 3))});
    moved = std::max({moved, std::fabs(W.Y(s) - W.YP(s)), std::fabs(W.Z(s) - W.ZP(s))});
  }
  return moved <= kPlaceUlps * std::numeric_limits<double>::epsilon() * size;
}

// The solutions left up to LAST counted as the iteration in place would
// take them, EXTRA more each beside its own (the secant step's), with the
// mark of the stall allowance; a stop request is looked at once.
Outcome LateralNewton::run_out(int32_t last, int32_t extra) {
  if (stop_seen()) {
    ISTAT_ = status::kStopRequested;
    return Outcome::kStatus;
  }
  for (;;) {
    if (++k_ > last) return Outcome::kOpen;
    k_ += extra;
    if (k_ >= mark_k_ && mark_norm_ < 0.0) mark_norm_ = last_norm_;
  }
}

// A pile whose iteration has not closed within kStallPasses solutions is
// caught where no descent of the residual leads on: a curve of infinite
// initial slope has unbounded stiffness where a node passes its soil (no
// displacement relative to it), and a softening curve past its peak may
// hold no solution near the current state. It is then followed from a
// state that is closed (its last closed state for the same loads, else the
// pile under its loads with the head at rest) to the given head in steps of
// the head inputs, each closed by the same test, halved when one does not
// close: the solution reached is the one joined to that state. The
// solutions of the following count against MAXITP as well.
Outcome LateralNewton::follow() {
  LlpWork& W = W_;
  const int32_t t = t_;
  double from[4] = {0.0, 0.0, 0.0, 0.0};
  if (warm_start_ && warm_.tag->loads == warm_.loads) {
    const double* st = warm_.yz;
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.Y(s) = st[s - 1];
      W.Z(s) = st[kLlpSlots + s - 1];
    }
    for (int32_t c = 0; c < 4; ++c) from[c] = warm_.tag->inputs[c];
  } else {
    // A head that is to stay at rest has no way to be followed: the pile
    // from rest under its loads is the cold iteration (the one that
    // stalled, or the cold retry of a warm one).
    if (std::equal(from, from + 4, inputs_) && !seam().llp_uncut) return Outcome::kOpen;
    if (!head_rows(from)) return Outcome::kBroken;
    if (!first_solution()) return Outcome::kBroken;
    ++k_;
    const Outcome o = newton(C_.MAXITP);
    if (o != Outcome::kClosed) return o;
  }
  double at = 0.0, step = 0.5;
  for (;;) {
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.YC(s) = W.Y(s);
      W.ZC(s) = W.Z(s);
    }
    const double to = step >= 1.0 - at ? 1.0 : at + step;
    double in[4];
    for (int32_t c = 0; c < 4; ++c) in[c] = to == 1.0 ? inputs_[c] : from[c] + to * (inputs_[c] - from[c]);
    if (!head_rows(in)) return Outcome::kBroken;
    const Outcome o = newton(kFollowPasses);
    if (o == Outcome::kStatus || adrift_) return o;
    if (o == Outcome::kClosed) {
      if (to == 1.0) return o;
      at = to;
      step *= 2.0;
      continue;
    }
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.Y(s) = W.YC(s);
      W.Z(s) = W.ZC(s);
    }
    step *= 0.5;
    if (step < kFollowStep || k_ >= C_.MAXITP) return Outcome::kOpen;
  }
}

// An iteration still cutting its residual tenfold over the second half of
// its stall allowance is converging, only slowly (nodes on a plateau or
// past a peak of their curves): it is left to finish within MAXITP.
Outcome LateralNewton::iterate() {
  LlpWork& W = W_;
  const int32_t t = t_;
  const int32_t MAXITP = C_.MAXITP;
  mark_k_ = k_ + kStallPasses / 2;
  still_ = false;
  Outcome o = closed_ ? Outcome::kClosed : newton(kStallPasses);
  // An iteration that stood still goes on standing from where it stands:
  // only the following, from elsewhere, is left to it.
  const bool stood = still_;
  if (o == Outcome::kOpen && !stood && k_ < MAXITP && mark_norm_ > 0.0 && last_norm_ < 0.1 * mark_norm_)
    o = newton(MAXITP);
  if (o == Outcome::kOpen && k_ < MAXITP) {
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.YS(s) = W.Y(s);
      W.ZS(s) = W.Z(s);
    }
    o = follow();
    // A following that does not reach the head leaves the iteration where
    // it stood, to go on within what is left of MAXITP.
    if ((o == Outcome::kOpen || o == Outcome::kBroken) && k_ < MAXITP && !adrift_) {
      for (int32_t s = 3; s <= t + 2; ++s) {
        W.Y(s) = W.YS(s);
        W.Z(s) = W.ZS(s);
      }
      if (stood) return head_rows(inputs_) ? Outcome::kOpen : Outcome::kBroken;
      o = head_rows(inputs_) ? newton(MAXITP) : Outcome::kBroken;
    }
  }
  return o;
}

// A closed state stands only where no deflection of the pile leads its
// energy down with the head held: past its hinges, a pile in compression
// whose soil near the top is at its ultimate resistance also balances its
// head with a bulge between the hinges that the axial force holds out
// (P-delta), which no load path reaches; a Newton iteration started from a
// state far out (an iterate of the cap beyond the capacity) closes on it
// all the same. And where a hinge moves from one node to the next as the
// head is pushed, the pile passes a state with both nodes hinged, whose
// energy falls as the stretch above them turns about the head against the
// axial force: the state with the hinge on either node stands beside it.
// A pile in compression on user curves with a gap has such states too: the
// length of it inside the gap is held by nothing, and pressed past the
// buckling load of that free length it balances straight, or with nodes
// resting on the gap's end, as readily as bowed against the soil; only the
// bowed state stands (see gives_way). Other piles' energy is convex. A
// state that does not stand is left along its descent (see leave) and
// closed again, up to kLeaves times. O (in-out): a closure that stands
// nowhere becomes open, so that a warm start is made again cold, and a
// pile that still closes on no standing state does not close.
void LateralNewton::stands(Outcome& o) {
  if (o != Outcome::kClosed || !(nonlinear_ei(C_) || buckles())) return;
  bool compressed = false;
  for (int32_t s = 4; s <= t_ && !compressed; ++s) compressed = W_.QY(s) > 0.0;
  if (!compressed) return;
  for (int32_t round = 0; round <= kLeaves; ++round) {
    if (nonlinear_ei(C_)) {
      // The hinge markers of the closed state first (its rigidities
      // alone): an unhinged pile's energy is convex, and it stands without
      // its system being formed.
      rigidities(C_, ip_, t_, axn_, W_, false);
      if (!hinged(W_, t_)) return;
      double norm = 0.0;
      if (!state(norm)) {
        o = Outcome::kStatus;
        return;
      }
      if (!descent_direction(W_, t_, h_, false)) return;
    } else {
      if (!gap_nodes()) return;
      const Search way = gives_way(true);
      if (way == Search::kStatus) o = Outcome::kStatus;
      if (way != Search::kTaken) return;
    }
    if (round == kLeaves) break;
    // At the gap's end the curves' slope is judged from the gap's side: a
    // state whose energy rises either way along the descent found there
    // rests against the soil, and stands.
    bool corner = false;
    if (!leave(nonlinear_ei(C_) ? nullptr : &corner)) {
      o = Outcome::kStatus;
      return;
    }
    if (corner) return;
    o = newton(C_.MAXITP);
    if (o != Outcome::kClosed) return;
  }
  o = Outcome::kOpen;
}

// Descent along SIGN times the direction in DX from the closed state in
// YP: steps from the reach rest_ref_ growing twofold while the energy
// still falls, at most kLeaveSteps. LAMBDA (out): the point of least energy
// along it, closed on between the last two steps (see slope_zero); DROP
// (out): the energy's fall to there (trapezoidal, in the units of the
// energy's slope times length); RISES (out): the energy rises at the first
// step already. False on a p-y criterion's code.
bool LateralNewton::line_low(double sign, double& lambda, double& drop, bool& rises) {
  const double g0 = sign * energy_slope(W_, t_);
  double a = 0.0, ga = g0, b = rest_ref_, gb = 0.0, trial = 0.0;
  drop = 0.0;
  lambda = 0.0;
  for (int32_t i = 0; i < kLeaveSteps; ++i, b *= 2.0) {
    if (!energy_at(sign * b, trial, gb)) return false;
    gb *= sign;
    if (i == 0) rises = !(gb < 0.0);
    if (!std::isfinite(gb)) break;
    if (!(gb < 0.0)) {
      double c = 0.0;
      if (!slope_zero(sign, g0, a, ga, b, gb, c)) return false;
      drop -= 0.5 * ga * (c - a);
      lambda = c;
      break;
    }
    drop -= 0.5 * (ga + gb) * (b - a);
    a = b;
    ga = gb;
    lambda = b;
  }
  return true;
}

// The zero of the energy's slope along SIGN times DX between A, where it
// falls (GA < 0), and B, where it rises (GB >= 0), closed on by false
// position (Illinois) to a slope within kEnergySlopeCut of G0 (the slope
// at the start), in at most kEnergySearches evaluations. One false-position
// step is not enough: where the descent ends at a hinge's corner (the
// stretch between two hinged nodes turning until one of them comes back
// below its yield point), the slope jumps there from a small fall to a
// steep elastic rise, and the chord across the bracket puts its zero a
// part of the way in that the slopes' ratio sets; a pile left there finds
// the same descent at its next iterate and creeps along it by that part
// each time, until its solutions run out. C (out): the point taken. False
// on a p-y criterion's code.
bool LateralNewton::slope_zero(double sign, double g0, double a, double ga, double b, double gb, double& c) {
  const double enough = kEnergySlopeCut * std::fabs(g0);
  SlopeBracket br{a, ga, b, gb};
  for (int32_t i = 0; i < kEnergySearches; ++i) {
    c = br.next();
    double g = 0.0, trial = 0.0;
    if (!energy_at(sign * c, trial, g)) return false;
    g *= sign;
    if (!(std::fabs(g) > enough)) return true;
    br.narrow(c, g);
  }
  c = br.next();
  return true;
}

// The closed state in W, which does not stand, moved to the point of least
// energy along its direction of descent DX (in; scaled here so that its
// largest node change is one length unit): the energy falls either way
// along it, and the way of the larger fall is taken. With CORNER, a state
// whose energy rises at the first step either way is left where it is and
// CORNER (out) set. False on a p-y criterion's code.
bool LateralNewton::leave(bool* corner) {
  LlpWork& W = W_;
  const int32_t t = t_;
  const double c = node_change(W, t);
  for (int32_t r = 0; r < W.JAC.n; ++r) W.DX[static_cast<size_t>(r)] /= c;
  keep_start();
  double up = 0.0, down = 0.0, lup = 0.0, ldown = 0.0;
  bool rises_up = false, rises_down = false;
  // The residual and slope of the closed state are in RES (the state was
  // formed for the check), where the first search starts; the second
  // starts there too, so the state is formed again between them.
  if (!line_low(1.0, lup, up, rises_up)) return false;
  back_to_start();
  double norm = 0.0;
  if (!state(norm) || !line_low(-1.0, ldown, down, rises_down)) return false;
  if (corner != nullptr && rises_up && rises_down) {
    *corner = true;
    back_to_start();
    return state(norm);
  }
  const double lambda = up >= down ? lup : -ldown;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.Y(s) = W.YP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
    if (W.ND == 2) W.Z(s) = W.ZP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 1) - 1)];
  }
  return true;
}

Outcome LateralNewton::solve() {
  Outcome out = iterate();
  stands(out);
  // The cold retry: from the solution on the first moduli, with MAXITP
  // solutions of its own.
  if (warm_start_ && (out == Outcome::kOpen || out == Outcome::kBroken) && !adrift_) {
    spent_ = k_;
    warm_start_ = false;
    k_ = 1;
    last_norm_ = 0.0;
    mark_norm_ = -1.0;
    mark_k_ = C_.MAXITP + 1;
    out = head_rows(inputs_) && first_solution() ? iterate() : Outcome::kBroken;
    stands(out);
  }
  return out;
}

void keep_state(LlpWarm& WARM, const LlpWork& W, int32_t n, const double* inputs) {
  if (WARM.tag == nullptr || !WARM.keep) return;
  const int32_t t = n + 4;
  double* st = WARM.yz;
  for (int32_t s = 3; s <= t + 2; ++s) {
    st[s - 1] = W.Y(s);
    st[kLlpSlots + s - 1] = W.Z(s);
  }
  LlpWarmTag& w = *WARM.tag;
  // A state closed again for the same inputs keeps its linearisation.
  bool same = w.point == WARM.point && w.nincs == n;
  for (int32_t c = 0; c < 5 && same; ++c) same = w.inputs[c] == inputs[c];
  if (!same) w.rates = false;
  for (int32_t c = 0; c < 5; ++c) w.inputs[c] = inputs[c];
  w.point = WARM.point;
  w.loads = WARM.loads;
  w.nincs = n;
}

}  // namespace llp

using namespace llp;

bool llp_iterate(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double* inputs,
                 bool movement, bool tangents, LlpResult& R) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const int32_t t = n + 4;
  const double AXN = inputs[4];
  // Rigidities at the node coordinates along the axis (slot t + 1 takes
  // the tip's): a battered pile's section follows its axis, not its depth.
  for (int32_t s = 4; s <= t + 1; ++s) {
    const int32_t i = std::min(s - 3, n + 1);
    W.EIZ(s) = SEIZ(ip, prop, XNODE(ip, i));
    if (W.ND == 2) W.EIY(s) = SEIY(ip, prop, XNODE(ip, i));
  }
  // Axial force: along the pile when it varies and the pile has its own
  // load-settlement curve, else the head force.
  const bool along = C.KAXVAR == 1 && KAXCRV(ip) <= 0;
  for (int32_t s = 4; s <= t; ++s) W.QY(s) = W.QZ(s) = along ? W.QA(s) : AXN;

  // Moment-curvature data: the rigidities at zero curvature, from which
  // every later evaluation starts.
  if (C.KMPHI > 0) {
    node_sections(ip, W.SEC);
    EIMPHI(ip, 0, AXN, W.EIZ, W.Y, W.HNGY, nullptr, &W.SEC);
    if (W.ND == 2) EIMPHI(ip, 1, AXN, W.EIY, W.Z, W.HNGZ, nullptr, &W.SEC);
  }
  for (int32_t s = 4; s <= t + 1; ++s) {
    W.EIZ0(s) = W.EIZ(s);
    W.EIY0(s) = W.EIY(s);
    W.EITZ(s) = W.EIZ(s);
    W.EITY(s) = W.EIY(s);
  }

  LateralNewton newton(ip, C, W, WARM, inputs, movement, R.status);
  if (!newton.head_rows(inputs)) {
    no_closure(R);
    return false;
  }
  // The first moduli, kept for a solution that starts again from them.
  for (int32_t s = 4; s <= t; ++s) W.ESI(s) = W.ES(s);
  if (!newton.start()) {
    no_closure(R);
    return false;
  }
  const Outcome out = newton.solve();
  R.states = newton.states();
  if (out == Outcome::kStatus) {
    R.outcome = LlpOutcome::kStatus;
    return false;
  }
  if (out != Outcome::kClosed) {
    no_closure(R);
    return false;
  }
  R.solves = 1;
  R.passes = newton.solutions();

  // The state the results and the tangent belong to: springs and
  // rigidities at the closing deflections.
  if (!secant_terms(C, ip, prop, n, AXN, movement, W, R.status, tangents)) {
    R.outcome = LlpOutcome::kStatus;
    return false;
  }
  keep_state(WARM, W, n, inputs);
  return true;
}

}  // namespace torva
