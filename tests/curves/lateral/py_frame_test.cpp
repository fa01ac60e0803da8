// The dispatcher and the frame shared by the criteria: which layers are
// evaluated, the ground line, the pile factors, soil movement, and the
// plot-mode marks. Values are compared between runs of the same pile
// (invariants) or with what the caller put into the arrays.
#include <cmath>
#include <functional>
#include <string>

#include "py_fixture.h"

namespace torva {
namespace {

using test::Nodes;

class PyFrame : public test::PyFixture {
 protected:
  void SetUp() override {
    PyFixture::SetUp();
    // Two soft clay layers (ft, pcf, psf); pile head at the ground, 8
    // increments of 60 in over 40 ft, diameter 24 in.
    test::set_profile({{1, 0, 20, {100, 500, 0, 0, 0, 0.02}, {100, 500, 0, 0, 0, 0.02}},
                       {1, 20, 60, {100, 800, 0, 0, 0, 0.01}, {100, 800, 0, 0, 0, 0.01}}});
    pile(1, 0.0, 0.0, 480.0, 8, 24.0);
    Y = filled(0.0);
    for (int32_t n = 1; n <= 9; ++n) Y[static_cast<size_t>(n)] = 0.1 * n;
    ES = filled(-1.0);
    PSM = filled(-2.0);
    PR = filled(-3.0);
  }
  // One analysis call of pile 1 into fresh arrays; the status word.
  int32_t run() {
    ES = filled(-1.0);
    PSM = filled(-2.0);
    PR = filled(-3.0);
    return pygen(1, Y, ES, PSM, PR, &SMA);
  }
  Nodes Y{}, ES{}, PSM{}, PR{}, SMA{};
};

TEST_F(PyFrame, EdgeCases) {
  ASSERT_EQ(run(), 0);
  const Nodes es0 = ES, pr0 = PR;
  const double x2 = XDEPTH(1, 2);

  struct Case {
    const char* what;
    std::function<void()> setup;
    std::function<void(int32_t st)> check;
  };
  const Case cases[] = {
      {"codes 0 and 15 give the soft clay springs",
       [] { KSOIL(2) = 0; },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         for (int32_t n = 1; n <= 9; ++n) EXPECT_EQ(ES[n], es0[n]) << n;
         KSOIL(2) = 15;
         run();
         for (int32_t n = 1; n <= 9; ++n) EXPECT_EQ(ES[n], es0[n]) << n;
       }},
      // Layer 2 holds nodes 5..9; without its first mark the print and plot
      // road skips it, an analysis does not.
      {"IPAR44 = 1 skips a layer whose first mark is 0",
       [&] {
         run();
         KLAYPL(1, 2) = 0;
         IPAR44 = 1;
       },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         for (int32_t n = 5; n <= 9; ++n) EXPECT_EQ(ES[n], -1.0) << n;
         IPAR44 = 0;
         run();
         for (int32_t n = 5; n <= 9; ++n) EXPECT_GT(ES[n], 0.0) << n;
       }},
      {"a node 1E-7 below the ground line keeps the caller's ES",
       [&] { XGOFF(1) = x2 - 1.0E-7; },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         EXPECT_EQ(ES[1], 0.0);   // above the ground line: cleared
         EXPECT_EQ(ES[2], -1.0);  // too shallow for a curve, not above: kept
         EXPECT_GT(ES[3], 0.0);
       }},
      {"a node 1E-7 above the ground line gets ES = 0",
       [&] { XGOFF(1) = x2 + 1.0E-7; },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         EXPECT_EQ(ES[2], 0.0);
         EXPECT_GT(ES[3], 0.0);
       }},
      {"XGS ends as the ground line below node 1",
       [] { XGOFF(1) = 30.0; },
       [](int32_t st) {
         EXPECT_EQ(st, 0);
         EXPECT_EQ(XGS(1), 30.0);
       }},
      // Layer 1 is given a node below the end of the soil curves: its
      // lookup fails, layer 2 is still evaluated, nothing is cleared after.
      {"a status set in one layer does not stop the next",
       [] {
         XDEPTH(1, 9) = 1000.0;
         KLAYPL(1, 1) = KLAYP2(1, 1) = 9;
         KLAYP2(1, 2) = 8;
         XGOFF(1) = 90.0;  // node 2 (60 in) lies above the ground line
       },
       [&](int32_t st) {
         EXPECT_EQ(st, 23);
         for (int32_t n = 5; n <= 8; ++n) EXPECT_GT(ES[n], 0.0) << n;
         EXPECT_EQ(ES[1], -1.0);  // not cleared
         EXPECT_EQ(XGS(1), 90.0);  // still the absolute ground line
       }},
      {"PFAC 0.8 and YFAC 1.25",
       [] {
         PFAC(1) = 0.8;
         YFAC(1) = 1.25;
       },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         for (int32_t n = 2; n <= 9; ++n) {
           EXPECT_NEAR(ES[n], 0.64 * es0[n], 1e-12 * es0[n]) << n;
           EXPECT_NEAR(PR[n], 0.8 * pr0[n], 1e-12 * std::fabs(pr0[n])) << n;
         }
       }},
      // Movement twice the deflection: |y - sm| = y, the soil pushes the pile.
      {"soil movement larger than the deflection",
       [&] {
         KSMSET(1) = 1;
         for (int32_t n = 1; n <= 9; ++n) SMA[n] = 2.0 * Y[n];
       },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         for (int32_t n = 2; n <= 9; ++n) {
           EXPECT_EQ(ES[n], es0[n]) << n;
           EXPECT_EQ(PR[n], -pr0[n]) << n;
           EXPECT_GT(PR[n], 0.0) << n;
           EXPECT_EQ(PSM[n], ES[n] * SMA[n]) << n;
         }
       }},
      {"no soil movement: PSM untouched",
       [&] {
         for (int32_t n = 1; n <= 9; ++n) SMA[n] = 2.0 * Y[n];
       },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         for (int32_t n = 1; n <= 9; ++n) EXPECT_EQ(PSM[n], -2.0) << n;
         EXPECT_EQ(ES[5], es0[5]);  // movement not applied
       }},
      {"soil movement outside an analysis: PSM untouched, movement ignored",
       [&] {
         run();  // an analysis leaves the equivalent depths that the report reuses
         NSMPT = 3;
         IPAR44 = 1;
         for (int32_t n = 1; n <= 9; ++n) SMA[n] = 2.0 * Y[n];
       },
       [&](int32_t st) {
         EXPECT_EQ(st, 0);
         for (int32_t n = 1; n <= 9; ++n) EXPECT_EQ(PSM[n], -2.0) << n;
         for (int32_t n = 2; n <= 9; ++n) EXPECT_EQ(PR[n], pr0[n]) << n;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CapturedUnit res(kUnitResults), rt(kUnitRuntime);
    TearDown();
    SetUp();
    c.setup();
    c.check(run());
  }
}

// Plot mode: the node marks and the sampled pair, factored by the pile's
// multipliers: y times YFAC, p times PFAC.
TEST_F(PyFrame, PlotModeMarksAndFactoredPairs) {
  IPAR44 = 1;
  KPRTPY = 1;
  KPLTMD = 1;
  KLAYPL(1, 1) = KLAYP2(1, 1) = 3;  // one node, 120 in deep
  KLAYPL(1, 2) = KLAYP2(1, 2) = 0;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(KPLFAM, 1);
  EXPECT_EQ(KPYWR, 1);
  EXPECT_EQ(PLDEP, 120.0);
  double y0[17], p0[17];
  for (int32_t k = 1; k <= 17; ++k) y0[k - 1] = PLTY(k), p0[k - 1] = PLTP(k);
  EXPECT_GT(p0[16], 0.0);
  PFAC(1) = 0.8;
  YFAC(1) = 1.25;
  ASSERT_EQ(run(), 0);
  for (int32_t k = 1; k <= 17; ++k) {
    EXPECT_EQ(PLTY(k), y0[k - 1] * 1.25) << k;
    EXPECT_EQ(PLTP(k), p0[k - 1] * 0.8) << k;
  }
  // A node too shallow for a curve is still marked.
  XGOFF(1) = 120.0 - 1.0E-7;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(KPYWR, 0);
  EXPECT_NEAR(PLDEP, 1.0E-7, 1e-12);
}

// A Y-FACTOR of 0 or less that the analysis would divide by is refused.
TEST_F(PyFrame, NonPositiveYFactorsRefused) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    int32_t status;
    const char* says;
  };
  const Case cases[] = {
      {"Table D factor 0", [] { YFAC(1) = 0.0; }, 37, "PILE GROUP 1: Y-FACTOR ALONG Y MUST BE"},
      {"Table D factor along Z", [] { YFACZ(1) = -1.0; }, 37, "PILE GROUP 1: Y-FACTOR ALONG Z MUST BE"},
      {"estimated factors are not read", [] { YFAC(1) = 0.0; KPMULT = 1; }, 0, ""},
      {"reduction-factor point",
       [] {
         KRFDEP = 1;
         NRFLS = 2;
         RFLNP(1) = 1;
         RFLYF(1, 1) = 1.0;
         RFLNP(2) = 3;
         RFLYF(2, 1) = RFLYF(2, 3) = 1.0;
         RFLYF(2, 2) = 0.0;
       },
       37, "REDUCTION-FACTOR SET 2 POINT 2: Y-FACTOR MUST BE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KPMULT = 0;
    KRFDEP = 0;
    NDIMEN = 3;
    YFAC(1) = YFACZ(1) = 1.0;
    c.setup();
    int32_t st = 0;
    PYFCHK(st);
    EXPECT_EQ(st, c.status);
    if (c.status != 0) {
      EXPECT_EQ(INPERR.rfind(c.says, 0), 0u) << INPERR;
    }
  }
  NRFLS = 0;
}

}  // namespace
}  // namespace torva
