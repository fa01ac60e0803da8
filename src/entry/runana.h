// The run sequence behind the library's entry point ITORVA (torva.h).
#pragma once

#include <cstdint>

namespace torva {

// RUNANA: the whole run sequence; ISTAT ends as the result of the release
// (0), an allocation code (41, 151), or a Names.dat code (201 to 203).
void RUNANA(int32_t& ISTAT);

}  // namespace torva
