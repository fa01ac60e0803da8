// Stand-ins for the lateral resistance of an embedded pile cap: until it is
// built the cap adds no force and no stiffness (the solution notes it on
// the runtime file).
#include "solve3d/cap_terms.h"

namespace torva {
namespace {
void zero(double* a, int n) {
  for (int i = 0; i < n; ++i) a[i] = 0.0;
}
}  // namespace

void CAPPAS(double* F, const double*, int32_t&) { zero(F, 6); }
void CAPPPF(double* F, const double*, int32_t&) { zero(F, 6); }

void CAPKFD(double* K, const double*, const double*, const int32_t&, const int32_t&, int32_t&) {
  zero(K, 36);
}
void CAPKNP(double* K, const double*, const double*, const int32_t&, const int32_t&, int32_t&) {
  zero(K, 36);
}

}  // namespace torva
