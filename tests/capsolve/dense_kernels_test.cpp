// Dense kernels of the cap solution: the Gauss-Jordan inverse against
// inverses worked by hand, and the norms, maxima and negation of cap vectors.
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <vector>

#include "capsolve/dense_kernels.h"

namespace torva {
namespace {

// Inversion: each matrix (row-major here for reading) against its inverse
// worked by hand; the singular and non-finite ones must report status 1.
TEST(Gjinv, InversesAndFailures) {
  const double nan = std::nan(""), inf = INFINITY;
  struct Case {
    const char* what;
    int n;
    std::vector<double> a;    // row-major
    int status;
    std::vector<double> inv;  // row-major, when status 0
  };
  const Case cases[] = {
      {"exchange", 2, {0, 1, 1, 0}, 0, {0, 1, 1, 0}},
      {"equal magnitudes", 2, {1, 1, 1, -1}, 0, {0.5, 0.5, 0.5, -0.5}},
      // det = 4*6 - 7*2 = 10: inverse (6, -7; -2, 4) / 10.
      {"general 2x2", 2, {4, 7, 2, 6}, 0, {0.6, -0.7, -0.2, 0.4}},
      {"diagonal 3x3", 3, {2, 0, 0, 0, 4, 0, 0, 0, 8}, 0, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}},
      {"zero row", 2, {1, 2, 0, 0}, 1, {}},
      {"zero matrix", 2, {0, 0, 0, 0}, 1, {}},
      {"all NaN", 2, {nan, nan, nan, nan}, 1, {}},
      {"one NaN", 2, {1, nan, 0, 1}, 1, {}},
      {"infinite", 2, {inf, 0, 0, 1}, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> A(static_cast<size_t>(c.n * c.n));
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j) A[static_cast<size_t>(i + c.n * j)] = c.a[static_cast<size_t>(i * c.n + j)];
    int32_t st = -1;
    GJINV(A.data(), c.n, c.n, st);
    EXPECT_EQ(st, c.status) << c.what;
    if (c.status != 0) continue;
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j)
        EXPECT_NEAR(A[static_cast<size_t>(i + c.n * j)], c.inv[static_cast<size_t>(i * c.n + j)], 1e-15)
            << c.what << " " << i << "," << j;
  }
}

// The 6x6 identity comes back unchanged; a 12x12 well-conditioned matrix
// times its computed inverse is the identity; order 51 is refused.
TEST(Gjinv, IdentityProductAndOrderLimit) {
  double I6[36] = {};
  for (int i = 0; i < 6; ++i) I6[i * 7] = 1.0;
  double A[36];
  std::copy(I6, I6 + 36, A);
  int32_t st = -1;
  GJINV(A, 6, 6, st);
  EXPECT_EQ(st, 0);
  for (int k = 0; k < 36; ++k) EXPECT_EQ(A[k], I6[k]);

  double B[144], Binv[144];
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) B[i + 12 * j] = (i == j ? 20.0 : 0.0) + std::sin(1.0 + i + 3.0 * j);
  std::copy(B, B + 144, Binv);
  GJINV(Binv, 12, 12, st);
  ASSERT_EQ(st, 0);
  for (int j = 0; j < 12; ++j) {
    double col[12], out[12];
    for (int i = 0; i < 12; ++i) col[i] = Binv[i + 12 * j];
    MATV12(out, B, col);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(out[i], i == j ? 1.0 : 0.0, 1e-14);
  }
  std::vector<double> big(51 * 51, 0.0);
  for (int i = 0; i < 51; ++i) big[static_cast<size_t>(i * 52)] = 1.0;
  GJINV(big.data(), 51, 51, st);
  EXPECT_EQ(st, 1);
  int32_t n0 = 0;
  GJINV(A, n0, 6, st);
  EXPECT_EQ(st, 0);
}

TEST(VectorKernels, NormsMaximaNegation) {
  struct Case {
    double v[6];
    double d, r, dmax, rmax;
  };
  const Case cases[] = {
      {{3, 4, 0, 0, 0, 12}, 5, 12, 4, 12},
      {{-2, 0, 0, 0, -3, 4}, 2, 5, 2, 4},
      {{1, -1, 1, 0, 0, 0}, std::sqrt(3.0), 0, 1, 0},
  };
  for (const Case& c : cases) {
    double d, r;
    VNORM6(c.v, d, r);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(r, c.r);
    VMAXA6(c.v, d, r);
    EXPECT_EQ(d, c.dmax);
    EXPECT_EQ(r, c.rmax);
    double y[6];
    VNEG6(c.v, y);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(y[i], -c.v[i]);
      EXPECT_EQ(std::signbit(y[i]), !std::signbit(c.v[i]));  // 0 becomes -0
    }
  }
}

}  // namespace
}  // namespace torva
