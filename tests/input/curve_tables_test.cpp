// Tables G to I of the echo: the generated pile-head curves of 2n+1 points
// from the two branches of ECHOTZ / ECHOTQ, the rewrite of the pile groups'
// curve selectors, the plot output and generated axial curve files, and the
// end of the echo on a status of the generators.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "curve_tables_fixture.h"
#include "curves/axial/generated_curves.h"
#include "input/curve_tables.h"
#include "input/echo_steps.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

class CurveTables : public test::EchoStep {
 protected:
  // Three 3-D pile groups: group 2 asks for generated curves (axial curve 2
  // of the list, torque curve 1); the axial list names groups 1 and 3, the
  // torque list group 3. One soil layer. The stand-in branches have 8 points
  // k*1000, k*0.01.
  void SetUp() override {
    EchoStep::SetUp();
    NDIMEN = 3;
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
    g_echotz_fail_countdown = g_echotq_fail_countdown = 0;
  }
  void TearDown() override {
    g_echotz_fail_countdown = g_echotq_fail_countdown = 0;
    EchoStep::TearDown();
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

  // 8 + 8 points: point k <= 8 is pass 1's point 9-k negated, point 9 the
  // origin, point 9+k pass 2's point k.
  struct Curve {
    const Array<int32_t, 1>& n;
    const Array<double, 2>& v;
    const Array<double, 2>& d;
    int32_t c;
  };
  for (const Curve& cv : {Curve{NPLSC, LSLOAD, LSDISP, 1}, Curve{NPLSC, LSLOAD, LSDISP, 2},
                          Curve{NPTRC, TRMOM, TRROT, 1}}) {
    ASSERT_EQ(cv.n(cv.c), 17);
    EXPECT_EQ(cv.v(cv.c, 1), -8000.0);
    EXPECT_DOUBLE_EQ(cv.d(cv.c, 1), -0.08);
    EXPECT_EQ(cv.v(cv.c, 8), -1000.0);
    EXPECT_DOUBLE_EQ(cv.d(cv.c, 8), -0.01);
    EXPECT_EQ(cv.v(cv.c, 9), 0.0);
    EXPECT_EQ(cv.d(cv.c, 9), 0.0);
    EXPECT_EQ(cv.v(cv.c, 10), 1000.0);
    EXPECT_EQ(cv.v(cv.c, 17), 8000.0);
    EXPECT_DOUBLE_EQ(cv.d(cv.c, 17), 0.08);
  }

  // The generated axial curve file: an empty record and (curve, group, property) per curve.
  EXPECT_FALSE(fio::unit_open(kUnitAxialGen));
  EXPECT_EQ(lines("axgen.txt"), (std::vector<std::string>{"", " 1 1 1", "", " 2 3 2"}));

  const std::vector<std::string> plot = lines("plot.txt", kUnitPlot);
  ASSERT_GE(plot.size(), 4u);
  EXPECT_EQ(plot[0], "     * AXIAL LOAD-DISPLACEMENT CURVES *");
  EXPECT_EQ(plot[1], "         2");
  EXPECT_EQ(plot[2], "         1    1   17");
  EXPECT_EQ(plot[3], std::string(10, ' ') + "    1" + std::string(11, ' ') + "    -8000.00000" +
                         std::string(9, ' ') + "  -0.0800000000" + " ");
  EXPECT_GE(test::find_line(plot, "     * TORQUE-ROTATION CURVES *"), 0);

  const std::vector<std::string> e = echo();
  const int h = test::find_line(e, "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ");
  ASSERT_GE(h, 3);
  EXPECT_EQ(e[h - 1], "");
  test::expect_block(e, static_cast<size_t>(h) + 1,
                     {"", "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ", "",
                      "       NUM OF CURVES  2", "", "        CURVE  1          NUM OF POINTS 17", "",
                      "       DISPLACEMENT, IN       AXIAL LOAD, LBS",
                      std::string(10, ' ') + "  -0.0800000" + std::string(9, ' ') + "    -8000.00" + " "});
  EXPECT_GE(test::find_line(e, "     * TABLE I *   TORS. MOM. VS ANGLE ROT. "), 0);
  EXPECT_GE(test::find_line(e, "         ROT. ANGLE,Rad.     TORS.MOMEN,LBS-IN"), 0);
}

TEST_F(CurveTables, GenerationStopsOrIsSkipped) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int32_t status;
    bool axial_echoed, torque_table;
    int32_t selector2;            // KAXCRV of group 2 afterwards
    std::vector<std::string> axgen;  // the generated axial curve file
  };
  const std::vector<std::string> first = {"", " 1 1 1"};
  const Case cases[] = {
      // ECHOTZ fails in pass 2 of curve 1: the file is closed, the echo ends.
      {"axial status", [] { g_echotz_fail_countdown = 2, g_echotz_fail_status = 23; }, 23, false, false, -2, first},
      {"torque status", [] { g_echotq_fail_countdown = 1, g_echotq_fail_status = 31; }, 31, true, true, -2,
       {"", " 1 1 1", "", " 2 3 2"}},
      // Without soil layers nothing is generated and the selectors stay.
      {"no soil layers", [] { NLAYRD = 0; }, 0, false, true, 0, {}},
      // A group whose generated curve is not on the list.
      {"curve not on the list", [] { KGENLS(2) = 3; }, kStatInputError, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.setup();
    int32_t st = 0;
    echo_curve_tables(st);
    EXPECT_EQ(st, c.status) << INPERR;
    EXPECT_FALSE(fio::unit_open(kUnitAxialGen));
    EXPECT_EQ(KAXCRV(2), c.selector2);
    EXPECT_EQ(lines("axgen.txt"), c.axgen);
    const std::vector<std::string> e = echo();
    EXPECT_EQ(test::find_line(e, "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ") >= 0, c.axial_echoed);
    EXPECT_EQ(test::find_line(e, "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ") >= 0, c.torque_table);
    EXPECT_EQ(test::find_line(e, "     TORQUE-ROTATION CURVES GENERATED INTERNALLY ") >= 0, false);
  }
}

}  // namespace
}  // namespace torva
