// Input tables of the curve, profile and plot sections (see tables_curves.h)
// and their clearing.
#include "run/tables_curves.h"

#include "run/read_sections.h"

namespace torva {

TORVA_CURVE_WORDS(TORVA_WORD_DEFINE)

TORVA_CURVE_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_CURVE_TABLES)

namespace {

// The point tables of the moment-curvature sets are large (tens of MB at
// full capacity) and mostly never touched; zeroing them whole would map
// every page for every run. Only the points a run can have stored are
// zeroed: those within the counts it stored, which were checked against
// the capacities before anything was written.
// Family set s: curves MCnNP(s, 0), points MCnNP(s, k), point 0 included.
void zero_family(int32_t nsets, const Array<int32_t, 2>& np, Array<double, 3>& M, Array<double, 3>& K) {
  for (int32_t s = 1; s <= nsets; ++s)
    for (int32_t k = 1; k <= np(s, 0); ++k)
      for (int32_t p = 0; p <= np(s, k); ++p) M(s, k, p) = K(s, k, p) = 0.0;
}

}  // namespace

void clear_curve_tables() {
  // The moment and curvature points, within the counts stored (see above),
  // before the counts themselves are cleared.
  for (int32_t s = 1; s <= NMPSET; ++s)
    for (int32_t k = 1; k <= NMPUC(s); ++k)
      for (int32_t p = 1; p <= NMPUP(s, k); ++p) MPUM(s, k, p) = MPUK(s, k, p) = 0.0;
  // Both axes of both families share the set count of their family.
  zero_family(NMC1, MC1NP, MC1M, MC1K);
  zero_family(NMC1, MC1NP2, MC1M2, MC1K2);
  zero_family(NMC2, MC2NP, MC2M, MC2K);
  zero_family(NMC2, MC2NP2, MC2M2, MC2K2);
  TORVA_CURVE_TABLES(TORVA_TABLE_CLEAR)

  // The counts last: the counted clears above read them.
  TORVA_CURVE_WORDS(TORVA_WORD_CLEAR)
  KGLST1.zero();
  KGLST2.zero();
}

}  // namespace torva
