// Loads at the cap origin: load-type names and the resultant of a case's
// concentrated loads, against sums worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "input/loads.h"
#include "run/read_sections.h"
#include "run/run.h"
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

// Combinations: factored sums of the case loads worked by hand.
TEST(Loads, CombinationSums) {
  clear_load_tables();
  NDIMEN = 3;
  NLCASE = 2;
  FACTLC(1) = 1.0;
  FACTLC(2) = 1.0;
  line(1, {10, 0, 0, 0, 0, 0, 0, 1, 0});  // case 1: (10, 0, 0, 0, 0, -10)
  NCLOAD(2) = 1;
  for (int32_t c = 1; c <= 9; ++c) CLTAB(2, 1, c) = 0.0;
  CLTAB(2, 1, 2) = 4.0;                    // case 2: Fy 4 at x = 0
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, double>> parts;
    int32_t kltype2;
    double fact1;
    V6 want;
  };
  const Case cases[] = {
      {"none", {}, 0, 1.0, {0, 0, 0, 0, 0, 0}},
      {"case twice at 1.0 and 0.5", {{1, 1.0}, {1, 0.5}}, 0, 1.0, {15, 0, 0, 0, 0, -15}},
      {"two cases", {{1, 2.0}, {2, -1.0}}, 0, 1.0, {20, -4, 0, 0, 0, -20}},
      {"case at a point adds nothing", {{1, 1.0}, {2, 3.0}}, 1, 1.0, {10, 0, 0, 0, 0, -10}},
      {"case factor included", {{1, 0.5}}, 0, 3.0, {15, 0, 0, 0, 0, -15}},
  };
  for (const Case& c : cases) {
    KLTYPE(2) = c.kltype2;
    FACTLC(1) = c.fact1;
    NCASEC(1) = static_cast<int32_t>(c.parts.size());
    for (size_t k = 0; k < c.parts.size(); ++k) {
      ICASEC(1, static_cast<int32_t>(k + 1)) = c.parts[k].first;
      FCASEC(1, static_cast<int32_t>(k + 1)) = c.parts[k].second;
    }
    V6 f;
    f.fill(99.0);
    EQCOMB(1, f.data());
    EXPECT_EQ(f, c.want) << c.what;
  }
  KLTYPE(2) = 0;
}

// The specified point of case 1: slot s (X, Y, rot Z, Z, rot Y, rot X)
// holds the displacement 10 s + 1 and the load 10 s + 2 at (1, 2, 3).
struct Presdf {
  V6 pload, pdload, pddisp, pdxyz;
  std::array<int32_t, 6> flag;
  int32_t st = 0;
};
Presdf presdf(std::array<int32_t, 6> flags, double fact) {
  NLCASE = 1;
  KLTYPE(1) = 1;
  FACTLC(1) = fact;
  for (int32_t s = 1; s <= 6; ++s) {
    KPDDOF(1, s) = flags[static_cast<size_t>(s - 1)];
    PDVAL(1, 2 * s - 1) = 10.0 * s + 1.0;
    PDVAL(1, 2 * s) = 10.0 * s + 2.0;
  }
  PDVAL(1, 13) = 1.0, PDVAL(1, 14) = 2.0, PDVAL(1, 15) = 3.0;
  Presdf r;
  r.pload.fill(99), r.pdload.fill(99), r.pddisp.fill(99), r.pdxyz.fill(99), r.flag.fill(99);
  PRESDF(1, r.pload.data(), r.pdload.data(), r.pddisp.data(), r.pdxyz.data(), r.flag.data(), r.st);
  return r;
}

TEST(Loads, SpecifiedPointThreeDimensions) {
  clear_load_tables();
  NDIMEN = 3;
  // Loads given everywhere: Fx 12, Fy 22, Mz 32, Fz 42, My 52, Mx 62 at (1, 2, 3):
  // Mx' = 62 + 2*42 - 3*22 = 80, My' = 52 + 3*12 - 1*42 = 46, Mz' = 32 + 1*22 - 2*12 = 30.
  Presdf r = presdf({1, 1, 1, 1, 1, 1}, 1.0);
  EXPECT_EQ(r.st, 0);
  EXPECT_EQ(r.pload, (V6{12, 22, 42, 80, 46, 30}));
  EXPECT_EQ(r.pdload, (V6{12, 22, 42, 62, 52, 32}));
  EXPECT_EQ(r.pddisp, (V6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.pdxyz, (V6{1, 2, 3, 0, 0, 0}));
  // Displacements given everywhere, scaled by 2: (ux, uy, uz, rx, ry, rz) = 2 (11, 21, 41, 61, 51, 31).
  r = presdf({0, 0, 0, 0, 0, 0}, 2.0);
  EXPECT_EQ(r.pload, (V6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.pdload, (V6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.pddisp, (V6{22, 42, 82, 122, 102, 62}));
  EXPECT_EQ(r.pdxyz, (V6{1, 2, 3, 0, 0, 0}));
  // Every slot reordered into the cap-vector order, flags included.
  r = presdf({1, 0, 0, 1, 0, 1}, 1.0);
  EXPECT_EQ(r.flag, (std::array<int32_t, 6>{1, 0, 1, 1, 0, 0}));
  // Loads Fx 12, Fz 42, Mx 62; Mx' = 62 + 2*42 = 146, My' = 3*12 - 1*42 = -6, Mz' = -2*12 = -24.
  EXPECT_EQ(r.pload, (V6{12, 0, 42, 146, -6, -24}));
  EXPECT_EQ(r.pddisp, (V6{0, 21, 0, 0, 51, 31}));
  // A flag neither 0 nor 1 is refused with the input.
  INPERR.clear();
  r = presdf({1, 1, 1, 1, 2, 1}, 1.0);
  EXPECT_EQ(r.st, 37);
  EXPECT_NE(INPERR.find("LOAD CASE 1"), std::string::npos) << INPERR;
  EXPECT_NE(INPERR.find("SLOT 5"), std::string::npos) << INPERR;
  // A case not given at a point: everything cleared.
  KLTYPE(1) = 0;
  int32_t st = 0;
  r.pload.fill(9);
  r.flag.fill(1);
  PRESDF(1, r.pload.data(), r.pdload.data(), r.pddisp.data(), r.pdxyz.data(), r.flag.data(), st);
  EXPECT_EQ(r.pload, (V6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.flag, (std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}));
}

TEST(Loads, SpecifiedPointTwoDimensions) {
  clear_load_tables();
  NDIMEN = 2;
  // Slots X, Y, rot Z only; Mz' = 32 + 1*22 - 2*12 = 30; a bad flag beyond slot 3 is not read.
  Presdf r = presdf({1, 1, 1, 7, 7, 7}, 1.0);
  EXPECT_EQ(r.st, 0);
  EXPECT_EQ(r.pload, (V6{12, 22, 0, 0, 0, 30}));
  EXPECT_EQ(r.pdload, (V6{12, 22, 32, 0, 0, 0}));
  EXPECT_EQ(r.pdxyz, (V6{1, 2, 0, 0, 0, 0}));
  // The three flags of the plane; the others cleared, never inherited
  // from the case before (the helper leaves 99 in them).
  EXPECT_EQ(r.flag, (std::array<int32_t, 6>{1, 1, 0, 0, 0, 1}));
  r = presdf({0, 1, 0, 0, 0, 0}, 2.0);
  // Vertical displacement and rotation given, Fy 22 at y = 2, x = 1: Mz' = 22.
  EXPECT_EQ(r.pload, (V6{0, 44, 0, 0, 0, 44}));
  EXPECT_EQ(r.pddisp, (V6{22, 0, 0, 0, 0, 62}));
  NDIMEN = 3;
}

}  // namespace
}  // namespace torva
