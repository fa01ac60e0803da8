// Thread teams of the passes over the piles (see teams.h).
#include "pile/teams.h"

#include <omp.h>
#include <sched.h>

#include <algorithm>

#include "base/test_seam.h"
#include "input/node_layout.h"
#include "run/run.h"
#include "state/current_case.h"

namespace torva {
namespace {

int32_t g_usable = 0;  // processors this process may run on, read at the run's start (0: not read)

// The runtime's processor count, bounded by the affinity mask and by the
// threads OpenMP offers (OMP_NUM_THREADS, or the host's own default team):
// a user or a host that limits OpenMP's threads limits the passes too, and
// the runtime file's thread count never exceeds the count printed beside
// it. Two system calls, so read once per run (NTHUSE) rather than at every
// pass.
int32_t usable_processors() {
  int32_t nproc = std::min(omp_get_num_procs(), omp_get_max_threads());
  cpu_set_t mask;
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) nproc = std::min(nproc, std::max(CPU_COUNT(&mask), 1));
  return std::max(nproc, 1);
}

}  // namespace

int32_t NTHSET(const int32_t& NUSR, const int32_t& NPROC, int32_t& NTHC, int32_t& NTHR,
               const int32_t& NWORK, const int32_t& KCAP) {
  int32_t p = NPROC;
  if (NUSR != 0)
    p = std::min(p, NUSR);
  else if (p > 3)
    p -= 2;
  else if (p > 1)
    p -= 1;
  p = std::min(p, NWORK);
  if (KCAP == 1) p = std::min(p, 2);
  // A negative limit or no work asks for fewer than one thread.
  p = std::max(p, 1);
  NTHC = std::max(NTHC, p);
  NTHR = std::max(NTHR, p);
  // The count goes to the region's own num_threads clause: the host's
  // default team size is never changed.
  return p;
}

namespace {

// The pass rule of NTHPAS with the maxima it records in NTHC, NTHR.
int32_t pass_threads(int32_t nwork, int32_t kcap, int32_t& NTHC, int32_t& NTHR) {
  if (seam().nproc > 0) return NTHSET(NTHUSR, seam().nproc, NTHC, NTHR, nwork, kcap);
  // Never more threads than the CPUs this process may run on, whatever the
  // runtime or a user limit says: a thread beyond them only waits its turn.
  const int32_t nproc = g_usable > 0 ? g_usable : usable_processors();
  // A team costs its start and its wait at the end of the loop; under
  // kPilesPerThread piles a thread's share does not pay for it, so small
  // groups run on fewer threads (fewer than 2 * kPilesPerThread on one).
  // The test processor count above is taken as is: tests force a team on
  // small groups with it.
  constexpr int32_t kPilesPerThread = 4;
  const int32_t nteam = NTHUSR != 0 ? nwork : std::max(nwork / kPilesPerThread, 1);
  return NTHSET(NTHUSR, nproc, NTHC, NTHR, std::min(nwork, nteam), kcap);
}

}  // namespace

int32_t NTHPAS(int32_t nwork, int32_t kcap) { return pass_threads(nwork, kcap, NTHCAS, NTHRUN); }

int32_t NTHWRK(int32_t nwork) {
  int32_t c = 1, r = 1;
  return pass_threads(nwork, 0, c, r);
}

void NTHUSE() { g_usable = usable_processors(); }

void PASMRG(const int32_t* stat, int32_t n, int32_t& ISTAT) {
  for (int32_t i = 0; i < n; ++i)
    if (stat[i] != 0) {
      ISTAT = stat[i];
      deepest_layer_name(i + 1, ISTAT);
      return;
    }
}

}  // namespace torva
