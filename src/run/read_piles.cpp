// Pile sections of the input data file: pile groups, pile properties with
// their sections, cross sections and soil layers; and the cross-check of the
// references that point forward in the file (check_pile_references).
// Every count is checked against its table's capacity before anything that
// depends on it is stored; a bad record or count ends the run with status 37.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "fio/format.h"
#include "fio/listread.h"
#include "run/input_section.h"
#include "run/read_records.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

using rd::as_typed;
using rd::nth;

// Columns lo..hi of row i of a two-dimensional table, in order.
template <class T>
void cols(fio::ListRead& r, Array<T, 2>& t, int32_t i, int32_t lo, int32_t hi) {
  for (int32_t c = lo; c <= hi; ++c) r(t(i, c));
}

// A head connection other than pinned (1) or fixed (2) is a rotational
// spring; a negative one is not physical and can cancel the head's own
// bending stiffness in the lateral solution.
bool spring_head(InputSection& sec, const std::string& what, int32_t kcon, double spring) {
  if (kcon == 1 || kcon == 2 || spring >= 0.0) return true;
  return sec.fail(what + " IS NEGATIVE: A SPRING HEAD NEEDS ONE OF 0 OR MORE");
}

}  // namespace

// Pile groups: three records per group, of the form of the analysis
// dimension; no record after the header for any other dimension.
void read_pile_groups(int32_t& ISTAT) {
  InputSection sec(ISTAT, "PILE GROUPS");
  if (!sec.header()) return;
  const bool d3 = NDIMEN == 3;
  // The records of a group differ by the analysis dimension: a file of the
  // other dimension fails in its first group, read in space (the seven
  // integers of a group in the plane, then a real read as the eighth), or,
  // read in the plane, leaves three integers over on the first line (the
  // ten of a group in space) and numbers on every later one, and fails
  // sections later. Once a group has read whole, the file is of this
  // dimension and a later fault is a fault of its own.
  const std::string ndimen = "IS NDIMEN = " + std::to_string(NDIMEN) +
                             " (OPTIONS, ITEM 2) RIGHT? A PILE GROUP IS THREE RECORDS: 10 INTEGERS, 7 AND 7 REALS "
                             "IN THREE DIMENSIONS; 7 INTEGERS, 5 AND 4 REALS IN TWO";
  const int32_t nints = d3 ? 10 : 7;
  int32_t& ngroups = d3 ? NPIL3D : NPIL2D;
  const char* count = d3 ? "NPIL3D" : "NPIL2D";
  int32_t p = 0, rec = 0;  // the group and its record being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    if (rec != 1) return "";
    const std::string more = rd::more_than_written("PILE GROUPS", count, ngroups, nth("PILE GROUP", p), sec.name(), f, line);
    if (!more.empty()) return more;
    if (d3 && p == 1 && f.kind == fio::ReadFault::Kind::kBadInteger && f.item == 8 &&
        rd::integers_only(line, true) == 5)
      return ndimen;
    return "";
  });
  if (NDIMEN != 2 && NDIMEN != 3) return;
  if (!sec.read_count(count, ngroups, kMaxPileGroups)) return;
  for (p = 1; p <= ngroups; ++p) {
    const std::string g = nth("PILE GROUP", p);
    if (!d3 && p == 1)
      sec.on_leftover([&ndimen](std::string_view rest) { return rd::integers_only(rest) == 3 ? ndimen : ""; });
    rec = 1;
    const bool integers = d3 ? sec.record(g + " INTEGERS", [&](fio::ListRead& r) { cols(r, KPGR3D, p, 1, 10); })
                             : sec.record(g + " INTEGERS", [&](fio::ListRead& r) { cols(r, KPGR2D, p, 1, 7); });
    sec.on_leftover(nullptr);
    rec = 2;
    if (!integers) return;
    if (d3) {
      if (!sec.record(g + " REALS 1-7", [&](fio::ListRead& r) { cols(r, XPGR3D, p, 1, 7); }) ||
          !sec.record(g + " REALS 8-14", [&](fio::ListRead& r) { cols(r, XPGR3D, p, 8, 14); }) ||
          !spring_head(sec, g + ": ROTATIONAL SPRING Y", KPGR3D(p, 1), XPGR3D(p, 1)) ||
          !spring_head(sec, g + ": ROTATIONAL SPRING Z", KPGR3D(p, 2), XPGR3D(p, 2)))
        return;
    } else {
      if (!sec.record(g + " REALS 1-5", [&](fio::ListRead& r) { cols(r, XPGR2D, p, 1, 5); }) ||
          !sec.record(g + " REALS 6-9", [&](fio::ListRead& r) { cols(r, XPGR2D, p, 6, 9); }) ||
          !spring_head(sec, g + ": ROTATIONAL SPRING", KPGR2D(p, 1), XPGR2D(p, 1)))
        return;
    }
  }
  // Groups written past the count: the properties' header line reads the
  // first record of the next one.
  rd::on_fewer_than_written("PILE GROUPS", count, ngroups, "GROUP",
                            "THE START OF A PILE GROUP (" + std::to_string(nints) + " INTEGERS)",
                            [nints](std::string_view head, std::string_view) { return rd::integers_only(head) == nints; });
}

// Pile properties: per property its section count (at least one section),
// its increments, length and type, then one record per section.
void read_pile_properties(int32_t& ISTAT) {
  InputSection sec(ISTAT, "PILE PROPERTIES");
  if (!sec.header()) return;
  int32_t p = 0, rec = 0;  // the property and its record being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    return rec == 1 ? rd::more_than_written("PILE PROPERTIES", "NPPROP", NPPROP, nth("PROPERTY", p), sec.name(), f, line)
                    : "";
  });
  if (!sec.read_count("NPPROP", NPPROP, kMaxPileProps)) return;
  for (p = 1; p <= NPPROP; ++p) {
    const std::string prop = nth("PROPERTY", p);
    int32_t number = KPPINP(p, 1), nsec = KPPINP(p, 2);
    rec = 1;
    if (!sec.record(prop, [&](fio::ListRead& r) { r(number)(nsec); })) return;
    rec = 2;
    // A property without sections leaves its piles without stiffness.
    if (nsec <= 0)
      return (void)sec.fail(prop + ": NUMBER OF SECTIONS = " + std::to_string(nsec) +
                            ": A PROPERTY NEEDS A SECTION");
    if (!sec.count(prop + ": NUMBER OF SECTIONS", nsec, kMaxPropSections)) return;
    KPPINP(p, 1) = number;
    KPPINP(p, 2) = nsec;
    int32_t ninc = KPPINP(p, 3);
    if (!sec.record(prop + " INCREMENTS, LENGTH, TYPE",
                [&](fio::ListRead& r) { r(ninc)(PPLINP(p))(KPPINP(p, 4)); }))
      return;
    // The node tables hold the increments of one pile; none gives no node spacing.
    if (!sec.amount(prop + ": NUMBER OF INCREMENTS", ninc, kMaxIncrements)) return;
    if (ninc == 0) return (void)sec.fail(prop + ": NUMBER OF INCREMENTS = 0: AT LEAST ONE IS NEEDED");
    KPPINP(p, 3) = ninc;
    PPINP(p, 0, 1) = 0.0;
    for (int32_t j = 1; j <= nsec; ++j)
      if (!sec.record(prop + " " + nth("SECTION", j),
                  [&](fio::ListRead& r) { r(PPINP(p, j, 1))(PPINP(p, j, 2))(KPPSEC(p, j)); }))
        return;
  }
  // Properties written past the count: the cross sections' header line
  // reads the first record of the next one.
  rd::on_fewer_than_written("PILE PROPERTIES", "NPPROP", NPPROP, "PROPERTY",
                            "THE START OF A PROPERTY (ITS NUMBER AND ITS NUMBER OF SECTIONS)",
                            [](std::string_view head, std::string_view) { return rd::integers_only(head) == 2; });
}

namespace {

// Records 3.1 to 3.5 of an elastic cross section.
bool read_elastic_section(InputSection& sec, int32_t i, const std::string& xs) {
  if (!sec.record(xs + " DIMENSIONS", [&](fio::ListRead& r) { cols(r, XSPROP, i, 1, 8); }) ||
      !sec.record(xs + " PROPERTIES", [&](fio::ListRead& r) {
        cols(r, XSPROP, i, 9, 18);
        r(XSPROP(i, 38))(XSTYP(i, 10))(XSPROP(i, 40))(XSPROP(i, 42))(XSTYP(i, 3));
      }))
    return false;
  if (XSTYP(i, 3) > 0) {
    if (!sec.record(xs + " BOTTOM DIMENSIONS", [&](fio::ListRead& r) { cols(r, XSPROP, i, 19, 26); }) ||
        !sec.record(xs + " BOTTOM PROPERTIES", [&](fio::ListRead& r) {
          cols(r, XSPROP, i, 27, 36);
          r(XSPROP(i, 39))(XSPROP(i, 41))(XSPROP(i, 43));
        }))
      return false;
  } else {
    // Not tapered: the bottom of the section is its top.
    for (int32_t c = 1; c <= 18; ++c) XSPROP(i, c + 18) = XSPROP(i, c);
    XSPROP(i, 39) = XSPROP(i, 38);
    XSPROP(i, 41) = XSPROP(i, 40);
    XSPROP(i, 43) = XSPROP(i, 42);
  }
  if (!sec.record(xs + " SHAPE", [&](fio::ListRead& r) {
        r(XSTYP(i, 5))(XSTYP(i, 6))(XSPROP(i, 37))(XSTYP(i, 7))(XSTYP(i, 8))(XSTYP(i, 9));
      }))
    return false;
  std::string name(XSNAME(i, 2).view());
  if (!sec.record(xs + " SHAPE NAME", [&](fio::ListRead& r) { r.text(name, kNameWidth); })) return false;
  XSNAME(i, 2).set(name);
  return true;
}

// count records of one bar or strand each: integer, area, y, z, diameter.
bool read_bars(InputSection& sec, const std::string& what, int32_t i, int32_t n, Array<int32_t, 2>& id,
               Array<double, 2>& area, Array<double, 3>& yz, Array<double, 2>& dia) {
  for (int32_t b = 1; b <= n; ++b)
    if (!sec.record(nth(what, b), [&](fio::ListRead& r) {
          r(id(i, b))(area(i, b))(yz(i, b, 1))(yz(i, b, 2))(dia(i, b));
        }))
      return false;
  return true;
}

// Records 4.1 to 4.12 of a nonlinear cross section.
bool read_nonlinear_section(InputSection& sec, int32_t i, const std::string& xs) {
  if (!sec.record(xs + " PROPERTIES", [&](fio::ListRead& r) {
        for (int32_t c : {1, 10, 11, 12, 14, 15, 16, 17, 38}) r(XSPROP(i, c));
      }))
    return false;
  // One value along the whole section: its bottom is its top.
  for (int32_t c : {1, 10, 11, 12, 14, 15, 16, 17}) XSPROP(i, c + 18) = XSPROP(i, c);
  XSPROP(i, 39) = XSPROP(i, 38);
  if (!sec.record(xs + " TYPE AND DIMENSIONS", [&](fio::ListRead& r) {
        r(XSINT(i, 1));
        cols(r, XSNL, i, 1, 10);
      }) ||
      !sec.record(xs + " MATERIALS", [&](fio::ListRead& r) {
        cols(r, XSNL, i, 11, 16);
        cols(r, XSINT, i, 2, 5);
      }))
    return false;
  std::string name(XSNAME(i, 3).view());
  if (!sec.record(xs + " AISC NAME", [&](fio::ListRead& r) { r.text(name, kNameWidth); })) return false;
  XSNAME(i, 3).set(name);

  int32_t nbar = XSINT(i, 10);
  if (!sec.record(xs + " REINFORCEMENT", [&](fio::ListRead& r) {
        cols(r, XSINT, i, 6, 9);
        r(nbar);
        cols(r, XSNL, i, 17, 21);
        r(XSINT(i, 11));
      }))
    return false;
  if (!sec.count(xs + ": NUMBER OF BARS", nbar, kMaxBars)) return false;
  XSINT(i, 10) = nbar;
  if (!sec.record(xs + " TRANSVERSE REINFORCEMENT", [&](fio::ListRead& r) {
        cols(r, XSINT, i, 12, 17);
        cols(r, XSNL, i, 22, 25);
      }) ||
      !read_bars(sec, xs + " BAR", i, nbar, IREB, REBA, REBYZ, REBD))
    return false;

  int32_t nstr = XSINT(i, 22);
  if (!sec.record(xs + " STRANDS", [&](fio::ListRead& r) {
        cols(r, XSINT, i, 18, 21);
        r(nstr);
        cols(r, XSNL, i, 26, 30);
      }))
    return false;
  if (!sec.count(xs + ": NUMBER OF STRANDS", nstr, kMaxStrands)) return false;
  XSINT(i, 22) = nstr;
  if (!read_bars(sec, xs + " STRAND", i, nstr, ISTR, STRA, STRYZ, STRD)) return false;

  int32_t nlist = XSINT(i, 23);
  if (!sec.record(xs + " LIST", [&](fio::ListRead& r) {
        r(nlist);
        cols(r, XSINT, i, 24, 25);
        cols(r, XSNL, i, 31, 32);
      }))
    return false;
  if (!sec.count(xs + ": NUMBER OF LIST VALUES", nlist, kMaxListValues)) return false;
  XSINT(i, 23) = nlist;
  for (int32_t v = 1; v <= nlist; ++v)
    if (!sec.record(nth(xs + " LIST VALUE", v), [&](fio::ListRead& r) { r(XSLST(i, v)); })) return false;

  return sec.record(xs + " OPTIONS", [&](fio::ListRead& r) {
    cols(r, XSINT, i, 26, 33);
    cols(r, XSNL, i, 33, 35);
    r(XSINT(i, 34));
    cols(r, XSNL, i, 36, 38);
    r(XSINT(i, 36));
  });
}

}  // namespace

// Cross sections: the rows of this run are cleared first, then each section
// is read in the form of its kind.
void read_cross_sections(int32_t& ISTAT) {
  InputSection sec(ISTAT, "CROSS SECTIONS");
  if (!sec.header()) return;
  int32_t at = 0, rec = 0;  // the section and its record being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    return rec == 1 ? rd::more_than_written("CROSS SECTIONS", "NCROSS", NCROSS, nth("CROSS SECTION", at), sec.name(), f,
                                            line)
                    : "";
  });
  if (!sec.read_count("NCROSS", NCROSS, kMaxCrossSections)) return;
  for (int32_t i = 1; i <= NCROSS; ++i) {
    for (int32_t c = 1; c <= kXsPropCols; ++c) XSPROP(i, c) = 0.0;
    for (int32_t c = 1; c <= kXsNlCols; ++c) XSNL(i, c) = 0.0;
    for (int32_t b = 1; b <= kMaxBars; ++b) {
      IREB(i, b) = 0;
      REBA(i, b) = REBD(i, b) = REBYZ(i, b, 1) = REBYZ(i, b, 2) = 0.0;
    }
    for (int32_t b = 1; b <= kMaxStrands; ++b) {
      ISTR(i, b) = 0;
      STRA(i, b) = STRD(i, b) = STRYZ(i, b, 1) = STRYZ(i, b, 2) = 0.0;
    }
    for (int32_t v = 1; v <= kMaxListValues; ++v) XSLST(i, v) = 0.0;
  }
  for (int32_t i = 1; i <= NCROSS; ++i) {
    const std::string xs = nth("CROSS SECTION", i);
    int32_t unused = 0;
    at = i;
    rec = 1;
    if (!sec.record(xs + " CODES", [&](fio::ListRead& r) {
          r(XSTYP(i, 1))(unused)(XSTYP(i, 2))(XSTYP(i, 4));
        }))
      return;
    rec = 2;
    std::string name(XSNAME(i, 1).view());
    if (!sec.record(xs + " NAME", [&](fio::ListRead& r) { r.text(name, kNameWidth); })) return;
    XSNAME(i, 1).set(name);
    if (!(XSTYP(i, 4) == 0 ? read_elastic_section(sec, i, xs) : read_nonlinear_section(sec, i, xs)))
      return;
  }
  // Sections written past the count: the soil layers' header line reads
  // the codes of the next one.
  rd::on_fewer_than_written("CROSS SECTIONS", "NCROSS", NCROSS, "CROSS SECTION",
                            "THE START OF A CROSS SECTION (4 INTEGERS)",
                            [](std::string_view head, std::string_view) { return rd::integers_only(head) == 4; });
}

// Soil layers: per layer its code, its depths, and n records of m values
// (at most the top and the bottom record of nine values each).
void read_soil_layers(int32_t& ISTAT) {
  InputSection sec(ISTAT, "SOIL LAYERS");
  if (!sec.header()) return;
  int32_t l = 0, rec = 0;  // the layer and its record being read
  sec.on_fault([&](const fio::ReadFault& f, std::string_view line) -> std::string {
    return rec == 1 ? rd::more_than_written("SOIL LAYERS", "NLAYRD", NLAYRD, nth("LAYER", l), sec.name(), f, line) : "";
  });
  if (!sec.read_count("NLAYRD", NLAYRD, kMaxSoilLayers)) return;
  for (l = 1; l <= NLAYRD; ++l) {
    const std::string lay = nth("LAYER", l);
    int32_t unused = 0, n = 0, m = 0;
    rec = 1;
    if (!sec.record(lay + " SOIL CODE", [&](fio::ListRead& r) { r(unused)(KSOILR(l)); })) return;
    rec = 2;
    if (!sec.record(lay + " DEPTHS", [&](fio::ListRead& r) { r(ZTOPRD(l))(ZBOTRD(l)); }) ||
        !sec.record(lay + " RECORD COUNTS", [&](fio::ListRead& r) { r(n)(m); }) ||
        !sec.count(lay + ": NUMBER OF PROPERTY RECORDS", n, kSoilRecords) ||
        !sec.count(lay + ": NUMBER OF VALUES PER RECORD", m, kSoilValues))
      return;
    for (int32_t k = 1; k <= n; ++k)
      if (!sec.record(lay + " " + nth("PROPERTY RECORD", k), [&](fio::ListRead& r) {
            for (int32_t v = 1; v <= m; ++v) r(SOILRD(l, k, v));
          }))
        return;
  }
  // Layers written past the count: the next section's header line reads
  // the first record of the next one, an integer and a soil code.
  rd::on_fewer_than_written("SOIL LAYERS", "NLAYRD", NLAYRD, "LAYER",
                            "THE START OF A LAYER (AN INTEGER AND THE SOIL CODE)",
                            [](std::string_view head, std::string_view) {
    if (rd::integers_only(head) != 2) return false;
    const std::string text = std::string(head) + "\n";
    int32_t unused = 0, code = 0;
    fio::ListRead r(text);
    r(unused)(code);
    return code >= 1 && code <= 14;
  });
}

namespace {

// A curve selector of a pile group: > 0 user curve (1..nuser); < 0 generated
// curve -v; 0 the group's generated curve gen, used only when the echo
// generates curves (there are soil layers). Generated curves are numbered
// 1..ngen by the pile-group list.
bool check_curve(InputSection& sec, const std::string& g, std::string_view what, int32_t v, int32_t gen,
                 int32_t nuser, int32_t ngen) {
  if (v > 0) return sec.ref(g + ": USER " + std::string(what), v, 1, nuser);
  // The value as typed, compared with the negated count (never the
  // selector negated: the most negative one has no 32-bit negation).
  if (v < 0 && ngen == 0)
    return sec.fail(g + ": " + std::string(what) + " = " + std::to_string(v) +
                    " SELECTS GENERATED CURVE " + std::to_string(-static_cast<int64_t>(v)) +
                    ", BUT THE PILE-GROUP LIST OF GENERATED CURVES IS EMPTY");
  if (v < 0 && v < -ngen)
    return sec.fail(g + ": " + std::string(what) + " = " + std::to_string(v) + " IS OUTSIDE -" +
                    std::to_string(ngen) + " TO -1, THE GENERATED CURVES");
  if (v < 0) return true;
  if (NLAYRD > 0) return sec.ref(g + ": GENERATED " + std::string(what), gen, 1, ngen);
  return true;
}

}  // namespace

void check_pile_references(int32_t& ISTAT) {
  const bool d3 = NDIMEN == 3;
  {
    InputSection sec(ISTAT, "PILE GROUPS");
    const int32_t ngroups = d3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0;
    for (int32_t p = 1; p <= ngroups; ++p) {
      const std::string g = nth("PILE GROUP", p);
      const int32_t prop = d3 ? KPGR3D(p, 3) : KPGR2D(p, 3);
      const int32_t pyset = d3 ? KPGR3D(p, 4) : KPGR2D(p, 4);
      const int32_t rfset = d3 ? KPGR3D(p, 7) : KPGR2D(p, 6);
      const int32_t ls = d3 ? KPGR3D(p, 5) : KPGR2D(p, 5);
      const int32_t lsgen = d3 ? KPGR3D(p, 9) : KPGR2D(p, 7);
      if (!sec.ref(g + ": PILE PROPERTY", prop, 1, NPPROP)) return;
      // The p-y routines take the set as the absolute value of the
      // selector; compared as typed, since the most negative one has no
      // 32-bit absolute value.
      if (pyset != 0 && !sec.ref(g + ": USER P-Y SET", pyset, NPYUSR > 0 ? -NPYUSR : 1, NPYUSR)) return;
      if (rfset != 0 && !sec.ref(g + ": REDUCTION-FACTOR SET", rfset, 1, NRFLS)) return;
      if (!check_curve(sec, g, "LOAD-SETTLEMENT CURVE", ls, lsgen, NAXUSR, NAXCRV)) return;
      if (d3 && !check_curve(sec, g, "TORQUE-ROTATION CURVE", KPGR3D(p, 6), KPGR3D(p, 10), NTQUSR, NTQCRV))
        return;
    }
  }
  {
    InputSection sec(ISTAT, "PILE PROPERTIES");
    for (int32_t p = 1; p <= NPPROP; ++p)
      for (int32_t j = 1; j <= KPPINP(p, 2); ++j)
        if (!sec.ref(nth("PROPERTY", p) + " " + nth("SECTION", j) + ": CROSS SECTION", KPPSEC(p, j), 1,
                     NCROSS))
          return;
  }
  {
    // The echo numbers one generated moment-curvature set per nonlinear
    // section (two in three dimensions) after the user sets; a user-defined
    // EI section names user sets.
    InputSection sec(ISTAT, "CROSS SECTIONS");
    int32_t nsets = NMPSET;
    for (int32_t i = 1; i <= NCROSS; ++i) {
      if (XSTYP(i, 4) == 0) continue;
      const std::string xs = nth("CROSS SECTION", i);
      if (XSINT(i, 1) == 10) {
        for (int32_t c : {28, 29})
          if (XSINT(i, c) != 0 &&
              !sec.ref(xs + (c == 28 ? ": MOMENT-CURVATURE SET Z" : ": MOMENT-CURVATURE SET Y"), XSINT(i, c),
                       1, NMPSET))
            return;
      } else if (XSTYP(i, 4) == 1) {
        nsets += d3 ? 2 : 1;
      }
    }
    if (nsets > kMaxMphiSets)
      return (void)sec.fail("USER AND GENERATED MOMENT-CURVATURE SETS = " + std::to_string(nsets) +
                            " EXCEED THE CAPACITY OF " + std::to_string(kMaxMphiSets));
  }
}

}  // namespace torva

namespace torva {
namespace {

// Plausible magnitudes of the input values, in the input units (US
// customary: ft, lb, lb-in; SI: m, kN, kN-m); a value beyond a million
// times its magnitude is a typing or unit error that double precision
// cannot carry through the cap's equilibrium (a moment of 1E30 ft times a
// force of 1E5 lb is balanced by nothing).
constexpr double kBeyondPlausible = 1.0E6;
double layout_limit() { return (IUNITS == 2 ? 300.0 : 1000.0) * kBeyondPlausible; }
double force_limit() { return (IUNITS == 2 ? 5.0E5 : 1.0E8) * kBeyondPlausible; }
double moment_limit() { return (IUNITS == 2 ? 1.0E6 : 1.0E10) * kBeyondPlausible; }
constexpr double kSoilLimit = 1.0E8 * kBeyondPlausible;

// Round-off of the depths of a layer boundary: a billionth of the depths
// and thicknesses about it (15 ft converted by hand, 4.571999999 m against
// 4.572, lies on the boundary).
constexpr double kDepthRoundOff = 1.0E-9;

bool plausible(InputSection& sec, const std::string& what, double v, double limit) {
  if (std::isfinite(v) && std::fabs(v) <= limit) return true;
  // As typed: a value just past the limit never reads as the limit itself.
  return sec.fail(what + " = " + as_typed(v) + " IS BEYOND " + as_typed(limit) + " (A MILLION TIMES ITS PLAUSIBLE RANGE)");
}

}  // namespace

void check_input_values(int32_t& ISTAT) {
  const double L = layout_limit();
  {
    InputSection sec(ISTAT, "PILE CAP");
    const char* names[] = {"CAPLEN", "CAPWID", "CAPTK", "CAPDEQ"};
    const double v[] = {CAPLEN, CAPWID, CAPTK, CAPDEQ};
    for (int k = 0; k < 4; ++k)
      if (!plausible(sec, names[k], v[k], L)) return;
  }
  {
    InputSection sec(ISTAT, "LOAD CASES");
    for (int32_t i = 1; i <= NLCASE; ++i) {
      for (int32_t j = 1; j <= NCLOAD(i); ++j) {
        const std::string at = nth("LOAD CASE", i) + " " + nth("CONCENTRATED LOAD", j);
        for (int32_t c = 1; c <= 9; ++c) {
          const double lim = c >= 7 ? L : (c == 1 || c == 2 || c == 4) ? force_limit() : moment_limit();
          if (!plausible(sec, at + " VALUE " + std::to_string(c), CLTAB(i, j, c), lim)) return;
        }
      }
      if (KLTYPE(i) == 1)
        for (int32_t c = 13; c <= 15; ++c)
          if (!plausible(sec, nth("LOAD CASE", i) + " POINT COORDINATE " + std::to_string(c - 12), PDVAL(i, c), L))
            return;
    }
  }
  {
    InputSection sec(ISTAT, "DISTRIBUTED-LOAD SETS");
    for (int32_t s = 1; s <= NDLSET; ++s)
      for (int32_t p = 1; p <= NPDLS(s); ++p)
        if (!plausible(sec, nth("SET", s) + " " + nth("POINT", p) + " DEPTH", DLSET(s, p, 1), L)) return;
  }
  {
    InputSection sec(ISTAT, "SOIL-MOVEMENT SETS");
    for (int32_t s = 1; s <= NSMSET; ++s)
      for (int32_t p = 1; p <= NPSMS(s); ++p)
        if (!plausible(sec, nth("SET", s) + " " + nth("POINT", p) + " DEPTH", SMSET(s, p, 1), L)) return;
  }
  {
    InputSection sec(ISTAT, "PILE GROUPS");
    const bool d3 = NDIMEN == 3;
    const int32_t ngroups = d3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0;
    for (int32_t p = 1; p <= ngroups; ++p) {
      const std::string g = nth("PILE GROUP", p);
      if (d3) {
        const char* names[] = {"HEAD X", "HEAD Y", "HEAD Z"};
        for (int32_t c = 8; c <= 10; ++c)
          if (!plausible(sec, g + ": " + names[c - 8], XPGR3D(p, c), L)) return;
        if (!plausible(sec, g + ": GROUND OFFSET", XPGR3D(p, 14), L)) return;
      } else {
        for (int32_t c : {2, 6, 7, 9})
          if (!plausible(sec, g + ": VALUE " + std::to_string(c), XPGR2D(p, c), L)) return;
      }
    }
  }
  {
    InputSection sec(ISTAT, "PILE PROPERTIES");
    for (int32_t p = 1; p <= NPPROP; ++p) {
      const std::string prop = nth("PROPERTY", p);
      // A pile of no length has no nodes to carry its load.
      if (!(PPLINP(p) > 0.0)) return (void)sec.fail(prop + ": LENGTH = " + as_typed(PPLINP(p)) + " IS NOT POSITIVE");
      if (!plausible(sec, prop + ": LENGTH", PPLINP(p), L)) return;
      for (int32_t j = 1; j <= KPPINP(p, 2); ++j)
        for (int32_t e = 1; e <= 2; ++e)
          if (!plausible(sec, prop + " " + nth("SECTION", j) + (e == 1 ? " BEGIN" : " END"), PPINP(p, j, e), L))
            return;
    }
  }
  {
    InputSection sec(ISTAT, "SOIL LAYERS");
    for (int32_t l = 1; l <= NLAYRD; ++l) {
      const std::string lay = nth("LAYER", l);
      if (!plausible(sec, lay + " TOP", ZTOPRD(l), L) || !plausible(sec, lay + " BOTTOM", ZBOTRD(l), L)) return;
      for (int32_t r = 1; r <= kSoilRecords; ++r)
        for (int32_t v = 1; v <= kSoilValues; ++v)
          if (!plausible(sec, lay + " " + nth("PROPERTY RECORD", r) + " VALUE " + std::to_string(v), SOILRD(l, r, v),
                         kSoilLimit))
            return;
      // The profile is a stack: each layer below its own top and below the
      // layer above; the lookups take the layers in order.
      if (ZBOTRD(l) < ZTOPRD(l))
        return (void)sec.fail(lay + ": BOTTOM " + as_typed(ZBOTRD(l)) + " IS ABOVE ITS TOP " + as_typed(ZTOPRD(l)));
      if (l == 1) continue;
      // A top within round-off of the bottom above is that bottom: the
      // layers meet, and the lookups see one boundary, not a sliver.
      const double above = ZBOTRD(l - 1);
      const double scale = std::max({std::fabs(above), std::fabs(ZTOPRD(l)), above - ZTOPRD(l - 1),
                                     ZBOTRD(l) - ZTOPRD(l)});
      if (std::fabs(ZTOPRD(l) - above) <= kDepthRoundOff * scale) ZTOPRD(l) = above;
      if (ZTOPRD(l) < above)
        return (void)sec.fail(lay + ": TOP " + as_typed(ZTOPRD(l)) + " IS ABOVE THE BOTTOM " + as_typed(above) +
                              " OF " + nth("LAYER", l - 1) + ": THE LAYERS OVERLAP");
      // A gap holds no soil code (its p-y curves would be none) while the
      // property curves run across it from one layer to the next (its
      // axial curves would be the neighbours'): no one soil answers both.
      // A layer between the two describes what the gap holds.
      if (ZTOPRD(l) > above)
        return (void)sec.fail(lay + ": TOP " + as_typed(ZTOPRD(l)) + " IS BELOW THE BOTTOM " + as_typed(above) +
                              " OF " + nth("LAYER", l - 1) + ": A GAP BETWEEN THE LAYERS");
    }
  }
}

void warn_coincident_piles() {
  const bool d3 = NDIMEN == 3;
  const int32_t n = d3 ? NPIL3D : NDIMEN == 2 ? NPIL2D : 0;
  const int32_t cols = d3 ? 6 : 3;
  auto value = [&](int32_t p, int32_t k) {
    static constexpr int32_t c3[] = {8, 9, 10, 11, 12, 13};
    static constexpr int32_t c2[] = {6, 7, 8};
    return d3 ? XPGR3D(p, c3[k]) : XPGR2D(p, c2[k]);
  };
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i + 1; j <= n; ++j) {
      bool same = true;
      for (int32_t k = 0; k < cols && same; ++k) same = value(i, k) == value(j, k);
      if (!same) continue;
      for (int32_t u : {kUnitRuntime, kUnitEcho})
        fio::write_fmt(u, "(/,5X,'** WARNING **  PILE GROUPS',I5,' AND',I5,' HAVE THE SAME HEAD AND AXIS')", {i, j});
    }
}

}  // namespace torva
