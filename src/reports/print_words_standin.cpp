// Stand-in home of the results report's print words until the completion
// of a point, which sets them, defines them.
#include "reports/envelopes.h"

namespace torva {

int32_t KPRSAV = 0;
int32_t NPNSAV = 0;

}  // namespace torva
