// The linearised pile: the beam-column element against the element built
// from the cubic shape functions, the condensation against the Schur
// complement, and the head stiffness of a long pile on linear springs
// against the closed form of a beam on a Winkler foundation, with the head
// connections of each bending plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "analysis/linear_pile.h"
#include "input/soil_setup.h"
#include "capsolve/dense_kernels.h"
#include "pile/llp_fixture.h"
#include "run/run.h"
#include "run/tables.h"

namespace torva {
namespace {

using M = std::vector<double>;  // column-major

double el(const M& a, int n, int i, int j) { return a[static_cast<size_t>((i - 1) + n * (j - 1))]; }

// The element from the cubic (Hermite) shape functions of one bending
// plane, x down from the upper node A (x = 0) to the lower node B (x = L),
// slope dv/dx: elastic EI v''^2 and geometric -P v'^2 integrated by
// three-point Gauss (exact for these polynomials). Order (vA, tA, vB, tB).
void hermite(double EI, double P, double L, double k[4][4]) {
  const double g[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  for (auto& r : std::span(k, 4))
    for (double& v : r) v = 0.0;
  for (int q = 0; q < 3; ++q) {
    const double s = 0.5 * (g[q] + 1.0), jw = 0.5 * L * w[q];
    // Derivatives in x of the four shape functions.
    const double d1[4] = {(-6 * s + 6 * s * s) / L, 1 - 4 * s + 3 * s * s, (6 * s - 6 * s * s) / L,
                          -2 * s + 3 * s * s};
    const double d2[4] = {(-6 + 12 * s) / (L * L), (-4 + 6 * s) / L, (6 - 12 * s) / (L * L),
                          (-2 + 6 * s) / L};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) k[i][j] += jw * (EI * d2[i] * d2[j] - P * d1[i] * d1[j]);
  }
}

// The reference 12 x 12 element: axial and torsional bars, the plane of v
// (v, theta = dv/dx) and the plane of w (w, theta_y = -dw/dx), element node
// 1 the lower (B), node 2 the upper (A). With the geometric terms the
// lateral pair takes the chord value P/L in place of the consistent 6P/5L.
M reference(double EIa, double EIb, double EA, double GJ, double L, double P, bool geo) {
  M K(144, 0.0);
  auto put = [&](int i, int j, double v) { K[static_cast<size_t>((i - 1) + 12 * (j - 1))] += v; };
  for (auto [d, s] : {std::pair{1, EA / L}, std::pair{4, GJ / L}}) {
    put(d, d, s), put(d + 6, d + 6, s), put(d, d + 6, -s), put(d + 6, d, -s);
  }
  struct Plane {
    int v, t;
    double sign, EI;
  };
  for (const Plane& pl : {Plane{2, 6, 1.0, EIa}, Plane{3, 5, -1.0, EIb}}) {
    double k[4][4];
    hermite(pl.EI, geo ? P : 0.0, L, k);
    if (geo) {
      const double c = P / L - 36.0 * P / (30.0 * L);  // chord value in place of the consistent one
      for (int i : {0, 2})
        for (int j : {0, 2}) k[i][j] += (i == j ? -c : c);
    }
    // (vA, tA, vB, tB) -> element DOFs; a rotation of the other sense flips sign.
    const int idx[4] = {pl.v + 6, pl.t + 6, pl.v, pl.t};
    const double sg[4] = {1.0, pl.sign, 1.0, pl.sign};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) put(idx[i], idx[j], sg[i] * sg[j] * k[i][j]);
  }
  return K;
}

TEST(LinearPile, ElementIsTheCubicBeamColumn) {
  struct Case {
    double EIa, EIb, EA, GJ, L, P;
    int32_t flag;
  };
  const Case cases[] = {
      {2.0e10, 7.0e9, 1.0, 1.0, 4.5, 0.0, 0},
      {2.0e10, 7.0e9, 3.0e8, 5.0e9, 12.0, 4.0e5, 1},   // compression softens
      {1.0e4, 3.0e4, 2.0e6, 8.0e3, 0.25, -900.0, 1},   // tension stiffens
      {5.0e9, 5.0e9, 1.0, 1.0, 6.0, 4.0e5, 0},          // no geometric terms: P ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.P);
    M Ke(144, -1.0);
    BEAMK3(c.EIa, c.EIb, c.EA, c.GJ, c.L, c.P, c.flag, Ke.data());
    const M R = reference(c.EIa, c.EIb, c.EA, c.GJ, c.L, c.P, c.flag == 1);
    for (int i = 1; i <= 12; ++i)
      for (int j = 1; j <= 12; ++j) {
        const double scale = std::sqrt(std::fabs(el(R, 12, i, i) * el(R, 12, j, j)));
        EXPECT_NEAR(el(Ke, 12, i, j), el(R, 12, i, j), 1e-12 * scale) << i << "," << j;
      }
  }
  // The plane restriction keeps (axial, v, theta_z) of both nodes.
  M Ke(144), Kr(36);
  BEAMK3(3.0, 5.0, 7.0, 11.0, 2.0, 1.0, 1, Ke.data());
  KRESTR(Ke.data(), kPlaneDofs, Kr.data());
  const int full[6] = {1, 2, 6, 7, 8, 12};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(el(Kr, 6, i, j), el(Ke, 12, full[i - 1], full[j - 1]));
}

// Condensation onto the last M DOFs is the Schur complement K22 - K21
// K11^-1 K12 (the inverse by full-pivoting Gauss-Jordan); a zero pivot
// leaves a zero matrix and says so.
TEST(LinearPile, CondensationIsTheSchurComplement) {
  const int N = 5, Mm = 2, n1 = N - Mm;
  M K = {9, 2, 1, 0.5, 3, 2, 8, 1.5, 2, 1, 1, 1.5, 7, 1, 2, 0.5, 2, 1, 6, 1, 3, 1, 2, 1, 5};
  M A(static_cast<size_t>(n1 * n1));
  for (int i = 1; i <= n1; ++i)
    for (int j = 1; j <= n1; ++j) A[static_cast<size_t>((i - 1) + n1 * (j - 1))] = el(K, N, i, j);
  int32_t st = 0;
  GJINV(A.data(), n1, n1, st);
  ASSERT_EQ(st, 0);
  M KA = K, KC(4, -1.0);
  int32_t flag = -1;
  CONDNS(KA.data(), KC.data(), N, Mm, flag);
  EXPECT_EQ(flag, 0);
  for (int i = 1; i <= Mm; ++i)
    for (int j = 1; j <= Mm; ++j) {
      double s = el(K, N, n1 + i, n1 + j);
      for (int p = 1; p <= n1; ++p)
        for (int q = 1; q <= n1; ++q)
          s -= el(K, N, n1 + i, p) * A[static_cast<size_t>((p - 1) + n1 * (q - 1))] * el(K, N, q, n1 + j);
      EXPECT_NEAR(el(KC, Mm, i, j), s, 1e-13 * 9) << i << "," << j;
    }
  K[0] = 0.0;
  KC.assign(4, -1.0);
  CONDNS(K.data(), KC.data(), N, Mm, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(KC, M(4, 0.0));
}

// A long uniform pile (12 / beta) on springs k h at its nodes (half at the
// head and the tip). Its lateral head stiffness tends to that of a
// semi-infinite beam on a Winkler foundation of modulus k, beta = (k / 4
// EI)^(1/4): fixed head K_vv = 4 EI beta^3, |K_vt| = 2 EI beta^2, K_tt =
// 2 EI beta; pinned K_vv = 2 EI beta^3.
class HeadStiffness : public test::LlpSuite {
 protected:
  static constexpr double kEI = 1.0e10, kK = 1200.0;
  void SetUp() override {
    LlpSuite::SetUp();
    beta_ = std::pow(kK / (4.0 * kEI), 0.25);
    test::Section s;
    s.EI = kEI;
    s.length = 12.0 / beta_;
    property(1, s);
    pile(1, 1);
    const int32_t n = NINCP(1);
    const double h = HINCP(1);
    for (int32_t j = 1; j <= n + 1; ++j) EKNODE(1, j) = kK * h * (j == 1 || j == n + 1 ? 0.5 : 1.0);
    EKTOP1(1) = 0.0;
    EKAXIA(1) = 4.0e5;
    EKTORS(1) = 3.0e8;
  }
  void TearDown() override {
    NPILES = 0;
    LlpSuite::TearDown();
  }
  M head(int32_t ky, int32_t kz, double ry = 0.0, double rz = 0.0, int32_t kgeom = 0) {
    KCONY(1) = ky, KCONZ(1) = kz, RSPRY(1) = ry, RSPRZ(1) = rz;
    M K(36, -7.0);
    int32_t st = 0;
    PHSTF3(1, kgeom, st, K.data());
    EXPECT_EQ(st, 0);
    return K;
  }
  double beta_ = 0.0;
};

TEST_F(HeadStiffness, LongPileOnSpringsIsTheWinklerBeam) {
  test::CapturedUnit trace(kUnitCaseTrace), run(kUnitRuntime), res(kUnitResults);
  const M K = head(2, 2);
  const double b = beta_, h = HINCP(1);
  // The lumped springs differ from the continuous bed by O((beta h)^2),
  // beta h = 0.06 here: the coupling term is off by (beta h)^2 / 6 (the
  // half spring at the head), the diagonal terms by less than 1e-6;
  // bound (beta h)^2 / 4.
  const double tol = 0.25 * (b * h) * (b * h);
  EXPECT_NEAR(el(K, 6, 2, 2) / (4 * kEI * b * b * b), 1.0, tol);
  EXPECT_NEAR(el(K, 6, 3, 3) / (4 * kEI * b * b * b), 1.0, tol);
  EXPECT_NEAR(el(K, 6, 6, 6) / (2 * kEI * b), 1.0, tol);
  EXPECT_NEAR(el(K, 6, 5, 5) / (2 * kEI * b), 1.0, tol);
  EXPECT_NEAR(std::fabs(el(K, 6, 2, 6)) / (2 * kEI * b * b), 1.0, tol);
  EXPECT_NEAR(std::fabs(el(K, 6, 3, 5)) / (2 * kEI * b * b), 1.0, tol);
  // The planes turn opposite ways: their couplings have opposite signs.
  EXPECT_LT(el(K, 6, 2, 6) * el(K, 6, 3, 5), 0.0);
  EXPECT_NEAR(el(K, 6, 2, 6), el(K, 6, 6, 2), 1e-12 * std::fabs(el(K, 6, 2, 6)));
  // The two planes, axial and torsion uncoupled; head springs on the diagonal.
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const bool v = (i == 2 || i == 6) && (j == 2 || j == 6), w = (i == 3 || i == 5) && (j == 3 || j == 5);
      if (!v && !w && i != j) {
        EXPECT_EQ(el(K, 6, i, j), 0.0) << i << "," << j;
      }
    }
  EXPECT_EQ(el(K, 6, 1, 1), 4.0e5);
  EXPECT_EQ(el(K, 6, 4, 4), 3.0e8);
  // Trace: the pile and its node count, the head springs, one spring a line.
  const auto t = trace.lines();
  ASSERT_EQ(t.size(), static_cast<size_t>(NINCP(1) + 3));
  EXPECT_EQ(t[0], "     PILE=    1     NNODES=  201");

  // Pinned in the plane of v only: the free-head value there, a zero
  // rotation row and column, the plane of w still fixed.
  // K_vv - K_vt^2 / K_tt takes twice the coupling's error: (beta h)^2 / 3.
  const M P = head(1, 2);
  EXPECT_NEAR(el(P, 6, 2, 2) / (2 * kEI * b * b * b), 1.0, 2.0 * tol);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(el(P, 6, 6, k), 0.0) << k;
    EXPECT_EQ(el(P, 6, k, 6), 0.0) << k;
  }
  EXPECT_EQ(el(P, 6, 3, 3), el(K, 6, 3, 3));
  EXPECT_EQ(el(P, 6, 5, 5), el(K, 6, 5, 5));
  EXPECT_TRUE(run.lines().empty());
}

// Head connections: a spring of zero stiffness is the pin exactly; a stiff
// spring approaches the fixed head as Ktt / R; the geometric stiffness of a
// compressive head force lowers the lateral stiffness and does nothing
// without the switch.
TEST_F(HeadStiffness, HeadConnectionsAndAxialForce) {
  test::CapturedUnit trace(kUnitCaseTrace), run(kUnitRuntime), res(kUnitResults);
  const M fixed = head(2, 2), pinned = head(1, 1), zero = head(3, 3, 0.0, 0.0);
  EXPECT_EQ(zero, pinned);
  for (double R : {1.0e11, 1.0e13, 1.0e15}) {
    const M S = head(3, 3, R, R);
    const double e = el(fixed, 6, 6, 6) / R;  // the series spring's share
    for (auto [i, j] : {std::pair{2, 2}, std::pair{2, 6}, std::pair{6, 6}, std::pair{3, 3}, std::pair{5, 5}})
      EXPECT_NEAR(el(S, 6, i, j) / el(fixed, 6, i, j), 1.0, 2.0 * e) << R << ": " << i << "," << j;
    EXPECT_LT(el(S, 6, 2, 2), el(fixed, 6, 2, 2));
    EXPECT_GT(el(S, 6, 2, 2), el(pinned, 6, 2, 2));
  }
  // Small compression P: the fixed-head mode y = exp(-bx)(cos bx + sin bx)
  // loses P times the integral of y'^2, P beta / 2. The element's chord
  // term P/L in place of 6P/5L keeps 4/5 of it for a smooth mode, so
  // 0.4 P beta; 5 % for the discretisation.
  EKTOP1(1) = 2.0e4;
  EXPECT_EQ(head(2, 2, 0, 0, 0), fixed);
  const M G = head(2, 2, 0, 0, 1);
  const double drop = el(fixed, 6, 2, 2) - el(G, 6, 2, 2);
  EXPECT_NEAR(drop, 0.4 * 2.0e4 * beta_, 0.05 * drop);
  EXPECT_EQ(el(G, 6, 1, 1), 4.0e5);
  EXPECT_TRUE(run.lines().empty());
}

// A pile whose secant springs are all zero (no lateral movement at the
// point) has nothing to hold it laterally: a pinned or spring head has no
// rotational stiffness to release, so that plane holds nothing, with a
// warning naming the pile; a fixed head keeps what the chain gives.
TEST_F(HeadStiffness, PlaneWithoutRotationalStiffness) {
  test::CapturedUnit trace(kUnitCaseTrace), run(kUnitRuntime), res(kUnitResults);
  for (int32_t j = 1; j <= NINCP(1) + 1; ++j) EKNODE(1, j) = 0.0;
  const M K = head(1, 3, 0.0, 5.0e9);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      if (i != j || (i != 1 && i != 4)) {
        EXPECT_EQ(el(K, 6, i, j), 0.0) << i << "," << j;
      }
  EXPECT_EQ(el(K, 6, 1, 1), 4.0e5);
  const auto r = run.lines();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "     ** WARNING **  PILE    1: NO ROTATIONAL STIFFNESS AT THE PINNED OR SPRING HEAD IN "
                  "BOTH LATERAL PLANES");
  EXPECT_EQ(res.lines(), r);
}


// One element of a pile row, no spring at the head and a tip held
// laterally by a very stiff spring: the propped cantilever, K_vv = 3EI/h^3,
// K_vt = 3EI/h^2, K_tt = 3EI/h at a fixed head; a rotational spring R =
// 3EI/h in series halves all three; a pinned head (or a spring of 0) leaves
// a mechanism (zero lateral stiffness, no rotation row). The axial term is
// the head spring whatever the head.
class RowHeadStiffness : public test::LlpSuite {
 protected:
  static constexpr double kEI = 2.0e9, kH = 40.0;
  void SetUp() override {
    LlpSuite::SetUp();
    test::Section s;
    s.EI = kEI;
    s.length = kH;
    s.ninc = 1;
    property(1, s);
    pile(1, 1);
    EKNODE(1, 1) = 0.0;
    EKNODE(1, 2) = 1.0e8 * kEI / (kH * kH * kH);
    EKTOP1(1) = 0.0;
    EKAXIA(1) = 6.5e4;
  }
  void TearDown() override {
    NPILES = 0;
    LlpSuite::TearDown();
  }
};

TEST_F(RowHeadStiffness, OneElementPropped) {
  test::CapturedUnit trace(kUnitCaseTrace), run(kUnitRuntime), res(kUnitResults);
  const double kv = 3.0 * kEI / (kH * kH * kH), kvt = 3.0 * kEI / (kH * kH), kt = 3.0 * kEI / kH;
  struct Case {
    int32_t kcon;
    double R, f;  // f: the share of the fixed-head values kept (0: a mechanism)
  };
  const Case cases[] = {{2, 0.0, 1.0}, {3, kt, 0.5}, {1, 0.0, 0.0}, {3, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kcon * 10 + c.f);
    KCONY(1) = c.kcon;
    RSPRY(1) = c.R;
    M K(9, -7.0);
    int32_t st = 0;
    PHSTF2(1, 0, st, K.data());
    // The stiff tip spring leaves 3EI / (h^3 k) = 3e-8 of the propped values;
    // the pinned release is what is left of K_vv - K_vt^2 / K_tt.
    EXPECT_NEAR(el(K, 3, 2, 2), c.f * kv, 1e-6 * kv);
    EXPECT_NEAR(el(K, 3, 2, 3), c.f * kvt, 1e-6 * kvt);
    EXPECT_NEAR(el(K, 3, 3, 2), c.f * kvt, 1e-6 * kvt);
    EXPECT_NEAR(el(K, 3, 3, 3), c.f * kt, 1e-6 * kt);
    if (c.f == 0.0)
      for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(el(K, 3, 3, k), 0.0);
        EXPECT_EQ(el(K, 3, k, 3), 0.0);
      }
    EXPECT_EQ(el(K, 3, 1, 1), 6.5e4);
    EXPECT_EQ(el(K, 3, 1, 2), 0.0);
    EXPECT_EQ(el(K, 3, 2, 1), 0.0);
  }
  // The row's trace: the pile, its node count, the axial spring alone, one
  // spring a line.
  const auto t = trace.lines();
  ASSERT_EQ(t.size(), 4u * 4u);
  EXPECT_EQ(t[0], "     PILE=    1     NNODES=    2");
  EXPECT_EQ(t[1].find(' ', t[1].find_first_not_of(' ')), std::string::npos) << t[1];
  EXPECT_TRUE(run.lines().empty());
  // No springs at all: a pinned row has no rotational stiffness to release;
  // its lateral row and column hold nothing, and the warning names the row.
  EKNODE(1, 2) = 0.0;
  KCONY(1) = 1;
  M K(9, -7.0);
  int32_t st = 0;
  PHSTF2(1, 0, st, K.data());
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(el(K, 3, i, j), i == 1 && j == 1 ? 6.5e4 : 0.0) << i << "," << j;
  ASSERT_EQ(run.lines().size(), 2u);
  EXPECT_EQ(run.lines()[0], "     ** WARNING **  PILE    1: NO ROTATIONAL STIFFNESS AT THE PINNED OR SPRING HEAD IN "
                            "THE PLANE OF Y");
  // The element of the plane is the space element restricted to it.
  M Ke(144), K2(36), Kr(36);
  BEAMK3(kEI, 0.0, 3.0, 0.0, kH, 1.0e3, 1, Ke.data());
  KRESTR(Ke.data(), kPlaneDofs, Kr.data());
  BEAMK2(kEI, 3.0, kH, 1.0e3, 1, K2.data());
  EXPECT_EQ(K2, Kr);
  EXPECT_NEAR(el(K2, 6, 2, 3), -6.0 * kEI / (kH * kH) + 1.0e3 / 10.0, 1e-12 * 6.0 * kEI / (kH * kH));
}

}  // namespace
}  // namespace torva
