// The ten-point side load-transfer shapes against their tabulated ratios
// (hand-scaled by D and tmax), and the hyperbola against its formula
// t = z / (z / tmax + 1 / K) with K from the friction-angle bands.
#include <gtest/gtest.h>

#include <functional>

#include "local_array.h"
#include "curves/axial/tz_shapes.h"
#include "run/tables_options.h"

namespace torva {
namespace {

struct Tables {
  LocalArray<double, 2> T{50, 3}, Z{50, 3};
  LocalArray<double, 1> TMAX{3}, PHI{3};
};

TEST(TzShapes, PointsTwoAndTen) {
  struct Case {
    const char* name;
    int32_t units;
    double tmax, phi;
    std::function<void(Tables&)> gen;
    double z2, t2, z10, t10;  // by hand
  };
  const double D = 10.0;
  // Hyperbola by hand: K(30 deg) = 6000 + 1333.3 * 2 = 8666.6 per psi-inch x 144.
  const double k30 = 8666.6, k40 = 18000.0;
  // psf per kPa, exact: the SI hyperbola is the US one converted (20.88, a
  // rounded factor, put 2.6e-4 between an SI run and its US twin).
  const double f = 0.3048 * 0.3048 / 4.4482216152605e-3;
  const Case cases[] = {
      {"TZSDC", 1, 2.0, 0, [&](Tables& t) { TZSDC(2, D, t.T, t.Z, t.TMAX); }, 0.01, 1.02, 1.0, 1.67},
      {"TZSDS", 1, 2.0, 0, [&](Tables& t) { TZSDS(2, D, t.T, t.Z, t.TMAX); }, 0.01, 0.67, 1.0, 1.9},
      {"TZRAT", 1, 2.0, 0, [&](Tables& t) { TZRAT(2, D, t.T, t.Z, t.TMAX); }, 0.016, 0.6, 1.0, 1.6},
      {"TZCLY US", 1, 2.0, 0, [](Tables& t) { TZCLY(2, t.T, t.Z, t.TMAX); }, 0.01, 0.36, 10.0, 1.86},
      {"TZCLY SI", 2, 2.0, 0, [](Tables& t) { TZCLY(2, t.T, t.Z, t.TMAX); }, 0.000254, 0.36, 0.254, 1.86},
      {"TZHYP US", 1, 2.0, 30.0, [](Tables& t) { TZHYP(2, t.T, t.Z, t.TMAX, t.PHI); }, 0.01,
       0.01 / (0.01 / 2.0 + 144.0 / k30), 2.5, 2.5 / (2.5 / 2.0 + 144.0 / k30)},
      {"TZHYP SI", 2, 10.0, 40.0, [](Tables& t) { TZHYP(2, t.T, t.Z, t.TMAX, t.PHI); }, 0.000254,
       0.01 / (0.01 / (f * 10.0) + 1.0 / k40) / f, 0.0635, 2.5 / (2.5 / (f * 10.0) + 1.0 / k40) / f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IUNITS = c.units;
    Tables t;
    t.TMAX(2) = c.tmax;
    t.PHI(2) = c.phi;
    t.T(11, 2) = 7.0;  // beyond the ten points: untouched
    c.gen(t);
    EXPECT_EQ(t.Z(1, 2), 0.0);
    EXPECT_EQ(t.T(1, 2), 0.0);
    EXPECT_NEAR(t.Z(2, 2), c.z2, 1e-7 * c.z10);
    EXPECT_NEAR(t.T(2, 2), c.t2, 1e-6 * c.t10);
    EXPECT_NEAR(t.Z(10, 2), c.z10, 1e-7 * c.z10);
    EXPECT_NEAR(t.T(10, 2), c.t10, 1e-6 * c.t10);
    EXPECT_EQ(t.T(11, 2), 7.0);
  }
  IUNITS = 1;
}

TEST(TzShapes, HyperbolaModulusBands) {
  // Band limits belong to the lower band; 1333.3 per degree in the slopes.
  const double cases[][2] = {{20, 6000},       {28, 6000},   {31, 9999.9}, {32, 10000}, {34, 12666.6},
                             {34.0001, 14000}, {35, 14000},  {38, 17999.9}, {38.5, 18000}};
  for (const auto& c : cases) EXPECT_NEAR(tzhyp_modulus(c[0]), c[1], 2e-3) << c[0];
}

TEST(TzShapes, ZeroMaximum) {
  IUNITS = 1;
  Tables t;
  // The scaled shapes keep their movements with no resistance.
  TZSDC(1, 12.0, t.T, t.Z, t.TMAX);
  EXPECT_EQ(t.T(10, 1), 0.0);
  EXPECT_NEAR(t.Z(10, 1), 1.2, 1e-7);
  // The hyperbola takes 0.001 and writes it back (and 1e-15 counts as zero).
  for (double tiny : {0.0, 1.0E-15}) {
    t.TMAX(2) = tiny;
    t.PHI(2) = 30.0;
    TZHYP(2, t.T, t.Z, t.TMAX, t.PHI);
    EXPECT_NEAR(t.TMAX(2), 0.001, 1e-10);
    EXPECT_GT(t.T(10, 2), 0.0);
    EXPECT_LT(t.T(10, 2), 0.001);
  }
}

}  // namespace
}  // namespace torva
