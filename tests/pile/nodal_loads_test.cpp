// Loads and soil movements at the pile nodes: end points, a tip that rounding
// puts past the last point, short segments, one-point tables, the ground line
// of the profile, and the clearing routines.
#include "pile/nodal_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "input/sections.h"
#include "run/input_fixture.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {
namespace {

class NodalLoads : public test::RunTablesSuite {};

constexpr int32_t kLoadedPile = 3;
constexpr int32_t kLoadedProp = 2;

// Pile kLoadedPile with n increments over len from the head coordinate corx:
// node coordinates accumulated node by node, as the layout does.
void lay_out(int32_t n, double len, double corx, double goff = 0.0) {
  KPROP(kLoadedPile) = kLoadedProp;
  NINCP(kLoadedProp) = n;
  PLEN(kLoadedProp) = len;
  XHEAD(kLoadedPile) = corx;
  XGOFF(kLoadedPile) = goff;
  const double h = len / n;
  XNODE(kLoadedPile, 1) = XDEPTH(kLoadedPile, 1) = corx;
  for (int32_t i = 2; i <= n + 1; ++i) {
    XNODE(kLoadedPile, i) = XNODE(kLoadedPile, i - 1) + h;
    XDEPTH(kLoadedPile, i) = XDEPTH(kLoadedPile, i - 1) + h;
  }
}

// A table of points (position, value) into the rows of one routine's tables.
using Fill = std::function<void(const std::vector<std::pair<double, double>>&)>;
using Routine = std::function<void(NodeReal&)>;

struct Source {
  const char* name;
  Fill fill;
  Routine run;
};

std::vector<Source> sources() {
  const auto rows = [](Array<double, 2>& pos, Array<double, 2>& val, int32_t& count) {
    return [&pos, &val, &count](const std::vector<std::pair<double, double>>& pts) {
      count = static_cast<int32_t>(pts.size());
      for (size_t i = 0; i < pts.size(); ++i) {
        pos(kLoadedPile, static_cast<int32_t>(i) + 1) = pts[i].first;
        val(kLoadedPile, static_cast<int32_t>(i) + 1) = pts[i].second;
      }
    };
  };
  return {
      {"DEPTB1", rows(DLDEP, DLVALY, KDLSET(kLoadedPile)), [](NodeReal& o) { DEPTB1(kLoadedProp, kLoadedPile, o); }},
      {"DEPTB2", rows(DLDEP, DLVALZ, KDLSET(kLoadedPile)), [](NodeReal& o) { DEPTB2(kLoadedProp, kLoadedPile, o); }},
      {"DEPTB3", rows(SMDEP, SMVALY, KSMSET(kLoadedPile)), [](NodeReal& o) { DEPTB3(kLoadedProp, kLoadedPile, o); }},
      {"DEPTB4", rows(SMDEP, SMVALZ, KSMSET(kLoadedPile)), [](NodeReal& o) { DEPTB4(kLoadedProp, kLoadedPile, o); }},
      {"DEPTB5", rows(SMPROD, SMPROY, NSMPT), [](NodeReal& o) { DEPTB5(kLoadedPile, o); }},
      {"DEPTB6", rows(SMPROD, SMPROZ, NSMPT), [](NodeReal& o) { DEPTB6(kLoadedPile, o); }},
  };
}

struct NodalCase {
  std::string name;
  double corx;   // head coordinate (the profile's depths are on the same scale)
  std::vector<std::pair<double, double>> pts;
  std::vector<double> expect;  // nodes 1..5 of a pile of 4 unit increments
};

TEST_F(NodalLoads, ResampledAtTheNodes) {
  EPS5 = 1.0e-5;
  // For the profile routines the positions are depths: the cases shift them by the head coordinate.
  const double big = 1.0e30;  // poison: any use of a point beyond the table shows
  const NodalCase cases[] = {
      {"table over the whole pile: exact end points", 0.0, {{0, 10}, {2, 30}, {4, 50}}, {10, 20, 30, 40, 50}},
      {"table starting and ending inside the pile", 0.0, {{1, 10}, {3, 30}}, {0, 10, 20, 30, 0}},
      {"between points, linear", 0.0, {{0.5, 0}, {3.5, 6}}, {0, 1, 3, 5, 0}},
      {"short segment: its mean", 0.0, {{0, 0}, {2 - 1e-6, 8}, {2, 12}, {4, 12}}, {0, 8 / (2 - 1e-6), 10, 12, 12}},
      {"one-point table at a node", 0.0, {{2, 7}}, {0, 0, 7, 0, 0}},
      {"one-point table between nodes", 0.0, {{2.5, 7}}, {0, 0, 0, 0, 0}},
      {"nodes within the tolerance of both ends", 0.0, {{1 + 4e-6, 5}, {3 - 4e-6, 9}}, {0, 5, 7, 9, 0}},
      {"head coordinate not zero", 12.5, {{0, 1}, {4, 5}}, {1, 2, 3, 4, 5}},
  };
  for (const Source& src : sources()) {
    const bool by_depth = std::string(src.name) >= "DEPTB5";
    for (const NodalCase& c : cases) {
      SCOPED_TRACE(std::string(src.name) + ": " + c.name);
      lay_out(4, 4.0, c.corx);
      std::vector<std::pair<double, double>> pts = c.pts;
      if (by_depth)
        for (auto& p : pts) p.first += c.corx;
      pts.push_back({big, big});
      src.fill(pts);
      pts.pop_back();
      src.fill(pts);
      NodeReal out;
      out.fill(-1.0);
      src.run(out);
      for (int32_t j = 1; j <= 5; ++j) EXPECT_NEAR(out(j), c.expect[j - 1], 1e-9) << "node " << j;
      EXPECT_EQ(out(6), -1.0);
    }
  }
  NSMPT = 0;
}

TEST_F(NodalLoads, TipAccumulatedFromTheHeadKeepsTheLastValue) {
  // 200 increments of 10/200 from a head at 3.0: the tip's coordinate less
  // the head's lands past the table's last position accumulated from zero.
  EPS5 = 1.0e-5;
  const int32_t n = 200;
  lay_out(n, 10.0, 3.0);
  const double h = 10.0 / n;
  double x = 0.0;
  for (int32_t j = 1; j <= n + 1; ++j) {
    DLDEP(kLoadedPile, j) = SMDEP(kLoadedPile, j) = x;
    DLVALY(kLoadedPile, j) = SMVALY(kLoadedPile, j) = 1.0 + j;
    x += h;
  }
  KDLSET(kLoadedPile) = KSMSET(kLoadedPile) = n + 1;
  ASSERT_GT(XNODE(kLoadedPile, n + 1) - XHEAD(kLoadedPile), DLDEP(kLoadedPile, n + 1));  // the plain comparison misses
  for (const Routine& run : {Routine([](NodeReal& o) { DEPTB1(kLoadedProp, kLoadedPile, o); }),
                             Routine([](NodeReal& o) { DEPTB3(kLoadedProp, kLoadedPile, o); })}) {
    NodeReal out;
    run(out);
    EXPECT_EQ(out(n + 1), 2.0 + n);
    EXPECT_EQ(out(1), 2.0);
    EXPECT_NEAR(out(101), 102.0, 1e-9);
  }
}

TEST_F(NodalLoads, NoProfileMovementAboveTheGroundLine) {
  // Head at depth 10, ground line 2 below it (nodes 1 and 2 above it); the
  // profile covers depths 8 to 20.
  lay_out(4, 4.0, 10.0, 2.0);
  NSMPT = 2;
  SMPROD(kLoadedPile, 1) = 8.0;
  SMPROD(kLoadedPile, 2) = 20.0;
  SMPROY(kLoadedPile, 1) = SMPROZ(kLoadedPile, 1) = 1.0;
  SMPROY(kLoadedPile, 2) = SMPROZ(kLoadedPile, 2) = 13.0;
  NodeReal y, z;
  DEPTB5(kLoadedPile, y);
  DEPTB6(kLoadedPile, z);
  const double expect[] = {0, 0, 5, 6, 7};  // 1 + (d - 8) at depths 12, 13, 14
  for (int32_t j = 1; j <= 5; ++j) {
    EXPECT_NEAR(y(j), expect[j - 1], 1e-12) << j;
    EXPECT_NEAR(z(j), expect[j - 1], 1e-12) << j;
  }
  NSMPT = 0;
}

TEST_F(NodalLoads, ClearingRoutinesStopAtTheTip) {
  lay_out(3, 3.0, 0.0);
  for (const auto& clear : {ZNODE1, ZNODE2, ZNODE3}) {
    NodeReal a;
    a.fill(5.0);
    clear(kLoadedPile, a);
    for (int32_t j = 1; j <= 4; ++j) EXPECT_EQ(a(j), 0.0) << j;
    EXPECT_EQ(a(5), 5.0);
  }
}

}  // namespace
}  // namespace torva
