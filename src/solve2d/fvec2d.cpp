// Force pass of a two-dimensional group on the parallel pass of the space
// analysis: three components in place of six, each pile row's force
// counted NOPILE times.
#include <algorithm>
#include <cmath>

#include "base/test_seam.h"
#include "pile/transforms.h"
#include "pile/lateral_pass.h"
#include "pile/paxial.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_piles.h"
#include "run/tables_sections.h"
#include "solve2d/cap2d.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/pile2d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"

namespace torva {

void ROWTRN(const int32_t& ip, double* T, double* A) {
  double F[9], R[9], FT[9], RT[9];
  PTRAN2(ip, F, R, FT, RT);
  // T = F R, column by column; the zeros and ones of F and R keep every
  // entry the plain expression: (c, s, X s - Y c), (-s, c, X c + Y s), (0, 0, 1).
  MATV3B(T, F, R, 3);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) A[i + 3 * j] = T[j + 3 * i];
}

namespace {

// The row's head forces FH (axial, lateral, moment) for the head
// displacement UH, and with KH (3 x 3, column-major) their derivatives with
// UH: the slope of the axial response, and the linearised lateral solution
// for the head deflection, the head rotation (whose argument is its
// negative) and, through the P-delta terms, the axial force.
void row_head(const int32_t& ip, double* FH, double* KH, const double* UH, const double* T, int32_t& ISTAT) {
  WRKPOI();
  PileWork& w = WRKSPC();
  // A row solved along its length moves its axial force at every node with
  // the head: the lateral tangent takes that change, the axial slope its
  // head value.
  const bool along = KH != nullptr && KAXVAR == 1 && KAXCRV(ip) <= 0;
  double N = 0.0, V = 0.0, M = 0.0;
  PAXIA2(ip, N, UH, w.AXMOV, w.AXFOR, ISTAT, along ? &w.AXDQ : nullptr);
  if (ISTAT != 0) return;
  N *= FAXLOD(ip);
  NODE2D(ip, ISTAT);
  if (ISTAT != 0) return;
  double kl[28] = {};
  llp_pile2d(ip, UH[1], UH[2], N, V, M, ISTAT, UH, T, w.AXMOV, w.AXFOR, KH != nullptr ? kl : nullptr,
             along ? &w.AXDQ : nullptr);
  FH[0] = N;
  FH[1] = V;
  FH[2] = M;
  if (KH == nullptr || ISTAT != 0) return;
  double kp = 0.0;
  bool chord = false;
  if (along) {
    kp = w.AXDQ(4);
  } else {
    TANAX(ip, UH[0], HDMOVE(UH, 2), kp, &chord);
    kp *= FAXLOD(ip);
  }
  // Rows V and M of the lateral linearisation: kl(0, c) and kl(2, c), its
  // columns yt (0), the rotation argument (1) and the axial force (4).
  KH[0] = kp;
  KH[3] = KH[6] = 0.0;
  for (int32_t r = 1; r <= 2; ++r) {
    const double* row = &kl[r == 1 ? 0 : 2];
    KH[r] = row[4 * 4] * kp;
    KH[r + 3] = row[0];
    KH[r + 6] = -row[4 * 1];
  }
  // The share of KH that the slack chord gives (see STF2D).
  for (int32_t k = 0; k < 9; ++k) SLKTAN(ip, k + 1) = 0.0;
  if (chord)
    for (int32_t r = 0; r <= 2; ++r) SLKTAN(ip, r + 1) = KH[r];
}

}  // namespace

void ROWPIL(const int32_t& ip, double* FH, const double* UH, const double* T, int32_t& ISTAT) {
  row_head(ip, FH, nullptr, UH, T, ISTAT);
}

void ROWPIK(const int32_t& ip, double* KH, const double* UH, const double* T, int32_t& ISTAT) {
  double FH[3] = {};
  for (int32_t k = 0; k < 9; ++k) KH[k] = 0.0;
  row_head(ip, FH, KH, UH, T, ISTAT);
  if (ISTAT != 0)
    for (int32_t k = 0; k < 9; ++k) KH[k] = 0.0;
}

namespace {

struct RowCtx {
  PileRowFn pile;
};

// One pile row of the pass: the cap displacement to the head, the row's
// analysis, the forces of NOPILE piles to the origin.
void row_force(const int32_t& ip, const double* U, double* FO, int32_t& ISTAT, const void* CTX) {
  const RowCtx& c = *static_cast<const RowCtx*>(CTX);
  double T[9], A[9], uh[3], fh[3] = {};
  ROWTRN(ip, T, A);
  MATV3B(uh, A, U, 1);
  c.pile(ip, fh, uh, T, ISTAT);
  if (ISTAT != 0) return;
  for (double& f : fh) f *= NOPILE(ip);
  MATV3B(FO, T, fh, 1);
}

// One pile row of the stiffness pass: the row's tangent in pile axes
// (CTX: its PileRowKFn) carried to the origin, n T KH A for NOPILE piles.
void row_stiff(const int32_t& ip, const double* U, double* KO, int32_t& ISTAT, const void* CTX) {
  const PileRowKFn pile = *static_cast<const PileRowKFn*>(CTX);
  double T[9], A[9], uh[3], kh[9], ka[9];
  ROWTRN(ip, T, A);
  MATV3B(uh, A, U, 1);
  pile(ip, kh, uh, T, ISTAT);
  if (ISTAT != 0) return;
  MATV3B(ka, kh, A, 3);
  MATV3B(KO, T, ka, 3);
  for (int32_t k = 0; k < 9; ++k) KO[k] *= NOPILE(ip);
}

}  // namespace

void STF2D(const double* U, double* SS, int32_t& ISTAT, PileRowKFn PILE) {
  KPASS(3, SS, U, ISTAT, row_stiff, &PILE);
}

void STF2D(const double* U, double* SS, int32_t& ISTAT) { STF2D(U, SS, ISTAT, ROWPIK); }

bool CHRD2(double* S) {
  for (int32_t i = 0; i < 9; ++i) S[i] = 0.0;
  bool any = false;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    if (!SLKTOK(ip)) continue;
    any = true;
    double T[9], A[9], ka[9], ko[9];
    ROWTRN(ip, T, A);
    MATV3B(ka, &SLKTAN(ip, 1), A, 3);
    MATV3B(ko, T, ka, 3);
    for (int32_t i = 0; i < 9; ++i) S[i] += NOPILE(ip) * ko[i];
  }
  return any;
}

bool SLKST2(const double* U0, const double* U1) {
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    if (!SLKTOK(ip)) continue;
    double T[9], A[9], h0[3], h1[3];
    ROWTRN(ip, T, A);
    MATV3B(h0, A, U0, 1);
    MATV3B(h1, A, U1, 1);
    if (AXSLAK(ip, h0[0], HDMOVE(h0, 2)) && !AXSLAK(ip, h1[0], HDMOVE(h1, 2))) return false;
  }
  return true;
}

void FVEC2D(const double* U, double* F, int32_t& ISTAT, PileRowFn PILE, CapPlay* PLAY) {
  const RowCtx c{PILE};
  FPASS(3, F, U, ISTAT, row_force, &c, 1, PLAY);
}

void FVEC2D(const double* U, double* F, int32_t& ISTAT) { FVEC2D(U, F, ISTAT, ROWPIL); }

void GRPFV2(const double* U, double* F, int32_t& ISTAT, CapPlay& PLAY) {
  // The rows' cap pass reads the cap's movement of this displacement.
  CAPMV2(U);
  if (seam().group_force2 != nullptr) {
    seam().group_force2(U, F, ISTAT);
    PLAY = CapPlay{};
    CAPPLY(PLAY, F, 3);
  } else {
    FVEC2D(U, F, ISTAT, ROWPIL, &PLAY);
  }
}

void ALGPL2(CapPlay& A, int32_t& ISTAT) {
  A = CapPlay{};
  if (!LOADAL()) return;
  WRKFIT(1, ISTAT);
  if (ISTAT != 0) return;
  double q[4 * (kMaxIncrements + 1)];
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const int32_t nodes = LLPALG(ip, 1, q);
    if (nodes == 0) continue;
    double T[9], At[9];
    ROWTRN(ip, T, At);
    const double h = HINCP(KPROP(ip)), n = NOPILE(ip);
    for (int32_t i = 0; i < nodes; ++i) {
      // A lateral force at the node, x along the axis below the head: its
      // moment about the head is x times it; then carried to the origin.
      for (int32_t part = 0; part < 2; ++part) {
        const double f = n * q[4 * i + 2 * part];
        if (f == 0.0) continue;
        const double v[3] = {0.0, f, i * h * f};
        double o[3];
        MATV3B(o, T, v, 1);
        CAPPLY(A, o, 3);
      }
    }
  }
}

}  // namespace torva
