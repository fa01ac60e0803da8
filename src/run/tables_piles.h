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
#include "base/table_list.h"
#include "base/name80.h"
#include "run/tables.h"

namespace torva {

// Capacities.
inline constexpr int32_t kMaxPileGroups = kMaxPiles;  // 2,500 pile-group rows
inline constexpr int32_t kMaxPileProps = 50;          // pile properties
inline constexpr int32_t kMaxPropSections = 20;       // sections of one property
inline constexpr int32_t kPropInts = 4;               // KPPINP columns
inline constexpr int32_t kSectionEnds = 2;            // PPINP: 1 begin, 2 end of a section
inline constexpr int32_t kMaxIncrements = 200;        // increments along a pile (lateral solver slots)
inline constexpr int32_t kMaxCrossSections = 100;
inline constexpr int32_t kXsTypCols = 10;
inline constexpr int32_t kXsPropCols = 43;
inline constexpr int32_t kXsIntCols = 36;
inline constexpr int32_t kXsNlCols = 38;
inline constexpr int32_t kMaxBars = 100;        // reinforcing bars of one section
inline constexpr int32_t kMaxStrands = 100;     // prestressing strands of one section
inline constexpr int32_t kBarCoords = 2;        // y, z of a bar or strand
inline constexpr int32_t kMaxListValues = 100;  // further list of one section
inline constexpr int32_t kXsNames = 3;
inline constexpr int32_t kMaxSoilLayers = 20;
inline constexpr int32_t kSoilRecords = 2;  // top and bottom of a layer
inline constexpr int32_t kSoilValues = 9;   // property values per record

// Pile groups (rows 1..NPIL3D of KPGR3D/XPGR3D, or 1..NPIL2D of
// KPGR2D/XPGR2D; the columns are those of the run tables).
#define TORVA_PILE_WORDS(S) \
  S(NPIL3D, int32_t, 0, "three-dimensional pile-group rows read") \
  S(NPIL2D, int32_t, 0, "two-dimensional pile-group rows read") \
  S(NPPROP, int32_t, 0, "pile properties read") \
  S(NCROSS, int32_t, 0, "cross sections read") \
  S(NLAYRD, int32_t, 0, "soil layers read")
TORVA_PILE_WORDS(TORVA_WORD_DECLARE)

// The input tables of the pile sections (entry form in base/table_list.h;
// one line adds a table: declared, defined, allocated and cleared per run).
//
// KPPINP(p, c): 1 property number as typed (not used), 2 number of sections,
// 3 number of increments along the pile, 4 pile type (1 driven, 2 drilled shaft).
// PPINP(p, j, c), j = 0..20: c = 1 depth where section j begins, c = 2 depth
// where it ends, both along the pile from its head; slot 0 begins at 0.0.
// XSTYP(i, c): 1 first integer, 2 0 general section else shape, 3 > 0
// tapered, 4 kind (0 elastic, else nonlinear), 5 shape code (AISC family),
// 6..9 further shape integers (7 AISC diameter label), 10 specified moment capacity.
// XSNAME(i, n): 1 section name, 2 second (standard shape) name of an
// elastic section, 3 third (AISC) name of a nonlinear section.
// XSPROP(i, c): top values 1..18 (1 diameter, 2 inner diameter, 3-4 outer
// width and depth, 5-6 inner width and depth, 7 flange, 8 web thickness,
// 9 shear modulus, 10 area, 11 Iz, 12 Iy, 14 GJ, 15 Mnz, 16 Vnz, 17 E),
// bottom values 19..36 in the same order, 37 wall thickness, 38/39
// perimeter, 40/41 Mny, 42/43 Vny (top/bottom).
// XSINT(i, c), nonlinear sections: 1 type (1..10; 10 user-defined EI),
// 2 embedded steel section, 3 H/I, 4 AISC family, 7 reinforcement layout,
// 10 bars, 11 confinement, 12 transverse type, 15 transverse bars, 16-17
// legs, 18 strand type, 20 strand layout, 22 strands, 23 further-list
// values, 28-29 moment-curvature sets (z, y), 30 no AISC equivalent
// diameter, 33 strain hardening, 36 bilinear form from family 2.
// XSNL(i, c), nonlinear sections: 1-2 external width and depth, 3 external
// diameter, 4 void diameter, 5 chamfer, 6 web, 7 flange, 8-9 casing
// diameter and thickness, 10-11 steel diameter and thickness, 12 fc,
// 13-14 casing E and fy, 15-16 steel E and fy, 17 bar area, 18 bar
// diameter, 19 cover, 20-21 bar E and fy, 22-25 transverse area, diameter,
// spacing, fy, 26-30 strand area, diameter, cover, fu, force after losses,
// 34 ESH, 35 ESU, 36 FU/FY or initial prestress, 37 losses, 38 strand E.
// SOILRD(l, r, v): r = 1 top, 2 bottom; v = 1 unit weight, 2 cohesion (rock
// strength), 3 friction angle, 4 k, 5 rock modulus, 6 e50 (rock strain
// factor), 7 RQD (J), 8 unit side friction, 9 unit tip resistance.
#define TORVA_PILE_TABLES(X) \
  X(KPPINP, int32_t, 2, (kMaxPileProps, kPropInts), zero, "integers of each pile property") \
  X(PPLINP, double, 1, (kMaxPileProps), zero, "pile length (along the pile)") \
  X(PPINP, double, 3, (kMaxPileProps, Dim(0, kMaxPropSections), kSectionEnds), zero, "limits of each section") \
  X(KPPSEC, int32_t, 2, (kMaxPileProps, kMaxPropSections), zero, "cross section of each section") \
  X(XSTYP, int32_t, 2, (kMaxCrossSections, kXsTypCols), zero, "type integers of each cross section") \
  X(XSNAME, Name80, 2, (kMaxCrossSections, kXsNames), blank, "names of each cross section") \
  X(XSPROP, double, 2, (kMaxCrossSections, kXsPropCols), zero, "top and bottom values of each cross section") \
  X(XSINT, int32_t, 2, (kMaxCrossSections, kXsIntCols), zero, "integers of a nonlinear section") \
  X(XSNL, double, 2, (kMaxCrossSections, kXsNlCols), zero, "values of a nonlinear section") \
  X(IREB, int32_t, 2, (kMaxCrossSections, kMaxBars), zero, "integer of each bar") \
  X(REBA, double, 2, (kMaxCrossSections, kMaxBars), zero, "area of each bar") \
  X(REBD, double, 2, (kMaxCrossSections, kMaxBars), zero, "diameter of each bar") \
  X(REBYZ, double, 3, (kMaxCrossSections, kMaxBars, kBarCoords), zero, "y, z of each bar") \
  X(ISTR, int32_t, 2, (kMaxCrossSections, kMaxStrands), zero, "integer of each strand") \
  X(STRA, double, 2, (kMaxCrossSections, kMaxStrands), zero, "area of each strand") \
  X(STRD, double, 2, (kMaxCrossSections, kMaxStrands), zero, "diameter of each strand") \
  X(STRYZ, double, 3, (kMaxCrossSections, kMaxStrands, kBarCoords), zero, "y, z of each strand") \
  X(XSLST, double, 2, (kMaxCrossSections, kMaxListValues), zero, "further list of a section (kept, not used)") \
  X(KSOILR, int32_t, 1, (kMaxSoilLayers), zero, "soil code of each layer as read") \
  X(ZTOPRD, double, 1, (kMaxSoilLayers), zero, "depth of the top of each layer") \
  X(ZBOTRD, double, 1, (kMaxSoilLayers), zero, "depth of the bottom of each layer") \
  X(SOILRD, double, 3, (kMaxSoilLayers, kSoilRecords, kSoilValues), zero, "soil values at top and bottom")

TORVA_PILE_TABLES(TORVA_TABLE_DECLARE)

// Columns of the packed tables above that code outside the reader reads.
inline constexpr int32_t kPpSections = 2;                // KPPINP number of sections
inline constexpr int32_t kPpIncrements = 3;              // KPPINP increments along the pile
inline constexpr int32_t kPpPileType = 4;                // KPPINP 1 driven, 2 drilled shaft
inline constexpr int32_t kXstypShape = 2;                // XSTYP 0 general section, else a shape
inline constexpr int32_t kXstypTapered = 3;              // XSTYP > 0 tapered
inline constexpr int32_t kXstypKind = 4;                 // XSTYP 0 elastic, else nonlinear
inline constexpr int32_t kXstypFamily = 5;               // XSTYP shape code (AISC family)
inline constexpr int32_t kXstypDiamLabel = 7;            // XSTYP AISC diameter label
inline constexpr int32_t kXstypMomentCap = 10;           // XSTYP specified moment capacity
inline constexpr int32_t kXsintType = 1;                 // XSINT section type 1..10 (10 user-defined EI)
inline constexpr int32_t kXsintEmbedded = 2;             // XSINT embedded steel section
inline constexpr int32_t kXsintHSection = 3;             // XSINT 1 H, else I
inline constexpr int32_t kXsintFamily = 4;               // XSINT AISC family
inline constexpr int32_t kXsintBarLayout = 7;            // XSINT reinforcement layout
inline constexpr int32_t kXsintBars = 10;                // XSINT bars
inline constexpr int32_t kXsintConfinement = 11;         // XSINT confinement
inline constexpr int32_t kXsintTransType = 12;           // XSINT transverse type
inline constexpr int32_t kXsintTransBars = 15;           // XSINT transverse bars
inline constexpr int32_t kXsintLegsY = 16;               // XSINT legs along y
inline constexpr int32_t kXsintLegsZ = 17;               // XSINT legs along z
inline constexpr int32_t kXsintStrandType = 18;          // XSINT strand type
inline constexpr int32_t kXsintStrandLayout = 20;        // XSINT strand layout
inline constexpr int32_t kXsintStrands = 22;             // XSINT strands
inline constexpr int32_t kXsintListValues = 23;          // XSINT further-list values
inline constexpr int32_t kXsintMphiZ = 28;               // XSINT moment-curvature set, bending about z
inline constexpr int32_t kXsintMphiY = 29;               // XSINT moment-curvature set, bending about y
inline constexpr int32_t kXsintNoEqDiam = 30;            // XSINT no AISC equivalent diameter
inline constexpr int32_t kXsintHardening = 33;           // XSINT strain hardening
inline constexpr int32_t kXsintBilinear2 = 36;           // XSINT bilinear form from family 2
inline constexpr int32_t kXspropDiameter = 1;            // XSPROP diameter (top)
inline constexpr int32_t kXspropInnerDiam = 2;           // XSPROP inner diameter (top)
inline constexpr int32_t kXspropArea = 10;               // XSPROP area (top)
inline constexpr int32_t kXspropGj = 14;                 // XSPROP GJ (top)
inline constexpr int32_t kXspropMnz = 15;                // XSPROP Mnz (top)
inline constexpr int32_t kXspropVnz = 16;                // XSPROP Vnz (top)
inline constexpr int32_t kXspropYoung = 17;              // XSPROP E (top)
inline constexpr int32_t kXspropYoungBot = 35;           // XSPROP E (bottom)
inline constexpr int32_t kXspropWall = 37;               // XSPROP wall thickness
inline constexpr int32_t kXspropPerimeter = 38;          // XSPROP perimeter (top)
inline constexpr int32_t kXsnlWidth = 1;                 // XSNL external width
inline constexpr int32_t kXsnlDepth = 2;                 // XSNL external depth
inline constexpr int32_t kXsnlDiameter = 3;              // XSNL external diameter
inline constexpr int32_t kXsnlVoid = 4;                  // XSNL void diameter
inline constexpr int32_t kXsnlChamfer = 5;               // XSNL corner chamfer
inline constexpr int32_t kXsnlWeb = 6;                   // XSNL web
inline constexpr int32_t kXsnlFlange = 7;                // XSNL flange
inline constexpr int32_t kXsnlCasingDiam = 8;            // XSNL casing diameter
inline constexpr int32_t kXsnlCasingThick = 9;           // XSNL casing thickness
inline constexpr int32_t kXsnlSteelDiam = 10;            // XSNL steel diameter
inline constexpr int32_t kXsnlSteelThick = 11;           // XSNL steel thickness
inline constexpr int32_t kXsnlFc = 12;                   // XSNL concrete fc
inline constexpr int32_t kXsnlCasingE = 13;              // XSNL casing E
inline constexpr int32_t kXsnlCasingFy = 14;             // XSNL casing fy
inline constexpr int32_t kXsnlSteelE = 15;               // XSNL steel E
inline constexpr int32_t kXsnlSteelFy = 16;              // XSNL steel fy
inline constexpr int32_t kXsnlBarArea = 17;              // XSNL bar area
inline constexpr int32_t kXsnlBarDiameter = 18;          // XSNL bar diameter
inline constexpr int32_t kXsnlBarCover = 19;             // XSNL bar cover
inline constexpr int32_t kXsnlBarE = 20;                 // XSNL bar E
inline constexpr int32_t kXsnlBarFy = 21;                // XSNL bar fy
inline constexpr int32_t kXsnlTransArea = 22;            // XSNL transverse area
inline constexpr int32_t kXsnlTransDiam = 23;            // XSNL transverse diameter
inline constexpr int32_t kXsnlTransSpacing = 24;         // XSNL transverse spacing
inline constexpr int32_t kXsnlTransFy = 25;              // XSNL transverse fy
inline constexpr int32_t kXsnlStrandArea = 26;           // XSNL strand area
inline constexpr int32_t kXsnlStrandDiam = 27;           // XSNL strand diameter
inline constexpr int32_t kXsnlStrandCover = 28;          // XSNL strand cover
inline constexpr int32_t kXsnlStrandFu = 29;             // XSNL strand fu
inline constexpr int32_t kXsnlStrandForce = 30;          // XSNL strand force after losses
inline constexpr int32_t kXsnlEsh = 34;                  // XSNL ESH
inline constexpr int32_t kXsnlEsu = 35;                  // XSNL ESU
inline constexpr int32_t kXsnlFuFyOrPrestress = 36;      // XSNL FU/FY, or the initial prestress
inline constexpr int32_t kXsnlLosses = 37;               // XSNL prestress losses
inline constexpr int32_t kXsnlStrandE = 38;              // XSNL strand E

}  // namespace torva
