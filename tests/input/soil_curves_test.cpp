// Soil-property curves built from the layer input: which curves each soil
// code keeps, the fixed strain of vuggy limestone, and the points of two
// layers that meet at an interface.
#include <gtest/gtest.h>

#include <string>

#include "angles.h"
#include "input/soil.h"
#include "input/soil_setup.h"

namespace torva {
namespace {

using test::set_profile;

using test::kPi;

TEST(SoilCurves, CurvesKeptBySoilCode) {
  struct Case {
    int32_t code;
    bool coh, e50, rqd, pyk, er, phi;  // curve holds the input (else 0)
  };
  const Case cases[] = {
      {1, true, true, false, false, false, false},  {2, true, true, false, true, false, false},
      {3, true, true, false, false, false, false},  {4, false, false, false, true, false, true},
      {5, false, false, false, false, false, false}, {6, true, false, false, false, false, false},
      {7, true, true, false, true, false, true},     {8, false, false, false, true, false, true},
      {9, true, true, true, false, true, false},     {10, true, true, false, true, false, false},
      {11, false, false, false, false, false, false}, {12, true, true, true, true, true, true},
      {13, true, true, true, false, false, false},   {14, true, true, true, true, false, false},
      {0, true, true, true, true, true, true},       {15, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // gamma coh phi k Er e50 rqd fs qt, top and bottom different
    set_profile({{c.code, 5, 15, {100, 200, 30, 40, 5000, 0.01, 70, 300, 4000},
                  {110, 250, 34, 60, 6000, 0.02, 80, 350, 4500}}});
    ASSERT_EQ(NC, 2);
    ASSERT_EQ(NG, 2);
    for (int32_t i = 1; i <= 2; ++i) {
      auto in = [&](int32_t v) { return SOILRD(1, i, v); };
      EXPECT_EQ(XC(i), i == 1 ? 60.0 : 180.0);
      EXPECT_EQ(XG(i), XC(i));
      // Unit weight and the axial resistances are kept for every code.
      EXPECT_EQ(GAMC(i), in(1));
      EXPECT_EQ(FSC(i), in(8));
      EXPECT_EQ(QTC(i), in(9));
      EXPECT_EQ(COHC(i), c.coh ? in(2) : 0.0);
      EXPECT_EQ(RQDC(i), c.rqd ? in(7) : 0.0);
      EXPECT_EQ(PYKC(i), c.pyk ? in(4) : 0.0);
      EXPECT_EQ(ERC(i), c.er ? in(5) : 0.0);
      EXPECT_EQ(PHIC(i), c.phi ? in(3) * kPi / 180.0 : 0.0);
      // Vuggy limestone always carries a strain of 0.0005 (single precision).
      const double e50 = c.code == 6 ? static_cast<double>(5.0E-4f) : c.e50 ? in(6) : 0.0;
      EXPECT_EQ(E50C(i), e50);
    }
  }
}

TEST(SoilCurves, TwoLayersMeetAtAnInterface) {
  set_profile({{1, 0, 10, {100, 500}, {100, 600}}, {3, 10, 25, {120, 1000}, {120, 1500}}});
  EXPECT_EQ(NLAYER, 2);
  EXPECT_EQ(NC, 4);
  EXPECT_EQ(NG, 4);
  EXPECT_EQ(KSOIL(1), 1);
  EXPECT_EQ(KSOIL(2), 3);
  EXPECT_EQ(ZLAYER(2), 120.0);
  EXPECT_EQ(ZLBOT(2), 300.0);
  const double x[] = {0.0, 120.0, 120.0, 300.0};
  const double coh[] = {500.0, 600.0, 1000.0, 1500.0};  // psf
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(XC(i), x[i - 1]) << i;
    EXPECT_DOUBLE_EQ(COHC(i) * 144.0, coh[i - 1]) << i;
  }
}

}  // namespace
}  // namespace torva
