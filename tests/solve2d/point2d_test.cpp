// Loads and displacements given at a point of the cap in the plane: the
// bordered matrix and the transfer of the cap's state to the point, worked
// by hand for the point (xp, yp) = (-24, 36) (vertical, horizontal), whose
// displacement is u1 = U1 - yp U3, u2 = U2 + xp U3, u3 = U3.
#include <gtest/gtest.h>

#include <string>

#include "solve3d/point_control.h"

namespace torva {
namespace {

const double kXY[2] = {-24.0, 36.0};

// Vertical and rotation displacements given, the horizontal load given:
// rows 4 and 6 carry the point's displacement, row 5 a lone 1.
TEST(Point2d, BorderedMatrix) {
  const double SS[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const int32_t KDF[3] = {0, 1, 0};
  double SE[36];
  SEBLD2(SE, SS, kXY, KDF);
  const double want[6][6] = {
      {1, 4, 7, 1, 0, 0}, {2, 5, 8, 0, 0, 0}, {3, 6, 9, -36, 0, 1},
      {1, 0, -36, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 0},
  };
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(SE[i + 6 * j], want[i][j]) << i << "," << j;
  const double R[3] = {10, 20, 30}, F[3] = {1, 2, 3}, D[3] = {0.5, 0.2, 1e-3}, U[3] = {1, 2, 0.01};
  double A[6], B[6];
  SERHS2(A, B, R, F, D, U, kXY, KDF);
  const double wa[6] = {10, 20, 30, 0.5 - (1 - 36 * 0.01), 0, 1e-3 - 0.01};
  const double wb[6] = {1, 2, 3, 0.5, 0, 1e-3};
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(A[i], wa[i]) << i;
    EXPECT_EQ(B[i], wb[i]) << i;
  }
}

// The cap's displacement and load carried to the point; the given loads
// replace the carried ones (and the caller's forces), the moment about the
// point is L3 - xp L2 + yp L1 = 500 + 240 + 3600; the markers star the
// given quantity; a point at the origin is no point.
TEST(Point2d, TransferAndMarkers) {
  struct Case {
    int32_t kdf[3];
    double lp[3], l[3];
    const char *c1, *c2;
  };
  const Case cases[] = {
      {{0, 1, 0}, {100, 8, 4340}, {100, 8, 500}, " * ", "* *"},
      {{1, 0, 1}, {7, 10, 9}, {7, 10, 500}, "* *", " * "},
  };
  const double U[3] = {1, 2, 0.01}, S[3] = {7, 8, 9};
  for (const Case& c : cases) {
    double L[3] = {100, 10, 500}, UP[3], LP[3];
    int32_t kp = -1;
    PT2PT2(U, L, kXY, UP, LP, S, c.kdf, kp);
    EXPECT_EQ(kp, 1);
    EXPECT_DOUBLE_EQ(UP[0], 1 - 36 * 0.01);
    EXPECT_DOUBLE_EQ(UP[1], 2 - 24 * 0.01);
    EXPECT_EQ(UP[2], 0.01);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(LP[i], c.lp[i]) << i;
      EXPECT_EQ(L[i], c.l[i]) << i;
    }
    char c1[3], c2[3];
    SGNCH2(c.kdf, c1, c2);
    EXPECT_EQ(std::string(c1, 3), c.c1);
    EXPECT_EQ(std::string(c2, 3), c.c2);
  }
  const double O[2] = {0.0, 0.0};
  double L[3] = {100, 10, 500}, UP[3] = {}, LP[3] = {};
  int32_t kp = -1;
  const int32_t KDF[3] = {1, 1, 1};
  PT2PT2(U, L, O, UP, LP, S, KDF, kp);
  EXPECT_EQ(kp, 0);
  EXPECT_EQ(L[0], 100.0);
}

}  // namespace
}  // namespace torva
