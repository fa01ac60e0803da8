// The same soil and pile in US customary and SI units give the same p-y
// curve once converted (values given to both, no defaults involved).
#include <cmath>
#include <string>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

constexpr double kIn = 0.0254;              // m
constexpr double kLbf = 4.4482216152605e-3;  // kN

class PyUnits : public test::PyCriterion {};

TEST_F(PyUnits, UsAndSiGiveTheSameCurve) {
  // US values: c 10 psi, gamma 0.04 pci (below water in both systems:
  // 10.86 kN/m3 < 12.225), phi 32 degrees, k 300 pci, e50 0.007.
  const double c = 10.0, gam = 0.04, phi = 32.0, k = 300.0, e50 = 0.007;
  const double cSI = c * kLbf / (kIn * kIn), gSI = gam * kLbf / (kIn * kIn * kIn),
               kSI = k * kLbf / (kIn * kIn * kIn);
  struct Case {
    int32_t code, kstatc;
  };
  const Case cases[] = {{2, 1}, {2, 0}, {3, 1}, {3, 0}, {10, 1}, {4, 1}, {4, 0},
                        {8, 1}, {8, 0}, {7, 1}, {7, 0}};
  const double ys[3] = {0.05, 0.3, 1.0};  // in
  for (const Case& cs : cases) {
    SCOPED_TRACE("code " + std::to_string(cs.code) + " kstatc " + std::to_string(cs.kstatc));
    KSTATC = cs.kstatc;
    CYCLES = 10;
    const test::SoilPoint us{gam * 1728.0, c * 144.0, phi, k, 0, e50};
    test::set_profile({{cs.code, 0, 100, us, us}}, 1);
    pile(1, 0.0, 0.0, 600.0, 12, 24.0);
    const std::vector<double> pus = curve(5, {ys[0], ys[1], ys[2]});
    const test::SoilPoint si{gSI, cSI, phi, kSI, 0, e50};
    test::set_profile({{cs.code, 0, 100 * 12 * kIn, si, si}}, 2);
    pile(1, 0.0, 0.0, 600.0 * kIn, 12, 24.0 * kIn);
    const std::vector<double> psi = curve(5, {ys[0] * kIn, ys[1] * kIn, ys[2] * kIn});
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(pus[i], 0.0);
      EXPECT_NEAR(psi[i] / kLbf * kIn, pus[i], 1e-9 * pus[i]) << ys[i];
    }
  }
  CYCLES = 0;
}

}  // namespace
}  // namespace torva
