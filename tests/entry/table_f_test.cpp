// Soil data table of the echo file: a layered US profile with estimated
// values and their markers, an SI layer, and a run without soil layers.
// Expected text written from the table layout, numbers worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/echo_steps.h"
#include "entry/echo_soil.h"
#include "input/sections.h"
#include "input/soil_setup.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

using test::CapturedUnit;
using test::set_profile;

// Every test starts from ALLRUN and ends with FRERUN. The pile counters are zeroed on both sides,
// so only a test that sets them sees piles.
class TableF : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on top of a failed
    // ALLRUN.
    ASSERT_EQ(st, 0);
    // Tests that define no piles rely on these zeros. With no piles, the side friction and tip
    // resistance lines show their inputs with no (P), (S), (R) or (T) marks.
    NPILES = 0;
    NPPROP = 0;
  }
  // The FRERUN status is not checked here, and the counters are cleared whatever it reports.
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
    NPILES = 0;
    NPPROP = 0;
  }
};

// Soft clay over sand over weak rock; a driven pile (generated axial curves,
// tip at 30 ft in the rock) and a drilled shaft (user curve, tip at 20 ft in
// the sand), so both pile types show their estimates.
TEST_F(TableF, LayeredUsProfileWithEstimates) {
  // KKIPS 0 with first argument 1 gives the pound labels (LBS/FT**3, FT). The kips test sets KKIPS
  // to 1 for KIP labels, and the SI test passes -1 for M and KN.
  KKIPS = 0;
  SETUNITS(1, KKIPS);
  // Two property groups with lengths stored in inches: 30 ft * 12 = 360 and 20 ft * 12 = 240. Type
  // 1 is the driven pile and type 2 the drilled shaft.
  NPPROP = 2;
  KPTYPE(1) = 1;
  PLEN(1) = 30.0 * 12.0;
  KPTYPE(2) = 2;
  PLEN(2) = 20.0 * 12.0;
  // Pile 1 takes property 1 with KAXCRV 0 (generated axial curves). Pile 2 takes property 2 with
  // KAXCRV 3 (the user curve). Both heads sit at the ground surface.
  NPILES = 2;
  KPROP(1) = 1;
  KAXCRV(1) = 0;
  XHEAD(1) = 0.0;
  KPROP(2) = 2;
  KAXCRV(2) = 3;
  XHEAD(2) = 0.0;
  //              gamma coh  phi k   Er     e50     rqd fs   qt
  set_profile({
      {1, 0, 10, {110, 400, 0, 0, 0, 0, 0, 0, 0}, {110, 600, 0, 0, 0, 0.01, 0, 0, 0}},
      {4, 10, 25, {60, 0, 30, 90, 0, 0, 0, 500, 0}, {60, 0, 34, 0, 0, 0, 0, 0, 0}},
      {9, 25, 40, {70, 1000, 0, 0, 50000, 0.0005, 50, 0, 0},
       {70, 1200, 0, 0, 60000, 0.0005, 60, 0, 0}},
  });

  // The echo, results and runtime units are captured. Only echo is compared line by line, and
  // results must stay empty.
  CapturedUnit echo(kUnitEcho), results(kUnitResults), runtime(kUnitRuntime);
  int32_t status = 0;
  echo_soil(status);
  EXPECT_EQ(status, 0);
  // A mark appears only where the input was zero. The clay's top e50 of 0 gives 0.020000 (E),
  // while its bottom 0.01 is shown bare. The sand's top k of 90 and top fs of 500 are shown bare,
  // but its bottom k and fs of 0 are estimated. The rock's zero fs and qt are estimated at both
  // points. The Notes list only the markers used, so there is no (C) because no layer has a cyclic
  // line.
  const std::vector<std::string> want = {
      "",
      "",
      "",
      "     * TABLE F *   SOIL DATA",
      "",
      "",
      "     SOILS INFORMATION",
      "",
      "         GROUND SURFACE          =       0.0000  FT",
      "",
      "         3 LAYER(S) OF SOIL",
      "",
      "         LAYER  1",
      "         THE SOIL IS A SOFT CLAY",
      "                                                       TOP OF LAYER    BOTTOM OF LAYER",
      "         X COORDINATE                         (FT)         0.0000            10.000",
      "         EFFECTIVE UNIT WEIGHT         (LBS/FT**3)         110.00            110.00",
      "         UNDRAINED COHESION, C         (LBS/FT**2)         400.00            600.00",
      "         STRAIN AT 50% STRESS                            0.020000 (E)    1.0000E-02",
      // At the bottom the lookup reads the sand's given 500 psf: no estimate.
      "         ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)         400.00 (P)        0.0000",
      "                                                           220.00 (S)",
      "         ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)         0.0000            0.0000",
      "",
      "         LAYER  2",
      "         THE SOIL IS A SAND",
      "                                                       TOP OF LAYER    BOTTOM OF LAYER",
      "         X COORDINATE                         (FT)         10.000            25.000",
      "         EFFECTIVE UNIT WEIGHT         (LBS/FT**3)         60.000            60.000",
      "         FRICTION ANGLE                  (DEGREES)         30.000            34.000",
      "         P-Y SUBGRADE MODULUS          (LBS/IN**3)         90.000            75.039 (K)",
      "         ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)         500.00            887.45 (P)",
      "                                                                             1650.0 (S)",
      "         ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)     2.2001E+04 (R)    7.2001E+04 (R)",
      "                                                           14.400 (T)    3.1997E+04 (T)",
      "",
      "         LAYER  3",
      "         THE LAYER IS A WEAK ROCK",
      "                                                       TOP OF LAYER    BOTTOM OF LAYER",
      "         X COORDINATE                         (FT)         25.000            40.000",
      "         EFFECTIVE UNIT WEIGHT         (LBS/FT**3)         70.000            70.000",
      "         UNIAXIAL COMPRESSIVE STRENGTH (LBS/IN**2)         1000.0            1200.0",
      "         YOUNG MODULUS,ER              (LBS/IN**2)     5.0000E+04        6.0000E+04",
      "         KRM                                           5.0000E-04        5.0000E-04",
      "         RQD                                   (%)         50.000            60.000",
      "         ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)     1.4400E+04 (P)    1.7280E+04 (P)",
      "                                                       1.4400E+04 (S)    1.7280E+04 (S)",
      "         ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)     1.2960E+06 (R)    1.5552E+06 (R)",
      "                                                       1.2960E+06 (T)    1.5552E+06 (T)",
      "",
      "       Notes :  Program estimated values for listed parameters",
      "                if zero input values were entered:",
      "                (E) STRAIN AT 50% STRESS",
      "                (K) P-Y SUBGRADE MODULUS for Static Loading",
      "                (P) ULTIMATE UNIT SIDE FRICTION for Driven Piles",
      "                (S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts",
      "                (R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles",
      "                (T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts",
  };
  // The size is asserted first so the loop never reads past got. Each mismatch then reports its
  // 1-based line number.
  const std::vector<std::string> got = echo.lines();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  // The soil echo must write nothing to the results unit.
  EXPECT_TRUE(results.lines().empty());
}

// SI: one soft clay with its strain estimated at both points; no piles, so
// the resistances show the input values unmarked.
TEST_F(TableF, SiLayerEstimatesStrain) {
  // The second argument of set_profile is the unit system. The test comment and this call pair it
  // with the SI labels.
  SETUNITS(-1, 0);
  // The strain is 0 at both ends, so both points are estimated: 0.020000 at the top (cohesion 20)
  // and 1.0000E-02 at the bottom (cohesion 30), each marked (E). The fs inputs 15 and 25 are shown
  // bare because no piles exist.
  set_profile({{1, 0, 5, {8, 20, 0, 0, 0, 0, 0, 15, 0}, {8, 30, 0, 0, 0, 0, 0, 25, 0}}}, 2);
  CapturedUnit echo(kUnitEcho);
  int32_t status = 0;
  echo_soil(status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> want = {
      "",
      "",
      "",
      "     * TABLE F *   SOIL DATA",
      "",
      "",
      "     SOILS INFORMATION",
      "",
      "         GROUND SURFACE          =       0.0000   M",
      "",
      "         1 LAYER(S) OF SOIL",
      "",
      "         LAYER  1",
      "         THE SOIL IS A SOFT CLAY",
      "                                                       TOP OF LAYER    BOTTOM OF LAYER",
      "         X COORDINATE                         ( M)         0.0000            5.0000",
      "         EFFECTIVE UNIT WEIGHT         ( KN/ M**3)         8.0000            8.0000",
      "         UNDRAINED COHESION, C         ( KN/ M**2)         20.000            30.000",
      "         STRAIN AT 50% STRESS                            0.020000 (E)    1.0000E-02 (E)",
      "         ULTIMATE UNIT SIDE FRICTION   ( KN/ M**2)         15.000            25.000",
      "         ULTIMATE UNIT TIP RESISTANCE  ( KN/ M**2)         0.0000            0.0000",
      "",
      "       Notes :  Program estimated values for listed parameters",
      "                if zero input values were entered:",
      "                (E) STRAIN AT 50% STRESS",
  };
  // A whole-vector compare is enough here, since gtest prints both vectors on a mismatch.
  EXPECT_EQ(echo.lines(), want);
}

// Kips labels; a stiff clay with free water estimates static and cyclic k
// at both points (the cyclic line under both columns), a stiff clay with k
// estimated only at the top shows its input 0 as the cyclic value; an
// elastic subgrade with a stress limit and a soft clay with J. No piles.
TEST_F(TableF, KipsClayModuliAndCyclicLines) {
  // Inputs stay in pounds and the echo shows them in kips. For example, 120 pcf becomes 0.1200,
  // 1200 psf becomes 1.2000, and a k of 300 becomes 0.3000.
  KKIPS = 1;
  SETUNITS(1, KKIPS);
  //              gamma coh   phi k    Er e50    rqd
  set_profile({
      {2, 0, 10, {120, 1200, 0, 0, 0, 0.006}, {120, 3000, 0, 0, 0, 0}},
      {10, 10, 20, {120, 2500, 0, 0, 0, 0.005}, {120, 2500, 0, 300, 0, 0.005}},
      {12, 20, 30, {120, 500, 0, 2000}, {120, 0, 0, 2000}},
      {13, 30, 40, {120, 400, 0, 0, 0, 0.02, 0.5}, {120, 400, 0, 0, 0, 0.02, 0.5}},
  });
  CapturedUnit echo(kUnitEcho);
  int32_t status = 0;
  echo_soil(status);
  // KKIPS is reset before any assertion, so an ASSERT that returns early cannot leave kip units
  // set for later tests.
  KKIPS = 0;
  EXPECT_EQ(status, 0);
  // These lines repeat in every layer: the same 120 pcf weight, and zero side and tip inputs left
  // unmarked because there are no piles.
  const std::string head =
      "                                                       TOP OF LAYER    BOTTOM OF LAYER";
  const std::string weight =
      "         EFFECTIVE UNIT WEIGHT         (KIP/FT**3)         0.1200            0.1200";
  const std::string side =
      "         ULTIMATE UNIT SIDE FRICTION   (KIP/FT**2)         0.0000            0.0000";
  const std::string tip =
      "         ULTIMATE UNIT TIP RESISTANCE  (KIP/FT**2)         0.0000            0.0000";
  // Layer 1 converts 1200 psf to 8.33 psi and 3000 psf to 20.8 psi, which fall in the bands noted
  // below. Layer 2 gives k only at the bottom, so the top is estimated and its cyclic line shows
  // the input 0. Layer 1's bottom e50 of 0 becomes 5.0000E-03 (E). The Notes now add (C) but list
  // no pile markers.
  const std::vector<std::string> want = {
      "",
      "",
      "",
      "     * TABLE F *   SOIL DATA",
      "",
      "",
      "     SOILS INFORMATION",
      "",
      "         GROUND SURFACE          =       0.0000  FT",
      "",
      "         4 LAYER(S) OF SOIL",
      "",
      "         LAYER  1",
      "         THE SOIL IS A STIFF CLAY WITH FREE WATER",
      head,
      "         X COORDINATE                         (FT)         0.0000            10.000",
      weight,
      "         UNDRAINED COHESION, C         (KIP/FT**2)         1.2000            3.0000",
      // 8.33 psi: band 2 (500, 200 pci); 20.8 psi: band 3 (1000, 400 pci).
      "         P-Y SUBGRADE MODULUS          (KIP/IN**3)         0.5000 (K)        1.0000 (K)",
      "                                                           0.2000 (C)        0.4000 (C)",
      "         STRAIN AT 50% STRESS                          6.0000E-03        5.0000E-03 (E)",
      side,
      tip,
      "",
      "         LAYER  2",
      "         THE SOIL IS A STIFF CLAY WITHOUT FREE WATER, USING INITIAL K VALUE",
      head,
      "         X COORDINATE                         (FT)         10.000            20.000",
      weight,
      "         UNDRAINED COHESION, C         (KIP/FT**2)         2.5000            2.5000",
      "         P-Y SUBGRADE MODULUS          (KIP/IN**3)         1.0000 (K)        0.3000",
      "                                                           0.0000 (C)",
      "         STRAIN AT 50% STRESS                          5.0000E-03        5.0000E-03",
      side,
      tip,
      "",
      "         LAYER  3",
      "         THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER",
      head,
      "         X COORDINATE                         (FT)         20.000            30.000",
      weight,
      "         MAXIMUM STRESS TRANSFER       (KIP/FT**2)         0.5000            0.0000",
      "         ELASTIC SUBGRADE MODULUS      (KIP/IN**3)         2.0000            2.0000",
      side,
      tip,
      "",
      "         LAYER  4",
      "         THE SOIL IS A SOFT CLAY WITH USER DEFINED J",
      head,
      "         X COORDINATE                         (FT)         30.000            40.000",
      weight,
      "         UNDRAINED COHESION, C         (KIP/FT**2)         0.4000            0.4000",
      "         STRAIN AT 50% STRESS                            0.020000          0.020000",
      "         J FACTOR                                          0.5000            0.5000",
      side,
      tip,
      "",
      "       Notes :  Program estimated values for listed parameters",
      "                if zero input values were entered:",
      "                (E) STRAIN AT 50% STRESS",
      "                (K) P-Y SUBGRADE MODULUS for Static Loading",
      "                (C) P-Y SUBGRADE MODULUS for Cyclic Loading",
  };
  // The same size-then-line check as the US profile test.
  const std::vector<std::string> got = echo.lines();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

// Rock layers whose p-y curves would divide by zero are refused: weak rock
// with krm or Er of 0 or less at either end, vuggy limestone with no
// strength at either end. A weak rock of zero strength is accepted here.
TEST_F(TableF, RockLayersWithoutTheirParametersAreRefused) {
  // Pile counters stay zero from SetUp, so only the rock parameter checks can refuse a layer.
  SETUNITS(1, 0);
  using test::SoilPoint;
  // The SoilPoint fields follow the order gamma, coh, phi, k, er, e50, rqd. For weak rock the e50
  // slot holds krm, so no_krm zeroes e50 and the expected message names KRM.
  const SoilPoint clay{110, 400}, rock{120, 1000, 0, 0, 10000, 0.0005, 50};
  // Each variant copies rock and breaks one value. vug0 is a vuggy limestone point with zero
  // strength.
  SoilPoint no_krm = rock, neg_er = rock, no_strength = rock, vug{120, 200}, vug0{120, 0};
  no_krm.e50 = 0;
  neg_er.er = -5;
  no_strength.coh = 0;
  // The layers are checked in order, and the message names the first bad layer by its 1-based
  // index. Layer 2 is named when the clay above it is fine.
  const struct {
    std::vector<test::Layer> layers;
    const char* message;  // "" : accepted
  } cases[] = {
      {{{1, 0, 10, clay, clay}, {9, 10, 20, no_krm, rock}},
       "SOIL LAYER 2: KRM OF WEAK ROCK MUST BE GREATER THAN 0 AT TOP AND BOTTOM"},
      {{{9, 0, 10, rock, neg_er}}, "SOIL LAYER 1: YOUNG MODULUS ER OF WEAK ROCK MUST BE GREATER THAN 0 AT TOP AND BOTTOM"},
      {{{1, 0, 10, clay, clay}, {6, 10, 20, vug, vug0}},
       "SOIL LAYER 2: STRENGTH OF VUGGY LIMESTONE MUST BE GREATER THAN 0 AT TOP AND BOTTOM"},
      {{{9, 0, 10, no_strength, no_strength}, {6, 10, 20, vug, vug}}, ""},
  };
  // The last case passes weak rock with zero strength and limestone with strength at both ends, so
  // a zero coh alone does not trigger a refusal.
  for (const auto& c : cases) {
    // The trace tags any failure with the case's expected message.
    SCOPED_TRACE(c.message);
    set_profile(c.layers);
    CapturedUnit echo(kUnitEcho);
    // INPERR is cleared per case, so an accepted case must leave it empty and a refused one must
    // hold exactly its own message.
    INPERR.clear();
    int32_t status = 0;
    echo_soil(status);
    // A non-empty message (first char not NUL) means refusal with status 37. An empty message
    // means status 0.
    EXPECT_EQ(status, *c.message ? 37 : 0);
    EXPECT_EQ(INPERR, c.message);
  }
}

// With no layers the table stops after the heading with a single notice. It prints no ground
// surface, layer count or Notes.
TEST_F(TableF, NoSoilLayers) {
  SETUNITS(1, 0);
  set_profile({});
  CapturedUnit echo(kUnitEcho);
  int32_t status = 0;
  echo_soil(status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> want = {"", "", "", "     * TABLE F *   SOIL DATA", "",
                                         "       NO SOIL LAYERS DEFINED"};
  EXPECT_EQ(echo.lines(), want);
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// Without unit system 1 or 2 there is no default strain or modulus: a layer
// that leaves one to the program is refused, naming the layer and the value.
TEST_F(TableF, NoDefaultsOutsideUnitSystems1And2) {
  // code is layer 2's soil type, and k and e50 are its values at both ends. says is the expected
  // refusal, which applies only under unit system 3.
  struct Case {
    int32_t code;
    double k, e50;
    const char* says;  // empty: accepted
  };
  // The rows show what each type leaves to the program. Types 2 and 3 need a strain (type 3 passes
  // with k 0 and e50 0.005). Types 2 and 10 need a modulus, and type 4 needs a modulus but no
  // strain. Types 7, 8 and 14 with both zero are refused on the modulus. Soft clay with both zero
  // passes.
  const Case cases[] = {
      {2, 100, 0, "SOIL LAYER 2: STRAIN AT 50% STRESS MUST BE GREATER THAN 0"},
      {3, 0, 0, "SOIL LAYER 2: STRAIN AT 50% STRESS MUST BE GREATER THAN 0"},
      {10, 0, 0.005, "SOIL LAYER 2: P-Y SUBGRADE MODULUS MUST BE GREATER THAN 0"},
      {2, 0, 0.005, "SOIL LAYER 2: P-Y SUBGRADE MODULUS MUST BE GREATER THAN 0"},
      {4, 0, 0, "SOIL LAYER 2: P-Y SUBGRADE MODULUS MUST BE GREATER THAN 0"},
      {7, 0, 0, "SOIL LAYER 2: P-Y SUBGRADE MODULUS MUST BE GREATER THAN 0"},
      {8, 0, 0, "SOIL LAYER 2: P-Y SUBGRADE MODULUS MUST BE GREATER THAN 0"},
      {14, 0, 0, "SOIL LAYER 2: P-Y SUBGRADE MODULUS MUST BE GREATER THAN 0"},
      {3, 0, 0.005, ""},
      {4, 100, 0, ""},
      {1, 0, 0, ""},  // soft clay has a default strain in every unit system
  };
  for (const Case& c : cases) {
    // Each case runs under system 3, where it may be refused, and under system 1, where defaults
    // exist and it must pass with status 0.
    for (int32_t units : {3, 1}) {
      SCOPED_TRACE(std::to_string(c.code) + " units " + std::to_string(units));
      // Labels are reset each pass. The unit system under test reaches the code only through
      // set_profile's second argument.
      SETUNITS(1, 0);
      // Layer 1 gives both k and e50, so it never needs a default. Any refusal therefore names
      // layer 2, which carries the case's values over 10 to 40 ft.
      const test::SoilPoint ok{120, 1000, 30, 100, 0, 0.005}, p{120, 1000, 30, c.k, 0, c.e50};
      set_profile({{1, 0, 10, ok, ok}, {c.code, 10, 40, p, p}}, units);
      CapturedUnit echo(kUnitEcho);
      int32_t status = 0;
      INPERR.clear();
      echo_soil(status);
      // A refusal is expected only for system 3 with a non-empty message. Under system 1, INPERR
      // is not checked.
      const bool refused = units == 3 && c.says[0] != '\0';
      EXPECT_EQ(status, refused ? 37 : 0);
      // The message is the case's text with the unit system suffix appended.
      if (refused) { EXPECT_EQ(INPERR, std::string(c.says) + " (NO DEFAULT IN UNIT SYSTEM 3)"); }
    }
  }
}

}  // namespace
}  // namespace torva
