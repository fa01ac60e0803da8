// Stand-ins for the pushover reports: until they are built nothing is written.
#include "reports/pushover.h"

namespace torva {

void CAPOUT(const int32_t&, const int32_t&, const int32_t&, const double&, const double*,
            const double*) {}
void ENVEWRP() {}

}  // namespace torva
