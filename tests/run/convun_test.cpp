// In-place conversion of the input tables to internal units.
#include <gtest/gtest.h>

#include "run/input.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {
namespace {

// ALLRUN must report a status of 0 before any table is set, and FRERUN runs after each test. Each
// test then starts from cleared option, load, pile and curve tables.
class Convun : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t istat = 0;
    ALLRUN(istat);
    ASSERT_EQ(istat, 0);
    reset();
  }
  static void reset() {
    clear_option_tables();
    clear_load_tables();
    clear_pile_tables();
    clear_curve_tables();
  }
  void TearDown() override {
    int32_t istat = 0;
    FRERUN(istat);
  }
  // Converts every table in place and expects a status of 0.
  static void convert() {
    int32_t istat = 0;
    CONVUN(istat);
    EXPECT_EQ(istat, 0);
  }
};

TEST_F(Convun, UsLayoutAndSoilInFeetBecomeInches) {
  // reset clears the tables at the start of each pass, so the second unit system starts from the
  // same state as the first.
  for (const int32_t units : {1, 3}) {  // generic units convert like US customary
    reset();
    IUNITS = units;
    NDIMEN = 3;
    // With US units a length in feet becomes inches: 10 ft gives 120 in, and CVO12 maps 120 back
    // to 10.
    CAPLEN = 10.0;
    NLCASE = 1;
    NCLOAD(1) = 1;
    CLTAB(1, 1, 1) = 500.0;  // a load: as read
    CLTAB(1, 1, 9) = 2.0;
    KLTYPE(1) = 1;
    PDVAL(1, 15) = -1.5;
    NDLSET = 1;
    NPDLS(1) = 1;
    DLSET(1, 1, 1) = 3.0;
    DLSET(1, 1, 2) = 7.0;
    // In three dimensions NPILES takes NPIL3D, here 2.
    NPIL3D = 2;
    XPGR3D(2, 9) = 4.0;
    XPGR3D(2, 11) = 30.0;  // an angle: as read
    NPPROP = 1;
    KPPINP(1, 2) = 1;
    PPLINP(1) = 50.0;
    PPINP(1, 1, 2) = 50.0;
    NLAYRD = 3;
    KSOILR(1) = 1;
    // The layer types choose which columns stay as read: layer 2 (type 9) keeps its column-2
    // strength, and layer 3 (type 6) keeps its column-2 limestone strength but divides its column
    // 1 by 1728 (3456 becomes 2).
    KSOILR(2) = 9;
    KSOILR(3) = 6;
    SOILRD(3, 2, 2) = 700.0;  // limestone strength: as read
    SOILRD(3, 2, 1) = 3456.0;
    ZBOTRD(2) = 80.0;
    // A unit weight in pcf is divided by 1728 (1728 becomes 1), and a value in psf is divided by
    // 144 (288 becomes 2, 144 becomes 1, 1440 becomes 10).
    SOILRD(1, 1, 1) = 1728.0;  // pcf
    SOILRD(1, 2, 2) = 288.0;   // psf
    SOILRD(2, 1, 2) = 500.0;   // rock strength: as read
    SOILRD(2, 1, 8) = 144.0;
    SOILRD(2, 2, 9) = 1440.0;
    SOILRD(2, 1, 3) = 35.0;  // friction angle: as read
    convert();
    EXPECT_EQ(CAPLEN, 120.0);
    EXPECT_EQ(CVO12(CAPLEN), 10.0);
    EXPECT_EQ(CLTAB(1, 1, 1), 500.0);
    EXPECT_EQ(CLTAB(1, 1, 9), 24.0);
    EXPECT_EQ(PDVAL(1, 15), -18.0);
    EXPECT_EQ(DLSET(1, 1, 1), 36.0);
    EXPECT_EQ(DLSET(1, 1, 2), 7.0);
    EXPECT_EQ(NPILES, 2);
    EXPECT_EQ(XPGR3D(2, 9), 48.0);
    EXPECT_EQ(XPGR3D(2, 11), 30.0);
    EXPECT_EQ(PPLINP(1), 600.0);
    EXPECT_EQ(PPINP(1, 1, 2), 600.0);
    EXPECT_EQ(ZBOTRD(2), 960.0);
    EXPECT_EQ(SOILRD(1, 1, 1), 1.0);
    EXPECT_EQ(SOILRD(1, 2, 2), 2.0);
    EXPECT_EQ(SOILRD(2, 1, 2), 500.0);
    EXPECT_EQ(SOILRD(2, 1, 8), 1.0);
    EXPECT_EQ(SOILRD(2, 2, 9), 10.0);
    EXPECT_EQ(SOILRD(2, 1, 3), 35.0);
    EXPECT_EQ(SOILRD(3, 2, 2), 700.0);
    EXPECT_EQ(SOILRD(3, 2, 1), 2.0);
  }
}

// In two dimensions NPILES takes NPIL2D (3), not NPIL3D (7). The load columns that scale move as
// well: column 8 of CLTAB and column 14 of PDVAL get the factor of 12, while column 9 and column
// 15, which scale in three dimensions, stay as read.
TEST_F(Convun, TwoDimensionsLeaveTheThirdCoordinate) {
  IUNITS = 1;
  NDIMEN = 2;
  NLCASE = 1;
  NCLOAD(1) = 1;
  CLTAB(1, 1, 8) = 1.0;
  CLTAB(1, 1, 9) = 1.0;
  KLTYPE(1) = 1;
  PDVAL(1, 14) = 1.0;
  PDVAL(1, 15) = 1.0;
  NPIL2D = 3;
  NPIL3D = 7;
  XPGR2D(3, 2) = 2.0;  // spacing
  XPGR2D(3, 8) = 10.0;  // slope angle: as read
  NCROSS = 1;
  XSPROP(1, 12) = 5.0;
  convert();
  EXPECT_EQ(NPILES, 3);
  EXPECT_EQ(CLTAB(1, 1, 8), 12.0);
  EXPECT_EQ(CLTAB(1, 1, 9), 1.0);
  EXPECT_EQ(PDVAL(1, 14), 12.0);
  EXPECT_EQ(PDVAL(1, 15), 1.0);
  EXPECT_EQ(XPGR2D(3, 2), 24.0);
  EXPECT_EQ(XPGR2D(3, 8), 10.0);
  EXPECT_EQ(XSPROP(1, 12), 5.0);  // US units: section values as read
}

// With SI units CAPLEN, soil depths and unit weights stay as read. Millimetres become metres by a
// division by 1000, mm2 by 1e6 and mm4 by 1e12, so 600 mm gives 0.6 m.
TEST_F(Convun, SiSectionValuesByTheirQuantity) {
  IUNITS = 2;
  NDIMEN = 3;
  CAPLEN = 10.0;
  NCROSS = 1;
  XSPROP(1, 1) = 600.0;      // diameter, mm
  XSPROP(1, 10) = 1.0e6;     // area, mm2
  XSPROP(1, 11) = 1.0e12;    // moment of inertia, mm4
  XSPROP(1, 17) = 2.0e8;     // Young's modulus: as read
  XSPROP(1, 37) = 12.0;      // wall thickness, mm
  XSPROP(1, 39) = 1885.0;    // perimeter, mm
  // Nonlinear data: lengths, areas, and the moduli and strengths beside them.
  const struct {
    int32_t col;
    double in, out;
  } xsnl[] = {{1, 900.0, 0.9},   {11, 20.0, 0.02},  {12, 30000.0, 30000.0},
              {17, 500.0, 5e-4}, {18, 25.0, 0.025}, {19, 75.0, 0.075},
              {20, 2.0e8, 2.0e8}, {21, 4.2e5, 4.2e5}, {22, 100.0, 1e-4},
              {23, 12.0, 0.012}, {24, 150.0, 0.15}, {25, 4.2e5, 4.2e5},
              {26, 140.0, 1.4e-4}, {27, 15.0, 0.015}, {28, 50.0, 0.05},
              {29, 1.86e6, 1.86e6}, {30, 150.0, 150.0}};
  for (const auto& c : xsnl) XSNL(1, c.col) = c.in;
  // A rebar area is divided by 1e6, a rebar coordinate by 1000 (-200 becomes -0.2), and STRD by
  // 1000.
  REBA(1, 100) = 500.0;
  REBYZ(1, 3, 2) = -200.0;
  STRD(1, 1) = 15.0;
  NLAYRD = 1;
  ZBOTRD(1) = 20.0;
  SOILRD(1, 1, 1) = 18.0;
  convert();
  EXPECT_EQ(CAPLEN, 10.0);
  EXPECT_DOUBLE_EQ(XSPROP(1, 1), 0.6);
  EXPECT_DOUBLE_EQ(XSPROP(1, 10), 1.0);
  EXPECT_DOUBLE_EQ(XSPROP(1, 11), 1.0);
  EXPECT_EQ(XSPROP(1, 17), 2.0e8);
  EXPECT_DOUBLE_EQ(XSPROP(1, 37), 0.012);
  EXPECT_DOUBLE_EQ(XSPROP(1, 39), 1.885);
  for (const auto& c : xsnl) EXPECT_DOUBLE_EQ(XSNL(1, c.col), c.out) << "XSNL column " << c.col;
  EXPECT_DOUBLE_EQ(REBA(1, 100), 5e-4);
  EXPECT_DOUBLE_EQ(REBYZ(1, 3, 2), -0.2);
  EXPECT_DOUBLE_EQ(STRD(1, 1), 0.015);
  EXPECT_EQ(ZBOTRD(1), 20.0);
  EXPECT_EQ(SOILRD(1, 1, 1), 18.0);
}

// Depths of the optional p-y, user-curve, reduction and profile sections are scaled by 12 only
// when their flag is 1. With a flag of 0 they stay as read, hence the factor f.
TEST_F(Convun, OptionalDepthsOnlyWhenTheirSectionWasRead) {
  for (const int32_t on : {0, 1}) {
    reset();
    IUNITS = 1;
    NDIMEN = 3;
    IPAR44 = on;
    KOPT5 = on;
    KRFDEP = on;
    KOPT22 = on;
    NPYPRT = 1;
    PYCPRT(1, 0) = 5.0;
    // PYCPRT column 1 and SMPRP1 stay as read for both flag values.
    PYCPRT(1, 1) = 0.5;  // a deflection: as read
    NPYUSR = 1;
    NPYUC(1) = 2;
    PYUX(1, 2) = 10.0;
    NRFLS = 1;
    RFLNP(1) = 1;
    RFLZ(1, 1) = 3.0;
    NSMPT = 1;
    SMPROF(1) = 2.0;
    SMPRP1(1) = 0.1;
    convert();
    const double f = on ? 12.0 : 1.0;
    EXPECT_EQ(PYCPRT(1, 0), 5.0 * f);
    EXPECT_EQ(PYCPRT(1, 1), 0.5);
    EXPECT_EQ(PYUX(1, 2), 10.0 * f);
    EXPECT_EQ(RFLZ(1, 1), 3.0 * f);
    EXPECT_EQ(SMPROF(1), 2.0 * f);
    EXPECT_EQ(SMPRP1(1), 0.1);
  }
}

}  // namespace
}  // namespace torva
