// Summary tables of all piles of a pile row, read back from the per-pile
// scratch file: pile-top displacements and reactions in global and pile
// axes, and the minima and maxima along the piles, each with its extremes
// and the pile where they occur.
#include <span>
#include <string>
#include <vector>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/reports2d.h"
#include "reports/scratch.h"
#include "reports/summary_tables.h"
#include "run/labels.h"
#include "run/run.h"
#include "solve3d/solve3d.h"

namespace torva {
namespace {

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Column heading (after the pile column) and underline of a pile-top table:
// displacements (X, Y and the slope) or reactions (two forces, the moment
// and the stress); upper-case axes for the global system.
struct TopHeading {
  std::string head;
  std::string stars;  // the value columns' stars, after the pile column's
};

TopHeading top_heading(int32_t kind, int32_t which) {
  const std::string L = lab(kLabLength), R = lab(kLabRadian), F = lab(kLabReportForceC);
  const bool global = kind == 1;
  const std::string b2(2, ' '), b3(3, ' ');
  auto stars = [&](std::initializer_list<int> widths) {
    std::string s;
    for (int w : widths) s += b2 + std::string(static_cast<size_t>(w), '*');
    return s;
  };
  if (which == 1)
    return {std::string(global ? " DISP. X," : " DISP. x,") + L + b3 + (global ? "DISP. Y," : "DISP. y,") + L +
                b3 + (global ? "ROT. Z," : "ROT. z,") + R + b2,
            stars({11, 11, 11})};
  return {std::string(global ? " FOR. X," : "  AXIAL,") + F + b3 + (global ? "FOR. Y," : "LAT. y,") + F + b3 +
              (global ? "MOM Z," : "MOM z,") + F + lab(kLabProduct) + L + b2 + "STRESS," + F +
              lab(kLabDivide) + L + lab(kLabPower) + lab(kLabExp2),
          stars({11, 11, 12, 16})};
}

void headings(int32_t kind, int32_t which, int32_t ndim, const ColumnFlags& cols) {
  if (kind == 3) {
    fio::write_fmt(kUnitSummary, "(/,7X,A)",
                   {which == 1 ? "* MINIMUM VALUES AND LOCATIONS *" : "* MAXIMUM VALUES AND LOCATIONS *"});
    COLHDR(ndim, 1, cols);
    // The scratch copy carries one heading for the minima and the maxima.
    if (which == 1) COLHDR(ndim, 2, cols);
    return;
  }
  const char* what = which == 1 ? "DISPLACEMENTS" : "REACTIONS";
  fio::write_fmt(kUnitSummary, which == 1 ? "(7X,'* PILE TOP ',A,' *')" : "(/,7X,'* PILE TOP ',A,' *')", {what});
  fio::write_fmt(kUnitSummaryScratch, "(/,7X,'* PILE TOP ',A,', ',A,' *')", {what, kind == 1 ? "GLOBAL" : "LOCAL"});
  const TopHeading h = top_heading(kind, which);
  fio::write_fmt(kUnitSummary, "(/,6X,' PILE GROUP ',A)", {h.head});
  fio::write_fmt(kUnitSummary, "(7X,'**********',A)", {h.stars});
  fio::write_fmt(kUnitSummaryScratch, "(6X,12X,A)", {h.head});
  fio::write_fmt(kUnitSummaryScratch, "(7X,10X,A)", {h.stars});
}

}  // namespace

void write_top_extremes2d(int32_t unit, int32_t n, const int32_t* lmin, const int32_t* lmax,
                          const double* vmin, const double* vmax) {
  auto values = [&](const char* label, const double* v) {
    WRBLK(unit, 7);
    fio::put(unit, label);
    WRBLK(unit, 2);
    for (int32_t k = 0; k < n; ++k) {
      WRREAL(unit, 11, 4, v[k]);
      WRBLK(unit, 2);
    }
    WREOL(unit);
  };
  auto piles = [&](const int32_t* p) {
    WRBLK(unit, 7);
    fio::put(unit, "  Pile G. ");
    WRBLK(unit, 2);
    for (int32_t k = 0; k < n; ++k) {
      WRINT(unit, 6, p[k]);
      WRBLK(unit, 7);
    }
    fio::end_line(unit);
  };
  values("  MINIMUM ", vmin);
  piles(lmin);
  values("  MAXIMUM ", vmax);
  piles(lmax);
}

bool PTOPT2(const int32_t& KIND, const int32_t& WHICH, const int32_t& KFLAG, const int32_t& NPIL,
            const int32_t& ICMB, const int32_t& KAXALL, const int32_t& NDIM, const ColumnFlags& COLS,
            int32_t& ISTAT) {
  (void)KFLAG;
  (void)ICMB;
  (void)KAXALL;
  const bool effects = KIND == 3;
  // Pile-top records: 1 global displacements, 2 global reactions, 3 and 4
  // the same in pile axes; three displacements, or three reactions and the
  // stress.
  const int32_t rec = 2 * (KIND - 1) + WHICH;
  const int32_t n = effects ? kResultColumns : WHICH == 1 ? 3 : 4;
  headings(KIND, WHICH, NDIM, COLS);

  int32_t lmin[kResultColumns] = {}, lmax[kResultColumns] = {};
  double vmin[kResultColumns] = {}, vmax[kResultColumns] = {};
  // The piles up to the first that does not read back.
  std::vector<ScratchPile> keep;
  std::span<const ScratchPile> piles;
  const bool ok = scratch_piles(NPIL, ISTAT, piles, keep, 2);
  const auto count = static_cast<int32_t>(piles.size());
  piles_in_order(1, count, NTHWRK(count), [&](int32_t ip) {
    const ScratchPile& P = piles[static_cast<size_t>(ip - 1)];
    constexpr int32_t u = kUnitSummary;
    double v[kResultColumns] = {};
    table_values(P, effects, WHICH == 1, rec, n, v);
    if (!effects) {
      WRBLK(u, 7);
      WRINT(u, 6, ip);
      WRBLK(u, 6);
      for (int32_t k = 0; k < n; ++k) {
        WRREAL(u, 11, 4, v[k]);
        WRBLK(u, 2);
      }
      WREOL(u);
      return;
    }
    write_pile_effects(u, ip, P, WHICH == 1, COLS, v);
  });
  // The extremes over every column, shown or not.
  table_extremes(piles, effects, WHICH == 1, rec, n, lmin, lmax, vmin, vmax);
  // A short or damaged scratch file ends the run with status 38: extremes
  // of a part of the piles are never printed as the group's.
  if (!ok) return false;
  fio::write_fmt(kUnitSummary, "(A)", {""});
  // No pile, no extreme: the rows would show values no pile has.
  if (NPIL < 1) return true;
  for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitSummaryScratch}}) {
    if (effects)
      write_column_extremes(u, 6, WHICH == 1 ? "Min." : "Max.", COLS, WHICH == 1 ? vmin : vmax,
                            WHICH == 1 ? lmin : lmax);
    else
      write_top_extremes2d(u, n, lmin, lmax, vmin, vmax);
  }
  return true;
}

void AXHDR2(const int32_t& KFLAG, const int32_t& NPIL, const int32_t& ICMB, const int32_t& KAXALL,
            const int32_t& NDIM, const ColumnFlags& COLS, int32_t& ISTAT) {
  // After a failed read-back the run ends: no further table is begun.
  const std::string dashes(39, '-');
  // Six tables go through every pile: the file is read back once.
  const ScratchHeld held(NPIL, ISTAT, 2);
  auto table = [&](int32_t kind, int32_t which) {
    return PTOPT2(kind, which, KFLAG, NPIL, ICMB, KAXALL, NDIM, COLS, ISTAT);
  };
  fio::write_fmt(kUnitSummary, "(/,/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,A,/)", {dashes});
  if (!table(1, 1) || !table(1, 2)) return;
  fio::write_fmt(kUnitSummary, "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,A,/)", {dashes});
  if (!table(2, 1) || !table(2, 2)) return;
  for (const int32_t u : {int32_t{kUnitSummary}, int32_t{kUnitSummaryScratch}})
    fio::write_fmt(u, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
  if (table(3, 1)) table(3, 2);
}

}  // namespace torva
