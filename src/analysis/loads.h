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

}  // namespace torva
