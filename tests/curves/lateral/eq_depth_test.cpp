// Equivalent depth in layered soil and reduction factors along depth,
// against the closed forms of the resistance integrals and hand values.
#include <cmath>
#include <functional>

#include "curves/lateral/py_frame.h"
#include "py_fixture.h"

namespace torva {
namespace {

class EqDepth : public test::PyFixture {
 protected:
  void SetUp() override {
    PyFixture::SetUp();
    NPILES = 1;
    NLAYER = 3;
    for (int32_t L = 1; L <= 3; ++L) {
      ZLAYER(L) = 100.0 * (L - 1);
      ZLBOT(L) = 100.0 * L;
      KSOIL(L) = 1;
    }
    XHEAD(1) = 0.0;
    XGOFF(1) = 10.0;
    XGS(1) = 10.0;
  }
  // EQDEPT of layer L with the resistance F above it in layer 1.
  static double eqd(int32_t code, double F, double b, double c, double gam, double cj = 0.5,
                    double ca = 0.0) {
    KSOIL(2) = code;
    PULAY(1, 1) = F;
    EQDEPT(1, 2, 1, b, c, ca, gam, 0, 0, 0, 0, 0, 0, 5.0, cj, {});
    return EQDLAY(1, 2, eqd_slot());
  }
};

TEST_F(EqDepth, ClayBranches) {
  const double kC = 0.7200000286102295;  // 0.72 in single precision
  struct Case {
    const char* what;
    int32_t code, kstatc;
    double F, b, c, gam, cj, ca;
    double want;
  };
  // b = 1, c = 1, gam = 0: xr = 6/0.5 = 12, q = 0.25, m = 3, Fr = (3 + 3) 12 = 72, s = 9.
  const Case cases[] = {
      {"nothing above", 1, 1, 0.0, 1, 1, 0, 0.5, 0, 0.0},
      {"shallow part", 1, 1, 4.0, 1, 1, 0, 0.5, 0, (std::sqrt(13.0) - 3.0) / 0.5},
      {"deep part", 1, 1, 100.0, 1, 1, 0, 0.5, 0, 12.0 + 28.0 / 9.0},
      {"cyclic deep part", 1, 0, 60.0, 1, 1, 0, 0.5, 0, 12.0 + (60.0 - 72.0 * kC) / (9.0 * kC)},
      {"cyclic shallow part has no factor", 1, 0, 4.0, 1, 1, 0, 0.5, 0, (std::sqrt(13.0) - 3.0) / 0.5},
      {"code outside 1..14 is soft clay", 15, 1, 4.0, 1, 1, 0, 0.5, 0, (std::sqrt(13.0) - 3.0) / 0.5},
      // J = 0.25: xr = 6/0.25 = 24; Fr = (0.25 * 24 + 3) 24 = 216 (gam = 0).
      {"user J, deep part", 13, 1, 300.0, 1, 1, 0, 0.25, 0, 24.0 + 84.0 / 9.0},
      {"user J, shallow part", 14, 1, 4.0, 1, 1, 0, 0.25, 0, (std::sqrt(13.0) - 3.0) / 0.5},
      // Stiff clay, ca = c = 1: xr = 6/0.5 = 12, Fr = 72, s = 9, no cyclic factor.
      {"stiff clay deep", 3, 0, 100.0, 1, 1, 0, 0.5, 1, 12.0 + 28.0 / 9.0},
      {"stiff clay with initial k", 10, 1, 4.0, 1, 1, 0, 0.5, 1, (std::sqrt(13.0) - 3.0) / 0.5},
      // No strength: the true depth of the layer top, 100 - 10.
      {"soft clay without strength", 1, 1, 50.0, 1, 0, 0, 0.5, 0, 90.0},
      {"soft clay without cohesion", 1, 1, 50.0, 1, 0, 0.1, 0.5, 0, 90.0},
      {"stiff clay with free water without strength", 2, 1, 50.0, 1, 0, 0, 0.5, 0, 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KSTATC = c.kstatc;
    EXPECT_NEAR(eqd(c.code, c.F, c.b, c.c, c.gam, c.cj, c.ca), c.want, 1e-9);
  }
}

// A uniform deposit split into two layers: F is the resistance of the same
// soil down to D, so the equivalent depth is D. For the stepped sums the
// step's share of the error bounds the agreement.
TEST_F(EqDepth, SameSoilAboveGivesItsOwnDepth) {
  // Soft clay, shallow part: F = q D^2 + m D.
  const double b = 12, c = 2, gam = 0.05, D = 30;
  const double q = 0.25 * c + 0.5 * gam * b, m = 3 * c * b;
  EXPECT_NEAR(eqd(1, q * D * D + m * D, b, c, gam), D, 1e-9);
  // API sand, cyclic (g = 0.9): F = 0.9 gam b^2 ((t2 - ka) D^2 / 2b + Dc D^3 / 3b^2).
  KSTATC = 0;
  const double phi = 35.0 * 3.141592653589793 / 180.0;
  const double alpha = phi / 2, beta = 3.141592653589793 / 4 + phi / 2;
  const double t2 = std::pow(std::tan(beta), 2), k0 = 0.4,
               ka = std::pow(std::tan(3.141592653589793 / 4 - phi / 2), 2);
  const double tb = std::tan(beta), ta = std::tan(alpha), tf = std::tan(phi);
  const double Dc = tb * (t2 * ta + k0 * (std::sin(beta) * tf * (1 + 1 / std::cos(alpha)) - ta));
  const double X = b * (t2 * t2 * (k0 * tf + t2) - t2) / Dc;
  const double Dd = 0.5 * X;
  const double F = 0.9 * gam * b * b * ((t2 - ka) * Dd * Dd / (2 * b) + Dc * Dd * Dd * Dd / (3 * b * b));
  KSOIL(2) = 8;
  PULAY(1, 1) = F;
  EQDEPT(1, 2, 1, b, 0, 0, gam, phi, alpha, beta, k0, ka, t2, 5.0, 0.5, {});
  EXPECT_NEAR(EQDLAY(1, 2, 0), Dd, X / 50);
  // Sand without a friction angle has no wedge: the true depth.
  KSOIL(2) = 4;
  EQDEPT(1, 2, 1, b, 0, 0, gam, 0, 0, 3.141592653589793 / 4, k0, 1.0, 1.0, 5.0, 0.5, {});
  EXPECT_EQ(EQDLAY(1, 2, 0), 90.0);
}

// The rule of the criteria: when the depth is computed and by which branch.
TEST_F(EqDepth, RuleOfTheCriteria) {
  int32_t st = 0;
  const test::Nodes zero{};
  test::Nodes es{}, psm{}, pr{};
  py::Call a{1, 2, st, 1, 1, zero, es, zero, zero, psm, pr};
  py::EqdInput e;
  e.c = 1;
  e.gam = 0;
  PULAY(1, 1) = 100.0;  // deep part: 12 + 28/9 with b = 1
  auto depth = [&](int32_t n, double x) {
    py::Node nd;
    nd.n = n;
    nd.n_first = 3;
    nd.b = 1;
    nd.x = x;
    nd.d = x - 10.0;
    py::curve_depth(a, nd, e);
    return nd.z;
  };
  struct Case {
    const char* what;
    std::function<void()> setup;
    double z;  // at x = 130 (30 below the layer top)
  };
  const double deep = 12.0 + 28.0 / 9.0;
  const Case cases[] = {
      {"KOPT16 = 0: true depth", [] { KOPT16 = 0; }, 90.0 + 30.0},
      {"KOPT17 = 1, same code above: true depth", [] { KOPT16 = 1; KOPT17 = 1; }, 90.0 + 30.0},
      {"KOPT17 = 1, another code above: computed",
       [] { KOPT16 = 1; KOPT17 = 1; KSOIL(1) = 13; }, deep + 30.0},
      {"KOPT16 = 1: computed", [] { KOPT16 = 1; }, deep + 30.0},
      {"report: not computed", [] { KOPT16 = 1; IPAR44 = 1; }, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KOPT16 = KOPT17 = 0;
    IPAR44 = 0;
    KSOIL(1) = KSOIL(2) = 1;
    EQDLAY(1, 2, 1) = 0.0;
    c.setup();
    const double z = depth(3, 130.0);
    EXPECT_NEAR(z, c.z, 1e-9);
    // Kept for later nodes and calls.
    EXPECT_EQ(depth(4, 150.0), z + 20.0);
  }
  // Cyclic after static is the cyclic depth, not the static one reused.
  KOPT16 = 1;
  KOPT17 = 0;
  IPAR44 = 0;
  KSOIL(1) = KSOIL(2) = 1;
  EQDLAY.zero();
  KSTATC = 0;
  const double cyclic_alone = depth(3, 130.0);
  EQDLAY.zero();
  KSTATC = 1;
  const double stat = depth(3, 130.0);
  KSTATC = 0;
  EXPECT_EQ(depth(3, 130.0), cyclic_alone);
  EXPECT_NE(stat, cyclic_alone);
  const double kC = 0.7200000286102295;
  EXPECT_NEAR(cyclic_alone, 12.0 + (100.0 - 72.0 * kC) / (9.0 * kC) + 30.0, 1e-9);
}

TEST_F(EqDepth, ReductionFactorsAlongDepth) {
  NRFLS = 3;
  RFLNP(1) = 3;
  const double z[] = {100, 200, 300}, pf[] = {0.5, 0.7, 0.9}, yf[] = {2.0, 1.5, 1.0};
  for (int32_t k = 1; k <= 3; ++k) RFLZ(1, k) = z[k - 1], RFLPF(1, k) = pf[k - 1], RFLYF(1, k) = yf[k - 1];
  RFLNP(2) = 1;
  RFLZ(2, 1) = 50.0, RFLPF(2, 1) = 0.6, RFLYF(2, 1) = 3.0;
  RFLNP(3) = 0;
  struct Case {
    const char* what;
    int32_t set;
    double x, pf, yf;
  };
  const Case cases[] = {
      {"first depth", 1, 100.0, 0.5, 2.0},
      {"last depth", 1, 300.0, 0.9, 1.0},
      {"just above the set", 1, std::nextafter(100.0, 0.0), 1.0, 1.0},
      {"just below the set", 1, std::nextafter(300.0, 400.0), 1.0, 1.0},
      {"between points", 1, 150.0, 0.6, 1.75},
      {"on an inner point", 1, 200.0, 0.7, 1.5},
      {"one point, at its depth", 2, 50.0, 0.6, 3.0},
      {"one point, elsewhere", 2, 50.5, 1.0, 1.0},
      {"no points", 3, 0.0, 1.0, 1.0},
      {"no set", 0, 150.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KRFSET(1) = c.set;
    int32_t iset = -1;
    double p = -1, y = -1;
    RFDEPT(1, iset, c.x, p, y);
    EXPECT_EQ(iset, c.set);
    EXPECT_NEAR(p, c.pf, 1e-15);
    EXPECT_NEAR(y, c.yf, 1e-15);
  }
  NRFLS = 0;
}

}  // namespace
}  // namespace torva
