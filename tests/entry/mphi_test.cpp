// Moment-curvature sets: the bilinear test of the user curves, the sets of
// the nonlinear cross sections numbered as the pile section tables number
// them, the bilinear forms taken from family 2 (point 0 the origin unless
// KNSYM = 1 gave it), the copy of the listing and the status-37 refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "curve_tables_fixture.h"
#include "entry/echo_steps.h"
#include "input/mphi.h"
#include "run/input_fixture.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

class Mphi : public test::EchoStep {
 protected:
  void SetUp() override {
    EchoStep::SetUp();
    NDIMEN = 2;
    KNSYM = 0;
    KMPHI = 1;
    KRFDEP = KOPT22 = 0;
  }
  // User set s with one curve of the given points.
  static void user_curve(int32_t s, const std::vector<std::pair<double, double>>& pts) {
    NMPUC(s) = 1;
    NMPUP(s, 1) = static_cast<int32_t>(pts.size());
    for (size_t p = 0; p < pts.size(); ++p) {
      MPUM(s, 1, static_cast<int32_t>(p + 1)) = pts[p].first;
      MPUK(s, 1, static_cast<int32_t>(p + 1)) = pts[p].second;
    }
  }
  // Nonlinear cross section k of the given type, with a family-1 set of one
  // curve per axis whose axial load tells the set apart (100 k, y axis + 50).
  static void nonlinear_section(int32_t k, int32_t type) {
    XSTYP(k, 4) = 1;
    XSINT(k, 1) = type;
    MC1NP(k, 0) = MC1NP2(k, 0) = 1;
    MC1AXL(k, 1) = 100.0 * k;
    MC1AX2(k, 1) = 100.0 * k + 50.0;
    MC1NP(k, 1) = MC1NP2(k, 1) = 3;
  }
};

TEST_F(Mphi, BilinearTestOfUserCurves) {
  struct Case {
    const char* name;
    int32_t knsym;
    std::vector<std::pair<double, double>> pts;
    int32_t sym;
  };
  const Case cases[] = {
      {"three points, flat after the origin", 0, {{0, 0}, {100, 0.001}, {100, 0.01}}, 1},
      {"moment still rising", 0, {{0, 0}, {100, 0.001}, {120, 0.01}}, 0},
      {"four points", 0, {{0, 0}, {100, 0.001}, {100, 0.01}, {100, 0.02}}, 0},
      {"first point off the origin", 0, {{0, 0.0001}, {100, 0.001}, {100, 0.01}}, 0},
      {"five points, origin third", 1, {{-80, -0.01}, {-80, -0.001}, {0, 0}, {100, 0.001}, {100, 0.01}}, 1},
      {"five points, negative branch rising", 1, {{-90, -0.01}, {-80, -0.001}, {0, 0}, {100, 0.001}, {100, 0.01}}, 0},
      {"three points with KNSYM set", 1, {{0, 0}, {100, 0.001}, {100, 0.01}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    KNSYM = c.knsym;
    NMPSET = 2;
    user_curve(1, c.pts);
    NMPUC(2) = 0;  // a set without curves passes
    int32_t st = 0;
    echo_mphi_sets(st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(MPSYM(1), c.sym);
    EXPECT_EQ(MPSYM(2), 1);
    EXPECT_EQ(MPTAB.np(1, 1), static_cast<int32_t>(c.pts.size()));
    EXPECT_EQ(MPTAB2.np(1, 1), c.sym == 1 ? static_cast<int32_t>(c.pts.size()) : 0);
    if (c.sym == 1) {
      EXPECT_EQ(MPTAB2.m(1, 1, 2), c.pts[1].first);
    }
  }
}

TEST_F(Mphi, GeneratedSetsFollowTheUserSetsAsThePileSectionsNumberThem) {
  // Three user sets; section 1 round shaft, 2 user-defined EI, 3 rectangular
  // pile. The pile section tables give section 1 the sets 4 (z) and 5 (y)
  // and section 3 the sets 6 and 7 in three dimensions (4 and 5 in two);
  // the user-defined-EI section adds none.
  struct Case {
    int32_t ndimen;
    std::vector<double> axial;  // axial load of curve 1 of sets 4..
  };
  for (const Case& c : {Case{3, {100, 150, 300, 350}}, Case{2, {100, 300}}}) {
    SCOPED_TRACE(c.ndimen);
    TearDown();
    SetUp();
    NDIMEN = c.ndimen;
    NMPSET = 3;
    NCROSS = 3;
    NMC1 = 3;
    nonlinear_section(1, 2);
    nonlinear_section(2, 10);
    nonlinear_section(3, 1);
    int32_t st = 0;
    echo_mphi_sets(st);
    ASSERT_EQ(st, 0) << INPERR;
    EXPECT_EQ(MPNSET, 3);
    ASSERT_EQ(MPNTOT, 3 + static_cast<int32_t>(c.axial.size()));
    for (size_t i = 0; i < c.axial.size(); ++i) {
      const int32_t s = 4 + static_cast<int32_t>(i);
      EXPECT_EQ(MPTAB.axl(s, 1), c.axial[i]) << "set " << s;
      EXPECT_EQ(MPTAB.np(s, 1), 3);
      EXPECT_EQ(MPSYM(s), 0);
    }
  }
}

// Family 1 and 2 of one nonlinear section with the bilinear switch, read
// from input text; family-2 curve points (10, 1e-4), (20, 2e-4), ... and
// the indices 2 (and 4 with KNSYM = 1).
std::string families(bool knsym) {
  std::string t;
  for (int fam = 1; fam <= 2; ++fam) {
    t += "FAMILY " + std::to_string(fam) + "\n1\n1 1\n100.0\n7.0\n";
    if (knsym) t += "55.0\n";
    if (fam == 2) t += knsym ? "2\n4\n" : "2\n";
    t += "0 5\n";
    for (int p = 1; p <= 5; ++p) t += std::to_string(p * 10) + " " + std::to_string(p) + "e-4\n";
  }
  return t;
}

void one_bilinear_section() {
  NDIMEN = 2;
  NCROSS = 1;
  XSTYP(1, 4) = 1;
  XSINT(1, 1) = 2;
  XSINT(1, 36) = 1;
}

TEST_F(Mphi, BilinearFormFromFamilyTwoStartsAtTheOriginWithoutKnsym) {
  int32_t st = 0;
  {
    // A run with KNSYM = 1 stores the extra value 55 in point 0 of the curve.
    test::InputText in(families(true));
    one_bilinear_section();
    KNSYM = 1;
    read_mphi_families(st);
    ASSERT_EQ(st, 0) << INPERR;
    echo_mphi_sets(st);
    ASSERT_EQ(st, 0) << INPERR;
    ASSERT_EQ(MPTAB2.np(1, 1), 5);
    const double m[] = {55.0, 20.0, 0.0, 40.0, 50.0};
    for (int32_t q = 1; q <= 5; ++q) EXPECT_EQ(MPTAB2.m(1, 1, q), m[q - 1]) << q;
  }
  {
    // The next run reads without KNSYM: point 0 is the origin again.
    test::InputText in(families(false));
    one_bilinear_section();
    KNSYM = 0;
    read_mphi_families(st);
    ASSERT_EQ(st, 0) << INPERR;
    echo_mphi_sets(st);
    ASSERT_EQ(st, 0) << INPERR;
    EXPECT_EQ(MPSYM(1), 1);
    ASSERT_EQ(MPTAB2.np(1, 1), 3);
    EXPECT_EQ(MPTAB2.m(1, 1, 1), 0.0);
    EXPECT_EQ(MPTAB2.phi(1, 1, 1), 0.0);
    EXPECT_EQ(MPTAB2.m(1, 1, 2), 20.0);
    EXPECT_DOUBLE_EQ(MPTAB2.phi(1, 1, 2), 2e-4);
    EXPECT_EQ(MPTAB2.m(1, 1, 3), 50.0);
    EXPECT_EQ(MPTAB2.m(1, 1, 4), 0.0);  // nothing left of the five points before
  }
}

TEST_F(Mphi, IndicesOutsideWhatWasReadEndTheRun) {
  struct Case {
    const char* name;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"first index beyond the curve", [] { MC2IX(1, 1, 1) = 4; }},
      {"second index 0 with KNSYM", [] { KNSYM = 1; }},
      {"family 2 without the set", [] { NMC2 = 0; }},
      {"nonlinear section without a family-1 set", [] { XSTYP(2, 4) = 1, XSINT(2, 1) = 4, NCROSS = 2; }},
      {"more sets than the table holds", [] { NMPSET = kMaxMphiSets; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    one_bilinear_section();
    NMC1 = NMC2 = 1;
    MC1NP(1, 0) = MC2NP(1, 0) = 1;
    MC1NP(1, 1) = MC2NP(1, 1) = 3;
    MC2IX(1, 1, 1) = 2;
    c.setup();
    int32_t st = 0;
    echo_mphi_sets(st);
    EXPECT_EQ(st, status::kInputError);
    EXPECT_FALSE(INPERR.empty());
    EXPECT_EQ(MPNTOT, 0);
  }
}

TEST_F(Mphi, ListingOfTheGeneratedSetsIsCopiedTrimmed) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    TearDown();
    SetUp();
    KMPHI = 0;  // no Table J heading, the generated sets still copied
    NCROSS = NMC1 = 1;
    nonlinear_section(1, 2);
    KKIPS = 0;  // moments printed in lb-in, as the tables hold them
    // Points of each print form: 0, a moment with one decimal, one beyond
    // 1E4 and a curvature below 0.01 in exponent form, one between 0.01
    // and 0.1 with six decimals.
    const double m[3] = {0.0, 3600.5, 12345.0}, k[3] = {0.0, 2.5e-4, 0.012};
    for (int32_t p = 1; p <= 3; ++p) {
      MC1M(1, 1, p) = m[p - 1];
      MC1K(1, 1, p) = k[p - 1];
    }
    if (present) {
      std::ofstream(path("mphi.txt")) << "MOMENT CURVATURE OF SECTION 1   \n\n  P=100   M  PHI  \n"
                                      << std::string(250, 'X') << "   ABCDEF\n";
      ASSERT_TRUE(fio::open_unit(kUnitMphiListing, path("mphi.txt"), fio::Mode::kRead));
    }
    int32_t st = 0;
    echo_mphi_sets(st);
    ASSERT_EQ(st, 0);
    const std::vector<std::string> e = echo();
    EXPECT_EQ(test::find_line(e, "     * TABLE J *   MOMENT CURVATURE SETS    "), -1);
    const int h = test::find_line(e, "       INTERNALLY GENERATED MOMENT CURVATURE");
    ASSERT_GE(h, 2);
    EXPECT_EQ(e[h - 1], "");
    EXPECT_EQ(e[h - 2], "");
    if (present) {
      // Records of 256 characters: the last one loses what lies beyond.
      const std::vector<std::string> want = {"", "MOMENT CURVATURE OF SECTION 1", "", "  P=100   M  PHI",
                                             std::string(250, 'X') + "   ABC"};
      EXPECT_EQ(std::vector<std::string>(e.begin() + h + 1, e.end()), want);
      continue;
    }
    // Without a listing the heading is not left bare: the family-1 set of
    // the section (its one curve at 100, three points) as the tables hold it.
    std::string all;
    for (const std::string& l : e) all += l + "\n";
    ASSERT_GE(e.size(), static_cast<size_t>(h) + 3) << all;
    EXPECT_EQ(e[h + 1], "");
    EXPECT_EQ(e[h + 2], "       NO MOMENT-CURVATURE LISTING: THE SETS AS READ");
    EXPECT_GT(test::find_line(e, "       CURVE SET  1          NUM OF CURVES  1   (CROSS SECTION  1, ABOUT Z)"), h);
    int c = -1;
    for (size_t i = static_cast<size_t>(h); i < e.size() && c < 0; ++i)
      if (e[i].rfind("        CURVE  1              AXIAL LOAD     0.100E+03", 0) == 0) c = static_cast<int>(i);
    ASSERT_GT(c, h);
    ASSERT_GE(e.size(), static_cast<size_t>(c) + 7);
    // Five significant figures in fields of 12: F12.4 for 0, 3600.5 keeps
    // one decimal, 12345 and 2.5E-4 go to the exponent form, 0.012 takes
    // six decimals.
    const char* want[3][2] = {{"      0.0000", "      0.0000"},
                              {"      3600.5", "  2.5000E-04"},
                              {"  1.2345E+04", "    0.012000"}};
    for (int p = 1; p <= 3; ++p)
      EXPECT_EQ(e[c + 3 + p], std::string(10, ' ') + "    " + std::to_string(p) + std::string(11, ' ') + want[p - 1][0] +
                                  std::string(9, ' ') + want[p - 1][1] + " ");
  }
}

TEST_F(Mphi, TableJEchoesTheUserSets) {
  KKIPS = 1;
  SETUNITS(1, 1);
  NMPSET = 1;
  user_curve(1, {{0, 0}, {250000.0, 0.0015}});
  MPUAXL(1, 1) = 50000.0;
  int32_t st = 0;
  echo_mphi_sets(st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> e = echo();
  const int h = test::find_line(e, "     * TABLE J *   MOMENT CURVATURE SETS    ");
  ASSERT_EQ(h, 3);
  test::expect_block(e, static_cast<size_t>(h) + 1,
                     {"", "", "       USER DEFINED MOMENT CURVATURE", "", "       NUM OF SETS :  1", "", "",
                      "       CURVE SET  1          NUM OF CURVES  1", "", "",
                      std::string(8, ' ') + "CURVE" + "  1" + std::string(6, ' ') + "        AXIAL LOAD " +
                          std::string(3, ' ') + " 0.500E+02" + "KIPS",
                      "",
                      std::string(12, ' ') + "POINT" + std::string(14, ' ') + "MOMENT" + std::string(13, ' ') +
                          "CURVATURE",
                      std::string(12 + 5 + 13, ' ') + "KIP-IN" + std::string(13, ' ') + "RADIAN/IN",
                      // Five significant figures: 250 with 2 decimals, 0.0015 (below 0.01) in exponent form.
                      std::string(10, ' ') + "    1" + std::string(11, ' ') + "      0.0000" + std::string(9, ' ') +
                          "      0.0000" + " ",
                      std::string(10, ' ') + "    2" + std::string(11, ' ') + "      250.00" + std::string(9, ' ') +
                          "  1.5000E-03" + " "});
  KKIPS = 0;
}

}  // namespace
}  // namespace torva
