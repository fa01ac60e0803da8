// Lateral solution of one pile: setup, the secant iteration of the two
// directions on shared springs, closure, results and storing.
#include "pile/llp3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/beam_column.h"
#include "pile/bending_stiffness.h"
#include "pile/nodal_loads.h"
#include "input/node_layout.h"
#include "curves/pile_warnings.h"
#include "pile/result_storage.h"
#include "pile/soil_profile.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// Below this a section value counts as absent (no capacity to divide by).
constexpr double kNoCapacity = sp(1.0e-14f);

// The pile failed to give a solution: the pass is to queue the warning and
// raise the failure word.
void no_closure(LlpResult& R) {
  R.outcome = LlpOutcome::kNoClosure;
  R.no_closure = true;
}


// In the plane the curves take the signed deflection and the size of the
// soil movement (SMYB holds |SMY|): at a node whose soil moves the negative
// way the deflection is handed over turned, so that the curves measure the
// relative displacement y - s, and a movement -s mirrors +s.
double movement_sign(const LlpWork& W, int32_t s) { return W.ND == 1 && W.SMY(s - 3) < 0.0 ? -1.0 : 1.0; }

// Deflection of slot s handed to the p-y curves: in space the size of the
// pile's displacement relative to the soil, |u - s| with u = (y, z) and s
// the soil movement (zero without one), which the curves take as it is (they
// are handed no movement, see llp_loads); in the plane the (turned) signed
// deflection. A pile moving against its soil is displaced by more than
// |u| - |s|.
double py_deflection(const LlpWork& W, int32_t s) {
  if (W.ND == 1) return movement_sign(W, s) * W.Y(s);
  const double ry = W.Y(s) - W.SMY(s - 3), rz = W.Z(s) - W.SMZ(s - 3);
  return std::sqrt(ry * ry + rz * rz);
}

// Relative step of the resultant deflection for the slope of a node's
// secant modulus. The curves are closed-form (no closure tolerance), so a
// forward difference at 1e-7 of the deflection is good to about 1e-7 of
// the slope, far inside what the Newton tangent needs.
constexpr double kSlopeStep = 1.0e-7;
// Relative step of the curvature for the tangent rigidity dM/dcurvature of
// moment-curvature data, and of the axial load for its effect on them.
constexpr double kCurvStep = 1.0e-7;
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
// A node the guard takes off its tangent is balanced on its own row (see
// guard) where its curve rises at least as the power kLeastPower of the
// deflection, in at most kBalanceSteps Newton steps of log rho, closed when
// one is below kBalanceClose, moving out by at most e^kBalanceGrowth = 16
// times its deflection (the reach the guard gives a tangent step).
constexpr double kLeastPower = 0.1;
constexpr int32_t kBalanceSteps = 30;
constexpr double kBalanceClose = 1.0e-12;
constexpr double kBalanceGrowth = 2.772588722239781;
// Smallest magnitude with a full mantissa: the smallest normal double
// times 2^52.
// Round-off of a sum of the beam-column rows' terms, as a part of their size.
constexpr double kRoundOff = 1.0e-12;
constexpr double kFullPrecision = std::numeric_limits<double>::min() * 4503599627370496.0;

// Slope dES/drho of a modulus from its change DE over the change DR of the
// deflection actually made: none where the step is lost to the deflection's
// own precision (a node all but at rest, at a subnormal deflection, where
// the curves are straight).
double slope_of(double de, double dr) { return dr != 0.0 ? de / dr : 0.0; }

// Secant moduli of every node at the current deflections: the user curves
// (slot-indexed) or the soil's criteria (node-indexed); with SLOPE also
// their derivative with the resultant deflection (ESD, by slot). False when
// a criterion set a status.
bool springs(const int32_t& ip, const int32_t& prop, const int32_t& n, LlpWork& W, int32_t& ISTAT,
             bool slope) {
  const int32_t t = n + 4;
  const double grow = 1.0 + kSlopeStep;
  if (user_curves(ip)) {
    for (int32_t s = 4; s <= t; ++s) W.RHO[static_cast<size_t>(s)] = py_deflection(W, s);
    PYUSER(ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY);
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ESN[static_cast<size_t>(s)];
    for (int32_t s = 4; s <= t; ++s) W.ESD(s) = 0.0;
    // A set too short for the pile has told so once; the step ends on it.
    if (!slope || KFAIL.load() == 5) return true;
    for (int32_t s = 4; s <= t; ++s) W.RHOP[static_cast<size_t>(s)] = W.RHO[static_cast<size_t>(s)] * grow;
    PYUSER(ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB);
    for (int32_t s = 4; s <= t; ++s) {
      const size_t k = static_cast<size_t>(s);
      W.ESD(s) = slope_of(W.ESP[k] - W.ES(s), W.RHOP[k] - W.RHO[k]);
    }
    return true;
  }
  for (int32_t i = 1; i <= n + 1; ++i) W.RHO[static_cast<size_t>(i)] = py_deflection(W, i + 3);
  // The perturbed evaluation first, so that what the criteria leave in the
  // pile's own rows belongs to the deflections themselves.
  if (slope) {
    for (int32_t i = 1; i <= n + 1; ++i) W.RHOP[static_cast<size_t>(i)] = W.RHO[static_cast<size_t>(i)] * grow;
    PYGEN(prop, ISTAT, ip, ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB, W.PYC);
    if (ISTAT != 0) return false;
  }
  PYGEN(prop, ISTAT, ip, ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY, W.PYC);
  if (ISTAT != 0) return false;
  for (int32_t i = 1; i <= n + 1; ++i) {
    const size_t k = static_cast<size_t>(i);
    W.ES(i + 3) = W.ESN[k];
    W.ESD(i + 3) = slope ? slope_of(W.ESP[k] - W.ESN[k], W.RHOP[k] - W.RHO[k]) : 0.0;
  }
  // The reactions the curves give for a turned deflection, turned back.
  if (W.ND == 1)
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.PPY[static_cast<size_t>(i)] *= movement_sign(W, i + 3);
      W.GPY[static_cast<size_t>(i)] *= movement_sign(W, i + 3);
    }
  return true;
}

// Moment-curvature data in use: the rigidities follow the deflections.
bool nonlinear_ei(const LlpControl& C) { return C.KMPHI > 0 && (C.KEIPRV == 0 || C.KEIPRV == 1); }

// Secant rigidities of both directions at the current deflections (from
// those at zero curvature, kept where no data applies), and with TANGENT
// the tangent rigidities dM/dcurvature, from the secant at a curvature
// larger by the relative step: dM/dk = ((1 + e) EI(k (1 + e)) - EI(k)) / e.
// Without moment-curvature data both are the section rigidities.
void rigidities(const LlpControl& C, const int32_t& ip, const int32_t& t, const double& AXN, LlpWork& W,
                bool tangent) {
  if (!nonlinear_ei(C)) {
    for (int32_t s = 4; s <= t + 1; ++s) {
      W.EITZ(s) = W.EIZ(s);
      W.EITY(s) = W.EIY(s);
    }
    return;
  }
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    SlotReal& ei = dir == 0 ? W.EIZ : W.EIY;
    SlotReal& et = dir == 0 ? W.EITZ : W.EITY;
    const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    for (int32_t s = 4; s <= t + 1; ++s) ei(s) = e0(s);
    EIMPHI(ip, dir, AXN, ei, y, dir == 0 ? W.HNGY : W.HNGZ);
    if (!tangent) continue;
    for (int32_t s = 3; s <= t + 2; ++s) W.SCR(s) = y(s) * (1.0 + kCurvStep);
    for (int32_t s = 4; s <= t + 1; ++s) et(s) = e0(s);
    EIMPHI(ip, dir, AXN, et, W.SCR, W.HNGS);
    for (int32_t s = 4; s <= t; ++s) et(s) = ((1.0 + kCurvStep) * et(s) - ei(s)) / kCurvStep;
    et(t + 1) = ei(t + 1);
  }
}

// Column (and row) of the unknown of slot s in direction dir (0: y, 1: z):
// the directions solved interleaved over slots 3..t+2.
inline int32_t col(const LlpWork& W, int32_t s, int32_t dir) { return W.ND * (s - 3) + dir + 1; }

// Coefficient of a node's own deflection in the bending and axial terms of
// its beam-column row (slot s, direction dir), on the secant rigidities.
double row_coefficient(const LlpWork& W, int32_t s, int32_t dir, double h) {
  const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
  const SlotReal& Q = dir == 0 ? W.QY : W.QZ;
  return R(s - 1) + 4.0 * R(s) + R(s + 1) - 2.0 * Q(s) * h * h;
}

// Soil force of the node at slot s in direction dir, and its derivative
// with the deflection in direction e: with the relative displacement
// v = u - sm, f = Es(|v|) v, so that the spring pushes back along v with
// the curve's p(|v|); df/du = Es I + Es'(|v|) v v^T / |v|, both directions
// coupled.
struct NodeSoil {
  double f[2];
  double j[2][2];
};
NodeSoil node_soil(const LlpWork& W, int32_t s, bool movement) {
  NodeSoil r{};
  const double v[2] = {W.Y(s) - (movement ? W.SMY(s - 3) : 0.0), W.Z(s) - (movement ? W.SMZ(s - 3) : 0.0)};
  if (W.ND == 1) {
    // The signed deflection: ESD is the slope with the (turned) deflection.
    r.f[0] = W.ES(s) * v[0];
    r.j[0][0] = W.ES(s) + v[0] * W.ESD(s) * movement_sign(W, s);
    return r;
  }
  const double rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  for (int32_t d = 0; d < 2; ++d) {
    r.f[d] = W.ES(s) * v[d];
    for (int32_t e = 0; e < 2; ++e)
      r.j[d][e] = (d == e ? W.ES(s) : 0.0) + (rho > 0.0 ? v[d] * W.ESD(s) * v[e] / rho : 0.0);
  }
  return r;
}

// The lateral equations of both directions at the current deflections:
// residual RES (with JAC, their Jacobian, when JACOBIAN) over the unknowns
// of slots 3..t+2. Rows: the head's rotational condition (slot 3) and
// deflection (slot 4), the beam-column rows of slots 5..t, and at the tip
// the shear (slot t+1) and moment (slot t+2) conditions.
void assemble(const int32_t& n, const double& h, bool movement, LlpWork& W, bool jacobian) {
  const int32_t t = n + 4;
  const double h2 = h * h, h4 = h2 * h2;
  if (jacobian) W.JAC.clear(W.ND * t);
  auto add = [&W, jacobian](int32_t r, int32_t c, double v) {
    if (jacobian) W.JAC.at(r, c) += v;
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

// Nodes of the step DX whose curvature passes a corner of their
// moment-curvature data take, in place of the tangent rigidity of the side
// they start on, the chord of the data between the curvatures at the two
// ends of the step: the tangent of one straight piece sends such a node
// past the corner on the other piece's line, and back again on the next
// step, so that the iteration circles the corner instead of closing on it.
// True when any node took a chord.
bool bending_chords(const int32_t& ip, int32_t t, const double& AXN, LlpWork& W) {
  bool any = false;
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    const SlotReal& ei = dir == 0 ? W.EIZ : W.EIY;
    const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
    SlotReal& et = dir == 0 ? W.EITZ : W.EITY;
    SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
    for (int32_t s = 3; s <= t + 2; ++s) W.SCR(s) = y(s) + W.DX[static_cast<size_t>(col(W, s, dir) - 1)];
    for (int32_t s = 4; s <= t + 1; ++s) en(s) = e0(s);
    EIMPHI(ip, dir, AXN, en, W.SCR, W.HNGS);
    for (int32_t s = 4; s <= t; ++s) {
      const double c0 = y(s - 1) - 2.0 * y(s) + y(s + 1);
      const double c1 = W.SCR(s - 1) - 2.0 * W.SCR(s) + W.SCR(s + 1);
      // A change of curvature lost in the round-off of the curvatures tells
      // nothing of the data between them.
      if (!(std::fabs(c1 - c0) > 1.0e-9 * (std::fabs(c0) + std::fabs(c1)))) continue;
      const double chord = (en(s) * c1 - ei(s) * c0) / (c1 - c0);
      // On one straight piece the chord is the tangent itself.
      if (std::fabs(chord - et(s)) <= 1.0e-6 * std::max(std::fabs(et(s)), std::fabs(ei(s)))) continue;
      et(s) = chord;
      any = true;
    }
  }
  return any;
}

// True when a node of the pile (slots 4..t) is past its yield point, on the
// flat branch of its moment-curvature data.
bool hinged(const LlpWork& W, int32_t t) {
  for (int32_t s = 4; s <= t; ++s)
    if (W.HNGY(s) != 0 || (W.ND == 2 && W.HNGZ(s) != 0)) return true;
  return false;
}

// Slope, along the step DX, of the pile's energy (bending work of its
// sections plus the work of its springs and loads) at the deflections whose
// residual RES holds. With the head and tip rows in force, the beam-column
// rows are that energy's gradient in the deflections of slots 5..t, the tip
// row twice its share (the tip node carries half a spring; its ghost
// node's moment mirrors the one above it). The energy is convex wherever
// the moment grows with the curvature and the soil's reaction with the
// deflection, so the slope rises along the step.
double energy_slope(const LlpWork& W, int32_t t) {
  double g = 0.0;
  for (int32_t d = 0; d < W.ND; ++d)
    for (int32_t s = 5; s <= t; ++s) {
      const size_t r = static_cast<size_t>(col(W, s, d) - 1);
      g += (s == t ? 0.5 : 1.0) * W.RES[r] * W.DX[r];
    }
  return g;
}

// Largest change of a pile node (slots 4..t) in the step DX.
double node_change(const LlpWork& W, int32_t t) {
  double c = 0.0;
  for (int32_t s = 4; s <= t; ++s)
    for (int32_t d = 0; d < W.ND; ++d) c = std::max(c, std::fabs(W.DX[static_cast<size_t>(col(W, s, d) - 1)]));
  return c;
}

// Keeps column c (of kLlpRates: yt, ry, zt, rz, N) of the deflection
// changes in DX of the pile's linearisation at its closed state, when that
// state is its warm state (a slot that stores states).
void keep_rates(LlpWarm& warm, int32_t c, const LlpWork& W, int32_t t) {
  if (warm.tag == nullptr || !warm.keep) return;
  float* r = warm.rates + static_cast<size_t>(2 * kLlpSlots * c);
  for (int32_t s = 3; s <= t + 2; ++s) {
    r[s - 1] = static_cast<float>(W.DX[static_cast<size_t>(col(W, s, 0) - 1)]);
    r[kLlpSlots + s - 1] = W.ND == 2 ? static_cast<float>(W.DX[static_cast<size_t>(col(W, s, 1) - 1)]) : 0.0f;
  }
  if (c == kLlpRates - 1) warm.tag->rates = true;
}

// The pile's state in its slot was closed in this point, on this layout.
bool warm_usable(const LlpWarm& warm, int32_t n) {
  return warm.tag != nullptr && warm.tag->point == warm.point && warm.tag->nincs == n;
}

// Deflection, as a part of the diameter, at which a curve's secant stands
// for its initial stiffness (curves of infinite initial slope have none).
constexpr double kRestDeflection = 1.0e-3;

// Nodes at rest (a pile not yet loaded, or below the reach of its load)
// sit where a curve of infinite initial slope has no tangent; they take the
// secant of their curve at a thousandth of the diameter, the curve's own
// initial stiffness on a straight start. ES of those nodes is replaced.
void rest_moduli(const int32_t& ip, const int32_t& n, LlpWork& W) {
  const int32_t t = n + 4, prop = KPROP(ip);
  bool any = false;
  for (int32_t s = 4; s <= t && !any; ++s) any = W.Y(s) == 0.0 && W.Z(s) == 0.0;
  if (!any) return;
  const double ref = kRestDeflection * SDIAM(ip, prop, XNODE(ip, 1));
  int32_t st = 0;
  if (user_curves(ip)) {
    for (int32_t s = 4; s <= t; ++s) W.RHOP[static_cast<size_t>(s)] = ref;
    PYUSER(ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB);
    for (int32_t s = 4; s <= t; ++s)
      if (W.Y(s) == 0.0 && W.Z(s) == 0.0) W.ES(s) = W.ESP[static_cast<size_t>(s)];
    return;
  }
  for (int32_t i = 1; i <= n + 1; ++i) W.RHOP[static_cast<size_t>(i)] = ref;
  PYGEN(prop, st, ip, ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB, W.PYC);
  if (st != 0) return;
  for (int32_t i = 1; i <= n + 1; ++i)
    if (W.Y(i + 3) == 0.0 && W.Z(i + 3) == 0.0) W.ES(i + 3) = W.ESP[static_cast<size_t>(i)];
}

// Head-shear and head-moment changes of both directions for the change DX
// of the deflections; OUT(4): Vhy, Vhz, Mhy, Mhz.
void head_change(const LlpWork& W, int32_t t, double h, bool movement, double* out) {
  // In the plane (one direction) the z entries stay zero.
  auto dx = [&W](int32_t s, int32_t d) { return d < W.ND ? W.DX[static_cast<size_t>(col(W, s, d) - 1)] : 0.0; };
  double v[2] = {0.0, 0.0};
  for (int32_t s = 4; s <= t; ++s) {
    const double w = (s == 4 || s == t) ? 0.5 : 1.0;
    const NodeSoil ns = node_soil(W, s, movement);
    for (int32_t d = 0; d < W.ND; ++d) v[d] += w * h * (ns.j[d][0] * dx(s, 0) + ns.j[d][1] * dx(s, 1));
  }
  out[0] = v[0];
  out[1] = v[1];
  out[2] = -W.EITZ(4) * (dx(3, 0) - 2.0 * dx(4, 0) + dx(5, 0)) / (h * h);
  out[3] = W.ND == 2 ? -W.EITY(4) * (dx(3, 1) - 2.0 * dx(4, 1) + dx(5, 1)) / (h * h) : 0.0;
}

}  // namespace

// The linearisation of the closed lateral equations about the current
// state, for one direction (the plane) or two (space).
bool llp_tangent(const int32_t& ip, const LlpControl& C, LlpWarm& WARM, const int32_t& n, const double& h,
                 bool movement, const double& AXN, LlpWork& W, double* KLAT, const Array<double, 1>* DQA,
                 LlpResult& LR) {
  const int32_t t = n + 4;
  const double h2 = h * h;
  // A node that has not moved (a pile at rest, or below the reach of its
  // load) sits where curves of infinite initial slope have no tangent; it
  // takes the first modulus of the solution, the soil's initial stiffness.
  for (int32_t s = 4; s <= t; ++s) W.ES0(s) = W.ES(s);
  if (!movement) rest_moduli(ip, n, W);
  assemble(n, h, movement, W, true);
  int32_t info = 0;
  BNDLU(W.JAC, info);
  if (info != 0) {
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ES0(s);
    no_closure(LR);
    return false;
  }
  const int32_t neq = W.JAC.n;
  auto rhs = [&W](int32_t s, int32_t d) -> double& { return W.DX[static_cast<size_t>(col(W, s, d) - 1)]; };
  // Solves for the right-hand side in DX; the head rows (linear) are then
  // imposed exactly, as the closed state holds them.
  auto solve = [&W, &rhs]() {
    double r3[2], r4[2];
    for (int32_t d = 0; d < W.ND; ++d) {
      r3[d] = rhs(3, d);
      r4[d] = rhs(4, d);
    }
    BNDSV(W.JAC, W.DX.data());
    for (int32_t d = 0; d < W.ND; ++d) {
      rhs(4, d) = r4[d];
      rhs(3, d) = r3[d] + (d == 0 ? W.ROWY : W.ROWZ).C(3) * rhs(5, d);
    }
  };
  // Head rows are linear in the head deflection and rotation argument:
  // their slot-3 constant at unit values gives the derivatives.
  for (int32_t c = 0; c < 4; ++c) {
    const int32_t dir = c / 2;
    if (dir >= W.ND) {
      for (int32_t r = 0; r < 4; ++r) KLAT[4 * c + r] = 0.0;
      continue;
    }
    const bool rot = c % 2 == 1;
    int32_t inf = 0;
    if (dir == 0)
      llp_head_rows(rot ? 0.0 : 1.0, rot ? 1.0 : 0.0, KCONY(ip), RSPRY(ip), W.EIZ0(4), h, W.ROWD, inf);
    else
      llp_head_rows(rot ? 0.0 : 1.0, rot ? 1.0 : 0.0, KCONZ(ip), RSPRZ(ip), W.EIY0(4), h, W.ROWD, inf);
    for (int32_t r = 0; r < neq; ++r) W.DX[static_cast<size_t>(r)] = 0.0;
    rhs(3, dir) = W.ROWD.A(3);
    if (!rot) rhs(4, dir) = 1.0;
    solve();
    keep_rates(WARM, c, W, t);
    head_change(W, t, h, movement, &KLAT[4 * c]);
  }
  // The axial force: the P-delta terms of every row and of the tip's shear,
  // and with moment-curvature data the rigidities' dependence on the load
  // (a forward difference of the tables, which have no closure tolerance).
  double dM[2] = {0.0, 0.0};
  const double dn = kAxialStep * std::max(std::fabs(AXN), C.FORCE1);  // at least 1e-6 lb
  if (nonlinear_ei(C))
    for (int32_t dir = 0; dir < W.ND; ++dir) {
      SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
      const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
      const SlotReal& ei = dir == 0 ? W.EIZ : W.EIY;
      for (int32_t s = 4; s <= t + 1; ++s) en(s) = e0(s);
      EIMPHI(ip, dir, AXN + dn, en, dir == 0 ? W.Y : W.Z, W.HNGS);
      for (int32_t s = 4; s <= t; ++s) en(s) = (en(s) - ei(s)) / dn;
      en(t + 1) = 0.0;
    }
  // The axial force at each node moves with the head's: one for one, or,
  // where it varies along the pile, as the axial solution's linearisation
  // gives it (a head at rest on its curve moves nothing: any rate will do).
  const bool along = C.KAXVAR == 1 && KAXCRV(ip) <= 0 && DQA != nullptr && (*DQA)(4) != 0.0;
  auto rate = [along, DQA](int32_t s) { return along ? (*DQA)(s) / (*DQA)(4) : 1.0; };
  for (int32_t r = 0; r < neq; ++r) W.DX[static_cast<size_t>(r)] = 0.0;
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
    const SlotReal& Q = dir == 0 ? W.QY : W.QZ;
    auto curv = [&y](int32_t s) { return y(s - 1) - 2.0 * y(s) + y(s + 1); };
    for (int32_t m = 5; m <= t; ++m) {
      double v = rate(m) * h2 * curv(m);
      if (nonlinear_ei(C)) {
        const SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
        v += en(m - 1) * curv(m - 1) - 2.0 * en(m) * curv(m) + en(m + 1) * curv(m + 1);
      }
      rhs(m, dir) = -v;
    }
    double dst = rate(t) * h2 / R(t);
    if (nonlinear_ei(C)) {
      const SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
      dst -= Q(t) * h2 / (R(t) * R(t)) * en(t);
      dM[dir] = -en(4) * curv(4) / h2;
    }
    rhs(t + 1, dir) = -dst * (y(t + 1) - y(t - 1));
    // A spring head's row holds the head rigidity at zero curvature,
    // EI4 y'' = R0 (slope + R); with moment-curvature data EI4 follows the
    // axial load: (2 EI4 + h R0) dy3 = (h R0 - 2 EI4) dy5 - 2 h^2 y'' dEI4.
    if (nonlinear_ei(C) && (dir == 0 ? KCONY(ip) : KCONZ(ip)) == kHeadRes) {
      const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
      for (int32_t s = 3; s <= t + 2; ++s) W.SCR(s) = 0.0;
      for (int32_t s = 4; s <= t + 1; ++s) W.EIZN(s) = e0(s);
      EIMPHI(ip, dir, AXN + dn, W.EIZN, W.SCR, W.HNGS);
      const double den = 2.0 * e0(4) + h * (dir == 0 ? RSPRY(ip) : RSPRZ(ip));
      rhs(3, dir) = -2.0 * curv(4) * (W.EIZN(4) - e0(4)) / dn / den;
    }
  }
  solve();
  keep_rates(WARM, 4, W, t);
  head_change(W, t, h, movement, &KLAT[16]);
  KLAT[18] += dM[0];
  KLAT[19] += dM[1];
  // A column of head-force changes per unit of a multiplier: change(s, w,
  // dv, dr) gives node s's share dv of the head shear (w its trapezoidal
  // weight) and its beam-column row's load dr at fixed deflections, false
  // when the node does not change.
  auto factor_column = [&](double* col, auto&& change) {
    for (int32_t c = 0; c < 4; ++c) col[c] = 0.0;
    double v[2] = {0.0, 0.0};
    for (int32_t r = 0; r < neq; ++r) W.DX[static_cast<size_t>(r)] = 0.0;
    for (int32_t s = 4; s <= t; ++s) {
      const double w = (s == 4 || s == t) ? 0.5 : 1.0;
      double dv[2] = {0.0, 0.0}, dr[2] = {0.0, 0.0};
      if (!change(s, w, dv, dr)) continue;
      for (int32_t d = 0; d < W.ND; ++d) {
        v[d] += dv[d];
        if (s >= 5) rhs(s, d) = dr[d];
      }
    }
    solve();
    head_change(W, t, h, movement, col);
    col[0] += v[0];
    col[1] += v[1];
  };
  const double h4 = h2 * h2;
  // The p-multiplier: a spring's modulus is its resistance times PFAC over
  // the deflection, so at fixed deflections every beam-column row changes by
  // its soil force over PFAC, and the head shear (the sum of those forces)
  // by the same sum. Closely-spaced factors that follow the cap's direction
  // of movement reach the cap's tangent through this column.
  double* kf = &KLAT[20];
  const double pf = PFAC(ip);
  if (pf > 0.0) {
    factor_column(kf, [&](int32_t s, double w, double* dv, double* dr) {
      const NodeSoil ns = node_soil(W, s, movement);
      for (int32_t d = 0; d < W.ND; ++d) {
        dv[d] = w * h * ns.f[d] / pf;
        dr[d] = -h4 * ns.f[d] / pf;
      }
      return true;
    });
  } else {
    for (int32_t c = 0; c < 4; ++c) kf[c] = 0.0;
  }
  // The y-multiplier, the same way: at fixed deflections a modulus changes
  // by -ES / YFAC where the multiplier divides it, and by -(ES + y dES/dy) /
  // YFAC where it stretches the deflection the curve is read at.
  double* ky = &KLAT[24];
  const double yf = YFAC(ip);
  if (yf > 0.0) {
    PYYSTR(ip, n + 1, movement, W.YST);
    factor_column(ky, [&](int32_t s, double w, double* dv, double* dr) {
      const double es = W.ES(s);
      const bool stretched = W.YST[static_cast<size_t>(s - 3)] != 0.0;
      const double de = stretched ? -(es + py_deflection(W, s) * W.ESD(s)) / yf : -es / yf;
      if (de == 0.0) return false;
      const double u[2] = {W.Y(s) - (movement ? W.SMY(s - 3) : 0.0), W.Z(s) - (movement ? W.SMZ(s - 3) : 0.0)};
      for (int32_t d = 0; d < W.ND; ++d) {
        dv[d] = w * h * de * u[d];
        dr[d] = -h4 * de * u[d];
      }
      return true;
    });
  } else {
    for (int32_t c = 0; c < 4; ++c) ky[c] = 0.0;
  }
  for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ES0(s);
  return true;
}

bool llp_start(const int32_t& ip, LlpWork& W, int32_t nd, const Array<double, 1>& XA,
               const Array<double, 1>& QA, LlpResult& R) {
  // The input allows no more increments than the slots hold.
  const int32_t n = NINCP(KPROP(ip));
  if (n < 1 || n > kMaxIncrements) {
    no_closure(R);
    return false;
  }
  W.ND = nd;
  // The layout and loading are fixed for the solve: the springs' soil
  // values and curve constants are formed once.
  W.PYC->begin(ip);
  for (SlotReal* a : {&W.Y, &W.Z, &W.YP, &W.ZP, &W.EIZ, &W.EIY, &W.EIZN, &W.EIYN, &W.QY, &W.QZ, &W.ES, &W.WY,
                      &W.WZ, &W.DLY, &W.DLZ})
    a->fill(0.0);
  W.HNGY.fill(0);
  W.HNGZ.fill(0);
  // The perturbed evaluation's buffers too: the criteria write only the
  // nodes of their layers, and a node above the top of the soil (though
  // below the ground line) must read no spring that the work area's last
  // pile left there, or its modulus gains a slope from nothing.
  for (PyBuf* a : {&W.RHO, &W.ESN, &W.SMYB, &W.SMZB, &W.GPY, &W.PPY, &W.RHOP, &W.ESP, &W.SMPB, &W.PPYB})
    a->fill(0.0);
  W.SMY.fill(0.0);
  W.SMZ.fill(0.0);
  for (int32_t s = 1; s <= kNodeSlots; ++s) {
    W.XA(s) = XA(s);
    W.QA(s) = QA(s);
  }
  return true;
}

bool llp_springs(const int32_t& ip, LlpWork& W, int32_t& ISTAT) {
  return springs(ip, KPROP(ip), NINCP(KPROP(ip)), W, ISTAT, false);
}

bool llp_loads(const int32_t& ip, const LlpControl& C, LlpWork& W) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const bool two = W.ND == 2;
  // Soil movement at the nodes: the profile, replaced by the pile's own
  // table when the case gives one.
  if (C.NSMPT > 0) {
    ZNODE3(ip, W.SMY);
    if (two) ZNODE2(ip, W.SMZ);
    DEPTB5(ip, W.SMY);
    if (two) DEPTB6(ip, W.SMZ);
  }
  if (KSMSET(ip) > 0) {
    ZNODE3(ip, W.SMY);
    if (two) ZNODE2(ip, W.SMZ);
    ZNODE1(ip, W.TMA);
    ZNODE1(ip, W.TMB);
    DEPTB3(prop, ip, W.TMA);
    if (two) DEPTB4(prop, ip, W.TMB);
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.SMY(i) = W.TMA(i);
      W.SMZ(i) = W.TMB(i);
    }
  }
  // The curves' copies: none in space, where the curves are handed the
  // size of the relative displacement itself (see py_deflection); the size
  // of the movement in the plane (see movement_sign).
  for (int32_t i = 1; i <= n + 1; ++i) {
    W.SMYB[static_cast<size_t>(i)] = two ? 0.0 : std::fabs(W.SMY(i));
    W.SMZB[static_cast<size_t>(i)] = 0.0;
  }

  // Distributed loads.
  if (KDLSET(ip) != 0) {
    ZNODE1(ip, W.TMA);
    ZNODE1(ip, W.TMB);
    DEPTB1(prop, ip, W.TMA);
    if (two) DEPTB2(prop, ip, W.TMB);
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.DLY(i + 3) = W.WY(i + 3) = W.TMA(i);
      W.DLZ(i + 3) = W.WZ(i + 3) = W.TMB(i);
    }
  }
  return C.NSMPT > 0 || KSMSET(ip) > 0;
}

void llp_results(const int32_t& ip, const LlpControl& C, LlpWork& W, double& VHY, double& VHZ, double& MHY,
                 double& MHZ) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const int32_t t = n + 4;
  const double h = HINCP(prop);
  const double h2 = h * h;
  // Slopes and moments down to one slot below the tip (for the tip shear).
  for (int32_t s = 4; s <= t + 1; ++s) {
    W.SY(s) = (W.Y(s + 1) - W.Y(s - 1)) / (2.0 * h);
    W.SZ(s) = (W.Z(s + 1) - W.Z(s - 1)) / (2.0 * h);
    W.MY(s) = -W.EIZ(s) * (W.Y(s - 1) - 2.0 * W.Y(s) + W.Y(s + 1)) / h2;
    W.MZ(s) = -W.EIY(s) * (W.Z(s - 1) - 2.0 * W.Z(s) + W.Z(s + 1)) / h2;
  }
  // Shears: forward difference at the head, central below; both directions
  // with the one axial force.
  W.VY(4) = W.QY(4) * W.SY(4) - (W.MY(5) - W.MY(4)) / h;
  W.VZ(4) = W.QY(4) * W.SZ(4) - (W.MZ(5) - W.MZ(4)) / h;
  for (int32_t s = 5; s <= t; ++s) {
    W.VY(s) = W.QY(s) * W.SY(s) - (W.MY(s + 1) - W.MY(s - 1)) / (2.0 * h);
    W.VZ(s) = W.QY(s) * W.SZ(s) - (W.MZ(s + 1) - W.MZ(s - 1)) / (2.0 * h);
  }
  for (int32_t s = 4; s <= t; ++s) {
    W.PYR(s) = W.ES(s) * W.Y(s);
    W.PZR(s) = W.ES(s) * W.Z(s);
    const double x = XNODE(ip, s - 3);
    // Bending stress of the extreme fibre of a circular section, for every
    // elastic section: the section constants of other shapes are not in the
    // tables. A missing area or inertia contributes no stress.
    double sb = 0.0;
    if (SKSTYP(ip, prop, x) == 0) {
      const double D = SDIAM(ip, prop, x);
      const double Iz = SIZ(ip, prop, x), Iy = SIY(ip, prop, x);
      const double bz = Iz > 0.0 ? W.MY(s) * D / (2.0 * Iz) : 0.0;
      const double by = Iy > 0.0 ? W.MZ(s) * D / (2.0 * Iy) : 0.0;
      sb = std::sqrt(bz * bz + by * by);
    }
    const double A = SAREA(ip, prop, x);
    W.SIG(s) = (A > 0.0 ? std::fabs(W.QY(s)) / A : 0.0) + sb;
    const double mnz = SMNZ(ip, prop, x), mny = SMNY(ip, prop, x);
    if (mnz > kNoCapacity && mny > kNoCapacity) {
      const double dz = W.MY(s) / mnz, dy = W.MZ(s) / mny;
      W.DMR(s) = std::sqrt(dz * dz + dy * dy) / C.RFBEND;
    } else {
      W.DMR(s) = 0.0;
    }
    // No per-axis shear capacity in the section data.
    W.DVR(s) = 0.0;
  }
  llp_head(W, n, h, 0, VHY, MHY);
  llp_head(W, n, h, 1, VHZ, MHZ);
}

void llp_head(const LlpWork& W, const int32_t& n, const double& h, const int32_t& dir, double& V, double& M) {
  const SlotReal& y = dir == 0 ? W.Y : W.Z;
  const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
  const SlotReal& q = dir == 0 ? W.WY : W.WZ;
  const int32_t t = n + 4;
  // Head shear: the net lateral reaction (soil reaction less the equation
  // load) integrated along the pile by the trapezoidal rule.
  V = 0.0;
  for (int32_t s = 4; s <= t; ++s) {
    const double w = (s == 4 || s == t) ? 0.5 : 1.0;
    V += w * h * (W.ES(s) * y(s) - q(s));
  }
  M = -R(4) * (y(3) - 2.0 * y(4) + y(5)) / (h * h);
}

void LLP3D(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double* IN,
           const Array<double, 1>& XA, const Array<double, 1>& QA, LlpResult& R, double* KLAT,
           const Array<double, 1>* DQA) {
  R = LlpResult{};
  if (!llp_start(ip, W, 2, XA, QA, R)) return;
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double h = HINCP(prop);
  const int32_t t = n + 4;

  const bool movement = llp_loads(ip, C, W);

  // First moduli: the user curves at zero deflection, or the soil's k times
  // the depth below this pile's ground line (none above it, nor above the
  // top of the soil).
  if (user_curves(ip)) {
    // The pile at rest is displaced against a moving soil by the movement.
    for (int32_t s = 4; s <= t; ++s) W.RHO[static_cast<size_t>(s)] = py_deflection(W, s);
    PYUSER(ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY);
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ESN[static_cast<size_t>(s)];
  } else {
    int32_t L = 1;
    for (int32_t s = 4; s <= t; ++s) {
      const double d = XDEPTH(ip, s - 3);
      if (L <= C.NLAYER && ZLAYER(L) <= d) ++L;
      W.ES(s) = 0.0;
      if (L > 1) W.ES(s) = PYKDX(d) * std::max(0.0, d - XGOFF(ip) - XHEAD(ip));
    }
  }

  if (!llp_iterate(ip, C, W, WARM, IN, movement, KLAT != nullptr, R)) return;

  llp_results(ip, C, W, R.VHY, R.VHZ, R.MHY, R.MHZ);
  R.heads = true;
  // The tangent after the results: it may change the moduli of nodes at rest.
  if (KLAT != nullptr) llp_tangent(ip, C, WARM, n, h, movement, IN[4], W, KLAT, DQA, R);
}

namespace {

// Springs and rigidities of pile ip at the current deflections in W (with
// their tangents when SLOPES) and the load terms of the secant system: the
// distributed loads and the soil movement carried by each node's spring.
// False when a p-y criterion set ISTAT.
bool secant_terms(const LlpControl& C, const int32_t& ip, int32_t prop, int32_t n, double AXN, bool movement,
                  LlpWork& W, int32_t& ISTAT, bool slopes) {
  const int32_t t = n + 4;
  if (!springs(ip, prop, n, W, ISTAT, slopes)) return false;
  rigidities(C, ip, t, AXN, W, slopes);
  for (int32_t s = 4; s <= t; ++s) {
    W.WY(s) = W.DLY(s);
    W.WZ(s) = W.DLZ(s);
  }
  if (movement)
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.WY(i + 3) += W.ES(i + 3) * W.SMY(i);
      W.WZ(i + 3) += W.ES(i + 3) * W.SMZ(i);
    }
  return true;
}

// How a run of Newton solutions ended: closed, still open after the
// solutions allowed, broken (a singular system or a step off to infinity),
// or stopped by a p-y criterion's code.
enum class Outcome { kClosed, kOpen, kBroken, kStatus };
// How the search of a step for the pile's least energy ended: a state
// taken, no descent of the energy along the step, or a p-y criterion's code.
enum class Search { kTaken, kNone, kStatus };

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

 private:
  bool first_solution();
  bool state(double& norm);
  bool newton_step();
  bool direction(bool& guarded, bool& flat);
  bool guard(bool flat);
  bool balanceable(int32_t s, double& alpha) const;
  void balance();
  bool closes(bool guarded) const;
  void residual_sums(double& rf, double& terms) const;
  void close_on_step();
  void close_in_place();
  bool energy_at(double lambda, double& trial, double& g);
  Search energy_search(double& trial);
  Outcome descend(double norm, double& trial, bool flat);
  Outcome newton(int32_t limit);
  Outcome follow();
  Outcome iterate();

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
  bool warm_start_ = false;
  // The warm state was closed for these loads and inputs.
  bool closed_ = false;
  // Residual of the iteration at its last accepted state, and at the first
  // accepted state from solution MARK_K on (kept for the stall test).
  double last_norm_ = 0.0, mark_norm_ = -1.0;
  int32_t mark_k_;
};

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
// rigidities and Jacobian formed there); the beam-column rows weighted by
// their bending coefficient so that every row measures a deflection.
bool LateralNewton::state(double& norm) {
  LlpWork& W = W_;
  const int32_t t = t_;
  if (!springs(ip_, prop_, n_, W, ISTAT_, true)) return false;
  rigidities(C_, ip_, t, axn_, W, true);
  assemble(n_, h_, movement_, W, true);
  double sum = 0.0;
  for (int32_t d = 0; d < W.ND; ++d) {
    const SlotReal& e0 = d == 0 ? W.EIZ0 : W.EIY0;
    for (int32_t s = 3; s <= t + 2; ++s) {
      double r = W.RES[static_cast<size_t>(col(W, s, d) - 1)];
      if (s >= 5 && s <= t) {
        const double c = e0(s - 1) + 4.0 * e0(s) + e0(s + 1);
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
    assemble(n_, h_, movement_, W, true);
    if (!newton_step()) return false;
  }
  // Circling a corner shows only once the first steps are past; a solve
  // that closes in two steps does not pay for the chords' extra lookups. A
  // yield corner has a flat branch beyond it: a chord across it stiffens
  // the crossing node against the step that takes it to its capacity, and
  // the hinge zone then creeps instead of closing.
  if (k_ > 2 && nonlinear_ei(C_) && !flat && bending_chords(ip_, t, axn_, W)) {
    assemble(n_, h_, movement_, W, true);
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
    const SlotReal& e0 = d == 0 ? W.EIZ0 : W.EIY0;
    const SlotReal& DL = d == 0 ? W.DLY : W.DLZ;
    for (int32_t s = 5; s <= t; ++s) {
      rf += std::fabs(W.RES[static_cast<size_t>(col(W, s, d) - 1)]);
      double ay = 0.0;
      for (int32_t j = s - 2; j <= s + 2; ++j) ay = std::max(ay, std::fabs(y(j)));
      terms += (e0(s - 1) + 4.0 * e0(s) + e0(s + 1)) * 4.0 * ay +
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

// The state at the part LAMBDA of the step DX from the deflections in YP
// (springs, rigidities and system formed there), its residual norm TRIAL
// and the energy's slope G along the step there (out; infinite where the
// residual is). False on a p-y criterion's code.
bool LateralNewton::energy_at(double lambda, double& trial, double& g) {
  LlpWork& W = W_;
  const int32_t t = t_;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.Y(s) = W.YP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
    if (W.ND == 2) W.Z(s) = W.ZP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 1) - 1)];
  }
  if (!state(trial)) return false;
  g = std::isfinite(trial) ? energy_slope(W, t) : std::numeric_limits<double>::infinity();
  return true;
}

// The step DX from the deflections in YP, searched for the least energy of
// the pile along it (see energy_slope): a hinged node has no bending
// tangent, so the residual along a Newton step falls over the part of it
// that keeps each node on the branch it starts on, and then rises, though
// the energy still falls; the energy's slope is piecewise linear along the
// step and is bracketed and closed on by false position (Illinois). The
// state (springs, rigidities, system) is left at the point taken, with its
// residual norm in TRIAL. kNone where the step leads the energy nowhere
// down (a softening curve or the axial force's P-delta make the energy
// non-convex): the caller cuts the step on the residual instead.
Search LateralNewton::energy_search(double& trial) {
  const double g0 = energy_slope(W_, t_);
  if (!(g0 < 0.0)) return Search::kNone;
  const double enough = kEnergySlopeCut * -g0;
  double a = 0.0, ga = g0, b = 1.0, gb = 0.0;
  if (!energy_at(b, trial, gb)) return Search::kStatus;
  if (gb <= enough) return Search::kTaken;
  int32_t side = 0;
  for (int32_t i = 0; i < kEnergySearches; ++i) {
    double c = std::isfinite(gb) ? (a * gb - b * ga) / (gb - ga) : 0.5 * (a + b);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    double g = 0.0;
    if (!energy_at(c, trial, g)) return Search::kStatus;
    if (std::fabs(g) <= enough) return Search::kTaken;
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
  // The bracket's lower end lies where the energy still falls.
  double g = 0.0;
  if (a > 0.0) return energy_at(a, trial, g) ? Search::kTaken : Search::kStatus;
  return Search::kNone;
}

// Safeguard of a step DX from the state of residual NORM: the step is taken
// whole when it reduces the residual, cut back while it does not; failing
// that, the secant step (the solution on the secant moduli of the current
// deflections), which cannot overshoot the way a tangent step does on a
// curve of infinite initial slope, is taken instead. TRIAL (out): the
// residual of the state taken.
// kOpen when a state was taken, kClosed when the state stands balanced to
// its round-off.
Outcome LateralNewton::descend(double norm, double& trial, bool flat) {
  LlpWork& W = W_;
  const int32_t t = t_;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.YP(s) = W.Y(s);
    W.ZP(s) = W.Z(s);
  }
  // A hinged node has no bending tangent: the step follows the flat branch,
  // and the nodes near their yield point follow the elastic one, each only
  // as far as its corner, so that the descent the step promises may hold
  // for a small part of it alone. The secant step instead (a hinge at its
  // secant rigidity) gains a part of the error per solution that vanishes
  // as the hinge turns past its yield, and does not close. The step is
  // searched for the pile's least energy along it there, and cut further on
  // the residual where the energy gives no descent.
  const int32_t cuts = flat ? kHingeStepCuts : kStepCuts;
  bool accepted = false;
  if (flat) {
    const Search found = energy_search(trial);
    if (found == Search::kStatus) return Outcome::kStatus;
    accepted = found == Search::kTaken;
  }
  double lambda = 1.0;
  for (int32_t cut = 0; cut < cuts && !accepted; ++cut, lambda *= 0.5) {
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.Y(s) = W.YP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
      if (W.ND == 2) W.Z(s) = W.ZP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 1) - 1)];
    }
    balance();
    if (!state(trial)) return Outcome::kStatus;
    accepted = std::isfinite(trial) && trial < (1.0 - 1.0e-4 * lambda) * norm;
  }
  if (accepted) return Outcome::kOpen;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.Y(s) = W.YP(s);
    W.Z(s) = W.ZP(s);
  }
  // A residual within the round-off of the rows' terms that no part of the
  // step reduces is balance as far as the arithmetic goes (a TOLPIL below
  // the round-off of the deflections is met by no step): closed there. The
  // state is formed again for the test, on this rare path only.
  double rf = 0.0, terms = 0.0;
  if (!state(trial)) return Outcome::kStatus;
  residual_sums(rf, terms);
  if (rf <= kRoundOff * terms) return Outcome::kClosed;
  if (!secant_terms(C_, ip_, prop_, n_, axn_, movement_, W, ISTAT_, false)) return Outcome::kStatus;
  LLPSLV(n_, h_, W.EIZ, W.QY, W.ES, W.WY, W.ROWY, W.Y, info_);
  if (info_ == 0 && W.ND == 2) LLPSLV(n_, h_, W.EIY, W.QZ, W.ES, W.WZ, W.ROWZ, W.Z, info_);
  if (info_ != 0) return Outcome::kBroken;
  ++k_;
  if (!state(trial)) return Outcome::kStatus;
  return Outcome::kOpen;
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
  for (;;) {
    if (++k_ > last) return Outcome::kOpen;
    bool guarded = false, flat = false;
    if (!direction(guarded, flat)) return Outcome::kBroken;
    const double change = node_change(W_, t_);
    if (!std::isfinite(change)) return Outcome::kBroken;
    if (k_ != 1 && change < C_.TOLPIL && closes(guarded)) {
      close_on_step();
      return Outcome::kClosed;
    }
    const Outcome o = descend(norm, trial, flat);
    if (o == Outcome::kClosed) close_in_place();
    if (o != Outcome::kOpen) return o;
    norm = trial;
    last_norm_ = norm;
    if (k_ >= mark_k_ && mark_norm_ < 0.0) mark_norm_ = norm;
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
    if (o == Outcome::kStatus) return o;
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
  Outcome o = closed_ ? Outcome::kClosed : newton(kStallPasses);
  if (o == Outcome::kOpen && k_ < MAXITP && mark_norm_ > 0.0 && last_norm_ < 0.1 * mark_norm_) o = newton(MAXITP);
  if (o == Outcome::kOpen && k_ < MAXITP) {
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.YS(s) = W.Y(s);
      W.ZS(s) = W.Z(s);
    }
    o = follow();
    // A following that does not reach the head leaves the iteration where
    // it stood, to go on within what is left of MAXITP.
    if ((o == Outcome::kOpen || o == Outcome::kBroken) && k_ < MAXITP) {
      for (int32_t s = 3; s <= t + 2; ++s) {
        W.Y(s) = W.YS(s);
        W.Z(s) = W.ZS(s);
      }
      o = head_rows(inputs_) ? newton(MAXITP) : Outcome::kBroken;
    }
  }
  return o;
}

Outcome LateralNewton::solve() {
  Outcome out = iterate();
  // The cold retry: from the solution on the first moduli, with MAXITP
  // solutions of its own.
  if (warm_start_ && (out == Outcome::kOpen || out == Outcome::kBroken)) {
    spent_ = k_;
    warm_start_ = false;
    k_ = 1;
    last_norm_ = 0.0;
    mark_norm_ = -1.0;
    mark_k_ = C_.MAXITP + 1;
    out = head_rows(inputs_) && first_solution() ? iterate() : Outcome::kBroken;
  }
  return out;
}

// The closed state of pile ip (n increments) in W kept in its slot WARM
// (in-out) as the start of its next solve in the point, with what it was
// closed for.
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

}  // namespace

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
    EIMPHI(ip, 0, AXN, W.EIZ, W.Y, W.HNGY);
    if (W.ND == 2) EIMPHI(ip, 1, AXN, W.EIY, W.Z, W.HNGZ);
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
