// Run control: the run's file set, the stop-request and progress-line
// protocols, the final status message and the timings (the run sequence
// itself is entry/runana.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "fio/format.h"
#include "torva.h"

namespace torva {

// Fixed unit numbers of the run's files.
enum Unit : int32_t {
  kUnitRuntime = 10,
  kUnitCapK1 = 11,
  kUnitCapK2 = 12,
  kUnitPileScratch = 13,
  kUnitResults2 = 14,
  kUnitInput = 15,
  kUnitResults = 16,
  kUnitPlot = 17,
  kUnitSummary = 18,
  kUnitCaseStatus = 19,
  kUnitTzTables = 20,
  kUnitProgress = 21,
  kUnitStop = 22,
  kUnitEqStiff = 23,
  kUnitMatrixDump = 24,
  kUnitWarnScratch = 25,
  kUnitIterTrace = 26,
  kUnitTzCurves = 27,
  kUnitGraphics = 28,
  kUnitCaseTrace = 29,
  kUnitSummaryScratch = 30,
  kUnitNames = 31,
  kUnitEcho = 32,
  kUnitMphiListing = 33,
  kUnitAxialGen = 34,
};

// Timers (wall-clock seconds) and thread-count words of the run.
extern double TCASE, TELAPS, TPREV, TPARAL, TSERIA, TPRINT;
extern int32_t NPROCS, NTHCAS, NTHRUN;
extern int32_t IPAR44;  // p-y print request; 0 during all analyses
extern int32_t KTIMER;  // 0: parallel pile passes book to TPARAL, else to TPRINT
extern int32_t KRUNF, KAXSTF, KSTOP;

// Names.dat: the version text and the paths of the run's files.
inline constexpr int32_t kNamesRecords = TORVA_NAMES_RECORDS;
inline constexpr size_t kPathWidth = TORVA_PATH_WIDTH;
inline constexpr size_t kShortWidth = TORVA_VERSION_WIDTH;
extern std::string VERSN;
extern std::string FINPUT, FECHO, FRESLT, FSUMRY, FPLOT, FRUNTM, FCASST, FRESL2, FPROGR, FTZTAB,
    FCAPK1, FCAPK2, SCRNAM, FSTOP, FEQSTF, FUNT24, FSCR25, FITRAC, FTZCRV, FPLTDT, FLCNOD, FLCSUM,
    FMPHI, FAXGEN;

// What is wrong with the input data when the status word is 37.
extern std::string INPERR;
// A second line of an input data error, when the reader can tell what the
// fault more likely is (a count that does not match the records written,
// the analysis dimension); empty otherwise.
extern std::string INPHNT;
// Which run file failed and how when the status word is 38.
extern std::string FILERR;
// Sets status 37 with its one-line description (what is wrong and where)
// and, when given, the hint line.
void input_error(int32_t& ISTAT, std::string_view what, std::string_view hint = {});
// The diagnosis of the plate model of the pile cap when the status word is 39.
extern std::string PLTERR;
// The member, its depth and the deepest layer when a pile or the cap reaches
// below the soil profile (status 3 or 13).
extern std::string DEPERR;
// Runs of the plate module in this run (0 at its start).
extern int32_t NPLRUN;
// Warnings the runtime file took while the input was read, converted and
// echoed: set when the analysis starts (-1 before; then every warning of the
// run is one of the input's).
extern int32_t NWRNIN;
// Points with an outcome (a status line 1 or 2) at which piles passed an end
// of their axial curve, as the point's curve warnings count them: in
// bearing (NPTBRG points, NAXBRG piles at the worst of them) and in pull-out
// (NPTPUL, NAXPUL). Zero at the run's start; the closing progress message
// gives them to the front end.
extern int32_t NAXBRG, NPTBRG, NAXPUL, NPTPUL;
// The frame of every warning record (the runtime file counts the records
// that hold it).
inline constexpr const char* kWarningFrame = "WARNING";
// Sets status 39 with its one-line diagnosis.
void plate_error(int32_t& ISTAT, std::string_view what);

// RUNFIL: reads Names.dat, opens the run's files, writes the first progress
// line and makes the first stop poll (ISTAT := 4 on a stop request).
// Sets 201 to 203 (nothing opened) for a bad Names.dat, 37 when the
// input data file cannot be opened and 38 when an output file cannot be.
void RUNFIL(int32_t& ISTAT);
// run_paths: the files of the run as Names.dat gave them (fio::run_file_set):
// Names.dat first, then record r at index r; READ (out) marks those the run
// reads.
std::vector<std::string> run_paths(std::vector<bool>& read);
// ENDRUN: stop notice, summary tail, final status message, timings; closes
// the run's files; last, the closing progress message, which gives the run's
// status and its input and analysis warnings as codes. A report that could
// not be written turns the message into status 38 (in the results file when
// the runtime file is the one that failed).
void ENDRUN(const int32_t& ISTAT);
// PRTIMP: time lines of the last case (mode 0) or of the run (mode 1).
void PRTIMP(const int32_t& mode);
void PRTIME();

// Progress-line protocol: the file holds only the latest message.
// One formatted write (format and values as for fio::write_fmt).
void write_progress(std::string_view format, fio::Args args = {});
// Stop-request protocol: returns true (and sets ISTAT := 4) when the
// stop-request file holds the integer 1, or a pile saw it do so (stop_seen).
bool poll_stop(int32_t& ISTAT);
// The stop poll of per-pile work that runs long, on any thread of a pass:
// true once the stop-request file was found to hold the integer 1. It reads
// the clock, and looks at the file (through no unit, creating nothing) only
// when half a second has passed since the last look or serial poll, one
// thread for the team; a request seen stands for the rest of the run.
bool stop_seen();
// Starts the run's watch: no request seen, the next look half a second on.
void stop_watch_begin();

// Closes every unit the run may have opened.
void close_run_units();

// CHKFIL: a failed open, write, flush or close of a file the run writes
// (the progress and stop-request files aside, whose failures are skipped)
// ends the run: ISTAT := 38 with FILERR naming the file, when ISTAT is 0 or
// 4 (an earlier error keeps its own code). Returns true when a failure was met.
bool CHKFIL(int32_t& ISTAT);

}  // namespace torva
