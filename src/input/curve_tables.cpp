// Curve tables built by the echo (see curve_tables.h).
#include "input/curve_tables.h"

namespace torva {

Array<int32_t, 1> PYGNC{kMaxPySets};
Array<int32_t, 2> PYGNP{kMaxPySets, kMaxPyCurves};
Array<double, 3> PYGY{kMaxPySets, kMaxPyCurves, Dim(0, kMaxPyPoints)};
Array<double, 3> PYGP{kMaxPySets, kMaxPyCurves, Dim(0, kMaxPyPoints)};

Array<int32_t, 1> NAXPT{kMaxUserCurves};
Array<int32_t, 1> NTQPTC{kMaxUserCurves};
Array<double, 3> AXCTB{kMaxUserCurves, kMaxUserCurvePoints, 2};
Array<double, 3> TQCTB{kMaxUserCurves, kMaxUserCurvePoints, 2};

void clear_user_curve_tables() {
  for (auto* t : {&PYGNC, &NAXPT, &NTQPTC}) t->zero();
  PYGNP.zero();
  for (auto* t : {&PYGY, &PYGP, &AXCTB, &TQCTB}) t->zero();
}

}  // namespace torva
