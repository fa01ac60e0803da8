// Stand-ins for the direction-dependent group factors: until they are built
// the factors of the input stay in force (the solution notes it on the
// runtime file).
#include "solve3d/cap_terms.h"

namespace torva {
namespace {
void zero(double* a, int n) {
  for (int i = 0; i < n; ++i) a[i] = 0.0;
}
}  // namespace

void PFDIR(const double*, const double*, const int32_t&, const int32_t&) {}

void CAPKPT(double* TERM, const double*, const double*, const double*, const int32_t&,
            const int32_t&, const int32_t&, int32_t&) {
  zero(TERM, 36);
}

}  // namespace torva
