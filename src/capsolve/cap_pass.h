// Around a force pass of the cap iteration over the piles: the
// loads along the piles at a step's fraction, the scratch file of the
// piles' curve warnings while a pass runs, the counts a point clears, a
// pass taken aside at a state the iteration does not take, and whether a
// pile of the last pass did not close.
#pragma once

#include <cstdint>

#include "pile/lateral_pass.h"

namespace torva {

// CAPPFL: true when a pile of the last pass over the piles did not close
// (KFAIL 1 or 5). No status.
bool CAPPFL();

// A force pass the iteration takes aside, at a displacement it does not
// take (a look at rest): for the guard's life the piles' closed states stay
// those of the iteration and the pile-warning switch is off (KPRWRN 0: no
// curve warning of a state not taken reaches the scratch file, and the
// piles' axial forces of the pass, AXFPAS, stay those of the iteration's
// own pass); when it ends the failure word, the cap's movement word and
// the switch are put back as they were. failed(): a pile of the passes
// within did not close (KFAIL 1 or 5).
class CapAside {
 public:
  CapAside();
  ~CapAside();
  CapAside(const CapAside&) = delete;
  CapAside& operator=(const CapAside&) = delete;
  bool failed() const;

 private:
  LlpPerturbed kept_;
  int32_t kf_ = 0, kp_ = 0, warn_ = 0;
  double moved_ = 0.0;
};

// CAPCLR: a point of the cap in space begins: the piles' curve-limit
// counts, the curve-warning switch and the cap's p-y flag cleared. No
// status.
void CAPCLR();

// CAPLDF: the loads along the piles at load factor F: the distributed
// loads and the profile's soil movements at F, the movements of the piles'
// own tables at RAMP (the same as F, or a ramp towards it); the piles'
// closed states become starts, not results. No status.
void CAPLDF(double F, double RAMP);

// CAPWON, CAPWOF: a force pass begins and ends: while it runs, the piles'
// curve warnings go to the scratch file. No status.
void CAPWON();
void CAPWOF();

}  // namespace torva
