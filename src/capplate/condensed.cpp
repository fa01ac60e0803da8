// The plate condensed to its pile heads: the heads' operators on the
// plate, the kept factor, the plate's field under the load and the heads'
// forces, and the plate's part of a product with the heads' Jacobian (the
// Newton step that makes those products is in head_step.cpp).
#include "capplate/condensed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/test_seam.h"
#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"
#include "solve3d/complete3d.h"

namespace torva::plate {

Condensed C;

namespace {

// The factor is kept from one point to the next: every point of a run
// writes the same plate and the same heads, with its own load. A point
// whose linear plate differs in any bit of what forms it (nodes,
// elements, materials, springs, restraints, heads) is formed and factored
// afresh. S is the spring the factor holds; the element and stress
// matrices are kept with it, so that a point with the same plate forms no
// element.
struct KeptFactor {
  bool valid = false;
  uint64_t print = 0;
  std::vector<double> S;
  Array<double, 2> strrec{"STRREC"};
  // The element matrices the factor was formed from, handed on like the
  // stress matrices (uncopied), and the plate's own matrices (no springs)
  // of the few elements that hold a head's spring, NEVAB^2 each at
  // NEVAB^2 own[e - 1] (-1: the element holds no spring): the residual of
  // a plate solve is formed from the plate's own matrices.
  Array<double, 3> elstm{"ELSTM"};
  std::vector<int32_t> own;
  std::vector<double> KS;
  // The plate's flexibility at the heads, B K0^-1 B^T (nz by nz, by
  // columns), where it is no larger than the factor (empty otherwise),
  // and its error on the plate's rigid motions relative to them.
  std::vector<double> G;
  double Gerr = 1.0;
  // The relative rounding of a product with the flexibility at the heads
  // on the route the products take (G, or solves with the factor): its
  // error on the plate's rigid motions, measured the same way.
  double round = 1.0;
};
KeptFactor g_kept;

// y += a G x (nz values each): a product with the flexibility at the heads.
void flex_times(const double* x, double a, double* y) {
  const size_t nz = C.nz;
  for (size_t c = 0; c < nz; ++c) {
    const double xc = a * x[c];
    if (xc == 0.0) continue;
    const double* Gc = &g_kept.G[nz * c];
    for (size_t k = 0; k < nz; ++k) y[k] += Gc[k] * xc;
  }
}

}  // namespace

void plate_forget() {
  PLFREL();
  g_kept.valid = false;
  g_kept.print = 0;
  g_kept.S.clear();
  g_kept.own.clear();
  std::vector<double>().swap(g_kept.KS);
  std::vector<double>().swap(g_kept.G);
  (void)g_kept.strrec.release();
  (void)g_kept.elstm.release();
}

namespace {

// Hash of everything the plate's element matrices, restraints and head
// operators are formed from.
uint64_t fingerprint() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
  };
  auto table = [&mix](const auto& t) {
    const int64_t n = t.allocated() ? t.size() : 0;
    mix(&n, sizeof n);
    if (n > 0) mix(t.data(), sizeof(*t.data()) * static_cast<size_t>(n));
  };
  const int32_t counts[] = {NPOIN, NELEM, NMATS, NNODE, NGAUS, NVFIX, NFRMAX, C.n,
                            NNSTI, NDSTI, NCSTI, NESTI};
  mix(counts, sizeof counts);
  table(XYNOD);
  table(ELNOD);
  table(ELMAT);
  table(MATPR);
  table(NSTNOD);
  table(NSTVAL);
  table(DSTELM);
  table(DSTVAL);
  table(CSTELM);
  table(CSTXY);
  table(CSTVAL);
  table(ESTID);
  table(ESTVAL);
  table(NODF);
  table(CODF);
  table(FIXVAL);
  for (const Head& H : C.heads) {
    mix(&H.e, sizeof H.e);
    mix(H.A, sizeof H.A);
    mix(H.fn.data(), sizeof(int32_t) * H.fn.size());
    mix(H.F.data(), sizeof(double) * H.F.size());
  }
  return h;
}

// Group-axes load resultant at the origin of a plate nodal vector: the
// work of the vector on the six rigid motions of the plate (the drilling
// freedom, held by its own spring, takes no part).
void resultant(const double* v, double* R) {
  for (int32_t k = 0; k < 6; ++k) R[k] = 0.0;
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const double Yg = XYNOD(2, n), Zg = XYNOD(1, n);
    const double* p = v + 6 * (n - 1);
    double fg[6];
    PLTOGR(p, fg);  // forces and the two slopes' moments in group axes
    // Work of unit translations: the forces; of unit rotations about the
    // origin: r x F plus the nodal moments (not the drilling one).
    R[0] += fg[0];
    R[1] += fg[1];
    R[2] += fg[2];
    R[3] += Yg * fg[2] - Zg * fg[1];
    R[4] += Zg * fg[0] + fg[4];
    R[5] += -Yg * fg[0] + fg[5];
  }
}

void head_setup() {
  C.n = (IPCOUP > 0) ? NCTSTI : 0;
  C.heads.assign(static_cast<size_t>(C.n), Head{});
  int32_t nsplit = 0;
  for (int32_t i = 1; i <= C.n; ++i) {
    Head& H = C.heads[i - 1];
    H.e = PHELM(i);
    HEADOP(H.e, PHXY(1, i), PHXY(2, i), H.A);
    const double D = static_cast<size_t>(i) <= PHDIAM.size() ? PHDIAM[i - 1] : 0.0;
    if (PHFOOT(i, D, H.fn, H.F)) {
      H.sp = static_cast<int32_t>(6 * (C.n + nsplit));
      ++nsplit;
    }
    const double X = PHELEV[i - 1];
    H.r[0] = X;
    H.r[1] = PHPLAN[2 * (i - 1) + 1];
    H.r[2] = PHPLAN[2 * (i - 1)];
    // Axis change, then the rigid link: the head turns with the plate and
    // gains theta x (X, 0, 0) in its translations.
    double P[6][6] = {};
    for (int32_t p = 0; p < 6; ++p) {
      double unit[6] = {}, gr[6];
      unit[p] = 1.0;
      PLTOGR(unit, gr);
      for (int32_t q = 0; q < 6; ++q) P[q][p] = gr[q];
    }
    double T[6][6] = {};
    for (int32_t k = 0; k < 6; ++k) T[k][k] = 1.0;
    T[1][5] = X;   // y gains theta_z X
    T[2][4] = -X;  // z loses theta_y X
    for (int32_t a = 0; a < 6; ++a)
      for (int32_t c = 0; c < 6; ++c) {
        double s = 0.0;
        for (int32_t k = 0; k < 6; ++k) s += T[a][k] * P[k][c];
        H.Q[a][c] = s;
      }
  }
  const size_t n6 = 6 * static_cast<size_t>(C.n), n36 = 36 * static_cast<size_t>(C.n);
  C.S.assign(n36, 0.0);
  C.KH.assign(n36, 0.0);
  C.KC.assign(n36, 0.0);
  C.KS.assign(n36, 0.0);
  C.nz = n6 + 6 * static_cast<size_t>(nsplit);
  C.f.assign(n6, 0.0);
  C.stat.assign(static_cast<size_t>(C.n), 0);
  for (auto* v : {&C.h, &C.g, &C.bp0, &C.bp1}) v->assign(C.nz, 0.0);
  C.bp = false;
  for (int32_t d = 0; d < 6; ++d) C.DVL[d] = 0.0;
  C.reach = 0.0;
  for (int32_t n = 1; n <= NPOIN; ++n) C.reach = std::max(C.reach, std::hypot(XYNOD(1, n), XYNOD(2, n)));
  if (!(C.reach > 0.0)) C.reach = 1.0;
  const size_t nd = static_cast<size_t>(NDOFN) * NPOIN;
  for (auto* v : {&C.P0, &C.P1, &C.b, &C.u, &C.react, &C.kb, &C.kx, &C.rw, &C.rr, &C.rdu}) v->assign(nd, 0.0);
  C.kv.assign((kKrylov + 1) * C.nz, 0.0);
  C.kw.assign(C.nz, 0.0);
  C.ku.assign(C.nz, 0.0);
  C.kh.assign((kKrylov + 1) * kKrylov, 0.0);
  for (auto* v : {&C.kcs, &C.ksn, &C.ky}) v->assign(kKrylov, 0.0);
  C.ks.assign(kKrylov + 1, 0.0);
  C.factored = false;
}

// b += B^T w (w six per head, plate axes, then six per split spring).
void scatter(const double* w, double* b) {
  for (int32_t i = 0; i < C.n; ++i) {
    const Head& H = C.heads[i];
    for (size_t k = 0; k < H.fn.size(); ++k) {
      const int32_t base = 6 * (H.fn[k] - 1);
      const double* blk = &H.F[36 * k];
      for (int32_t q = 0; q < 6; ++q) {
        double s = 0.0;
        for (int32_t r = 0; r < 6; ++r) s += blk[6 * r + q] * w[6 * i + r];
        b[base + q] += s;
      }
    }
    if (H.sp < 0) continue;
    for (int32_t k = 1; k <= NNODE; ++k) {
      const int32_t base = 6 * (ELNOD(k, H.e) - 1);
      for (int32_t q = 0; q < 6; ++q) {
        double s = 0.0;
        for (int32_t r = 0; r < 6; ++r) s += H.A[r][6 * (k - 1) + q] * w[H.sp + r];
        b[base + q] += s;
      }
    }
  }
}
// out = B u.
void gather(const double* u, double* out) {
  for (int32_t i = 0; i < C.n; ++i) {
    const Head& H = C.heads[i];
    for (int32_t r = 0; r < 6; ++r) {
      double s = 0.0;
      for (size_t k = 0; k < H.fn.size(); ++k) {
        const int32_t base = 6 * (H.fn[k] - 1);
        for (int32_t q = 0; q < 6; ++q) s += H.F[36 * k + 6 * r + q] * u[base + q];
      }
      out[6 * i + r] = s;
    }
    if (H.sp < 0) continue;
    for (int32_t r = 0; r < 6; ++r) {
      double s = 0.0;
      for (int32_t k = 1; k <= NNODE; ++k) {
        const int32_t base = 6 * (ELNOD(k, H.e) - 1);
        for (int32_t q = 0; q < 6; ++q) s += H.A[r][6 * (k - 1) + q] * u[base + q];
      }
      out[H.sp + r] = s;
    }
  }
}

// v += a times the plate's rigid motion DV (group axes at the origin), as
// a plate vector (the drilling freedom, held by its own spring to ground,
// moves not with it).
void add_rigid(const double* DV, double a, double* v) {
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const double Yg = XYNOD(2, n), Zg = XYNOD(1, n);
    const double g[6] = {DV[0] + DV[4] * Zg - DV[5] * Yg, DV[1] - DV[3] * Zg, DV[2] + DV[3] * Yg,
                         DV[3], DV[4], DV[5]};
    double pl[6];
    GRTOPL(g, pl);
    pl[5] = 0.0;
    for (int32_t d = 0; d < 6; ++d) v[6 * (n - 1) + d] += a * pl[d];
  }
}

// The plate under the load at factor lf and the head forces hv: u (and
// the reactions) from the kept factor, with steps of refinement. The
// heads' springs carry the cap's whole movement into the right-hand side,
// and a plate solve is exact only to round-off of its stiffness times
// that movement: on a plate much stiffer than the piles this is a sizeable
// share of the load, in the resultant the plate's rigid motion does not
// feel (most in the turn about its normal). The residual b - K0 u is
// therefore formed from the plate's element matrices acting on u less its
// best-fit rigid motion (which they do not resist), plus the springs on u,
// so that its round-off scales with the plate's deformation, not its
// movement; the solve of that residual corrects u. The residual's forces
// are at most their sum of magnitudes out of balance: once that sum is
// within kRefineShare of the run's tolerance of the forces the plate
// carries (the load's and the heads', translations only), and the sum of
// its moments within that times the plate's reach, the field balances as
// closely as the point is judged and no correction is solved. Otherwise the
// refinement repeats while its correction keeps shrinking (each pass
// gains the digits the factor holds), at most kRefine times.
constexpr int32_t kRefine = 4;
constexpr double kRefineShare = 0.01;
bool refine_field(double& last, double enough);

void plate_field(double lf, const double* hv) {
  const size_t nd = C.b.size();
  double scale = 0.0;
  for (size_t k = 0; k < nd; ++k) {
    C.b[k] = C.P0[k] + lf * C.P1[k];
    if (k % 6 < 3) scale += std::fabs(C.b[k]);
  }
  for (size_t k = 0; k < C.f.size(); ++k)
    if (k % 6 < 3) scale += std::fabs(C.f[k]);
  if (hv != nullptr) scatter(hv, C.b.data());
  PLFSOL(C.b.data(), C.u.data(), C.react.data(), true);
  if (!ELSTM.allocated() || NVFIX > 0) return;
  double last = HUGE_VAL;
  for (int32_t pass = 1; pass <= kRefine; ++pass)
    if (!refine_field(last, kRefineShare * C.tol * scale)) break;
}

// One step of refinement of the plate field u under the right-hand side
// b; last (in-out) the size of the previous correction, enough (in) the
// sum of the residual's force magnitudes that needs no correction (of
// its moments: that times the plate's reach). False when
// the residual was within enough (no correction made), or this correction
// no longer shrank to half the last one or lies within the rounding of u
// (the next would gain nothing).
bool refine_field(double& last, double enough) {
  const size_t nd = C.b.size();
  // The rigid motion that best fits u, as a plate vector (the drilling
  // freedom, held by its own spring to ground, moves not with it).
  double DV[6];
  PLBFIT(C.u.data(), DV);
  std::vector<double>& w = C.rw;
  std::vector<double>& r = C.rr;
  std::vector<double>& du = C.rdu;
  w = C.u;
  r = C.b;
  std::fill(du.begin(), du.end(), 0.0);
  add_rigid(DV, -1.0, w.data());
  const size_t ne2 = static_cast<size_t>(NEVAB) * NEVAB;
  double ue[54];
  for (int32_t e = 1; e <= NELEM; ++e) {
    const int32_t o = g_kept.own.empty() ? -1 : g_kept.own[e - 1];
    const double* K = o < 0 ? &ELSTM(1, 1, e) : &g_kept.KS[ne2 * static_cast<size_t>(o)];
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 0; d < 6; ++d) ue[6 * (k - 1) + d] = w[6 * (ELNOD(k, e) - 1) + d];
    // K ue by columns (K is stored by columns): each row's sum runs over
    // the columns in order, as a row's dot product would.
    double ke[54] = {};
    for (int32_t c = 0; c < NEVAB; ++c) {
      const double* Kc = K + static_cast<size_t>(NEVAB) * c;
      const double uc = ue[c];
      for (int32_t a = 0; a < NEVAB; ++a) ke[a] += Kc[a] * uc;
    }
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 0; d < 6; ++d) r[6 * (ELNOD(k, e) - 1) + d] -= ke[6 * (k - 1) + d];
  }
  for (int32_t i = 0; i < C.n; ++i) {
    const Head& H = C.heads[i];
    const double* S = &C.S[36 * static_cast<size_t>(i)];
    double au[6], sa[6];
    for (int32_t q = 0; q < 6; ++q) {
      au[q] = 0.0;
      for (int32_t k = 1; k <= NNODE; ++k)
        for (int32_t d = 0; d < 6; ++d) au[q] += H.A[q][6 * (k - 1) + d] * C.u[6 * (ELNOD(k, H.e) - 1) + d];
    }
    for (int32_t q = 0; q < 6; ++q) {
      sa[q] = 0.0;
      for (int32_t c = 0; c < 6; ++c) sa[q] += S[q + 6 * c] * au[c];
    }
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 0; d < 6; ++d) {
        double t = 0.0;
        for (int32_t q = 0; q < 6; ++q) t += H.A[q][6 * (k - 1) + d] * sa[q];
        r[6 * (ELNOD(k, H.e) - 1) + d] -= t;
      }
  }
  double rsum[2] = {0.0, 0.0};
  for (size_t k = 0; k < nd; ++k) rsum[k % 6 < 3 ? 0 : 1] += std::fabs(r[k]);
  if (rsum[0] <= enough && rsum[1] <= enough * C.reach) return false;
  PLFSOL(r.data(), du.data(), nullptr, false);
  double sd = 0.0, su = 0.0;
  for (size_t k = 0; k < nd; ++k) {
    C.u[k] += du[k];
    sd += du[k] * du[k];
    su += C.u[k] * C.u[k];
  }
  const double size = std::sqrt(sd);
  const bool more = size <= 0.5 * last && size > 1e-15 * std::sqrt(su);
  last = size;
  return more;
}

// Loads at factor 0 and the part growing with the factor, as nodal vectors.
void load_vectors(int32_t& ISTAT) {
  const double tsave = TCUR;
  const int32_t nd = NDOFN * NPOIN;
  for (int32_t pass = 0; pass < 2 && ISTAT == 0; ++pass) {
    TCUR = pass == 0 ? TINI : TEND;
    VFILL(&ELVEC(1, 1), NEVAB * NELEM, 0.0);
    LOADVC(ISTAT);
    VFILL(&GFORCE(1), nd, 0.0);
    GATHEL(ELVEC, GFORCE, ELNOD);
    for (int32_t v = 0; v < nd; ++v) (pass == 0 ? C.P0 : C.P1)[v] = GFORCE(v + 1);
  }
  for (int32_t v = 0; v < nd; ++v) C.P1[v] -= C.P0[v];
  TCUR = tsave;
  resultant(C.P0.data(), C.RL0);
  resultant(C.P1.data(), C.RL1);
}

// The linear plate's element matrices at zero displacement (no heads).
void plate_matrices(int32_t& ISTAT) {
  VFILL(&ASDIS(1), NDOFN * NPOIN, 0.0);
  VFILL(&TSDIS(1), NDOFN * NPOIN, 0.0);
  VFILL(&ELVEC(1, 1), NEVAB * NELEM, 0.0);
  // Every element's matrices are formed: their tables are written through.
  ELSTM.dense_pages();
  STRREC.dense_pages();
  ELSTIF(ISTAT);
}

// The plate nodes B reads and B^T writes: each head's footprint, and the
// nodes of a split spring's element.
std::vector<int32_t> head_nodes() {
  std::vector<int32_t> nodes;
  for (const Head& H : C.heads) {
    nodes.insert(nodes.end(), H.fn.begin(), H.fn.end());
    if (H.sp >= 0)
      for (int32_t k = 1; k <= NNODE; ++k) nodes.push_back(ELNOD(k, H.e));
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

// B as groups of six rows: each head's footprint, then each split
// spring's element.
std::vector<PlateRows> head_rows() {
  std::vector<PlateRows> rows;
  for (size_t i = 0; i < C.heads.size(); ++i) {
    const Head& H = C.heads[i];
    PlateRows R;
    R.at = 6 * i;
    for (size_t k = 0; k < H.fn.size(); ++k)
      for (int32_t q = 0; q < 6; ++q) {
        R.v.push_back(6 * (H.fn[k] - 1) + q + 1);
        for (int32_t r = 0; r < 6; ++r) R.c.push_back(H.F[36 * k + 6 * r + q]);
      }
    rows.push_back(std::move(R));
    if (H.sp < 0) continue;
    PlateRows S;
    S.at = static_cast<size_t>(H.sp);
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t q = 0; q < 6; ++q) {
        S.v.push_back(6 * (ELNOD(k, H.e) - 1) + q + 1);
        for (int32_t r = 0; r < 6; ++r) S.c.push_back(H.A[r][6 * (k - 1) + q]);
      }
    rows.push_back(std::move(S));
  }
  return rows;
}

// The error of G on the plate's rigid motions: the springs alone hold
// such a motion r of a free plate (its own matrices give it no force), so
// that G h = B r for h the springs' forces S B r at their rows, exactly.
// The largest departure over the six motions, relative to the heads'
// movement, bounds what G carries of the rounding of a factor whose plate
// is far stiffer than its springs. A plate held otherwise (restraints,
// supports) departs by its holds: G is then not trusted for the mismatch.
template <class Product>
double flex_error(Product product) {
  const size_t nz = C.nz;
  std::vector<double> r(C.u.size()), br(nz), h(nz), y(nz);
  double worst = 0.0;
  for (int32_t m = 0; m < 6; ++m) {
    double DV[6] = {};
    DV[m] = m < 3 ? 1.0 : 1.0 / C.reach;
    std::fill(r.begin(), r.end(), 0.0);
    add_rigid(DV, 1.0, r.data());
    gather(r.data(), br.data());
    std::fill(h.begin(), h.end(), 0.0);
    for (size_t i = 0; i < C.heads.size(); ++i) {
      const size_t at = C.heads[i].sp < 0 ? 6 * i : static_cast<size_t>(C.heads[i].sp);
      const double* S = &C.S[36 * i];
      for (size_t a = 0; a < 6; ++a)
        for (size_t c = 0; c < 6; ++c) h[at + a] += S[a + 6 * c] * br[at + c];
    }
    std::fill(y.begin(), y.end(), 0.0);
    product(h.data(), y.data());
    double size = 0.0, off = 0.0;
    for (size_t k = 0; k < nz; ++k) {
      const double w = k % 6 < 3 ? 1.0 : C.reach;
      size = std::max(size, w * std::fabs(br[k]));
      off = std::max(off, w * std::fabs(y[k] - br[k]));
    }
    worst = std::max(worst, size > 0.0 ? off / size : 1.0);
  }
  return std::isfinite(worst) ? worst : 1.0;
}

// The heads' springs into their elements (the plate's own matrix of each
// such element kept first), then the factor.
void factor_with_springs(int32_t& ISTAT) {
  const size_t ne2 = static_cast<size_t>(NEVAB) * NEVAB;
  g_kept.own.assign(static_cast<size_t>(NELEM), -1);
  g_kept.KS.clear();
  for (const Head& H : C.heads) {
    int32_t& o = g_kept.own[H.e - 1];
    if (o >= 0) continue;
    o = static_cast<int32_t>(g_kept.KS.size() / ne2);
    const double* K = &ELSTM(1, 1, H.e);
    g_kept.KS.insert(g_kept.KS.end(), K, K + ne2);
  }
  for (int32_t i = 0; i < C.n; ++i) {
    const Head& H = C.heads[i];
    const double* S = &C.S[36 * static_cast<size_t>(i)];
    for (int32_t a = 0; a < NEVAB; ++a)
      for (int32_t c = 0; c < NEVAB; ++c) {
        double s = 0.0;
        for (int32_t r = 0; r < 6; ++r)
          for (int32_t q = 0; q < 6; ++q) s += H.A[r][a] * S[r + 6 * q] * H.A[q][c];
        if (s != 0.0) ELSTM(a + 1, c + 1, H.e) += s;
      }
  }
  PLFACT(ISTAT);
  if (ISTAT == 0) PLFSUB(head_nodes());
  // A product with the Jacobian is then a product with G instead of a
  // solve: G costs one forward reduction over the supernodes above the
  // heads, and it is formed where its memory is no more than the factor's
  // own. Where that memory cannot be had, G is left out and every product
  // is a solve: the same Newton steps, within the closure.
  std::vector<double>().swap(g_kept.G);
  if (ISTAT == 0 && C.nz > 0 && !seam().plate_no_flex &&
      static_cast<double>(C.nz) * static_cast<double>(C.nz) <=
                                    static_cast<double>(std::max<int64_t>(PLFKEPT, 0)))
    (void)PLFFLX(head_rows(), C.nz, g_kept.G);
  if (!g_kept.G.empty()) g_kept.Gerr = flex_error([](const double* h, double* y) { flex_times(h, 1.0, y); });
  // The products' rounding judges the pivots of the Newton step's solve:
  // G's own, or that of a solve through the factor where G is not formed.
  g_kept.round = 1.0;
  if (ISTAT == 0 && C.nz > 0)
    g_kept.round = !g_kept.G.empty() ? g_kept.Gerr : flex_error([](const double* h, double* y) {
      std::fill(C.kb.begin(), C.kb.end(), 0.0);
      scatter(h, C.kb.data());
      PLFSLS(C.kb.data(), C.kx.data());
      gather(C.kx.data(), y);
    });
  C.factored = ISTAT == 0;
  g_kept.valid = C.factored;
  g_kept.S = C.S;
}

// The head springs: the symmetric part of -Q^T K Q of each head's first
// tangent, with a floor on its diagonal so that every head holds the plate.
void head_springs() {
  double big[2] = {0.0, 0.0};
  for (int32_t i = 0; i < C.n; ++i)
    for (int32_t d = 0; d < 6; ++d) big[d / 3] = std::max(big[d / 3], std::fabs(C.KH[36 * i + 7 * d]));
  // Without any stiffness at the heads, the plate's own scale.
  const double E = MATPR(1, 1), t = MATPR(3, 1);
  if (!(big[0] > 0.0)) big[0] = std::fabs(E * t);
  if (!(big[1] > 0.0)) big[1] = std::fabs(E * t * t * t);
  for (int32_t i = 0; i < C.n; ++i) {
    double* S = &C.S[36 * static_cast<size_t>(i)];
    const double* K = &C.KH[36 * static_cast<size_t>(i)];
    // The plate's membrane (UX, UY and the in-plane rotation) and bending
    // (UZ, ROTX, ROTY) freedoms are factored apart: the spring keeps them
    // apart too, and the Newton iteration's own tangent couples them.
    auto membrane = [](int32_t d) { return d == 0 || d == 1 || d == 5; };
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 6; ++c)
        S[r + 6 * c] = membrane(r) == membrane(c) ? -0.5 * (K[r + 6 * c] + K[c + 6 * r]) : 0.0;
    for (int32_t d = 0; d < 6; ++d) {
      const double floor = 1e-6 * big[d / 3];
      if (!(S[7 * d] > floor)) S[7 * d] = std::max(S[7 * d], 0.0) + floor;
    }
  }
}

// h = Q^T f + S e, and KH += S; a split spring's h = S s.
void head_response(const double* e) {
  for (int32_t i = 0; i < C.n; ++i) {
    const Head& H = C.heads[i];
    const double* S = &C.S[36 * static_cast<size_t>(i)];
    double* KH = &C.KH[36 * static_cast<size_t>(i)];
    const size_t at = H.sp < 0 ? 6 * static_cast<size_t>(i) : static_cast<size_t>(H.sp);
    for (int32_t a = 0; a < 6; ++a) {
      double s = 0.0, t = 0.0;
      for (int32_t p = 0; p < 6; ++p) s += H.Q[p][a] * C.f[6 * i + p];
      for (int32_t c = 0; c < 6; ++c) t += S[a + 6 * c] * e[at + c];
      if (H.sp < 0) {
        C.h[6 * i + a] = s + t;
      } else {
        C.h[6 * i + a] = s;
        C.h[at + a] = t;
      }
    }
    if (H.sp < 0)
      for (int32_t k = 0; k < 36; ++k) KH[k] += S[k];
  }
}

// Balance of the point at the heads' forces f, as the point itself is
// judged (CAPBLM): load + pile forces at the origin, forces against the
// forces at play, moments against the moments at play, and each direction
// against what is at play along it.
double force_residual(double lf) {
  double PL[6], F[6] = {}, res[6];
  CapPlay play;
  for (int32_t k = 0; k < 6; ++k) PL[k] = C.RL0[k] + lf * C.RL1[k];
  for (int32_t i = 0; i < C.n; ++i) {
    const double* f = &C.f[6 * static_cast<size_t>(i)];
    const double* r = C.heads[i].r;
    const double fo[6] = {f[0], f[1], f[2], f[3] + r[1] * f[2] - r[2] * f[1], f[4] + r[2] * f[0] - r[0] * f[2],
                          f[5] + r[0] * f[1] - r[1] * f[0]};
    for (int32_t k = 0; k < 6; ++k) F[k] += fo[k];
    CAPPLY(play, fo, 6);
  }
  for (int32_t k = 0; k < 6; ++k) res[k] = PL[k] + F[k];
  const CapPlay along = CAPPLT(C.along, lf);
  return CAPBLM(PL, res, 6, play, CAPRCH(), nullptr, &along);
}

// The mismatch of an iterate that is not a state, from the plate's
// flexibility at the heads and without the plate's field:
// g = z - B K0^-1 (P0 + lf P1) - G h, the load's part solved once per
// point. The field and its best fit stay those of the last iterate solved
// in full, as every state taken is. False (nothing set but g) where g is
// not many times its own rounding, G's error on rigid motions times the
// heads' movement: the caller then solves the field. The caller takes
// this road only where that error is within the share of the tolerance
// the refined field keeps (kRefineShare): a larger one (a plate far
// stiffer than its heads) would leave the next iterate off by it, where
// the field's mismatch leads a linear head system to its state at once.
constexpr double kFlexTrust = 1.0e3;
bool flex_mismatch(double lf, const double* z, Mismatch& m) {
  const size_t nz = C.nz;
  if (!C.bp) {
    PLFSOL(C.P0.data(), C.u.data(), C.react.data(), true);
    gather(C.u.data(), C.bp0.data());
    PLFSOL(C.P1.data(), C.u.data(), nullptr, false);
    gather(C.u.data(), C.bp1.data());
    C.bp = true;
  }
  for (size_t k = 0; k < nz; ++k) C.g[k] = z[k] - C.bp0[k] - lf * C.bp1[k];
  flex_times(C.h.data(), -1.0, C.g.data());
  double gsize = 0.0, scale = 0.0;
  for (size_t k = 0; k < nz; ++k) {
    const double w = k % 6 < 3 ? 1.0 : C.reach;
    gsize = std::max(gsize, w * std::fabs(C.g[k]));
    scale = std::max({scale, w * std::fabs(z[k]), w * std::fabs(C.bp0[k] + lf * C.bp1[k])});
  }
  if (!(gsize > kFlexTrust * g_kept.Gerr * scale)) return false;
  VNORMN(C.g.data(), m.D, m.R, static_cast<int32_t>(nz));
  return true;
}

}  // namespace

void plate_setup(int32_t& ISTAT) {
  const int32_t ndof = NDOFN * NPOIN;
  // The point's nodal and element vectors are written through here and in
  // the load vectors.
  for (auto* t : {&ASDIS, &DSDIS, &TSDIS, &GFORCE}) t->dense_pages();
  ELVEC.dense_pages();
  VFILL(&ASDIS(1), ndof, 0.0);
  VFILL(&DSDIS(1), ndof, 0.0);
  VFILL(&TSDIS(1), ndof, 0.0);
  head_setup();
  const uint64_t print = fingerprint();
  if (g_kept.valid && g_kept.print == print && g_kept.S.size() == C.S.size() && g_kept.strrec.allocated() &&
      g_kept.strrec.size() == STRREC.size() && g_kept.elstm.allocated() && g_kept.elstm.size() == ELSTM.size()) {
    // The same plate: its element and stress matrices and factor as the
    // last point left them.
    STRREC.swap_storage(g_kept.strrec);
    ELSTM.swap_storage(g_kept.elstm);
    load_vectors(ISTAT);
    if (ISTAT == 0) {
      C.S = g_kept.S;
      C.factored = true;
    }
  } else {
    plate_forget();
    g_kept.print = print;
    plate_matrices(ISTAT);
    if (ISTAT == 0) load_vectors(ISTAT);
    // Without heads the plate needs no springs of theirs: factored at once.
    if (ISTAT == 0 && C.n == 0) factor_with_springs(ISTAT);
  }
}

void plate_keep() {
  if (!g_kept.valid) return;
  STRREC.swap_storage(g_kept.strrec);
  ELSTM.swap_storage(g_kept.elstm);
}


Mismatch heads_mismatch(double lf, const double* z, int32_t& ISTAT) {
  Mismatch m;
  if (!C.factored) {
    head_springs();
    factor_with_springs(ISTAT);
    if (ISTAT != 0) return m;
  }
  head_response(z);
  const size_t nz = C.nz;
  m.RHS = C.n > 0 ? force_residual(lf) : 0.0;
  VNORMN(z, m.U, m.RU, static_cast<int32_t>(nz));
  // Out of balance beyond what a state may keep, the iterate is not the
  // point's state: its mismatch only steers the next correction and may
  // come from the plate's flexibility at the heads (flex_mismatch).
  if (!g_kept.G.empty() && g_kept.Gerr <= kRefineShare * C.tol && m.RHS > kPlateResidualLimit &&
      flex_mismatch(lf, z, m))
    return m;
  // The plate under the load and the heads' forces, solved and refined, so
  // that the heads close on the plate's own equations to round-off of its
  // deformation; its best fit for the cap's movement.
  plate_field(lf, C.h.data());
  gather(C.u.data(), C.g.data());
  PLBFIT(C.u.data(), C.DVL);
  for (size_t k = 0; k < nz; ++k) C.g[k] = z[k] - C.g[k];
  VNORMN(C.g.data(), m.D, m.R, static_cast<int32_t>(nz));
  return m;
}

// y := B K0^-1 B^T (KH v) (nz values), the part of J v = v - y that the
// plate gives: one solve with the kept factor.
void plate_times(const double* v, double* y) {
  double* w = C.kw.data();
  for (size_t i = 0; i < C.heads.size(); ++i) {
    const Head& H = C.heads[i];
    auto block = [w, v](size_t o, const double* M) {
      for (size_t a = 0; a < 6; ++a) {
        double s = 0.0;
        for (size_t c = 0; c < 6; ++c) s += M[a + 6 * c] * v[o + c];
        w[o + a] = s;
      }
    };
    block(6 * i, &C.KH[36 * i]);
    if (H.sp >= 0) block(static_cast<size_t>(H.sp), &C.S[36 * i]);
  }
  if (!g_kept.G.empty()) {
    std::fill(y, y + C.nz, 0.0);
    flex_times(w, 1.0, y);
    return;
  }
  // B^T w is zero beyond the heads' nodes and only B of the solution is
  // wanted: the solve reaches the supernodes above those nodes alone.
  std::fill(C.kb.begin(), C.kb.end(), 0.0);
  scatter(w, C.kb.data());
  PLFSLS(C.kb.data(), C.kx.data());
  gather(C.kx.data(), y);
}

double product_round() { return g_kept.round; }

}  // namespace torva::plate
