// Around a force pass of the cap iteration over the piles.
#include "capsolve/cap_pass.h"

#include "capsolve/pile_load_scaling.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "state/pile_pass_words.h"

namespace torva {

bool CAPPFL() { return KFAIL.load() == 1 || KFAIL.load() == 5; }

// The guard keeps the failure word, the pile it names, the warning switch and the cap's movement
// word as they stand before the aside pass, then turns the switch off; the destructor puts all
// four back.
CapAside::CapAside() : kf_(KFAIL.load()), kp_(KFLPIL()), warn_(KPRWRN), moved_(CPPASK) { KPRWRN = 0; }

CapAside::~CapAside() {
  CLRKFL();
  // The failure word is cleared, then set again only when one was set at construction, with the
  // pile it named then.
  if (kf_ != 0) SETKFL(kp_, kf_);
  CPPASK = moved_;
  KPRWRN = warn_;
}

bool CapAside::failed() const { return CAPPFL(); }

void CAPCLR() {
  NFBEAR = 0;
  NFPULL = 0;
  NFTORS = 0;
  KPRWRN = 0;
  KPYCAP = 0;
}

void CAPLDF(double F, double RAMP) {
  // Both bounds hold, so a count NSMPT above kMaxSmPoints never reads past the tables.
  for (int32_t i = 1; i <= NSMPT && i <= kMaxSmPoints; ++i) {
    SMPRP1(i) = SMPRSC(i, 1) * F;
    SMPRP2(i) = SMPRSC(i, 2) * F;
  }
  DLSCAL(F);
  DSSCAL(RAMP);
  LLPWRM(2);
}

void CAPWON() {
  fio::open_unit(kUnitWarnScratch, FSCR25, fio::Mode::kWriteBlocks);
  KPRWRN = 1;
}

void CAPWOF() {
  KPRWRN = 0;
  fio::close_unit(kUnitWarnScratch);
}

}  // namespace torva
