// The single-pile driver and the pile-head tangent: the driver's outcomes
// as one table, the tangent of a linear elastic pile against the long-pile
// closed form, a battered pile against its vertical twin turned by the
// pile rotation, the difference steps, status words through the twelve
// calls, and many piles on 1 and 8 threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "llp_fixture.h"
#include "curves/axial/generated_curves.h"
#include "pile/single_pile.h"

namespace torva {
namespace {

using test::CapturedUnit;

using test::Section;

// A long pile on linear springs: EI, modulus k, beta = (k / 4 EI)^(1/4).
constexpr double kEI = 1.0e10, kSpring = 1000.0;
using test::kAxial;

using test::kTorque;

class SinglePile : public test::LlpSuite {
 protected:
  void SetUp() override {
    LlpSuite::SetUp();
    KPRWRN = 0;
    KCRVMX = 0;
    NFBEAR = NFPULL = NFTORS = 0;
    // User axial curve 1 and torque curve 1: straight through the origin,
    // ending at +-1 (in, rad). The points at +-1e-6 keep the tiny
    // difference steps off an interpolation from +-1, whose cancellation
    // would cost the tangent five digits.
    NAXPT(1) = NTQPTC(1) = 5;
    const double x[] = {-1.0, -1.0e-6, 0.0, 1.0e-6, 1.0};
    for (int32_t j = 1; j <= 5; ++j) {
      AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x[j - 1];
      AXCTB(1, j, kCurveLoad) = kAxial * x[j - 1];
      TQCTB(1, j, kCurveLoad) = kTorque * x[j - 1];
    }
  }
  void TearDown() override {
    KPRWRN = 0;
    KCRVMX = 0;
    KAXVAR = 0;
    IUNITS = 1;
    NFBEAR = NFPULL = NFTORS = 0;
    LlpSuite::TearDown();
  }
  static double beta() { return std::pow(kSpring / (4.0 * kEI), 0.25); }

  // Pile ip of property 1 (8 / beta long, 200 increments) on the linear
  // springs and the straight user curves, heads fixed.
  static void elastic_pile(int32_t ip, double alpha = 0.0, double beta_deg = 90.0, double theta = 0.0) {
    Section s;
    s.EI = kEI;
    s.length = 8.0 / beta();
    property(1, s);
    pile(ip, 1, 0.0, 0.0, alpha, beta_deg, theta);
    linear_springs(ip, kSpring);
    finish(ip);
  }
  static void finish(int32_t ip) {
    KAXCRV(ip) = 1;
    KTRCRV(ip) = 1;
    FAXLOD(ip) = 1.0;
    NOPILE(ip) = 1.0;
  }
  static std::vector<double> spile(int32_t ip, std::vector<double> u, int32_t& st) {
    std::vector<double> F(6, -9.0);
    SPILE(ip, F.data(), u.data(), st);
    return F;
  }
  static std::vector<double> phstif(int32_t ip, std::vector<double> u, int32_t& st, int32_t iter = 1,
                                    int32_t full = 0) {
    std::vector<double> K(36, -9.0);
    const double du[6] = {};
    PHSTIF(ip, K.data(), u.data(), du, iter, full, st);
    return K;
  }
};

// Every way one call of the driver ends, on a vertical pile (pile and
// global axes coincide).
TEST_F(SinglePile, DriverOutcomes) {
  const std::vector<double> zero6(6, 0.0);
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::vector<double> u;
    // Expected F, or an empty vector to check by `check`.
    std::vector<double> F;
    int32_t status, kfail, nftors;
    std::function<void(const std::vector<double>&)> check;
  };
  // Axial and torsional forces of u = (0.01, ., ., 0.002, ., .); a
  // vertical pile's axes differ from the global ones by cos(90 deg), so
  // forces other than zero are compared to 1e-9.
  const double P = kAxial * 0.01, T = kTorque * 0.002;
  // The lateral part of the same pile without axial displacement.
  elastic_pile(1);
  elastic_pile(2);
  int32_t st2 = 0;
  const std::vector<double> lateral_ref = spile(2, {0.0, 0.05, 0.0, 0.0, 0.0, 0.0}, st2);
  ASSERT_EQ(st2, 0);
  ASSERT_GT(std::fabs(lateral_ref[1]), 0.0);
  const std::vector<Case> cases = {
      {"u = 0: nothing", [] { elastic_pile(1); }, zero6, zero6, 0, 0, 0, nullptr},
      {"below the deepest layer: status 3, call after call",
       [] {
         elastic_pile(1);
         KOPT5 = 0;
         test::set_profile({{1, 0, 10, {110, 600, 0, 0, 0, 0.01}, {110, 600, 0, 0, 0, 0.01}}});
       },
       {0.01, 0.02, 0.0, 0.001, 0.0, 0.0}, zero6, 3, 0, 0, nullptr},
      {"pinned in y, fixed in z: no torque, the warning still counts",
       [] {
         elastic_pile(1);
         KCONY(1) = kHeadPin;
         KPRWRN = 1;
         KCRVMX = 1;
       },
       {0.0, 0.0, 0.0, 2.0, 0.0, 0.0}, {}, 0, 0, 1,
       [](const std::vector<double>& F) { EXPECT_NEAR(F[3], 0.0, 1e-9 * kTorque); }},
      {"fixed in both: the held end torque",
       [] {
         elastic_pile(1);
         KPRWRN = 1;
         KCRVMX = 1;
       },
       {0.0, 0.0, 0.0, 2.0, 0.0, 0.0}, {}, 0, 0, 1,
       [](const std::vector<double>& F) { EXPECT_NEAR(F[3], -kTorque, 1e-9 * kTorque); }},
      {"FAXLOD 1: the axial force, and it bends the pile further",
       [] { elastic_pile(1); }, {0.01, 0.05, 0.0, 0.0, 0.0, 0.0}, {}, 0, 0, 0,
       [&](const std::vector<double>& F) {
         EXPECT_NEAR(F[0], -P, 1e-9 * P);
         EXPECT_GT(std::fabs(F[1] - lateral_ref[1]), 1e-6 * std::fabs(lateral_ref[1]));
       }},
      {"FAXLOD 0: no axial force, the lateral part as with none",
       [] {
         elastic_pile(1);
         FAXLOD(1) = 0.0;
       },
       {0.01, 0.05, 0.0, 0.0, 0.0, 0.0}, {}, 0, 0, 0,
       [&](const std::vector<double>& F) {
         EXPECT_NEAR(F[0], 0.0, 1e-9 * P);
         for (int32_t i = 1; i < 6; ++i) EXPECT_EQ(F[i], lateral_ref[i]) << i;
       }},
      {"no closure: axial and torsional forces only",
       [] {
         elastic_pile(1);
         MAXITP = 1;
       },
       {0.01, 0.05, -0.03, 0.002, 0.001, 0.001}, {-P, 0.0, 0.0, -T, 0.0, 0.0}, 0, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedUnit res(kUnitResults), run(kUnitRuntime), scratch(kUnitWarnScratch);
    NLAYER = NLAYRD = 0;
    MAXITP = 50;
    CLRKFL();
    c.setup();
    NFTORS = 0;
    const int32_t calls = c.status != 0 ? 3 : 1;
    for (int32_t k = 0; k < calls; ++k) {
      int32_t st = 0;
      const std::vector<double> F = spile(1, c.u, st);
      EXPECT_EQ(st, c.status);
      if (!c.F.empty()) {
        for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(F[i], c.F[i], 1e-9 * (P + T)) << i;
      } else {
        c.check(F);
      }
    }
    EXPECT_EQ(KFAIL.load(), c.kfail);
    EXPECT_EQ(NFTORS.load(), c.nftors);
    if (c.status != 0) {
      int32_t st = 0;
      const std::vector<double> K = phstif(1, c.u, st);
      EXPECT_EQ(st, c.status);
      EXPECT_EQ(K, std::vector<double>(36, 0.0));
    }
  }
}

// Head stiffness of a long elastic pile with fixed heads, pile axes: the
// axial and torque slopes, and the Winkler pile's V = 4 EI b^3 y + 2 EI b^2
// s, M = 2 EI b^2 y + 2 EI b s for deflection y and slope s, turned into
// forces on the cap (slope of y is the rotation about z, of z minus the
// rotation about y). 200 increments over 8 / beta: difference error near
// (beta h)^2 / 12 = 1.3e-4; 0.5 %.
TEST_F(SinglePile, ElasticPileStiffness) {
  elastic_pile(1);
  int32_t st = 0;
  const std::vector<double> K = phstif(1, std::vector<double>(6, 0.0), st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(KFAIL.load(), 0);
  const double b = beta();
  const double k3 = 4.0 * kEI * b * b * b, k2 = 2.0 * kEI * b * b, k1 = 2.0 * kEI * b;
  double E[6][6] = {};
  E[0][0] = -kAxial;
  E[3][3] = -kTorque;
  E[1][1] = E[2][2] = -k3;
  E[4][4] = E[5][5] = -k1;
  E[1][5] = E[5][1] = -k2;
  E[2][4] = E[4][2] = k2;
  auto Kij = [&](int32_t i, int32_t j) { return K[static_cast<size_t>(i + 6 * j)]; };
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) {
      const double scale = std::sqrt(std::fabs(E[i][i] * E[j][j]));
      EXPECT_NEAR(Kij(i, j), E[i][j], 0.005 * (E[i][j] != 0.0 ? std::fabs(E[i][j]) : scale)) << i << "," << j;
      EXPECT_NEAR(Kij(i, j), Kij(j, i), 0.005 * std::sqrt(std::fabs(Kij(i, i) * Kij(j, j)))) << i << "," << j;
    }
  // K u against the forces of a small u: linear but for the axial force's
  // bending, P / (EI beta^2) near 3e-5 here.
  const std::vector<double> u = {1.0e-4, 1.0e-3, -2.0e-3, 1.0e-5, 2.0e-5, -3.0e-5};
  const std::vector<double> F = spile(1, u, st);
  ASSERT_EQ(st, 0);
  double fmax = 0.0;
  for (double f : F) fmax = std::max(fmax, std::fabs(f));
  for (int32_t i = 0; i < 6; ++i) {
    double ku = 0.0;
    for (int32_t j = 0; j < 6; ++j) ku += Kij(i, j) * u[static_cast<size_t>(j)];
    EXPECT_NEAR(F[static_cast<size_t>(i)], ku, 1.0e-4 * fmax) << i;
  }
}

// The linearised tangent of the same linear pile: at rest, the closed form
// within the difference error of the model (0.5 %, as above); deflected
// and turned, the pile being linear but for the axial force's bending,
// exactly the relation between head displacement and head force: F(u + du)
// = F(u) + K(u) du to 1e-9 (no step, no closure error).
TEST_F(SinglePile, LinearisedTangentOfAnElasticPile) {
  elastic_pile(1);
  TOLPIL = 1.0e-10;
  auto tangent = [](const std::vector<double>& u, std::vector<double>& F) {
    std::vector<double> K(36, 0.0);
    int32_t st = 0;
    SPILEK(1, F.data(), K.data(), u.data(), st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(KFAIL.load(), 0);
    return K;
  };
  std::vector<double> F0(6, 0.0);
  const std::vector<double> K0 = tangent(std::vector<double>(6, 0.0), F0);
  const double b = beta();
  const double k3 = 4.0 * kEI * b * b * b, k2 = 2.0 * kEI * b * b, k1 = 2.0 * kEI * b;
  double E[6][6] = {};
  E[0][0] = -kAxial;
  E[3][3] = -kTorque;
  E[1][1] = E[2][2] = -k3;
  E[4][4] = E[5][5] = -k1;
  E[1][5] = E[5][1] = -k2;
  E[2][4] = E[4][2] = k2;
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) {
      const double scale = std::sqrt(std::fabs(E[i][i] * E[j][j]));
      const double k = K0[static_cast<size_t>(i + 6 * j)];
      EXPECT_NEAR(k, E[i][j], 0.005 * (E[i][j] != 0.0 ? std::fabs(E[i][j]) : scale)) << i << "," << j;
    }
  const std::vector<double> u0 = {2.0e-3, 0.3, -0.2, 1.0e-4, 2.0e-4, -3.0e-4};
  std::vector<double> F1(6, 0.0);
  const std::vector<double> K1 = tangent(u0, F1);
  double fmax = 0.0;
  for (double f : F1) fmax = std::max(fmax, std::fabs(f));
  for (const std::vector<double>& du : {std::vector<double>{1.0e-4, 0, 0, 0, 0, 0},
                                        std::vector<double>{0, 1.0e-3, -2.0e-3, 0, 2.0e-5, -3.0e-5},
                                        std::vector<double>{0, 0, 0, 1.0e-5, 0, 0}}) {
    std::vector<double> u(6), F(6);
    for (size_t j = 0; j < 6; ++j) u[j] = u0[j] + du[j];
    int32_t st = 0;
    SPILE(1, F.data(), u.data(), st);
    ASSERT_EQ(st, 0);
    for (int32_t i = 0; i < 6; ++i) {
      double ku = F1[static_cast<size_t>(i)];
      for (int32_t j = 0; j < 6; ++j) ku += K1[static_cast<size_t>(i + 6 * j)] * du[static_cast<size_t>(j)];
      EXPECT_NEAR(F[static_cast<size_t>(i)], ku, 1.0e-9 * fmax) << i;
    }
  }
}

// A battered pile (KBATTR 0: the soil does not see the batter) is its
// vertical twin turned: K = R^T K_vertical R, R global to pile axes.
TEST_F(SinglePile, BatteredPileIsTheVerticalPileTurned) {
  elastic_pile(1);
  elastic_pile(2, 20.0, 70.0, 15.0);
  int32_t st = 0;
  const std::vector<double> u0(6, 0.0);
  const std::vector<double> Kv = phstif(1, u0, st);
  const std::vector<double> Kb = phstif(2, u0, st);
  ASSERT_EQ(st, 0);
  double TF[36], TD[36], PG[36], GP[36];
  PTRAN3(2, TF, TD, PG, GP);
  double kmax = 0.0;
  for (double k : Kv) kmax = std::max(kmax, std::fabs(k));
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) {
      double s = 0.0;
      for (int32_t a = 0; a < 6; ++a)
        for (int32_t c = 0; c < 6; ++c) s += GP[a + 6 * i] * Kv[static_cast<size_t>(a + 6 * c)] * GP[c + 6 * j];
      EXPECT_NEAR(Kb[static_cast<size_t>(i + 6 * j)], s, 1.0e-9 * kmax) << i << "," << j;
    }
}

// The difference steps by unit system, iteration, correction size and the
// full-step switch; the values are the single-precision constants widened.
TEST_F(SinglePile, StepChoice) {
  const double hus = 1.0000000116860974E-7, hsi = 2.539999998986295E-9, red = 9.999999747378752E-5;
  const double r0 = 9.999999864239723E-12, rsmall = 9.999999640722308E-14, rlim = 9.999999864239723E-10;
  struct Case {
    const char* what;
    int32_t units, iter, full;
    std::vector<double> du;
    double h, r;
  };
  const double below = 1.0 - 1e-6, above = 1.0 + 1e-6;
  const std::vector<Case> cases = {
      {"US, iteration 1", 1, 1, 0, {1, 1, 1, 1, 1, 1}, hus * red, r0},
      {"US, iteration 2", 1, 2, 0, {0, 0, 0, 0, 0, 0}, hus * red, r0},
      {"SI, iteration 1", 2, 1, 0, {1, 1, 1, 1, 1, 1}, hsi * red, r0},
      {"SI, iteration 2", 2, 2, 0, {0, 0, 0, 0, 0, 0}, hsi * red, r0},
      {"US, later, both small", 1, 3, 0, {100 * hus * below, 0, 0, 0, rlim * below, 0}, hus * red, rsmall},
      {"US, later, both large", 1, 3, 0, {0, 100 * hus * above, 0, 0, 0, rlim * above}, hus, r0},
      {"US, later, translation at the threshold keeps h0", 1, 4, 0, {0, 0, 100 * hus, rlim, 0, 0}, hus, r0},
      {"SI, later, both small", 2, 7, 0, {0, 0, 100 * hsi * below, rlim * below, 0, 0}, hsi * red, rsmall},
      {"SI, later, both large", 2, 3, 0, {100 * hsi * above, 0, 0, 0, 0, rlim * above}, hsi, r0},
      {"SI, later, norm over three components", 2, 3, 0, {60 * hsi, 60 * hsi, 60 * hsi, 0, 0, 0}, hsi, rsmall},
      {"US, full, iteration 1", 1, 1, 1, {0, 0, 0, 0, 0, 0}, hus, r0},
      {"SI, full, later, small corrections", 2, 9, 1, {0, 0, 0, 0, 0, 0}, hsi, r0},
  };
  for (const Case& c : cases) {
    IUNITS = c.units;
    double h = -1.0, r = -1.0;
    PHSTEP(c.du.data(), c.iter, c.full, h, r);
    EXPECT_EQ(h, c.h) << c.what;
    EXPECT_EQ(r, c.r) << c.what;
  }
}

// A fatal code that only some perturbed calls meet: a generated axial curve
// solved along the pile (KAXVAR 1) reaches the tip check only when the
// axial displacement is not 0, here with no E50 at the tip in clay.
TEST_F(SinglePile, FatalCodeOfOnePerturbedCall) {
  elastic_pile(1);
  SPTAB(1, 1, kTop) = SPTAB(1, 1, kBot) = 75.4;
  SGJTAB(1, 1, kTop) = SGJTAB(1, 1, kBot) = 1.0e10;
  test::set_profile({{1, 0, 100, {120, 0, 0, 0, 0, 1e-15}, {120, 0, 0, 0, 0, 1e-15}}});
  IUNITS = 1;
  NLSTPT = 19;
  NPLSC(1) = 19;
  for (int32_t j = 1; j <= 19; ++j) {
    LSDISP(1, j) = 0.1 * (j - 10);
    LSLOAD(1, j) = kAxial * LSDISP(1, j);
  }
  KAXCRV(1) = -1;
  KAXVAR = 1;
  CapturedUnit res(kUnitResults), run(kUnitRuntime);
  int32_t st = 0;
  // At rest the axial response needs no solution: the pile is sound.
  const std::vector<double> F0 = spile(1, std::vector<double>(6, 0.0), st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(F0, std::vector<double>(6, 0.0));
  // Moved axially: the code, no forces.
  const std::vector<double> F1 = spile(1, {0.01, 0.02, 0.0, 0.0, 0.0, 0.0}, st);
  EXPECT_EQ(st, 32);
  EXPECT_EQ(F1, std::vector<double>(6, 0.0));
  // The tangent at rest: only the two axial calls meet it; K = 0 and 32.
  st = 0;
  const std::vector<double> K = phstif(1, std::vector<double>(6, 0.0), st);
  EXPECT_EQ(st, 32);
  EXPECT_EQ(K, std::vector<double>(36, 0.0));
  // The same pile on a curve used as given: a sound tangent.
  KAXVAR = 0;
  st = 0;
  const std::vector<double> K2 = phstif(1, std::vector<double>(6, 0.0), st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(K2[0], -kAxial, 1e-6 * kAxial);
}

// A lateral solution that does not close in one call only (the one that
// moves the head past the end of the springs' straight part): the tangent
// is still formed, status 0, and KFAIL stays 1 through the later calls.
TEST_F(SinglePile, FailureOfOneCallSurvives) {
  elastic_pile(1);
  // Springs straight up to 0.01 in, flat beyond.
  for (int32_t j = 1; j <= 2; ++j) {
    PYGNP(1, j) = 3;
    PYGY(1, j, 2) = 0.01;
    PYGP(1, j, 2) = kSpring * 0.01;
    PYGY(1, j, 3) = 1.0e3;
    PYGP(1, j, 3) = kSpring * 0.01;
  }
  // Two solutions; a closure test above the round-off by which two
  // solvers of the same straight pile differ (1e-12 of the deflection).
  MAXITP = 2;
  TOLPIL = 1.0e-12;
  // The deflection of the node below the head is c times the head's while
  // the springs are straight (the head's own spring enters no equation).
  int32_t st0 = 0;
  spile(1, {0.0, 0.001, 0.0, 0.0, 0.0, 0.0}, st0);
  ASSERT_EQ(KFAIL.load(), 0);
  const double c = WRKSPC().LLP.Y(5) / WRKSPC().LLP.Y(4);
  ASSERT_GT(c, 0.99);
  // Head placed so that only a step up takes that node past 0.01 in.
  const double h0 = 1.0000000116860974E-7;
  const std::vector<double> u = {0.0, (0.01 - 0.5 * c * h0) / c, 0.0, 0.0, 0.0, 0.0};
  CapturedUnit res(kUnitResults), run(kUnitRuntime);
  int32_t st = 0;
  // The calls that stay on the straight part close.
  spile(1, u, st);
  EXPECT_EQ(KFAIL.load(), 0);
  std::vector<double> up = u;
  up[1] += h0;
  spile(1, up, st);
  ASSERT_EQ(KFAIL.load(), 1);
  CLRKFL();
  const std::vector<double> K = phstif(1, u, st, 1, 1);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(KFAIL.load(), 1);
  EXPECT_NEAR(K[0], -kAxial, 1e-6 * kAxial);
  EXPECT_NEAR(K[21], -kTorque, 1e-6 * kTorque);
  // One warning: only the call with the head past the straight part.
  size_t warnings = 0;
  for (const std::string& l : res.lines()) warnings += l.find("NO CLOSURE") != std::string::npos;
  EXPECT_EQ(warnings, 2u);  // the direct call above and the one inside the tangent
}

// The calling thread's work area: area 1 outside a region, one area per
// thread inside, and a nested team of one keeps its starter's area.
TEST_F(SinglePile, WorkAreaOfTheCallingThread) {
  EXPECT_GE(NWRKMX(), omp_get_num_procs());
  EXPECT_GE(NWRKMX(), omp_get_max_threads());
  PileWork* outside = &WRKSPC();
  std::vector<PileWork*> inner(8, nullptr), nested(8, nullptr);
#pragma omp parallel num_threads(8)
  {
    const int t = omp_get_thread_num();
    inner[static_cast<size_t>(t)] = &WRKSPC();
#pragma omp parallel num_threads(2)
    {
      if (omp_get_thread_num() == 0) nested[static_cast<size_t>(t)] = &WRKSPC();
    }
  }
  std::vector<PileWork*> sorted = inner;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(inner[0], outside);
  EXPECT_EQ(nested, inner);
}

// 64 varied piles through a force pass and a stiffness pass, each call with
// a status word of its own, on 1 and 8 threads: everything bit for bit.
TEST_F(SinglePile, ManyPilesOnOneAndEightThreads) {
  constexpr int32_t kPiles = 64;
  test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.01}, {110, 900, 0, 0, 0, 0.01}}});
  Section s;
  s.ninc = 40;
  property(1, s);
  Section deep = s;
  deep.length = 1500.0;  // below the deepest layer
  property(2, deep);
  for (int32_t ip = 1; ip <= kPiles; ++ip) {
    // Pinned above the ground, held only by its own tension (its axial
    // displacement pulls it): closes, as a beam-column in tension must.
    const bool free_standing = ip % 12 == 0;
    pile(ip, 1, 0.0, free_standing ? 2000.0 : 12.0 * (ip % 4), 7.0 * ip, 90.0 - (ip % 3) * 5.0, 3.0 * ip);
    if (free_standing) KCONY(ip) = KCONZ(ip) = kHeadPin;
    if (ip % 5 == 0) KCONZ(ip) = kHeadPin;
    finish(ip);
    if (ip % 16 == 3) KPROP(ip) = 2;
    FAXLOD(ip) = ip % 7 == 0 ? 0.0 : 1.0;
  }
  MAXITP = 40;
  TOLPIL = 1.0e-7;
  KCRVMX = 1;
  struct Snapshot {
    std::vector<double> F, K;
    std::vector<int32_t> stF, stK;
    int32_t merged = 0, kfail = 0, kpile = 0, bear = 0, pull = 0, tors = 0;
    std::vector<std::string> records;
  };
  auto head = [](int32_t ip) {
    // Some heads beyond the ends of the axial and torque curves.
    return std::vector<double>{(ip % 3 - 1) * 0.4 * (1 + ip % 4), 0.02 * (1 + ip % 7), -0.015 * (ip % 5),
                               (ip % 4 - 1.5) * 0.8, 0.001 * (ip % 4 - 1.5), -0.002 * (ip % 2)};
  };
  auto run = [&](int32_t threads) {
    Snapshot o;
    o.F.assign(6 * kPiles, 0.0);
    o.K.assign(36 * kPiles, 0.0);
    o.stF.assign(kPiles, 0);
    o.stK.assign(kPiles, 0);
    CLRKFL();
    NFBEAR = NFPULL = NFTORS = 0;
    std::vector<std::string> lines;
    {
      CapturedUnit res(kUnitResults), rt(kUnitRuntime), scratch(kUnitWarnScratch);
      KPRWRN = 1;
#pragma omp parallel for schedule(static) num_threads(threads)
      for (int32_t ip = 1; ip <= kPiles; ++ip) {
        const std::vector<double> u = head(ip);
        int32_t st = 0;
        SPILE(ip, &o.F[static_cast<size_t>(6 * (ip - 1))], u.data(), st);
        o.stF[static_cast<size_t>(ip - 1)] = st;
      }
      KPRWRN = 0;
#pragma omp parallel for schedule(static) num_threads(threads)
      for (int32_t ip = 1; ip <= kPiles; ++ip) {
        const std::vector<double> u = head(ip);
        const double du[6] = {1e-3 * ip, 0, 0, 1e-9 * (ip % 2), 0, 0};
        int32_t st = 0;
        PHSTIF(ip, &o.K[static_cast<size_t>(36 * (ip - 1))], u.data(), du, 1 + ip % 4, ip % 9 == 0 ? 1 : 0, st);
        o.stK[static_cast<size_t>(ip - 1)] = st;
      }
      for (CapturedUnit* c : {&res, &rt, &scratch})
        for (const std::string& l : c->lines()) lines.push_back(l);
    }
    for (int32_t ip = 1; ip <= kPiles && o.merged == 0; ++ip) o.merged = o.stF[static_cast<size_t>(ip - 1)];
    o.kfail = KFAIL.load();
    o.kpile = KFLPIL();
    o.bear = NFBEAR.load();
    o.pull = NFPULL.load();
    o.tors = NFTORS.load();
    std::sort(lines.begin(), lines.end());
    o.records = lines;
    return o;
  };
  const Snapshot one = run(1), eight = run(8);
  // The cases the piles were chosen to meet.
  EXPECT_EQ(one.merged, 3);
  EXPECT_EQ(one.kfail, 0);
  EXPECT_GT(one.bear, 0);
  EXPECT_GT(one.pull, 0);
  EXPECT_GT(one.tors, 0);
  size_t sound = 0;
  for (int32_t ip = 1; ip <= kPiles; ++ip) {
    const int32_t want = ip % 16 == 3 ? 3 : 0;
    EXPECT_EQ(one.stF[static_cast<size_t>(ip - 1)], want) << ip;
    EXPECT_EQ(one.stK[static_cast<size_t>(ip - 1)], want) << ip;
    sound += one.K[static_cast<size_t>(36 * (ip - 1) + 7)] != 0.0;
  }
  EXPECT_GT(sound, 40u);
  EXPECT_EQ(eight.stF, one.stF);
  EXPECT_EQ(eight.stK, one.stK);
  EXPECT_EQ(eight.merged, one.merged);
  EXPECT_EQ(eight.kfail, one.kfail);
  EXPECT_EQ(eight.kpile, one.kpile);
  EXPECT_EQ(eight.bear, one.bear);
  EXPECT_EQ(eight.pull, one.pull);
  EXPECT_EQ(eight.tors, one.tors);
  EXPECT_EQ(eight.records, one.records);
  ASSERT_EQ(one.F.size(), eight.F.size());
  EXPECT_EQ(std::memcmp(one.F.data(), eight.F.data(), one.F.size() * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(one.K.data(), eight.K.data(), one.K.size() * sizeof(double)), 0);
}

}  // namespace
}  // namespace torva
