// Axial pile-head response and the initial slope of the axial curve.
#include "pile/paxial.h"

#include <cmath>

#include "analysis/control.h"
#include "base/sp.h"
#include "curves/axial/tz_curves.h"
#include "input/curve_tables.h"
#include "pile/pile_warnings.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/solution_state.h"

namespace torva {
namespace {

// The pile's axial curve: n points of displacement x(j) and load L(j).
struct Curve {
  int32_t n;
  const Array<double, 3>* user;  // AXCTB, or nullptr for a generated row
  int32_t row;

  double x(int32_t j) const { return user ? (*user)(row, j, kCurveDisp) : LSDISP(row, j); }
  double L(int32_t j) const { return user ? (*user)(row, j, kCurveLoad) : LSLOAD(row, j); }
};

Curve curve_of(int32_t ip) {
  const int32_t c = KAXCRV(ip);
  if (c > 0) return Curve{NAXPT(c), &AXCTB, c};
  return Curve{NPLSC(-c), nullptr, -c};
}

void warn(std::atomic<int32_t>& count, const char* event, int32_t ip, double d, double limit, double P) {
  if (KPRWRN == 1) PWSCR(count, event, ip, "AX. DISP.=", d, limit, "AX. FORCE=", P);
}

}  // namespace

void PAXIAL(const int32_t& ip, double& P, const double* w, Array<double, 1>& AXMOV, Array<double, 1>& AXFOR,
            int32_t& ISTAT) {
  AXMOV.zero();
  AXFOR.zero();
  P = 0.0;
  const double d = w[0];
  if (d == 0.0) return;

  const Curve cv = curve_of(ip);
  const int32_t n = cv.n;
  int32_t js = 0;
  for (int32_t j = 2; j <= n; ++j)
    if (cv.x(j) >= d) {
      js = j;
      break;
    }
  if (js == 0) {
    // Beyond the bearing end (or a curve of fewer than two points).
    const double limit = n >= 2 ? cv.x(n) : 0.0;
    if (KCRVMX != 1) {
      warn(NFBEAR, "APPARENT FAILURE IN BEARING    ,", ip, d, limit, P);
      return;
    }
    P = n >= 1 ? cv.L(n) : 0.0;
    warn(NFBEAR, "REACHED MAXIMUM LOAD IN BEARING  ", ip, d, limit, P);
  }
  if (n >= 1 && d < cv.x(1)) {
    if (KCRVMX != 1) {
      warn(NFPULL, "APPARENT FAILURE IN PULL OUT    ", ip, d, cv.x(1), P);
      return;
    }
    P = cv.L(1);
    warn(NFPULL, "REACHED MAXIMUM LOAD IN PULLOUT  ", ip, d, cv.x(1), P);
  } else if (js > 0) {
    P = cv.L(js - 1) + (cv.L(js) - cv.L(js - 1)) * (d - cv.x(js - 1)) / (cv.x(js) - cv.x(js - 1));
  }

  // The pile solved along its length on its t-z and q-w curves.
  if (KAXVAR != 1 || KAXCRV(ip) > 0) return;
  const int32_t prop = KPROP(ip);
  PileWork& wk = WRKSPC();
  TZGEN(ip, prop, ISTAT, wk.TZT, wk.TZZ, wk.TZMAX, wk.TZPHI, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP);
  if (ISTAT == 0)
    QWGEN(ip, prop, d, ISTAT, wk.TZPHI, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZDEP, wk.QWQ, wk.QWW);
  if (ISTAT != 0) {
    // Incomplete curves carry no solution: no axial force, the code kept.
    P = 0.0;
    AXMOV.zero();
    AXFOR.zero();
    return;
  }
  LSCURV(ip, prop, d, AXMOV, AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP, wk.QWQ,
         wk.QWW);
  P = std::fabs(d) < sp(1.0E-25f) ? d : AXFOR(4);
  for (int32_t i = AXFOR.lbound(1); i <= AXFOR.ubound(1); ++i) AXFOR(i) *= FAXLOD(ip);
}

void SLOPAX(const int32_t& ip, double& s) {
  const Curve cv = curve_of(ip);
  const int32_t n = cv.n;
  s = 0.0;
  if (n < 2) return;
  int32_t j = n;
  for (int32_t i = 2; i <= n; ++i)
    if (cv.x(i) >= 0.0) {
      j = i;
      break;
    }
  const double dx = cv.x(j) - cv.x(j - 1);
  if (dx != 0.0) s = (cv.L(j) - cv.L(j - 1)) / dx;
}

}  // namespace torva
