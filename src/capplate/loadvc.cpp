// The plate's load vector: nodal, distributed, concentrated and edge loads
// added to the element force vectors at the load factor of the pseudo-time.
#include <cmath>

#include "base/sp.h"
#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"

namespace torva {

void LOADVC(int32_t& ISTAT) {
  // Nodal, distributed and concentrated loads grow with the pseudo-time;
  // edge loads act in full from the first step.
  const double span = TEND - TINI;
  const double f = span == 0.0 ? 1.0 : (TCUR - TINI) / span;
  const double tiny = sp(1.0e-30f);
  auto add = [](int32_t e, int32_t k, int32_t d, double v) { ELVEC(6 * (k - 1) + d, e) += v; };

  // A nodal load goes whole to the first element holding the node; the
  // assembly adds it to the node all the same.
  for (int32_t r = 1; r <= NNLOD; ++r) {
    const int32_t n = NLDNOD(r);
    int32_t e0 = 0, k0 = 0;
    for (int32_t e = 1; e <= NELEM && e0 == 0; ++e)
      for (int32_t k = 1; k <= NNODE && e0 == 0; ++k)
        if (ELNOD(k, e) == n) {
          e0 = e;
          k0 = k;
        }
    if (e0 == 0) continue;  // a node of no element: refused by the mesh check
    for (int32_t d = 1; d <= 6; ++d) {
      const double v = f * NLDVAL(d, r);
      if (std::fabs(v) >= tiny) add(e0, k0, d, v);
    }
  }

  // Distributed loads per unit area: N_k integrated over the element.
  for (int32_t r = 1; r <= NDLOD; ++r) {
    const int32_t e = DLDELM(r);
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t i = 1; i <= 2; ++i) ELXY(i, k) = XYNOD(i, ELNOD(k, e));
    int32_t g = 0;
    for (int32_t i = 1; i <= NGAUS; ++i)
      for (int32_t j = 1; j <= NGAUS; ++j) {
        ++g;
        SHAPEQ(GPPOS(1, i), GPPOS(1, j), NNODE);
        double det = 0.0;
        if (!JACOB2(e, det, g, ISTAT)) return;
        const double da = GPWGT(1, i) * GPWGT(1, j) * det;
        for (int32_t k = 1; k <= NNODE; ++k)
          for (int32_t d = 1; d <= 6; ++d) {
            const double v = f * DLDVAL(d, r);
            if (std::fabs(v) >= tiny) add(e, k, d, SHPVAL(1, k) * da * v);
          }
      }
  }

  // Concentrated loads at their natural coordinates; one in no element was
  // skipped with a warning when the model was read.
  for (int32_t r = 1; r <= NCLOD; ++r) {
    const int32_t e = CLDELM(r);
    if (e == 0) continue;
    SHAPEQ(CLDXY(1, r), CLDXY(2, r), NNODE);
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 1; d <= 6; ++d) {
        const double v = f * CLDVAL(d, r);
        if (std::fabs(v) >= tiny) add(e, k, d, SHPVAL(1, k) * v);
      }
  }

  // Edge loads per unit length, given at the side's first corner, second
  // corner and middle; the length per unit xi is |dx/dxi| along the side
  // from the side's own shape functions.
  const bool mid = NNODE > 4;
  const int32_t m = mid ? 8 : 4;
  for (int32_t r = 1; r <= NELOD; ++r) {
    const int32_t e = ELDID(1, r), s = ELDID(2, r), d = ELDID(3, r);
    const int32_t side[3] = {s, s == 4 ? 1 : s + 1, s + 4};
    const int32_t np = mid ? 3 : 2;
    for (int32_t g = 1; g <= NGAUS; ++g) {
      SHAPEQ(GPPOS(1, g), -1.0, m);
      // Side functions: those of nodes 1, 2 and 5 on eta = -1.
      const double n[3] = {SHPVAL(1, 1), SHPVAL(1, 2), mid ? SHPVAL(1, 5) : 0.0};
      const double dn[3] = {SHPDRV(1, 1), SHPDRV(1, 2), mid ? SHPDRV(1, 5) : 0.0};
      double dx = 0.0, dy = 0.0, q = 0.0;
      for (int32_t p = 0; p < np; ++p) {
        const int32_t node = ELNOD(side[p], e);
        dx += dn[p] * XYNOD(1, node);
        dy += dn[p] * XYNOD(2, node);
        q += n[p] * ELDVAL(p + 1, r);
      }
      const double v = q * GPWGT(1, g) * std::hypot(dx, dy);
      for (int32_t p = 0; p < np; ++p) add(e, side[p], d, n[p] * v);
    }
  }
}

}  // namespace torva
