// The test of a closed pile state for a direction of descent of its energy
// (descent_direction): eliminated in order, the interior rows of a
// symmetric system give pivots whose signs are those of its eigenvalues
// (Sylvester's law of inertia). A block whose diagonal is all positive yet
// which has a negative eigenvalue is found, and so is a zero pivot coupled
// to a row below (an indefinite pair); a positive definite block is not,
// nor a hinge's mechanism that nothing resists (a zero eigenvalue), nor a
// negative pivot within the round-off of the terms that formed it. Where a
// descent is found, the direction returned is checked on the matrix itself.
// And the matrix the check factors at a hinged pile's closed state against
// central differences of the pile's residual.
#include "pile/llp_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "llp_fixture.h"
#include "pile/workspace.h"

namespace torva::llp {
namespace {

struct Entry {
  int32_t i, j;  // 1-based, within the interior rows 3..6 (slots 5..8)
  double v;
};

// A plane pile of six increments (t = 10, unknowns of slots 3..12 in
// columns 1..10): the head's and the tip's rows the identity, the interior
// block SCALE times the identity, changed by the symmetric entries E (each
// given once for i <= j). SPRING: the spring of slot 7 (row 5) has a slope
// (a forward difference) and the modulus ES with h = 1. FORM (out): d' J d
// of the direction returned, on the matrix as built.
bool descent(const std::vector<Entry>& e, double scale, double spring, double& form) {
  static LlpWork W;
  W.ND = 1;
  const int32_t t = 10;
  for (int32_t s = 1; s <= t + 2; ++s) {
    W.EIZ0(s) = 1.0;
    W.ES(s) = 0.0;
    W.ESD(s) = 0.0;
  }
  W.ES(7) = spring;
  W.ESD(7) = spring != 0.0 ? 1.0 : 0.0;
  double a[11][11] = {};
  for (int32_t k = 1; k <= t; ++k) a[k][k] = k >= 3 && k <= 6 ? scale : 1.0;
  for (const Entry& x : e) a[x.i][x.j] = a[x.j][x.i] = x.v;
  W.JAC.clear(t);
  for (int32_t i = 1; i <= t; ++i)
    for (int32_t j = std::max(1, i - kBandLower); j <= std::min(t, i + kBandUpper); ++j) W.JAC.at(i, j) = a[i][j];
  for (int32_t r = 0; r < t; ++r) W.DX[static_cast<size_t>(r)] = 7.0;
  const bool found = descent_direction(W, t, 1.0, false);
  form = 0.0;
  if (!found) return false;
  for (int32_t i = 1; i <= t; ++i)
    for (int32_t j = 1; j <= t; ++j) form += W.DX[static_cast<size_t>(i - 1)] * a[i][j] * W.DX[static_cast<size_t>(j - 1)];
  // The head held (rows 1 and 2), the tip's rows untouched.
  EXPECT_EQ(W.DX[0], 0.0);
  EXPECT_EQ(W.DX[1], 0.0);
  for (int32_t r = 7; r <= t; ++r) EXPECT_EQ(W.DX[static_cast<size_t>(r - 1)], 0.0) << "row " << r;
  return true;
}

TEST(LlpStability, FindsADescentOfTheInteriorRowsBeyondTheirRoundOff) {
  const struct {
    const char* what;
    std::vector<Entry> block;
    double scale, spring;
    bool descent;
  } cases[] = {
      // Eigenvalues 2.5 - 2 cos(k pi / 5), k = 1..4: all positive.
      {"positive definite, coupled",
       {{3, 3, 2.5}, {4, 4, 2.5}, {5, 5, 2.5}, {6, 6, 2.5}, {3, 4, -1.0}, {4, 5, -1.0}, {5, 6, -1.0}}, 1.0, 0.0,
       false},
      // [[1, 2], [2, 1]]: eigenvalues 3 and -1 behind a positive diagonal.
      {"neighbours", {{3, 4, 2.0}}, 1.0, 0.0, true},
      {"neighbours at the last row judged", {{5, 6, 2.0}}, 1.0, 0.0, true},
      // Second neighbours (a five-point row): [[1, 0, 2], [0, 1, 0], [2, 0, 1]].
      {"second neighbours", {{4, 6, 2.0}}, 1.0, 0.0, true},
      // [[1, 0.9], [0.9, 1]]: eigenvalues 1.9 and 0.1.
      {"nearly singular, still definite", {{3, 4, 0.9}}, 1.0, 0.0, false},
      // A hinge that nothing resists: a zero eigenvalue, no descent.
      {"zero pivot", {{4, 4, 0.0}}, 1.0, 0.0, false},
      // [[0, 1], [1, 1]]: eigenvalues 1.618 and -0.618 behind a zero pivot.
      {"zero pivot coupled below", {{4, 4, 0.0}, {4, 5, 1.0}}, 1.0, 0.0, true},
      {"zero pivot coupled to a second neighbour", {{3, 3, 0.0}, {3, 5, 1.0}}, 1.0, 0.0, true},
      {"negative diagonal", {{5, 5, -1.0}}, 1.0, 0.0, true},
      // Rows of bending terms of 1e11: [[1, 1], [1, 1 - 1e-14]] times 1e11
      // leaves a pivot of -1e-3, within the round-off of the 2e11 its sum
      // took in (kRoundOff of it is 0.2), though far beyond 1e-12 of the
      // initial rigidities of the rows (EIZ0 = 1 here); -1e3 is beyond it.
      {"pivot within the round-off of its row", {{3, 4, 1.0e11}, {4, 4, 1.0e11 - 1.0e-3}}, 1.0e11, 0.0, false},
      {"pivot beyond the round-off of its row", {{3, 4, 1.0e11}, {4, 4, 1.0e11 - 1.0e3}}, 1.0e11, 0.0, true},
      // A pivot of -0.1 on a node whose spring's slope is a forward
      // difference of 1e8 (h^4 ES): round-off about 0.44; without a slope,
      // the same pivot is a descent.
      {"pivot within a spring slope's round-off", {{5, 5, -0.1}}, 1.0, 1.0e8, false},
      {"the same pivot on a spring without a slope", {{5, 5, -0.1}}, 1.0, 0.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double form = 0.0;
    EXPECT_EQ(descent(c.block, c.scale, c.spring, form), c.descent);
    // The direction returned lowers the energy on the matrix itself.
    if (c.descent) {
      EXPECT_LT(form, 0.0);
    }
  }
}

class LlpHessian : public test::LlpSuite {};

// The matrix the check factors, against an independent one: a fixed-head
// 24-in pipe in soft clay, elastic-perfectly plastic in bending (Mn 420,000
// lb-in), under 10 kip of compression, its head pushed 0.5 in: closed, it
// has hinges at the head and 11 ft below. Its Jacobian as the check
// assembles it (tangent rigidities, springs' slopes, P-delta) against
// central differences of the residual formed from the secants alone (the
// moments EI(k) k and reactions ES(y) y the balance itself uses), at a step
// of 1e-7 in, 1e3 times the closure tolerance. The bending and axial terms
// are piecewise linear in the deflections: exact within a piece, so a
// column is compared only where the step keeps every node on its piece (the
// hinge markers unchanged), and its node's spring on the smooth part of its
// curve (a deflection of at least 1e-4 in, where the cube-root curve's
// difference error, about (step / y)^2 / 10, is below 1e-7). The tolerance:
// 1e-10 of the row's bending scale (the differences' round-off, 1e-16 of
// terms of 3e8 over 1e-7, is 1e-12 of its 4e11; a tangent rigidity formed
// by a forward difference, off by parts in 1e9 of EI and more where the
// curvature cancels, is not), and 1e-6 of
// the spring's term h^4 ES (its slope is a forward difference at 1e-7 of the
// deflection, the central one good to 1e-7).
TEST_F(LlpHessian, CheckedMatrixIsTheDerivativeOfTheResidualAtAHingedState) {
  test::set_profile({{1, 0, 100, {50, 300, 0, 0, 0, 0.02}, {50, 1500, 0, 0, 0, 0.01}}});
  test::Section sec;
  sec.length = 480.0;
  sec.ninc = 40;
  sec.D = 24.0;
  sec.A = 36.9;
  sec.I = 2550.0;
  sec.EI = 29.0e6 * 2550.0;
  sec.Mn = 420000.0;
  property(1, sec);
  KSMCAP(1, 1) = 1;
  for (int32_t e : {kTop, kBot}) SCZTAB(1, 1, e) = SCYTAB(1, 1, e) = sec.Mn / sec.EI;
  pile(1, 1);
  KMPHI = 1;
  KEIPRV = 0;
  TOLPIL = 1.0e-10;
  MAXITP = 200;
  test::Head hd;
  hd.yt = 0.5;
  hd.N = 10000.0;
  const test::LlpOut o = llp(1, hd);
  ASSERT_EQ(o.st, 0);
  ASSERT_EQ(KFAIL.load(), 0);
  LlpWork& W = WRKSPC().LLP;
  LlpControl C;
  LLPCTL(C);
  const int32_t n = sec.ninc, t = n + 4;
  const double h = sec.length / n, N = hd.N;
  int32_t st = 0;
  auto form = [&](bool jacobian) {
    ASSERT_TRUE(springs(1, 1, n, W, st, jacobian));
    rigidities(C, 1, t, N, W, jacobian);
    assemble(n, h, false, W, jacobian);
  };
  form(true);
  // The hinges of the closed state: the head and one node below it.
  int32_t below = 0;
  for (int32_t s = 6; s <= t; ++s)
    if (W.HNGY(s) != 0) below = s;
  ASSERT_EQ(W.HNGY(4), 1);
  ASSERT_GT(below, 0);
  const SlotInt hinges = W.HNGY;
  // The y rows of slots 5..t and y columns of slots 3..t+2, as assembled.
  std::vector<std::vector<double>> J(static_cast<size_t>(t + 3), std::vector<double>(static_cast<size_t>(t + 3), 0.0));
  for (int32_t m = 5; m <= t; ++m)
    for (int32_t s = std::max(3, m - 2); s <= std::min(t + 2, m + 2); ++s)
      J[static_cast<size_t>(m)][static_cast<size_t>(s)] = W.JAC.at(col(W, m, 0), col(W, s, 0));
  const SlotReal es = W.ES, y0 = W.Y;
  const double step = 1.0e-7;
  int32_t compared = 0;
  bool hinge_compared = false;
  for (int32_t c = 3; c <= t + 2; ++c) {
    bool smooth = true;
    double r[2][kBandMaxN];
    for (int32_t side = 0; side < 2 && smooth; ++side) {
      W.Y = y0;
      W.Y(c) += side == 0 ? step : -step;
      form(false);
      for (int32_t s = 4; s <= t; ++s) smooth = smooth && W.HNGY(s) == hinges(s);
      for (int32_t m = 5; m <= t; ++m) r[side][m] = W.RES[static_cast<size_t>(col(W, m, 0) - 1)];
    }
    W.Y = y0;
    if (c >= 4 && c <= t && es(c) > 0.0 && std::fabs(y0(c)) < 1.0e-4) smooth = false;
    if (!smooth) continue;
    ++compared;
    hinge_compared = hinge_compared || c == below;
    for (int32_t m = std::max(5, c - 2); m <= std::min(t, c + 2); ++m) {
      const double fd = (r[0][m] - r[1][m]) / (2.0 * step);
      const double tol = 1.0e-10 * bending_scale(W, m, 0) + 1.0e-6 * h * h * h * h * std::fabs(es(m));
      EXPECT_NEAR(J[static_cast<size_t>(m)][static_cast<size_t>(c)], fd, tol) << "row " << m << " column " << c;
    }
  }
  EXPECT_TRUE(hinge_compared);
  EXPECT_GE(compared, 12);
  // The closed state stands: the check finds no descent of its energy.
  form(true);
  EXPECT_FALSE(descent_direction(W, t, h, false));
  KMPHI = 0;
  KSMCAP(1, 1) = 0;
}

}  // namespace
}  // namespace torva::llp
