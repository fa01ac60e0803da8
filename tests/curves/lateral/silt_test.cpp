// Silt p-y curves against the published formulas worked out here: each of
// the three shapes, their joints and standard points, the falling straight
// piece (pm > pu), the two friction-angle stops and degenerate soil.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>

#include "angles.h"
#include "fio/units.h"

#include "py_criteria_fixture.h"

namespace torva {
namespace {

using test::f32;

using test::kPi;

class SiltCurves : public test::PyCriterion {
 protected:
  // One uniform silt layer over 100 ft: c psi, gam pci, phi degrees, k pci.
  void profile(double k, double c = 2.0, double phi = 30.0, double gam = 0.04) {
    const test::SoilPoint p{gam * 1728.0, c * 144.0, phi, k};
    test::set_profile({{7, 0, 100, p, p}});
    lay(24.0);
  }
};

struct SiltHand {
  double b, z, c, gam, phi_deg, k;
  bool stat = true;
  // Frictional resistance: wedge near the surface, flow around at depth.
  bool wedge() const { return pphi() < flow(); }
  double flow() const {
    const double f = phi_deg * kPi / 180, be = kPi / 4 + f / 2, K0 = f32(0.4f);
    const double ka = std::pow(std::tan(kPi / 4 - f / 2), 2);
    return (ka * (std::pow(std::tan(be), 8) - 1) + K0 * std::tan(f) * std::pow(std::tan(be), 4)) * b *
           z * gam;
  }
  bool capped() const { return 3 + gam * z / c + 0.5 * z / b >= 9; }
  double pphi() const {
    const double f = phi_deg * kPi / 180, a = f / 2, be = kPi / 4 + f / 2, K0 = f32(0.4f);
    const double ka = std::pow(std::tan(kPi / 4 - f / 2), 2), d = z;
    const double pst =
        gam * d *
        (K0 * z * std::tan(f) * std::sin(be) / (std::tan(be - f) * std::cos(a)) +
         std::tan(be) / std::tan(be - f) * (b + z * std::tan(be) * std::tan(a)) +
         K0 * z * std::tan(be) * (std::tan(f) * std::sin(be) - std::tan(a)) - ka * b);
    const double psd =
        (ka * (std::pow(std::tan(be), 8) - 1) + K0 * std::tan(f) * std::pow(std::tan(be), 4)) * b *
        d * gam;
    return std::min(pst, psd);
  }
  double pc() const {
    const double f = 3 + gam * z / c + 0.5 * z / b;
    return f < 9 ? f * c * b : 9 * c * b;
  }
  double A() const {
    std::vector<double> v = stat ? std::vector<double>{2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88}
                                 : std::vector<double>{0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88};
    for (double& x : v) x = f32(static_cast<float>(x));
    return test::interp(z / b, {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6}, v);
  }
  double pu() const { return A() * pphi(); }
  double pm() const { return 1.5 * pphi() + pc(); }
  double yu() const { return 3 * b / 80; }
  double ym() const { return b / 60; }
  double E0() const { return k * z; }
  double m() const { return (pu() - pm()) / (yu() - ym()); }
  double n() const { return pm() / (std::fabs(m()) * ym()); }
  double C() const { return pm() / std::pow(ym(), 1 / n()); }
  double yk() const { return std::pow(C() / E0(), n() / (n() - 1)); }
  double ya() const { return (pm() - m() * ym()) / (E0() - m()); }
  double yb() const { return pu() / E0(); }
  int shape() const {
    if (yk() >= 0 && yk() < ym()) return 1;
    if (ym() <= ya() && ya() < yu()) return 2;
    return yb() >= yu() ? 3 : 1;
  }
  double p(double y) const {
    double p;
    switch (shape()) {
      case 1:
        if (y <= yk()) return E0() * y;
        p = y <= ym() ? C() * std::pow(y, 1 / n()) : y <= yu() ? pm() + m() * (y - ym()) : pu();
        break;
      case 2:
        p = y <= ya() ? E0() * y : y <= yu() ? E0() * ya() + m() * (y - ya()) : pu();
        break;
      default:
        p = y <= yb() ? E0() * y : pu();
    }
    return std::min(p, E0() * y);
  }
  // Initial modulus that puts the joint of the chosen shape where asked.
  double k_for_yk(double yk) const { return C() / std::pow(yk, (n() - 1) / n()) / z; }
  double k_for_ya(double ya) const { return (pm() + m() * (ya - ym())) / ya / z; }
  double k_for_yb(double yb) const { return pu() / yb / z; }
};

// Standard deflections of a shape (the four columns of the printed table).
std::vector<double> standard_of(const SiltHand& h) {
  std::vector<double> y(17, 0.0);
  const double yk = h.yk(), ym = h.ym(), yu = h.yu();
  switch (h.shape()) {
    case 1: {
      const double D1 = ym - yk;
      for (int k = 2; k <= 12; ++k)
        y[k - 1] = yk > 0.75 * ym ? (k <= 7 ? (k - 1) * yk / 6 : yk + (k - 7) * D1 / 6)
                                  : (k == 2 ? yk / 2 : yk + (k - 3) * D1 / 10);
      y[12] = ym;
      y[13] = (yu + 2 * ym) / 3;
      y[14] = (2 * yu + ym) / 3;
      y[15] = yu;
      y[16] = 1.2 * yu;
      break;
    }
    case 2: {
      const double ya = h.ya(), D2 = yu - ya;
      for (int k = 2; k <= 9; ++k) y[k - 1] = (k - 1) * ya / 8;
      for (int k = 10; k <= 14; ++k) y[k - 1] = ya + (k - 9) * D2 / 6;
      y[14] = yu;
      y[15] = 1.1 * yu;
      y[16] = 1.2 * yu;
      break;
    }
    default: {
      const double yb = h.yb();
      for (int k = 2; k <= 13; ++k) y[k - 1] = (k - 1) * yb / 12;
      y[13] = 1.05 * yb;
      y[14] = 1.1 * yb;
      y[15] = 1.15 * yb;
      y[16] = 1.2 * yb;
    }
  }
  return y;
}

// Each shape with its pieces, the joints and the standard points.
TEST_F(SiltCurves, ShapesJointsAndStandardPoints) {
  struct Case {
    const char* what;
    int32_t node;
    bool stat;
    int shape;
    char joint;  // which joint k places: 'k' yk, 'a' ya, 'b' yb
    double where;  // as a fraction of ym (k, a) or yu (b)
  };
  const Case cases[] = {
      {"shape 1, yk <= 0.75 ym", 2, true, 1, 'k', 0.3},
      {"shape 1, yk > 0.75 ym", 2, true, 1, 'k', 0.9},
      {"shape 2", 2, true, 2, 'a', 1.5},
      {"shape 3", 2, true, 3, 'b', 1.5},
      {"deep, pm > pu: falling straight piece", 12, true, 1, 'k', 0.5},
      {"deep, shape 2 falling", 12, true, 2, 'a', 1.6},
      {"cyclic", 2, false, 1, 'k', 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SiltHand h{24, 50.0 * (c.node - 1), 2.0, 0.04, 30, 0, c.stat};
    h.k = c.joint == 'k' ? h.k_for_yk(c.where * h.ym())
                         : c.joint == 'a' ? h.k_for_ya(c.where * h.ym()) : h.k_for_yb(c.where * h.yu());
    ASSERT_EQ(h.shape(), c.shape);
    // Shallow: wedge and N c b below 9 c b; deep: flow around, 9 c b, pm > pu.
    EXPECT_EQ(h.wedge(), c.node == 2);
    EXPECT_EQ(h.capped(), c.node == 12);
    if (c.node == 12) { EXPECT_LT(h.m(), 0.0); }
    profile(h.k);
    KSTATC = c.stat ? 1 : 0;
    // Pieces and joints.
    std::vector<double> ys;
    for (double f : {0.1, 0.5, 0.9, 1.2, 1.6, 2.0, 3.0}) ys.push_back(f * h.ym());
    const std::vector<double> joints = {h.yk(), h.ym(), h.yu(), h.ya(), h.yb()};
    const std::vector<double> p = curve(c.node, ys);
    for (size_t i = 0; i < ys.size(); ++i)
      EXPECT_NEAR(p[i], h.p(ys[i]), 1e-9 * h.pm()) << "y = " << ys[i];
    for (double j : joints) {
      if (!(j > 0 && j < 10)) continue;
      const std::vector<double> q = curve(c.node, {j * (1 - 1e-12), j * (1 + 1e-12)});
      EXPECT_NEAR(q[0], q[1], 1e-9 * h.pm()) << "joint " << j;
    }
    // Standard points (plot mode: unfactored even with factors in force).
    PFAC(1) = 0.5;
    YFAC(1) = 2.0;
    std::vector<double> y, pp;
    standard(c.node, y, pp);
    PFAC(1) = YFAC(1) = 1.0;
    const std::vector<double> want = standard_of(h);
    for (int i = 0; i < 17; ++i) {
      EXPECT_NEAR(y[i], want[i], 1e-7 * h.yu()) << "point " << i + 1;
      EXPECT_NEAR(pp[i], h.p(want[i]), 1e-6 * h.pm()) << "point " << i + 1;
    }
  }
}

// Zero friction angle: 29 at a layer's first node, 28 at the second, 29
// for 5.0E-6 radians anywhere; each after its warning, in its file order.
TEST_F(SiltCurves, FrictionAngleStops) {
  const std::string zero =
      "\n       --------------------WARNING----------------------\n"
      "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  const std::string slope =
      "\n\n       WARNING-------The Angle of the slope can not\n"
      "                     be greater than the internal\n"
      "                     friction angle of the silt.\n\n";
  const test::SoilPoint s{69.12, 0, 30, 100}, z0{69.12, 288, 0, 100};
  const test::SoilPoint tiny{69.12, 288, 5.0E-6 / kPi * 180.0, 100};
  struct Case {
    const char* what;
    std::vector<test::Layer> layers;
    int32_t status, stop;  // status and the node that stops
    const std::string* text;
  };
  const Case cases[] = {
      {"first node of the layer", {{4, 0, 26, s, s}, {7, 26, 100, z0, z0}}, 29, 8, &slope},
      // Node 7 sits on the interface and takes the mean angle, 15 degrees.
      {"second node of the layer", {{4, 0, 25, s, s}, {7, 25, 100, z0, z0}}, 28, 8, &zero},
      {"5.0E-6 radians", {{7, 0, 100, tiny, tiny}}, 29, 1, &slope},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_profile(c.layers);
    lay(24.0);
    test::CapturedUnit rt(kUnitRuntime), echo(kUnitEcho);
    EXPECT_EQ(analysis(0.1), c.status);
    EXPECT_EQ(rt.text(), *c.text);
    EXPECT_EQ(echo.text(), *c.text);
    for (int32_t n = 2; n < c.stop; ++n) EXPECT_GT(ES[n], 0.0) << n;
    for (int32_t n = c.stop + 1; n <= 13; ++n) EXPECT_EQ(ES[n], -1.0) << n;
  }
}

// File order of the stopping warnings (silt 28 echo first; silt 29 and
// offshore sand 30 runtime first): the test holds the lock of the second
// file, runs the call on another thread and sees the first file written
// while the call waits for the second.
TEST_F(SiltCurves, WarningFileOrder) {
  const test::SoilPoint s{69.12, 0, 30, 100}, z0{69.12, 288, 0, 100};
  struct Case {
    const char* what;
    std::vector<test::Layer> layers;
    int32_t status, first, second;
  };
  const Case cases[] = {
      {"silt, zero angle", {{4, 0, 25, s, s}, {7, 25, 100, z0, z0}}, 28, kUnitEcho, kUnitRuntime},
      {"silt, level ground", {{4, 0, 26, s, s}, {7, 26, 100, z0, z0}}, 29, kUnitRuntime, kUnitEcho},
      {"offshore sand", {{4, 0, 25, s, s}, {8, 25, 100, z0, z0}}, 30, kUnitRuntime, kUnitEcho},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_profile(c.layers);
    lay(24.0);
    test::CapturedUnit rt(kUnitRuntime), echo(kUnitEcho);
    test::CapturedUnit& first = c.first == kUnitRuntime ? rt : echo;
    test::CapturedUnit& second = c.first == kUnitRuntime ? echo : rt;
    std::unique_lock<fio::UnitLock> hold(fio::unit_lock(c.second));
    int32_t st = -1;
    std::thread call([&] { st = analysis(0.1); });
    bool seen = false;
    for (int i = 0; i < 300 && !seen; ++i) {
      {
        std::scoped_lock look(fio::unit_lock(c.first));
        seen = !first.text().empty();
      }
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(second.text(), "");
    hold.unlock();
    call.join();
    EXPECT_EQ(st, c.status);
    EXPECT_NE(second.text(), "");
  }
}

// Degenerate silt: no cohesion and no weight gives no resistance; no
// cohesion alone or no weight alone still a finite curve.
TEST_F(SiltCurves, DegenerateInputsStayFinite) {
  struct Case {
    double c, gam;
    bool none;
  };
  const Case cases[] = {{0, 0, true}, {0, 0.04, false}, {2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("c " + std::to_string(c.c) + " gam " + std::to_string(c.gam));
    profile(100, c.c, 30, c.gam);
    for (int32_t kstatc : {1, 0}) {
      KSTATC = kstatc;
      for (double y : {0.0, 0.01, 1.0}) {
        ASSERT_EQ(analysis(y), 0);
        for (int32_t n = 2; n <= 13; ++n) {
          EXPECT_TRUE(std::isfinite(ES[n]) && std::isfinite(PR[n])) << n;
          if (c.none) { EXPECT_EQ(ES[n], 0.0) << n; }
          // Below yu = 0.9 in some resistance is left (beyond it pu, which is
          // 0 without weight).
          if (!c.none && y > 0 && y < 0.9) { EXPECT_GT(ES[n], 0.0) << n; }
        }
      }
      std::vector<double> ys, ps;
      standard(5, ys, ps);
      for (int32_t k = 0; k < 17; ++k) EXPECT_TRUE(std::isfinite(ys[k]) && std::isfinite(ps[k]));
    }
  }
}

}  // namespace
}  // namespace torva
