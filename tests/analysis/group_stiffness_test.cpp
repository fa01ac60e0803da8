// Equivalent group stiffness at the origin: the equivalent-stiffness file
// read back as written (and refused when it is not whole), the transfer of
// a pile's head stiffness to the origin worked by hand with the printed
// matrix, a doubly symmetric group, and a linear group whose secant model
// is its Newton tangent and the inverse of the flexibility its loads show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/eq_stiffness.h"
#include "analysis/linear_pile.h"
#include "base/status.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/soil_setup.h"
#include "capsolve/dense_kernels.h"
#include "pile/transforms.h"
#include "pile/llp_fixture.h"
#include "pile/single_pile.h"
#include "reports/eq_stiffness_file.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"
#include "temp_path.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::CapturedUnit;
using M6 = std::vector<double>;  // 6 x 6 column-major
double el(const M6& m, int i, int j) { return m[static_cast<size_t>((i - 1) + 6 * (j - 1))]; }

std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string s; std::getline(in, s);) out.push_back(s);
  return out;
}
void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& s : lines) out << s << "\n";
}

class GroupStiffness : public test::LlpSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    LlpSuite::SetUp();
    FEQSTF = test::temp_path("eqk.txt");
    FILERR.clear();
    for (int k = 0; k <= kMaxEstValues; ++k) ESTPAR[k] = 0.0;
  }
  void TearDown() override {
    fio::close_unit(kUnitEqStiff);
    std::remove(FEQSTF.c_str());
    NPILES = 0;
    NTHUSR = 0;
    FILERR.clear();
    LlpSuite::TearDown();
  }
  // The file as the solution leaves it: heading, matrix block, pile blocks.
  static void write_file() {
    fio::open_unit(kUnitEqStiff, FEQSTF, fio::Mode::kWrite);
    fio::write_fmt(kUnitEqStiff, "('LOAD CASE : ',I5)", {1});
    fio::write_fmt(kUnitEqStiff, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    for (int r = 0; r < 6; ++r) fio::write_fmt(kUnitEqStiff, "(5X,6F19.5)", {0., 0., 0., 0., 0., 0.});
    EQKOUT();
    fio::close_unit(kUnitEqStiff);
  }
  static M6 captstf(int32_t kgeom = 0) {
    M6 S(36, -1.0);
    int32_t st = 0;
    // Every component distinct and non-zero, so that a listing that swaps,
    // drops or converts one shows: the loads in pounds (printed in kips
    // where asked), the displacements in inches and radians (never
    // converted).
    const double ld[6] = {1, 2, 3, 4, 5, 6}, ds[6] = {0.25, 0.0125, -0.5, 2.0e-3, -0.0375, 4.0e-5};
    CAPTSTF(st, kgeom, NESTR, 1, 1.0, ld, ds, S.data());
    EXPECT_EQ(st, 0);
    return S;
  }
};

// Two piles of three and one increments, every stored value distinct: the
// read-back takes the head values, and at every node the larger of the two
// moduli times the tributary length (half a spacing at the head and tip).
TEST_F(GroupStiffness, FileReadBackAndItsFaults) {
  NPILES = 2;
  KPROP(1) = 1, KPROP(2) = 2;
  NINCP(1) = 3, NINCP(2) = 1;
  const double h[3] = {0, 2.5, 40.0};
  for (int32_t i = 1; i <= 2; ++i) {
    EQKTOP(i, 1) = -1234.5678 * i;
    EQKTOP(i, 2) = 9.87654321e7 * i;
    EQKTOP(i, 3) = 3.3e-3 * i;
    EQKTOP(i, 4) = h[i];
    for (int32_t s = 4; s <= NINCP(i) + 4; ++s) {
      EQKNOD(i, s, 1) = (s - 4) * h[i];
      EQKNOD(i, s, 2) = 100.0 * s + i;             // larger at even slots below
      EQKNOD(i, s, 3) = s % 2 == 0 ? 1.0e6 * s : 7.0;
    }
  }
  write_file();
  const std::vector<std::string> whole = file_lines(FEQSTF);
  ASSERT_EQ(whole.size(), 8u + (5 + 4) + (5 + 2));  // a pile of n increments: 5 + (n+1) lines
  EXPECT_EQ(whole[8], "* PILE GROUP *     1");
  EXPECT_EQ(whole[12], "            2.50000000 ");
  EXPECT_EQ(whole[14], "            2.50000000       501.000000       7.00000000 ");

  int32_t st = 0;
  RDEQKS(st);
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(fio::unit_open(kUnitEqStiff));
  const std::vector<std::vector<double>> want = {
      {4.0e6 * 1.25, 501.0 * 2.5, 6.0e6 * 2.5, 701.0 * 1.25},
      {4.0e6 * 20.0, 502.0 * 20.0}};
  for (int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    // Nine significant digits in the file.
    EXPECT_NEAR(EKTOP1(i), -1234.5678 * i, 1e-8 * 1234.5678 * i);
    EXPECT_NEAR(EKAXIA(i), 9.87654321e7 * i, 1e-8 * 9.87654321e7 * i);
    EXPECT_NEAR(EKTORS(i), 3.3e-3 * i, 1e-8 * 3.3e-3 * i);
    for (size_t j = 0; j < want[i - 1].size(); ++j)
      EXPECT_NEAR(EKNODE(i, static_cast<int32_t>(j) + 1), want[i - 1][j], 1e-9 * want[i - 1][j]) << j;
  }

  // A file that is not whole, or not what the solution writes, ends the run
  // naming the record; nothing of it is data.
  struct Cut {
    const char* what;
    size_t keep;            // records kept
    int64_t record;         // the record named
    size_t garble = 0;      // record (1-based) replaced by text
  };
  const Cut cuts[] = {
      {"heading only (a point that wrote no blocks)", 1, 2},
      {"matrix rows cut", 5, 6},
      {"second pile missing", 17, 18},
      {"node lines cut", 15, 16},
      {"a modulus that is no number", whole.size(), 14, 14},
      {"another pile's block", whole.size(), 18, 18},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> l(whole.begin(), whole.begin() + static_cast<long>(c.keep));
    if (c.garble == 14) l[13] = "             5.00000000      ABC             4.00000000E+06 ";
    if (c.garble == 18) l[17] = "* PILE GROUP *     3";
    write_lines(FEQSTF, l);
    FILERR.clear();
    st = 0;
    RDEQKS(st);
    EXPECT_EQ(st, status::kRunFileError);
    EXPECT_EQ(FILERR, "CANNOT READ " + FEQSTF + ", RECORD " + std::to_string(c.record));
    EXPECT_FALSE(fio::unit_open(kUnitEqStiff));
  }
  std::remove(FEQSTF.c_str());
  FILERR.clear();
  st = 0;
  RDEQKS(st);
  EXPECT_EQ(st, status::kRunFileError);
  EXPECT_EQ(FILERR, "CANNOT OPEN " + FEQSTF);
}

// One horizontal pile along global Y (all angles 0: pile axis 1 is Y,
// exactly) with its head at (X, Y, Z) = (2, 3, -5) and only the axial
// spring k: a cap motion moves the head along Y by Uy + X rz - Z rx, and
// the head force k uy acts at the origin with the moments r x F =
// (-Z, 0, X) k uy: k at (2,2), 5k at (2,4), 2k at (2,6), 25k at (4,4),
// 10k at (4,6), 4k at (6,6), zeros elsewhere; printed on the four files.
TEST_F(GroupStiffness, TransferToTheOriginByHand) {
  test::Section s;
  s.ninc = 4;
  s.length = 40.0;
  property(1, s);
  pile(1, 1, 2.0, 0.0, 0.0, 0.0, 0.0);
  CORY(1) = 3.0, CORZ(1) = -5.0;
  KCONY(1) = KCONZ(1) = 1;  // pinned: nothing lateral survives without springs
  const double k = 1000.0;
  EKAXIA(1) = k, EKTORS(1) = 0.0, EKTOP1(1) = 0.0;
  for (int32_t j = 1; j <= 5; ++j) EKNODE(1, j) = 0.0;
  NESTR = 1;
  ESTPAR[2] = 1.0, ESTPAR[3] = 2.0;  // target switch on, degree of freedom Y
  TGTVAL = 0.01, RESP = 0.0125;
  CapturedUnit u16(kUnitResults), u18(kUnitSummary), u14(kUnitResults2), u24(kUnitMatrixDump),
      u29(kUnitCaseTrace), u10(kUnitRuntime);
  KKIPS = 1;
  SETUNITS(1, 1);
  const M6 S = captstf();
  M6 want(36, 0.0);
  auto set = [&](int i, int j, double v) {
    want[static_cast<size_t>((i - 1) + 6 * (j - 1))] = v;
    want[static_cast<size_t>((j - 1) + 6 * (i - 1))] = v;
  };
  set(2, 2, k), set(2, 4, 5 * k), set(2, 6, 2 * k), set(4, 4, 25 * k), set(4, 6, 10 * k), set(6, 6, 4 * k);
  EXPECT_EQ(S, want);

  // Units 16 and 18 in kips, 14 and 24 as computed.
  const std::vector<std::string> r16 = u16.lines();
  auto find = [](const std::vector<std::string>& l, const std::string& t) {
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i] == t) return static_cast<long>(i);
    return -1L;
  };
  const long t16 = find(r16, "       DISPLACEMENT Y,  TARGET =  1.00000E-02 IN , COMPUTED =    0.0125000 IN");
  ASSERT_GE(t16, 0);
  const std::vector<std::string> tail16(r16.begin() + t16 + 1, r16.end());
  const std::vector<std::string> want16 = {
      "   LOAD    1.00000E-03    2.00000E-03    3.00000E-03    4.00000E-03    5.00000E-03    6.00000E-03",
      // Each value in 15 columns, 6 significant digits: fixed from 1E-2 up,
      // with two more decimals below 0.1, else an exponent.
      "   DISP        0.25000      0.0125000       -0.50000    2.00000E-03     -0.0375000    4.00000E-05",
      "",
      "          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *",
      "    DOF          1              2              3              4              5              6",
      "      1        0.00000        0.00000        0.00000        0.00000        0.00000        0.00000",
      "      2        0.00000        1.00000        0.00000        5.00000        0.00000        2.00000",
      "      3        0.00000        0.00000        0.00000        0.00000        0.00000        0.00000",
      "      4        0.00000        5.00000        0.00000        25.0000        0.00000        10.0000",
      "      5        0.00000        0.00000        0.00000        0.00000        0.00000        0.00000",
      "      6        0.00000        2.00000        0.00000        10.0000        0.00000        4.00000",
  };
  EXPECT_EQ(tail16, want16);
  const std::vector<std::string> r18 = u18.lines();
  ASSERT_GE(r18.size(), 3u);
  EXPECT_EQ(r18[0], "");
  EXPECT_EQ(r18[1], "       N:    1  FACTOR :    1.0000");
  EXPECT_EQ(r18[2], "       DISPLACEMENT Y,  TARGET =  1.00000E-02 IN , COMPUTED =    0.0125000 IN");
  EXPECT_EQ(r18.back(), want16.back());
  const std::vector<std::string> r14 = u14.lines();
  ASSERT_EQ(r14.size(), 12u);
  EXPECT_EQ(r14[0], "        1   N:    1  FACTOR :    1.0000");
  EXPECT_EQ(r14[1], "       * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  // 7 blanks, then each value right in 18 columns and 5 blanks.
  EXPECT_EQ(r14[2].substr(0, 30), "               1.00000000     ");
  EXPECT_EQ(r14[3], "       * DISPLACEMENT OF PILE CAP AT ORIGIN *");
  // 7 blanks, then each value right in 18 columns, 9 significant digits,
  // with 5 blanks between.
  auto f18 = [](const std::string& t) { return std::string(18 - t.size(), ' ') + t; };
  EXPECT_EQ(r14[4], "       " + f18("0.25000000") + "     " + f18("0.0125000000") + "     " + f18("-0.50000000") +
                        "     " + f18("2.00000000E-03") + "     " + f18("-0.0375000000") + "     " +
                        f18("4.00000000E-05"));
  // Diagonal: 14 blanks, each value in 18 columns and 4 blanks; rows: the
  // row number in 5 columns between 5 and 4 blanks.
  const std::string z = "        0.00000000    ";
  EXPECT_EQ(r14[5], "              " + z + "        1000.00000    " + z + "        25000.0000    " + z +
                        "        4000.00000");
  EXPECT_EQ(r14[7], "         2    " + z + "        1000.00000    " + z + "        5000.00000    " + z +
                        "        2000.00000");
  const std::vector<std::string> r24 = u24.lines();
  ASSERT_EQ(r24.size(), 7u);
  EXPECT_EQ(r24[0], "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  // 5 blanks, each value in 19 columns.
  EXPECT_EQ(r24[6], "                 0.00000            2000.00            0.00000            10000.0"
                    "            0.00000            4000.00");
  const std::vector<std::string> r29 = u29.lines();
  ASSERT_GE(r29.size(), 2u);
  EXPECT_EQ(r29[0], "     NPILES=    1");
  EXPECT_EQ(r29[1], "     PILE=    1     NNODES=    5");
  // The pinned planes with no springs hold nothing: named on the runtime file.
  EXPECT_EQ(u10.lines().size(), 2u);
  KKIPS = 0;
  SETUNITS(1, 0);
}

// Four equal vertical piles at (0, +-a, +-b) on the same springs: the
// group matrix is symmetric, and the only couplings left are each plane's
// translation with its rotation (Y with rotation Z, Z with rotation Y);
// the same bits on one thread and four.
TEST_F(GroupStiffness, DoublySymmetricGroup) {
  test::Section s;
  s.ninc = 40;
  s.length = 400.0;
  property(1, s);
  const double a = 36.0, b = 60.0;
  const double yz[4][2] = {{a, b}, {-a, b}, {a, -b}, {-a, -b}};
  for (int32_t ip = 1; ip <= 4; ++ip) {
    pile(ip, 1);
    CORY(ip) = yz[ip - 1][0], CORZ(ip) = yz[ip - 1][1];
    KCONY(ip) = 3, KCONZ(ip) = 2, RSPRY(ip) = 1.0e9;
    EKAXIA(ip) = 5.0e5, EKTORS(ip) = 2.0e7, EKTOP1(ip) = 3.0e4;
    for (int32_t j = 1; j <= 41; ++j) EKNODE(ip, j) = 1200.0 * 10.0 * (j == 1 || j == 41 ? 0.5 : 1.0);
  }
  CapturedUnit u16(kUnitResults), u18(kUnitSummary), u14(kUnitResults2), u24(kUnitMatrixDump),
      u29(kUnitCaseTrace), u10(kUnitRuntime);
  seam_->nproc = 8;
  NTHUSR = 1;
  const M6 S = captstf(1);
  NTHUSR = 4;
  const M6 S4 = captstf(1);
  EXPECT_EQ(std::memcmp(S.data(), S4.data(), sizeof(double) * 36), 0);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double scale = std::sqrt(el(S, i, i) * el(S, j, j));
      EXPECT_NEAR(el(S, i, j), el(S, j, i), 1e-12 * scale) << i << "," << j;
      const bool coupled = i == j || (i == 2 && j == 6) || (i == 6 && j == 2) || (i == 3 && j == 5) ||
                           (i == 5 && j == 3);
      if (coupled) {
        EXPECT_GT(std::fabs(el(S, i, j)), 1e-6 * scale) << i << "," << j;
      } else {
        EXPECT_NEAR(el(S, i, j), 0.0, 1e-12 * scale) << i << "," << j;
      }
    }
  // Axial springs at the offsets: rotation about Y takes 4 k Z^2 plus the
  // piles' own bending; about X the torsion plus 4 k_lat (a^2 + b^2).
  EXPECT_DOUBLE_EQ(el(S, 1, 1), 4 * 5.0e5);
  EXPECT_GT(el(S, 5, 5), 4 * 5.0e5 * b * b);
  EXPECT_NEAR(el(S, 4, 4), 4 * 2.0e7 + el(S, 2, 2) * b * b + el(S, 3, 3) * a * a, 1e-12 * el(S, 4, 4));
}

// A two-dimensional group is the planar restriction of the same piles in
// space: two pile rows at Y = +-a, each standing for one pile, give the
// (X, Y, rotation Z) block of the three-dimensional matrix of the same
// piles; a row standing for three piles counts three times.
TEST_F(GroupStiffness, PileRowsInThePlaneAreTheSpaceMatrixRestricted) {
  test::Section s;
  s.ninc = 40;
  s.length = 400.0;
  property(1, s);
  const double a = 48.0;
  for (int32_t ip = 1; ip <= 2; ++ip) {
    pile(ip, 1);
    CORY(ip) = YHEAD(ip) = ip == 1 ? a : -a;
    KCONY(ip) = KCONZ(ip) = 3, RSPRY(ip) = RSPRZ(ip) = 1.0e9;
    EKAXIA(ip) = 5.0e5 * ip, EKTORS(ip) = 2.0e7, EKTOP1(ip) = 3.0e4;
    for (int32_t j = 1; j <= 41; ++j) EKNODE(ip, j) = 1200.0 * 10.0 * ip * (j == 1 || j == 41 ? 0.5 : 1.0);
  }
  CapturedUnit u16(kUnitResults), u18(kUnitSummary), u14(kUnitResults2), u24(kUnitMatrixDump),
      u29(kUnitCaseTrace), u10(kUnitRuntime);
  const M6 space = captstf(1);
  NDIMEN = 2;
  NOPILE(1) = NOPILE(2) = 1.0;
  const M6 plane = captstf(1);
  NOPILE(1) = 0.0;
  const M6 second = captstf(1);
  NOPILE(1) = 1.0;
  NOPILE(2) = 3.0;
  const M6 three = captstf(1);
  NDIMEN = 3;
  const int dof[3] = {1, 2, 6};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const double scale = std::sqrt(std::fabs(el(space, dof[i - 1], dof[i - 1]) * el(space, dof[j - 1], dof[j - 1])));
      EXPECT_NEAR(el(plane, i, j), el(space, dof[i - 1], dof[j - 1]), 1e-12 * scale) << i << "," << j;
      EXPECT_NEAR(el(three, i, j), el(plane, i, j) + 2.0 * el(second, i, j), 1e-12 * scale) << i << "," << j;
    }
  // The rows are unequal: the second's share is not half the group's.
  EXPECT_GT(std::fabs(2.0 * el(second, 1, 1) - el(plane, 1, 1)), 0.1 * el(plane, 1, 1));
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// The linear group of the group solution's own tests: four elastic piles
// (two battered) in an elastic subgrade k b = 1200 lb/in^2 with straight
// axial and torque curves, 8 / beta long, in n increments.
class LinearGroupSecant : public GroupStiffness {
 protected:
  static constexpr double kEI = 1.0e10, kModulus = 50.0, kAxial = 5.0e5, kTorque = 3.0e8;
  void build(int32_t ninc) {
    seam_->nproc = 8;
    KPRWRN = 0;
    KCRVMX = 0;
    NFBEAR = NFPULL = NFTORS = 0;
    test::set_profile({{12, 0, 100, {120, 0, 0, kModulus}, {120, 0, 0, kModulus}}});
    NAXPT(1) = NTQPTC(1) = 5;
    const double x[] = {-1.0, -1.0e-6, 0.0, 1.0e-6, 1.0};
    for (int32_t j = 1; j <= 5; ++j) {
      AXCTB(1, j, kCurveDisp) = TQCTB(1, j, kCurveDisp) = x[j - 1];
      AXCTB(1, j, kCurveLoad) = kAxial * x[j - 1];
      TQCTB(1, j, kCurveLoad) = kTorque * x[j - 1];
    }
    test::Section s;
    s.EI = kEI;
    s.ninc = ninc;
    beta_ = std::pow(kModulus * s.D / (4.0 * kEI), 0.25);
    s.length = 8.0 / beta_;
    property(1, s);
    const double at[4][6] = {{0.0, -60.0, -40.0, 0.0, 90.0, 0.0},
                             {12.0, 72.0, -30.0, 0.0, 90.0, 20.0},
                             {0.0, 36.0, 84.0, 30.0, 75.0, 10.0},
                             {24.0, -48.0, 54.0, -120.0, 80.0, -35.0}};
    for (int32_t ip = 1; ip <= 4; ++ip) {
      const double* p = at[ip - 1];
      pile(ip, 1, p[0], 0.0, p[3], p[4], p[5]);
      CORY(ip) = p[1];
      CORZ(ip) = p[2];
      KAXCRV(ip) = KTRCRV(ip) = 1;
      FAXLOD(ip) = NOPILE(ip) = 1.0;
    }
  }
  void TearDown() override {
    NFBEAR = NFPULL = NFTORS = 0;
    KTIMER = 0;
    GroupStiffness::TearDown();
  }
  double beta_ = 0.0;
};

// Largest difference of two group matrices, entry by entry, in units of
// the entry's row-column scale sqrt(|A_ii A_jj|).
double max_rel(const M6& A, const M6& B) {
  double m = 0.0;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double r = std::fabs(el(A, i, j) - el(B, i, j)) / std::sqrt(std::fabs(el(A, i, i) * el(A, j, j)));
      m = std::max(m, r);
    }
  return m;
}

// For linear piles the secant model at a solved state is the pile's own
// linear model in another discretisation: cubic elements on springs lumped
// over tributary lengths against the finite differences of the pile
// solution. The equivalent matrix of the group then equals the inverse of
// the flexibility that loads on the cap one at a time show, within the
// difference of the two discretisations, (beta h)^2 / 4 measured (3.9e-4
// at 200 increments, beta h = 0.04; four times that at 100): bound
// 0.3 (beta h)^2. It equals the negative of the Newton group tangent SS
// at the same state within the same bound: that tangent is the exact
// linearisation of the finite-difference pile solution, so the two differ
// by the discretisations alone.
TEST_F(LinearGroupSecant, SecantModelIsTheTangentAndTheInverseFlexibility) {
  CapturedUnit u16(kUnitResults), u18(kUnitSummary), u14(kUnitResults2), u24(kUnitMatrixDump),
      u29(kUnitCaseTrace), u10(kUnitRuntime), u25(kUnitWarnScratch);
  const double U[6] = {1.0e-4, 1.0e-3, -2.0e-3, 1.0e-5, 2.0e-5, -3.0e-5}, DU[6] = {};
  double diff[2] = {};
  for (const int32_t ninc : {100, 200}) {
    SCOPED_TRACE(ninc);
    build(ninc);
    NTHUSR = 4;
    int32_t st = 0;
    // The estimation pass at the state, its file, and the read-back.
    KTIMER = 2;
    double F[6];
    FVEC(F, U, st);
    KTIMER = 0;
    ASSERT_EQ(st, 0);
    write_file();
    RDEQKS(st);
    ASSERT_EQ(st, 0);
    const M6 S = captstf();
    M6 SS(36), minus(36);
    STIFF(SS.data(), U, DU, 1, 0, st);
    ASSERT_EQ(st, 0);
    for (size_t k = 0; k < 36; ++k) minus[k] = -SS[k];
    const double bh = beta_ * HINCP(1);
    EXPECT_LT(max_rel(S, minus), 0.3 * bh * bh);

    // Flexibility: the cap displacement under a load on one degree of
    // freedom, solved on the force pass (the tangent only steers the
    // iterations), column by column; its inverse by Gauss-Jordan.
    M6 flex(36), inv(36);
    for (size_t k = 0; k < 36; ++k) inv[k] = SS[k];
    GJINV(inv.data(), 6, 6, st);
    ASSERT_EQ(st, 0);
    for (int j = 1; j <= 6; ++j) {
      double P[6] = {}, V[6] = {}, R[6], dV[6];
      P[j - 1] = 1.0e-3 * el(minus, j, j);
      for (int it = 0; it < 6; ++it) {
        FVEC(F, V, st);
        ASSERT_EQ(st, 0);
        for (int k = 0; k < 6; ++k) R[k] = P[k] + F[k];
        MATV6(dV, inv.data(), R, 1);
        for (int k = 0; k < 6; ++k) V[k] -= dV[k];
      }
      for (int i = 1; i <= 6; ++i) flex[static_cast<size_t>((i - 1) + 6 * (j - 1))] = V[i - 1] / P[j - 1];
    }
    GJINV(flex.data(), 6, 6, st);
    ASSERT_EQ(st, 0);
    diff[ninc == 200] = max_rel(S, flex);
    EXPECT_LT(diff[ninc == 200], 0.3 * bh * bh);
  }
  // The difference is the discretisations': it falls as h^2.
  EXPECT_GT(diff[0] / diff[1], 3.0);
  EXPECT_LT(diff[0] / diff[1], 5.0);
}

}  // namespace
}  // namespace torva
