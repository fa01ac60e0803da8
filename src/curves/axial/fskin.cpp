// Side friction and tip resistance estimates of the soil profile at a depth.
#include "curves/axial/fskin.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "input/soil.h"
#include "run/tables_options.h"

namespace torva {
namespace {

// Codes whose side and tip resistance follow the cohesion alone.
bool cohesive_side(int32_t code) {
  return code < kSand || code == kStiffClayDryK || code == kLiquefiedSand || code == kSoftClayJ ||
         code == kModSoftClayK;
}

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
    const double gam = GAMAVG(X, ISTAT);
    if (ISTAT != 0) return;
    const double phi = PHIX(X, ISTAT);
    if (ISTAT != 0) return;
    // At the ground surface the depth is taken as one length unit.
    if (d < 1.0E-10) d = 1.0;
    const double c = COHX(X, ISTAT);
    if (ISTAT != 0) return;

    // Driven pile: alpha method in clay, 0.8 K0 tan(phi - 5 deg) in sand.
    const double psi = std::max(1.0E-10, c / d / gam);
    double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
    const bool soft = (IUNITS == 1 && c < sp(3.47f)) || (IUNITS == 2 && c < 24.0);
    if (alpha < 0.5 && soft) alpha = 1.0;
    const double sand = sp(0.8f) * gam * d * std::tan(phi - sp(0.087f));
    if (cohesive_side(code))
      fdrv = alpha * c;
    else if (soil_is_rock(code))
      fdrv = sp(0.1f) * c;
    else if (soil_is_sand(code))
      fdrv = sand;
    else if (code == kSilt)
      fdrv = sand + alpha * c;
    else if (code == kUserPy || code == kElasticSubgrade)
      fdrv = fs;

    // Drilled shaft: 0.55 c in clay, beta method (depth in feet) in sand.
    double z = IUNITS == 1 ? d / 12.0 : IUNITS == 2 ? d / sp(0.3048f) : 0.0;
    z = std::max(sp(1.0E-7f), z);
    const double beta = std::clamp(1.5 - sp(0.135f) * std::sqrt(z), 0.25, sp(1.2f));
    if (cohesive_side(code))
      fdrl = sp(0.55f) * c;
    else if (soil_is_rock(code))
      fdrl = sp(0.1f) * c;
    else if (soil_is_sand(code))
      fdrl = beta * gam * d;
    else if (code == kSilt)
      fdrl = sp(0.55f) * c + beta * gam * d;
    else if (code == kUserPy || code == kElasticSubgrade)
      fdrl = fs;
  }

  const double qt = QTMAXX(X, ISTAT);
  if (ISTAT != 0 || qt >= sp(1.0E-10f)) return;
  const double c = COHX(X, ISTAT);
  if (ISTAT != 0) return;
  const double phi = PHIX(X, ISTAT);
  if (ISTAT != 0) return;
  // A "sand" with cohesion and no friction bears as a clay.
  const int32_t tcode = (c > sp(0.1f) && phi < sp(1.0E-4f)) ? int32_t{kStiffClayDry} : code;
  if (cohesive_side(tcode) || tcode == kUserPy || soil_is_rock(tcode)) {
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
