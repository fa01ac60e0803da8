// Whole runs of a 5 x 5 group (the flexible-cap example's first pile on
// 6 ft centres under a 30 x 30 ft cap, its two load cases and their
// combination) with the cap rigid and as a plate of 10 x 10, 30 x 30 and
// 50 x 50 elements: CPU time of the process per run beside the rigid
// cap's, the row values the plate's kept factor holds, and the peak
// resident memory against the plate's own data (element and stress
// matrices, nodal vectors and the kept factor).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/plate_state.h"
#include "run/tables.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// The example's input for mesh side n (0: the rigid cap).
std::string group_input(int n) {
  std::ifstream in(fs::path(TORVA_SOURCE_DIR) / "examples/capflex/capflex.inp");
  std::vector<std::string> src;
  for (std::string l; std::getline(in, l);) src.push_back(l);
  std::ostringstream out;
  for (size_t i = 0; i < src.size(); ++i) {
    std::string l = src[i];
    if (l.rfind("1 3 3 1 0", 0) == 0 && n == 0) l.replace(0, 9, "1 3 3 0 0");
    if (l == "12.0 12.0 4.0 0.0 0.0 1") l = "30.0 30.0 4.0 0.0 0.0 1";
    if (l.rfind("0.0 0.0 4 4 ", 0) == 0) {
      if (n == 0) continue;
      l = "0.0 0.0 " + std::to_string(n) + " " + std::to_string(n) + " 3.0E6 0.2";
    }
    out << l << '\n';
    if (l.rfind("PILE GROUPS", 0) == 0) {
      out << "25\n";
      for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
          out << "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << a * 6 - 12 << ".0 " << b * 6 - 12
              << ".0 0.0 90.0 0.0 0.0\n";
      i += 13;  // the example's count line and its four groups
    }
  }
  return out.str();
}

double process_cpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_utime.tv_sec + r.ru_stime.tv_sec + 1e-6 * (r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// state.range(0): plate mesh side (0: rigid cap).
void BM_PlateCap(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("torva_bench_plate_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(fs::path(TORVA_SOURCE_DIR) / "examples/capflex/Names.dat", dir / "Names.dat",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "capflex.inp") << group_input(n);
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  int32_t left = 0;
  FRERUN(left);
  double cpu = 0.0;
  int32_t code = 0;
  for (auto _ : state) {
    const double c0 = process_cpu();
    code = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
    cpu += process_cpu() - c0;
  }
  fs::current_path(home);
  fs::remove_all(dir);
  if (code != 0) state.SkipWithError(("the run did not complete: entry point returned " + std::to_string(code)).c_str());
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  if (n > 0) {
    // The plate's own data: element matrices (36 NNODE^2 per element),
    // stress matrices, six nodal vectors and the kept factor's rows.
    const double elems = static_cast<double>(n) * n;
    const double nodes = (2.0 * n + 1) * (n + 1) + n * (n + 1.0);
    const double data = 8.0 * (elems * (48.0 * 48 + kStrRec) + 6 * 6 * nodes) + 8.0 * static_cast<double>(PLFKEPT);
    state.counters["plate_data_mib"] = data / (1024.0 * 1024.0);
    state.counters["factor_values"] = static_cast<double>(PLFKEPT);
  }
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  state.counters["peak_rss_mib"] = static_cast<double>(r.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_PlateCap)
    ->Name("Plate_cap_5x5_group")
    ->ArgNames({"mesh"})
    ->Args({0})
    ->Args({10})
    ->Args({30})
    ->Args({50})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace torva
