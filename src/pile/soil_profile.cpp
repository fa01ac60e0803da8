// Projection of the soil-movement profile onto a pile.
#include "pile/soil_profile.h"

#include "run/tables_loads.h"

#include <cmath>

#include "base/constants.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"

namespace torva {

void DSPRSC(const int32_t& i) {
  // A combination takes the profile as it was read.
  const double f = i >= 1 ? FACTLC(i) : 1.0;
  for (int32_t k = 1; k <= NSMPT; ++k) {
    SMPRSC(k, 1) = SMPRIN(k, 1) * f;
    SMPRSC(k, 2) = SMPRIN(k, 2) * f;
  }
}

void DSPROJ(const int32_t& ip) {
  if (NSMPT <= 0) return;
  for (int32_t k = 1; k <= NSMPT; ++k) SMPROD(ip, k) = SMPROY(ip, k) = SMPROZ(ip, k) = 0.0;
  if (NDIMEN == 2) {
    // In the plane the movement across a battered pile shrinks with its batter.
    const double c = std::sin(0.5 * kPi - BATANG(ip));
    for (int32_t k = 1; k <= NSMPT; ++k) {
      SMPROD(ip, k) = SMPROF(k);
      SMPROY(ip, k) = SMPRP1(k) * c;
    }
    return;
  }
  const double sa = std::sin(ALPHA(ip)), ca = std::cos(ALPHA(ip));
  const double st = std::sin(THETA(ip)), ct = std::cos(THETA(ip));
  const double sb = std::sin(BETA(ip));
  for (int32_t k = 1; k <= NSMPT; ++k) {
    // Rows 2 and 3 of the pile's rotation applied to the movement (0, Y, Z).
    const double Y = SMPRP1(k), Z = SMPRP2(k);
    const double A = sb * (ca * Y + sa * Z);
    const double B = ca * Z - sa * Y;
    SMPROD(ip, k) = SMPROF(k);
    SMPROY(ip, k) = ct * A + st * B;
    SMPROZ(ip, k) = ct * B - st * A;
  }
}

}  // namespace torva
