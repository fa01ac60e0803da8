// Coupling of the pile heads to the plate: the plate displacement at each
// head, turned into the pile group's axes, gives the head forces and the
// head tangent of the single-pile analysis; both are turned back and
// spread over the element's nodes with the shape functions of the head.
#include <cmath>

#include "base/sp.h"
#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/single_pile.h"

namespace torva {

const PlatePileServices* g_plate_piles = nullptr;

namespace {

// Plate component p is SIGN[p] times group component FROM[p]. The plate
// lies in the group's y-z plane with its normal against the group's x
// (downward): UX = z, UY = y, UZ = -x. The plate rotation ROTX is the slope
// dw/dX, a rotation about the plate's Y (the group's y) with w going down
// for a positive one: ROTX = -(rotation about y); likewise ROTY = dw/dY =
// +(rotation about z), and ROTZ = -(rotation about x).
constexpr int32_t kFrom[6] = {2, 1, 0, 4, 5, 3};
constexpr double kSign[6] = {1.0, 1.0, -1.0, -1.0, 1.0, -1.0};

}  // namespace

void PLTOGR(const double* plate, double* group) {
  for (int32_t p = 0; p < 6; ++p) group[kFrom[p]] = kSign[p] * plate[p];
}
void GRTOPL(const double* group, double* plate) {
  for (int32_t p = 0; p < 6; ++p) plate[p] = kSign[p] * group[kFrom[p]];
}

void PHCOUP(int32_t e, const double* uel) {
  const double tiny = sp(1.0e-30f);
  const bool trace = fio::unit_open(kUnitPlateTrace);
  for (int32_t i = 1; i <= NCTSTI; ++i) {
    if (PHELM(i) != e) continue;
    SHAPEQ(PHXY(1, i), PHXY(2, i), NNODE);
    double up[6] = {}, dp[6];
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 0; d < 6; ++d) up[d] += SHPVAL(1, k) * uel[6 * (k - 1) + d + 1];
    PLTOGR(up, dp);
    if (trace) {
      fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)",
                     {"DDD  ", up[0], up[1], up[2], up[3], up[4], up[5]});
      fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)",
                     {"DD2  ", dp[0], dp[1], dp[2], dp[3], dp[4], dp[5]});
    }

    // Head tangent with the pile solution's base steps: history-free, and
    // never below what the pile solution closes to.
    double kg[36];
    const double du[6] = {};
    const int32_t iter = 1, full = 1;
    int32_t st = 0;
    if (g_plate_piles != nullptr)
      g_plate_piles->tangent(i, kg, dp, du, iter, full, st);
    else
      PHSTIF(i, kg, dp, du, iter, full, st);
    // W = R K (rows in plate axes), KP = W R^T.
    double w[6][6], kp[6][6];
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 6; ++c) w[r][c] = kSign[r] * kg[kFrom[r] + 6 * c];
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 6; ++c) kp[r][c] = w[r][kFrom[c]] * kSign[c];
    if (trace) {
      for (int32_t r = 0; r < 6; ++r)
        fio::write_fmt(kUnitPlateTrace, "(A,I5,6E13.5)",
                       {"SS2  ", r + 1, w[r][0], w[r][1], w[r][2], w[r][3], w[r][4], w[r][5]});
      for (int32_t r = 0; r < 6; ++r)
        fio::write_fmt(
            kUnitPlateTrace, "(A,I5,6E13.5)",
            {"SS   ", r + 1, kp[r][0], kp[r][1], kp[r][2], kp[r][3], kp[r][4], kp[r][5]});
    }
    // The head force at UP = sum N_l u_l goes to node k with N_k: its
    // derivative is the consistent block N_k N_l KP.
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 6; ++c) {
        if (!(std::fabs(kp[r][c]) >= tiny)) continue;
        for (int32_t k = 1; k <= NNODE; ++k)
          for (int32_t l = 1; l <= NNODE; ++l)
            ELMTX(6 * (k - 1) + r + 1, 6 * (l - 1) + c + 1) -=
                SHPVAL(1, k) * SHPVAL(1, l) * kp[r][c];
      }

    // A failed pile solution leaves the forces at zero; its code stays on
    // the pile's own record.
    double fg[6] = {}, fp[6];
    st = 0;
    if (g_plate_piles != nullptr)
      g_plate_piles->force(i, fg, dp, st);
    else
      SPILE(i, fg, dp, st);
    GRTOPL(fg, fp);
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 0; d < 6; ++d)
        if (std::fabs(fp[d]) >= tiny) ELVEC(6 * (k - 1) + d + 1, e) += SHPVAL(1, k) * fp[d];
  }
}

}  // namespace torva
