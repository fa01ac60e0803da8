// Unit system: the input and output conversions between the user's units
// and the engine's internal units, and four small numeric utilities.
//
// Internal units: US customary (IUNITS /= 2) computes in pounds and inches;
// the input gives layout lengths in feet, unit weights per cubic foot and
// soil stresses per square foot. SI (IUNITS = 2) computes in kilonewtons and
// metres; the input gives section dimensions in millimetres. Forces are
// printed in kips only with IUNITS = 1 and KKIPS = 1.
//
// Every conversion reads IUNITS (and KKIPS) at the call, takes x by reference
// and leaves it unchanged. Products and quotients are taken one factor at a
// time, left to right (x*12*12, never x*144), so the results are bit-exact.
#pragma once

#include <cstdint>

namespace torva {

inline constexpr double kInchesPerFoot = 12.0;  // US: feet <-> inches
inline constexpr double kMmPerMetre = 1000.0;   // SI: millimetres <-> metres
inline constexpr double kPoundsPerKip = 1000.0; // US: kips <-> pounds

// Output conversions (internal value -> printed value).
double CVOKIP(const double& x);   // force: /1000 (US with kips)
double CVO12(const double& x);    // layout length: in -> ft (not SI)
double CVO144(const double& x);   // stress: per in^2 -> per ft^2 (not SI)
double CVO1728(const double& x);  // unit weight: per in^3 -> per ft^3 (not SI)
double CVOM3(const double& x);    // section dimension: m -> mm (SI)
double CVOM6(const double& x);    // area: m^2 -> mm^2 (SI)
double CVOM12(const double& x);   // moment of inertia: m^4 -> mm^4 (SI)

// Input conversions (value as read -> internal value).
double CVIKIP(const double& x);   // force: *1000 (US with kips)
double CVI12(const double& x);    // layout length: ft -> in (not SI)
double CVI144(const double& x);   // stress: per ft^2 -> per in^2 (not SI)
double CVI1728(const double& x);  // unit weight: per ft^3 -> per in^3 (not SI)
double CVIM3(const double& x);    // section dimension: mm -> m (SI)
double CVIM6(const double& x);    // area: mm^2 -> m^2 (SI)
double CVIM12(const double& x);   // moment of inertia: mm^4 -> m^4 (SI)

// Thresholds and nominal values are stated once, in US units, and used in
// the run's internal units, so that a foundation and its exact conversion
// meet the same limits in both unit systems.
double USLEN(const double& inches);    // length: in (US) or m (SI)
double USAREA(const double& in2);      // area: in^2 (US) or m^2 (SI)
double USFORC(const double& pounds);   // force: lb (US) or kN (SI)
double USSTRS(const double& psi);      // stress: lb/in^2 (US) or kPa (SI)

// RSLT2: resultant sqrt(a^2 + b^2); a component that is non-zero but below
// 1.0E-24 in magnitude counts as 0 (keeps denormal squares out of the sum).
double RSLT2(const double& a, const double& b);

// PURTOR: 1 when the cap load v(1..6) (v[0..5]: forces X, Y, Z, moments
// about X, Y, Z) is a pure torsion, i.e. only the moment about X exceeds
// 1.0E-14 in magnitude; else 0.
int32_t PURTOR(const double* v);

// XDEPN, XNODN: XDEPTH(pile, node) and XNODE(pile, node); for node <= 0 the
// straight line through nodes 1 and 2 extended upward.
double XDEPN(const int32_t& pile, const int32_t& node);
double XNODN(const int32_t& pile, const int32_t& node);

}  // namespace torva
