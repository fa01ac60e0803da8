// Thread teams of the parallel passes over the piles: the thread count of
// a pass and the two loops that run pile work on a team.
#pragma once

#include <cstdint>

#include "fio/units.h"
#include "state/pile_pass_words.h"

namespace torva {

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
// runtime (or a test's, TestSeam::nproc), NTHUSR, NTHCAS, NTHRUN.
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
// The failure codes the piles give (PILFL) reach KFAIL after the loop, in
// pile order; each pile's status word is the caller's, merged by it after
// the loop. BODY may write and read only what is the pile's.
template <class Fn>
void piles_in_order(int32_t first, int32_t last, int32_t nth, const Fn& body, int32_t held = 0) {
  if (last < first) return;
  pile_fail_begin(first, last);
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
  pile_fail_merge();
}
// PASMRG: the status word ISTAT (out) of a pass over N piles from their
// own words STAT (in, N, pile order): the code of the lowest failing pile,
// that pile named when it lies below the soil profile. No other status.
void PASMRG(const int32_t* stat, int32_t n, int32_t& ISTAT);

// NTHUSE: reads the processors the process may run on (the runtime's count
// within the affinity mask, and no more than the threads OpenMP offers) for
// the passes of the run about to start; the
// serial code calls it at each run's start.
void NTHUSE();

}  // namespace torva
