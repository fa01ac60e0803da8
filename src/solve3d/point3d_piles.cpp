// The per-pile analyses of the solution's passes, replaceable by tests.
#include "solve3d/point3d.h"

namespace torva {
namespace {
PileForceFn g_force = nullptr;
PileStiffFn g_stiff = nullptr;
}  // namespace

void ANLPIL(PileForceFn force, PileStiffFn stiff) {
  g_force = force;
  g_stiff = stiff;
}
PileForceFn anl_force() { return g_force ? g_force : SPILE; }
PileStiffFn anl_stiff() { return g_stiff ? g_stiff : PHTAN3; }

}  // namespace torva
