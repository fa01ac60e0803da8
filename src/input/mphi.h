// Moment-curvature tables that the flexural stiffness of the pile analysis
// reads: the merged sets (the user sets first, then one set per axis of each
// nonlinear cross section whose curves the section data produced), their
// simplified bilinear forms and a flag per set. Built once per run by the
// echo (Table J); read only afterwards. Values in internal units.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "run/tables_curves.h"

namespace torva {

// Points of a bilinear curve: 3 for symmetric sections, 5 when KNSYM is set.
inline constexpr int32_t kMaxBilinearPoints = 5;

// A moment-curvature table: set s has nc(s) curves; curve k holds at the
// axial load axl(s, k) and has np(s, k) points (m, phi)(s, k, p), p = 1...
struct MphiTable {
  explicit MphiTable(int32_t points)
      : nc(kMaxMphiSets), axl(kMaxMphiSets, kMaxMphiCurves), np(kMaxMphiSets, kMaxMphiCurves),
        m(kMaxMphiSets, kMaxMphiCurves, points), phi(kMaxMphiSets, kMaxMphiCurves, points) {}
  Array<int32_t, 1> nc;
  Array<double, 2> axl;
  Array<int32_t, 2> np;
  Array<double, 3> m, phi;
};

// MPTAB: the merged sets. MPTAB2: the bilinear form of every curve of a set
// whose MPSYM is 1 (same indexing; axl copied from MPTAB).
extern MphiTable MPTAB, MPTAB2;
// MPSYM(s): 1 when MPTAB2 holds the bilinear form of every curve of set s
// (or set s has no curve), else 0.
extern Array<int32_t, 1> MPSYM;
// MPNSET: the number of user sets. MPNTOT: the number of sets in MPTAB.
extern int32_t MPNSET, MPNTOT;

// The bilinear test of curve k of set s of a table (m, phi) holding np
// points: KNSYM = 0 asks for 3 points with the origin first and equal moments
// at points 2 and 3; KNSYM /= 0 for 5 points with the origin third,
// M(1) = M(2) and M(4) = M(5). Moments compare exactly, as typed.
bool mphi_is_bilinear(int32_t knsym, int32_t np, const Array<double, 3>& m, const Array<double, 3>& phi,
                      int32_t s, int32_t k);

}  // namespace torva
