// The moment-curvature tables and their counts (see tables_mphi.h); the echo
// fills and clears them (entry/echo_mphi_sets.cpp).
#include "run/tables_mphi.h"

namespace torva {

int32_t MPNSET = 0, MPNTOT = 0;
TORVA_MPHI_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_MPHI_TABLES)
MphiTable MPTAB{MPTNC, MPTAXL, MPTNP, MPTM, MPTPHI};
MphiTable MPTAB2{MP2NC, MP2AXL, MP2NP, MP2M, MP2PHI};

}  // namespace torva
