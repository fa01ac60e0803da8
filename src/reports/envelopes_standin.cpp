// Stand-ins for the envelope reset and reports: until the results reports
// exist there is nothing to reset or print.
#include "reports/envelopes.h"

namespace torva {

void ENVEWR(const int32_t&, const int32_t&) {}

}  // namespace torva
