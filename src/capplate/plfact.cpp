// Kept factor of the linear plate: the plate's element matrices are
// assembled once and factored as K = L D L^T in a nested-dissection order
// of the mesh's nodes, so that any number of right-hand sides can be solved
// afterwards by a forward reduction and a back-substitution alone. On a
// plate of N nodes the order keeps about N log N values and costs about
// N^1.5 operations, where one front across the mesh keeps N^1.5 and costs
// N^2. The factor works supernode by supernode on dense frontal blocks
// (the nodes of a separator share one column structure), each front
// assembled from its own element entries and its children's updates.
// Prescribed variables are taken out of the system: their values go to the
// other equations' right-hand sides, and their assembled rows are kept for
// the reactions.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/test_seam.h"
#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "capplate/plfactor.h"
#include "capplate/plorder.h"
#include "fio/format.h"
#include "run/run.h"

namespace torva {
namespace plfactor {
Factor g_f[kFields];
int32_t g_nfield = 0;
}  // namespace plfactor

namespace {

using plfactor::Block;
using plfactor::Factor;
using plfactor::Super;
using plfactor::Unmap;
using plfactor::g_f;
using plfactor::g_nfield;
using plfactor::kFields;
using plfactor::lcol;
using plfactor::ldiag;
using plfactor::lsize;

// Sets of at most this many nodes are not cut further: below it a cut
// saves less than its bookkeeping costs.
constexpr int32_t kLeaf = 24;
constexpr int32_t kMaxEvab = 54;  // 9 nodes of 6 freedoms

// A factor that runs long honours a stop request as the cap iteration
// does: the clock is read every kPollEvery supernodes and the stop-request
// file once kPollSeconds of the factor's work have passed since the last
// look, so that a stop is seen within seconds on any plate at no cost to a
// small one. The progress file keeps the cap iteration's line, written
// just before the factor began.
constexpr int32_t kPollEvery = 16;
constexpr std::chrono::milliseconds kPollSeconds{1000};
class FactorPoll {
 public:
  void start() {
    count_ = 0;
    next_ = std::chrono::steady_clock::now() + kPollSeconds;
  }
  // True, with ISTAT (out) := 4, when a stop was asked for.
  bool stopped(int32_t& ISTAT) {
    if (seam_fires(&TestSeam::plate_factor_stop)) {
      ISTAT = status::kStopRequested;
      return true;
    }
    if (++count_ < kPollEvery) return false;
    count_ = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return false;
    next_ = now + kPollSeconds;
    return poll_stop(ISTAT);
  }

 private:
  int32_t count_ = 0;
  std::chrono::steady_clock::time_point next_;
};
FactorPoll g_poll;

// n values (zero) that are written through in full: a mapping of their own
// on large pages where the system gives them (table_dense).
Block dense_block(size_t n) {
  const size_t bytes = sizeof(double) * std::max<size_t>(n, 1);
  Block b(static_cast<double*>(table_map(bytes)), Unmap{bytes});
  if (!b) throw std::bad_alloc();
  table_dense(b.get(), bytes);
  return b;
}

// The factor (0 membrane, 1 plate, 2 drilling) of each freedom 1..6.
constexpr int32_t kFieldOf[7] = {0, 0, 0, 1, 1, 1, 2};

void release() {
  for (Factor& f : g_f) {
    Factor empty;
    std::swap(f, empty);
  }
  g_nfield = 0;
}

// Factors the freedoms d with use[d] (d = 1..6) of every node.
void factor_field(Factor& F, const bool* use, int32_t& ISTAT);

}  // namespace

void PLFREL() { release(); }

void PLFACT(int32_t& ISTAT) {
  release();
  // The field of each freedom of an element, and each element's matrix
  // by columns.
  bool split = NEVAB <= kMaxEvab;
  int32_t fof[kMaxEvab] = {};
  for (int32_t p = 0; p < NEVAB && p < kMaxEvab; ++p) fof[p] = kFieldOf[p % NDOFN + 1];
  const size_t ne = static_cast<size_t>(NEVAB);
  for (int32_t e = 1; e <= NELEM && split; ++e) {
    const double* K = &ELSTM(1, 1, e);
    for (size_t p = 0; p < ne && split; ++p)
      for (size_t q = 0; q < ne; ++q)
        if (K[ne * p + q] != 0.0 && fof[q] != fof[p]) {
          split = false;
          break;
        }
  }
  g_nfield = split ? kFields : 1;
  PLFKEPT = 0;
  g_poll.start();
  for (int32_t k = 0; k < g_nfield && ISTAT == 0; ++k) {
    bool use[7] = {};
    for (int32_t d = 1; d <= 6; ++d) use[d] = !split || kFieldOf[d] == k;
    try {
      factor_field(g_f[k], use, ISTAT);
    } catch (const std::bad_alloc&) {
      plate_error(ISTAT, "CANNOT ALLOCATE THE STORE OF THE ELIMINATED PLATE EQUATIONS");
    }
    PLFKEPT += g_f[k].nstore;
  }
  if (ISTAT != 0) release();
}

namespace {

// The field being factored: its freedoms, and its assembled matrix by
// pairs of nodes; then the order of its nodes and its supernodes.
struct Field {
  // The field's freedoms: dof[a] (a = 0..nd-1), and a's place of each;
  // nd x nd values in a block.
  int32_t dof[7] = {}, nd = 0, fd[7] = {};
  size_t bs = 0;
  // The nodes in elements (graph g = 0..ng-1, by node number: gof, and
  // back: nodeof) and their neighbours at anb[astart[g]..astart[g + 1]-1],
  // each pair with its block of the assembled matrix in blk.
  std::vector<int32_t> gof, nodeof;
  std::vector<int64_t> astart;
  std::vector<int32_t> anb;
  Block blk;
  std::vector<int32_t> nfree;  // free variables of each node of the graph
  // The nodes with a free variable (graph index of each), their order of
  // elimination, and the first node of each supernode in that order.
  std::vector<int32_t> gofh, order, sk0;
};

int32_t vof(int32_t node, int32_t d) { return (node - 1) * NDOFN + d; }

// The restraint code and fixed value of every variable; none factored yet.
void field_restraints(Factor& F) {
  const int32_t nvar = NPOIN * NDOFN;
  F.code.assign(nvar + 1, 0);
  F.fixed.assign(nvar + 1, 0.0);
  F.fidx.assign(nvar + 1, -1);
  for (int32_t k = 1; k <= NVFIX; ++k) {
    const int32_t n = NODF(k);
    if (n < 1 || n > NPOIN) continue;
    for (int32_t d = 1; d <= NDOFN; ++d) {
      const int32_t v = (n - 1) * NDOFN + d;
      F.code[v] = CODF(d, k);
      F.fixed[v] = FIXVAL(d, k);
    }
  }
}

// The node graph of the elements and the field's blocks of the assembled
// matrix.
void field_assemble(const bool* use, Field& M) {
  const int32_t nd = M.nd;
  const int32_t* fd = M.fd;
  const size_t bs = M.bs;
  // The nodes in elements (graph g = 0..ng-1, by node number) and their
  // neighbours, themselves included, each pair with an nd x nd block of
  // the assembled matrix.
  auto& gof = M.gof;
  auto& nodeof = M.nodeof;
  gof.assign(NPOIN + 1, -1);
  nodeof.clear();
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t i = 1; i <= NNODE; ++i) {
      const int32_t n = ELNOD(i, e);
      if (n >= 1 && n <= NPOIN) gof[n] = 0;
    }
  for (int32_t n = 1; n <= NPOIN; ++n)
    if (gof[n] == 0) {
      gof[n] = static_cast<int32_t>(nodeof.size());
      nodeof.push_back(n);
    }
  const size_t ng = nodeof.size();
  auto& astart = M.astart;
  auto& anb = M.anb;
  astart.assign(ng + 1, 0);
  anb.clear();
  {
    std::vector<std::vector<int32_t>> nb(ng);
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t i = 1; i <= NNODE; ++i)
        for (int32_t j = 1; j <= NNODE; ++j) {
          const int32_t a = ELNOD(i, e), b = ELNOD(j, e);
          if (a >= 1 && a <= NPOIN && b >= 1 && b <= NPOIN) nb[gof[a]].push_back(gof[b]);
        }
    for (size_t g = 0; g < ng; ++g) {
      std::sort(nb[g].begin(), nb[g].end());
      nb[g].erase(std::unique(nb[g].begin(), nb[g].end()), nb[g].end());
      astart[g + 1] = astart[g] + static_cast<int64_t>(nb[g].size());
      anb.insert(anb.end(), nb[g].begin(), nb[g].end());
    }
  }
  auto block_at = [&](int32_t a, int32_t b) {
    return static_cast<int64_t>(std::lower_bound(anb.begin() + astart[a], anb.begin() + astart[a + 1], b) -
                                anb.begin());
  };
  // Assembly from the upper half of each element matrix (in the element's
  // order of freedoms), mirrored: the assembled matrix is symmetric exactly.
  M.blk = dense_block(static_cast<size_t>(astart[ng]) * bs);
  double* blk = M.blk.get();
  for (int32_t e = 1; e <= NELEM; ++e) {
    int32_t pos[kMaxEvab + 1] = {}, np = 0, fa[kMaxEvab + 1] = {}, pn[kMaxEvab + 1] = {};
    for (int32_t i = 1; i <= NNODE; ++i) {
      const int32_t n = ELNOD(i, e);
      if (n < 1 || n > NPOIN) continue;
      for (int32_t d = 1; d <= NDOFN; ++d)
        if (use[d]) {
          const int32_t p = (i - 1) * NDOFN + d;
          pos[++np] = p;
          fa[np] = fd[d];
          pn[np] = i;
        }
    }
    int64_t bat[10][10];
    for (int32_t i = 1; i <= NNODE; ++i)
      for (int32_t j = 1; j <= NNODE; ++j) {
        const int32_t a = ELNOD(i, e), b = ELNOD(j, e);
        bat[i][j] = a >= 1 && a <= NPOIN && b >= 1 && b <= NPOIN ? block_at(gof[a], gof[b]) : -1;
      }
    for (int32_t k = 1; k <= np; ++k)
      for (int32_t l = 1; l <= k; ++l) {
        const int32_t p = pos[k], q = pos[l];
        const double a = ELSTM(q, p, e);
        const int32_t ip = pn[k], iq = pn[l];
        blk[static_cast<size_t>(bat[iq][ip]) * bs + fa[l] * nd + fa[k]] += a;
        if (l != k) blk[static_cast<size_t>(bat[ip][iq]) * bs + fa[k] * nd + fa[l]] += a;
      }
  }
}

// The field's variables, and the assembled rows of its prescribed ones.
void field_prescribed(Factor& F, Field& M) {
  const int32_t nd = M.nd;
  const int32_t* dof = M.dof;
  const size_t bs = M.bs;
  const size_t ng = M.nodeof.size();
  const auto& nodeof = M.nodeof;
  const auto& astart = M.astart;
  const auto& anb = M.anb;
  const double* blk = M.blk.get();
  F.own.clear();
  F.pvar.clear();
  F.pcol.clear();
  F.pval.clear();
  F.pstart.assign(1, 0);
  auto& nfree = M.nfree;
  nfree.assign(ng, 0);
  for (size_t g = 0; g < ng; ++g)
    for (int32_t a = 0; a < nd; ++a) {
      const int32_t v = vof(nodeof[g], dof[a]);
      F.own.push_back(v);
      if (F.code[v] != 1) {
        ++nfree[g];
        continue;
      }
      F.pvar.push_back(v);
      for (int64_t i = astart[g]; i < astart[g + 1]; ++i)
        for (int32_t b = 0; b < nd; ++b) {
          F.pcol.push_back(vof(nodeof[anb[i]], dof[b]));
          F.pval.push_back(blk[static_cast<size_t>(i) * bs + a * nd + b]);
        }
      F.pstart.push_back(static_cast<int64_t>(F.pcol.size()));
    }
}

// The order of elimination of the nodes with a free variable, the factor's
// columns and its supernodes with their rows, parents and children.
void field_symbolic(Factor& F, Field& M) {
  const int32_t nd = M.nd;
  const int32_t* dof = M.dof;
  const size_t ng = M.nodeof.size();
  const auto& nodeof = M.nodeof;
  const auto& astart = M.astart;
  const auto& anb = M.anb;
  const auto& nfree = M.nfree;
  // The graph of the nodes with a free variable, its order and structure.
  std::vector<int32_t> hof(ng, -1);
  auto& gofh = M.gofh;
  gofh.clear();
  for (size_t g = 0; g < ng; ++g)
    if (nfree[g] > 0) {
      hof[g] = static_cast<int32_t>(gofh.size());
      gofh.push_back(static_cast<int32_t>(g));
    }
  const size_t nh = gofh.size();
  std::vector<int64_t> hstart(nh + 1, 0);
  std::vector<int32_t> hadj;
  std::vector<double> hx(nh), hy(nh);
  for (size_t h = 0; h < nh; ++h) {
    const int32_t g = gofh[h];
    // The coordinates only steer the order: one that is not a number is
    // taken as 0 so that the order's sorting stays well defined.
    hx[h] = std::isfinite(XYNOD(1, nodeof[g])) ? XYNOD(1, nodeof[g]) : 0.0;
    hy[h] = std::isfinite(XYNOD(2, nodeof[g])) ? XYNOD(2, nodeof[g]) : 0.0;
    for (int64_t i = astart[g]; i < astart[g + 1]; ++i)
      if (anb[i] != g && hof[anb[i]] >= 0) hadj.push_back(hof[anb[i]]);
    hstart[h + 1] = static_cast<int64_t>(hadj.size());
  }
  M.order = PLNDIS(hx, hy, hstart, hadj, kLeaf);
  const std::vector<int32_t>& order = M.order;
  NodeSymbolic sym = node_symbolic(hstart, hadj, order);

  // Factor columns: each node's free variables together, in the order.
  std::vector<int32_t> cstart(nh + 1, 0);
  F.var.clear();
  for (size_t k = 0; k < nh; ++k) {
    const int32_t g = gofh[order[k]];
    for (int32_t a = 0; a < nd; ++a) {
      const int32_t v = vof(nodeof[g], dof[a]);
      if (F.code[v] == 1) continue;
      F.fidx[v] = static_cast<int32_t>(F.var.size());
      F.var.push_back(v);
    }
    cstart[k + 1] = static_cast<int32_t>(F.var.size());
  }
  F.n = static_cast<int32_t>(F.var.size());
  // Supernodes: a node joins the one before when it is that node's only
  // parent with no other child and its structure is the rest of it.
  std::vector<int32_t> snof(nh);
  auto& sk0 = M.sk0;
  sk0.clear();
  F.sn.clear();
  F.rows.clear();
  for (size_t k = 0; k < nh; ++k) {
    const bool join = k > 0 && sym.parent[k - 1] == static_cast<int32_t>(k) && sym.nkids[k] == 1 &&
                      sym.S[k - 1].size() == sym.S[k].size() + 1;
    if (!join) sk0.push_back(static_cast<int32_t>(k));
    snof[k] = static_cast<int32_t>(sk0.size()) - 1;
  }
  const size_t ns = sk0.size();
  int64_t total = 0;
  for (size_t J = 0; J < ns; ++J) {
    const int32_t k0 = sk0[J], k1 = J + 1 < ns ? sk0[J + 1] - 1 : static_cast<int32_t>(nh) - 1;
    Super s{cstart[k0], cstart[k1 + 1] - cstart[k0], static_cast<int32_t>(F.rows.size()), 0, -1, total};
    for (int32_t c = s.c0; c < s.c0 + s.nc; ++c) F.rows.push_back(c);
    for (const int32_t j : sym.S[k1])
      for (int32_t c = cstart[j]; c < cstart[j + 1]; ++c) F.rows.push_back(c);
    s.m = static_cast<int32_t>(F.rows.size()) - s.r0;
    s.parent = sym.parent[k1] >= 0 ? snof[sym.parent[k1]] : -1;
    total += lsize(s.m, s.nc);
    F.sn.push_back(s);
  }
  F.kid_at.assign(ns + 1, 0);
  for (const Super& s : F.sn)
    if (s.parent >= 0) ++F.kid_at[s.parent + 1];
  for (size_t J = 0; J < ns; ++J) F.kid_at[J + 1] += F.kid_at[J];
  F.kid.assign(F.kid_at[ns], 0);
  {
    std::vector<int32_t> fill(F.kid_at.begin(), F.kid_at.end() - 1);
    for (size_t J = 0; J < ns; ++J)
      if (F.sn[J].parent >= 0) F.kid[fill[F.sn[J].parent]++] = static_cast<int32_t>(J);
  }
  F.store = dense_block(static_cast<size_t>(total));
  F.nstore = total;
  F.d.assign(F.n, 0.0);
  F.x.assign(F.n, 0.0);
  int32_t below = 1;
  for (const Super& s : F.sn) below = std::max(below, s.m - s.nc);
  F.t.assign(static_cast<size_t>(below), 0.0);
}

// Columns j (and j + 1 with kTwo) of a front of m rows, from row j on,
// less the products of its first nc columns (the supernode's, already
// divided by their pivots d): each column with its own sums, in the same
// order whether alone or in a pair.
template <bool kTwo>
void update_columns(double* front, size_t m, size_t nc, const double* d, size_t j) {
  double* cj = front + m * j;
  double* cn = kTwo ? cj + m : nullptr;
  size_t k = 0;
  for (; k + 3 < nc; k += 4) {
    const double* l0 = front + m * k;
    const double* l1 = l0 + m;
    const double* l2 = l1 + m;
    const double* l3 = l2 + m;
    const double t0 = l0[j] * d[k], t1 = l1[j] * d[k + 1], t2 = l2[j] * d[k + 2], t3 = l3[j] * d[k + 3];
    cj[j] -= (t0 * l0[j] + t1 * l1[j]) + (t2 * l2[j] + t3 * l3[j]);
    if constexpr (kTwo) {
      const double u0 = l0[j + 1] * d[k], u1 = l1[j + 1] * d[k + 1], u2 = l2[j + 1] * d[k + 2],
                   u3 = l3[j + 1] * d[k + 3];
      for (size_t i = j + 1; i < m; ++i) {
        const double a0 = l0[i], a1 = l1[i], a2 = l2[i], a3 = l3[i];
        cj[i] -= (t0 * a0 + t1 * a1) + (t2 * a2 + t3 * a3);
        cn[i] -= (u0 * a0 + u1 * a1) + (u2 * a2 + u3 * a3);
      }
    } else {
      for (size_t i = j + 1; i < m; ++i) cj[i] -= (t0 * l0[i] + t1 * l1[i]) + (t2 * l2[i] + t3 * l3[i]);
    }
  }
  for (; k < nc; ++k) {
    const double* lk = front + m * k;
    const double tk = lk[j] * d[k];
    if (tk != 0.0)
      for (size_t i = j; i < m; ++i) cj[i] -= tk * lk[i];
    if constexpr (kTwo) {
      const double uk = lk[j + 1] * d[k];
      if (uk != 0.0)
        for (size_t i = j + 1; i < m; ++i) cn[i] -= uk * lk[i];
    }
  }
}

// The numeric factor, supernode by supernode, children before parents.
// False, with ISTAT (out) := 39 naming the variable, on a zero or NaN
// pivot, or := 4 on a stop request.
bool field_numeric(Factor& F, const Field& M, int32_t& ISTAT) {
  const int32_t nd = M.nd;
  const int32_t* dof = M.dof;
  const size_t bs = M.bs;
  const size_t nh = M.gofh.size(), ns = M.sk0.size();
  const auto& nodeof = M.nodeof;
  const auto& astart = M.astart;
  const auto& anb = M.anb;
  const double* blk = M.blk.get();
  const auto& gofh = M.gofh;
  const auto& order = M.order;
  const auto& sk0 = M.sk0;
  std::vector<int32_t> posn(F.n, 0);
  std::vector<double> front, t;
  // The update matrix a supernode passes to its parent: its lower
  // triangle, column j (rows j..mu-1) at j mu - j (j - 1) / 2.
  std::vector<std::unique_ptr<double[]>> upd(ns);
  auto packed = [](size_t j, size_t mu) { return j * mu - j * (j - 1) / 2; };
  for (size_t J = 0; J < ns; ++J) {
    if (g_poll.stopped(ISTAT)) return false;
    const Super& s = F.sn[J];
    const size_t m = s.m, nc = s.nc;
    // Only the lower triangle of the front is used.
    if (front.size() < m * m) front.resize(m * m);
    for (size_t j = 0; j < m; ++j) std::fill(front.begin() + m * j + j, front.begin() + m * j + m, 0.0);
    if (t.size() < m) t.resize(m);
    const int32_t* rows = F.rows.data() + s.r0;
    for (size_t i = 0; i < m; ++i) posn[rows[i]] = static_cast<int32_t>(i);
    // The assembled entries of the supernode's own columns (lower part).
    const int32_t k0 = sk0[J], k1 = J + 1 < ns ? sk0[J + 1] - 1 : static_cast<int32_t>(nh) - 1;
    for (int32_t k = k0; k <= k1; ++k) {
      const int32_t g = gofh[order[k]];
      for (int64_t i = astart[g]; i < astart[g + 1]; ++i) {
        const int32_t b = anb[i];
        for (int32_t a = 0; a < nd; ++a) {
          const int32_t ca = F.fidx[vof(nodeof[g], dof[a])];
          if (ca < 0) continue;
          for (int32_t bb = 0; bb < nd; ++bb) {
            const int32_t cb = F.fidx[vof(nodeof[b], dof[bb])];
            if (cb < ca) continue;
            front[posn[cb] + m * posn[ca]] += blk[static_cast<size_t>(i) * bs + a * nd + bb];
          }
        }
      }
    }
    // The children's updates (their rows are all rows of this front).
    for (int32_t q = F.kid_at[J]; q < F.kid_at[J + 1]; ++q) {
      const Super& c = F.sn[F.kid[q]];
      const size_t mu = c.m - c.nc;
      const int32_t* cr = F.rows.data() + c.r0 + c.nc;
      for (size_t j = 0; j < mu; ++j) {
        double* col = front.data() + m * posn[cr[j]];
        const double* u = upd[F.kid[q]].get() + packed(j, mu) - j;
        for (size_t i = j; i < mu; ++i) col[posn[cr[i]]] += u[i];
      }
      upd[F.kid[q]].reset();
    }
    // The supernode's own columns, then the rest of the front by all of
    // them at once (each column of the update read once per four pivots).
    for (size_t k = 0; k < nc; ++k) {
      double* ck = front.data() + m * k;
      const double pivot = ck[k];
      if (!(pivot > 0.0 || pivot < 0.0)) {
        PLPIVE(F.var[s.c0 + k], pivot, ISTAT);
        return false;
      }
      F.d[s.c0 + k] = pivot;
      for (size_t i = k + 1; i < m; ++i) {
        t[i] = ck[i];
        ck[i] /= pivot;
      }
      for (size_t j = k + 1; j < nc; ++j) {
        const double tj = t[j];
        if (tj == 0.0) continue;
        double* cj = front.data() + m * j;
        for (size_t i = j; i < m; ++i) cj[i] -= tj * ck[i];
      }
    }
    // Two columns of the update at a time (the last alone where their
    // number is odd): every read of the supernode's columns serves both.
    size_t jn = nc;
    for (; jn + 1 < m; jn += 2) update_columns<true>(front.data(), m, nc, F.d.data() + s.c0, jn);
    if (jn < m) update_columns<false>(front.data(), m, nc, F.d.data() + s.c0, jn);
    for (size_t k = 0; k < nc; ++k)
      std::copy(front.begin() + static_cast<std::ptrdiff_t>(m * k + k),
                front.begin() + static_cast<std::ptrdiff_t>(m * k + m),
                F.store.get() + ldiag(s, static_cast<int64_t>(k)));
    const size_t mu = m - nc;
    if (mu > 0 && s.parent >= 0) {
      upd[J].reset(new double[packed(mu, mu)]);
      for (size_t j = 0; j < mu; ++j)
        std::copy(front.begin() + static_cast<std::ptrdiff_t>(m * (nc + j) + nc + j),
                  front.begin() + static_cast<std::ptrdiff_t>(m * (nc + j) + m),
                  upd[J].get() + packed(j, mu));
    }
  }
  return true;
}

void factor_field(Factor& F, const bool* use, int32_t& ISTAT) {
  Field M;
  for (int32_t d = 1; d <= NDOFN; ++d)
    if (use[d]) {
      M.fd[d] = M.nd;
      M.dof[M.nd++] = d;
    }
  M.bs = static_cast<size_t>(M.nd) * M.nd;
  field_restraints(F);
  field_assemble(use, M);
  field_prescribed(F, M);
  field_symbolic(F, M);
  if (!field_numeric(F, M, ISTAT)) return;
  F.ready = true;
}

// Columns k to k + 3 of supernode s from its first row below its own
// columns.
inline void below4(const Factor& F, const Super& s, int32_t k, const double*& a0, const double*& a1,
                   const double*& a2, const double*& a3) {
  a0 = lcol(F, s, k) + s.nc;
  a1 = lcol(F, s, k + 1) + s.nc;
  a2 = lcol(F, s, k + 2) + s.nc;
  a3 = lcol(F, s, k + 3) + s.nc;
}

// One right-hand side x (factor order) of L D L^T x = b, over the count
// supernodes of list (ascending; nullptr: all of them); t (work) holds
// the largest supernode's rows below its own columns. The Newton step
// solves one right-hand side many times per iteration, and the factor is
// far larger than the caches: each supernode's rows below its columns are
// gathered once into t, reduced there by all its columns (contiguous loops
// the compiler vectorises) and scattered back. The forward reduction takes
// the products of each x_i in the column order of the plain loops; the
// back-substitution sums each column's rows below its supernode first, in
// eight running sums across four columns (the chain of one running sum
// over a long column would bound its speed), then its own block.
void lsolve1(const Factor& F, double* x, double* t, const int32_t* list, size_t count) {
  auto super = [&F, list](size_t q) -> const Super& { return F.sn[list != nullptr ? list[q] : q]; };
  for (size_t q = 0; q < count; ++q) {
    const Super& s = super(q);
    const int32_t* rows = F.rows.data() + s.r0 + s.nc;
    double* xs = x + s.c0;
    const int32_t nc = s.nc, mu = s.m - s.nc;
    for (int32_t k = 0; k < nc; ++k) {
      const double* l = lcol(F, s, k);
      const double xk = xs[k];
      for (int32_t i = k + 1; i < nc; ++i) xs[i] -= l[i] * xk;
    }
    if (mu == 0) continue;
    for (int32_t j = 0; j < mu; ++j) t[j] = x[rows[j]];
    int32_t k = 0;
    for (; k + 3 < nc; k += 4) {
      const double *a0, *a1, *a2, *a3;
      below4(F, s, k, a0, a1, a2, a3);
      const double x0 = xs[k], x1 = xs[k + 1], x2 = xs[k + 2], x3 = xs[k + 3];
      for (int32_t j = 0; j < mu; ++j) {
        double v = t[j];
        v -= a0[j] * x0;
        v -= a1[j] * x1;
        v -= a2[j] * x2;
        v -= a3[j] * x3;
        t[j] = v;
      }
    }
    for (; k < nc; ++k) {
      const double* a0 = lcol(F, s, k) + nc;
      const double x0 = xs[k];
      for (int32_t j = 0; j < mu; ++j) t[j] -= a0[j] * x0;
    }
    for (int32_t j = 0; j < mu; ++j) x[rows[j]] = t[j];
  }
  for (size_t q = 0; q < count; ++q) {
    const Super& s = super(q);
    for (int32_t c = s.c0; c < s.c0 + s.nc; ++c) x[c] /= F.d[c];
  }
  for (size_t q = count; q-- > 0;) {
    const Super& s = super(q);
    const int32_t* rows = F.rows.data() + s.r0 + s.nc;
    double* xs = x + s.c0;
    const int32_t nc = s.nc, mu = s.m - s.nc;
    if (mu > 0) {
      for (int32_t j = 0; j < mu; ++j) t[j] = x[rows[j]];
      int32_t k = 0;
      for (; k + 3 < nc; k += 4) {
        const double *a0, *a1, *a2, *a3;
        below4(F, s, k, a0, a1, a2, a3);
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, r0 = 0.0, r1 = 0.0, r2 = 0.0, r3 = 0.0;
        int32_t j = 0;
        for (; j + 1 < mu; j += 2) {
          s0 += a0[j] * t[j];
          s1 += a1[j] * t[j];
          s2 += a2[j] * t[j];
          s3 += a3[j] * t[j];
          r0 += a0[j + 1] * t[j + 1];
          r1 += a1[j + 1] * t[j + 1];
          r2 += a2[j + 1] * t[j + 1];
          r3 += a3[j + 1] * t[j + 1];
        }
        if (j < mu) {
          s0 += a0[j] * t[j];
          s1 += a1[j] * t[j];
          s2 += a2[j] * t[j];
          s3 += a3[j] * t[j];
        }
        xs[k] -= s0 + r0;
        xs[k + 1] -= s1 + r1;
        xs[k + 2] -= s2 + r2;
        xs[k + 3] -= s3 + r3;
      }
      for (; k < nc; ++k) {
        const double* a0 = lcol(F, s, k) + nc;
        double s0 = 0.0, r0 = 0.0;
        int32_t j = 0;
        for (; j + 1 < mu; j += 2) {
          s0 += a0[j] * t[j];
          r0 += a0[j + 1] * t[j + 1];
        }
        if (j < mu) s0 += a0[j] * t[j];
        xs[k] -= s0 + r0;
      }
    }
    for (int32_t k = nc - 1; k >= 0; --k) {
      const double* l = lcol(F, s, k);
      double v = xs[k];
      for (int32_t i = k + 1; i < nc; ++i) v -= l[i] * xs[i];
      xs[k] = v;
    }
  }
}

void solve_field(Factor& F, const double* B, double* U, double* REACT, bool FIXED) {
  std::vector<double>& x = F.x;
  for (int32_t c = 0; c < F.n; ++c) x[c] = B[F.var[c] - 1];
  // The prescribed values, moved to the other equations' right-hand sides.
  if (FIXED)
    for (size_t k = 0; k < F.pvar.size(); ++k) {
      const double u = F.fixed[F.pvar[k]];
      if (u == 0.0) continue;
      for (int64_t i = F.pstart[k]; i < F.pstart[k + 1]; ++i) {
        const int32_t c = F.fidx[F.pcol[i]];
        if (c >= 0) x[c] -= F.pval[i] * u;
      }
    }
  lsolve1(F, x.data(), F.t.data(), nullptr, F.sn.size());
  for (const int32_t v : F.own) U[v - 1] = F.code[v] == 1 ? (FIXED ? F.fixed[v] : 0.0) : x[F.fidx[v]];
  if (REACT == nullptr) return;
  for (const int32_t v : F.own)
    if (F.code[v] != 1) REACT[v - 1] = F.code[v] == 2 ? F.fixed[v] * U[v - 1] : F.fixed[v];
  // A prescribed variable's reaction: its row of K times the solution,
  // less its load.
  for (size_t k = 0; k < F.pvar.size(); ++k) {
    double r = -B[F.pvar[k] - 1];
    for (int64_t i = F.pstart[k]; i < F.pstart[k + 1]; ++i) r += F.pval[i] * U[F.pcol[i] - 1];
    REACT[F.pvar[k] - 1] = r;
  }
}

// The supernodes above the variables of NODES, and those variables.
void mark_field(Factor& F, const std::vector<int32_t>& nodes) {
  const size_t ns = F.sn.size();
  std::vector<int32_t> snof(static_cast<size_t>(F.n), 0);
  for (size_t J = 0; J < ns; ++J)
    for (int32_t c = F.sn[J].c0; c < F.sn[J].c0 + F.sn[J].nc; ++c) snof[c] = static_cast<int32_t>(J);
  std::vector<char> owned(F.code.size(), 0), on(ns, 0);
  for (const int32_t v : F.own) owned[v] = 1;
  F.subv.clear();
  for (const int32_t n : nodes) {
    if (n < 1 || n > NPOIN) continue;
    for (int32_t d = 1; d <= NDOFN; ++d) {
      const int32_t v = vof(n, d);
      if (!owned[v]) continue;
      owned[v] = 0;  // once
      F.subv.push_back(v);
      if (F.fidx[v] < 0) continue;
      for (int32_t J = snof[F.fidx[v]]; J >= 0 && !on[J]; J = F.sn[J].parent) on[J] = 1;
    }
  }
  F.sub.clear();
  for (size_t J = 0; J < ns; ++J)
    if (on[J]) F.sub.push_back(static_cast<int32_t>(J));
  F.marked = true;
}

// U at the marked variables for B zero beyond them (prescribed values 0):
// the forward reduction of such a B reaches only the supernodes above
// them, and the back-substitution needs no others to give them.
void solve_marked(Factor& F, const double* B, double* U) {
  std::vector<double>& x = F.x;
  for (const int32_t J : F.sub)
    for (int32_t c = F.sn[J].c0; c < F.sn[J].c0 + F.sn[J].nc; ++c) x[c] = B[F.var[c] - 1];
  lsolve1(F, x.data(), F.t.data(), F.sub.data(), F.sub.size());
  for (const int32_t v : F.subv) U[v - 1] = F.code[v] == 1 ? 0.0 : x[F.fidx[v]];
}

}  // namespace

int64_t PLFKEPT = 0;

void PLFSOL(const double* B, double* U, double* REACT, bool FIXED) {
  for (int32_t k = 0; k < g_nfield; ++k)
    if (g_f[k].ready) solve_field(g_f[k], B, U, REACT, FIXED);
}

void PLFSUB(const std::vector<int32_t>& NODES) {
  for (int32_t k = 0; k < g_nfield; ++k)
    if (g_f[k].ready) mark_field(g_f[k], NODES);
}

void PLFSLS(const double* B, double* U) {
  for (int32_t k = 0; k < g_nfield; ++k) {
    if (!g_f[k].ready) continue;
    if (g_f[k].marked) {
      solve_marked(g_f[k], B, U);
    } else {
      solve_field(g_f[k], B, U, nullptr, false);
    }
  }
}

int32_t FRSLOT(const std::vector<int32_t>& slot, int32_t w, int32_t nf, int32_t v, bool& entered) {
  entered = false;
  for (int32_t j = 1; j <= w; ++j)
    if (slot[static_cast<size_t>(j)] == v) return j;
  for (int32_t j = 1; j <= nf; ++j)
    if (slot[static_cast<size_t>(j)] == 0) {
      entered = true;
      return j;
    }
  return 0;
}

void PLPIVE(int32_t v, double pivot, int32_t& ISTAT) {
  fio::write_fmt(kUnitPlateListing,
                 "(1X,3X,'NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ',I6,' OF VALUE ',E17.6)",
                 {v, pivot});
  plate_error(ISTAT, "ZERO PIVOT IN THE PLATE EQUATIONS AT VARIABLE " + std::to_string(v) + " (NODE " +
                         std::to_string((v - 1) / NDOFN + 1) + ", DEGREE OF FREEDOM " +
                         std::to_string((v - 1) % NDOFN + 1) + ")");
}

}  // namespace torva
