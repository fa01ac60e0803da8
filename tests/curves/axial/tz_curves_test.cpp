// The side-friction rule, the t-z curves of the nodes and the q-w curve at
// the tip, against values worked by hand from the rules (alpha and beta
// methods, Nq bearing, the E50 parabola and the sand power law).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "local_array.h"
#include "axial_setup.h"
#include "curves/axial/tz_curves.h"
#include "pile/workspace.h"
#include "run/run.h"

namespace torva {
namespace {

using test::Layer;
using test::set_profile;

class TzCurves : public test::AxialSuite {};

TEST_F(TzCurves, SideFrictionRule) {
  struct Case {
    const char* name;
    int32_t units;
    Layer layer;
    double x;  // depth coordinate (internal), d = x
    bool unit_depth_drilled;
    double fdrv, fdrl;  // by hand
  };
  const double gus = 120.0 / 1728.0;  // pci
  const double tand30 = std::tan(30.0 * 3.141592653589793 / 180.0 - 0.087);
  const Case cases[] = {
      // psi = 20 / 2 / 10 = 1 exactly: alpha = 0.5 (square-root branch).
      {"psi 1", 2, {1, 0, 10, {10, 20}, {10, 20}}, 2.0, false, 10.0, 0.55 * 20},
      // psi = 20/19 > 1 with c < 24 kPa: alpha would fall below 0.5, taken as 1.
      {"soft clay SI", 2, {1, 0, 10, {10, 20}, {10, 20}}, 1.9, false, 20.0, 0.55 * 20},
      // c = 30 kPa is not soft: alpha = 0.5 / 1.2^0.25.
      {"stiff clay SI", 2, {1, 0, 10, {10, 30}, {10, 30}}, 2.5, false, 30 * 0.5 / std::pow(1.2, 0.25), 0.55 * 30},
      // US: c = 3 psi below 3.47 psi, psi = 3 / 50 / 0.05 = 1.2: alpha 1.
      {"soft clay US", 1, {1, 0, 100, {86.4, 432}, {86.4, 432}}, 50.0, false, 3.0, 0.55 * 3},
      // beta = 1.5 - 0.135 sqrt(4 ft) = 1.23 capped at 1.2; driven 0.8 g d tan(phi - 0.087).
      {"beta cap", 1, {4, 0, 120, {120, 0, 30}, {120, 0, 30}}, 48.0, false, 0.8 * gus * 48 * tand30, 1.2 * gus * 48},
      // beta = 1.5 - 0.135 sqrt(100 ft) = 0.15, floored at 0.25.
      {"beta floor", 1, {4, 0, 120, {120, 0, 30}, {120, 0, 30}}, 1200.0, false, 0.8 * gus * 1200 * tand30,
       0.25 * gus * 1200},
      // At the origin the overburden depth is one inch; the drilled rule keeps 0 ...
      {"d = 0 driven", 1, {4, 0, 120, {120, 0, 30}, {120, 0, 30}}, 0.0, false, 0.8 * gus * tand30, 0.0},
      // ... unless asked to take the inch too (the soil table), beta then 1.2.
      {"d = 0 both", 1, {4, 0, 120, {120, 0, 30}, {120, 0, 30}}, 0.0, true, 0.8 * gus * tand30, 1.2 * gus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_profile({c.layer}, c.units);
    int32_t st = 0;
    double fdrv = -1, fdrl = -1;
    SKINRL(c.layer.code, c.x, c.x, 0.0, nullptr, c.unit_depth_drilled, fdrv, fdrl, st);
    if (std::string(c.name) == "beta cap") {
      // A battered driven pile in sand: 0.8 K0 cos(b) + sin(b) on the shaft.
      const double bat = 0.5;
      double bdrv = -1, bdrl = -1;
      SKINRL(c.layer.code, c.x, c.x, 0.0, &bat, false, bdrv, bdrl, st);
      EXPECT_NEAR(bdrv, gus * 48 * tand30 * (0.8 * std::cos(0.5) + std::sin(0.5)), 1e-7 * bdrv);
      EXPECT_EQ(bdrl, fdrl);
    }
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(fdrv, c.fdrv, 1e-6 * std::fabs(c.fdrv) + 1e-12);
    EXPECT_NEAR(fdrl, c.fdrl, 1e-6 * std::fabs(c.fdrl) + 1e-12);
  }
}

// The soft-clay cut-off of the alpha rule is one stress in both unit
// systems: a clay of 500 lb/ft2 (3.4722 psi, just above the 3.47 psi
// cut-off) at 1 ft under 50 lb/ft3 keeps alpha = 0.5 / (500 / 50)^0.25, one
// of 498 lb/ft2 (below it) takes alpha = 1, whether the foundation is given
// in US units or in SI units converted exactly.
TEST_F(TzCurves, SoftClayCutOffSameInBothSystems) {
  const double kPaPerPsf = 4.4482216152605e-3 / (0.3048 * 0.3048);
  const double kNm3PerPcf = 4.4482216152605e-3 / (0.3048 * 0.3048 * 0.3048);
  struct Case {
    double c_psf, fdrv_psf;  // by hand
  };
  const Case cases[] = {{500.0, 500.0 * 0.5 / std::pow(10.0, 0.25)}, {498.0, 498.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c_psf);
    for (const int32_t units : {1, 2}) {
      SCOPED_TRACE(units);
      const bool si = units == 2;
      const double g = si ? 50.0 * kNm3PerPcf : 50.0, coh = si ? c.c_psf * kPaPerPsf : c.c_psf;
      set_profile({{1, 0, si ? 3.048 : 10.0, {g, coh}, {g, coh}}}, units);
      const double x = si ? 0.3048 : 12.0;  // 1 ft
      int32_t st = 0;
      double fdrv = -1, fdrl = -1;
      SKINRL(1, x, x, 0.0, nullptr, false, fdrv, fdrl, st);
      EXPECT_EQ(st, 0);
      const double want = si ? c.fdrv_psf * kPaPerPsf : c.fdrv_psf / 144.0;
      EXPECT_NEAR(fdrv, want, 1e-12 * want);
    }
  }
}

// Node curves: the top two nodes carry 1.0E-6; nodes above the ground line
// nothing (and no angle); the others the rule of their soil.
TEST_F(TzCurves, NodesOfAPile) {
  set_profile({{1, 0, 100, {86.4, 1440}, {86.4, 1440}}});  // c = 10 psi, gamma 0.05 pci
  struct Case {
    const char* name;
    double xhead, xgoff;
    std::vector<double> tmax;  // nodes 1..6, by hand
    double batter = 0.0;
  };
  // Spacing 30 in; alpha c with psi = 10 / d / 0.05: d = 30 -> psi 6.67, alpha 0.5/psi^0.25.
  auto ac = [](double d) {
    const double psi = 10.0 / d / 0.05;
    return (psi <= 1 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25)) * 10.0;
  };
  const Case cases[] = {
      {"head at the ground", 0.0, 0.0, {1e-6, 1e-6, ac(60), ac(90), ac(120), ac(150)}},
      // Ground 60 in below the head: nodes 1 and 2 above it; node 3 on it (d taken as 1 in).
      {"head above the ground", -60.0, 60.0, {0.0, 0.0, ac(1), ac(30), ac(60), ac(90)}},
      // Depths adjusted for a pile battered 60 degrees: nodes 15 in apart vertically.
      {"battered", 0.0, 0.0, {1e-6, 1e-6, ac(30), ac(45), ac(60), ac(75)}, 3.141592653589793 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::set_property(1, test::Prop{});
    test::set_pile(1, 1, c.xhead, c.xgoff, c.batter);
    KBATTR = c.batter > 0 ? 1 : 0;
    int32_t ast = 0;
    ALLWRK(1, ast);
    PileWork& w = WRKSPC();
    int32_t st = 0;
    TZGEN(1, 1, st, w.TZT, w.TZZ, w.TZMAX, w.TZPHI, w.SECEA, w.SECPOS, w.SECPER, w.TZNPT, w.TZDEP);
    ASSERT_EQ(st, 0);
    for (int32_t k = 1; k <= 6; ++k) {
      EXPECT_NEAR(w.TZMAX(k), c.tmax[k - 1], 1e-7 * c.tmax[k - 1]) << k;  // 1.0E-6 is held in single precision
      EXPECT_EQ(w.TZNPT(k), 10);
      EXPECT_NEAR(w.TZT(6, k), w.TZMAX(k), 1e-15) << k;  // clay shape peaks at tmax
    }
    EXPECT_NEAR(w.TZDEP(21), c.xhead + 600.0 * std::cos(c.batter), 1e-9);
    EXPECT_EQ(w.SECPOS(2), 600.0);
    EXPECT_EQ(w.SECEA(1), 1.0E8);
  }
  FREWRK();
}

// Section profile: linear within a section, the bottom value below the
// last section (sections that stop short of the pile length).
TEST_F(TzCurves, SectionProfile) {
  test::Prop q;
  q.length = 100.0;
  test::set_property(1, q);
  NSEGP(1) = 2;
  SXBOT(1, 1) = 40.0;
  SXBOT(1, 2) = 80.0;
  const double top[] = {10, 20}, bot[] = {30, 50};
  for (int32_t s = 1; s <= 2; ++s) SPTAB(1, s, kTop) = top[s - 1], SPTAB(1, s, kBot) = bot[s - 1];
  LocalArray<double, 1> ea{250}, pos{250}, per{250};
  section_ends(1, ea, pos, per);
  const double cases[][2] = {{0, 10}, {20, 20}, {40, 30}, {40.5, 20.0 + 30.0 * 0.5 / 40.0}, {80, 50}, {95, 50}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(section_value(pos, per, 2, c[0]), c[1]) << c[0];
}

// Seven spacings of 720/7 in sum to a hair below the 60 ft bottom of the
// only layer: the tip node has no soil and no angle of its own, and the tip
// curve takes the angle of the deepest node (39.3 degrees: exponent 1/4,
// where an angle of 0 would give the square root).
TEST_F(TzCurves, TipNodeBelowTheDeepestLayer) {
  set_profile({{4, 0, 60, {110, 0, 35}, {110, 0, 40}}});
  test::Prop q;
  q.length = 720.0;
  q.ninc = 7;
  test::set_property(1, q);
  test::set_pile(1, 1);
  int32_t st = 0;
  ALLWRK(1, st);
  PileWork& w = WRKSPC();
  TZGEN(1, 1, st, w.TZT, w.TZZ, w.TZMAX, w.TZPHI, w.SECEA, w.SECPOS, w.SECPER, w.TZNPT, w.TZDEP);
  ASSERT_EQ(st, 0);
  ASSERT_GT(w.TZDEP(8), 720.0);
  EXPECT_EQ(w.TZMAX(8), 0.0);
  EXPECT_EQ(w.TZPHI(8), w.TZPHI(7));
  EXPECT_NEAR(w.TZPHI(7), 35.0 + 5.0 * (720.0 * 6 / 7) / 720.0, 1e-3);
  QWGEN(1, 1, 1.0, st, w.TZPHI, w.SECEA, w.SECPOS, w.SECPER, w.TZDEP, w.QWQ, w.QWW);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(w.QWQ(10) / w.QWQ(6), std::pow(50.0, 0.25), 1e-7);  // 0.1 in held in single precision
  FREWRK();
}

TEST_F(TzCurves, TipCurve) {
  struct Case {
    const char* name;
    Layer layer;
    int32_t type;
    double w, phit;
    int32_t status;
    int32_t j;       // point checked
    double W, Q;     // by hand
  };
  const double A = 100.0, dL = 600.0, D = 12.0;
  const double g = 100.0 / 1728.0;
  auto sand = [&](double phi, double nq, double n) {
    return Case{"sand", {4, 0, 100, {100, 0, phi}, {100, 0, phi}}, 1, 1.0, phi, 0, 6, 0.1,
                nq * g * dL * A * std::pow(0.1 / (0.05 * D), n)};
  };
  // Clay: c = 1000 psf = 6.9444 psi, E50 0.01: qmax = 9 c A, wmax = 8 Dt E50 = 0.96 in,
  // a = 0.5 qmax / sqrt(2 Dt E50), Q(2) = a sqrt(wmax / 8).
  const double c = 1000.0 / 144.0, qc = 9 * c * A, a = 0.5 * qc / std::sqrt(2 * D * 0.01);
  std::vector<Case> cases = {
      sand(15, 8, 0.5), sand(22.5, 10, 0.5), sand(27.5, 16, 0.5), sand(32.5, 30, 0.333), sand(37.5, 45, 0.333),
      sand(45, 50, 0.25),
      // Exponent by the tip angle: 31 the square root, 38 one third, just above 38 one quarter.
      {"phi 31", {4, 0, 100, {100, 0, 31}, {100, 0, 31}}, 1, 1.0, 31.0, 0, 10, 5.0,
       (20 + 20 * (31 * 57.296 / (180 / 3.141592653589793) - 30) / 5) * g * dL * A * std::pow(5.0 / 0.6, 0.5)},
      {"phi 38", {4, 0, 100, {100, 0, 38}, {100, 0, 38}}, 1, 1.0, 38.0, 0, 10, 5.0,
       (40 + 10 * (38 * 57.296 / (180 / 3.141592653589793) - 35) / 5) * g * dL * A * std::pow(5.0 / 0.6, 0.333)},
      {"phi 38.001", {4, 0, 100, {100, 0, 38}, {100, 0, 38}}, 1, 1.0, 38.001, 0, 10, 5.0,
       (40 + 10 * (38 * 57.296 / (180 / 3.141592653589793) - 35) / 5) * g * dL * A * std::pow(5.0 / 0.6, 0.25)},
      // A silt without friction bears as a clay: 9 c A and the E50 parabola.
      {"clay wmax", {7, 0, 100, {100, 1000, 0, 0, 0, 0.01}, {100, 1000, 0, 0, 0, 0.01}}, 1, 1.0, 0, 0, 9, 0.96, qc},
      {"clay point 2", {7, 0, 100, {100, 1000, 0, 0, 0, 0.01}, {100, 1000, 0, 0, 0, 0.01}}, 1, 1.0, 0, 0, 2, 0.12,
       a * std::sqrt(0.12)},
      // Pull-out: the tip area is 1.0E-4.
      {"clay pull-out", {1, 0, 100, {100, 1000, 0, 0, 0, 0.01}, {100, 1000, 0, 0, 0, 0.01}}, 1, -1.0, 0, 0, 9, 0.96,
       9 * c * 1e-4},
      // A drilled shaft in loose sand keeps its fixed 0.1 in pull-out too; 1.46 qmax at 0.1 D.
      {"drilled loose sand", {4, 0, 100, {100, 0, 25}, {100, 0, 25}}, 2, -1.0, 25, 0, 10, 1.2, 1.46 * 0.1},
      // E50 1e-15 stops first (32) although there is no cohesion either; an E50
      // of 0 takes the default and the missing cohesion stops (33).
      {"no E50", {1, 0, 100, {100, 0, 0, 0, 0, 1e-15}, {100, 0, 0, 0, 0, 1e-15}}, 1, 1.0, 0, 32, 0, 0, 0},
      {"no cohesion", {1, 0, 100, {100, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0}}, 1, 1.0, 0, 33, 0, 0, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string(cs.name) + " " + std::to_string(cs.layer.at_top.phi));
    set_profile({cs.layer});
    test::Prop q;
    q.type = cs.type;
    q.D = D;
    q.A = A;
    test::set_property(1, q);
    test::set_pile(1, 1);
    test::CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
    LocalArray<double, 1> phi{212}, secea{250}, secpos{250}, secper{250}, dep{212}, Q{50}, W{50};
    phi(21) = cs.phit;
    int32_t st = 0;
    QWGEN(1, 1, cs.w, st, phi, secea, secpos, secper, dep, Q, W);
    EXPECT_EQ(st, cs.status);
    EXPECT_EQ(dep(1), 0.0);
    if (cs.status != 0) {
      const std::string msg = cs.status == 32 ? "     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"
                                              : "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE";
      const std::vector<std::string> want = {"", std::string(29, ' ') + "**** WARNING ****", msg};
      EXPECT_EQ(results.lines(), want);
      EXPECT_EQ(runtime.lines(), want);
      continue;
    }
    EXPECT_NEAR(W(cs.j), cs.W, 1e-7 * cs.W);
    EXPECT_NEAR(Q(cs.j), cs.Q, 1e-4 * std::fabs(cs.Q));
    EXPECT_EQ(Q(1), 0.0);
  }
}

// The tip curve of one pile in US units and in its exact SI conversion:
// every point the same after conversion. A pulled tip, a drilled shaft's
// nominal force in loose sand and a "sand" with a trace of cohesion meet
// limits that are stated once (in US units) and converted, so the pile's
// real end area (here between 1E-4 in^2 and 1E-4 m^2) decides nothing.
TEST_F(TzCurves, TipCurveInBothUnitSystems) {
  const double ft = 0.3048, in = 0.0254, psf = 0.047880258980335840, pcf = 0.15708746384, lb = 4.4482216152605e-3;
  struct Case {
    const char* name;
    int32_t code, type;
    double w_in;             // head movement, in
    double gamma_pcf, c_psf, phi, e50;
  };
  const Case cases[] = {
      {"clay pulled", 1, 1, -1.0, 100, 1000, 0, 0.01},
      {"loose sand drilled, pulled", 4, 2, -1.0, 100, 0, 25, 0},
      {"sand with a trace of cohesion", 4, 1, 1.0, 100, 7.2, 0, 0.01},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    double q[2][11], wv[2][11];
    for (int32_t u : {1, 2}) {
      const bool si = u == 2;
      const double g = si ? cs.gamma_pcf * pcf : cs.gamma_pcf, c = si ? cs.c_psf * psf : cs.c_psf;
      const double bottom = si ? 100 * ft : 100.0;
      set_profile({{cs.code, 0, bottom, {g, c, cs.phi, 0, 0, cs.e50}, {g, c, cs.phi, 0, 0, cs.e50}}}, u);
      test::Prop p;
      p.type = cs.type;
      p.length = si ? 600 * in : 600.0;
      p.D = si ? 12 * in : 12.0;
      p.A = si ? 0.01 * in * in : 0.01;
      p.per = si ? 37.7 * in : 37.7;
      test::set_property(1, p);
      test::set_pile(1, 1);
      test::CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
      LocalArray<double, 1> phi{212}, secea{250}, secpos{250}, secper{250}, dep{212}, Q{50}, W{50};
      phi(21) = cs.phi;
      int32_t st = 0;
      QWGEN(1, 1, si ? cs.w_in * in : cs.w_in, st, phi, secea, secpos, secper, dep, Q, W);
      ASSERT_EQ(st, 0);
      for (int32_t j = 1; j <= 10; ++j) {
        q[u - 1][j] = si ? Q(j) / lb : Q(j);
        wv[u - 1][j] = si ? W(j) / in : W(j);
      }
    }
    for (int32_t j = 1; j <= 10; ++j) {
      EXPECT_NEAR(q[1][j], q[0][j], 1e-6 * std::fabs(q[0][10]) + 1e-300) << "point " << j;
      EXPECT_NEAR(wv[1][j], wv[0][j], 1e-6 * std::fabs(wv[0][10]) + 1e-300) << "point " << j;
    }
  }
  IUNITS = 1;
}

}  // namespace
}  // namespace torva
