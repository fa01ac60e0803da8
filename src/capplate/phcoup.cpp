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
#include "state/solution_state.h"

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

void HEADOP(int32_t e, double XI, double ETA, double A[6][54]) {
  SHAPEQ(XI, ETA, NNODE);
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int32_t k = 1; k <= NNODE; ++k) {
    const double x = XYNOD(1, ELNOD(k, e)), y = XYNOD(2, ELNOD(k, e));
    j11 += SHPDRV(1, k) * x;
    j12 += SHPDRV(1, k) * y;
    j21 += SHPDRV(2, k) * x;
    j22 += SHPDRV(2, k) * y;
  }
  const double det = j11 * j22 - j12 * j21;
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 6 * NNODE; ++c) A[r][c] = 0.0;
  for (int32_t k = 1; k <= NNODE; ++k) {
    const int32_t b = 6 * (k - 1);
    for (int32_t d = 0; d < 5; ++d) A[d][b + d] = SHPVAL(1, k);
    // The head turns with the plate about its normal: the in-plane
    // rotation (dv/dX - du/dY)/2 of the membrane, not the drilling
    // freedom, which only a spring to ground holds.
    if (det > 0.0) {
      const double dx = (j22 * SHPDRV(1, k) - j12 * SHPDRV(2, k)) / det;
      const double dy = (-j21 * SHPDRV(1, k) + j11 * SHPDRV(2, k)) / det;
      A[5][b + 1] = 0.5 * dx;
      A[5][b] = -0.5 * dy;
    }
  }
}

void PHCOUP(int32_t e, const double* uel) {
  const double tiny = sp(1.0e-30f);
  const bool trace = fio::unit_open(kUnitPlateTrace);
  const int32_t nev = NEVAB;
  double A[6][54];
  for (int32_t i = 1; i <= NCTSTI; ++i) {
    if (PHELM(i) != e) continue;
    HEADOP(e, PHXY(1, i), PHXY(2, i), A);
    double up[6] = {}, dp[6];
    for (int32_t d = 0; d < 6; ++d)
      for (int32_t c = 0; c < nev; ++c) up[d] += A[d][c] * uel[c + 1];
    PLTOGR(up, dp);
    if (trace) {
      fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)",
                     {"DDD  ", up[0], up[1], up[2], up[3], up[4], up[5]});
      fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)",
                     {"DD2  ", dp[0], dp[1], dp[2], dp[3], dp[4], dp[5]});
    }

    // Head tangent: the linearisation of the pile's own discrete equations
    // at this head displacement. Its pass writes no curve warnings: those
    // belong to the force below.
    double kg[36];
    const double du[6] = {};
    const int32_t iter = 1, full = 1;
    int32_t st = 0;
    const int32_t warn = KPRWRN;
    KPRWRN = 0;
    if (g_plate_piles != nullptr)
      g_plate_piles->tangent(i, kg, dp, du, iter, full, st);
    else
      PHTAN3(i, kg, dp, du, iter, full, st);
    KPRWRN = warn;
    PHFAIL(i, st);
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
    // The head force at UP = A u goes to the element as A^T FP: its
    // derivative is the consistent block A^T KP A.
    double ka[6][54];
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < nev; ++c) {
        double s = 0.0;
        for (int32_t q = 0; q < 6; ++q)
          if (std::fabs(kp[r][q]) >= tiny) s += kp[r][q] * A[q][c];
        ka[r][c] = s;
      }
    for (int32_t a = 0; a < nev; ++a)
      for (int32_t c = 0; c < nev; ++c) {
        double s = 0.0;
        for (int32_t r = 0; r < 6; ++r) s += A[r][a] * ka[r][c];
        if (s != 0.0) ELMTX(a + 1, c + 1) -= s;
      }

    // A failed pile solution gives no force; the failure is recorded and
    // ends the step attempt, so no zero force is ever carried on.
    double fg[6] = {}, fp[6];
    st = 0;
    if (g_plate_piles != nullptr)
      g_plate_piles->force(i, fg, dp, st);
    else
      SPILE(i, fg, dp, st);
    PHFAIL(i, st);
    GRTOPL(fg, fp);
    for (int32_t a = 0; a < nev; ++a) {
      double s = 0.0;
      for (int32_t r = 0; r < 6; ++r)
        if (std::fabs(fp[r]) >= tiny) s += A[r][a] * fp[r];
      if (s != 0.0) ELVEC(a + 1, e) += s;
    }
  }
}

int32_t PHSTAT = 0;
int32_t PHSTPI = 0;

void PHFAIL(int32_t ip, int32_t code) {
  if (code == 0) return;
  if (PHSTAT == 0 || ip < PHSTPI) {
    PHSTAT = code;
    PHSTPI = ip;
  }
}

}  // namespace torva
