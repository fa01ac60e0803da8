// Curve, profile and plot sections of the input data file. READIN tests
// each section's presence condition; a reader here reads the header and the
// records. Every count is checked against its table's capacity before
// anything that depends on it is stored, and every pile group named is one
// the file defines (the pile groups come earlier in the file).
#include <string>
#include <utility>

#include "base/text.h"
#include "fio/listread.h"
#include "fio/units.h"
#include "run/input_section.h"
#include "run/read_records.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

using rd::as_typed;
using rd::nth;

// A record of (number as typed, count): the count checked, then both stored.
bool read_numbered(InputSection& sec, std::string_view what, int32_t& number, int32_t& n,
                   std::string_view item, int32_t limit) {
  int32_t num = number, v = 0;
  if (!sec.record(what, [&](fio::ListRead& r) { r(num)(v); })) return false;
  if (!sec.count(std::string(what) + ": " + std::string(item), v, limit)) return false;
  number = num;
  n = v;
  return true;
}

// Pile groups the file defines, by the analysis dimension.
int32_t pile_groups() { return NDIMEN == 3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0; }

// The bending-stiffness lookup brackets a set's curves by axial load and a
// curve's points by curvature: curve k must hold above curve k-1 and its
// points ascend strictly in curvature.
template <class Axl, class Phi>
bool ascending_mphi_curve(InputSection& sec, const std::string& cv, int32_t k, int32_t np, Axl axl, Phi phi) {
  if (k > 1 && !(axl(k) > axl(k - 1)))
    return sec.fail(cv + ": AXIAL LOAD NOT ABOVE THAT OF " + nth("CURVE", k - 1));
  for (int32_t p = 2; p <= np; ++p)
    if (!(phi(p) > phi(p - 1)))
      return sec.fail(cv + " " + nth("POINT", p) + ": CURVATURE NOT ABOVE THAT OF " + nth("POINT", p - 1));
  return true;
}

// A pile-group list of the generated curves: count, then one group a record.
void read_group_list(int32_t& ISTAT, std::string_view name, std::string_view item, int32_t& n,
                     Array<int32_t, 1>& list) {
  InputSection sec(ISTAT, name);
  if (!sec.header()) return;
  const std::string count(item);
  int32_t c = 0;  // the entry being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    return c > 0 ? rd::more_than_written("ENTRIES", count, n, nth("ENTRY", c), sec.name(), f, line) : "";
  });
  if (!sec.read_count(item, n, kMaxCurveGroups)) return;
  for (c = 1; c <= n; ++c) {
    int32_t g = 0;
    const std::string what = nth("ENTRY", c);
    if (!sec.record(what, [&](fio::ListRead& r) { r(g); }) ||
        !sec.ref(what + ": PILE GROUP", g, 1, pile_groups()))
      return;
    list(c) = g;
  }
  // Entries written past the count: the next header line reads one more
  // pile group, and the header itself is read as the next section's count.
  // A header left out leaves a count there and data after it.
  const std::string section(name);
  rd::on_fewer_than_written("ENTRIES", count, n, "ENTRY", "AN ENTRY (A PILE GROUP), AND THE HEADER FOLLOWS IT",
                            [section](std::string_view head, std::string_view after) {
                              return rd::integers_only(head) == 1 && !InputSection::header_after(after, section).empty();
                            });
}

// Whether a line reads as a point of a curve: two numbers, not both
// plain integers (those read as a curve's number and point count).
bool reads_as_point(std::string_view line) { return rd::reads_as_values(line, 2); }

// User axial or torque curves: per curve (number, points), then (value, companion) per point.
// A point's load (torque) and its displacement (rotation) share their sign:
// soil resists the movement. One of the opposite sign pushes the pile on
// along its movement, a curve falling through the origin, whose state at
// rest is unstable and whose tangent turns the cap's Newton step away
// from every balance. A point of no load (a slack or one-sided curve) is
// sound.
void read_user_curves(int32_t& ISTAT, std::string_view name, std::string_view item, int32_t& n,
                      Array<int32_t, 1>& number, Array<int32_t, 1>& np, Array<double, 2>& v,
                      Array<double, 2>& w, const char* load, const char* movement) {
  InputSection sec(ISTAT, name);
  if (!sec.header()) return;
  const std::string point = std::string("A POINT (") + load + ", " + movement + ")";
  auto points_of = [&](int32_t c) { return "POINTS OF " + nth("CURVE", c); };
  // A point count that slips makes the next curve's record read a point,
  // or the last curve's points run into the next header.
  int32_t c = 0, rec = 0;  // the curve and its record (1 number and count, 2 points) being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    if (rec == 2) return rd::more_than_written(points_of(c), "ITS NUMBER OF POINTS", np(c), nth("CURVE", c), sec.name(), f, line);
    if (rec == 1)
      if (std::string more = rd::more_than_written("CURVES", item, n, nth("CURVE", c), sec.name(), f, line); !more.empty())
        return more;
    if (rec == 1 && c > 1 && f.kind == fio::ReadFault::Kind::kBadInteger && reads_as_point(line))
      return rd::count_slip(points_of(c - 1), "ITS NUMBER OF POINTS", np(c - 1)) + ": LINE " + std::to_string(f.line) +
             ", WHERE " + nth("CURVE", c) + " BEGINS, READS AS " + point;
    return "";
  });
  if (!sec.read_count(item, n, kMaxUserCurves)) return;
  for (c = 1; c <= n; ++c) {
    const std::string cv = nth("CURVE", c);
    rec = 1;
    if (!read_numbered(sec, cv, number(c), np(c), "NUMBER OF POINTS", kMaxUserCurvePoints)) return;
    rec = 2;
    for (int32_t p = 1; p <= np(c); ++p) {
      const std::string pt = cv + " " + nth("POINT", p);
      if (!sec.record(pt, [&](fio::ListRead& r) { r(v(c, p))(w(c, p)); })) return;
      if ((v(c, p) > 0.0 && w(c, p) < 0.0) || (v(c, p) < 0.0 && w(c, p) > 0.0))
        return (void)sec.fail(pt + ": " + load + " = " + as_typed(v(c, p)) + " (ITEM 1) AT " + movement + " = " +
                              as_typed(w(c, p)) + " (ITEM 2) IS OF THE OPPOSITE SIGN: SOIL RESISTS A MOVEMENT WITH A " +
                              load + " OF ITS OWN SIGN, OR 0");
    }
  }
  if (n > 0)
    rd::on_fewer_than_written(points_of(n), "ITS NUMBER OF POINTS", np(n), "POINT", point,
                              [](std::string_view head, std::string_view) { return reads_as_point(head); });
  // A curve written past the count: the next header line reads its number
  // and point count, and the next section's first record its first point
  // (a point typed as two integers leaves no such fault).
  rd::on_fewer_than_written("CURVES", std::string(item), n, "CURVE",
                            "THE START OF A CURVE (ITS NUMBER AND ITS NUMBER OF POINTS)",
                            [](std::string_view head, std::string_view after) {
                              return rd::integers_only(head) == 2 && rd::integers_only(after, true) == 2;
                            });
}

// Where the reading of a section of sets of curves stands (user p-y, user
// moment-curvature and the two family sections: per set its number and
// curve count, per curve one value or more, a point count and the points;
// a family set in space is followed by a second block of the same form,
// for its second axis), and the hint of a fault there:
// - a set, a curve or a point more than counted meets the next header, or
//   the end of the file;
// - a point count that slips shifts the next curve by a line, its first
//   value (one point too few) or its point count (one too many) reading a
//   point; one point too few leaves a point where the next block begins;
// - a curve count one too small leaves a curve whose first value (one
//   real) is read where the next block begins; told apart from a point
//   count one too large, which reads that block's first record as a point,
//   by the last point read (a point, not two integers);
// - after the section, the next header holding a point, a set's first
//   record (with a curve's first value after it) or a curve's first value.
struct CurveSetSlips {
  CurveSetSlips(const char* nsets_, const char* first_, const char* count_, std::string point_)
      : nsets(nsets_), first(first_), count(count_), point(std::move(point_)) {}
  const char* nsets;          // the count of sets, by name
  int32_t nset = 0;           // and value, once read
  const char* first;          // a curve's first record ("DISTANCE")
  const char* count;          // its point-count record
  std::string point;          // what a point is ("A POINT (Y, P)")
  int32_t s = 0;              // the set being read
  bool set_start = false;     // the block being read begins set s (is not its second axis)
  std::string set;            // that block ("SET 2", "SET 2 SECOND AXIS"), and
  int32_t ncurves = 0;        // its curve count, once read
  std::string last_set;       // the block read before it ("" for none), and
  int32_t nlast_set = 0;      // its curve count
  bool last_point = false;    // the last point read was written as one
  int32_t rec = 0;            // the record: 0 a block's first, 1 a curve's value or point count, 2 a point
  std::string cv, last;       // the curve being read; the one read before it ("" for none)
  int32_t np = 0, nlast = 0;  // their point counts
  int64_t first_at = 0;       // the line of cv's first value when that line holds a point

  std::string hint(const InputSection& sec, const fio::ReadFault& f, std::string_view line) const {
    if (rec == 2) return rd::more_than_written("POINTS OF " + cv, "ITS NUMBER OF POINTS", np, cv, sec.name(), f, line);
    if (rec == 0) return block_hint(sec, f, line);
    const std::string more =
        rd::more_than_written("CURVES OF " + set, "ITS NUMBER OF CURVES", ncurves, cv, sec.name(), f, line);
    if (!more.empty() || last.empty() || f.kind != fio::ReadFault::Kind::kBadInteger) return more;
    const std::string slip = rd::count_slip("POINTS OF " + last, "ITS NUMBER OF POINTS", nlast) + ": LINE ";
    if (first_at > 0)
      return slip + std::to_string(first_at) + ", WHERE THE " + first + " OF " + cv + " BELONGS, READS AS " + point;
    if (reads_as_point(line))
      return slip + std::to_string(f.line) + ", WHERE THE " + count + " OF " + cv + " BELONGS, READS AS " + point;
    return "";
  }
  // The hint of a fault on a block's first record (its number and curve count).
  std::string block_hint(const InputSection& sec, const fio::ReadFault& f, std::string_view line) const {
    if (set_start)
      if (std::string more = rd::more_than_written("SETS", nsets, nset, set, sec.name(), f, line); !more.empty())
        return more;
    if (nlast_set == 0 || f.kind != fio::ReadFault::Kind::kBadInteger) return "";
    const std::string where = ": LINE " + std::to_string(f.line) + ", WHERE " + set + " BEGINS, READS AS ";
    if (reads_as_point(line))
      return rd::count_slip("POINTS OF " + last, "ITS NUMBER OF POINTS", nlast) + where + point;
    if (last_point && rd::one_real(line))
      return rd::count_slip("CURVES OF " + last_set, "ITS NUMBER OF CURVES", nlast_set) + where + "THE " + first +
             " OF A CURVE (ONE REAL)";
    return "";
  }
  // A block begun (set number i, its name), its curve count read.
  void block(int32_t i, std::string name, bool starts_set) {
    if (!set.empty()) {
      last_set = set;
      nlast_set = ncurves;
    }
    s = i;
    set = std::move(name);
    set_start = starts_set;
    ncurves = 0;
    rec = 0;
  }
  void curves(int32_t n) { ncurves = n; }
  // A curve begun, its first value read (from line, the last line read),
  // its points counted and read, one by one.
  void begin(const std::string& curve) {
    cv = curve;
    np = 0;
    rec = 1;
    first_at = 0;
  }
  void first_read(std::string_view line) { first_at = reads_as_point(line) ? fio::records_read(kUnitInput) : 0; }
  void points(int32_t n) {
    np = n;
    rec = 2;
  }
  void point_read(std::string_view line) { last_point = reads_as_point(line); }
  void done() {
    rec = 0;
    last = cv;
    nlast = np;
  }
  // After the section: the next header holding one more point of the last
  // curve, the first record of one more set (the line after it the first
  // value of its first curve: a point typed as two integers is no set), or
  // the first value of one more curve of the last block.
  void leave() const {
    if (!last.empty())
      rd::on_fewer_than_written("POINTS OF " + last, "ITS NUMBER OF POINTS", nlast, "POINT", point,
                                [](std::string_view head, std::string_view) { return reads_as_point(head); });
    rd::on_fewer_than_written("SETS", nsets, nset, "SET", "THE START OF A SET (ITS NUMBER AND ITS NUMBER OF CURVES)",
                              [](std::string_view head, std::string_view after) {
                                return rd::integers_only(head) == 2 && rd::integers_only(after, true) == 1;
                              });
    if (!set.empty())
      rd::on_fewer_than_written("CURVES OF " + set, "ITS NUMBER OF CURVES", ncurves, "CURVE",
                                std::string("THE ") + first + " OF A CURVE (ONE REAL)",
                                [](std::string_view head, std::string_view) { return rd::one_real(head); });
  }
};

// The tables of one block of a moment-curvature family (one axis).
struct FamilyBlock {
  Array<int32_t, 1>& number;
  Array<int32_t, 2>& np;  // (s, 0) curves, (s, k) points
  Array<double, 2>& axl;
  Array<double, 2>& vb;
  Array<double, 3>& m;
  Array<double, 3>& k;
  Array<int32_t, 3>* ix;  // family 2 only
  bool ordered;           // family 1: curves and points feed the stiffness lookup
};

// The curves of set s: per curve the first and second value, the extra
// value (KNSYM = 1), family 2 its point indices, the point count and the
// points; sl follows the reading.
bool read_family_set(InputSection& sec, const std::string& set, int32_t s, FamilyBlock& b, CurveSetSlips& sl) {
  if (!read_numbered(sec, set, b.number(s), b.np(s, 0), "NUMBER OF CURVES", kMaxMphiCurves)) return false;
  sl.curves(b.np(s, 0));
  for (int32_t k = 1; k <= b.np(s, 0); ++k) {
    const std::string cv = set + " " + nth("CURVE", k);
    sl.begin(cv);
    if (!sec.record(cv + " AXIAL LOAD",
                    [&](fio::ListRead& r) {
                      r(b.axl(s, k));
                      sl.first_read(r.line());
                    }) ||
        !sec.record(cv + " SECOND VALUE", [&](fio::ListRead& r) { r(b.vb(s, k)); }))
      return false;
    if (KNSYM == 1 && !sec.record(cv + " EXTRA VALUE", [&](fio::ListRead& r) { r(b.m(s, k, 0)); }))
      return false;
    if (b.ix != nullptr) {
      Array<int32_t, 3>& ix = *b.ix;
      if (!sec.record(cv + " FIRST INDEX", [&](fio::ListRead& r) { r(ix(s, k, 1)); })) return false;
      if (KNSYM == 1 && !sec.record(cv + " SECOND INDEX", [&](fio::ListRead& r) { r(ix(s, k, 2)); }))
        return false;
    }
    int32_t unused = 0, np = 0;
    if (!sec.record(cv + " POINT COUNT", [&](fio::ListRead& r) { r(unused)(np); }) ||
        !sec.count(cv + ": NUMBER OF POINTS", np, kMaxMphiPoints))
      return false;
    b.np(s, k) = np;
    sl.points(np);
    for (int32_t p = 1; p <= np; ++p)
      if (!sec.record(cv + " " + nth("POINT", p), [&](fio::ListRead& r) {
            r(b.m(s, k, p))(b.k(s, k, p));
            sl.point_read(r.line());
          }))
        return false;
    sl.done();
    if (b.ordered && !ascending_mphi_curve(
                         sec, cv, k, np, [&](int32_t j) { return b.axl(s, j); },
                         [&](int32_t p) { return b.k(s, k, p); }))
      return false;
  }
  return true;
}

// One family: its sets, each followed in three dimensions by its
// second-axis block. Set s belongs to cross section s.
bool read_family(int32_t& ISTAT, std::string_view name, int32_t& nsets, FamilyBlock b1, FamilyBlock b2) {
  InputSection sec(ISTAT, name);
  if (!sec.header()) return false;
  CurveSetSlips sl("THE NUMBER OF SETS", "AXIAL LOAD", "POINT COUNT", "A POINT (M, PHI)");
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) { return sl.hint(sec, f, line); });
  int32_t n = 0;
  if (!sec.record("NUMBER OF SETS", [&](fio::ListRead& r) { r(n); }) ||
      !sec.count("NUMBER OF SETS", n, kMaxFamilySets) ||
      !sec.ref("NUMBER OF SETS (ONE PER CROSS SECTION)", n, 0, NCROSS))
    return false;
  nsets = n;
  sl.nset = n;
  for (int32_t s = 1; s <= nsets; ++s) {
    sl.block(s, nth("SET", s), true);
    if (!read_family_set(sec, nth("SET", s), s, b1, sl)) return false;
    if (NDIMEN != 3) continue;
    sl.block(s, nth("SET", s) + " SECOND AXIS", false);
    if (!read_family_set(sec, nth("SET", s) + " SECOND AXIS", s, b2, sl)) return false;
  }
  sl.leave();
  return true;
}

// A family-2 curve gives the bilinear form of the family-1 curve of the same
// set and number, through its point indices; that is used for a nonlinear
// section (not user-defined EI) whose bilinear switch is on. An index names
// the curve's yield point: the bilinear form runs from the origin to it and
// on at its moment to the curve's last point, so a point of moment 0 (the
// curve's origin) leaves the section no bending stiffness at all.
bool check_family2(int32_t& ISTAT) {
  InputSection sec(ISTAT, "MOMENT-CURVATURE FAMILY 2");
  for (int32_t s = 1; s <= NMC1; ++s) {
    if (!(XSTYP(s, 4) == 1 && XSINT(s, 1) != 10 && XSINT(s, 36) == 1)) continue;
    const std::string_view name = trim_right(XSNAME(s, 1).view());
    const std::string set = nth("SET", s) + " (" + nth("CROSS SECTION", s) +
                            (name.empty() ? "" : " '" + std::string(name) + "'") + ")";
    if (!sec.ref(set + ": FAMILY-2 SET", s, 1, NMC2)) return false;
    const int32_t naxes = NDIMEN == 3 ? 2 : 1;
    for (int32_t a = 1; a <= naxes; ++a) {
      const Array<int32_t, 2>& np1 = a == 1 ? MC1NP : MC1NP2;
      const Array<int32_t, 2>& np2 = a == 1 ? MC2NP : MC2NP2;
      const Array<int32_t, 3>& ix = a == 1 ? MC2IX : MC2IX2;
      const std::string st = a == 1 ? set : set + " SECOND AXIS";
      if (!sec.ref(st + ": NUMBER OF CURVES (FAMILY 1 HAS " + std::to_string(np1(s, 0)) + ")", np2(s, 0),
                   np1(s, 0), kMaxMphiCurves))
        return false;
      const Array<double, 3>& m2 = a == 1 ? MC2M : MC2M2;
      for (int32_t k = 1; k <= np1(s, 0); ++k) {
        const std::string cv = st + " " + nth("CURVE", k);
        for (int32_t j = 1; j <= (KNSYM == 1 ? 2 : 1); ++j) {
          const std::string item = cv + (j == 1 ? ": FIRST INDEX" : ": SECOND INDEX");
          if (!sec.ref(item, ix(s, k, j), 1, np2(s, k))) return false;
          if (m2(s, k, ix(s, k, j)) == 0.0)
            return sec.fail(item + " = " + std::to_string(ix(s, k, j)) + " NAMES " + nth("POINT", ix(s, k, j)) +
                            ", OF MOMENT 0: THE INDEX NAMES THE YIELD POINT, THROUGH WHICH THE BILINEAR FORM IS "
                            "READ (A POINT OF MOMENT 0 LEAVES THE SECTION NO BENDING STIFFNESS)");
        }
      }
    }
  }
  return true;
}

// The user p-y curves interpolate between two points of a curve and two
// curves of a set: curve k needs two points at least, deflections rising
// strictly, and a distance below that of curve k-1. A node reads its curves
// at the size of its deflection, and the soil resists it: a reaction below
// 0 would push the pile on along its movement (a wharf on curves typed with
// the wrong sign moves half as far as on the right ones, unconservative and
// silent). A reaction of 0 is a gap, which is sound.
bool user_py_curve_usable(InputSection& sec, const std::string& cv, int32_t s, int32_t k) {
  const int32_t np = NPYUP(s, k);
  if (np < 2)
    return sec.fail(cv + ": NUMBER OF POINTS = " + std::to_string(np) + ", AT LEAST 2 ARE NEEDED");
  for (int32_t p = 1; p <= np; ++p)
    if (PYUP(s, k, p) < 0.0)
      return sec.fail(cv + " " + nth("POINT", p) + ": SOIL REACTION P = " + as_typed(PYUP(s, k, p)) +
                      " (ITEM 2) AT DEFLECTION Y = " + as_typed(PYUY(s, k, p)) +
                      " (ITEM 1) IS NEGATIVE: THE SOIL RESISTS A DEFLECTION OF EITHER SIGN WITH A REACTION ABOVE 0, "
                      "OR 0 (A GAP)");
  for (int32_t p = 2; p <= np; ++p)
    if (!(PYUY(s, k, p) > PYUY(s, k, p - 1)))
      return sec.fail(cv + " " + nth("POINT", p) + ": DEFLECTION NOT GREATER THAN THAT OF " + nth("POINT", p - 1));
  if (k > 1 && !(PYUX(s, k) > PYUX(s, k - 1)))
    return sec.fail(cv + ": DISTANCE NOT GREATER THAN THAT OF " + nth("CURVE", k - 1));
  return true;
}

}  // namespace

// Generated p-y curves to print: per curve its pile group and depth, its
// deflection count and, when there are any, one record of deflections.
void read_py_print_list(int32_t& ISTAT) {
  InputSection sec(ISTAT, "P-Y CURVES TO PRINT");
  if (!sec.header()) return;
  // A curve more than counted meets the next header with its first record.
  int32_t at = 0;  // the curve whose first record is being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    return at > 0 ? rd::more_than_written("CURVES", "NPYPRT", NPYPRT, nth("CURVE", at), sec.name(), f, line) : "";
  });
  if (!sec.read_count("NPYPRT", NPYPRT, kMaxPyPrint)) return;
  for (int32_t i = 1; i <= NPYPRT; ++i) {
    const std::string cv = nth("CURVE", i);
    int32_t g = PYCGRP(i), ny = 0;
    at = i;
    if (!sec.record(cv + " PILE GROUP AND DEPTH", [&](fio::ListRead& r) { r(g)(PYCPRT(i, 0)); }))
      return;
    at = 0;
    if (!sec.ref(cv + ": PILE GROUP", g, 1, pile_groups())) return;
    PYCGRP(i) = g;
    if (!sec.record(cv + " NUMBER OF DEFLECTIONS", [&](fio::ListRead& r) { r(ny); }) ||
        !sec.count(cv + ": NUMBER OF DEFLECTIONS", ny, kMaxPyPrintDefl))
      return;
    PYCNY(i) = ny;
    if (ny > 0 && !sec.record(cv + " DEFLECTIONS", [&](fio::ListRead& r) {
          for (int32_t k = 1; k <= ny; ++k) r(PYCPRT(i, k));
        }))
      return;
  }
  // A curve written past the count: the next header line reads its first
  // record, a pile group (a plain integer) and a depth.
  rd::on_fewer_than_written("CURVES", "NPYPRT", NPYPRT, "CURVE", "THE START OF A CURVE (A PILE GROUP AND A DEPTH)",
                            [](std::string_view head, std::string_view) {
                              if (rd::integers_only(head, true) != 2) return false;
                              const std::string text = std::string(head) + "\n";
                              int32_t group = 0;
                              fio::ListRead r(text);
                              r(group);
                              return r.ok();
                            });
}

// User p-y sets: per set its curves, per curve its distance from the
// origin, its point count and its (y, p) points.
void read_user_py_sets(int32_t& ISTAT) {
  InputSection sec(ISTAT, "USER P-Y CURVES");
  if (!sec.header()) return;
  CurveSetSlips sl("NPYUSR", "DISTANCE", "NUMBER OF POINTS", "A POINT (Y, P)");
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) { return sl.hint(sec, f, line); });
  if (!sec.read_count("NPYUSR", NPYUSR, kMaxPySets)) return;
  sl.nset = NPYUSR;
  for (int32_t s = 1; s <= NPYUSR; ++s) {
    const std::string set = nth("SET", s);
    sl.block(s, set, true);
    if (!read_numbered(sec, set, KPYUS(s), NPYUC(s), "NUMBER OF CURVES", kMaxPyCurves)) return;
    sl.curves(NPYUC(s));
    for (int32_t k = 1; k <= NPYUC(s); ++k) {
      const std::string cv = set + " " + nth("CURVE", k);
      int32_t np = 0;
      sl.begin(cv);
      if (!sec.record(cv + " DISTANCE", [&](fio::ListRead& r) {
            r(PYUX(s, k));
            sl.first_read(r.line());
          }) ||
          !sec.record(cv + " NUMBER OF POINTS", [&](fio::ListRead& r) { r(np); }) ||
          !sec.count(cv + ": NUMBER OF POINTS", np, kMaxPyPoints))
        return;
      NPYUP(s, k) = np;
      sl.points(np);
      for (int32_t p = 1; p <= np; ++p)
        if (!sec.record(cv + " " + nth("POINT", p), [&](fio::ListRead& r) {
              r(PYUY(s, k, p))(PYUP(s, k, p));
              sl.point_read(r.line());
            }))
          return;
      sl.done();
      if (!user_py_curve_usable(sec, cv, s, k)) return;
    }
    // Depths are interpolated between two curves at least.
    if (NPYUC(s) < 2)
      return (void)sec.fail(set + ": NUMBER OF CURVES = " + std::to_string(NPYUC(s)) + ", AT LEAST 2 ARE NEEDED");
  }
  sl.leave();
}

void read_axial_curve_groups(int32_t& ISTAT) {
  read_group_list(ISTAT, "AXIAL CURVE PILE GROUPS", "NAXCRV", NAXCRV, KGLST1);
}

void read_torsion_curve_groups(int32_t& ISTAT) {
  read_group_list(ISTAT, "TORSION CURVE PILE GROUPS", "NTQCRV", NTQCRV, KGLST2);
}

void read_user_axial_curves(int32_t& ISTAT) {
  read_user_curves(ISTAT, "USER AXIAL CURVES", "NAXUSR", NAXUSR, KAXUS, NAXUP, AXCRV, AXCRVD, "LOAD", "DISPLACEMENT");
}

void read_user_torque_curves(int32_t& ISTAT) {
  read_user_curves(ISTAT, "USER TORQUE CURVES", "NTQUSR", NTQUSR, KTQUS, NTQUP, TQCRV, TQCRVR, "TORQUE", "ROTATION");
}

// User moment-curvature sets: per curve its axial load, a record of two
// integers whose second is the point count, then the (M, phi) points.
void read_user_mphi_sets(int32_t& ISTAT) {
  InputSection sec(ISTAT, "USER MOMENT-CURVATURE SETS");
  if (!sec.header()) return;
  CurveSetSlips sl("NMPSET", "AXIAL LOAD", "POINT COUNT", "A POINT (M, PHI)");
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) { return sl.hint(sec, f, line); });
  if (!sec.read_count("NMPSET", NMPSET, kMaxMphiSets)) return;
  sl.nset = NMPSET;
  for (int32_t s = 1; s <= NMPSET; ++s) {
    const std::string set = nth("SET", s);
    sl.block(s, set, true);
    if (!read_numbered(sec, set, KMPUS(s), NMPUC(s), "NUMBER OF CURVES", kMaxMphiCurves)) return;
    sl.curves(NMPUC(s));
    for (int32_t k = 1; k <= NMPUC(s); ++k) {
      const std::string cv = set + " " + nth("CURVE", k);
      int32_t unused = 0, np = 0;
      sl.begin(cv);
      if (!sec.record(cv + " AXIAL LOAD", [&](fio::ListRead& r) {
            r(MPUAXL(s, k));
            sl.first_read(r.line());
          }) ||
          !sec.record(cv + " POINT COUNT", [&](fio::ListRead& r) { r(unused)(np); }) ||
          !sec.count(cv + ": NUMBER OF POINTS", np, kMaxMphiPoints))
        return;
      NMPUP(s, k) = np;
      sl.points(np);
      for (int32_t p = 1; p <= np; ++p)
        if (!sec.record(cv + " " + nth("POINT", p), [&](fio::ListRead& r) {
              r(MPUM(s, k, p))(MPUK(s, k, p));
              sl.point_read(r.line());
            }))
          return;
      sl.done();
      if (!ascending_mphi_curve(
              sec, cv, k, np, [&](int32_t j) { return MPUAXL(s, j); }, [&](int32_t p) { return MPUK(s, k, p); }))
        return;
    }
  }
  sl.leave();
}

// Family 1 and then family 2, each with its own header.
void read_mphi_families(int32_t& ISTAT) {
  if (!read_family(ISTAT, "MOMENT-CURVATURE FAMILY 1", NMC1,
                   {KMC1S, MC1NP, MC1AXL, MC1VB, MC1M, MC1K, nullptr, true},
                   {KMC1S2, MC1NP2, MC1AX2, MC1VB2, MC1M2, MC1K2, nullptr, true}))
    return;
  if (!read_family(ISTAT, "MOMENT-CURVATURE FAMILY 2", NMC2,
                   {KMC2S, MC2NP, MC2AXL, MC2VB, MC2M, MC2K, &MC2IX, false},
                   {KMC2S2, MC2NP2, MC2AX2, MC2VB2, MC2M2, MC2K2, &MC2IX2, false}))
    return;
  check_family2(ISTAT);
}

void read_reduction_factors(int32_t& ISTAT) {
  InputSection sec(ISTAT, "REDUCTION FACTORS");
  if (!sec.header()) return;
  // A point count that slips makes the next set's record read a point, or
  // the last set's points meet the next header.
  const std::string point = "A POINT (DEPTH, P FACTOR, Y FACTOR)";
  int32_t s = 0, rec = 0;  // the set and its record being read: 1 number and count, 2 a point
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    if (rec == 2)
      return rd::more_than_written("POINTS OF " + nth("SET", s), "ITS NUMBER OF POINTS", RFLNP(s), nth("SET", s), sec.name(),
                                   f, line);
    if (rec == 1)
      if (std::string more = rd::more_than_written("SETS", "NRFLS", NRFLS, nth("SET", s), sec.name(), f, line);
          !more.empty())
        return more;
    if (rec == 1 && s > 1 && f.kind == fio::ReadFault::Kind::kBadInteger && rd::reads_as_values(line, 3))
      return rd::count_slip("POINTS OF " + nth("SET", s - 1), "ITS NUMBER OF POINTS", RFLNP(s - 1)) + ": LINE " +
             std::to_string(f.line) + ", WHERE " + nth("SET", s) + " BEGINS, READS AS " + point;
    return "";
  });
  if (!sec.read_count("NRFLS", NRFLS, kMaxRfSets)) return;
  for (s = 1; s <= NRFLS; ++s) {
    const std::string set = nth("SET", s);
    rec = 1;
    if (!read_numbered(sec, set, KRFLS(s), RFLNP(s), "NUMBER OF POINTS", kMaxRfPoints)) return;
    rec = 2;
    for (int32_t p = 1; p <= RFLNP(s); ++p)
      if (!sec.record(set + " " + nth("POINT", p),
                  [&](fio::ListRead& r) { r(RFLZ(s, p))(RFLPF(s, p))(RFLYF(s, p)); }))
        return;
  }
  if (NRFLS > 0)
    rd::on_fewer_than_written("POINTS OF " + nth("SET", NRFLS), "ITS NUMBER OF POINTS", RFLNP(NRFLS), "POINT", point,
                              [](std::string_view head, std::string_view) { return rd::reads_as_values(head, 3); });
}

// Soil-movement profile; the movements as read are also the starting
// values of the two working pairs the analysis scales per case.
void read_soil_movement_profile(int32_t& ISTAT) {
  InputSection sec(ISTAT, "SOIL-MOVEMENT PROFILE");
  if (!sec.header()) return;
  // A point more than counted meets the next header.
  int32_t at = 0;  // the point being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    return at > 0 ? rd::more_than_written("POINTS", "NSMPT", NSMPT, nth("POINT", at), sec.name(), f, line) : "";
  });
  if (!sec.read_count("NSMPT", NSMPT, kMaxSmPoints)) return;
  for (at = 1; at <= NSMPT; ++at) {
    const int32_t p = at;
    if (!sec.record(nth("POINT", p), [&](fio::ListRead& r) { r(SMPROF(p))(SMPRP1(p))(SMPRP2(p)); })) return;
  }
  for (int32_t p = 1; p <= NSMPT; ++p) {
    SMPRSC(p, 1) = SMPRIN(p, 1) = SMPRP1(p);
    SMPRSC(p, 2) = SMPRIN(p, 2) = SMPRP2(p);
  }
  // A point written past the count: the next header line reads it (the
  // plot selection's own first record is three plain integers).
  rd::on_fewer_than_written("POINTS", "NSMPT", NSMPT, "POINT", "A POINT (DEPTH, MOVEMENT Y, MOVEMENT Z)",
                            [](std::string_view head, std::string_view) { return rd::reads_as_values(head, 3); });
}

// Plot selection: intervals and list switches; the deflection list of the
// plotted p-y curves and a second list that is consumed and kept apart.
void read_plot_selection(int32_t& ISTAT) {
  InputSection sec(ISTAT, "PLOT SELECTION");
  if (!sec.header()) return;
  int32_t nint = NPLCRV;
  if (!sec.record("INTERVALS AND LISTS", [&](fio::ListRead& r) { r(nint)(NPLDEP(1))(NPLDEP(2)); }) ||
      !sec.amount("NPLCRV", nint, INT32_MAX))
    return;
  // The plotted profile divides each pile into NPLCRV segments.
  if (nint == 0) return (void)sec.fail("NPLCRV = 0: AT LEAST ONE INTERVAL IS NEEDED");
  NPLCRV = nint;
  // The two lists are of one value a record, each after its count: a
  // value more than counted in the first reads the second's count, and
  // that count a value (one real), as it does when the first count is one
  // too small; a value more than counted in the last list meets the end
  // of the file. (A value of the last list written past its count is
  // never read.)
  int32_t list = 0, at = 0;  // the list and its value being read (0: its count)
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    const std::string deflections = "DEFLECTIONS";
    if (list == 1 && at > 0)
      return rd::more_than_written(deflections, "NPLDEP(3)", NPLDEP(3), nth("DEFLECTION", at), sec.name(), f, line);
    if (list == 2 && at > 0)
      return rd::more_than_written("VALUES OF THE SECOND LIST", "THE SECOND LIST COUNT", NPYYL2,
                                   nth("SECOND LIST VALUE", at), sec.name(), f, line);
    if (list == 2 && NPLDEP(1) == 1 && f.kind == fio::ReadFault::Kind::kBadInteger && rd::one_real(line))
      return rd::count_slip(deflections, "NPLDEP(3)", NPLDEP(3)) + ": LINE " + std::to_string(f.line) +
             ", WHERE THE SECOND LIST COUNT BELONGS, READS AS A LIST VALUE (ONE REAL)";
    return "";
  });
  if (NPLDEP(1) == 1) {
    list = 1;
    if (!sec.read_count("NPLDEP(3)", NPLDEP(3), kMaxPlotDefl)) return;
    for (at = 1; at <= NPLDEP(3); ++at) {
      const int32_t k = at;
      if (!sec.record(nth("DEFLECTION", k), [&](fio::ListRead& r) { r(PYYLST(k)); })) return;
    }
  }
  if (NPLDEP(2) == 1) {
    list = 2;
    at = 0;
    if (!sec.read_count("SECOND LIST COUNT", NPYYL2, kMaxPlotDefl)) return;
    for (at = 1; at <= NPYYL2; ++at) {
      const int32_t k = at;
      if (!sec.record(nth("SECOND LIST VALUE", k), [&](fio::ListRead& r) { r(PYYLS2(k)); })) return;
    }
  }
}

}  // namespace torva
