// Side friction and tip resistance estimates at a depth, for a driven pile
// and a drilled shaft, against values worked out by hand (alpha method in
// clay, 0.8 K tan(phi - 5 deg) and the beta method in sand, Nq bearing).
#include <gtest/gtest.h>

#include <cmath>

#include "input/soil_setup.h"
#include "curves/axial/fskin.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {
namespace {

using test::Layer;
using test::set_profile;

const double kDeg = 3.141592653589793 / 180.0;
const double kFiveDeg = static_cast<double>(0.087f);  // the shaft's 5 degrees, single precision

struct Result {
  int32_t iside, itip;
  double fdrv, fdrl, qdrv, qdrl;  // psi
};

Result fskin(int32_t code, double Xft, int32_t& status) {
  Result r{-1, -1, -1, -1, -1, -1};
  FSKIN(code, Xft * 12.0, r.iside, r.fdrv, r.fdrl, r.itip, r.qdrv, r.qdrl, status);
  return r;
}

// The estimates at Xft in a profile of one layer, read without a status.
Result fskin_in(const Layer& layer, double Xft) {
  set_profile({layer});
  int32_t status = 0;
  const Result r = fskin(layer.code, Xft, status);
  EXPECT_EQ(status, 0);
  return r;
}

TEST(Fskin, DrivenAndDrilledEstimates) {
  struct Case {
    const char* what;
    Layer layer;  // one layer 0-40 ft
    double Xft;
    Result want;
  };
  const Case cases[] = {
      // c = 6.944 psi, gamma = 0.06944 pci, d = 120 in: psi = 0.8333,
      // alpha = 0.5/sqrt(psi) = 0.54772; 0.55 c; tip 9 c.
      {"stiff clay at 10 ft", {1, 0, 40, {120, 1000}, {120, 1000}}, 10,
       {1, 1, 3.8036288715636544, 3.8194445272286734, 62.5, 62.5}},
      // psi = 1.5 > 1 gives alpha 0.452 < 0.5 with c below 3.47 psi: alpha = 1.
      {"soft clay at 2 ft", {1, 0, 40, {100, 300}, {100, 300}}, 2,
       {1, 1, 2.0833333333333335, 1.145833358168602, 18.75, 18.75}},
      // 0.8 gamma d tan(phi - 0.087); beta = 1.5 - 0.135 sqrt(20 ft) = 0.8963;
      // Nq(35.0001 deg) = 40.0003; drilled tip 222.2 psi for 30..36 degrees.
      {"sand at 20 ft", {4, 0, 40, {60, 0, 35}, {60, 0, 35}}, 20,
       {1, 1, 3.8513707951847778, 7.468846850705417, 333.3355927328915, 222.1999969482422}},
      // Sand terms plus alpha c (alpha 0.7416) and 0.55 c; tips plus 9 c.
      {"silt at 10 ft", {7, 0, 40, {110, 500, 32}, {110, 500, 32}}, 10,
       {1, 1, 5.690887036220731, 10.106956630314604, 245.14267607291018, 253.4499969482422}},
      // At the ground surface the depth is one inch; beta at its cap 1.2.
      {"sand at the ground", {4, 0, 40, {60, 0, 35}, {60, 0, 35}}, 0,
       {1, 1, 0.016047378313269908, 0.04166666832235125, 1.3888983030537145, 222.1999969482422}},
      // User side friction and tip resistance: nothing estimated.
      {"given resistances", {1, 0, 40, {120, 1000, 0, 0, 0, 0, 0, 700, 9000}, {120, 1000, 0, 0, 0, 0, 0, 700, 9000}},
       10, {0, 0, 0, 0, 0, 0}},
      // An elastic subgrade with cohesion and no friction bears as a clay at the tip.
      {"cohesive subgrade tip", {12, 0, 40, {100, 288, 0}, {100, 288, 0}}, 10, {1, 1, 0, 0, 18.0, 18.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = fskin_in(c.layer, c.Xft);
    EXPECT_EQ(r.iside, c.want.iside);
    EXPECT_EQ(r.itip, c.want.itip);
    EXPECT_NEAR(r.fdrv, c.want.fdrv, 1e-9);
    EXPECT_NEAR(r.fdrl, c.want.fdrl, 1e-9);
    EXPECT_NEAR(r.qdrv, c.want.qdrv, 1e-9);
    EXPECT_NEAR(r.qdrl, c.want.qdrl, 1e-9);
  }
}

// A layer given by its top record only: every value falls linearly to 0 at
// its bottom, the friction angle too. The driven pile's side friction in
// sand, 0.8 gamma d tan(phi - 5 deg), is held at 0 where phi falls under 5
// degrees: no friction, never a negative one. A silt's friction is the sum
// of that term and alpha c: where the sum stays positive it is kept as it
// is (the negative angle term lowering it), and only a negative sum is held
// at 0.
TEST(Fskin, SideFrictionNeverBelowZero) {
  struct Case {
    const char* what;
    Layer layer;  // 0-40 ft, bottom record of zeros
    double Xft;
    double fdrv;  // psi, by hand
  };
  // At 20 ft: phi = 17.5 deg, the unit weight averaged from the ground 45 pcf
  // (0.8 in single precision, as the rule writes it).
  const double k08 = static_cast<double>(0.8f);
  const double mid = k08 * 45.0 / 1728.0 * 240.0 * std::tan(17.5 * kDeg - kFiveDeg);
  // Silt at 38 ft: c = 500 (2/40) = 25 psf, the average unit weight
  // 60 (1 - 38/80) = 31.5 pcf, phi = 30 (2/40) = 1.5 deg: psi = (25/144) /
  // (456 x 31.5/1728) = 0.0209, alpha = 0.5 / sqrt(psi) = 3.46 (the
  // cohesion is soft, below 3.47 psi, but alpha is above 0.5 and stands),
  // alpha c = 0.601 psi; the angle's term 0.8 (31.5/1728) 456
  // tan(1.5 deg - 0.087) = -0.405 psi; the sum 0.196 psi.
  const double g38 = 31.5 / 1728.0, c38 = 25.0 / 144.0;
  const double silt38 = 0.5 / std::sqrt(c38 / (456.0 * g38)) * c38 + k08 * g38 * 456.0 * std::tan(1.5 * kDeg - kFiveDeg);
  const Case cases[] = {
      {"sand at mid-depth", {4, 0, 40, {60, 0, 35}, {}}, 20, mid},
      // phi = 35 (1 - 38/40) = 1.75 deg, under 5.
      {"sand near its bottom", {4, 0, 40, {60, 0, 35}, {}}, 38, 0.0},
      {"sand at its bottom", {4, 0, 40, {60, 0, 35}, {}}, 40, 0.0},
      {"silt near its bottom", {7, 0, 40, {60, 500, 30}, {}}, 38, silt38},
      // At its bottom the cohesion is 0 and the angle's term negative.
      {"silt at its bottom", {7, 0, 40, {60, 500, 30}, {}}, 40, 0.0},
  };
  EXPECT_GT(silt38, 0.19);
  EXPECT_LT(silt38, 0.20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = fskin_in(c.layer, c.Xft);
    EXPECT_EQ(r.iside, 1);
    EXPECT_NEAR(r.fdrv, c.fdrv, 1e-9 * (1.0 + c.fdrv));
    EXPECT_GE(r.fdrl, 0.0);
  }
}

TEST(Fskin, BeyondTheProfileStopsWithTheStatus) {
  set_profile({{1, 0, 40, {120, 1000}, {120, 1000}}});
  test::CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
  int32_t status = 0;
  const Result r = fskin(1, 41, status);
  EXPECT_EQ(status, 25);
  EXPECT_EQ(r.iside, 0);
  EXPECT_EQ(r.itip, 0);
  EXPECT_EQ(r.fdrv, 0.0);
  EXPECT_EQ(r.qdrl, 0.0);
}

TEST(Fskin, BearingFactorBands) {
  const double cases[][2] = {{10, 8}, {20, 8}, {22.5, 10}, {27.5, 16}, {32.5, 30}, {37.5, 45}, {40, 50}, {45, 50}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(bearing_nq(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace torva
