// Derived pile tables: the pile-cap member of the per-group arrays, the
// section tables (moment of inertia rule, moment-curvature set numbers,
// resultant capacities), the section lookups, and the input that the echo
// refuses.
#include <gtest/gtest.h>

#include "angles.h"
#include "run/input_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/sp.h"
#include "fio/units.h"
#include "entry/echo_loads.h"
#include "entry/echo_steps.h"
#include "input/pile_groups.h"
#include "input/sections.h"
#include "run/input.h"
#include "run/labels.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/run_dir.h"

namespace torva {
namespace {

using test::kPi;

// Run tables for the whole suite; each test gets cleared input tables and
// an echo file in a throw-away folder.
class Derived : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<test::RunDir>("");
    ASSERT_TRUE(fio::open_unit(kUnitEcho, "echo.txt", fio::Mode::kWrite));
    clear_option_tables();
    clear_load_tables();
    clear_pile_tables();
    clear_curve_tables();
    IUNITS = 1;
    NDIMEN = 3;
    SETUNITS(1, 0);
  }
  void TearDown() override {
    fio::close_unit(kUnitEcho);
    dir_.reset();
  }
  std::unique_ptr<test::RunDir> dir_;
};

// A 3-D pile group row with its head at CorX (inches) and the given angles.
void pile_row(int32_t p, double corx, double beta) {
  for (int32_t c = 1; c <= kPgr3dInts; ++c) KPGR3D(p, c) = 0;
  for (int32_t c = 1; c <= kPgr3dReals; ++c) XPGR3D(p, c) = 0.0;
  KPGR3D(p, 1) = KPGR3D(p, 2) = 1;
  KPGR3D(p, 3) = 1;
  XPGR3D(p, 8) = corx;
  XPGR3D(p, 12) = beta;
}

TEST_F(Derived, CapMemberOneThicknessAboveTheHighestHead) {
  struct Case {
    const char* what;
    int32_t dim;
    int npiles;
    double corx[2];
    double capxt;
  };
  const Case cases[] = {
      {"3-D, one pile at 24 in, cap 36 in", 3, 1, {24.0, 0.0}, -12.0},
      {"3-D, piles at 24 and 12 in", 3, 2, {24.0, 12.0}, -24.0},
      {"3-D, no piles: the cap is member 1", 3, 0, {0.0, 0.0}, -36.0},
      {"2-D, rows at 24 and 12 in", 2, 2, {24.0, 12.0}, -24.0},
      {"2-D, no rows", 2, 0, {0.0, 0.0}, -36.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_pile_tables();
    NDIMEN = c.dim;
    CAPTK = 36.0;
    CAPWID = 80.0;
    NPPROP = 2;
    PI = sp(3.14159f);
    NPIL3D = NPIL2D = 0;
    for (int p = 1; p <= c.npiles; ++p) {
      if (c.dim == 3) {
        ++NPIL3D;
        pile_row(p, c.corx[p - 1], 90.0);
      } else {
        ++NPIL2D;
        KPGR2D(p, 3) = 1;
        XPGR2D(p, 6) = c.corx[p - 1];
        XPGR2D(p, 8) = 45.0;
      }
    }
    const int32_t m = c.npiles + 1;
    // Leftovers of an earlier run in the cap member's integer entries.
    for (Array<int32_t, 1>* a : {&KPROP, &KPYSET, &KRFSET, &KAXCRV, &KTRCRV, &KGENLS, &KGENTR,
                                 &KDLSET, &KSMSET, &KCONY, &KCONZ})
      (*a)(m) = 9;
    BATANG(m) = 0.7;
    int32_t st = 0;
    echo_pile_groups(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(NPILES, c.npiles);
    EXPECT_EQ(CAPXT, c.capxt);
    EXPECT_EQ(CORX(m), c.capxt);
    EXPECT_EQ(XHEAD(m), c.capxt);
    EXPECT_EQ(NOPILE(m), 1.0);
    EXPECT_EQ(CAPTHK, 36.0);
    EXPECT_EQ(CAPWDT, 80.0);
    // No soil layers: the ground line is at X = 0.
    EXPECT_EQ(XGOFF(m), -c.capxt);
    EXPECT_EQ(PI, kPi);
    if (c.dim == 3) {
      EXPECT_DOUBLE_EQ(BETA(m), kPi / 2);
    }
    EXPECT_EQ(KPROP(m), 3);  // the cap property NPPROP+1
    for (Array<int32_t, 1>* a : {&KPYSET, &KRFSET, &KAXCRV, &KTRCRV, &KGENLS, &KGENTR, &KDLSET,
                                 &KSMSET, &KCONY, &KCONZ})
      EXPECT_EQ((*a)(m), 0);
    EXPECT_EQ(BATANG(m), 0.0);
    // The piles' angles are radians now: a vertical 3-D pile has no batter,
    // a 2-D row keeps its slope.
    if (c.npiles > 0) {
      if (c.dim == 3) {
        EXPECT_DOUBLE_EQ(BETA(1), kPi / 2);
        EXPECT_NEAR(BATANG(1), 0.0, 1e-15);
      } else {
        EXPECT_DOUBLE_EQ(ALPHA(1), kPi / 4);
        EXPECT_EQ(BATANG(1), ALPHA(1));
        EXPECT_EQ(XHEAD(2), 12.0);
      }
    }
  }
}

// Property 1 with the given sections (from, to, cross section) and length.
void property(double length, std::initializer_list<std::array<double, 3>> secs) {
  NPPROP = 1;
  KPPINP(1, 2) = static_cast<int32_t>(secs.size());
  KPPINP(1, 3) = 100;
  KPPINP(1, 4) = 1;
  PPLINP(1) = length;
  int32_t j = 0;
  for (const auto& s : secs) {
    ++j;
    PPINP(1, j, 1) = s[0];
    PPINP(1, j, 2) = s[1];
    KPPSEC(1, j) = static_cast<int32_t>(s[2]);
  }
}

// An elastic cross section k with diameter d, inertias iz/iy, modulus e at
// the top; the bottom a copy unless given.
void elastic(int32_t k, double d, double iz, double iy, double e) {
  NCROSS = std::max(NCROSS, k);
  for (int32_t c = 1; c <= kXsPropCols; ++c) XSPROP(k, c) = 0.0;
  XSTYP(k, 4) = 0;
  XSPROP(k, 1) = XSPROP(k, 19) = d;
  XSPROP(k, 11) = XSPROP(k, 29) = iz;
  XSPROP(k, 12) = XSPROP(k, 30) = iy;
  XSPROP(k, 17) = XSPROP(k, 35) = e;
}

void build_sections() {
  section_properties();
  section_moduli();
  section_values();
}

TEST_F(Derived, InertiaOfACircleWhenNoneIsGiven) {
  // Threshold 1.0E-10 held in single precision (1.0000000134E-10): 2.0E-10
  // is kept, 1.0E-10 in double precision is below it.
  elastic(1, 24.0, 0.0, 2.0e-10, 29.0e6);
  elastic(2, 24.0, 1.0e-10, 5000.0, 29.0e6);
  property(600.0, {{0, 300, 1}, {300, 600, 2}});
  build_sections();
  // 0.0491 * 24^4 with 0.0491 in single precision; pi/64 * 24^4 would be 16286.0.
  const double circle = 16290.2017;
  EXPECT_NEAR(SIZTAB(1, 1, kTop), circle, 1e-3);
  EXPECT_NEAR(SIZTAB(1, 1, kBot), circle, 1e-3);
  EXPECT_EQ(SIYTAB(1, 1, kTop), 2.0e-10);
  EXPECT_NEAR(SIZTAB(1, 2, kTop), circle, 1e-3);
  EXPECT_EQ(SIYTAB(1, 2, kTop), 5000.0);
  EXPECT_NEAR(SEITAB(1, 1, kTop), 29.0e6 * circle, 29.0e6 * 1e-3);
  EXPECT_EQ(SEIYTB(1, 2, kBot), 29.0e6 * 5000.0);
}

TEST_F(Derived, ResultantCapacitiesInThreeDimensionsOnly) {
  for (const int32_t dim : {3, 2}) {
    SCOPED_TRACE(dim);
    NDIMEN = dim;
    elastic(1, 24.0, 100.0, 100.0, 10.0);
    XSPROP(1, 15) = XSPROP(1, 33) = 3.0;  // Mnz
    XSPROP(1, 40) = XSPROP(1, 41) = 4.0;  // Mny
    XSPROP(1, 16) = XSPROP(1, 34) = 6.0;  // Vz
    XSPROP(1, 42) = XSPROP(1, 43) = 8.0;  // Vy
    XSTYP(1, 10) = 1;                     // specified moment capacity
    property(600.0, {{0, 600, 1}});
    build_sections();
    EXPECT_EQ(SMNTAB(1, 1, kTop), dim == 3 ? 5.0 : 3.0);
    EXPECT_EQ(SVNTAB(1, 1, kBot), dim == 3 ? 10.0 : 6.0);
    EXPECT_DOUBLE_EQ(SCZTAB(1, 1, kTop), 3.0 / 1000.0);
    EXPECT_DOUBLE_EQ(SCYTAB(1, 1, kTop), dim == 3 ? 4.0 / 1000.0 : 0.0);
  }
}

TEST_F(Derived, GeneratedMomentCurvatureSetsFollowTheUserSets) {
  for (const int32_t dim : {2, 3}) {
    SCOPED_TRACE(dim);
    NDIMEN = dim;
    NMPSET = 4;
    for (int32_t k = 1; k <= 4; ++k) elastic(k, 24.0, 100.0, 100.0, 10.0);
    // Sections 1, 2 and 4 nonlinear; 2 is user-defined EI with sets 1 and 2.
    for (const int32_t k : {1, 2, 4}) XSTYP(k, 4) = 1;
    XSINT(1, 1) = 3;
    XSINT(2, 1) = 10;
    XSINT(4, 1) = 1;
    XSINT(2, 28) = 1;
    XSINT(2, 29) = 2;
    property(600.0, {{0, 150, 1}, {150, 300, 2}, {300, 450, 3}, {450, 600, 4}});
    build_sections();
    EXPECT_EQ(XSINT(1, 28), 5);
    EXPECT_EQ(XSINT(2, 28), 1);
    EXPECT_EQ(XSINT(2, 29), 2);
    EXPECT_EQ(XSINT(4, 28), dim == 3 ? 7 : 6);
    if (dim == 3) {
      EXPECT_EQ(XSINT(1, 29), 6);
      EXPECT_EQ(XSINT(4, 29), 8);
    }
    // The sections take the sets of their cross sections; an elastic one none.
    EXPECT_EQ(KSMPZ(1, 1), 5);
    EXPECT_EQ(KSMPZ(1, 2), 1);
    EXPECT_EQ(KSMPZ(1, 3), 0);
    EXPECT_EQ(KSMPZ(1, 4), dim == 3 ? 7 : 6);
    XSINT(1, 29) = XSINT(4, 29) = 0;
  }
}

// One tapered section 0 to 50 ft (600 in), diameter 24 in at the top and
// 36 in at the bottom, on a pile whose head is at X = 12 in.
class Lookups : public Derived {
 protected:
  void SetUp() override {
    Derived::SetUp();
    NPILES = 1;
    XHEAD(1) = 12.0;
    KPROP(1) = 1;
  }
};

TEST_F(Lookups, DiameterInterpolatedWithinTheSectionAndHeldBeyondIt) {
  elastic(1, 24.0, 100.0, 100.0, 10.0);
  XSTYP(1, 3) = 1;
  XSPROP(1, 19) = 36.0;
  property(600.0, {{0, 600, 1}});
  CAPTK = 36.0;
  CAPWID = 120.0;
  build_sections();
  const int32_t ip = 1, prop = 1;
  struct Case {
    double xr;  // below the pile head
    double d;
  };
  for (const Case& c : {Case{300, 30.0}, Case{-60, 24.0}, Case{720, 36.0}, Case{0, 24.0},
                        Case{600, 36.0}, Case{150, 27.0}}) {
    const double X = XHEAD(1) + c.xr;
    EXPECT_DOUBLE_EQ(SDIAM(ip, prop, X), c.d) << c.xr;
  }
  // The pile cap (property 2, one section through its thickness): the cap
  // width at any depth.
  XHEAD(2) = -24.0;
  const int32_t cap = 2, capprop = 2;
  for (const double X : {-100.0, -24.0, 0.0, 500.0}) EXPECT_EQ(SDIAM(cap, capprop, X), 120.0) << X;
  EXPECT_EQ(SIZ(cap, capprop, 0.0), 120.0);
  for (const double X : {0.0, 300.0}) {
    EXPECT_EQ(SMTB4(ip, prop, X), 0.0);
    EXPECT_EQ(SCON2(ip, prop, X), 0.0);
  }
}

TEST_F(Lookups, SectionValuesAndTheirBound) {
  // Three sections with moduli 1, 2 (3 at its bottom) and 4.
  for (int32_t k = 1; k <= 3; ++k) elastic(k, 24.0, 100.0, 100.0, 0.0);
  XSPROP(1, 17) = XSPROP(1, 35) = 1.0;
  XSPROP(2, 17) = 2.0;
  XSPROP(2, 35) = 3.0;
  XSPROP(3, 17) = XSPROP(3, 35) = 4.0;
  XSTYP(3, 3) = 7;  // tapered switch of the last section
  property(600.0, {{0, 200, 1}, {200, 400, 2}, {400, 600, 3}});
  build_sections();
  const int32_t ip = 1, prop = 1;
  struct Case {
    double xr;
    double e;
  };
  // The last section reaches to 1.2 * PLEN with 1.2 in single precision:
  // 720.0 is still inside (the bound is 720.0000286), 720.001 is not.
  for (const Case& c : {Case{-10, 1.0}, Case{100, 1.0}, Case{300, 2.0}, Case{399.9, 2.0},
                        Case{660, 4.0}, Case{720.0, 4.0}, Case{720.001, 0.0}, Case{780, 0.0}}) {
    EXPECT_EQ(SEMOD(ip, prop, XHEAD(1) + c.xr), c.e) << c.xr;
  }
  EXPECT_EQ(SKTAPR(ip, prop, XHEAD(1) + 600.5), 7);
  EXPECT_EQ(SKTAPR(ip, prop, XHEAD(1) + 100), 0);
  // The bound is not kept in the tables.
  EXPECT_EQ(SXBOT(1, 3), 600.0);
  EXPECT_EQ(SXTOP(1, 3), 400.0);
}

TEST_F(Lookups, SectionWithoutDiameterTakesTheLastSectionsTop) {
  // Section 1 carries only stiffness data (diameter 0); the last section is
  // tapered from 30 in to 20 in, so its top diameter stands in above.
  elastic(1, 0.0, 100.0, 100.0, 10.0);
  elastic(2, 30.0, 100.0, 100.0, 10.0);
  XSTYP(2, 3) = 1;
  XSPROP(2, 19) = 20.0;
  property(600.0, {{0, 300, 1}, {300, 600, 2}});
  build_sections();
  for (const double xr : {-10.0, 0.0, 150.0}) EXPECT_EQ(SDIAM(1, 1, XHEAD(1) + xr), 30.0) << xr;
  EXPECT_EQ(SDIAM(1, 1, XHEAD(1) + 450.0), 25.0);
}

TEST_F(Lookups, SectionOfZeroLengthGivesItsTopValue) {
  // A first section of zero length at the head (top 30 in, bottom 40 in),
  // then the pile proper (24 in).
  elastic(1, 24.0, 100.0, 100.0, 10.0);
  elastic(2, 30.0, 100.0, 100.0, 10.0);
  XSTYP(2, 3) = 1;
  XSPROP(2, 19) = 40.0;
  property(600.0, {{0, 0, 2}, {0, 600, 1}});
  build_sections();
  EXPECT_EQ(SDIAM(1, 1, XHEAD(1)), 30.0);
  EXPECT_EQ(SIZ(1, 1, XHEAD(1)), 100.0);
  EXPECT_EQ(SDIAM(1, 1, XHEAD(1) + 300.0), 24.0);
}

TEST_F(Derived, ElevenCapStiffnessValuesAreRefused) {
  NLCASE = 1;
  KLCOPT(1, 2) = 1;
  NFSLEV(1) = 11;
  INPERR.clear();
  int32_t st = 0;
  echo_loads(st);
  EXPECT_EQ(st, status::kInputError);
  EXPECT_NE(INPERR.find("LOAD CASE 1"), std::string::npos) << INPERR;
  // Ten levels or twelve and more are accepted.
  for (const int32_t n : {10, 12}) {
    NFSLEV(1) = n;
    st = 0;
    echo_loads(st);
    EXPECT_EQ(st, 0) << n;
  }
}

// The target search measures its error against the target value of its
// degree of freedom times the level, and reads the block after the levels:
// a zero target or level, a block with no level before it, and a degree of
// freedom the cap of a pile row does not have are refused.
TEST_F(Derived, TargetSearchInputRefusals) {
  const std::string lc = "LOAD CASE 1: FOUNDATION STIFFNESS ";
  struct Case {
    int32_t ndimen, option;
    std::vector<double> values;  // levels, then basis, dof, six targets, tol, iters, axial, load
    std::string error;           // "" when accepted
  };
  const Case cases[] = {
      {3, 11, {0.5, 1, 2, 11, 12, 13, 14, 15, 16, 1, 5, 0, 0}, ""},
      {3, 11, {0.5, 1, 2, 11, 0, 13, 14, 15, 16, 1, 5, 0, 0},
       lc + "TARGET VALUE OF DEGREE OF FREEDOM 2 IS 0"},
      {3, 11, {0.5, 0, 1, 2, 11, 12, 13, 14, 15, 16, 1, 5, 0, 0}, lc + "DISPLACEMENT LEVEL 2 IS 0"},
      // The total-load basis has no target.
      {3, 11, {0.5, 0, 2, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0}, ""},
      // The levels only: the block is not read by the estimation by degree of freedom.
      {3, 3, {0.5, 1, 2, 11, 0, 13, 14, 15, 16, 1, 5, 0, 0}, ""},
      {3, 11, {1, 2, 11, 12, 13, 14, 15, 16, 1, 5, 0, 0},
       "LOAD CASE 1: 12 FOUNDATION STIFFNESS VALUES: GIVE UP TO 10 LEVELS, OR THE LEVELS FOLLOWED BY"
       " THE 12 TARGET VALUES"},
      // In two dimensions 6 is the rotation, whose target is the third.
      {2, 11, {0.5, 1, 6, 11, 12, 13, 14, 15, 0, 1, 5, 0, 0}, ""},
      {2, 11, {0.5, 1, 6, 11, 12, 0, 14, 15, 16, 1, 5, 0, 0},
       lc + "TARGET VALUE OF DEGREE OF FREEDOM 6 IS 0"},
      {2, 11, {0.5, 0, 4, 11, 12, 13, 14, 15, 16, 1, 5, 0, 0},
       lc + "DEGREE OF FREEDOM = 4 IS NOT ONE OF A TWO-DIMENSIONAL CAP (1, 2, 3 OR 6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    clear_load_tables();
    NDIMEN = c.ndimen;
    NLCASE = 1;
    KLCOPT(1, 2) = c.option;
    NFSLEV(1) = static_cast<int32_t>(c.values.size());
    for (size_t k = 0; k < c.values.size(); ++k) ESTTAB(1, static_cast<int32_t>(k) + 1) = c.values[k];
    INPERR.clear();
    int32_t st = 0;
    echo_loads(st);
    EXPECT_EQ(st, c.error.empty() ? 0 : status::kInputError);
    EXPECT_EQ(INPERR, c.error);
  }
  NDIMEN = 3;
}

// The estimation by load levels (option 11 and above) reads twelve search
// values after its levels and the per-pile blocks only the rigid cap's
// solution writes: a case without the block (the default levels included)
// or with the plate model of the cap is refused; a case not analysed is not.
// The estimation by degree of freedom reads back the rigid cap's response
// at each level, which the plate of the cap in space does not give: refused
// with the plate in space (in either of its modes), taken in the plane,
// where the cap is rigid whatever KCAPFE says.
TEST_F(Derived, CapEstimationNeedsItsBlockAndARigidCap) {
  const std::vector<double> whole = {0.5, 1, 2, 11, 12, 13, 14, 15, 16, 1, 5, 0, 0};
  struct Case {
    int32_t option, kcapfe, skip, ndimen;
    std::vector<double> values;
    std::string error;
  };
  const std::string by_dof = "LOAD CASE 1: THE ESTIMATION BY DEGREE OF FREEDOM (OPTION ";
  const Case cases[] = {
      {11, 0, 0, 3, {0.5, 1.0},
       "LOAD CASE 1: 2 FOUNDATION STIFFNESS VALUES: OPTION 11 NEEDS THE LEVELS FOLLOWED BY THE 12"
       " TARGET VALUES"},
      {12, 0, 0, 3, {},
       "LOAD CASE 1: 0 FOUNDATION STIFFNESS VALUES: OPTION 12 NEEDS THE LEVELS FOLLOWED BY THE 12"
       " TARGET VALUES"},
      {11, 1, 0, 3, whole,
       "LOAD CASE 1: THE ESTIMATION BY LOAD LEVELS (OPTION 11) IS NOT AVAILABLE WITH THE PLATE MODEL"
       " OF THE PILE CAP"},
      {11, 1, 1, 3, whole, ""},
      {11, 0, 1, 3, {0.5}, ""},
      {3, 1, 0, 3, {0.5, 1.0}, by_dof + "3) IS NOT AVAILABLE WITH THE PLATE MODEL OF THE PILE CAP (KCAPFE = 1)"},
      {1, 2, 0, 3, {}, by_dof + "1) IS NOT AVAILABLE WITH THE PLATE MODEL OF THE PILE CAP (KCAPFE = 2)"},
      {10, 1, 0, 3, {0.5}, by_dof + "10) IS NOT AVAILABLE WITH THE PLATE MODEL OF THE PILE CAP (KCAPFE = 1)"},
      {3, 1, 1, 3, {0.5, 1.0}, ""},
      {3, 1, 0, 2, {0.5, 1.0}, ""},
      {3, 0, 0, 3, {0.5, 1.0}, ""},
      {11, 0, 0, 3, whole, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    clear_load_tables();
    NDIMEN = c.ndimen;
    NLCASE = 1;
    KCAPFE = c.kcapfe;
    LCSKIP(1) = c.skip;
    KLCOPT(1, 2) = c.option;
    NFSLEV(1) = static_cast<int32_t>(c.values.size());
    for (size_t k = 0; k < c.values.size(); ++k) ESTTAB(1, static_cast<int32_t>(k) + 1) = c.values[k];
    INPERR.clear();
    int32_t st = 0;
    echo_loads(st);
    EXPECT_EQ(st, c.error.empty() ? 0 : status::kInputError);
    EXPECT_EQ(INPERR, c.error);
  }
  NDIMEN = 3;
  KCAPFE = 0;
  LCSKIP(1) = 0;
}

}  // namespace
}  // namespace torva
