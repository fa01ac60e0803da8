// Soil profile: the layer table and the soil-property curves along depth
// built from the soil-layer input, and the lookups that read a property at
// a depth. Every depth is an absolute X coordinate, positive downward, in
// internal length units; the top of layer 1 is the ground surface.
//
// The tables are written once per run by the echo and only read afterwards,
// so the lookups may run on any number of threads. A lookup that guards a
// depth beyond its curve writes one warning record (every line of it, on
// every file it goes to, under the locks of those files), returns 0 and
// stores its code into the caller's status word; no lookup clears the word.
// A caller must not hold the results or runtime file lock around a lookup.
#pragma once

#include <cstdint>

#include "base/status.h"
#include "run/tables_soil.h"

namespace torva {

// Builds the layer table and the curves from the soil-layer input (NLAYRD,
// KSOILR, ZTOPRD, ZBOTRD, SOILRD, already in internal units). A curve that
// the layer's soil code does not use holds 0. Sets no status.
void build_soil_tables();

// Soil code of the layer holding X: the first L with ZLAYER(L) <= X <=
// ZLBOT(L); 0 above the ground, below the deepest layer, in a gap, or with
// no layers.
int32_t KSOILX(const double& X);

// Point lookups: linear between the curve points, extrapolated above the
// first point; 0 below the last point. At an interface the mean of the two
// values (or the one that is not zero).
double PYKX(const double& X);
double ERX(const double& X);
double E50X(const double& X);
double RQDX(const double& X);
double AJX(const double& X);

// COHX: cohesion; at an interface the layer below (unless it is zero).
// Beyond the last point by more than 1.0E-8: warning, 0, ISTAT := 23.
double COHX(const double& X, int32_t& ISTAT);
// PHIX: friction angle (radians), mean at interfaces; the last segment is
// extended down to 1.0E8 below the last point; beyond: warning, 0, ISTAT := 24.
double PHIX(const double& X, int32_t& ISTAT);
// PYKDX: k, or the default from the cohesion bands when |k| <= 1.0E-4
// (with the cohesion warning but no status).
double PYKDX(const double& X);

// Depth averages from the ground surface down to X.
// GAMAVG: unit weight; beyond the curve by more than 1.0E-8: warning, 0,
// ISTAT := 22.
double GAMAVG(const double& X, int32_t& ISTAT);
// CAVGX: cohesion; below the curve a warning on the results file, the last
// cohesion carried on down to X, no status.
double CAVGX(const double& X, int32_t& ISTAT);

// Segment lookups: a depth on an interface belongs to the layer below.
// FSMAXX side friction (25), QTMAXX tip resistance (26), PHIBX friction
// angle of the strength curve (27, no margin below the last point).
double FSMAXX(const double& X, int32_t& ISTAT);
double QTMAXX(const double& X, int32_t& ISTAT);
double PHIBX(const double& X, int32_t& ISTAT);

}  // namespace torva
