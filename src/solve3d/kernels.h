// Small dense kernels of the group solution: the pile transformation between
// the cap, the pile head and the pile's own axes, and a 6 x 6 matrix applied
// to a batch of six-component vectors. Stateless; safe on any thread.
#pragma once

#include <cstdint>

namespace torva {

// PTRAN3: the four 6 x 6 column-major matrices of pile ip (in; 1..NPILES+1)
// from its head position (CORX, CORY, CORZ) and angles (ALPHA, BETA, THETA):
// TFORCE (out) head forces to forces at the origin; TDISPL (out) cap
// displacement at the origin to head displacement, the transpose of TFORCE;
// ROTPG (out) pile axes to global axes; ROTGP (out) its transpose. No status.
void PTRAN3(const int32_t& ip, double* TFORCE, double* TDISPL, double* ROTPG, double* ROTGP);

// MATV6: Y(:, r) := T X(:, r) for r = 1..M; T 6 x 6 column-major, X and Y
// M consecutive vectors of six (in, in, out). Nothing when M < 1.
void MATV6(double* Y, const double* T, const double* X, const int32_t& M);

}  // namespace torva
