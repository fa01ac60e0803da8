// Stand-ins for the two-dimensional analysis: until it is built a step is
// left unsolved and nothing is written.
#include "solve2d/solve2d.h"

namespace torva {

void ANAL2D(const int32_t&, int32_t&, int32_t&, double*, double*, double*, double*, double*,
            double*, int32_t*) {}
void ZENV2D() {}
void ENVEWR2D(const int32_t&, const int32_t&) {}

}  // namespace torva
