// Conversion of the input to internal units. Nothing is read yet, so there
// is nothing to convert.
#include "run/input.h"

namespace torva {

void CONVUN(int32_t& ISTAT) { (void)ISTAT; }

}  // namespace torva
