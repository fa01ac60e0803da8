// Elimination order of the plate's node graph and the column structure it
// gives the factor: a nested dissection by coordinate cuts, and the
// symbolic factorisation that counts (and, for the factor, lays out) the
// values of L.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "capplate/plorder.h"

namespace torva {

NodeSymbolic node_symbolic(const std::vector<int64_t>& start, const std::vector<int32_t>& adj,
                           const std::vector<int32_t>& order) {
  const size_t m = order.size();
  std::vector<int32_t> inv(m), mark(m, -1);
  for (size_t k = 0; k < m; ++k) inv[order[k]] = static_cast<int32_t>(k);
  NodeSymbolic s;
  s.S.resize(m);
  s.parent.assign(m, -1);
  s.nkids.assign(m, 0);
  std::vector<std::vector<int32_t>> kids(m);
  for (size_t k = 0; k < m; ++k) {
    const int32_t kk = static_cast<int32_t>(k);
    std::vector<int32_t>& l = s.S[k];
    mark[k] = kk;
    const int32_t u = order[k];
    for (int64_t i = start[u]; i < start[u + 1]; ++i) {
      const int32_t j = inv[adj[i]];
      if (j > kk && mark[j] != kk) {
        mark[j] = kk;
        l.push_back(j);
      }
    }
    // A child's structure passes to its parent (the fill of eliminating it).
    for (const int32_t c : kids[k]) {
      for (const int32_t j : s.S[c])
        if (j != kk && mark[j] != kk) {
          mark[j] = kk;
          l.push_back(j);
        }
    }
    std::sort(l.begin(), l.end());
    if (!l.empty()) {
      s.parent[k] = l[0];
      kids[l[0]].push_back(kk);
      ++s.nkids[l[0]];
    }
  }
  return s;
}

std::vector<int32_t> PLNDIS(const std::vector<double>& X, const std::vector<double>& Y,
                            const std::vector<int64_t>& START, const std::vector<int32_t>& ADJ,
                            int32_t LEAF) {
  const size_t m = X.size();
  std::vector<int32_t> order;
  order.reserve(m);
  std::vector<int32_t> stamp(m, -1);
  std::vector<double> tops_of[2] = {std::vector<double>(m), std::vector<double>(m)};
  int32_t next = 0;
  auto by_xy = [&](int32_t a, int32_t b) {
    if (X[a] != X[b]) return X[a] < X[b];
    if (Y[a] != Y[b]) return Y[a] < Y[b];
    return a < b;
  };
  // Explicit stack: a set is split into (low side, high side, separator),
  // pushed so that the low side is ordered first and the separator last.
  struct Task {
    std::vector<int32_t> set;
    bool done;  // a separator (or leaf) to append as it stands
  };
  std::vector<Task> stack;
  std::vector<int32_t> all(m);
  for (size_t i = 0; i < m; ++i) all[i] = static_cast<int32_t>(i);
  stack.push_back({std::move(all), false});
  while (!stack.empty()) {
    Task t = std::move(stack.back());
    stack.pop_back();
    std::vector<int32_t>& set = t.set;
    const size_t n = set.size();
    if (t.done || n <= static_cast<size_t>(std::max(LEAF, 1))) {
      std::sort(set.begin(), set.end(), by_xy);
      order.insert(order.end(), set.begin(), set.end());
      continue;
    }
    double lo[2] = {X[set[0]], Y[set[0]]}, hi[2] = {lo[0], lo[1]};
    for (const int32_t u : set) {
      lo[0] = std::min(lo[0], X[u]);
      hi[0] = std::max(hi[0], X[u]);
      lo[1] = std::min(lo[1], Y[u]);
      hi[1] = std::max(hi[1], Y[u]);
    }
    // Both directions are tried and the cut with the smaller separator is
    // taken: on a mesh far longer in nodes than in extent (a strip of
    // elements across a square cap) the longer extent is the wide side of
    // the graph, and a cut across it would keep a separator the length of
    // the strip. Equal separators: the more even cut, then the longer
    // extent.
    const int first = hi[1] - lo[1] > hi[0] - lo[0] ? 1 : 0;
    const int32_t s = next++;
    for (const int32_t u : set) stamp[u] = s;
    struct Cut {
      bool found = false;
      size_t sep = 0, imb = 0;
      double c = 0.0;
    } take[2];
    for (int a = 0; a < 2; ++a) {
      const int axis = a == 0 ? first : 1 - first;
      const std::vector<double>& C = axis == 0 ? X : Y;
      const std::vector<double>& O = axis == 0 ? Y : X;
      std::vector<double>& top = tops_of[axis];
      std::sort(set.begin(), set.end(), [&](int32_t p, int32_t q) {
        if (C[p] != C[q]) return C[p] < C[q];
        if (O[p] != O[q]) return O[p] < O[q];
        return p < q;
      });
      if (!(C[set.front()] < C[set.back()])) continue;
      // top[u]: the highest coordinate of u and its neighbours in the set;
      // u lies in the separator of a cut at c when C[u] <= c < top[u].
      std::vector<double> tops(n);
      for (size_t i = 0; i < n; ++i) {
        const int32_t u = set[i];
        double h = C[u];
        for (int64_t k = START[u]; k < START[u + 1]; ++k)
          if (stamp[ADJ[k]] == s) h = std::max(h, C[ADJ[k]]);
        top[u] = h;
        tops[i] = h;
      }
      std::sort(tops.begin(), tops.end());
      // Candidate cuts: each distinct coordinate in the middle half (any
      // below the highest if the middle half has none).
      size_t best = n, bsep = n + 1, bimb = n + 1;
      for (int pass = 0; pass < 2 && best == n; ++pass) {
        const size_t i0 = pass == 0 ? n / 4 : 0, i1 = pass == 0 ? (3 * n) / 4 : n - 1;
        size_t ht = 0;  // tops at or below the cut
        for (size_t i = i0; i <= i1 && i < n; ++i) {
          const double c = C[set[i]];
          if (i + 1 < n && C[set[i + 1]] == c) continue;  // not the last of its value
          if (!(c < C[set.back()])) break;
          while (ht < n && tops[ht] <= c) ++ht;
          const size_t nleft = i + 1, sep = nleft - ht, right = n - nleft, rest = nleft - sep;
          const size_t imb = rest > right ? rest - right : right - rest;
          if (sep < bsep || (sep == bsep && imb < bimb)) {
            best = i;
            bsep = sep;
            bimb = imb;
          }
        }
      }
      if (best != n) take[axis] = Cut{true, bsep, bimb, C[set[best]]};
    }
    int axis = -1;
    for (const int a : {first, 1 - first}) {
      const Cut& ta = take[a];
      if (ta.found && (axis < 0 || ta.sep < take[axis].sep || (ta.sep == take[axis].sep && ta.imb < take[axis].imb)))
        axis = a;
    }
    const bool cut = axis >= 0;
    if (cut) {
      const std::vector<double>& C = axis == 0 ? X : Y;
      const std::vector<double>& top = tops_of[axis];
      const double c = take[axis].c;
      Task low{{}, false}, high{{}, false}, sep{{}, true};
      for (const int32_t u : set) {
        if (C[u] > c) high.set.push_back(u);
        else if (top[u] > c) sep.set.push_back(u);
        else low.set.push_back(u);
      }
      stack.push_back(std::move(sep));
      stack.push_back(std::move(high));
      stack.push_back(std::move(low));
    }
    if (!cut) {
      std::sort(set.begin(), set.end(), by_xy);
      order.insert(order.end(), set.begin(), set.end());
    }
  }
  return order;
}

int64_t PLFILL(const std::vector<int64_t>& START, const std::vector<int32_t>& ADJ,
               const std::vector<int32_t>& ORDER, int32_t NV) {
  const NodeSymbolic s = node_symbolic(START, ADJ, ORDER);
  const int64_t nv = NV;
  int64_t fill = 0;
  for (const std::vector<int32_t>& l : s.S) fill += nv * (nv + 1) / 2 + nv * nv * static_cast<int64_t>(l.size());
  return fill;
}

}  // namespace torva
