// Input echo and the derived pile and soil tables.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

// PRVARY: one line saying whether the quantity NAME (10 characters) is kept
// constant (FLAG /= 0) or changes (FLAG = 0) during the analysis.
void PRVARY(const int32_t& FLAG, const std::string& NAME);

}  // namespace torva
