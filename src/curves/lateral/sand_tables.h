// Pieces shared by the sand-type curves: the empirical factors A (ultimate
// resistance) and B (resistance at b/60) against depth over diameter, static
// and cyclic, which the silt curve and the equivalent depth also read; the
// wedge angles of a friction angle; the wedge and flow-around resistances;
// the equivalent-depth inputs of a wedge and the zero-angle warning.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "base/constants.h"
#include "base/sp.h"

namespace torva::py {

using Table10 = std::array<double, 10>;

// Depth over diameter of the ten points.
inline const Table10 kSandRatio = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
inline const Table10 kSandAStatic = {sp(2.83f), sp(2.48f), sp(2.11f), sp(1.76f), sp(1.48f),
                                     sp(1.23f), sp(1.06f), sp(0.90f), sp(0.88f), sp(0.88f)};
inline const Table10 kSandBStatic = {sp(2.14f), sp(1.83f), sp(1.54f), sp(1.27f), sp(1.05f),
                                     sp(0.86f), sp(0.71f), sp(0.53f), sp(0.50f), sp(0.50f)};
inline const Table10 kSandACyclic = {sp(0.75f), sp(0.93f), sp(1.07f), sp(1.11f), sp(1.03f),
                                     sp(0.98f), sp(0.94f), sp(0.90f), sp(0.88f), sp(0.88f)};
inline const Table10 kSandBCyclic = {sp(0.53f), sp(0.72f), sp(0.83f), sp(0.86f), sp(0.82f),
                                     sp(0.77f), sp(0.70f), sp(0.55f), sp(0.55f), sp(0.55f)};

// The passive wedge of a friction angle phi (radians): alpha = phi/2,
// beta = pi/4 + phi/2, Ka = tan^2(pi/4 - phi/2), t2 = tan^2 beta.
struct Wedge {
  double phi, alpha, beta, ka, t2;
  double tf, tb, ta, sb, ca;  // tan phi, tan beta, tan alpha, sin beta, cos alpha
};

inline Wedge wedge(double phi) {
  Wedge w;
  w.phi = phi;
  w.alpha = 0.5 * phi;
  w.beta = 0.25 * kPi + 0.5 * phi;
  const double t = std::tan(0.25 * kPi - 0.5 * phi);
  w.ka = t * t;
  w.tb = std::tan(w.beta);
  w.t2 = w.tb * w.tb;
  w.tf = std::tan(phi);
  w.ta = std::tan(w.alpha);
  w.sb = std::sin(w.beta);
  w.ca = std::cos(w.alpha);
  return w;
}

// Wedge resistance per unit weight and outer depth, at curve depth z, width b
// and at-rest coefficient k0 (the bracket of the shallow failure).
inline double wedge_term(const Wedge& w, double k0, double z, double b) {
  const double tbf = std::tan(w.beta - w.phi);
  return k0 * z * w.tf * w.sb / (tbf * w.ca) + (w.tb / tbf) * (b + z * w.tb * w.ta) +
         k0 * z * w.tb * (w.tf * w.sb - w.ta) - w.ka * b;
}

// Flow-around resistance per unit weight, width and depth.
inline double flow_term(const Wedge& w, double k0) {
  const double t4 = w.t2 * w.t2;
  return w.ka * (t4 * t4 - 1.0) + k0 * w.tf * t4;
}

struct Call;
struct Node;
struct EqdInput;

// The factors A and B (out) at the node's curve depth, static or cyclic by
// the loading, read over the cap width in the pile-cap pass.
void sand_factors(const Call& a, const Node& nd, double& A, double& B);

// The inputs of EQDEPT (out) that a wedge of unit weight gam and at-rest
// coefficient k0 gives: gam, phi, alpha, beta, k0, Ka and t2.
void wedge_input(EqdInput& e, double gam, const Wedge& w, double k0);

// The warning that stops the run on a zero friction angle of soil `soil`.
void zero_phi_warning(int32_t unit, const char* soil);

}  // namespace torva::py
