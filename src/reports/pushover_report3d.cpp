// Individual-pile results of a pushover point: per pile a compact block on
// the second results file, its records on the scratch file and its plastic
// hinges; then the local pile-top tables and the effects tables over all
// piles, and the list of plastic hinges.
#include <atomic>
#include <functional>

#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "reports/columns.h"
#include "reports/hinges.h"
#include "reports/pile_region.h"
#include "reports/pushover.h"
#include "reports/scratch.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "state/current_case.h"

namespace torva {
namespace {

// The two jobs of a pile in this report. NZ and NY count the piles with a
// hinge in z and in y; only job 1 adds to them.
class PushoverSections3 final : public PileSections {
 public:
  void results2(const PileCopy& pc, const PileColumns& respil) override {
    const int32_t u = kUnitResults2;
    const fio::RecordGuard hold({u});
    fio::write_fmt(u, "(2X,'    * PILE GROUP *',I6)", {pc.ip});
    fio::write_fmt(u, "(2X,'    * PILE TOP DISP. AND REACT. GLOBAL')");
    results2_top_line(pc.top1, pc.top1[kTopStress - 1]);
    fio::write_fmt(u, "(2X,'    * PILE TOP DISP. AND REACT. LOCAL')");
    results2_top_line(pc.top2, pc.top1[kTopStress - 1]);
    fio::write_fmt(u, "(2X,'    * EFFECTS FOR LATERALLY LOADED PILE *')");
    EFFTAB(pc.nlast, pc.kaxcrv, KAXVAR, ICOMB, NDIMEN, pc.hinc, respil);
  }
  void scratch(const PileCopy& pc, const PileColumns& respil) override {
    {
      const fio::RecordGuard hold({kUnitPileScratch});
      scratch_pile_records(pc, respil);
    }
    int32_t z = 0, y = 0;
    HINGZM(pc.ip, z, pc.nlast, respil);
    mark_hinges(pc.ip, kColHingeY, pc.nlast, respil, HINGY, NHINGY, y);
    nz += z;
    ny += y;
  }

  // Piles of several threads add to the counts.
  std::atomic<int32_t> nz{0}, ny{0};
};

}  // namespace

bool pushover_regions(PileSections& S, int32_t& fa, ColumnFlags& ic) {
  fa = 1;
  for (int32_t ip = 1; ip <= NPILES; ++ip)
    if (KAXCRV(ip) <= 0) fa = -1;

  fio::write_fmt(kUnitResults2, "(2X,'    * COMPUTATION ON INDIVIDUAL PILE *')");
  int32_t st = 0;
  pile_regions(PTCUR1, PTCUR2, RESNOD, S, st);
  // Nothing is printed from a scratch file that is not whole; the report
  // has no status word of its own, so the failure (FILERR names the file
  // and the record) is left pending for the run's end, which ends the run
  // with the run-file error.
  if (st != 0) {
    fio::keep_file_fault(kUnitPileScratch, SCRNAM, "WRITE");
    return false;
  }
  // The effects tables show the point's selected columns, with the axial
  // ones when some pile follows no user load-settlement curve.
  COLSEL(0, fa, KAXVAR, NDIMEN, ic);
  return true;
}

bool pushover_extremes(const std::function<bool(int32_t kind, int32_t which)>& table) {
  // Four tables go through every pile: the file is read back once. A
  // failure reaches the tables' own status word when they meet it.
  int32_t st = 0;
  const ScratchHeld held(NPILES, st, NDIMEN == 2 ? 2 : 3);
  bool ok = table(2, 1) && table(2, 2);
  if (ok) {
    fio::write_fmt(kUnitSummary, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    if (KPRINT > 1) fio::write_fmt(kUnitResults, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    ok = table(3, 1) && table(3, 2);
  }
  // A scratch file that does not read back whole: the run-file error at the end.
  if (!ok) fio::keep_file_fault(kUnitPileScratch, SCRNAM, "READ");
  return ok;
}

bool pushover_point_tables(PileSections& S,
                           const std::function<bool(int32_t kind, int32_t which, int32_t npil, int32_t fa,
                                                    const ColumnFlags& ic, int32_t kprt, int32_t& st)>& table) {
  const int32_t n = NPILES;
  int32_t fa = 1;
  ColumnFlags ic;
  if (!pushover_regions(S, fa, ic)) return false;
  int32_t st = 0;
  const int32_t kprt = KPRINT;
  return pushover_extremes([&](int32_t kind, int32_t which) { return table(kind, which, n, fa, ic, kprt, st); });
}

void ENVEWRP() {
  PushoverSections3 sections;
  if (!pushover_point_tables(sections, [](int32_t kind, int32_t which, int32_t n, int32_t, const ColumnFlags& ic,
                                          int32_t kprt, int32_t& st) {
        return PTTAB(kind, which, n, NDIMEN, ic, kprt, st);
      }))
    return;
  write_hinge_list(sections.nz.load(), sections.ny.load());
}

}  // namespace torva
