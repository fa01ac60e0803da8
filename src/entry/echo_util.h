// Small pieces shared by the echo steps: the unit-label pieces by the role
// the echo tables give them, and blank lines on the echo file.
#pragma once

#include <cstdint>
#include <string>

#include "fio/format.h"
#include "run/labels.h"
#include "run/run.h"

namespace torva::echo {

inline constexpr int32_t kU = kUnitEcho;

inline std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Layout length, two characters ("FT" or " M").
inline std::string lab_coord() { return lab(kLabLayoutShort); }
// Layout length, three characters (" FT" or "  M").
inline std::string lab_coord3() { return lab(kLabLayout); }
// Length inside moments, springs and slopes ("IN" or " M").
inline std::string lab_mlen() { return lab(kLabLength); }
// Printed force inside compound units ("LBS", "KIP" or " KN").
inline std::string lab_force() { return lab(kLabReportForceC); }
// Internal force inside compound units ("LBS" or " KN").
inline std::string lab_force_internal() { return lab(kLabForceC); }
// Deflection (" IN" or "  M").
inline std::string lab_defl() { return lab(kLabDeflection); }
inline std::string lab_dash() { return lab(kLabProduct); }
inline std::string lab_slash() { return lab(kLabDivide); }
inline std::string lab_deg() { return lab(kLabDegree); }
// Force as printed, four characters ("  LBS", "KIPS", "  KN"), and in internal units.
inline std::string lab_force4() { return lab(kLabReportForce); }
inline std::string lab_force4_internal() { return lab(kLabForce); }
// Section dimension ("IN" or "MM").
inline std::string lab_sdim() { return lab(kLabSectionShort); }
// Compound units of the echo tables.
inline std::string lab_moment() { return lab(kLabReportForceC) + lab(kLabProduct) + lab(kLabLength); }
inline std::string lab_stress() {
  return lab(kLabReportForceC) + lab(kLabDivide) + lab(kLabLength) + lab(kLabPower) + lab(kLabExp2);
}
inline std::string lab_area() { return lab(kLabSectionShort) + lab(kLabCaret) + lab(kLabExp2); }

}  // namespace torva::echo
