// The plate's load vector on one element, against shares worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"

namespace torva {
namespace {

// One a x b rectangle of 8 nodes (local order = node order), with room for
// one load of each kind.
class LoadVector : public ::testing::Test {
 protected:
  static constexpr double a = 3.0, b = 2.0;
  void SetUp() override {
    PLFREE();
    NPOIN = 8;
    NELEM = 1;
    NNODE = 8;
    NMATS = 1;
    NGAUS = 2;
    NVFIX = NNSTI = NDSTI = NCSTI = NESTI = NCTSTI = 0;
    NNLOD = NDLOD = NCLOD = NELOD = 1;
    PLSIZE();
    int32_t st = 0;
    PLALLC(st);
    ASSERT_EQ(st, 0);
    const double xi[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    const double eta[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    for (int32_t k = 1; k <= 8; ++k) {
      XYNOD(1, k) = a * (1 + xi[k - 1]) / 2;
      XYNOD(2, k) = b * (1 + eta[k - 1]) / 2;
      ELNOD(k, 1) = k;
    }
    GAUSPT();
    TINI = 0.0;
    TEND = 1.0;
    TCUR = 1.0;
    NLDNOD(1) = 1;
    DLDELM(1) = 1;
    CLDELM(1) = 1;
    ELDID(1, 1) = 1;
    ELDID(2, 1) = 1;
    ELDID(3, 1) = 3;
  }
  void TearDown() override { PLFREE(); }
  // Every load value and element vector back to 0.
  static void clear() {
    NLDVAL.zero();
    DLDVAL.zero();
    CLDVAL.zero();
    ELDVAL.zero();
    ELVEC.zero();
  }
  static double share(int32_t k, int32_t d) { return ELVEC(6 * (k - 1) + d, 1); }
};

TEST_F(LoadVector, UniformPressureOnAnEightNodeRectangle) {
  clear();
  const double p = 5.0, A = a * b;
  DLDVAL(3, 1) = p;
  int32_t st = 0;
  LOADVC(st);
  ASSERT_EQ(st, 0);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_NEAR(share(k, 3), k <= 4 ? -A * p / 12 : A * p / 3, 1e-6) << k;
  // Gauss constants are single precision: the shares hold to 1e-7 relative.
  double sum = 0;
  for (int32_t k = 1; k <= 8; ++k) sum += share(k, 3);
  EXPECT_NEAR(sum, A * p, 1e-6);
  for (int32_t d : {1, 2, 4, 5, 6}) EXPECT_EQ(share(1, d), 0.0);
}

TEST_F(LoadVector, UniformEdgeLoadOnAStraightSide) {
  clear();
  const double q = 4.0;  // along side 1, nodes 1, 2 and 5, length a
  ELDVAL(1, 1) = ELDVAL(2, 1) = ELDVAL(3, 1) = q;
  TCUR = 0.0;  // edge loads act in full from the start
  int32_t st = 0;
  LOADVC(st);
  EXPECT_NEAR(share(1, 3), q * a / 6, 1e-6);
  EXPECT_NEAR(share(2, 3), q * a / 6, 1e-6);
  EXPECT_NEAR(share(5, 3), 2 * q * a / 3, 1e-6);
  for (int32_t k : {3, 4, 6, 7, 8}) EXPECT_EQ(share(k, 3), 0.0);
  // Side 4 runs from node 4 to node 1 through node 8, length b.
  clear();
  ELDID(2, 1) = 4;
  ELDVAL(1, 1) = ELDVAL(2, 1) = ELDVAL(3, 1) = q;
  LOADVC(st);
  EXPECT_NEAR(share(4, 3), q * b / 6, 1e-6);
  EXPECT_NEAR(share(1, 3), q * b / 6, 1e-6);
  EXPECT_NEAR(share(8, 3), 2 * q * b / 3, 1e-6);
}

TEST_F(LoadVector, LoadFactorNodalAndConcentrated) {
  struct Case {
    const char* name;
    double tini, tend, tcur, f;
  };
  const Case cases[] = {
      {"half way", 0.0, 1.0, 0.5, 0.5},
      {"at the end", 0.0, 1.0, 1.0, 1.0},
      {"at the start", 0.0, 1.0, 0.0, 0.0},
      {"no span", 0.5, 0.5, 0.7, 1.0},
  };
  for (const Case& c : cases) {
    clear();
    TINI = c.tini;
    TEND = c.tend;
    TCUR = c.tcur;
    NLDVAL(2, 1) = 8.0;
    // A concentrated load at the corner (1, 1): wholly at node 3.
    CLDXY(1, 1) = 1.0;
    CLDXY(2, 1) = 1.0;
    CLDVAL(6, 1) = 2.0;
    int32_t st = 0;
    LOADVC(st);
    EXPECT_EQ(share(1, 2), 8.0 * c.f) << c.name;
    EXPECT_NEAR(share(3, 6), 2.0 * c.f, 1e-15) << c.name;
    for (int32_t k : {1, 2, 4, 5, 6, 7, 8}) EXPECT_NEAR(share(k, 6), 0.0, 1e-15) << c.name;
  }
  // A concentrated load in no element adds nothing.
  clear();
  TCUR = TEND = 1.0;
  TINI = 0.0;
  CLDELM(1) = 0;
  CLDVAL(3, 1) = 1.0;
  int32_t st = 0;
  LOADVC(st);
  for (int32_t c = 1; c <= NEVAB; ++c) EXPECT_EQ(ELVEC(c, 1), 0.0);
}

}  // namespace
}  // namespace torva
