// Unit conversions and the small numeric utilities.
#include <gtest/gtest.h>

#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

// Sets the unit words for one test and restores them afterwards.
class UnitWords {
 public:
  UnitWords(int32_t iunits, int32_t kkips) : iu_(IUNITS), kk_(KKIPS) {
    IUNITS = iunits;
    KKIPS = kkips;
  }
  ~UnitWords() {
    IUNITS = iu_;
    KKIPS = kk_;
  }

 private:
  int32_t iu_, kk_;
};

using Conv = double (*)(const double&);

TEST(Units, ConversionsFollowTheUnitSystemAndKipsSwitch) {
  struct Case {
    int32_t iunits, kkips;
    Conv f;
    const char* name;
    double x, want;
  };
  const Case cases[] = {
      // US customary, pounds: layout lengths in feet, stresses per ft^2,
      // unit weights per ft^3; section values and forces as read.
      {1, 0, CVI12, "CVI12", 10.0, 120.0},
      {1, 0, CVO12, "CVO12", 120.0, 10.0},
      {1, 0, CVI144, "CVI144", 288.0, 2.0},
      {1, 0, CVO144, "CVO144", 2.0, 288.0},
      {1, 0, CVI1728, "CVI1728", 1728.0, 1.0},
      {1, 0, CVO1728, "CVO1728", 0.5, 864.0},
      {1, 0, CVIM3, "CVIM3", 600.0, 600.0},
      {1, 0, CVOM6, "CVOM6", 3.0, 3.0},
      {1, 0, CVIM12, "CVIM12", 1.0e12, 1.0e12},
      {1, 0, CVOKIP, "CVOKIP", 5000.0, 5000.0},
      {1, 0, CVIKIP, "CVIKIP", 5.0, 5.0},
      // US customary with kips: forces only.
      {1, 1, CVOKIP, "CVOKIP", 5000.0, 5.0},
      {1, 1, CVIKIP, "CVIKIP", 5.0, 5000.0},
      {1, 1, CVO12, "CVO12", 120.0, 10.0},
      // SI: layout lengths stay metres; section values mm -> m; kips ignored.
      {2, 1, CVI12, "CVI12", 10.0, 10.0},
      {2, 1, CVO12, "CVO12", 10.0, 10.0},
      {2, 1, CVI144, "CVI144", 144.0, 144.0},
      {2, 1, CVO1728, "CVO1728", 1.0, 1.0},
      {2, 1, CVIM3, "CVIM3", 600.0, 0.6},
      {2, 1, CVOM3, "CVOM3", 0.6, 600.0},
      {2, 1, CVIM6, "CVIM6", 1.0e6, 1.0},
      {2, 1, CVOM6, "CVOM6", 0.25, 250000.0},
      {2, 1, CVIM12, "CVIM12", 1.0e12, 1.0},
      {2, 1, CVOM12, "CVOM12", 2.0, 2.0e12},
      {2, 1, CVOKIP, "CVOKIP", 5000.0, 5000.0},
      {2, 1, CVIKIP, "CVIKIP", 5.0, 5.0},
      // Generic units: converted like US customary, but never in kips.
      {3, 1, CVI12, "CVI12", 10.0, 120.0},
      {3, 1, CVI144, "CVI144", 144.0, 1.0},
      {3, 1, CVIM3, "CVIM3", 600.0, 600.0},
      {3, 1, CVOKIP, "CVOKIP", 5000.0, 5000.0},
      {0, 1, CVIKIP, "CVIKIP", 5.0, 5.0},
      {-1, 0, CVO12, "CVO12", 24.0, 2.0},
      // One factor at a time: 4.28/1000/1000 and 4.28*12*12 round
      // differently from 4.28/1.0E6 (4.2800000000000005E-6) and 4.28*144 (616.32).
      {2, 0, CVIM6, "CVIM6", 4.28, 4.28e-06},
      {1, 0, CVO144, "CVO144", 4.28, 616.3199999999999},
  };
  for (const Case& c : cases) {
    UnitWords u(c.iunits, c.kkips);
    const double x = c.x;
    EXPECT_EQ(c.f(x), c.want) << c.name << " IUNITS=" << c.iunits << " KKIPS=" << c.kkips;
    EXPECT_EQ(x, c.x);
  }
}

TEST(Units, ResultantDropsNoiseComponents) {
  struct Case {
    double a, b, want;
  };
  const Case cases[] = {
      {1.0e-25, 3.0, 3.0}, {3.0, 4.0, 5.0},       {-4.0, -1.0e-30, 4.0},
      {0.0, 0.0, 0.0},     {-1.0e-25, 1.0e-25, 0.0}, {6.0e-24, 8.0e-24, 1.0e-23},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RSLT2(c.a, c.b), c.want) << c.a << " " << c.b;
}

TEST(Units, PureTorsionOnlyWhenTheMomentAboutXAloneExceedsTheGuard) {
  struct Case {
    double v[6];
    int32_t want;
  };
  const Case cases[] = {
      {{0, 0, 0, 5, 0, 0}, 1},
      {{0, 0, 1.0e-13, 5, 0, 0}, 0},
      {{0, 0, 0, 1.0e-15, 0, 0}, 0},
      {{0, 0, 0, -5, 0, 0}, 1},
      {{1.0e-14, -1.0e-14, 0, 5, 1.0e-14, 1.0e-14}, 1},  // at the guard: still zero
      {{0, 0, 0, 5, -2.0e-14, 0}, 0},
      {{0, 0, 0, 5, 0, 3.0}, 0},
      {{-7, 0, 0, 5, 0, 0}, 0},
      {{0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PURTOR(c.v), c.want);
}

TEST(Units, NodeDepthAndCoordinateExtendAboveTheFirstNode) {
  ASSERT_EQ(XDEPTH.allocate(kPileRows, kMaxNodes), 0);
  ASSERT_EQ(XNODE.allocate(kPileRows, kMaxNodes), 0);
  XDEPTH(3, 1) = 2.0;
  XDEPTH(3, 2) = 2.5;
  XDEPTH(3, 3) = 3.25;
  XNODE(3, 1) = -4.0;
  XNODE(3, 2) = -1.0;
  struct Case {
    int32_t node;
    double depth, coord;
  };
  const Case cases[] = {{0, 1.5, -7.0}, {-1, 1.0, -10.0}, {1, 2.0, -4.0}, {3, 3.25, 0.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(XDEPN(3, c.node), c.depth) << c.node;
    EXPECT_DOUBLE_EQ(XNODN(3, c.node), c.coord) << c.node;
  }
  // The run allocates its own tables.
  EXPECT_EQ(XDEPTH.release(), 0);
  EXPECT_EQ(XNODE.release(), 0);
}

}  // namespace
}  // namespace torva
