// Loads at the cap origin: load-type names and the resultant of a case's
// concentrated loads, against sums worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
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

// The resultant of case 1 in either geometry, each row from cleared tables.
// In space: Mx + y*Fz - z*Fy, My + z*Fx - x*Fz, Mz + x*Fy - y*Fx. In the
// plane Z loads and out-of-plane moments are ignored; the in-plane moment
// is Mz + x*Fy - y*Fx.
TEST(Loads, ResultantAtTheOrigin) {
  using Line = std::pair<int32_t, std::array<double, 9>>;
  const std::vector<Line> two = {{1, {100, 20, 3, 10, 4, 5, 1, 2, 3}}, {2, {-50, 0, 0, 0, 0, 1, 0, 0, 4}}};
  struct Case {
    const char* what;
    int32_t ndimen;
    double fact;
    int32_t kltype;
    std::vector<Line> lines;
    V6 want;
  };
  const Case cases[] = {
      {"space, no lines: zero", 3, 1.0, 0, {}, {0, 0, 0, 0, 0, 0}},
      {"space, a vertical load at y = 1 turns about Z only", 3, 1.0, 0, {{1, {10, 0, 0, 0, 0, 0, 0, 1, 0}}},
       {10, 0, 0, 0, 0, -10}},
      {"space, a horizontal Y load at x = 2 too", 3, 1.0, 0, {{1, {0, 5, 0, 0, 0, 0, 2, 0, 0}}},
       {0, 5, 0, 0, 0, 10}},
      // Line 1: (100, 20, 10, 5 + 20 - 60, 4 + 300 - 10, 3 + 20 - 200) = (.., -35, 294, -177)
      // line 2: (-50, 0, 0, 1, -200, 0).
      {"space, every component", 3, 1.0, 0, two, {50, 20, 10, -34, 94, -177}},
      {"space, scaled by the case factor", 3, 2.0, 0, two, {100, 40, 20, -68, 188, -354}},
      // A case given at a specified point has no resultant here, scaled or not.
      {"space, given at a specified point", 3, 2.0, 1, two, {0, 0, 0, 0, 0, 0}},
      {"space, given at a specified point, scaled", 3, 2.0, 2, two, {100, 40, 20, -68, 188, -354}},
      {"plane", 2, 0.5, 0, {{1, {100, 20, 5, 30, 40, 50, 1, 2, 3}}}, {50, 10, 0, 0, 0, (5 + 20 - 200) * 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_load_tables();
    NDIMEN = c.ndimen;
    NLCASE = 1;
    FACTLC(1) = c.fact;
    KLTYPE(1) = c.kltype;
    for (const Line& l : c.lines) line(l.first, l.second);
    EXPECT_EQ(eqload(), c.want);
  }
  KLTYPE(1) = 0;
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

// Case 1 given at its specified point, in either geometry: the load at the
// origin, the given loads and displacements in the cap-vector order, the
// point and the flags; a value not listed is not checked in that row.
TEST(Loads, SpecifiedPoint) {
  using I6 = std::array<int32_t, 6>;
  struct Case {
    const char* what;
    int32_t ndimen;
    I6 flags;
    double fact;
    std::optional<int32_t> st;
    std::optional<V6> pload, pdload, pddisp, pdxyz;
    std::optional<I6> flag;
  };
  const Case cases[] = {
      // Loads given everywhere: Fx 12, Fy 22, Mz 32, Fz 42, My 52, Mx 62 at (1, 2, 3):
      // Mx' = 62 + 2*42 - 3*22 = 80, My' = 52 + 3*12 - 1*42 = 46, Mz' = 32 + 1*22 - 2*12 = 30.
      {"space, loads given everywhere", 3, {1, 1, 1, 1, 1, 1}, 1.0, 0, V6{12, 22, 42, 80, 46, 30},
       V6{12, 22, 42, 62, 52, 32}, V6{0, 0, 0, 0, 0, 0}, V6{1, 2, 3, 0, 0, 0}, std::nullopt},
      // Displacements given everywhere, scaled by 2: (ux, uy, uz, rx, ry, rz) = 2 (11, 21, 41, 61, 51, 31).
      {"space, displacements given everywhere", 3, {0, 0, 0, 0, 0, 0}, 2.0, std::nullopt,
       V6{0, 0, 0, 0, 0, 0}, V6{0, 0, 0, 0, 0, 0}, V6{22, 42, 82, 122, 102, 62}, V6{1, 2, 3, 0, 0, 0},
       std::nullopt},
      // Every slot reordered into the cap-vector order, flags included.
      // Loads Fx 12, Fz 42, Mx 62; Mx' = 62 + 2*42 = 146, My' = 3*12 - 1*42 = -6, Mz' = -2*12 = -24.
      {"space, mixed", 3, {1, 0, 0, 1, 0, 1}, 1.0, std::nullopt, V6{12, 0, 42, 146, -6, -24},
       std::nullopt, V6{0, 21, 0, 0, 51, 31}, std::nullopt, I6{1, 0, 1, 1, 0, 0}},
      // Slots X, Y, rot Z only; Mz' = 32 + 1*22 - 2*12 = 30; a bad flag beyond slot 3 is not read.
      // The three flags of the plane; the others cleared, never inherited
      // from the case before (the helper leaves 99 in them).
      {"plane, loads given", 2, {1, 1, 1, 7, 7, 7}, 1.0, 0, V6{12, 22, 0, 0, 0, 30},
       V6{12, 22, 32, 0, 0, 0}, std::nullopt, V6{1, 2, 0, 0, 0, 0}, I6{1, 1, 0, 0, 0, 1}},
      // Vertical displacement and rotation given, Fy 22 at y = 2, x = 1: Mz' = 22.
      {"plane, displacements given", 2, {0, 1, 0, 0, 0, 0}, 2.0, std::nullopt, V6{0, 44, 0, 0, 0, 44},
       std::nullopt, V6{22, 0, 0, 0, 0, 62}, std::nullopt, std::nullopt},
  };
  auto check = [](const char* what, const auto& got, const auto& want) {
    if (want) {
      EXPECT_EQ(got, *want) << what;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_load_tables();
    NDIMEN = c.ndimen;
    const Presdf r = presdf(c.flags, c.fact);
    check("st", r.st, c.st);
    check("pload", r.pload, c.pload);
    check("pdload", r.pdload, c.pdload);
    check("pddisp", r.pddisp, c.pddisp);
    check("pdxyz", r.pdxyz, c.pdxyz);
    check("flag", r.flag, c.flag);
  }
  NDIMEN = 3;
}

// A flag neither 0 nor 1 is refused with the input; a case not given at a
// point has everything cleared.
TEST(Loads, SpecifiedPointRefusedFlagAndNoPoint) {
  clear_load_tables();
  NDIMEN = 3;
  INPERR.clear();
  Presdf r = presdf({1, 1, 1, 1, 2, 1}, 1.0);
  EXPECT_EQ(r.st, 37);
  EXPECT_NE(INPERR.find("LOAD CASE 1"), std::string::npos) << INPERR;
  EXPECT_NE(INPERR.find("SLOT 5"), std::string::npos) << INPERR;
  KLTYPE(1) = 0;
  int32_t st = 0;
  r.pload.fill(9);
  r.flag.fill(1);
  PRESDF(1, r.pload.data(), r.pdload.data(), r.pddisp.data(), r.pdxyz.data(), r.flag.data(), st);
  EXPECT_EQ(r.pload, (V6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.flag, (std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace torva
