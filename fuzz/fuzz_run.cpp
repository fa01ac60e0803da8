// Fuzz target: arbitrary bytes as the input data file of a whole run, in a
// run folder of its own. Any crash, sanitizer report, bounds fault, hang or
// result other than a finished run (0) is a finding.
//
// Each run allocates the full-capacity run tables; under AddressSanitizer a
// calloc of that size costs a large share of a second. Large tables are
// therefore served from anonymous mappings kept between runs and handed back
// zeroed (MADV_DONTNEED), so that a run pays only for the pages it touches.
// The engine's own bounds checks stay on for every table.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/array.h"
#include "base/test_seam.h"
#include "run/run.h"
#include "torva.h"

namespace {

namespace fs = std::filesystem;

// Mappings not in use, by size; a run asks for the same sizes every time.
std::multimap<size_t, void*>& spare() {
  static std::multimap<size_t, void*> m;
  return m;
}

void* take(size_t bytes) {
  auto it = spare().find(bytes);
  if (it != spare().end()) {
    void* p = it->second;
    spare().erase(it);
    return p;
  }
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void give(void* p, size_t bytes) {
  // The pages go back to the system and read as zeros when touched again.
  ::madvise(p, bytes, MADV_DONTNEED);
  spare().emplace(bytes, p);
}

// Zeroing a mapped block by dropping its pages costs nothing until they are
// touched again; a memset would touch every page of a full-capacity table.
void wipe(void* p, size_t bytes) { ::madvise(p, bytes, MADV_DONTNEED); }

const torva::TableMemory kMappedTables = {size_t{1} << 16, take, give, wipe};

const char* const kOutputs[] = {
    "run.ech", "run.out", "run.sum", "run.plt", "run.run", "run.cst", "run.ou2", "run.prg",
    "run.tzt", "run.ck1", "run.ck2", "run.scr", "run.stp", "run.eqk", "run.m24", "run.w25",
    "run.itr", "run.tzc", "run.gph", "run.lcn", "run.lcs", "run.mph", "run.axg"};

// The run folder, in the temporary folder the environment names (TMPDIR),
// removed when the fuzzer ends normally; after a crash it stays, with the
// run's files of that input.
std::string g_run_dir;

void remove_run_dir() {
  std::error_code ec;
  fs::remove_all(g_run_dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  torva::g_test_seam.table_memory = &kMappedTables;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/torva_fuzz_XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
    std::perror("torva fuzz: run folder");
    std::abort();
  }
  g_run_dir = pattern;
  std::atexit(remove_run_dir);
  std::ofstream names("Names.dat");
  names << "FUZZ\n\n\n\nrun.inp\n";
  for (const char* f : kOutputs) names << f << "\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream in("run.inp", std::ios::binary | std::ios::trunc);
    in.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A stop request left by an input is no concern of the next one.
  std::error_code ec;
  fs::remove("run.stp", ec);
  // Each input is analysed until its third stop poll (case starts and Newton
  // iterations) and then ends as a stop request: the sanitized build solves
  // a group a hundred times slower than the release build, and fuzzing
  // wants many inputs a second more than whole analyses.
  torva::g_test_seam.stop_poll = 3;
  const int32_t result = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  torva::g_test_seam.stop_poll = 0;
  if (result != TORVA_OK) {
    std::fprintf(stderr, "torva fuzz: ITORVA returned %d\n", static_cast<int>(result));
    std::abort();
  }
  return 0;
}
