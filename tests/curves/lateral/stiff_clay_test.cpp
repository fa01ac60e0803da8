// Stiff clay p-y curves with and without free water against the published
// formulas worked out here, their joints, standard points, default strain
// and degenerate inputs. Profile: c = 100 psi, gamma = 0.04 pci, b = 24 in,
// uniform, so the average cohesion is c itself.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/soil_defaults.h"
#include "py_criteria_fixture.h"

namespace torva {
namespace {

using test::f32;

class StiffClay : public test::PyCriterion {
 protected:
  // One uniform layer of code `code` over 100 ft (psi, pci in).
  void profile(int32_t code, double k, double e50, double c = 100.0, double gam = 0.04) {
    const test::SoilPoint p{gam * 1728.0, c * 144.0, 0, k, 0, e50};
    test::set_profile({{code, 0, 100, p, p}});
    lay(24.0);
  }
};

constexpr double kB = 24.0, kC = 100.0, kGam = 0.04;

// ---- With free water ----
struct FreeWater {
  double z, k, e50;
  double As() const {
    return test::interp(z / kB, {0, 1, 2, 3, 4, 5},
                        {f32(0.223f), f32(0.46f), f32(0.55f), f32(0.59f), f32(0.60f), f32(0.60f)});
  }
  double Ac() const {
    return test::interp(z / kB, {0, 1, 2, 3}, {f32(0.20f), f32(0.29f), f32(0.30f), f32(0.30f)});
  }
  double pc() const {
    return std::min((2 * kC + kGam * z) * kB + f32(2.83f) * kC * z, 11 * kC * kB);
  }
  double y50() const { return e50 * kB; }
  double s() const { return As() * y50(); }
  double yp() const { return f32(4.1f) * As() * y50(); }
  double p(bool stat, double y) const {
    const double pc = this->pc(), y50 = this->y50(), As = this->As(), s = this->s();
    double p;
    if (stat) {
      if (y <= s)
        p = 0.5 * pc * std::sqrt(y / y50);
      else if (y <= 6 * s)
        p = 0.5 * pc * std::sqrt(y / y50) - f32(0.055f) * pc * std::pow(y / s - 1, 1.25);
      else if (y <= 18 * s)
        p = 0.5 * pc * std::sqrt(6 * As) - f32(0.411f) * pc - 0.0625 * pc * (y - 6 * s) / y50;
      else
        p = 0.5 * pc * std::sqrt(6 * As) - f32(0.411f) * pc - 0.75 * As * pc;
    } else {
      const double yp = this->yp(), Ac = this->Ac();
      if (y <= f32(0.6f) * yp)
        p = Ac * pc * (1 - std::pow(std::fabs(y - f32(0.45f) * yp) / (f32(0.45f) * yp), 2.5));
      else if (y <= f32(1.8f) * yp)
        p = f32(0.936f) * Ac * pc - f32(0.085f) * pc * (y - f32(0.6f) * yp) / y50;
      else
        p = f32(0.936f) * Ac * pc - f32(0.102f) * pc * yp / y50;
    }
    return std::min(p, k * z * y);
  }
};

TEST_F(StiffClay, FreeWaterCurvePoints) {
  struct Case {
    int32_t node;  // z = 50 (node - 1)
    int32_t kstatc;
    double k;
    double mult;  // of s (static) or yp (cyclic)
  };
  const Case cases[] = {
      // Static: each piece at z = 50 (wedge value) and z = 550 (11 c b).
      {2, 1, 1e6, 0.5}, {2, 1, 1e6, 1.0}, {2, 1, 1e6, 3.0}, {2, 1, 1e6, 6.0}, {2, 1, 1e6, 10.0},
      {2, 1, 1e6, 18.0}, {2, 1, 1e6, 25.0}, {12, 1, 1e6, 0.5}, {12, 1, 1e6, 3.0},
      {12, 1, 1e6, 10.0}, {12, 1, 1e6, 30.0},
      // Cyclic: rise, peak at 0.45 yp, the two falling pieces.
      {2, 0, 1e6, 0.2}, {2, 0, 1e6, 0.45}, {2, 0, 1e6, 0.6}, {2, 0, 1e6, 1.0}, {2, 0, 1e6, 1.8},
      {2, 0, 1e6, 2.5}, {12, 0, 1e6, 0.45}, {12, 0, 1e6, 1.2}, {12, 0, 1e6, 3.0},
      // A small k: the initial line k z y governs.
      {2, 1, 1.0, 3.0}, {2, 0, 1.0, 0.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("node " + std::to_string(c.node) + " kstatc " + std::to_string(c.kstatc) +
                 " k " + std::to_string(c.k) + " at " + std::to_string(c.mult));
    profile(2, c.k, 0.005);
    KSTATC = c.kstatc;
    const FreeWater f{50.0 * (c.node - 1), c.k, 0.005};
    const double y = c.mult * (c.kstatc == 1 ? f.s() : f.yp());
    const double want = f.p(c.kstatc == 1, y);
    EXPECT_NEAR(test::PyCriterion::curve(c.node, {y})[0], want, 1e-9 * std::fabs(want) + 1e-12);
  }
}

// Hand values of the published examples and the joints of the curve.
TEST_F(StiffClay, FreeWaterOraclesAndJoints) {
  profile(2, 1e6, 0.005);
  const double pc50 = (200.0 + 2.0) * 24.0 + 2.83 * 100.0 * 50.0;  // 18998, wedge
  // pc: at the peak of the cyclic curve p = Ac pc.
  KSTATC = 0;
  const FreeWater f2{50.0, 1e6, 0.005};
  EXPECT_NEAR(curve(2, {0.45 * f32(4.1f) * f2.As() * 0.12})[0] / f2.Ac(), pc50, 1e-3);
  EXPECT_LT(pc50, 26400.0);
  // Deep node, As = 0.6: s = 0.072, the last piece from 18 s = 1.296 on at
  // pc (0.5 sqrt(3.6) - 0.411 - 0.45), about 0.0877 pc.
  KSTATC = 1;
  const double pc = 26400.0;
  const double tail = pc * (0.5 * std::sqrt(3.6) - 0.411 - 0.45);
  EXPECT_NEAR(tail / pc, 0.0877, 5e-5);
  for (double y : {1.3, 2.0, 5.0}) EXPECT_NEAR(curve(12, {y})[0], tail, 1e-5 * pc) << y;
  std::vector<double> ys, ps;
  standard(12, ys, ps);
  EXPECT_NEAR(ys[15], 1.296, 1e-6);  // point 16 at 18 s

  // Steps only by the published constants: up by 0.00022 pc at 6 s
  // (static), by 0.00015 Ac pc at 0.6 yp (cyclic); continuous at s, 18 s,
  // 1.8 yp.
  const double e = 1e-10;
  auto step = [&](int32_t node, double at) {
    const std::vector<double> p = curve(node, {at, at * (1 + e)});
    return p[1] - p[0];
  };
  const FreeWater f{550.0, 1e6, 0.005};
  KSTATC = 1;
  EXPECT_NEAR(step(12, 6 * f.s()) / pc, 0.00022, 1e-6);
  EXPECT_NEAR(step(12, f.s()) / pc, 0.0, 1e-7);
  EXPECT_NEAR(step(12, 18 * f.s()) / pc, 0.0, 1e-7);
  KSTATC = 0;
  EXPECT_NEAR(step(12, f32(0.6f) * f.yp()) / (f.Ac() * pc), 0.00015, 1e-6);
  EXPECT_NEAR(step(12, f32(1.8f) * f.yp()) / pc, 0.0, 1e-7);
  // The cyclic curve starts at 0 and rises to Ac pc at 0.45 yp.
  EXPECT_EQ(curve(12, {0.0})[0], 0.0);
}

// Standard points on the joints; a y-multiplier of 2 doubles the printed
// deflections while the curve is sampled at the same multiples of s.
TEST_F(StiffClay, FreeWaterStandardPoints) {
  profile(2, 1e6, 0.005);
  const FreeWater f{550.0, 1e6, 0.005};
  const double st[17] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 10, 14, 18, 26};
  const double cy[17] = {0,    0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4,
                         0.45, 0.5,  0.55, 0.6, 1.0, 1.4,  1.8, 10.0};
  for (int32_t kstatc : {1, 0}) {
    KSTATC = kstatc;
    std::vector<double> y1, p1, y2, p2;
    standard(12, y1, p1);
    YFAC(1) = 2.0;
    standard(12, y2, p2);
    YFAC(1) = 1.0;
    const double ref = kstatc == 1 ? f.s() : f.yp();
    for (int32_t k = 0; k < 17; ++k) {
      const double want = (kstatc == 1 ? st[k] : cy[k]) * ref;
      EXPECT_NEAR(y1[k], want, 1e-6 * ref) << kstatc << " point " << k + 1;
      EXPECT_EQ(y2[k], 2.0 * y1[k]);
      EXPECT_EQ(p2[k], p1[k]);
      EXPECT_NEAR(p1[k], f.p(kstatc == 1, y1[k]), 1e-9 * 26400.0);
    }
  }
}

// ---- Without free water ----
struct NoWater {
  double z, e50, N = 1, k = 0;
  double c = kC, gam = kGam;
  double pu() const { return std::min((gam * kB + 0.5 * c) * z + 3 * c * kB, 9 * c * kB); }
  double y50() const { return 2.5 * e50 * kB; }
  double p(int32_t kstatc, double y) const {
    const double pu = this->pu(), y50 = this->y50();
    double p;
    if (kstatc == 0)
      p = std::min(pu, 0.5 * pu * std::pow(y / ((1 + f32(0.6f) * std::log10(N)) * y50), 0.25));
    else
      p = y > 16 * y50 ? pu : 0.5 * pu * std::pow(y / y50, 0.25);
    return k > 0 ? std::min(p, k * z * y) : p;
  }
};

TEST_F(StiffClay, NoWaterCurvePoints) {
  struct Case {
    int32_t code, node, kstatc;
    double N, k, mult;  // y = mult y50
  };
  const Case cases[] = {
      {3, 2, 1, 1, 0, 0.1},    {3, 2, 1, 1, 0, 1.0},   {3, 2, 1, 1, 0, 16.0},
      {3, 2, 1, 1, 0, 20.0},   {3, 12, 1, 1, 0, 1.0},  {3, 12, 1, 1, 0, 30.0},
      {3, 2, 0, 100, 0, 1.0},  {3, 2, 0, 100, 0, 10}, {3, 2, 0, 100, 0, 35.2},
      {3, 2, 0, 100, 0, 50},   {3, 12, 0, 10, 0, 5},
      // Initial k: the line governs at a small k, the curve at a large one.
      {10, 2, 1, 1, 1.0, 1.0}, {10, 2, 1, 1, 1.0, 20}, {10, 2, 0, 100, 1.0, 10},
      {10, 12, 1, 1, 1e6, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " node " + std::to_string(c.node) +
                 " kstatc " + std::to_string(c.kstatc) + " at " + std::to_string(c.mult));
    profile(c.code, c.k, 0.005);
    KSTATC = c.kstatc;
    CYCLES = c.N;
    NoWater h{50.0 * (c.node - 1), 0.005, c.N, c.code == 10 ? c.k : 0.0};
    const double y = c.mult * h.y50();
    const double want = h.p(c.kstatc, y);
    EXPECT_NEAR(curve(c.node, {y})[0], want, 1e-9 * want);
  }
  CYCLES = 0;
}

TEST_F(StiffClay, NoWaterOraclesAndJoints) {
  profile(3, 0, 0.005);
  // y50 = 2.5 (0.005) 24 = 0.3; pu = 50.96 (50) + 7200 = 9748 < 9 c b = 21600.
  const double pu = 9748.0, y50 = 0.3;
  EXPECT_NEAR(curve(2, {y50})[0], 0.5 * pu, 1e-9 * pu);
  // Joint at 16 y50: exactly pu from both sides.
  std::vector<double> p = curve(2, {16 * y50, 16 * y50 * (1 + 1e-12)});
  EXPECT_NEAR(p[0], pu, 1e-9 * pu);
  EXPECT_EQ(p[1], pu);
  // Cyclic N = 100: pu reached at yu = 35.2 y50, point 16 of the standard set.
  KSTATC = 0;
  CYCLES = 100;
  std::vector<double> ys, ps;
  standard(2, ys, ps);
  EXPECT_NEAR(ys[15], 35.2 * y50, 1e-6);
  EXPECT_NEAR(ps[15], pu, 1e-6 * pu);
  // N = 1 and N = 0 (no cycles counted) both give the static curve.
  KSTATC = 1;
  std::vector<double> yst, pst;
  standard(2, yst, pst);
  for (double N : {1.0, 0.0, 0.5}) {
    KSTATC = 0;
    CYCLES = N;
    standard(2, ys, ps);
    for (int32_t k = 0; k < 17; ++k) {
      EXPECT_EQ(ys[k], yst[k]) << N << " point " << k + 1;
      EXPECT_EQ(ps[k], pst[k]) << N << " point " << k + 1;
      EXPECT_TRUE(std::isfinite(ps[k]));
    }
  }
  CYCLES = 0;
  KSTATC = 1;
  // Standard points: fractions of yu = 16 y50.
  const double fr[17] = {0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15,
                         0.225, 0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2};
  for (int32_t k = 0; k < 17; ++k) EXPECT_NEAR(yst[k], fr[k] * 16 * y50, 1e-7 * 16 * y50) << k + 1;  // fractions in single precision
  // Initial k of 1 pci: every standard point on the line k z y = 50 y.
  profile(10, 1.0, 0.005);
  standard(2, ys, ps);
  for (int32_t k = 0; k < 17; ++k) EXPECT_NEAR(ps[k], 50.0 * ys[k], 1e-9 * ps[k]) << k + 1;
}

// At a deflection of 0: ES = E0 (the curve's secant at EPSZ) or k z, PR = 0.
TEST_F(StiffClay, ZeroDeflection) {
  struct Case {
    int32_t code;
    double k, es;
  };
  const double pu = 9748.0, y50 = 0.3;
  const double e0 = 0.5 * pu * std::pow(y50 / 1e-14, 0.75) / y50;
  const Case cases[] = {{3, 0, e0}, {10, 2000.0, 2000.0 * 50}, {2, 2000.0, 2000.0 * 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    profile(c.code, c.k, 0.005);
    ASSERT_EQ(analysis(0.0), 0);
    EXPECT_NEAR(ES[2], c.es, 1e-9 * c.es);
    EXPECT_EQ(PR[2], 0.0);
  }
}

// The default strain of stiff clay: by cohesion band, in either unit system.
TEST_F(StiffClay, DefaultStrain) {
  struct Case {
    double c;
    int32_t units;
    double e50;
  };
  const double T = f32(6.9444447f), TS = f32(47.88026f);
  const Case cases[] = {
      {6.9, 1, f32(0.011f)},      {10.0, 1, f32(0.007f)},    {20.0, 1, f32(0.005f)},
      {4 * T, 1, f32(0.004f)},    {T, 1, f32(0.007f)},       {47.0, 2, f32(0.011f)},
      {2 * TS, 2, f32(0.005f)},   {500.0, 2, f32(0.004f)},   {10.0, 3, -1.0},
  };
  for (const Case& c : cases) {
    double e = -1.0;
    E50ST(c.c, e, c.units);
    EXPECT_EQ(e, c.e50) << c.c << " " << c.units;
  }
  // Through the curves: c = 20 psi, E50 read as 0: y50 = 2.5 (0.005) 24 =
  // 0.3 and p(y50) = pu / 2 without free water; y50 = 0.007 b with free
  // water at c = 10 psi (p = pc / 2 at y = y50 on the first piece, s > y50).
  profile(3, 0, 0.0, 20.0);
  NoWater h{50.0, 0.005};
  h.c = 20.0;
  EXPECT_NEAR(curve(2, {0.3})[0], 0.5 * h.pu(), 1e-7 * h.pu());  // 0.005 in single precision
  profile(2, 1e6, 0.0, 10.0);
  const double pc = std::min((2 * 10.0 + kGam * 550) * kB + f32(2.83f) * 10.0 * 550, 11 * 10.0 * kB);
  EXPECT_NEAR(curve(12, {0.5 * 0.007 * kB})[0], 0.5 * pc * std::sqrt(0.5), 1e-6 * pc);
}

// Degenerate soil: every output finite.
TEST_F(StiffClay, DegenerateInputsStayFinite) {
  struct Case {
    int32_t code;
    double c, gam;
  };
  const Case cases[] = {{2, 0, 0.04}, {2, 100, 0}, {3, 0, 0.04}, {3, 100, 0}, {10, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " c " + std::to_string(c.c) + " gam " + std::to_string(c.gam));
    profile(c.code, c.code == 3 ? 0 : 100.0, 0.005, c.c, c.gam);
    for (int32_t kstatc : {1, 0}) {
      KSTATC = kstatc;
      for (double y : {0.0, 0.01, 1.0}) {
        ASSERT_EQ(analysis(y), 0);
        for (int32_t n = 1; n <= 13; ++n) {
          EXPECT_TRUE(std::isfinite(ES[n]) && std::isfinite(PR[n])) << n;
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
