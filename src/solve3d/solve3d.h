// Three-dimensional group solution: the solution of one step, the thread
// count of the pile passes, and the force and stiffness passes over the
// piles at a given cap displacement.
#pragma once

#include <cstdint>

#include "fio/units.h"
#include "pile/single_pile.h"

namespace torva {

struct CapPoint;

// ANAL3D: solves the steps of a load case (kind 0) or combination (kind 1)
// for the load PLOAD at the origin, or the specified point (PDDISP, PDXYZ,
// PDFLAG), on the rigid cap or the plate road; P (out) the point's state
// at the end of its step loop. True when P is to be reported (CMPLT3);
// false when the point ends without a report of its own (a status set, a
// test's point hook took it, the plate wrote its model only).
bool ANAL3D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* PLOAD, double* PDDISP,
            double* PDXYZ, int32_t* PDFLAG, CapPoint& P);

// NTHSET: the thread count of the next parallel region: the processor count
// NPROC (in) less two above three processors, less one with two or three,
// or the user limit NUSR (in) instead when it is not 0; never more than the
// work items NWORK (in), two at most when KCAP (in) is 1, and at least one.
// NTHC, NTHR (in-out) keep the largest counts. Returns the count, which the
// caller gives to its region's num_threads clause; the host's OpenMP default
// is left as it is.
int32_t NTHSET(const int32_t& NUSR, const int32_t& NPROC, int32_t& NTHC, int32_t& NTHR,
               const int32_t& NWORK, const int32_t& KCAP);
// NTHPAS: NTHSET for a pass over the piles with the processor count of the
// runtime (or the one set by NTHPRC for tests), NTHUSR, NTHCAS, NTHRUN.
int32_t NTHPAS(int32_t nwork, int32_t kcap);
// NTHWRK: the count NTHPAS gives for NWORK items, not recorded in NTHCAS or
// NTHRUN: for a helper loop of the serial code whose team nobody reports.
int32_t NTHWRK(int32_t nwork);
// Runs FN(ip) for piles 1..N on the team NTHWRK gives, each thread a fixed
// share: for the clearings and scalings of the serial code whose piles
// write only their own rows (the first of a run is the first touch of those
// rows' pages, which the team then shares).
template <class Fn>
void each_pile_on_team(int32_t n, const Fn& fn) {
#pragma omp parallel for schedule(static) num_threads(NTHWRK(n))
  for (int32_t ip = 1; ip <= n; ++ip) fn(ip);
}
// Runs BODY(ip) for piles FIRST..LAST on a team of NTH, the piles taken as
// threads come free; whatever lines and records a pile writes, on any unit,
// reach the files in pile order whichever thread ran it, so the files are
// those one thread writes. With HELD > 0 a writer hands each pile's records
// to the files as the pile ends while the team goes on, HELD piles waiting
// at most (fio::defer_stream_begin); else they are written after the pass.
// BODY may write and read only what is the pile's.
template <class Fn>
void piles_in_order(int32_t first, int32_t last, int32_t nth, const Fn& body, int32_t held = 0) {
  if (last < first) return;
  if (held > 0)
    fio::defer_stream_begin(nth, first, last, held);
  else
    fio::defer_begin(nth, last - first + 1);
#pragma omp parallel for schedule(dynamic) num_threads(nth)
  for (int32_t ip = first; ip <= last; ++ip) {
    fio::defer_item(ip);
    body(ip);
    fio::defer_item_end();
  }
  if (held > 0)
    fio::defer_stream_end();
  else
    fio::defer_end();
}
// NTHPRC: processor count the passes use instead of the runtime's (0: the runtime's).
void NTHPRC(int32_t nproc);
// NTHUSE: reads the processors the process may run on (the runtime's count
// within the affinity mask) for the passes of the run about to start; the
// serial code calls it at each run's start.
void NTHUSE();

// The per-pile analyses the passes call; SPILE and PHTAN3 unless a test
// hands in its own.
using PileForceFn = void (*)(const int32_t& ip, double* FH, const double* UH, int32_t& ISTAT);
using PileStiffFn = void (*)(const int32_t& ip, double* K, const double* UH, const double* DU,
                             const int32_t& ITER, const int32_t& KFULL, int32_t& ISTAT);

// PASALC: the per-pile slots of the passes for npiles piles (once per run;
// a later call with no more piles allocates nothing). ISTAT 41 when the
// memory is not there.
void PASALC(int32_t npiles, int32_t& ISTAT);

// The step of one pile in a force pass of ND components: FO (out, ND)
// := the pile's force at the origin for the cap displacement U (in, ND);
// ISTAT (out) the pile's own status word, 0 on entry; CTX (in) what the
// pass was handed. Runs on any thread of the pass: reentrant, no heap.
using PassBody = void (*)(const int32_t& ip, const double* U, double* FO, int32_t& ISTAT, const void* CTX);

// FPASS: the force pass over piles 1..NPILES in parallel: F (out, ND <= 6)
// := the sum of BODY's forces in pile order, the same bits on any thread
// count. Each pile's status goes to its own word; ISTAT (in-out) then takes
// the lowest-numbered pile's code unless it held one already, and a pile
// with a code (or every pile, when ISTAT held one) adds nothing: F is then
// not to be used. The lines the piles write reach the files after the
// loop in pile order. The time goes to TPARAL, or with KBOOK = 1 to TPRINT
// while KTIMER is not 0.
void FPASS(const int32_t& ND, double* F, const double* U, int32_t& ISTAT, PassBody BODY, const void* CTX,
           const int32_t& KBOOK);

// The step of one pile in a stiffness pass of ND components: KO (out,
// ND x ND column-major, zero on entry) := the pile's tangent at the origin
// for the cap displacement U (in, ND); ISTAT, CTX as for PassBody.
using StiffBody = void (*)(const int32_t& ip, const double* U, double* KO, int32_t& ISTAT, const void* CTX);

// KPASS: the stiffness pass over piles 1..NPILES in parallel: SS (out, ND x
// ND, ND <= 6) := the sum of BODY's tangents in pile order, the same bits on
// any thread count. ISTAT (in-out) takes the lowest-numbered pile's code
// unless it held one already; every pile's tangent is summed. The time
// goes to TPARAL, or to TPRINT while KTIMER is not 0.
void KPASS(const int32_t& ND, double* SS, const double* U, int32_t& ISTAT, StiffBody BODY, const void* CTX);

// FVEC: F (out, six) := the force of all piles on the cap at cap
// displacement U (in, six). ISTAT (in-out): a code set by a pile analysis
// (the lowest-numbered pile's wins; a code already there is kept); F then
// holds only the piles without a code and is not to be used.
void FVEC(double* F, const double* U, int32_t& ISTAT, PileForceFn pile = SPILE);

// STIFF: SS (out, 6 x 6 column-major) := the group tangent at the origin,
// the sum of TFORCE K TDISPL over the piles, K from PHTAN3 at the pile head
// for U (in); DU, ITER, KFULL (in) passed on. ISTAT (in-out) as for FVEC;
// every pile's stiffness is summed.
void STIFF(double* SS, const double* U, const double* DU, const int32_t& ITER,
           const int32_t& KFULL, int32_t& ISTAT, PileStiffFn pile = PHTAN3);

}  // namespace torva
