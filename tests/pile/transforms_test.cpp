// Pile transformation and the 6 x 6 batch product, against rotations and
// cross products written out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <vector>

#include "angles.h"
#include "pile/transforms.h"
#include "run/input_fixture.h"
#include "run/tables.h"

namespace torva {
namespace {

using test::kDeg;

double el(const double* M, int i, int j) { return M[(i - 1) + 6 * (j - 1)]; }

class Ptran3 : public test::RunTablesSuite {
 protected:
  void place(double x, double y, double z, double a, double b, double t) {
    CORX(1) = x, CORY(1) = y, CORZ(1) = z;
    ALPHA(1) = a * kDeg, BETA(1) = b * kDeg, THETA(1) = t * kDeg;
  }
  double TF[36], TD[36], PG[36], GP[36];
  void build() { PTRAN3(1, TF, TD, PG, GP); }
};

// Pile axes in global components for chosen angles: the pile axis (column
// 1 of the rotation) and the two section axes, worked from the geometry.
TEST_F(Ptran3, RotationOfChosenPiles) {
  struct Case {
    double a, b, t;
    double R[3][3];  // rows of the rotation, pile to global
  };
  const double h = std::sqrt(0.5);
  const std::vector<Case> cases = {
      {0, 90, 0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},     // vertical: identity
      {0, 0, 0, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},     // horizontal along Y
      {90, 0, 0, {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}}},   // horizontal along Z
      {30, 90, 0, {{1, 0, 0}, {0, std::cos(30 * kDeg), -std::sin(30 * kDeg)}, {0, std::sin(30 * kDeg), std::cos(30 * kDeg)}}},
      // vertical, turned 20 + 25 degrees about X in all
      {20, 90, 25, {{1, 0, 0}, {0, std::cos(45 * kDeg), -std::sin(45 * kDeg)}, {0, std::sin(45 * kDeg), std::cos(45 * kDeg)}}},
      // battered 45 degrees toward Y: axis (h, h, 0)
      {0, 45, 0, {{h, -h, 0}, {h, h, 0}, {0, 0, 1}}},
  };
  for (const Case& c : cases) {
    place(0, 0, 0, c.a, c.b, c.t);
    build();
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        for (int o : {0, 3}) {
          EXPECT_NEAR(el(PG, i + o, j + o), c.R[i - 1][j - 1], 1e-15) << c.a << " " << c.b << " " << i << j;
          EXPECT_EQ(el(GP, j + o, i + o), el(PG, i + o, j + o));
        }
    // The off-diagonal blocks are empty.
    for (int i = 1; i <= 3; ++i)
      for (int j = 4; j <= 6; ++j) {
        EXPECT_EQ(el(PG, i, j), 0.0);
        EXPECT_EQ(el(PG, j, i), 0.0);
      }
  }
}

// Any pile: R R^T = I, TDISPL is exactly TFORCE transposed.
TEST_F(Ptran3, OrthogonalAndTransposed) {
  place(3.5, -2.0, 7.25, 17, 63, -41);
  build();
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      double s = 0;
      for (int k = 1; k <= 6; ++k) s += el(PG, i, k) * el(PG, j, k);
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-15);
      EXPECT_EQ(el(TD, i, j), el(TF, j, i));
    }
}

// Transfers: r x F at the origin and theta x r at the head.
TEST_F(Ptran3, TransfersOfHeadPosition) {
  place(0, 0, 0, 10, 80, 5);
  build();
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(el(TF, i, j), i == j ? 1.0 : 0.0);
  place(0, 2, 0, 0, 90, 0);
  build();
  const double U[6] = {0, 0, 0, 0.01, 0, 0};
  double H[6];
  MATV6(H, TD, U, 1);
  const double want[6] = {0, 0, 0.02, 0.01, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(H[k], want[k], 1e-17);
  // Force (1, 2, 3) at head (4, 5, 6): moment at origin r x F = (5*3-6*2, 6*1-4*3, 4*2-5*1).
  place(4, 5, 6, 0, 90, 0);
  build();
  const double F[6] = {1, 2, 3, 0, 0, 0};
  double G[6];
  MATV6(G, TF, F, 1);
  const double wantF[6] = {1, 2, 3, 3, -6, 3};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(G[k], wantF[k]);
}

TEST(Matv6, BatchAndEmptyBatch) {
  double T[36];
  for (int k = 0; k < 36; ++k) T[k] = k + 1;  // T(i, j) = i + 6 (j - 1)
  const double X[12] = {1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
  double Y[12];
  for (double& y : Y) y = -7;
  MATV6(Y, T, X, 2);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(Y[i - 1], i);  // first column
    double row = 0;
    for (int j = 1; j <= 6; ++j) row += i + 6 * (j - 1);
    EXPECT_EQ(Y[6 + i - 1], row);  // row sums
  }
  for (double& y : Y) y = -7;
  MATV6(Y, T, X, 0);
  for (double y : Y) EXPECT_EQ(y, -7);
}

// The 3 x 3 batch: the same products, a batch written over itself, nothing
// for an empty batch.
TEST(Matv3b, BatchInPlaceAndEmpty) {
  const double T[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};  // rows (1 2 3), (4 5 6), (7 8 9)
  const double X[6] = {1, 0, 0, 1, -1, 2};
  const double want[6] = {1, 4, 7, 5, 11, 17};
  double Y[6], Z[6];
  MATV3B(Y, T, X, 2);
  std::memcpy(Z, X, sizeof Z);
  MATV3B(Z, T, Z, 2);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Y[k], want[k]) << k;
    EXPECT_EQ(Z[k], want[k]) << k;
  }
  for (double& y : Y) y = -7;
  MATV3B(Y, T, X, 0);
  for (double y : Y) EXPECT_EQ(y, -7);
}

}  // namespace
}  // namespace torva
