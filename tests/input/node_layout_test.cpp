// Node layout along a pile: coordinates, layer marks and the refusal of a
// pile that cannot be laid out. Depths in inches; layers given directly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_setup.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

struct Lay {
  double top, bottom;
};

class NodeLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
    SETUNITS(1, 0);
    KBATTR = 0;
    KOPT5 = 0;
    NPPROP = 1;
    NPILES = 1;
    KPROP(1) = 1;
  }
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
    NLAYER = 0;
    KBATTR = 0;
    KOPT5 = 0;
  }
  static void layers(const std::vector<Lay>& ls) {
    NLAYER = static_cast<int32_t>(ls.size());
    for (int32_t k = 1; k <= NLAYER; ++k) {
      ZLAYER(k) = ls[static_cast<size_t>(k - 1)].top;
      ZLBOT(k) = ls[static_cast<size_t>(k - 1)].bottom;
    }
    ZLAYER(NLAYER + 1) = -777.0;  // to see whether NODSET sets it
  }
  static void pile(double head, double length, int32_t n, double batter_deg = 0.0) {
    CORX(1) = XHEAD(1) = head;
    PLEN(1) = length;
    NINCP(1) = n;
    BATANG(1) = batter_deg * 3.141592653589793 / 180.0;
  }
};

// The marks and node depths of one layout, against values worked out by
// stepping the nodes down by hand.
TEST_F(NodeLayout, EdgeCases) {
  struct Case {
    const char* what;
    std::vector<Lay> lays;
    double head, length;
    int32_t n;
    double batter;
    int32_t kbattr, user;
    int32_t status;
    std::vector<int32_t> pl, p2;  // KLAYPL, KLAYP2 of layers 1..NLAYER
    double dv;                    // expected vertical increment
  };
  const Case cases[] = {
      // Nodes 0,10,20,30,40 in layers 0-25, 25-100: node 4 (30) is the first below 25.
      {"vertical pile, KBATTR=1", {{0, 25}, {25, 100}}, 0, 40, 4, 0, 1, 0, 0, {1, 4}, {3, 5}, 10.0},
      {"battered pile, KBATTR=0 keeps axial increments", {{0, 25}, {25, 100}}, 0, 40, 4, 30, 0, 0, 0,
       {1, 4}, {3, 5}, 10.0},
      // cos 60 deg = 0.5: depths 0,5,10,15,20 all in layer 1; layer 2 below the tip.
      {"battered pile, KBATTR=1 projects", {{0, 25}, {25, 100}}, 0, 40, 4, 60, 1, 0, 0, {1, 0}, {5, 0},
       0.5 * 10.0},
      {"tip exactly on the deepest bottom", {{0, 40}}, 0, 40, 4, 0, 0, 0, 0, {1}, {5}, 10.0},
      {"tip 0.5E-8 below the deepest bottom", {{0, 40 - 0.5e-8}}, 0, 40, 4, 0, 0, 0, 0, {1}, {5}, 10.0},
      {"tip 2E-8 below the deepest bottom", {{0, 40 - 2e-8}}, 0, 40, 4, 0, 0, 0, 3, {}, {}, 10.0},
      // Layers 0-12, 12-14, 14-100; nodes 0,10,20,30: node 3 (20) is past both
      // tops 12 and 14 but layer 3 gets the next node.
      {"thin layer: one layer per node", {{0, 12}, {12, 14}, {14, 100}}, 0, 30, 3, 0, 0, 0, 0, {1, 3, 4},
       {2, 3, 4}, 10.0},
      // Head at 45 in layer 3 (tops 0, 20, 40); dv 4: virtual nodes 41 (0, layer 3),
      // 37 (-1), 33, 29, 25, 21 (-5, layer 2), 17 (-6), ... 1 (-10, layer 1).
      {"head inside layer 3", {{0, 20}, {20, 40}, {40, 200}}, 45, 40, 10, 0, 0, 0, 0, {-10, -5, 0},
       {-6, -1, 11}, 4.0},
      // Head 44: virtual node 40 lies on the top of layer 3 (no mark, walk moves
      // to layer 2), 36 (-1) ... 24 (-4) mark layer 2, 20 on its top, 16 (-6) ... 4 (-9).
      // The downward marking left KLAYPL(3) at node 3 (one layer per node).
      {"virtual node on a layer top", {{0, 20}, {20, 40}, {40, 200}}, 44, 40, 10, 0, 0, 0, 0,
       {-9, -4, 3}, {-5, 2, 11}, 4.0},
      // Layers 0-10, 10-20, 20-30, 30-40; nodes 0..16 by 4: layers 3 and 4 lie below the tip.
      {"layers below the tip", {{0, 10}, {10, 20}, {20, 30}, {30, 40}}, 0, 16, 4, 0, 0, 0, 0,
       {1, 4, 0, 0}, {3, 5, 0, 0}, 4.0},
      {"user p-y curves: no marks", {{0, 10}, {10, 20}}, 0, 30, 3, 0, 0, 1, 0, {0, 0}, {0, 0}, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CapturedUnit res(kUnitResults), run(kUnitRuntime);
    layers(c.lays);
    pile(c.head, c.length, c.n, c.batter);
    KBATTR = c.kbattr;
    KOPT5 = c.user;
    KPYSET(1) = c.user;
    for (int32_t k = 1; k <= NLAYER; ++k) KLAYPL(1, k) = KLAYP2(1, k) = 99;
    int32_t st = 0;
    NODSET(st);
    ASSERT_EQ(st, 0);
    EXPECT_DOUBLE_EQ(HINCP(1), c.length / c.n);
    EXPECT_EQ(ZLAYER(NLAYER + 1), ZLBOT(NLAYER));
    st = -1;
    NODE(1, st);
    EXPECT_EQ(st, c.status);
    if (c.status != 0) {
      // Reported at the tip node; the message on both files, whole.
      const std::vector<std::string> want = {"", "", "", "     **** FATAL ERROR ****",
                                             "     THE PILE LENGTH,   0.33E+01(FT), EXTENDS BELOW THE",
                                             "     BOTTOM OF THE DEEPEST LAYER.",
                                             "     PILE GROUP    1: TIP DEPTH  0.333E+01 (FT) IS BELOW THE BOTTOM  0.333E+01 "
                                             "(FT) OF LAYER  1, THE DEEPEST"};
      EXPECT_EQ(res.lines(), want);
      EXPECT_EQ(run.lines(), want);
      continue;
    }
    EXPECT_TRUE(res.lines().empty());
    for (int32_t i = 1; i <= c.n + 1; ++i) {
      // Accumulated node by node: compare with the running sum.
      EXPECT_NEAR(XDEPTH(1, i), c.head + (i - 1) * c.dv, 1e-12) << i;
      EXPECT_NEAR(XNODE(1, i), c.head + (i - 1) * (c.length / c.n), 1e-12) << i;
    }
    for (int32_t k = 1; k <= NLAYER; ++k) {
      EXPECT_EQ(KLAYPL(1, k), c.pl[static_cast<size_t>(k - 1)]) << "layer " << k;
      EXPECT_EQ(KLAYP2(1, k), c.p2[static_cast<size_t>(k - 1)]) << "layer " << k;
    }
  }
}

// A 40 ft pile of 40 increments from 0.25 ft in layers whose interface is
// at 15.25 ft, its second section from 39 ft down the pile: node 16 lies on the interface and node 40
// on the section boundary, in inches (exact) and in metres (where the
// running sums of 0.3048 m increments are a hair off), so the nodes meet the
// same layer and section in both unit systems, and the nodes below keep
// their increments.
TEST_F(NodeLayout, NodeOnARoundBoundaryInBothUnitSystems) {
  for (const double unit : {12.0, 0.3048}) {
    SCOPED_TRACE(unit);
    layers({{0, 15.25 * unit}, {15.25 * unit, 100 * unit}});
    pile(0.25 * unit, 40 * unit, 40);
    NSEGP(1) = 2;
    SXTOP(1, 1) = 0.0;
    SXBOT(1, 1) = SXTOP(1, 2) = 39 * unit;
    SXBOT(1, 2) = 40 * unit;
    int32_t st = 0;
    NODSET(st);
    NODE(1, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(XDEPTH(1, 16), ZLAYER(2));
    EXPECT_EQ(KLAYP2(1, 1), 15);
    EXPECT_EQ(KLAYPL(1, 2), 16);
    EXPECT_EQ(XNODE(1, 40) - XHEAD(1), SXTOP(1, 2));
    EXPECT_NEAR(XDEPTH(1, 41), 40.25 * unit, 1e-12 * unit);
    NSEGP(1) = 0;
  }
}

TEST_F(NodeLayout, HeadBelowTheDeepestLayerFailsAtNodeTwo) {
  test::CapturedUnit res(kUnitResults), run(kUnitRuntime);
  layers({{0, 50}});
  pile(60, 20, 2);
  int32_t st = 0;
  NODSET(st);
  ASSERT_EQ(st, 0);
  XDEPTH(1, 3) = -5.0;
  NODE(1, st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(XDEPTH(1, 2), 70.0);
  EXPECT_EQ(XDEPTH(1, 3), -5.0);  // nothing after the failing node
}

TEST_F(NodeLayout, NoLayersGivesCoordinatesOnly) {
  test::CapturedUnit res(kUnitResults), run(kUnitRuntime);
  NLAYER = 0;
  pile(0, 1.0e6, 2);  // would be far below any layer
  int32_t st = 0;
  NODSET(st);
  ASSERT_EQ(st, 0);
  NODE(1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(XDEPTH(1, 3), 1.0e6);
  EXPECT_TRUE(res.lines().empty());
}

// Piles that cannot be laid out are refused on input, naming the group.
TEST_F(NodeLayout, RefusedPiles) {
  struct Case {
    const char* what;
    double head, length, batter;
    int32_t kbattr;
    const char* says;
  };
  const Case cases[] = {
      {"horizontal pile", 30, 40, 90, 1, "PILE GROUP 2: NO VERTICAL INCREMENT"},
      {"upward pile", 30, 40, 120, 1, "PILE GROUP 2: NO VERTICAL INCREMENT"},
      {"pile length 0", 30, 0, 0, 0, "PILE GROUP 2: NO VERTICAL INCREMENT"},
      // 30 inches below the top with a vertical increment of 40 cos(89.9999 deg)/4 = 1.7E-5.
      {"nearly horizontal pile far below the top", 30, 40, 89.9999, 1,
       "PILE GROUP 2: HEAD MORE THAN 10000 VERTICAL INCREMENTS BELOW THE TOP OF THE SOIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layers({{0, 100}});
    NPILES = 2;
    KPROP(2) = 1;
    pile(0, 40, 4);  // pile 1 is sound
    CORX(2) = c.head;
    PLEN(1) = c.length;
    BATANG(2) = c.batter * 3.141592653589793 / 180.0;
    KBATTR = c.kbattr;
    if (c.length == 0) BATANG(1) = 0;
    int32_t st = 0;
    NODSET(st);
    EXPECT_EQ(st, 37);
    const std::string says = c.length == 0 ? "PILE GROUP 1: NO VERTICAL INCREMENT" : c.says;
    EXPECT_EQ(INPERR.rfind(says, 0), 0u) << INPERR;
  }
  // The same nearly horizontal pile at the top of the soil walks no virtual node.
  CORX(2) = 0.0;
  PLEN(1) = 40;
  int32_t st = 0;
  NODSET(st);
  EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace torva
