// Stand-in for the two-dimensional force pass: no force, and the point
// that reaches it is left unsolved (KF2DNB), never solved on zeros.
#include "solve2d/pile2d.h"
#include "solve2d/point2d.h"

namespace torva {

void FVEC2D(const double*, double* F, int32_t&) {
  F[0] = F[1] = F[2] = 0.0;
  KF2DNB = 1;
}

}  // namespace torva
