// Unit table: every file of a run is addressed by a fixed unit number.
// A text unit keeps one line under construction; writers append to it and
// end_line() writes it out. Unformatted units take framed records.
#pragma once

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace torva::fio {

inline constexpr int32_t kMaxUnit = 99;

// A file written is handed to the system record by record (kWrite: a file
// read while the run goes on) or through a buffer, at the latest when it is
// flushed or closed (the others: nothing reads them before they are closed).
enum class Mode {
  kWrite,             // text, created if absent, former contents replaced; each
                      // record reaches the system when it ends
  kWriteRecords,      // as kWrite, whole records held by the unit and handed to
                      // the system a large buffer at a time (at the buffer's
                      // limit, a flush and the close); the records that reached
                      // the file are counted exactly, also when a hand-over is
                      // cut short, so a failure names the first record lost; a
                      // former file is removed and the file made anew
  kWriteBlocks,       // as kWrite, handed to the system a buffer at a time
  kWriteBuffered,     // as kWriteBlocks with large output buffers (results files)
  kRead,              // text, read-only; never created or truncated
  kReadCreate,        // text, read-only; an absent file is first created empty
  kWriteUnformatted,  // sequential unformatted records, replaced; through a buffer
  kAppend,            // text, created if absent, written after its former contents;
                      // through a buffer
  kMessage,           // text, created if absent, holds one message: written from its
                      // start, reaching the system at close, where the file is cut
                      // after it (a rewrite in place: no truncation to empty first)
  kMemory,            // text held in memory, no file (path only names it): taken
                      // whole with take_text once the unit is closed
};

// A failed open, write, flush or close of a file written by the run. The
// first failure of each unit is kept (later writes to that unit are dropped)
// until taken, in the order they happened.
struct FileFault {
  int32_t unit = 0;
  std::string path;
  std::string what;  // "OPEN", "WRITE", "FLUSH", "CLOSE" or "READ" (a record read back)
};
// The failures kept since the last call, oldest first; the list is emptied.
std::vector<FileFault> take_file_faults();
// Keeps a failure met by a caller (a record its reader or writer found
// missing) as if the file layer had met it; taken with the others.
void keep_file_fault(int32_t unit, const std::string& path, const char* what);
// True when a failure is kept for a unit other than those listed.
bool file_fault_pending(std::initializer_list<int32_t> ignored = {});
// True when the unit is open for writing and has not failed.
bool unit_writable(int32_t unit);

// Opens path on unit; returns false (unit left closed) when it cannot be
// opened, and for a file to be written keeps the failure (FileFault "OPEN").
// A unit that is already open is closed first.
bool open_unit(int32_t unit, const std::string& path, Mode mode);
// Opens the text TEXT on unit for reading as a file of kRead (records,
// list-directed reads), no file touched; PATH names it in messages.
bool open_text(int32_t unit, std::string text, const std::string& path);
// The text a kMemory unit held when it was closed (then emptied).
std::string take_text(int32_t unit);
// Closes the unit, ending a line still under construction; a closed unit is
// left alone. A file written whose last data or close fails keeps the failure.
void close_unit(int32_t unit);
bool unit_open(int32_t unit);
// Path the unit was opened on ("" when closed).
const std::string& unit_path(int32_t unit);

// The unit numbers successfully opened since the last call, in order (the
// order of opening is part of the run's file protocol; kept for its tests).
std::vector<int32_t> take_open_history();

// Text output. Writes to a unit that is not open are dropped.
void put(int32_t unit, std::string_view text);
void end_line(int32_t unit);
// Ends the line under construction, if there is one.
void end_open_line(int32_t unit);
// Writes the line under construction, if any, and hands the file to the system.
void flush_unit(int32_t unit);
// Hands the records already ended on the unit to the system; a line under
// construction stays open. A failure is kept as for a write.
void flush_records(int32_t unit);

// Per-file lock. Inside a parallel region every write to a unit needs the
// unit's lock; checked builds abort, naming the unit, on a write without it
// and on a thread taking a lock it already holds. Write a record through
// RecordGuard (fio/record.h); the lock itself is offered for std::scoped_lock.
class UnitLock {
 public:
  void lock();
  void unlock();
  bool try_lock();

 private:
  friend struct UnitTable;
  std::mutex m_;
  int32_t unit_ = -1;
};
UnitLock& unit_lock(int32_t unit);

// Deferred lines of a parallel pass over the piles. Between defer_begin and
// defer_end (both on the serial thread, around the region) every line that
// thread t of the region ends on any unit, and every unformatted record it
// writes, is kept in thread t's buffer. The loop body calls defer_item with
// its pile at its start; defer_end writes the records of the piles in pile
// order, whichever thread ran each and in whatever order, so the files are
// the same for any thread count, schedule or timing. A line left open when
// the next pile begins ends there. NITEMS (the piles of the pass) sizes each
// thread's list of piles beforehand. LAST_ITEM: the records of later items
// are dropped (a pass that must run those piles again, serially).
void defer_begin(int32_t nthreads, int32_t nitems = 0);
void defer_item(int32_t item);
void defer_end(int32_t last_item = INT32_MAX);
// A deferring pass whose items' records are handed to the files by a writer
// thread of their own, in item order, while the pass goes on: the loop
// takes items FIRST..LAST in increasing order (any schedule), each once,
// calling defer_item at its start and defer_item_end at its end, which
// hands the item's records to the writer. An item begins only when fewer
// than HELD items are waiting to be written, which bounds the records held
// (a thread that waits has handed over every item it ran, so the smallest
// item not yet written is always running or handed over). Nothing else may
// write to the units of the pass until defer_stream_end (on the serial
// thread, after the region) returns.
void defer_stream_begin(int32_t nthreads, int32_t first, int32_t last, int32_t held);
void defer_item_end();
void defer_stream_end();
// True on a thread of a pass whose lines are deferred: each thread builds
// its own lines, on any unit, and needs no unit lock to write them.
bool deferring();
// True when the calling thread holds the unit's lock.
bool holds_unit_lock(int32_t unit);

// RecordGuard (fio/record.h) writes one record under the locks of its units.

// Text input: reads the next record (line without its end) into line.
// Returns false at end of file or on a read error.
bool read_record(int32_t unit, std::string& line);
// The rest of a text file opened for reading, as it stands (records ending
// with '\n'), into text; false on a read error. The records are not counted
// as read.
bool read_rest(int32_t unit, std::string& text);
// Up to CAP bytes from the start of the file at PATH into BUF, with no
// unit: safe on any thread, and nothing is created, counted or kept as a
// fault (a file that cannot be read gives 0 bytes). Returns the bytes read.
size_t read_head(const std::string& path, char* buf, size_t cap);
// Text records written to the unit since its open that reached the file
// (for a file written line by line, or held as whole records, the failed
// record is the next one; a record cut short by a failed hand-over is not
// counted). Records held by a kWriteRecords unit count once handed over.
int64_t records_written(int32_t unit);
// From now until the unit is opened again, counts the records written to
// the open kWrite unit that MARKER opens (a frame its writers give a kind
// of record, after blanks, asterisks or dashes); records_marked gives the
// count.
void count_marked(int32_t unit, std::string marker);
int64_t records_marked(int32_t unit);
// Number of records read so far on the unit (the line number of the last one).
int64_t records_read(int32_t unit);

// Unformatted output: one sequential record, framed by its byte count as a
// 4-byte little-endian integer before and after the items.
class UnfRecord {
 public:
  UnfRecord& i32(int32_t v);
  UnfRecord& f64(double v);
  UnfRecord& text(std::string_view s);
  const std::string& bytes() const { return buf_; }

 private:
  std::string buf_;
};
void write_record(int32_t unit, const UnfRecord& rec);

}  // namespace torva::fio
