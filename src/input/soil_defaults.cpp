// Default soil parameters: strain at 50 % stress by cohesion band, and the
// default p-y subgrade modulus that the soil-data echo shows.
#include "input/soil_defaults.h"

#include "base/constants.h"
#include "base/sp.h"
#include "input/default_moduli.h"
#include "input/soil.h"

namespace torva {
namespace {

// Soft clay: bands of 500 psf (psi or kPa), bounds c0, 2c0, 4c0, 8c0.
double soft_clay_e50(const double& c, double c0) {
  // Each bound is a multiple of c0, checked from the lowest up, so the first bound c exceeds not
  // picks the strain; with c = 1.5·c0 the first test fails and the second returns 0.01.
  if (c < c0) return sp(0.02f);
  if (c < 2.0 * c0) return sp(0.01f);
  if (c < 4.0 * c0) return sp(0.005f);
  if (c < 8.0 * c0) return sp(0.005f);
  return sp(0.004f);
}

// Stiff clay: bands of 1,000 psf, bounds c1, 2c1, 4c1.
double stiff_clay_e50(const double& c, double c1) {
  // Same scheme on the stiff-clay band c1: c = 3·c1 passes the first two bounds and gets 0.005
  // below 4·c1.
  if (c < c1) return sp(0.011f);
  if (c < 2.0 * c1) return sp(0.007f);
  if (c < 4.0 * c1) return sp(0.005f);
  return sp(0.004f);
}

// Units 1 picks the US band; any other value picks the SI band.
double soft_band(const int32_t& units) {
  return units == 1 ? kSoftBandUs : kSoftBandSi;
}
double stiff_band(const int32_t& units) {
  return units == 1 ? kStiffBandUs : kStiffBandSi;
}

}  // namespace

void E50DEF(const double& c, double& e50, const int32_t& units) {
  // Outside units 1 and 2 the bands do not apply and the default strain is a flat 0.001.
  if (units != 1 && units != 2) {
    e50 = sp(0.001f);
    return;
  }
  e50 = soft_clay_e50(c, soft_band(units));
}

void E50ST(const double& c, double& e50, const int32_t& units) {
  // For units other than 1 or 2 e50 keeps the value the caller passed.
  if (units == 1 || units == 2) e50 = stiff_clay_e50(c, stiff_band(units));
}

void E50SOI(const double& c, double& e50, const int32_t& code, const int32_t& units) {
  switch (code) {
    case kSoftClay: case kSilt: case kSoftClayJ: case kModSoftClayK:
      E50DEF(c, e50, units);
      return;
    case kStiffClayWater: case kStiffClayDry: case kStiffClayDryK:
      E50ST(c, e50, units);
      return;
    default:
      // Soil codes not listed leave e50 as the caller passed it.
      return;
  }
}

void E50ECH(const double& c, const double& e50in, double& e50out, const int32_t& units,
            const int32_t& code, int32_t& est) {
  // Copying the input first means a soil code without a default band returns the given value.
  e50out = e50in;
  if (e50in > 0.0) {
    est = 0;
    return;
  }
  est = 1;
  E50SOI(c, e50out, code, units);
}

void KPYDEF(const double& c, const double& phi, const double& gam, const double& kin, double& kst,
            double& kcy, const int32_t& units, const int32_t& code, int32_t& est) {
  // Both outputs start as the given k; a positive k is kept as is, and codes with only a static
  // default leave kcy at the input.
  kst = kin;
  kcy = kin;
  if (kin > 0.0) {
    est = 0;
    return;
  }
  est = 1;
  const int32_t kStatic = 1, kCyclic = 0;
  switch (code) {
    case kStiffClayWater: case kModSoftClayK:
      KCLAY(c, kst, units, kStatic);
      KCLAY(c, kcy, units, kCyclic);
      break;
    case kStiffClayDryK:
      KCLAY(c, kst, units, kStatic);
      break;
    case kSand:
      KSANDW(phi, gam, kst, units);
      break;
    case kSandApi:
      KSAND(phi, gam, kst, units);
      break;
    case kSilt:
      KSILT(gam, c, phi, kst, units, kStatic);
      KSILT(gam, c, phi, kcy, units, kCyclic);
      break;
    default:
      break;
  }
}

void KSAND(const double& phi, const double& gam, double& k, const int32_t& units) {
  // Makes kSandApi reach the same KSANDW computation as kSand.
  KSANDW(phi, gam, k, units);
}

}  // namespace torva
