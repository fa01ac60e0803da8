// Plastic-hinge list of a pushover point.
#include "reports/hinges.h"

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {

// Each pile with NHING > 0 gets one line per node whose marker is positive; after mark_hinges that
// is the shallowest node of each hinge, so one line per hinge.
void write_hinge_lines(const Array<double, 2>& HING, const Array<int32_t, 1>& NHING, const char* DIR) {
  const bool both = KPRINT > 1;
  for (int32_t i = 1; i <= NPILES; ++i) {
    if (NHING(i) <= 0) continue;
    const int32_t prop = KPROP(i);
    const int32_t nlast = NINCP(prop) + 4;
    for (int32_t k = 4; k <= nlast; ++k) {
      if (!(HING(i, k) > 0.0)) continue;
      // Depth below the head is the slot offset times the pile's own spacing, e.g. slot 7 with
      // spacing 2.5 gives 7.5 before CVO12 converts it.
      const double depth = CVO12(static_cast<double>(k - 4) * HINCP(prop));
      for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
        // The summary line is always written; the results file repeats it only when KPRINT > 1.
        if (u == kUnitResults && !both) continue;
        WRBLK(u, 5);
        WRINT(u, 6, i);
        WRBLK(u, 5);
        // A plane analysis has one bending direction: no direction text.
        fio::put(u, NDIMEN == 2 ? "     " : DIR);
        WRBLK(u, 5);
        WRREAL(u, 13, 4, depth);
        WREOL(u);
      }
    }
  }
}

void HINGZW(const int32_t& NODE, const int32_t& COUNT, const double& H) {
  (void)NODE;
  (void)COUNT;
  (void)H;
  // Writes only the z lines; the heading comes from write_hinge_list.
  write_hinge_lines(HINGZ, NHINGZ, "Z-DIR");
}

void write_hinge_list(const int32_t& NZ, const int32_t& NY) {
  if (NZ + NY <= 0) return;
  // The depths are in feet unless the run is in SI units.
  const char* head = IUNITS == 2 ? " PILE     DIR          DEPTH  (M)          "
                                 : " PILE     DIR          DEPTH  (FT)         ";
  for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
    if (u == kUnitResults && KPRINT <= 1) continue;
    fio::write_fmt(u, "(/,7X,'* FORMATION OF PLASTIC HINGES IN PILES *   ')");
    fio::write_fmt(u, "(/,7X,A)", {head});
  }
  const int32_t none = 0;
  const double h = 0.0;
  // Both directions share the one heading: the z lines of all piles come first, then the y lines.
  HINGZW(none, none, h);
  write_hinge_lines(HINGY, NHINGY, "Y-DIR");
}

}  // namespace torva
