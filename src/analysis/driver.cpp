// Analysis driver. The load cases and combinations are not solved yet: each
// one is framed by its progress lines, stop polls and time lines, which is
// what the front end follows while a run goes on.
#include <omp.h>

#include "analysis/analysis.h"
#include "fio/format.h"
#include "fio/units.h"
#include "run/input.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"

namespace torva {
namespace {

// Seconds of the case just finished, its time lines, and the reset of the
// per-case timers.
void time_case() {
  const double elapsed = omp_get_wtime() - TELAPS;
  TCASE = elapsed - TPREV;
  PRTIMP(0);
  TPREV = elapsed;
  TPARAL = 0.0;
  TSERIA = 0.0;
  TPRINT = 0.0;
}

// One load case (kind "CASE ") or combination (kind "COMB. ") i of n.
// A case the input marks as not analysed (skip = 1) has only its start
// line and poll: no finished line, no time lines, no end poll.
// Returns false when a stop was requested.
bool run_one(const char* kind, const int32_t i, const int32_t n, const int32_t skip,
             int32_t& ISTAT) {
  write_progress("(\"- ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" STARTED\",/,/)", {kind, i, n});
  if (poll_stop(ISTAT)) return false;
  if (skip == 1) return true;
  write_progress("(\"- ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" FINISHED\",/,/)", {kind, i, n});
  fio::write_fmt(kUnitRuntime, "(\"     ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" FINISHED\",/)",
                 {kind, i, n});
  fio::flush_unit(kUnitRuntime);
  time_case();
  return !poll_stop(ISTAT);
}

}  // namespace

void ANADRV(const int32_t& PYREQ, int32_t& ISTAT) {
  const int32_t ncase = NLCASE;
  for (int32_t i = 1; i <= ncase; ++i)
    if (!run_one("CASE ", i, ncase, LCSKIP(i), ISTAT)) return;
  const int32_t ncomb = NLCOMB;
  for (int32_t c = 1; c <= ncomb; ++c)
    if (!run_one("COMB. ", c, ncomb, CBSKIP(c), ISTAT)) return;
  IPAR44 = PYREQ;
  // The graphics data file's curves are evaluated as requested curves.
  if (KPLOT == 1 && NPILES >= 1) IPAR44 = 1;
  if (IPAR44 == 1) IPAR44 = 0;
  KTIMER = 0;
}

}  // namespace torva
