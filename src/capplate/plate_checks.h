// Failure side of the plate model checks (inside the plate module only).
#pragma once

#include <cstdint>
#include <string>

namespace torva {

// Lists the rest of the plate model file on the plate listing, each record
// as its first 80 characters: what followed the failed check.
void plate_disaster();
// The one-line diagnosis of a failed check (1: CHECK1, 2: CHECK2) from the
// error counters, for the run's final status message.
std::string check_diagnosis(int32_t check);

}  // namespace torva
