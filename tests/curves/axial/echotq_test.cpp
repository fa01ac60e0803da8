// Generated torque-rotation branch against a rigid pile: with a huge GJ the
// head twists with the tip, theta = w / r, and the torque is r P h times
// the side friction summed over the elements at the surface movement w:
// every element carries t(w) but the top one, whose middle lies halfway
// between the head node (1.0E-6 of the shape) and the next; so
// T = r P h ((n - 1/2) t(w) + 1/2 t_tiny(w)). Then the reports and the
// failures: GJ at either end of a section, the iteration cap, the tip and
// a lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "local_array.h"
#include "axial_setup.h"
#include "base/status.h"
#include "curves/axial/generated_curves.h"
#include "entry/curve_tables_fixture.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "report_numbers.h"

namespace torva {
namespace {

using test::CapturedUnit;
using test::Layer;
using test::Prop;

// Shapes by hand: movement points (inches for TZCLY, z / D for TZSDC) and t / tmax.
const double kClyZ[] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10};
const double kClyT[] = {0, 0.18, 0.38, 0.79, 0.97, 1, 0.97, 0.93, 0.93, 0.93};
const double kSdcZ[] = {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1};
const double kSdcT[] = {0, 0.51, 0.72, 0.90, 0.925, 0.945, 0.955, 0.925, 0.90, 0.835};

// Ratio t / tmax of a ten-point shape at movement u (z scaled by zs), flat beyond.
double ratio(const double* z, const double* t, double zs, double u) {
  for (int i = 1; i < 10; ++i)
    if (u <= z[i] * zs) return t[i - 1] + (u - z[i - 1] * zs) * (t[i] - t[i - 1]) / ((z[i] - z[i - 1]) * zs);
  return t[9];
}

using test::nums;

class Echotq : public test::AxialSuite {
 protected:
  void TearDown() override {
    IUNITS = 1;
    SETUNITS(1, 0);
    AxialSuite::TearDown();
  }
  // One branch of curve 1 for pile group 1; T and R prefilled with 7.
  int32_t branch(int32_t pass, std::vector<double>& T, std::vector<double>& R) {
    LocalArray<double, 1> t{24}, r{24};
    t.fill(7.0);
    r.fill(7.0);
    int32_t prop = KPROP(1), c = 1, g = 1, st = 0, n = 0;
    ECHOTQ(prop, pass, c, g, st, n, t, r, WRKSPC());
    T.assign(9, 0.0);
    R.assign(9, 0.0);
    for (int32_t j = 1; j <= 9; ++j) T[j - 1] = t(j), R[j - 1] = r(j);
    if (st == 0) {
      EXPECT_EQ(n, 9);
    }
    return st;
  }
};

// One layer 0-100 ft (0-30 m) with a uniform user side friction of 1 psi
// (50 kPa), the head at the ground line, GJ 1.0E30.
TEST_F(Echotq, RigidPileOracle) {
  struct Case {
    const char* name;
    int32_t units, type, n;
    double L, D, P;
    const double *z, *t;
    bool by_diameter;  // shape movements scale with D
  };
  const Case cases[] = {
      {"drilled, clay shape scaled by D", 1, 2, 4, 480.0, 12.0, 40.0, kSdcZ, kSdcT, true},
      {"driven, fixed inches", 1, 1, 5, 600.0, 24.0, 75.4, kClyZ, kClyT, false},
      {"drilled, SI", 2, 2, 3, 12.0, 0.9, 2.83, kSdcZ, kSdcT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool si = c.units == 2;
    const double fs = si ? 50.0 : 1.0;
    const double fs_in = si ? 50.0 : 144.0;  // as the user gives it (psf or kPa)
    test::set_profile({{1, 0, si ? 30.0 : 100.0, {si ? 18.0 : 120.0, si ? 50.0 : 1000.0, 0, 0, 0, 0.01, 0, fs_in, 0},
                        {si ? 18.0 : 120.0, si ? 50.0 : 1000.0, 0, 0, 0, 0.01, 0, fs_in, 0}}},
                      c.units);
    SETUNITS(si ? -1 : 1, 0);
    Prop q;
    q.type = c.type;
    q.length = c.L;
    q.ninc = c.n;
    q.D = c.D;
    q.per = c.P;
    q.GJ = 1.0E30;
    test::set_property(1, q);
    test::set_pile(1, 1);
    CapturedUnit tables(kUnitTzTables);
    std::vector<double> T1, R1, T2, R2;
    ASSERT_EQ(branch(1, T1, R1), 0);
    ASSERT_EQ(branch(2, T2, R2), 0);
    const double r = c.D / 2.0, h = c.L / c.n, inch = si ? 0.0254 : 1.0;
    const double zs = c.by_diameter ? c.D : inch;
    const double w[] = {1.0E-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};
    for (int j = 0; j < 9; ++j) {
      const double wj = w[j] * inch;
      const double rt = ratio(c.z, c.t, zs, wj);
      const double T = r * c.P * h * ((c.n - 0.5) * fs * rt + 0.5 * 1.0E-6 * rt);
      EXPECT_NEAR(T2[static_cast<size_t>(j)], T, 1e-6 * T) << j;
      EXPECT_NEAR(R2[static_cast<size_t>(j)], wj / r, 1e-6 * wj / r) << j;
    }
    // Both directions: the same values, positive.
    EXPECT_EQ(T1, T2);
    EXPECT_EQ(R1, R2);

    // Head tables: pass 1 negated in its first three columns, the tip twist
    // w / r, and no tip torque.
    const std::vector<std::string> got = tables.lines();
    int seen = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != "        TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT     TIP  MOM.") continue;
      const double sign = seen++ == 0 ? -1.0 : 1.0;
      for (int j = 0; j < 9; ++j) {
        const std::vector<double> row = nums(got[i + 2 + static_cast<size_t>(j)]);
        ASSERT_EQ(row.size(), 4u);
        // Four digits printed: within half a unit of the fourth.
        EXPECT_NEAR(row[0], sign * T2[static_cast<size_t>(j)], 5e-4 * T2[static_cast<size_t>(j)]);
        EXPECT_NEAR(row[2], sign * w[j] * inch / r, 5e-4 * w[j] * inch / r);
        EXPECT_EQ(got[i + 2 + static_cast<size_t>(j)].substr(49), "      0.0000E+00");
      }
    }
    EXPECT_EQ(seen, 2);
  }
}

// The curve table file of one curve: the T-q curves of the layer points
// (pass 1 only) and the head tables. A drilled shaft of 12 in (r = 6 in)
// in clay with t = 1 psi: T = 6 t / tmax lb/in, q = z / r = 2 z / D.
TEST_F(Echotq, CurveTableReports) {
  test::set_profile({{1, 0, 100, {120, 1000, 0, 0, 0, 0.01, 0, 144, 0}, {120, 1000, 0, 0, 0, 0.01, 0, 144, 0}}});
  Prop q;
  q.type = 2;
  q.length = 480.0;
  q.ninc = 4;
  q.D = 12.0;
  test::set_property(1, q);
  test::set_pile(1, 1);
  CapturedUnit tables(kUnitTzTables);
  std::vector<double> T, R;
  ASSERT_EQ(branch(1, T, R), 0);
  ASSERT_EQ(branch(2, T, R), 0);
  const std::vector<std::string> got = tables.lines();
  const char* tq[] = {"0.0000E+00", "0.3060E+01", "0.4320E+01", "0.5400E+01", "0.5550E+01",
                      "0.5670E+01", "0.5730E+01", "0.5550E+01", "0.5400E+01", "0.5010E+01"};
  const char* tiny[] = {"0.0000E+00", "0.3060E-05", "0.4320E-05", "0.5400E-05", "0.5550E-05",
                        "0.5670E-05", "0.5730E-05", "0.5550E-05", "0.5400E-05", "0.5010E-05"};
  const char* qq[] = {"0.0000E+00", "0.2000E-02", "0.4000E-02", "0.6000E-02", "0.1000E-01",
                      "0.1200E-01", "0.1600E-01", "0.2400E-01", "0.3200E-01", "0.2000E+00"};
  const auto r = [](const std::string& s, size_t n) { return std::string(n - s.size(), ' ') + s; };
  std::vector<std::string> want = {"", "", "     T-q CURVES, PILE PROPERTY:  1", "",
                                   "          CURVE   N. POINTS     DEPTH           T Value         q Value",
                                   std::string(32, ' ') + "( FT)" + std::string(10, ' ') + "(LBS/ IN)" +
                                       std::string(9, ' ') + "(RAD)"};
  // Points 0.1 in below the ground, at the layer's middle, 0.1 in above its bottom (ft).
  const char* depth[] = {"0.8333E-02", "0.5000E+02", "0.9999E+02"};
  for (int k = 0; k < 3; ++k) {
    want.push_back(std::string(8, ' ') + r(std::to_string(k + 1), 5) + r("10", 11) + r(depth[k], 16));
    for (int m = 0; m < 10; ++m) want.push_back(std::string(40, ' ') + r(k == 0 ? tiny[m] : tq[m], 17) + r(qq[m], 16));
  }
  for (const char* s : {"", "", "", "        TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT     TIP  MOM.",
                        "         LBS- IN           RAD              RAD          IN-LBS"})
    want.push_back(s);
  test::expect_block(got, 0, want);
  ASSERT_EQ(got.size(), want.size() + 9 + 5 + 9);
  // First row of each head table: the tip twist 1.0E-4 / 6.
  EXPECT_EQ(got[want.size()].substr(33), "     -0.1667E-04      0.0000E+00");
  EXPECT_EQ(got[want.size() + 14].substr(33), "      0.1667E-04      0.0000E+00");
}

// Failures end the call with their code before anything is stored: the
// out-arrays keep their 7s and no head table is written.
TEST_F(Echotq, FailuresStoreNothing) {
  const Layer clay = {1, 0, 100, {120, 1000, 0, 0, 0, 0.01, 0, 144, 0}, {120, 1000, 0, 0, 0, 0.01, 0, 144, 0}};
  const std::string gj = "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO";
  const std::string where = "PILE PROPERTY 1, SECTION ";
  struct Case {
    const char* name;
    std::function<void()> setup;
    int32_t status;
    std::string inperr;
    std::vector<std::string> runtime;  // the lines the call wrote there
  };
  // Two sections of 240 in each.
  const auto two_sections = [] {
    NSEGP(1) = 2;
    SXBOT(1, 1) = 240.0;
    SXBOT(1, 2) = 480.0;
    for (int32_t e : {kTop, kBot}) {
      SDTAB(1, 2, e) = 12.0;
      SPTAB(1, 2, e) = 37.7;
      SGJTAB(1, 2, e) = 1.0E10;
    }
  };
  const Case cases[] = {
      {"GJ zero at the top of section 1", [] { SGJTAB(1, 1, kTop) = 0.0; }, status::kInputError,
       where + "1: TORSIONAL RIGIDITY GJ AT ITS TOP IS NOT POSITIVE (GENERATED TORQUE-ROTATION CURVE 1)",
       {"", "", gj, "", ""}},
      {"GJ 1.0E-7 at the bottom of section 2", [&] { two_sections(), SGJTAB(1, 2, kBot) = 1.0E-7; },
       status::kInputError,
       where + "2: TORSIONAL RIGIDITY GJ AT ITS BOTTOM IS NOT POSITIVE (GENERATED TORQUE-ROTATION CURVE 1)",
       {"", "", gj, "", ""}},
      // A side friction so large that the torque overflows: the twist of the
      // lowest element never settles (NaN compares false) and the cap ends it.
      {"iteration cap",
       [&] {
         Layer huge = clay;
         huge.at_top.fs = huge.at_bottom.fs = 1.0E308;
         test::set_profile({huge});
       },
       status::kAxialNoConvergence, "",
       {"", "     TORQUE-ROTATION CURVE 1 (PILE GROUP 1): THE TWIST OF AN ELEMENT DOES NOT SETTLE IN 100 REPETITIONS"}},
      {"driven pile on clay without cohesion at the tip",
       [&] {
         Layer soft = clay;
         soft.at_top.coh = soft.at_bottom.coh = 0.0;
         test::set_profile({soft});
         KPTYPE(1) = 1;
       },
       status::kTorqueZeroCohesion, "",
       {"", std::string(29, ' ') + "**** WARNING ****",
        "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE"}},
      {"pile below the side-friction curve",
       [&] {
         Layer shallow = clay;
         shallow.bottom = 30.0;
         test::set_profile({shallow});
       },
       status::kBeyondSideFriction, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::set_profile({clay});
    Prop q;
    q.type = 2;
    q.length = 480.0;
    q.ninc = 4;
    test::set_property(1, q);
    test::set_pile(1, 1);
    c.setup();
    INPERR.clear();
    CapturedUnit tables(kUnitTzTables), runtime(kUnitRuntime), results(kUnitResults);
    std::vector<double> T, R;
    EXPECT_EQ(branch(1, T, R), c.status);
    EXPECT_EQ(T, std::vector<double>(9, 7.0));
    EXPECT_EQ(R, std::vector<double>(9, 7.0));
    EXPECT_EQ(INPERR, c.inperr);
    EXPECT_EQ(test::find_line(tables.lines(), "        TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT     TIP  MOM."),
              -1);
    if (c.status != status::kBeyondSideFriction) {
      EXPECT_EQ(runtime.lines(), c.runtime);
      EXPECT_EQ(results.lines(), c.runtime);
    }
  }
}

}  // namespace
}  // namespace torva
