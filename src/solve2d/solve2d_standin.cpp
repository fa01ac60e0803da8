// Stand-ins for the report of a two-dimensional point and its envelopes.
// Until they are built a solved point is checked for equilibrium and then
// marked as not reported on the runtime, results and summary files; no
// status line is written for it, and a cap-DOF estimation point leaves the
// rows of a level without a solution, so that its tables and the stiffness
// report mark every level as not estimated.
#include "solve2d/solve2d.h"

#include "analysis/control.h"
#include "fio/format.h"
#include "reports/cap_estimation.h"
#include "run/run.h"
#include "solve2d/point2d.h"

namespace torva {

void CMPLT2(Point2D& P, int32_t& ISTAT, double*, double*, double*, double*, double*, double*, int32_t*) {
  if (IPTMOD == 2) CAPWNS(ISTEP, IPOINT, 3);
  EQCHK2(P, ISTAT);
  fio::write_fmt(kUnitRuntime, "(5X,'NOTE: ',A)",
                 {"REPORT OF A TWO-DIMENSIONAL POINT NOT BUILT: THE POINT IS NOT REPORTED"});
  for (const int32_t u : {kUnitResults, kUnitSummary})
    fio::write_fmt(u, "(/,5X,A)", {"NOTE: THE REPORT OF A TWO-DIMENSIONAL POINT IS NOT BUILT: THE POINT IS NOT REPORTED"});
  KTIMER = 0;
}
void ZENV2D() {}

}  // namespace torva
