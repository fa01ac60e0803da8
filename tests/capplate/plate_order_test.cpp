// Elimination order of the kept plate factor: the nested dissection of a
// mesh worked by hand, and the fill of its symbolic factorisation against
// an elimination carried out on a boolean matrix and against the growth
// nested dissection has on a square grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "capplate/plorder.h"

namespace torva {
namespace {

// Node graph of an nx x ny mesh of unit 8-node elements: the corners and
// mid-sides at half-unit coordinates; two nodes are neighbours when they
// share an element (the nodes of an element are those in its closed box).
struct Graph {
  std::vector<double> x, y;
  std::vector<int64_t> start;
  std::vector<int32_t> adj;
};

Graph mesh_graph(int32_t nx, int32_t ny) {
  Graph g;
  for (int32_t i = 0; i <= 2 * nx; ++i)
    for (int32_t j = 0; j <= 2 * ny; ++j)
      if (i % 2 == 0 || j % 2 == 0) {  // no node at an element's centre
        g.x.push_back(0.5 * i);
        g.y.push_back(0.5 * j);
      }
  const size_t n = g.x.size();
  std::vector<std::vector<int32_t>> nb(n);
  for (int32_t ex = 0; ex < nx; ++ex)
    for (int32_t ey = 0; ey < ny; ++ey) {
      std::vector<int32_t> el;
      for (size_t k = 0; k < n; ++k)
        if (g.x[k] >= ex && g.x[k] <= ex + 1 && g.y[k] >= ey && g.y[k] <= ey + 1)
          el.push_back(static_cast<int32_t>(k));
      EXPECT_EQ(el.size(), 8u);
      for (const int32_t a : el)
        for (const int32_t b : el)
          if (a != b) nb[a].push_back(b);
    }
  g.start.assign(n + 1, 0);
  for (size_t k = 0; k < n; ++k) {
    std::sort(nb[k].begin(), nb[k].end());
    nb[k].erase(std::unique(nb[k].begin(), nb[k].end()), nb[k].end());
    g.adj.insert(g.adj.end(), nb[k].begin(), nb[k].end());
    g.start[k + 1] = static_cast<int64_t>(g.adj.size());
  }
  return g;
}

// A 2 x 2 mesh cut with at most 6 nodes a leaf. First across x (the
// extents are equal): the cut at x = 1 leaves the 5 nodes of that line as
// separator, against 8 for x = 0.5 or 1.5. Each side (8 nodes, longer in
// y) is cut at y = 1: a separator of its 2 nodes on that line, and two
// leaves of 3. Leaves and separators are taken by (x, y).
TEST(PlateOrder, NestedDissectionOfATwoByTwoMesh) {
  const Graph g = mesh_graph(2, 2);
  ASSERT_EQ(g.x.size(), 21u);
  const std::vector<int32_t> order = PLNDIS(g.x, g.y, g.start, g.adj, 6);
  const std::vector<std::pair<double, double>> want = {
      {0, 0},   {0, 0.5}, {0.5, 0}, {0, 1.5}, {0, 2},   {0.5, 2}, {0, 1},   {0.5, 1},  // x < 1
      {1.5, 0}, {2, 0},   {2, 0.5}, {1.5, 2}, {2, 1.5}, {2, 2},   {1.5, 1}, {2, 1},    // x > 1
      {1, 0},   {1, 0.5}, {1, 1},   {1, 1.5}, {1, 2}};                                 // x = 1
  ASSERT_EQ(order.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(g.x[order[k]], want[k].first) << "position " << k;
    EXPECT_EQ(g.y[order[k]], want[k].second) << "position " << k;
  }
  // A set no larger than a leaf is taken whole, by (x, y).
  const std::vector<int32_t> whole = PLNDIS(g.x, g.y, g.start, g.adj, 21);
  for (size_t k = 1; k < whole.size(); ++k)
    EXPECT_TRUE(std::make_pair(g.x[whole[k - 1]], g.y[whole[k - 1]]) <
                std::make_pair(g.x[whole[k]], g.y[whole[k]]));
}

// Fill of the symbolic factorisation against the elimination itself on a
// boolean matrix (eliminating a node joins all its later neighbours), for
// the dissection's order and for the plain order of the nodes, one and
// three variables per node.
TEST(PlateOrder, FillAgainstABooleanElimination) {
  for (const auto& [nx, ny] : {std::pair{3, 2}, std::pair{4, 4}, std::pair{5, 3}}) {
    const Graph g = mesh_graph(nx, ny);
    const size_t n = g.x.size();
    std::vector<int32_t> plain(n);
    for (size_t k = 0; k < n; ++k) plain[k] = static_cast<int32_t>(k);
    for (const std::vector<int32_t>& order : {PLNDIS(g.x, g.y, g.start, g.adj, 4), plain}) {
      std::vector<int32_t> pos(n);
      for (size_t k = 0; k < n; ++k) pos[order[k]] = static_cast<int32_t>(k);
      std::vector<std::vector<char>> a(n, std::vector<char>(n, 0));
      for (size_t u = 0; u < n; ++u)
        for (int64_t i = g.start[u]; i < g.start[u + 1]; ++i) a[pos[u]][pos[g.adj[i]]] = 1;
      int64_t below = 0;  // entries of L below the diagonal, in nodes
      for (size_t k = 0; k < n; ++k) {
        std::vector<size_t> later;
        for (size_t j = k + 1; j < n; ++j)
          if (a[k][j]) later.push_back(j);
        below += static_cast<int64_t>(later.size());
        for (const size_t i : later)
          for (const size_t j : later) a[i][j] = a[i][j] || i != j;
      }
      for (const int32_t nv : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << nx << "x" << ny << " nv " << nv);
        EXPECT_EQ(PLFILL(g.start, g.adj, order, nv),
                  static_cast<int64_t>(n) * nv * (nv + 1) / 2 + below * nv * nv);
      }
    }
  }
}

// On a k x k mesh nested dissection keeps about c N log N values (N nodes),
// an order along the mesh (a band one row wide) N^1.5. From 16 x 16 to
// 32 x 32 the fill grows as N^p: p = 1 + 1 / ln N = 1.13 for N log N alone,
// a little more with the lower-order terms of the leaves and separators;
// p = 1.5 for the band.
TEST(PlateOrder, FillOfASquareMeshGrowsAsNLogN) {
  std::vector<double> nd, band, nodes;
  for (const int32_t k : {16, 32}) {
    const Graph g = mesh_graph(k, k);
    std::vector<int32_t> plain(g.x.size());
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<int32_t>(i);
    nd.push_back(static_cast<double>(PLFILL(g.start, g.adj, PLNDIS(g.x, g.y, g.start, g.adj, 24), 1)));
    band.push_back(static_cast<double>(PLFILL(g.start, g.adj, plain, 1)));
    nodes.push_back(static_cast<double>(g.x.size()));
  }
  const double grow = std::log(nodes[1] / nodes[0]);
  const double p_nd = std::log(nd[1] / nd[0]) / grow, p_band = std::log(band[1] / band[0]) / grow;
  EXPECT_GT(p_band, 1.45);
  EXPECT_GT(p_nd, 1.0);
  EXPECT_LT(p_nd, 1.25);
  EXPECT_LT(nd[1], 0.5 * band[1]);
}

// A strip of elements across a square plate (nx x 1 elements, each 1/nx
// wide and 1 long, so that the plate's extents are equal and its cuts
// across y are the strip's length): the order follows the mesh's narrow
// direction, so the fill stays within a small multiple of the band along
// the strip (a front three nodes wide, the least a strip can keep) and
// below that of a square mesh of about the same number of elements. The
// same holds for the strip turned along y.
TEST(PlateOrder, StripAcrossASquarePlateKeepsTheFillOfItsBand) {
  const int32_t nx = 400;
  const Graph square = mesh_graph(20, 20);
  const double fill_square =
      static_cast<double>(PLFILL(square.start, square.adj, PLNDIS(square.x, square.y, square.start, square.adj, 24), 6));
  for (const bool along_y : {false, true}) {
    SCOPED_TRACE(along_y ? "strip along y" : "strip along x");
    Graph g = mesh_graph(nx, 1);
    for (double& x : g.x) x /= nx;
    if (along_y) std::swap(g.x, g.y);
    const size_t n = g.x.size();
    // The band: the nodes along the strip, across it second.
    const std::vector<double>& along = along_y ? g.y : g.x;
    const std::vector<double>& across = along_y ? g.x : g.y;
    std::vector<int32_t> band(n);
    for (size_t k = 0; k < n; ++k) band[k] = static_cast<int32_t>(k);
    std::sort(band.begin(), band.end(), [&](int32_t a, int32_t b) {
      return along[a] != along[b] ? along[a] < along[b] : across[a] < across[b];
    });
    const double fill_band = static_cast<double>(PLFILL(g.start, g.adj, band, 6));
    const double fill = static_cast<double>(PLFILL(g.start, g.adj, PLNDIS(g.x, g.y, g.start, g.adj, 24), 6));
    EXPECT_LT(fill, 2.0 * fill_band);
    EXPECT_LT(fill, fill_square);
  }
}

}  // namespace
}  // namespace torva
