// The per-pile pass of the individual-pile reports (a point's Table M, the
// envelopes, a pushover point): the piles are shared out over threads as
// they come free, each pile's two jobs run one after the other on its
// thread. Job 0 writes the second results file; job 1 the per-pile scratch
// file and whatever else the report keeps per pile. Every thread builds its
// own lines (deferred, fio/units.h), which reach the files in pile order,
// whichever thread ran each pile, by a writer that follows the pass: the
// files are the same for any thread count. A job reads only
// its pile's copies and writes only its pile's entries of shared tables
// (anything summed over piles is an integer count, the same in any order).
#pragma once

#include <cstdint>

#include "base/array.h"
#include "reports/columns.h"
#include "run/tables.h"

namespace torva {

inline constexpr int32_t kHeadSlot = 4;  // node slot of the pile head
// Bounds the report lines held, as piles per thread: a pile's node tables
// are some 100 kB of text, and twice this many piles a thread may wait to be
// written while the threads go on.
inline constexpr int32_t kReportPilesPerThread = 4;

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

// The two jobs of one pile; they run on threads of one pass, side by side
// for different piles, and keep no state between calls but integer counts.
class PileSections {
 public:
  virtual void results2(const PileCopy& pc, const PileColumns& respil) = 0;  // job 0
  virtual void scratch(const PileCopy& pc, const PileColumns& respil) = 0;   // job 1

 protected:
  ~PileSections() = default;
};

// Runs the regions of piles 1..NPILES with the pile-top values of TOP1
// (global axes) and TOP2 (pile axes) and the node results RES (in), between
// the opening and the closing of the scratch file. The time of each region
// goes to TPRINT; the team is the passes' (NTHPAS), recorded as theirs.
// ISTAT (out): 0, or 38 when the scratch file could not be opened or a
// record of it not written (FILERR names it); the regions run either way.
void pile_regions(const Array<double, 2>& TOP1, const Array<double, 2>& TOP2,
                  const Array<double, 3>& RES, PileSections& S, int32_t& ISTAT);

// The line of one set of pile-top values on the second results file:
// displacements, reactions (TOP, 12 values) and STRESS, as held.
void results2_top_line(const double* TOP, double STRESS);
// One line of the second results file, space or plane: N (in) values of D,
// N of R and S (in).
void results2_line(const double* D, const double* R, int32_t N, double S);

// The four pile-top records and the four extreme records of one pile on the
// scratch file (unit 13 held by the caller or taken here).
void scratch_pile_records(const PileCopy& pc, const PileColumns& respil);

}  // namespace torva
