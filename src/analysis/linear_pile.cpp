// Linearised pile-head stiffness: beam-column elements between the pile's
// nodes on the secant springs of a solved point, condensed from the tip up
// to the head, then the head connection of each bending plane and the
// secant axial and torsional springs of the head.
#include "analysis/linear_pile.h"

#include <algorithm>
#include <cmath>

#include "fio/record.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables.h"

namespace torva {
namespace {

constexpr int32_t kE = 2 * kNodeDofs;  // element DOFs

double& at(double* A, int32_t ld, int32_t i, int32_t j) { return A[(i - 1) + ld * (j - 1)]; }
double at(const double* A, int32_t ld, int32_t i, int32_t j) { return A[(i - 1) + ld * (j - 1)]; }

// Adds v to (i, j) and, off the diagonal, to its symmetric twin.
void sym_add(double* Ke, int32_t i, int32_t j, double v) {
  at(Ke, kE, i, j) += v;
  if (i != j) at(Ke, kE, j, i) += v;
}

// A rotational term this small beside one element's own (4 EI / h) is what
// is left of zero after the eliminations: no rotational stiffness.
constexpr double kZeroRotation = 1.0e-10;

}  // namespace

void BEAMK3(const double& EIa, const double& EIb, const double& EA, const double& GJ, const double& L,
            const double& P, const int32_t& FLAG, double* Ke) {
  for (int32_t k = 0; k < kE * kE; ++k) Ke[k] = 0.0;
  const double a = EIa, b = EIb, L2 = L * L, L3 = L2 * L;
  sym_add(Ke, 1, 1, EA / L);
  sym_add(Ke, 7, 7, EA / L);
  sym_add(Ke, 1, 7, -EA / L);
  sym_add(Ke, 2, 2, 12.0 * a / L3);
  sym_add(Ke, 8, 8, 12.0 * a / L3);
  sym_add(Ke, 2, 8, -12.0 * a / L3);
  sym_add(Ke, 3, 3, 12.0 * b / L3);
  sym_add(Ke, 9, 9, 12.0 * b / L3);
  sym_add(Ke, 3, 9, -12.0 * b / L3);
  sym_add(Ke, 4, 4, GJ / L);
  sym_add(Ke, 10, 10, GJ / L);
  sym_add(Ke, 4, 10, -GJ / L);
  sym_add(Ke, 5, 5, 4.0 * b / L);
  sym_add(Ke, 11, 11, 4.0 * b / L);
  sym_add(Ke, 5, 11, 2.0 * b / L);
  sym_add(Ke, 6, 6, 4.0 * a / L);
  sym_add(Ke, 12, 12, 4.0 * a / L);
  sym_add(Ke, 6, 12, 2.0 * a / L);
  // Node 1 is the lower node: the couplings of each plane take these signs.
  for (int32_t j : {6, 12}) {
    sym_add(Ke, 2, j, -6.0 * a / L2);
    sym_add(Ke, 8, j, 6.0 * a / L2);
  }
  for (int32_t j : {5, 11}) {
    sym_add(Ke, 3, j, 6.0 * b / L2);
    sym_add(Ke, 9, j, -6.0 * b / L2);
  }
  if (FLAG != 1) return;
  // Geometric stiffness of the axial force: compression softens the
  // lateral terms. The lateral-lateral terms use P/L (a chord rotation),
  // not the consistent 6P/5L.
  const double c = -P / L;
  for (int32_t i : {2, 8, 3, 9}) sym_add(Ke, i, i, c);
  sym_add(Ke, 2, 8, -c);
  sym_add(Ke, 3, 9, -c);
  for (int32_t j : {6, 12}) {
    sym_add(Ke, 2, j, -(L / 10.0) * c);
    sym_add(Ke, 8, j, (L / 10.0) * c);
  }
  for (int32_t j : {5, 11}) {
    sym_add(Ke, 3, j, (L / 10.0) * c);
    sym_add(Ke, 9, j, -(L / 10.0) * c);
  }
  for (int32_t i : {5, 11, 6, 12}) sym_add(Ke, i, i, (2.0 * L2 / 15.0) * c);
  sym_add(Ke, 5, 11, -(L2 / 30.0) * c);
  sym_add(Ke, 6, 12, -(L2 / 30.0) * c);
}

void BEAMK2(const double& EI, const double& EA, const double& L, const double& P, const int32_t& FLAG,
            double* KE) {
  double Ke[kE * kE];
  BEAMK3(EI, 0.0, EA, 0.0, L, P, FLAG, Ke);
  KRESTR(Ke, kPlaneDofs, KE);
}

void KRESTR(const double* Ke, const NodeDofs& D, double* Kr) {
  const int32_t n2 = 2 * D.nd;
  auto full = [&](int32_t k) { return k <= D.nd ? D.dof[k - 1] : kNodeDofs + D.dof[k - D.nd - 1]; };
  for (int32_t j = 1; j <= n2; ++j)
    for (int32_t i = 1; i <= n2; ++i) at(Kr, n2, i, j) = at(Ke, kE, full(i), full(j));
}

void CONDNS(double* KA, double* KC, const int32_t& N, const int32_t& M, int32_t& FLAG) {
  FLAG = 0;
  for (int32_t k = 0; k < M * M; ++k) KC[k] = 0.0;
  for (int32_t k = 1; k <= N - M; ++k) {
    const double piv = at(KA, N, k, k);
    if (piv == 0.0) {
      FLAG = 1;
      return;
    }
    for (int32_t i = k + 1; i <= N; ++i) {
      const double f = at(KA, N, i, k) / -piv;
      if (f == 0.0) continue;
      for (int32_t j = k; j <= N; ++j) at(KA, N, i, j) += f * at(KA, N, k, j);
    }
  }
  for (int32_t j = 1; j <= M; ++j)
    for (int32_t i = 1; i <= M; ++i) at(KC, M, i, j) = at(KA, N, N - M + i, N - M + j);
}

void PLCHAIN(const LinearPile& m, const NodeDofs& D, double* C, int32_t& NZPIV) {
  const int32_t nd = D.nd, n2 = 2 * nd;
  NZPIV = 0;
  for (int32_t k = 0; k < nd * nd; ++k) C[k] = 0.0;
  // Positions of the lateral translations among the kept DOFs.
  int32_t lat[2] = {0, 0}, nlat = 0;
  for (int32_t k = 1; k <= nd; ++k)
    if (D.dof[k - 1] == 2 || D.dof[k - 1] == 3) lat[nlat++] = k;
  double Ke[kE * kE], Kr[kE * kE];
  const int32_t n = m.n;
  for (int32_t e = 1; e <= n; ++e) {
    const int32_t a = n + 2 - e, b = n + 1 - e;  // lower and upper node
    BEAMK3(0.5 * (m.EIa(b) + m.EIa(a)), 0.5 * (m.EIb(b) + m.EIb(a)), 1.0, 1.0, m.h, m.P, m.kgeom, Ke);
    double* K = Ke;
    if (nd != kNodeDofs) {
      KRESTR(Ke, D, Kr);
      K = Kr;
    }
    // What lies below the element enters at its lower node.
    for (int32_t j = 1; j <= nd; ++j)
      for (int32_t i = 1; i <= nd; ++i) at(K, n2, i, j) += at(C, nd, i, j);
    for (int32_t l = 0; l < nlat; ++l) {
      if (e == 1) at(K, n2, lat[l], lat[l]) += m.SPRING(n + 1);
      at(K, n2, nd + lat[l], nd + lat[l]) += m.SPRING(b);
    }
    int32_t flag = 0;
    CONDNS(K, C, n2, nd, flag);
    NZPIV += flag;
  }
}

bool HEADCN(double* K, const int32_t& nd, const int32_t& IT, const int32_t& IR, const int32_t& KCON,
            const double& R) {
  const bool pinned = KCON == 1 || (KCON == 3 && R == 0.0);
  if (!pinned && KCON != 3) return false;
  const double krr = at(K, nd, IR, IR);
  const double d = pinned ? 1.0 : krr / R + 1.0;
  // With no rotational stiffness at the head the pinned release divides
  // zero by zero, and the spring in series has nothing to act on.
  if (std::fabs(krr) == 0.0 || !std::isfinite(krr) || d == 0.0 || !std::isfinite(d)) {
    for (int32_t k = 1; k <= nd; ++k)
      for (int32_t q : {IT, IR}) at(K, nd, q, k) = at(K, nd, k, q) = 0.0;
    return true;
  }
  if (pinned) {
    for (int32_t r = 1; r <= nd; ++r)
      for (int32_t s = 1; s <= nd; ++s)
        if (r != IR && s != IR) at(K, nd, r, s) -= at(K, nd, r, IR) * at(K, nd, IR, s) / krr;
    for (int32_t k = 1; k <= nd; ++k) at(K, nd, IR, k) = at(K, nd, k, IR) = 0.0;
    return false;
  }
  // The rotational spring in series between the pile head and the cap.
  at(K, nd, IT, IT) -= at(K, nd, IT, IR) * at(K, nd, IR, IT) / (d * R);
  at(K, nd, IT, IR) /= d;
  at(K, nd, IR, IT) /= d;
  at(K, nd, IR, IR) /= d;
  return false;
}

namespace {

// The head stiffness of the secant model of pile ip in the degrees of
// freedom D (K: nd x nd, pile axes): the chain condensed to the head, the
// head connection of each bending plane, the axial (and, in space, the
// torsional) head springs. Space and plane are the same algebra.
void head_stiffness(int32_t ip, int32_t KGEOM, const NodeDofs& D, double* K) {
  const int32_t nd = D.nd;
  const int32_t p = KPROP(ip);
  LinearPile m;
  m.n = std::clamp(NINCP(p), 0, kNodeSlots - 1);
  m.h = HINCP(p);
  m.P = EKTOP1(ip);
  m.kgeom = KGEOM;
  // A pile without a node spacing has no elements to build.
  if (!(m.h > 0.0) || !std::isfinite(m.h)) m.n = 0;
  const int32_t n = m.n;
  double eimax = 0.0;
  for (int32_t j = 1; j <= n + 1; ++j) {
    // A node takes the rigidity of the node above it: the top element is
    // the head's section at both ends.
    const double x = XNODE(ip, std::max(1, j - 1));
    m.EIa(j) = SEIZ(ip, p, x);
    m.EIb(j) = SEIY(ip, p, x);
    m.SPRING(j) = EKNODE(ip, j);
    eimax = std::max({eimax, std::fabs(m.EIa(j)), std::fabs(m.EIb(j))});
  }
  {
    const fio::RecordGuard rec({kUnitCaseTrace});
    rec.fmt(kUnitCaseTrace, "(5X,'PILE=',I5,5X,'NNODES=',I5)", {ip, n + 1});
    // A pile row has no torsion: its head record holds the axial spring alone.
    if (D.nd == kNodeDofs)
      rec.free(kUnitCaseTrace, {EKAXIA(ip), EKTORS(ip)});
    else
      rec.free(kUnitCaseTrace, {EKAXIA(ip)});
    for (int32_t j = 1; j <= n + 1; ++j) rec.free(kUnitCaseTrace, {EKNODE(ip, j)});
  }
  int32_t nzero = 0;
  PLCHAIN(m, D, K, nzero);
  // Positions in K of the node's degrees of freedom (0: not kept).
  int32_t pos[kNodeDofs + 1] = {};
  for (int32_t k = 0; k < nd; ++k) pos[D.dof[k]] = k + 1;
  // Rotational terms below this share of one element's own are roundoff
  // left by the eliminations of a chain with nothing to hold it.
  const double kref = m.h > 0.0 ? 4.0 * eimax / m.h : 0.0;
  for (int32_t r : {5, 6})
    if (pos[r] > 0 && std::fabs(at(K, nd, pos[r], pos[r])) <= kZeroRotation * kref) at(K, nd, pos[r], pos[r]) = 0.0;
  const bool zv = HEADCN(K, nd, pos[2], pos[6], KCONY(ip), RSPRY(ip));
  const bool zw = pos[3] > 0 && HEADCN(K, nd, pos[3], pos[5], KCONZ(ip), RSPRZ(ip));
  // The head springs carry the whole axial and torsional stiffness.
  for (int32_t k = 1; k <= nd; ++k)
    for (int32_t d : {1, 4})
      if (pos[d] > 0) at(K, nd, pos[d], k) = at(K, nd, k, pos[d]) = 0.0;
  at(K, nd, pos[1], pos[1]) = EKAXIA(ip);
  if (pos[4] > 0) at(K, nd, pos[4], pos[4]) = EKTORS(ip);
  if (zv || zw) {
    const char* plane = zv && zw ? "BOTH LATERAL PLANES" : zv ? "THE PLANE OF Y" : "THE PLANE OF Z";
    const fio::RecordGuard rec({kUnitResults, kUnitRuntime});
    for (int32_t u : {kUnitResults, kUnitRuntime})
      rec.fmt(u,
              "(5X,'** WARNING **  PILE',I5,': NO ROTATIONAL STIFFNESS AT THE PINNED OR SPRING',"
              "' HEAD IN ',A,/,5X,15X,'ITS LATERAL STIFFNESS THERE IS TAKEN AS ZERO')",
              {ip, plane});
  }
}

}  // namespace

void PHSTF3(const int32_t& ip, const int32_t& KGEOM, int32_t& ISTAT, double* K) {
  (void)ISTAT;
  head_stiffness(ip, KGEOM, kSpaceDofs, K);
}

void PHSTF2(const int32_t& ip, const int32_t& KGEOM, int32_t& ISTAT, double* K) {
  (void)ISTAT;
  head_stiffness(ip, KGEOM, kPlaneDofs, K);
}

}  // namespace torva
