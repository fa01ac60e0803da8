// Generated p-y curves report: the reason reported for every request that
// cannot be generated, the cap-level rule, the headings and the numeric copy
// on the plot output file. Depths in feet in the cases, inches inside.
#include <functional>
#include <string>
#include <vector>

#include "py_fixture.h"

namespace torva {
namespace {

using Lines = std::vector<std::string>;

class PyReport : public test::PyFixture {
 protected:
  void TearDown() override {
    NPYPRT = 0;
    KOPT5 = 0;
    PyFixture::TearDown();
  }
  static void request(int32_t i, int32_t g, double depth_ft, int32_t ny = 0) {
    NPYPRT = i;
    PYCGRP(i) = g;
    PYCPRT(i, 0) = depth_ft * 12.0;
    PYCNY(i) = ny;
  }
  struct Out {
    Lines echo, plot;
    int32_t status;
  };
  static Out run() {
    test::CapturedUnit e(kUnitEcho), p(kUnitPlot);
    int32_t st = 0;
    IPAR44 = 1;
    KPLTMD = 0;
    PYPRNT(st);
    return {e.lines(), p.lines(), st};
  }
};

const test::SoilPoint kReportClay{100, 500, 0, 0, 0, 0.02};

struct Skip {
  const char* what;
  std::function<void()> setup;  // profile, pile and options
  double depth_ft;
  Lines tail;  // last lines of the echo
};

TEST_F(PyReport, SkipReasons) {
  auto clay = [](double top, double bottom) { test::set_profile({{1, top, bottom, kReportClay, kReportClay}}); };
  const std::vector<Skip> cases = {
      {"exactly at the ground line", [&] { clay(0, 40); pile(1, 0, 60, 480, 12, 24); }, 5.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        5.00 FT,",
        "         IS AT THE GROUND LINE OF REQUIRED PILE, WHERE NO CURVE EXISTS,       5.00 FT"}},
      {"between the head and the ground line", [&] { clay(0, 40); pile(1, 0, 60, 480, 12, 24); }, 2.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        2.00 FT,",
        "         IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE,       5.00 FT"}},
      // A head at the ground: the depth is the ground line's, not above the pile.
      {"at a head on the ground line", [&] { clay(0, 40); pile(1, 0, 0, 480, 12, 24); }, 0.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        0.00 FT,",
        "         IS AT THE GROUND LINE OF REQUIRED PILE, WHERE NO CURVE EXISTS,       0.00 FT"}},
      {"below the tip and above the ground", [&] { clay(0, 40); pile(1, 0, 540, 480, 12, 24); },
       42.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,       42.00 FT,",
        "         IS BELOW TIP OF REQUIRED PILE,      40.00 FT"}},
      {"above the pile head", [&] { clay(0, 50); pile(1, 60, 0, 480, 12, 24); }, 2.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        2.00 FT,",
        "         IS ABOVE TOP OF REQUIRED PILE,       5.00 FT"}},
      {"above the embedded cap",
       [&] {
         clay(0, 50);
         pile(1, 60, 0, 480, 12, 24);
         KCAPOP = 1;
         CAPTK = 24;
       },
       2.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        2.00 FT,",
        "         IS ABOVE TOP OF PILE CAP,       3.00 FT"}},
      {"above the soil top", [&] { clay(10, 50); pile(1, 0, 0, 480, 12, 24); }, 8.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        8.00 FT,",
        "         IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP,      10.00 FT"}},
      {"at the soil bottom", [&] { clay(0, 40); pile(1, 0, 0, 480, 12, 24); }, 40.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,          40.00 FT,",
        "         IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM,      40.00 FT"}},
      {"a pile on user curves",
       [&] {
         clay(0, 40);
         pile(1, 0, 0, 480, 12, 24);
         KOPT5 = 1;
         KPYSET(1) = 2;
       },
       10.0,
       {"         CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE",
        "         IS SET FOR THIS PILE (  2)"}},
      {"a layer of user curves",
       [&] {
         test::set_profile({{1, 0, 20, kReportClay, kReportClay}, {5, 20, 40, kReportClay, kReportClay}});
         user_set_for_layers(1);
         pile(1, 0, 0, 480, 12, 24);
       },
       30.0,
       {"         CURVE NOT GENERATED SINCE REQUIRED DEPTH,          30.00 FT,",
        "         IS WITHIN LAYER   2, WHICH IS SET AS USER DEFINED P-Y CURVES"}},
  };
  for (const Skip& c : cases) {
    SCOPED_TRACE(c.what);
    defaults();
    KOPT5 = 0;
    KPYSET(1) = 0;
    c.setup();
    request(1, 1, c.depth_ft);
    const Out o = run();
    ASSERT_GE(o.echo.size(), 8u);
    const Lines want = {"", "", "         CURVE NUMBER              =    1", "",
                        "         PILE GROUP NUMBER         =    1", ""};
    EXPECT_EQ(Lines(o.echo.end() - 8, o.echo.end() - 2), want);
    EXPECT_EQ(Lines(o.echo.end() - 2, o.echo.end()), c.tail);
    EXPECT_EQ(o.plot, (Lines{"     * GENERATED P-Y CURVES *", "         1", "    1    1    0"}));
  }
}

// Requests within an embedded cap: with option 1 only the first is
// generated, under the cap-level heading; with option 2 every one.
TEST_F(PyReport, CapLevel) {
  for (int32_t opt : {1, 2}) {
    SCOPED_TRACE(opt);
    defaults();
    test::set_profile({{1, 0, 50, kReportClay, kReportClay}});
    pile(1, 60, -36, 480, 12, 24);  // cap embedded: the ground 3 ft above the head
    KCAPOP = opt;
    CAPTK = 24;
    CAPWID = 48;
    request(1, 1, 4.0, 2);
    request(2, 1, 4.5, 2);
    PYCPRT(1, 1) = PYCPRT(2, 1) = 0.1;
    PYCPRT(1, 2) = PYCPRT(2, 2) = 1.0;
    const Out o = run();
    const Lines first = {"", "", "         CURVE NUMBER              =    1", "",
                         "         AT PILE CAP LEVEL, DEPTH  =      4.00 FT", "",
                         "         NUMBER OF POINTS ON CURVE =    2", "",
                         "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"};
    ASSERT_GE(o.echo.size(), 5u + first.size());
    EXPECT_EQ(Lines(o.echo.begin() + 5, o.echo.begin() + 5 + static_cast<long>(first.size())), first);
    if (opt == 1) {
      const Lines second = {"", "", "         CURVE NUMBER              =    2", "",
                            "         AT PILE CAP LEVEL, DEPTH  =      4.50 FT", "",
                            "         CURVE NOT GENERATED SINCE ONLY ONE CURVE",
                            "         AT PILE CAP LEVEL CAN BE PRINTED"};
      EXPECT_EQ(Lines(o.echo.end() - 8, o.echo.end()), second);
      EXPECT_EQ(o.plot.back(), "    2    1    0");
    } else {
      EXPECT_EQ(std::count(o.echo.begin(), o.echo.end(),
                           "         AT PILE CAP LEVEL, DEPTH  =      4.50 FT"),
                1);
      EXPECT_NE(std::find(o.plot.begin(), o.plot.end(), "    2    1    2"), o.plot.end());
    }
  }
}

TEST_F(PyReport, NoRequests) {
  test::set_profile({{1, 0, 40, kReportClay, kReportClay}});
  pile(1, 0, 0, 480, 12, 24);
  NPYPRT = 0;
  const Out o = run();
  EXPECT_EQ(o.echo, (Lines{"", "", "     * GENERATED P-Y CURVES *", "", "     NUMBER OF CURVES  :    0"}));
  EXPECT_EQ(o.plot, (Lines{"     * GENERATED P-Y CURVES *", "         0"}));
  EXPECT_EQ(KPRTPY, 1);
}

// Which criterion a generated curve comes from: a code outside 1..14 has no
// criterion line but soft clay points; a depth exactly at a layer bottom
// takes the curve of the layer below and names that layer's criterion (the
// one whose block follows), not the criterion of the layer it closes.
TEST_F(PyReport, CriterionOfTheDepth) {
  test::set_profile({{1, 0, 10, kReportClay, kReportClay}, {14, 10, 20, kReportClay, kReportClay}, {0, 20, 40, kReportClay, kReportClay}});
  pile(1, 0, 0, 480, 12, 24);
  request(1, 1, 10.0, 1);
  request(2, 1, 30.0, 1);
  PYCPRT(1, 1) = PYCPRT(2, 1) = 1.2;
  const Out o = run();
  ASSERT_EQ(o.status, 0);
  auto after = [&](const std::string& line) {
    auto it = std::find(o.echo.begin(), o.echo.end(), line);
    return it == o.echo.end() ? Lines{} : Lines(it + 1, std::min(it + 5, o.echo.end()));
  };
  // Curve 1: the line and the block of modified soft clay (a J column).
  const Lines c1 = after("         NUMBER OF POINTS ON CURVE =    1");
  ASSERT_EQ(c1.size(), 4u);
  EXPECT_EQ(c1[1], "         P-Y CURVE COMPUTED USING MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA");
  EXPECT_EQ(c1[3].substr(c1[3].size() - 1), "J");
  // Curve 2: no criterion line; the soft clay block follows the heading.
  const auto c2 = std::find(o.echo.begin(), o.echo.end(), "         DEPTH BELOW ORIGIN        =     30.00 FT");
  ASSERT_NE(c2, o.echo.end());
  EXPECT_EQ(*(c2 + 4), "         DEPTH BELOW GS      DIAM         C         GAMMA         E50");
  EXPECT_EQ(o.plot[2], "    1    1    1");
}

}  // namespace
}  // namespace torva
