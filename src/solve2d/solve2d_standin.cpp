// Stand-ins for the two-dimensional analysis: until it is built a step is
// left unsolved and nothing is written but the rows a cap-DOF estimation
// point leaves for a level without a solution, so that its tables and the
// stiffness report mark every level as not estimated.
#include "solve2d/solve2d.h"

#include "analysis/control.h"
#include "reports/cap_estimation.h"

namespace torva {

void ANAL2D(const int32_t&, int32_t&, int32_t&, double*, double*, double*, double*, double*,
            double*, int32_t*) {
  if (IPTMOD == 2) CAPWNS(ISTEP, IPOINT, 3);
}
void ZENV2D() {}

}  // namespace torva
