// The results pass of a two-dimensional point after its step loop: the
// rows analysed once more at the final cap displacement (storing their
// results or their secant stiffnesses), with the cap's equilibrium checked
// in the same pass where the point has one to check (EQCHK2, the twin of
// the space road's EQCHK3).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "capsolve/cap_newton.h"
#include "capsolve/pile_load_scaling.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "solve2d/cap2d.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/pile2d.h"
#include "solve2d/point2d.h"
#include "solve3d/complete3d.h"
#include "solve3d/point_control.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// CAPHP2: the cap's own force PV (out, three) at U (in) after the pass
// there, and P.Hp, P.Hpos (out) as the point prints them: the load the
// cap's soil carries, signed as the piles' head forces (the opposite of the
// force on the cap, so that the load is the piles' forces and it; for the
// member, whose movement the cap's rotation may turn against the origin's,
// its sign is not that of the cap's translation), and the depth of its line
// of action (the last pile's X without a horizontal force). ISTAT (in-out)
// as for CAPPV2; P is left as it is when a code is set.
void CAPHP2(CapPoint2& P, const double* U, double* PV, int32_t& ISTAT) {
  CapPlane C;
  CAPBG2(C, U);
  CAPPV2(C, PV, U, ISTAT);
  if (ISTAT != 0) return;
  P.Hp = 0.0 - PV[1];  // a zero force prints without a sign
  P.Hpos = std::fabs(PV[1]) > 0.0 ? PV[2] / PV[1] : CORX(NPILES);
}

}  // namespace

bool RESPS2(CapPoint2& P, int32_t ktimer, int32_t& ISTAT) {
  LOADAT(P.Tc);
  // New loads along the piles: the rows' closed states are starts only.
  LLPWRM(2);
  KTIMER = ktimer;
  const bool checked = P.prescribed == 1 || P.outcome != 0;
  if (checked) {
    EQCHK2(P, ISTAT);
  } else {
    // No balance to judge; the cap's own force is still that of the state
    // printed.
    double F[3] = {}, PV[3] = {};
    CAPMV2(P.U);
    FVEC2D(P.U, F, ISTAT);
    if (ISTAT == 0) CAPHP2(P, P.U, PV, ISTAT);
  }
  return P.balanced;
}

void EQCHK2(CapPoint2& P, int32_t& ISTAT) {
  P.RES = -1.0;
  P.balanced = true;
  if (P.prescribed == 0 && ((P.step == 1 && P.outcome == -1) || P.outcome == 0)) return;
  DLSCAL(P.Tc);
  DSSCAL(P.Tc);
  for (int32_t i = 1; i <= NSMPT; ++i) {
    SMPRP1(i) = SMPRSC(i, 1) * P.Tc;
    SMPRP2(i) = SMPRSC(i, 2) * P.Tc;
  }
  // The pass must not change the failure word the report reads.
  const int32_t kf = KFAIL.load(), kp = KFLPIL();
  double F[3] = {}, PV[3] = {};
  double U[3] = {P.U[0], P.U[1], P.U[2]};
  // The rows' forces and moments at play (a test's group stands for one
  // row): a row balances its loads along the pile at its head, so the
  // group's net force vanishes at balance, its rows' forces do not.
  CapPlay play;
  GRPFV2(U, F, ISTAT, play);
  CLRKFL();
  if (kf != 0) SETKFL(kp, kf);
  if (ISTAT != 0) return;
  // The cap's own force of this state, the one its rows print.
  CAPHP2(P, U, PV, ISTAT);
  if (ISTAT != 0) return;
  // The residual as the space solution forms it: load plus the force on
  // the cap (the piles' resistance negated).
  double L[3];
  CAPPLY(play, PV, 3);
  for (int32_t i = 0; i < 3; ++i) L[i] = P.Tc * P.FVFULL[i];
  // Displacements given at a point hold it with what they need: the load
  // is that of the state where they are given, the given loads elsewhere.
  if (P.prescribed == 1) {
    double Rs[3], G[3];
    for (int32_t i = 0; i < 3; ++i) {
      Rs[i] = F[i] - PV[i];
      G[i] = P.Tc * P.FVFULL[i];
    }
    PTLOA2(Rs, G, P.XY, P.KDF, L);
    for (int32_t i = 0; i < 3; ++i) P.PLOAD[i] = L[i];
  }
  double res[3];
  for (int32_t i = 0; i < 3; ++i) res[i] = L[i] - (F[i] - PV[i]);
  const CapPlay along = CAPPLT(P.ALONG, P.Tc);
  P.RES = CAPBLM(L, res, 3, play, CAPRCH(), nullptr, &along);
  RESRUN = std::max(RESRUN, P.RES);
  P.balanced = P.RES <= kResidualLimit;
}

}  // namespace torva
