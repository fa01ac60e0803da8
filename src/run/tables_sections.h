// Pile section tables: per property (the pile cap is property NPPROP+1)
// its sections along the pile, with the top and bottom values of every
// quantity (filled by the echo; their lookups: input/sections.h).
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/table_list.h"

namespace torva {

inline constexpr int32_t kSecProps = 102;    // property rows (the pile cap included)
inline constexpr int32_t kSecSections = 20;  // sections of one property
// Third index of the top/bottom tables.
inline constexpr int32_t kTop = 1;
inline constexpr int32_t kBot = 2;

inline constexpr int32_t kTopBottom = 2;

// The section tables (entry form in base/table_list.h; one line adds a
// table: declared, defined, allocated, and cleared by every build):
// per property; per (property, section); per (property, section, kTop|kBot).
#define TORVA_SECTION_TABLES(X) \
  X(NSEGP, int32_t, 1, (kSecProps), zero, "number of sections (cap: 1)") \
  X(NINCP, int32_t, 1, (kSecProps), zero, "increments along the pile (cap: NINCCP)") \
  X(KPTYPE, int32_t, 1, (kSecProps), zero, "1 driven pile, 2 drilled shaft (cap: 0)") \
  X(PLEN, double, 1, (kSecProps), zero, "pile length (cap: its thickness)") \
  X(HINCP, double, 1, (kSecProps), zero, "increment length along the pile axis, set by the node layout") \
  X(SXTOP, double, 2, (kSecProps, kSecSections), zero, "section top along the pile from its head") \
  X(SXBOT, double, 2, (kSecProps, kSecSections), zero, "section bottom along the pile from its head") \
  X(KSECX, int32_t, 2, (kSecProps, kSecSections), zero, "cross section of each section") \
  X(SDTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "diameter") \
  X(SATAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "area") \
  X(SPTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "perimeter") \
  X(SIZTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "moment of inertia about z") \
  X(SIYTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "moment of inertia about y") \
  X(SGJTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "torsional rigidity GJ") \
  X(SETAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "Young's modulus") \
  X(SEITAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "EIz") \
  X(SEIYTB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "EIy") \
  X(SMNZTB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "nominal moment capacity about z") \
  X(SMNYTB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "nominal moment capacity about y (3-D)") \
  X(SMNTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "nominal moment capacity of the reports") \
  X(SVNTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "nominal shear capacity of the reports") \
  X(SCZTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "Mnz / EIz (specified moment capacity)") \
  X(SCYTAB, double, 3, (kSecProps, kSecSections, kTopBottom), zero, "Mny / EIy (specified moment capacity, 3-D)") \
  X(KSTAPR, int32_t, 2, (kSecProps, kSecSections), zero, "tapered switch") \
  X(KSKIND, int32_t, 2, (kSecProps, kSecSections), zero, "0 elastic, 1 nonlinear") \
  X(KSMCAP, int32_t, 2, (kSecProps, kSecSections), zero, "specified-moment-capacity switch") \
  X(KSMPZ, int32_t, 2, (kSecProps, kSecSections), zero, "moment-curvature set, bending about z") \
  X(KSMPY, int32_t, 2, (kSecProps, kSecSections), zero, "moment-curvature set, bending about y")

TORVA_SECTION_TABLES(TORVA_TABLE_DECLARE)

}  // namespace torva
