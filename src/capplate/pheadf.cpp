// The plate's final state at the pile heads and for the cap: the head
// displacements of the results pass, and the rigid-body motion that best
// fits the plate, reported as the cap's displacement.
#include <algorithm>
#include <cmath>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "run/tables.h"

namespace torva {

std::vector<double> PHDISP;
std::vector<double> PHLAST;

void PHEADF(const Array<double, 1>&, const Array<int32_t, 1>& PE, const Array<int32_t, 2>&,
            const Array<double, 2>&) {
  PHDISP.assign(6 * static_cast<size_t>(std::max(NPILES, 0)), 0.0);
  if (IPCOUP <= 0 || NCTSTI <= 0) return;
  fio::write_free(kUnitPlateTrace, {"ITER = ", ITER});
  // Point i stands for pile i; the model reader refuses a head in no
  // element and more heads than piles.
  for (int32_t i = 1; i <= NCTSTI && i <= NPILES; ++i) {
    if (PE(i) <= 0 || PHLAST.size() < 6 * static_cast<size_t>(i)) continue;
    const double* dp = &PHLAST[6 * static_cast<size_t>(i - 1)];
    fio::write_free(kUnitPlateTrace, {i});
    fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DD2  ", dp[0], dp[1], dp[2], dp[3], dp[4], dp[5]});
    for (int32_t d = 0; d < 6; ++d) PHDISP[6 * static_cast<size_t>(i - 1) + d] = dp[d];
  }
}

namespace {

// Tributary area of every node: each element's area shared in proportion
// to the integral of N_k^2 (positive for every node, unlike the
// consistent shares of the eight-node element). False when an element's
// Jacobian fails.
bool tributary_areas(std::vector<double>& area) {
  area.assign(static_cast<size_t>(NPOIN) + 1, 0.0);
  int32_t st = 0;
  for (int32_t e = 1; e <= NELEM; ++e) {
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t i = 1; i <= 2; ++i) ELXY(i, k) = XYNOD(i, ELNOD(k, e));
    double n2[10] = {}, ae = 0.0, sum = 0.0;
    int32_t g = 0;
    for (int32_t i = 1; i <= NGAUS; ++i)
      for (int32_t j = 1; j <= NGAUS; ++j) {
        ++g;
        SHAPEQ(GPPOS(1, i), GPPOS(1, j), NNODE);
        double det = 0.0;
        if (!JACOB2(e, det, g, st)) return false;
        const double da = det * GPWGT(1, i) * GPWGT(1, j);
        ae += da;
        for (int32_t k = 1; k <= NNODE; ++k) n2[k] += SHPVAL(1, k) * SHPVAL(1, k) * da;
      }
    for (int32_t k = 1; k <= NNODE; ++k) sum += n2[k];
    for (int32_t k = 1; k <= NNODE && sum > 0.0; ++k) area[ELNOD(k, e)] += ae * n2[k] / sum;
  }
  return true;
}

// The best fit's normal matrix M = sum over the nodes of a Psi^T Psi, a
// the node's tributary area and Psi (3 x 6) the translation at r =
// (0, Y, Z) of the rigid motion (t, theta): t - r x theta (group axes; the
// plate lies at X = 0).
void rigid_motion_at(int32_t n, double psi[3][6]) {
  const double Y = XYNOD(2, n), Z = XYNOD(1, n);
  const double m[3][6] = {{1, 0, 0, 0, Z, -Y}, {0, 1, 0, -Z, 0, 0}, {0, 0, 1, Y, 0, 0}};
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t p = 0; p < 6; ++p) psi[c][p] = m[c][p];
}
void fit_normals(const std::vector<double>& area, double M[6][6]) {
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const double a = area[n];
    if (a == 0.0) continue;
    double psi[3][6];
    rigid_motion_at(n, psi);
    for (int32_t p = 0; p < 6; ++p)
      for (int32_t q = 0; q < 6; ++q)
        for (int32_t c = 0; c < 3; ++c) M[p][q] += a * psi[c][p] * psi[c][q];
  }
}

// The nodal areas and the normal matrix of the fit depend on the mesh
// alone, and the iteration fits the plate at every step: they are formed
// once per mesh, kept with an exact copy of what formed them (nodes,
// elements, Gauss rule) and formed again when any of it differs.
struct FitBasis {
  bool ok = false;
  std::vector<double> area;
  double M[6][6] = {};
  int32_t shape[4] = {};
  std::vector<double> xy, gauss;
  std::vector<int32_t> el;
};
FitBasis g_fit;

// The kept basis of the fit for the current mesh; false when an element's
// Jacobian fails.
bool fit_basis() {
  const int32_t shape[4] = {NPOIN, NELEM, NNODE, NGAUS};
  auto same = [](const auto& t, const auto& kept) {
    const size_t n = t.allocated() ? static_cast<size_t>(t.size()) : 0;
    return kept.size() == n && (n == 0 || std::equal(kept.begin(), kept.end(), t.data()));
  };
  std::vector<double> gauss;
  for (int32_t i = 1; i <= NGAUS; ++i) {
    gauss.push_back(GPPOS(1, i));
    gauss.push_back(GPWGT(1, i));
  }
  if (g_fit.ok && std::equal(shape, shape + 4, g_fit.shape) && same(XYNOD, g_fit.xy) && same(ELNOD, g_fit.el) &&
      g_fit.gauss == gauss)
    return true;
  g_fit.ok = false;
  if (!tributary_areas(g_fit.area)) return false;
  for (auto& row : g_fit.M)
    for (double& v : row) v = 0.0;
  fit_normals(g_fit.area, g_fit.M);
  std::copy(shape, shape + 4, g_fit.shape);
  auto keep = [](const auto& t, auto& kept) {
    kept.clear();
    if (t.allocated()) kept.assign(t.data(), t.data() + t.size());
  };
  keep(XYNOD, g_fit.xy);
  keep(ELNOD, g_fit.el);
  g_fit.gauss = std::move(gauss);
  g_fit.ok = true;
  return true;
}

}  // namespace

void PLBFIT(const double* U, double* DV) {
  for (int32_t k = 0; k < 6; ++k) DV[k] = 0.0;
  if (!fit_basis()) return;
  // Normal equations of min sum a |u - (t + theta x r)|^2 over the nodes'
  // translations (group axes; the plate lies at X = 0 with r = (0, Y, Z)).
  const std::vector<double>& area = g_fit.area;
  double M[6][6];
  std::copy(&g_fit.M[0][0], &g_fit.M[0][0] + 36, &M[0][0]);
  double x[6] = {};
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const double a = area[n];
    if (a == 0.0) continue;
    double psi[3][6];
    rigid_motion_at(n, psi);
    double pl[6], gr[6];
    for (int32_t d = 0; d < 6; ++d) pl[d] = U[6 * (n - 1) + d];
    PLTOGR(pl, gr);
    for (int32_t p = 0; p < 6; ++p)
      for (int32_t c = 0; c < 3; ++c) x[p] += a * psi[c][p] * gr[c];
  }
  // Gauss elimination with partial pivoting of the 6 x 6 normal equations.
  for (int32_t c = 0; c < 6; ++c) {
    int32_t p = c;
    for (int32_t r = c + 1; r < 6; ++r)
      if (std::fabs(M[r][c]) > std::fabs(M[p][c])) p = r;
    if (M[p][c] == 0.0) return;
    std::swap(M[p], M[c]);
    std::swap(x[p], x[c]);
    for (int32_t r = c + 1; r < 6; ++r) {
      const double f = M[r][c] / M[c][c];
      for (int32_t l = c; l < 6; ++l) M[r][l] -= f * M[c][l];
      x[r] -= f * x[c];
    }
  }
  for (int32_t c = 5; c >= 0; --c) {
    for (int32_t l = c + 1; l < 6; ++l) x[c] -= M[c][l] * x[l];
    x[c] /= M[c][c];
  }
  for (int32_t d = 0; d < 6; ++d) DV[d] = x[d];
}

void PLORIG(PlateResult& res) { PLBFIT(&ASDIS(1), res.DV); }

}  // namespace torva
