// The report records of a generated axial curve, for a rigid driven pile of
// two increments (L = 120 in, perimeter 10 in, A = 100 in2, D = 12 in) in
// one clay layer 0-100 ft with a user side friction of 1 psi, a user tip
// resistance of 10 psi and E50 = 0.01, against text written out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "local_array.h"
#include "axial_setup.h"
#include "curves/axial/generated_curves.h"
#include "entry/curve_tables_fixture.h"
#include "pile/workspace.h"
#include "run/run.h"

namespace torva {
namespace {

using test::CapturedUnit;

std::string b(size_t n) { return std::string(n, ' '); }
// Right-justified in a field of w.
std::string r(const std::string& s, size_t w) { return b(w - s.size()) + s; }

// Driven-pile clay shape: t / tmax (tmax 1 psi, or 1.0E-6 at the two ground
// sampling points) and z in inches.
const char* kT1[] = {"0.0000E+00", "0.1800E+00", "0.3800E+00", "0.7900E+00", "0.9700E+00",
                     "0.1000E+01", "0.9700E+00", "0.9300E+00", "0.9300E+00", "0.9300E+00"};
const char* kTtiny[] = {"0.0000E+00", "0.1800E-06", "0.3800E-06", "0.7900E-06", "0.9700E-06",
                        "0.1000E-05", "0.9700E-06", "0.9300E-06", "0.9300E-06", "0.9300E-06"};
const char* kZ[] = {"0.0000E+00", "0.1000E-01", "0.2000E-01", "0.4000E-01", "0.6000E-01",
                    "0.8000E-01", "0.1200E+00", "0.1600E+00", "0.5000E+00", "0.1000E+02"};

void curve_lines(std::vector<std::string>& v, int m, const char* depth, const char** t) {
  v.push_back(b(8) + r(std::to_string(m), 5) + r("10", 11) + r(depth, 16));
  for (int p = 0; p < 10; ++p) v.push_back(b(40) + r(t[p], 17) + r(kZ[p], 16));
}

std::vector<std::string> tz_heading() {
  return {b(10) + "CURVE" + b(3) + "N. POINTS" + b(5) + "DEPTH" + b(11) + "T Value" + b(9) + "Z Value",
          b(32) + "( FT)" + b(11) + "( PSI )" + b(10) + "( IN)"};
}

class EchotzReports : public test::AxialSuite {};

TEST_F(EchotzReports, TwoIncrementPile) {
  test::set_profile({{1, 0, 100, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}}});
  test::Prop q;
  q.length = 120.0;
  q.ninc = 2;
  q.E = 1.0E15;
  q.per = 10.0;
  test::set_property(1, q);
  test::set_pile(1, 1);
  NLSTPT = 19;
  CapturedUnit tables(kUnitTzTables), curves(kUnitTzCurves), gen(kUnitAxialGen);
  LocalArray<double, 1> P{24}, W{24};
  for (int32_t pass = 1; pass <= 2; ++pass) {
    int32_t prop = 1, c = 1, g = 1, st = 0, n = 0;
    ECHOTZ(prop, pass, c, g, st, n, P, W, WRKSPC());
    ASSERT_EQ(st, 0);
    ASSERT_EQ(n, 9);
  }

  // Curve tables: 1) sampling points: the ground line twice (1.0E-6), 0.1 in
  // below it, the layer's middle and 0.1 in above its bottom (depths in ft).
  std::vector<std::string> want = {"", "", "     T-Z CURVES, PILE PROPERTY:  1", ""};
  for (const auto& s : tz_heading()) want.push_back(s);
  curve_lines(want, 1, "0.0000E+00", kTtiny);
  curve_lines(want, 2, "0.0000E+00", kTtiny);
  curve_lines(want, 3, "0.8333E-02", kT1);
  curve_lines(want, 4, "0.5000E+02", kT1);
  curve_lines(want, 5, "0.9999E+02", kT1);
  // 6) the pull-out table. Tip movement 1.0E-4 in: the tip force on the
  // E50 parabola, qmax = 10 psi x 1.0E-4 in2, Q(2) = 0.5 qmax sqrt(0.12 / 0.24)
  // at 0.12 in: 2.946278E-07; each element adds t x P x h = 0.0018 x 10 x 60 = 1.08.
  const std::string t6 = b(8) + "TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT" + b(5) + "TIP  LOAD";
  const std::string u6 = b(11) + "LBS" + b(13) + " IN" + b(14) + " IN" + b(12) + "LBS";
  for (const auto& s : {std::string(), std::string(), std::string(), t6, u6}) want.push_back(s);
  want.push_back(b(5) + " -0.2160000E+01 -0.1000000E-03 -0.1000000E-03 -0.2946278E-06");
  const std::vector<std::string> got = tables.lines();
  ASSERT_GE(got.size(), want.size() + 8);
  test::expect_block(got, 0, want);

  // 3) the q-w curve in compression: qmax = 1000 lb, wmax = 8 x 12 x 0.01 =
  // 0.96 in, Q(j+1) = 500 sqrt(j / 2) at j x 0.12 in, flat beyond.
  size_t at = want.size() + 8;
  const char* Q[] = {"0.0000E+00", "0.3536E+03", "0.5000E+03", "0.6124E+03", "0.7071E+03",
                     "0.7906E+03", "0.8660E+03", "0.9354E+03", "0.1000E+04", "0.1000E+04"};
  const char* Wq[] = {"0.0000E+00", "0.1200E+00", "0.2400E+00", "0.3600E+00", "0.4800E+00",
                      "0.6000E+00", "0.7200E+00", "0.8400E+00", "0.9600E+00", "0.9600E+01"};
  std::vector<std::string> qw = {"", "     Q-W CURVE, PILE PROPERTY:  1", "", b(9) + "Q Value" + b(12) + "W Value",
                                 b(10) + "(LBS)" + b(14) + "( IN)"};
  for (int j = 0; j < 10; ++j) qw.push_back(r(Q[j], 18) + r(Wq[j], 19));
  // 6) the compression table: tip force 353.55 x 1.0E-4 / 0.12 = 0.2946278.
  for (const auto& s : {std::string(), std::string(), std::string(), t6, u6}) qw.push_back(s);
  qw.push_back(b(5) + "  0.2454628E+01  0.1000000E-03  0.1000000E-03  0.2946278E+00");
  test::expect_block(got, at, qw);
  EXPECT_EQ(got.size(), at + qw.size() + 8);

  // 2) generated axial curve file: the node curves, without the 1.0E-6.
  std::vector<std::string> g2 = {"", "", "     T-Z CURVES, PILE PROPERTY:  1", "", " 10 0 0", ""};
  for (const auto& s : tz_heading()) g2.push_back(s);
  curve_lines(g2, 1, "0.0000E+00", kT1);
  curve_lines(g2, 2, "0.5000E+01", kT1);
  curve_lines(g2, 3, "0.1000E+02", kT1);
  EXPECT_EQ(gen.lines(), g2);

  // 4) and 5) t-z curve file: the heading record, then per tip movement
  // the force along the pile from the tip (node 1, 120 in) to the head.
  const std::string h5 = "       N    DEPTH      AXIAL LOAD           MOVEMENT";
  const std::string u5 = b(13) + " IN" + b(12) + "LBS" + b(16) + " IN";
  const std::vector<std::string> c45 = {
      "", "     T-Z CURVES, PILE PROPERTY:    1", "", " 9 1 9 2 60", "", h5, u5,
      "       1   120.000   -0.2946278E-06      -0.1000000E-03",
      "       2    60.000   -0.1080000E+01      -0.1000000E-03",
      "       3     0.000   -0.2160000E+01      -0.1000000E-03"};
  const std::vector<std::string> tc = curves.lines();
  test::expect_block(tc, 0, c45);
  ASSERT_EQ(tc.size(), 4u + 18u * 6u);
  test::expect_block(tc, 4 + 9 * 6, {"", h5, u5, "       1   120.000    0.2946278E+00       0.1000000E-03",
                                     "       2    60.000    0.1374628E+01       0.1000000E-03",
                                     "       3     0.000    0.2454628E+01       0.1000000E-03"});
}

}  // namespace
}  // namespace torva
