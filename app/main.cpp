// torva: command-line runner of the engine library, standing in for the
// graphical front end. `torva RUN_DIR` runs the analysis that RUN_DIR/Names.dat
// describes; `torva init RUN_DIR INPUT_FILE` writes a Names.dat for an input.
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "fio/file_identity.h"
#include "torva.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitUsage = 1;
constexpr int kExitRefused = 2;     // guard pair or Names.dat refused by the engine
constexpr int kExitTables = 3;      // run tables could not be allocated or released
constexpr int kExitStopped = 4;     // stopped on request
constexpr int kExitError = 5;       // the analysis ended with an error message
constexpr int kExitInternal = 6;
constexpr int kExitIncomplete = 7;  // completed, but some point did not carry its full load in equilibrium

constexpr size_t kNamesRecords = TORVA_NAMES_RECORDS;
constexpr size_t kRecordInput = TORVA_RECORD_INPUT;
constexpr size_t kRecordRuntime = TORVA_RECORD_RUNTIME;
constexpr size_t kRecordStop = TORVA_RECORD_STOP;
constexpr size_t kRecordResults = TORVA_RECORD_RESULTS;
constexpr size_t kRecordSummary = TORVA_RECORD_SUMMARY;
constexpr size_t kRecordCaseStatus = TORVA_RECORD_CASE_STATUS;
constexpr size_t kRecordProgress = TORVA_RECORD_PROGRESS;
constexpr size_t kPathWidth = TORVA_PATH_WIDTH;

// Stop-request file path, prepared before the run for the signal handler.
char g_stop_path[4096];

extern "C" void on_interrupt(int) {
  // Only async-signal-safe calls: the engine stops at its next poll.
  const int fd = ::open(g_stop_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    const char one[] = "1\n";
    (void)!::write(fd, one, sizeof one - 1);
    ::close(fd);
  }
}

void usage(std::ostream& out) {
  out << "usage:\n"
         "  torva [--quiet] RUN_DIR\n"
         "      Runs the analysis that RUN_DIR/Names.dat describes, in RUN_DIR.\n"
         "      Prints the final status message of the runtime file, the paths of\n"
         "      the results, summary and runtime files, how many points carried\n"
         "      their full load, at how many piles passed the end of their axial\n"
         "      curve, and how many warnings the input and the analysis\n"
         "      wrote; exits 0 only when every analysed point did (7 when the run\n"
         "      completed with a point that did not). A Names.dat in which a file\n"
         "      the run writes is Names.dat, an input or another file of the run\n"
         "      (also through a link), or whose progress file (record 13) is blank,\n"
         "      cannot be written or is no regular file (/dev/null), is refused,\n"
         "      exit 2. Ctrl-C or SIGTERM asks the engine to stop at its next poll.\n"
         "      On a terminal the engine's progress is shown on one line of\n"
         "      standard error (not with --quiet).\n"
         "  torva init RUN_DIR INPUT_FILE\n"
         "      Writes RUN_DIR/Names.dat for INPUT_FILE (a path relative to the\n"
         "      current folder, or absolute), naming every output after the input's\n"
         "      stem; creates RUN_DIR when it does not exist. An input that does not\n"
         "      exist, or has the extension of a file the run writes, is refused;\n"
         "      an existing Names.dat is never overwritten.\n"
         "  torva --version\n"
         "  torva --help\n";
}

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// The path of the input data file as the engine must open it: from RUN_DIR,
// the folder the run starts in. An absolute INPUT is written as given; a
// relative one (taken from the current folder) is written relative to
// RUN_DIR, which keeps it short (the plate files take their paths from it)
// and lets the run folder move with its input. Both folders through their
// physical paths, since RUN_DIR/.. is the parent of the folder a symbolic
// link leads to. Empty when neither form fits a record of Names.dat.
std::string input_from_run_dir(const fs::path& dir, const fs::path& input) {
  std::error_code ec;
  const fs::path physical_dir = fs::canonical(dir, ec);
  if (ec) return "";
  const fs::path physical_input = fs::canonical(fs::absolute(input).parent_path(), ec) / input.filename();
  if (ec) return "";
  std::string path = input.is_absolute() ? input.string() : physical_input.lexically_relative(physical_dir).string();
  if (path.empty() || path.size() > kPathWidth) path = physical_input.string();
  return path.size() > kPathWidth ? "" : path;
}

int init_run(const std::string& dir, const std::string& input) {
  std::error_code ec;
  // The input first: a refused one leaves nothing behind.
  const fs::path given(input);
  const fs::file_status what = fs::status(given, ec);
  if (input.empty() || !fs::exists(what)) {
    std::cerr << "torva: input data file " << input << " does not exist\n";
    return kExitUsage;
  }
  if (fs::is_directory(what)) {
    std::cerr << "torva: " << input << " is a folder, not an input data file\n";
    return kExitUsage;
  }
  const std::string stem = given.stem().string();
  if (stem.empty() || input.find('\n') != std::string::npos) {
    std::cerr << "torva: no file name in " << input << "\n";
    return kExitUsage;
  }
  // Record order of Names.dat: version, three unused records, the input, then the outputs.
  const std::array<const char*, kNamesRecords - kRecordInput> outputs = {
      ".ech", ".out", ".sum", ".plt", ".run", ".cst", ".ou2", ".prg", ".tzt", ".ck1", ".ck2", ".scr",
      ".stp", ".eqk", ".m24", ".w25", ".itr", ".tzc", ".gph", ".lcn", ".lcs", ".mph", ".axg"};
  // An input with the extension of a file the run writes would be that
  // file in some folder of the run: the outputs sit in RUN_DIR, the plate
  // model's files beside the input (named from its stem).
  const std::string extension = given.extension().string();
  auto written = [&extension](const auto& list) {
    return std::find(std::begin(list), std::end(list), extension) != std::end(list);
  };
  constexpr const char* plate[] = {TORVA_PLATE_EXTENSIONS};
  if (written(outputs) || written(plate)) {
    std::cerr << "torva: input data file " << input << " has the extension " << extension
              << " of a file the run writes; give the input another extension\n";
    return kExitUsage;
  }
  // Folders made here for a run that is then refused are removed again:
  // the highest of them, with the ones below it.
  fs::path made;
  for (fs::path p = fs::absolute(dir, ec).lexically_normal(); !p.empty() && !fs::exists(p, ec);
       p = p.parent_path()) {
    made = p;
    if (p == p.parent_path()) break;
  }
  auto refuse = [&]() {
    if (!made.empty()) fs::remove_all(made, ec);
    return kExitUsage;
  };
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    std::cerr << "torva: cannot create the run folder " << dir << (ec ? ": " + ec.message() : "") << "\n";
    return refuse();
  }
  const fs::path names = fs::path(dir) / "Names.dat";
  if (fs::exists(names, ec)) {
    std::cerr << "torva: " << names.string() << " exists; not overwritten\n";
    return kExitUsage;
  }
  const std::string from_run = input_from_run_dir(dir, given);
  if (from_run.empty()) {
    std::cerr << "torva: the path of " << input << " from " << dir << " is longer than " << kPathWidth
              << " characters\n";
    return refuse();
  }
  std::vector<std::string> rec = {"1.0", "", "", "", from_run};
  for (const char* ext : outputs) rec.push_back(stem + ext);
  for (const std::string& r : rec) {
    if (r.size() > kPathWidth) {
      std::cerr << "torva: path longer than " << kPathWidth << " characters: " << r << "\n";
      return refuse();
    }
  }
  std::ofstream out(names, std::ios::out | std::ios::trunc);
  if (!out) {
    std::cerr << "torva: cannot write " << names.string() << "\n";
    return kExitUsage;
  }
  for (const std::string& r : rec) out << r << "\n";
  return out ? kExitCompleted : kExitUsage;
}

std::vector<std::string> read_names() {
  std::vector<std::string> rec;
  std::ifstream in("Names.dat");
  std::string line;
  while (rec.size() < kNamesRecords && std::getline(in, line)) rec.push_back(rtrim(line));
  return rec;
}

// The final status block of the runtime file: the lines after the last
// five-blank line, up to the timing lines.
std::vector<std::string> final_status(const std::string& runtime) {
  std::ifstream in(runtime);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  std::vector<std::string> block;
  for (size_t k = lines.size(); k-- > 0;) {
    if (lines[k] != "     ") continue;
    for (size_t j = k + 1; j < lines.size(); ++j) {
      if (lines[j].rfind("     Execution Time", 0) == 0) break;
      block.push_back(lines[j]);
    }
    break;
  }
  return block;
}

// Outcome of the analysed points, from the per-case status file
// (include/torva.h): a point's outcome is a coded line in the block of a
// load case or a combination, which a heading at the line's start opens
// ("LOAD CASE :     1"); an envelope's block and the banners hold none.
// Code 1 is a point that carried its full load in equilibrium; a skipped
// estimation freedom, a case not analysed and a trial of a target search
// are no point's outcome; any other code is a point that did not.
struct PointCount {
  int analysed = 0;
  int achieved = 0;
};

PointCount count_points(const std::string& case_status) {
  PointCount n;
  std::ifstream in(case_status);
  std::string line;
  bool points = false;  // in a case's or a combination's block
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != ' ') {
      const std::string key = line.substr(0, line.find(" : "));
      points = key == TORVA_CST_CASE_HEADING || key == TORVA_CST_COMB_HEADING;
      continue;
    }
    size_t k = 0;
    while (k < line.size() && line[k] == ' ') ++k;
    if (!points || k < 4 || k > 5) continue;
    size_t e = k;
    while (e < line.size() && line[e] >= '0' && line[e] <= '9') ++e;
    if (e == k || e - k > 2 || e >= line.size() || line[e] != ' ') continue;
    const int code = std::stoi(line.substr(k, e - k));
    if (code == TORVA_CASE_ZERO_LOAD || code == TORVA_CASE_NOT_RUN || code == TORVA_CASE_TARGET_TRIAL) continue;
    ++n.analysed;
    if (code == TORVA_CASE_COMPLETED) ++n.achieved;
  }
  return n;
}

// A progress message with its counters in words: "CASE   1/  3" is case 1
// of 3, "POINT:  3/ 10" point 3 of 10 (a pushover or a target search), and
// "DOF:  4/  1" the freedom 4 of the cap loaded alone at level 1 (a
// stiffness estimation).
std::string progress_in_words(const std::string& text) {
  static const std::regex kCase(R"(LOAD (CASE|COMB\.?) +(\d+)/ *(\d+))");
  static const std::regex kPoint(R"(POINT: *(\d+)/ *(\d+))");
  static const std::regex kDof(R"(DOF: *(\d+)/ *(\d+))");
  static const std::regex kTight(R"(([(/]) +)");
  static const std::regex kBlanks(" {2,}");
  std::string t = std::regex_replace(text, kCase, "LOAD $1 $2 of $3");
  t = std::regex_replace(t, kPoint, "point $1 of $2");
  t = std::regex_replace(t, kDof, "freedom $1, level $2");
  return std::regex_replace(std::regex_replace(t, kTight, "$1"), kBlanks, " ");
}

// Shows the engine's latest progress message on one line of standard error,
// rewritten in place, with the time since the run started; only on a
// terminal. The engine rewrites the progress file for every message.
class ProgressLine {
 public:
  ProgressLine(std::string path, bool on) : path_(std::move(path)), on_(on) {
    if (on_) worker_ = std::thread([this] { loop(); });
  }
  ~ProgressLine() { stop(); }
  void stop() {
    if (!worker_.joinable()) return;
    {
      std::lock_guard<std::mutex> hold(m_);
      done_ = true;
    }
    cv_.notify_all();
    worker_.join();
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }

 private:
  void loop() {
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> hold(m_);
    while (!cv_.wait_for(hold, std::chrono::milliseconds(250), [this] { return done_; })) {
      std::string text;
      std::ifstream in(path_);
      std::string line;
      while (std::getline(in, line)) {
        line = rtrim(line);
        size_t k = 0;
        while (k < line.size() && line[k] == ' ') ++k;
        if (k == line.size()) continue;
        // The closing message holds codes, not progress.
        if (std::isdigit(static_cast<unsigned char>(line[k]))) continue;
        if (!text.empty()) text += "  ";
        text += progress_in_words(line.substr(k));
      }
      if (text.empty()) continue;
      const long secs = static_cast<long>(
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - t0).count());
      char clock[32];
      std::snprintf(clock, sizeof clock, "[%ld:%02ld] ", secs / 60, secs % 60);
      // One terminal line: a long message is cut rather than wrapped.
      std::string shown = clock + text;
      if (shown.size() > 150) shown.resize(150);
      std::cerr << "\r\033[K" << shown << std::flush;
      shown_ = true;
    }
  }

  std::string path_;
  bool on_;
  bool shown_ = false;
  bool done_ = false;
  std::mutex m_;
  std::condition_variable cv_;
  std::thread worker_;
};

std::string in_dir(const std::string& dir, const std::string& path) {
  if (path.empty() || fs::path(path).is_absolute()) return path;
  return (fs::path(dir) / path).lexically_normal().string();
}

std::string record(const std::vector<std::string>& names, size_t rec) {
  return names.size() >= rec ? names[rec - 1] : "";
}

void print_paths(const std::string& dir, const std::vector<std::string>& names) {
  std::cout << "results: " << in_dir(dir, record(names, kRecordResults)) << "\n"
            << "summary: " << in_dir(dir, record(names, kRecordSummary)) << "\n"
            << "runtime: " << in_dir(dir, record(names, kRecordRuntime)) << "\n";
}

// The OpenMP runtime takes its wait policy from the environment once, when
// it is loaded. By default the threads of a team spin while they wait for
// work (between the pile passes, at the end of a pass), which burns
// processor time the analysis does not use and slows the threads that do
// work on a shared machine. So the runner loads the engine library (and with
// it the OpenMP runtime) only once the run is known, and for a run the user
// has not configured it names passive waiting while the runtime loads, with
// a short spin before a thread sleeps (GNU runtime: a few thousand polls,
// some tens of microseconds): the next pass usually starts within it, and a
// sleeping thread takes far longer to wake on a virtual machine than the
// spin costs. A policy or spin count the user set is left as it is, and the
// runner's own
// environment is as it was afterwards. (A setting made before main, from
// the executable's start-up code, would not reach the runtime: the C
// library takes the environment from the process start-up vector again when
// it initialises, after the executable's pre-initialisers.)
using EntryPoint = int32_t(TORVA_CALL*)(int32_t, int32_t);

// The engine library beside the runner (build tree), else in the library
// folder of an installation, else by name for the system's loader. The path
// is found here rather than through the executable's run path, which a
// loader wrapped by a sanitizer runtime does not consult.
std::string library_path() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& dir : {exe.parent_path(), exe.parent_path() / TORVA_LIBRARY_INSTALL_DIR}) {
      const fs::path lib = dir / TORVA_LIBRARY_NAME;
      if (fs::exists(lib, ec)) return lib.string();
    }
  }
  return TORVA_LIBRARY_NAME;
}

// Polls of a waiting thread before it sleeps (GNU runtime; other runtimes
// take the passive policy alone). Paired runs of a 36-pile group gave 500
// polls the wall time of 5,000 or less, at some 20 to 36 % less CPU, and
// the CPU of 0 or 50 polls within the spread of the machine.
constexpr const char* kSpinBeforeSleep = "500";

EntryPoint load_engine(std::string& why) {
  bool named = false;
  if (std::getenv("OMP_WAIT_POLICY") == nullptr && std::getenv("GOMP_SPINCOUNT") == nullptr) {
    // On one processor the passes start no team: nothing would wait.
    cpu_set_t mask;
    const bool one = ::sched_getaffinity(0, sizeof mask, &mask) == 0 && CPU_COUNT(&mask) <= 1;
    named = !one && ::setenv("OMP_WAIT_POLICY", "passive", 1) == 0 &&
            ::setenv("GOMP_SPINCOUNT", kSpinBeforeSleep, 1) == 0;
  }
  void* lib = ::dlopen(library_path().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (named) {
    ::unsetenv("OMP_WAIT_POLICY");
    ::unsetenv("GOMP_SPINCOUNT");
  }
  if (lib == nullptr) {
    const char* e = ::dlerror();
    why = e != nullptr ? e : TORVA_LIBRARY_NAME;
    return nullptr;
  }
  void* entry = ::dlsym(lib, "ITORVA");
  if (entry == nullptr) {
    why = std::string("no entry point ITORVA in ") + TORVA_LIBRARY_NAME;
    return nullptr;
  }
  return reinterpret_cast<EntryPoint>(entry);
}

// Whether the file at PATH can be written: opened for writing as it is
// (created empty when missing, as the run's first progress line would).
bool writable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The file set of Names.dat refused before anything is removed or run: an
// output (the stop-request file among them, which the runner removes) that
// is Names.dat, the input data file, the moment-curvature listing or another
// output, by name or through a link; and a progress file, where the runner
// reads how the run ended, that is blank, cannot be written (a folder, a
// file the system keeps from being written) or is no regular file (a
// device such as /dev/null): the engine skips progress messages it cannot
// write, a device keeps none, and the run would end without its outcome.
// The message, or "" when the set may run.
std::string refused_file_set(const std::vector<std::string>& names) {
  std::vector<bool> read;
  const std::vector<std::string> paths = torva::fio::run_file_set(names, read);
  const torva::fio::FileClash c = torva::fio::first_clash(torva::fio::file_keys(paths), read);
  if (c.found) return torva::fio::clash_message(c, paths, false);
  const std::string progress = record(names, kRecordProgress);
  if (progress.empty())
    return "record 13 of Names.dat, the progress file, is blank: the run reports how it ended there";
  if (!writable(progress))
    return "record 13 of Names.dat, the progress file " + progress +
           ", cannot be written: the run reports how it ended there";
  // A device or a pipe takes the messages and keeps none of them: the
  // closing message would be gone when the runner reads it back.
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(progress, ec)))
    return "record 13 of Names.dat, the progress file " + progress +
           ", is not a regular file (a device or a pipe keeps nothing to read back): the run reports how it "
           "ended there";
  return "";
}

// How the run ended, as the engine's closing progress message gives it:
// the status code, the warnings the runtime file took from the input and
// from the analysis, then, for each sense of an axial curve (bearing,
// pull-out), the most piles past its end at one point and the points at
// which any were, and whether the curves' ends were held (their last load
// carried, not a failure).
struct Ending {
  bool found = false;
  int32_t status = 0;
  int input_warnings = 0;
  int analysis_warnings = 0;
  int bearing_piles = 0;
  int bearing_points = 0;
  int pullout_piles = 0;
  int pullout_points = 0;
  int ends_held = 0;
};

Ending read_ending(const std::string& progress) {
  Ending e;
  std::ifstream in(progress);
  e.found = static_cast<bool>(in >> e.status >> e.input_warnings >> e.analysis_warnings);
  if (e.found &&
      !(in >> e.bearing_piles >> e.bearing_points >> e.pullout_piles >> e.pullout_points >> e.ends_held))
    e.bearing_piles = e.bearing_points = e.pullout_piles = e.pullout_points = e.ends_held = 0;
  return e;
}

// The points at which piles passed an end of their axial curve: a point
// may balance with such piles carrying nothing (or, with the curves' ends
// held, their last load at any settlement), and only the runtime file's
// warnings would say so. One line for each sense, "" when none.
std::string axial_ends_line(const Ending& e, const std::string& where) {
  auto line = [&](int piles, int points, const char* failed, const char* held) {
    if (points <= 0) return std::string();
    const std::string what = e.ends_held != 0 ? held : failed;
    if (points == 1)
      return "torva: " + std::to_string(piles) + (piles == 1 ? " pile " : " piles ") + what + " at 1 point (see " +
             where + ")\n";
    return "torva: piles " + what + " at " + std::to_string(points) + " points, at most " + std::to_string(piles) +
           " at a point (see " + where + ")\n";
  };
  return line(e.bearing_piles, e.bearing_points, "failed in bearing", "reached an axial curve's end in bearing") +
         line(e.pullout_piles, e.pullout_points, "pulled out", "reached an axial curve's end in pull-out");
}

std::string warnings_line(const Ending& e, const std::string& where) {
  auto count = [](int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? " warning" : " warnings");
  };
  std::string text;
  if (e.input_warnings > 0) text = count(e.input_warnings, "input");
  if (e.analysis_warnings > 0) text += (text.empty() ? "" : " and ") + count(e.analysis_warnings, "analysis");
  return text.empty() ? "" : "torva: " + text + " (see " + where + ")\n";
}

int run(const std::string& dir, bool quiet) {
  std::error_code ec;
  fs::current_path(dir, ec);
  if (ec) {
    std::cerr << "torva: cannot enter " << dir << ": " << ec.message() << "\n";
    return kExitUsage;
  }
  // A Names.dat that is missing or short is the engine's to refuse.
  const std::vector<std::string> names = read_names();
  if (names.size() == kNamesRecords) {
    if (const std::string why = refused_file_set(names); !why.empty()) {
      std::cerr << "torva: " << why << "; nothing was run\n";
      return kExitRefused;
    }
  }
  std::string why;
  const EntryPoint itorva = load_engine(why);
  if (itorva == nullptr) {
    std::cerr << "torva: cannot load the engine library: " << why << "\n";
    return kExitInternal;
  }
  std::string stop_path;
  if (names.size() == kNamesRecords && !names[kRecordStop - 1].empty())
    stop_path = fs::absolute(names[kRecordStop - 1], ec).string();
  if (!stop_path.empty() && stop_path.size() < sizeof g_stop_path) {
    // A stop request belongs to the run it was made in: one left by an
    // earlier run (stopped by Ctrl-C, say) must not stop this one. The
    // file set was checked above: the file is no input and no other output.
    fs::remove(stop_path, ec);
    std::memcpy(g_stop_path, stop_path.c_str(), stop_path.size() + 1);
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
  }

  const std::string progress_file = record(names, kRecordProgress);
  ProgressLine progress(progress_file, !quiet && !progress_file.empty() && ::isatty(STDERR_FILENO) == 1);
  const int32_t result = itorva(TORVA_GUARD1, TORVA_GUARD2);
  progress.stop();
  switch (result) {
    case TORVA_OK:
      break;
    case TORVA_GUARD1_MISMATCH:
    case TORVA_GUARD2_MISMATCH:
      std::cerr << "torva: the engine refused the guard pair (code " << result << ")\n";
      return kExitRefused;
    case TORVA_NAMES_MISSING:
      std::cerr << "torva: Names.dat is missing in " << dir << " (code 201)\n";
      return kExitRefused;
    case TORVA_NAMES_SHORT:
      std::cerr << "torva: Names.dat has fewer than " << kNamesRecords << " records (code 202)\n";
      return kExitRefused;
    case TORVA_NAMES_PATH_LONG:
      std::cerr << "torva: a path in Names.dat is longer than " << kPathWidth << " characters (code 203)\n";
      return kExitRefused;
    case TORVA_NO_MEMORY:
    case TORVA_ALREADY_ALLOCATED:
    case TORVA_NOT_ALLOCATED:
      std::cerr << "torva: the run tables could not be allocated or released (code " << result
                << ")\n";
      return kExitTables;
    default:
      std::cerr << "torva: internal engine failure (code " << result << ")\n";
      return kExitInternal;
  }

  const Ending end = read_ending(progress_file);
  // The final message is in the runtime file, or in the results file when
  // the runtime file could not take it (its record blank, or the file not
  // writable).
  std::string holder = record(names, kRecordRuntime);
  std::vector<std::string> status = holder.empty() ? std::vector<std::string>{} : final_status(holder);
  if (status.empty()) {
    holder = record(names, kRecordResults);
    status = final_status(holder);
  }
  for (const std::string& l : status) std::cout << l << "\n";
  print_paths(dir, names);
  const std::string runtime_shown = in_dir(dir, record(names, kRecordRuntime));
  const std::string holder_shown = in_dir(dir, holder);
  if (holder != record(names, kRecordRuntime))
    std::cout << "torva: the runtime file " << (runtime_shown.empty() ? "(record 10 blank)" : runtime_shown)
              << " could not take the final message; it is in " << holder_shown << "\n";
  const std::string warned = axial_ends_line(end, runtime_shown) + warnings_line(end, runtime_shown);
  if (!end.found) {
    std::cerr << "torva: the run left no closing message in its progress file "
              << in_dir(dir, progress_file) << " (see " << holder_shown << ")\n";
    return kExitError;
  }
  if (end.status == TORVA_STATUS_COMPLETED) {
    const std::string cst = record(names, kRecordCaseStatus);
    const PointCount n = count_points(cst);
    if (n.analysed == 0) {
      // Every case marked not to be analysed, or a run whose points have no
      // solution (two-dimensional runs): nothing failed, nothing was solved.
      std::cout << "torva: no point was solved (see " << in_dir(dir, cst) << ")\n" << warned;
      return kExitCompleted;
    }
    if (n.achieved == n.analysed) {
      std::cout << "torva: " << n.achieved << " of " << n.analysed
                << " points carried their full load in equilibrium\n" << warned;
      return kExitCompleted;
    }
    std::cerr << "torva: " << n.analysed - n.achieved << " of " << n.analysed
              << " points did not carry their full load in equilibrium; see "
              << in_dir(dir, cst) << " and " << in_dir(dir, record(names, kRecordResults)) << "\n" << warned;
    return kExitIncomplete;
  }
  if (end.status == TORVA_STATUS_STOPPED) {
    std::cerr << "torva: analysis stopped on request\n" << warned;
    return kExitStopped;
  }
  std::cerr << "torva: the analysis ended with an error (status " << end.status << ", see " << holder_shown
            << ")\n" << warned;
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    usage(std::cout);
    return kExitCompleted;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "torva " << TORVA_VERSION_TEXT << "\n";
    return kExitCompleted;
  }
  if (args.size() == 3 && args[0] == "init") return init_run(args[1], args[2]);
  bool quiet = false;
  if (!args.empty() && (args[0] == "--quiet" || args[0] == "-q")) {
    quiet = true;
    args.erase(args.begin());
  }
  if (args.size() == 1 && args[0] != "init" && !args[0].empty() && args[0][0] != '-') {
    return run(args[0], quiet);
  }
  if (!args.empty() && args[0].size() > 1 && args[0][0] == '-' && args[0] != "--quiet" && args[0] != "-q")
    std::cerr << "torva: unknown option " << args[0] << "\n";
  usage(std::cerr);
  return kExitUsage;
}
