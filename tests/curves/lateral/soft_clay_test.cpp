// Soft clay criteria: points of the curves against values worked out by
// hand from the published formulas, the pile-cap pass, and the same curve
// in US and SI units.
//
// The profile: one layer, gamma = 100 pcf = 100/1728 pci, c = 500 psf =
// 500/144 psi, e50 = 0.02; pile b = 24 in with nodes every 40 in. With
// J = 0.5: gamma z / c = z / 60 and J z / b = z / 48, so
//   z =  80: N = 3 + 1.3333 + 1.6667 = 6,   pu = 6 c b = 500 lb/in
//   z = 120: N = 3 + 2 + 2.5 = 7.5,          pu = 625 lb/in
//   z = 200: N = 10.83 > 9,                  pu = 9 c b = 750 lb/in
// y50 = 2.5 e50 b = 1.2 in; zr = 6 c b / (gamma b + J c) = 500 / 3.125 = 160 in.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "input/default_moduli.h"
#include "py_fixture.h"

namespace torva {
namespace {

using test::Nodes;

constexpr double kSoftC = 0.7200000286102295;  // 0.72 in single precision

struct Profile {
  int32_t code;
  double c_psf, e50, J, k;
};

class SoftClay : public test::PyFixture {
 protected:
  void make(const Profile& p, int32_t units = 1) {
    // US: ft, pcf, psf; SI: the same soil in m, kN/m3, kPa.
    const double ft = units == 2 ? 0.3048 : 1.0;
    const double pcf = units == 2 ? 4.4482216152605e-3 / (0.3048 * 0.3048 * 0.3048) : 1.0;
    const double psf = units == 2 ? 4.4482216152605e-3 / (0.3048 * 0.3048) : 1.0;
    const test::SoilPoint s{100 * pcf, p.c_psf * psf, 0, p.k, 0, p.e50, p.J};
    test::set_profile({{p.code, 0, 60 * ft, s, s}}, units);
    const double in = units == 2 ? 0.0254 : 1.0;
    pile(1, 0.0, 0.0, 480.0 * in, 12, 24.0 * in);
  }
  // p (signed as the frame gives it: positive deflection, negative
  // reaction) and ES at node n for deflection y.
  void at(int32_t n, double y, double& p, double& es) {
    KLAYPL(1, 1) = KLAYP2(1, 1) = n;
    Nodes Y{}, ES = filled(-1), PSM{}, PR{};
    Y[static_cast<size_t>(n)] = y;
    ASSERT_EQ(pygen(1, Y, ES, PSM, PR), 0);
    p = -PR[static_cast<size_t>(n)];
    es = ES[static_cast<size_t>(n)];
  }
};

double cube(double pu, double y, double y50) { return 0.5 * pu * std::cbrt(y / y50); }

TEST_F(SoftClay, PointsWorkedByHand) {
  const Profile soft{1, 500, 0.02, 0, 0}, userJ{13, 500, 0.02, 0.25, 0}, userJhalf{13, 500, 0.02, 0.5, 0},
      noCoh{1, 0, 0.02, 0, 0}, smallK{14, 500, 0.02, 0.5, 1.0}, bigK{14, 500, 0.02, 0.5, 1000.0},
      defK{14, 1440, 0.02, 0.5, 0};
  const double E0_120 = 0.5 * 625 * std::pow(1.2 / 1.0E-14, 0.6666666865348816) / 1.2;
  struct Case {
    const char* what;
    Profile prof;
    int32_t kstatc, node;
    double y, p, es;  // es < -1: p / y
  };
  const double pr80 = kSoftC * 500 * 80 / 160;  // cyclic residual at zd/2: 0.36 pu
  const Case cases[] = {
      {"static, cube root", soft, 1, 4, 0.6, cube(625, 0.6, 1.2), -2},
      {"static, 3 y50 < y < 8 y50", soft, 1, 4, 6.0, cube(625, 6.0, 1.2), -2},
      {"static, beyond 8 y50", soft, 1, 4, 12.0, 625, -2},
      {"static, N capped at 9", soft, 1, 6, 12.0, 750, -2},
      {"cyclic, below 3 y50", soft, 0, 4, 2.4, cube(625, 2.4, 1.2), -2},
      {"cyclic, z >= zd: 0.72 pu", soft, 0, 6, 6.0, kSoftC * 750, -2},
      {"cyclic, z = zd: 0.72 pu", soft, 0, 5, 30.0, kSoftC * 750, -2},
      {"cyclic, z = zd/2 at 3 y50", soft, 0, 3, 3.6, cube(500, 3.6, 1.2), -2},
      {"cyclic, z = zd/2 just past 3 y50", soft, 0, 3, 3.6 + 1e-9, kSoftC * 500, -2},
      {"cyclic, z = zd/2 at 9 y50", soft, 0, 3, 10.8, kSoftC * 500 + (pr80 - kSoftC * 500) / 2, -2},
      {"cyclic, z = zd/2 at 15 y50", soft, 0, 3, 18.0, pr80, -2},
      {"cyclic, z = zd/2 beyond 15 y50", soft, 0, 3, 40.0, pr80, -2},
      {"c = 0, static", noCoh, 1, 4, 6.0, 0, 0},
      {"c = 0, cyclic", noCoh, 0, 4, 6.0, 0, 0},
      {"y below EPSZ: E0", soft, 1, 4, 1.0E-15, 1.0E-15 * E0_120, E0_120},
      // J = 0.25: N = 3 + 2 + 1.25 = 6.25, pu = 6.25 c b = 520.833.
      {"user J", userJ, 1, 4, 0.6, cube(6.25 * 500 / 144 * 24, 0.6, 1.2), -2},
      {"user J = 0.5 is soft clay", userJhalf, 1, 4, 6.0, cube(625, 6.0, 1.2), -2},
      // k = 1 pci: line k z y = 120 y lies below the curve.
      {"initial k, the line", smallK, 1, 4, 0.6, 120 * 0.6, -2},
      {"initial k, large k: the curve", bigK, 1, 4, 0.6, cube(625, 0.6, 1.2), -2},
      {"initial k, y below EPSZ", smallK, 1, 4, 1.0E-15, 120 * 1.0E-15, 120},
      // c = 1440 psf = 10 psi, k read as 0: static clay default 500 pci.
      {"initial k, default k at c = 10 psi", defK, 1, 4, 1.0E-15, 500 * 120 * 1.0E-15, 500 * 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.prof);
    KSTATC = c.kstatc;
    double p = 0, es = 0;
    at(c.node, c.y, p, es);
    const double es_want = c.es < -1 ? c.p / c.y : c.es;
    EXPECT_NEAR(p, c.p, 1e-7 * std::fabs(c.p) + 1e-300);
    EXPECT_NEAR(es, es_want, 1e-7 * std::fabs(es_want) + 1e-300);
    EXPECT_TRUE(std::isfinite(p) && std::isfinite(es));
  }
}

// At 8 y50 the cube root of 8 in single precision gives pu to 1E-7;
// cyclic at z >= zd the curve steps from 0.7211 pu down to 0.72 pu at 3 y50.
TEST_F(SoftClay, ContinuityAndTheCyclicStep) {
  make({1, 500, 0.02, 0, 0});
  double p = 0, es = 0;
  at(4, 9.6, p, es);
  EXPECT_NEAR(p, 625.0, 625.0 * 1.0E-7);
  at(4, 9.6 * (1 + 1e-12), p, es);
  EXPECT_EQ(p, 625.0);
  KSTATC = 0;
  at(6, 3.6, p, es);
  EXPECT_NEAR(p / 750, 0.5 * std::cbrt(3.0), 1e-7);  // 0.7211
  at(6, 3.6 * (1 + 1e-12), p, es);
  EXPECT_NEAR(p / 750, 0.72, 1e-7);
}

// The pile-cap pass: the head node evaluated with the cap width; PUGS is
// the unfactored reaction with any cap option.
TEST_F(SoftClay, CapPassAndPugs) {
  // Head 40 in below the ground line at the top of the soil; cap width 60:
  // z = 40: N = 3 + 40/60 + 0.5*40/60 = 4, pu = 4 c 60 = 833.33, y50 = 3.
  const test::SoilPoint s{100, 500, 0, 0, 0, 0.02};
  test::set_profile({{1, 0, 60, s, s}});
  pile(1, 40.0, -40.0, 480.0, 12, 24.0);
  CAPWID = 60.0;
  PFAC(1) = 0.8;
  const double pu = 4 * 500.0 / 144 * 60;
  for (int32_t kcap : {1, 2}) {
    SCOPED_TRACE(kcap);
    KCAPOP = kcap;
    PUGS(1) = -9.0;
    Nodes Y{}, ES{}, PSM{}, PR{};
    Y[1] = 1.5;
    ASSERT_EQ(pygen(1, Y, ES, PSM, PR), 0);
    EXPECT_NEAR(PUGS(1), cube(pu, 1.5, 3.0), 1e-7 * pu);
    // The ordinary pass overwrites the head node with the pile width:
    // N = 3 + 40/60 + 20/24 = 4.5, pu = 375, y50 = 1.2.
    EXPECT_NEAR(-PR[1], 0.8 * cube(4.5 * 500.0 / 144 * 24, 1.5, 1.2), 1e-7 * pu);
  }
}

// A pile of no width: J z / b and the initial modulus divide by zero, and
// no status applies; the node has no resistance rather than a NaN.
TEST_F(SoftClay, ZeroWidthGivesNoResistance) {
  make({1, 500, 0.02, 0, 0});
  SDTAB(1, 1, kTop) = SDTAB(1, 1, kBot) = 0.0;
  for (double y : {1.0E-15, 0.5, 20.0}) {
    for (int32_t kstatc : {1, 0}) {
      SCOPED_TRACE(y);
      KSTATC = kstatc;
      double p = -1, es = -1;
      at(4, y, p, es);
      EXPECT_EQ(p, 0.0);
      EXPECT_EQ(es, 0.0);
    }
  }
}

TEST_F(SoftClay, UsAndSiGiveTheSameCurve) {
  const double lbin_to_knm = 4.4482216152605e-3 / 0.0254;  // lb/in -> kN/m
  for (int32_t kstatc : {1, 0}) {
    for (double y_in : {0.3, 2.4, 5.0, 12.0, 30.0}) {
      for (int32_t n : {3, 4, 6}) {
        SCOPED_TRACE(std::to_string(kstatc) + " " + std::to_string(y_in) + " " + std::to_string(n));
        KSTATC = kstatc;
        double pus = 0, es = 0, psi = 0;
        make({1, 500, 0.02, 0, 0}, 1);
        at(n, y_in, pus, es);
        make({1, 500, 0.02, 0, 0}, 2);
        at(n, y_in * 0.0254, psi, es);
        EXPECT_NEAR(psi, pus * lbin_to_knm, 1e-9 * psi);
      }
    }
  }
}

}  // namespace
}  // namespace torva
