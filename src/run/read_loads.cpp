// Load-case, load-combination, distributed-load set and soil-movement set
// sections of the input data file. Every count is checked against its
// table's capacity before anything is stored under it.
#include <string>
#include <string_view>

#include "fio/listread.h"
#include "fio/units.h"
#include "run/pile_walk.h"
#include "run/read_records.h"
#include "run/read_sections.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {

using rd::at;
using rd::span;

namespace {

// The 25 result-column flags of one record, into a flag list or into row i
// of a per-case table.
bool read_flags(InputSection& s, const std::string& what, Array<int32_t, 1>& flags) {
  return s.record(what, [&](fio::ListRead& r) {
    for (int32_t k = 1; k <= kColumnFlags; ++k) r(flags(k));
  });
}
bool read_flags(InputSection& s, const std::string& what, Array<int32_t, 2>& flags, int32_t i) {
  return s.record(what, [&](fio::ListRead& r) {
    for (int32_t k = 1; k <= kColumnFlags; ++k) r(flags(i, k));
  });
}

// Where the reading of the load cases stands, for the hint of a fault.
struct CaseCursor {
  int32_t i = 0;       // the case being read
  bool point = false;  // its specified-point records are being read
  // The record being read: the case's first, a record of a counted list
  // (a concentrated load, a distributed-load line, a stiffness level, a
  // pushover factor, a soil-movement line) or the one after such a list.
  enum class Rec {
    kOther, kStart, kLoad, kAfterLoads, kDLine, kAfterDLines, kLevel, kAfterLevels, kFactor, kSwitches,
    kAfterFactors, kSMLine
  } rec = Rec::kOther;
  int32_t j = 0;         // the entry of the list (a load, a line, a level, a factor) being read
  std::string first;     // the line where the last record of a list (or the switches) began,
  int64_t first_at = 0;  // and its number
  // A record of the case that read as one of another kind: the hint of any
  // later fault of the case ("" while none has).
  std::string slip;
  // The same for the next case: its first record read as the case's last
  // soil-movement line.
  std::string next_case;
};

// The line where a record began, noted once its first item is read.
void note_first(CaseCursor& c, const fio::ListRead& r) {
  c.first = r.line();
  c.first_at = fio::records_read(kUnitInput);
}

// Whether a line reads as the first record of a load case: seven integers
// (ILCPAR).
bool reads_as_case_start(std::string_view line) { return rd::integers_only(line) == 7; }

std::string nlcase_hint() { return rd::count_slip("LOAD CASES", "NLCASE", NLCASE); }

// The first words of the hint of a slip of a count of case c (or case i).
std::string loads_slip(const CaseCursor& c) {
  return rd::count_slip("CONCENTRATED LOADS OF " + rd::nth("LOAD CASE", c.i), at("NCLOAD", c.i), NCLOAD(c.i));
}
std::string lines_slip(int32_t i, bool soil) {
  return soil ? rd::count_slip("SOIL-MOVEMENT LINES OF " + rd::nth("LOAD CASE", i), at("NSMOVE", i), NSMOVE(i))
              : rd::count_slip("DISTRIBUTED-LOAD LINES OF " + rd::nth("LOAD CASE", i), at("NDLOAD", i), NDLOAD(i));
}
std::string levels_slip(const CaseCursor& c) {
  return rd::count_slip("STIFFNESS LEVELS OF " + rd::nth("LOAD CASE", c.i), at("NFSLEV", c.i), NFSLEV(c.i));
}
std::string factors_slip(const CaseCursor& c) {
  return rd::count_slip("PUSHOVER FACTORS OF " + rd::nth("LOAD CASE", c.i), at("NPUSLC", c.i), NPUSLC(c.i));
}
std::string cltab(const CaseCursor& c) {
  return "CLTAB(" + std::to_string(c.i) + "," + std::to_string(c.j) + ",1..9)";
}
// A distributed-load (soil false) or soil-movement line of case c.
std::string line_name(const CaseCursor& c, bool soil) {
  return std::string(soil ? "SMTAB(" : "DLTAB(") + std::to_string(c.i) + "," + std::to_string(c.j) + ",1..7), " +
         (soil ? "SMFAC" : "DLFAC");
}
// What a line read where `what` belongs more likely is, after a slip of
// the count of the list before it: "" when it is of the record's own kind.
std::string read_as(const CaseCursor& c, int64_t line, std::string_view text, const std::string& what) {
  const std::string where = ": LINE " + std::to_string(line) + ", WHERE " + what;
  const bool one_real = rd::one_real(text);
  switch (c.rec) {
    case CaseCursor::Rec::kStart:
      // The case before ends with its soil-movement lines.
      if (c.i > 1 && rd::integers_only(text, true) == 9)
        return lines_slip(c.i - 1, true) + where + " BEGINS, READS AS A SOIL-MOVEMENT LINE (9 VALUES)";
      return "";
    case CaseCursor::Rec::kAfterLoads:
      if (rd::integers_only(text, true) == 9) return loads_slip(c) + where + " BELONGS, READS AS A CONCENTRATED LOAD (9 VALUES)";
      return "";
    case CaseCursor::Rec::kAfterDLines:
      if (rd::integers_only(text, true) == 9)
        return lines_slip(c.i, false) + where + " BELONGS, READS AS A DISTRIBUTED-LOAD LINE (9 VALUES)";
      return "";
    // A level is one value; the specified-point flags follow the levels
    // when the case gives them, else the count of pushover factors.
    case CaseCursor::Rec::kLevel:
      if (KLTYPE(c.i) == 1 && rd::integers_only(text) == 6)
        return levels_slip(c) + where + " BELONGS, READS AS THE SPECIFIED-POINT FLAGS (6 INTEGERS)";
      return "";
    case CaseCursor::Rec::kAfterLevels:
      if (!one_real) return "";
      return levels_slip(c) + where +
             (KLTYPE(c.i) == 1 ? " BEGINS, READS AS A STIFFNESS LEVEL (ONE REAL)"
                               : " BELONGS, READS AS A STIFFNESS LEVEL OR A PUSHOVER FACTOR (ONE REAL)");
    case CaseCursor::Rec::kFactor:
      if (rd::integers_only(text) == 8) return factors_slip(c) + where + " BELONGS, READS AS THE PUSHOVER SWITCHES (8 INTEGERS)";
      return "";
    case CaseCursor::Rec::kSwitches:
      if (one_real) return factors_slip(c) + where + " BEGINS, READS AS A PUSHOVER FACTOR";
      if (reads_as_case_start(text)) return factors_slip(c) + where + " BEGINS, READS AS THE START OF A LOAD CASE (ILCPAR)";
      if (rd::integers_only(text) == 1) return factors_slip(c) + where + " BEGINS, READS AS A COUNT (ONE INTEGER)";
      return "";
    // No factor is read for a count of 0 or less: a factor written all the
    // same, or the switches, stand where the soil-movement count belongs.
    case CaseCursor::Rec::kAfterFactors:
      if (NPUSLC(c.i) > 0) return "";
      if (one_real) return factors_slip(c) + where + " BELONGS, READS AS A PUSHOVER FACTOR";
      if (rd::integers_only(text) == 8) return factors_slip(c) + where + " BELONGS, READS AS THE PUSHOVER SWITCHES (8 INTEGERS)";
      return "";
    default:
      return "";
  }
}

// A distributed-load or soil-movement line more than written begins on the
// record after the list: the count of stiffness levels (one integer), and
// reads on over the lines after it to line `to`; or the next case's first
// record (seven integers). "" when the line began on neither.
std::string began_on(const CaseCursor& c, int64_t to) {
  const bool soil = c.rec == CaseCursor::Rec::kSMLine;
  const std::string where = lines_slip(c.i, soil) + ": LINE " + std::to_string(c.first_at) + ", WHERE " +
                            line_name(c, soil) + " BEGINS, READS AS ";
  if (soil) return reads_as_case_start(c.first) ? where + "THE START OF A LOAD CASE (ILCPAR)" : "";
  if (to > c.first_at && rd::integers_only(c.first) == 1)
    return where + "A COUNT (ONE INTEGER), AND THE LINE IS READ ON TO LINE " + std::to_string(to);
  return "";
}

// A slip of a count of a case's lists: the last case's list meets the
// combinations' header; a record more than counted is read from the count
// after the list (or the record after it) and the lines after that; one
// fewer leaves a record of the list where the count or the record after
// the list belongs. What read as another kind of record explains any later
// fault of the case.
std::string list_hint(const CaseCursor& c, const fio::ReadFault& f, std::string_view line) {
  using Rec = CaseCursor::Rec;
  if (!c.slip.empty()) return c.slip;
  switch (c.rec) {
    case Rec::kStart:
      return f.item == 1 ? read_as(c, f.line, line, span("ILCPAR", c.i, 1, 7))
                         : read_as(c, c.first_at, c.first, span("ILCPAR", c.i, 1, 7));
    case Rec::kLoad:
      return rd::more_than_written("CONCENTRATED LOADS OF " + rd::nth("LOAD CASE", c.i), at("NCLOAD", c.i), NCLOAD(c.i),
                                   cltab(c), "LOAD CASES", f, line);
    case Rec::kAfterLoads:
      return read_as(c, f.line, line, at("NDLOAD", c.i));
    case Rec::kDLine:
    case Rec::kSMLine: {
      const bool soil = c.rec == Rec::kSMLine;
      const std::string things = std::string(soil ? "SOIL-MOVEMENT" : "DISTRIBUTED-LOAD") + " LINES OF " +
                                 rd::nth("LOAD CASE", c.i);
      const std::string more = rd::more_than_written(things, at(soil ? "NSMOVE" : "NDLOAD", c.i),
                                                     soil ? NSMOVE(c.i) : NDLOAD(c.i), line_name(c, soil), "LOAD CASES",
                                                     f, line);
      return more.empty() ? began_on(c, f.line) : more;
    }
    case Rec::kAfterDLines:
      return read_as(c, f.line, line, at("NFSLEV", c.i));
    case Rec::kLevel:
      return rd::more_than_written("STIFFNESS LEVELS OF " + rd::nth("LOAD CASE", c.i), at("NFSLEV", c.i), NFSLEV(c.i),
                                   at("ESTTAB", c.i, c.j), "LOAD CASES", f, line);
    case Rec::kAfterLevels:
      return read_as(c, f.line, line, KLTYPE(c.i) == 1 ? span("KPDDOF", c.i, 1, 6) : at("NPUSLC", c.i));
    case Rec::kFactor:
      return rd::more_than_written("PUSHOVER FACTORS OF " + rd::nth("LOAD CASE", c.i), at("NPUSLC", c.i), NPUSLC(c.i),
                                   at("PUSHTB", c.i, c.j), "LOAD CASES", f, line);
    case Rec::kSwitches: {
      const std::string more =
          rd::more_than_written("PUSHOVER FACTORS OF " + rd::nth("LOAD CASE", c.i), at("NPUSLC", c.i), NPUSLC(c.i),
                                span("IPUSPR", c.i, 1, 8), "LOAD CASES", f, line);
      if (!more.empty()) return more;
      // A fault on the first item leaves the line it was met on as the first.
      return f.item == 1 ? read_as(c, f.line, line, span("IPUSPR", c.i, 1, 8))
                         : read_as(c, c.first_at, c.first, span("IPUSPR", c.i, 1, 8));
    }
    case Rec::kAfterFactors:
      return read_as(c, f.line, line, at("NSMOVE", c.i));
    case Rec::kOther:
      break;
  }
  return "";
}

// A count slip in the load cases reads the records of one case as those of
// another and fails on a line of some other kind: a slip of a list of the
// case explains it first; else a fault among the specified-point records
// of a case says that the case asks for them; a fault on the first record
// of a case or on the combinations' header names the count of cases.
std::string case_hint(const CaseCursor& c, const fio::ReadFault& f, std::string_view line) {
  const std::string at = "LINE " + std::to_string(f.line);
  if (const std::string h = list_hint(c, f, line); !h.empty()) return h;
  if (c.point)
    return rd::nth("LOAD CASE", c.i) +
           " HAS KLTYPE = 1 (GIVEN AT A SPECIFIED POINT): FOUR RECORDS FOLLOW ITS STIFFNESS LEVELS, KPDDOF(1..6), "
           "PDVAL(1..6), PDVAL(7..12) AND PDVAL(13..15); ARE THEY WRITTEN?";
  if (reads_as_case_start(line)) return nlcase_hint() + ": " + at + " READS AS THE START OF A LOAD CASE (ILCPAR)";
  if (InputSection::reads_as_header(line, "LOAD COMBINATIONS"))
    return nlcase_hint() + ": " + at + ", WHERE " + rd::nth("LOAD CASE", c.i) +
           " GOES ON, READS AS THE HEADER OF LOAD COMBINATIONS";
  return "";
}

// Distributed-load (soil false) or soil-movement lines of case c.i, their
// count read before: per line six integers (columns 1..6), the factor for
// Y, the set for Z (column 7) and the factor for Z. A last line that began
// on the record after the list is noted: in c.slip for the case's later
// records, in c.next_case for the next case's.
bool read_lines(InputSection& s, CaseCursor& c, bool soil) {
  using Rec = CaseCursor::Rec;
  const int32_t i = c.i;
  const int32_t n = soil ? NSMOVE(i) : NDLOAD(i);
  Array<int32_t, 3>& tab = soil ? SMTAB : DLTAB;
  Array<double, 3>& fac = soil ? SMFAC : DLFAC;
  c.rec = soil ? Rec::kSMLine : Rec::kDLine;
  for (c.j = 1; c.j <= n; ++c.j) {
    const int32_t k = c.j;
    if (!s.record(line_name(c, soil), [&](fio::ListRead& r) {
          for (int32_t col = 1; col <= 6; ++col) {
            r(tab(i, k, col));
            if (col == 1) note_first(c, r);
          }
          r(fac(i, k, 1))(tab(i, k, 7))(fac(i, k, 2));
        }))
      return false;
  }
  if (n > 0) {
    c.j = n;
    std::string& slip = soil ? c.next_case : c.slip;
    if (slip.empty()) slip = began_on(c, fio::records_read(kUnitInput));
  }
  c.rec = Rec::kOther;
  return true;
}

// The records of load case i, in file order.
bool read_case(InputSection& s, int32_t i, CaseCursor& cur) {
  using Rec = CaseCursor::Rec;
  const std::string carried = cur.next_case;
  cur = CaseCursor();
  cur.i = i;
  cur.slip = carried;
  int32_t unused = 0;
  cur.rec = Rec::kStart;
  if (!s.record(span("ILCPAR", i, 1, 7), [&](fio::ListRead& r) {
        for (int32_t c = 1; c <= 7; ++c) {
          r(ILCPAR(i, c));
          if (c == 1) note_first(cur, r);
        }
      }))
    return false;
  if (cur.slip.empty()) cur.slip = read_as(cur, cur.first_at, cur.first, span("ILCPAR", i, 1, 7));
  cur.rec = Rec::kOther;
  if (!s.record(at("TOLCLC", i) + ", TOLPLC, DTINLC, DTMNLC", [&](fio::ListRead& r) {
        r(TOLCLC(i))(TOLPLC(i))(DTINLC(i))(DTMNLC(i));
      }))
    return false;
  std::string name;
  if (!s.text(name, kNameWidth, at("LCNAME", i))) return false;
  LCNAME(i).set(name);
  if (!s.record(span("KLCOPT", i, 1, 7) + ", KLTYPE", [&](fio::ListRead& r) {
        for (int32_t c = 1; c <= 7; ++c) r(KLCOPT(i, c));
        r(KLTYPE(i));
      }))
    return false;
  // NPUSLC is read here and again below; only the second value is checked
  // and used (this one stays only when the second record leaves it).
  if (!s.record(at("KPRLC", i) + " ... NPUSLC", [&](fio::ListRead& r) {
        r(KPRLC(i))(NPRLC(i))(FACTLC(i))(KTOLLC(i))(TOLDLC(i))(TOLRLC(i))(KAXVLC(i))(LCSKIP(i))
            (KEIPLC(i))(KPUSLC(i))(NPUSLC(i));
      }))
    return false;
  if (!s.record("UNUSED INTEGER OF LOAD CASE " + std::to_string(i),
              [&](fio::ListRead& r) { r(unused); }))
    return false;
  if (!read_flags(s, span("KCOLLC", i, 1, kColumnFlags), KCOLLC, i)) return false;

  if (!s.read_count(at("NCLOAD", i), NCLOAD(i), kMaxConcLoads)) return false;
  int64_t last_at = 0;
  for (int32_t j = 1; j <= NCLOAD(i); ++j) {
    cur.rec = Rec::kLoad;
    cur.j = j;
    if (!s.record(cltab(cur), [&](fio::ListRead& r) {
          for (int32_t c = 1; c <= 9; ++c) {
            r(CLTAB(i, j, c));
            if (c == 1) note_first(cur, r);
          }
        }))
      return false;
    last_at = fio::records_read(kUnitInput);
  }
  // One load more than written begins on the count after the loads and
  // reads on over the lines after it.
  if (cur.slip.empty() && last_at > cur.first_at && rd::integers_only(cur.first) == 1)
    cur.slip = loads_slip(cur) + ": LINE " + std::to_string(cur.first_at) + ", WHERE " + cltab(cur) +
               " BEGINS, READS AS A COUNT (ONE INTEGER), AND THE LOAD IS READ ON TO LINE " + std::to_string(last_at);
  // The count after a list: a record of the list, one fewer counted than
  // written, is read there. Read as read_count reads a count.
  auto count_after = [&](Rec rec, const std::string& what, int32_t& n, int32_t limit) {
    cur.rec = rec;
    int32_t v = n;
    if (!s.record(what, [&](fio::ListRead& r) {
          r(v);
          if (cur.slip.empty()) cur.slip = read_as(cur, fio::records_read(kUnitInput), r.line(), what);
        }) ||
        !s.count(what, v, limit))
      return false;
    n = v;
    return true;
  };
  // A list of single values (the stiffness levels, the pushover factors),
  // each record checked for the slip that reads it as the next record.
  auto single_values = [&](const char* list, int32_t n, auto&& cell) {
    for (cur.j = 1; cur.j <= n; ++cur.j) {
      const int32_t j = cur.j;
      if (!s.record(at(list, i, j), [&](fio::ListRead& r) {
            r(cell(j));
            if (cur.slip.empty()) cur.slip = read_as(cur, fio::records_read(kUnitInput), r.line(), at(list, i, j));
          }))
        return false;
    }
    return true;
  };
  if (!count_after(Rec::kAfterLoads, at("NDLOAD", i), NDLOAD(i), kMaxLoadLines)) return false;
  if (!read_lines(s, cur, false)) return false;

  if (!count_after(Rec::kAfterDLines, at("NFSLEV", i), NFSLEV(i), kMaxStiffLevels)) return false;
  cur.rec = Rec::kLevel;
  if (!single_values("ESTTAB", NFSLEV(i), [&](int32_t j) -> double& { return ESTTAB(i, j); })) return false;
  // The record after the levels: the specified-point flags, or the count
  // of pushover factors.
  cur.rec = Rec::kAfterLevels;

  if (KLTYPE(i) == 1) {
    cur.point = true;
    if (!s.record(span("KPDDOF", i, 1, 6), [&](fio::ListRead& r) {
          for (int32_t c = 1; c <= 6; ++c) r(KPDDOF(i, c));
        }))
      return false;
    cur.rec = Rec::kOther;
    // Each slot gives either its displacement (0) or its load (1); any
    // other flag would keep both, read as a load by the solution and as a
    // displacement by the report.
    for (int32_t c = 1; c <= (NDIMEN == 2 ? 3 : 6); ++c)
      if (KPDDOF(i, c) != 0 && KPDDOF(i, c) != 1)
        return s.fail("KPDDOF(" + std::to_string(i) + "," + std::to_string(c) +
                          ") SPECIFIED-POINT FLAG MUST BE 0 (DISPLACEMENT) OR 1 (LOAD)",
                      case_hint(cur, {}, ""));
    // Displacement-load pairs of the six degrees of freedom, then the point.
    for (const int32_t first : {1, 7, 13}) {
      const int32_t last = first == 13 ? 15 : first + 5;
      if (!s.record(span("PDVAL", i, first, last), [&](fio::ListRead& r) {
            for (int32_t c = first; c <= last; ++c) r(PDVAL(i, c));
          }))
        return false;
    }
    cur.point = false;
  }

  // A negative count reads no factor but is kept: the echo passes it on.
  if (!s.read_count(at("NPUSLC", i), NPUSLC(i), kMaxPushFactors, true)) return false;
  if (NPUSLC(i) > 0) {
    cur.rec = Rec::kFactor;
    if (!single_values("PUSHTB", NPUSLC(i), [&](int32_t j) -> double& { return PUSHTB(i, j); })) return false;
    cur.rec = Rec::kSwitches;
    if (!s.record(span("IPUSPR", i, 1, 8), [&](fio::ListRead& r) {
          for (int32_t c = 1; c <= 8; ++c) {
            r(IPUSPR(i, c));
            if (c == 1) note_first(cur, r);
          }
        }))
      return false;
    if (cur.slip.empty()) cur.slip = read_as(cur, cur.first_at, cur.first, span("IPUSPR", i, 1, 8));
  }

  if (!count_after(Rec::kAfterFactors, at("NSMOVE", i), NSMOVE(i), kMaxLoadLines)) return false;
  return read_lines(s, cur, true);
}

// Where the reading of the load combinations stands, for the hint of a fault.
struct CombCursor {
  int32_t i = 0;  // the combination being read
  enum class Rec { kOther, kFirst, kCase } rec = Rec::kOther;  // its first record, a (case, factor) entry
  int32_t k = 0;  // the entry being read
  // The last entry of the combination before, read from this one's first
  // record: the hint of any fault of this one ("" when none).
  std::string slip;
  std::string next;  // the same, left for the next combination
};

// The first words of the hint of a slip of NCASEC(i).
std::string cases_slip(int32_t i) {
  return rd::count_slip("CASES OF " + rd::nth("LOAD COMBINATION", i), at("NCASEC", i), NCASEC(i));
}

// The records of load combination i, in file order.
bool read_combination(InputSection& s, int32_t i, CombCursor& cur) {
  using Rec = CombCursor::Rec;
  int32_t unused1 = 0, unused2 = 0;
  cur.i = i;
  cur.slip = std::move(cur.next);
  cur.next.clear();
  cur.rec = Rec::kFirst;
  if (!s.record(at("NTHCB", i) + ", KSTCB, NCYCCB, MXFCB, MXPCB", [&](fio::ListRead& r) {
        r(unused1)(unused2)(NTHCB(i))(KSTCB(i))(NCYCCB(i))(MXFCB(i))(MXPCB(i));
      }))
    return false;
  cur.rec = Rec::kOther;
  if (!s.record(at("TOLCCB", i) + ", TOLPCB, DTINCB, DTMNCB", [&](fio::ListRead& r) {
        r(TOLCCB(i))(TOLPCB(i))(DTINCB(i))(DTMNCB(i));
      }))
    return false;
  std::string name;
  if (!s.text(name, kNameWidth, at("CBNAME", i))) return false;
  CBNAME(i).set(name);
  // NCASEC is read here and again below; only the second value is checked
  // and used (this one stays only when the second record leaves it).
  if (!s.record(at("RFBCB", i) + ", RFSCB, NCASEC", [&](fio::ListRead& r) {
        r(RFBCB(i))(RFSCB(i))(NCASEC(i));
      }))
    return false;
  if (!s.record(at("KPRCB", i) + " ... KEIPCB", [&](fio::ListRead& r) {
        r(KPRCB(i))(NPNCB(i))(KALTCB(i))(TOLDCB(i))(TOLRCB(i))(KAXVCB(i))(CBSKIP(i))(KEIPCB(i));
      }))
    return false;
  if (!s.record("UNUSED INTEGER OF LOAD COMBINATION " + std::to_string(i),
              [&](fio::ListRead& r) { r(unused1); }))
    return false;
  if (!read_flags(s, span("CBCOLF", i, 1, kColumnFlags), CBCOLF, i)) return false;
  if (!s.read_count(at("NCASEC", i), NCASEC(i), kMaxCombCases)) return false;
  cur.rec = Rec::kCase;
  std::string line;
  for (cur.k = 1; cur.k <= NCASEC(i); ++cur.k) {
    const int32_t k = cur.k;
    if (!s.record(at("ICASEC", i, k) + ", FCASEC", [&](fio::ListRead& r) {
          r(ICASEC(i, k))(FCASEC(i, k));
          line = r.line();
        }))
      return false;
  }
  cur.rec = Rec::kOther;
  // An entry more than written reads the next combination's first record
  // (seven integers), and that combination is read from its second.
  if (NCASEC(i) > 0 && rd::integers_only(line) == 7)
    cur.next = cases_slip(i) + ": LINE " + std::to_string(fio::records_read(kUnitInput)) + ", WHERE " +
               at("ICASEC", i, NCASEC(i)) + ", FCASEC BELONGS, READS AS THE START OF A LOAD COMBINATION (7 INTEGERS)";
  return true;
}

// A section of load sets: a set count, then per set a point count and one
// record (depth, value) per point.
void read_sets(int32_t& ISTAT, const char* section, const char* count_name, int32_t& nset,
               const char* npts_name, Array<int32_t, 1>& npts, const char* tab_name,
               Array<double, 3>& tab) {
  InputSection s(ISTAT, section);
  if (!s.header()) return;
  // A point count that slips makes the next set's count read a point, or
  // the last set's points meet the next header.
  const std::string point = "A POINT (DEPTH, VALUE)";
  auto points_of = [](int32_t k) { return "POINTS OF " + rd::nth("SET", k); };
  int32_t set = 0, rec = 0;  // the set and its record being read: 1 its count, 2 a point
  s.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    if (rec == 2) return rd::more_than_written(points_of(set), at(npts_name, set), npts(set), rd::nth("SET", set), s.name(), f, line);
    if (rec == 1)
      if (std::string more = rd::more_than_written("SETS", count_name, nset, rd::nth("SET", set), s.name(), f, line);
          !more.empty())
        return more;
    if (rec == 1 && set > 1 && f.kind == fio::ReadFault::Kind::kBadInteger && rd::reads_as_values(line, 2))
      return rd::count_slip(points_of(set - 1), at(npts_name, set - 1), npts(set - 1)) + ": LINE " +
             std::to_string(f.line) + ", WHERE " + at(npts_name, set) + " BELONGS, READS AS " + point;
    return "";
  });
  if (!s.read_count(count_name, nset, kSetRows)) return;
  for (set = 1; set <= nset; ++set) {
    rec = 1;
    if (!s.read_count(at(npts_name, set), npts(set), kMaxTablePoints)) return;
    rec = 2;
    for (int32_t p = 1; p <= npts(set); ++p) {
      const std::string what = std::string(tab_name) + "(" + std::to_string(set) + "," +
                               std::to_string(p) + ",1..2)";
      if (!s.record(what, [&](fio::ListRead& r) {
            r(tab(set, p, 1))(tab(set, p, 2));
          }))
        return;
    }
  }
  if (nset > 0)
    rd::on_fewer_than_written(points_of(nset), at(npts_name, nset), npts(nset), "POINT", point,
                              [](std::string_view head, std::string_view) { return rd::reads_as_values(head, 2); });
  // A set written past the count: the next header line reads its point
  // count, and the next section's first record its first point. A header
  // left out leaves a count there too, but the line after it is read.
  rd::on_fewer_than_written("SETS", count_name, nset, "SET", "THE POINT COUNT OF A SET, AND A POINT FOLLOWS IT",
                            [](std::string_view head, std::string_view after) {
                              return rd::integers_only(head) == 1 && rd::reads_as_values(after, 2);
                            });
}

}  // namespace

// READ_LOAD_CASES: the load-case section. ISTAT := 37 for an unreadable
// record or a count beyond its table (a count of 0 or less reads nothing).
void read_load_cases(int32_t& ISTAT) {
  InputSection s(ISTAT, "LOAD CASES");
  if (!s.header()) return;
  int32_t n = NLCASE, unused = 0;
  if (!s.record("NLCASE, KENVLC, KENVPR(1), KENVPR(3)", [&](fio::ListRead& r) {
        r(n)(KENVLC)(KENVPR(1))(KENVPR(3))(unused);
      }))
    return;
  if (!s.count("NLCASE", n, kMaxLoadCases)) return;
  NLCASE = n;
  if (KENVLC > 0 && !read_flags(s, "LCCOLF(1..25)", LCCOLF)) return;
  CaseCursor cur;
  s.on_fault([&cur](const fio::ReadFault& f, std::string_view line) { return case_hint(cur, f, line); });
  for (int32_t i = 1; i <= NLCASE; ++i)
    if (!read_case(s, i, cur)) return;
  // A soil-movement line written past the last case's count: the
  // combinations' header line reads it.
  if (NLCASE > 0)
    rd::on_fewer_than_written("SOIL-MOVEMENT LINES OF " + rd::nth("LOAD CASE", NLCASE), at("NSMOVE", NLCASE),
                              NSMOVE(NLCASE), "SOIL-MOVEMENT LINE", "A SOIL-MOVEMENT LINE (9 VALUES)",
                              [](std::string_view head, std::string_view) { return rd::integers_only(head, true) == 9; });
  // Cases written past the count: the combinations' header line reads the
  // first record of the next one.
  InputSection::on_next_header_data([](std::string_view head, std::string_view) {
    return nlcase_hint() + ": THE LINE AFTER THE LAST CASE IT ANNOUNCES " +
           (reads_as_case_start(head) ? "READS AS THE START OF A LOAD CASE (ILCPAR)" : "HOLDS DATA");
  });
}

// READ_LOAD_COMBINATIONS: the load-combination section. ISTAT := 37 as for
// the load cases. The case numbers are checked once the file is read.
void read_load_combinations(int32_t& ISTAT) {
  InputSection s(ISTAT, "LOAD COMBINATIONS");
  if (!s.header()) return;
  int32_t n = NLCOMB, unused = 0;
  if (!s.record("NLCOMB, KENVCB, KENVPR(2), KENVPR(4)", [&](fio::ListRead& r) {
        r(n)(KENVCB)(KENVPR(2))(KENVPR(4))(unused);
      }))
    return;
  if (!s.count("NLCOMB", n, kMaxCombinations)) return;
  NLCOMB = n;
  if (KENVCB > 0 && !read_flags(s, "CBCOLF2(1..25)", CBCOLF2)) return;
  // As for the load cases: a combination more than written meets the next
  // header with its first record, one fewer leaves that record there. So
  // for a combination's (case, factor) entries: one more than written
  // reads the next combination's first record, or meets the next header;
  // one fewer leaves an entry there.
  CombCursor cur;
  s.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    using Rec = CombCursor::Rec;
    const int32_t i = cur.i;
    if (!cur.slip.empty()) return cur.slip;
    if (cur.rec == Rec::kCase)
      return rd::more_than_written("CASES OF " + rd::nth("LOAD COMBINATION", i), at("NCASEC", i), NCASEC(i),
                                   at("ICASEC", i, cur.k) + ", FCASEC", s.name(), f, line);
    if (cur.rec != Rec::kFirst) return "";
    const std::string more =
        rd::more_than_written("LOAD COMBINATIONS", "NLCOMB", NLCOMB, rd::nth("LOAD COMBINATION", i), s.name(), f, line);
    if (!more.empty() || i == 1 || f.kind != fio::ReadFault::Kind::kBadInteger || !rd::reads_as_values(line, 2))
      return more;
    return cases_slip(i - 1) + ": LINE " + std::to_string(f.line) + ", WHERE " + rd::nth("LOAD COMBINATION", i) +
           " BEGINS, READS AS A CASE AND ITS FACTOR (2 NUMBERS)";
  });
  for (int32_t i = 1; i <= NLCOMB; ++i)
    if (!read_combination(s, i, cur)) return;
  rd::on_fewer_than_written("LOAD COMBINATIONS", "NLCOMB", NLCOMB, "COMBINATION",
                            "THE START OF A LOAD COMBINATION (7 INTEGERS)",
                            [](std::string_view head, std::string_view) { return rd::integers_only(head) == 7; });
  if (NLCOMB > 0)
    rd::on_fewer_than_written("CASES OF " + rd::nth("LOAD COMBINATION", NLCOMB), at("NCASEC", NLCOMB), NCASEC(NLCOMB),
                              "CASE", "A CASE AND ITS FACTOR (2 NUMBERS)",
                              [](std::string_view head, std::string_view) { return rd::reads_as_values(head, 2); });
}

// READ_DISTRIBUTED_LOAD_SETS, READ_SOIL_MOVEMENT_SETS: the two set sections.
// ISTAT := 37 for an unreadable record or a count beyond its table.
void read_distributed_load_sets(int32_t& ISTAT) {
  read_sets(ISTAT, "DISTRIBUTED-LOAD SETS", "NDLSET", NDLSET, "NPDLS", NPDLS, "DLSET", DLSET);
}

void read_soil_movement_sets(int32_t& ISTAT) {
  read_sets(ISTAT, "SOIL-MOVEMENT SETS", "NSMSET", NSMSET, "NPSMS", NPSMS, "SMSET", SMSET);
}

void check_load_references(int32_t& ISTAT) {
  {
    InputSection s(ISTAT, "LOAD COMBINATIONS");
    for (int32_t i = 1; i <= NLCOMB; ++i)
      for (int32_t k = 1; k <= NCASEC(i); ++k)
        if (!s.ref(at("ICASEC", i, k), ICASEC(i, k), 1, NLCASE)) return;
    // The moment demand of an analysed combination is divided by its bending
    // reduction factor; an empty or non-positive one would make it infinite.
    for (int32_t i = 1; i <= NLCOMB; ++i)
      if (CBSKIP(i) != 1 && !(RFBCB(i) > 0.0)) {
        s.fail(at("RFBCB", i) + " BENDING RF MUST BE GREATER THAN 0");
        return;
      }
    // The shear demand of a pile row is divided by the shear factor in the
    // same way (a space group reports no shear ratio).
    for (int32_t i = 1; i <= NLCOMB; ++i)
      if (NDIMEN == 2 && CBSKIP(i) != 1 && !(RFSCB(i) > 0.0)) {
        s.fail(at("RFSCB", i) + " SHEAR RF MUST BE GREATER THAN 0");
        return;
      }
  }
  // Set columns of a distributed-load or soil-movement line: 6 (for Y) and
  // 7 (for Z). A number below 1 names no set.
  InputSection s(ISTAT, "LOAD CASES");
  struct Lines {
    const char* tab_name;
    Array<int32_t, 1>& nline;
    Array<int32_t, 3>& tab;
    int32_t nset;
  };
  const Lines kinds[] = {{"DLTAB", NDLOAD, DLTAB, NDLSET}, {"SMTAB", NSMOVE, SMTAB, NSMSET}};
  for (const Lines& l : kinds)
    for (int32_t i = 1; i <= NLCASE; ++i)
      for (int32_t k = 1; k <= l.nline(i); ++k)
        for (const int32_t c : {6, 7}) {
          const int32_t set = l.tab(i, k, c);
          const std::string item = std::string(l.tab_name) + "(" + std::to_string(i) + "," +
                                   std::to_string(k) + "," + std::to_string(c) + ")" +
                                   (c == 6 ? " SET FOR Y" : " SET FOR Z");
          if (set >= 1 && !s.ref(item, set, 1, l.nset))
            return;
        }
}

// Every pile a distributed-load or soil-movement line reaches must exist,
// and its row of node values (increments + 1 points) must fit the tables.
void check_load_line_piles(int32_t& ISTAT) {
  InputSection s(ISTAT, "LOAD CASES");
  const bool d3 = NDIMEN == 3;
  const int32_t npiles = d3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0;
  struct Lines {
    const char* what;
    Array<int32_t, 1>& nline;
    Array<int32_t, 3>& tab;
  };
  const Lines kinds[] = {{"DISTRIBUTED-LOAD LINE", NDLOAD, DLTAB}, {"SOIL-MOVEMENT LINE", NSMOVE, SMTAB}};
  for (const Lines& l : kinds)
    for (int32_t i = 1; i <= NLCASE; ++i)
      for (int32_t k = 1; k <= l.nline(i); ++k) {
        const PileWalk w = pile_walk(l.tab(i, k, 3), l.tab(i, k, 4), l.tab(i, k, 5));
        for (int64_t ip = w.first; ip <= w.last && ip >= 1; ip += w.inc) {
          const std::string where = "LOAD CASE " + std::to_string(i) + ", " + l.what + " " +
                                    std::to_string(k) + ": PILE " + std::to_string(ip);
          if (ip > npiles) {
            s.fail(where + " IS NOT A PILE OF THE GROUP (1 TO " + std::to_string(npiles) + ")");
            return;
          }
          const int32_t p = static_cast<int32_t>(ip);
          const int32_t prop = d3 ? KPGR3D(p, 3) : KPGR2D(p, 3);
          if (prop < 1 || prop > NPPROP) continue;  // refused with the pile groups
          const int32_t n = KPPINP(prop, kPpIncrements);
          if (n < 1 || n + 1 > kMaxTablePoints) {
            s.fail(where + " HAS " + std::to_string(n) + " INCREMENTS: 1 TO " +
                   std::to_string(kMaxTablePoints - 1) + " FIT THE LOADS ALONG THE PILE");
            return;
          }
        }
      }
}

}  // namespace torva
