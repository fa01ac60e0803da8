// Target-deflection search of the cap-stiffness estimation points: the
// stored (factor, response) pairs of a point and the load factor that the
// next step tries.
#pragma once

#include <cstdint>

namespace torva {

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

// TGTFAC: the load factor (FACTOR, out) that the stored pairs (in-out: the
// newest pair is moved so the factors ascend) predict for TGTVAL: 0 with no
// pair, proportional with one, linear through the bracketing two otherwise.
// Returns false, FACTOR unchanged, when the pairs give no finite factor.
bool TGTFAC();

}  // namespace torva
