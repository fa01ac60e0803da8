// The soil-movement profile of the site: scaled by a case's factor, and
// seen from one pile, its points turned into the pile's two lateral
// directions for the lateral solution.
#pragma once

#include <cstdint>

namespace torva {

// DSPRSC: scales the soil-movement profile by the factor of case i (in; 0: factor 1).
void DSPRSC(const int32_t& i);

// DSPROJ: pile ip (in); when the profile has points (NSMPT > 0), rows ip of
// SMPROD, SMPROY, SMPROZ := the depth of every point and the profile's
// movement (SMPROF, SMPRP1, SMPRP2 of the current step) along the pile's
// lateral axes y and z; the component along the pile is dropped. Writes
// only the pile's own rows. No status.
void DSPROJ(const int32_t& ip);

}  // namespace torva
