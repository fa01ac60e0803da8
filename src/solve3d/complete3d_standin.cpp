// Stand-in for the completion of a three-dimensional point: until it is
// built nothing is written.
#include "solve3d/point3d.h"

namespace torva {

void CMPLT3(CapPoint&, int32_t&, double*, double*, double*, double*, double*, const double*,
            const int32_t*) {}

}  // namespace torva
