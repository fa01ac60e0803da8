// The embedded cap's passive-force tangent on real piles: the cap's own
// resistance follows each pile's ultimate resistance, read at the pile's
// head deflection (generated criteria) or at the cap's movement (user
// curves, cap option 1). Its tangent, formed from the model, against
// central differences of closed force passes at steps of 1E-4 of each
// entry of the cap displacement, away from rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "input/soil_setup.h"
#include "pile/llp_fixture.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/cap_terms.h"
#include "solve3d/point3d.h"
#include "solve3d/solve3d.h"
#include "state/pile_pass_words.h"
#include "seam_scope.h"

namespace torva {
namespace {

class CapPassivePiles : public test::LlpSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    LlpSuite::SetUp();
    seam_->nproc = 8;
    KPRWRN = 0;
    KCRVMX = 0;
    NFBEAR = NFPULL = NFTORS = 0;
    // Soft clay (ft, pcf, psf) deep enough for every tip.
    test::set_profile({{1, 0, 100, {110, 600, 0, 0, 0, 0.02}, {110, 1200, 0, 0, 0, 0.02}}});
    NAXPT(1) = NTQPTC(1) = 3;
    for (int32_t j = 1; j <= 3; ++j) {
      const double x = 100.0 * (j - 2);
      AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x;
      AXCTB(1, j, kCurveLoad) = 5.0e5 * x;
      TQCTB(1, j, kCurveLoad) = 3.0e8 * x;
    }
    test::Section s;
    s.length = 720.0;
    s.ninc = 60;
    s.EI = 29.0e6 * 2500.0;
    s.I = 2500.0;
    property(1, s);
    // Four heads at +-36 in, the ground line 24 in above them; one pile
    // battered (80 degrees, turned 45) so that every cap component moves
    // some head laterally.
    const double yz[4][2] = {{-36, -36}, {36, -36}, {-36, 36}, {36, 36}};
    for (int32_t ip = 1; ip <= 4; ++ip) {
      pile(ip, 1, 0.0, -24.0, ip == 4 ? 45.0 : 0.0, ip == 4 ? 80.0 : 90.0);
      CORY(ip) = yz[ip - 1][0];
      CORZ(ip) = yz[ip - 1][1];
      KAXCRV(ip) = KTRCRV(ip) = 1;
      FAXLOD(ip) = NOPILE(ip) = 1.0;
    }
    KCPLAT = 0;
    CAPTK = 48.0;
    CAPWID = 144.0;
  }
  void TearDown() override {
    for (int32_t ip = 1; ip <= 4; ++ip) DPUGS(ip) = DPUGH(ip) = 0.0;
    KCAPOP = 0;
    CPPASK = 0.0;
    NPILES = 0;
    NFBEAR = NFPULL = NFTORS = 0;
    LlpSuite::TearDown();
  }
  // A user set on every pile: p = k y to 0.02 in, then a fifth of the slope.
  static void user_curves(double k) {
    KOPT5 = 1;
    PYGNC(1) = 2;
    for (int32_t j = 1; j <= 2; ++j) {
      PYGY(1, j, 0) = j == 1 ? -1.0e3 : 1.0e6;
      PYGNP(1, j) = 3;
      PYGY(1, j, 1) = PYGP(1, j, 1) = 0.0;
      PYGY(1, j, 2) = 0.02;
      PYGP(1, j, 2) = k * 0.02;
      PYGY(1, j, 3) = 1.0e3;
      PYGP(1, j, 3) = k * 0.02 + 0.2 * k * (1.0e3 - 0.02);
    }
    for (int32_t ip = 1; ip <= 4; ++ip) KPYSET(ip) = 1;
  }
};

TEST_F(CapPassivePiles, TangentAgainstDifferencesOfClosedForcePasses) {
  struct Case {
    const char* name;
    bool user;
    int32_t kcapop;
  };
  const Case cases[] = {
      {"soft clay, read at the heads", false, 3},
      {"user curves, read at the heads", true, 3},
      {"user curves, read at the cap's movement", true, 1},
  };
  TOLPIL = 1.0e-12;
  MAXITP = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.user) user_curves(2000.0);
    KCAPOP = c.kcapop;
    const double U[6] = {1.0e-3, 0.05, -0.02, 2.0e-4, 3.0e-4, -4.0e-4};
    const double DU[6] = {};
    double F[6], K[36];
    int32_t st = 0;
    CLRKFL();
    CAPPAS(F, U, st);
    ASSERT_EQ(st, 0);
    ASSERT_GT(std::fabs(F[1]), 0.0);
    CAPKFD(K, U, DU, 5, 1, st);
    ASSERT_EQ(st, 0);
    double scale = 0.0;
    for (double k : K) scale = std::max(scale, std::fabs(k));
    double seen = 0.0;
    for (int32_t j = 0; j < 6; ++j) {
      double w[6] = {U[0], U[1], U[2], U[3], U[4], U[5]}, fp[6], fm[6];
      const double h = 1.0e-4 * std::fabs(U[j]);
      w[j] = U[j] + h;
      CAPPAS(fp, w, st);
      w[j] = U[j] - h;
      CAPPAS(fm, w, st);
      ASSERT_EQ(st, 0);
      for (int32_t i = 0; i < 6; ++i) {
        const double d = (fp[i] - fm[i]) / (2.0 * h);
        EXPECT_NEAR(K[i + 6 * j], d, 1e-6 * scale) << i << " " << j;
        if (j != 1 && j != 2) seen = std::max(seen, std::fabs(d));
      }
    }
    // The resistances read at the heads move with every cap component.
    if (c.kcapop == 3) { EXPECT_GT(seen, 1e-3 * scale); }
  }
}

}  // namespace
}  // namespace torva
