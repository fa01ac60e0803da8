// Moment-curvature tables that the flexural stiffness of the pile analysis
// reads: the merged sets (the user sets first, then one set per axis of each
// nonlinear cross section whose curves the section data produced), their
// simplified bilinear forms and a flag per set. Built once per run by the
// echo (Table J); read only afterwards. Values in internal units.
#pragma once

#include <cstdint>

#include "run/tables_mphi.h"

namespace torva {

// Empties the tables above, the point tables within the counts stored
// (they are large and mostly never touched); the start of every build.
void clear_mphi_tables();

// The bilinear test of curve k of set s of a table (m, phi) holding np
// points: KNSYM = 0 asks for 3 points with the origin first and equal moments
// at points 2 and 3; KNSYM /= 0 for 5 points with the origin third,
// M(1) = M(2) and M(4) = M(5). Moments compare exactly, as typed.
bool mphi_is_bilinear(int32_t knsym, int32_t np, const Array<double, 3>& m, const Array<double, 3>& phi,
                      int32_t s, int32_t k);

}  // namespace torva
