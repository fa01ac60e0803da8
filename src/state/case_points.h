// Points of a load case: the estimation values and pushover data of the
// case, the words of the point being run, and the target-deflection search
// of the cap-stiffness estimation points (the stored (factor, response)
// pairs of a point and the load factor that the next step tries). The
// analysis driver fills them (analysis/point_loop.cpp, analysis/points.cpp).
#pragma once

#include <cstdint>

#include "state/case_limits.h"

namespace torva {

// Estimation values of the case, 1..NEST, then (when NEST <= 12 and the
// option is 11 or more) the twelve search parameters, cleared for each case.
inline constexpr int32_t kMaxEstValues = kMaxStiffLevels + 12;
extern double ESTPAR[kMaxEstValues + 1];
extern double PUSHFAC[kMaxPushFactors + 1];  // pushover factors 1..NPFAC
// Pushover flags: 1..6 the cap load components in cap-vector order (X, Y, Z,
// rotation X, Y, Z; in two dimensions vertical, horizontal, moment), 7 the
// distributed loads, 8 the soil movements; 0 scales with the factor.
extern int32_t PUSHFL[9];
extern int32_t NESTR;   // load levels at the head of ESTPAR
extern int32_t ESTOPT;  // basis of the estimation: 1 target deflection, 0 total load
extern int32_t KGEOM;   // 1: linearized piles with the geometric stiffness of the axial force
extern int32_t NSTEPS;  // steps of the point being run
extern int32_t KOPN12;  // 1 while the point scratch file (unit 12) is open

// Stored pairs of one target point: the case's first pair and one per
// iteration, up to 100 iterations.
inline constexpr int32_t kMaxPairs = 101;

extern int32_t TGTON;   // 1 while a target point runs
extern int32_t TGTST;   // search state handed to the solution
extern int32_t TGTDOF;  // controlled cap degree of freedom
extern int32_t TGTLD;   // 0: the factor scales the whole load, else only TGTDOF
extern int32_t NPAIR;   // stored pairs
extern double TGTVAL;   // target displacement or rotation of the point
extern double TGTTOL;   // tolerance of the search, percent
extern double FACTOR;   // current load factor
extern double RESP;     // response of the last step (set by the solution)
extern double FACT0, RESP0;  // first pair of the case
extern double FACTTB[kMaxPairs + 1], RESPTB[kMaxPairs + 1];  // pairs 1..NPAIR

}  // namespace torva
