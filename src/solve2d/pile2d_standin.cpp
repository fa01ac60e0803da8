// Stand-ins for the two-dimensional pile-row routines, never reached while
// the two-dimensional step itself is a stand-in: each reports the run's
// status 13 so that no caller could take its zeros for a solution.
#include "solve2d/pile2d.h"

namespace torva {

void NODE2D(const int32_t&, int32_t& ISTAT) { ISTAT = 13; }
void PAXIA2(const int32_t&, double& F, const double*, Array<double, 1>&, Array<double, 1>&, int32_t& ISTAT) {
  F = 0.0;
  ISTAT = 13;
}
void LLP2D(const int32_t&, const double&, const double&, const double&, double&, double&, int32_t& ISTAT,
           const double*, const double*, const Array<double, 1>&, const Array<double, 1>&) {
  ISTAT = 13;
}

}  // namespace torva
