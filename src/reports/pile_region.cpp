// The per-pile pass of the individual-pile reports.
#include "reports/pile_region.h"

#include <omp.h>

#include <memory>
#include <span>

#include "fio/field_writers.h"
#include "reports/envelopes.h"
#include "reports/scratch.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables_options.h"

namespace torva {

void pile_regions(const Array<double, 2>& TOP1, const Array<double, 2>& TOP2,
                  const Array<double, 3>& RES, PileSections& S, int32_t& ISTAT) {
  const int32_t n = NPILES;
  // The pile's result columns, one contiguous block both sections index.
  const auto copy = std::make_unique<PileColumns>();
  PileColumns& respil = *copy;
  ISTAT = 0;
  scratch_open_write(ISTAT);
  for (int32_t ip = 1; ip <= n; ++ip) {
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

    const int32_t nth = NTHSE2(n, 1);
    const double t0 = omp_get_wtime();
#pragma omp parallel sections num_threads(nth)
    {
#pragma omp section
      S.results2(pc, respil);
#pragma omp section
      S.scratch(pc, respil);
    }
    TPRINT += omp_get_wtime() - t0;
  }
  scratch_close_write(ISTAT);
}

void results2_top_line(const double* TOP, double STRESS) {
  const int32_t u = kUnitResults2;
  WRBLK(u, 5);
  for (int32_t k = 0; k < 6; ++k) {
    WRREAL(u, 15, 8, TOP[k]);
    WRBLK(u, 2);
  }
  WRBLK(u, 5);
  for (int32_t k = 6; k < 12; ++k) {
    WRREAL(u, 15, 8, TOP[k]);
    WRBLK(u, 2);
  }
  WRREAL(u, 15, 8, STRESS);
  WREOL(u);
}

void scratch_pile_records(const PileCopy& pc, const PileColumns& respil) {
  scratch_write_top(pc.ip, std::span<const double, 13>(pc.top1), std::span<const double, 13>(pc.top2));
  PEXTRM(pc.ip, pc.nlast, NDIMEN, pc.hinc, respil);
}

}  // namespace torva
