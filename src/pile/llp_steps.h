// Shared by the steps of the lateral solve of one pile (llp3d.h): the
// constants of its closure and safeguards, the small per-node helpers, the
// curve evaluation and assembly (llp_assembly.cpp), the energy along a step
// (llp_energy.cpp), the Newton iteration (llp_newton.cpp) and the results
// (llp_results.cpp). Internal to src/pile.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "curves/pile_warnings.h"
#include "input/node_layout.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/beam_column.h"
#include "pile/bending_stiffness.h"
#include "pile/llp3d.h"
#include "pile/nodal_loads.h"
#include "pile/result_storage.h"
#include "pile/soil_profile.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva::llp {

// Below this a section value counts as absent (no capacity to divide by).
constexpr double kNoCapacity = sp(1.0e-14f);

// Relative step of the resultant deflection for the slope of a node's
// secant modulus. The curves are closed-form (no closure tolerance), so a
// forward difference at 1e-7 of the deflection is good to about 1e-7 of
// the slope, far inside what the Newton tangent needs.
constexpr double kSlopeStep = 1.0e-7;
// Relative step of the axial load for its effect on the rigidities of
// moment-curvature data.
constexpr double kAxialStep = 1.0e-6;

// Solutions after which a Newton iteration that has not closed is taken
// to be caught (see the following of the head below); solutions allowed to
// each step of that following; its smallest step, as a part of the way.
// A pile closes in two to five solutions as a rule, and in up to about 40
// where many nodes pass kinks of their curves on the way.
constexpr int32_t kStallPasses = 40;
constexpr int32_t kFollowPasses = 15;
constexpr double kFollowStep = 1.0 / 64.0;
// Halvings of a Newton step that does not reduce the residual, before the
// secant step is taken instead; more where a node sits on the flat branch
// of an elastic-perfectly plastic section (see the step below).
constexpr int32_t kStepCuts = 4;
constexpr int32_t kHingeStepCuts = 12;
// Along a Newton step through hinged nodes the energy is searched for its
// least value: a point is taken where its slope has fallen to this part of
// the slope at the start, within at most this many evaluations.
constexpr double kEnergySlopeCut = 0.1;
constexpr int32_t kEnergySearches = 24;
// A closed state that does not stand is left along its descent at most
// kLeaves times; the search of the least energy along it doubles its step
// from a thousandth of the diameter at most kLeaveSteps times (to a
// thousand diameters).
constexpr int32_t kLeaves = 4;
constexpr int32_t kLeaveSteps = 20;
// Diameters within which every node of a pile lies for its lean across a
// gap to be judged at all (see gap_nodes): a gap is a fraction of a
// diameter wide.
constexpr double kGapReach = 2.0;
// A node the guard takes off its tangent is balanced on its own row (see
// guard) where its curve rises at least as the power kLeastPower of the
// deflection, in at most kBalanceSteps Newton steps of log rho, closed when
// one is below kBalanceClose, moving out by at most e^kBalanceGrowth = 16
// times its deflection (the reach the guard gives a tangent step).
constexpr double kLeastPower = 0.1;
constexpr int32_t kBalanceSteps = 30;
constexpr double kBalanceClose = 1.0e-12;
constexpr double kBalanceGrowth = 2.772588722239781;
// Round-off of a sum of the beam-column rows' terms, as a part of their size.
constexpr double kRoundOff = 1.0e-12;
// Round-off of a spring's slope term (rho ES'), as a part of h^4 ES: the
// forward difference at kSlopeStep of two moduli each good to the last bit.
constexpr double kSlopeRoundOff = 2.0 * std::numeric_limits<double>::epsilon() / kSlopeStep;
// Smallest magnitude with a full mantissa: the smallest normal double
// times 2^52.
constexpr double kFullPrecision = std::numeric_limits<double>::min() * 4503599627370496.0;

// Deflection, as a part of the diameter, at which a curve's secant stands
// for its initial stiffness (curves of infinite initial slope have none).
constexpr double kRestDeflection = 1.0e-3;

// The pile failed to give a solution: the pass is to queue the warning and
// raise the failure word.
inline void no_closure(LlpResult& R) {
  R.outcome = LlpOutcome::kNoClosure;
  R.no_closure = true;
}

// In the plane the curves take the signed deflection and the size of the
// soil movement (SMYB holds |SMY|): at a node whose soil moves the negative
// way the deflection is handed over turned, so that the curves measure the
// relative displacement y - s, and a movement -s mirrors +s.
inline double movement_sign(const LlpWork& W, int32_t s) { return W.ND == 1 && W.SMY(s - 3) < 0.0 ? -1.0 : 1.0; }

// Deflection of slot s handed to the p-y curves: in space the size of the
// pile's displacement relative to the soil, |u - s| with u = (y, z) and s
// the soil movement (zero without one), which the curves take as it is (they
// are handed no movement, see llp_loads); in the plane the (turned) signed
// deflection. A pile moving against its soil is displaced by more than
// |u| - |s|.
inline double py_deflection(const LlpWork& W, int32_t s) {
  if (W.ND == 1) return movement_sign(W, s) * W.Y(s);
  const double ry = W.Y(s) - W.SMY(s - 3), rz = W.Z(s) - W.SMZ(s - 3);
  return std::sqrt(ry * ry + rz * rz);
}

// Slope dES/drho of a modulus from its change DE over the change DR of the
// deflection actually made: none where the step is lost to the deflection's
// own precision (a node all but at rest, at a subnormal deflection, where
// the curves are straight).
inline double slope_of(double de, double dr) { return dr != 0.0 ? de / dr : 0.0; }

// Moment-curvature data in use: the rigidities follow the deflections.
inline bool nonlinear_ei(const LlpControl& C) { return C.KMPHI > 0 && (C.KEIPRV == 0 || C.KEIPRV == 1); }

// Column (and row) of the unknown of slot s in direction dir (0: y, 1: z):
// the directions solved interleaved over slots 3..t+2.
inline int32_t col(const LlpWork& W, int32_t s, int32_t dir) { return W.ND * (s - 3) + dir + 1; }

// Size of the bending terms of a beam-column row (slot s, direction dir)
// on the initial rigidities: the scale by which the row measures a
// deflection.
inline double bending_scale(const LlpWork& W, int32_t s, int32_t dir) {
  const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
  return e0(s - 1) + 4.0 * e0(s) + e0(s + 1);
}

// Coefficient of a node's own deflection in the bending and axial terms of
// its beam-column row (slot s, direction dir), on the secant rigidities.
inline double row_coefficient(const LlpWork& W, int32_t s, int32_t dir, double h) {
  const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
  const SlotReal& Q = dir == 0 ? W.QY : W.QZ;
  return R(s - 1) + 4.0 * R(s) + R(s + 1) - 2.0 * Q(s) * h * h;
}

// Curve evaluation (llp_assembly.cpp) and assembly.

// Secant moduli of every node at the current deflections: the user curves
// (slot-indexed) or the soil's criteria (node-indexed); with SLOPE also
// their derivative with the resultant deflection (ESD, by slot). False when
// a criterion set a status.
bool springs(const int32_t& ip, const int32_t& prop, const int32_t& n, LlpWork& W, int32_t& ISTAT,
             bool slope);

// Secant rigidities of both directions at the current deflections (from
// those at zero curvature, kept where no data applies), and with TANGENT
// the tangent rigidities dM/dcurvature of the same data (the slope of the
// piece that holds each node's curvature: zero past a yield point), exact,
// so that the system is the Hessian of the pile's energy to its round-off.
// Without moment-curvature data both are the section rigidities.
void rigidities(const LlpControl& C, const int32_t& ip, const int32_t& t, const double& AXN, LlpWork& W,
                bool tangent);

// Soil force of the node at slot s in direction dir, and its derivative
// with the deflection in direction e: with the relative displacement
// v = u - sm, f = Es(|v|) v, so that the spring pushes back along v with
// the curve's p(|v|); df/du = Es I + Es'(|v|) v v^T / |v|, both directions
// coupled.
struct NodeSoil {
  double f[2];
  double j[2][2];
};
inline NodeSoil node_soil(const LlpWork& W, int32_t s, bool movement) {
  NodeSoil r{};
  const double v[2] = {W.Y(s) - (movement ? W.SMY(s - 3) : 0.0), W.Z(s) - (movement ? W.SMZ(s - 3) : 0.0)};
  if (W.ND == 1) {
    // The signed deflection: ESD is the slope with the (turned) deflection.
    r.f[0] = W.ES(s) * v[0];
    r.j[0][0] = W.ES(s) + W.ESK(s) + v[0] * W.ESD(s) * movement_sign(W, s);
    return r;
  }
  const double rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  for (int32_t d = 0; d < 2; ++d) {
    r.f[d] = W.ES(s) * v[d];
    for (int32_t e = 0; e < 2; ++e)
      r.j[d][e] = (d == e ? W.ES(s) + W.ESK(s) : 0.0) + (rho > 0.0 ? v[d] * W.ESD(s) * v[e] / rho : 0.0);
  }
  return r;
}

// The lateral equations of both directions at the current deflections:
// residual RES (with JAC, their Jacobian, when JACOBIAN) over the unknowns
// of slots 3..t+2. Rows: the head's rotational condition (slot 3) and
// deflection (slot 4), the beam-column rows of slots 5..t, and at the tip
// the shear (slot t+1) and moment (slot t+2) conditions. It runs in every
// Newton pass of every pile: defined here with node_soil, so that the
// iteration's own file compiles both into its loop. The residual alone
// (Jacobian false) is what the searches along a step form at their trials:
// each form is its own copy, with no test of the flag per entry.
template <bool Jacobian>
inline void assemble(const int32_t& n, const double& h, bool movement, LlpWork& W) {
  const int32_t t = n + 4;
  const double h2 = h * h, h4 = h2 * h2;
  if constexpr (Jacobian) W.JAC.clear(W.ND * t);
  auto add = [&]([[maybe_unused]] int32_t r, [[maybe_unused]] int32_t c, [[maybe_unused]] double v) {
    if constexpr (Jacobian) W.JAC.at(r, c) += v;
  };
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
    const SlotReal& T = dir == 0 ? W.EITZ : W.EITY;
    const SlotReal& Q = dir == 0 ? W.QY : W.QZ;
    const SlotReal& DL = dir == 0 ? W.DLY : W.DLZ;
    const LlpRows& rows = dir == 0 ? W.ROWY : W.ROWZ;
    auto res = [&W](int32_t r) -> double& { return W.RES[static_cast<size_t>(r - 1)]; };
    int32_t r = col(W, 3, dir);
    res(r) = y(3) - rows.A(3) - rows.C(3) * y(5);
    add(r, col(W, 3, dir), 1.0);
    add(r, col(W, 5, dir), -rows.C(3));
    r = col(W, 4, dir);
    res(r) = y(4) - rows.A(4);
    add(r, col(W, 4, dir), 1.0);
    for (int32_t m = 5; m <= t; ++m) {
      r = col(W, m, dir);
      double v = 0.0;
      for (int32_t k = -1; k <= 1; ++k) {
        const int32_t s = m + k;
        const double w = k == 0 ? -2.0 : 1.0;
        v += w * R(s) * (y(s - 1) - 2.0 * y(s) + y(s + 1));
        add(r, col(W, s - 1, dir), w * T(s));
        add(r, col(W, s, dir), -2.0 * w * T(s));
        add(r, col(W, s + 1, dir), w * T(s));
      }
      const double qh2 = Q(m) * h2;
      v += qh2 * (y(m - 1) - 2.0 * y(m) + y(m + 1));
      add(r, col(W, m - 1, dir), qh2);
      add(r, col(W, m, dir), -2.0 * qh2);
      add(r, col(W, m + 1, dir), qh2);
      const NodeSoil ns = node_soil(W, m, movement);
      v += h4 * (ns.f[dir] - DL(m));
      for (int32_t e = 0; e < W.ND; ++e) add(r, col(W, m, e), h4 * ns.j[dir][e]);
      res(r) = v;
    }
    // Tip: no shear (with the axial force) and no moment.
    const double st = (Q(t) * h2 - 2.0 * R(t)) / R(t);
    r = col(W, t + 1, dir);
    res(r) = y(t + 2) + st * y(t + 1) - st * y(t - 1) - y(t - 2);
    add(r, col(W, t + 2, dir), 1.0);
    add(r, col(W, t + 1, dir), st);
    add(r, col(W, t - 1, dir), -st);
    add(r, col(W, t - 2, dir), -1.0);
    r = col(W, t + 2, dir);
    res(r) = y(t - 1) - 2.0 * y(t) + y(t + 1);
    add(r, col(W, t - 1, dir), 1.0);
    add(r, col(W, t, dir), -2.0);
    add(r, col(W, t + 1, dir), 1.0);
  }
}
inline void assemble(const int32_t& n, const double& h, bool movement, LlpWork& W, bool jacobian) {
  if (jacobian)
    assemble<true>(n, h, movement, W);
  else
    assemble<false>(n, h, movement, W);
}

// Nodes at rest (a pile not yet loaded, or below the reach of its load)
// sit where a curve of infinite initial slope has no tangent; they take the
// secant of their curve at a thousandth of the diameter, the curve's own
// initial stiffness on a straight start. ES of those nodes is replaced.
void rest_moduli(const int32_t& ip, const int32_t& n, LlpWork& W);

// A node of a pile on user curves that lies in its curves' slack (no
// resistance at its deflection, some further out) has no stiffness, and a
// pile resting on such nodes alone none at its head: a cap held by such
// piles alone has none along their lateral axes. The linearisation of such
// a pile (every node's modulus and slope zero, rest moduli in) takes at
// each node the chord from where it stands to its curves' first
// resistance (PYUSLK) as ESK (out), which node_soil adds to the spring's
// tangent; true when any node took one. Once a node resists, the pile's own
// tangent is exact again. The forces stay the curves' own.
bool slack_chords(const int32_t& ip, const int32_t& n, LlpWork& W);

// Springs and rigidities of pile ip at the current deflections in W (with
// their tangents when SLOPES) and the load terms of the secant system: the
// distributed loads and the soil movement carried by each node's spring.
// False when a p-y criterion set ISTAT.
bool secant_terms(const LlpControl& C, const int32_t& ip, int32_t prop, int32_t n, double AXN, bool movement,
                  LlpWork& W, int32_t& ISTAT, bool slopes);

// The energy along a step (llp_energy.cpp).

// Nodes of the step DX whose curvature passes a corner of their
// moment-curvature data take, in place of the tangent rigidity of the side
// they start on, the chord of the data between the curvatures at the two
// ends of the step: the tangent of one straight piece sends such a node
// past the corner on the other piece's line, and back again on the next
// step, so that the iteration circles the corner instead of closing on it.
// True when any node took a chord.
bool bending_chords(const int32_t& ip, int32_t t, const double& AXN, LlpWork& W);

// True when a node of the pile (slots 4..t) is past its yield point, on the
// flat branch of its moment-curvature data.
bool hinged(const LlpWork& W, int32_t t);

// Slope, along the step DX, of the pile's energy (bending work of its
// sections plus the work of its springs and loads) at the deflections whose
// residual RES holds. With the head and tip rows in force, the beam-column
// rows are that energy's gradient in the deflections of slots 5..t, the tip
// row twice its share (the tip node carries half a spring; its ghost
// node's moment mirrors the one above it). The energy is convex wherever
// the moment grows with the curvature and the soil's reaction with the
// deflection, so the slope rises along the step.
double energy_slope(const LlpWork& W, int32_t t);

// Largest change of a pile node (slots 4..t) in the step DX.
double node_change(const LlpWork& W, int32_t t);

// True when the pile's energy about the state in W has a direction of
// descent with its head held: JAC (in, the Jacobian assembled there,
// tangents in; destroyed) eliminated in order without interchanges gives,
// on a beam-column row of slots 5..t-2, a negative pivot beyond its
// round-off, or a pivot within its round-off (zero) coupled to a row below
// beyond it. With the head's rows eliminated first, those rows are the
// Hessian of the energy in the deflections of slots 5..t-2 (the tangent
// rigidities and the springs' slopes are the derivatives of the moments
// and reactions), so their pivots carry the signs of its eigenvalues
// (Sylvester), and a descent within that block is one of the whole pile.
// The round-off of a pivot is kRoundOff of what its sums took in (the
// row's own terms and the elimination's updates) and kSlopeRoundOff of its
// node's spring (H the node spacing). The tip's rows, last, are not in
// that symmetric form: a hinged pile gives way near its head, and they are
// left out; with TIP they are judged too, once the tip's conditions are
// solved for its ghost slots (a pile with a free length in a gap gives way
// at its tip). DX (out, when true): a direction d of descent, d' J d < 0,
// that keeps the head's rows (the head held) and moves no row below the
// one judged (the tip's ghost slots kept to its conditions).
bool descent_direction(LlpWork& W, int32_t t, double h, bool tip);

// Results and the warm-start slot (llp_results.cpp).

// Keeps column c (of kLlpRates: yt, ry, zt, rz, N) of the deflection
// changes in DX of the pile's linearisation at its closed state, when that
// state is its warm state (a slot that stores states).
void keep_rates(LlpWarm& warm, int32_t c, const LlpWork& W, int32_t t);

// The pile's state in its slot was closed in this point, on this layout.
bool warm_usable(const LlpWarm& warm, int32_t n);

// Head-shear and head-moment changes of both directions for the change DX
// of the deflections; OUT(4): Vhy, Vhz, Mhy, Mhz.
void head_change(const LlpWork& W, int32_t t, double h, bool movement, double* out);

// The closed state of pile ip (n increments) in W kept in its slot WARM
// (in-out) as the start of its next solve in the point, with what it was
// closed for.
void keep_state(LlpWarm& WARM, const LlpWork& W, int32_t n, const double* inputs);

// How a run of Newton solutions ended: closed, still open after the
// solutions allowed, broken (a singular system or a step off to infinity),
// or stopped by a code in the status word (a p-y criterion's, or a stop
// request).
enum class Outcome { kClosed, kOpen, kBroken, kStatus };
// How the search of a step for the pile's least energy ended: a state
// taken, no descent of the energy along the step, or a p-y criterion's code.
enum class Search { kTaken, kNone, kStatus };

// A bracket [a, b] of the zero of the energy's slope along a step: the
// slope falls at a (ga < 0) and rises at b (gb >= 0, or is infinite where
// the residual is), closed on by false position with the Illinois rule (an
// end kept twice running has its slope halved, so that the bracket shrinks
// from both sides, not from one alone past a kink of the slope).
struct SlopeBracket {
  double a, ga, b, gb;
  int32_t side = 0;
  // The next point to try: false position, or the midpoint where that
  // falls outside (a, b) or gb is infinite.
  double next() const {
    const double c = std::isfinite(gb) ? (a * gb - b * ga) / (gb - ga) : 0.5 * (a + b);
    return c > a && c < b ? c : 0.5 * (a + b);
  }
  // The slope G found at C takes the place of the end on its side.
  void narrow(double c, double g) {
    if (g < 0.0) {
      a = c;
      ga = g;
      if (side < 0 && std::isfinite(gb)) gb *= 0.5;
      side = -1;
    } else {
      b = c;
      gb = g;
      if (side > 0) ga *= 0.5;
      side = 1;
    }
  }
};

// The Newton iteration of the lateral equations of pile ip set up in W: the
// soil's tangent moduli and the tangent rigidities in one banded system of
// the directions solved. It starts from the pile's converged state of this
// point when there is one (and needs no iteration when that state was
// closed for the same head and loads), otherwise from the solution on the
// initial moduli; a warm start that does not close is made again cold. The
// safeguards are described at the steps below. K counts every solution of
// the solve, at most MAXITP.
class LateralNewton {
 public:
  LateralNewton(const int32_t& ip, const LlpControl& C, LlpWork& W, const LlpWarm& WARM, const double* inputs,
                bool movement, int32_t& ISTAT)
      : ip_(ip), C_(C), W_(W), warm_(WARM), inputs_(inputs), movement_(movement), ISTAT_(ISTAT),
        prop_(KPROP(ip)), n_(NINCP(prop_)), t_(n_ + 4), h_(HINCP(prop_)), axn_(inputs[4]),
        rest_ref_(kRestDeflection * SDIAM(ip, prop_, XNODE(ip, 1))), mark_k_(C.MAXITP + 1) {}

  // Head rows of the inputs IN (deflection and rotation argument of each
  // direction) on the rigidities at the head; false when a spring row
  // cannot be formed.
  bool head_rows(const double* in);
  // The start: the warm state (or the state its linearisation predicts for
  // the new inputs), else the solution on the first moduli; false when that
  // system is singular (no deflections to iterate on or to report).
  bool start();
  // The iteration from the start, and the cold retry of a warm start that
  // did not close.
  Outcome solve();
  // Solutions taken by the solve.
  int64_t solutions() const { return spent_ + k_; }
  // States formed by the solve.
  int64_t states() const { return states_; }

 private:
  bool first_solution();
  bool state(double& norm, bool full = true);
  bool newton_step();
  bool direction(bool& guarded, bool& flat);
  bool guard(bool flat);
  bool balanceable(int32_t s, double& alpha) const;
  void balance();
  bool closes(bool guarded) const;
  void residual_sums(double& rf, double& terms) const;
  void close_on_step();
  void close_in_place();
  bool energy_at(double lambda, double& trial, double& g, bool full = false);
  Search energy_search(double& trial);
  Outcome descend(double norm, double& trial, bool flat);
  // True when a node of the pile lies in its user curves' slack at the
  // deflections where the step starts (no resistance there, some further
  // out): it has no tangent (see descend).
  bool slack_step();
  Outcome secant_solution(double& norm);
  Outcome newton(int32_t limit);
  // YP and ZP keep the deflections a step starts from (slots 3 to t + 2);
  // back_to_start puts them back.
  void keep_start();
  void back_to_start();
  double moved() const;
  bool on_trial(double change, bool secant);
  bool in_place() const;
  Outcome run_out(int32_t last, int32_t extra);
  Outcome follow();
  Outcome iterate();
  void stands(Outcome& o);
  // True for a pile of linear rigidity on user curves carrying compression:
  // one that a gap in its curves may leave free to buckle.
  bool buckles() const;
  // True when a node's curves give no resistance within TOLPIL inside its
  // deflection (in a gap, or on its end within the closure tolerance):
  // SCR (out) one at those nodes, zero elsewhere. False too for a pile
  // that touches no soil, or lies within TOLPIL of rest: nothing in the
  // model leans it one way rather than the other; and for one with a node
  // further out than kGapReach diameters.
  bool gap_nodes();
  // The state formed at the current deflections and judged for a direction
  // of descent with the tip's rows (descent_direction); with CLOSED, the
  // nodes gap_nodes marked take the gap's side of their curves (no
  // stiffness) in that judgement, and the state is formed again on its own
  // springs. kTaken with the direction in DX.
  Search gives_way(bool closed);
  bool line_low(double sign, double& lambda, double& drop, bool& rises);
  bool slope_zero(double sign, double g0, double a, double ga, double b, double gb, double& c);
  bool leave(bool* corner = nullptr);

  const int32_t& ip_;
  const LlpControl& C_;
  LlpWork& W_;
  const LlpWarm& warm_;
  const double* inputs_;
  const bool movement_;
  int32_t& ISTAT_;
  const int32_t prop_, n_, t_;
  const double h_, axn_;
  // Displacement below which a curve's secant stands for its stiffness at
  // rest (see closes).
  const double rest_ref_;
  int32_t info_ = 0;
  // Solutions of this run and of a warm run given up for the cold retry.
  int32_t k_ = 0, spent_ = 0;
  bool still_ = false;  // the last Newton iteration stood still (see newton)
  int64_t states_ = 0;
  bool warm_start_ = false;
  // The warm state was closed for these loads and inputs.
  bool closed_ = false;
  // Residual of the iteration at its last accepted state, and at the first
  // accepted state from solution MARK_K on (kept for the stall test).
  double last_norm_ = 0.0, mark_norm_ = -1.0;
  int32_t mark_k_;
  // The trial of a Newton iteration past a singular hinge tangent (see
  // on_trial): begun at its first secant solution, with the least node
  // change of its Newton steps and of its current run of secant solutions,
  // and the solutions since either last halved.
  struct Trial {
    bool on = false, last_secant = false;
    double newton = -1.0, secant = -1.0;
    int32_t stale = 0;
  } trial_;
  // An iteration failed its trial: the solve gives up.
  bool adrift_ = false;
};

}  // namespace torva::llp
