// Analysis driver. The load cases and combinations are not solved yet: each
// one is framed by its progress lines, stop polls and time lines, which is
// what the front end follows while a run goes on, with its control block in
// force. After them every pile is laid out as an analysis leaves it, and the
// tail prints the requested p-y curves and writes the graphics data file.
#include <omp.h>

#include "analysis/analysis.h"
#include "analysis/control.h"
#include "base/status.h"
#include "curves/axial/plot_blocks.h"
#include "curves/lateral/graphics_records.h"
#include "curves/lateral/py_curves.h"
#include "pile/node_layout.h"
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

constexpr const char* kCase = "CASE ";
constexpr const char* kComb = "COMB. ";

// One load case (kind "CASE ") or combination (kind "COMB. ") i of n.
// A case the input marks as not analysed (skip = 1) has only its start
// line and poll: no finished line, no time lines, no end poll.
// Returns false when a stop was requested.
bool run_one(const char* kind, const int32_t i, const int32_t n, const int32_t skip,
             int32_t& ISTAT) {
  // The control block of the case in force while it runs.
  if (kind == kCase)
    control_from_case(i);
  else
    control_from_combination(i);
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

// Every pile laid out as its analysis would lay it out (the shared node
// values were set once by the echo). A pile below the deepest layer ends
// the run.
void layout_piles(int32_t& ISTAT) {
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    int32_t st = 0;
    NODE(ip, st);
    if (st != 0) {
      ISTAT = NDIMEN == 2 ? status::kBelowDeepestLayer2D : st;
      return;
    }
  }
}

// The requested p-y curves (Table N) and the graphics data file.
void tail(const int32_t& PYREQ, int32_t& ISTAT) {
  IPAR44 = PYREQ;
  if (IPAR44 != 0) {
    KPLTMD = 0;
    fio::write_fmt(kUnitEcho, "(/,/,/,/,/,5X,'* TABLE N *   PRINTED P-Y CURVES')");
    PYPRNT(ISTAT);
  }
  if (KPLOT == 1) {
    gdf::header(NPILES, NDIMEN, IUNITS);
    KPLTMD = 1;
    // The plotted curves are evaluated as requested curves.
    if (NPILES >= 1) IPAR44 = 1;
    for (int32_t ip = 1; ip <= NPILES; ++ip) {
      WRPROF(ip);
      WRPY(ip, ISTAT);
      WRTZQW(ip, ISTAT);
      if (NDIMEN == 3) WRTTQ(ip, ISTAT);
    }
  }
  if (IPAR44 == 1) IPAR44 = 0;
}

}  // namespace

void ANADRV(const int32_t& PYREQ, int32_t& ISTAT) {
  const int32_t ncase = NLCASE;
  for (int32_t i = 1; i <= ncase; ++i)
    if (!run_one(kCase, i, ncase, LCSKIP(i), ISTAT)) return;
  const int32_t ncomb = NLCOMB;
  for (int32_t c = 1; c <= ncomb; ++c)
    if (!run_one(kComb, c, ncomb, CBSKIP(c), ISTAT)) return;
  layout_piles(ISTAT);
  if (ISTAT != 0) return;
  tail(PYREQ, ISTAT);
  KTIMER = 0;
}

}  // namespace torva
