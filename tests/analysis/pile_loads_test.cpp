// Loads and soil movements along the piles: the piles a line reaches, set
// interpolation at and beyond its ends, global lines on vertical and battered
// piles with the axial component and its pile-head force, the axis codes of
// the two kinds of line, combinations, the step scaling, and the refusal of
// lines reaching piles that do not exist.
#include "angles.h"
#include "analysis/pile_loads.h"
#include "capsolve/pile_load_scaling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "base/status.h"
#include "input/sections.h"
#include "run/input_fixture.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

class PileLoads : public test::RunTablesSuite {};

using test::kDeg;

// npiles piles of property 1 (n increments over len), all vertical in 3-D
// (BETA = 90 degrees), heads at the origin; sets cleared.
void piles(int32_t npiles, int32_t n, double len, int32_t ndimen = 3) {
  clear_load_tables();
  NDIMEN = ndimen;
  NPILES = npiles;
  NINCP(1) = n;
  PLEN(1) = len;
  for (int32_t ip = 1; ip <= kMaxPiles; ++ip) {
    KPROP(ip) = 1;
    ALPHA(ip) = THETA(ip) = BATANG(ip) = 0.0;
    BETA(ip) = 90.0 * kDeg;
    CORX(ip) = CORY(ip) = CORZ(ip) = 0.0;
    KDLSET(ip) = KSMSET(ip) = 0;
    DLTOT(ip) = 0.0;
    for (int32_t j = 1; j <= kMaxTablePoints; ++j)
      DLVALY(ip, j) = DLVALZ(ip, j) = SMVALY(ip, j) = SMVALZ(ip, j) = 0.0;
  }
  for (int32_t s = 1; s <= 4; ++s) NPDLS(s) = NPSMS(s) = 0;
}

// Set s of both kinds: a constant value w from position 0 to 1000.
void uniform_set(int32_t s, double w) {
  NPDLS(s) = NPSMS(s) = 2;
  DLSET(s, 1, 1) = SMSET(s, 1, 1) = 0.0;
  DLSET(s, 2, 1) = SMSET(s, 2, 1) = 1000.0;
  DLSET(s, 1, 2) = DLSET(s, 2, 2) = SMSET(s, 1, 2) = SMSET(s, 2, 2) = w;
}

// Line k of case i of one kind: axis, piles, sets and factors.
void line(bool dl, int32_t i, int32_t k, std::array<int32_t, 6> ints, double fy, double fz) {
  (dl ? NDLOAD : NSMOVE)(i) = std::max((dl ? NDLOAD : NSMOVE)(i), k);
  auto& tab = dl ? DLTAB : SMTAB;
  auto& fac = dl ? DLFAC : SMFAC;
  for (int32_t c = 0; c < 6; ++c) tab(i, k, c + 2) = ints[static_cast<size_t>(c)];
  fac(i, k, 1) = fy;
  fac(i, k, 2) = fz;
}

TEST_F(PileLoads, PilesReachedByALine) {
  const struct {
    int32_t ini, end, inc;
    std::set<int32_t> want;
  } cases[] = {
      {3, 0, 0, {3}},          {5, 1, 0, {1, 5}},         {2, 8, 3, {2, 5, 8}},
      {1, 4, 1, {1, 2, 3, 4}}, {4, 1, -1, {1}},           {0, 0, 0, {}},
      {6, 6, 0, {6}},          {-2, 3, 2, {}},            {2, 9, 4, {2, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ini) + " " + std::to_string(c.end) + " " + std::to_string(c.inc));
    piles(10, 4, 8.0);
    FACTLC(1) = 1.0;
    uniform_set(1, 2.0);
    line(true, 1, 1, {0, c.ini, c.end, c.inc, 1, 1}, 1.0, 1.0);
    DLCASE(1);
    std::set<int32_t> got;
    for (int32_t ip = 1; ip <= 10; ++ip)
      if (KDLSET(ip) != 0) {
        got.insert(ip);
        EXPECT_EQ(KDLSET(ip), 5);
        for (int32_t j = 1; j <= 5; ++j) {
          EXPECT_EQ(DLVALY(ip, j), 2.0);
          EXPECT_EQ(DLDEP(ip, j), 2.0 * (j - 1));
        }
      }
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(PileLoads, SetInterpolation) {
  piles(1, 4, 8.0);
  // Points (0, 1), (2, 3), (5, 3), (10, -2).
  const double pts[4][2] = {{0, 1}, {2, 3}, {5, 3}, {10, -2}};
  NPDLS(1) = NPSMS(1) = 4;
  for (int32_t p = 1; p <= 4; ++p)
    for (int32_t c = 1; c <= 2; ++c) DLSET(1, p, c) = SMSET(1, p, c) = pts[p - 1][c - 1];
  NPDLS(2) = NPSMS(2) = 1;  // one point: no set
  DLSET(2, 1, 1) = SMSET(2, 1, 1) = 0.0;
  DLSET(2, 1, 2) = SMSET(2, 1, 2) = 7.0;
  const struct {
    int32_t s;
    double x, want;
  } cases[] = {
      {1, 0.0, 1.0},     {1, 1.0, 2.0},    {1, 2.0, 3.0},     {1, 7.0, 1.0},  // 3 - 5*(2/5)
      {1, 5e-9, 1.0},    {1, -5e-9, 1.0},  {1, -2e-8, 0.0},   {1, 10.0 + 5e-9, -2.0},
      {1, 10.0 + 2e-8, 0.0}, {1, 11.0, 0.0}, {0, 1.0, 0.0},   {-1, 1.0, 0.0},
      {2, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DLSINT(c.s, c.x), c.want) << c.s << " " << c.x;
    EXPECT_EQ(SMSINT(c.s, c.x), c.want) << c.s << " " << c.x;
  }
}

// A global line on a pile turned by alpha, beta, theta (3-D) or the batter
// angle (2-D); hand values below, the axial switch on or off.
TEST_F(PileLoads, GlobalLinesAndTheAxialComponent) {
  const double r3 = std::sqrt(3.0);
  struct Case {
    const char* what;
    int32_t ndimen;
    double alpha, beta, theta, batang;  // degrees
    int32_t axial;
    double qy, qz;                      // uniform global loads
    double valy, valz, dltot;           // per point, and the total along the pile
    std::array<double, 6> dp;           // what NODDLS adds, head at (1, 2, 3)
  };
  // Pile of length 8. Vertical: the loads stay lateral, no axial part.
  // Beta 60: axis 1 = (sin 60, cos 60, 0), so qy = 3 has the axial part
  // 3/2 per length, 12 along 8; across it sin 60 * 3. Force F = 12 (r3/2,
  // 1/2, 0) = (6 r3, 6, 0) at r = (1, 2, 3): r x F = (2*0 - 3*6, 3*6r3 -
  // 1*0, 1*6 - 2*6r3). 2-D, batter 30, qy = 2: across 2 cos 30 = r3, along
  // 2 * 8 * sin 30 = 8; P1 += 8 cos 30, P2 += 8 sin 30, P6 += 1*4 - 2*4r3.
  const Case cases[] = {
      {"vertical", 3, 0, 90, 0, 0, 1, 3.0, -2.0, 3.0, -2.0, 0.0, {0, 0, 0, 0, 0, 0}},
      {"battered", 3, 0, 60, 0, 0, 1, 3.0, 0.0, 1.5 * r3, 0.0, 12.0, {6 * r3, 6, 0, -18, 18 * r3, 6 - 12 * r3}},
      {"battered, switch off", 3, 0, 60, 0, 0, 0, 3.0, 0.0, 1.5 * r3, 0.0, 0.0, {0, 0, 0, 0, 0, 0}},
      {"2-D battered", 2, 0, 0, 0, 30, 1, 2.0, 0.0, r3, 0.0, 8.0, {4 * r3, 4, 0, 0, 0, 4 - 8 * r3}},
      {"2-D switch off", 2, 0, 0, 0, 30, 0, 2.0, 0.0, r3, 0.0, 0.0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    piles(1, 4, 8.0, c.ndimen);
    ALPHA(1) = c.alpha * kDeg;
    BETA(1) = c.beta * kDeg;
    THETA(1) = c.theta * kDeg;
    BATANG(1) = c.batang * kDeg;
    CORX(1) = 1.0;
    CORY(1) = 2.0;
    CORZ(1) = 3.0;
    FACTLC(1) = 1.0;
    KLCOPT(1, 7) = c.axial;
    uniform_set(1, c.qy);
    uniform_set(2, c.qz);
    line(true, 1, 1, {1, 1, 0, 0, 1, 2}, 1.0, 1.0);
    DLCASE(1);
    for (int32_t j = 1; j <= 5; ++j) {
      EXPECT_NEAR(DLVALY(1, j), c.valy, 1e-12) << j;
      EXPECT_NEAR(DLVALZ(1, j), c.valz, 1e-12) << j;
    }
    EXPECT_NEAR(DLTOT(1), c.dltot, 1e-12);
    EXPECT_EQ(KDLAXL, c.axial);
    std::array<double, 6> p = {10, 20, 30, 40, 50, 60};
    NODDLS(p.data());
    for (int32_t k = 0; k < 6; ++k) EXPECT_NEAR(p[static_cast<size_t>(k)], 10.0 * (k + 1) + c.dp[static_cast<size_t>(k)], 1e-12) << k;
  }
}

// Axis code 1 is global for a distributed-load line and local for a
// soil-movement line. Pile with beta = theta = 90: global (qy, qz) lands as
// (qz, -qy) in pile axes 2 and 3.
TEST_F(PileLoads, AxisCodeOneOnBothKindsOfLine) {
  piles(1, 2, 4.0);
  THETA(1) = 90.0 * kDeg;
  FACTLC(1) = 1.0;
  uniform_set(1, 3.0);
  uniform_set(2, 5.0);
  line(true, 1, 1, {1, 1, 0, 0, 1, 2}, 1.0, 1.0);
  line(false, 1, 1, {1, 1, 0, 0, 1, 2}, 1.0, 1.0);
  DLCASE(1);
  DSCASE(1);
  for (int32_t j = 1; j <= 3; ++j) {
    EXPECT_NEAR(DLVALY(1, j), 5.0, 1e-12);
    EXPECT_NEAR(DLVALZ(1, j), -3.0, 1e-12);
    EXPECT_EQ(SMVALY(1, j), 3.0);
    EXPECT_EQ(SMVALZ(1, j), 5.0);
  }
  EXPECT_EQ(KSMSET(1), 3);
  // Axis 0 is local for a distributed load and global for a movement.
  line(true, 1, 1, {0, 1, 0, 0, 1, 2}, 1.0, 1.0);
  line(false, 1, 1, {0, 1, 0, 0, 1, 2}, 1.0, 1.0);
  DLCASE(1);
  DSCASE(1);
  EXPECT_EQ(DLVALY(1, 2), 3.0);
  EXPECT_EQ(DLVALZ(1, 2), 5.0);
  EXPECT_NEAR(SMVALY(1, 2), 5.0, 1e-12);
  EXPECT_NEAR(SMVALZ(1, 2), -3.0, 1e-12);
  NODRS2();
  NODRS1();
  EXPECT_EQ(DLVALY(1, 2), 0.0);
  EXPECT_EQ(SMVALZ(1, 2), 0.0);
  EXPECT_EQ(KDLSET(1), 0);
  EXPECT_EQ(KSMSET(1), 0);
}

// Cases 1 (factor 1.5, taken twice) and 3 (factor 4, taken half): each line
// local and uniform, so every point holds 2*1.5*3 + 0.5*4*5 = 19 (Y) and
// 2*1.5*3*2 + 0.5*4*5*(-1) = 8 (Z, factors 2 and -1 on the lines).
TEST_F(PileLoads, CombinationFactors) {
  piles(2, 3, 6.0);
  NLCASE = 3;
  FACTLC(1) = 1.5;
  FACTLC(2) = 100.0;
  FACTLC(3) = 4.0;
  uniform_set(1, 3.0);
  uniform_set(2, 5.0);
  line(true, 1, 1, {0, 1, 2, 1, 1, 1}, 1.0, 2.0);
  line(true, 2, 1, {0, 1, 2, 1, 1, 1}, 1.0, 1.0);  // not in the combination
  line(true, 3, 1, {0, 2, 1, 0, 2, 2}, 1.0, -1.0);
  line(false, 1, 1, {1, 1, 2, 1, 1, 1}, 1.0, 2.0);
  line(false, 3, 1, {1, 1, 2, 0, 2, 2}, 1.0, -1.0);
  NCASEC(1) = 2;
  ICASEC(1, 1) = 1;
  FCASEC(1, 1) = 2.0;
  ICASEC(1, 2) = 3;
  FCASEC(1, 2) = 0.5;
  DLCOMB(1);
  DSCOMB(1);
  for (int32_t ip = 1; ip <= 2; ++ip)
    for (int32_t j = 1; j <= 4; ++j) {
      EXPECT_EQ(DLVALY(ip, j), 19.0);
      EXPECT_EQ(DLVALZ(ip, j), 8.0);
      EXPECT_EQ(SMVALY(ip, j), 19.0);
      EXPECT_EQ(SMVALZ(ip, j), 8.0);
    }
}

TEST_F(PileLoads, StepScaling) {
  piles(3, 200, 10.0);
  for (int32_t ip = 1; ip <= 3; ++ip)
    for (int32_t j = 1; j <= kMaxTablePoints; ++j) {
      DLVALY(ip, j) = 0.1 * j + ip;
      DLVALZ(ip, j) = -0.3 * j;
    }
  DLSAVE();
  DLSCAL(0.0);
  EXPECT_EQ(DLVALY(2, 7), 0.0);
  EXPECT_EQ(DLVALZ(3, 201), 0.0);
  DLSCAL(1.0);
  for (int32_t ip = 1; ip <= 3; ++ip)
    for (int32_t j = 1; j <= kMaxTablePoints; ++j) {
      ASSERT_EQ(DLVALY(ip, j), 0.1 * j + ip);
      ASSERT_EQ(DLVALZ(ip, j), -0.3 * j);
    }
  SCLTB1(0.5);
  SCLTB1(0.5);
  EXPECT_EQ(DLVALY(1, 10), (0.1 * 10 + 1) / 4);
  EXPECT_EQ(DLVALZ(2, 201), -0.3 * 201 / 4);

  // Soil movements: none, then one value at point 201 of the last pile, in
  // either direction.
  int32_t flag = 9;
  DSSAVE(flag);
  EXPECT_EQ(flag, 0);
  for (auto* t : {&SMVALY, &SMVALZ}) {
    (*t)(3, 201) = -1e-300;
    DSSAVE(flag);
    EXPECT_EQ(flag, 1);
    (*t)(3, 201) = 0.0;
  }
  // A value past the last pile is not one of the run's.
  SMVALY(4, 201) = 1.0;
  DSSAVE(flag);
  EXPECT_EQ(flag, 0);
  SMVALY(4, 201) = 0.0;
  SMVALY(2, 5) = 4.0;
  DSSAVE(flag);
  DSSCAL(0.25);
  EXPECT_EQ(SMVALY(2, 5), 1.0);
  SCLTB2(2.0);
  EXPECT_EQ(SMVALY(2, 5), 2.0);
  DSSCAL(1.0);
  EXPECT_EQ(SMVALY(2, 5), 4.0);
  NPILES = 0;
  flag = 9;
  DSSAVE(flag);
  EXPECT_EQ(flag, 0);
}

// A line reaching a pile the run does not have is refused with the input.
TEST_F(PileLoads, LinesReachingMissingPilesRefused) {
  const struct {
    const char* what;
    int32_t ndimen;
    bool dl;
    std::array<int32_t, 6> ints;
    const char* message;  // "" when accepted
  } cases[] = {
      {"all piles", 3, true, {0, 1, 3, 1, 1, 1}, ""},
      {"2-D, all piles", 2, false, {1, 3, 1, 0, 1, 1}, ""},
      {"starting below 1", 3, true, {0, -4, 0, 0, 1, 1}, ""},
      {"past the last", 3, true, {0, 2, 4, 0, 1, 1},
       "LOAD CASES: LOAD CASE 2, DISTRIBUTED-LOAD LINE 1: PILE 4 IS NOT A PILE OF THE GROUP (1 TO 3)"},
      {"end 0 past the last", 2, false, {1, 7, 0, 0, 1, 1},
       "LOAD CASES: LOAD CASE 2, SOIL-MOVEMENT LINE 1: PILE 7 IS NOT A PILE OF THE GROUP (1 TO 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_load_tables();
    NDIMEN = c.ndimen;
    NPIL3D = NPIL2D = 3;
    NPPROP = 1;
    KPPINP(1, kPpIncrements) = 200;
    for (int32_t p = 1; p <= 3; ++p) KPGR3D(p, 3) = KPGR2D(p, 3) = 1;
    NLCASE = 2;
    line(c.dl, 2, 1, c.ints, 1.0, 1.0);
    INPERR.clear();
    int32_t st = 0;
    check_load_line_piles(st);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(st, 0) << INPERR;
    } else {
      EXPECT_EQ(st, status::kInputError);
      EXPECT_EQ(INPERR, c.message);
    }
  }
}

}  // namespace
}  // namespace torva
