// Small pieces shared by the echo steps: the unit-label pieces by the role
// the echo tables give them, and blank lines on the echo file.
#pragma once

#include <cstdint>
#include <string_view>

#include "fio/format.h"
#include "run/labels.h"
#include "run/run.h"

namespace torva::echo {

inline constexpr int32_t kU = kUnitEcho;

// Layout length, two characters ("FT" or " M").
inline std::string_view lab_coord() { return unit_label(kLabLayoutShort); }
// Layout length, three characters (" FT" or "  M").
inline std::string_view lab_coord3() { return unit_label(kLabLayout); }
// Length inside moments, springs and slopes ("IN" or " M").
inline std::string_view lab_mlen() { return unit_label(kLabLength); }
// Printed force inside compound units ("LBS", "KIP" or " KN").
inline std::string_view lab_force() { return unit_label(kLabReportForceC); }
// Internal force inside compound units ("LBS" or " KN").
inline std::string_view lab_force_internal() { return unit_label(kLabForceC); }
// Deflection (" IN" or "  M").
inline std::string_view lab_defl() { return unit_label(kLabDeflection); }
inline std::string_view lab_dash() { return unit_label(kLabProduct); }
inline std::string_view lab_slash() { return unit_label(kLabDivide); }
inline std::string_view lab_deg() { return unit_label(kLabDegree); }

}  // namespace torva::echo
