// The per-pile analyses of the solution's passes: the pile's own, or a
// test's doubles.
#include "base/test_seam.h"
#include "solve3d/point3d.h"

namespace torva {

PileForceFn anl_force() { return seam().pile_force ? seam().pile_force : SPILE; }
PileStiffFn anl_stiff() { return seam().pile_stiff ? seam().pile_stiff : PHTAN3; }

}  // namespace torva
