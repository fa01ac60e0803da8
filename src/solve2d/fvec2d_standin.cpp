// Stand-in for the two-dimensional force pass, never reached while the
// two-dimensional step itself is a stand-in: status 13, no force.
#include "solve2d/pile2d.h"

namespace torva {

void FVEC2D(const double*, double* F, int32_t& ISTAT) {
  F[0] = F[1] = F[2] = 0.0;
  ISTAT = 13;
}

}  // namespace torva
