// Run tables: the per-pile and per-set arrays of fixed capacity that every
// subsystem shares. Allocated at the start of each run, released at its end.
// Pile-indexed tables have a row for every pile group and one more for the
// pile-cap member at NPILES+1; DLSET, NPDLS, SMSET and NPSMS are indexed by
// input set.
//
// The tables are written once, in the three block lists below (entry form in
// base/table_list.h); their declarations, definitions and allocation and
// release entries are generated from the lists. To add a run table, add one
// line to the list of its block: it is then declared, defined, allocated in
// list order (block 1, 2, 3) and released in the exact reverse.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/table_list.h"

namespace torva {

inline constexpr int32_t kMaxPiles = 2500;       // pile groups
inline constexpr int32_t kPileRows = kMaxPiles + 1;  // plus the pile-cap member
inline constexpr int32_t kSetRows = 2500;        // distributed-load / soil-movement sets
inline constexpr int32_t kMaxNodes = 207;        // node slots along one pile
inline constexpr int32_t kMaxTablePoints = 201;  // points of a load or movement table
inline constexpr int32_t kMaxPileLayers = 40;    // soil layers seen by one pile
inline constexpr int32_t kMaxCurvePoints = 50;   // points of a per-pile curve
inline constexpr int32_t kMaxProfilePoints = 25; // points of the soil-movement profile
inline constexpr int32_t kPileTopValues = 13;    // 6 displacements, 6 reactions, 1 stress
inline constexpr int32_t kEqTopColumns = 4;      // pile-top equivalent stiffnesses
inline constexpr int32_t kResultColumns = 29;    // result columns per node
inline constexpr int32_t kNodeDirections = 3;    // directions of the nodal equivalent stiffness
inline constexpr int32_t kSetColumns = 2;        // a set point: 1 depth, 2 value
inline constexpr int32_t kCapEnvRows = 4;       // pile-cap envelope: max load, max disp., min load, min disp.
inline constexpr int32_t kCapDof = 6;            // cap degrees of freedom at the origin
inline constexpr int32_t kPgr3dInts = 10;        // KPGR3D columns
inline constexpr int32_t kPgr3dReals = 14;       // XPGR3D columns
inline constexpr int32_t kPgr2dInts = 7;         // KPGR2D columns
inline constexpr int32_t kPgr2dReals = 9;        // XPGR2D columns
inline constexpr int32_t kMphiWords = 5;         // bit words of the moment-curvature sets (32 a word)
// The result columns at each node of a pile (RESNOD, RESMAX, RESMIN, a
// pile's RCOL and RESPIL), by name, with the directions their headings
// print. Displacements in pile axes, then in
// global axes; the bending moment (signed as EI times the curvature), the
// shear and the soil reaction, each in its two lateral components and their
// resultant; axial force, total stress, the two flexural rigidities, the
// distributed load, the demand/capacity ratios, the rotations and the
// plastic-hinge flags.
enum ResultColumn : int32_t {
  kColDispAxial = 1, kColDispY, kColDispZ, kColDispYZ,  // 1-4: x, y, z, y-z
  kColGlobalX, kColGlobalY, kColGlobalZ, kColGlobalYZ,  // 5-8: X, Y, Z, Y-Z
  kColMomentZ, kColMomentY, kColMomentYZ,               // 9-11: about z (y deflection), y, resultant
  kColShearY, kColShearZ, kColShearYZ,                  // 12-14
  kColSoilY, kColSoilZ, kColSoilYZ,                     // 15-17
  kColAxialForce, kColStress,                           // 18-19
  kColRigidityZ, kColRigidityY,                         // 20-21
  kColLoadY, kColLoadZ,                                 // 22-23: distributed load
  kColRatioMoment, kColRatioShear,                      // 24-25: demand/capacity
  kColRotZ, kColRotY,                                   // 26-27
  kColHingeZ, kColHingeY,                               // 28-29: plastic-hinge markers
};
static_assert(kColHingeY == kResultColumns);
// Columns in force units (moment to distributed load), which the reports
// convert to kips where asked.
inline constexpr bool force_column(int32_t c) { return c >= kColMomentZ && c <= kColLoadZ; }

// The pile-top values of a set (PTCUR1 .. PTMAX2), by name: the three
// displacements and three rotations, the three forces and three moments,
// and the stress (the global set's only).
enum PileTopValue : int32_t {
  kTopDispX = 1, kTopDispY, kTopDispZ, kTopRotX, kTopRotY, kTopRotZ,
  kTopForceX, kTopForceY, kTopForceZ, kTopMomX, kTopMomY, kTopMomZ,
  kTopStress,
};
static_assert(kTopStress == kPileTopValues);
// Individual piles of the closely-spaced pile estimate (a 3-D run lists
// one per group, so every run of up to kMaxPiles groups fits).
inline constexpr int32_t kPmultPiles = 2500;

// Number of piles (pile-group rows); the pile-cap member is row NPILES+1.
extern int32_t NPILES;

// Block 1: results and case tables. The tables by pile, node slot and
// column keep each pile's nodes one after the other, so that a pile of few
// nodes touches only the front of its row.
#define TORVA_RUN_BLOCK1(X) \
  X(PTMAX1, double, 2, (Rows(kPileRows), kPileTopValues), fresh, "maximum of the pile-top values over the cases, first set") \
  X(PTMAX2, double, 2, (Rows(kPileRows), kPileTopValues), fresh, "maximum of the pile-top values, second set") \
  X(PTMIN1, double, 2, (Rows(kPileRows), kPileTopValues), fresh, "minimum of the pile-top values, first set") \
  X(PTMIN2, double, 2, (Rows(kPileRows), kPileTopValues), fresh, "minimum of the pile-top values, second set") \
  X(PTCUR1, double, 2, (Rows(kPileRows), kPileTopValues), fresh, "pile-top values of the current case, first set") \
  X(PTCUR2, double, 2, (Rows(kPileRows), kPileTopValues), fresh, "pile-top values of the current case, second set") \
  X(EQKTOP, double, 2, (Rows(kPileRows), kEqTopColumns), fresh, "pile-top equivalent stiffnesses") \
  X(RESMAX, double, 3, (Rows(kPileRows), Rows(kMaxNodes), kResultColumns), fresh, "maximum of each result column at each node") \
  X(RESMIN, double, 3, (Rows(kPileRows), Rows(kMaxNodes), kResultColumns), fresh, "minimum of each result column at each node") \
  X(RESNOD, double, 3, (Rows(kPileRows), Rows(kMaxNodes), kResultColumns), fresh, "result columns of the current case at each node") \
  X(EQKNOD, double, 3, (Rows(kPileRows), Rows(kMaxNodes), kNodeDirections), fresh, "equivalent lateral stiffness at each node per direction") \
  X(EKNODE, double, 2, (Rows(kPileRows), kMaxNodes), fresh, "equivalent lateral soil stiffness per node, read back") \
  X(EKAXIA, double, 1, (kPileRows), fresh, "pile-top axial equivalent stiffness, read back") \
  X(EKTORS, double, 1, (kPileRows), fresh, "pile-top torsional equivalent stiffness, read back") \
  X(EKTOP1, double, 1, (kPileRows), fresh, "first pile-top equivalent stiffness, read back") \
  X(CAPENV, double, 2, (kCapEnvRows, kCapDof), fresh, "pile-cap envelope: largest loads, largest displacements, smallest loads, smallest displacements") \
  X(DLSET, double, 3, (kSetRows, kMaxTablePoints, kSetColumns), fresh, "distributed-load sets: (set, point, depth or load)") \
  X(NPDLS, int32_t, 1, (kSetRows), fresh, "points of each distributed-load set") \
  X(SMSET, double, 3, (kSetRows, kMaxTablePoints, kSetColumns), fresh, "soil-movement sets: (set, point, depth or movement)") \
  X(NPSMS, int32_t, 1, (kSetRows), fresh, "points of each soil-movement set") \
  X(SMPROD, double, 2, (Rows(kPileRows), kMaxProfilePoints), fresh, "depth of the soil-movement profile points along each pile") \
  X(SMPROY, double, 2, (Rows(kPileRows), kMaxProfilePoints), fresh, "soil movement along Y at those points") \
  X(SMPROZ, double, 2, (Rows(kPileRows), kMaxProfilePoints), fresh, "soil movement along Z at those points")

// Block 2: pile geometry, pile-group table and per-case working tables.
#define TORVA_RUN_BLOCK2(X) \
  X(PFAC, double, 1, (kPileRows), fresh, "p-multiplier of the current direction") \
  X(YFAC, double, 1, (kPileRows), fresh, "y-multiplier of the current direction") \
  X(PFACZ, double, 1, (kPileRows), fresh, "p-multiplier along Z") \
  X(YFACZ, double, 1, (kPileRows), fresh, "y-multiplier along Z") \
  X(YFACY0, double, 1, (kPileRows), fresh, "y-multiplier along Y as input") \
  X(PFACY0, double, 1, (kPileRows), fresh, "p-multiplier along Y as input") \
  X(DFPFAC, double, 2, (Rows(kPileRows), 6), fresh, "change of the pile-head forces (global axes) per unit p-multiplier") \
  X(DFYFAC, double, 2, (Rows(kPileRows), 6), fresh, "change of the pile-head forces (global axes) per unit y-multiplier") \
  X(SLKTAN, double, 2, (Rows(kPileRows), 36), fresh, "share of the pile-head tangent (global axes) that a slack chord gives") \
  X(NOPILE, double, 1, (kPileRows), fresh, "piles of a two-dimensional group row (1 in three dimensions)") \
  X(CORX, double, 1, (kPileRows), fresh, "vertical coordinate of the pile head as input") \
  X(CORY, double, 1, (kPileRows), fresh, "horizontal coordinate of the pile head") \
  X(CORZ, double, 1, (kPileRows), fresh, "Z coordinate of the pile head") \
  X(ANGL4, double, 1, (kPileRows), fresh, "fourth per-pile angle (0)") \
  X(BETA, double, 1, (kPileRows), fresh, "orientation angle BETA") \
  X(ALPHA, double, 1, (kPileRows), fresh, "orientation angle ALPHA (2-D: the slope)") \
  X(RSPRY, double, 1, (kPileRows), fresh, "pile-head rotational spring, first lateral direction") \
  X(RSPRZ, double, 1, (kPileRows), fresh, "pile-head rotational spring, second lateral direction") \
  X(FAXLOD, double, 1, (kPileRows), fresh, "factor on the axial pile force") \
  X(KAXEND, int32_t, 1, (kPileRows), fresh, "axial curve end, or softening peak, passed in the current load-step attempt (1 bearing, -1 pull-out, 0 none)") \
  X(AXFPAS, double, 1, (kPileRows), fresh, "axial head force of each pile at the last force pass of the cap iteration") \
  X(AXFACC, double, 1, (kPileRows), fresh, "axial head force of each pile at the last converged load step") \
  X(XGOFF, double, 1, (kPileRows), fresh, "offset from the pile head to the ground line") \
  X(XHEAD, double, 1, (kPileRows), fresh, "vertical coordinate of the pile head used for depths") \
  X(YHEAD, double, 1, (kPileRows), fresh, "horizontal coordinate of the pile head (2-D)") \
  X(BATANG, double, 1, (kPileRows), fresh, "batter angle of the pile axis") \
  X(THETA, double, 1, (kPileRows), fresh, "orientation angle THETA (3-D)") \
  X(DLTOT, double, 1, (kPileRows), fresh, "distributed load summed along each pile") \
  X(SPACNG, double, 1, (kPileRows), fresh, "spacing of the piles of a 2-D group row") \
  X(COSAL, double, 1, (kPileRows), fresh, "cos ALPHA") \
  X(SINAL, double, 1, (kPileRows), fresh, "sin ALPHA") \
  X(COSBE, double, 1, (kPileRows), fresh, "cos BETA") \
  X(SINBE, double, 1, (kPileRows), fresh, "sin BETA") \
  X(SINTH, double, 1, (kPileRows), fresh, "sin THETA") \
  X(COSTH, double, 1, (kPileRows), fresh, "cos THETA") \
  X(DLDEP, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "depths of the distributed-load table of the case") \
  X(DLVALY, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "distributed load along Y") \
  X(DLVALZ, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "distributed load along Z") \
  X(SMDEP, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "depths of the soil-movement table of the case") \
  X(SMVALY, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "soil movement along Y") \
  X(SMVALZ, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "soil movement along Z") \
  X(DLBAK2, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "saved distributed-load table") \
  X(DLBAK1, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "saved distributed-load table") \
  X(SMBAK2, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "saved soil-movement table") \
  X(SMBAK1, double, 2, (Rows(kPileRows), kMaxTablePoints), fresh, "saved soil-movement table") \
  X(HINGZ, double, 2, (Rows(kPileRows), kMaxNodes), fresh, "plastic-hinge marker at each node, Z") \
  X(HINGY, double, 2, (Rows(kPileRows), kMaxNodes), fresh, "plastic-hinge marker at each node, Y") \
  X(XDEPTH, double, 2, (Rows(kPileRows), kMaxNodes), fresh, "depth of each node") \
  X(XNODE, double, 2, (Rows(kPileRows), kMaxNodes), fresh, "coordinate of each node along the pile") \
  X(KPROP, int32_t, 1, (kPileRows), fresh, "pile-property number of each pile group") \
  X(KAXCRV, int32_t, 1, (kPileRows), fresh, "axial load-settlement curve of each pile group") \
  X(KPYSET, int32_t, 1, (kPileRows), fresh, "user p-y set of each pile group (0: generated)") \
  X(KTRCRV, int32_t, 1, (kPileRows), fresh, "torque-rotation curve of each pile group") \
  X(KRFSET, int32_t, 1, (kPileRows), fresh, "reduction-factor set of each pile group (0: none)") \
  X(KPGC08, int32_t, 1, (kPileRows), fresh, "eighth integer column of the 3-D pile-group table") \
  X(KGENLS, int32_t, 1, (kPileRows), fresh, "generated load-settlement curve of each pile group") \
  X(KGENTR, int32_t, 1, (kPileRows), fresh, "generated torque-rotation curve of each pile group") \
  X(KGCPY1, int32_t, 1, (kPileRows), fresh, "copy of KGLST1 for the echo") \
  X(KGCPY2, int32_t, 1, (kPileRows), fresh, "copy of KGLST2 for the echo") \
  X(KCONY, int32_t, 1, (kPileRows), fresh, "pile-head connection, first lateral direction") \
  X(KCONZ, int32_t, 1, (kPileRows), fresh, "pile-head connection, second lateral direction") \
  X(KDLSET, int32_t, 1, (kPileRows), fresh, "distributed-load table marker of the case") \
  X(KSMSET, int32_t, 1, (kPileRows), fresh, "soil-movement table marker of the case") \
  X(NHINGZ, int32_t, 1, (kPileRows), fresh, "plastic hinges of each pile, Z") \
  X(NHINGY, int32_t, 1, (kPileRows), fresh, "plastic hinges of each pile, Y") \
  X(XPGR2D, double, 2, (kPileRows, kPgr2dReals), fresh, "2-D pile-group rows as read, real columns") \
  X(XPGR3D, double, 2, (kPileRows, kPgr3dReals), fresh, "3-D pile-group rows as read, real columns") \
  X(KPGR2D, int32_t, 2, (kPileRows, kPgr2dInts), fresh, "2-D pile-group rows as read, integer columns") \
  X(KPGR3D, int32_t, 2, (kPileRows, kPgr3dInts), fresh, "3-D pile-group rows as read, integer columns") \
  X(KGLST1, int32_t, 1, (kPileRows), fresh, "pile groups of the generated axial curves") \
  X(KGLST2, int32_t, 1, (kPileRows), fresh, "pile groups of the generated torque curves")

// Block 3: per-layer marks and per-pile curves.
#define TORVA_RUN_BLOCK3(X) \
  X(EQDLAY, double, 3, (Rows(kPileRows), kMaxPileLayers, Dim(0, 1)), fresh, "equivalent depth of the top of each layer for each pile, by loading (1 static, 0 cyclic)") \
  X(PULAY, double, 2, (Rows(kPileRows), kMaxPileLayers), fresh, "p-y criterion value of each layer for each pile") \
  X(XGS, double, 1, (LineRows(kPileRows)), fresh, "ground reference of each pile") \
  X(PUGS, double, 1, (LineRows(kPileRows)), fresh, "ultimate lateral resistance at the first point of each pile") \
  X(DPUGS, double, 1, (LineRows(kPileRows)), fresh, "slope of that resistance with the cap's lateral movement (0 where it does not follow it)") \
  X(DPUGH, double, 1, (LineRows(kPileRows)), fresh, "slope of that resistance with the pile's own head deflection (0 where it does not follow it)") \
  X(PUGR, double, 1, (LineRows(kPileRows)), fresh, "that resistance read past its deflection by the rest step of the cap's passive force") \
  X(KLAYPL, int32_t, 2, (Rows(kPileRows), kMaxPileLayers), fresh, "marks of the soil layers that reach each pile") \
  X(KLAYP2, int32_t, 2, (Rows(kPileRows), kMaxPileLayers), fresh, "second set of layer marks") \
  X(LSTOPY, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "pile-head movement column of the load-settlement table") \
  X(LSTAB4, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "fourth column of that table") \
  X(LSTOPP, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "pile-head load column of that table") \
  X(LSTAB3, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "third column of that table") \
  X(LSDISP, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "displacements of the per-pile axial curve") \
  X(LSLOAD, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "loads of the per-pile axial curve") \
  X(NPLSC, int32_t, 1, (kPileRows), fresh, "points of that curve") \
  X(TRROT, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "rotations of the per-pile torque curve") \
  X(TRMOM, double, 2, (Rows(kPileRows), kMaxCurvePoints), fresh, "torques of the per-pile torque curve") \
  X(NPTRC, int32_t, 1, (kPileRows), fresh, "points of that curve") \
  X(PMLGRP, int32_t, 1, (kPmultPiles), fresh, "closely-spaced pile estimate: group of each individual pile") \
  X(PMLALG, double, 1, (kPmultPiles), fresh, "its coordinate along the movement") \
  X(PMLACR, double, 1, (kPmultPiles), fresh, "its coordinate across the movement") \
  X(PMLPRD, double, 1, (kPmultPiles), fresh, "its product of pair factors") \
  X(KSTORD, int32_t, 1, (kPileRows), fresh, "1 once the output pass of the current point stored the pile's results") \
  X(MPPAST, int32_t, 2, (Rows(kPileRows), kMphiWords), fresh, "moment-curvature sets (bit s-1 of the words) whose last point a curvature of the pile passed in the results pass of the current point")

TORVA_RUN_BLOCK1(TORVA_TABLE_DECLARE)
TORVA_RUN_BLOCK2(TORVA_TABLE_DECLARE)
TORVA_RUN_BLOCK3(TORVA_TABLE_DECLARE)

// Allocation and release (status word by reference):
// ALLRUN allocates blocks 1, 2, 3 in order and stops at the first failure
// (41 no memory, 151 already allocated); whatever it had allocated before the
// failure is released again so that the next run starts clean. After block
// 3 it makes sure every input and derived table is allocated (ALLINP); a
// failure there ends it the same way, with 41.
// FRERUN releases blocks 3, 2, 1 in reverse order; each release stores its
// result in ISTAT (0, or 153 for a table not allocated) and stops at the first failure.
void ALLRUN(int32_t& ISTAT);
void ALLOC1(int32_t& ISTAT);
void ALLOC2(int32_t& ISTAT);
void ALLOC3(int32_t& ISTAT);
void FRERUN(int32_t& ISTAT);
void FREE2(int32_t& ISTAT);
void FREE3(int32_t& ISTAT);

// ALLINP: allocates every table of the input and derived lists that is not
// allocated yet (ISTAT := 41 at the first that cannot be). They are
// allocated once, when the library is loaded, and live as long as the
// process; a failure there is found here, by the next run.
void ALLINP(int32_t& ISTAT);

// The input and derived lists, in allocation order: L(list) for each. A new
// family of input tables adds its list here.
#define TORVA_INPUT_LISTS(L)                                                             \
  L(TORVA_PILE_TABLES) L(TORVA_LOAD_TABLES) L(TORVA_CURVE_TABLES) L(TORVA_SOIL_TABLES) \
  L(TORVA_SECTION_TABLES) L(TORVA_ECHO_CURVE_TABLES) L(TORVA_MPHI_TABLES)
#define TORVA_LIST_PLUS_ONE(LIST) +1
// The lists of single input words (options, counts), reset by the same clears.
#define TORVA_INPUT_WORD_LISTS(L) \
  L(TORVA_OPTION_WORDS) L(TORVA_PILE_WORDS) L(TORVA_LOAD_WORDS) L(TORVA_CURVE_WORDS)
inline constexpr int32_t kInputLists = 0 TORVA_INPUT_LISTS(TORVA_LIST_PLUS_ONE);

// The lists as entries, in allocation order, for the tests that walk them.
struct TableBlock {
  const TableEntry* first;
  int32_t count;
};
TableBlock run_block(int32_t block);  // 1, 2, 3
TableBlock input_list(int32_t list);  // 1 .. kInputLists

}  // namespace torva
