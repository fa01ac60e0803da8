// The pile transformation between the cap, the pile head and the pile's own
// axes, and a 6 x 6 (or 3 x 3) matrix applied to a batch of vectors.
// Stateless; safe on any thread.
#pragma once

#include <cstdint>

namespace torva {

// PTRAN3: the four 6 x 6 column-major matrices of pile ip (in; 1..NPILES+1)
// from its head position (CORX, CORY, CORZ) and angles (ALPHA, BETA, THETA):
// TFORCE (out) head forces to forces at the origin; TDISPL (out) cap
// displacement at the origin to head displacement, the transpose of TFORCE;
// ROTPG (out) pile axes to global axes; ROTGP (out) its transpose. No status.
void PTRAN3(const int32_t& ip, double* TFORCE, double* TDISPL, double* ROTPG, double* ROTGP);

// PTRAN2: the in-plane transfer of pile ip (in), each 3 x 3 column-major
// (out): F carries head forces (vertical X, horizontal Y, moment) to the
// cap origin, rows (1, 0, 0), (0, 1, 0), (-YHEAD, XHEAD, 1); R turns pile
// axes into global axes by the batter angle; FT and RT their transposes.
void PTRAN2(const int32_t& ip, double* F, double* R, double* FT, double* RT);

// MATV6: Y(:, r) := T X(:, r) for r = 1..M; T 6 x 6 column-major, X and Y
// M consecutive vectors of six (in, in, out). Nothing when M < 1.
void MATV6(double* Y, const double* T, const double* X, const int32_t& M);
// MATV3B: the same with T 3 x 3 and N vectors of three; each vector is read
// whole before its product is stored, so Y may be X itself.
void MATV3B(double* Y, const double* T, const double* X, const int32_t& N);

}  // namespace torva
