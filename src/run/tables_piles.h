// TEMPORARY stand-in for the pile-section tables header (owned by another
// input engineer): only the count READIN tests; replaced at merge.
#pragma once

#include <cstdint>

namespace torva {

extern int32_t NCROSS;  // number of cross sections

}  // namespace torva
