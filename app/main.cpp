// torva: command-line runner of the engine library, standing in for the
// graphical front end. `torva RUN_DIR` runs the analysis that RUN_DIR/Names.dat
// describes; `torva init RUN_DIR INPUT_FILE` writes a Names.dat for an input.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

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

constexpr size_t kNamesRecords = TORVA_NAMES_RECORDS;
constexpr size_t kRecordInput = TORVA_RECORD_INPUT;
constexpr size_t kRecordRuntime = TORVA_RECORD_RUNTIME;
constexpr size_t kRecordStop = TORVA_RECORD_STOP;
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
         "  torva RUN_DIR\n"
         "      Runs the analysis that RUN_DIR/Names.dat describes, in RUN_DIR.\n"
         "      Prints the final status message of the runtime file and exits 0\n"
         "      only when the analysis completed. Ctrl-C asks the engine to stop\n"
         "      at its next poll (it writes 1 into the run's stop-request file).\n"
         "  torva init RUN_DIR INPUT_FILE\n"
         "      Writes RUN_DIR/Names.dat for INPUT_FILE (a path relative to RUN_DIR\n"
         "      or absolute), naming every output after the input's stem.\n"
         "      An existing Names.dat is never overwritten.\n"
         "  torva --help\n";
}

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

int init_run(const std::string& dir, const std::string& input) {
  const fs::path names = fs::path(dir) / "Names.dat";
  std::error_code ec;
  if (fs::exists(names, ec)) {
    std::cerr << "torva: " << names.string() << " exists; not overwritten\n";
    return kExitUsage;
  }
  const std::string stem = fs::path(input).stem().string();
  if (stem.empty()) {
    std::cerr << "torva: no file name in " << input << "\n";
    return kExitUsage;
  }
  // Record order of Names.dat: version, three unused records, the input, then the outputs.
  const std::array<const char*, kNamesRecords - kRecordInput> outputs = {
      ".ech", ".out", ".sum", ".plt", ".run", ".cst", ".ou2", ".prg", ".tzt", ".ck1", ".ck2", ".scr",
      ".stp", ".eqk", ".m24", ".w25", ".itr", ".tzc", ".gph", ".lcn", ".lcs", ".mph", ".axg"};
  std::vector<std::string> rec = {"1.0", "", "", "", input};
  for (const char* ext : outputs) rec.push_back(stem + ext);
  for (const std::string& r : rec) {
    if (r.size() > kPathWidth) {
      std::cerr << "torva: path longer than " << kPathWidth << " characters: " << r << "\n";
      return kExitUsage;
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

int run(const std::string& dir) {
  std::error_code ec;
  fs::current_path(dir, ec);
  if (ec) {
    std::cerr << "torva: cannot enter " << dir << ": " << ec.message() << "\n";
    return kExitUsage;
  }
  const std::vector<std::string> names = read_names();
  std::string stop_path;
  if (names.size() >= kRecordStop) stop_path = fs::absolute(names[kRecordStop - 1], ec).string();
  if (!stop_path.empty() && stop_path.size() < sizeof g_stop_path) {
    std::memcpy(g_stop_path, stop_path.c_str(), stop_path.size() + 1);
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
  }

  const int32_t result = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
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

  const std::string runtime = names.size() >= kRecordRuntime ? names[kRecordRuntime - 1] : "";
  const std::vector<std::string> status = final_status(runtime);
  for (const std::string& l : status) std::cout << l << "\n";
  if (status.size() == 1 && status[0].find("ANALYSIS COMPLETED") != std::string::npos)
    return kExitCompleted;
  if (status.size() == 1 && status[0].find("ANALYSIS STOPPED BY USER") != std::string::npos) {
    std::cerr << "torva: analysis stopped on request\n";
    return kExitStopped;
  }
  std::cerr << "torva: the analysis ended with an error (see " << runtime << ")\n";
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    usage(std::cout);
    return kExitCompleted;
  }
  if (args.size() == 3 && args[0] == "init") return init_run(args[1], args[2]);
  if (args.size() == 1 && args[0] != "init" && args[0][0] != '-') return run(args[0]);
  usage(std::cerr);
  return kExitUsage;
}
