// Force pass of a two-dimensional group on the parallel pass of the space
// analysis: three components in place of six, each pile row's force
// counted NOPILE times.
#include <cmath>

#include "analysis/linear_pile.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/pile2d.h"
#include "solve3d/kernels.h"
#include "solve3d/solve3d.h"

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

void ROWPIL(const int32_t& ip, double* FH, const double* UH, const double* T, int32_t& ISTAT) {
  PileWork& w = WRKSPC();
  double N = 0.0, V = 0.0, M = 0.0;
  PAXIA2(ip, N, UH, w.AXMOV, w.AXFOR, ISTAT);
  if (ISTAT != 0) return;
  N *= FAXLOD(ip);
  NODE2D(ip, ISTAT);
  if (ISTAT != 0) return;
  LLP2D(ip, UH[1], UH[2], N, V, M, ISTAT, UH, T, w.AXMOV, w.AXFOR);
  FH[0] = N;
  FH[1] = V;
  FH[2] = M;
}

namespace {

// One pile row of the pass: the cap displacement to the head, the row's
// analysis (CTX: its PileRowFn), the forces of NOPILE piles to the origin.
void row_force(const int32_t& ip, const double* U, double* FO, int32_t& ISTAT, const void* CTX) {
  const PileRowFn pile = *static_cast<const PileRowFn*>(CTX);
  double T[9], A[9], uh[3], fh[3] = {};
  ROWTRN(ip, T, A);
  MATV3B(uh, A, U, 1);
  pile(ip, fh, uh, T, ISTAT);
  if (ISTAT != 0) return;
  for (double& f : fh) f *= NOPILE(ip);
  MATV3B(FO, T, fh, 1);
}

}  // namespace

void FVEC2D(const double* U, double* F, int32_t& ISTAT, PileRowFn PILE) {
  FPASS(3, F, U, ISTAT, row_force, &PILE, 1);
}

void FVEC2D(const double* U, double* F, int32_t& ISTAT) { FVEC2D(U, F, ISTAT, ROWPIL); }

}  // namespace torva
