// Count of the range warnings the soil lookups write (soil.h).
#pragma once

#include <cstdint>

namespace torva {

// Number of range-warning records the soil lookups have written on the
// calling thread so far: a caller that keeps lookup results can tell
// whether they came with a warning that must be written again each time.
int64_t soil_warnings_written();

}  // namespace torva
