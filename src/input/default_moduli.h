// Default initial subgrade moduli k of the p-y criteria, for a soil whose k
// was entered as zero. Internal units: cohesion psi or kPa, unit weight and
// k per cubic inch or per cubic metre, friction angle in radians; units 1 US
// customary, 2 SI. A routine with no value for its arguments leaves k as the
// caller passed it in. Pure: each writes only its argument k.
#pragma once

#include <cstdint>

namespace torva {

// KCLAY: clay modulus by cohesion band; kind 1 static, 0 cyclic.
void KCLAY(const double& c, double& k, const int32_t& units, const int32_t& kind);
// KSANDW: sand modulus from the friction angle, above or below the water table.
void KSANDW(const double& phi, const double& gam, double& k, const int32_t& units);
// KSILT: a clay part by cohesion band and loading (1 static, 0 cyclic)
// written into k, plus a sand part by friction angle.
void KSILT(const double& gam, const double& c, const double& phi, double& k, const int32_t& units,
           const int32_t& loading);

}  // namespace torva
