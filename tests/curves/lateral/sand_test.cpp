// Sand and offshore sand p-y curves against the published formulas worked
// out here: wedge and flow resistances, the factor tables, each piece of
// the curves, their joints and standard points, the zero friction angle.
#include <algorithm>
#include <cmath>
#include <string>

#include "angles.h"
#include "curves/lateral/sand_tables.h"
#include "input/coefficients.h"
#include "py_criteria_fixture.h"

namespace torva {
namespace {

using test::f32;

using test::kPi;

class SandCurves : public test::PyCriterion {
 protected:
  // One uniform layer over 100 ft: gam pci, phi degrees, k pci.
  void profile(int32_t code, double b, double phi, double k, double gam = 0.04) {
    const test::SoilPoint p{gam * 1728.0, 0, phi, k};
    test::set_profile({{code, 0, 100, p, p}});
    lay(b);
  }
};

// Hand values of the sand criterion at curve depth z = d.
struct SandHand {
  double b, z, gam, phi_deg, k;
  bool stat = true;
  double d() const { return z; }
  double pst() const {
    const double f = phi_deg * kPi / 180, a = f / 2, be = kPi / 4 + f / 2, K0 = f32(0.4f);
    const double ka = std::pow(std::tan(kPi / 4 - f / 2), 2);
    return gam * z *
           (K0 * z * std::tan(f) * std::sin(be) / (std::tan(be - f) * std::cos(a)) +
            std::tan(be) / std::tan(be - f) * (b + z * std::tan(be) * std::tan(a)) +
            K0 * z * std::tan(be) * (std::tan(f) * std::sin(be) - std::tan(a)) - ka * b);
  }
  double psd() const {
    const double f = phi_deg * kPi / 180, be = kPi / 4 + f / 2, K0 = f32(0.4f);
    const double ka = std::pow(std::tan(kPi / 4 - f / 2), 2);
    return (ka * (std::pow(std::tan(be), 8) - 1) + K0 * std::tan(f) * std::pow(std::tan(be), 4)) *
           b * d() * gam;
  }
  double pc() const { return std::min(pst(), psd()); }
  double tab(bool a) const {
    const std::vector<double> R = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
    const std::vector<double> As = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
    const std::vector<double> Bs = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50};
    const std::vector<double> Ac = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88};
    const std::vector<double> Bc = {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55};
    std::vector<double> v = stat ? (a ? As : Bs) : (a ? Ac : Bc);
    for (double& x : v) x = f32(static_cast<float>(x));
    return test::interp(z / b, R, v);
  }
  double pu() const { return tab(true) * pc(); }
  double pm() const { return tab(false) * pc(); }
  double yu() const { return 3 * b / 80; }
  double ym() const { return b / 60; }
  double m() const { return (pu() - pm()) / (yu() - ym()); }
  double n() const { return pm() / (m() * ym()); }
  double C() const { return pm() / std::pow(ym(), 1 / n()); }
  double E0() const { return k * z; }
  double yk() const { return std::pow(C() / E0(), n() / (n() - 1)); }
  double p(double y) const {
    double p;
    if (y >= ym())
      p = y >= yu() ? pu() : pm() + m() * (y - ym());
    else if (y > yk())
      p = C() * std::pow(y, 1 / n());
    else
      p = E0() * y;
    return std::min(p, E0() * y);
  }
};

TEST_F(SandCurves, SandCurvePoints) {
  struct Case {
    int32_t node;
    bool stat;
    double k;
  };
  // Node 2 (z = 50, wedge) and 12 (z = 550, flow around), both loadings.
  const Case cases[] = {{2, true, 300}, {2, false, 300}, {12, true, 300}, {12, false, 300},
                        {2, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("node " + std::to_string(c.node) + (c.stat ? " static" : " cyclic") + " k " +
                 std::to_string(c.k));
    profile(4, 24, 35, c.k);
    KSTATC = c.stat ? 1 : 0;
    const SandHand h{24, 50.0 * (c.node - 1), 0.04, 35, c.k, c.stat};
    if (c.node == 2) { EXPECT_LT(h.pst(), h.psd()); }
    if (c.node == 12) { EXPECT_LT(h.psd(), h.pst()); }
    std::vector<double> ys;
    if (h.yk() < h.ym())
      ys = {0.5 * h.yk(), 0.5 * (h.yk() + h.ym()), h.ym(), 0.5 * (h.ym() + h.yu()), h.yu(), 2 * h.yu()};
    else
      ys = {0.5 * h.ym(), h.ym(), 0.5 * (h.ym() + h.yu()), h.yu(), 2 * h.yu()};
    const std::vector<double> p = curve(c.node, ys);
    for (size_t i = 0; i < ys.size(); ++i)
      EXPECT_NEAR(p[i], h.p(ys[i]), 1e-9 * h.pu()) << "y = " << ys[i];
  }
}

TEST_F(SandCurves, SandOraclesJointsAndStandardPoints) {
  // Factor tables at z/b = 0 and 7 (beyond the last point they stay flat).
  XGS(1) = 0.0;
  SDTAB(1, 1, kTop) = SDTAB(1, 1, kBot) = 10.0;
  const double at0[4] = {2.83, 2.14, 0.75, 0.53}, at7[4] = {0.88, 0.50, 0.88, 0.55};
  const py::Table10* t[4] = {&py::kSandAStatic, &py::kSandBStatic, &py::kSandACyclic,
                             &py::kSandBCyclic};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(TABXDD(1, 1, 0.0, 10.0, *t[i], py::kSandRatio), at0[i], 1e-6);
    EXPECT_NEAR(TABXDD(1, 1, 70.0, 10.0, *t[i], py::kSandRatio), at7[i], 1e-6);
  }
  // Through the curve: b = 50 puts node 8 at z/b = 7: p = pu = 0.88 pc from
  // yu on, p = pm = 0.50 pc at ym (a stiff k keeps the line out of the way).
  profile(4, 50, 35, 1e5);
  SandHand h{50, 350, 0.04, 35, 1e5};
  const std::vector<double> p = curve(8, {h.ym(), h.yu(), 3 * h.yu()});
  EXPECT_NEAR(p[0], f32(0.50f) * h.pc(), 1e-9 * h.pc());
  EXPECT_NEAR(p[1], f32(0.88f) * h.pc(), 1e-9 * h.pc());
  EXPECT_NEAR(p[2], f32(0.88f) * h.pc(), 1e-9 * h.pc());

  // Joints: continuous at yk, ym and yu.
  profile(4, 24, 35, 300);
  h = SandHand{24, 50, 0.04, 35, 300};
  ASSERT_LT(h.yk(), h.ym());
  for (double at : {h.yk(), h.ym(), h.yu()}) {
    const std::vector<double> q = curve(2, {at * (1 - 1e-12), at * (1 + 1e-12)});
    EXPECT_NEAR(q[0], q[1], 1e-9 * h.pu()) << at;
  }
  // p never above E0 y.
  std::vector<double> ys;
  for (int i = 1; i <= 25; ++i) ys.push_back(0.002 * i * i);
  const std::vector<double> q = curve(2, ys);
  for (size_t i = 0; i < ys.size(); ++i) EXPECT_LE(q[i], h.E0() * ys[i] * (1 + 1e-12));

  // Standard points: from yk when yk <= ym, from ym/10 when yk > ym.
  std::vector<double> y, pp;
  for (double k : {300.0, 1.0}) {
    profile(4, 24, 35, k);
    h = SandHand{24, 50, 0.04, 35, k};
    standard(2, y, pp);
    const double yb = h.yk() <= h.ym() ? h.yk() : h.ym() / 10;
    EXPECT_EQ(k == 1.0, h.yk() > h.ym());
    const double want[17] = {0,
                             yb / 2,
                             yb,
                             yb + (h.ym() - yb) * 0.1,
                             yb + (h.ym() - yb) * 0.2,
                             yb + (h.ym() - yb) * 0.3,
                             yb + (h.ym() - yb) * 0.4,
                             yb + (h.ym() - yb) * 0.5,
                             yb + (h.ym() - yb) * 0.6,
                             yb + (h.ym() - yb) * 0.7,
                             yb + (h.ym() - yb) * 0.8,
                             yb + (h.ym() - yb) * 0.9,
                             h.ym(),
                             (h.yu() + 2 * h.ym()) / 3,
                             (2 * h.yu() + h.ym()) / 3,
                             h.yu(),
                             1.2 * h.yu()};
    for (int i = 0; i < 17; ++i) {
      EXPECT_NEAR(y[i], want[i], 1e-7 * h.yu()) << k << " point " << i + 1;
      EXPECT_NEAR(pp[i], h.p(want[i]), 1e-6 * h.pu()) << k << " point " << i + 1;
    }
  }
}

// The default modulus through the curve (ES at zero deflection = k z), and
// a node at z = 0 below the ground line.
TEST_F(SandCurves, DefaultModulusAndZeroDepth) {
  struct Case {
    double gam, k;
  };
  // 35 degrees: below the water table 85.62 pci, above it 142.53 pci.
  const Case cases[] = {{0.04, 85.62}, {0.06, 142.53}};
  for (const Case& c : cases) {
    profile(4, 24, 35, 0, c.gam);
    ASSERT_EQ(analysis(0.0), 0);
    EXPECT_NEAR(ES[2] / 50.0, c.k, 0.01) << c.gam;
  }
  // Two layers, the second starting on node 7; no equivalent depth known
  // in plot mode, so node 7 has z = 0 while d = 300: p = 0 everywhere.
  const test::SoilPoint p{69.12, 0, 35, 300};
  test::set_profile({{4, 0, 25, p, p}, {4, 25, 100, p, p}});
  lay(24);
  ASSERT_EQ(layer_of(7), 2);
  for (double v : curve(7, {0.01, 0.4, 2.0})) EXPECT_EQ(v, 0.0);
}

// ---- Offshore sand ----
struct ApiHand {
  double b, z, gam, phi_deg, k;
  bool stat = true;
  double pu() const {
    const double f = phi_deg * kPi / 180, a = f / 2, be = kPi / 4 + f / 2, K0 = 0.4;
    const double ka = std::pow(std::tan(kPi / 4 - f / 2), 2), T = std::pow(std::tan(be), 2);
    const double C1 = std::tan(be) * (std::tan(a) * T +
                                      K0 * (std::sin(be) * std::tan(f) * (1 + 1 / std::cos(a)) -
                                            std::tan(a)));
    const double C2 = T - ka, C3 = T * T * (K0 * std::tan(f) + T) - ka;
    const double zt = (C3 - C2) * b / C1;
    return z <= zt ? (C1 * z + C2 * b) * gam * z : C3 * b * gam * z;
  }
  bool shallow() const {
    const double f = phi_deg * kPi / 180, be = kPi / 4 + f / 2;
    const double ka = std::pow(std::tan(kPi / 4 - f / 2), 2), T = std::pow(std::tan(be), 2);
    const double C1 = std::tan(be) * (std::tan(f / 2) * T +
                                      0.4 * (std::sin(be) * std::tan(f) * (1 + 1 / std::cos(f / 2)) -
                                             std::tan(f / 2)));
    return z <= (T * T * (0.4 * std::tan(f) + T) - ka - (T - ka)) * b / C1;
  }
  double A() const { return stat ? std::max(3 - f32(0.8f) * z / b, f32(0.9f)) : f32(0.9f); }
  double pa() const { return A() * pu(); }
  double yr() const { return pa() / k / z; }
  double p(double y) const { return pa() * std::tanh(y / yr()); }
};

TEST_F(SandCurves, ApiCurvePoints) {
  struct Case {
    int32_t node;
    bool stat;
    bool shallow;
  };
  const Case cases[] = {{2, true, true}, {2, false, true}, {12, true, false}, {12, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("node " + std::to_string(c.node) + (c.stat ? " static" : " cyclic"));
    profile(8, 24, 35, 100);
    KSTATC = c.stat ? 1 : 0;
    const ApiHand h{24, 50.0 * (c.node - 1), 0.04, 35, 100, c.stat};
    EXPECT_EQ(h.shallow(), c.shallow);
    const std::vector<double> ys = {0.1 * h.yr(), h.yr(), 3 * h.yr()};
    const std::vector<double> p = curve(c.node, ys);
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(p[i], h.p(ys[i]), 1e-9 * h.pa());
  }
}

TEST_F(SandCurves, ApiOracles) {
  // A = 3 - 0.8 z/b: 2.2 at z/b = 1; 0.9 at 2.625 and beyond.
  struct Case {
    double b;
    int32_t node;
    double A;
  };
  const Case cases[] = {{50, 2, 2.2}, {150 / 2.625, 4, 0.9}, {50, 4, 0.9}};
  for (const Case& c : cases) {
    profile(8, c.b, 35, 100);
    const ApiHand h{c.b, 50.0 * (c.node - 1), 0.04, 35, 100};
    EXPECT_NEAR(curve(c.node, {1e3 * h.yr()})[0] / h.pu(), c.A, 1e-7) << c.b << " " << c.node;
  }
  // p(y95) = 0.95 pa; standard points on the tanh joints.
  profile(8, 24, 35, 100);
  const ApiHand h{24, 50, 0.04, 35, 100};
  std::vector<double> y, p;
  standard(2, y, p);
  const double y95 = 1.8317807 * h.yr(), y99 = 2.646653 * h.yr(), y4 = 4.951636 * h.yr();
  const double want[17] = {0,        0.1 * y95, 0.2 * y95, 0.3 * y95,          0.4 * y95,
                           0.5 * y95, 0.6 * y95, 0.7 * y95, 0.8 * y95,         0.9 * y95,
                           y95,       (y95 + y99) / 2, y99, (y4 + 2 * y99) / 3, (2 * y4 + y99) / 3,
                           y4,        1.2 * y4};
  for (int i = 0; i < 17; ++i) EXPECT_NEAR(y[i], want[i], 1e-7 * y4) << i + 1;
  EXPECT_NEAR(p[10], 0.95 * h.pa(), 1e-7 * h.pa());
  EXPECT_NEAR(p[12], 0.99 * h.pa(), 1e-7 * h.pa());
}

// Zero friction angle: exempt at a layer's first node (p = 0, finite),
// status 30 at the second, after the warning on the runtime and echo files.
TEST_F(SandCurves, ApiZeroFrictionAngle) {
  const test::SoilPoint s{69.12, 0, 30, 100}, z0{69.12, 0, 0, 100};
  test::set_profile({{4, 0, 26, s, s}, {8, 26, 100, z0, z0}});
  lay(24);
  ASSERT_EQ(KLAYPL(1, 2), 8);  // 350 in, below the layer top at 312 in
  for (double v : curve(8, {0.0, 0.1, 1.0})) EXPECT_EQ(v, 0.0);
  const std::string warning =
      "\n       --------------------WARNING----------------------\n"
      "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  {
    test::CapturedUnit rt(kUnitRuntime), echo(kUnitEcho);
    EXPECT_EQ(plot_node(8, {0.1}), 0);
    EXPECT_EQ(rt.text(), "");
    EXPECT_EQ(analysis(0.1), 30);
    EXPECT_EQ(rt.text(), warning);
    EXPECT_EQ(echo.text(), warning);
  }
  // Nodes above kept their springs; node 8 none, node 9 on untouched.
  EXPECT_GT(ES[7], 0.0);
  EXPECT_EQ(ES[8], 0.0);
  EXPECT_EQ(PR[8], 0.0);
  EXPECT_EQ(ES[9], -1.0);
}

// Degenerate sand: no friction or no weight gives no resistance, no status,
// finite outputs; the standard points then start from ym/10.
TEST_F(SandCurves, DegenerateInputsStayFinite) {
  struct Case {
    int32_t code;
    double phi, gam;
  };
  const Case cases[] = {{4, 0, 0.04}, {4, 35, 0}, {8, 35, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " phi " + std::to_string(c.phi) + " gam " +
                 std::to_string(c.gam));
    profile(c.code, 24, c.phi, 100, c.gam);
    for (int32_t kstatc : {1, 0}) {
      KSTATC = kstatc;
      for (double y : {0.0, 0.01, 1.0}) {
        ASSERT_EQ(analysis(y), 0);
        for (int32_t n = 2; n <= 13; ++n) {
          EXPECT_EQ(ES[n], 0.0) << n;
          EXPECT_EQ(PR[n], 0.0) << n;
        }
      }
      std::vector<double> ys, ps;
      standard(5, ys, ps);
      for (int32_t k = 0; k < 17; ++k) EXPECT_TRUE(std::isfinite(ys[k]) && ps[k] == 0.0);
      if (c.code == 4) { EXPECT_NEAR(ys[2], 0.04, 1e-12); }  // ym/10 = 24/600
    }
  }
}

}  // namespace
}  // namespace torva
