// The results pass of a three-dimensional point after its step loop: the
// piles analysed once more at the final cap displacement (storing their
// results or their secant stiffnesses), and the cap's equilibrium with the
// load carried. No report line: the point's report writes them from the
// state left here.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/current_case.h"
#include "capsolve/pile_load_scaling.h"
#include "state/case_points.h"
#include "base/sp.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/cap_terms.h"
#include "solve3d/complete3d.h"
#include "solve3d/point_control.h"
#include "state/pile_pass_words.h"
#include "solve3d/solve3d.h"

namespace torva {

double RESCAP = -1.0;
double RESRUN = -1.0;

namespace {

// CAPOWN: the embedded cap's own force as point P (out: CAPFY, CAPFZ,
// CAPPOS) prints it, from its force RC (in, six) on the cap at the origin:
// the load its soil carries along Y and Z, signed as the piles' head forces
// (the opposite of RC), so that the load is the piles' forces and it; and
// the depth of the line of action of the larger of the two (Y on a tie),
// its moment over it: about Z of the force along Y, about Y of the force
// along Z. A sign taken from the cap's movement at the origin would be
// wrong where the cap's rotation carries the member the other way. The
// smaller may be round-off of a cap that moves along the other axis, whose
// lever would be noise. The last pile's X without a lateral force. No
// status.
void CAPOWN(const double* RC, CapPoint3& P) {
  // 0 - f, not -f: a component that is zero prints without a sign.
  P.CAPFY = 0.0 - RC[1];
  P.CAPFZ = 0.0 - RC[2];
  const double fy = std::fabs(RC[1]), fz = std::fabs(RC[2]);
  if (!(fy > 0.0 || fz > 0.0))
    P.CAPPOS = CORX(NPILES);
  else
    P.CAPPOS = fy >= fz ? RC[5] / RC[1] : -RC[4] / RC[2];
}

}  // namespace

void RESPS3(CapPoint3& P, int32_t ktimer, int32_t& ISTAT) {
  LOADAT(P.TLAST);
  KTIMER = ktimer;
  // A flexible cap: each pile at its own head displacement, and no
  // resistance of the cap itself (the plate has none).
  const bool cap = KCAPOP > 0 && P.HEADS == nullptr;
  // The piles' cap pass reads the cap's movement of the final displacement.
  if (cap && KCPLAT == 0) CAPMOV(P.DV);
  FVEC(P.RV, P.DV, ISTAT, anl_force(), P.HEADS, &P.PLAY);
}

bool EQCHK3(CapPoint3& P, int32_t& ISTAT) {
  RESCAP = -1.0;
  if (ISTAT != 0) return true;
  const bool cap = KCAPOP > 0 && P.HEADS == nullptr;
  // The embedded cap's own resistance carries part of the load, as in the
  // iterations that found DV.
  double RC[6] = {};
  // The passive force from the piles' state that this pass left: no second pass.
  if (cap && KCPLAT == 0) PASFRC(RC, P.DV);
  if (cap && KCPLAT == 1) CAPPPF(RC, P.DV, ISTAT);
  if (ISTAT != 0) return true;
  // The force printed is that of this state, the one its piles print; a
  // point the pass does not reach (a code above) keeps what it has.
  if (cap && (KCPLAT == 0 || KCPLAT == 1)) CAPOWN(RC, P);
  double PL[6], RT[6], res[6];
  CapPlay play = P.PLAY;
  CAPPLY(play, RC, 6);
  for (int32_t k = 0; k < 6; ++k) {
    PL[k] = P.TLAST * P.FVFULL[k];
    RT[k] = P.RV[k] + RC[k];
  }
  // The prescribed road is held at its point by what the displacements
  // given there need: its load is formed from the state, and only the
  // freedoms given a load can be out of balance.
  if (P.prescribed == 1) {
    double R[6], G[6];
    for (int32_t k = 0; k < 6; ++k) {
      R[k] = -RT[k];
      G[k] = P.TLAST * P.FVFULL[k];
    }
    PTLOA3(R, G, P.PXYZ, P.PFLAG, PL);
    for (int32_t k = 0; k < 6; ++k) P.PLOAD[k] = PL[k];
  }
  for (int32_t k = 0; k < 6; ++k) res[k] = PL[k] + RT[k];
  const CapPlay along = CAPPLT(P.ALONG, P.TLAST);
  RESCAP = CAPBLM(PL, res, 6, play, CAPRCH(), nullptr, &along);
  RESRUN = std::max(RESRUN, RESCAP);
  return RESCAP <= (P.HEADS != nullptr ? kPlateResidualLimit : kResidualLimit);
}

void LOADAT(double t) {
  DLSCAL(t);
  DSSCAL(t);
  const int32_t n = std::min(NSMPT, kMaxSmPoints);
  for (int32_t i = 1; i <= n; ++i) {
    SMPRP1(i) = SMPRSC(i, 1) * t;
    SMPRP2(i) = SMPRSC(i, 2) * t;
  }
}

}  // namespace torva
