// Normalized side load-transfer shapes: ten-point t-z curves (unit side
// resistance t against pile-soil movement z) scaled from the maximum unit
// side friction tmax of one curve. Column i of the t and z tables holds
// curve i, point j in row j; only points 1 to 10 are written.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

inline constexpr int32_t kTzShapePoints = 10;  // points of every shape

// TZSDC (drilled shaft, cohesive soil or rock), TZSDS (drilled shaft,
// cohesionless soil), TZRAT (driven pile, user-curve and elastic layers):
// movements scaled by the diameter D. In: i curve, D, TMAX(i); out: points
// 1..10 of column i of T and Z. No status.
void TZSDC(const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
           const Array<double, 1>& TMAX);
void TZSDS(const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
           const Array<double, 1>& TMAX);
void TZRAT(const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
           const Array<double, 1>& TMAX);
// TZCLY (driven pile, cohesive soil or rock): fixed movements, inches in US
// runs and metres otherwise. No status.
void TZCLY(const int32_t& i, Array<double, 2>& T, Array<double, 2>& Z, const Array<double, 1>& TMAX);
// TZHYP (driven pile, cohesionless soil): hyperbola of initial modulus K(PHI(i)
// degrees) and asymptote TMAX(i); a TMAX(i) of 1.0E-15 or less is replaced
// by 0.001 in the caller's array (in-out). No status.
void TZHYP(const int32_t& i, Array<double, 2>& T, Array<double, 2>& Z, Array<double, 1>& TMAX,
           const Array<double, 1>& PHI);

// Initial modulus of the hyperbola for a friction angle in degrees.
double tzhyp_modulus(const double& phid);

}  // namespace torva
