// The run sequence, and the exported entry point of the library.
#include "entry/runana.h"

#include <omp.h>

#include <exception>
#include <new>

#include "analysis/analysis.h"
#include "analysis/control.h"
#include "base/status.h"
#include "fio/units.h"
#include "entry/echoin.h"
#include "pile/pmult.h"
#include "pile/workspace.h"
#include "run/input.h"
#include "run/run.h"
#include "run/tables.h"
#include "solve3d/solve3d.h"
#include "torva.h"

namespace torva {

// The public results of include/torva.h are the engine's own status codes.
static_assert(TORVA_OK == status::kOk);
static_assert(TORVA_NO_MEMORY == status::kNoMemory);
static_assert(TORVA_ALREADY_ALLOCATED == status::kAlreadyAllocated);
static_assert(TORVA_NOT_ALLOCATED == status::kNotAllocated);
static_assert(TORVA_NAMES_MISSING == status::kNamesMissing);
static_assert(TORVA_NAMES_SHORT == status::kNamesShort);
static_assert(TORVA_NAMES_PATH_LONG == status::kNamesPathLong);
static_assert(TORVA_INTERNAL_ERROR == status::kInternal);
static_assert(TORVA_STATUS_COMPLETED == status::kOk);
static_assert(TORVA_STATUS_STOPPED == status::kStopRequested);
static_assert(TORVA_STATUS_INPUT_ERROR == status::kInputError);
static_assert(TORVA_STATUS_RUN_FILE_ERROR == status::kRunFileError);
static_assert(TORVA_STATUS_PLATE_ERROR == status::kPlateModel);

namespace {

bool names_failure(const int32_t code) {
  return code == status::kNamesMissing || code == status::kNamesShort || code == status::kNamesPathLong;
}

}  // namespace

void RUNANA(int32_t& ISTAT) {
  ISTAT = 0;
  INPERR.clear();
  INPHNT.clear();
  FILERR.clear();
  PLTERR.clear();
  DEPERR.clear();
  NPLRUN = 0;
  NWRNIN = -1;
  NAXBRG = NPTBRG = NAXPUL = NPTPUL = 0;
  fio::take_file_faults();  // failures of an earlier run in this process
  TCASE = omp_get_wtime();
  TELAPS = omp_get_wtime();
  TPREV = TPARAL = TSERIA = TPRINT = 0.0;

  ALLRUN(ISTAT);
  if (ISTAT > 0) return;

  RUNFIL(ISTAT);
  if (names_failure(ISTAT)) {
    // No file set: nothing may be written; the tables go back and the
    // Names.dat code is the run's result.
    const int32_t code = ISTAT;
    FRERUN(ISTAT);
    ISTAT = code;
    return;
  }
  // A report that cannot be written ends the run after the step that met it.
  if (ISTAT == 0) READIN(ISTAT);
  CHKFIL(ISTAT);
  NPROCS = omp_get_max_threads();
  NTHUSE();
  PMFRSH();
  NTHCAS = 1;
  NTHRUN = 1;
  // The serial thread's pile work area; a pass adds one per thread of its
  // team before it starts (WRKFIT), so a run pays only for the teams it uses.
  if (ISTAT == 0) ALLWRK(1, ISTAT);
  if (ISTAT == 0) CONVUN(ISTAT);
  if (ISTAT == 0) ECHOIN(ISTAT);
  CHKFIL(ISTAT);
  // Step controls that could never finish a case are refused with the input.
  if (ISTAT == 0) CTLCHK(ISTAT);
  if (ISTAT == 0) {
    const int32_t pyreq = IPAR44;
    IPAR44 = 0;
    KTIMER = 0;
    NWRNIN = static_cast<int32_t>(fio::records_marked(kUnitRuntime));
    ANADRV(pyreq, ISTAT);
  }
  TELAPS = omp_get_wtime() - TELAPS;
  ENDRUN(ISTAT);
  FREWRK();
  FRERUN(ISTAT);
}

}  // namespace torva

extern "C" TORVA_EXPORT int32_t TORVA_CALL ITORVA(int32_t guard1, int32_t guard2) {
  if (guard1 != TORVA_GUARD1) return TORVA_GUARD1_MISMATCH;
  if (guard2 != TORVA_GUARD2) return TORVA_GUARD2_MISMATCH;
  int32_t ISTAT = 0;
  try {
    torva::RUNANA(ISTAT);
  } catch (...) {
    // Nothing may escape to the caller: close what the run opened, give the
    // tables back and report the failure by its code.
    const bool no_memory = [] {
      try {
        throw;
      } catch (const std::bad_alloc&) {
        return true;
      } catch (...) {
        return false;
      }
    }();
    torva::close_run_units();
    int32_t rel = 0;
    torva::FRERUN(rel);
    return no_memory ? TORVA_NO_MEMORY : TORVA_INTERNAL_ERROR;
  }
  return ISTAT;
}
