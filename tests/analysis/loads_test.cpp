// Loads at the cap origin: load-type names and the resultant of a case's
// concentrated loads, against sums worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "analysis/loads.h"
#include "run/read_sections.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"

namespace torva {
namespace {

TEST(Loads, LoadTypeNames) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{0, "Dead, DL"},      {1, "Live, LL"},   {2, "Seismic, EQ"},    {3, "Impact, IM"},
               {4, "Wind, WN"},      {5, "Water, WT"},  {6, "Ice, IC"},        {7, "Soils, Hsl"},
               {8, "Roof Live, Lr"}, {9, "Rain, Rn"},   {10, "Snow, Sn"},      {11, "Temperature, Tm"},
               {12, "Special, Sp"},  {-1, "Special, Sp"}, {INT32_MIN, "Special, Sp"}};
  for (const auto& c : cases) {
    std::string name = "left over from an earlier call, longer than 32";
    LTYPNM(c.code, name);
    std::string want = c.name;
    want.resize(32, ' ');
    EXPECT_EQ(name, want) << c.code;
  }
}

// Load line j of case 1: (Fx, Fy, Mz, Fz, My, Mx, x, y, z).
void line(int32_t j, std::array<double, 9> v) {
  NCLOAD(1) = std::max(NCLOAD(1), j);
  for (int32_t c = 1; c <= 9; ++c) CLTAB(1, j, c) = v[static_cast<size_t>(c - 1)];
}

std::array<double, 6> eqload(int32_t i = 1) {
  std::array<double, 6> f;
  f.fill(99.0);
  EQLOAD(i, f.data());
  std::array<double, 6> g;
  g.fill(99.0);
  EQLOA2(i, g.data());
  EXPECT_EQ(f, g);
  return f;
}

using V6 = std::array<double, 6>;

TEST(Loads, ResultantAtTheOriginInThreeDimensions) {
  clear_load_tables();
  NDIMEN = 3;
  NLCASE = 1;
  FACTLC(1) = 1.0;
  // No lines: zero.
  EXPECT_EQ(eqload(), (V6{0, 0, 0, 0, 0, 0}));
  // A vertical load at y = 1 turns about Z only; a horizontal Y load at x = 2 too.
  line(1, {10, 0, 0, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(eqload(), (V6{10, 0, 0, 0, 0, -10}));
  line(1, {0, 5, 0, 0, 0, 0, 2, 0, 0});
  EXPECT_EQ(eqload(), (V6{0, 5, 0, 0, 0, 10}));
  // Every component: Mx + y*Fz - z*Fy, My + z*Fx - x*Fz, Mz + x*Fy - y*Fx.
  line(1, {100, 20, 3, 10, 4, 5, 1, 2, 3});
  line(2, {-50, 0, 0, 0, 0, 1, 0, 0, 4});
  // Line 1: (100, 20, 10, 5 + 20 - 60, 4 + 300 - 10, 3 + 20 - 200) = (.., -35, 294, -177)
  // line 2: (-50, 0, 0, 1, -200, 0).
  EXPECT_EQ(eqload(), (V6{50, 20, 10, -34, 94, -177}));
  FACTLC(1) = 2.0;
  EXPECT_EQ(eqload(), (V6{100, 40, 20, -68, 188, -354}));
  // A case given at a specified point has no resultant here, scaled or not.
  KLTYPE(1) = 1;
  EXPECT_EQ(eqload(), (V6{0, 0, 0, 0, 0, 0}));
  KLTYPE(1) = 2;
  EXPECT_EQ(eqload(), (V6{100, 40, 20, -68, 188, -354}));
}

TEST(Loads, ResultantAtTheOriginInTwoDimensions) {
  clear_load_tables();
  NDIMEN = 2;
  NLCASE = 1;
  FACTLC(1) = 0.5;
  // Z loads and out-of-plane moments are ignored; the in-plane moment is
  // Mz + x*Fy - y*Fx.
  line(1, {100, 20, 5, 30, 40, 50, 1, 2, 3});
  EXPECT_EQ(eqload(), (V6{50, 10, 0, 0, 0, (5 + 20 - 200) * 0.5}));
  NDIMEN = 3;
}

}  // namespace
}  // namespace torva
