// Generated axial curves and the axial pile solution against closed forms:
// a rigid pile carries the tip force plus perimeter x length x t(w); a pile
// without side friction shortens by Q L / EA; a floating pile on a linear
// t-z spring follows w(z) = w cosh(lambda z), P = EA lambda w sinh(lambda z).
// Then the start, signs, correction rules and failure of the solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "axial_setup.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "local_array.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using test::Layer;
using test::Prop;
using test::set_profile;

// Driven-pile clay shape by hand: t / tmax against movement in inches.
double tcly(double w) {
  const double z[] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10};
  const double r[] = {0, 0.18, 0.38, 0.79, 0.97, 1, 0.97, 0.93, 0.93, 0.93};
  for (int i = 1; i < 10; ++i)
    if (w <= z[i]) return r[i - 1] + (w - z[i - 1]) * (r[i] - r[i - 1]) / (z[i] - z[i - 1]);
  return 0.93;
}

class AxialSolution : public test::AxialSuite {
 protected:
  void SetUp() override {
    AxialSuite::SetUp();
    NLSTPT = 19;
    for (int32_t j = 1; j <= 19; ++j) LSTOPY(1, j) = LSTOPP(1, j) = LSTAB3(1, j) = LSTAB4(1, j) = 0.0;
    int32_t st = 0;
    ALLWRK(1, st);
    CLRKFL();
  }
  void TearDown() override { FREWRK(); }
  // Both branches of generated curve 1 for pile group g.
  void generate(int32_t g) {
    LocalArray<double, 1> P{24}, W{24};
    for (int32_t pass = 1; pass <= 2; ++pass) {
      int32_t prop = KPROP(g), c = 1, gg = g, st = 0, n = 0;
      ECHOTZ(prop, pass, c, gg, st, n, P, W, WRKSPC());
      ASSERT_EQ(st, 0);
      // A branch that turns back past a softening peak keeps fewer.
      ASSERT_GE(n, 2);
      ASSERT_LE(n, 9);
    }
  }
  // Axial solution of pile ip for head movement w in the thread's work area.
  PileWork& solve(int32_t ip, double w) {
    PileWork& k = WRKSPC();
    int32_t st = 0;
    const int32_t p = KPROP(ip);
    TZGEN(ip, p, st, k.TZT, k.TZZ, k.TZMAX, k.TZPHI, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP);
    QWGEN(ip, p, w, st, k.TZPHI, k.SECEA, k.SECPOS, k.SECPER, k.TZDEP, k.QWQ, k.QWW);
    EXPECT_EQ(st, 0);
    PILFL(ip, LSCURV(ip, p, w, k.AXMOV, k.AXFOR, k.TZT, k.TZZ, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP,
                     k.QWQ, k.QWW));
    return k;
  }
  // A pile of N elements (modulus E) on one linear t-z spring and a
  // linear tip, against the closed form of its chain of elements: the
  // march's element equations are linear, so that every slot is the tip
  // movement times the product of N element matrices.
  void linear_chain(const int32_t N, const double E) {
    constexpr double ks = 5.0, kb = 2.0e4;  // unit side friction per movement (psi/in), tip (lb/in)
    Prop q;
    q.ninc = N;
    q.E = E;
    test::set_property(1, q);
    test::set_pile(1, 1);
    KAXCRV(1) = -1;
    PileWork& k = WRKSPC();
    section_ends(1, k.SECEA, k.SECPOS, k.SECPER);
    for (int32_t i = 1; i <= N + 1; ++i) {
      k.TZNPT(i) = 2;
      k.TZZ(1, i) = k.TZT(1, i) = 0.0;
      k.TZZ(2, i) = 1000.0;
      k.TZT(2, i) = ks * 1000.0;
      k.TZDEP(i) = (i - 1) * q.length / N;
    }
    for (int32_t j = 1; j <= 10; ++j) k.QWW(j) = 100.0 * (j - 1), k.QWQ(j) = kb * k.QWW(j);
    // An element is marched in parts of at most half its decay length,
    // ceil(2 lambda dz) of them, lambda dz = sqrt(c r) (c r of a whole
    // element): its matrix is the part's to that power.
    const double dz0 = q.length / N, parts = std::ceil(2.0 * std::sqrt(ks * dz0 * q.per * dz0 / (q.E * q.A)));
    const double dz = dz0 / parts, r = dz / (q.E * q.A), c = ks * dz * q.per;
    const double den = 1.0 - c * r / 8.0, a1 = 1.0 / den, a2 = r / 2.0 / den;
    const double Ap[2][2] = {{1.0 + c * r * a1 / 2.0, r + c * r * a2 / 2.0}, {c * a1, 1.0 + c * a2}};
    double A[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
    for (int32_t j = 0; j < static_cast<int32_t>(parts); ++j) {
      const double B[2][2] = {{A[0][0], A[0][1]}, {A[1][0], A[1][1]}};
      for (int32_t i = 0; i < 2; ++i)
        for (int32_t l = 0; l < 2; ++l) A[i][l] = Ap[i][0] * B[0][l] + Ap[i][1] * B[1][l];
    }
    const double tr = A[0][0] + A[1][1], det = A[0][0] * A[1][1] - A[0][1] * A[1][0];
    const double l1 = 0.5 * (tr + std::sqrt(tr * tr - 4.0 * det)), l2 = det / l1;
    // A^k v0 = (l1^k (A - l2) - l2^k (A - l1)) v0 / (l1 - l2), v0 = (1, kb).
    auto node = [&](int32_t e) {
      const double p1 = std::pow(l1, e), p2 = std::pow(l2, e);
      std::array<double, 2> v{};
      for (int32_t i = 0; i < 2; ++i) {
        const double Av = A[i][0] + A[i][1] * kb, v0 = i == 0 ? 1.0 : kb;
        v[static_cast<size_t>(i)] = (p1 * (Av - l2 * v0) - p2 * (Av - l1 * v0)) / (l1 - l2);
      }
      return v;
    };
    const double H = node(N)[0];
    for (int32_t j = 1; j <= 19; ++j) LSTOPP(1, j) = 0.1 * (j - 10), LSTOPY(1, j) = H * LSTOPP(1, j);
    // Beyond the row's end (0.9 of the tip movement) only where that is a
    // movement a pile makes.
    for (const double w : {0.37, -0.37, 0.0, 0.0037, 0.95 * H, 2.0 * H}) {
      if (w > 0.9 * H && H > 1.0e3) continue;
      SCOPED_TRACE(w);
      CLRKFL();
      LocalArray<double, 1> dq{kNodeSlots};
      LSCURV(1, 1, w, k.AXMOV, k.AXFOR, k.TZT, k.TZZ, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP, k.QWQ, k.QWW,
             nullptr, &dq);
      EXPECT_EQ(KFAIL.load(), 0);
      const bool beyond = w > 0.9 * H;
      const double tip = beyond ? 0.9 : w / H;
      for (int32_t e = 1; e <= N + 1; ++e) {
        const int32_t slot = N + 5 - e;
        const auto v = node(e - 1);
        // Each node to 1e-8 of its own movement: the compressible pile's
        // nodes near the tip move some 1e-26 of its head.
        EXPECT_NEAR(k.AXMOV(slot), tip * v[0], 1e-8 * std::fabs(tip * v[0])) << "node " << e << " from the tip";
        EXPECT_NEAR(k.AXFOR(slot), tip * v[1], 1e-9 * std::fabs(tip) * node(N)[1]) << "node " << e;
        const double want = beyond ? 0.0 : v[1] / H;
        EXPECT_NEAR(dq(slot), want, 1e-12 * node(N)[1] / H) << "node " << e;
      }
    }
  }
};

// Clay 0-100 ft with a user side friction of 1 psi and tip resistance of 10 psi.
const Layer kClay = {1, 0, 100, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}};

TEST_F(AxialSolution, RigidPile) {
  set_profile({kClay});
  Prop q;
  q.E = 1.0E15;  // rigid
  test::set_property(1, q);
  test::set_pile(1, 1);
  generate(1);
  // Generated branch: every node carries t(w), the head force is the tip
  // force plus P L t(w) and the head moves with the tip.
  for (int32_t i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const double w = LSTOPP(1, 10 + i);
    EXPECT_NEAR(LSTOPY(1, 10 + i), w, 1e-8 * w);  // EA 1e17: shortening below 1e-10
    const double want = LSTAB3(1, 10 + i) + q.per * q.length * tcly(w);
    EXPECT_NEAR(LSTAB4(1, 10 + i), want, 1e-6 * want);
  }
  // The solution along the pile: the top two nodes carry 1.0E-6 on the ground
  // line, so the side resistance covers L - h.
  KAXCRV(1) = -1;
  for (double w : {0.05, 0.3}) {
    SCOPED_TRACE(w);
    PileWork& k = solve(1, w);
    EXPECT_EQ(KFAIL.load(), 0);
    const double wh = k.AXMOV(4);
    EXPECT_NEAR(wh, w, 1e-4 * w);
    EXPECT_NEAR(k.AXMOV(24), wh, 1e-9);
    const double want = k.AXFOR(24) + q.per * (q.length - q.length / q.ninc) * tcly(wh);
    EXPECT_NEAR(k.AXFOR(4), want, 1e-5 * want);
  }
}

// SI: the tip movements are the inch values in metres, the ninth 2 in or 5 %
// of the head diameter; the clay shape's movements likewise.
TEST_F(AxialSolution, RigidPileSI) {
  IUNITS = 2;
  SETUNITS(-1, 0);
  set_profile({{1, 0, 30, {18, 50, 0, 0, 0, 0.01, 0, 50, 500}, {18, 50, 0, 0, 0, 0.01, 0, 50, 500}}}, 2);
  const double in = 0.0254;
  const double steps[] = {1e-4 * in, 0.001 * in, 0.005 * in, 0.01 * in, 0.05 * in, 0.1 * in, 0.5 * in, 1.0 * in};
  for (double D : {2.0, 0.5}) {
    SCOPED_TRACE(D);
    Prop q;
    q.length = 20.0;
    q.ninc = 10;
    q.D = D;
    q.A = 0.5;
    q.E = 1.0E15;
    q.per = 3.0;
    test::set_property(1, q);
    test::set_pile(1, 1);
    generate(1);
    for (int32_t i = 1; i <= 9; ++i) {
      const double w = i < 9 ? steps[i - 1] : std::max(2.0 * in, 0.05 * D);
      EXPECT_NEAR(LSTOPP(1, 10 + i), w, 3e-7 * w) << i;  // single-precision factors
      const double want = LSTAB3(1, 10 + i) + q.per * q.length * 50.0 * tcly(w / in);
      EXPECT_NEAR(LSTAB4(1, 10 + i), want, 1e-6 * want) << i;
    }
  }
  IUNITS = 1;
  SETUNITS(1, 0);
}

TEST_F(AxialSolution, NoSideFriction) {
  Layer clay = kClay;
  clay.at_top.fs = clay.at_bottom.fs = 1.44e-7;  // 1e-9 psi: given, but nothing
  set_profile({clay});
  test::set_property(1, Prop{});
  test::set_pile(1, 1);
  generate(1);
  const double EA = 1.0E8, L = 600.0;
  for (int32_t i = 1; i <= 9; ++i) {
    const double w = LSTOPP(1, 10 + i), Q = LSTAB3(1, 10 + i);
    EXPECT_NEAR(LSTAB4(1, 10 + i), Q, 1e-6 * Q) << i;
    EXPECT_NEAR(LSTOPY(1, 10 + i), w + Q * L / EA, 1e-8 * (w + Q * L / EA)) << i;
    // Pull-out branch: negated, with next to no tip force.
    EXPECT_LT(LSTOPY(1, 10 - i), 0.0);
    EXPECT_NEAR(LSTOPP(1, 10 - i), -w, 1e-15);
  }
}

TEST_F(AxialSolution, FloatingPileOnALinearSpring) {
  // Drilled shaft in clay, D = 36 in: TZSDC's first segment reaches 0.036 in
  // with slope k = 0.51 tmax / 0.036; lambda L = 1.5 keeps the head below it.
  Layer clay = kClay;
  clay.at_top.qt = clay.at_bottom.qt = 1.44e-6;  // 1e-8 psi: a floating tip
  set_profile({clay});
  Prop q;
  q.type = 2;
  q.ninc = 200;
  q.D = 36.0;
  q.A = 1017.9;
  q.per = 3.141592653589793 * 36.0;
  const double k = 0.51 * 1.0 / (0.001 * 36.0), lambda = 1.5 / 600.0;
  const double EA = k * q.per / (lambda * lambda);
  q.E = EA / q.A;
  test::set_property(1, q);
  test::set_pile(1, 1);
  generate(1);
  const double w = LSTOPP(1, 14);  // fourth tip movement, 0.01 in
  EXPECT_NEAR(w, 0.01, 1e-9);
  const double P = EA * lambda * w * std::sinh(1.5), H = w * std::cosh(1.5);
  EXPECT_LT(H, 0.036);
  EXPECT_NEAR(LSTAB4(1, 14), P, 0.005 * P);
  EXPECT_NEAR(LSTOPY(1, 14), H, 0.005 * H);
}

// A long compressible pile: a 14-in pipe of 10,000 lb/in2 (EA 160,500 lb),
// 50 ft in soft clay. lambda L = L sqrt(k per / EA), k the clay shape's
// first slope 0.18 tmax / 0.01 in, is some 86: the head moves inches while
// the tip stays within 1e-20 in of rest, and the head movement falls a few
// inches a decade of tip movement. The solution closes on every head
// movement, from half an inch to the generated curve's first point (222 in
// at a tip movement of 1e-4 in), in both senses, its head force growing
// with the movement.
TEST_F(AxialSolution, LongCompressiblePileCloses) {
  set_profile({{1, 0, 80, {110, 600, 0, 0, 0, 0.01}, {110, 900, 0, 0, 0, 0.01}}});
  const Prop q{.length = 600.0, .ninc = 50, .D = 14.0, .A = 16.05, .E = 1.0E4, .per = 43.98};
  test::set_property(1, q);
  test::set_pile(1, 1);
  generate(1);
  KAXCRV(1) = -1;
  const int32_t tip = q.ninc + 4;  // the tip's slot (the head's is 4)
  for (const double sense : {-1.0, 1.0}) {
    double force = 0.0;
    for (const double m : {0.5, 11.8154, 30.0, 120.0, 220.0}) {
      const double w = sense * m;
      SCOPED_TRACE(w);
      CLRKFL();
      const PileWork& k = solve(1, w);
      EXPECT_EQ(KFAIL.load(), 0);
      EXPECT_NEAR(k.AXMOV(4), w, 1e-8 * m);
      EXPECT_LT(std::fabs(k.AXMOV(tip)), 1e-4);
      EXPECT_GT(std::fabs(k.AXFOR(4)), force);
      EXPECT_GT(k.AXFOR(4) * sense, 0.0);
      force = std::fabs(k.AXFOR(4));
    }
  }
}

// A generated branch that turns back and ends on its peak: the pipe of
// 10,000 lb/in2 in a layer of 10 psi user side friction, whose t-z shape
// falls from its peak at 0.14 in to 0.8 of it by 0.28 in. Pulled, its head
// moves 396.80 in at a tip movement of 0.1 in; past that the falling
// friction sheds more shortening than the tip adds, and the ninth tip
// movement (2 in) brings the head back to 396.59 in. The head curve ends on
// the peak, and so does the row of the pile-head table: a head movement
// between the two is solved along the pile, closed on itself with the
// slopes of the state reached, not held at the ninth point's movement (on
// the falling side, without slopes).
TEST_F(AxialSolution, BranchEndingOnItsPeakEndsItsRowThere) {
  const Layer user = {12, 0, 80, {110, 3000, 0, 100, 0, 0.01, 0, 1440, 0}, {110, 3000, 0, 100, 0, 0.01, 0, 1440, 0}};
  set_profile({user});
  const Prop q{.length = 600.0, .ninc = 50, .D = 14.0, .A = 16.05, .E = 1.0E4, .per = 43.98};
  test::set_property(1, q);
  test::set_pile(1, 1);
  test::CapturedUnit tables(kUnitTzTables);
  LocalArray<double, 1> P{24}, W{24};
  int32_t kept = 0;
  double end = 0.0;  // the pull-out head curve's last movement
  for (int32_t pass = 1; pass <= 2; ++pass) {
    int32_t prop = 1, c = 1, g = 1, st = 0, n = 0;
    ECHOTZ(prop, pass, c, g, st, n, P, W, WRKSPC());
    ASSERT_EQ(st, 0);
    if (pass == 1) kept = n, end = -W(n);
  }
  // The nine marched points of the pull-out branch, from its printed table:
  // head load, head movement, tip movement, tip load (negated).
  std::vector<std::array<double, 4>> march;
  const auto lines = tables.lines();
  for (size_t i = 0; i < lines.size() && march.empty(); ++i)
    if (lines[i].find("TOP MOVEMENT") != std::string::npos)
      for (size_t j = i + 2; j < i + 11 && j < lines.size(); ++j) {
        std::array<double, 4> v{};
        std::istringstream in(lines[j]);
        for (double& x : v) in >> x;
        march.push_back(v);
      }
  ASSERT_EQ(march.size(), 9u);
  size_t peak = 0;
  for (size_t i = 1; i < 9; ++i)
    if (march[i][1] < march[peak][1]) peak = i;
  // The premise: the peak before the ninth point, which lies below it.
  ASSERT_LT(peak, 8u);
  ASSERT_LT(march[peak][1], march[8][1]);
  ASSERT_EQ(kept, static_cast<int32_t>(peak) + 1);
  // The row ends on the peak, as the head curve: its movement and the tip
  // movement that gives it, the slots beyond repeating it; increasing.
  // (The printed table has eight digits: half its last is 1.3e-7 of 0.3968045E+03.)
  for (int32_t j = 1; j <= 10 - kept; ++j) {
    EXPECT_NEAR(LSTOPY(1, j), march[peak][1], 1.5e-7 * std::fabs(march[peak][1])) << j;
    EXPECT_NEAR(LSTOPP(1, j), march[peak][2], 1.5e-7 * std::fabs(march[peak][2])) << j;
  }
  EXPECT_DOUBLE_EQ(LSTOPY(1, 1), end);
  for (int32_t j = 2; j <= 19; ++j) EXPECT_LE(LSTOPY(1, j - 1), LSTOPY(1, j)) << j;

  KAXCRV(1) = -1;
  const double w = 0.5 * (march[peak][1] + march[8][1]);
  PileWork& k = WRKSPC();
  int32_t st = 0;
  TZGEN(1, 1, st, k.TZT, k.TZZ, k.TZMAX, k.TZPHI, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP);
  QWGEN(1, 1, w, st, k.TZPHI, k.SECEA, k.SECPOS, k.SECPER, k.TZDEP, k.QWQ, k.QWW);
  ASSERT_EQ(st, 0);
  LocalArray<double, 1> dq{kNodeSlots};
  EXPECT_EQ(LSCURV(1, 1, w, k.AXMOV, k.AXFOR, k.TZT, k.TZZ, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP, k.QWQ,
                   k.QWW, nullptr, &dq),
            0);
  EXPECT_NEAR(k.AXMOV(4), w, 1e-8 * std::fabs(w));
  EXPECT_GT(dq(4), 0.0);
}

// Hand-built tables: a rigid pile of two elements without side friction or
// tip force, whose head movement is its tip movement (H(t) = t), on a
// pile-head table row that may lie about the tip movement.
class AxialIteration : public AxialSolution {
 protected:
  void SetUp() override {
    AxialSolution::SetUp();
    Prop q;
    q.length = 2.0;
    q.ninc = 2;
    q.E = 1.0E15;
    test::set_property(1, q);
    test::set_pile(1, 1);
    KAXCRV(1) = -1;
    PileWork& k = WRKSPC();
    section_ends(1, k.SECEA, k.SECPOS, k.SECPER);
    for (int32_t i = 1; i <= 3; ++i) {
      k.TZNPT(i) = 5;
      for (int32_t j = 1; j <= 5; ++j) k.TZT(j, i) = 0.0, k.TZZ(j, i) = j - 1.0;
    }
    k.TZDEP(1) = k.TZDEP(2) = 0.0;
    k.TZDEP(3) = 2.0;
    for (int32_t j = 1; j <= 10; ++j) k.QWQ(j) = 0.0, k.QWW(j) = j - 1.0;
    // An honest row: tip movement = head movement = j - 10.
    for (int32_t j = 1; j <= 19; ++j) LSTOPY(1, j) = LSTOPP(1, j) = j - 10.0;
  }
  // The call's code, then handed to PILFL as the pile's axial solution does.
  int32_t code = 0;
  PileWork& run(double w) {
    PileWork& k = WRKSPC();
    code = LSCURV(1, 1, w, k.AXMOV, k.AXFOR, k.TZT, k.TZZ, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP, k.QWQ,
                  k.QWW);
    PILFL(1, code);
    return k;
  }
};

TEST_F(AxialIteration, StartSignsAndRange) {
  struct Case {
    const char* name;
    double w, tip;  // head movement asked, tip movement found
  };
  const Case cases[] = {
      {"inner table point", 3.0, 3.0},    // starts on point 13: no correction
      {"between points", 0.37, 0.37},
      {"last point", 9.0, 9.0},
      {"beyond the table", 12.0, 9.0},    // held at the row's end
      {"pull-out", -0.37, -0.37},
      {"beyond pull-out", -12.0, -9.0},
      {"zero", 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLRKFL();
    PileWork& k = run(c.w);
    EXPECT_EQ(KFAIL.load(), 0);
    EXPECT_NEAR(k.AXMOV(6), c.tip, 1e-12);
    EXPECT_NEAR(k.AXMOV(4), c.tip, 1e-12);
    EXPECT_EQ(k.AXFOR(4), 0.0);
    if (c.w < 0) {
      EXPECT_LT(k.AXMOV(5), 0.0);
    }
  }
}

// The row may belong to another pile (a curve generated for one group and
// named by others): it may claim a head movement many times the tip's, a
// fraction of it, or be off by a hair. It only starts the search; the
// tip movement found is this pile's own (H(t) = t: the tip moves as the
// head), closed to 1e-9 of the head movement, without failure.
TEST_F(AxialIteration, RowOfAnotherPileOnlyStarts) {
  struct Case {
    const char* name;
    double headPerTip;  // what the row claims from point 11 on
    double w;
  };
  const Case cases[] = {
      {"honest", 1.0, 0.37},
      {"off by a hair", 1.0 + 2.0e-8, 1.0},
      {"soft pile's row (head moves 179 times its tip)", 179.0, 0.0029},
      {"soft pile's row, beyond its first point", 179.0, 2.5},
      {"stiff pile's row (head moves 1/50 of its tip)", 0.02, 0.15},
      {"soft pile's row in pull-out", 179.0, -0.0029},
      {"stiff pile's row in pull-out", 0.02, -0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t j = 1; j <= 19; ++j) {
      LSTOPP(1, j) = j - 10.0;
      LSTOPY(1, j) = c.headPerTip * (j - 10.0);
    }
    CLRKFL();
    PileWork& k = run(c.w);
    EXPECT_EQ(KFAIL.load(), 0);
    EXPECT_NEAR(k.AXMOV(4), c.w, 1e-9 * std::fabs(c.w));
    EXPECT_NEAR(k.AXMOV(6), c.w, 1e-9 * std::fabs(c.w));
  }
}

TEST_F(AxialIteration, ElementThatDoesNotSettleFails) {
  // Side resistance 1 up to a movement of 1, nothing beyond 1.0001: with
  // EA = 1 the element's middle jumps between 0.5 and 1.5 for ever.
  PileWork& k = WRKSPC();
  test::Prop q;
  q.length = 2.0;
  q.ninc = 2;
  q.A = 1.0;
  q.E = 1.0;
  q.per = 8.0;
  test::set_property(1, q);
  section_ends(1, k.SECEA, k.SECPOS, k.SECPER);
  const double z[] = {0, 1e-9, 1.0, 1.0001, 100}, t[] = {0, 1, 1, 0, 0};
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 5; ++j) k.TZZ(j, i) = z[j - 1], k.TZT(j, i) = t[j - 1];
  run(0.5);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(KFAIL.load(), 4);
  EXPECT_EQ(KFLPIL(), 1);
}

// A pile on straight t-z and q-w curves: each element of the march takes
// its bottom (W, P) to its top by one matrix A (each of its parts settled
// where u = W + (2 P + c u / 2) r / 4, c the part's side force per unit
// movement, r = dz / EA), so node e carries A^(e-1) (1, kb) per unit tip
// movement, A^k in closed form by its two eigenvalues. The solution for head movement w is
// that chain scaled by w / H (H its head movement), every slot's movement
// and force, in bearing, in pull-out, at rest and at a movement whose
// elements shorten by far less than they move. The change of each slot's
// force with the head movement is the ratio of the chain's force to H;
// beyond the pile-head table the state is the row's last tip movement's
// and does not follow w.
TEST_F(AxialSolution, LinearPileMatchesTheClosedFormOfItsChain) {
  // A stiff pile (lambda L = 0.82) and a long compressible one (EA 188.5 lb,
  // lambda L = 60 over 100 elements, each marched in two parts): there the
  // head moves some 1e25 times its tip, so that the elements near the tip
  // move by 1e-26 of the head's.
  struct Case {
    const char* what;
    int32_t N;
    double E;
  };
  for (const Case& cs : {Case{"stiff", 20, 1.0E6}, Case{"compressible", 100, 188.5}}) {
    SCOPED_TRACE(cs.what);
    linear_chain(cs.N, cs.E);
  }
}

// A long pile on a straight t-z spring k (psi/in) whose elements are long
// beside its decay length 1 / lambda, lambda^2 = k per / EA: the bar's
// movement falls as e^(-lambda z) from the head and its force is EA lambda
// times its movement at every node (the tip spring taken as EA lambda, so
// that the pile below any node answers as an endless one). The march's
// element rule is u (1 - (lambda h)^2 / 8) = W + P h / (2 EA): at
// (lambda h)^2 = 3 a march of whole elements answered 15 % soft, at 8 and
// beyond it had no solution near the tip movement (the middle settling only
// on the curve's far end). Marched in parts of at most half a decay
// length, the ratio at every node lies within 1.6 % of EA lambda (the
// rule's own 1.5 % at that length), the head closed on its movement; a pile
// of short elements is marched whole (its chain in closed form above).
TEST_F(AxialSolution, ElementsLongBesideTheDecayLengthFollowTheBar) {
  constexpr double ks = 5.0;  // psi/in
  for (const double lh2 : {3.0, 10.0, 40.0}) {
    SCOPED_TRACE(lh2);
    Prop q;
    q.ninc = 20;
    const double h = q.length / q.ninc, lambda = std::sqrt(lh2) / h;
    const double EA = ks * q.per / (lambda * lambda);
    q.E = EA / q.A;
    test::set_property(1, q);
    test::set_pile(1, 1);
    KAXCRV(1) = -1;
    PileWork& k = WRKSPC();
    section_ends(1, k.SECEA, k.SECPOS, k.SECPER);
    for (int32_t i = 1; i <= q.ninc + 1; ++i) {
      k.TZNPT(i) = 2;
      k.TZZ(1, i) = k.TZT(1, i) = 0.0;
      k.TZZ(2, i) = 1000.0;
      k.TZT(2, i) = ks * 1000.0;
      k.TZDEP(i) = (i - 1) * h;
    }
    for (int32_t j = 1; j <= 10; ++j) k.QWW(j) = 100.0 * (j - 1), k.QWQ(j) = EA * lambda * k.QWW(j);
    // The row only starts the search: the bar's head moves e^(lambda L) times its tip.
    const double gain = std::exp(lambda * q.length);
    for (int32_t j = 1; j <= 19; ++j) LSTOPP(1, j) = 0.1 * (j - 10), LSTOPY(1, j) = gain * LSTOPP(1, j);
    for (const double w : {0.37, -0.37}) {
      SCOPED_TRACE(w);
      CLRKFL();
      EXPECT_EQ(LSCURV(1, 1, w, k.AXMOV, k.AXFOR, k.TZT, k.TZZ, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP,
                       k.QWQ, k.QWW),
                0);
      EXPECT_NEAR(k.AXMOV(4), w, 1e-8 * std::fabs(w));
      for (int32_t slot = 4; slot <= q.ninc + 4; ++slot) {
        if (std::fabs(k.AXMOV(slot)) < 1e-250) continue;  // below the range of a double's ratio
        EXPECT_NEAR(k.AXFOR(slot) / k.AXMOV(slot), EA * lambda, 0.016 * EA * lambda) << "slot " << slot;
      }
    }
  }
}

// A pile on the generated curves of a clay profile, where the head
// movement is not linear in the tip movement and the pile-head row only
// starts the iteration: the solution as a run closes it agrees at every
// slot within 1e-8 of the head force with the same solution closed to
// 1e-14, so that a cap iteration balancing these forces to 1e-5 (1e-7 in
// tight runs) sees the pile, not the closure.
TEST_F(AxialSolution, ClosureFarBelowTheCapTolerance) {
  set_profile({kClay});
  test::set_property(1, Prop{});
  test::set_pile(1, 1);
  generate(1);
  KAXCRV(1) = -1;
  const int32_t tip = NINCP(1) + 4;
  for (const double w : {0.0007, 0.004, 0.013, 0.05, 0.11, 0.3, -0.006, -0.04}) {
    SCOPED_TRACE(w);
    CLRKFL();
    std::vector<double> run(static_cast<size_t>(tip + 1));
    PileWork& k = solve(1, w);
    for (int32_t s = 4; s <= tip; ++s) run[static_cast<size_t>(s)] = k.AXFOR(s);
    const double ax = AXCLOS;
    AXCLOS = 1.0e-5;  // the head movement to 1e-14
    solve(1, w);
    AXCLOS = ax;
    EXPECT_EQ(KFAIL.load(), 0);
    EXPECT_NEAR(k.AXMOV(4), w, 1e-14 * std::fabs(w));
    for (int32_t s = 4; s <= tip; ++s)
      EXPECT_NEAR(run[static_cast<size_t>(s)], k.AXFOR(s), 1e-8 * std::fabs(k.AXFOR(4))) << "slot " << s;
  }
}

// Two groups of different properties on one generated curve: the second
// reads the curve's row, not a row of its own property.
TEST_F(AxialSolution, TwoPropertiesOnOneCurve) {
  set_profile({kClay});
  test::set_property(1, Prop{});
  Prop q2;
  q2.length = 480.0;
  q2.ninc = 16;
  test::set_property(2, q2);
  test::set_pile(1, 1);
  test::set_pile(2, 2, 0.0, 0.0);
  generate(1);
  KAXCRV(1) = KAXCRV(2) = -1;
  PileWork& k = solve(2, 0.05);
  EXPECT_EQ(KFAIL.load(), 0);
  EXPECT_NEAR(k.AXMOV(4), 0.05, 1e-4 * 0.05);
  EXPECT_GT(k.AXFOR(4), k.AXFOR(20));  // side friction carried up the pile
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// Soft clay (c = 500 psf) over sand with the boundary 15 ft down, a pipe
// pile 50 ft long, given once in US units and once in SI units converted
// exactly: with 100 increments of 6 in a node lies on the boundary (exactly
// in inches, a hair off in metres), with 97 the boundary falls between
// nodes. Every node's t-z curve and every point of the generated pile-head
// curve, converted, must be the same within 1E-6; a node on the boundary
// takes the layer the boundary closes (the clay above), so its curve's
// peak is the clay's alpha c of the node above it (the cohesion is the same
// all through the clay) and not the sand's of the node below.
TEST_F(AxialSolution, LayerBoundaryOnAndBetweenNodesSameInBothSystems) {
  constexpr double kInM = 0.0254, kFtM = 0.3048, kLbKN = 4.4482216152605e-3;
  const double kPsi = kLbKN / (kInM * kInM), kPsf = kLbKN / (kFtM * kFtM), kPcf = kPsf / kFtM;
  for (const int32_t ninc : {100, 97}) {
    SCOPED_TRACE(ninc);
    struct Twin {
      std::vector<double> tmax, tz, z;
      std::vector<int32_t> npt;
      double head[20], move[20];
    } tw[2];
    for (const int32_t units : {1, 2}) {
      const bool si = units == 2;
      const double f = si ? kFtM : 1.0, g = si ? kPcf : 1.0, s = si ? kPsf : 1.0;
      set_profile({{1, 0, 15 * f, {110 * g, 500 * s, 0, 0, 0, 0.02}, {110 * g, 500 * s, 0, 0, 0, 0.02}},
                   {4, 15 * f, 60 * f, {60 * g, 0, 34}, {60 * g, 0, 36}}},
                  units);
      SETUNITS(si ? -1 : 1, 0);
      const double in = si ? kInM : 1.0, mm = si ? kInM * kInM : 1.0;
      Prop q;
      q.length = 600.0 * in;
      q.ninc = ninc;
      q.D = 24.0 * in;
      q.A = 36.9 * mm;
      q.E = 29.0e6 * (si ? kPsi : 1.0);
      q.per = 75.4 * in;
      test::set_property(1, q);
      test::set_pile(1, 1);
      KAXCRV(1) = -1;
      generate(1);
      Twin& t = tw[units - 1];
      const double fl = si ? kLbKN : 1.0, fm = si ? kInM : 1.0;
      for (int32_t j = 1; j <= 19; ++j) t.head[j] = LSTAB4(1, j) / fl, t.move[j] = LSTOPY(1, j) / fm;
      PileWork& k = WRKSPC();
      int32_t st = 0;
      TZGEN(1, 1, st, k.TZT, k.TZZ, k.TZMAX, k.TZPHI, k.SECEA, k.SECPOS, k.SECPER, k.TZNPT, k.TZDEP);
      ASSERT_EQ(st, 0);
      const double fs = si ? kPsi : 1.0;
      for (int32_t n = 1; n <= ninc + 1; ++n) {
        t.tmax.push_back(k.TZMAX(n) / fs);
        t.npt.push_back(k.TZNPT(n));
        for (int32_t p = 1; p <= k.TZNPT(n); ++p) t.tz.push_back(k.TZT(p, n) / fs), t.z.push_back(k.TZZ(p, n) / fm);
      }
    }
    SETUNITS(1, 0);
    ASSERT_EQ(tw[0].npt, tw[1].npt);
    ASSERT_EQ(tw[0].tz.size(), tw[1].tz.size());
    for (size_t n = 0; n < tw[0].tmax.size(); ++n)
      EXPECT_NEAR(tw[1].tmax[n], tw[0].tmax[n], 1e-6 * std::fabs(tw[0].tmax[n])) << "node " << n + 1;
    for (size_t p = 0; p < tw[0].tz.size(); ++p) {
      EXPECT_NEAR(tw[1].tz[p], tw[0].tz[p], 1e-6 * std::fabs(tw[0].tz[p]) + 1e-12) << "point " << p;
      EXPECT_NEAR(tw[1].z[p], tw[0].z[p], 1e-6 * std::fabs(tw[0].z[p])) << "point " << p;
    }
    for (int32_t j = 1; j <= 19; ++j) {
      EXPECT_NEAR(tw[1].head[j], tw[0].head[j], 1e-6 * std::fabs(tw[0].head[j])) << "point " << j;
      EXPECT_NEAR(tw[1].move[j], tw[0].move[j], 1e-6 * std::fabs(tw[0].move[j])) << "point " << j;
    }
    if (ninc == 100) {
      // Node 31, 180 in down: the clay's curve, in both systems. The clay's
      // alpha c grows smoothly with the overburden: node 31 continues the
      // rise of nodes 29 and 30 (to a second difference of about h / 2z,
      // 2 % here), where the sand's at node 32 jumps away from it.
      for (const Twin& t : tw) {
        const double above = t.tmax[29] - t.tmax[28], on = t.tmax[30] - t.tmax[29];
        EXPECT_NEAR(on, above, 0.1 * std::fabs(above));
        EXPECT_GT(std::fabs(t.tmax[31] - t.tmax[30]), 10.0 * std::fabs(above));
      }
    }
  }
}

}  // namespace
}  // namespace torva
