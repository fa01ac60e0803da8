// Unit side friction and unit tip resistance of the soil profile at one
// depth, estimated for a driven pile and for a drilled shaft where the
// profile gives none. Internal units (stresses psi or kPa).
#pragma once

#include <cstdint>

namespace torva {

// FSKIN: code (in) soil code of the layer being echoed; X (in) depth
// coordinate; iside (out) 1 when the side friction was estimated (then
// fdrv, fdrl driven and drilled estimates), 0 when the profile gives one
// (both 0); itip, qdrv, qdrl likewise for the tip. ISTAT (in-out): status
// 22 to 27 from the soil lookups ends the call with the outputs set so far.
void FSKIN(const int32_t& code, const double& X, int32_t& iside, double& fdrv, double& fdrl,
           int32_t& itip, double& qdrv, double& qdrl, int32_t& ISTAT);

// Bearing capacity factor Nq of a friction angle in degrees: 8 up to 20,
// 50 beyond 40, linear within the 5-degree bands between.
double bearing_nq(const double& phid);

}  // namespace torva
