// Equivalent stiffness of the whole group at the cap origin after a solved
// target point: each pile's linearised head stiffness turned from pile axes
// to global axes and carried from its head to the origin, summed over the
// piles; printed with the point's load and cap displacement.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "analysis/eq_stiffness.h"
#include "analysis/linear_pile.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/transforms.h"
#include "pile/workspace.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"

namespace torva {
namespace {

// C := A B, n x n column-major.
void mul(int32_t n, const double* A, const double* B, double* C) {
  for (int32_t j = 0; j < n; ++j)
    for (int32_t i = 0; i < n; ++i) {
      double s = 0.0;
      for (int32_t k = 0; k < n; ++k) s += A[i + n * k] * B[k + n * j];
      C[i + n * j] = s;
    }
}

// D := F R K RT FT (n x n): a pile-head stiffness K in pile axes turned to
// global axes and carried to the origin, in the order the products are
// formed in space and in the plane alike.
void carry(int32_t n, const double* F, const double* R, const double* K, const double* RT,
           const double* FT, double* D) {
  double A[36], B[36];
  mul(n, R, K, A);
  mul(n, A, RT, B);
  mul(n, F, B, A);
  mul(n, A, FT, D);
}

// Pile ip's contribution at the origin: TFORCE ROTPG K ROTGP TDISPL, the
// congruence T' K T with T = ROTGP TDISPL.
void pile_at_origin(int32_t ip, int32_t kgeom, int32_t& ISTAT, double* D) {
  double tf[36], td[36], rpg[36], rgp[36], K[36];
  PTRAN3(ip, tf, td, rpg, rgp);
  PHSTF3(ip, kgeom, ISTAT, K);
  carry(6, tf, rpg, K, rgp, td, D);
}

// One pile row of a two-dimensional group at the origin, NOPILE piles of
// it, in the leading 3 x 3 block of D (leading dimension 6, the rest zero).
void row_at_origin(int32_t ip, int32_t kgeom, int32_t& ISTAT, double* D) {
  double F[9], R[9], FT[9], RT[9], K[9], B[9];
  PTRAN2(ip, F, R, FT, RT);
  PHSTF2(ip, kgeom, ISTAT, K);
  carry(3, F, R, K, RT, FT, B);
  for (int32_t k = 0; k < 36; ++k) D[k] = 0.0;
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) D[i + 6 * j] = NOPILE(ip) * B[i + 3 * j];
}

// Per-pile matrices of the pass, sized once for the largest group.
std::vector<double> g_slot;

// SKEQ := the sum over the piles in pile order. The piles run in parallel
// into their own slots; without room for the slots they run in turn,
// which sums in the same order.
void sum_piles(int32_t kgeom, int32_t& ISTAT, double* SKEQ) {
  const int32_t n = NPILES;
  // Each pile's matrix at the origin: in space, or one pile row in the plane.
  void (*const pile_at)(int32_t, int32_t, int32_t&, double*) = NDIMEN == 2 ? row_at_origin : pile_at_origin;
  bool slots = true;
  try {
    if (g_slot.size() < 36 * static_cast<size_t>(std::max(n, 0))) g_slot.resize(36 * static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    slots = false;
  }
  int32_t nth = slots ? NTHPAS(n, 0) : 1;
  // Every thread of the team needs a pile work area; without room for them
  // the piles run in turn.
  if (nth > 1) {
    int32_t st = 0;
    WRKFIT(nth, st);
    if (st != 0) nth = 1;
  }
  if (slots)
    piles_in_order(1, n, nth, [&](int32_t ip) {
      int32_t st = ISTAT;
      pile_at(ip, kgeom, st, &g_slot[36 * static_cast<size_t>(ip - 1)]);
    });
  for (int32_t ip = 1; ip <= n; ++ip) {
    double one[36];
    const double* D = one;
    if (slots)
      D = &g_slot[36 * static_cast<size_t>(ip - 1)];
    else
      pile_at(ip, kgeom, ISTAT, one);
    for (int32_t k = 0; k < 36; ++k) SKEQ[k] += D[k];
  }
}

void matrix_rows_16_18(int32_t unit, const char* heading, int32_t n, const double* SKEQ) {
  fio::write_fmt(unit, "(/,10X,A)", {heading});
  std::string hdr = "(2X,'  DOF'";
  for (int32_t j = 1; j <= n; ++j) hdr += ",I11,4X";
  hdr += ")";
  std::vector<fio::Arg> dofs;
  for (int32_t j = 1; j <= n; ++j) dofs.emplace_back(j);
  fio::write_fmt_list(unit, hdr, dofs);
  for (int32_t i = 1; i <= n; ++i) {
    WRBLK(unit, 2);
    WRINT(unit, 5, i);
    for (int32_t j = 1; j <= n; ++j) WRREAL(unit, 15, 5, CVOKIP(SKEQ[(i - 1) + 6 * (j - 1)]));
    WREOL(unit);
  }
}

}  // namespace

void TGTPRT(const int32_t& UNIT, const int32_t& nestr, const int32_t& ndim, int32_t& KDOF,
            const double& resp, const double& tgtval, const double* EST) {
  if (EST[nestr] == 0.0) return;
  const double c = EST[nestr + 1];
  KDOF = std::isfinite(c) && std::fabs(c) < 1.0e9 ? static_cast<int32_t>(c) : 0;
  static const char* const kText[6] = {"  DISPLACEMENT X,", "  DISPLACEMENT Y,", "  DISPLACEMENT Z,",
                                       "      ROTATION X,", "      ROTATION Y,", "      ROTATION Z,"};
  // A length unit belongs to the translations: X and Y, and Z in space
  // (the third component of a pile row is its rotation).
  const bool length = KDOF == 1 || KDOF == 2 || (KDOF == 3 && ndim != 2);
  const std::string lab(unit_label(kLabLength));
  if (KDOF >= 1 && KDOF <= 6) {
    WRBLK(UNIT, 5);
    WRTRIM(UNIT, KDOF == 3 && ndim == 2 ? "      ROTATION Z," : kText[KDOF - 1]);
    WRTRIM(UNIT, "  TARGET =");
    WRREAL(UNIT, 13, 5, tgtval);
    if (length) WRTRIM(UNIT, " " + lab);
  }
  WRTRIM(UNIT, " , COMPUTED =");
  WRREAL(UNIT, 13, 5, resp);
  if (length) WRTRIM(UNIT, " " + lab);
  WREOL(UNIT);
}

void CAPEQO(const int32_t& nestr, const int32_t& ndim, const int32_t& NPOINT, const double& PTFACT,
            const double& resp, const double& tgtval, const double* EST, const double* CAPLDO,
            const double* CAPDSO) {
  fio::write_fmt(kUnitSummary, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {NPOINT, PTFACT});
  fio::write_fmt(kUnitResults2, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)", {NPOINT, PTFACT});
  int32_t kdof = 0;
  TGTPRT(kUnitResults, nestr, ndim, kdof, resp, tgtval, EST);
  TGTPRT(kUnitSummary, nestr, ndim, kdof, resp, tgtval, EST);
  const int32_t n = ndim == 2 ? 3 : 6;
  constexpr int32_t R2 = kUnitResults2;
  fio::write_fmt(R2, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  WRBLK(R2, 7);
  for (int32_t i = 0; i < n; ++i) {
    WRREAL(R2, 18, 8, CAPLDO[i]);
    WRBLK(R2, 5);
  }
  WREOL(R2);
  fio::write_fmt(R2, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  WRBLK(R2, 7);
  for (int32_t i = 0; i < n; ++i) {
    WRREAL(R2, 18, 8, CAPDSO[i]);
    WRBLK(R2, 5);
  }
  WREOL(R2);
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    WRBLK(u, 2);
    WRTRIM(u, " LOAD");
    for (int32_t i = 0; i < n; ++i) WRREAL(u, 15, 5, CVOKIP(CAPLDO[i]));
    WREOL(u);
    WRBLK(u, 2);
    WRTRIM(u, " DISP");
    for (int32_t i = 0; i < n; ++i) WRREAL(u, 15, 5, CAPDSO[i]);
    WREOL(u);
  }
}

void CAPTSTF(int32_t& ISTAT, const int32_t& kgeom, const int32_t& nestr, const int32_t& NPOINT,
             const double& PTFACT, const double* CAPLDO, const double* CAPDSO, double* SKEQ) {
  const int32_t n = NDIMEN == 2 ? 3 : 6;
  for (int32_t k = 0; k < 36; ++k) SKEQ[k] = 0.0;
  fio::write_fmt(kUnitCaseTrace, "(5X,'NPILES=',I5)", {NPILES});
  sum_piles(kgeom, ISTAT, SKEQ);
  auto s = [&](int32_t i, int32_t j) { return SKEQ[(i - 1) + 6 * (j - 1)]; };

  constexpr int32_t M = kUnitMatrixDump;
  fio::write_fmt(M, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int32_t i = 1; i <= n; ++i) {
    WRBLK(M, 5);
    for (int32_t j = 1; j <= n; ++j) WRREAL(M, 19, 5, s(i, j));
    WREOL(M);
  }
  CAPEQO(nestr, NDIMEN, NPOINT, PTFACT, RESP, TGTVAL, ESTPAR + 1, CAPLDO, CAPDSO);
  matrix_rows_16_18(kUnitResults, "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *", n, SKEQ);
  matrix_rows_16_18(kUnitSummary, "* EQV. STIFFNESS MATRIX AT ORIGIN *", n, SKEQ);
  constexpr int32_t R2 = kUnitResults2;
  WRBLK(R2, 14);
  for (int32_t i = 1; i <= n; ++i) {
    WRREAL(R2, 18, 8, s(i, i));
    WRBLK(R2, 4);
  }
  WREOL(R2);
  for (int32_t i = 1; i <= n; ++i) {
    WRBLK(R2, 5);
    WRINT(R2, 5, i);
    WRBLK(R2, 4);
    for (int32_t j = 1; j <= n; ++j) {
      WRREAL(R2, 18, 8, s(i, j));
      WRBLK(R2, 4);
    }
    WREOL(R2);
  }
}

}  // namespace torva
