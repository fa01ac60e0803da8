// Two-dimensional analysis of a pile row: the solution of one point.
#pragma once

#include <cstdint>

namespace torva {

struct CapPoint2;

// ANAL2D: solves the steps of a point in two dimensions; the arguments of
// ANAL3D, P (out) the point's state at the end of its step loop. True when
// P is to be reported (CMPLT2); false when the point ends without a report
// of its own (a status set, a test's point hook took it).
bool ANAL2D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* PLOAD, double* PDDISP,
            double* PDXYZ, int32_t* PDFLAG, CapPoint2& P);

}  // namespace torva
