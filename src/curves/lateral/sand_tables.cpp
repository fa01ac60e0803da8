// The sand-type pieces that read the run's tables or write a report.
#include "curves/lateral/sand_tables.h"

#include <mutex>

#include "curves/lateral/py_frame.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/coefficients.h"
#include "state/current_case.h"

namespace torva::py {

void sand_factors(const Call& a, const Node& nd, double& A, double& B) {
  // Static tables are used only when KSTATC is 1; any other loading code reads the cyclic ones.
  const bool st = KSTATC == 1;
  const Table10& TA = st ? kSandAStatic : kSandACyclic;
  const Table10& TB = st ? kSandBStatic : kSandBCyclic;
  // The tables are read at the curve depth plus XGS for this call's ip, against kSandRatio.
  const double X = XGS(a.ip) + nd.z;
  // In pass 1 the lookup also takes the cap width CAPWID; other passes read by depth alone.
  if (nd.pass == 1) {
    A = TABXDD(a.ip, a.prop, X, CAPWID, TA, kSandRatio);
    B = TABXDD(a.ip, a.prop, X, CAPWID, TB, kSandRatio);
  } else {
    A = TABXD(a.ip, a.prop, X, TA, kSandRatio);
    B = TABXD(a.ip, a.prop, X, TB, kSandRatio);
  }
}

// Fields other than these seven, such as c and aux, are left for the caller to set.
void wedge_input(EqdInput& e, double gam, const Wedge& w, double k0) {
  e.gam = gam;
  e.phi = w.phi;
  e.alpha = w.alpha;
  e.beta = w.beta;
  e.k0 = k0;
  e.ka = w.ka;
  e.t2 = w.t2;
}

void zero_phi_warning(int32_t unit, const char* soil) {
  // Holding the unit's lock keeps the warning's lines together on a shared unit.
  std::scoped_lock hold(fio::unit_lock(unit));
  fio::write_fmt(unit,
                 "(/,7X,'--------------------WARNING----------------------',/,"
                 "7X,'THE FRICTION ANGLE IS 0 FOR ',A,' ACCORING TO THE INPUT',/,"
                 "7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')",
                 {soil});
}

}  // namespace torva::py
