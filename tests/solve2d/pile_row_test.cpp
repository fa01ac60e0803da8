// Node layout and axial response of a pile row in the plane: the layout's
// marks and its own status for a pile below the deepest layer, and the
// axial curve with the plane's warning texts, counts and records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../curves/axial/axial_setup.h"
#include "input/curve_tables.h"
#include "input/soil.h"
#include "input/node_layout.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "solve2d/pile2d.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using test::CapturedUnit;

class PileRow : public test::AxialSuite {
 protected:
  void TearDown() override {
    NLAYER = 0;
    KOPT5 = 0;
    KPRWRN = 0;
    KCRVMX = 0;
    KAXVAR = 0;
  }
  // One layer from 0 to bottom; pile 1 of length 40 in 4 increments, head at `head`.
  static void one_pile(double head, double bottom) {
    NLAYER = 1;
    ZLAYER(1) = 0.0;
    ZLBOT(1) = bottom;
    test::set_property(1, test::Prop{1, 40.0, 4});
    test::set_pile(1, 1, head);
    CORX(1) = head;
    KOPT5 = 0;
    KPYSET(1) = 0;
  }
};

// Status 13 only for a node below the deepest layer (with the round-off
// margin of 1.0E-8 at the tip); otherwise the status word is left as it
// was. Marks worked by hand: nodes 0, 10, .. 40 (head 0) or 25 .. 65.
TEST_F(PileRow, NodeLayoutMarksAndStatus) {
  struct Case {
    const char* what;
    double head, bottom;
    int32_t status;  // from a word preset to 5
    int32_t first, last;
  };
  const Case cases[] = {
      {"tip on the bottom", 0, 40, 5, 1, 5},
      {"tip 0.5E-8 below the bottom", 0, 40 - 0.5e-8, 5, 1, 5},
      {"tip 2E-8 below the bottom", 0, 40 - 2e-8, 13, 0, 0},
      // Virtual nodes above the head at 15 (0) and 5 (-1).
      {"head 2.5 increments below the top", 25, 100, 5, -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedUnit res(kUnitResults), run(kUnitRuntime);
    one_pile(c.head, c.bottom);
    int32_t st = 0;
    NODSET(st);
    ASSERT_EQ(st, 0);
    st = 5;
    NODE2D(1, st);
    EXPECT_EQ(st, c.status);
    if (c.status == 13) {
      EXPECT_EQ(res.lines().at(3), "     **** FATAL ERROR ****");
      EXPECT_EQ(run.lines(), res.lines());
      continue;
    }
    EXPECT_TRUE(res.lines().empty());
    EXPECT_EQ(KLAYPL(1, 1), c.first);
    EXPECT_EQ(KLAYP2(1, 1), c.last);
    EXPECT_DOUBLE_EQ(XNODE(1, 5), c.head + 40.0);
  }
}

// Axial force from user curve 1: (-1, -100), (0, 0), (2, 300), at and
// beyond its ends, with the plane's event texts; each count raised once
// per record written, and nothing while warnings are not asked for.
TEST_F(PileRow, AxialCurveLimits) {
  int32_t st = 0;
  NAXPT(1) = 3;
  const double x[] = {-1, 0, 2}, L[] = {-100, 0, 300};
  for (int32_t j = 1; j <= 3; ++j) AXCTB(1, j, kCurveDisp) = x[j - 1], AXCTB(1, j, kCurveLoad) = L[j - 1];
  test::set_property(1, test::Prop{});
  test::set_pile(3, 1);
  KAXCRV(3) = 1;
  KAXVAR = 1;  // a user curve: no solution along the pile even so
  const std::string b20(20, ' ');
  struct Case {
    double u;
    int32_t kcrvmx, kprwrn;
    double F;
    int32_t bear, pull;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {0.0, 0, 1, 0.0, 0, 0, {}},
      {-1.0, 0, 1, -100.0, 0, 0, {}},  // the first point
      {2.0, 0, 1, 300.0, 0, 0, {}},    // the last point
      {1.0, 0, 1, 150.0, 0, 0, {}},
      {3.0, 0, 1, 0.0, 1, 0,
       {"", "     ** WARNING **  APPARENT FAILURE IN BEARING       PILE GROUP    3",
        b20 + "AX. DISP.=  0.3000E+01 >   0.2000E+01     AX. FORCE=  0.0000E+00"}},
      {3.0, 1, 1, 300.0, 1, 0,
       {"", "     ** WARNING **  MAXIMUM LOAD REACHED IN BEARING    PILE GROUP    3",
        b20 + "AX. DISP.=  0.3000E+01 >   0.2000E+01     AX. FORCE=  0.3000E+03"}},
      {-2.0, 0, 1, 0.0, 0, 1,
       {"", "     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    3",
        b20 + "AX. DISP.= -0.2000E+01 >  -0.1000E+01     AX. FORCE=  0.0000E+00"}},
      {-2.0, 1, 1, -100.0, 0, 1,
       {"", "     ** WARNING **  MAXIMUM LOAD REACHED IN PULLOUT    PILE GROUP    3",
        b20 + "AX. DISP.= -0.2000E+01 >  -0.1000E+01     AX. FORCE= -0.1000E+03"}},
      {3.0, 0, 0, 0.0, 0, 0, {}},
      {-2.0, 1, 0, -100.0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.u) + " KCRVMX " + std::to_string(c.kcrvmx) + " KPRWRN " +
                 std::to_string(c.kprwrn));
    CapturedUnit scratch(kUnitWarnScratch);
    KCRVMX = c.kcrvmx;
    KPRWRN = c.kprwrn;
    NFBEAR = 0;
    NFPULL = 0;
    PileWork& k = WRKSPC();
    k.AXMOV.fill(9.0);
    k.AXFOR.fill(9.0);
    const double UH[3] = {c.u, 0.0, 0.0};
    double F = -1.0;
    st = 0;
    PAXIA2(3, F, UH, k.AXMOV, k.AXFOR, st);
    EXPECT_EQ(F, c.F);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(NFBEAR.load(), c.bear);
    EXPECT_EQ(NFPULL.load(), c.pull);
    EXPECT_EQ(scratch.lines(), c.lines);
    EXPECT_EQ(scratch.lines().size(), 3u * static_cast<size_t>(c.bear + c.pull));
    EXPECT_EQ(k.AXMOV(4), 0.0);
    EXPECT_EQ(k.AXFOR(207), 0.0);
  }
}

}  // namespace
}  // namespace torva
