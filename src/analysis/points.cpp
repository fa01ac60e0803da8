// Target-deflection search: the next load factor from the pairs of load
// factor and cap response the earlier steps of the point left.
#include "analysis/points.h"

#include <cmath>

#include "base/sp.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {

bool TGTFAC() {
  const int32_t n = NPAIR;
  double f = 0.0;
  if (n == 1) {
    // A response too small to scale from (1e-4 in of a translation, 1e-4
    // rad of a rotation): try the full load.
    const bool rotation = NDIMEN == 2 ? TGTDOF == 3 : TGTDOF >= 4;
    const double least = rotation ? sp(1.0e-4f) : USLEN(sp(1.0e-4f));
    f = std::fabs(RESPTB[1]) > least ? TGTVAL * FACTTB[1] / RESPTB[1] : 1.0;
  } else if (n >= 2) {
    // The newest pair into place, factors ascending; after equal factors.
    int32_t k = 1;
    while (k < n && !(FACTTB[k] > FACTTB[n])) ++k;
    if (k < n) {
      const double fn = FACTTB[n], rn = RESPTB[n];
      for (int32_t m = n; m > k; --m) {
        FACTTB[m] = FACTTB[m - 1];
        RESPTB[m] = RESPTB[m - 1];
      }
      FACTTB[k] = fn;
      RESPTB[k] = rn;
    }
    int32_t a, b;
    if (RESPTB[1] >= TGTVAL) {
      a = 1;
      b = 2;
    } else if (TGTVAL >= RESPTB[n]) {
      a = n - 1;
      b = n;
    } else {
      b = 2;
      while (b < n && !(RESPTB[b] >= TGTVAL)) ++b;
      a = b - 1;
    }
    f = FACTTB[a] + (TGTVAL - RESPTB[a]) * (FACTTB[b] - FACTTB[a]) / (RESPTB[b] - RESPTB[a]);
  }
  // Equal responses (or overflowing pairs) predict nothing usable.
  if (!std::isfinite(f)) return false;
  FACTOR = f;
  return true;
}

}  // namespace torva
