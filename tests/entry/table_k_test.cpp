// Table K, the closely-spaced pile factors: the whole table for a 2-D and
// a 3-D run against text written from the layout, how the direction of the
// estimate and the weights of the two directions follow from load case 1
// or the defined movement, and the refusals of an estimate that cannot be
// made. Factors at 3 diameters worked by hand (see tests/pile/pmult_test):
// leading 0.70 * 3^0.26 = 0.93143, trailing 0.48 * 3^0.38 = 0.72874,
// beside 0.64 * 3^0.34 = 0.92980.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/status.h"
#include "entry/echo_steps.h"
#include "entry/echo_reduction_factors.h"
#include "input/sections.h"
#include "input/soil_setup.h"
#include "pile/pmult.h"
#include "run/input.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"

namespace torva {
namespace {

using test::CapturedUnit;
using Lines = std::vector<std::string>;

class TableK : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
    units(1);
    KPMULT = 1;
    KSBAVG = 0;
    PMOVY = PMOVZ = 1.0;
    NPPROP = 1;
  }
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
    NPILES = 0;
    NPPROP = 0;
    KPMULT = 0;
    KSBAVG = 0;
    PMOVY = PMOVZ = 1.0;
    NDIMEN = 3;
    units(1);
  }
  static void units(int32_t u) {
    IUNITS = u;
    SETUNITS(u == 2 ? -1 : 1, 0);
    SETLAB(3, u == 2 ? -1 : 1, 0);
  }
  // Two single piles of diameter D: pile 1 at the origin, pile 2 at (y, z);
  // load case 1 with forces Py, Pz and moments Mz, My at the origin.
  static void two_piles(int32_t dim, double D, double y, double z) {
    NDIMEN = dim;
    NPILES = 2;
    SDTAB(1, 1, kTop) = D;
    for (int32_t i = 1; i <= 2; ++i) {
      KPROP(i) = 1;
      NOPILE(i) = 1.0;
      PFAC(i) = PFACY0(i) = PFACZ(i) = 0.5;
      YFAC(i) = YFACY0(i) = YFACZ(i) = 2.0;
    }
    CORY(2) = y;
    CORZ(2) = z;
  }
  static void load(double py, double pz, double mz = 0.0, double my = 0.0) {
    NLCASE = 1;
    NCLOAD(1) = 1;
    KLTYPE(1) = 0;
    FACTLC(1) = 1.0;
    CLTAB(1, 1, 2) = py;
    CLTAB(1, 1, 3) = mz;
    CLTAB(1, 1, 4) = pz;
    CLTAB(1, 1, 5) = my;
  }
  static Lines echo(int32_t& st) {
    CapturedUnit u(kUnitEcho);
    st = 0;
    echo_reduction_factors(st);
    return u.lines();
  }
};

const Lines kHead = {"", "", "", "     * TABLE K *   REDUCTION FACTORS"};
const Lines kColumns = {"", "            GROUP NO     P-FACTOR     Y-FACTOR", ""};

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Two dimensions: the horizontal load of case 1 is negative, so the piles
// move toward -Y and pile 1 (at Y = 0) leads pile 2 (at Y = 3 D).
TEST_F(TableK, TwoDimensionalEstimate) {
  two_piles(2, 24.0, 72.0, 0.0);
  load(-1000.0, 0.0);
  int32_t st = 0;
  const Lines got = echo(st);
  ASSERT_EQ(st, 0);
  const Lines want = join({kHead,
                           {"", "       PILE DIAMETER =     24.000  IN", "",
                            "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS"},
                           kColumns,
                           {"                1            0.931        1.000",
                            "                2            0.729        1.000"}});
  EXPECT_EQ(got, want);
}

// Three dimensions in SI: pile 2 stands 3 D from pile 1 along Y, so along
// Y they are in line (pile 2 leads under +Y) and along Z side by side.
// Weights 100 and 50 of the forces: PFAC = sqrt(0.8 PY^2 + 0.2 PZ^2).
TEST_F(TableK, ThreeDimensionalEstimate) {
  units(2);
  two_piles(3, 0.6, 1.8, 0.0);
  load(100.0, -50.0);
  int32_t st = 0;
  const Lines got = echo(st);
  ASSERT_EQ(st, 0);
  const Lines want = join({kHead,
                           {"", "       PILE DIAMETER =    600.000  MM", "",
                            "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Y-DIRECTION",
                            "       ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Y-FORCE (+)"},
                           kColumns,
                           {"                1            0.729        1.000",
                            "                2            0.931        1.000", "",
                            "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Z-DIRECTION",
                            "       ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Z-FORCE (-)"},
                           kColumns,
                           {"                1            0.930        1.000",
                            "                2            0.930        1.000"}});
  EXPECT_EQ(got, want);
  const double lead = 0.70f * std::pow(3.0, static_cast<double>(0.26f));
  const double trail = 0.48f * std::pow(3.0, static_cast<double>(0.38f));
  const double beside = 0.64f * std::pow(3.0, static_cast<double>(0.34f));
  EXPECT_NEAR(PFACY0(1), trail, 1e-12);
  EXPECT_NEAR(PFACY0(2), lead, 1e-12);
  EXPECT_NEAR(PFAC(1), std::sqrt(0.8 * trail * trail + 0.2 * beside * beside), 1e-12);
  EXPECT_NEAR(PFAC(2), std::sqrt(0.8 * lead * lead + 0.2 * beside * beside), 1e-12);
  EXPECT_NEAR(YFAC(1), 1.0, 1e-15);
}

// The defined movement in 3-D: diameter in internal units with the
// deflection label, and the signs of PMOVY and PMOVZ.
TEST_F(TableK, ThreeDimensionalDefinedMovement) {
  KPMULT = 3;
  PMOVY = -0.5;
  PMOVZ = 0.0;
  two_piles(3, 24.0, 72.0, 0.0);
  load(0.0, 0.0);
  int32_t st = 0;
  const Lines got = echo(st);
  ASSERT_EQ(st, 0);
  ASSERT_GE(got.size(), 9u);
  EXPECT_EQ(got[5], "       PILE DIAMETER =     24.000  IN");
  EXPECT_EQ(got[8], "       ESTIMATED BASED ON DEFINED MOVEMENT IN THE Y-DIRECTION OF (-)");
  EXPECT_EQ(got[16], "       ESTIMATED BASED ON DEFINED MOVEMENT IN THE Z-DIRECTION OF (+)");
  // Moving toward -Y pile 1 leads; the weights are |PMOVY| and |PMOVZ| = 0.
  EXPECT_EQ(PFAC(1), PFACY0(1));
  EXPECT_GT(PFAC(1), PFAC(2));
}

struct WeightCase {
  const char* what;
  int32_t kpmult, dim;
  double py, pz, mz, my;
  double pmovy;
  double wy, wz;  // expected normalised weights (3-D), or -1 for a 2-D check
};

// Weights of the two directions and the sense of the estimate.
TEST_F(TableK, DirectionAndWeights) {
  const double h = 1.0 / std::sqrt(2.0);
  const std::vector<WeightCase> cases = {
      {"force only along Z", 1, 3, 0, 30, 0, 0, 1, 0, 1},
      {"no lateral force, no moment", 1, 3, 0, 0, 0, 0, 1, h, h},
      {"moment about Z only", 1, 3, 0, 0, 500, 0, 1, 1, 0},
      {"moments about Z and Y", 1, 3, 0, 0, 300, -400, 1, 0.6, 0.8},
      {"defined movement, none", 3, 3, 5, 5, 0, 0, 0.0, h, h},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.what);
    KPMULT = c.kpmult;
    PMOVY = c.pmovy;
    PMOVZ = 0.0;
    two_piles(c.dim, 24.0, 72.0, 48.0);
    load(c.py, c.pz, c.mz, c.my);
    int32_t st = 0;
    (void)echo(st);
    ASSERT_EQ(st, 0);
    for (int32_t i = 1; i <= 2; ++i) {
      const double want = std::hypot(PFACY0(i) * c.wy, PFACZ(i) * c.wz);
      EXPECT_NEAR(PFAC(i), want, 1e-15) << i;
      EXPECT_NEAR(YFAC(i), std::hypot(c.wy, c.wz), 1e-15) << i;
    }
  }
}

// 2-D with the defined movement: PMOVY > 0 decides the sense, whatever the
// sign of the load.
TEST_F(TableK, TwoDimensionalDefinedMovementOverTheLoad) {
  KPMULT = 3;
  PMOVY = 0.25;
  two_piles(2, 24.0, 72.0, 0.0);
  load(-1000.0, 0.0);
  int32_t st = 0;
  const Lines got = echo(st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(got.back(), "                2            0.931        1.000");
  EXPECT_LT(PFAC(1), PFAC(2));  // pile 2 leads toward +Y
}

// Factors given by the user, or not considered: nothing is estimated and
// the working factors keep their values.
TEST_F(TableK, GivenOrNotConsidered) {
  two_piles(3, 24.0, 72.0, 0.0);
  PFACY0(1) = 0.8;
  YFACY0(1) = 1.25;
  PFACZ(2) = 0.7;
  load(100.0, 0.0);
  int32_t st = 0;
  KPMULT = 0;
  Lines got = echo(st);
  EXPECT_EQ(got, join({kHead,
                       {"", "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS", "",
                        "       ARE NOT CONSIDERED", ""}}));
  EXPECT_EQ(PFAC(1), 0.5);
  EXPECT_EQ(YFAC(1), 2.0);
  for (int32_t k : {2, 4}) {
    KPMULT = k;
    got = echo(st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(got, join({kHead,
                         {"", "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Y-DIRECTION"},
                         kColumns,
                         {"                1            0.800        1.250",
                          "                2            0.500        2.000", "",
                          "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Z-DIRECTION"},
                         kColumns,
                         {"                1            0.500        2.000",
                          "                2            0.700        2.000"}}));
    EXPECT_EQ(PFAC(1), 0.5);
  }
  KPMULT = 5;  // no such option: nothing written in 3-D
  EXPECT_TRUE(echo(st).empty());
}

// An estimate that would divide by a zero diameter, or list more piles
// than its work lists hold, is refused before anything is written.
TEST_F(TableK, Refusals) {
  struct Refusal {
    const char* what;
    int32_t kpmult, ksbavg, dim;
    double d1, d2, n1;
    const char* words;  // expected in the message; nullptr: accepted
  };
  const std::vector<Refusal> cases = {
      {"zero diameter of group 1", 1, 0, 3, 0.0, 24.0, 1, "PILE PROPERTY 1"},
      {"zero diameter, mean diameter", 3, 1, 3, 24.0, 0.0, 1, "PILE PROPERTY 2"},
      {"zero diameter unused by the mean", 1, 0, 3, 24.0, 0.0, 1, nullptr},
      {"zero diameter, factors given", 2, 0, 3, 0.0, 0.0, 1, nullptr},
      {"2-D rows beyond the lists", 1, 0, 2, 24.0, 24.0, 2500, "2501 PILES"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    KPMULT = c.kpmult;
    KSBAVG = c.ksbavg;
    two_piles(c.dim, c.d1, 72.0, 0.0);
    NPPROP = 2;
    KPROP(2) = 2;
    SDTAB(2, 1, kTop) = c.d2;
    NOPILE(1) = c.n1;
    load(100.0, 0.0);
    INPERR.clear();
    int32_t st = 0;
    const Lines got = echo(st);
    if (c.words == nullptr) {
      EXPECT_EQ(st, 0);
      continue;
    }
    EXPECT_EQ(st, status::kInputError);
    EXPECT_NE(INPERR.find(c.words), std::string::npos) << INPERR;
    if (c.dim == 2) { EXPECT_NE(INPERR.find("2500"), std::string::npos) << INPERR; }
    EXPECT_TRUE(got.empty());
  }
}

}  // namespace
}  // namespace torva
