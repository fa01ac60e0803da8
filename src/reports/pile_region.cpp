// The per-pile pass of the individual-pile reports.
#include "reports/pile_region.h"

#include <omp.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "base/thread_slot.h"
#include "fio/field_writers.h"
#include "fio/units.h"
#include "reports/envelopes.h"
#include "reports/scratch.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "solve3d/solve3d.h"

namespace torva {

void pile_regions(const Array<double, 2>& TOP1, const Array<double, 2>& TOP2,
                  const Array<double, 3>& RES, PileSections& S, int32_t& ISTAT) {
  const int32_t n = NPILES;
  ISTAT = 0;
  scratch_open_write(ISTAT);
  // Formatting the node tables is most of a report's time: the piles are
  // shared out over the pass's threads as they come free, each building its
  // own lines, which a writer hands to the files in pile order as the piles
  // end while the threads go on. (Blocks of piles written between them made
  // the whole team wait at each block's end for its slowest pile; a pile
  // handed to the files by its own thread in its turn makes every thread
  // wait for the one before it.)
  const int32_t nth = NTHPAS(n, 0);
  // Each thread's copy of its pile's result columns, one contiguous block.
  std::vector<std::unique_ptr<PileColumns>> copies;
  for (int32_t t = 0; t < nth; ++t) copies.push_back(std::make_unique<PileColumns>());
  const double t0 = omp_get_wtime();
  piles_in_order(1, n, nth, [&](int32_t ip) {
    PileColumns& respil = *copies[std::min(THRSLT(), copies.size() - 1)];
    PileCopy pc;
    pc.ip = ip;
    for (int32_t k = 1; k <= kPileTopValues; ++k) {
      pc.top1[k - 1] = TOP1(ip, k);
      pc.top2[k - 1] = TOP2(ip, k);
    }
    const int32_t prop = KPROP(ip);
    pc.nlast = NINCP(prop) + kHeadSlot;
    pc.kaxcrv = KAXCRV(ip);
    pc.hinc = HINCP(prop);
    for (int32_t c = 1; c <= kResultColumns; ++c)
      for (int32_t s = kHeadSlot; s <= pc.nlast; ++s) respil(s, c) = RES(ip, s, c);
    S.results2(pc, respil);
    S.scratch(pc, respil);
  }, 2 * nth * kReportPilesPerThread);
  TPRINT += omp_get_wtime() - t0;
  scratch_close_write(ISTAT);
}

void results2_line(const double* D, const double* R, int32_t N, double S) {
  const int32_t u = kUnitResults2;
  WRBLK(u, 5);
  for (int32_t k = 0; k < N; ++k) {
    WRREAL(u, 15, 8, D[k]);
    WRBLK(u, 2);
  }
  WRBLK(u, 5);
  for (int32_t k = 0; k < N; ++k) {
    WRREAL(u, 15, 8, R[k]);
    WRBLK(u, 2);
  }
  WRREAL(u, 15, 8, S);
  WREOL(u);
}

void results2_top_line(const double* TOP, double STRESS) { results2_line(TOP, TOP + 6, 6, STRESS); }

void scratch_pile_records(const PileCopy& pc, const PileColumns& respil) {
  scratch_write_top(pc.ip, std::span<const double, 13>(pc.top1), std::span<const double, 13>(pc.top2));
  PEXTRM(pc.ip, pc.nlast, NDIMEN, pc.hinc, respil);
}

}  // namespace torva
