// Stand-in for the equivalent group stiffness at the origin: until it is
// built nothing is formed or printed.
#include "analysis/eq_stiffness.h"

namespace torva {

void CAPTSTF(int32_t&, const int32_t&, const int32_t&, const int32_t&, const double&,
             const double*, const double*, double*) {}

}  // namespace torva
