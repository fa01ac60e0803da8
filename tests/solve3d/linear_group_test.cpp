// A linear group through the real single-pile analysis: elastic piles in
// elastic-subgrade soil with straight axial and torque curves, two of them
// battered. The group tangent at the origin is checked against each pile's
// own head tangent carried to the origin by rigid-cap transfers built here
// from the cross product, and for symmetry, negative definiteness and the
// forces of a small cap displacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pile/llp_fixture.h"
#include "pile/single_pile.h"
#include "solve3d/solve3d.h"
#include "seam_scope.h"
#include "rigid_motion.h"

namespace torva {
namespace {

using test::cross;
using test::CapturedUnit;

using test::Section;

constexpr double kEI = 1.0e10;     // lb in^2
constexpr double kModulus = 50.0;  // subgrade modulus, pci; b = 24 in gives k b = 1200 lb/in^2
constexpr double kAxial = 5.0e5;   // slope of the straight axial curve (lb/in)
constexpr double kTorque = 3.0e8;  // slope of the straight torque curve (lb in/rad)

// Head position (in) and angles (degrees) of each pile; piles 3 and 4 battered.
struct PileAt {
  double x, y, z, alpha, beta, theta;
};
const PileAt kPiles[] = {
    {0.0, -60.0, -40.0, 0.0, 90.0, 0.0},
    {12.0, 72.0, -30.0, 0.0, 90.0, 20.0},
    {0.0, 36.0, 84.0, 30.0, 75.0, 10.0},
    {24.0, -48.0, 54.0, -120.0, 80.0, -35.0},
};
constexpr int32_t kN = 4;

using M6 = std::vector<double>;  // 6 x 6 column-major
double& el(M6& m, int i, int j) { return m[static_cast<size_t>(i + 6 * j)]; }
double el(const M6& m, int i, int j) { return m[static_cast<size_t>(i + 6 * j)]; }

// Rigid cap: a cap displacement (t, w) at the origin moves a head at r by
// t + w x r and turns it by w. Column j is the head motion of unit cap
// component j.
M6 displacement_transfer(const double* r) {
  M6 B(36, 0.0);
  for (int j = 0; j < 6; ++j) {
    double t[3] = {}, w[3] = {}, wr[3];
    (j < 3 ? t[j] : w[j - 3]) = 1.0;
    cross(w, r, wr);
    for (int i = 0; i < 3; ++i) {
      el(B, i, j) = t[i] + wr[i];
      el(B, i + 3, j) = w[i];
    }
  }
  return B;
}

// A force F and moment M at a head at r are F and M + r x F at the origin.
M6 force_transfer(const double* r) {
  M6 A(36, 0.0);
  for (int j = 0; j < 6; ++j) {
    double f[3] = {}, m[3] = {}, rf[3];
    (j < 3 ? f[j] : m[j - 3]) = 1.0;
    cross(r, f, rf);
    for (int i = 0; i < 3; ++i) {
      el(A, i, j) = f[i];
      el(A, i + 3, j) = m[i] + rf[i];
    }
  }
  return A;
}

M6 product(const M6& a, const M6& b) {
  M6 c(36, 0.0);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      double s = 0.0;
      for (int k = 0; k < 6; ++k) s += el(a, i, k) * el(b, k, j);
      el(c, i, j) = s;
    }
  return c;
}

class LinearGroup : public test::LlpSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    LlpSuite::SetUp();
    seam_->nproc = 8;
    KPRWRN = 0;
    KCRVMX = 0;
    NFBEAR = NFPULL = NFTORS = 0;
    // Elastic subgrade without a limiting pressure, deep enough for every tip.
    test::set_profile({{12, 0, 100, {120, 0, 0, kModulus}, {120, 0, 0, kModulus}}});
    // User axial and torque curve 1: straight through the origin to +-1;
    // the points at +-1e-6 keep the difference steps off a long
    // interpolation whose cancellation would cost digits.
    NAXPT(1) = NTQPTC(1) = 5;
    const double x[] = {-1.0, -1.0e-6, 0.0, 1.0e-6, 1.0};
    for (int32_t j = 1; j <= 5; ++j) {
      AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x[j - 1];
      AXCTB(1, j, kCurveLoad) = kAxial * x[j - 1];
      TQCTB(1, j, kCurveLoad) = kTorque * x[j - 1];
    }
    // A long pile: 8 / beta with beta = (k b / 4 EI)^(1/4).
    Section s;
    s.EI = kEI;
    s.length = 8.0 / std::pow(kModulus * s.D / (4.0 * kEI), 0.25);
    property(1, s);
    for (int32_t ip = 1; ip <= kN; ++ip) {
      const PileAt& p = kPiles[ip - 1];
      pile(ip, 1, p.x, 0.0, p.alpha, p.beta, p.theta);
      CORY(ip) = p.y;
      CORZ(ip) = p.z;
      KAXCRV(ip) = 1;
      KTRCRV(ip) = 1;
      FAXLOD(ip) = 1.0;
      NOPILE(ip) = 1.0;
    }
  }
  void TearDown() override {
    NTHUSR = 0;
    NPILES = 0;
    IUNITS = 1;
    NFBEAR = NFPULL = NFTORS = 0;
    LlpSuite::TearDown();
  }
};

TEST_F(LinearGroup, TangentIsTheSumOfThePilesCarriedToTheOrigin) {
  CapturedUnit res(kUnitResults), run(kUnitRuntime), scratch(kUnitWarnScratch);
  const double U0[6] = {}, DU[6] = {};
  const int32_t iter = 1, full = 0;

  // Each pile's own tangent at its head (the head is at rest with the cap),
  // carried to the origin and summed.
  M6 want(36, 0.0);
  for (int32_t ip = 1; ip <= kN; ++ip) {
    M6 K(36, 0.0);
    int32_t st = 0;
    PHTAN3(ip, K.data(), U0, DU, iter, full, st);
    ASSERT_EQ(st, 0) << ip;
    const double r[3] = {CORX(ip), CORY(ip), CORZ(ip)};
    const M6 S = product(force_transfer(r), product(K, displacement_transfer(r)));
    for (int k = 0; k < 36; ++k) want[static_cast<size_t>(k)] += S[static_cast<size_t>(k)];
  }
  ASSERT_EQ(KFAIL.load(), 0);

  // The same piles, the same steps: only the order of the transfer
  // arithmetic differs, a few roundings in sums of 36 products, so 1e-9 of
  // the entry's row-column scale sqrt(|S_ii S_jj|).
  M6 SS1;
  for (int32_t nth : {1, 4}) {
    NTHUSR = nth;
    M6 SS(36, -9.0);
    int32_t st = 0;
    STIFF(SS.data(), U0, DU, iter, full, st);
    ASSERT_EQ(st, 0) << nth;
    ASSERT_EQ(KFAIL.load(), 0) << nth;
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(el(SS, i, j), el(want, i, j),
                    1e-9 * std::sqrt(std::fabs(el(want, i, i) * el(want, j, j))))
            << nth << ": " << i << "," << j;
    if (nth == 1)
      SS1 = SS;
    else
      EXPECT_EQ(std::memcmp(SS.data(), SS1.data(), 36 * sizeof(double)), 0);
  }
  const M6& SS = SS1;

  // Every transfer term is present: the offsets couple translations to
  // rotations at the origin, and the batter couples the axes.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_GT(std::fabs(el(SS, i, j)), 1e-6 * std::sqrt(std::fabs(el(SS, i, i) * el(SS, j, j))))
          << i << "," << j;

  // Symmetric: each pile's difference tangent is symmetric up to the
  // discretisation of its beam (near (beta h)^2 / 12, 1e-4 here), and the
  // transfers are transposes of each other; 0.5 %.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < i; ++j)
      EXPECT_NEAR(el(SS, i, j), el(SS, j, i), 0.005 * std::sqrt(el(SS, i, i) * el(SS, j, j)))
          << i << "," << j;

  // Negative definite: -SS (its symmetric part) has a Cholesky factor with
  // positive pivots.
  M6 L(36, 0.0);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) el(L, i, j) = -0.5 * (el(SS, i, j) + el(SS, j, i));
  for (int j = 0; j < 6; ++j) {
    double d = el(L, j, j);
    for (int k = 0; k < j; ++k) d -= el(L, j, k) * el(L, j, k);
    ASSERT_GT(d, 0.0) << j;
    el(L, j, j) = std::sqrt(d);
    for (int i = j + 1; i < 6; ++i) {
      double v = el(L, i, j);
      for (int k = 0; k < j; ++k) v -= el(L, i, k) * el(L, j, k);
      el(L, i, j) = v / el(L, j, j);
    }
  }

  // The force of all piles at a small cap displacement is SS U: linear but
  // for the bending the axial force adds, P / (EI beta^2) near 3e-5 here;
  // 1e-4 of the sum of the terms of each component.
  const double U[6] = {1.0e-4, 1.0e-3, -2.0e-3, 1.0e-5, 2.0e-5, -3.0e-5};
  NTHUSR = 4;
  double F[6];
  int32_t st = 0;
  FVEC(F, U, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(KFAIL.load(), 0);
  for (int i = 0; i < 6; ++i) {
    double su = 0.0, mag = 0.0;
    for (int j = 0; j < 6; ++j) {
      su += el(SS, i, j) * U[j];
      mag += std::fabs(el(SS, i, j) * U[j]);
    }
    EXPECT_NEAR(F[i], su, 1e-4 * mag) << i;
  }
}

// Heads at four heights, three above the top of the soil: their top nodes
// have no springs. The piles take turns in a thread's work area, where the
// pile before left springs at those nodes. Linear piles keep their tangent
// wherever the cap moves but for the bending the axial force adds (3e-5 of
// the pile's own at the displacement of the first test, more on the free
// lengths above the soil), so the group tangent at a displaced cap is the
// one at rest within 1e-3 of the row-column scale, and the forces there are
// that tangent times the displacement within 1e-3 of the sum of the terms;
// on 1 thread (every pile after another in one work area) and on 4, with
// the same numbers.
TEST_F(LinearGroup, HeadsAboveTheSoilKeepTheTangentWhereverTheCapMoves) {
  CapturedUnit res(kUnitResults), run(kUnitRuntime), scratch(kUnitWarnScratch);
  const double xhead[kN] = {12.0, -3.0, -15.0, -30.0};  // in, down; the soil's top at 0
  for (int32_t ip = 1; ip <= kN; ++ip) CORX(ip) = XHEAD(ip) = xhead[ip - 1];
  const double U0[6] = {}, DU[6] = {};
  const double U[6] = {1.0e-4, 1.0e-3, -2.0e-3, 1.0e-5, 2.0e-5, -3.0e-5};
  const int32_t iter = 1, full = 0;
  M6 first;
  for (int32_t nth : {1, 4}) {
    SCOPED_TRACE(nth);
    NTHUSR = nth;
    M6 S0(36, 0.0), S1(36, 0.0);
    int32_t st = 0;
    STIFF(S0.data(), U0, DU, iter, full, st);
    STIFF(S1.data(), U, DU, iter, full, st);
    double F[6];
    FVEC(F, U, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(KFAIL.load(), 0);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(el(S1, i, j), el(S0, i, j), 1e-3 * std::sqrt(std::fabs(el(S0, i, i) * el(S0, j, j))))
            << i << "," << j;
    for (int i = 0; i < 6; ++i) {
      double su = 0.0, mag = 0.0;
      for (int j = 0; j < 6; ++j) {
        su += el(S0, i, j) * U[j];
        mag += std::fabs(el(S0, i, j) * U[j]);
      }
      EXPECT_NEAR(F[i], su, 1e-3 * mag) << i;
    }
    if (nth == 1)
      first = S1;
    else
      EXPECT_EQ(std::memcmp(S1.data(), first.data(), 36 * sizeof(double)), 0);
  }
}

}  // namespace
}  // namespace torva
