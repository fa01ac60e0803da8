// Run file set: Names.dat, the opening of the run's files, the progress-line
// and stop-request protocols.
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "base/test_seam.h"
#include "base/text.h"
#include "fio/file_identity.h"
#include "fio/listread.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {
namespace {

using fio::Mode;

constexpr size_t kRecordResults = TORVA_RECORD_RESULTS, kRecordProgress = TORVA_RECORD_PROGRESS;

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

// A file set in which an output is an input or Names.dat, or two outputs
// are one file (through a hard or a symbolic link as well as by name),
// would overwrite what the run reads or mix two reports in one file. Each
// file's key is formed once; PATHS and KEYS (out) are the set and its keys.
fio::FileClash names_collision(std::vector<std::string>& paths, std::vector<fio::FileKey>& keys) {
  std::vector<bool> read;
  paths = run_paths(read);
  keys = fio::file_keys(paths);
  return fio::first_clash(keys, read);
}

// Whether record r names a file that no other file of the run is (nor
// Names.dat): then it may take a message.
bool alone(const std::vector<fio::FileKey>& keys, size_t r) {
  if (keys[r].kind == fio::FileKey::kNone) return false;
  for (size_t q = 0; q < keys.size(); ++q)
    if (q != r && fio::same_file(keys[r], keys[q])) return false;
  return true;
}

// Progress messages are written unless the progress file collides with a
// file of the run: then not even the closing one is.
bool g_progress_free = true;

struct Opening {
  int32_t unit;
  const std::string* path;
  Mode mode;
};

// The stop poll of long per-pile work (stop_seen): the steady clock's
// count before which no look at the stop-request file is due, and whether
// a look found a request. Every serial poll moves the next look on.
std::atomic<int64_t> g_next_look{0};
std::atomic<bool> g_stop_seen{false};
// At most one look this often, for the whole team: a stop is seen within
// about a second however long a pile iterates, for one read of a small
// file per interval.
constexpr std::chrono::milliseconds kLookEvery{500};

// The steady clock, AHEAD from now, in nanoseconds.
int64_t clock_ns(std::chrono::nanoseconds ahead = {}) {
  const auto t = std::chrono::steady_clock::now() + ahead;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

int64_t look_after_now() { return clock_ns(kLookEvery); }

// Whether the stop-request file holds the integer 1, read as poll_stop
// reads it but through no unit: the units belong to the serial code and to
// the writer of a pass.
bool stop_file_holds_one() {
  char head[256];
  const size_t n = fio::read_head(FSTOP, head, sizeof head);
  int32_t value = 0;
  fio::ListRead rd(std::string_view(head, n));
  rd(value);
  return rd.ok() && value == 1;
}

}  // namespace

std::vector<std::string> run_paths(std::vector<bool>& read) {
  std::vector<std::string> records;
  for (const NamesRecord& rec : names_layout()) records.push_back(rec.path ? *rec.target : "");
  return fio::run_file_set(records, read);
}

void write_progress(std::string_view format, fio::Args args) {
  // The file holds only the latest message, rewritten in place.
  if (!g_progress_free || !fio::open_unit(kUnitProgress, FPROGR, Mode::kMessage)) return;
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
  g_next_look.store(look_after_now(), std::memory_order_relaxed);
  // A request a pile saw stands, though the file has changed since.
  if (g_stop_seen.load(std::memory_order_relaxed)) KSTOP = 1;
  if (seam_fires(&TestSeam::stop_poll)) KSTOP = 1;
  if (KSTOP != 1) return false;
  ISTAT = status::kStopRequested;
  return true;
}

bool stop_seen() {
  if (g_stop_seen.load(std::memory_order_relaxed)) return true;
  const int64_t now = clock_ns();
  int64_t due = g_next_look.load(std::memory_order_relaxed);
  if (now < due) return false;
  // One thread of the team looks; the others go on to the next interval.
  if (!g_next_look.compare_exchange_strong(due, look_after_now(), std::memory_order_relaxed)) return false;
  if (!stop_file_holds_one()) return false;
  g_stop_seen.store(true, std::memory_order_relaxed);
  return true;
}

void stop_watch_begin() {
  g_stop_seen.store(false, std::memory_order_relaxed);
  g_next_look.store(look_after_now(), std::memory_order_relaxed);
}

void RUNFIL(int32_t& ISTAT) {
  KRUNF = 2;
  KAXSTF = 1;
  // A request seen in an earlier run of the process is not this run's.
  stop_watch_begin();
  // A bad Names.dat leaves the run without a file set: nothing is written.
  if (const int32_t code = read_names(); code != 0) {
    ISTAT = code;
    return;
  }
  // Refused before anything is removed, emptied or opened for writing; the
  // message goes to the runtime file, or to the results file, only where
  // that file is no input and no other output.
  g_progress_free = true;
  std::vector<std::string> paths;
  std::vector<fio::FileKey> keys;
  if (const fio::FileClash clash = names_collision(paths, keys); clash.found) {
    input_error(ISTAT, fio::clash_message(clash, paths, true));
    g_progress_free = alone(keys, kRecordProgress);
    if (alone(keys, TORVA_RECORD_RUNTIME))
      fio::open_unit(kUnitRuntime, FRUNTM, Mode::kWrite);
    else if (alone(keys, kRecordResults))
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
  fio::count_marked(kUnitRuntime, kWarningFrame);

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
