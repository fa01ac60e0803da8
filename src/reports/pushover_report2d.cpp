// Individual-pile results of a pushover point of a pile row: per pile a
// compact block on the second results file, its records on the scratch
// file and its plastic hinges; then the pile-axes pile-top tables and the
// effects tables reduced to their extremes over the piles, and the list of
// plastic hinges.
#include <atomic>
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "reports/columns.h"
#include "reports/hinges.h"
#include "reports/pile_region.h"
#include "reports/pushover.h"
#include "reports/reports2d.h"
#include "reports/scratch.h"
#include "reports/summary_tables.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "state/current_case.h"

namespace torva {
namespace {

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Title and column heading of a pile-axes pile-top table on one unit.
void top_heading(int32_t unit, int32_t which) {
  const std::string L = lab(kLabLength), R = lab(kLabRadian), F = lab(kLabReportForceC);
  if (which == 1) {
    fio::write_fmt(unit, "(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')");
    fio::write_fmt(unit, "(/,6X,' PILE GROUP ',' DISP. x,',A,3X,'DISP. y,',A,3X,'ROT. z,',A,2X)", {L, L, R});
    return;
  }
  fio::write_fmt(unit, "(/,7X,'* PILE TOP REACTIONS, LOCAL *')");
  fio::write_fmt(unit, "(/,6X,' PILE GROUP ','  AXIAL,',A,3X,'LAT. y,',A,3X,'MOM z,',A,A,A,2X,'STRESS,',A,A,A,A,A)",
                 {F, F, F, lab(kLabProduct), L, F, lab(kLabDivide), L, lab(kLabPower), lab(kLabExp2)});
}

// The two jobs of a pile in this report; only job 1 adds to the count of
// piles with a hinge.
class PushoverSections2 final : public PileSections {
 public:
  void results2(const PileCopy& pc, const PileColumns& respil) override {
    const int32_t u = kUnitResults2;
    const fio::RecordGuard hold({u});
    fio::write_fmt(u, "(2X,'    * PILE GROUP *',I6)", {pc.ip});
    fio::write_fmt(u, "(2X,'    * PILE TOP DISP. AND REACT. GLOBAL')");
    results2_plane_line(pc.top1, pc.top1 + kRowReact, pc.top1[kRowStress]);
    fio::write_fmt(u, "(2X,'    * PILE TOP DISP. AND REACT. LOCAL')");
    results2_plane_line(pc.top2, pc.top2 + kRowReact, pc.top1[kRowStress]);
    fio::write_fmt(u, "(2X,'    * EFFECTS FOR LATERALLY LOADED PILE *')");
    EFFTAB(pc.nlast, pc.kaxcrv, KAXVAR, ICOMB, NDIMEN, pc.hinc, respil);
  }
  void scratch(const PileCopy& pc, const PileColumns& respil) override {
    {
      const fio::RecordGuard hold({kUnitPileScratch});
      scratch_plane_records(pc, respil);
    }
    int32_t h = 0;
    HINGZM(pc.ip, h, pc.nlast, respil);
    hinged += h;
  }

  // Piles of several threads add to the count.
  std::atomic<int32_t> hinged{0};
};

}  // namespace

bool PGRPT2(const int32_t& KIND, const int32_t& WHICH, const int32_t& KFLAG, const int32_t& NPIL,
            const int32_t& ICMB, const int32_t& KAXALL, const int32_t& NDIM, const ColumnFlags& COLS,
            const int32_t& KPRT, int32_t& ISTAT) {
  (void)KFLAG;
  (void)ICMB;
  (void)KAXALL;
  const bool effects = KIND == 3;
  const int32_t n = effects ? kResultColumns : WHICH == 1 ? 3 : 4;
  // Pile-axes displacements are record 3, pile-axes reactions record 4.
  const int32_t rec = WHICH == 1 ? 3 : 4;

  int32_t lmin[kResultColumns] = {}, lmax[kResultColumns] = {};
  double vmin[kResultColumns] = {}, vmax[kResultColumns] = {};
  double dmin[kResultColumns] = {}, dmax[kResultColumns] = {};
  std::string lead(5, ' ');

  // A file that is not whole prints nothing.
  if (!pushover_table_piles(NPIL, 2, effects, WHICH == 1, rec, n, lmin, lmax, vmin, vmax, dmin, dmax, lead, ISTAT))
    return false;

  // No pile, no extreme: the headings stand without rows.
  const bool rows = NPIL > 0;
  if (!effects) {
    // The results file gets the whole table from print level 1 on (pile-head
    // results), never a heading without its rows.
    for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
      if (u == kUnitResults && KPRT < 1) continue;
      top_heading(u, WHICH);
      if (rows) write_top_extremes2d(u, n, lmin, lmax, vmin, vmax);
    }
    return true;
  }
  // The effects tables go to the results file only with results along the
  // piles; the maxima continue the heading of the minima.
  for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
    if (u == kUnitResults && KPRT <= 1) continue;
    if (WHICH == 1) COLHDR(NDIM, u == kUnitSummary ? 4 : 3, COLS);
    if (!rows) continue;
    write_column_extremes(u, 10, WHICH == 1 ? "Min." : "Max.", COLS, WHICH == 1 ? vmin : vmax,
                          WHICH == 1 ? lmin : lmax);
    depth_line(u, lead, COLS, WHICH == 1 ? dmin : dmax);
  }
  return true;
}

void ENVEWR2DP() {
  PushoverSections2 sections;
  // The hinge list keeps the print level the tables were given.
  int32_t kprt = KPRINT;
  if (!pushover_point_tables(sections, [&kprt](int32_t kind, int32_t which, int32_t n, int32_t kaxall,
                                               const ColumnFlags& cols, int32_t level, int32_t& st) {
        const int32_t current = 0;
        kprt = level;
        return PGRPT2(kind, which, current, n, ICOMB, kaxall, NDIMEN, cols, level, st);
      }))
    return;
  if (sections.hinged <= 0) return;
  // A row bends in its plane only: the list has no direction column.
  const char* head = IUNITS == 1 ? " PILE                  DEPTH  (FT)         "
                                 : " PILE                  DEPTH  (M)          ";
  for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
    if (u == kUnitResults && kprt <= 1) continue;
    fio::write_fmt(u, "(/,7X,'* FORMATION OF PLASTIC HINGES IN PILES *   ')");
    fio::write_fmt(u, "(/,7X,A)", {head});
  }
  const int32_t none = 0;
  const double h = 0.0;
  HINGZW(none, none, h);
}

}  // namespace torva
