// The plate module's start-up: its files, the title, the control and
// time-stepping records of the model, the control check, the arrays and
// the model's tables.
#include <cstdint>
#include <string>

#include "base/text.h"
#include "capplate/capplate.h"
#include "capplate/plate_checks.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "fio/listread.h"
#include "run/run.h"

namespace torva {
namespace {

// A fault of a record of the model file: status 39 naming the file, the
// record and what was wrong.
void model_fault(int32_t& ISTAT, const std::string& path, const char* record,
                 const fio::ReadFault& fault) {
  plate_error(ISTAT, "PLATE MODEL FILE " + path + ", " + record + ": " + fault.describe());
}

// Echo of the control values at the head of the model listing. The node
// count takes six columns: a strip 2,500 elements long has 12,503 nodes.
void echo_controls() {
  const int32_t u = kUnitPlateListing;
  fio::write_fmt(u,
                 "(/,/,' NPOIN =',I6,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,"
                 "' NTYPE =',I4,4X,' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,"
                 "' NPROP =',I4,4X,' NGAUS =',I4,4X,' NDIME =',I4,4X,' NSTRE =',I4,4X,"
                 "' NEVAB =',I4)",
                 {NPOIN, NELEM, NVFIX, NCASE, NTYPE, NNODE, NDOFN, NMATS, NPROP, NGAUS, NDIME,
                  NSTRE, NEVAB});
  fio::write_fmt(u,
                 "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,"
                 "' NCLOD =',I4,4X,' NCSTI =',I4,' NCTSTI =',I4)",
                 {NNLOD, NNSTI, NDLOD, NDSTI, NCLOD, NCSTI, NCTSTI});
  fio::write_fmt(u,
                 "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',"
                 "F10.4,4X,' MAXITER =',I5)",
                 {DT, TINI, TEND, DTMIN, MAXITER});
}

}  // namespace

void PLSTRT(const std::string& MODEL, int32_t& ISTAT) {
  const PlateFiles f = PLFILE(ISTAT);
  if (ISTAT != 0) return;

  // The file list: line 1 (the keyword file) is not used, lines 2 to 5 are
  // the model, listing, step-data and log files.
  if (!plate_open(kUnitPlateControl, f.control, fio::Mode::kRead, "FILE LIST", ISTAT)) return;
  // The trace of every point of the run, in one file started afresh by the
  // run's first module run.
  std::string path[6];
  for (int32_t k = 1; k <= 5; ++k) {
    std::string rec;
    if (!fio::read_record(kUnitPlateControl, rec)) {
      plate_error(ISTAT, "PLATE FILE LIST " + f.control + " HAS FEWER THAN 5 RECORDS");
      return;
    }
    path[k] = std::string(trim_right(rec));
  }
  fio::close_unit(kUnitPlateControl);

  const std::string& model = path[2];
  // The model comes in memory, as the road formed it; the model file
  // named in the list is its report, never read back.
  if (!fio::open_text(kUnitPlateModel, MODEL, model) ||
      !plate_open(kUnitPlateListing, path[3], fio::Mode::kWriteBlocks, "LISTING FILE", ISTAT) ||
      !plate_open(kUnitPlateSteps, path[4], fio::Mode::kWriteBlocks, "STEP-DATA FILE", ISTAT) ||
      !plate_open(kUnitPlateLog, path[5], fio::Mode::kWriteBlocks, "LOG FILE", ISTAT) ||
      !plate_open(kUnitPlateTrace, f.trace, NPLRUN++ == 0 ? fio::Mode::kWriteBlocks : fio::Mode::kAppend,
                  "TRACE FILE", ISTAT) ||
      !plate_open(kUnitPlateScrElement, f.scratch_element, fio::Mode::kWriteUnformatted,
                  "SCRATCH FILE", ISTAT) ||
      !plate_open(kUnitPlateScrElim2, f.scratch_elim2, fio::Mode::kWriteUnformatted,
                  "SCRATCH FILE", ISTAT) ||
      !plate_open(kUnitPlateScrElim, f.scratch_elim, fio::Mode::kWriteUnformatted,
                  "SCRATCH FILE", ISTAT))
    return;

  std::string title;
  if (!fio::read_fixed_text(kUnitPlateModel, title, 72)) {
    plate_error(ISTAT, "PLATE MODEL FILE " + model + " IS EMPTY");
    return;
  }
  fio::write_fmt(kUnitPlateListing, "(A)", {title});

  {
    fio::ListRead r(kUnitPlateModel);
    for (int32_t* v : {&NPOIN, &NELEM, &NMATS, &NNODE, &NGAUS, &NVFIX, &NNLOD, &NNSTI, &NDLOD,
                       &NDSTI, &NCLOD, &NCSTI, &NELOD, &NESTI, &NCTSTI, &IPCOUP})
      r(*v);
    if (!r.ok()) return model_fault(ISTAT, model, "CONTROL RECORD", r.fault());
  }
  {
    fio::ListRead r(kUnitPlateModel);
    r(DT)(TINI)(TEND)(DTMIN)(MAXITER)(ERRTOL);
    if (!r.ok()) return model_fault(ISTAT, model, "TIME-STEPPING RECORD", r.fault());
  }
  PLSIZE();
  echo_controls();

  // The counts size every array: they are checked before anything is
  // allocated, and a model that fails ends the module here.
  if (!CHECK1()) {
    plate_disaster();
    plate_error(ISTAT, check_diagnosis(1));
    return;
  }
  PLALLC(ISTAT);
  if (ISTAT == 0) CAPINP(ISTAT);
}

}  // namespace torva
