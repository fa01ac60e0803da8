// Axial pile-head response: the force read from the pile's curve, the
// curve-end rules with their scratch-file warnings and counts, the axial
// solution along the pile, and the records of many piles written from many
// threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../curves/axial/axial_setup.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "input/curve_tables.h"
#include "local_array.h"
#include "pile/paxial.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using test::CapturedUnit;

class Paxial : public test::AxialSuite {
 protected:
  void SetUp() override {
    AxialSuite::SetUp();
    int32_t st = 0;
    ALLWRK(8, st);
    // User curve 1: (-1, -100), (0, 0), (2, 300).
    NAXPT(1) = 3;
    const double x[] = {-1, 0, 2}, L[] = {-100, 0, 300};
    for (int32_t j = 1; j <= 3; ++j) AXCTB(1, j, kCurveDisp) = x[j - 1], AXCTB(1, j, kCurveLoad) = L[j - 1];
    test::set_property(1, test::Prop{});
    for (int32_t g = 1; g <= 64; ++g) {
      test::set_pile(g, 1);
      KAXCRV(g) = 1;
    }
    KAXVAR = 0;
    KCRVMX = 0;
    KPRWRN = 0;
    NFBEAR = 0;
    NFPULL = 0;
    CLRKFL();
  }
  void TearDown() override {
    FREWRK();
    KPRWRN = 0;
    KAXVAR = 0;
    KCRVMX = 0;
  }
  double paxial(int32_t ip, double d, int32_t& st) {
    PileWork& k = WRKSPC();
    k.AXMOV.fill(9.0);
    k.AXFOR.fill(9.0);
    const double w[6] = {d, 0, 0, 0, 0, 0};
    double P = -1;
    PAXIAL(ip, P, w, k.AXMOV, k.AXFOR, st);
    return P;
  }
  // Generated axial curve 1 of property 1 (both branches, 19 points) from
  // the profile set by the test.
  void generate_curve_1() {
    NLSTPT = 19;
    LocalArray<double, 1> P9{24}, W9{24};
    for (int32_t pass = 1; pass <= 2; ++pass) {
      int32_t prop = 1, c = 1, g = 1, st = 0, n = 0;
      ECHOTZ(prop, pass, c, g, st, n, P9, W9, WRKSPC());
      ASSERT_EQ(st, 0);
    }
    NPLSC(1) = 19;
    for (int32_t j = 1; j <= 19; ++j) LSDISP(1, j) = LSTOPY(1, j), LSLOAD(1, j) = LSTAB4(1, j);
  }
  // A steel pile of property 1 in one clay layer, with its curve 1.
  void steel_pile_in_clay() {
    test::set_profile({{1, 0, 100, {120, 1000, 0, 0, 0, 0.01}, {120, 1000, 0, 0, 0, 0.01}}});
    test::Prop steel;
    steel.E = 3.0E7;
    test::set_property(1, steel);
    ASSERT_NO_FATAL_FAILURE(generate_curve_1());
  }
};

TEST_F(Paxial, CurveAndItsEnds) {
  const std::string b20(20, ' ');
  struct Case {
    double d;
    int32_t kcrvmx, kprwrn;
    double P;
    int32_t bear, pull;              // counts afterwards
    std::vector<std::string> lines;  // scratch file
  };
  const std::vector<Case> cases = {
      {0.0, 1, 1, 0.0, 0, 0, {}},
      {1.0, 0, 1, 150.0, 0, 0, {}},
      {2.0, 0, 1, 300.0, 0, 0, {}},     // a point: its load
      {-0.5, 0, 1, -50.0, 0, 0, {}},
      // A hair off rest on either side: the slope times the movement, to
      // the bit (read from the far point, -100 + 100 (1 - 3E-15), the
      // pull-out side lost two digits).
      {-3.0e-15, 0, 1, 100.0 * -3.0e-15, 0, 0, {}},
      {3.0e-15, 0, 1, 150.0 * 3.0e-15, 0, 0, {}},
      {3.0, 0, 1, 0.0, 1, 0,
       {"", "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    7",
        b20 + "AX. DISP.=  0.3000E+01 >   0.2000E+01     AX. FORCE=  0.0000E+00"}},
      {3.0, 1, 1, 300.0, 1, 0,
       {"", "     ** WARNING **  REACHED MAXIMUM LOAD IN BEARING    PILE GROUP    7",
        b20 + "AX. DISP.=  0.3000E+01 >   0.2000E+01     AX. FORCE=  0.3000E+03"}},
      {-2.0, 0, 1, 0.0, 0, 1,
       {"", "     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    7",
        b20 + "AX. DISP.= -0.2000E+01 >  -0.1000E+01     AX. FORCE=  0.0000E+00"}},
      {-2.0, 1, 1, -100.0, 0, 1,
       {"", "     ** WARNING **  REACHED MAXIMUM LOAD IN PULLOUT    PILE GROUP    7",
        b20 + "AX. DISP.= -0.2000E+01 >  -0.1000E+01     AX. FORCE= -0.1000E+03"}},
      // Outside the warning pass the same limits are silent and uncounted.
      {3.0, 0, 0, 0.0, 0, 0, {}},
      {-2.0, 1, 0, -100.0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + " KCRVMX " + std::to_string(c.kcrvmx) + " KPRWRN " + std::to_string(c.kprwrn));
    CapturedUnit scratch(kUnitWarnScratch);
    KCRVMX = c.kcrvmx;
    KPRWRN = c.kprwrn;
    NFBEAR = 0;
    NFPULL = 0;
    int32_t st = 0;
    EXPECT_EQ(paxial(7, c.d, st), c.P);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(NFBEAR.load(), c.bear);
    EXPECT_EQ(NFPULL.load(), c.pull);
    EXPECT_EQ(scratch.lines(), c.lines);
    EXPECT_EQ(WRKSPC().AXMOV(4), 0.0);
    EXPECT_EQ(WRKSPC().AXFOR(207), 0.0);
  }
}

// A curve with no side beyond rest (compression points only, or tension
// only) fails a pile that moves past its end; a head that moved only by
// round-off of its movement (a pile of a group under a lateral load or a
// torsion, its axial movement taken from the cap's solution through the
// turns of axes) is at rest: no failure, no warning, the slope at rest.
// A real pull-out of a nanometre, or of 1E-13 of the head's movement (the
// rounding allowed is 64 of 1.1E-16), still fails.
TEST_F(Paxial, RoundOffPastAnEndIsRest) {
  struct Case {
    const char* what;
    bool compression;  // curve (0, 0), (2, 300); else (-2, -300), (0, 0)
    double d, lateral;
    double P, slope;
    int32_t bear, pull;
  };
  const Case cases[] = {
      // The shared group under a torsion: -1.7E-17 in under 0.043 in of sway.
      {"torsion's round-off", true, -1.736e-17, 0.0428, 0.0, 150.0, 0, 0},
      {"round-off of the curve's span", true, -1.0e-16, 0.0, 0.0, 150.0, 0, 0},
      {"real pull-out, small", true, -1.0e-9, 0.0428, 0.0, 0.0, 0, 1},
      {"real pull-out, 1E-13 of the sway", true, -1.0e-13, 1.0, 0.0, 0.0, 0, 1},
      {"real pull-out", true, -0.1343, 0.108, 0.0, 0.0, 0, 1},
      // The same on the bearing side of a tension-only curve.
      {"bearing round-off", false, 1.0e-17, 0.05, 0.0, 150.0, 0, 0},
      {"real bearing", false, 1.0e-9, 0.05, 0.0, 0.0, 1, 0},
      // Within the curve a hair off rest is read as it is.
      {"within the curve", true, 1.0e-17, 0.05, 150.0 * 1.0e-17, 150.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NAXPT(2) = 2;
    const double x[] = {c.compression ? 0.0 : -2.0, c.compression ? 2.0 : 0.0};
    for (int32_t j = 1; j <= 2; ++j)
      AXCTB(2, j, kCurveDisp) = x[j - 1], AXCTB(2, j, kCurveLoad) = 150.0 * x[j - 1];
    KAXCRV(7) = 2;
    CapturedUnit scratch(kUnitWarnScratch);
    KPRWRN = 1;
    NFBEAR = 0;
    NFPULL = 0;
    PileWork& k = WRKSPC();
    const double w[6] = {c.d, c.lateral, 0, 0, 0, 0};
    double P = -1;
    int32_t st = 0;
    PAXIAL(7, P, w, k.AXMOV, k.AXFOR, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(P, c.P);
    EXPECT_EQ(NFBEAR.load(), c.bear);
    EXPECT_EQ(NFPULL.load(), c.pull);
    EXPECT_EQ(scratch.lines().size(), 3u * static_cast<size_t>(c.bear + c.pull));
    double s = -1;
    TANAX(7, c.d, HDMOVE(w, 3), s);
    EXPECT_EQ(s, c.slope);
  }
}

// The slope the cap's iteration takes from a user curve. A curve with no
// load over +-0.05 in about rest (the shared slack case's: (-0.3, -150000)
// and (0.3, 180000) its first loads) has no slope there, and a group of
// such piles none along their axes: a head in the slack takes the chord
// from where it stands to the first load on its side, the mean of the two
// sides' at rest, until the slack closes. Past it, at the slack's end, and
// on every curve that carries load about rest the slope is the curve's
// own, as is the zero of a curve spent past its peak (no load there, and
// none beyond it).
TEST_F(Paxial, SlackCurveTakesTheChordToItsFirstLoad) {
  struct Curve {
    std::vector<double> x, L;
  };
  const Curve slack{{-1.0, -0.3, -0.05, 0.0, 0.05, 0.3, 1.0}, {-2.0e5, -1.5e5, 0.0, 0.0, 0.0, 1.8e5, 2.5e5}};
  const Curve bearing_only{{-1.0, 0.0, 0.05, 0.3}, {0.0, 0.0, 0.0, 1.8e5}};
  const Curve plain{{-1.0, 0.0, 2.0}, {-100.0, 0.0, 300.0}};
  const Curve spent{{0.0, 1.0, 2.0, 3.0}, {0.0, 100.0, 0.0, 0.0}};
  struct Case {
    const char* what;
    const Curve& curve;
    double d, slope, P;
  };
  const Case cases[] = {
      {"slack, at rest", slack, 0.0, 0.5 * (1.8e5 / 0.3 + 1.5e5 / 0.3), 0.0},
      {"slack, pushed", slack, 0.02, 1.8e5 / 0.28, 0.0},
      {"slack, pulled", slack, -0.02, 1.5e5 / 0.28, 0.0},
      {"slack, at its end", slack, 0.05, 0.5 * 1.8e5 / 0.25, 0.0},
      {"past the slack", slack, 0.1, 1.8e5 / 0.25, 1.8e5 * 0.05 / 0.25},
      {"one side, at rest", bearing_only, 0.0, 1.8e5 / 0.3, 0.0},
      {"one side, pulled", bearing_only, -0.5, 0.0, 0.0},
      {"plain, at rest", plain, 0.0, 0.5 * (100.0 + 150.0), 0.0},
      {"plain, pushed", plain, 1.0, 150.0, 150.0},
      {"spent past its peak", spent, 2.5, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NAXPT(2) = static_cast<int32_t>(c.curve.x.size());
    for (int32_t j = 1; j <= NAXPT(2); ++j)
      AXCTB(2, j, kCurveDisp) = c.curve.x[j - 1], AXCTB(2, j, kCurveLoad) = c.curve.L[j - 1];
    KAXCRV(7) = 2;
    const double w[6] = {c.d, 0, 0, 0, 0, 0};
    double s = -1;
    TANAX(7, c.d, HDMOVE(w, 3), s);
    EXPECT_NEAR(s, c.slope, 1e-12 * c.slope);
    // The force stays the curve's own.
    int32_t st = 0;
    EXPECT_NEAR(paxial(7, c.d, st), c.P, 1e-12 * c.P);
    EXPECT_EQ(st, 0);
  }
}

// The solution along the pile runs only for a generated curve.
TEST_F(Paxial, AxialSolutionAlongThePile) {
  test::set_profile({{1, 0, 100, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}}});
  ASSERT_NO_FATAL_FAILURE(generate_curve_1());
  KAXVAR = 1;
  int32_t st = 0;
  // A user curve: the force from the curve, no profile.
  EXPECT_EQ(paxial(1, 1.0, st), 150.0);
  EXPECT_EQ(WRKSPC().AXFOR(4), 0.0);
  // A generated curve: the head force of the solution; AXFOR carries FAXLOD.
  KAXCRV(2) = -1;
  FAXLOD(2) = 2.0;
  const double P = paxial(2, 0.05, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(KFAIL.load(), 0);
  EXPECT_GT(P, 0.0);
  EXPECT_EQ(WRKSPC().AXFOR(4), 2.0 * P);
  EXPECT_NEAR(WRKSPC().AXMOV(4), 0.05, 1e-4 * 0.05);
  // No movement, no solution.
  EXPECT_EQ(paxial(2, 0.0, st), 0.0);
  EXPECT_EQ(WRKSPC().AXMOV(4), 0.0);
  // A generator that stops (no E50 at the tip of a driven pile in clay):
  // no force, no profile, the code kept.
  test::set_profile({{1, 0, 100, {120, 0, 0, 0, 0, 1e-15}, {120, 0, 0, 0, 0, 1e-15}}});
  CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
  st = 0;
  EXPECT_EQ(paxial(2, 0.05, st), 0.0);
  EXPECT_EQ(st, 32);
  EXPECT_EQ(WRKSPC().AXMOV(4), 0.0);
  EXPECT_EQ(WRKSPC().AXFOR(24), 0.0);
}

// The change of the force at every slot with the head movement, against
// Richardson central differences of solutions closed to 1e-14 (steps of
// 1e-4 of the movement): in bearing, in pull-out, and at rest, where every
// element sits on the straight start of its curves on either side and the
// two-sided difference is the mean of the two slopes. FAXLOD is in both.
TEST_F(Paxial, SlopesAlongThePileMatchDifferencesOfClosedSolutions) {
  ASSERT_NO_FATAL_FAILURE(steel_pile_in_clay());
  KAXVAR = 1;
  KAXCRV(2) = -1;
  FAXLOD(2) = 2.0;
  const int32_t tip = NINCP(1) + 4;
  PileWork& k = WRKSPC();
  for (const double d : {0.05, -0.02, 0.0}) {
    SCOPED_TRACE(d);
    int32_t st = 0;
    const double w[6] = {d, 0, 0, 0, 0, 0};
    double P = 0.0;
    PAXIAL(2, P, w, k.AXMOV, k.AXFOR, st, &k.AXDQ);
    ASSERT_EQ(st, 0);
    std::vector<double> dq(static_cast<size_t>(tip + 1));
    for (int32_t s = 4; s <= tip; ++s) dq[static_cast<size_t>(s)] = k.AXDQ(s);
    const double ax = AXCLOS;
    AXCLOS = 1.0e-5;  // the head movement to 1e-14
    auto diff = [&](double h) {
      std::vector<double> f(static_cast<size_t>(tip + 1));
      for (const double sg : {1.0, -1.0}) {
        const double wp[6] = {d + sg * h, 0, 0, 0, 0, 0};
        PAXIAL(2, P, wp, k.AXMOV, k.AXFOR, st);
        for (int32_t s = 4; s <= tip; ++s) f[static_cast<size_t>(s)] += sg * k.AXFOR(s) / (2.0 * h);
      }
      return f;
    };
    const double h = d != 0.0 ? 1.0e-4 * std::fabs(d) : 1.0e-6;
    const auto d1 = diff(h), d2 = diff(0.5 * h);
    AXCLOS = ax;
    EXPECT_EQ(KFAIL.load(), 0);
    const double head = (4.0 * d2[4] - d1[4]) / 3.0;
    EXPECT_GT(head, 0.0);
    for (int32_t s = 4; s <= tip; ++s) {
      const double ref = (4.0 * d2[static_cast<size_t>(s)] - d1[static_cast<size_t>(s)]) / 3.0;
      EXPECT_NEAR(dq[static_cast<size_t>(s)], ref, 1e-4 * std::fabs(ref) + 1e-6 * head) << "slot " << s;
    }
  }
}

// The solution along the pile against the pile's own head curve (the
// march the echo runs for nine tip movements each way, on node curves
// formed by the echo's rule): continuous, tested on pairs of movements
// 1.7E-8 in apart around every point of the curve, and near the curve's
// loads there and halfway between points. The analysis's node curves
// differ from the echo's near the head (its top two nodes carry next to no
// friction, soil disturbed at the head, and sit on the ground line) and at
// the tip, which leaves the solution a little softer than the curve: up to 3 % on
// the pile the curve was made for, 8 % on a pile of another property
// (shorter, stiffer, so that the row it is named to claims head movements
// far from its own), solved on that row and met with its own curve.
TEST_F(Paxial, SolutionFollowsTheHeadCurveOverASweep) {
  ASSERT_NO_FATAL_FAILURE(steel_pile_in_clay());
  test::Prop shaft;
  shaft.type = 2;
  shaft.length = 480.0;
  shaft.ninc = 16;
  shaft.D = 30.0;
  shaft.A = 700.0;
  shaft.E = 3.6E6;
  shaft.per = 94.2;
  test::set_property(2, shaft);
  test::set_pile(2, 1);
  test::set_pile(3, 2);
  // The shaft's own curve 2, generated for group 3.
  for (int32_t pass = 1; pass <= 2; ++pass) {
    LocalArray<double, 1> P9{24}, W9{24};
    int32_t prop = 2, c = 2, g = 3, st = 0, n = 0;
    ECHOTZ(prop, pass, c, g, st, n, P9, W9, WRKSPC());
    ASSERT_EQ(st, 0);
  }
  KAXVAR = 1;
  KCRVMX = 1;
  struct Case {
    const char* name;
    int32_t ip, named, own;  // pile, curve it is named to, its own curve
    double near;             // relative
  };
  const Case cases[] = {{"pile on its own curve", 2, 1, 1, 0.03}, {"shaft on the steel pile's curve", 3, 1, 2, 0.08}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KAXCRV(c.ip) = -c.named;
    // Within the ends of both rows: the named row decides the holds.
    std::vector<int32_t> pts;
    for (int32_t j = 1; j <= 19; ++j)
      if (j != 10 && LSTOPY(c.own, j) >= LSTOPY(c.named, 1) && LSTOPY(c.own, j) <= LSTOPY(c.named, 19))
        pts.push_back(j);
    ASSERT_GE(pts.size(), 12u);
    double steep = 0.0;
    for (int32_t j = 2; j <= 19; ++j)
      steep = std::max(steep, (LSTAB4(c.own, j) - LSTAB4(c.own, j - 1)) / (LSTOPY(c.own, j) - LSTOPY(c.own, j - 1)));
    for (const int32_t j : pts) {
      SCOPED_TRACE(j);
      const double x = LSTOPY(c.own, j), L = LSTAB4(c.own, j);
      int32_t st = 0;
      CLRKFL();
      EXPECT_NEAR(paxial(c.ip, x, st), L, c.near * std::fabs(L));
      const double h = 8.5e-9;
      const double lo = paxial(c.ip, x - h, st), hi = paxial(c.ip, x + h, st);
      EXPECT_LE(std::fabs(hi - lo), 2.0 * h * steep * 1.5 + 1e-7 * std::fabs(L));
      // Halfway to the next point toward rest: between the two loads.
      const int32_t k = j > 10 ? j - 1 : j + 1;
      const double mid = paxial(c.ip, 0.5 * (x + LSTOPY(c.own, k)), st);
      EXPECT_GE(mid, std::min(L, LSTAB4(c.own, k)) - c.near * std::fabs(L));
      EXPECT_LE(mid, std::max(L, LSTAB4(c.own, k)) + c.near * std::fabs(L));
      EXPECT_EQ(st, 0);
      EXPECT_EQ(KFAIL.load(), 0);
    }
  }
}

// 64 piles beyond the ends of their curve, on 1 and on 8 threads: the same
// forces and counts, and every warning a whole record of three lines.
TEST_F(Paxial, ManyPilesOnManyThreads) {
  KCRVMX = 1;
  KPRWRN = 1;
  struct Outcome {
    std::vector<double> P;
    int32_t bear, pull;
    std::vector<std::string> records;
  };
  auto run = [&](int threads) {
    Outcome o;
    o.P.assign(65, 0.0);
    NFBEAR = 0;
    NFPULL = 0;
    std::vector<std::string> lines;
    {
      CapturedUnit scratch(kUnitWarnScratch);
#pragma omp parallel for num_threads(threads) schedule(static)
      for (int32_t ip = 1; ip <= 64; ++ip) {
        int32_t st = 0;
        const double d = ip % 2 == 1 ? 2.0 + ip : -1.0 - ip;  // the displacement names the pile
        o.P[ip] = paxial(ip, d, st);
      }
      lines = scratch.lines();
    }
    o.bear = NFBEAR.load();
    o.pull = NFPULL.load();
    EXPECT_EQ(lines.size(), 3u * (o.bear + o.pull));
    for (size_t i = 0; i + 2 < lines.size(); i += 3) {
      EXPECT_EQ(lines[i], "");
      const int32_t ip = std::stoi(lines[i + 1].substr(lines[i + 1].size() - 5));
      const std::string d = ip % 2 == 1 ? "  0." : " -0.";
      EXPECT_EQ(lines[i + 2].substr(20, 10), "AX. DISP.=");
      EXPECT_EQ(lines[i + 2].substr(30, 4), d) << lines[i + 2];
      o.records.push_back(lines[i + 1] + "|" + lines[i + 2]);
    }
    std::sort(o.records.begin(), o.records.end());
    return o;
  };
  const Outcome one = run(1), eight = run(8);
  EXPECT_EQ(one.bear, 32);
  EXPECT_EQ(one.pull, 32);
  EXPECT_EQ(eight.bear, one.bear);
  EXPECT_EQ(eight.pull, one.pull);
  EXPECT_EQ(eight.P, one.P);
  EXPECT_EQ(eight.records, one.records);
  EXPECT_EQ(one.P[1], 300.0);
  EXPECT_EQ(one.P[2], -100.0);
}

// The solution along the pile in each thread's own work area: 24 piles on
// a generated curve give the same profiles, bit for bit, on 1 and 8 threads.
TEST_F(Paxial, SolutionsOnManyThreads) {
  ASSERT_NO_FATAL_FAILURE(steel_pile_in_clay());
  for (int32_t ip = 1; ip <= 24; ++ip) KAXCRV(ip) = -1;
  KAXVAR = 1;
  auto run = [&](int threads) {
    std::vector<std::vector<double>> prof(25);
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int32_t ip = 1; ip <= 24; ++ip) {
      int32_t st = 0;
      const double d = (ip % 2 == 1 ? 1.0 : -1.0) * 0.004 * ip;  // bearing and pull-out
      const double P = paxial(ip, d, st);
      std::vector<double> v = {P, static_cast<double>(st)};
      for (int32_t k = 4; k <= 24; ++k) v.push_back(WRKSPC().AXFOR(k)), v.push_back(WRKSPC().AXMOV(k));
      prof[static_cast<size_t>(ip)] = v;
    }
    return prof;
  };
  const auto one = run(1), eight = run(8);
  EXPECT_EQ(KFAIL.load(), 0);
  for (int32_t ip = 1; ip <= 24; ++ip) {
    EXPECT_EQ(one[ip], eight[ip]) << ip;
    EXPECT_NEAR(one[ip][3], (ip % 2 == 1 ? 1.0 : -1.0) * 0.004 * ip, 1e-4 * 0.004 * ip) << ip;  // head movement
  }
}

TEST_F(Paxial, InitialSlope) {
  struct Case {
    std::vector<double> x, L;
    double s;
  };
  const Case cases[] = {
      {{-1, 0, 2}, {-100, 0, 300}, 100.0},   // the segment that reaches the origin
      {{-2, -1, 3}, {-50, -10, 70}, 20.0},   // the segment that passes it
      {{1, 2}, {10, 30}, 20.0},              // all on the bearing side: the first
      {{-3, -2, -1}, {-9, -5, -4}, 1.0},     // all on the pull-out side: the last
  };
  for (const Case& c : cases) {
    NAXPT(2) = static_cast<int32_t>(c.x.size());
    for (size_t j = 0; j < c.x.size(); ++j)
      AXCTB(2, static_cast<int32_t>(j) + 1, kCurveDisp) = c.x[j], AXCTB(2, static_cast<int32_t>(j) + 1, kCurveLoad) = c.L[j];
    KAXCRV(3) = 2;
    double s = 0;
    SLOPAX(3, s);
    EXPECT_DOUBLE_EQ(s, c.s);
  }
}

}  // namespace
}  // namespace torva
