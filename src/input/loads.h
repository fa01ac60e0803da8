// Loads at the cap origin: the printed name of a load type and the
// resultant of a load case's concentrated loads.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

inline constexpr size_t kLoadTypeWidth = 32;

// LTYPNM: NAME := the printed name of load-type code CODE (in), blank-padded
// to 32 characters; a code outside 0..11 (negative codes included) gives
// the special type.
void LTYPNM(const int32_t& CODE, std::string& NAME);

// EQLOAD: F(1..6) (out, F[0..5]) := the resultant at the cap origin of the
// concentrated loads of load case I (in): forces X, Y, Z and moments about
// X, Y, Z, times the case's scale factor. A case given as specified
// displacements or loads at a point (KLTYPE = 1) gives zero. In two
// dimensions only the vertical, horizontal and in-plane moment components
// (1, 2, 6) are formed.
void EQLOAD(const int32_t& I, double* F);
// EQLOA2: the same computation, under the name the reduction-factor step uses.
void EQLOA2(const int32_t& I, double* F);

// EQCOMB: F (out, six) := the load of combination C (in) at the cap origin,
// the sum over its cases of the case factor times the case load, in the
// order listed; cases given at a point contribute nothing.
void EQCOMB(const int32_t& C, double* F);

// PRESDF: the specified point of load case I (in): PLOAD the specified
// loads carried to the origin, PDLOAD the loads at the point, PDDISP the
// prescribed displacements, PDXYZ the point (six each, out), PDFLAG the
// flags in cap-vector order (1 load given, 0 displacement given; out); all
// but the flags and the point scaled by the case factor. A flag other than
// 0 or 1 is an input error: ISTAT := 37 naming the case and the slot.
// PRESD3: the three-dimensional part, before the scaling.
void PRESDF(const int32_t& I, double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ,
            int32_t* PDFLAG, int32_t& ISTAT);
void PRESD3(const int32_t& I, double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ,
            int32_t* PDFLAG);

}  // namespace torva
