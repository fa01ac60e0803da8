// The force and stiffness passes over the piles (their thread teams:
// pile/teams.cpp). Each pile's contribution goes to its own slot and its
// status to its own word; after the loop the slots are summed and the words merged in
// pile order, so the results are the same bit for bit on any thread count;
// the lines the piles write are held per thread and written after the loop,
// in pile order.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/status.h"
#include "fio/units.h"
#include "pile/lateral_pass.h"
#include "pile/transforms.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/tables_sections.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"

namespace torva {
namespace {

// Per-pile slots of the passes, sized once per run.
std::vector<double> g_fslot;   // six forces per pile
std::vector<double> g_kslot;   // 36 stiffness terms per pile
std::vector<int32_t> g_stat;   // status word of each pile's call

// The merged status: a code already in the caller's word stays; otherwise
// the lowest-numbered pile's code.
void merge_status(int32_t n, int32_t& ISTAT) {
  if (ISTAT == 0) PASMRG(g_stat.data(), n, ISTAT);
}

bool ensure_slots(int32_t n, int32_t& ISTAT) {
  if (static_cast<size_t>(n) <= g_stat.size()) return true;
  PASALC(n, ISTAT);
  return ISTAT == 0;
}

}  // namespace

void PASALC(int32_t npiles, int32_t& ISTAT) {
  const size_t n = static_cast<size_t>(std::max(npiles, 0));
  if (n <= g_stat.size()) return;
  try {
    g_fslot.assign(6 * n, 0.0);
    g_kslot.assign(36 * n, 0.0);
    g_stat.assign(n, 0);
  } catch (const std::bad_alloc&) {
    ISTAT = status::kNoMemory;
  }
}

void FPASS(const int32_t& ND, double* F, const double* U, int32_t& ISTAT, PassBody BODY, const void* CTX,
           const int32_t& KBOOK, CapPlay* PLAY) {
  const int32_t nd = std::clamp(ND, 1, 6);
  for (int32_t k = 0; k < nd; ++k) F[k] = 0.0;
  const int32_t n = NPILES;
  double u[6] = {};
  for (int32_t k = 0; k < nd; ++k) u[k] = U[k];
  if (!ensure_slots(n, ISTAT)) return;
  const int32_t nth = NTHPAS(n, 0);
  WRKFIT(nth, ISTAT);
  if (ISTAT == status::kNoMemory) return;
  // A code already in the caller's word: every pile still runs, none adds.
  const bool add = ISTAT == 0;
  const double t0 = omp_get_wtime();
  piles_in_order(1, n, nth, [&](int32_t ip) {
    double fo[6] = {};
    int32_t st = 0;
    BODY(ip, u, fo, st, CTX);
    g_stat[ip - 1] = st;
    double* slot = &g_fslot[6 * (ip - 1)];
    const bool keep = st == 0 && add;
    for (int32_t k = 0; k < nd; ++k) slot[k] = keep ? fo[k] : 0.0;
  });
  const double dt = omp_get_wtime() - t0;
  if (KBOOK == 0 || KTIMER == 0)
    TPARAL += dt;
  else
    TPRINT += dt;
  for (int32_t ip = 0; ip < n; ++ip)
    for (int32_t k = 0; k < nd; ++k) F[k] += g_fslot[6 * ip + k];
  if (PLAY != nullptr) {
    *PLAY = CapPlay{};
    for (int32_t ip = 0; ip < n; ++ip) CAPPLY(*PLAY, &g_fslot[6 * ip], nd);
  }
  merge_status(n, ISTAT);
}

namespace {

struct ForceCtx {
  PileForceFn pile;
  const double* heads;
};

// One pile of the space force pass: the cap displacement to the head (or
// the head's own displacement), the pile analysis, its head forces back to
// the origin.
void pile_force(const int32_t& ip, const double* U, double* FO, int32_t& ISTAT, const void* CTX) {
  const ForceCtx& c = *static_cast<const ForceCtx*>(CTX);
  const size_t i = static_cast<size_t>(ip - 1);
  double tf[36], td[36], rpg[36], rgp[36], uh[6], fh[6] = {};
  PTRAN3(ip, tf, td, rpg, rgp);
  if (c.heads == nullptr) MATV6(uh, td, U, 1);
  c.pile(ip, fh, c.heads != nullptr ? c.heads + 6 * i : uh, ISTAT);
  if (ISTAT == 0) MATV6(FO, tf, fh, 1);
}

}  // namespace

void FVEC(double* F, const double* U, int32_t& ISTAT, PileForceFn pile, const double* HEADS, CapPlay* PLAY) {
  const ForceCtx c{pile, HEADS};
  FPASS(6, F, U, ISTAT, pile_force, &c, 0, PLAY);
}

void KPASS(const int32_t& ND, double* SS, const double* U, int32_t& ISTAT, StiffBody BODY, const void* CTX) {
  const int32_t nd = std::clamp(ND, 1, 6), nn = nd * nd;
  for (int32_t k = 0; k < nn; ++k) SS[k] = 0.0;
  const int32_t n = NPILES;
  double u[6] = {};
  for (int32_t k = 0; k < nd; ++k) u[k] = U[k];
  if (!ensure_slots(n, ISTAT)) return;
  const int32_t nth = NTHPAS(n, 0);
  WRKFIT(nth, ISTAT);
  if (ISTAT == status::kNoMemory) return;
  const double t0 = omp_get_wtime();
  piles_in_order(1, n, nth, [&](int32_t ip) {
    double* slot = &g_kslot[36 * (ip - 1)];
    for (int32_t k = 0; k < nn; ++k) slot[k] = 0.0;
    int32_t st = 0;
    BODY(ip, u, slot, st, CTX);
    g_stat[ip - 1] = st;
  });
  const double dt = omp_get_wtime() - t0;
  if (KTIMER == 0)
    TPARAL += dt;
  else
    TPRINT += dt;
  for (int32_t ip = 0; ip < n; ++ip)
    for (int32_t k = 0; k < nn; ++k) SS[k] += g_kslot[36 * ip + k];
  merge_status(n, ISTAT);
}

namespace {

struct StiffCtx {
  const double* DU;
  int32_t ITER, KFULL;
  PileStiffFn pile;
};

// One pile of the space stiffness pass: the cap displacement to the head,
// the pile's tangent there, carried to the origin as TFORCE K TDISPL.
void pile_stiff(const int32_t& ip, const double* U, double* KO, int32_t& ISTAT, const void* CTX) {
  const StiffCtx& c = *static_cast<const StiffCtx*>(CTX);
  double tf[36], td[36], rpg[36], rgp[36], uh[6], k[36], kt[36];
  PTRAN3(ip, tf, td, rpg, rgp);
  MATV6(uh, td, U, 1);
  c.pile(ip, k, uh, c.DU, c.ITER, c.KFULL, ISTAT);
  // TFORCE K TDISPL: K TDISPL column by column, then TFORCE applied to it.
  MATV6(kt, k, td, 6);
  MATV6(KO, tf, kt, 6);
}

}  // namespace

bool LOADAL() {
  if (NSMPT > 0) return true;
  for (int32_t ip = 1; ip <= NPILES; ++ip)
    if (KDLSET(ip) != 0 || KSMSET(ip) > 0) return true;
  return false;
}

void ALGPL3(CapPlay& A, int32_t& ISTAT) {
  A = CapPlay{};
  if (!LOADAL()) return;
  WRKFIT(1, ISTAT);
  if (ISTAT != 0) return;
  double q[4 * (kMaxIncrements + 1)];
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const int32_t nodes = LLPALG(ip, 2, q);
    if (nodes == 0) continue;
    double tf[36], td[36], rpg[36], rgp[36];
    PTRAN3(ip, tf, td, rpg, rgp);
    // The pile's axis and its lateral axes y and z, in global components.
    const double a[3] = {rpg[0], rpg[1], rpg[2]}, ey[3] = {rpg[6], rpg[7], rpg[8]},
                 ez[3] = {rpg[12], rpg[13], rpg[14]};
    const double h = HINCP(KPROP(ip));
    for (int32_t i = 0; i < nodes; ++i) {
      // A force at the node, x along the axis below the head: its moment
      // about the head is x a cross F; then carried to the origin.
      const double x = i * h;
      for (int32_t part = 0; part < 2; ++part) {
        const double fy = q[4 * i + 2 * part], fz = q[4 * i + 2 * part + 1];
        if (fy == 0.0 && fz == 0.0) continue;
        double v[6], o[6];
        for (int32_t k = 0; k < 3; ++k) v[k] = fy * ey[k] + fz * ez[k];
        v[3] = x * (a[1] * v[2] - a[2] * v[1]);
        v[4] = x * (a[2] * v[0] - a[0] * v[2]);
        v[5] = x * (a[0] * v[1] - a[1] * v[0]);
        MATV6(o, tf, v, 1);
        CAPPLY(A, o, 6);
      }
    }
  }
}

bool CHRDSM(double* S) {
  for (int32_t i = 0; i < 36; ++i) S[i] = 0.0;
  bool any = false;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    if (!SLKTOK(ip)) continue;
    any = true;
    double tf[36], td[36], rpg[36], rgp[36], kt[36], ko[36];
    PTRAN3(ip, tf, td, rpg, rgp);
    MATV6(kt, &SLKTAN(ip, 1), td, 6);
    MATV6(ko, tf, kt, 6);
    for (int32_t i = 0; i < 36; ++i) S[i] += ko[i];
  }
  return any;
}

bool SLKSTU(const double* U0, const double* U1) {
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    if (!SLKTOK(ip)) continue;
    double tf[36], td[36], rpg[36], rgp[36], h0[6], h1[6];
    PTRAN3(ip, tf, td, rpg, rgp);
    MATV6(h0, td, U0, 1);
    MATV6(h1, td, U1, 1);
    if (!SLKSTY(ip, h0, h1)) return false;
  }
  return true;
}

void STIFF(double* SS, const double* U, const double* DU, const int32_t& ITER,
           const int32_t& KFULL, int32_t& ISTAT, PileStiffFn pile) {
  const StiffCtx c{DU, ITER, KFULL, pile};
  KPASS(6, SS, U, ISTAT, pile_stiff, &c);
}

}  // namespace torva
