// Pile section tables: the properties and their sections, the pile cap as
// property NPPROP+1, the moment-curvature set numbers of the nonlinear cross
// sections, and the top and bottom values of every section.
#include <cmath>

#include "base/sp.h"
#include "input/sections.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {

// The tables outlive a run: everything of an earlier run is cleared so that
// no entry this run leaves unset (the cap's capacities, a 2-D run's y
// values, Mn/EI of sections without a specified capacity) carries over.
void clear_section_tables() { TORVA_SECTION_TABLES(TORVA_TABLE_CLEAR) }

namespace {

// Columns of XSPROP at the top and at the bottom of a section.
struct Cols {
  int gj, area, perim, d, mnz, mny, vz, vy, iz, iy;
};
constexpr Cols kTopCols{14, 10, 38, 1, 15, 40, 16, 42, 11, 12};
constexpr Cols kBotCols{32, 28, 39, 19, 33, 41, 34, 43, 29, 30};

// A moment of inertia left at zero is taken as that of a solid circle,
// with the rounded factor 0.0491 in place of pi/64.
double inertia(double given, double d) {
  return sp(1.0e-10f) > given ? sp(0.0491f) * (d * d * d * d) : given;
}

// One end (kTop or kBot) of section j of property i, from cross section k.
void section_end(int32_t i, int32_t j, int32_t k, int32_t e, const Cols& c) {
  SGJTAB(i, j, e) = XSPROP(k, c.gj);
  SATAB(i, j, e) = XSPROP(k, c.area);
  SPTAB(i, j, e) = XSPROP(k, c.perim);
  const double d = XSPROP(k, c.d);
  SDTAB(i, j, e) = d;
  const double mnz = XSPROP(k, c.mnz);
  SMNZTB(i, j, e) = mnz;
  double mny = 0.0;
  if (NDIMEN == 2) {
    SVNTAB(i, j, e) = XSPROP(k, c.vz);
    SMNTAB(i, j, e) = mnz;
  } else {
    mny = XSPROP(k, c.mny);
    SMNYTB(i, j, e) = mny;
    SMNTAB(i, j, e) = std::sqrt(mnz * mnz + mny * mny);
    const double vz = XSPROP(k, c.vz), vy = XSPROP(k, c.vy);
    SVNTAB(i, j, e) = std::sqrt(vz * vz + vy * vy);
  }
  const double iz = inertia(XSPROP(k, c.iz), d);
  const double iy = inertia(XSPROP(k, c.iy), d);
  SIZTAB(i, j, e) = iz;
  SIYTAB(i, j, e) = iy;
  const double E = SETAB(i, j, e);
  SEITAB(i, j, e) = E * iz;
  SEIYTB(i, j, e) = E * iy;
  if (KSMCAP(i, j) > 0) {
    // A section without bending stiffness has no finite Mn/EI: 0 is stored.
    const double eiz = E * iz, eiy = E * iy;
    SCZTAB(i, j, e) = eiz != 0.0 ? mnz / eiz : 0.0;
    if (NDIMEN != 2) SCYTAB(i, j, e) = eiy != 0.0 ? mny / eiy : 0.0;
  }
}

}  // namespace

void section_properties() {
  clear_section_tables();
  for (int32_t i = 1; i <= NPPROP; ++i) {
    NSEGP(i) = KPPINP(i, kPpSections);
    NINCP(i) = KPPINP(i, kPpIncrements);
    PLEN(i) = PPLINP(i);
    KPTYPE(i) = KPPINP(i, kPpPileType);
    for (int32_t j = 1; j <= NSEGP(i); ++j) {
      SXTOP(i, j) = PPINP(i, j, 1);
      SXBOT(i, j) = PPINP(i, j, 2);
      KSECX(i, j) = KPPSEC(i, j);
    }
  }
  // The pile cap: one section through its thickness, as wide as the cap.
  const int32_t c = NPPROP + 1;
  NSEGP(c) = 1;
  NINCP(c) = NINCCP;
  PLEN(c) = CAPTK;
  KPTYPE(c) = 0;
  SXTOP(c, 1) = 0.0;
  SXBOT(c, 1) = CAPTK;
  KSECX(c, 1) = 0;
  SDTAB(c, 1, kTop) = SDTAB(c, 1, kBot) = CAPWID;
}

void section_moduli() {
  // Generated moment-curvature sets follow the user's: one per nonlinear
  // cross section in 2-D, two (z, then y) in 3-D. A user-defined-EI
  // section keeps the set numbers it was given.
  int32_t n = NMPSET;
  for (int32_t k = 1; k <= NCROSS; ++k) {
    if (XSTYP(k, kXstypKind) != 1 || XSINT(k, kXsintType) == 10) continue;
    XSINT(k, kXsintMphiZ) = ++n;
    if (NDIMEN != 2) XSINT(k, kXsintMphiY) = ++n;
  }
  for (int32_t i = 1; i <= NPPROP; ++i)
    for (int32_t j = 1; j <= NSEGP(i); ++j) {
      const int32_t k = KSECX(i, j);
      SETAB(i, j, kTop) = XSPROP(k, kXspropYoung);
      SETAB(i, j, kBot) = XSPROP(k, kXspropYoungBot);
      if (XSTYP(k, kXstypKind) != 0) {
        KSMPZ(i, j) = XSINT(k, kXsintMphiZ);
        KSMPY(i, j) = XSINT(k, kXsintMphiY);
      }
    }
}

void section_values() {
  for (int32_t i = 1; i <= NPPROP; ++i)
    for (int32_t j = 1; j <= NSEGP(i); ++j) {
      const int32_t k = KSECX(i, j);
      KSTAPR(i, j) = XSTYP(k, kXstypTapered);
      KSKIND(i, j) = XSTYP(k, kXstypKind);
      KSMCAP(i, j) = XSTYP(k, kXstypMomentCap);
      section_end(i, j, k, kTop, kTopCols);
      section_end(i, j, k, kBot, kBotCols);
    }
  // The cap member's bending stiffness tables carry the cap width.
  const int32_t c = NPPROP + 1;
  for (int32_t j = 1; j <= NSEGP(c); ++j)
    for (const int32_t e : {kTop, kBot}) SIZTAB(c, j, e) = SIYTAB(c, j, e) = CAPWID;
}

}  // namespace torva
