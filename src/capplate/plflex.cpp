// Flexibility of the plate at the pile heads: B K^-1 B^T formed from the
// kept factor by forward reductions alone, each supernode carrying only the
// columns of B met in its subtree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "base/test_seam.h"
#include "capplate/capplate.h"
#include "capplate/plate_state.h"
#include "capplate/plfactor.h"

namespace torva {
namespace {

using plfactor::Factor;
using plfactor::Super;
using plfactor::lcol;
using plfactor::g_f;
using plfactor::g_nfield;

// Adds V^T K0^-1 V of the field's freedoms to the sum of the fields
// before it, which G (N x N, column c at N c) holds below its diagonal
// and DG (N) on it; V given by variable: variable v's entries are
// V(col[i]) = val[i] for i from start[v - 1] to start[v] - 1. The
// field's own sum is formed on and above G's diagonal (zero on entry, zero
// again on return), so that G is the only full-size store: each entry is
// still the sum of the fields' own sums in field order. With
// K0 = L D L^T, V^T K0^-1 V = Y^T D^-1 Y for Y = L^-1 V: the forward
// reduction alone. A column of V is nonzero in Y only in the supernodes
// above its entries, so each supernode carries only the columns met in its
// subtree (its active columns), reduced in its own front and passed up to
// its parent as the multifrontal factor passed its updates.
void gram_field(Factor& F, const int64_t* start, const int32_t* col, const double* val, int32_t N,
                double* G, double* DG) {
  const size_t n = static_cast<size_t>(N), ns = F.sn.size();
  std::vector<std::vector<int32_t>> act(ns);
  std::vector<std::vector<double>> upd(ns);
  std::vector<int32_t> posn(F.n, 0), cpos(n, -1), mark(n, -1);
  std::vector<double> w, wd;
  double* Gp = G;  // the field's sum: entry (q, p), q <= p, at n p + q
  for (size_t J = 0; J < ns; ++J) {
    const Super& s = F.sn[J];
    const size_t m = s.m, nc = s.nc;
    const int32_t* rows = F.rows.data() + s.r0;
    std::vector<int32_t>& a = act[J];
    for (int32_t q = F.kid_at[J]; q < F.kid_at[J + 1]; ++q)
      for (const int32_t c : act[F.kid[q]])
        if (mark[c] != static_cast<int32_t>(J)) {
          mark[c] = static_cast<int32_t>(J);
          a.push_back(c);
        }
    for (size_t k = 0; k < nc; ++k) {
      const int32_t v = F.var[s.c0 + k];
      for (int64_t i = start[v - 1]; i < start[v]; ++i)
        if (mark[col[i]] != static_cast<int32_t>(J)) {
          mark[col[i]] = static_cast<int32_t>(J);
          a.push_back(col[i]);
        }
    }
    if (a.empty()) continue;
    std::sort(a.begin(), a.end());
    const size_t na = a.size();
    for (size_t c = 0; c < na; ++c) cpos[a[c]] = static_cast<int32_t>(c);
    for (size_t i = 0; i < m; ++i) posn[rows[i]] = static_cast<int32_t>(i);
    w.assign(m * na, 0.0);  // row i of the front at w[na i]
    for (size_t k = 0; k < nc; ++k) {
      const int32_t v = F.var[s.c0 + k];
      for (int64_t i = start[v - 1]; i < start[v]; ++i) w[na * k + cpos[col[i]]] += val[i];
    }
    for (int32_t q = F.kid_at[J]; q < F.kid_at[J + 1]; ++q) {
      const int32_t K = F.kid[q];
      const Super& c = F.sn[K];
      const size_t mu = c.m - c.nc, nk = act[K].size();
      const int32_t* cr = F.rows.data() + c.r0 + c.nc;
      for (size_t i = 0; i < mu && nk > 0; ++i) {
        double* wi = w.data() + na * posn[cr[i]];
        const double* ui = upd[K].data() + nk * i;
        for (size_t t = 0; t < nk; ++t) wi[cpos[act[K][t]]] += ui[t];
      }
      std::vector<double>().swap(upd[K]);
      std::vector<int32_t>().swap(act[K]);
    }
    wd.assign(na, 0.0);
    for (size_t k = 0; k < nc; ++k) {
      const double* l = lcol(F, s, static_cast<int64_t>(k));
      const double* wk = w.data() + na * k;
      for (size_t i = k + 1; i < m; ++i) {
        const double li = l[i];
        if (li == 0.0) continue;
        double* wi = w.data() + na * i;
        for (size_t t = 0; t < na; ++t) wi[t] -= li * wk[t];
      }
      const double dk = F.d[s.c0 + k];
      for (size_t t = 0; t < na; ++t) wd[t] = wk[t] / dk;
      for (size_t p = 0; p < na; ++p) {
        const double wp = wk[p];
        if (wp == 0.0) continue;
        double* gp = Gp + n * a[p];
        for (size_t q = 0; q <= p; ++q) gp[a[q]] += wp * wd[q];
      }
    }
    const size_t mu = m - nc;
    if (s.parent >= 0 && mu > 0)
      upd[J].assign(w.begin() + static_cast<std::ptrdiff_t>(na * nc), w.end());
  }
  // The field's sum onto the sums below the diagonal, by blocks of
  // columns (the one is the other's transpose), its own entries cleared.
  constexpr size_t kB = 64;
  for (size_t p0 = 0; p0 < n; p0 += kB)
    for (size_t q0 = 0; q0 <= p0; q0 += kB)
      for (size_t p = p0; p < std::min(n, p0 + kB); ++p)
        for (size_t q = q0; q < std::min(p + 1, q0 + kB); ++q) {
          double& g = Gp[n * p + q];
          if (q == p) DG[p] += g;
          else G[p + n * q] += g;
          g = 0.0;
        }
}

}  // namespace

bool PLFFLX(const std::vector<PlateRows>& ROWS, size_t NZ, std::vector<double>& G) try {
  if (seam_fires(&TestSeam::plate_flex_fail)) throw std::bad_alloc();
  G.assign(NZ * NZ, 0.0);
  std::vector<double> dg(NZ, 0.0);
  // B^T by variable: row r of a group reads variable v with its
  // coefficient; column at + r of B^T holds it.
  const size_t nvar = static_cast<size_t>(NDOFN) * static_cast<size_t>(std::max(NPOIN, 0));
  std::vector<int64_t> start(nvar + 1, 0);
  for (const PlateRows& R : ROWS)
    for (const int32_t v : R.v)
      if (v >= 1 && static_cast<size_t>(v) <= nvar) start[static_cast<size_t>(v)] += 6;
  for (size_t v = 1; v <= nvar; ++v) start[v] += start[v - 1];
  std::vector<int64_t> fill(start.begin(), start.end() - 1);
  std::vector<int32_t> col(static_cast<size_t>(start[nvar]));
  std::vector<double> val(col.size());
  for (const PlateRows& R : ROWS)
    for (size_t k = 0; k < R.v.size(); ++k) {
      const int32_t v = R.v[k];
      if (v < 1 || static_cast<size_t>(v) > nvar) continue;
      for (size_t r = 0; r < 6; ++r) {
        const int64_t i = fill[static_cast<size_t>(v) - 1]++;
        col[static_cast<size_t>(i)] = static_cast<int32_t>(R.at + r);
        val[static_cast<size_t>(i)] = R.c[6 * k + r];
      }
    }
  for (int32_t k = 0; k < g_nfield; ++k)
    if (g_f[k].ready && NZ > 0)
      gram_field(g_f[k], start.data(), col.data(), val.data(), static_cast<int32_t>(NZ), G.data(), dg.data());
  // G is symmetric: its sums below the diagonal mirrored above it.
  for (size_t p = 0; p < NZ; ++p) {
    for (size_t q = 0; q < p; ++q) G[q + NZ * p] = G[p + NZ * q];
    G[p + NZ * p] = dg[p];
  }
  return true;
} catch (const std::bad_alloc&) {
  // G is optional: the products go by solves instead.
  std::vector<double>().swap(G);
  return false;
}

}  // namespace torva
