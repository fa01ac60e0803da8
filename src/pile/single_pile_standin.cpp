// Temporary stand-ins of the single-pile analysis and its head stiffness so
// that the group passes link; the real routines replace this file. Both
// return zeros and set no status.
#include "pile/single_pile.h"

namespace torva {

void SPILE(const int32_t&, double* FH, const double*, int32_t&) {
  for (int32_t k = 0; k < 6; ++k) FH[k] = 0.0;
}

void PHSTIF(const int32_t&, double* K, const double*, const double*, const int32_t&,
            const int32_t&, int32_t&) {
  for (int32_t k = 0; k < 36; ++k) K[k] = 0.0;
}

}  // namespace torva
