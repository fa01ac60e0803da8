// Side friction and tip resistance estimates of the soil profile at a depth.
#include "curves/axial/fskin.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "curves/axial/tz_curves.h"
#include "input/soil.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

// Drilled-shaft tip in sand: fixed unit resistances by friction angle.
double drilled_sand_tip(const double& phi, const double& qdriven) {
  if (phi < sp(0.5236f)) return sp(0.1f);
  if (IUNITS != 1 && IUNITS != 2) return qdriven;
  if (phi < sp(0.628f)) return IUNITS == 1 ? sp(222.2f) : 1530.0;
  return IUNITS == 1 ? sp(555.56f) : 3830.0;
}

}  // namespace

double bearing_nq(const double& phid) {
  if (phid <= 20.0) return 8.0;
  if (phid <= 25.0) return 8.0 + 4.0 * (phid - 20.0) / 5.0;
  if (phid <= 30.0) return 12.0 + 8.0 * (phid - 25.0) / 5.0;
  if (phid <= 35.0) return 20.0 + 20.0 * (phid - 30.0) / 5.0;
  if (phid <= 40.0) return 40.0 + 10.0 * (phid - 35.0) / 5.0;
  return 50.0;
}

void FSKIN(const int32_t& code, const double& X, int32_t& iside, double& fdrv, double& fdrl,
           int32_t& itip, double& qdrv, double& qdrl, int32_t& ISTAT) {
  iside = 0;
  itip = 0;
  fdrv = fdrl = qdrv = qdrl = 0.0;
  double d = X - ZLAYER(1);

  const double fs = FSMAXX(X, ISTAT);
  if (ISTAT != 0) return;
  if (fs < sp(1.0E-10f)) {
    iside = 1;
    SKINRL(code, X, d, fs, nullptr, true, fdrv, fdrl, ISTAT);
    if (ISTAT != 0) return;
    // The tip's overburden at the ground surface takes one inch too.
    d = OVBDEP(d);
  }

  const double qt = QTMAXX(X, ISTAT);
  if (ISTAT != 0 || qt >= sp(1.0E-10f)) return;
  const double c = COHX(X, ISTAT);
  if (ISTAT != 0) return;
  const double phi = PHIX(X, ISTAT);
  if (ISTAT != 0) return;
  // A "sand" with cohesion and no friction bears as a clay.
  const int32_t tcode = (c > USSTRS(sp(0.1f)) && phi < sp(1.0E-4f)) ? int32_t{kStiffClayDry} : code;
  if (soil_axial_by_cohesion(tcode) || tcode == kUserPy || soil_is_rock(tcode)) {
    qdrv = qdrl = 9.0 * c;
  } else if (soil_is_frictional(tcode)) {
    const double nq = bearing_nq(phi * sp(57.296f));
    const double gam = GAMAVG(X, ISTAT);
    if (ISTAT != 0) return;
    qdrv = nq * gam * d;
    qdrl = drilled_sand_tip(phi, qdrv);
    if (tcode == kSilt) {
      qdrv = qdrv + 9.0 * c;
      qdrl = qdrl + 9.0 * c;
    }
  }
  itip = 1;
}

}  // namespace torva
