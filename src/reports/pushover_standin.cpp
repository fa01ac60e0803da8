// Stand-in for the individual-pile report of a pushover point: until it is
// built nothing is written.
#include "reports/pushover.h"

namespace torva {

void ENVEWRP() {}

}  // namespace torva
