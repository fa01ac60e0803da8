// Whole runs from start to finish through the entry point: the four-pile
// example cut to its first pile (what a one-pile run costs before and
// beside its analysis: tables, files, reports), and square grids of that
// pile (3 x 3, 10 x 10, 20 x 20 at 6 ft centres; 50 x 50 on request) on 1
// and 8 threads, with the peak resident memory of the process. CPU
// time of the process is a counter beside the wall time, so that waiting
// threads that burn CPU show as CPU well above wall x threads' useful work.
// The command-line runner makes waiting threads sleep after a short spin
// (OMP_WAIT_POLICY=passive GOMP_SPINCOUNT=5000 unless the user set a policy
// or a spin count); run the benchmarks with the same setting to measure what
// the runner does: `OMP_WAIT_POLICY=passive GOMP_SPINCOUNT=5000 make bench`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pile/lateral_pass.h"
#include "run/tables.h"
#include "seam_scope.h"
#include "solve3d/solve3d.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> example_lines() {
  std::ifstream in(fs::path(TORVA_SOURCE_DIR) / "examples/group3d/group3d.inp");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The example's input with its pile-group table replaced by an n x n grid
// of its first pile group; the distributed loads of the first case move to
// pile 1 only, so that a one-pile grid is a valid input. The one pile keeps
// the example's first pile's place (3 ft off the cap origin in Y and Z): a
// pile at the origin carries the cap loads without their lever arm, another
// problem, which takes about three times the cap iterations.
std::string grid_input(int n) {
  const std::vector<std::string> src = example_lines();
  size_t table = 0;
  while (table < src.size() && src[table].rfind("PILE GROUPS", 0) != 0) ++table;
  std::ostringstream out;
  for (size_t i = 0; i <= table && i < src.size(); ++i) {
    std::string l = src[i];
    if (n == 1 && l.rfind("1 1 1 4 1 1 ", 0) == 0) l.replace(0, 12, "1 1 1 1 1 1 ");
    // The example limits its pushover case to two threads; the benchmark
    // measures the team the run is given, so every case takes the
    // automatic rule.
    if (l == "0 0 2 0 3 200 100") l = "0 0 0 0 3 200 100";
    out << l << '\n';
  }
  out << n * n << '\n';
  const double s = 6.0, off = n == 1 ? 3.0 : 0.5 * (n - 1) * s;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      char xyz[96];
      std::snprintf(xyz, sizeof xyz, "0.0 %.1f %.1f 0.0 90.0 0.0 0.0", a * s - off, b * s - off);
      out << "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" << xyz << '\n';
    }
  // The example's table: a count line and three lines for each of 4 groups.
  for (size_t i = table + 14; i < src.size(); ++i) out << src[i] << '\n';
  return out.str();
}

double process_cpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_utime.tv_sec + r.ru_stime.tv_sec + 1e-6 * (r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// state.range(0): grid side; state.range(1): threads (1, or 8 from a
// processor count of 10 under the automatic rule).
void BM_Run(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  const fs::path dir = fs::temp_directory_path() / ("torva_bench_run_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(fs::path(TORVA_SOURCE_DIR) / "examples/group3d/Names.dat", dir / "Names.dat",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "group3d.inp") << grid_input(n);
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  test::SeamScope seam;
  seam->nproc = threads == 1 ? 1 : threads + 2;
  // The benchmarks of single routines keep the run's tables between their
  // rounds; a run allocates them itself and stops when it finds them taken.
  int32_t left = 0;
  FRERUN(left);
  double cpu = 0.0;
  int32_t code = 0;
  int64_t s0 = 0, p0 = 0, s1 = 0, p1 = 0;
  LLPCNT(s0, p0);
  for (auto _ : state) {
    const double c0 = process_cpu();
    code = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
    cpu += process_cpu() - c0;
  }
  fs::current_path(home);
  fs::remove_all(dir);
  if (code != 0) state.SkipWithError(("the run did not complete: entry point returned " + std::to_string(code)).c_str());
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["piles"] = n * n;
  // Closed pile solutions and their Newton passes, over all iterations.
  LLPCNT(s1, p1);
  state.counters["passes_per_solve"] = s1 > s0 ? static_cast<double>(p1 - p0) / static_cast<double>(s1 - s0) : 0.0;
  // Peak resident memory of the process so far (the largest run it made).
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  state.counters["peak_rss_mib"] = static_cast<double>(r.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_Run)->Name("Run_one_pile")->Args({1, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run)
    ->Name("Run_grid")
    ->ArgNames({"side", "threads"})
    ->ArgsProduct({{3, 10, 20}, {1, 8}})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The largest group the tables hold, 50 x 50 piles, for its peak memory
// against the bytes of its own data: minutes per run, so it is registered
// only when TORVA_BENCH_LARGE is set (never by a plain `make bench`); run it
// alone, e.g. TORVA_BENCH_LARGE=1 bench_torva --benchmark_filter=Run_grid_large.
[[maybe_unused]] const bool kLargeGrid = [] {
  if (std::getenv("TORVA_BENCH_LARGE") != nullptr)
    benchmark::RegisterBenchmark("Run_grid_large", BM_Run)
        ->ArgNames({"side", "threads"})
        ->Args({50, 8})
        ->UseRealTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
}  // namespace torva
