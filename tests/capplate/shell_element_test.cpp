// Shell element pass of the plate: rigid-body motions, patch tests, plates
// against series solutions, a cantilever strip, and the pile-head coupling.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "angles.h"
#include "capplate/capplate.h"
#include "capplate/frontal_solver.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "fio/units.h"
#include "capplate/plate_io.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::kPi;

// 8-node mesh of NX x NY cells: corners from map(i, j) on the corner grid,
// mid-side nodes at the middles of straight sides.
struct Mesh {
  std::vector<double> x, y;
  std::vector<std::vector<int32_t>> el;  // 4, 8 or 9 nodes each
  std::vector<bool> edge;  // node on the outer boundary
};
Mesh make_mesh(int32_t nx, int32_t ny, const std::function<std::array<double, 2>(int, int)>& map) {
  Mesh m;
  std::vector<int32_t> id((2 * nx + 1) * (2 * ny + 1), 0);
  auto node = [&](int32_t i, int32_t j) {  // i, j on the doubled grid
    int32_t& n = id[j * (2 * nx + 1) + i];
    if (n == 0) {
      std::array<double, 2> p;
      if (i % 2 == 0 && j % 2 == 0) {
        p = map(i / 2, j / 2);
      } else {
        const auto a = map(i / 2, j / 2), b = map((i + 1) / 2, (j + 1) / 2);
        p = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
      }
      m.x.push_back(p[0]);
      m.y.push_back(p[1]);
      m.edge.push_back(i == 0 || j == 0 || i == 2 * nx || j == 2 * ny);
      n = static_cast<int32_t>(m.x.size());
    }
    return n;
  };
  for (int32_t cj = 0; cj < ny; ++cj)
    for (int32_t ci = 0; ci < nx; ++ci) {
      const int32_t i = 2 * ci, j = 2 * cj;
      m.el.push_back({node(i, j), node(i + 2, j), node(i + 2, j + 2), node(i, j + 2),
                      node(i + 1, j), node(i + 2, j + 1), node(i + 1, j + 2), node(i, j + 1)});
    }
  return m;
}

// Linear piles: F = -Kp u in group axes, Kp symmetric positive definite.
double g_kp[4][36];
void linear_force(const int32_t& ip, double* F, const double* u) {
  for (int i = 0; i < 6; ++i) {
    F[i] = 0;
    for (int j = 0; j < 6; ++j) F[i] -= g_kp[ip - 1][i + 6 * j] * u[j];
  }
}

// The pile heads coupled to their elements after an element pass, each at
// its point: the plate displacement there (ASDIS + TSDIS through HEADOP),
// turned into the group's axes, gives the linear pile's force and tangent;
// both turned back and spread over the element's nodes, the tangent as the
// consistent block A^T KP A. Every head writes its 14 trace records
// (displacements, then its tangent in group and in plate axes).
void couple_heads() {
  double R[6][6];  // plate components from group components
  for (int32_t g = 0; g < 6; ++g) {
    double unit[6] = {}, pl[6];
    unit[g] = 1.0;
    GRTOPL(unit, pl);
    for (int32_t p = 0; p < 6; ++p) R[p][g] = pl[p];
  }
  const int32_t nev = NEVAB;
  for (int32_t i = 1; i <= NCTSTI; ++i) {
    const int32_t e = PHELM(i);
    double A[6][54];
    HEADOP(e, PHXY(1, i), PHXY(2, i), A);
    double uel[54];
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 1; d <= 6; ++d) {
        const int32_t v = 6 * (ELNOD(k, e) - 1) + d;
        uel[6 * (k - 1) + d - 1] = ASDIS(v) + TSDIS(v);
      }
    double up[6] = {}, dp[6];
    for (int32_t d = 0; d < 6; ++d)
      for (int32_t c = 0; c < nev; ++c) up[d] += A[d][c] * uel[c];
    PLTOGR(up, dp);
    fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DDD  ", up[0], up[1], up[2], up[3], up[4], up[5]});
    fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DD2  ", dp[0], dp[1], dp[2], dp[3], dp[4], dp[5]});
    // W = R K (rows in plate axes), KP = W R^T, with K = -Kp.
    double w[6][6], kp[6][6];
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 6; ++c) {
        double s = 0.0;
        for (int32_t g = 0; g < 6; ++g) s -= R[r][g] * g_kp[i - 1][g + 6 * c];
        w[r][c] = s;
      }
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 6; ++c) {
        double s = 0.0;
        for (int32_t g = 0; g < 6; ++g) s += w[r][g] * R[c][g];
        kp[r][c] = s;
      }
    for (int32_t r = 0; r < 6; ++r)
      fio::write_fmt(kUnitPlateTrace, "(A,I5,6E13.5)",
                     {"SS2  ", r + 1, w[r][0], w[r][1], w[r][2], w[r][3], w[r][4], w[r][5]});
    for (int32_t r = 0; r < 6; ++r)
      fio::write_fmt(kUnitPlateTrace, "(A,I5,6E13.5)",
                     {"SS   ", r + 1, kp[r][0], kp[r][1], kp[r][2], kp[r][3], kp[r][4], kp[r][5]});
    for (int32_t a = 0; a < nev; ++a)
      for (int32_t c = 0; c < nev; ++c) {
        double s = 0.0;
        for (int32_t r = 0; r < 6; ++r)
          for (int32_t q = 0; q < 6; ++q) s += A[r][a] * kp[r][q] * A[q][c];
        ELSTM(a + 1, c + 1, e) -= s;
      }
    double fg[6], fp[6];
    linear_force(i, fg, dp);
    GRTOPL(fg, fp);
    for (int32_t a = 0; a < nev; ++a) {
      double s = 0.0;
      for (int32_t r = 0; r < 6; ++r) s += A[r][a] * fp[r];
      ELVEC(a + 1, e) += s;
    }
  }
}

class ShellElement : public ::testing::Test {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = std::make_unique<test::RunDir>();
    fio::open_unit(43, "el.pls", fio::Mode::kWrite);
  }
  void TearDown() override {
    PLFREE();
    fio::close_unit(43);
    fio::close_unit(49);
    dir_.reset();
  }
  // The module state for mesh m of one material; every node restrained
  // (codes set by the caller) when fix; NDLOD distributed-load records,
  // NCTSTI pile-head points.
  void load(const Mesh& m, double young, double nu, double t, bool fix, int32_t ndlod = 0,
            int32_t nheads = 0, std::array<int32_t, 4> springs = {}) {
    PLFREE();
    for (int32_t* c : {&NNLOD, &NNSTI, &NDLOD, &NDSTI, &NCLOD, &NCSTI, &NELOD, &NESTI, &NCTSTI})
      *c = 0;
    NNSTI = springs[0];
    NDSTI = springs[1];
    NCSTI = springs[2];
    NESTI = springs[3];
    NPOIN = static_cast<int32_t>(m.x.size());
    NELEM = static_cast<int32_t>(m.el.size());
    NMATS = 1;
    NNODE = static_cast<int32_t>(m.el[0].size());
    NGAUS = 2;
    NVFIX = fix ? NPOIN : 0;
    NDLOD = ndlod;
    NCTSTI = nheads;
    IPCOUP = nheads > 0 ? 1 : 0;
    TINI = 0;
    TEND = 1;
    TCUR = 1;
    PLSIZE();
    GAUSPT();
    int32_t st = 0;
    PLALLC(st);
    ASSERT_EQ(st, 0);
    for (int32_t n = 1; n <= NPOIN; ++n) {
      XYNOD(1, n) = m.x[n - 1];
      XYNOD(2, n) = m.y[n - 1];
      if (fix) {
        NODF(n) = n;
        CODF(1, n) = 1;  // the caller sets the codes
      }
    }
    for (int32_t e = 1; e <= NELEM; ++e) {
      ELMAT(e) = 1;
      for (int32_t k = 1; k <= NNODE; ++k) ELNOD(k, e) = m.el[e - 1][k - 1];
    }
    MATPR(1, 1) = young;
    MATPR(2, 1) = nu;
    MATPR(3, 1) = t;
    ASSERT_TRUE(CHECK2());
  }
  // One element pass at ASDIS and the solve; status 0 expected.
  void solve() {
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t p = 1; p <= NEVAB; ++p) ELVEC(p, e) = 0.0;
    int32_t st = 0;
    ELSTIF(st);
    ASSERT_EQ(st, 0);
    couple_heads();
    LOADVC(st);
    ASSERT_EQ(st, 0);
    FRSOLV(FIXVAL, DSDIS, ELVEC, NODF, GFORCE, ELSTM, CODF, ELNOD, st);
    ASSERT_EQ(st, 0);
  }
  // Largest out-of-balance force over the variables of code 0, at ASDIS.
  double out_of_balance() {
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t p = 1; p <= NEVAB; ++p) ELVEC(p, e) = 0.0;
    int32_t st = 0;
    ELSTIF(st);
    couple_heads();
    LOADVC(st);
    Array<double, 1> r("R");
    (void)r.allocate(6 * NPOIN);
    GATHEL(ELVEC, r, ELNOD);
    double worst = 0;
    for (int32_t n = 1; n <= NPOIN; ++n)
      for (int32_t d = 1; d <= 6; ++d)
        if (NVFIX == 0 || CODF(d, n) != 1) worst = std::max(worst, std::fabs(r(6 * (n - 1) + d)));
    return worst;
  }
  void cantilever_strip(int32_t ngaus, int32_t nx);
  std::unique_ptr<test::RunDir> dir_;
};

// A distorted patch of four elements: the inner corner moved off the centre.
Mesh distorted_patch() {
  return make_mesh(2, 2, [](int i, int j) -> std::array<double, 2> {
    if (i == 1 && j == 1) return {1.17, 0.86};
    return {1.0 * i + 0.1 * j, 1.0 * j - 0.05 * i};
  });
}

// One distorted element of 4 or 9 nodes (the 8-node one is the patch).
Mesh distorted_element(int32_t nnode) {
  Mesh m;
  m.x = {0.0, 2.0, 2.3, -0.2};
  m.y = {0.0, 0.3, 1.7, 1.2};
  if (nnode == 9) {
    for (int k = 0; k < 4; ++k) {
      m.x.push_back((m.x[k] + m.x[(k + 1) % 4]) / 2);
      m.y.push_back((m.y[k] + m.y[(k + 1) % 4]) / 2);
    }
    m.x.push_back((m.x[0] + m.x[1] + m.x[2] + m.x[3]) / 4);
    m.y.push_back((m.y[0] + m.y[1] + m.y[2] + m.y[3]) / 4);
  }
  m.el.push_back({});
  for (int32_t k = 1; k <= nnode; ++k) m.el[0].push_back(k);
  m.edge.assign(m.x.size(), true);
  return m;
}

// Rigid-body motions of distorted elements of 8, 4 and 9 nodes give no
// internal force; the drilling springs tie ROTZ alone, so the in-plane
// rotation leaves it 0. The drilling weights are positive for every kind.
TEST_F(ShellElement, RigidBodyMotionsGiveNoInternalForce) {
  for (const int32_t nnode : {8, 4, 9}) {
    SCOPED_TRACE(nnode);
    const Mesh m = nnode == 8 ? distorted_patch() : distorted_element(nnode);
    load(m, 3.0e4, 0.25, 0.3, false);
    using Motion = std::function<std::array<double, 6>(double, double)>;
    const Motion motions[] = {
        [](double, double) { return std::array<double, 6>{0.3, -0.2, 0.7, 0, 0, 0}; },
        [](double x, double y) { return std::array<double, 6>{-0.01 * y, 0.01 * x, 0, 0, 0, 0}; },
        [](double x, double y) {
          return std::array<double, 6>{0, 0, 0.02 * x - 0.03 * y + 0.1, 0.02, -0.03, 0};
        },
        [](double, double) { return std::array<double, 6>{0, 0, 0, 0, 0, 0}; },
    };
    for (size_t c = 0; c < std::size(motions); ++c) {
      for (int32_t n = 1; n <= NPOIN; ++n) {
        const auto u = motions[c](XYNOD(1, n), XYNOD(2, n));
        for (int32_t d = 1; d <= 6; ++d) {
          ASDIS(6 * (n - 1) + d) = u[d - 1] / 2;
          TSDIS(6 * (n - 1) + d) = u[d - 1] / 2;
        }
      }
      for (int32_t e = 1; e <= NELEM; ++e)
        for (int32_t p = 1; p <= NEVAB; ++p) ELVEC(p, e) = 0.0;
      int32_t st = 0;
      ELSTIF(st);
      ASSERT_EQ(st, 0);
      double kmax = 0;
      for (int32_t e = 1; e <= NELEM; ++e)
        for (int32_t p = 1; p <= NEVAB; ++p) kmax = std::max(kmax, std::fabs(ELSTM(p, p, e)));
      for (int32_t e = 1; e <= NELEM; ++e)
        for (int32_t p = 1; p <= NEVAB; ++p)
          EXPECT_NEAR(ELVEC(p, e), 0.0, 1e-7 * kmax) << "motion " << c << " element " << e;
    }
    for (int32_t k = 1; k <= nnode; ++k) EXPECT_GT(DRLWGT[k], 0.0) << k;
  }
}

// Drilling: positive weights summing to 1, spread symmetrically over a
// rectangle, and their total stiffness G Jp / t with Jp = ab(a^2+b^2)/12.
// The three negative corner weights of the last-Gauss-point lumping are
// gone; none of its eight weights is kept.
TEST_F(ShellElement, DrillingStiffnessOfARectangle) {
  const double a = 2.0, b = 0.5, e = 1000.0, nu = 0.25, t = 0.2;
  const Mesh m = make_mesh(1, 1, [&](int i, int j) -> std::array<double, 2> {
    return {a * i, b * j};
  });
  load(m, e, nu, t, false);
  int32_t st = 0;
  ELSTIF(st);
  ASSERT_EQ(st, 0);
  double sum = 0, stiff = 0;
  for (int32_t k = 1; k <= 8; ++k) {
    EXPECT_GT(DRLWGT[k], 0.0) << k;
    sum += DRLWGT[k];
    stiff += ELSTM(6 * k, 6 * k, 1);
  }
  EXPECT_NEAR(sum, 1.0, 1e-14);
  for (int32_t k = 2; k <= 4; ++k) EXPECT_NEAR(DRLWGT[k], DRLWGT[1], 1e-12);
  EXPECT_NEAR(DRLWGT[7], DRLWGT[5], 1e-12);
  EXPECT_NEAR(DRLWGT[8], DRLWGT[6], 1e-12);
  const double g = e / (2 * (1 + nu));
  EXPECT_NEAR(stiff, g * a * b * (a * a + b * b) / 12 / t, 1e-6 * stiff);
}

// Patch tests with the boundary nodes prescribed to a linear membrane field
// and to a constant-curvature plate field (theta = grad w): the inner nodes
// must take the field, every Gauss point the constant stresses D eps
// (membrane) and moments D kappa with zero shear (plate), and the inner
// nodes must be in balance. The membrane on the distorted patch; the plate
// field on unequal skewed parallelograms (on a general quadrilateral the
// serendipity element does not hold a quadratic w, so the plate field is
// not in its space).
TEST_F(ShellElement, PatchTests) {
  const double E = 2.0e5, nu = 0.3, t = 0.1;
  const double mu[6] = {0.01, 0.002, -0.003, -0.02, 0.004, 0.001};  // u, v: a + b x + c y
  struct Case {
    Mesh mesh;
    double ka, kb, kc;  // w = (ka x^2 + kb y^2)/2 + kc x y
  };
  const Case cases[] = {
      {distorted_patch(), 0, 0, 0},
      {make_mesh(2, 2,
                 [](int i, int j) -> std::array<double, 2> {
                   const double x[3] = {0, 0.8, 2.1}, y[3] = {0, 1.3, 2.0};
                   return {x[i] + 0.35 * y[j], y[j] - 0.1 * x[i]};
                 }),
       0.02, -0.01, 0.015},
  };
  for (const Case& pc : cases) {
    const double ka = pc.ka, kb = pc.kb, kc = pc.kc;
    SCOPED_TRACE(ka == 0 ? "distorted, membrane" : "skewed, membrane and plate");
    auto field = [&](double x, double y) {
      return std::array<double, 6>{mu[0] + mu[1] * x + mu[2] * y, mu[3] + mu[4] * x + mu[5] * y,
                                   0.5 * (ka * x * x + kb * y * y) + kc * x * y, ka * x + kc * y,
                                   kb * y + kc * x, 0.0};
    };
    const Mesh& m = pc.mesh;
    load(m, E, nu, t, true);
    for (int32_t n = 1; n <= NPOIN; ++n) {
      const auto u = field(XYNOD(1, n), XYNOD(2, n));
      for (int32_t d = 1; d <= 6; ++d) {
        CODF(d, n) = m.edge[n - 1] || d == 6 ? 1 : 0;
        FIXVAL(d, n) = u[d - 1];
      }
    }
    for (int32_t v = 1; v <= 6 * NPOIN; ++v) ASDIS(v) = 0.0;
    solve();
    for (int32_t n = 1; n <= NPOIN; ++n) {
      const auto u = field(XYNOD(1, n), XYNOD(2, n));
      for (int32_t d = 1; d <= 6; ++d)
        EXPECT_NEAR(DSDIS(6 * (n - 1) + d), u[d - 1], 1e-9) << n << " " << d;
    }
    // Stresses and moments at every Gauss point from the stored stress matrices.
    const double c = E / (1 - nu * nu), db = E * t * t * t / (12 * (1 - nu * nu));
    const double sig[3] = {c * (mu[1] + nu * mu[5]), c * (mu[5] + nu * mu[1]),
                           c * (1 - nu) / 2 * (mu[2] + mu[4])};
    const double mom[5] = {db * (-ka - nu * kb), db * (-kb - nu * ka), db * (1 - nu) / 2 * -2 * kc,
                           0, 0};
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t g = 1; g <= 4; ++g) {
        for (int32_t l = 1; l <= 3; ++l) {
          double s = 0;
          for (int32_t k = 1; k <= 8; ++k)
            for (int32_t a = 1; a <= 2; ++a)
              s += STRREC(9 * 135 + 54 * (g - 1) + 3 * (2 * (k - 1) + a - 1) + l, e) *
                   DSDIS(6 * (ELNOD(k, e) - 1) + a);
          EXPECT_NEAR(s, sig[l - 1], 1e-6 * c * 0.02) << e << " " << g << " " << l;
        }
        for (int32_t l = 1; l <= 5; ++l) {
          double s = 0;
          for (int32_t k = 1; k <= 8; ++k)
            for (int32_t a = 1; a <= 3; ++a)
              s += STRREC(135 * (g - 1) + 5 * (3 * (k - 1) + a - 1) + l, e) *
                   DSDIS(6 * (ELNOD(k, e) - 1) + 2 + a);
          EXPECT_NEAR(s, mom[l - 1], 1e-6 * db * 0.02) << e << " " << g << " " << l;
        }
      }
    for (int32_t v = 1; v <= 6 * NPOIN; ++v) ASDIS(v) = DSDIS(v);
    EXPECT_LT(out_of_balance(), 1e-6);
  }
}

// Springs under a uniform deflection w0 (a rigid motion: the shell adds
// nothing): the assembled force on UZ is -w0 times the total spring, and
// the UZ diagonals of the element matrices carry that total: a nodal
// stiffness once (at the centre node, shared by four elements; two records
// there both act), a distributed one times the element's area, a
// concentrated one at a corner wholly on that node, a value below 1.0E-30
// nothing, an edge one over the side's length (linear 1 to 3 over a side
// of length 1.5: 3).
TEST_F(ShellElement, SpringsUnderUniformDeflection) {
  const Mesh m = make_mesh(2, 2, [](int i, int j) -> std::array<double, 2> {
    return {1.5 * i, 1.0 * j};
  });
  load(m, 1.0e5, 0.3, 0.2, false, 0, 0, {2, 1, 2, 1});
  int32_t centre = 0;
  for (int32_t n = 1; n <= NPOIN; ++n)
    if (XYNOD(1, n) == 1.5 && XYNOD(2, n) == 1.0) centre = n;
  ASSERT_GT(centre, 0);
  NSTNOD(1) = NSTNOD(2) = centre;
  NSTVAL(3, 1) = 10.0;
  NSTVAL(3, 2) = 5.0;
  DSTELM(1) = 4;
  DSTVAL(3, 1) = 7.0;  // area of element 4: 1.5
  CSTELM(1) = 2;
  CSTXY(1, 1) = CSTXY(2, 1) = 1.0;  // node 3 of element 2
  CSTVAL(3, 1) = 4.0;
  CSTELM(2) = 2;
  CSTXY(1, 2) = 0.3;
  CSTXY(2, 2) = -0.2;
  CSTVAL(3, 2) = 0.99e-30;
  ESTID(1, 1) = 1;
  ESTID(2, 1) = 1;  // side 1 of element 1: (0, 0) to (1.5, 0)
  ESTID(3, 1) = 3;
  ESTVAL(1, 1) = 1.0;
  ESTVAL(2, 1) = 3.0;
  ESTVAL(3, 1) = 2.0;
  const double total = 15.0 + 7.0 * 1.5 + 4.0 + 1.5 * 2.0;
  const double w0 = 0.01;
  for (int32_t n = 1; n <= NPOIN; ++n) ASDIS(6 * (n - 1) + 3) = w0;
  int32_t st = 0;
  ELSTIF(st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(NSTNOD(1), centre);
  EXPECT_EQ(NSTNOD(2), centre);
  Array<double, 1> r("R");
  (void)r.allocate(6 * NPOIN);
  GATHEL(ELVEC, r, ELNOD);
  double fz = 0, others = 0;
  for (int32_t v = 1; v <= 6 * NPOIN; ++v) (v % 6 == 3 ? fz : others) += r(v);
  EXPECT_NEAR(fz, -w0 * total, 1e-9);
  EXPECT_NEAR(others, 0.0, 1e-9);
  // The springs on the UZ diagonals, against the same element without them.
  double diag = 0;
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t k = 1; k <= 8; ++k) diag += ELSTM(6 * (k - 1) + 3, 6 * (k - 1) + 3, e);
  const double springs = total;
  NNSTI = NDSTI = NCSTI = NESTI = 0;
  ELSTIF(st);
  double bare = 0;
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t k = 1; k <= 8; ++k) bare += ELSTM(6 * (k - 1) + 3, 6 * (k - 1) + 3, e);
  EXPECT_NEAR(diag - bare, springs, 1e-9 * diag);
  // The nodal springs sit in element 1 (the first holding the centre
  // node, at its corner 3); the concentrated one at corner 3 of element 2.
  NNSTI = 2;
  NCSTI = 2;
  ELSTIF(st);
  EXPECT_NEAR(ELSTM(6 * 2 + 3, 6 * 2 + 3, 1) - ELSTM(6 * 2 + 3, 6 * 2 + 3, 3), 15.0, 1e-9);
  NNSTI = 0;
  ELSTIF(st);
  EXPECT_NEAR(ELSTM(6 * 2 + 3, 6 * 2 + 3, 2) - ELSTM(6 * 2 + 3, 6 * 2 + 3, 4), 4.0, 1e-9);
}

// Navier series at the centre of a simply supported square plate under a
// uniform load: the thin-plate deflection and the moment sum M = (Mx +
// My)/(1 + nu), whose share M/(kappa G t) is the shear deflection.
void navier(double a, double q, double d, double& w, double& msum) {
  w = msum = 0;
  for (int m = 1; m < 400; m += 2)
    for (int n = 1; n < 400; n += 2) {
      const double s = ((m / 2 + n / 2) % 2 == 0 ? 1.0 : -1.0) / (m * n);
      const double k2 = (m * m + n * n) * kPi * kPi / (a * a);
      w += 16 * q / (kPi * kPi * d) * s / (k2 * k2);
      msum += 16 * q / (kPi * kPi) * s / k2;
    }
}

// Square plates, 8 x 8 mesh, uniform load: simply supported (w = 0 and the
// rotation along the edge 0) against the series with its shear share, and
// clamped against the thin-plate 0.00126 q a^4 / D. Tolerances: the
// discretisation error of an 8 x 8 quadratic mesh (0.3 %); the clamped
// plate 1 %, its edge shear layer (width about t) being far below the mesh.
TEST_F(ShellElement, SquarePlatesUnderUniformLoad) {
  struct Case {
    bool clamped;
    double t;
    double tol;
  };
  const double a = 1.0, E = 1.0e6, nu = 0.3, q = 1.0;
  for (const Case c :
       {Case{false, 0.05, 0.003}, Case{false, 0.01, 0.003}, Case{true, 0.01, 0.01}}) {
    SCOPED_TRACE(c.clamped ? "clamped" : "simply supported");
    const Mesh m = make_mesh(8, 8, [&](int i, int j) -> std::array<double, 2> {
      return {a * i / 8, a * j / 8};
    });
    load(m, E, nu, c.t, true, 64);
    int32_t centre = 0;
    for (int32_t n = 1; n <= NPOIN; ++n) {
      const double x = XYNOD(1, n), y = XYNOD(2, n);
      if (std::fabs(x - a / 2) < 1e-12 && std::fabs(y - a / 2) < 1e-12) centre = n;
      const bool xe = x < 1e-12 || x > a - 1e-12, ye = y < 1e-12 || y > a - 1e-12;
      for (int32_t d = 1; d <= 6; ++d) {
        FIXVAL(d, n) = 0;
        CODF(d, n) = d <= 2 ? 1 : 0;
      }
      if (xe || ye) CODF(3, n) = 1;
      if (ye || (c.clamped && xe)) CODF(4, n) = 1;
      if (xe || (c.clamped && ye)) CODF(5, n) = 1;
    }
    for (int32_t r = 1; r <= 64; ++r) {
      DLDELM(r) = r;
      DLDVAL(3, r) = q;
    }
    solve();
    ASSERT_GT(centre, 0);
    const double d = E * c.t * c.t * c.t / (12 * (1 - nu * nu));
    double w = 0, msum = 0;
    navier(a, q, d, w, msum);
    const double shear = msum / (E * c.t / (2.4 * (1 + nu)));
    const double ref = c.clamped ? 0.00126532 * q * a * a * a * a / d : w + shear;
    EXPECT_NEAR(w / (q * a * a * a * a / d), 0.00406235, 1e-6);
    EXPECT_NEAR(DSDIS(6 * (centre - 1) + 3), ref, c.tol * ref) << "shear share " << shear / ref;
  }
}

// Cantilever strip (nu = 0) with a tip load: PL^3/(3EI) + PL/(kappa G A).
// With nu = 0 the strip bends as a beam; the quadratic elements with the
// 2-point rule hold the Timoshenko beam's nodal values, so 0.2 % is rounding
// of the single-precision Gauss rule with room, on 8 elements and on 2. The
// strip is one element across, so the plate integrates it at 3 x 3 points,
// its shear at 2 x 2 all the same: the same values. Shear at 3 x 3 too
// would stiffen the coarse strip (2 elements, each 20 times its thickness
// long: the tip 6 % short; 8 elements: 0.3 %).
TEST_F(ShellElement, CantileverStripTipDeflection) {
  for (const int32_t ngaus : {2, 3})
    for (const int32_t nx : {8, 2}) {
      SCOPED_TRACE(::testing::Message() << ngaus << " x " << ngaus << " points, " << nx << " elements");
      cantilever_strip(ngaus, nx);
    }
}

void ShellElement::cantilever_strip(int32_t ngaus, int32_t nx) {
  const double L = 2.0, b = 0.25, t = 0.05, E = 1.0e6, P = 0.01;
  const Mesh m = make_mesh(nx, 1, [&](int i, int j) -> std::array<double, 2> {
    return {L * i / nx, b * j};
  });
  load(m, E, 0.0, t, true);
  NGAUS = ngaus;
  GAUSPT();
  int32_t tip = 0;
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const double x = XYNOD(1, n);
    if (x > L - 1e-12 && std::fabs(XYNOD(2, n) - b / 2) < 1e-12) tip = n;
    for (int32_t d = 1; d <= 6; ++d) {
      FIXVAL(d, n) = 0;
      CODF(d, n) = d <= 2 || (x < 1e-12 && d <= 5) ? 1 : 0;
    }
  }
  // The tip load through the load vector: an edge load P/b on side 2 of the
  // last element, given as nodal loads with the edge shares 1/6, 2/3, 1/6.
  int32_t st = 0;
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t p = 1; p <= NEVAB; ++p) ELVEC(p, e) = 0.0;
  ELSTIF(st);
  ASSERT_EQ(st, 0);
  ELVEC(6 * 1 + 3, NELEM) += P / 6;
  ELVEC(6 * 2 + 3, NELEM) += P / 6;
  ELVEC(6 * 5 + 3, NELEM) += 2 * P / 3;
  FRSOLV(FIXVAL, DSDIS, ELVEC, NODF, GFORCE, ELSTM, CODF, ELNOD, st);
  ASSERT_EQ(st, 0);
  ASSERT_GT(tip, 0);
  const double ei = E * b * t * t * t / 12, kga = E * t * b / 2.4;
  const double ref = P * L * L * L / (3 * ei) + P * L / kga;
  EXPECT_NEAR(DSDIS(6 * (tip - 1) + 3), ref, 0.002 * ref);
  // The reactions at the clamp carry the load.
  double rz = 0;
  for (int32_t n = 1; n <= NPOIN; ++n)
    if (XYNOD(1, n) < 1e-12) rz += GFORCE(6 * (n - 1) + 3);
  EXPECT_NEAR(rz, -P, 1e-9);
}

// Axis change between plate and pile group: the table's cases, and
// a small rigid rotation of the group seen on the plate plane (group x = 0,
// plate X = group z, plate Y = group y): the plate slopes dw/dX, dw/dY and
// the in-plane rotation must be the plate rotations the map gives.
TEST(PileHeadAxes, PlateAndGroupComponents) {
  double g[6], p[6];
  const double w[6] = {0, 0, 0.7, 0, 0, 0};
  PLTOGR(w, g);
  EXPECT_EQ(std::vector<double>(g, g + 6), (std::vector<double>{-0.7, 0, 0, 0, 0, 0}));
  const double f[6] = {5.0, 0, 0, 0, 0, 0};
  GRTOPL(f, p);
  EXPECT_EQ(p[2], -5.0);
  const double phi[3] = {0.003, -0.002, 0.005};  // about group x, y, z
  const double rot[6] = {0, 0, 0, phi[0], phi[1], phi[2]};
  GRTOPL(rot, p);
  // Displacement phi x r of the plate point (X, Y) = (z, y), r = (0, y, z),
  // in plate components.
  auto up = [&](double X, double Y, int comp) {
    const double r[3] = {0, Y, X};
    const double d[3] = {phi[1] * r[2] - phi[2] * r[1], phi[2] * r[0] - phi[0] * r[2],
                         phi[0] * r[1] - phi[1] * r[0]};
    const double gd[6] = {d[0], d[1], d[2], 0, 0, 0};
    double pd[6];
    GRTOPL(gd, pd);
    return pd[comp];
  };
  EXPECT_NEAR(up(1, 0, 2) - up(0, 0, 2), p[3], 1e-15);  // dw/dX = ROTX
  EXPECT_NEAR(up(0, 1, 2) - up(0, 0, 2), p[4], 1e-15);  // dw/dY = ROTY
  EXPECT_NEAR(up(1, 0, 1) - up(0, 0, 1), p[5], 1e-15);  // dv/dX = ROTZ
  EXPECT_NEAR(up(0, 1, 0) - up(0, 0, 0), -p[5], 1e-15);
  PLTOGR(p, g);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g[i], rot[i]);
}

// A plate on four linear piles under a uniform load converges at the second
// Newton iteration, with the heads at nodes and with heads inside their
// elements (the consistent head block); every head writes 14 trace records
// per pass.
TEST_F(ShellElement, PlateOnLinearPilesConvergesAtIterationTwo) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (auto& k : g_kp) {
    double b[36];
    for (double& x : b) x = u(gen);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) {
        double s = i == j ? 4.0 : 0.0;
        for (int l = 0; l < 6; ++l) s += b[i * 6 + l] * b[j * 6 + l];
        k[i + 6 * j] = 1.0e3 * s;
      }
  }
  const double at_nodes[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  const double inside[4][2] = {{-0.3, -0.5}, {0.4, -0.2}, {-0.6, 0.7}, {0.25, 0.35}};
  for (const auto* heads : {at_nodes, inside}) {
    SCOPED_TRACE(heads == at_nodes ? "heads at nodes" : "heads inside elements");
    const Mesh m = make_mesh(2, 2, [](int i, int j) -> std::array<double, 2> {
      return {1.5 * i + 0.1 * j, 1.0 * j};
    });
    load(m, 3.0e6, 0.2, 0.4, false, 4, 4);
    for (int32_t r = 1; r <= 4; ++r) {
      DLDELM(r) = r;
      DLDVAL(3, r) = -10.0;
      DLDVAL(1, r) = 2.0;
      PHELM(r) = r;
      PHXY(1, r) = heads[r - 1][0];
      PHXY(2, r) = heads[r - 1][1];
    }
    fio::open_unit(49, "heads.ptr", fio::Mode::kWrite);
    solve();
    fio::close_unit(49);
    EXPECT_EQ(test::RunDir::lines("heads.ptr").size(), 4u * 14u);
    for (int32_t v = 1; v <= 6 * NPOIN; ++v) TSDIS(v) += DSDIS(v);
    // The first out-of-balance is the load itself (10 x area 6, and 12).
    EXPECT_LT(out_of_balance(), 1e-9 * 60.0);
    // The piles carry the load: the vertical head forces sum to the load.
    double fz = 0;
    for (int32_t i = 1; i <= 4; ++i) {
      // The head's plate displacement through the coupling's own operator
      // (its rotation about the normal is the in-plane rotation).
      double A[6][54];
      HEADOP(i, PHXY(1, i), PHXY(2, i), A);
      double up[6] = {}, dp[6], fg[6], fp[6];
      for (int32_t k = 1; k <= 8; ++k)
        for (int32_t d = 0; d < 6; ++d)
          for (int32_t q = 0; q < 6; ++q)
            up[d] += A[d][6 * (k - 1) + q] * TSDIS(6 * (ELNOD(k, i) - 1) + q + 1);
      PLTOGR(up, dp);
      linear_force(i, fg, dp);
      GRTOPL(fg, fp);
      fz += fp[2];
    }
    EXPECT_NEAR(fz, 60.0, 1e-6);
  }
}

}  // namespace
}  // namespace torva
