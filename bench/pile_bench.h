// Shared set-up of the pile benchmarks: one soft-clay pile of 200
// increments in the run tables, and the floor they are measured against,
// banded LU solves (LAPACK dgbsv, two sub- and two super-diagonals) of the
// lateral solver's order.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/beam_column.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "pile/workspace.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run_tables.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab,
                       int* ipiv, double* b, const int* ldb, int* info);

namespace torva::bench {

inline constexpr int32_t kIncrements = 200;

// Pile 1 for the p-y benchmarks: 24 in wide, LENGTH (in) long in NINC
// increments, its head on the ground line, no multipliers; its nodes laid
// out on the soil tables already built. False on a status.
inline bool py_pile(int32_t ninc, double length) {
  NPPROP = NPILES = 1;
  KPROP(1) = 1;
  CORX(1) = XHEAD(1) = 0.0;
  XGOFF(1) = 0.0;
  PFAC(1) = YFAC(1) = 1.0;
  NINCP(1) = ninc;
  PLEN(1) = length;
  NSEGP(1) = 1;
  SXTOP(1, 1) = 0.0;
  SXBOT(1, 1) = length;
  SDTAB(1, 1, kTop) = SDTAB(1, 1, kBot) = 24.0;
  int32_t st = 0;
  NODSET(st);
  NODE(1, st);
  return st == 0;
}

// Two layers of soil code CODE (0-30 ft and below, to 108 ft), their values
// growing with depth and along each layer; GAMMA unit weight (pcf), E50 the
// strain (rock: krm). Builds the soil tables.
inline void two_layers(int32_t code, double gamma, double e50) {
  const bool rock = code == 6 || code == 9;
  NLAYRD = 2;
  for (int32_t l = 1; l <= 2; ++l) {
    KSOILR(l) = code;
    ZTOPRD(l) = l == 1 ? 0.0 : 360.0;
    ZBOTRD(l) = l == 1 ? 360.0 : 1300.0;
    for (int32_t r = 1; r <= 2; ++r) {
      const double grow = 1.0 + 0.5 * (l - 1) + 0.25 * (r - 1);
      SOILRD(l, r, 1) = gamma / 1728.0;
      SOILRD(l, r, 2) = (rock ? 1000.0 : 800.0 / 144.0) * grow;
      SOILRD(l, r, 3) = 32.0;
      SOILRD(l, r, 4) = 100.0 * grow;
      SOILRD(l, r, 5) = 10000.0;
      SOILRD(l, r, 6) = e50;
      SOILRD(l, r, 7) = 50.0;
    }
  }
  build_soil_tables();
}

// Run tables and one work area, two soft clay layers (US, internal in and
// psi), pile 1 fixed at the head: 60 ft long, 24 in wide, EI 2.9e10 lb in^2.
// Nodes are laid out by lay_out() once the caller has added what it needs.
inline void soft_clay_pile() {
  run_tables();
  if (NWRK() < 1) {
    int32_t st = 0;
    ALLWRK(1, st);
  }
  SETUNITS(1, 0);
  IUNITS = 1;
  NDIMEN = 3;
  EPSZ = 1.0E-14;
  EPS5 = 1.0E-5;
  TOLTHN = 1.0E-6;
  IPAR44 = 0;
  KCAPOP = KRFDEP = KOPT5 = KBATTR = KMPHI = 0;
  KSTATC = 1;
  NSMPT = 0;
  NLAYRD = 2;
  const double tops[] = {0, 360}, bots[] = {360, 1200}, coh[] = {3.0, 6.0};
  for (int32_t l = 1; l <= 2; ++l) {
    KSOILR(l) = 1;
    ZTOPRD(l) = tops[l - 1];
    ZBOTRD(l) = bots[l - 1];
    for (int32_t r = 1; r <= 2; ++r) {
      SOILRD(l, r, 1) = 110.0 / 1728.0;
      SOILRD(l, r, 2) = coh[l - 1] + r - 1;
      SOILRD(l, r, 6) = 0.01;
    }
  }
  build_soil_tables();
  NPILES = NPPROP = 1;
  KPROP(1) = 1;
  CORX(1) = XHEAD(1) = 0.0;
  CORY(1) = CORZ(1) = 0.0;
  ALPHA(1) = THETA(1) = 0.0;
  BETA(1) = 0.5 * 3.141592653589793;
  XGOFF(1) = 0.0;
  PFAC(1) = YFAC(1) = 1.0;
  KCONY(1) = KCONZ(1) = kHeadFix;
  KDLSET(1) = KSMSET(1) = 0;
  NINCP(1) = kIncrements;
  PLEN(1) = 720.0;
  NSEGP(1) = 1;
  SXTOP(1, 1) = 0.0;
  SXBOT(1, 1) = 720.0;
  for (int32_t e : {kTop, kBot}) {
    SDTAB(1, 1, e) = 24.0;
    SATAB(1, 1, e) = 100.0;
    SIZTAB(1, 1, e) = SIYTAB(1, 1, e) = 1.0e4;
    SEITAB(1, 1, e) = SEIYTB(1, 1, e) = 2.9e10;
  }
  FAXLOD(1) = NOPILE(1) = 1.0;
}

inline void lay_out() {
  int32_t st = 0;
  NODSET(st);
  NODE(1, st);
  KTIMER = 0;
  KPRWRN = 0;
  KAXVAR = 0;
  TOLPIL = 1.0e-5;
}

// The floor of m lateral solutions: 2 m banded solves of order n + 3 (the
// pile's nodes and the three fictitious ones), each refilling its band as
// the sweep forms its rows.
inline void banded_floor(benchmark::State& state, int32_t m) {
  const int n = kIncrements + 3, kl = 2, ku = 2, nrhs = 1, ldab = 2 * kl + ku + 1;
  std::vector<double> ab(static_cast<size_t>(ldab) * n), b(static_cast<size_t>(n));
  std::vector<int> ipiv(static_cast<size_t>(n));
  for (auto _ : state) {
    for (int32_t r = 0; r < 2 * m; ++r) {
      for (int j = 0; j < n; ++j) {
        double* col = &ab[static_cast<size_t>(ldab) * j];
        // Rows kl..kl+2ku of column j hold a(j-2..j+2, j): 1 -4 6.5 -4 1.
        col[kl] = 1.0, col[kl + 1] = -4.0, col[kl + 2] = 6.5 + 1e-3 * j, col[kl + 3] = -4.0, col[kl + 4] = 1.0;
        b[static_cast<size_t>(j)] = 1.0;
      }
      int info = 0;
      dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, ipiv.data(), b.data(), &n, &info);
      benchmark::DoNotOptimize(b[n / 2]);
    }
  }
}

}  // namespace torva::bench
