// The results pass of a two-dimensional point after its step loop: the
// rows analysed once more at the final cap displacement (storing their
// results or their secant stiffnesses), with the cap's equilibrium checked
// in the same pass where the point has one to check.
#include <cstdint>

#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "run/run.h"
#include "solve2d/pile2d.h"
#include "solve2d/point2d.h"
#include "solve3d/complete3d.h"

namespace torva {

bool RESPS2(CapPoint2& P, int32_t ktimer, int32_t& ISTAT) {
  LOADAT(P.Tc);
  // New loads along the piles: the rows' closed states are starts only.
  LLPWRM(2);
  KTIMER = ktimer;
  const bool checked = P.prescribed == 1 || P.outcome != 0;
  if (checked) {
    EQCHK2(P, ISTAT);
  } else {
    double F[3] = {};
    FVEC2D(P.U, F, ISTAT);
  }
  return P.balanced;
}

}  // namespace torva
