// The plate's final state at the pile heads and at the cap origin: the
// head displacements of the results pass, and the displacement reported
// for the cap.
#include <cmath>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "run/tables.h"

namespace torva {

std::vector<double> PHDISP;

namespace {

// Plate displacement UP (out) at natural point (xi, eta) of element e.
void plate_at(int32_t e, double xi, double eta, const Array<double, 1>& AS, double* up) {
  double A[6][54];
  HEADOP(e, xi, eta, A);
  for (int32_t d = 0; d < 6; ++d) {
    up[d] = 0.0;
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t q = 0; q < 6; ++q) up[d] += A[d][6 * (k - 1) + q] * AS(6 * (ELNOD(k, e) - 1) + q + 1);
  }
}

}  // namespace

void PHEADF(const Array<double, 1>& AS, const Array<int32_t, 1>& PE, const Array<int32_t, 2>&,
            const Array<double, 2>& PXY) {
  PHDISP.assign(6 * static_cast<size_t>(std::max(NPILES, 0)), 0.0);
  if (IPCOUP <= 0 || NCTSTI <= 0) return;
  fio::write_free(kUnitPlateTrace, {"ITER = ", ITER});
  // Point i stands for pile i; the model reader refuses a head in no
  // element and more heads than piles.
  for (int32_t i = 1; i <= NCTSTI && i <= NPILES; ++i) {
    const int32_t e = PE(i);
    if (e <= 0) continue;
    double up[6], dp[6];
    plate_at(e, PXY(1, i), PXY(2, i), AS, up);
    fio::write_free(kUnitPlateTrace, {i});
    fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DDD  ", up[0], up[1], up[2], up[3], up[4], up[5]});
    PLTOGR(up, dp);
    fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DD2  ", dp[0], dp[1], dp[2], dp[3], dp[4], dp[5]});
    for (int32_t d = 0; d < 6; ++d) PHDISP[6 * static_cast<size_t>(i - 1) + d] = dp[d];
  }
}

int32_t PLDVOR(const Array<double, 1>& A, const Array<double, 1>* B, double* DV) {
  Array<double, 2> xy("ORIGIN");
  Array<int32_t, 1> el("ORIGIN ELEMENT");
  for (int32_t d = 0; d < 6; ++d) DV[d] = 0.0;
  if (xy.allocate(2, 1) != 0 || el.allocate(1) != 0) return 0;
  xy(1, 1) = xy(2, 1) = 0.0;
  LOCPNT(1, xy, el);
  // The displacement to interpolate, A + B.
  Array<double, 1> u("ORIGIN DISPLACEMENT");
  const int32_t ndof = NDOFN * NPOIN;
  if (u.allocate(ndof) != 0) return 0;
  for (int32_t v = 1; v <= ndof; ++v) u(v) = A(v) + (B != nullptr ? (*B)(v) : 0.0);
  double up[6] = {};
  int32_t node = 0;
  if (el(1) > 0) {
    plate_at(el(1), xy(1, 1), xy(2, 1), u, up);
  } else {
    // Off the plate: the nearest node's own values stand for the origin.
    double best = HUGE_VAL;
    for (int32_t n = 1; n <= NPOIN; ++n) {
      const double r = std::hypot(XYNOD(1, n), XYNOD(2, n));
      if (r < best) {
        best = r;
        node = n;
      }
    }
    for (int32_t d = 0; d < 6 && node > 0; ++d) up[d] = u(6 * (node - 1) + d + 1);
  }
  PLTOGR(up, DV);
  return node;
}

void PLORIG(PlateResult& res) { res.origin_node = PLDVOR(ASDIS, nullptr, res.DV); }

}  // namespace torva
