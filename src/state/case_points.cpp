// The point set-up of the case under analysis, the words of the point being
// run and the pairs of the target-deflection search (state/case_points.h).
#include "state/case_points.h"

namespace torva {

double ESTPAR[kMaxEstValues + 1] = {};
double PUSHFAC[kMaxPushFactors + 1] = {};
int32_t PUSHFL[9] = {};
int32_t NESTR = 0, ESTOPT = 0, KGEOM = 0, NSTEPS = 0, KOPN12 = 0;

int32_t TGTON = 0, TGTST = 0, TGTDOF = 0, TGTLD = 0, NPAIR = 0;
double TGTVAL = 0.0, TGTTOL = 0.0, FACTOR = 0.0, RESP = 0.0, FACT0 = 0.0, RESP0 = 0.0;
double FACTTB[kMaxPairs + 1] = {}, RESPTB[kMaxPairs + 1] = {};

}  // namespace torva
