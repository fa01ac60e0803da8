// One pile's share of a cap iteration: the force pass (the lateral solution
// from the pile's closed state of the point, for a head moved a little) and
// the stiffness pass (the head tangent of the state just closed), on the
// soft-clay pile of 200 increments and on a layered pile (soft clay, sand,
// stiff clay) with moment-curvature data. Its floor: three Newton passes (each a
// factorisation and a solve) and the tangent's one factorisation and six
// solves, all of the pile's banded system of both directions.
#include "input/mphi.h"
#include "input/soil.h"
#include "pile/band_lu.h"
#include "pile/transforms.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "pile_bench.h"

namespace torva {
namespace {

using bench::kIncrements;
constexpr double kHeadDeflection = 1.5;  // in: well into the soft clay's curves

// The layered pile: soft clay to 10 ft, sand to 40 ft, stiff clay below
// (internal units: in, pci, psi), and a moment-curvature set of two curves
// bracketing the axial load: the pipe elastic to a curvature of 2e-5 /in,
// then softening twice, so that the rigidities follow the deflections.
void layered_nonlinear_ei() {
  NLAYRD = 3;
  const double tops[] = {0, 120, 480}, bots[] = {120, 480, 1200};
  const int32_t codes[] = {1, 4, 3};
  for (int32_t l = 1; l <= 3; ++l) {
    KSOILR(l) = codes[l - 1];
    ZTOPRD(l) = tops[l - 1];
    ZBOTRD(l) = bots[l - 1];
    for (int32_t r = 1; r <= 2; ++r) {
      for (int32_t c = 1; c <= 6; ++c) SOILRD(l, r, c) = 0.0;
      SOILRD(l, r, 1) = (l == 2 ? 115.0 : 120.0) / 1728.0;
      if (l == 1) SOILRD(l, r, 2) = 3.0 + r - 1;
      if (l == 1) SOILRD(l, r, 6) = 0.01;
      if (l == 2) SOILRD(l, r, 3) = 34.0 + r - 1;
      if (l == 2) SOILRD(l, r, 4) = 90.0;
      if (l == 3) SOILRD(l, r, 2) = 14.0 + 4.0 * (r - 1);
      if (l == 3) SOILRD(l, r, 6) = 0.005;
    }
  }
  build_soil_tables();
  constexpr double EI = 2.9e10;
  MPSYM(1) = 0;
  MPTAB.nc(1) = 2;
  for (int32_t j = 1; j <= 2; ++j) {
    const double f = j == 1 ? 1.0 : 1.2;
    const double phi[] = {0.0, 2.0e-5, 1.0e-4, 1.0e-2};
    const double m[] = {0.0, f * EI * 2.0e-5, f * EI * 6.0e-5, f * EI * (6.0e-5 + 0.2 * 9.9e-3)};
    MPTAB.axl(1, j) = j == 1 ? -1.0e5 : 1.0e5;
    MPTAB.np(1, j) = 4;
    for (int32_t i = 1; i <= 4; ++i) {
      MPTAB.m(1, j, i) = m[i - 1];
      MPTAB.phi(1, j, i) = phi[i - 1];
    }
  }
  KSMPZ(1, 1) = KSMPY(1, 1) = 1;
  KMPHI = 1;
  KEIPRV = 0;
}

// The pile of the case: 0 soft clay, 1 layered with moment-curvature data.
void setup(int64_t pile) {
  bench::soft_clay_pile();
  KSMPZ(1, 1) = KSMPY(1, 1) = 0;
  if (pile == 1) layered_nonlinear_ei();
  bench::lay_out();
  int32_t st = 0;
  LLPWAL(1, st);
  MAXITP = 100;
  LLPWRM(1);  // a point opens: warm starts on
}

// The force and the stiffness pass of one cap iteration at head deflection
// scaled by F; true when both closed.
bool iteration(double f) {
  static Array<double, 1> xa, qa;
  if (!xa.allocated()) {
    xa.allocate(kNodeSlots);
    qa.allocate(kNodeSlots);
  }
  double TF[36], TD[36], PG[36], GP[36];
  PTRAN3(1, TF, TD, PG, GP);
  const double U[6] = {0.0, f * kHeadDeflection, 0.3 * f * kHeadDeflection, 0.0, 0.0, 0.0};
  double vy = 0, vz = 0, my = 0, mz = 0, klat[28];
  int32_t st = 0;
  CLRKFL();
  LLPWRM(2);  // the iteration's new loads
  llp_pile3d(1, U[1], 0.0, U[2], 0.0, 0.0, 0.0, vy, vz, my, mz, st, U, PG, xa, qa);
  llp_pile3d(1, U[1], 0.0, U[2], 0.0, 0.0, 0.0, vy, vz, my, mz, st, U, PG, xa, qa, klat);
  benchmark::DoNotOptimize(klat[0]);
  return st == 0 && KFAIL.load() == 0;
}

void BM_CapIterationPerPile(benchmark::State& state) {
  setup(state.range(0));
  int64_t s0 = 0, p0 = 0, s1 = 0, p1 = 0;
  iteration(1.0);
  LLPCNT(s0, p0);
  int64_t k = 0;
  bool ok = true;
  for (auto _ : state) ok = iteration(++k % 2 == 0 ? 1.0 : 1.001) && ok;
  LLPCNT(s1, p1);
  KMPHI = 0;
  if (!ok) state.SkipWithError("a pile solution did not close");
  state.counters["passes_per_iteration"] =
      static_cast<double>(p1 - p0) / static_cast<double>(std::max<int64_t>(k, 1));
}
// Argument: 0 the soft-clay pile, 1 the layered pile with moment-curvature data.
BENCHMARK(BM_CapIterationPerPile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: four factorisations and nine solves of a banded matrix of the
// pile system's order and band (both directions interleaved, the beam's
// 1 -4 6 -4 1 stencil plus a soil term), each factorisation of a fresh copy.
void BM_CapIterationFloor(benchmark::State& state) {
  static BandMatrix A, F;
  const int32_t n = 2 * (kIncrements + 5);
  A.clear(n);
  const double w[5] = {1.0, -4.0, 6.5, -4.0, 1.0};
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t k = -2; k <= 2; ++k) {
      const int32_t j = i + 2 * k;
      if (j >= 1 && j <= n) A.at(i, j) = w[k + 2] + (k == 0 ? 1e-3 * i : 0.0);
    }
  static std::array<double, kBandMaxN> b;
  for (auto _ : state) {
    int32_t info = 0;
    for (int32_t f = 0; f < 4; ++f) {
      F = A;
      BNDLU(F, info);
      const int32_t solves = f < 3 ? 1 : 6;
      for (int32_t s = 0; s < solves; ++s) {
        b.fill(1.0);
        BNDSV(F, b.data());
        benchmark::DoNotOptimize(b[static_cast<size_t>(n / 2)]);
      }
    }
  }
}
BENCHMARK(BM_CapIterationFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torva
