// Whole runs of square groups (the flexible-cap example's first pile, its
// two load cases and their combination) with the cap rigid and as a
// plate: a 5 x 5 group on 6 ft centres under a 30 x 30 ft cap of 10 x 10,
// 30 x 30 and 50 x 50 elements; groups of 100 and 400 heads (10 x 10 and
// 20 x 20 on 8 ft centres under caps of 72 and 160 ft) on 50 x 50
// elements, where the heads' system is the size the plate's cost must not
// grow with, and of 2,500 heads (50 x 50 under a cap of 400 ft); the
// plate's modulus is 3.6E6 psi throughout, as in the inputs of
// plate_group_input.py. CPU time of the process per run beside the rigid
// cap's, the row values the plate's kept factor holds, the peak resident
// memory against the plate's own data (element and stress matrices, nodal
// vectors and the kept factor), and the heads' Newton steps with the
// products with their Jacobian each took.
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
#include "capplate/condensed.h"
#include "capplate/plate_state.h"
#include "run/tables.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// The example's input for an m x m group at spacing ft under a cap of
// side ft, mesh side n (0: the rigid cap).
std::string group_input(int n, int m = 5, double spacing = 6.0, double side = 30.0) {
  std::ifstream in(fs::path(TORVA_SOURCE_DIR) / "examples/capflex/capflex.inp");
  std::vector<std::string> src;
  for (std::string l; std::getline(in, l);) src.push_back(l);
  std::ostringstream out;
  for (size_t i = 0; i < src.size(); ++i) {
    std::string l = src[i];
    if (l.rfind("1 3 3 1 0", 0) == 0 && n == 0) l.replace(0, 9, "1 3 3 0 0");
    if (l == "12.0 12.0 4.0 0.0 0.0 1") l = std::to_string(side) + " " + std::to_string(side) + " 4.0 0.0 0.0 1";
    if (l.rfind("0.0 0.0 4 4 ", 0) == 0) {
      if (n == 0) continue;
      l = "0.0 0.0 " + std::to_string(n) + " " + std::to_string(n) + " 3.6E6 0.2";
    }
    out << l << '\n';
    if (l.rfind("PILE GROUPS", 0) == 0) {
      out << m * m << "\n";
      const double half = 0.5 * (m - 1) * spacing;
      for (int a = 0; a < m; ++a)
        for (int b = 0; b < m; ++b)
          out << "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << a * spacing - half << " "
              << b * spacing - half << " 0.0 90.0 0.0 0.0\n";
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

// A whole run of mesh side n (0: rigid cap) under the 5 x 5 group (m 5)
// or an m x m group on 8 ft centres.
void plate_cap_run(benchmark::State& state, int n, int m) {
  const fs::path dir = fs::temp_directory_path() / ("torva_bench_plate_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(fs::path(TORVA_SOURCE_DIR) / "examples/capflex/Names.dat", dir / "Names.dat",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "capflex.inp")
      << (m == 5 ? group_input(n) : group_input(n, m, 8.0, 8.0 * (m - 1) + (m == 10 ? 0.0 : 8.0)));
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  int32_t left = 0;
  FRERUN(left);
  plate::g_krylov = {};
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
    // The head system's solves: Newton steps and the products with the
    // Jacobian each took, on average and at most (a step may take up to
    // kKrylovCycles cycles of kKrylov).
    const plate::KrylovCount& k = plate::g_krylov;
    state.counters["newton_steps"] = static_cast<double>(k.steps);
    state.counters["products_per_step"] = k.steps > 0 ? static_cast<double>(k.products) / k.steps : 0.0;
    state.counters["products_most"] = static_cast<double>(k.most);
  }
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  state.counters["peak_rss_mib"] = static_cast<double>(r.ru_maxrss) / 1024.0;
}

// state.range(0): plate mesh side (0: rigid cap).
void BM_PlateCap(benchmark::State& state) { plate_cap_run(state, static_cast<int>(state.range(0)), 5); }
// state.range(1): piles per side of the group.
void BM_PlateCapGroup(benchmark::State& state) {
  plate_cap_run(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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

// 100 and 400 heads: the plate's cost per iteration that of its factor's
// solves and its pile pass, not of the heads' number squared.
BENCHMARK(BM_PlateCapGroup)
    ->Name("Plate_cap_square_groups")
    ->ArgNames({"mesh", "side"})
    ->Args({0, 10})
    ->Args({50, 10})
    ->Args({0, 20})
    ->Args({50, 20})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// 2,500 heads (50 x 50 on 8 ft centres under a cap of 400 ft, 50 x 50
// elements), the most piles a run holds: the Newton steps of the heads'
// system and the products each takes, where every product is a solve
// through the factor (the flexibility at the heads would outgrow it).
BENCHMARK(BM_PlateCapGroup)
    ->Name("Plate_cap_2500_heads")
    ->ArgNames({"mesh", "side"})
    ->Args({50, 50})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace torva
