// Invariants shared by the elastic subgrade, weak rock, vuggy limestone and
// liquefied sand criteria: the loading (static or cyclic) does not change
// their curves, and degenerate inputs (no modulus, no strength, no width)
// leave every output finite.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "py_criteria_fixture.h"

namespace torva {
namespace {

using test::Nodes;

class RockAndSubgrade : public test::PyCriteria {
 protected:
  struct Profile {
    const char* what;
    std::function<void(double b)> set;
  };
  static std::vector<Profile> profiles() {
    return {
        {"elastic subgrade", [](double b) {
           test::set_profile({{12, 0, 40, {120, 14400, 0, 50}, {120, 14400, 0, 50}}});
           pile(1, 0.0, 0.0, 480.0, 8, b);
         }},
        {"weak rock", [](double b) {
           test::set_profile({{9, 0, 40, {120, 1000, 0, 0, 10000, 0.0005, 30}, {120, 1200, 0, 0, 12000, 0.0005, 40}}});
           pile(1, 0.0, 0.0, 480.0, 8, b);
         }},
        {"vuggy limestone", [](double b) {
           test::set_profile({{6, 0, 40, {120, 200}, {120, 300}}});
           pile(1, 0.0, 0.0, 480.0, 8, b);
         }},
        {"liquefied sand over liquefied sand", [](double b) {
           test::set_profile({{11, 0, 10, {50}, {50}}, {11, 10, 40, {60}, {60}}});
           pile(1, 0.0, 0.0, 480.0, 8, b);
         }},
    };
  }
  // One analysis call with deflections 0, 0.01, 0.02, ... along the pile.
  int32_t run() {
    for (int32_t n = 0; n < static_cast<int32_t>(Y.size()); ++n) Y[static_cast<size_t>(n)] = 0.01 * (n - 1);
    ES = filled(-1.0);
    PSM = filled(-2.0);
    PR = filled(-3.0);
    return pygen(1, Y, ES, PSM, PR);
  }
};

TEST_F(RockAndSubgrade, StaticAndCyclicLoadingGiveTheSameSprings) {
  for (const Profile& pr : profiles()) {
    SCOPED_TRACE(pr.what);
    pr.set(24.0);
    KSTATC = 1;
    ASSERT_EQ(run(), 0);
    const Nodes es = ES, r = PR;
    const double pulay = PULAY(1, 1);
    KSTATC = 0;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(ES, es);
    EXPECT_EQ(PR, r);
    EXPECT_EQ(PULAY(1, 1), pulay);
    KSTATC = 1;
  }
}

// A pile of zero width gives no resistance and no NaN; the elastic
// subgrade without modulus and the weak rock without strength at a layer's
// first node are covered in their own tests.
TEST_F(RockAndSubgrade, ZeroWidthLeavesOutputsFinite) {
  for (const Profile& pr : profiles()) {
    SCOPED_TRACE(pr.what);
    pr.set(0.0);
    ASSERT_EQ(run(), 0);
    for (int32_t n = 1; n <= 9; ++n) {
      EXPECT_TRUE(std::isfinite(ES[n])) << n;
      EXPECT_TRUE(std::isfinite(PR[n])) << n;
      if (n >= 2) {  // node 1 lies on the ground line
        EXPECT_EQ(PR[n], 0.0) << n;
      }
    }
    for (int32_t L = 1; L <= NLAYER; ++L) EXPECT_TRUE(std::isfinite(PULAY(1, L)));
    // The printed standard points too.
    ASSERT_EQ(sample(1, 3, 1), 0);
    for (int32_t k = 1; k <= 17; ++k) {
      EXPECT_TRUE(std::isfinite(PLTY(k))) << k;
      EXPECT_TRUE(std::isfinite(PLTP(k))) << k;
    }
  }
}

// Piles evaluated side by side on several threads get, bit for bit, the
// springs they get one after the other: the criteria keep their running
// values per call and write only their own pile's entries.
TEST_F(RockAndSubgrade, SameSpringsOnOneAndManyThreads) {
  constexpr int32_t kPiles = 8;
  for (const Profile& pr : profiles()) {
    SCOPED_TRACE(pr.what);
    pr.set(24.0);
    for (int32_t ip = 2; ip <= kPiles; ++ip) pile(ip, 0.0, 0.0, 480.0, 8, 24.0);
    std::array<Nodes, kPiles + 1> es1{}, pr1{}, es2{}, pr2{};
    std::array<double, kPiles + 1> pulay1{};
    auto one = [&](int32_t ip, Nodes& es, Nodes& r) {
      Nodes y{}, psm{};
      static const Nodes kZero{};
      for (int32_t n = 1; n <= 9; ++n) y[static_cast<size_t>(n)] = 0.003 * ip * (n - 1);
      int32_t st = 0;
      PYGEN(KPROP(ip), st, ip, ip, y, es, kZero, kZero, psm, r);
    };
    for (int32_t ip = 1; ip <= kPiles; ++ip) {
      one(ip, es1[static_cast<size_t>(ip)], pr1[static_cast<size_t>(ip)]);
      pulay1[static_cast<size_t>(ip)] = PULAY(ip, NLAYER);
    }
#pragma omp parallel for num_threads(4) schedule(static)
    for (int32_t ip = 1; ip <= kPiles; ++ip) one(ip, es2[static_cast<size_t>(ip)], pr2[static_cast<size_t>(ip)]);
    for (int32_t ip = 1; ip <= kPiles; ++ip) {
      EXPECT_EQ(es1[static_cast<size_t>(ip)], es2[static_cast<size_t>(ip)]) << ip;
      EXPECT_EQ(pr1[static_cast<size_t>(ip)], pr2[static_cast<size_t>(ip)]) << ip;
      EXPECT_EQ(pulay1[static_cast<size_t>(ip)], PULAY(ip, NLAYER)) << ip;
    }
  }
}

// The same soil and pile in US and SI units give the same springs after
// conversion: these curves have no constant tied to a unit system (the
// depth offset 1.0E-8 of the weak rock moves its Kir by parts in 1E9).
TEST_F(RockAndSubgrade, UsAndSiUnitsAgree) {
  const double in = 0.0254, ft = 0.3048, psi = 6.894757293168361, psf = psi / 144.0;
  const double pci = 4.4482216152605e-3 / (in * in * in), pcf = 4.4482216152605e-3 / (ft * ft * ft);
  const double lbin = 4.4482216152605e-3 / in;  // lb/in in kN/m
  struct Case {
    const char* what;
    test::SoilPoint us, si;
    int32_t code;
  };
  const Case cases[] = {
      {"elastic subgrade", {120, 14400, 0, 50}, {120 * pcf, 14400 * psf, 0, 50 * pci}, 12},
      {"weak rock", {120, 1000, 0, 0, 10000, 0.0005, 30}, {120 * pcf, 1000 * psi, 0, 0, 10000 * psi, 0.0005, 30}, 9},
      {"vuggy limestone", {120, 200}, {120 * pcf, 200 * psi}, 6},
  };
  for (const Case& c : cases) {
    for (const int32_t n : {2, 3, 6}) {
      for (const double y : {0.0004, 0.01, 0.3}) {  // in
        SCOPED_TRACE(std::string(c.what) + " node " + std::to_string(n) + " y " + std::to_string(y));
        test::set_profile({{c.code, 0, 40, c.us, c.us}});
        pile(1, 0.0, 0.0, 480.0, 8, 24.0);
        const Spring us = at(n, y);
        test::set_profile({{c.code, 0, 40 * ft, c.si, c.si}}, 2);
        pile(1, 0.0, 0.0, 480.0 * in, 8, 24.0 * in);
        const Spring si = at(n, y * in);
        ASSERT_EQ(us.st + si.st, 0);
        EXPECT_NEAR(si.p, us.p * lbin, 1e-7 * si.p);
        EXPECT_NEAR(si.es, us.es * psi, 1e-7 * si.es);
      }
    }
  }
}

}  // namespace
}  // namespace torva
