// Stand-ins for the loads along the piles: until those loads are built a
// case places nothing on the pile nodes, and the routines do nothing.
#include "analysis/pile_loads.h"

namespace torva {

void DLCASE(const int32_t&) {}
void DSCASE(const int32_t&) {}
void DLCOMB(const int32_t&) {}
void DSCOMB(const int32_t&) {}
void NODRS1() {}
void NODRS2() {}
void NODDLS(const double*) {}
void DSPRSC(const int32_t&) {}

}  // namespace torva
