// The judgement of a state of the cap, shared by every road on the cap
// core: its balance by kind and along each direction (the measure that
// closes a step, judges a point before it prints and counts it on the
// terminal), the sizes at play it judges a residual against, the group's
// reach, the sizes far beyond any state the inputs allow, and whether the
// group stands stable along a step.
#pragma once

#include <cmath>
#include <cstdint>

namespace torva {

// The forces among the N components of a balance of the cap (the rest are
// moments): the plane's X and Y beside its moment about Z, else three.
inline int32_t cap_forces(int32_t n) { return n == 3 ? 2 : 3; }

// Largest residual ratio, by kind and along each direction, that still
// counts as equilibrium of the cap: a step closes, and a point is judged
// balanced, only within it. The plate's limit on the same measure is
// tighter: its pile-head forces come from the plate solution, closed to
// the plate's own tolerance.
inline constexpr double kResidualLimit = 1.0e-3;
inline constexpr double kPlateResidualLimit = 1.0e-4;

// The sizes at play in a balance of the cap: by kind, the summed
// magnitudes of the forces (F) and of the moments at the origin (M) of the
// reactions that meet the load there (each pile's, the cap's own); along
// each direction (C, the components as the balance orders them), the
// summed magnitudes of the reactions' components along it.
struct CapPlay {
  double F = 0.0;
  double M = 0.0;
  double C[6] = {};
};

// The sizes P (in) at the fraction T (in) of the loads they were formed
// at: the loads along the piles at a step's fraction of the point's.
inline CapPlay CAPPLT(const CapPlay& p, double t) {
  CapPlay q;
  q.F = t * p.F;
  q.M = t * p.M;
  for (int32_t k = 0; k < 6; ++k) q.C[k] = t * p.C[k];
  return q;
}

// CAPPLY: PLAY (in-out) gains the magnitudes of one reaction V (in, N at
// the origin: six, forces then moments, or the plane's three, X, Y and the
// moment about Z). No status.
void CAPPLY(CapPlay& play, const double* v, int32_t n);

// CAPRCH: the group's reach, by which a moment converts to a force where
// one kind is absent: the distance of the farthest pile head from the
// origin, at least one inch (in the run's length unit: 0.0254 m in SI
// runs). No status.
double CAPRCH();

// CAPBLM: the balance of the cap for a load LOAD (in, N), its residual RES
// (in, N: load plus the reactions on the cap; N = 6, forces then moments,
// or 3, the plane's X and Y forces and its moment), the reactions' sizes
// PLAY (in) and the group's REACH (in, > 0), with the loads the piles carry
// along their length ALONG (in, or null: none; their sizes at the origin,
// as a reaction's), which are at play as the load is, the largest of two
// measures:
//  - by kind: the largest force residual over the forces at play (the
//    load's force magnitude, with the loads along the piles', or the
//    reactions' summed ones, the larger),
//    the largest moment residual over the moments at play. A kind at play
//    below 1E-6 of the other (converted through the reach) is absent,
//    unless the load itself carries it (beyond 1E-6 of the load's other
//    kind): its residuals are judged on the other's size converted, a
//    moment's over the forces' size times the reach, a force's over the
//    moments' size over it;
//  - along each direction: a component's residual over the larger of the
//    cap's own load along it and its reactions' summed magnitudes along
//    it, and of 1E-4 of all that is at play of its kind (the loads along
//    the piles' among it), the other kind's converted through the reach
//    (far above round-off), so that a dominant load along one direction
//    does not hide a residual along another. The loads along the piles
//    enter a direction only through that floor: their soil, not the cap,
//    balances them (judged on them, 360 lb could stand left of a 1-kip
//    load on a pile's head beside 360 kip along the pile).
// 0 when nothing is at play and the residual is 0; HUGE_VAL when a residual
// is not finite or nothing is at play to judge it by. KIND (out, when
// given) the measure by kind alone. No status.
double CAPBLM(const double* load, const double* res, int32_t n, const CapPlay& play, double reach,
              double* kind = nullptr, const CapPlay* along = nullptr);

// CAPSIZ: the sizes at play along each of the N directions (in, as for
// CAPBLM) against which CAPBLM judges a residual component: SIZE (out, N)
// the larger of the cap's own load along it and its reactions' summed
// magnitudes, and of 1E-4 of all that is at play of its kind (the loads
// along the piles' among it). False (SIZE
// untouched) where a size is not finite or nothing is at play. No status.
bool CAPSIZ(const double* load, int32_t n, const CapPlay& play, double reach, double* size,
            const CapPlay* along = nullptr);

// Sizes far beyond any that the inputs allow a state of the cap, by kind:
// a translation (in the run's length unit) and a rotation (radians).
struct CapFar {
  double move = HUGE_VAL;
  double turn = HUGE_VAL;
};

// CAPFAR: the sizes far beyond any that the inputs of the run allow: 1,000
// times the largest length they give (the longest pile, the farthest point
// of a pile's axial curve or of a user p-y curve, the group's reach), and
// the rotation that would carry the farthest pile head that far (over the
// reach). Every response the piles describe lies within those lengths
// (beyond a curve's last point it holds flat, along a pile nothing lies
// beyond its length): no state of the cap that balances a load lies
// beyond them, and an increment that would carry the cap there was made by
// a tangent that holds nothing along it. No status.
CapFar CAPFAR();

// CAPSTB: true when the group stands stable along the displacement DU (in,
// N) its step made: the tangent stiffness K (in, N x N column-major; the
// group's tangent times SIGN (in, +1 or -1), as each road forms it) does
// positive work on DU. A state past the capacity of a mechanism that Newton
// reaches far out on the piles' P-delta (their compression side pushing the
// cap off, their tension side holding it) balances the load, but the cap
// stands there on a falling branch: no load path leads to it. A step with
// no displacement passes. No status.
bool CAPSTB(const double* K, double sign, const double* du, int32_t n);

// CAPRWK: the work of a residual on a displacement V (in, N): the load
// LOAD (in, N) less the force HELD (in, N) that the piles and the cap's
// own terms take up, on V, signed as a Newton decrement (positive along an
// increment that descends). No status.
inline double CAPRWK(const double* load, const double* held, const double* v, int32_t n) {
  double w = 0.0;
  for (int32_t i = 0; i < n; ++i) w += (load[i] - held[i]) * v[i];
  return w;
}

}  // namespace torva
