// Summary tables of a pushover point: the local pile-top tables and the
// effects tables, each reduced to its extremes over all piles, read back
// from the per-pile scratch file.
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/pushover.h"
#include "reports/scratch.h"
#include "reports/summary_tables.h"
#include "run/labels.h"
#include "run/run.h"

namespace torva {
namespace {

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Title and column heading of a local pile-top table on one unit.
void top_heading(int32_t unit, int32_t iq) {
  const std::string L = lab(kLabLength), R = lab(kLabRadian), F = lab(kLabReportForceC),
                    D = lab(kLabProduct);
  if (iq == 1) {
    fio::write_fmt(unit, "(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')");
    fio::write_fmt(unit,
                   "(5X,'             ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,"
                   "'ROT. x,',A3,3X,'ROT. y,',A3,3X,'ROT. z,',A3,2X)",
                   {L, L, L, R, R, R});
  } else {
    fio::write_fmt(unit, "(/,7X,'* PILE TOP REACTIONS, LOCAL *')");
    fio::write_fmt(unit,
                   "(5X,'            ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,"
                   "'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,A2,1X,'MOM z,',A3,A1,A2)",
                   {F, F, F, F, D, L, F, D, L, F, D, L});
  }
}

}  // namespace

void depth_line(int32_t unit, const std::string& lead, const ColumnFlags& IC, const double* d) {
  WRBLK(unit, 9);
  fio::put(unit, lead);
  for (int32_t c = 1; c <= kResultColumns; ++c)
    if (IC(c) > 0) WRREAL(unit, 12, 4, d[c - 1]);
  WREOL(unit);
}

void PTMNMX(const int32_t& I, const int32_t& N, int32_t* PMIN, int32_t* PMAX, const double* V,
            double* MINV, double* MAXV, const double* D, double* DMIN, double* DMAX) {
  MNMXLC(I, N, PMIN, PMAX, V, MINV, MAXV);
  // Piles come in increasing order: an extreme names pile I only when this
  // pile has just set it, and then its depth is this pile's.
  for (int32_t j = 0; j < N; ++j) {
    if (PMIN[j] == I) DMIN[j] = D[j];
    if (PMAX[j] == I) DMAX[j] = D[j];
  }
}

bool pushover_table_piles(int32_t NPIL, int32_t READ_DIM, bool EFFECTS, bool LOWEST, int32_t REC, int32_t N,
                          int32_t* PMIN, int32_t* PMAX, double* VMIN, double* VMAX, double* DMIN, double* DMAX,
                          std::string& LEAD, int32_t& ISTAT) {
  double v[kResultColumns] = {}, d[kResultColumns] = {};
  ScratchPile P;
  bool ok = scratch_open_read(ISTAT);
  for (int32_t ip = 1; ok && ip <= NPIL; ++ip) {
    ok = scratch_read_pile(ip, P, ISTAT, READ_DIM);
    if (!ok) break;
    if (!EFFECTS) {
      for (int32_t k = 1; k <= N; ++k) v[k - 1] = P.top_value(REC, k);
      MNMXLC(ip, N, PMIN, PMAX, v, VMIN, VMAX);
      continue;
    }
    const auto& val = LOWEST ? P.vmin : P.vmax;
    const auto& dep = LOWEST ? P.dmin : P.dmax;
    for (int32_t c = 1; c <= kResultColumns; ++c) {
      v[c - 1] = val(c);
      d[c - 1] = dep(c);
    }
    LEAD = LOWEST ? P.lead_min : P.lead_max;
    PTMNMX(ip, N, PMIN, PMAX, v, VMIN, VMAX, d, DMIN, DMAX);
  }
  scratch_close_read();
  return ok;
}

bool PTTAB(const int32_t& KIND, const int32_t& IQ, const int32_t& NPIL, const int32_t& NDIM,
           const ColumnFlags& IC, const int32_t& KPRT, int32_t& ISTAT) {
  const bool effects = KIND == 3;
  const int32_t n = effects ? kResultColumns : 6;
  // Local displacements are record 3, local reactions record 4.
  const int32_t rec = IQ == 1 ? 3 : 4;

  int32_t pmin[kResultColumns], pmax[kResultColumns];
  double vmin[kResultColumns] = {}, vmax[kResultColumns] = {};
  double dmin[kResultColumns] = {}, dmax[kResultColumns] = {};
  for (int32_t j = 0; j < kResultColumns; ++j) pmin[j] = pmax[j] = 1;
  std::string lead(5, ' ');  // the units lead of the depth records, "x(FT)"

  // A file that is not whole prints nothing.
  if (!pushover_table_piles(NPIL, 3, effects, IQ == 1, rec, n, pmin, pmax, vmin, vmax, dmin, dmax, lead, ISTAT))
    return false;

  if (!effects) {
    // The results file gets the complete table from print level 1 on
    // (pile-head results), never a heading without its rows.
    for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
      if (u == kUnitResults && KPRT < 1) continue;
      top_heading(u, IQ);
      write_top_extremes3d(u, 1, 6, pmin, pmax, vmin, vmax);
    }
    return true;
  }
  // The effects tables go to the results file only with results along the
  // piles; the maxima continue the heading of the minima.
  for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitResults}}) {
    if (u == kUnitResults && KPRT <= 1) continue;
    if (IQ == 1) COLHDR(NDIM, u == kUnitSummary ? 4 : 3, IC);
    write_column_extremes(u, 10, IQ == 1 ? "Min." : "Max.", IC, IQ == 1 ? vmin : vmax,
                          IQ == 1 ? pmin : pmax);
    depth_line(u, lead, IC, IQ == 1 ? dmin : dmax);
  }
  return true;
}

}  // namespace torva
