// Single-pile analysis driver, the pile-head tangent from the linearised
// pile, and the tangent by central differences kept as a check of it.
#include "pile/single_pile.h"

#include <algorithm>
#include <cmath>

#include "state/current_case.h"

#include "base/sp.h"
#include "pile/beam_column.h"
#include "pile/transforms.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "pile/paxial.h"
#include "pile/ptors.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

// Difference steps. The translation step is 1e-7 in (single precision), or
// the same length in metres; rotations start from 1e-11 rad. Near
// convergence the steps shrink so that the difference stays inside the
// current tangent of a strongly nonlinear pile.
constexpr double kStepUs = sp(1.0E-7f);
constexpr double kStepSi = 2.539999998986295E-9;
constexpr double kStepRot = 9.999999864239723E-12;
constexpr double kReduce = sp(1.0E-4f);
constexpr double kStepRotSmall = 9.999999640722308E-14;
constexpr double kRotSmall = 9.999999864239723E-10;

}  // namespace

namespace {

// The single-pile analysis for head displacement u; with K, also its
// tangent: the axial and torsional slopes of their curves and the
// linearisation of the lateral equations, turned to global axes.
void pile_head(const int32_t& ip, double* F, double* K, const double* u, int32_t& STATUS) {
  for (int32_t i = 0; i < 6; ++i) F[i] = 0.0;
  if (K != nullptr)
    for (int32_t i = 0; i < 36; ++i) K[i] = 0.0;
  double TF[36], TD[36], PG[36], GP[36];
  PTRAN3(ip, TF, TD, PG, GP);
  double w[6];
  MATV6(w, GP, u, 1);

  WRKPOI();
  PileWork& wk = WRKSPC();
  // The axial curves of this pile are kept for the responses of this solve only.
  struct AxialSolve {
    AxialCache& c;
    AxialSolve(AxialCache& cache, int32_t pile) : c(cache) { c.begin(pile); }
    ~AxialSolve() { c.end(); }
  } axial_solve(wk.AXC, ip);
  int32_t st = 0;
  double P = 0.0;
  // A pile solved along its length: with the tangent, the change of its
  // axial force at every node with the head movement.
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  PAXIAL(ip, P, w, wk.AXMOV, wk.AXFOR, st, K != nullptr && along ? &wk.AXDQ : nullptr);
  // Broken axial tables give no pile: the code goes back before the node
  // layout could hide it.
  if (st != 0) {
    STATUS = st;
    return;
  }
  P *= FAXLOD(ip);

  // A head pinned in either lateral direction transmits no torque; the
  // torsional response has still run for its warnings and counts.
  double T = 0.0;
  PTORS(ip, T, w);
  const bool pinned = KCONY(ip) == kHeadPin || KCONZ(ip) == kHeadPin;
  if (pinned) T = 0.0;

  NODE(ip, st);
  if (st != 0) {
    STATUS = st;
    return;
  }

  // y solution: bending about z, its rotation argument minus the rotation
  // about z; z solution: bending about y, the rotation about y.
  double vhy = 0.0, vhz = 0.0, mhy = 0.0, mhz = 0.0;
  double kl[28] = {};
  llp_pile3d(ip, w[1], -w[5], w[2], w[4], P, T, vhy, vhz, mhy, mhz, st, w, PG, wk.AXMOV, wk.AXFOR,
             K != nullptr ? kl : nullptr, along ? &wk.AXDQ : nullptr);
  if (st != 0) {
    STATUS = st;
    return;
  }
  const double n = NOPILE(ip);
  const double f[6] = {-n * P, -n * vhy, -n * vhz, -n * T, n * mhz, -n * mhy};
  MATV6(F, PG, f, 1);
  if (K == nullptr) return;

  // Tangent in pile axes: f above differentiated with w. The lateral
  // results depend on w(2), w(3), w(5), w(6) through the head inputs
  // (yt, ry, zt, rz) = (w2, -w6, w3, w5) and on w(1) through the axial force.
  // Axial slope: the solution along the pile linearised (FAXLOD in it),
  // or the slope of the head curve.
  double kp = 0.0, kt = 0.0;
  bool axial_chord = false, torque_chord = false;
  if (along) {
    kp = wk.AXDQ(4);
  } else {
    TANAX(ip, w[0], HDMOVE(w, 3), kp, &axial_chord);
    kp *= FAXLOD(ip);
  }
  if (!pinned) TANTQ(ip, w, kt, &torque_chord);
  double KL[36] = {};
  auto lat = [&kl](int32_t r, int32_t c) { return kl[r + 4 * c]; };  // r: Vhy Vhz Mhy Mhz
  // Rows of f by its lateral result and sign: f2 = -Vhy, f3 = -Vhz, f5 = +Mhz, f6 = -Mhy.
  const int32_t frow[4] = {1, 2, 5, 4};
  const double fsign[4] = {-1.0, -1.0, -1.0, 1.0};
  for (int32_t r = 0; r < 4; ++r) {
    const double g = n * fsign[r];
    double* row = &KL[frow[r]];
    row[6 * 0] = g * lat(r, 4) * kp;  // w1 through the axial force
    row[6 * 1] = g * lat(r, 0);       // w2 = yt
    row[6 * 2] = g * lat(r, 2);       // w3 = zt
    row[6 * 4] = g * lat(r, 3);       // w5 = rz
    row[6 * 5] = -g * lat(r, 1);      // w6 = -ry
  }
  KL[0] = -n * kp;
  KL[3 + 6 * 3] = -n * kt;
  // Global axes: K = PG KL GP.
  double KG[36];
  MATV6(KG, KL, GP, 6);
  MATV6(K, PG, KG, 6);
  // The share of K that the slack chords give, kept apart so that the
  // cap's tangent takes it only along freedoms nothing else holds.
  double CH[36] = {};
  if (axial_chord) {
    CH[0] = -n * kp;
    for (int32_t r = 0; r < 4; ++r) CH[frow[r]] = n * fsign[r] * lat(r, 4) * kp;
  }
  if (torque_chord) CH[3 + 6 * 3] = -n * kt;
  if (axial_chord || torque_chord) {
    MATV6(KG, CH, GP, 6);
    MATV6(CH, PG, KG, 6);
  }
  for (int32_t i = 0; i < 36; ++i) SLKTAN(ip, i + 1) = CH[i];
  // The head forces' change with the pile's p- and y-multipliers, in
  // global axes: the cap's tangent adds them where the multipliers follow
  // the direction in which the cap moves.
  for (const int32_t c : {5, 6}) {
    const double fp[6] = {0.0, -n * lat(0, c), -n * lat(1, c), 0.0, n * lat(3, c), -n * lat(2, c)};
    double gp[6];
    MATV6(gp, PG, fp, 1);
    Array<double, 2>& to = c == 5 ? DFPFAC : DFYFAC;
    for (int32_t i = 0; i < 6; ++i) to(ip, i + 1) = gp[i];
  }
}

}  // namespace

bool SLKSTY(const int32_t& ip, const double* u0, const double* u1) {
  double TF[36], TD[36], PG[36], GP[36], w0[6], w1[6];
  PTRAN3(ip, TF, TD, PG, GP);
  MATV6(w0, GP, u0, 1);
  MATV6(w1, GP, u1, 1);
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  if (!along && AXSLAK(ip, w0[0], HDMOVE(w0, 3)) && !AXSLAK(ip, w1[0], HDMOVE(w1, 3))) return false;
  const bool pinned = KCONY(ip) == kHeadPin || KCONZ(ip) == kHeadPin;
  return pinned || !TQSLAK(ip, w0) || TQSLAK(ip, w1);
}

bool SLKTOK(const int32_t& ip) {
  const double* ch = &SLKTAN(ip, 1);
  return std::any_of(ch, ch + 36, [](double v) { return v != 0.0; });
}

void SPILE(const int32_t& ip, double* F, const double* u, int32_t& STATUS) {
  pile_head(ip, F, nullptr, u, STATUS);
}

void SPILEK(const int32_t& ip, double* F, double* K, const double* u, int32_t& STATUS) {
  pile_head(ip, F, K, u, STATUS);
}

void PHTAN3(const int32_t& ip, double* K, const double* u, const double* du, const int32_t& ITER,
            const int32_t& FULL, int32_t& STATUS) {
  (void)du;
  (void)ITER;
  (void)FULL;
  double F[6];
  int32_t st = 0;
  pile_head(ip, F, K, u, st);
  if (st != 0) {
    for (int32_t i = 0; i < 36; ++i) K[i] = 0.0;
    STATUS = st;
  }
}

void PHSTEP(const double* du, const int32_t& ITER, const int32_t& FULL, double& H, double& R) {
  const double h0 = IUNITS == 2 ? kStepSi : kStepUs;
  H = h0;
  R = kStepRot;
  if (FULL == 1) return;
  if (ITER <= 2) {
    H = h0 * kReduce;
    return;
  }
  const double dt = std::sqrt(du[0] * du[0] + du[1] * du[1] + du[2] * du[2]);
  const double dr = std::sqrt(du[3] * du[3] + du[4] * du[4] + du[5] * du[5]);
  if (100.0 * h0 > dt) H = h0 * kReduce;
  if (dr < kRotSmall) R = kStepRotSmall;
}

void PHSTIF(const int32_t& ip, double* K, const double* u, const double* du, const int32_t& ITER,
            const int32_t& FULL, int32_t& STATUS) {
  for (int32_t i = 0; i < 36; ++i) K[i] = 0.0;
  double h = 0.0, r = 0.0;
  PHSTEP(du, ITER, FULL, h, r);
  double s[6] = {h, h, h, r, r, r};
  double uw[6], Fp[6][6], Fm[6][6];
  for (int32_t i = 0; i < 6; ++i) uw[i] = u[i];
  // All six up, then all six down; each call on a word of its own, so that
  // a fatal code of one call cannot be overwritten by a later call's 0.
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t j = 0; j < 6; ++j) {
      uw[j] = pass == 0 ? u[j] + s[j] : u[j] - s[j];
      int32_t st = 0;
      SPILE(ip, pass == 0 ? Fp[j] : Fm[j], uw, st);
      uw[j] = u[j];
      if (st != 0) {
        STATUS = st;
        return;
      }
    }
  }
  for (int32_t j = 0; j < 6; ++j)
    for (int32_t i = 0; i < 6; ++i) K[i + 6 * j] = (Fp[j][i] - Fm[j][i]) / s[j] * 0.5;
}

}  // namespace torva
