// Input tables of the pile sections of the input data file: pile properties
// with their sections, cross sections (elastic and nonlinear, with bars,
// strands and the further list) and soil layers, as read. The pile-group
// rows themselves go into the run tables KPGR3D/XPGR3D (three dimensions)
// and KPGR2D/XPGR2D (two dimensions) of run/tables.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/array.h"
#include "base/name80.h"
#include "run/tables.h"

namespace torva {

// Capacities.
inline constexpr int32_t kMaxPileGroups = kMaxPiles;  // 2,500 pile-group rows
inline constexpr int32_t kPgr3dInts = 10;             // KPGR3D columns
inline constexpr int32_t kPgr3dReals = 14;            // XPGR3D columns
inline constexpr int32_t kPgr2dInts = 7;              // KPGR2D columns
inline constexpr int32_t kPgr2dReals = 9;             // XPGR2D columns
inline constexpr int32_t kMaxPileProps = 50;          // pile properties
inline constexpr int32_t kMaxPropSections = 20;       // sections of one property
inline constexpr int32_t kMaxIncrements = 200;        // increments along a pile (lateral solver slots)
inline constexpr int32_t kMaxCrossSections = 100;
inline constexpr int32_t kXsTypCols = 10;
inline constexpr int32_t kXsPropCols = 43;
inline constexpr int32_t kXsIntCols = 36;
inline constexpr int32_t kXsNlCols = 38;
inline constexpr int32_t kMaxBars = 100;        // reinforcing bars of one section
inline constexpr int32_t kMaxStrands = 100;     // prestressing strands of one section
inline constexpr int32_t kMaxListValues = 100;  // further list of one section
inline constexpr int32_t kXsNames = 3;
inline constexpr int32_t kMaxSoilLayers = 20;
inline constexpr int32_t kSoilRecords = 2;  // top and bottom of a layer
inline constexpr int32_t kSoilValues = 9;   // property values per record

// Pile groups (rows 1..NPIL3D of KPGR3D/XPGR3D, or 1..NPIL2D of
// KPGR2D/XPGR2D; the columns are those of the run tables).
extern int32_t NPIL3D, NPIL2D;

// Pile properties.
extern int32_t NPPROP;
// KPPINP(p, c): 1 property number as typed (not used), 2 number of sections,
// 3 number of increments along the pile, 4 pile type (1 driven, 2 drilled shaft).
extern Array<int32_t, 2> KPPINP;
// PPLINP(p): pile length (along the pile).
extern Array<double, 1> PPLINP;
// PPINP(p, j, c), j = 0..20: c = 1 depth where section j begins, c = 2 depth
// where it ends, both along the pile from its head; slot 0 begins at 0.0.
extern Array<double, 3> PPINP;
// KPPSEC(p, j): cross-section number of section j.
extern Array<int32_t, 2> KPPSEC;

// Cross sections.
extern int32_t NCROSS;
// XSTYP(i, c): 1 first integer, 2 0 general section else shape, 3 > 0
// tapered, 4 kind (0 elastic, else nonlinear), 5 shape code (AISC family),
// 6..9 further shape integers (7 AISC diameter label), 10 specified moment capacity.
extern Array<int32_t, 2> XSTYP;
// XSNAME(i, n): 1 section name, 2 second (standard shape) name of an
// elastic section, 3 third (AISC) name of a nonlinear section.
extern Array<Name80, 2> XSNAME;
// XSPROP(i, c): top values 1..18 (1 diameter, 2 inner diameter, 3-4 outer
// width and depth, 5-6 inner width and depth, 7 flange, 8 web thickness,
// 9 shear modulus, 10 area, 11 Iz, 12 Iy, 14 GJ, 15 Mnz, 16 Vnz, 17 E),
// bottom values 19..36 in the same order, 37 wall thickness, 38/39
// perimeter, 40/41 Mny, 42/43 Vny (top/bottom).
extern Array<double, 2> XSPROP;
// XSINT(i, c), nonlinear sections: 1 type (1..10; 10 user-defined EI),
// 2 embedded steel section, 3 H/I, 4 AISC family, 7 reinforcement layout,
// 10 bars, 11 confinement, 12 transverse type, 15 transverse bars, 16-17
// legs, 18 strand type, 20 strand layout, 22 strands, 23 further-list
// values, 28-29 moment-curvature sets (z, y), 30 no AISC equivalent
// diameter, 33 strain hardening, 36 bilinear form from family 2.
extern Array<int32_t, 2> XSINT;
// XSNL(i, c), nonlinear sections: 1-2 external width and depth, 3 external
// diameter, 4 void diameter, 5 chamfer, 6 web, 7 flange, 8-9 casing
// diameter and thickness, 10-11 steel diameter and thickness, 12 fc,
// 13-14 casing E and fy, 15-16 steel E and fy, 17 bar area, 18 bar
// diameter, 19 cover, 20-21 bar E and fy, 22-25 transverse area, diameter,
// spacing, fy, 26-30 strand area, diameter, cover, fu, force after losses,
// 34 ESH, 35 ESU, 36 FU/FY or initial prestress, 37 losses, 38 strand E.
extern Array<double, 2> XSNL;
// Bars of section i: IREB integer, REBA area, REBD diameter, REBYZ(i, b, 1..2) y, z.
extern Array<int32_t, 2> IREB;
extern Array<double, 2> REBA, REBD;
extern Array<double, 3> REBYZ;
// Strands of section i: ISTR, STRA, STRD, STRYZ as for the bars.
extern Array<int32_t, 2> ISTR;
extern Array<double, 2> STRA, STRD;
extern Array<double, 3> STRYZ;
// XSLST(i, v): the further list of section i (kept, not used).
extern Array<double, 2> XSLST;

// Soil layers.
extern int32_t NLAYRD;
extern Array<int32_t, 1> KSOILR;         // soil model code 1..14
extern Array<double, 1> ZTOPRD, ZBOTRD;  // depths of top and bottom
// SOILRD(l, r, v): r = 1 top, 2 bottom; v = 1 unit weight, 2 cohesion (rock
// strength), 3 friction angle, 4 k, 5 rock modulus, 6 e50 (rock strain
// factor), 7 RQD (J), 8 unit side friction, 9 unit tip resistance.
extern Array<double, 3> SOILRD;

}  // namespace torva
