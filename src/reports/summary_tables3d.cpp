// Summary tables of all piles, read back from the per-pile scratch file.
#include "reports/summary_tables.h"

#include <span>
#include <string>
#include <vector>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "reports/scratch.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "solve3d/solve3d.h"

namespace torva {
namespace {

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// Titles and column headings of the pile-top tables (systems 1 and 2).
void top_headings(int32_t isys, int32_t iq) {
  // Only the third local table (IQ 3) is the stress table; it reads the stress from the pile-axes
  // reaction record rather than from a record of its own.
  const bool stress = isys == 2 && iq == 3;
  const bool reactions = iq == 2;
  const std::string L = lab(kLabLength), R = lab(kLabRadian), F = lab(kLabReportForceC),
                    D = lab(kLabProduct);
  const std::string b3(3, ' ');
  const std::string moment = D + L;  // "-IN"

  // Column heading of the table.
  std::string h;
  // The stress table has a single value column, so its heading is one field and its underline one
  // 16-star column.
  if (stress) {
    h = "STRESS," + F + lab(kLabDivide) + L + lab(kLabPower) + lab(kLabExp2);
  } else if (!reactions) {
    const bool g = isys == 1;
    h = std::string(g ? " DISP. X," : " DISP. x,") + L + b3 + (g ? "DISP. Y," : "DISP. y,") + L +
        b3 + (g ? "DISP. Z," : "DISP. z,") + L + b3 + (g ? "ROT. X," : "ROT. x,") + R + b3 +
        (g ? "ROT. Y," : "ROT. y,") + R + b3 + (g ? "ROT. Z," : "ROT. z,") + R;
  } else if (isys == 1) {
    h = " FOR. X," + F + b3 + "FOR. Y," + F + b3 + "FOR. Z," + F + " MOM X," + F + moment +
        " MOM Y," + F + moment + " MOM Z," + F + moment;
  } else {
    h = "  AXIAL," + F + "    LAT. y," + F + b3 + "LAT. z," + F + " MOM x," + F + moment +
        " MOM y," + F + moment + " MOM z," + F + moment;
  }

  // The stress table follows the local reactions directly: it gets no title, and nothing of it
  // goes to the summary scratch unit.
  if (!stress) {
    const char* what = reactions ? "REACTIONS" : "DISPLACEMENTS";
    const char* axes = isys == 1 ? "GLOBAL" : "LOCAL";
    fio::write_fmt(kUnitSummary, reactions ? "(/,7X,'* PILE TOP ',A,' *')" : "(7X,'* PILE TOP ',A,' *')",
                   {what});
    fio::write_fmt(kUnitSummaryScratch, "(/,7X,'* PILE TOP ',A,', ',A,' *')", {what, axes});
  }
  // The pile column is one blank narrower under the local reactions (their
  // heading is one blank wider) and under the stress.
  const bool narrow = (isys == 2 && iq == 2) || stress;
  fio::write_fmt(kUnitSummary, "(/,5X,A,A)",
                 {std::string(narrow ? " PILE GROUP " : " PILE GROUP  ") + (stress ? "  " : ""), h});
  // The underline is six blanks and ten stars under the pile column, then either one 16-star
  // column or six 11-star columns.
  std::string under = std::string(6, ' ') + std::string(10, '*');
  if (stress)
    under += "  " + std::string(16, '*');
  else
    for (int32_t k = 1; k <= 6; ++k) under += "  " + std::string(11, '*');
  fio::write_fmt(kUnitSummary, "(A)", {under});
  if (stress) return;
  // The scratch copy pads the pile column with 12 blanks under the local reactions and 13
  // otherwise, and always underlines six value columns.
  fio::write_fmt(kUnitSummaryScratch, "(5X,A,A)", {std::string(isys == 2 && iq == 2 ? 12 : 13, ' '), h});
  std::string under30 = std::string(16, ' ');
  for (int32_t k = 1; k <= 6; ++k) under30 += "  " + std::string(11, '*');
  fio::write_fmt(kUnitSummaryScratch, "(A)", {under30});
}

}  // namespace

// Values are indexed 1-based from FIRST to LAST (read at k-1). Each value fills 13 places, and
// each pile number fills 6 places plus 7 blanks, so pile numbers line up under their values. For
// the stress table FIRST = LAST = 7, so only the stress column is printed.
void write_top_extremes3d(int32_t unit, int32_t first, int32_t last, const int32_t* minpil,
                          const int32_t* maxpil, const double* minval, const double* maxval) {
  auto values = [&](const char* label, const double* v) {
    WRBLK(unit, 5);
    fio::put(unit, label);
    for (int32_t k = first; k <= last; ++k) WRREAL(unit, 13, 4, v[k - 1]);
    WREOL(unit);
  };
  auto piles = [&](const int32_t* p) {
    WRBLK(unit, 5);
    fio::put(unit, "  Pile N. ");
    WRBLK(unit, 4);
    for (int32_t k = first; k <= last; ++k) {
      WRINT(unit, 6, p[k - 1]);
      WRBLK(unit, 7);
    }
    fio::end_line(unit);
  };
  values("  MINIMUM  ", minval);
  piles(minpil);
  values("  MAXIMUM  ", maxval);
  piles(maxpil);
}

// Only columns with KCOLF(c) > 0 are printed. Each value field is 12 wide, and each pile field is
// 6 digits plus 6 blanks, so the two rows keep the same column pitch.
void write_column_extremes(int32_t unit, int32_t lead, const char* label, const ColumnFlags& KCOLF,
                           const double* v, const int32_t* p) {
  WRBLK(unit, lead);
  fio::put(unit, label);
  for (int32_t c = 1; c <= kResultColumns; ++c)
    if (KCOLF(c) > 0) WRREAL(unit, 12, 4, v[c - 1]);
  WREOL(unit);
  WRBLK(unit, lead - 3);
  fio::put(unit, "Pile N.  ");
  for (int32_t c = 1; c <= kResultColumns; ++c)
    if (KCOLF(c) > 0) {
      WRINT(unit, 6, p[c - 1]);
      WRBLK(unit, 6);
    }
  WREOL(unit);
}

// The first line is 1 + 8 + 1 = 10 places before the values. The second line is 5 blanks plus the
// five-character units lead, also 10 places, so each depth sits under its value. The values come
// from V; the depths are read from P itself.
void write_pile_effects(int32_t unit, int32_t ip, const ScratchPile& P, bool LOWEST, const ColumnFlags& KCOLF,
                        const double* v) {
  const auto& dep = LOWEST ? P.dmin : P.dmax;
  WRBLK(unit, 1);
  WRINT(unit, 8, ip);
  WRBLK(unit, 1);
  for (int32_t c = 1; c <= kResultColumns; ++c)
    if (KCOLF(c) > 0) WRREAL(unit, 12, 4, v[c - 1]);
  WREOL(unit);
  // Where each extreme occurs, under the units lead of the depth record.
  WRBLK(unit, 5);
  fio::put(unit, LOWEST ? P.lead_min : P.lead_max);
  for (int32_t c = 1; c <= kResultColumns; ++c)
    if (KCOLF(c) > 0) WRREAL(unit, 12, 4, dep(c));
  WREOL(unit);
}

// Pile 1 overwrites whatever the arrays held, so callers must pass piles starting at 1. Example: a
// value of 3 at pile 1, 5 at pile 2 and 5 at pile 3 leaves the maximum 5 at pile 2, because 5 > 5
// is false.
void MNMXLC(const int32_t& IP, const int32_t& N, int32_t* MINPIL, int32_t* MAXPIL,
            const double* VAL, double* MINVAL, double* MAXVAL) {
  for (int32_t k = 0; k < N; ++k) {
    if (IP == 1) {
      MINVAL[k] = MAXVAL[k] = VAL[k];
      MINPIL[k] = MAXPIL[k] = 1;
      continue;
    }
    if (VAL[k] > MAXVAL[k]) {
      MAXVAL[k] = VAL[k];
      MAXPIL[k] = IP;
    }
    if (VAL[k] < MINVAL[k]) {
      MINVAL[k] = VAL[k];
      MINPIL[k] = IP;
    }
  }
}

// For a pile-top table, N values of record REC are copied. For effects, all 29 columns are copied
// whatever N is, so V must hold kResultColumns entries.
void table_values(const ScratchPile& P, bool EFFECTS, bool LOWEST, int32_t REC, int32_t N, double* V) {
  if (!EFFECTS) {
    for (int32_t k = 1; k <= N; ++k) V[k - 1] = P.top_value(REC, k);
    return;
  }
  const auto& val = LOWEST ? P.vmin : P.vmax;
  for (int32_t c = 1; c <= kResultColumns; ++c) V[c - 1] = val(c);
}

// The pile number is the position in PILES plus one, so the first entry always starts the
// extremes. This runs serially over the piles in order, so the named pile does not depend on which
// thread wrote a line.
void table_extremes(std::span<const ScratchPile> PILES, bool EFFECTS, bool LOWEST, int32_t REC, int32_t N,
                    int32_t* MINPIL, int32_t* MAXPIL, double* MINVAL, double* MAXVAL) {
  for (size_t k = 0; k < PILES.size(); ++k) {
    double v[kResultColumns] = {};
    table_values(PILES[k], EFFECTS, LOWEST, REC, N, v);
    MNMXLC(static_cast<int32_t>(k + 1), N, MINPIL, MAXPIL, v, MINVAL, MAXVAL);
  }
}

bool PTOPT(const int32_t& ISYS, const int32_t& IQ, const int32_t& NPIL, const ColumnFlags& KCOLF,
           int32_t& ISTAT) {
  const bool effects = ISYS == 3;
  const bool stress = ISYS == 2 && IQ == 3;
  // The stress table needs seven values because the stress is value 7 of its record.
  const int32_t n = effects ? kResultColumns : stress ? kScratchTopValues : 6;
  // The pile-top record of the table (records 1 to 4 of each pile).
  const int32_t rec = stress ? 4 : 2 * (ISYS - 1) + IQ;

  if (effects) {
    fio::write_fmt(kUnitSummary, "(/,7X,A)",
                   {IQ == 1 ? "* MINIMUM VALUES AND LOCATIONS *" : "* MAXIMUM VALUES AND LOCATIONS *"});
    COLHDR(NDIMEN, 1, KCOLF);
    if (IQ == 1) COLHDR(NDIMEN, 2, KCOLF);
  } else {
    top_headings(ISYS, IQ);
  }

  // These arrays stay zero when no pile is read back.
  int32_t minpil[kResultColumns] = {}, maxpil[kResultColumns] = {};
  double minval[kResultColumns] = {}, maxval[kResultColumns] = {};
  // The piles up to the first that does not read back; the pile counter,
  // not the number read, names the pile (the reader has checked that the
  // two agree).
  std::vector<ScratchPile> keep;
  std::span<const ScratchPile> piles;
  // NDIM is left at 3, which is the space-run record layout.
  const bool ok = scratch_piles(NPIL, ISTAT, piles, keep);
  const auto count = static_cast<int32_t>(piles.size());
  // Each pile's line uses only its own buffer v; the shared state in this lambda is only read.
  piles_in_order(1, count, NTHWRK(count), [&](int32_t ip) {
    const ScratchPile& P = piles[static_cast<size_t>(ip - 1)];
    double v[kResultColumns] = {};
    table_values(P, effects, IQ == 1, rec, n, v);
    if (!effects) {
      WRBLK(kUnitSummary, 5);
      WRINT(kUnitSummary, 6, ip);
      WRBLK(kUnitSummary, 5);
      // Only value 7, the stress, is printed for the stress table.
      if (stress)
        WRREAL(kUnitSummary, 13, 4, v[kScratchTopValues - 1]);
      else
        for (int32_t k = 0; k < n; ++k) WRREAL(kUnitSummary, 13, 4, v[k]);
      WREOL(kUnitSummary);
      return;
    }
    write_pile_effects(kUnitSummary, ip, P, IQ == 1, KCOLF, v);
  });
  // The extremes are gathered over the piles read, even after a failure, but they are printed only
  // when every pile was read.
  table_extremes(piles, effects, IQ == 1, rec, n, minpil, maxpil, minval, maxval);
  // A short or damaged scratch file ends the run with status 38: extremes
  // of a part of the piles are never printed as the group's.
  if (!ok) return false;
  fio::write_fmt(kUnitSummary, "(A)", {""});

  if (effects) {
    const char* label = IQ == 1 ? "Min." : "Max.";
    for (int32_t unit : {int32_t{kUnitSummary}, int32_t{kUnitSummaryScratch}})
      write_column_extremes(unit, 6, label, KCOLF, IQ == 1 ? minval : maxval, IQ == 1 ? minpil : maxpil);
    return true;
  }
  // The stress table keeps only its seventh extreme. It is written only to the summary unit,
  // matching its missing scratch heading.
  const int32_t first = stress ? kScratchTopValues : 1;
  write_top_extremes3d(kUnitSummary, first, n, minpil, maxpil, minval, maxval);
  if (!stress) write_top_extremes3d(kUnitSummaryScratch, first, n, minpil, maxpil, minval, maxval);
  return true;
}

// The tables run in this order: global displacements, global reactions, local displacements, local
// reactions, stress, minima, maxima. Each PTOPT call returns false at a failed read-back, and that
// stops the sequence.
void AXHDR(const int32_t& NPIL, const ColumnFlags& KCOLF, int32_t& ISTAT) {
  // After a failed read-back the run ends: no further table is begun.
  const std::string dashes(39, '-');
  // Seven tables go through every pile: the file is read back once.
  const ScratchHeld held(NPIL, ISTAT);
  // The file held just above must outlive every PTOPT call, so that scratch_piles views its piles
  // instead of reading the file again.
  fio::write_fmt(kUnitSummary, "(/,/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,A,/)", {dashes});
  // Because of the short-circuit, a failed first table skips the second.
  if (!PTOPT(1, 1, NPIL, KCOLF, ISTAT) || !PTOPT(1, 2, NPIL, KCOLF, ISTAT)) return;
  fio::write_fmt(kUnitSummary, "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,A,/)", {dashes});
  for (int32_t iq = 1; iq <= 3; ++iq)
    if (!PTOPT(2, iq, NPIL, KCOLF, ISTAT)) return;
  for (int32_t unit : {int32_t{kUnitSummary}, int32_t{kUnitSummaryScratch}})
    fio::write_fmt(unit, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
  // The maxima table is written only when the minima table succeeded.
  if (PTOPT(3, 1, NPIL, KCOLF, ISTAT)) PTOPT(3, 2, NPIL, KCOLF, ISTAT);
}

}  // namespace torva
