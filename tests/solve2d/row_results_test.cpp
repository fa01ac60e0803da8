// Results of a closed lateral solution of a pile row, from a deflection
// whose moments, slopes and shears are known in closed form: a polynomial
// y = y0 + a x^2 + b x^3, for which the central differences of the solver
// are exact (M = -EI (2a + 6bx), slope 2ax + 3bx^2 + bh^2, shear Pa slope
// + 6 EI b), on a pile of elastic section.
#include <gtest/gtest.h>

#include <cmath>

#include "input/sections.h"
#include "pile/llp_fixture.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/row_results.h"
#include "state/current_case.h"

namespace torva {
namespace {

constexpr double kSectionEI = 1.0e10, kD = 24.0, kA = 100.0, kI = 1.0e4, kH = 10.0;
constexpr double kY0 = 0.2, kA2 = 3.0e-6, kB3 = 2.0e-8, kPa = 500.0, kEs = 80.0, kQd = 3.0;
constexpr double kMn = 2.0e6, kVn = 5.0e3;
constexpr int32_t kLast = 14;  // ten increments: head at slot 4, tip at 14

double y_at(double x) { return kY0 + kA2 * x * x + kB3 * x * x * x; }
double m_at(double x) { return -kSectionEI * (2.0 * kA2 + 6.0 * kB3 * x); }
double slope_at(double x) { return 2.0 * kA2 * x + 3.0 * kB3 * x * x + kB3 * kH * kH; }
double v_at(double x) { return kPa * slope_at(x) + 6.0 * kSectionEI * kB3; }

class RowResults : public test::LlpSuite {
 protected:
  void SetUp() override {
    LlpSuite::SetUp();
    NDIMEN = 2;
    test::Section s;
    s.length = 100.0;
    s.ninc = 10;
    s.D = kD, s.A = kA, s.I = kI, s.EI = kSectionEI;
    property(1, s);
    for (int32_t e : {kTop, kBot}) {
      SMNTAB(1, 1, e) = kMn;
      SVNTAB(1, 1, e) = kVn;
    }
    pile(1, 1);
    NOPILE(1) = 1.0;
    RFSHR = 1.0;
    for (int32_t ip = 1; ip <= 1; ++ip)
      for (int32_t k = 1; k <= 13; ++k)
        PTCUR1(ip, k) = PTCUR2(ip, k) = PTMAX1(ip, k) = PTMIN1(ip, k) = PTMAX2(ip, k) = PTMIN2(ip, k) = -99.0;
    // Sentinels in every slot, the pile's own and beyond, read back below.
    RESNOD.limit_rows(nullptr);
    for (int32_t s2 = 1; s2 <= kMaxNodes; ++s2)
      for (int32_t c = 1; c <= kResultColumns; ++c) RESNOD(1, s2, c) = -99.0;
    fill(1.0);
    AXD.allocate(kNodeSlots);
    AXF.allocate(kNodeSlots);
  }
  void TearDown() override {
    RFSHR = 1.0;
    NDIMEN = 3;
    KSMSET(1) = 0;
    LlpSuite::TearDown();
  }
  // The solver's state of a closed solution, deflections scaled by f.
  void fill(double f) {
    LlpWork& W = WRKSPC().LLP;
    for (int32_t s = 1; s <= kLast + 3; ++s) {
      const double x = (s - 4) * kH;
      W.Y(s) = f * y_at(x);
      W.EIZ(s) = kSectionEI;
      W.QY(s) = kPa;
      W.ES(s) = kEs;
      W.WY(s) = W.DLY(s) = kQd;
      W.HNGY(s) = s == 6 ? 1 : 0;
      W.Z(s) = 5.0;  // what another direction may have left: not this row's
    }
  }
  void call(double P, double VOUT, double MOUT, const double* UH) {
    double T[9], A[9];
    ROWTRN(1, T, A);
    LlpControl C;
    LLPCTL(C);
    ROWRES(1, C, WRKSPC().LLP, P, VOUT, MOUT, UH, T, AXD, AXF);
  }
  Array<double, 1> AXD{"AXD"}, AXF{"AXF"};
};

// A result pass of a load combination on a battered row: every stored
// column against the closed form, the pile-top sets turned by the batter,
// the ratios by their factors, and nothing outside the columns of the road.
TEST_F(RowResults, ResultPassAgainstTheClosedForm) {
  BATANG(1) = ALPHA(1) = 0.3;
  KTIMER = 1;
  KENVON = 1;
  ICOMB = 1;
  RFBEND = 0.5;
  RFSHR = 0.25;
  const double P = 700.0, VOUT = 1234.0, MOUT = m_at(0.0), UH[3] = {0.01, kY0, -0.002};
  call(P, VOUT, MOUT, UH);
  const double c = std::cos(0.3), s = std::sin(0.3);
  for (int32_t k = 4; k <= kLast; ++k) {
    SCOPED_TRACE(k);
    const double x = (k - 4) * kH, y = y_at(x), m = m_at(x), v = v_at(x);
    const double sig = std::fabs(m) * kD / (2.0 * kI) + kPa / kA;
    auto at = [&](int32_t col) { return RESNOD(1, k, col); };
    auto near = [](double got, double want, double rel) {
      EXPECT_NEAR(got, want, rel * (std::fabs(want) + 1e-300)) << want;
    };
    near(at(2), y, 1e-15);
    // The table holds EI times the curvature: the negative of the moment.
    near(at(9), -m, 1e-9);
    near(at(12), v, 1e-8);
    near(at(15), kEs * y, 1e-15);
    near(at(19), sig, 1e-9);
    EXPECT_EQ(at(20), kSectionEI);
    EXPECT_EQ(at(22), kQd);
    near(at(24), 2.0 * std::fabs(m) / kMn, 1e-9);
    near(at(25), 4.0 * std::fabs(v) / kVn, 1e-8);
    near(at(26), slope_at(x), 1e-9);
    EXPECT_EQ(at(1), 0.0);
    EXPECT_EQ(at(18), P);
    near(at(5), -s * y, 1e-15);
    near(at(6), c * y, 1e-15);
    EXPECT_EQ(at(28), k == 6 ? 1.0 : 0.0);
    for (int32_t col : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 27, 29}) EXPECT_EQ(at(col), 0.0) << col;
    // The envelopes start afresh at the first case.
    for (int32_t col = 1; col <= kResultColumns; ++col) {
      EXPECT_EQ(RESMAX(1, k, col), at(col));
      EXPECT_EQ(RESMIN(1, k, col), at(col));
    }
  }
  EXPECT_NEAR(RESNOD(1, 4, 9), -MOUT, 1e-9 * std::fabs(MOUT));
  EXPECT_EQ(RESNOD(1, kLast + 1, 2), -99.0);
  // Pile top, global and pile axes.
  const double sig4 = std::fabs(MOUT) * kD / (2.0 * kI) + kPa / kA;
  const double g[7] = {c * UH[0] - s * kY0, s * UH[0] + c * kY0, UH[2], c * P - s * VOUT, s * P + c * VOUT, MOUT, sig4};
  const double l[7] = {UH[0], kY0, UH[2], P, VOUT, MOUT, sig4};
  for (int32_t k = 1; k <= 7; ++k) {
    EXPECT_NEAR(PTCUR1(1, k), g[k - 1], 1e-12 * std::fabs(g[k - 1])) << k;
    EXPECT_NEAR(PTCUR2(1, k), l[k - 1], 1e-12 * std::fabs(l[k - 1])) << k;
    EXPECT_EQ(PTMAX1(1, k), PTCUR1(1, k));
    EXPECT_EQ(PTMIN1(1, k), PTCUR1(1, k));
    EXPECT_EQ(PTMAX2(1, k), PTCUR2(1, k));
    EXPECT_EQ(PTMIN2(1, k), PTCUR2(1, k));
  }
  for (int32_t k = 8; k <= 13; ++k) EXPECT_EQ(PTCUR1(1, k), -99.0) << k;

  // A later case with half the deflection: the maxima stay, the minima of
  // the positive columns drop; the ratios of a load case are zero.
  KENVON = 0;
  ICOMB = 0;
  fill(0.5);
  call(P, VOUT, MOUT, UH);
  EXPECT_EQ(RESNOD(1, 5, 2), 0.5 * y_at(kH));
  EXPECT_EQ(RESMAX(1, 5, 2), y_at(kH));
  EXPECT_EQ(RESMIN(1, 5, 2), 0.5 * y_at(kH));
  for (int32_t k = 4; k <= kLast; ++k) {
    EXPECT_EQ(RESNOD(1, k, 24), 0.0);
    EXPECT_EQ(RESNOD(1, k, 25), 0.0);
    EXPECT_GT(RESMAX(1, k, 24), 0.0);
  }
  EXPECT_EQ(PTMAX2(1, 2), kY0);
  EXPECT_EQ(PTMIN2(1, 2), 0.5 * kY0);
  EXPECT_EQ(PTMAX2(1, 4), P);
}

// What the pass and the section decide: a pass of the cap iteration stores
// nothing; a section without capacity has ratios of 0; along-pile axial
// values only when the axial force varies and the curve is generated.
TEST_F(RowResults, PassKindsCapacitiesAndAxialValues) {
  const double UH[3] = {0.01, kY0, 0.0};
  KTIMER = 0;
  ICOMB = 1;
  call(700.0, 1.0, 2.0, UH);
  EXPECT_EQ(RESNOD(1, 4, 2), -99.0);
  EXPECT_EQ(PTCUR1(1, 1), -99.0);

  KTIMER = 1;
  KENVON = 1;
  for (int32_t e : {kTop, kBot}) SMNTAB(1, 1, e) = SVNTAB(1, 1, e) = 0.0;
  for (int32_t k = 1; k <= kNodeSlots; ++k) {
    AXD(k) = 1e-3 * k;
    AXF(k) = 600.0 - k;
  }
  struct Case {
    int32_t kaxvar, kaxcrv;
    bool along;
  };
  for (const Case& cs : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 2, false}}) {
    KAXVAR = cs.kaxvar;
    KAXCRV(1) = cs.kaxcrv;
    call(700.0, 1.0, 2.0, UH);
    for (int32_t k = 4; k <= kLast; ++k) {
      EXPECT_EQ(RESNOD(1, k, 24), 0.0);
      EXPECT_EQ(RESNOD(1, k, 25), 0.0);
      EXPECT_EQ(RESNOD(1, k, 1), cs.along ? AXD(k) : 0.0) << cs.kaxvar << cs.kaxcrv;
      EXPECT_EQ(RESNOD(1, k, 18), cs.along ? AXF(k) : 700.0);
      EXPECT_EQ(RESNOD(1, k, 5), RESNOD(1, k, 1));  // a vertical row
      EXPECT_EQ(RESNOD(1, k, 6), RESNOD(1, k, 2));
    }
  }
  KAXVAR = 0;
  KAXCRV(1) = 0;
}

// Under a soil movement the stored reaction is the p-y curve's on the
// relative displacement y - ys with the sign Es y has without movement
// (here a linear curve: Es (y - ys)), whichever sign the curve routines
// gave it; the stored load is the distributed load alone.
TEST_F(RowResults, SoilMovementKeepsTheReactionSign) {
  KTIMER = 1;
  KENVON = 1;
  const double UH[3] = {0.0, kY0, 0.0};
  call(0.0, 0.0, 0.0, UH);
  double plain[kLast + 1];
  for (int32_t k = 4; k <= kLast; ++k) plain[k] = RESNOD(1, k, 15);
  KSMSET(1) = 1;
  LlpWork& W = WRKSPC().LLP;
  // A movement of 0.3 y at even slots, 2 y (past the pile) at odd ones.
  for (double curve_sign : {1.0, -1.0}) {
    for (int32_t k = 4; k <= kLast; ++k) {
      const double ys = (k % 2 == 0 ? 0.3 : 2.0) * W.Y(k);
      const double rel = W.Y(k) - ys;
      W.SMY(k - 3) = ys;
      // The p-y routines' sign: -p where the pile moves past the soil in +Y.
      W.PPY[static_cast<size_t>(k - 3)] = curve_sign * (rel > 0.0 ? -1.0 : 1.0) * kEs * std::fabs(rel);
      W.WY(k) = kQd + kEs * ys;
    }
    call(0.0, 0.0, 0.0, UH);
    for (int32_t k = 4; k <= kLast; ++k) {
      const double f = k % 2 == 0 ? 0.7 : -1.0;
      EXPECT_NEAR(RESNOD(1, k, 15), f * plain[k], 1e-14 * std::fabs(plain[k])) << k;
      EXPECT_EQ(RESNOD(1, k, 22), kQd) << k;
    }
  }
}

// The estimation pass: the head's axial secant and the node moduli, 0
// where there is no movement to divide by.
TEST_F(RowResults, EstimationPassSecants) {
  KTIMER = 2;
  LlpWork& W = WRKSPC().LLP;
  W.Y(7) = 0.0;
  const double P = 700.0;
  for (double ua : {0.02, 0.0}) {
    const double UH[3] = {ua, kY0, 0.0};
    call(P, 1.0, 2.0, UH);
    EXPECT_EQ(EQKTOP(1, 1), P);
    EXPECT_EQ(EQKTOP(1, 2), ua == 0.0 ? 0.0 : P / ua);
    EXPECT_EQ(EQKTOP(1, 3), kH);
    for (int32_t k = 4; k <= kLast; ++k) {
      EXPECT_EQ(EQKNOD(1, k, 1), (k - 4) * kH);
      EXPECT_NEAR(EQKNOD(1, k, 2), k == 7 ? 0.0 : kEs, 1e-13 * kEs) << k;
    }
  }
  EXPECT_EQ(RESNOD(1, 4, 2), -99.0);
}

}  // namespace
}  // namespace torva
