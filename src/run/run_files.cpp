// Run file set: Names.dat, the opening of the run's files, the progress-line
// and stop-request protocols.
#include <array>
#include <string>

#include "base/status.h"
#include "base/text.h"
#include "fio/listread.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {
namespace {

using fio::Mode;

// Names.dat record r (1-based): its width and where the text goes.
struct NamesRecord {
  size_t width;
  std::string* target;  // nullptr: read and not kept
  bool path;            // a file path (too long a path is refused)
};

const std::array<NamesRecord, kNamesRecords>& names_layout() {
  static const std::array<NamesRecord, kNamesRecords> layout = {{
      {kShortWidth, &VERSN, false},  {kPathWidth, nullptr, false}, {kPathWidth, nullptr, false},
      {kShortWidth, nullptr, false}, {kPathWidth, &FINPUT, true},  {kPathWidth, &FECHO, true},
      {kPathWidth, &FRESLT, true},   {kPathWidth, &FSUMRY, true},  {kPathWidth, &FPLOT, true},
      {kPathWidth, &FRUNTM, true},   {kPathWidth, &FCASST, true},  {kPathWidth, &FRESL2, true},
      {kPathWidth, &FPROGR, true},   {kPathWidth, &FTZTAB, true},  {kPathWidth, &FCAPK1, true},
      {kPathWidth, &FCAPK2, true},   {kPathWidth, &SCRNAM, true},  {kPathWidth, &FSTOP, true},
      {kPathWidth, &FEQSTF, true},   {kPathWidth, &FUNT24, true},  {kPathWidth, &FSCR25, true},
      {kPathWidth, &FITRAC, true},   {kPathWidth, &FTZCRV, true},  {kPathWidth, &FPLTDT, true},
      {kPathWidth, &FLCNOD, true},   {kPathWidth, &FLCSUM, true},  {kPathWidth, &FMPHI, true},
      {kPathWidth, &FAXGEN, true},
  }};
  return layout;
}

// Reads the 28 records of Names.dat; returns 0 or a Names.dat code.
int32_t read_names() {
  if (!fio::open_unit(kUnitNames, "Names.dat", Mode::kRead)) return status::kNamesMissing;
  int32_t code = 0;
  std::string line;
  for (const NamesRecord& rec : names_layout()) {
    if (!fio::read_record(kUnitNames, line)) {
      code = status::kNamesShort;
      break;
    }
    if (rec.path && trim_right(line).size() > rec.width) {
      code = status::kNamesPathLong;
      break;
    }
    line.resize(rec.width, ' ');
    if (rec.target != nullptr) *rec.target = rec.width == kPathWidth ? std::string(trim_right(line)) : line;
  }
  fio::close_unit(kUnitNames);
  return code;
}

struct Opening {
  int32_t unit;
  const std::string* path;
  Mode mode;
};

}  // namespace

void write_progress(std::string_view format, fio::Args args) {
  // The file holds only the latest message, rewritten in place.
  if (!fio::open_unit(kUnitProgress, FPROGR, Mode::kMessage)) return;
  fio::write_fmt(kUnitProgress, format, args);
  fio::close_unit(kUnitProgress);
}

int32_t g_stop_poll_countdown = 0;

bool poll_stop(int32_t& ISTAT) {
  KSTOP = 0;
  if (fio::open_unit(kUnitStop, FSTOP, Mode::kReadCreate)) {
    int32_t value = 0;
    fio::ListRead rd(kUnitStop);
    rd(value);
    if (rd.ok()) KSTOP = value;
  }
  fio::close_unit(kUnitStop);
  if (g_stop_poll_countdown > 0 && --g_stop_poll_countdown == 0) KSTOP = 1;
  if (KSTOP != 1) return false;
  ISTAT = status::kStopRequested;
  return true;
}

void RUNFIL(int32_t& ISTAT) {
  KRUNF = 2;
  KAXSTF = 1;
  // A bad Names.dat leaves the run without a file set: nothing is written.
  if (const int32_t code = read_names(); code != 0) {
    ISTAT = code;
    return;
  }

  // The input files are opened read-only; every other file of the set is
  // written from its start. The runtime file takes each record as it ends,
  // as the front end reads it while the run goes on; the reports and
  // scratch files, which nothing reads before they are closed, go to the
  // system a buffer at a time.
  const Opening first[] = {
      {kUnitInput, &FINPUT, Mode::kRead},
      {kUnitEcho, &FECHO, Mode::kWriteBlocks},
      {kUnitResults, &FRESLT, Mode::kWriteBuffered},
      {kUnitSummary, &FSUMRY, Mode::kWriteBlocks},
      {kUnitPlot, &FPLOT, Mode::kWriteBlocks},
      {kUnitRuntime, &FRUNTM, Mode::kWrite},
      {kUnitCaseStatus, &FCASST, Mode::kWriteBlocks},
      {kUnitResults2, &FRESL2, Mode::kWriteBuffered},
      {kUnitTzTables, &FTZTAB, Mode::kWriteBlocks},
      {kUnitMphiListing, &FMPHI, Mode::kRead},
  };
  for (const Opening& o : first) fio::open_unit(o.unit, *o.path, o.mode);

  write_progress("(1X,A,/)", {"- ANALYSIS STARTED"});

  const Opening second[] = {
      {kUnitIterTrace, &FITRAC, Mode::kWriteBuffered},
      {kUnitTzCurves, &FTZCRV, Mode::kWriteBlocks},
      {kUnitCaseTrace, &FLCNOD, Mode::kWriteBlocks},
      {kUnitSummaryScratch, &FLCSUM, Mode::kWriteBlocks},
  };
  for (const Opening& o : second) fio::open_unit(o.unit, *o.path, o.mode);

  if (!fio::unit_open(kUnitInput)) {
    input_error(ISTAT, "CANNOT OPEN THE INPUT DATA FILE " + FINPUT);
    return;
  }
  // An output that cannot be opened would lose its reports: stop here.
  if (CHKFIL(ISTAT)) return;
  poll_stop(ISTAT);
}

void close_run_units() {
  for (int32_t unit = kUnitRuntime; unit <= kUnitAxialGen; ++unit) fio::close_unit(unit);
}

bool CHKFIL(int32_t& ISTAT) {
  // What the buffers hold is handed over first, so that a file that cannot
  // be written (a full disk) ends the run after the step that met it.
  for (int32_t unit = kUnitRuntime; unit <= kUnitAxialGen; ++unit) fio::flush_records(unit);
  if (!fio::file_fault_pending({kUnitProgress, kUnitStop})) return false;
  for (const fio::FileFault& f : fio::take_file_faults()) {
    if (f.unit == kUnitProgress || f.unit == kUnitStop) continue;
    if (FILERR.empty()) {
      const char* verb = f.what == "OPEN" ? "CANNOT OPEN " : f.what == "CLOSE" ? "CANNOT CLOSE "
                                                                             : "CANNOT WRITE ";
      FILERR = verb + f.path;
    }
  }
  if (ISTAT == 0 || ISTAT == status::kStopRequested) ISTAT = status::kRunFileError;
  return true;
}

}  // namespace torva
