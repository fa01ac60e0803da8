// Envelopes of the results over the points of the load cases and of the
// combinations.
#pragma once

#include <cstdint>

namespace torva {

// ENVINI: sets the pile-cap envelope CAPENV and, for piles 1..NPILES, the
// pile-top envelopes PTMIN1, PTMAX1, PTMIN2, PTMAX2 and the node envelopes
// RESMIN, RESMAX to zero. No arguments, no status.
void ENVINI();
// DMINUP(A, B): A := B when B < A; DMAXUP(A, B): A := B when B > A (A in-out,
// B in). Strict: an equal B leaves A as it is.
void DMINUP(double& A, const double& B);
void DMAXUP(double& A, const double& B);
// ENVEWR(kind, which): envelope report of the load cases (kind 1) or the
// combinations (kind 2); which 1 = minimum, 2 = maximum (in, in).
void ENVEWR(const int32_t& kind, const int32_t& which);

}  // namespace torva
