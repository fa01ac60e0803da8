// Unit texts of the echo tables, composed from the unit-label pieces.
#pragma once

#include <string>

#include "run/labels.h"

namespace torva::echo_units {

inline std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Forces as printed (kips option applied): 4 characters alone, 3 inside compound units.
inline std::string force4() { return lab(kLabReportForce); }
inline std::string force3() { return lab(kLabReportForceC); }
// Forces in internal units (values printed as stored).
inline std::string force4_internal() { return lab(kLabForce); }
// Length inside compound units and the pile-layout length (FT or M).
inline std::string mlen() { return lab(kLabLength); }
inline std::string coord2() { return lab(kLabLayoutShort); }
inline std::string coord3() { return lab(kLabLayout); }
inline std::string defl() { return lab(kLabDeflection); }
// Section dimension (IN or MM).
inline std::string sdim() { return lab(kLabSectionShort); }

inline std::string moment() { return force3() + lab(kLabProduct) + mlen(); }
inline std::string stress() { return force3() + lab(kLabDivide) + mlen() + lab(kLabPower) + lab(kLabExp2); }
inline std::string area() { return sdim() + lab(kLabCaret) + lab(kLabExp2); }

}  // namespace torva::echo_units
