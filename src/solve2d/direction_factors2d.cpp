// Closely-spaced pile factors that follow the direction in which the cap
// moves, in the plane: the twin of the space road's PFDIR3.
#include "pile/pmult.h"
#include "run/tables_options.h"
#include "solve2d/cap2d.h"

namespace torva {

// Closely-spaced factors estimated from the layout (KPMULT 1) follow the
// sense of the cap's horizontal movement U(2): a row that leads one way
// trails the other, so each point, and each iteration of it, takes the
// factors of its own movement, not those of the first load case. At rest
// the cap is about to move with the horizontal load H; with neither, the
// positive sense. The factors hold through the iteration's passes: they
// change only where the sense turns, so the tangent has no term of theirs.
void PFDIR2(const double* U, const double* H) {
  if (KPMULT != 1) return;
  const double d = U[1] != 0.0 ? U[1] : H[1];
  PMULTY(d < 0.0 ? -1.0 : 1.0);
}

}  // namespace torva
