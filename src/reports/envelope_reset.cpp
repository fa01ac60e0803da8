// Reset of the envelopes before the load cases and before the combinations,
// and the two scalar extreme updates of the plane envelopes.
#include "reports/envelopes.h"

#include "input/node_layout.h"
#include "run/tables.h"
#include "solve3d/solve3d.h"

namespace torva {

void ENVINI() {
  // Cleared twice per run so that the combination envelope covers the
  // combinations only.
  for (int32_t j = 1; j <= 6; ++j)
    for (int32_t i = 1; i <= 4; ++i) CAPENV(i, j) = 0.0;
  if (NPILES <= 0) return;
  // Pile by pile, and only the node slots the pile has (head at slot 4):
  // a pile's nodes lead its row, so the slots it lacks are never touched.
  // Nothing stores or reads them either.
  each_pile_on_team(NPILES, [](int32_t ip) {
    for (int32_t k = 1; k <= kPileTopValues; ++k) {
      PTMIN2(ip, k) = 0.0;
      PTMAX2(ip, k) = 0.0;
      PTMIN1(ip, k) = 0.0;
      PTMAX1(ip, k) = 0.0;
    }
    const int32_t last = pile_nodes(ip) + 3;
    for (int32_t n = 4; n <= last; ++n)
      for (int32_t c = 1; c <= kResultColumns; ++c) {
        RESMIN(ip, n, c) = 0.0;
        RESMAX(ip, n, c) = 0.0;
      }
  });
}

void DMINUP(double& A, const double& B) {
  if (A > B) A = B;
}

void DMAXUP(double& A, const double& B) {
  if (B > A) A = B;
}

}  // namespace torva
