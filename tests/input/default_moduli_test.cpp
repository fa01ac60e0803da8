// Default subgrade moduli of clay, sand and silt: band edges, the water-table
// branch, single-precision constants and the SI values.
#include <gtest/gtest.h>

#include <cmath>

#include "angles.h"
#include "input/default_moduli.h"

namespace torva {
namespace {

using test::kPi;
using test::deg;

constexpr double kUnset = -7.0;  // a caller's value that must survive

TEST(DefaultModuli, ClayBands) {
  const double s = 6.94444465637207;  // 1,000 psf in psi, single precision
  struct Case {
    double c;
    int32_t units, kind;
    double want;
  };
  const Case cases[] = {
      {std::nextafter(s, 0.0), 1, 1, 250.0},  // just below the single-precision bound
      {s, 1, 1, 500.0},                       // on the bound: the higher band
      {2.0 * s, 1, 0, 400.0},
      {4.0 * s, 1, 1, 2000.0},
      {4.0 * s, 1, 0, 800.0},
      {47.8802604675293, 2, 1, 135723.5625},
      {47.8802604675293, 2, 0, 54289.421875},
      {0.0, 2, 1, 67861.78125},
      {500.0, 2, 0, 217157.6875},
      {10.0, 3, 1, kUnset},  // no unit system: k untouched
      {10.0, 1, 2, kUnset},  // no loading kind: k untouched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    double k = kUnset;
    KCLAY(c.c, k, c.units, c.kind);
    EXPECT_EQ(k, c.want);
  }
}

TEST(DefaultModuli, SandByFrictionAngleAndWaterTable) {
  struct Case {
    double phideg, gam;
    int32_t units;
    double want, tol;
  };
  const Case cases[] = {
      {35, 0.04, 1, 85.61614687, 1e-7},   // below the water table: cubic
      {35, 0.06, 1, 142.5270035, 1e-7},   // above: quadratic
      {35, 0.045000001788139343, 1, 85.61614687, 1e-7},  // on the single-precision bound: below
      {20, 0.04, 1, 7.384860307, 1e-8},   // straight line below 27.6423 degrees
      {20, 0.06, 1, 7.384904467, 1e-8},   // its slope above the water table differs
      {50, 0.04, 1, 228.76556396484375, 0},
      {50, 0.06, 1, 394.71298217773438, 0},
      {35, 10.0, 2, 23240.25851, 1e-4},   // SI: the cubic times 271.44714
      {50, 10.0, 2, 62097.7578125, 0},
      {50, 15.0, 2, 107143.7109375, 0},
      {35, 0.04, 0, kUnset, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phideg);
    double k = kUnset;
    KSANDW(deg(c.phideg), c.gam, k, c.units);
    EXPECT_NEAR(k, c.want, c.tol);
  }
}

TEST(DefaultModuli, SiltClayPartPlusSandPart) {
  struct Case {
    double gam, c, phideg;
    int32_t units, loading;
    double k0, want;
  };
  const Case cases[] = {
      {0.05, 10.0, 32, 1, 1, 0.0, 590.0},   // band 2 static + above water 30..36
      {0.05, 10.0, 32, 1, 0, 0.0, 290.0},   // cyclic
      {0.05, 0.0, 32, 1, 1, 0.0, 340.0},    // band 1 + 90
      {0.04, 30.0, 29, 1, 1, 0.0, 2020.0},  // band 4 + below water up to 30
      {0.04, 30.0, 37, 1, 0, 0.0, 925.0},   // 800 + below water above 36
      {0.04, 1.0, 25, 1, 2, 100.0, 120.0},  // no loading kind: caller's k + sand
      {15.0, 50.0, 40, 2, 1, 0.0, 196799.1640625},  // SI band 2 + above water
      {0.05, 10.0, 32, 0, 1, kUnset, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    double k = c.k0;
    KSILT(c.gam, c.c, deg(c.phideg), k, c.units, c.loading);
    EXPECT_DOUBLE_EQ(k, c.want);
  }
}

}  // namespace
}  // namespace torva
