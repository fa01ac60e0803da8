// Constants shared by the soil, curve and pile routines, defined once.
#pragma once

#include "base/sp.h"

namespace torva {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegPerRad = 180.0 / kPi;

// Cohesion bands of the clay defaults (strain at 50 % stress, subgrade
// modulus): 500 psf and 1,000 psf in the internal stress units, psi (psf over
// 144 in^2) or kPa, held in single precision as the band tables were drawn up.
inline constexpr double kSoftBandUs = sp(3.472222328186035f);   // 500 psf in psi
inline constexpr double kSoftBandSi = sp(23.94013023376465f);   // 500 psf in kPa
inline constexpr double kStiffBandUs = sp(6.94444465637207f);   // 1,000 psf in psi
inline constexpr double kStiffBandSi = sp(47.8802604675293f);   // 1,000 psf in kPa

// Zero and range margins of the lookups and criteria.
inline constexpr double kEps8 = 1.0E-8;
inline constexpr double kEps20 = 1.0E-20;

}  // namespace torva
