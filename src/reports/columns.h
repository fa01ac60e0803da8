// Result columns along a pile: which of the 29 columns a table shows, their
// heading rows, one pile's full effects table on the second results file and
// its node-by-node table on the results file. Shared by the three- and
// two-dimensional reports.
//
// Columns: 1-4 displacement in pile axes (x, y, z, y-z), 5-8 in global axes
// (X, Y, Z, Y-Z), 9-11 moment, 12-14 shear, 15-17 soil reaction (two
// components and the resultant), 18 axial force, 19 total stress, 20-21
// flexural rigidity, 22-23 distributed load, 24-25 demand/capacity ratio of
// moment and shear, 26-27 rotation, 28-29 plastic hinge. Columns 9-23 are in
// force units and are printed through CVOKIP on the results file.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/fixed_vec.h"
#include "run/tables.h"

namespace torva {

// KCOLF: active-column flags of a table; column c is shown when KCOLF(c) > 0.
using ColumnFlags = FixedVec<int32_t, kResultColumns>;

// RESPIL: a contiguous copy of one pile's result columns, (node slot 1..207,
// column 1..29), slot fastest. Real nodes are slots 4 (the head) to NINCP+4.
// About 48 kB: keep it in static or per-thread storage, not on a small stack.
class PileColumns {
 public:
  double& operator()(int32_t slot, int32_t col) { return v_[index(slot, col)]; }
  const double& operator()(int32_t slot, int32_t col) const { return v_[index(slot, col)]; }
  void zero() {
    for (double& x : v_) x = 0.0;
  }

 private:
  static int32_t index(int32_t slot, int32_t col) {
#ifdef TORVA_BOUNDS_CHECK
    if (slot < 1 || slot > kMaxNodes) array_bounds_fault("RESPIL", "subscript out of range", 1, slot, 1, kMaxNodes);
    if (col < 1 || col > kResultColumns)
      array_bounds_fault("RESPIL", "subscript out of range", 2, col, 1, kResultColumns);
#endif
    return (slot - 1) + (col - 1) * kMaxNodes;
  }
  double v_[kMaxNodes * kResultColumns] = {};
};

// COLSEL: fills KCOLF (out) for a table. ENV (in) nonzero for the envelope
// tables; KAXTST (in) the pile's KAXCRV (node tables) or KAXALL (summary
// tables); KAXV (in) the axial-load variation option; NDIM (in) the analysis
// dimension. Reads ICOMB, ILCASE and the column flags of the cases and
// combinations. No status.
void COLSEL(const int32_t& ENV, const int32_t& KAXTST, const int32_t& KAXV, const int32_t& NDIM,
            ColumnFlags& KCOLF);

// COLHDR: three heading rows (and, for modes 0-2, an underline row) of the
// active columns. NDIM (in) not read; MODE (in): 0 node table on the results
// file, 1 summary file, 2 summary scratch file, 3 pushover tables on the
// results file, 4 on the summary file; KCOLF (in). No status.
void COLHDR(const int32_t& NDIM, const int32_t& MODE, const ColumnFlags& KCOLF);

// EFFTAB: one pile's effects table on the second results file: a flag line
// (29, then the 29 own flags) and one line per node of the depth and every
// shown column, in internal units. NLAST (in) the last node slot; KAXTST,
// KAXV, ICMB, NDIM (in) choose the columns; H (in) node spacing; RESPIL (in).
void EFFTAB(const int32_t& NLAST, const int32_t& KAXTST, const int32_t& KAXV, const int32_t& ICMB,
            const int32_t& NDIM, const double& H, const PileColumns& RESPIL);

// EFFPRT: one pile's node table on the results file: the head and every
// KSTRID-th node (KSTRID <= 0: the head only; larger than the increments:
// the head and the last node), the depth and the active columns of KCOLF.
// NLAST (in) last node slot; NDIM (in) not read; H (in) node spacing.
void EFFPRT(const ColumnFlags& KCOLF, const int32_t& NLAST, const int32_t& KSTRID,
            const int32_t& NDIM, const double& H, const PileColumns& RESPIL);

}  // namespace torva
