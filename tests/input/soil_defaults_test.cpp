// Default soil parameters of the soil-data echo: strain at 50 % stress by
// cohesion band and the default subgrade modulus by soil code.
#include <gtest/gtest.h>

#include <cmath>

#include "angles.h"
#include "input/soil_defaults.h"

namespace torva {
namespace {

using test::kPi;

// A value no default produces, so a case that expects it shows the routine left its output
// untouched.
constexpr double kPreset = -7.0;
// Single-precision values widened: 0.02, 0.011, 0.01, 0.007, 0.005, 0.004, 0.001.
constexpr double e02 = 0.019999999552965164, e011 = 0.010999999940395355,
                 e01 = 0.0099999997764825821, e007 = 0.0070000002160668373,
                 e005 = 0.004999999888241291, e004 = 0.0040000001899898052,
                 e001 = 0.0010000000474974513;

TEST(SoilDefaults, E50ByCodeAndBand) {
  // Band edges in single precision; std::nextafter toward zero gives the largest double below an
  // edge, so the "on c0" and "just below c0" cases show the edge itself belongs to the upper band
  // (0.01 rather than 0.02).
  const double c0 = 3.472222328186035;  // 500 psf in psi, single precision
  const double c1 = 6.94444465637207;   // 1,000 psf
  struct Case {
    const char* what;
    int32_t code, units;
    double c, want;
  };
  // Codes 1, 7, 13 and 14 follow the soft bands and codes 2, 3 and 10 the stiff ones; with unit
  // system 0, soft clay gets 0.001 while stiff clay and sand keep the preset.
  const Case cases[] = {
      {"soft, just below c0", 1, 1, std::nextafter(c0, 0.0), e02},
      {"soft, on c0", 1, 1, c0, e01},
      {"soft, 2c0 to 4c0", 7, 1, 3.0 * c0, e005},
      {"soft, 4c0 to 8c0", 13, 1, 5.0 * c0, e005},
      {"soft, 30 psi", 14, 1, 30.0, e004},
      {"soft, SI on c0", 1, 2, 23.94013023376465, e01},
      {"soft, no unit system", 1, 0, 10.0, e001},
      {"stiff, just below c1", 2, 1, std::nextafter(c1, 0.0), e011},
      {"stiff, on c1", 3, 1, c1, e007},
      {"stiff, 2c1", 10, 1, 2.0 * c1, e005},
      {"stiff, 4c1", 2, 1, 4.0 * c1, e004},
      {"stiff, SI", 2, 2, 47.8802604675293, e007},
      {"stiff, no unit system", 2, 0, 10.0, kPreset},
      {"sand", 4, 1, 10.0, kPreset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for every case, so a case that writes nothing is seen as kPreset rather than the last
    // case's value.
    double e = kPreset;
    E50SOI(c.c, e, c.code, c.units);
    EXPECT_EQ(e, c.want);
  }
  // e is not reset between these calls, so each expectation shows that E50DEF overwrote the
  // previous result.
  double e = kPreset;
  E50DEF(c0, e, 1);
  EXPECT_EQ(e, e01);
  E50DEF(30.0, e, 1);
  EXPECT_EQ(e, e004);
  E50DEF(30.0, e, 0);
  EXPECT_EQ(e, e001);
}

TEST(SoilDefaults, E50EchoMarksEstimates) {
  double out = kPreset;
  int32_t est = -1;
  // A nonzero input is copied out with est 0; a zero input takes the band default with est 1.
  E50ECH(20.0, 0.007, out, 1, 1, est);
  EXPECT_EQ(out, 0.007);
  EXPECT_EQ(est, 0);
  E50ECH(20.0, 0.0, out, 1, 10, est);  // 2c1 <= 20 psi < 4c1
  EXPECT_EQ(out, e005);
  EXPECT_EQ(est, 1);
  E50ECH(20.0, 0.0, out, 1, 4, est);  // sand: no default, the input stays
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(est, 1);
}

TEST(SoilDefaults, SubgradeModulusByCode) {
  struct Case {
    const char* what;
    int32_t code, units;
    double c, phideg, gam, kin;
    double kst, kcy;
    int32_t est;
  };
  const Case cases[] = {
      {"stiff clay 10: static only", 10, 1, 10.0, 0, 0.04, 0.0, 500.0, 0.0, 1},
      {"given k", 2, 1, 10.0, 0, 0.04, 150.0, 150.0, 150.0, 0},
      {"stiff clay 2, band 4", 2, 1, 30.0, 0, 0.04, 0.0, 2000.0, 800.0, 1},
      {"modified soft clay 14, SI band 2", 14, 2, 50.0, 0, 10.0, 0.0, 135723.5625, 54289.421875, 1},
      {"sand 4 below water", 4, 1, 0.0, 35, 0.04, 0.0, 85.61614687, 0.0, 1},
      {"API sand 8 above water", 8, 1, 0.0, 35, 0.06, 0.0, 142.5270035, 0.0, 1},
      {"silt 7", 7, 1, 10.0, 32, 0.05, 0.0, 590.0, 290.0, 1},
      {"soft clay 1: none", 1, 1, 10.0, 0, 0.04, 0.0, 0.0, 0.0, 1},
      {"sand, no unit system: the input", 4, 0, 0.0, 35, 0.04, 0.0, 0.0, 0.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double kst = kPreset, kcy = kPreset;
    int32_t est = -1;
    // The friction angle is passed in radians; a nonzero kin comes back as both moduli with est 0.
    KPYDEF(c.c, c.phideg * kPi / 180.0, c.gam, c.kin, kst, kcy, c.units, c.code, est);
    // An absolute tolerance, which the SI case's moduli of about 1e5 hold to float-widened values.
    EXPECT_NEAR(kst, c.kst, 1e-7);
    EXPECT_NEAR(kcy, c.kcy, 1e-7);
    EXPECT_EQ(est, c.est);
  }
}

}  // namespace
}  // namespace torva
