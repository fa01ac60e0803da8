// Banded LU factorisation with threshold pivoting and its solve, for the
// linearised lateral equations of a pile (both directions together): a
// fixed-capacity band that lives in the thread's work area, so nothing here
// allocates. Row-interchange bookkeeping as in the classic banded routines.
#pragma once

#include <array>
#include <cstdint>

#include "pile/slot_array.h"

namespace torva {

// Sub- and super-diagonals of the pile system: unknowns are the y and z
// deflections of slots 3..t+2 interleaved, so a five-point row spans four
// unknowns either side, and the tip's shear row reaches six below.
inline constexpr int32_t kBandLower = 6;
inline constexpr int32_t kBandUpper = 4;
inline constexpr int32_t kBandRows = 2 * kBandLower + kBandUpper + 1;  // with room for the fill-in
inline constexpr int32_t kBandMaxN = 2 * kLlpSlots;

struct BandMatrix {
  int32_t n = 0;
  // ab[j][kBandLower + kBandUpper + i - j]: element (i, j), 0-based, of the
  // band (and, after BNDLU, its factors).
  std::array<std::array<double, kBandRows>, kBandMaxN> ab;
  std::array<int32_t, kBandMaxN> ipiv;
  std::array<double, kBandMaxN> cmax;  // largest entry of each column before factoring
  std::array<double, kBandMaxN> rs;    // row scale factors
  // After BNDLU: the last row of each column of the lower factor, the last
  // column of each row of the upper one, the upper factor's band and the
  // reciprocals of its diagonal.
  std::array<int32_t, kBandMaxN> low;
  std::array<int32_t, kBandMaxN> last;
  std::array<double, kBandMaxN> dinv;  // reciprocals of the pivots
  int32_t top = 0;
  // Leading columns whose fill-in rows (the first kBandLower of each) are
  // known to be zero: only a row interchange of BNDLU writes there.
  int32_t clean = 0;

  // Starts an n x n matrix of zeros (n <= kBandMaxN): the band's own rows,
  // which assembly adds into, and the fill-in rows of columns not known clean.
  void clear(int32_t size);
  // Element (i, j), 1-based, |i - j| inside the band.
  double& at(int32_t i, int32_t j) { return ab[j - 1][kBandLower + kBandUpper + i - j]; }
};

// BNDLU: factors A (in/out), its rows equilibrated, as P L U, interchanging
// rows only where the diagonal is small against its column (a diagonally
// dominant system is factored without any). INFO (out): 0, or the 1-based column
// whose pivot is not finite or negligible against the column (A is then
// not to be solved with).
void BNDLU(BandMatrix& A, int32_t& INFO);

// BNDSV: solves A x = b with the factors from BNDLU; B (in: b, out: x), A.n entries, 0-based.
void BNDSV(const BandMatrix& A, double* B);

}  // namespace torva
