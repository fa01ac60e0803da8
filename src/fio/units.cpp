#include "fio/units.h"

#include "base/thread_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace torva::fio {
namespace {

struct Unit {
  std::FILE* file = nullptr;
  Mode mode = Mode::kWrite;
  std::string path;
  std::string line;        // line under construction
  bool line_open = false;  // something was put since the last end_line
  int64_t nread = 0;
  int64_t nwritten = 0;  // text records that reached the file since the open
  std::string marker;    // kWrite: records holding it are counted (count_marked)
  int64_t nmarked = 0;
  std::unique_ptr<char[]> buffer;
  std::string held;  // kWriteRecords: whole records not yet handed over
  char* mem = nullptr;  // kMemory: the stream's text and its size
  size_t memsize = 0;
  std::string text;     // kMemory: the text at close; open_text: the text read
  UnitLock lock;
  // A write, flush or close failed: later writes are dropped. Read by the
  // threads of a pass while a writer hands the last pass's lines over.
  std::atomic<bool> failed = false;
};

bool written(Mode m) { return m != Mode::kRead && m != Mode::kReadCreate; }

// Records a kWriteRecords unit holds before it hands them over: a few
// system calls per megabyte instead of one per record.
constexpr size_t kHeldBytes = 128 * 1024;

std::mutex& faults_lock() {
  static std::mutex m;
  return m;
}
std::vector<FileFault>& faults() {
  static std::vector<FileFault> f;
  return f;
}

void keep_fault(int32_t unit, const std::string& path, const char* what) {
  std::scoped_lock hold(faults_lock());
  // A run has a few dozen units; the cap only guards against a caller that
  // reopens a failing unit in a loop.
  if (faults().size() < 256) faults().push_back({unit, path, what});
}

}  // namespace

// The unit table; each lock knows its unit for the messages of the checks.
struct UnitTable {
  std::array<Unit, kMaxUnit + 1> units;
  UnitTable() {
    for (size_t k = 0; k < units.size(); ++k) units[k].lock.unit_ = static_cast<int32_t>(k);
  }
};

namespace {

std::array<Unit, kMaxUnit + 1>& table() {
  static UnitTable t;
  return t.units;
}

// Units whose lock the calling thread holds.
thread_local std::bitset<kMaxUnit + 1> t_held;

[[noreturn]] void misuse(int32_t unit, const char* what) {
  std::fprintf(stderr, "torva: unit %d: %s\n", static_cast<int>(unit), what);
  std::abort();
}

// Inside a parallel region a unit is written only by the thread holding its
// lock: two threads' lines would otherwise interleave within one record.
void require_lock(int32_t unit) {
#ifdef TORVA_BOUNDS_CHECK
  if (unit >= 0 && unit <= kMaxUnit && omp_in_parallel() && !t_held[static_cast<size_t>(unit)])
    misuse(unit, "written inside a parallel region without holding its lock");
#else
  (void)unit;
#endif
}

Unit* get(int32_t unit) {
  if (unit < 0 || unit > kMaxUnit) return nullptr;
  return &table()[static_cast<size_t>(unit)];
}

Unit* writable(int32_t unit) {
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr || u->mode == Mode::kRead || u->failed) return nullptr;
  return u;
}

void fail(Unit* u, int32_t unit, const char* what) {
  if (u->failed) return;
  u->failed = true;
  keep_fault(unit, u->path, what);
}

const std::string kEmpty;

// The order of opening, kept for the tests of the run's file protocol; shared
// by every unit, so it is written under its own lock.
std::mutex& history_lock() {
  static std::mutex m;
  return m;
}
std::vector<int32_t>& open_history() {
  static std::vector<int32_t> h;
  return h;
}
void note_opened(int32_t unit) {
  std::scoped_lock hold(history_lock());
  if (open_history().size() < 1024) open_history().push_back(unit);
}

// The stream F (opened for MODE on PATH) becomes unit UNIT's (U), its line
// and counts fresh.
void attach(int32_t unit, Unit* u, std::FILE* f, Mode mode, const std::string& path) {
  note_opened(unit);
  u->file = f;
  u->mode = mode;
  u->path = path;
  u->line.clear();
  u->line_open = false;
  u->nread = 0;
  u->nwritten = 0;
  u->marker.clear();
  u->nmarked = 0;
  u->failed = false;
}

}  // namespace

bool open_unit(int32_t unit, const std::string& path, Mode mode) {
  Unit* u = get(unit);
  if (u == nullptr) return false;
  close_unit(unit);
  std::FILE* f = nullptr;
  if (mode == Mode::kReadCreate || mode == Mode::kMessage) {
    // Created when absent, never truncated on opening: a stop poll reads what
    // is there; a message is written over the former one and the file cut
    // after it at close (emptying a file first frees its block, which costs a
    // wait on the device on some file systems, at every message).
    const bool rd = mode == Mode::kReadCreate;
    const int fd = ::open(path.c_str(), (rd ? O_RDONLY : O_WRONLY) | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) {
      f = ::fdopen(fd, rd ? "r" : "w");
      if (f == nullptr) ::close(fd);
    }
    if (rd) mode = Mode::kRead;
  } else {
    // A file written again and again in a run (the per-pile scratch file of
    // every point) is made anew rather than emptied: emptying a file whose
    // blocks are allocated waits on the device on some file systems (a
    // discard of every block), and some then write out at its close what
    // was written after the emptying. Only a plain file of one name is
    // removed; anything else (a device, a link) is opened as it is.
    struct stat st {};
    if (mode == Mode::kWriteRecords && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_nlink == 1 && st.st_size > 0)
      ::unlink(path.c_str());
    if (mode == Mode::kMemory) {
      f = ::open_memstream(&u->mem, &u->memsize);
    } else {
      const char* how = mode == Mode::kRead ? "r"
                        : mode == Mode::kWriteUnformatted ? "wb"
                        : mode == Mode::kAppend ? "a"
                                               : "w";
      f = std::fopen(path.c_str(), how);
    }
  }
  if (f == nullptr) {
    if (written(mode)) keep_fault(unit, path, "OPEN");
    return false;
  }
  if (mode == Mode::kWriteBuffered) {
    // Sixteen buffers' worth of output between writes to the system.
    constexpr size_t kBuf = 16 * 8192;
    u->buffer = std::make_unique_for_overwrite<char[]>(kBuf);
    std::setvbuf(f, u->buffer.get(), _IOFBF, kBuf);
  }
  if (mode == Mode::kWriteRecords) {
    // The unit keeps the records itself, so that it knows which of them a
    // hand-over took; the stream holds nothing of its own.
    std::setvbuf(f, nullptr, _IONBF, 0);
    u->held.clear();
    u->held.reserve(kHeldBytes);
  }
  attach(unit, u, f, mode, path);
  return true;
}

bool open_text(int32_t unit, std::string text, const std::string& path) {
  Unit* u = get(unit);
  if (u == nullptr) return false;
  close_unit(unit);
  u->text = std::move(text);
  std::FILE* f = ::fmemopen(u->text.data(), u->text.size(), "r");
  if (f == nullptr) return false;
  attach(unit, u, f, Mode::kRead, path);
  return true;
}

std::string take_text(int32_t unit) {
  Unit* u = get(unit);
  if (u == nullptr || u->file != nullptr) return {};
  std::string t;
  t.swap(u->text);
  return t;
}

std::vector<int32_t> take_open_history() {
  std::scoped_lock hold(history_lock());
  std::vector<int32_t> h;
  h.swap(open_history());
  return h;
}

namespace {

// Hands the records a kWriteRecords unit holds to the system, in as many
// writes as it takes, and counts the whole records among the bytes it
// accepted: a write that takes nothing (a full disk, a file size limit)
// fails the unit, and the count then ends at the last record that reached
// the file whole.
void hand_over(Unit* u, int32_t unit) {
  if (!u->failed && !u->held.empty()) {
    const int fd = ::fileno(u->file);
    const char* const first = u->held.data();
    const char* p = first;
    size_t left = u->held.size();
    while (left > 0) {
      const ssize_t n = ::write(fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    u->nwritten += std::count(first, p, '\n');
    if (left > 0) fail(u, unit, "WRITE");
  }
  u->held.clear();
}

// Every ended record the unit or its stream holds, to the system.
void to_system(Unit* u, int32_t unit) {
  if (u->mode == Mode::kWriteRecords)
    hand_over(u, unit);
  else if (std::fflush(u->file) != 0)
    fail(u, unit, "FLUSH");
}

// Ended records (their line ends included) to a kWriteRecords unit.
void hold_record(Unit* u, int32_t unit, std::string_view rec) {
  if (u->held.size() + rec.size() > kHeldBytes) hand_over(u, unit);
  if (!u->failed) u->held.append(rec);
}

}  // namespace

void close_unit(int32_t unit) {
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr) return;
  if (u->line_open) end_line(unit);
  if (u->mode == Mode::kWriteRecords) hand_over(u, unit);
  // Buffered data reaches the system only now: a full disk shows here.
  if (written(u->mode) && !u->failed && std::fflush(u->file) != 0) fail(u, unit, "FLUSH");
  if (u->mode == Mode::kMessage && !u->failed) {
    const long end = std::ftell(u->file);
    if (end < 0 || ::ftruncate(::fileno(u->file), static_cast<off_t>(end)) != 0) fail(u, unit, "WRITE");
  }
  if (std::fclose(u->file) != 0 && written(u->mode)) fail(u, unit, "CLOSE");
  u->file = nullptr;
  if (u->mode == Mode::kMemory) {
    u->text.assign(u->mem != nullptr ? u->mem : "", u->memsize);
    std::free(u->mem);
    u->mem = nullptr;
    u->memsize = 0;
  } else if (u->mode == Mode::kRead) {
    u->text = std::string();
  }
  u->buffer.reset();
  u->held = std::string();
  u->path.clear();
  u->line.clear();
}

bool unit_open(int32_t unit) {
  Unit* u = get(unit);
  return u != nullptr && u->file != nullptr;
}

const std::string& unit_path(int32_t unit) {
  Unit* u = get(unit);
  return u ? u->path : kEmpty;
}

namespace {

// Where a deferred record's bytes end in the thread's text, its unit, and
// whether it is a framed unformatted record rather than a text line.
struct DeferredEnd {
  int32_t unit;
  bool framed;
  size_t end;
};

// The deferred records of one thread: text lines and framed unformatted
// records, their bytes one after another, and for each record where it
// ends; and the thread's own line under construction on each unit, so that
// threads format side by side without a lock. Room is made on the serial
// thread (defer_begin), so the records of a pass are kept without touching
// the heap unless a pass writes more than that.
struct DeferredLines {
  std::string text;
  std::vector<DeferredEnd> ends;
  // The items the thread ran, in its order, each with the number of its
  // lines ended before it began.
  std::vector<std::pair<int32_t, size_t>> items;
  std::array<std::string, kMaxUnit + 1> line;
  std::bitset<kMaxUnit + 1> line_open;
  int32_t streamed = INT32_MIN;  // the item the thread is running in a streaming pass
};
constexpr size_t kDeferredText = 64 * 1024;
constexpr size_t kDeferredLines = 512;
constexpr size_t kLineRoom = 1024;  // the widest report line with room to spare
std::vector<DeferredLines> g_deferred;
bool g_deferring = false;
uint64_t g_defer_pass = 0;  // counts the deferring passes

// The calling thread's buffer while a pass defers its lines, else null;
// found once per pass and thread (every piece of a line asks for it).
DeferredLines* deferred_buffer() {
  if (!g_deferring || !omp_in_parallel()) return nullptr;
  thread_local uint64_t pass = 0;
  thread_local DeferredLines* buf = nullptr;
  if (pass != g_defer_pass) {
    const size_t t = THRSLT();
    buf = t < g_deferred.size() ? &g_deferred[t] : nullptr;
    pass = g_defer_pass;
  }
  return buf;
}

// Ends the thread's line on unit (its text and end kept with its records).
void end_deferred_line(DeferredLines& b, int32_t unit) {
  std::string& line = b.line[static_cast<size_t>(unit)];
  b.text.append(line).push_back('\n');
  b.ends.push_back({unit, false, b.text.size()});
  line.clear();
  b.line_open.reset(static_cast<size_t>(unit));
}

// The line under construction on unit u for the calling thread: its own
// while it defers, else the unit's (then under the unit's lock inside a
// parallel region).
std::string& open_line(Unit* u, int32_t unit, DeferredLines* buf) {
  if (buf != nullptr) {
    buf->line_open.set(static_cast<size_t>(unit));
    return buf->line[static_cast<size_t>(unit)];
  }
  u->line_open = true;
  return u->line;
}

}  // namespace

void put(int32_t unit, std::string_view text) {
  DeferredLines* buf = deferred_buffer();
  if (buf == nullptr) require_lock(unit);
  if (Unit* u = writable(unit)) open_line(u, unit, buf).append(text);
}

bool deferring() { return deferred_buffer() != nullptr; }

namespace {

void write_line(Unit* u, int32_t unit) {
  // Every line of a kWrite unit passes here, a deferred one too.
  // A warning's frame opens its line ("** WARNING **", "-----WARNING---");
  // the same word inside a title or a header the input echoes is no warning.
  if (!u->marker.empty()) {
    const size_t at = u->line.find(u->marker);
    if (at != std::string::npos && at == u->line.find_first_not_of(" *-")) ++u->nmarked;
  }
  if (u->mode == Mode::kWriteRecords) {
    hold_record(u, unit, u->line);
    u->line.clear();
    u->line_open = false;
    return;
  }
  const bool whole = std::fwrite(u->line.data(), 1, u->line.size(), u->file) == u->line.size();
  u->line.clear();
  u->line_open = false;
  if (!whole || std::ferror(u->file)) return fail(u, unit, "WRITE");
  // A file read while the run goes on (the runtime file, which the front end
  // follows) gets each record as it ends.
  if (u->mode == Mode::kWrite && std::fflush(u->file) != 0) return fail(u, unit, "WRITE");
  ++u->nwritten;
}

}  // namespace

void defer_begin(int32_t nthreads, int32_t nitems) {
  if (g_deferred.size() < static_cast<size_t>(nthreads)) g_deferred.resize(static_cast<size_t>(nthreads));
  for (DeferredLines& b : g_deferred) {
    b.text.clear();
    b.ends.clear();
    b.items.clear();
    // Any thread may run every item.
    b.items.reserve(static_cast<size_t>(std::max(nitems, 0)));
    for (std::string& l : b.line) {
      l.clear();
      l.reserve(kLineRoom);
    }
    b.line_open.reset();
    b.text.reserve(kDeferredText);
    b.ends.reserve(kDeferredLines);
  }
  ++g_defer_pass;
  g_deferring = true;
}

namespace {

// A line a thread left open ends its part of the item it belongs to.
void end_open_lines(DeferredLines& b) {
  for (size_t k = 0; k < b.line.size(); ++k)
    if (b.line_open[k]) end_deferred_line(b, static_cast<int32_t>(k));
}

// Records already framed (or text lines already ended) to the file of unit u.
void put_framed(Unit* u, int32_t unit, std::string_view bytes);

// Records [first, last) of thread buffer b to their units. A run of
// records to one unit goes to its file in one write, except text lines of a
// file that gets each record as it ends (kWrite), which go line by line.
void write_deferred(const std::string& text, const std::vector<DeferredEnd>& ends, size_t first, size_t last) {
  size_t from = first == 0 ? 0 : ends[first - 1].end;
  for (size_t i = first; i < last;) {
    const auto& [unit, framed, to] = ends[i];
    Unit* u = writable(unit);
    if (u == nullptr) {
      from = to;
      ++i;
      continue;
    }
    // A line some serial code left open on the unit is ended first.
    if (!framed && u->line_open) end_line(unit);
    if (!framed && u->mode == Mode::kWrite) {
      u->line.assign(text, from, to - from);
      write_line(u, unit);
      from = to;
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < last && ends[j].unit == unit && ends[j].framed == framed) ++j;
    const size_t end = ends[j - 1].end;
    const std::string_view run = std::string_view(text).substr(from, end - from);
    // A unit that keeps its own records counts them as it hands them over.
    if (!framed && u->mode == Mode::kWriteRecords) {
      hold_record(u, unit, run);
      from = end;
      i = j;
      continue;
    }
    put_framed(u, unit, run);
    if (!framed && !u->failed) u->nwritten += static_cast<int64_t>(j - i);
    from = end;
    i = j;
  }
}

// A pass streaming its items: each item's records, once the item ends, wait
// in a slot of their own for the writer, which hands the items to the files
// in item order while the pass goes on. A slot is free again once its item
// is written; an item starts only when its slot is free, which bounds the
// records held.
struct ItemRecords {
  std::string text;
  std::vector<DeferredEnd> ends;
  std::atomic<bool> ready{false};
};
// The hand-over goes through atomics, not a lock: with threads that sleep
// when they wait, a lock shared by the writer and every thread of the pass
// made the writer wait on it at almost every pile.
struct Stream {
  int32_t first = 0, last = -1;
  std::vector<ItemRecords> slot;
  std::atomic<int32_t> next{0};      // the item the writer writes next
  std::atomic<uint32_t> handed{0};   // counts hand-overs (and the pass's end)
  std::atomic<bool> closing{false};  // the pass has ended: an item not handed over never ran deferred
  std::thread writer;
};
Stream g_stream;
bool g_streaming = false;

ItemRecords& slot_of(int32_t item) {
  return g_stream.slot[static_cast<size_t>(item - g_stream.first) % g_stream.slot.size()];
}

void write_stream() {
  Stream& st = g_stream;
  for (int32_t k = st.first; k <= st.last; ++k) {
    ItemRecords& r = slot_of(k);
    for (;;) {
      const uint32_t seen = st.handed.load(std::memory_order_acquire);
      if (r.ready.load(std::memory_order_acquire) || st.closing.load(std::memory_order_acquire)) break;
      st.handed.wait(seen, std::memory_order_acquire);
    }
    if (r.ready.load(std::memory_order_acquire)) write_deferred(r.text, r.ends, 0, r.ends.size());
    r.text.clear();
    r.ends.clear();
    r.ready.store(false, std::memory_order_relaxed);
    st.next.store(k + 1, std::memory_order_release);
    st.next.notify_all();
  }
}

// Hands the item the thread has been running to the writer.
void to_writer(DeferredLines& b) {
  end_open_lines(b);
  if (b.streamed == INT32_MIN) return;
  ItemRecords& r = slot_of(b.streamed);
  b.streamed = INT32_MIN;
  b.text.swap(r.text);
  b.ends.swap(r.ends);
  r.ready.store(true, std::memory_order_release);
  g_stream.handed.fetch_add(1, std::memory_order_release);
  g_stream.handed.notify_one();
}

}  // namespace

void defer_item(int32_t item) {
  DeferredLines* buf = deferred_buffer();
  if (buf == nullptr) return;
  if (!g_streaming) {
    end_open_lines(*buf);
    buf->items.emplace_back(item, buf->ends.size());
    return;
  }
  to_writer(*buf);  // an item whose end was not marked (and open lines)
  Stream& st = g_stream;
  ItemRecords& r = slot_of(item);
  const auto held = static_cast<int32_t>(st.slot.size());
  for (int32_t next = st.next.load(std::memory_order_acquire); item - next >= held;
       next = st.next.load(std::memory_order_acquire))
    st.next.wait(next, std::memory_order_acquire);
  // The thread builds the item in the slot's emptied buffers.
  buf->text.swap(r.text);
  buf->ends.swap(r.ends);
  buf->streamed = item;
}

void defer_item_end() {
  if (!g_streaming) return;
  if (DeferredLines* buf = deferred_buffer()) to_writer(*buf);
}

void defer_stream_begin(int32_t nthreads, int32_t first, int32_t last, int32_t held) {
  defer_begin(nthreads, 0);
  // A team of one writes its lines as it goes.
  if (nthreads <= 1) return;
  Stream& st = g_stream;
  st.first = first;
  st.last = last;
  st.next.store(first);
  st.closing.store(false);
  const auto n = static_cast<size_t>(std::clamp(held, 1, std::max(last - first + 1, 1)));
  if (st.slot.size() != n) st.slot = std::vector<ItemRecords>(n);
  for (ItemRecords& r : st.slot) {
    r.text.clear();
    r.ends.clear();
    r.ready.store(false);
  }
  g_streaming = true;
  st.writer = std::thread(write_stream);
}

void defer_stream_end() {
  if (!g_streaming) return defer_end();
  for (DeferredLines& b : g_deferred) to_writer(b);  // items whose end was not marked
  // A region the runtime ran on one thread wrote its lines itself.
  g_stream.closing.store(true, std::memory_order_release);
  g_stream.handed.fetch_add(1, std::memory_order_release);
  g_stream.handed.notify_one();
  g_stream.writer.join();
  g_streaming = false;
  g_deferring = false;
  for (DeferredLines& b : g_deferred) {
    b.text.clear();
    b.ends.clear();
  }
}

namespace {

struct Run {
  int32_t item;
  size_t thread, first, last;
};

// Ends the deferring and lists the lines of every item, wherever it ran, in
// the order of the items; lines a thread ended before its first item come
// first, thread by thread.
std::vector<Run> deferred_runs(int32_t last_item) {
  g_deferring = false;
  std::vector<Run> runs;
  for (size_t t = 0; t < g_deferred.size(); ++t) {
    DeferredLines& b = g_deferred[t];
    end_open_lines(b);
    const size_t lead = b.items.empty() ? b.ends.size() : b.items.front().second;
    if (lead > 0) runs.push_back({INT32_MIN, t, 0, lead});
    for (size_t i = 0; i < b.items.size(); ++i) {
      const size_t last = i + 1 < b.items.size() ? b.items[i + 1].second : b.ends.size();
      if (last > b.items[i].second && b.items[i].first <= last_item)
        runs.push_back({b.items[i].first, t, b.items[i].second, last});
    }
  }
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.item != b.item ? a.item < b.item : a.thread < b.thread; });
  return runs;
}

}  // namespace

void defer_end(int32_t last_item) {
  const std::vector<Run> runs = deferred_runs(last_item);
  for (const Run& r : runs) write_deferred(g_deferred[r.thread].text, g_deferred[r.thread].ends, r.first, r.last);
  for (DeferredLines& b : g_deferred) {
    b.text.clear();
    b.ends.clear();
    b.items.clear();
  }
}

void end_line(int32_t unit) {
  DeferredLines* buf = deferred_buffer();
  if (buf == nullptr) require_lock(unit);
  Unit* u = writable(unit);
  if (u == nullptr) return;
  if (buf != nullptr) return end_deferred_line(*buf, unit);
  u->line.push_back('\n');
  write_line(u, unit);
}

void end_open_line(int32_t unit) {
  Unit* u = writable(unit);
  if (u == nullptr) return;
  const DeferredLines* buf = deferred_buffer();
  if (buf != nullptr ? buf->line_open[static_cast<size_t>(unit)] : u->line_open) end_line(unit);
}

void flush_unit(int32_t unit) {
  if (deferred_buffer() != nullptr) {
    // The pass's lines reach the file at its end, in pile order.
    end_open_line(unit);
    return;
  }
  require_lock(unit);
  Unit* u = writable(unit);
  if (u == nullptr) return;
  if (u->line_open) end_line(unit);
  if (!u->failed) to_system(u, unit);
}

void flush_records(int32_t unit) {
  require_lock(unit);
  if (Unit* u = writable(unit)) to_system(u, unit);
}

std::vector<FileFault> take_file_faults() {
  std::scoped_lock hold(faults_lock());
  std::vector<FileFault> out;
  out.swap(faults());
  return out;
}

void keep_file_fault(int32_t unit, const std::string& path, const char* what) {
  keep_fault(unit, path, what);
}

bool file_fault_pending(std::initializer_list<int32_t> ignored) {
  std::scoped_lock hold(faults_lock());
  for (const FileFault& f : faults()) {
    bool skip = false;
    for (const int32_t u : ignored) skip = skip || u == f.unit;
    if (!skip) return true;
  }
  return false;
}

bool unit_writable(int32_t unit) { return writable(unit) != nullptr; }

UnitLock& unit_lock(int32_t unit) {
  Unit* u = get(unit);
  if (u == nullptr) misuse(unit, "no such unit to lock");
  return u->lock;
}

bool holds_unit_lock(int32_t unit) {
  return unit >= 0 && unit <= kMaxUnit && t_held[static_cast<size_t>(unit)];
}

void UnitLock::lock() {
#ifdef TORVA_BOUNDS_CHECK
  if (t_held[static_cast<size_t>(unit_)]) misuse(unit_, "lock taken again by the thread that holds it");
#endif
  m_.lock();
  t_held.set(static_cast<size_t>(unit_));
}

bool UnitLock::try_lock() {
#ifdef TORVA_BOUNDS_CHECK
  if (t_held[static_cast<size_t>(unit_)]) misuse(unit_, "lock taken again by the thread that holds it");
#endif
  if (!m_.try_lock()) return false;
  t_held.set(static_cast<size_t>(unit_));
  return true;
}

void UnitLock::unlock() {
  t_held.reset(static_cast<size_t>(unit_));
  m_.unlock();
}

bool read_record(int32_t unit, std::string& line) {
  line.clear();
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr || u->mode != Mode::kRead) return false;
  int c;
  bool any = false;
  // One reader per file at a time: the stream's own lock is not needed.
  while ((c = getc_unlocked(u->file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++u->nread;
  return true;
}

size_t read_head(const std::string& path, char* buf, size_t cap) {
  // Not blocking: a pipe with no writer gives nothing rather than a wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  size_t n = 0;
  while (n < cap) {
    const ssize_t got = ::read(fd, buf + n, cap - n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    n += static_cast<size_t>(got);
  }
  ::close(fd);
  return n;
}

bool read_rest(int32_t unit, std::string& text) {
  text.clear();
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr || u->mode != Mode::kRead) return false;
  // Read straight into the text, sized from the file (a file that grows
  // meanwhile is read to its end all the same): a file of tens of megabytes
  // is read once, not copied through a chunk and again on every growth.
  struct stat st {};
  const long at = std::ftell(u->file);
  size_t room = 1 << 16;
  if (fstat(fileno(u->file), &st) == 0 && at >= 0 && st.st_size > at) room = static_cast<size_t>(st.st_size - at) + 1;
  size_t have = 0;
  for (;;) {
    if (have == text.size()) text.resize(std::max(room, 2 * text.size()));
    const size_t want = text.size() - have;
    const size_t n = std::fread(text.data() + have, 1, want, u->file);
    have += n;
    if (n < want) break;
  }
  text.resize(have);
  return std::ferror(u->file) == 0;
}

int64_t records_written(int32_t unit) {
  Unit* u = get(unit);
  return u ? u->nwritten : 0;
}

void count_marked(int32_t unit, std::string marker) {
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr || u->mode != Mode::kWrite) return;
  u->marker = std::move(marker);
  u->nmarked = 0;
}

int64_t records_marked(int32_t unit) {
  Unit* u = get(unit);
  return u ? u->nmarked : 0;
}

int64_t records_read(int32_t unit) {
  Unit* u = get(unit);
  return u ? u->nread : 0;
}

UnfRecord& UnfRecord::i32(int32_t v) {
  const auto x = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) buf_.push_back(static_cast<char>((x >> (8 * k)) & 0xFF));
  return *this;
}

UnfRecord& UnfRecord::f64(double v) {
  uint64_t x;
  std::memcpy(&x, &v, sizeof x);
  for (int k = 0; k < 8; ++k) buf_.push_back(static_cast<char>((x >> (8 * k)) & 0xFF));
  return *this;
}

UnfRecord& UnfRecord::text(std::string_view s) {
  buf_.append(s);
  return *this;
}

namespace {

// The byte count of a record as its 4-byte little-endian frame.
std::array<char, 4> frame(size_t bytes) {
  const auto n = static_cast<uint32_t>(bytes);
  std::array<char, 4> f{};
  for (int k = 0; k < 4; ++k) f[static_cast<size_t>(k)] = static_cast<char>((n >> (8 * k)) & 0xFF);
  return f;
}

void put_framed(Unit* u, int32_t unit, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), u->file) != bytes.size() || std::ferror(u->file))
    fail(u, unit, "WRITE");
}

}  // namespace

void write_record(int32_t unit, const UnfRecord& rec) {
  DeferredLines* buf = deferred_buffer();
  if (buf == nullptr) require_lock(unit);
  Unit* u = writable(unit);
  if (u == nullptr || u->mode != Mode::kWriteUnformatted) return;
  const size_t n = rec.bytes().size();
  const std::array<char, 4> len = frame(n);
  if (buf != nullptr) {
    // A thread of a deferring pass keeps the framed record among its
    // lines: it reaches the file with them, in the order of the items.
    buf->text.append(len.data(), len.size()).append(rec.bytes()).append(len.data(), len.size());
    buf->ends.push_back({unit, true, buf->text.size()});
    return;
  }
  std::fwrite(len.data(), 1, len.size(), u->file);
  std::fwrite(rec.bytes().data(), 1, n, u->file);
  std::fwrite(len.data(), 1, len.size(), u->file);
  if (std::ferror(u->file)) fail(u, unit, "WRITE");
}

}  // namespace torva::fio
