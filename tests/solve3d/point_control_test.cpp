// The extended system of a point with given displacements or loads, its
// first-iteration clipping and the transfer between the origin and the
// point, against the rigid-body motion u + theta x P and the moment
// M - P x F formed here from the cross product. In the plane: the bordered
// matrix and the transfer of the cap's state to the point, worked by hand
// for the point (xp, yp) = (-24, 36) (vertical, horizontal), whose
// displacement is u1 = U1 - yp U3, u2 = U2 + xp U3, u3 = U3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capsolve/dense_kernels.h"
#include "pile/transforms.h"
#include "solve3d/point_control.h"
#include "rigid_motion.h"

namespace torva {
namespace {

using test::cross;
using test::rigid;

// A symmetric, diagonally dominant group stiffness with couplings.
void group_ss(double* SS) {
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i) SS[i + 6 * j] = i == j ? 10.0 + i : 0.3 * (1 + i + j) * ((i + j) % 2 ? -1 : 1);
}

// Rows 7-12 (and columns, by symmetry): a given displacement's row is the
// point's rigid-body displacement per unit cap displacement, a given load's
// row a lone 1 on the diagonal; the 6 x 6 block is SS.
TEST(Sebld, Structure) {
  struct Case {
    const char* name;
    double P[3];
    int32_t flag[6];
  };
  const Case cases[] = {
      {"all displacements, offset point", {2.0, -3.0, 5.0}, {0, 0, 0, 0, 0, 0}},
      {"all loads", {2.0, -3.0, 5.0}, {1, 1, 1, 1, 1, 1}},
      {"a rotation about Z only", {2.0, -3.0, 5.0}, {1, 1, 1, 1, 1, 0}},
      {"mixed", {-1.5, 4.0, 0.5}, {0, 1, 0, 1, 0, 1}},
      {"point at the origin", {0.0, 0.0, 0.0}, {0, 0, 0, 0, 0, 0}},
  };
  double SS[36];
  group_ss(SS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double SE[144];
    SEBLD(SE, SS, c.P, c.flag);
    auto se = [&](int i, int j) { return SE[i + 12 * j]; };
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) EXPECT_EQ(se(i, j), SS[i + 6 * j]);
    for (int d = 0; d < 6; ++d) {
      const int r = 6 + d;
      for (int j = 0; j < 12; ++j) EXPECT_EQ(se(r, j), se(j, r)) << d << " " << j;
      for (int j = 6; j < 12; ++j) EXPECT_EQ(se(r, j), c.flag[d] != 0 && j == r ? 1.0 : 0.0);
      for (int j = 0; j < 6; ++j) {
        double e[6] = {}, w[6];
        e[j] = 1.0;
        rigid(e, c.P, w);
        EXPECT_EQ(se(r, j), c.flag[d] == 0 ? w[d] : 0.0) << d << " " << j;
      }
    }
    if (c.flag[5] == 0 && c.flag[0] == 1) {
      // The rotation about Z alone: row 12 is a single 1 in column 6.
      for (int j = 0; j < 12; ++j) EXPECT_EQ(se(11, j), j == 5 ? 1.0 : 0.0);
    }
  }
}

// Solving the extended system moves the cap so that the point reaches its
// targets exactly (the constraint is linear), while a given load leaves
// the cap increment that of the 6 x 6 system.
TEST(Serhs, SolutionMeetsTheTargets) {
  double SS[36];
  group_ss(SS);
  const double P[3] = {2.0, -3.0, 5.0};
  const double DV[6] = {0.1, -0.2, 0.05, 0.01, -0.02, 0.03};
  const double DFV[6] = {1.0, -2.0, 0.5, 3.0, -1.0, 0.25};
  const double RV[6] = {-4.0, 1.0, 2.0, 0.0, 5.0, -6.0};
  const double PT[6] = {0.3, 0.7, -0.4, 0.02, 0.05, -0.01};

  const int32_t disp[6] = {0, 0, 0, 0, 0, 0};
  double SE[144], B[12], T[12], X[12];
  SEBLD(SE, SS, P, disp);
  int32_t st = 0;
  GJINV(SE, 12, 12, st);
  ASSERT_EQ(st, 0);
  SERHS(B, T, DFV, RV, PT, DV, P, disp);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(B[i], DFV[i]);
    EXPECT_EQ(T[i], RV[i]);
    EXPECT_EQ(T[6 + i], PT[i]);
  }
  MATV12(X, SE, B);
  double U[6], w[6];
  for (int i = 0; i < 6; ++i) U[i] = DV[i] + X[i];
  rigid(U, P, w);
  for (int d = 0; d < 6; ++d) EXPECT_NEAR(w[d], PT[d], 1e-14) << d;

  const int32_t load[6] = {1, 1, 1, 1, 1, 1};
  SEBLD(SE, SS, P, load);
  GJINV(SE, 12, 12, st);
  ASSERT_EQ(st, 0);
  SERHS(B, T, DFV, RV, PT, DV, P, load);
  for (int i = 6; i < 12; ++i) {
    EXPECT_EQ(B[i], 0.0);
    EXPECT_EQ(T[i], 0.0);
  }
  MATV12(X, SE, B);
  double S6[36], Y[6];
  for (int i = 0; i < 36; ++i) S6[i] = SS[i];
  GJINV(S6, 6, 6, st);
  MATV6(Y, S6, DFV, 1);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(X[i], Y[i], 1e-15) << i;
  for (int i = 6; i < 12; ++i) EXPECT_EQ(X[i], 0.0);
}

// Each coupling ends at most half of either diagonal it joins, its sign
// kept; an entry of exactly half stays as it is.
TEST(Ssclp3, CouplingsAtMostHalfTheDiagonals) {
  double SS[36] = {};
  const double d[6] = {4.0, 10.0, -6.0, 1.0, 8.0, 3.0};
  for (int i = 0; i < 6; ++i) SS[i + 6 * i] = d[i];
  auto set = [&](int i, int j, double v) { SS[i + 6 * j] = SS[j + 6 * i] = v; };
  set(0, 1, 2.0);                     // exactly half of 4: kept
  set(0, 2, -std::nextafter(2.0, 3.0));  // just above half of 4: clipped to -2
  set(1, 4, 4.5);                     // below both halves: kept
  set(1, 2, 7.0);                     // above half of 10 and of 6: 3
  set(3, 5, -0.7);                    // above half of 1: -0.5
  set(4, 5, 1.4);                     // below half of 8 and of 3: kept
  const std::vector<double> before(SS, SS + 36);
  SSCLP3(SS);
  EXPECT_EQ(SS[0 + 6 * 1], 2.0);
  EXPECT_EQ(SS[0 + 6 * 2], -2.0);
  EXPECT_EQ(SS[2 + 6 * 0], -2.0);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const double b = before[static_cast<size_t>(i + 6 * j)];
      const double want = i == j ? b
                                 : std::copysign(std::min({std::fabs(b), 0.5 * std::fabs(d[i]),
                                                           0.5 * std::fabs(d[j])}),
                                                 b);
      EXPECT_EQ(SS[i + 6 * j], want) << i << " " << j;
    }
}

// The point's displacement and load from the origin's; the given loads of
// the point stand in its report, and its given forces at the origin.
TEST(Pt2org, TransferToThePoint) {
  const double P[3] = {1.5, -2.0, 3.0};
  const double DV[6] = {0.1, -0.2, 0.05, 0.01, -0.02, 0.03};
  const double F0[6] = {100.0, -20.0, 30.0, 400.0, -500.0, 600.0};
  const double FG[6] = {99.0, -21.0, 31.0, 401.0, -499.0, 601.0};
  const int32_t flag[6] = {1, 0, 1, 0, 1, 0};
  double F[6], WP[6], FP[6], w[6], m[3];
  for (int i = 0; i < 6; ++i) F[i] = F0[i];
  int32_t kpt = -1;
  PT2ORG(DV, F, P, WP, FP, FG, flag, kpt);
  EXPECT_EQ(kpt, 1);
  rigid(DV, P, w);
  cross(P, F0, m);
  for (int d = 0; d < 6; ++d) {
    EXPECT_NEAR(WP[d], w[d], 1e-15) << d;
    const double own = d < 3 ? F0[d] : F0[d] - m[d - 3];
    EXPECT_NEAR(FP[d], flag[d] == 1 ? FG[d] : own, 1e-12) << d;
    EXPECT_EQ(F[d], d < 3 && flag[d] == 1 ? FG[d] : F0[d]) << d;
  }
  char CL[6], CD[6];
  SGNCHR(flag, CL, CD);
  EXPECT_EQ(std::string(CL, 6), "* * * ");
  EXPECT_EQ(std::string(CD, 6), " * * *");

  // The origin itself: no point to report, nothing changed.
  const double O[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < 6; ++i) F[i] = F0[i], FP[i] = WP[i] = -1.0;
  PT2ORG(DV, F, O, WP, FP, FG, flag, kpt);
  EXPECT_EQ(kpt, 0);
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(F[d], F0[d]);
    EXPECT_EQ(WP[d], -1.0);
    EXPECT_EQ(FP[d], -1.0);
  }
}

// The point in the plane (SEBLD2, SERHS2, PT2PT2, SGNCH2), at (xp, yp) = kXY.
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

// A state holds the point where its displacements are given: each given
// component within a millionth of itself, or within 1E-10 in (a rotation
// 1E-10 in over the reach) where it is given as 0. The point 120 in above
// the origin: w = u + theta x P, so w2 = u2 + u6 (-120).
TEST(Ptmet, AStateHoldsThePointWhereItIsGiven) {
  const double P[3] = {-120.0, 0.0, 0.0};
  // Y and the rotations given; X and Z given as loads.
  const int32_t flag[6] = {1, 0, 1, 0, 0, 0};
  const double given[6] = {0.0, 1.0, 0.0, 0.0, 0.0, 0.0};
  const struct Case {
    const char* what;
    double U[6];
    bool met;
  } cases[] = {
      {"held exactly", {0.24, 1.0, 0.0, 0.0, 0.0, 0.0}, true},
      {"held to rounding", {0.24, 1.0 + 2.2e-16, 0.0, 0.0, 0.0, 1.0e-19}, true},
      {"Y off by half a millionth of itself", {0.24, 1.0 + 5.0e-7, 0.0, 0.0, 0.0, 0.0}, true},
      {"Y off by two millionths of itself", {0.24, 1.0 + 2.0e-6, 0.0, 0.0, 0.0, 0.0}, false},
      // Held along Y (u2 makes up the tilt's 1.2E-7 in) but turned about
      // Z by 1E-9 rad, beyond 1E-10 in over the 48-in reach.
      {"turned where no turn is given", {0.24, 1.0 + 1.2e-7, 0.0, 0.0, 0.0, 1.0e-9}, false},
      // The state of a settlement run to 7.4E32 in past the piles'
      // bearing: the point printed 90.9 in along Y where 1 in is given.
      {"a state run far off", {7.41e32, 90.9, 0.0, 0.0, 0.0, 0.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PTMET3(c.U, given, P, flag, 1.0, 48.0), c.met);
  }
  // The turned state with the rotations given as loads: the point is held
  // where it is given.
  const double tilted[6] = {0.24, 1.0 + 1.2e-7, 0.0, 0.0, 0.0, 1.0e-9};
  const int32_t y_only[6] = {1, 0, 1, 1, 1, 1};
  EXPECT_TRUE(PTMET3(tilted, given, P, y_only, 1.0, 48.0));
  // Loads given everywhere: nothing to hold.
  const int32_t loads[6] = {1, 1, 1, 1, 1, 1};
  const double off[6] = {1.0e30, 1.0e30, 0, 0, 0, 0};
  EXPECT_TRUE(PTMET3(off, given, P, loads, 1.0, 48.0));
  // In the plane, the point (xp, yp) = (-24, 36): u2 = U2 + xp U3.
  const double xy[2] = {-24.0, 36.0};
  const int32_t kdf[3] = {1, 0, 0};
  const double t2[3] = {0.0, 0.5, 0.0};
  const double held2[3] = {3.0, 0.5, 0.0}, turned2[3] = {3.0, 0.5 + 24.0 * 1e-3, 1e-3};
  EXPECT_TRUE(PTMET2(held2, t2, xy, kdf, 1.0, 48.0));
  EXPECT_FALSE(PTMET2(turned2, t2, xy, kdf, 1.0, 48.0));
}

}  // namespace
}  // namespace torva
