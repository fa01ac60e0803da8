// Tables G to I of the echo: the generated pile-head curves of 2n+1 points
// from the two branches of ECHOTZ / ECHOTQ, the rewrite of the pile groups'
// curve selectors, the plot output and generated axial curve files, and the
// end of the echo on a status of the generators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "curve_tables_fixture.h"
#include "../curves/axial/axial_setup.h"
#include "curves/axial/generated_curves.h"
#include "input/curve_tables.h"
#include "entry/echo_steps.h"
#include "entry/echo_curve_tables.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "seam_scope.h"

namespace torva {
namespace {

// The records of the generated axial curve file that open a curve: the
// empty record and "c g p" written before its node curves (not the
// length, head and offset record under the curve's heading).
std::vector<std::string> headers(const std::vector<std::string>& v) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    int a, b, c;
    char rest;
    const bool after_heading = i > 0 && v[i - 1].find("T-Z CURVES") != std::string::npos;
    if (v[i].empty() && !after_heading && std::sscanf(v[i + 1].c_str(), " %d %d %d%c", &a, &b, &c, &rest) == 3) {
      out.push_back(v[i]);
      out.push_back(v[i + 1]);
    }
  }
  return out;
}

// A case of an input check: its name, what it changes in the fixture's run,
// and the input error it gives ("" when accepted).
struct CheckCase {
  const char* name;
  std::function<void()> setup;
  std::string error;
};

class CurveTables : public test::EchoStep {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  // Three 3-D pile groups: group 2 asks for generated curves (axial curve 2
  // of the list, torque curve 1); the axial list names groups 1 and 3, the
  // torque list group 3. One clay layer; properties 1 and 2 short driven
  // piles. Both kinds of branch have 9 points.
  void SetUp() override {
    EchoStep::SetUp();
    NDIMEN = 3;
    test::set_profile({{1, 0, 100, {120, 1000, 0, 0, 0, 0.01}, {120, 1000, 0, 0, 0, 0.01}}});
    test::Prop q;
    q.ninc = 4;
    test::set_property(1, q);
    q.length = 480.0;
    test::set_property(2, q);
    for (int32_t g = 1; g <= 3; ++g) test::set_pile(g, 1);
    NPILES = 3;
    NLAYRD = 1;
    IPAR44 = KOPT5 = KALDUS = KOPT7 = KRFDEP = KOPT22 = 0;
    const int32_t axial[] = {1, 0, 1}, torque[] = {1, 0, 1}, prop[] = {1, 1, 2};
    for (int32_t g = 1; g <= 3; ++g) {
      KAXCRV(g) = axial[g - 1];
      KTRCRV(g) = torque[g - 1];
      KPROP(g) = prop[g - 1];
      KGENLS(g) = g == 2 ? 2 : 0;
      KGENTR(g) = g == 2 ? 1 : 0;
    }
    NAXCRV = 2;
    KGLST1(1) = 1;
    KGLST1(2) = 3;
    NTQCRV = 1;
    KGLST2(1) = 3;
    // The cases of one test set up afresh: no countdown left from the last.
    seam_->echotz_fail = seam_->echotq_fail = 0;
  }
  void TearDown() override {
    EchoStep::TearDown();
  }
  // Runs an input check from a clear INPERR: status 37 and the message
  // error, or status 0 and no message when error is "".
  void expect_check(void (*check)(int32_t&), const std::string& error) {
    INPERR.clear();
    int32_t st = 0;
    check(st);
    EXPECT_EQ(st, error.empty() ? 0 : 37);
    EXPECT_EQ(INPERR, error);
  }
};

TEST_F(CurveTables, GeneratedCurvesHaveTwoNPlusOnePointsAroundTheOrigin) {
  int32_t st = 0;
  echo_curve_tables(st);
  ASSERT_EQ(st, 0) << INPERR;

  // The group that asked gets the negated number of its generated curve; the others keep theirs.
  EXPECT_EQ(KAXCRV(1), 1);
  EXPECT_EQ(KAXCRV(2), -2);
  EXPECT_EQ(KAXCRV(3), 1);
  EXPECT_EQ(KTRCRV(2), -1);
  EXPECT_EQ(KGCPY1(2), 3);
  EXPECT_EQ(KGCPY2(1), 3);
  EXPECT_EQ(NLSTPT, 19);

  // Axial: 9 + 9 points around the origin, increasing, displacements increasing (loads need
  // not: side friction softens), the same points as the curve's row of the pile-head load-settlement table.
  for (int32_t c = 1; c <= 2; ++c) {
    ASSERT_EQ(NPLSC(c), 19);
    EXPECT_EQ(LSDISP(c, 10), 0.0);
    EXPECT_EQ(LSLOAD(c, 10), 0.0);
    for (int32_t j = 1; j <= 19; ++j) {
      EXPECT_EQ(LSDISP(c, j), LSTOPY(c, j)) << c << " " << j;
      EXPECT_EQ(LSLOAD(c, j), LSTAB4(c, j)) << c << " " << j;
      if (j > 1) {
        EXPECT_GT(LSDISP(c, j), LSDISP(c, j - 1)) << c << " " << j;
      }
    }
  }
  // Torque: 9 + 9 points, the origin in the middle; the two passes give the
  // same branch, so point 10 - k is point 10 + k negated. Rotations
  // increase; the smallest head twist is at least the tip's, 1.0E-4 in over
  // the 6 in radius.
  ASSERT_EQ(NPTRC(1), 19);
  EXPECT_EQ(TRMOM(1, 10), 0.0);
  EXPECT_EQ(TRROT(1, 10), 0.0);
  for (int32_t k = 1; k <= 9; ++k) {
    EXPECT_EQ(TRMOM(1, 10 - k), -TRMOM(1, 10 + k)) << k;
    EXPECT_EQ(TRROT(1, 10 - k), -TRROT(1, 10 + k)) << k;
    EXPECT_GT(TRROT(1, 10 + k), TRROT(1, 9 + k)) << k;
    EXPECT_GT(TRMOM(1, 10 + k), 0.0) << k;
  }
  EXPECT_GE(TRROT(1, 11), 1.0e-4 / 6.0);

  // The generated axial curve file: an empty record and (curve, group,
  // property) before the node curves of each curve.
  EXPECT_FALSE(fio::unit_open(kUnitAxialGen));
  EXPECT_EQ(headers(lines("axgen.txt")), (std::vector<std::string>{"", " 1 1 1", "", " 2 3 2"}));

  const std::vector<std::string> plot = lines("plot.txt", kUnitPlot);
  ASSERT_GE(plot.size(), 4u);
  EXPECT_EQ(plot[0], "     * AXIAL LOAD-DISPLACEMENT CURVES *");
  EXPECT_EQ(plot[1], "         2");
  EXPECT_EQ(plot[2], "         1    1   19");
  // Point number, then eight significant figures in 15 columns, twice.
  EXPECT_EQ(plot[3].substr(0, 15), std::string(10, ' ') + "    1");
  EXPECT_EQ(plot[3].size(), 66u);
  EXPECT_GE(test::find_line(plot, "     * TORQUE-ROTATION CURVES *"), 0);

  const std::vector<std::string> e = echo();
  const int h = test::find_line(e, "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ");
  ASSERT_GE(h, 3);
  EXPECT_EQ(e[h - 1], "");
  test::expect_block(e, static_cast<size_t>(h) + 1,
                     {"", "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ", "",
                      "       NUM OF CURVES  2", "", "        CURVE  1          NUM OF POINTS 19", "",
                      "       DISPLACEMENT, IN       AXIAL LOAD, LBS"});
  EXPECT_GE(test::find_line(e, "     * TABLE I *   TORS. MOM. VS ANGLE ROT. "), 0);
  EXPECT_GE(test::find_line(e, "         ROT. ANGLE,Rad.     TORS.MOMEN,LBS-IN"), 0);
}

// The value fields of the generated p-y print list, Table G and Tables J1
// and J2 carry five significant figures (US units, lengths in feet): fixed
// point with 4 decimals from 0.1 to 10, one fewer per power of ten up to
// 10^4, 6 decimals from 0.01 to 0.1, the exponent form outside.
TEST_F(CurveTables, ValueFieldsCarryFiveSignificantFigures) {
  NLAYRD = 0;  // nothing generated
  IPAR44 = 1;
  NPYPRT = 1;
  PYCGRP(1) = 2;
  PYCPRT(1, 0) = 1800.0;  // 150 ft
  KOPT5 = 1;
  NPYUSR = 1;
  NPYUC(1) = 1;
  PYUX(1, 1) = 30.0;  // 2.5 ft
  NPYUP(1, 1) = 4;
  const double p[] = {0.0, 12345.0, 2500.0, -0.5}, y[] = {0.0, 0.005, 0.05, 1.25};
  for (int32_t k = 1; k <= 4; ++k) {
    PYUP(1, 1, k) = p[k - 1];
    PYUY(1, 1, k) = y[k - 1];
  }
  KRFDEP = 1;
  NRFLS = 1;
  RFLNP(1) = 2;
  RFLZ(1, 1) = 0.0;
  RFLPF(1, 1) = RFLYF(1, 1) = 1.0;
  RFLZ(1, 2) = 240.0;  // 20 ft
  RFLPF(1, 2) = 0.035;
  RFLYF(1, 2) = 0.25;
  KOPT22 = 1;
  NSMPT = 1;
  SMPROF(1) = 120.0;  // 10 ft
  SMPRP1(1) = 0.5;
  SMPRP2(1) = -0.02;
  int32_t st = 0;
  echo_curve_tables(st);
  ASSERT_EQ(st, 0) << INPERR;
  echo_depth_tables(st);
  ASSERT_EQ(st, 0) << INPERR;

  const std::vector<std::string> e = echo();
  const auto b = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
  const int print = test::find_line(e, "     * DATA TO PRINT GENERATED P-Y CURVES *");
  ASSERT_GE(print, 0);
  test::expect_block(e, static_cast<size_t>(print) + 1,
                     {"", "      NUMBER OF CURVES TO PRINT :     1", "",
                      "       CURVE NUMBER     PILE GROUP         DEPTH (FT)   ",
                      b(5) + "       1" + b(8) + "       2" + b(10) + "        150.00" + " "});
  const int g = test::find_line(e, "     * TABLE G *   INPUT P-Y CURVES");
  ASSERT_GE(g, 0);
  test::expect_block(e, static_cast<size_t>(g) + 1,
                     {"", "       NUM OF SETS :  1", "", "", "       SET  1          NUM OF CURVES  1", "", "",
                      b(8) + "CURVE       1" + b(6) + "DISTANCE FROM ORIGIN (X-COORD.)" + b(3) + "    2.5000" +
                          " FT" + " ",
                      " ", b(12) + "POINT" + b(13) + "P LBS" + b(17) + "Y IN",
                      b(10) + "    1" + b(11) + "      0.0000" + b(9) + "      0.0000" + " ",
                      b(10) + "    2" + b(11) + "  1.2345E+04" + b(9) + "  5.0000E-03" + " ",
                      b(10) + "    3" + b(11) + "      2500.0" + b(9) + "    0.050000" + " ",
                      b(10) + "    4" + b(11) + "     -0.5000" + b(9) + "      1.2500" + " "});
  const int j1 = test::find_line(e, "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ");
  ASSERT_GE(j1, 0);
  test::expect_block(e, static_cast<size_t>(j1) + 1,
                     {"", "       NUM OF SETS :  1", "", "          SET  1          NUM OF POINTS  2", "",
                      b(12) + "     DEPTH,FT" + b(10) + "P-FACTOR   " + b(10) + "Y-FACTOR   ",
                      b(11) + "      0.0000" + b(9) + "      1.0000" + b(9) + "      1.0000" + " ",
                      b(11) + "      20.000" + b(9) + "    0.035000" + b(9) + "      0.2500" + " "});
  const int j2 = test::find_line(e, "     * TABLE J2 *  SOIL MOVEMENT DATA       ");
  ASSERT_GE(j2, 0);
  test::expect_block(e, static_cast<size_t>(j2) + 1,
                     {b(12) + "POINT" + b(9) + "DEPTH" + b(13) + "MOVE Y-DIR" + b(13) + "MOVE Z-DIR",
                      b(12) + b(5) + b(9) + b(2) + "FT" + b(18) + "IN" + b(18) + "IN",
                      b(10) + "    1" + b(11) + "      10.000" + b(9) + "      0.5000" + b(9) + "   -0.020000" +
                          " "});
}

// A point of a user curve's first stretch from rest whose value is below
// 1E-5 of the next point's outward (a gap or slack typed as 1E-4 to avoid
// a zero) is taken as 0, in the table the analysis reads and in the echo;
// an axial or torque curve on either side of rest, a p-y curve from its
// first point. A point at 1E-5 of the next one or more, and every point
// past the first with real load, keep their values.
TEST_F(CurveTables, NegligibleFirstStretchIsSlack) {
  enum class Kind { kAxial, kTorque, kPy };
  struct Case {
    const char* name;
    Kind kind;
    std::vector<double> x, typed, want;  // movements ascending; values as typed and as taken
  };
  const std::vector<double> ax = {-1.0, -0.3, -0.05, 0.0, 0.05, 0.3, 1.0};
  const std::vector<double> tq = {-0.02, -0.005, 0.0, 0.005, 0.02};
  const double k = 1000.0;
  const double threshold = 1.0e-5 * (180.0 * k);  // exactly the threshold share of the next point
  const Case cases[] = {
      {"axial: tiny in bearing", Kind::kAxial, ax,
       {-200 * k, -150 * k, 0.0, 0.0, 1.0e-4, 180 * k, 250 * k},
       {-200 * k, -150 * k, 0.0, 0.0, 0.0, 180 * k, 250 * k}},
      {"axial: tiny in pull-out", Kind::kAxial, ax,
       {-200 * k, -150 * k, -1.0e-4, 0.0, 0.0, 180 * k, 250 * k},
       {-200 * k, -150 * k, 0.0, 0.0, 0.0, 180 * k, 250 * k}},
      {"axial: tiny on both sides", Kind::kAxial, ax,
       {-200 * k, -150 * k, -1.0e-4, 0.0, 1.0e-4, 180 * k, 250 * k},
       {-200 * k, -150 * k, 0.0, 0.0, 0.0, 180 * k, 250 * k}},
      {"axial: tiny on both sides, no point at rest", Kind::kAxial, {-0.3, -0.05, 0.05, 0.3},
       {-150 * k, -1.0e-4, 1.0e-4, 180 * k}, {-150 * k, 0.0, 0.0, 180 * k}},
      {"axial: bearing only", Kind::kAxial, {0.0, 0.05, 0.3}, {0.0, 1.0e-4, 180 * k}, {0.0, 0.0, 180 * k}},
      {"axial: just below the threshold", Kind::kAxial, ax,
       {-200 * k, -150 * k, 0.0, 0.0, std::nextafter(threshold, 0.0), 180 * k, 250 * k},
       {-200 * k, -150 * k, 0.0, 0.0, 0.0, 180 * k, 250 * k}},
      {"axial: at the threshold", Kind::kAxial, ax,
       {-200 * k, -150 * k, 0.0, 0.0, threshold, 180 * k, 250 * k},
       {-200 * k, -150 * k, 0.0, 0.0, threshold, 180 * k, 250 * k}},
      {"axial: real load from rest", Kind::kAxial, ax,
       {-200 * k, -150 * k, -50 * k, 0.0, 60 * k, 180 * k, 250 * k},
       {-200 * k, -150 * k, -50 * k, 0.0, 60 * k, 180 * k, 250 * k}},
      {"torque: tiny on both sides", Kind::kTorque, tq, {-3.0e5, -1.0e-3, 0.0, 1.0e-3, 3.0e5},
       {-3.0e5, 0.0, 0.0, 0.0, 3.0e5}},
      {"torque: tiny on one side", Kind::kTorque, tq, {-3.0e5, -1.0e5, 0.0, 1.0e-3, 3.0e5},
       {-3.0e5, -1.0e5, 0.0, 0.0, 3.0e5}},
      {"torque: real torque from rest", Kind::kTorque, tq, {-3.0e5, -1.0e5, 0.0, 1.0e5, 3.0e5},
       {-3.0e5, -1.0e5, 0.0, 1.0e5, 3.0e5}},
      {"p-y: tiny over the gap", Kind::kPy, {0.0, 0.1, 0.12, 0.3}, {0.0, 1.0e-4, 60.0, 160.0},
       {0.0, 0.0, 60.0, 160.0}},
      {"p-y: real resistance from rest", Kind::kPy, {0.0, 0.1, 0.12, 0.3}, {0.0, 6.0, 60.0, 160.0},
       {0.0, 6.0, 60.0, 160.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    NLAYRD = 0;  // nothing generated
    const int32_t n = static_cast<int32_t>(c.x.size());
    std::string heading;
    if (c.kind == Kind::kAxial) {
      KALDUS = 1;
      NAXUSR = 1;
      NAXUP(1) = n;
      for (int32_t j = 1; j <= n; ++j) AXCRV(1, j) = c.typed[j - 1], AXCRVD(1, j) = c.x[j - 1];
      heading = "       DISPLACEMENT, IN       AXIAL LOAD, LBS";
    } else if (c.kind == Kind::kTorque) {
      KOPT7 = 1;
      NTQUSR = 1;
      NTQUP(1) = n;
      for (int32_t j = 1; j <= n; ++j) TQCRV(1, j) = c.typed[j - 1], TQCRVR(1, j) = c.x[j - 1];
      heading = "         ROT. ANGLE,Rad.     TORS.MOMEN,LBS-IN";
    } else {
      KOPT5 = 1;
      NPYUSR = 1;
      NPYUC(1) = 1;
      PYUX(1, 1) = 0.0;
      NPYUP(1, 1) = n;
      for (int32_t j = 1; j <= n; ++j) PYUP(1, 1, j) = c.typed[j - 1], PYUY(1, 1, j) = c.x[j - 1];
      heading = std::string(12, ' ') + "POINT" + std::string(13, ' ') + "P LBS" + std::string(17, ' ') + "Y IN";
    }
    int32_t st = 0;
    echo_curve_tables(st);
    ASSERT_EQ(st, 0) << INPERR;
    const std::vector<std::string> e = echo();
    const int h = test::find_line(e, heading);
    ASSERT_GE(h, 0);
    for (int32_t j = 1; j <= n; ++j) {
      const double want = c.want[j - 1];
      const double got = c.kind == Kind::kAxial    ? AXCTB(1, j, kCurveLoad)
                         : c.kind == Kind::kTorque ? TQCTB(1, j, kCurveLoad)
                                                   : PYGP(1, 1, j);
      EXPECT_EQ(got, want) << "point " << j;
      // The echo row: (point,) value and movement, or movement and value,
      // to the five figures printed.
      ASSERT_LT(static_cast<size_t>(h + j), e.size());
      std::istringstream row(e[h + j]);
      double a = 0.0, b = 0.0, point = 0.0;
      if (c.kind == Kind::kPy) row >> point;
      row >> a >> b;
      ASSERT_FALSE(row.fail()) << e[h + j];
      const double shown = c.kind == Kind::kPy ? a : b;
      EXPECT_NEAR(shown, want, 1.0e-4 * std::fabs(want)) << e[h + j];
    }
  }
}

TEST_F(CurveTables, GenerationStopsOrIsSkipped) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int32_t status;
    bool axial_echoed, torque_table, torque_echoed;
    int32_t selector2;            // KAXCRV of group 2 afterwards
    std::vector<std::string> axgen;  // the generated axial curve file
  };
  const std::vector<std::string> first = {"", " 1 1 1"};
  const std::vector<std::string> both = {"", " 1 1 1", "", " 2 3 2"};
  const Case cases[] = {
      // ECHOTZ fails in pass 2 of curve 1: the file is closed, the echo ends.
      {"axial status", [this] { seam_->echotz_fail = 2, seam_->echotz_status = 23; }, 23, false, false, false, -2,
       first},
      {"torque status", [this] { seam_->echotq_fail = 1, seam_->echotq_status = 31; }, 31, true, true, false, -2,
       both},
      // Without soil layers nothing is generated and the selectors stay.
      {"no soil layers", [] { NLAYRD = 0; }, 0, false, true, false, 0, {}},
      // The selector takes the group's generated-curve number as it stands,
      // whether or not the list has that many curves; nothing is refused.
      {"curve beyond the list", [] { KGENLS(2) = 3; }, 0, true, true, true, -3, both},
      // No generated-curve list and no curve number: the echo shows no curve.
      {"no list", [] { NAXCRV = 0, KGENLS(2) = 0; }, 0, true, true, true, 0, {}},
      // A property on a generated curve without EA: refused before Table H.
      {"no EA", [] { SETAB(1, 1, kBot) = 0.0; }, 37, false, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.setup();
    int32_t st = 0;
    echo_curve_tables(st);
    EXPECT_EQ(st, c.status) << INPERR;
    if (st == 37) {
      EXPECT_EQ(INPERR, "PILE GROUP 1, PILE PROPERTY 1 (GENERATED AXIAL CURVE): AXIAL RIGIDITY EA OF SECTION 1 IS NOT POSITIVE");
    }
    EXPECT_FALSE(fio::unit_open(kUnitAxialGen));
    EXPECT_EQ(KAXCRV(2), c.selector2);
    EXPECT_EQ(headers(lines("axgen.txt")), c.axgen);
    const std::vector<std::string> e = echo();
    const int ax = test::find_line(e, "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ");
    EXPECT_EQ(ax >= 0, c.axial_echoed);
    if (ax >= 0) {
      const std::string count = NAXCRV == 0 ? "  0" : "  2";
      test::expect_block(e, static_cast<size_t>(ax) + 1, {"", "       NUM OF CURVES" + count});
    }
    EXPECT_EQ(test::find_line(e, "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ") >= 0, c.torque_table);
    EXPECT_EQ(test::find_line(e, "     TORQUE-ROTATION CURVES GENERATED INTERNALLY ") >= 0, c.torque_echoed);
  }
}

// A property on a generated axial curve (of a list entry, or of a group
// that asks for one) is checked before Table H.
TEST_F(CurveTables, PropertyOnAGeneratedCurve) {
  const std::string p1 = "PILE GROUP 1, PILE PROPERTY 1 (GENERATED AXIAL CURVE): ";
  const std::string p2 = "PILE GROUP 3, PILE PROPERTY 2 (GENERATED AXIAL CURVE): ";
  const CheckCase cases[] = {
      {"no head diameter", [] { SDTAB(1, 1, kTop) = 0.0; }, p1 + "DIAMETER AT HEAD OR TIP IS NOT POSITIVE"},
      {"no tip diameter", [] { SDTAB(2, 1, kBot) = -1.0; }, p2 + "DIAMETER AT HEAD OR TIP IS NOT POSITIVE"},
      {"no area", [] { SATAB(2, 1, kTop) = 0.0; }, p2 + "AXIAL RIGIDITY EA OF SECTION 1 IS NOT POSITIVE"},
      {"pile type", [] { KPTYPE(1) = 3; }, p1 + "PILE TYPE 3 IS NEITHER 1 (DRIVEN) NOR 2 (DRILLED)"},
      // Group 2 asks for a generated curve on its own property.
      {"asking group", [] { KPROP(2) = 3, test::set_property(3, test::Prop{}), KPTYPE(3) = 0; },
       "PILE GROUP 2, PILE PROPERTY 3 (GENERATED AXIAL CURVE): PILE TYPE 0 IS NEITHER 1 (DRIVEN) NOR 2 (DRILLED)"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.setup();
    int32_t st = 0;
    echo_curve_tables(st);
    EXPECT_EQ(st, 37);
    EXPECT_EQ(INPERR, c.error);
    EXPECT_EQ(test::find_line(echo(), "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY "), -1);
  }
}

// After the echo every pile group must have a readable axial curve.
TEST_F(CurveTables, EveryGroupHasAnAxialCurve) {
  const CheckCase cases[] = {
      {"accepted", [] {}, ""},
      {"generated curve without soil layers", [] { KAXCRV(2) = 0; },
       "PILE GROUP 2: NO AXIAL LOAD-SETTLEMENT CURVE (A GENERATED CURVE NEEDS SOIL LAYERS)"},
      {"generated curve beyond the list", [] { KAXCRV(2) = -3; }, "PILE GROUP 2: GENERATED AXIAL CURVE 3 IS NOT DEFINED"},
      {"user curve not given", [] { KAXCRV(3) = 2; }, "PILE GROUP 3: USER AXIAL CURVE 2 IS NOT DEFINED"},
      {"one point", [] { NAXPT(1) = 1; }, "PILE GROUP 1: USER AXIAL CURVE 1 HAS FEWER THAN TWO POINTS"},
      {"flat displacement", [] { AXCTB(1, 3, kCurveDisp) = AXCTB(1, 2, kCurveDisp); },
       "PILE GROUP 1: USER AXIAL CURVE 1: DISPLACEMENT OF POINT 3 DOES NOT INCREASE"},
      // A generated curve is made monotone where it is built; the check
      // of typed curves does not judge it as a typing error.
      {"generated point out of order", [] { LSDISP(1, 12) = LSDISP(1, 11); }, ""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Group 1 on user curve 1 (three points), groups 2 and 3 on generated curve 1.
    NAXUSR = 1;
    NAXPT(1) = 3;
    for (int32_t j = 1; j <= 3; ++j) AXCTB(1, j, kCurveDisp) = j - 2.0;
    NAXCRV = 1;
    NPLSC(1) = 19;
    for (int32_t j = 1; j <= 19; ++j) LSDISP(1, j) = j - 10.0;
    KAXCRV(1) = 1;
    KAXCRV(2) = KAXCRV(3) = -1;
    c.setup();
    expect_check(check_axial_curves, c.error);
  }
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// A property on a generated torque curve is checked before Table I: group 2
// (on a user axial curve, so only its torque curve is generated) asks for
// one on property 3. GJ is checked by the generation itself, at both ends
// of every section of the list's properties.
TEST_F(CurveTables, PropertyOnAGeneratedTorqueCurve) {
  const std::string p3 = "PILE GROUP 2, PILE PROPERTY 3 (GENERATED TORQUE-ROTATION CURVE): ";
  const CheckCase cases[] = {
      {"accepted without EA", [] { SETAB(3, 1, kTop) = 0.0; }, ""},
      {"pile type", [] { KPTYPE(3) = 0; }, p3 + "PILE TYPE 0 IS NEITHER 1 (DRIVEN) NOR 2 (DRILLED)"},
      {"no head diameter", [] { SDTAB(3, 1, kTop) = 0.0; }, p3 + "DIAMETER AT HEAD OR TIP IS NOT POSITIVE"},
      {"no increment", [] { NINCP(3) = 0; }, p3 + "NO SECTION, INCREMENT OR LENGTH"},
      {"GJ of the list's property", [] { SGJTAB(2, 1, kBot) = 0.0; },
       "PILE PROPERTY 2, SECTION 1: TORSIONAL RIGIDITY GJ AT ITS BOTTOM IS NOT POSITIVE (GENERATED TORQUE-ROTATION "
       "CURVE 1)"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    KAXCRV(2) = 1;
    KPROP(2) = 3;
    test::set_property(3, test::Prop{});
    c.setup();
    int32_t st = 0;
    echo_curve_tables(st);
    EXPECT_EQ(st, c.error.empty() ? 0 : 37);
    EXPECT_EQ(INPERR, c.error);
    EXPECT_EQ(test::find_line(echo(), "     TORQUE-ROTATION CURVES GENERATED INTERNALLY ") >= 0, c.error.empty());
  }
}

// After the echo every pile group of a three-dimensional run must have a
// readable torque-rotation curve; a two-dimensional run has none.
TEST_F(CurveTables, EveryGroupHasATorqueCurve) {
  const CheckCase cases[] = {
      {"accepted", [] {}, ""},
      {"generated curve without soil layers", [] { KTRCRV(2) = 0; },
       "PILE GROUP 2: NO TORQUE-ROTATION CURVE (A GENERATED CURVE NEEDS SOIL LAYERS)"},
      {"two dimensions", [] { KTRCRV(2) = 0, NDIMEN = 2; }, ""},
      {"generated curve beyond the list", [] { KTRCRV(2) = -3; },
       "PILE GROUP 2: GENERATED TORQUE CURVE 3 IS NOT DEFINED"},
      {"user curve not given", [] { KTRCRV(3) = 2; }, "PILE GROUP 3: USER TORQUE CURVE 2 IS NOT DEFINED"},
      {"one point", [] { NTQPTC(1) = 1; }, "PILE GROUP 1: USER TORQUE CURVE 1 HAS FEWER THAN TWO POINTS"},
      {"flat rotation", [] { TQCTB(1, 3, kCurveDisp) = TQCTB(1, 2, kCurveDisp); },
       "PILE GROUP 1: USER TORQUE CURVE 1: ROTATION OF POINT 3 DOES NOT INCREASE"},
      {"generated point out of order", [] { TRROT(1, 12) = TRROT(1, 11); }, ""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Group 1 on user curve 1 (three points), groups 2 and 3 on generated curve 1.
    NDIMEN = 3;
    NTQUSR = 1;
    NTQPTC(1) = 3;
    for (int32_t j = 1; j <= 3; ++j) TQCTB(1, j, kCurveDisp) = 0.01 * (j - 2.0);
    NTQCRV = 1;
    NPTRC(1) = 19;
    for (int32_t j = 1; j <= 19; ++j) TRROT(1, j) = 0.001 * (j - 10.0);
    KTRCRV(1) = 1;
    KTRCRV(2) = KTRCRV(3) = -1;
    c.setup();
    expect_check(check_torque_curves, c.error);
  }
  NDIMEN = 3;
}

// When plot data are asked for, every pile's property must allow the plot
// curves (the twist divides by the radius at a segment's middle).
TEST_F(CurveTables, EveryPlottedPileHasADiameter) {
  const std::string p1 = "PILE GROUP 1, PILE PROPERTY 1 (PLOT CURVES): ";
  struct Case {
    const char* name;
    int32_t kplot;
    std::function<void()> setup;
    std::string error;
  };
  const Case cases[] = {
      {"accepted", 1, [] {}, ""},
      {"no plot asked", 0, [] { SDTAB(1, 1, kTop) = 0.0; }, ""},
      {"no head diameter", 1, [] { SDTAB(1, 1, kTop) = 0.0; }, p1 + "DIAMETER AT HEAD OR TIP IS NOT POSITIVE"},
      {"pile type", 1, [] { KPTYPE(2) = 5; },
       "PILE GROUP 3, PILE PROPERTY 2 (PLOT CURVES): PILE TYPE 5 IS NEITHER 1 (DRIVEN) NOR 2 (DRILLED)"},
      // The last section's top diameter stands in for sections without one.
      {"last section without a top diameter", 1,
       [] {
         NSEGP(1) = 2;
         SXBOT(1, 1) = 300.0;
         SXTOP(1, 2) = 300.0;
         SXBOT(1, 2) = 600.0;
         SDTAB(1, 2, kBot) = 12.0;
       },
       p1 + "DIAMETER AT THE TOP OF SECTION 2 IS NOT POSITIVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KPLOT = c.kplot;
    c.setup();
    expect_check(check_plot_piles, c.error);
    TearDown();
    SetUp();
  }
  KPLOT = 0;
}

}  // namespace
}  // namespace torva
