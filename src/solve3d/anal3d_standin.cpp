// Stand-in for the three-dimensional solution of a step: until the cap
// equilibrium iteration is built a step is left unsolved.
#include "solve3d/solve3d.h"

namespace torva {

void ANAL3D(const int32_t&, int32_t&, int32_t&, double*, double*, double*, double*, double*,
            double*, int32_t*) {}

}  // namespace torva
