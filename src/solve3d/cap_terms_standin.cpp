// Stand-ins for the direction-dependent group factors and the lateral
// resistance of an embedded pile cap: until they are built the factors of
// the input stay in force and the cap adds no force and no stiffness (the
// solution notes each on the runtime file).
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

void CAPPAS(double* F, const double*, int32_t&) { zero(F, 6); }
void CAPPPF(double* F, const double*, int32_t&) { zero(F, 6); }

void CAPKFD(double* K, const double*, const double*, const int32_t&, const int32_t&, int32_t&) {
  zero(K, 36);
}
void CAPKNP(double* K, const double*, const double*, const int32_t&, const int32_t&, int32_t&) {
  zero(K, 36);
}

}  // namespace torva
