// Element kernels of the plate: shape functions, Jacobian, elasticity.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "capplate/kernels.h"
#include "capplate/plate_state.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/run_dir.h"

namespace torva {
namespace {

TEST(PlateShape, PartitionOfUnityAndDerivativesAgainstDifferences) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int32_t n : {4, 8, 9}) {
    for (int trial = 0; trial < 20; ++trial) {
      const double xi = u(gen), eta = u(gen);
      SHAPEQ(xi, eta, n);
      double s = 0, dx = 0, de = 0;
      double val[9], d1[9], d2[9];
      for (int32_t k = 1; k <= n; ++k) {
        s += SHPVAL(1, k);
        dx += SHPDRV(1, k);
        de += SHPDRV(2, k);
        val[k - 1] = SHPVAL(1, k);
        d1[k - 1] = SHPDRV(1, k);
        d2[k - 1] = SHPDRV(2, k);
      }
      EXPECT_NEAR(s, 1.0, 1e-14) << n;
      EXPECT_NEAR(dx, 0.0, 1e-14) << n;
      EXPECT_NEAR(de, 0.0, 1e-14) << n;
      // The derivatives against central differences of the values (the
      // functions are quadratic per direction: the difference is exact up
      // to rounding, h^2 times a third derivative that vanishes).
      const double h = 1e-4;
      double p[9], m[9];
      SHAPEQ(xi + h, eta, n);
      for (int32_t k = 1; k <= n; ++k) p[k - 1] = SHPVAL(1, k);
      SHAPEQ(xi - h, eta, n);
      for (int32_t k = 1; k <= n; ++k) m[k - 1] = SHPVAL(1, k);
      for (int32_t k = 0; k < n; ++k) EXPECT_NEAR(d1[k], (p[k] - m[k]) / (2 * h), 1e-9) << n << " " << k;
      SHAPEQ(xi, eta + h, n);
      for (int32_t k = 1; k <= n; ++k) p[k - 1] = SHPVAL(1, k);
      SHAPEQ(xi, eta - h, n);
      for (int32_t k = 1; k <= n; ++k) m[k - 1] = SHPVAL(1, k);
      for (int32_t k = 0; k < n; ++k) EXPECT_NEAR(d2[k], (p[k] - m[k]) / (2 * h), 1e-9) << n << " " << k;
      (void)val;
    }
  }
}

TEST(PlateShape, ValuesAtNodesAndCentre) {
  // Each function is 1 at its own node and 0 at the others.
  const double xi[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
  const double eta[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};
  for (const int32_t n : {4, 8, 9})
    for (int32_t j = 1; j <= n; ++j) {
      SHAPEQ(xi[j - 1], eta[j - 1], n);
      for (int32_t k = 1; k <= n; ++k) EXPECT_NEAR(SHPVAL(1, k), k == j ? 1.0 : 0.0, 1e-15) << n;
    }
  SHAPEQ(0, 0, 8);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(SHPVAL(1, k), k <= 4 ? -0.25 : 0.5);
  // Any other count leaves the values alone.
  SHAPEQ(0.3, 0.3, 5);
  EXPECT_EQ(SHPVAL(1, 1), -0.25);
}

class PlateJacobian : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<test::RunDir>();
    fio::open_unit(43, "jac.pls", fio::Mode::kWrite);
    NNODE = 8;
    PLSIZE();
  }
  void TearDown() override {
    fio::close_unit(43);
    dir_.reset();
  }
  // An a x b rectangle with its corner at (x0, y0), nodes in local order
  // (or clockwise).
  static void rectangle(double a, double b, bool clockwise) {
    const double xi[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    const double eta[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    for (int32_t k = 1; k <= 8; ++k) {
      ELXY(1, k) = 3.0 + a * (1 + xi[k - 1]) / 2;
      ELXY(2, k) = -1.0 + b * (1 + (clockwise ? -eta[k - 1] : eta[k - 1])) / 2;
    }
  }
  std::unique_ptr<test::RunDir> dir_;
};

TEST_F(PlateJacobian, RectangleAndFailures) {
  rectangle(2.0, 0.5, false);
  for (const auto& pt : {std::pair{0.0, 0.0}, std::pair{0.7, -0.4}, std::pair{-1.0, 1.0}}) {
    SHAPEQ(pt.first, pt.second, 8);
    double det = 0;
    int32_t st = 0;
    ASSERT_TRUE(JACOB2(1, det, 1, st));
    EXPECT_NEAR(det, 2.0 * 0.5 / 4, 1e-15);
    // x = 3 + a(1 + xi)/2: the point and dN/dx = dN/dxi * 2/a.
    EXPECT_NEAR(GPXY(1, 1), 3.0 + (1 + pt.first), 1e-14);
    for (int32_t k = 1; k <= 8; ++k) EXPECT_NEAR(SHPXY(1, k), SHPDRV(1, k) * 2 / 2.0, 1e-14);
  }
  // Clockwise, and degenerate (every node at one point): status 39 naming
  // the element, the halt in the plate listing.
  rectangle(2.0, 0.5, true);
  SHAPEQ(0.1, 0.2, 8);
  double det = 0;
  int32_t st = 0;
  EXPECT_FALSE(JACOB2(7, det, 1, st));
  EXPECT_LT(det, 0.0);
  EXPECT_EQ(st, status::kPlateModel);
  EXPECT_EQ(PLTERR, "ZERO OR NEGATIVE AREA OF PLATE ELEMENT 7");
  rectangle(0.0, 0.0, false);
  st = 0;
  EXPECT_FALSE(JACOB2(8, det, 1, st));
  EXPECT_EQ(det, 0.0);
  fio::close_unit(43);
  const auto l = test::RunDir::lines("jac.pls");
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[2], " PROGRAM HALTED IN SUBROUTINE JACOB2");
  EXPECT_EQ(l[3], "            ZERO OR NEGATIVE AREA");
  EXPECT_EQ(l[4], "           ELEMENT NUMBER     7");
}

TEST(PlateElasticity, BendingShearAndMembrane) {
  Array<double, 2> mat("MATPR");
  ASSERT_EQ(mat.allocate(3, 2), 0);
  mat(1, 1) = 1.0;
  mat(2, 1) = 0.3;
  mat(3, 1) = 1.0;
  mat(1, 2) = 1.0;
  mat(2, 2) = 0.3;
  mat(3, 2) = 0.2;
  DPLATE(1, mat);
  const double db = 1.0 / 10.92;
  EXPECT_NEAR(DPLT(1, 1), db, 1e-16);
  EXPECT_NEAR(DPLT(1, 2), 0.3 * db, 1e-16);
  EXPECT_NEAR(DPLT(3, 3), 0.35 * db, 1e-16);
  // The shear constant is the single-precision 2.4.
  EXPECT_DOUBLE_EQ(DPLT(4, 4), 0.3205128077767858);
  EXPECT_EQ(DPLT(4, 5), 0.0);
  EXPECT_EQ(DPLT(1, 4), 0.0);
  // The membrane matrix ignores the thickness.
  DMEMB(1, mat);
  const PlateMat<3, 3> m1 = DMEM;
  DMEMB(2, mat);
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(DMEM(i, j), m1(i, j));
  EXPECT_NEAR(DMEM(1, 1), 1 / 0.91, 1e-15);
  EXPECT_NEAR(DMEM(3, 3), 0.35 / 0.91, 1e-15);
}

// Strain matrices on a rigid-body and a constant-strain field: a plate
// field w = x (theta_x = 1 makes no shear) and a membrane field u = y,
// v = x (pure shear strain 2).
TEST(PlateStrain, ConstantFields) {
  NNODE = 8;
  PLSIZE();
  const double xi[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
  const double eta[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
  for (int32_t k = 1; k <= 8; ++k) {
    ELXY(1, k) = 2.0 * xi[k - 1] + 0.3 * eta[k - 1];
    ELXY(2, k) = 1.5 * eta[k - 1];
  }
  SHAPEQ(0.2, -0.6, 8);
  double det = 0;
  int32_t st = 0;
  ASSERT_TRUE(JACOB2(1, det, 1, st));
  BPLATE();
  BMEMB();
  double kx = 0, gxz = 0, gxy = 0, ex = 0;
  for (int32_t k = 1; k <= 8; ++k) {
    const double w = ELXY(1, k), tx = 1.0;
    kx += BPLT(1, 3 * k - 2) * w + BPLT(1, 3 * k - 1) * tx;
    gxz += BPLT(4, 3 * k - 2) * w + BPLT(4, 3 * k - 1) * tx;
    const double uu = ELXY(2, k), vv = ELXY(1, k);
    ex += BMEM(1, 2 * k - 1) * uu + BMEM(1, 2 * k) * vv;
    gxy += BMEM(3, 2 * k - 1) * uu + BMEM(3, 2 * k) * vv;
  }
  EXPECT_NEAR(kx, 0.0, 1e-13);   // -d(theta_x)/dx with theta_x constant
  EXPECT_NEAR(gxz, 0.0, 1e-13);  // dw/dx - theta_x = 1 - 1
  EXPECT_NEAR(ex, 0.0, 1e-13);
  EXPECT_NEAR(gxy, 2.0, 1e-13);
}

}  // namespace
}  // namespace torva
