// The convergence test of the cap's Newton iteration: the measures of an
// iteration written on the runtime file (NWTITR) and the decision they
// make under a road's closing rule (CAPCNV), apart from the loop that
// iterates and the safeguards that shape its path.
#include <cmath>

#include "capsolve/cap_newton.h"
#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {

void NWTITR(int32_t k, int32_t ksoil, NewtonTest& t) {
  t.k = k;
  t.ksoil = ksoil;
  t.TOLCAP = TOLCAP;
  t.TOLDSP = TOLDSP;
  t.TOLROT = TOLROT;
  t.KALTOL = KALTOL;
  t.MAXITF = MAXITF;
  const double ErrDsp = t.TotDsp != 0.0 ? t.IncDsp / t.TotDsp : t.IncDsp;
  const double ErrRot = t.TotRot != 0.0 ? t.IncRot / t.TotRot : t.IncRot;
  fio::write_fmt(kUnitRuntime, "(5X,'ITERATION ',I4)", {k});
  fio::flush_unit(kUnitRuntime);
  fio::write_fmt(kUnitRuntime, "(19X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
                 {ErrDsp, t.IncDsp, t.TotDsp});
  fio::write_fmt(kUnitRuntime, "(19X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
                 {ErrRot, t.IncRot, t.TotRot});
  if (KALTOL == 1)
    fio::write_fmt(kUnitRuntime, "(19X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)", {t.MaxDsp, t.MaxRot});
  fio::flush_unit(kUnitRuntime);
}

int32_t CAPCNV(const NewtonTest& t, const CapClose& c) {
  if (t.k == 1) return kNewtonNext;
  // Soil movements ramp in over the first ten iterations of a step.
  if (t.ksoil == 1 && t.k <= 11) return kNewtonNext;
  if (t.floor && t.balanced) return kNewtonConverged;
  auto closes = [&t, &c](double inc, double tot, double mx, double tol, double tiny, double small) {
    const double err = tot != 0.0 ? inc / tot : inc;
    if (!(std::isfinite(err) && std::isfinite(tot) && std::isfinite(mx))) return false;
    if (err <= t.TOLCAP || inc <= tiny || (c.totals && tot <= tiny)) return true;
    if (t.k > c.late && (inc <= small || tot <= small)) return true;
    return t.KALTOL == 1 && mx <= tol;
  };
  const double tinyD = c.convert ? USLEN(c.tiny) : c.tiny;
  const double smallD = c.convert ? USLEN(c.small) : c.small;
  if (closes(t.IncDsp, t.TotDsp, t.MaxDsp, t.TOLDSP, tinyD, smallD) &&
      closes(t.IncRot, t.TotRot, t.MaxRot, t.TOLROT, c.tiny, c.small) && t.balanced && t.full)
    return kNewtonConverged;
  return t.k < t.MAXITF + c.extra ? kNewtonNext : kNewtonExhausted;
}

}  // namespace torva
