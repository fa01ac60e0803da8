// The per-pile pass of the individual-pile reports (a point's Table M, the
// envelopes, a pushover point): for every pile, in pile order, one region of
// two sections that run side by side on at most two threads. Section 0
// writes the second results file; section 1 the per-pile scratch file and
// whatever else the report keeps per pile. The sections write disjoint
// files and read only the pile's copies, taken before the fork, so every
// file receives the piles in order whatever the thread count.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "reports/columns.h"
#include "run/tables.h"

namespace torva {

inline constexpr int32_t kHeadSlot = 4;  // node slot of the pile head

// What one pile's region reads: copies written by nobody while the sections
// run.
struct PileCopy {
  int32_t ip = 0;
  double top1[kPileTopValues] = {};  // global axes: 6 displacements, 6 reactions, stress
  double top2[kPileTopValues] = {};  // pile axes (its stress is not used)
  int32_t nlast = kHeadSlot;         // last node slot, NINCP + 4
  int32_t kaxcrv = 0;
  double hinc = 0.0;  // node spacing
};

// The two jobs of one pile. Each section holds the locks of its own files
// for the whole section.
class PileSections {
 public:
  virtual void results2(const PileCopy& pc, const PileColumns& respil) = 0;  // section 0
  virtual void scratch(const PileCopy& pc, const PileColumns& respil) = 0;   // section 1

 protected:
  ~PileSections() = default;
};

// Runs the regions of piles 1..NPILES with the pile-top values of TOP1
// (global axes) and TOP2 (pile axes) and the node results RES (in), between
// the opening and the closing of the scratch file. The time of each region
// goes to TPRINT; the thread count of the next pass is left as found.
// ISTAT (out): 0, or 38 when the scratch file could not be opened or a
// record of it not written (FILERR names it); the regions run either way.
void pile_regions(const Array<double, 2>& TOP1, const Array<double, 2>& TOP2,
                  const Array<double, 3>& RES, PileSections& S, int32_t& ISTAT);

// The line of one set of pile-top values on the second results file:
// displacements, reactions (TOP, 12 values) and STRESS, as held.
void results2_top_line(const double* TOP, double STRESS);

// The four pile-top records and the four extreme records of one pile on the
// scratch file (unit 13 held by the caller or taken here).
void scratch_pile_records(const PileCopy& pc, const PileColumns& respil);

}  // namespace torva
