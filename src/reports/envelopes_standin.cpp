// Stand-ins for the envelope reset and reports: until the results reports
// exist there is nothing to reset or print.
#include "reports/envelopes.h"

namespace torva {

void ENVINI() {}

}  // namespace torva
