// Two-dimensional analysis of a pile row: solution of one step and its
// envelopes.
#pragma once

#include <cstdint>

namespace torva {

// ANAL2D: solves one step in two dimensions; the same ten arguments as ANAL3D.
void ANAL2D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// ZENV2D: resets the two-dimensional envelopes.
void ZENV2D();
}  // namespace torva
