// Default initial subgrade moduli of clay, sand and silt.
#include "input/default_moduli.h"

#include "base/constants.h"
#include "base/sp.h"

namespace torva {
namespace {

// Clay moduli by band 1..4: [units 1 US, 2 SI][kind 0 cyclic, 1 static].
const double kClayK[2][2][4] = {
    {{100.0, 200.0, 400.0, 800.0}, {250.0, 500.0, 1000.0, 2000.0}},
    {{sp(27144.7109375f), sp(54289.421875f), sp(108578.84375f), sp(217157.6875f)},
     {sp(67861.78125f), sp(135723.5625f), sp(271447.125f), sp(542894.25f)}}};

// Cohesion band 1..4 of c with band width s: bounds s, 2s, 4s.
int band4(const double& c, double s) {
  if (c < s) return 1;
  if (c < 2.0 * s) return 2;
  if (c < 4.0 * s) return 3;
  return 4;
}

// Water-table branch: above it the effective unit weight is the dry one.
bool above_water(const double& gam, const int32_t& units) {
  return units == 2 ? gam > sp(12.225f) : gam > sp(0.045f);
}

}  // namespace

void KCLAY(const double& c, double& k, const int32_t& units, const int32_t& kind) {
  const double s = units == 1 ? kStiffBandUs : units == 2 ? kStiffBandSi : 0.0;
  if (s == 0.0 || (kind != 0 && kind != 1)) return;
  k = kClayK[units - 1][kind][band4(c, s) - 1];
}

void KSANDW(const double& phi, const double& gam, double& k, const int32_t& units) {
  if (units != 1 && units != 2) return;
  const double deg = phi * 180.0 / kPi;
  const bool above = above_water(gam, units);
  const double lo = sp(27.6423f);
  double v;
  if (deg > 45.0) {
    // Beyond 45 degrees the fitted curves are held at their end values.
    if (units == 2) {
      k = above ? sp(107143.71f) : sp(62097.758f);
      return;
    }
    v = above ? sp(394.71298f) : sp(228.76556f);
  } else if (deg >= lo) {
    v = above ? (sp(0.4168f) * deg - sp(8.1254f)) * deg - sp(83.664f)
              : ((sp(0.0166f) * deg - sp(1.55262f)) * deg + sp(58.42955f)) * deg - sp(769.18353f);
  } else {
    v = (above ? sp(10.206787f) : sp(10.206726f)) * deg / lo;
  }
  if (units == 2) v = v * sp(271.44714f);
  k = v;
}

void KSILT(const double& gam, const double& c, const double& phi, double& k, const int32_t& units,
           const int32_t& loading) {
  if (units != 1 && units != 2) return;
  // Clay part by cohesion band (1,000 psf bands).
  static const double kClay[2][2][4] = {
      {{100.0, 200.0, 400.0, 800.0}, {250.0, 500.0, 1000.0, 2000.0}},
      {{sp(27144.71f), sp(54289.42f), sp(108578.84f), sp(217157.69f)},
       {sp(67861.78f), sp(135723.56f), sp(271447.12f), sp(542894.25f)}}};
  const double c1 = units == 1 ? kStiffBandUs : kStiffBandSi;
  if (loading == 0 || loading == 1) k = kClay[units - 1][loading][band4(c, c1) - 1];

  // Sand part by friction angle, above or below the water table.
  static const double kSand[2][2][3] = {
      {{20.0, 60.0, 125.0}, {25.0, 90.0, 225.0}},
      {{sp(5428.94f), sp(16286.83f), sp(33930.9f)}, {sp(6786.18f), sp(24430.24f), sp(61075.6f)}}};
  const double deg = phi * 180.0 / kPi;
  const int b = deg <= 30.0 ? 0 : deg <= 36.0 ? 1 : 2;
  k = k + kSand[units - 1][above_water(gam, units) ? 1 : 0][b];
}

}  // namespace torva
