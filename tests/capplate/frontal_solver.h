// The frontal solution of the plate's linear system from the element
// matrices: the reference the kept factorisation of the plate is checked
// against, and the solver of the element tests.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

// FRSOLV: frontal solution of the plate system from the element matrices
// ELSTM and right-hand sides ELVEC. Restraint code 1 prescribes a variable
// to its fixed value (its reaction K u - f returned in GFORCE), code 2
// solves it freely and returns the fixed value times the solved value in
// GFORCE; every other variable gets its fixed value (or 0) in GFORCE. The
// solution goes to DSDIS; ELNOD is restored on return. ISTAT (out) := 39
// naming the equation on a zero or NaN pivot, or when the working storage
// cannot be had.
void FRSOLV(const Array<double, 2>& FIXVAL, Array<double, 1>& DSDIS, const Array<double, 2>& ELVEC,
            const Array<int32_t, 1>& NODF, Array<double, 1>& GFORCE, const Array<double, 3>& ELSTM,
            const Array<int32_t, 2>& CODF, Array<int32_t, 2>& ELNOD, int32_t& ISTAT);
// Of the last FRSOLV: the most variables active at once, and the number of row values
// kept for the back-substitution (active widths only).
extern int32_t FRWMAX;
extern int64_t FRSTOR;

}  // namespace torva
