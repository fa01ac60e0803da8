// Beam-column solution of one direction: the worked head and first rows, the
// head conditions against each other, a long pile on a Winkler foundation
// against the closed form, and the failure flag of singular systems.
#include "pile/beam_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace torva {
namespace {

// One direction's inputs: uniform EI (slots 4..t+1), axial force Q, soil
// modulus ES and load W (slots 5..t).
struct Direction {
  int32_t n = 0;
  double h = 0.0;
  SlotReal ei, q, es, w;
  Direction(int32_t n_, double len, double ei0, double q0, double es0, double w0) : n(n_), h(len / n_) {
    for (int32_t s = 4; s <= n + 5; ++s) ei(s) = ei0;
    for (int32_t s = 5; s <= n + 4; ++s) {
      q(s) = q0;
      es(s) = es0;
      w(s) = w0;
    }
  }
  int32_t t() const { return n + 4; }
};

struct Solved {
  LlpRows rows;
  SlotReal y;
  int32_t head_info = -9;
  int32_t info = -9;
};

void solve(const Direction& d, double yt, double r, int32_t kcon, double r0, Solved& out) {
  llp_head_rows(yt, r, kcon, r0, d.ei(4), d.h, out.rows, out.head_info);
  if (out.head_info != 0) return;
  LLPSLV(d.n, d.h, d.ei, d.q, d.es, d.w, out.rows, out.y, out.info);
}

TEST(BeamColumn, FixedHeadOnNothingIsARigidTranslation) {
  // Uniform EI, Es = Q = W = 0, y = 1, zero slope: the first row is
  // EI (1, -4, 6, -4, 1) with y(3) = y(5) and y(4) = 1, so its pivot is
  // -4 * 0 + 1 * 1 + 6 = 7 (times EI), A(5) = 4/7, B(5) = 4/7, C(5) = -1/7.
  const double ei = 2.9e10;
  Direction d(20, 600.0, ei, 0.0, 0.0, 0.0);
  Solved s;
  solve(d, 1.0, 0.0, kHeadFix, 0.0, s);
  ASSERT_EQ(s.head_info, 0);
  ASSERT_EQ(s.info, 0);
  EXPECT_NEAR(s.rows.A(5), 4.0 / 7.0, 1e-15);
  EXPECT_NEAR(s.rows.B(5), 4.0 / 7.0, 1e-15);
  EXPECT_NEAR(s.rows.C(5), -1.0 / 7.0, 1e-15);
  // C(5) = -e / D with e = EI: the pivot is 7 EI.
  EXPECT_NEAR(-ei / s.rows.C(5), 7.0 * ei, 7.0 * ei * 1e-14);
  for (int32_t k = 3; k <= d.t() + 2; ++k) EXPECT_NEAR(s.y(k), 1.0, 1e-9) << "slot " << k;
  EXPECT_EQ(s.y(1), 0.0);
  EXPECT_EQ(s.y(2), 0.0);
}

TEST(BeamColumn, HeadConditionsAgainstEachOther) {
  // A short stiff-ish pile in soil with some axial force and load, so that
  // every slot carries a distinct value.
  Direction d(40, 400.0, 5.0e9, 2.0e4, 800.0, 3.0);
  const double yt = 0.25, r = 0.002;
  Solved pin, res0, fix, resbig;
  solve(d, yt, r, kHeadPin, 0.0, pin);
  solve(d, yt, r, kHeadRes, 0.0, res0);
  solve(d, yt, r, kHeadFix, 0.0, fix);
  // A spring a million times the head's own bending stiffness EI/h.
  solve(d, yt, r, kHeadRes, 1.0e6 * d.ei(4) / d.h, resbig);
  for (const Solved* s : {&pin, &res0, &fix, &resbig}) {
    ASSERT_EQ(s->head_info, 0);
    ASSERT_EQ(s->info, 0);
  }
  // Pinned head: zero curvature at the head.
  EXPECT_NEAR(pin.y(3), 2.0 * yt - pin.y(5), 1e-12);
  EXPECT_EQ(pin.y(4), yt);
  // A zero spring is the pinned row itself (0.25 EI is exact, so 4 yt EI / 2 EI = 2 yt).
  for (int32_t k = 1; k <= d.t() + 2; ++k) EXPECT_EQ(res0.y(k), pin.y(k)) << "slot " << k;
  // A very stiff spring approaches the fixed head: slope -r at the head.
  EXPECT_NEAR((fix.y(5) - fix.y(3)) / (2.0 * d.h), -r, 1e-12);
  double ymax = 0.0;
  for (int32_t k = 3; k <= d.t() + 2; ++k) ymax = std::fmax(ymax, std::fabs(fix.y(k)));
  for (int32_t k = 3; k <= d.t() + 2; ++k)
    EXPECT_NEAR(resbig.y(k), fix.y(k), 1e-3 * ymax) << "slot " << k;
}

TEST(BeamColumn, WinklerFoundationClosedForm) {
  // Long pile, uniform EI, constant Es = k, Q = W = 0: beta = (k / 4EI)^(1/4).
  // Pinned head: y = y0 e^(-bx) cos bx, M = -EI y'' = -2 EI b^2 y0 e^(-bx) sin bx.
  // Fixed head: y = y0 e^(-bx) (cos bx + sin bx), M = 2 EI b^2 y0 e^(-bx) (cos bx - sin bx).
  // L = 8 / beta keeps the free tip's effect near e^-8; at h = L/200 the
  // difference error stays well inside 0.5 % of the head values.
  const double ei = 2.9e10, beta = 0.01, y0 = 0.5;
  const double k = 4.0 * ei * std::pow(beta, 4);
  const double len = 8.0 / beta;
  const struct {
    const char* name;
    int32_t kcon;
  } cases[] = {{"pinned", kHeadPin}, {"fixed", kHeadFix}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Direction d(200, len, ei, 0.0, k, 0.0);
    Solved s;
    solve(d, y0, 0.0, c.kcon, 0.0, s);
    ASSERT_EQ(s.info, 0);
    const double mscale = 2.0 * ei * beta * beta * y0;
    for (int32_t slot = 4; slot <= d.t(); ++slot) {
      const double x = (slot - 4) * d.h;
      const double e = std::exp(-beta * x), cs = std::cos(beta * x), sn = std::sin(beta * x);
      const double yx = c.kcon == kHeadPin ? y0 * e * cs : y0 * e * (cs + sn);
      const double mx = c.kcon == kHeadPin ? -mscale * e * sn : mscale * e * (cs - sn);
      const double m = -ei * (s.y(slot - 1) - 2.0 * s.y(slot) + s.y(slot + 1)) / (d.h * d.h);
      EXPECT_NEAR(s.y(slot), yx, 5e-3 * y0) << "slot " << slot;
      EXPECT_NEAR(m, mx, 5e-3 * mscale) << "slot " << slot;
    }
  }
}

TEST(BeamColumn, SingularSystemsRaiseTheFlag) {
  const double ei = 2.9e10, len = 600.0;
  const int32_t n = 200;
  const double beta5 = 5.0 / len;                      // beta L = 5
  const double k5 = 4.0 * ei * std::pow(beta5, 4);     // Es of that pile
  const double nan = std::nan("");
  struct Case {
    std::string name;
    int32_t kcon;
    double r0;
    double es;        // uniform soil modulus
    double ei_tip;    // rigidity at the tip slot and below
    double ei_head;   // rigidity at the head slot
    int32_t head_info;
    int32_t info;     // expected flag of the solution (0 = a solution)
  };
  const int32_t t = n + 4;
  const Case cases[] = {
      {"pinned head above the soil: a mechanism", kHeadPin, 0.0, 0.0, ei, ei, 0, t + 1},
      {"soil a million times softer is still solved", kHeadPin, 0.0, k5 * 1e-6, ei, ei, 0, 0},
      {"no rigidity at the tip", kHeadPin, 0.0, k5, 0.0, ei, 0, t + 1},
      {"spring head with no rigidity and no spring", kHeadRes, 0.0, k5, ei, 0.0, 3, -9},
      {"negative spring that cancels the head", kHeadRes, -2.0 * ei / (len / n), k5, ei, ei, 3, -9},
      {"not-a-number soil modulus", kHeadFix, 0.0, nan, ei, ei, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Direction d(n, len, ei, 0.0, c.es, 0.0);
    d.ei(4) = c.ei_head;
    d.ei(t) = d.ei(t + 1) = c.ei_tip;
    Solved s;
    s.y.fill(-7.0);
    solve(d, 1.0, 0.0, c.kcon, c.r0, s);
    EXPECT_EQ(s.head_info, c.head_info);
    EXPECT_EQ(s.info, c.info);
    if (c.info != 0) {
      // No number comes out: the caller's deflections are left alone.
      for (int32_t k = 1; k <= t + 2; ++k) ASSERT_EQ(s.y(k), -7.0) << "slot " << k;
    } else {
      for (int32_t k = 3; k <= t + 2; ++k) ASSERT_TRUE(std::isfinite(s.y(k))) << "slot " << k;
    }
  }
}

TEST(BeamColumn, IncrementsOutsideTheArraysAreRefused) {
  for (int32_t n : {0, -3, 201}) {
    Direction d(1, 1.0, 1.0, 0.0, 1.0, 0.0);
    Solved s;
    llp_head_rows(1.0, 0.0, kHeadFix, 0.0, 1.0, 1.0, s.rows, s.head_info);
    LLPSLV(n, 1.0, d.ei, d.q, d.es, d.w, s.rows, s.y, s.info);
    EXPECT_EQ(s.info, -1) << n;
  }
}

}  // namespace
}  // namespace torva
