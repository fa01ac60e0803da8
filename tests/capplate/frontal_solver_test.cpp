// Frontal solver of the plate: against a dense solve of the assembled
// system on random element matrices in random element order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/frontal_solver.h"
#include "capplate/plate_state.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "seam_scope.h"

namespace torva {
namespace {

// Dense solve with partial pivoting (test reference only).
std::vector<double> dense_solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t k = 0; k < n; ++k) {
    size_t p = k;
    for (size_t i = k + 1; i < n; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
    std::swap(a[k], a[p]);
    std::swap(b[k], b[p]);
    for (size_t i = k + 1; i < n; ++i) {
      const double f = a[i][k] / a[k][k];
      for (size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
      b[i] -= f * b[k];
    }
  }
  std::vector<double> x(n);
  for (size_t k = n; k-- > 0;) {
    double t = b[k];
    for (size_t j = k + 1; j < n; ++j) t -= a[k][j] * x[j];
    x[k] = t / a[k][k];
  }
  return x;
}

class FrontalSolver : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<test::RunDir>();
    fio::open_unit(43, "fr.pls", fio::Mode::kWrite);
  }
  void TearDown() override {
    PLFREE();
    fio::close_unit(43);
    dir_.reset();
  }
  // NX x NY 8-node mesh with its elements numbered in a random order, and
  // NFIX restrained nodes; the arrays allocated, NFRMAX set by the mesh check.
  void model(int32_t nx, int32_t ny, int32_t nfix, std::mt19937& gen) {
    const CapMesh m = PLMESH(nx, ny, 3.0, 2.0, 0.0, 0.0);
    for (int32_t* c : {&NMATS, &NNLOD, &NNSTI, &NDLOD, &NDSTI, &NCLOD, &NCSTI, &NELOD, &NESTI,
                       &NCTSTI})
      *c = 0;
    NPOIN = m.npoin;
    NELEM = m.nelem;
    NMATS = 1;
    NNODE = 8;
    NGAUS = 2;
    NVFIX = nfix;
    PLSIZE();
    int32_t st = 0;
    PLALLC(st);
    ASSERT_EQ(st, 0);
    for (int32_t n = 1; n <= NPOIN; ++n) {
      XYNOD(1, n) = m.x[n - 1];
      XYNOD(2, n) = m.y[n - 1];
    }
    std::vector<int32_t> order(NELEM);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), gen);
    for (int32_t e = 1; e <= NELEM; ++e) {
      ELMAT(e) = 1;
      for (int32_t k = 1; k <= 8; ++k) ELNOD(k, e) = m.nodes[8 * order[e - 1] + k - 1];
    }
    std::vector<int32_t> nodes(NPOIN);
    std::iota(nodes.begin(), nodes.end(), 1);
    std::shuffle(nodes.begin(), nodes.end(), gen);
    for (int32_t k = 1; k <= NVFIX; ++k) {
      NODF(k) = nodes[k - 1];
      CODF(1, k) = 1;  // the test sets the codes
    }
    ASSERT_TRUE(CHECK2());
  }
  std::unique_ptr<test::RunDir> dir_;
};

// Random element matrices B B^T + I (sign s), random right-hand sides and
// restraint codes 0, 1, 2: solution, reactions K u - f at code 1, fixed
// value times solution at code 2, every other GFORCE its fixed value; the
// front met equals the mesh check's width.
TEST_F(FrontalSolver, AgainstADenseSolve) {
  struct Case {
    int32_t nx, ny, nfix;
    double sign;  // -1: negative definite, eliminated without complaint
    // The shell's membrane (1, 2), plate (3, 4, 5) and drilling (6)
    // freedoms uncoupled, as in a flat shell: the kept factor splits.
    bool split = false;
  };
  // 5 x 3: large enough for the kept factor's order to cut the mesh twice.
  for (const Case c : {Case{3, 2, 0, 1.0}, Case{3, 2, 5, 1.0}, Case{2, 3, 6, -1.0},
                       Case{4, 3, 9, 1.0}, Case{5, 3, 10, 1.0}, Case{4, 3, 8, 1.0, true}}) {
    SCOPED_TRACE(::testing::Message() << c.nx << "x" << c.ny << " fix " << c.nfix << (c.split ? " split" : ""));
    std::mt19937 gen(11 + c.nx * 7 + c.nfix);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto field = [](int32_t p) {
      const int32_t d = (p - 1) % 6 + 1;
      return d <= 2 ? 0 : d <= 5 ? 1 : 2;
    };
    model(c.nx, c.ny, c.nfix, gen);
    const int32_t nv = NPOIN * 6;
    std::vector<std::vector<double>> K(nv, std::vector<double>(nv, 0.0));
    std::vector<double> f(nv, 0.0);
    for (int32_t e = 1; e <= NELEM; ++e) {
      std::vector<double> b(48 * 48);
      for (double& x : b) x = u(gen);
      for (int32_t p = 1; p <= 48; ++p) {
        ELVEC(p, e) = u(gen);
        for (int32_t q = 1; q <= 48; ++q) {
          double s = p == q ? 1.0 : 0.0;
          for (int32_t k = 0; k < 48; ++k) s += b[(p - 1) * 48 + k] * b[(q - 1) * 48 + k];
          ELSTM(p, q, e) = c.split && field(p) != field(q) ? 0.0 : c.sign * s;
        }
      }
      for (int32_t p = 1; p <= 48; ++p) {
        const int32_t vp = (ELNOD((p - 1) / 6 + 1, e) - 1) * 6 + (p - 1) % 6;
        f[vp] += ELVEC(p, e);
        for (int32_t q = 1; q <= 48; ++q)
          K[vp][(ELNOD((q - 1) / 6 + 1, e) - 1) * 6 + (q - 1) % 6] += ELSTM(p, q, e);
      }
    }
    std::vector<int32_t> code(nv, 0);
    std::vector<double> fixed(nv, 0.0);
    for (int32_t k = 1; k <= NVFIX; ++k)
      for (int32_t d = 1; d <= 6; ++d) {
        CODF(d, k) = static_cast<int32_t>(gen() % 4);  // 3: free like 0
        FIXVAL(d, k) = u(gen);
        code[(NODF(k) - 1) * 6 + d - 1] = CODF(d, k);
        fixed[(NODF(k) - 1) * 6 + d - 1] = FIXVAL(d, k);
      }
    std::vector<int32_t> elnod(NNODE * NELEM);
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t k = 1; k <= NNODE; ++k) elnod[(e - 1) * NNODE + k - 1] = ELNOD(k, e);

    // Reference: prescribed values moved to the right, the rest solved.
    std::vector<int32_t> fr;
    for (int32_t v = 0; v < nv; ++v)
      if (code[v] != 1) fr.push_back(v);
    std::vector<std::vector<double>> a(fr.size(), std::vector<double>(fr.size()));
    std::vector<double> rhs(fr.size());
    for (size_t i = 0; i < fr.size(); ++i) {
      rhs[i] = f[fr[i]];
      for (int32_t v = 0; v < nv; ++v)
        if (code[v] == 1) rhs[i] -= K[fr[i]][v] * fixed[v];
      for (size_t j = 0; j < fr.size(); ++j) a[i][j] = K[fr[i]][fr[j]];
    }
    const std::vector<double> xf = dense_solve(a, rhs);
    std::vector<double> x(fixed);
    for (size_t i = 0; i < fr.size(); ++i) x[fr[i]] = xf[i];

    for (int32_t v = 1; v <= nv; ++v) GFORCE(v) = 99.0;  // not used by the solver
    int32_t st = 0;
    FRSOLV(FIXVAL, DSDIS, ELVEC, NODF, GFORCE, ELSTM, CODF, ELNOD, st);
    ASSERT_EQ(st, 0);
    double scale = 0;
    for (const double v : x) scale = std::max(scale, std::fabs(v));
    std::vector<double> react(nv);
    for (int32_t v = 0; v < nv; ++v) {
      EXPECT_NEAR(DSDIS(v + 1), x[v], 1e-9 * scale) << v + 1;
      double g = fixed[v];
      if (code[v] == 1) {
        g = -f[v];
        for (int32_t j = 0; j < nv; ++j) g += K[v][j] * x[j];
      } else if (code[v] == 2) {
        g = fixed[v] * x[v];
      }
      react[v] = g;
      EXPECT_NEAR(GFORCE(v + 1), g, 1e-8 * std::max(1.0, std::fabs(g))) << v + 1 << " code "
                                                                          << code[v];
    }
    // The elements' node lists come back as they went in.
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t k = 1; k <= NNODE; ++k) ASSERT_EQ(ELNOD(k, e), elnod[(e - 1) * NNODE + k - 1]);
    if (NFRMAX > 60) EXPECT_EQ(FRWMAX + 1, NFRMAX);
    else EXPECT_LE(FRWMAX, 60);
    // Only the active part of each equation is kept.
    EXPECT_LE(FRSTOR, static_cast<int64_t>(nv) * FRWMAX);
    // The kept factor: the same solution and reactions as above.
    PLFACT(st);
    ASSERT_EQ(st, 0);
    {
      std::vector<double> B(f), U(nv, 7.0), R(nv, 7.0);
      PLFSOL(B.data(), U.data(), R.data(), true);
      for (int32_t v = 0; v < nv; ++v) {
        EXPECT_NEAR(U[v], x[v], 1e-9 * scale) << v + 1;
        EXPECT_NEAR(R[v], react[v], 1e-8 * std::max(1.0, std::fabs(react[v]))) << v + 1;
      }
    }
    // A right-hand side at two marked nodes (a corner of the first element
    // and of the last, at the two ends of the elimination), its solution
    // wanted there alone: the dense solve's values at the marked nodes,
    // and no other entry written.
    {
      const std::vector<int32_t> marked = {ELNOD(1, 1), ELNOD(3, NELEM)};
      PLFSUB(marked);
      std::vector<double> Bm(nv, 0.0), Um(nv, 7.0);
      for (const int32_t n : marked)
        for (int32_t d = 0; d < 6; ++d) Bm[(n - 1) * 6 + d] = u(gen);
      PLFSLS(Bm.data(), Um.data());
      for (size_t i = 0; i < fr.size(); ++i) rhs[i] = Bm[fr[i]];
      const std::vector<double> yf = dense_solve(a, rhs);
      std::vector<double> y(nv, 0.0);
      double ys = 0.0;
      for (size_t i = 0; i < fr.size(); ++i) {
        y[fr[i]] = yf[i];
        ys = std::max(ys, std::fabs(yf[i]));
      }
      for (int32_t v = 0; v < nv; ++v) {
        const int32_t n = v / 6 + 1;
        if (n == marked[0] || n == marked[1]) EXPECT_NEAR(Um[v], y[v], 1e-9 * ys) << "variable " << v + 1;
        else if (n != ELNOD(2, 1)) continue;  // a node beside them: untouched
        else EXPECT_EQ(Um[v], 7.0) << "variable " << v + 1;
      }
    }
    // The flexibility at two groups of six rows (the first reading the two
    // first nodes of the first element, the second a node of the last,
    // each with its own coefficients): B A^-1 B^T with every prescribed
    // value 0, as the dense solve gives it column by column.
    {
      std::vector<PlateRows> rows(2);
      const int32_t at[2][2] = {{ELNOD(1, 1), ELNOD(2, 1)}, {ELNOD(3, NELEM), 0}};
      std::vector<std::vector<double>> B(12, std::vector<double>(nv, 0.0));
      for (int32_t g = 0; g < 2; ++g) {
        rows[g].at = 6 * static_cast<size_t>(g);
        for (const int32_t n : at[g]) {
          if (n == 0) continue;
          for (int32_t d = 0; d < 6; ++d) {
            const int32_t v = (n - 1) * 6 + d;
            rows[g].v.push_back(v + 1);
            for (int32_t r = 0; r < 6; ++r) {
              rows[g].c.push_back(u(gen));
              B[6 * g + r][v] += rows[g].c.back();
            }
          }
        }
      }
      std::vector<double> G;
      ASSERT_TRUE(PLFFLX(rows, 12, G));
      ASSERT_EQ(G.size(), 144u);
      std::vector<std::vector<double>> ref(12, std::vector<double>(12, 0.0));
      double big = 0.0;
      for (int32_t j = 0; j < 12; ++j) {
        for (size_t i = 0; i < fr.size(); ++i) rhs[i] = B[j][fr[i]];
        const std::vector<double> y = dense_solve(a, rhs);
        for (int32_t k = 0; k < 12; ++k) {
          for (size_t i = 0; i < fr.size(); ++i) ref[k][j] += B[k][fr[i]] * y[i];
          big = std::max(big, std::fabs(ref[k][j]));
        }
      }
      for (int32_t k = 0; k < 12; ++k)
        for (int32_t j = 0; j < 12; ++j) {
          EXPECT_NEAR(G[k + 12 * j], ref[k][j], 1e-9 * big) << k << " " << j;
          EXPECT_EQ(G[k + 12 * j], G[j + 12 * k]) << k << " " << j;  // one sum for both
        }
      // Storage that cannot be had: no G, and the caller goes by solves.
      test::SeamScope seam;
      seam->plate_flex_fail = 1;
      EXPECT_FALSE(PLFFLX(rows, 12, G));
      EXPECT_TRUE(G.empty());
    }
    PLFREL();
    PLFREE();
  }
}

// The best rigid fit of the plate's nodal translations: a rigid motion of
// the plate gives back its translations and rotations.
TEST_F(FrontalSolver, BestFitOfARigidMotion) {
  std::mt19937 gen(5);
  model(3, 2, 0, gen);
  GAUSPT();
  // The fixture's elements run clockwise in (x, y): mirrored, they run
  // counter-clockwise, as a plate's must for its areas.
  for (int32_t n = 1; n <= NPOIN; ++n) std::swap(XYNOD(1, n), XYNOD(2, n));
  const int64_t nd = 6 * static_cast<int64_t>(NPOIN);
  const double t[6] = {0.3, -1.2, 0.7, 0.02, -0.05, 0.04};  // translations, rotations (group axes)
  std::vector<double> rigid(nd);
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const double r[3] = {0.0, XYNOD(2, n), XYNOD(1, n)};
    const double g[6] = {t[0] + t[4] * r[2] - t[5] * r[1], t[1] + t[5] * r[0] - t[3] * r[2],
                         t[2] + t[3] * r[1] - t[4] * r[0], t[3], t[4], t[5]};
    GRTOPL(g, &rigid[6 * (n - 1)]);
  }
  double fit[6];
  PLBFIT(rigid.data(), fit);
  EXPECT_EQ(PLTERR, "");
  for (int32_t d = 0; d < 6; ++d) EXPECT_NEAR(fit[d], t[d], 1e-12) << d;
}

// A zero or NaN pivot ends the solve with status 39 naming the equation,
// the message on the plate listing, the node lists restored.
TEST_F(FrontalSolver, ZeroOrNanPivot) {
  for (const double bad : {0.0, std::numeric_limits<double>::quiet_NaN()})
    for (const bool kept : {false, true}) {  // the solve, then the kept factor
      SCOPED_TRACE(kept ? "kept factor" : "solve");
      std::mt19937 gen(3);
      model(1, 1, 0, gen);
      for (int32_t e = 1; e <= NELEM; ++e)
        for (int32_t p = 1; p <= 48; ++p) ELSTM(p, p, e) = 2.0;
      // One element: its first node leaves the front first, and its second
      // variable meets the bad diagonal.
      const int32_t n2 = ELNOD(1, 1);
      ELSTM(2, 2, 1) = bad;
      PLTERR.clear();
      int32_t st = 0;
      if (kept) PLFACT(st);
      else FRSOLV(FIXVAL, DSDIS, ELVEC, NODF, GFORCE, ELSTM, CODF, ELNOD, st);
      EXPECT_EQ(st, status::kPlateModel);
      const int32_t v = (n2 - 1) * 6 + 2;
      EXPECT_EQ(PLTERR, "ZERO PIVOT IN THE PLATE EQUATIONS AT VARIABLE " + std::to_string(v) +
                            " (NODE " + std::to_string(n2) + ", DEGREE OF FREEDOM 2)");
      EXPECT_EQ(ELNOD(1, 1), n2);
      PLFREL();
      PLFREE();
    }
  fio::close_unit(43);
  std::vector<std::string> l;
  for (const std::string& line : test::RunDir::lines("fr.pls"))
    if (line.find("PIVOT") != std::string::npos) l.push_back(line);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].substr(0, 56), "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ");
  // The format engine fills a field it cannot show (NaN) with asterisks.
  for (const size_t k : {2u, 3u}) EXPECT_EQ(l[k].substr(l[k].size() - 31), "   2 OF VALUE *****************");
}

}  // namespace
}  // namespace torva
