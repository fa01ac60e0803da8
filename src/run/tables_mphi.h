// Moment-curvature tables: the merged sets, their bilinear forms and a
// flag per set (built by the echo; their build and test: input/mphi.h).
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/table_list.h"
#include "run/tables_curves.h"

namespace torva {

// Points of a bilinear curve: 3 for symmetric sections, 5 when KNSYM is set.
inline constexpr int32_t kMaxBilinearPoints = 5;

// The moment-curvature tables (entry form in base/table_list.h; one line
// adds a table: declared, defined, allocated and cleared by every build).
// MPT*: the merged sets; MP2*: the bilinear form of every curve of a set
// whose MPSYM is 1 (same indexing; axl copied from the merged sets).
// MPSYM(s): 1 when MP2* hold the bilinear form of every curve of set s (or
// set s has no curve), else 0.
#define TORVA_MPHI_TABLES(X) \
  X(MPTNC, int32_t, 1, (kMaxMphiSets), zero, "curves of each merged set") \
  X(MPTAXL, double, 2, (kMaxMphiSets, kMaxMphiCurves), zero, "axial load of each curve") \
  X(MPTNP, int32_t, 2, (kMaxMphiSets, kMaxMphiCurves), zero, "points of each curve") \
  X(MPTM, double, 3, (kMaxMphiSets, kMaxMphiCurves, kMaxMphiPoints), counted, "moments") \
  X(MPTPHI, double, 3, (kMaxMphiSets, kMaxMphiCurves, kMaxMphiPoints), counted, "curvatures") \
  X(MP2NC, int32_t, 1, (kMaxMphiSets), zero, "curves of each bilinear set") \
  X(MP2AXL, double, 2, (kMaxMphiSets, kMaxMphiCurves), zero, "axial load of each bilinear curve") \
  X(MP2NP, int32_t, 2, (kMaxMphiSets, kMaxMphiCurves), zero, "points of each bilinear curve") \
  X(MP2M, double, 3, (kMaxMphiSets, kMaxMphiCurves, kMaxBilinearPoints), counted, "bilinear moments") \
  X(MP2PHI, double, 3, (kMaxMphiSets, kMaxMphiCurves, kMaxBilinearPoints), counted, "bilinear curvatures") \
  X(MPSYM, int32_t, 1, (kMaxMphiSets), zero, "1: the set has its bilinear forms")

TORVA_MPHI_TABLES(TORVA_TABLE_DECLARE)

// A moment-curvature table as a whole: set s has nc(s) curves; curve k
// holds at the axial load axl(s, k) and has np(s, k) points (m, phi)(s, k, p), p = 1...
struct MphiTable {
  Array<int32_t, 1>& nc;
  Array<double, 2>& axl;
  Array<int32_t, 2>& np;
  Array<double, 3>& m;
  Array<double, 3>& phi;
};

// MPTAB: the merged sets. MPTAB2: their bilinear forms.
extern MphiTable MPTAB, MPTAB2;
// MPNSET: the number of user sets. MPNTOT: the number of sets in MPTAB.
extern int32_t MPNSET, MPNTOT;

}  // namespace torva
