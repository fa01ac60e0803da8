// Run file set: Names.dat, the opening of the run's files, the progress-line
// and stop-request protocols.
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/status.h"
#include "base/test_seam.h"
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

// A path as the file system resolves it, so that "x.out", "./x.out" and
// "../run/x.out" seen from run/ compare equal.
std::string resolved(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) p = fs::absolute(path, ec).lexically_normal();
  return p.string();
}

// A file set in which an output is an input, or two outputs are one file,
// would overwrite what the run reads or mix two reports in one file: the
// record at fault and what it collides with ("" when none does).
std::string names_collision() {
  const auto& layout = names_layout();
  // Records 5 (input data file) and 27 (moment-curvature listing) are read;
  // the stop-request file is read and created; every other path is written.
  constexpr size_t kInput = 4, kListing = 26;
  std::array<std::string, kNamesRecords> path;
  for (size_t r = 0; r < layout.size(); ++r)
    if (layout[r].path && !layout[r].target->empty()) path[r] = resolved(*layout[r].target);
  for (size_t r = 0; r < layout.size(); ++r) {
    if (path[r].empty() || r == kInput || r == kListing) continue;
    for (size_t q = 0; q < layout.size(); ++q) {
      if (q == r || path[q] != path[r] || (q > r && q != kInput && q != kListing)) continue;
      const std::string what = q == kInput ? "THE INPUT DATA FILE"
                               : q == kListing ? "THE MOMENT-CURVATURE LISTING"
                                               : "ALSO RECORD " + std::to_string(q + 1);
      return "RECORD " + std::to_string(r + 1) + " OF Names.dat, " + *layout[r].target + ", IS " + what +
             ": AN OUTPUT MAY NOT BE AN INPUT OR SHARE ITS FILE";
    }
  }
  return "";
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

bool poll_stop(int32_t& ISTAT) {
  KSTOP = 0;
  if (fio::open_unit(kUnitStop, FSTOP, Mode::kReadCreate)) {
    int32_t value = 0;
    fio::ListRead rd(kUnitStop);
    rd(value);
    if (rd.ok()) KSTOP = value;
  }
  fio::close_unit(kUnitStop);
  if (seam_fires(&TestSeam::stop_poll)) KSTOP = 1;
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
  // Refused before anything is opened for writing; the message goes to the
  // runtime file, or to the results file, only where that file is no input
  // and no other output.
  if (const std::string clash = names_collision(); !clash.empty()) {
    input_error(ISTAT, clash);
    const std::string runtime = resolved(FRUNTM), results = resolved(FRESLT);
    auto alone = [](const std::string& path) {
      int32_t n = 0;
      for (const NamesRecord& rec : names_layout())
        if (rec.path && !rec.target->empty() && resolved(*rec.target) == path) ++n;
      return n == 1;
    };
    if (alone(runtime))
      fio::open_unit(kUnitRuntime, FRUNTM, Mode::kWrite);
    else if (alone(results))
      fio::open_unit(kUnitResults, FRESLT, Mode::kWriteBuffered);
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
