// Per-thread work areas of the single-pile analysis: fixed-capacity tables
// that a pile analysis fills and reads while it runs, one set per thread,
// allocated once per run so that nothing on the per-pile path allocates.
// The same accessor serves inside and outside a parallel region.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/array.h"
#include "curves/axial/curve_work.h"
#include "curves/axial/tz_curves.h"
#include "curves/lateral/py_cache.h"
#include "pile/band_lu.h"
#include "pile/beam_column.h"
#include "pile/bending_stiffness.h"
#include "pile/slot_array.h"
#include "run/tables.h"

namespace torva {

// A node array handed to the p-y routines: element n is node n (or slot n
// where they take slots); element 0 is never used.
using PyBuf = std::array<double, kLlpSlots + 1>;

// Work of the lateral solution of one pile, indexed by node slot (head at
// 4) unless marked "by node" (head at 1).
struct LlpWork {
  int32_t ND = 2;             // lateral directions solved: 2 in space, 1 in the plane (y only)
  SlotReal Y, Z, YP, ZP;      // deflections of this and of the previous solution
  SlotReal EIZ, EIY;          // rigidities of the equations (y solution: EIz)
  SlotReal EIZN, EIYN;        // rigidities at the new deflections (moment-curvature data)
  SlotReal QY, QZ;            // axial force
  SlotReal ES;                // secant soil modulus, both directions
  SlotReal WY, WZ;            // equation loads: distributed load plus soil movement
  SlotReal DLY, DLZ;          // applied distributed loads
  LlpRows ROWY, ROWZ;         // recursion coefficients
  SlotInt HNGY, HNGZ;         // plastic-hinge markers
  NodeReal SMY, SMZ;          // soil movement, by node
  NodeReal TMA, TMB;          // scratch of the resampling, by node
  NodeReal XA, QA;            // axial movement and force handed in, by slot
  PyBuf RHO, ESN;             // p-y deflection and modulus (by node; by slot for user curves)
  PyBuf SMYB, SMZB, GPY, PPY; // soil movement, G and signed reaction P of the p-y routines, by node
  // Linearisation: slope of the secant modulus with the resultant
  // deflection, tangent rigidities dM/dcurvature, rigidities at zero
  // curvature, the perturbed p-y evaluation, and the banded system of both
  // directions with its right-hand side.
  SlotReal ESD, EITZ, EITY, EIZ0, EIY0, EINZ, EINY, SCR;
  // Stiffness a node in its curves' slack takes in the tangent, where the
  // curve's own is zero: the chord to its first resistance (user curves).
  SlotReal ESK;
  SlotReal ES0;  // the closed state's moduli, kept while the tangent changes them
  SlotReal ESI;      // the first moduli, kept for a solution that starts again from them
  SlotReal YC, ZC;  // the last closed deflections while the head is followed in steps
  SlotReal YS, ZS;  // where the Newton iteration stood when the following began
  LlpRows ROWD;
  SlotInt HNGS;
  // How the last Newton step guarded each node: 0 not, 1 held to its
  // secant, 2 balanced on its own row; for the balanced ones the power law
  // of the curve where the step began: exponent, secant modulus, resultant
  // deflection.
  SlotInt GRD;
  SlotReal GAL, GES, GRH;
  PyBuf RHOP, ESP, SMPB, PPYB;
  PyBuf YST;  // 1 where the y-multiplier stretches the deflection (by node)
  BandMatrix JAC;
  std::array<double, kBandMaxN> RES, DX;
  // Results along the pile.
  SlotReal SY, SZ, MY, MZ, VY, VZ, PYR, PZR, SIG, DMR, DVR;
  // Columns 1..29 of the stored results (RCOL[c - 1]); 28 and 29 unused.
  std::array<SlotReal, kResultColumns> RCOL;
  // Soil values and curve constants of the pile's nodes, formed by the
  // first p-y evaluation of a solve and read by the others (the area's own).
  PyNodeCache* PYC;
  // Section data of the pile's nodes for its moment-curvature rigidities.
  NodeSections SEC;
};

// The work tables of one thread beyond its curve tables (CurveWork), listed once:
//   X(NAME, element type, rank, (extents), "meaning")
#define TORVA_PILE_WORK(X)                                                        \
  X(AXMOV, double, 1, (kNodeSlots), "axial movement at the node slots")          \
  X(AXFOR, double, 1, (kNodeSlots), "axial force at the node slots")            \
  X(AXDQ, double, 1, (kNodeSlots), "change of AXFOR per unit head movement")     \
  X(AXDQS, double, 1, (kNodeSlots), "the same, scratch of the pile at rest")     \
  X(PKTAB, double, 2, (kNodeSlots, kResultColumns), "packed lateral results, slot x column")

// The generated axial curves of the pile being solved, kept between the
// axial responses of one pile solve (the response, then the two of its
// tangent): the t-z curves of the nodes stay in TZT .. TZDEP and the section
// tables, the q-w curve of each direction of movement and the elements of
// the march are kept here. Nothing is kept outside a BEGIN .. END of a pile,
// nor what came with a soil-lookup warning (formed again, warning again).
struct AxialCache {
  int32_t ip = 0;     // pile of the solve (0: none begun)
  bool tz = false;    // TZT .. TZDEP and the section tables hold pile ip's curves
  bool qw[2] = {};    // q-w curve kept: [0] pull-out, [1] bearing
  bool el = false;    // elements kept
  double qwq[2][kQwPoints + 1], qww[2][kQwPoints + 1];
  TzElements elements;
  void begin(int32_t pile) {
    ip = pile;
    tz = el = qw[0] = qw[1] = false;
  }
  void end() { ip = 0; }
};

#define TORVA_PILE_WORK_MEMBER(name, T, R, ext, what) Array<T, R> name{#name};
struct PileWork : CurveWork {
  TORVA_PILE_WORK(TORVA_PILE_WORK_MEMBER)
  // Lateral solution.
  LlpWork LLP;
  std::unique_ptr<PyNodeCache> pyc;  // LLP.PYC
  // Generated axial curves of the pile solve under way.
  AxialCache AXC;
  // Allocates every table at its extents: 0, or 41 when memory runs out.
  int32_t allocate();
};
#undef TORVA_PILE_WORK_MEMBER

// ALLWRK: one work area for each of nthreads threads (in); ISTAT 41 when
// memory runs out. A second call replaces the areas. Serial code only.
void ALLWRK(int32_t nthreads, int32_t& ISTAT);
// WRKFIT: at least nthreads work areas (in), keeping those allocated; a pass
// calls it with the team it is about to start, before the fork. ISTAT 41
// when memory runs out. Serial code only.
void WRKFIT(int32_t nthreads, int32_t& ISTAT);
// FREWRK: releases the work areas. Serial code only.
void FREWRK();
// Number of work areas allocated.
int32_t NWRK();
// NWRKMX: the number of work areas a run needs: the largest thread count
// any of its parallel regions can start (the processor count, or the
// runtime's default team size when that is larger).
int32_t NWRKMX();
// WRKSPC: the work area of the calling thread, the same accessor inside and
// outside a parallel region: area 1 outside; inside, the area of the
// thread's number in the team of the pile pass (a nested region of one
// thread keeps its starter's area). A thread without an area, or two
// nested teams of several threads, is a programming error and stops the
// program.
PileWork& WRKSPC();

// WRKPOI: fills every table of the calling thread's work area with
// signalling values (quiet NaN for reals, a huge number for integers) and
// empties its kept curves, so that a pile solve reading what it did not
// write itself (a value left by the last pile the thread solved) changes
// its results. Called at the start of each pile solve; does nothing unless
// the build defines TORVA_POISON_WORK (the checked build and the tests'
// library, never the release library).
#ifdef TORVA_POISON_WORK
void WRKPOI();
#else
inline void WRKPOI() {}
#endif

}  // namespace torva
