// Small dense kernels of the cap solution: the 12 x 12 product, the
// Gauss-Jordan inverse of the cap systems, the norms and maxima of cap
// vectors in space and in the plane, and the symmetric part of a cap
// matrix. Stateless; safe on any thread.
#pragma once

#include <cstdint>

namespace torva {

// MATV12: Y (out, twelve) := T X, T 12 x 12 column-major, X twelve reals (in).
void MATV12(double* Y, const double* T, const double* X);

// GJINV: A (in-out, N x N column-major, leading dimension LDA) := its
// inverse by Gauss-Jordan elimination with full pivoting. ISTAT := 0, or 1
// when no pivot is found, a pivot is zero or not finite, or N > 50 (A is
// then partly transformed and not to be used).
void GJINV(double* A, const int32_t& N, const int32_t& LDA, int32_t& ISTAT);

// VNORM6: D := Euclidean norm of V(1..3), R := of V(4..6) (V in; D, R out).
void VNORM6(const double* V, double& D, double& R);
// VMAXA6: D := largest magnitude of V(1..3), R := of V(4..6).
void VMAXA6(const double* V, double& D, double& R);
// VNORM3, VMAXA3: the same for a cap vector of the plane, V (in, three):
// D of its translations V(1..2), R of its rotation V(3).
void VNORM3(const double* V, double& D, double& R);
void VMAXA3(const double* V, double& D, double& R);
// VNEG6: Y(i) := -X(i), i = 1..6 (X in, Y out).
void VNEG6(const double* X, double* Y);
// CAPSYM: SS (in-out, N x N column-major) := its symmetric part.
void CAPSYM(double* SS, int32_t N);

}  // namespace torva
