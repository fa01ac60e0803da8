// Moment-curvature sets (Table J): merges the user sets and the sets that
// the section data gave for the nonlinear cross sections into MPTAB, builds
// the bilinear forms of MPTAB2 with their flags MPSYM, writes Table J with
// the copy of the moment-curvature listing (unit 33), then Tables J1 and J2.
#include <string>

#include "entry/echo_steps.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/curve_tables.h"
#include "input/mphi.h"
#include "run/run.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {

// The tables of the previous run, emptied within the counts it stored (the
// point tables are large and mostly never touched).
void clear_mphi_tables() {
  for (int32_t s = 1; s <= MPNTOT; ++s)
    for (int32_t k = 1; k <= MPTAB.nc(s); ++k) {
      for (int32_t p = 1; p <= MPTAB.np(s, k); ++p) MPTAB.m(s, k, p) = MPTAB.phi(s, k, p) = 0.0;
      for (int32_t p = 1; p <= MPTAB2.np(s, k); ++p) MPTAB2.m(s, k, p) = MPTAB2.phi(s, k, p) = 0.0;
    }
  TORVA_MPHI_TABLES(TORVA_TABLE_CLEAR)
  MPNSET = MPNTOT = 0;
}

namespace {

using namespace echo;
constexpr int32_t E = kUnitEcho;
// Records of the moment-curvature listing are read as 256 characters.
constexpr size_t kListingWidth = 256;

std::string num(int32_t i) { return std::to_string(i); }

// A cross section whose moment-curvature sets come from the section data.
bool computed_section(int32_t k) { return XSTYP(k, kXstypKind) == 1 && XSINT(k, kXsintType) != 10; }

// The family-2 curves of set i (one axis) that give the bilinear forms of
// the family-1 curves: enough curves, and point indices inside each curve.
bool check_family2_axis(int32_t& ISTAT, int32_t i, const Array<int32_t, 2>& np1, const Array<int32_t, 2>& np2,
                        const Array<int32_t, 3>& ix, const std::string& where) {
  if (np2(i, 0) < np1(i, 0)) {
    input_error(ISTAT, where + ": FAMILY 2 HAS " + num(np2(i, 0)) + " CURVES, FAMILY 1 HAS " + num(np1(i, 0)));
    return false;
  }
  for (int32_t k = 1; k <= np1(i, 0); ++k) {
    const int32_t L = np2(i, k);
    const int32_t nix = KNSYM != 0 ? 2 : 1;
    for (int32_t j = 1; j <= nix; ++j)
      if (ix(i, k, j) < 1 || ix(i, k, j) > L) {
        input_error(ISTAT, where + " CURVE " + num(k) + ": FAMILY-2 POINT INDEX " + num(ix(i, k, j)) +
                               " IS OUTSIDE THE " + num(L) + " POINTS OF THE CURVE");
        return false;
      }
  }
  return true;
}

// Everything the generated sets take from the input, checked before any is
// built: each computed nonlinear section has its family-1 set, each family-1
// set its section, the sets fit the table, and the bilinear forms point
// inside their family-2 curves.
bool check_generated_sets(int32_t& ISTAT) {
  if (NMC1 > NCROSS) {
    input_error(ISTAT, "MOMENT-CURVATURE FAMILY 1: SET " + num(NMC1) + " HAS NO CROSS SECTION (" + num(NCROSS) +
                           " CROSS SECTIONS)");
    return false;
  }
  const int32_t axes = NDIMEN == 3 ? 2 : 1;
  int32_t total = NMPSET;
  for (int32_t k = 1; k <= NCROSS; ++k) {
    if (!computed_section(k)) continue;
    if (k > NMC1) {
      input_error(ISTAT, "CROSS SECTION " + num(k) + " IS NONLINEAR BUT MOMENT-CURVATURE FAMILY 1 HAS ONLY " +
                             num(NMC1) + " SETS");
      return false;
    }
    total += axes;
  }
  if (total > kMaxMphiSets) {
    input_error(ISTAT, "MOMENT-CURVATURE SETS: " + num(total) + " (USER AND GENERATED) EXCEED THE CAPACITY OF " +
                           num(kMaxMphiSets));
    return false;
  }
  for (int32_t i = 1; i <= NMC1; ++i) {
    if (!computed_section(i) || XSINT(i, kXsintBilinear2) != 1) continue;
    if (i > NMC2) {
      input_error(ISTAT, "CROSS SECTION " + num(i) + ": BILINEAR FORM ASKED BUT MOMENT-CURVATURE FAMILY 2 HAS ONLY " +
                             num(NMC2) + " SETS");
      return false;
    }
    const std::string set = "MOMENT-CURVATURE FAMILY 2 SET " + num(i);
    if (!check_family2_axis(ISTAT, i, MC1NP, MC2NP, MC2IX, set)) return false;
    if (NDIMEN == 3 && !check_family2_axis(ISTAT, i, MC1NP2, MC2NP2, MC2IX2, set + " SECOND AXIS")) return false;
  }
  return true;
}

// User set s into MPTAB as set s, and its bilinear form.
void copy_user_set(int32_t s) {
  const auto copy_into = [s](MphiTable& t) {
    t.nc(s) = NMPUC(s);
    for (int32_t k = 1; k <= NMPUC(s); ++k) {
      t.axl(s, k) = MPUAXL(s, k);
      t.np(s, k) = NMPUP(s, k);
      for (int32_t p = 1; p <= NMPUP(s, k); ++p) {
        t.m(s, k, p) = MPUM(s, k, p);
        t.phi(s, k, p) = MPUK(s, k, p);
      }
    }
  };
  copy_into(MPTAB);
  bool bilinear = true;
  for (int32_t k = 1; k <= NMPUC(s); ++k)
    bilinear = bilinear && mphi_is_bilinear(KNSYM, NMPUP(s, k), MPUM, MPUK, s, k);
  MPSYM(s) = bilinear ? 1 : 0;
  if (!bilinear) return;
  copy_into(MPTAB2);
}

// The tables of one axis of a moment-curvature family.
struct FamilyAxis {
  const Array<int32_t, 2>& np;
  const Array<double, 2>& axl;
  const Array<double, 3>& m;
  const Array<double, 3>& phi;
};

// Family-1 set i (one axis) appended as set n; with the bilinear
// switch of its section, the bilinear forms from the family-2 curves: point
// 0, the first index and the last point (KNSYM = 0), or point 0, the first
// index, the origin, the second index and the last point. Point 0 of a
// family-2 curve is the extra value read with KNSYM = 1; with KNSYM = 0 it
// is never read and stays as the reader cleared it, the origin.
void append_family_set(int32_t n, int32_t i, const FamilyAxis& f1, const FamilyAxis& f2,
                       const Array<int32_t, 3>& ix) {
  MPTAB.nc(n) = f1.np(i, 0);
  for (int32_t k = 1; k <= f1.np(i, 0); ++k) {
    MPTAB.axl(n, k) = f1.axl(i, k);
    MPTAB.np(n, k) = f1.np(i, k);
    for (int32_t p = 1; p <= f1.np(i, k); ++p) {
      MPTAB.m(n, k, p) = f1.m(i, k, p);
      MPTAB.phi(n, k, p) = f1.phi(i, k, p);
    }
  }
  if (XSINT(i, kXsintBilinear2) != 1) {
    MPSYM(n) = 0;
    return;
  }
  MPSYM(n) = 1;
  MPTAB2.nc(n) = f1.np(i, 0);
  for (int32_t k = 1; k <= f1.np(i, 0); ++k) {
    const int32_t L = f2.np(i, k);
    MPTAB2.axl(n, k) = f1.axl(i, k);
    // Point numbers of the family-2 curve; -1 stands for the origin.
    int32_t pts[kMaxBilinearPoints] = {0, ix(i, k, 1), L, 0, 0};
    int32_t npts = 3;
    if (KNSYM != 0) {
      pts[2] = -1;
      pts[3] = ix(i, k, 2);
      pts[4] = L;
      npts = 5;
    }
    MPTAB2.np(n, k) = npts;
    for (int32_t q = 0; q < npts; ++q) {
      const bool origin = pts[q] < 0;
      MPTAB2.m(n, k, q + 1) = origin ? 0.0 : f2.m(i, k, pts[q]);
      MPTAB2.phi(n, k, q + 1) = origin ? 0.0 : f2.phi(i, k, pts[q]);
    }
  }
}

// The points of curve k of set s of a table, one row each.
void echo_points(const MphiTable& t, int32_t s, int32_t k) {
  for (int32_t p = 1; p <= t.np(s, k); ++p) {
    fio::write_fmt(E, "(10X,I5,11X,$)", {p});
    // Five significant figures each (WRREAL prints digits + 1).
    WRREAL(E, 12, 4, CVOKIP(t.m(s, k, p)));
    WRBLK(E, 9);
    WRREAL(E, 12, 4, t.phi(s, k, p));
    WREOL(E);
  }
}

// Set s of MPTAB: its curves, each with its axial load and its points.
void echo_set(int32_t s) {
  for (int32_t k = 1; k <= MPTAB.nc(s); ++k) {
    fio::write_fmt(E, "(/,8X,'CURVE',I3,6X,'        AXIAL LOAD ',3X,E10.3,A,/)",
                   {k, CVOKIP(MPTAB.axl(s, k)), lab_force4()});
    fio::write_fmt(E, "(12X,'POINT',14X,'MOMENT',13X,'CURVATURE',/,12X,'     ',13X,A,13X,'RADIAN/',A)",
                   {lab_moment(), lab_mlen()});
    echo_points(MPTAB, s, k);
    // The simplified form the bending stiffness reads through its yield point.
    if (s > MPNSET && MPSYM(s) == 1) {
      fio::write_fmt(E, "(/,12X,'BILINEAR FORM (MOMENT-CURVATURE FAMILY 2)')");
      echo_points(MPTAB2, s, k);
    }
  }
}

// Table J, the user sets as merged.
void echo_user_sets() {
  fio::write_fmt(E, "(/,/,5X,'  USER DEFINED MOMENT CURVATURE')");
  fio::write_fmt(E, "(/,7X,'NUM OF SETS :',I3)", {MPNSET});
  for (int32_t s = 1; s <= MPNSET; ++s) {
    fio::write_fmt(E, "(/,/,7X,'CURVE SET',I3,10X,'NUM OF CURVES',I3,/)", {s, MPTAB.nc(s)});
    echo_set(s);
  }
}

// The generated sets from the tables, when no listing stands for them: the
// family-1 curves of each nonlinear cross section as the analysis reads
// them, named by section and axis, and with the bilinear switch the form
// built from family 2.
void echo_generated_sets() {
  fio::write_fmt(E, "(7X,'NO MOMENT-CURVATURE LISTING: THE SETS AS READ')");
  int32_t s = MPNSET;
  for (int32_t i = 1; i <= NMC1; ++i) {
    if (!computed_section(i)) continue;
    for (int32_t axis = 1; axis <= (NDIMEN == 3 ? 2 : 1); ++axis) {
      ++s;
      fio::write_fmt(E, "(/,/,7X,'CURVE SET',I3,10X,'NUM OF CURVES',I3,3X,'(CROSS SECTION',I3,', ABOUT ',A,')',/)",
                     {s, MPTAB.nc(s), i, std::string(axis == 1 ? "Z" : "Y")});
      echo_set(s);
    }
  }
}

// The listing made outside the engine for the generated sets, copied as it
// stands with trailing blanks removed; a run without the file lists the
// sets from the tables instead.
void copy_listing() {
  if (!fio::unit_open(kUnitMphiListing)) return echo_generated_sets();
  std::string line;
  while (fio::read_record(kUnitMphiListing, line)) {
    if (line.size() > kListingWidth) line.resize(kListingWidth);
    WRTRIM(E, line);
    fio::write_fmt(E, "()");
  }
}

}  // namespace

bool mphi_is_bilinear(int32_t knsym, int32_t np, const Array<double, 3>& m, const Array<double, 3>& phi,
                      int32_t s, int32_t k) {
  if (knsym == 0)
    return np == 3 && m(s, k, 1) == 0.0 && phi(s, k, 1) == 0.0 && m(s, k, 2) == m(s, k, 3);
  return np == 5 && m(s, k, 3) == 0.0 && phi(s, k, 3) == 0.0 && m(s, k, 1) == m(s, k, 2) &&
         m(s, k, 4) == m(s, k, 5);
}

// ECHOIN step after Table I: Table J and the moment-curvature tables, then
// Tables J1 and J2. ISTAT: 37 when the section data of a nonlinear cross
// section is missing or points outside what was read, or the sets exceed
// the table; nothing is built then.
void echo_mphi_sets(int32_t& ISTAT) {
  clear_mphi_tables();
  if (NCROSS > 0 && !check_generated_sets(ISTAT)) return;
  MPNSET = NMPSET;
  MPNTOT = NMPSET;
  if (KMPHI > 0) {
    fio::write_fmt(E, "(/,/,/,5X,'* TABLE J *   MOMENT CURVATURE SETS    ')");
    if (NMPSET > 0) {
      for (int32_t s = 1; s <= NMPSET; ++s) copy_user_set(s);
      echo_user_sets();
    }
  }
  if (NCROSS > 0) {
    const FamilyAxis z1{MC1NP, MC1AXL, MC1M, MC1K}, z2{MC2NP, MC2AXL, MC2M, MC2K};
    const FamilyAxis y1{MC1NP2, MC1AX2, MC1M2, MC1K2}, y2{MC2NP2, MC2AX2, MC2M2, MC2K2};
    for (int32_t i = 1; i <= NMC1; ++i) {
      if (!computed_section(i)) continue;
      append_family_set(++MPNTOT, i, z1, z2, MC2IX);
      if (NDIMEN == 3) append_family_set(++MPNTOT, i, y1, y2, MC2IX2);
    }
  }
  if (MPNTOT > NMPSET) {
    fio::write_fmt(E, "(/,/,5X,'  INTERNALLY GENERATED MOMENT CURVATURE',/)");
    copy_listing();
  }
  echo_depth_tables(ISTAT);
}

}  // namespace torva
