// Completion of a three-dimensional point on a linear pile double: two
// vertical piles at (0, +-a, 0) whose head forces are -K u with K diagonal,
// so the group stiffness at the origin is diagonal and known by hand:
//   S = (2kx, 2ky, 2kz, 2(kmx + kz a^2), 2kmy, 2(kmz + kx a^2)).
// The roads of a completed point (status lines, reports, flexibility rows,
// target search, warnings) are checked against texts written out here from
// the report layouts, and the force residual against the hand stiffness.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fio/units.h"
#include "analysis/point_complete.h"
#include "reports/point_report.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "temp_path.h"
#include "seam_scope.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr double kA = 60.0;  // pile offset along Y (in)
constexpr double kK[6] = {1.0e5, 2.0e4, 3.0e4, 1.0e9, 2.0e9, 3.0e9};
// Group stiffness at the origin, by hand (see the file header).
const double kS[6] = {2 * kK[0], 2 * kK[1], 2 * kK[2], 2 * (kK[3] + kK[2] * kA * kA), 2 * kK[4],
                      2 * (kK[5] + kK[0] * kA * kA)};

void pile_double(const int32_t&, double* FH, const double* UH, int32_t&) {
  for (int i = 0; i < 6; ++i) FH[i] = -kK[i] * UH[i];
}

const int32_t kPointUnits[] = {kUnitRuntime, kUnitCapK1, kUnitCapK2,   kUnitResults2,      kUnitResults,
                          kUnitSummary, kUnitCaseStatus, kUnitEqStiff, kUnitSummaryScratch};

class Complete : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = test::temp_path("run");
    fs::create_directories(dir_);
    for (int32_t u : kPointUnits) ASSERT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite));
    FPROGR = path(kUnitProgress);
    FSCR25 = path(kUnitWarnScratch);
    SCRNAM = path(kUnitPileScratch);
    seam_->nproc = 4;
    NTHUSR = 0;
    NPILES = 2;
    for (int32_t ip = 1; ip <= 2; ++ip) {
      CORX(ip) = 0.0, CORY(ip) = ip == 1 ? kA : -kA, CORZ(ip) = 0.0;
      ALPHA(ip) = 0.0, BETA(ip) = 1.5707963267948966, THETA(ip) = 0.0;
      PFAC(ip) = 1.0, YFAC(ip) = 1.0;
      KPROP(ip) = 1;  // the results report of a normal point reads the pile's property
    }
    seam_->pile_force = pile_double;
    seam_->pile_stiff = nullptr;
    EPSZ = 1.0e-14;
    IUNITS = 1, KKIPS = 1;
    SETUNITS(1, 1);
    ICAPOP = 0, IPUSH = 0, IPTMOD = 0, TGTON = 0, TGTST = 0, TGTDOF = 0, KCRVMX = 0;
    KPMULT = 0, KCAPOP = 0, KCPLAT = 0, KPRINT = 0, NPRNOD = 1, NSMPT = 0;
    NPTOT = 1, IPOINT = 1, ISTEP = 1, ILCASE = 1, NLCASE = 1, NLCOMB = 0, NTHCAS = 1, NPROCS = 8;
    KENVON = 1;
    NFBEAR = 0, NFPULL = 0, NFTORS = 0;
    CLRKFL();
  }
  void TearDown() override {
    for (int32_t u : kPointUnits) fio::close_unit(u);
    seam_->pile_force = nullptr;
    seam_->pile_stiff = nullptr;
    seam_->nproc = 0;
    NPILES = 0;
    IPUSH = 0, IPTMOD = 0, TGTON = 0, ICAPOP = 0, KENVON = 0;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(int32_t u) const { return dir_ + "/u" + std::to_string(u) + ".txt"; }
  // The lines of a unit's file so far, trailing blanks dropped (raw keeps them).
  std::vector<std::string> lines(int32_t u, bool raw = false) {
    fio::flush_unit(u);
    std::ifstream in(path(u));
    std::vector<std::string> out;
    std::string s;
    while (std::getline(in, s)) {
      if (!raw) s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& l : v)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
  // A point that carried fraction t of load P with the exact displacement.
  static CapPoint3 solved(const double* P, double t = 1.0) {
    CapPoint3 c;
    c.step = 3, c.outcome = 1, c.last_iter = 7, c.TLAST = t;
    for (int k = 0; k < 6; ++k) {
      c.FVFULL[k] = P[k];
      c.DV[k] = t * P[k] / kS[k];
    }
    return c;
  }
  void complete(CapPoint3& c, int32_t& st) {
    double cl[6] = {}, cd[6] = {}, pl[6] = {}, pdl[6] = {}, pdd[6] = {}, xyz[3] = {};
    int32_t fl[6] = {};
    CMPLT3(c, st, cl, cd, pl, pdl, pdd, xyz, fl);
    for (int k = 0; k < 6; ++k) capldo[k] = cl[k], ploaded[k] = pl[k];
  }
  double capldo[6] = {}, ploaded[6] = {};
  std::string dir_;
};

// Load of the Table L fixture: the exact displacement is
// (0.05, 0.02, -0.03, 1e-4, -2e-5, 3e-5) (P = S DV, worked by hand).
const double kP[6] = {1.0e4, 800.0, -1800.0, 2.216e5, -8.0e4, 2.016e5};

TEST_F(Complete, Roads) {
  struct Case {
    const char* what;
    int32_t step, outcome;
    double t;
    int32_t push;
    const char* status;       // line of unit 19
    bool table_l;             // Table L on the results file
    const char* results_has;  // a line the results file holds ("" none)
    const char* summary_has;
  };
  const Case cases[] = {
      {"full load", 3, 1, 1.0, 0, "    1 ANALYSIS COMPLETED", true, "", ""},
      {"first step fails", 1, -1, 0.0, 0, "    3 NO CONVERGENCE ON PILE CAP", false, "", ""},
      {"first step fails, pushover", 1, -1, 0.0, 1, "    3 NO CONVERGENCE ON PILE CAP", false,
       "    ** NO CONVERGENCE ON PILE CAP", "       N:    2  FACTOR :    0.5000"},
      {"no step ran", 0, 0, 0.0, 0, "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD", true,
       "                      RESULTS ARE FOR     0.00% OF THE TOTAL LOAD", ""},
      {"part of the load", 4, -1, 0.75, 0, "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD", true,
       "     ** WARNING **    TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD",
       "                      RESULTS ARE FOR    75.00% OF THE TOTAL LOAD"},
      {"pushover, part of the load", 2, -1, 0.5, 1, "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD",
       false, "", ""},
      {"pushover, full load", 2, 1, 1.0, 1, "    1 ANALYSIS COMPLETED", false, "", ""},
  };
  PUSHFAC[2] = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    IPUSH = c.push;
    if (c.push) NPTOT = 4, IPOINT = 2;
    CapPoint3 p = solved(kP, c.t);
    p.step = c.step, p.outcome = c.outcome;
    int32_t st = 0;
    complete(p, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(lines(kUnitCaseStatus), std::vector<std::string>{c.status});
    EXPECT_EQ(has(lines(kUnitResults), "* TABLE L *"), c.table_l);
    if (*c.results_has) {
      EXPECT_TRUE(has(lines(kUnitResults), c.results_has));
    }
    if (*c.summary_has) {
      EXPECT_TRUE(has(lines(kUnitSummary), c.summary_has));
    }
    if (c.push && c.outcome == -1 && c.step == 1) {
      EXPECT_EQ(lines(kUnitSummary),
                (std::vector<std::string>{"", "       N:    2  FACTOR :    0.5000",
                                          "    ** SOLUTION NOT ACHIEVED",
                                          "    ** NO CONVERGENCE ON PILE CAP"}));
    }
    // The load reported is the fraction reached of the full load.
    if (c.push && c.step > 1) {
      for (int k = 0; k < 6; ++k) EXPECT_EQ(capldo[k], c.t * kP[k]);
    }
    // Only a normal point raises the envelope switch.
    EXPECT_EQ(KENVON, c.table_l ? 2 : 1);
    EXPECT_EQ(KTIMER, 0);
    TearDown();
  }
}

TEST_F(Complete, FinalProgressLine) {
  struct Case {
    int32_t nptot, ipoint, istep, push, tgt;
    const char* second;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 0, " STEP:    3 COMPLETED"},
      {7, 2, 3, 0, 0, " DOF:  2/  3 STEP:    3 COMPLETED"},
      {4, 2, 1, 1, 0, " POINT:  2/  3 STEP:    3 COMPLETED"},
      {4, 2, 5, 0, 1, " POINT:  2/  5 STEP:    3 COMPLETED"},
  };
  for (const Case& c : cases) {
    SetUp();
    NPTOT = c.nptot, IPOINT = c.ipoint, ISTEP = c.istep, IPUSH = c.push, TGTON = c.tgt;
    NLCOMB = 12, ILCASE = 5;
    CapPoint3 p = solved(kP);
    p.kind = 1, p.step = 3, p.outcome = 1;
    IPTMOD = 2, ICAPOP = 3;  // the shortest road after the progress line
    int32_t st = 0;
    complete(p, st);
    std::ifstream in(FPROGR);
    std::vector<std::string> got;
    for (std::string s; std::getline(in, s);) got.push_back(s);
    EXPECT_EQ(got, (std::vector<std::string>{"- ANALYSIS FOR LOAD COMB   5/ 12 ( 1/ 8 proc.)",
                                             c.second, ""}));
    TearDown();
  }
}

TEST_F(Complete, CurveWarningsAndTheirCopy) {
  struct Case {
    int32_t bear, pull, tors, crvmx, est, tgt;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 0, 0},  // short form "REACHED MAXIMUM", long form kept on the results file
      {2, 0, 1, 0, 0, 1},  // bearing and torsion: both written, copy of 3 lines each
      {0, 1, 0, 0, 1, 0},  // estimation option: the results file gets none of it
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.est) IPTMOD = 2, ICAPOP = 3;
    TGTON = c.tgt, TGTST = 2, KCRVMX = c.crvmx;
    NFBEAR = c.bear, NFPULL = c.pull, NFTORS = c.tors;
    const int32_t n = c.bear + c.pull + c.tors;
    {
      std::ofstream w(FSCR25);
      for (int32_t i = 0; i < 3 * n + 2; ++i) w << "PILE LINE " << i << "\n";
    }
    CapPoint3 p = solved(kP);
    p.step = 1, p.outcome = -1;
    int32_t st = 0;
    complete(p, st);
    EXPECT_EQ(KFAIL.load(), 3);
    if (c.tgt) {
      EXPECT_EQ(TGTST, -1);
    }
    const auto run = lines(kUnitRuntime), res = lines(kUnitResults);
    const auto raw = lines(kUnitRuntime, true);
    std::vector<std::string> want_run, want_res;
    const char* kinds[3][4] = {
        {"BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
         "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE"},
        {"PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
         "MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE"},
        {"TORSION!", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
         "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE"}};
    const int32_t counts[3] = {c.bear, c.pull, c.tors};
    for (int k = 0; k < 3; ++k) {
      if (counts[k] == 0) continue;
      want_run.push_back("");
      want_run.push_back(std::string("     ** WARNING **  SOME PILES ") +
                         (c.crvmx ? "REACHED MAXIMUM IN " : "MAY FAIL IN ") + kinds[k][0]);
      want_res.push_back("");
      want_res.push_back(std::string("     ** WARNING **  SOME PILES MAY FAIL IN ") + kinds[k][0]);
      want_res.push_back(std::string(20, ' ') + kinds[k][1]);
      want_res.push_back(std::string(20, ' ') + kinds[k][2]);
    }
    for (int32_t i = 0; i < 3 * n; ++i) {
      want_run.push_back("PILE LINE " + std::to_string(i));
      want_res.push_back("PILE LINE " + std::to_string(i));
    }
    EXPECT_EQ(run, want_run);
    EXPECT_EQ(res, c.est ? std::vector<std::string>{} : want_res);
    // The copied lines keep their full record length.
    EXPECT_EQ(raw.back().size(), 256u);
    TearDown();
  }
}

// The plane's curve warnings, carried in its point record like the space
// road's: bearing and pull-out in the plane's own wording, always on the
// results file too, then the copy of the piles' lines; code 3 and the end
// of a search as in space.
TEST_F(Complete, PlaneCurveWarningsAndTheirCopy) {
  struct Case {
    int32_t bear, pull, est;
  };
  const Case cases[] = {
      {1, 0, 0},  // bearing alone
      {2, 1, 0},  // both, copy of 3 lines each
      {0, 1, 1},  // estimation option: the results file gets them still
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.est) IPTMOD = 2, ICAPOP = 3;
    TGTON = 1, TGTST = 2;
    NFBEAR = c.bear, NFPULL = c.pull;
    const int32_t n = c.bear + c.pull;
    {
      std::ofstream w(FSCR25);
      for (int32_t i = 0; i < 3 * n + 2; ++i) w << "PILE LINE " << i << "\n";
    }
    CapPoint2 p;
    p.step = 1, p.outcome = -1;
    double po[3] = {}, uo[3] = {}, pl[3] = {}, sp[3] = {}, dp[3] = {}, xy[2] = {};
    int32_t kdf[3] = {};
    int32_t st = 0;
    CMPLT2(p, st, po, uo, pl, sp, dp, xy, kdf);
    EXPECT_EQ(KFAIL.load(), 3);
    EXPECT_EQ(TGTST, -1);
    std::vector<std::string> want_run, want_res;
    const char* kinds[2][3] = {
        {"SOME PILES, MAY FAIL IN BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
         "MAXIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE"},
        {"SOME PILES, MAY FAIL IN PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
         "MINIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE"}};
    const int32_t counts[2] = {c.bear, c.pull};
    for (int k = 0; k < 2; ++k) {
      if (counts[k] == 0) continue;
      want_run.push_back("");
      want_run.push_back(std::string("     ** WARNING **  ") + kinds[k][0]);
      want_res.push_back("");
      want_res.push_back(std::string("     ** WARNING **  ") + kinds[k][0]);
      want_res.push_back(std::string(20, ' ') + kinds[k][1]);
      want_res.push_back(std::string(20, ' ') + kinds[k][2]);
    }
    for (int32_t i = 0; i < 3 * n; ++i) {
      want_run.push_back("PILE LINE " + std::to_string(i));
      want_res.push_back("PILE LINE " + std::to_string(i));
    }
    EXPECT_EQ(lines(kUnitRuntime), want_run);
    EXPECT_EQ(lines(kUnitResults), want_res);
    EXPECT_EQ(lines(kUnitRuntime, true).back().size(), 256u);
    TearDown();
  }
}

// One flexibility row, from its fields written by hand: a fixed-point G
// field is 14 columns and 4 blanks, an exponent field 18 columns.
std::string row(int step, std::vector<std::string> fields) {
  auto right = [](const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; };
  std::string r = "     " + right(std::to_string(step), 5) + "  ";
  for (const std::string& f : fields)
    r += (f.find('E') != std::string::npos ? right(f, 18) : right(f, 14) + "    ") + "   ";
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

TEST_F(Complete, EstimationRows) {
  // Load along Y only: DV = (0, 400/S2, 0, ...) = (0, 0.01, 0, ...).
  const double P[6] = {0.0, 400.0, 0.0, 0.0, 0.0, 0.0};
  const std::string z = "0.0000000";
  struct Case {
    const char* what;
    int32_t ipoint, step, outcome;
    double t;
    std::vector<std::string> u12, u11;
    const char* status;
    const char* warning = nullptr;  // the results file's line naming the level left out
  };
  const Case cases[] = {
      {"solved", 2, 3, 1, 1.0,
       {row(3, {"400.00000", z, "1.00000000E-02", z, z, z, z}),
        row(3, {z, "2.50000000E-05", z, z, z, z})},
       {row(3, {z, "2.50000000E-05", z, z, z, z})},
       "    1 ANALYSIS COMPLETED"},
      // |L| < 1E-14: the displacements themselves.
      {"no load on the DOF", 1, 3, 1, 1.0,
       {row(3, {z, z, "1.00000000E-02", z, z, z, z}), row(3, {z, "1.00000000E-02", z, z, z, z})},
       {row(3, {z, "1.00000000E-02", z, z, z, z})},
       "    1 ANALYSIS COMPLETED"},
      {"first step fails", 2, 1, -1, 0.0,
       {row(-3, {z, z, z, z, z, z, z}), row(-3, {z, z, z, z, z, z})},
       // The unit column, marked missing by its negative step number.
       {row(-3, {z, "1.0000000", z, z, z, z})},
       "    3 NO CONVERGENCE ON PILE CAP"},
      // Part of the load: a nonlinear group's flexibility there is not the
      // level's. The level is left out as one without solution (its first
      // row keeps the fraction reached) and named.
      {"part of the load", 2, 5, -1, 0.5,
       {row(-3, {"0.50000000", z, z, z, z, z, z}), row(-3, {z, z, z, z, z, z})},
       {row(-3, {z, "1.0000000", z, z, z, z})},
       "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD",
       "     ** WARNING **  DOF  2, LEVEL   3: SOLUTION AT    50.00 % OF ITS LOAD ONLY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    IPTMOD = 2, ICAPOP = 3, IPOINT = c.ipoint, ISTEP = 3, NPTOT = 7;
    CapPoint3 p = solved(P, c.t);
    p.step = c.step, p.outcome = c.outcome;
    int32_t st = 0;
    complete(p, st);
    EXPECT_EQ(lines(kUnitCapK2), c.u12);
    EXPECT_EQ(lines(kUnitCapK1), c.u11);
    EXPECT_EQ(lines(kUnitCaseStatus), std::vector<std::string>{c.status});
    const auto results = lines(kUnitResults);
    if (c.warning == nullptr)
      EXPECT_TRUE(results.empty());
    else
      EXPECT_NE(std::find(results.begin(), results.end(), c.warning), results.end());
    TearDown();
  }
}

TEST_F(Complete, TargetSearch) {
  const double P[6] = {0.0, 400.0, 0.0, 0.0, 0.0, 0.0};  // RESP = DV(2) = 0.01 at full load
  const std::string matrix1 =
      "             2.00000E+05            0.00000            0.00000            0.00000"
      "            0.00000            0.00000";
  struct Case {
    const char* what;
    int32_t state;
    double target, t;
    int32_t state_after;
    const char* status;
    bool matrix, table_l;
    const char* runtime_has;
  };
  const Case cases[] = {
      {"iterations run out", 1, 0.0095, 1.0, 1, "    1 ANALYSIS COMPLETED", true, false,
       "     STIFFNESS ESTIMATION,  MAX. ITER. REACHED,  COMPUTED DEF.:      0.0100 TARGET DEF.:"
       "      0.0095 ERROR(%):      5.2632"},
      {"within tolerance", 2, 0.01, 1.0, 0, "    1 ANALYSIS COMPLETED", true, false,
       "     STIFFNESS ESTIMATION,  COMPUTED DEF.:      0.0100 TARGET DEF.:      0.0100 ERROR(%):"
       "      0.0000"},
      {"outside tolerance", 2, 0.0095, 1.0, 2, "    10 ANALYSIS COMPLETED", false, false, ""},
      {"error not finite", 2, 0.0, 1.0, 2, "    10 ANALYSIS COMPLETED", false, false, ""},
      {"search over", 3, 0.0095, 1.0, 0, "    1 ANALYSIS COMPLETED", true, false, ""},
      {"one-step point of the search", 0, 0.0095, 1.0, 0, "    1 ANALYSIS COMPLETED", true, false, ""},
      {"part of the load fails the step", 2, 0.005, 0.5, -1,
       "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD", false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TGTON = 1, TGTST = c.state, TGTDOF = 2, TGTVAL = c.target, TGTTOL = 1.0;
    NPTOT = 4, IPOINT = 2, ISTEP = 2;
    RESP = -1.0;
    CapPoint3 p = solved(P, c.t);
    p.step = c.t < 1.0 ? 2 : 3, p.outcome = c.t < 1.0 ? -1 : 1;
    p.SSLAST[0] = kS[0];
    int32_t st = 0;
    complete(p, st);
    EXPECT_EQ(TGTST, c.state_after);
    EXPECT_DOUBLE_EQ(RESP, c.t * 0.01);
    EXPECT_EQ(lines(kUnitCaseStatus), std::vector<std::string>{c.status});
    const auto eq = lines(kUnitEqStiff);
    if (c.matrix) {
      // The matrix, then the block of each pile.
      ASSERT_GT(eq.size(), 7u);
      EXPECT_EQ(eq[0], "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
      EXPECT_EQ(eq[1], matrix1);
      EXPECT_EQ(eq[7], "* PILE GROUP *     1");
    } else {
      EXPECT_TRUE(eq.empty());
    }
    EXPECT_EQ(has(lines(kUnitResults), "* TABLE L *"), c.table_l);
    if (*c.runtime_has) {
      EXPECT_TRUE(has(lines(kUnitRuntime), c.runtime_has));
    }
    EXPECT_EQ(capldo[1], c.t * 400.0);
    TearDown();
  }
}

// A search that ends on a state out of balance (the piles' final pass
// finds the cap 0.01 off the solution) gives its level no matrix: the
// search fails, the status says so, and no stiffness is written.
TEST_F(Complete, TargetSearchEndsOutOfBalance) {
  const double P[6] = {0.0, 400.0, 0.0, 0.0, 0.0, 0.0};
  TGTON = 1, TGTST = 3, TGTDOF = 2, TGTVAL = 0.0095, TGTTOL = 1.0;
  NPTOT = 4, IPOINT = 2, ISTEP = 2;
  CapPoint3 p = solved(P, 1.0);
  p.step = 3, p.outcome = 1;
  p.SSLAST[0] = kS[0];
  p.DV[0] += 0.01;
  int32_t st = 0;
  complete(p, st);
  EXPECT_EQ(st, 0);
  EXPECT_GT(RESCAP, kResidualLimit);
  EXPECT_EQ(TGTST, -1);
  EXPECT_EQ(lines(kUnitCaseStatus),
            std::vector<std::string>{"    2 SOLUTION NOT ACHIEVED AT   100.00 % OF THE TOTAL LOAD"});
  EXPECT_TRUE(lines(kUnitEqStiff).empty());
  EXPECT_FALSE(has(lines(kUnitResults), "* TABLE L *"));
}

// Table L of one point, written out by hand from the report layouts.
TEST_F(Complete, TableL) {
  const std::vector<std::string> us16 = {
      "",
      "",
      "",
      "     * TABLE L *   COMPUTATION ON PILE CAP",
      "",
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "",
      "",
      "           VERT. LOAD,KIPS    HOR. LOAD Y,KIPS   HOR. LOAD Z,KIPS",
      "                 10.0000            0.80000           -1.80000",
      "",
      "          MOMENT X ,KIP-IN    MOMENT Y,KIP-IN    MOMENT Z,KIP-IN",
      "                 221.600           -80.0000            201.600",
      "",
      "",
      "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *",
      "",
      "",
      "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN",
      "               0.0500000          0.0200000         -0.0300000",
      "",
      "          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD",
      "             1.00000E-04       -2.00000E-05        3.00000E-05",
  };
  const std::vector<std::string>& us18 = us16;
  std::vector<std::string> us16_full = us16;
  us16_full.insert(us16_full.end(), {"", "", "          NUMBER OF GLOBAL ITERATIONS =    7"});
  const std::vector<std::string> us30 = {
      "",
      "     * TABLE L *   COMPUTATION ON PILE CAP",
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "           LOAD X,KIP     LOAD Y,KIP     LOAD Z,KIP    MOM X,KIP-IN   MOM Y,KIP-IN   MOM Z,KIP-IN",
      "               10.0000        0.80000       -1.80000        221.600       -80.0000        201.600",
      "",
      "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *",
      "            DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT Y,RAD      ROT Z,RAD",
      "             0.0500000      0.0200000     -0.0300000    1.00000E-04   -2.00000E-05    3.00000E-05",
  };
  const std::vector<std::string> us14 = {
      "     * TABLE L *   COMPUTATION ON PILE CAP",
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "        10000.0000             800.000000            -1800.00000             221600.000"
      "            -80000.0000             201600.000",
      "* DISPLACEMENT OF PILE CAP AT ORIGIN *",
      "      0.0500000000           0.0200000000          -0.0300000000         1.00000000E-04"
      "        -2.00000000E-05         3.00000000E-05",
  };
  CapPoint3 p = solved(kP);
  int32_t st = 0;
  complete(p, st);
  // Table L leads each file; the results report of the piles follows it.
  auto head = [](std::vector<std::string> v, size_t n) {
    if (v.size() > n) v.resize(n);
    return v;
  };
  EXPECT_EQ(lines(kUnitResults), us16_full);
  EXPECT_EQ(head(lines(kUnitSummary), us18.size()), us18);
  EXPECT_EQ(head(lines(kUnitSummaryScratch), us30.size()), us30);
  EXPECT_EQ(head(lines(kUnitResults2), us14.size()), us14);
  EXPECT_EQ(lines(kUnitRuntime),
            (std::vector<std::string>{"", "          NUMBER OF GLOBAL ITERATIONS =    7", ""}));
  EXPECT_EQ(lines(kUnitCaseStatus), std::vector<std::string>{"    1 ANALYSIS COMPLETED"});
  TearDown();

  // SI: no conversion of the loads, SI labels.
  SetUp();
  IUNITS = 2, KKIPS = 0;
  SETUNITS(-1, 0);
  KPRINT = 1;
  p = solved(kP);
  complete(p, st);
  const auto si = lines(kUnitResults);
  ASSERT_GE(si.size(), 24u);
  EXPECT_EQ(si[9], "           VERT. LOAD,  KN    HOR. LOAD Y,  KN   HOR. LOAD Z,  KN");
  EXPECT_EQ(si[10], "                 10000.0            800.000           -1800.00");
  EXPECT_EQ(si[12], "          MOMENT X , KN- M    MOMENT Y, KN- M    MOMENT Z, KN- M");
  EXPECT_EQ(si[13], "             2.21600E+05           -80000.0        2.01600E+05");
  EXPECT_EQ(si[19], "            VERTICAL , M      HORIZONTAL Y, M     HORIZONTAL Z, M");
  // Print level 1: the Table M heading follows the iterations line (the
  // piles' blocks follow it).
  const std::string tm = "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE";
  const auto at = std::find(si.begin(), si.end(), tm);
  ASSERT_NE(at, si.end());
  ASSERT_GE(at - si.begin(), 4);
  EXPECT_EQ(std::vector<std::string>(at - 4, at + 1),
            (std::vector<std::string>{"          NUMBER OF GLOBAL ITERATIONS =    7", "", "", "", tm}));
  EXPECT_TRUE(has(lines(kUnitSummaryScratch), tm));
}

TEST_F(Complete, ReductionFactors) {
  PFAC(1) = 0.8;
  for (int32_t kp : {0, 1, 3}) {
    SetUp();
    PFAC(1) = 0.8;
    KPMULT = kp;
    CapPoint3 p = solved(kP);
    int32_t st = 0;
    complete(p, st);
    const auto r16 = lines(kUnitResults), r18 = lines(kUnitSummary), r14 = lines(kUnitResults2);
    if (kp == 0) {
      EXPECT_FALSE(has(r16, "REDUCTION FACTORS"));
      EXPECT_FALSE(has(r18, "REDUCTION FACTORS"));
      EXPECT_FALSE(has(r14, "REDUCTION FACTORS"));
    } else {
      const std::vector<std::string> want = {
          "",
          "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS",
          kp == 3 ? "       USING A PREDEFINED MOVEMENT"
                  : "       ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS",
          "",
          "            GROUP NO     P-FACTOR     Y-FACTOR",
          "",
          "                1           0.8000       1.0000",
          "                2           1.0000       1.0000",
      };
      std::vector<std::string> w = want;
      if (kp == 3) w.erase(w.begin() + 3);  // the predefined form has no blank line after it
      EXPECT_EQ(std::vector<std::string>(r16.begin(), r16.begin() + static_cast<long>(w.size())), w);
      EXPECT_EQ(std::vector<std::string>(r18.begin(), r18.begin() + static_cast<long>(w.size())), w);
      EXPECT_EQ(std::vector<std::string>(r14.begin(), r14.begin() + 3),
                (std::vector<std::string>{"       *REDUCTION FACTORS FOR CLOSELY-SPACED PILE*",
                                          "         1            0.80000000            1.00000000",
                                          "         2            1.00000000            1.00000000"}));
    }
    TearDown();
  }
}

TEST_F(Complete, PassiveResistance) {
  struct Case {
    int32_t capop, plat, print;
    bool reports, second;
  };
  const Case cases[] = {
      {0, 0, 0, false, false}, {1, 0, 0, true, true},   {1, 1, 0, true, true},
      {1, 2, 0, false, false}, {1, -1, 0, false, false}, {1, 0, -1, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    KCAPOP = c.capop, KCPLAT = c.plat, KPRINT = c.print;
    CAPWID = 120.0;
    CapPoint3 p;
    p.CAPFY = 5000.0, p.CAPFZ = -2500.0, p.CAPPOS = 36.0;  // signed: the column holds the sign
    CAPPRS(p);
    const std::vector<std::string> block = {
        "",
        "",
        "     * PASSIVE RESISTANCE IN PILE CAP *",
        "",
        "             HOR. LOAD Y,KIP    HOR. LOAD Z,KIP      POSITION, FT      EQ. DIAM, FT",
        "                 5.00000           -2.50000            3.00000            10.0000",
    };
    const auto none = std::vector<std::string>{};
    EXPECT_EQ(lines(kUnitResults), c.reports ? block : none);
    EXPECT_EQ(lines(kUnitSummary), c.reports ? block : none);
    const std::vector<std::string> second = {
        "* PASSIVE RESISTANCE IN PILE CAP *",
        "        5000.00000            -2500.00000             36.0000000"};
    EXPECT_EQ(lines(kUnitResults2), c.second ? second : none);
    TearDown();
  }
}

TEST_F(Complete, CapEnvelope) {
  const double p1[6] = {10, 20, 30, 40, 50, 60}, u1[6] = {1, 2, 3, 4, 5, 6};
  for (int r = 1; r <= 4; ++r)
    for (int k = 1; k <= 6; ++k) CAPENV(r, k) = -99.0;  // what an earlier case left
  KENVON = 1;
  CAPEN3(p1, u1);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(CAPENV(1, k), p1[k - 1]);
    EXPECT_EQ(CAPENV(3, k), p1[k - 1]);
    EXPECT_EQ(CAPENV(2, k), u1[k - 1]);
    EXPECT_EQ(CAPENV(4, k), u1[k - 1]);
  }
  KENVON = 2;
  const double p2[6] = {5, 10, 15, 20, 25, 30}, u2[6] = {0.5, 1, 1.5, 2, 2.5, 3};
  CAPEN3(p2, u2);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(CAPENV(1, k), p1[k - 1]);
    EXPECT_EQ(CAPENV(2, k), u1[k - 1]);
    EXPECT_EQ(CAPENV(3, k), p2[k - 1]);
    EXPECT_EQ(CAPENV(4, k), u2[k - 1]);
  }
}

// The balance after the results pass: exact displacement, a displacement
// off by a known amount, and a point without cap load. Off by 0.01 along X,
// each pile pushes -kx 0.01 = -1000 more along X, and 60 in off the origin
// about Z the two moments of it cancel: 2,000 lb of force is left, judged
// against the forces at play (the larger of the load's force and the two
// piles' head forces, -K u at the head, the closed form of the pile
// double) and against what is at play along X (the load's X force or the
// piles' X forces), the larger ratio.
TEST_F(Complete, ForceResidual) {
  auto forces_at_play = [](const double* P, double off) {
    double dv[6];
    for (int k = 0; k < 6; ++k) dv[k] = P[k] / kS[k];
    dv[0] += off;
    double piles = 0.0;
    for (const double y : {kA, -kA}) {
      // Head translations: U + theta x r with r = (0, y, 0).
      const double fx = -kK[0] * (dv[0] - dv[5] * y), fy = -kK[1] * dv[1], fz = -kK[2] * (dv[2] + dv[3] * y);
      piles += std::sqrt(fx * fx + fy * fy + fz * fz);
    }
    return std::max(std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2]), piles);
  };
  // Along X alone: the load's 1E4 lb or, when larger, the piles' X forces.
  auto along_x = [](const double* P, double off) {
    double dv[6];
    for (int k = 0; k < 6; ++k) dv[k] = P[k] / kS[k];
    dv[0] += off;
    double piles = 0.0;
    for (const double y : {kA, -kA}) piles += std::fabs(kK[0] * (dv[0] - dv[5] * y));
    return std::max(std::fabs(P[0]), piles);
  };
  const double off_ratio = std::max(2000.0 / forces_at_play(kP, 0.01), 2000.0 / along_x(kP, 0.01));
  struct Case {
    const char* what;
    bool zero_load;
    double off;     // added to DV(1)
    int32_t push;
    double ratio;   // expected residual ratio (< 0: at most 1e-9)
  };
  // Zero load with DV(1) = 0.01: the piles' 2 x 1000 lb are the forces at
  // play, and all of them is left.
  const Case cases[] = {
      {"exact", false, 0.0, 0, -1.0},
      {"off by 0.01 along X", false, 0.01, 0, off_ratio},
      {"exact, pushover", false, 0.0, 1, -1.0},
      {"off, pushover", false, 0.01, 1, off_ratio},
      {"no load, no displacement", true, 0.0, 0, -1.0},
      {"no load, displaced", true, 0.01, 0, 2000.0 / 2000.0},
  };
  const double zero[6] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    IPUSH = c.push;
    if (c.push) NPTOT = 4, IPOINT = 2;
    CapPoint3 p = solved(c.zero_load ? zero : kP);
    p.DV[0] += c.off;
    int32_t st = 0;
    complete(p, st);
    EXPECT_EQ(st, 0);
    const bool bad = c.ratio > kResidualLimit;
    if (c.ratio < 0)
      EXPECT_LE(RESCAP, 1e-9);
    else
      EXPECT_NEAR(RESCAP, c.ratio, 1e-12 * c.ratio);
    char value[16];
    std::snprintf(value, sizeof value, "%10.2E", c.ratio);
    const std::string warn =
        std::string("     ** WARNING **  NO FORCE CONVERGENCE ON PILE CAP, RESIDUAL/LOAD =") + value;
    EXPECT_EQ(has(lines(kUnitRuntime), warn), bad);
    EXPECT_EQ(has(lines(kUnitResults), warn), bad && !c.push);
    const std::string status = bad ? "    2 SOLUTION NOT ACHIEVED AT   100.00 % OF THE TOTAL LOAD"
                                   : "    1 ANALYSIS COMPLETED";
    EXPECT_EQ(lines(kUnitCaseStatus), std::vector<std::string>{status});
    if (c.push)
      for (int32_t u : {kUnitResults, kUnitSummary}) {
        EXPECT_EQ(has(lines(u), "    ** SOLUTION NOT ACHIEVED"), bad);
        EXPECT_EQ(has(lines(u), "    ** NO FORCE CONVERGENCE ON PILE CAP"), bad);
      }
    // A state out of balance is no solution: no cap table on any report,
    // on every kind of point.
    for (int32_t u : {kUnitResults, kUnitSummary, kUnitSummaryScratch})
      EXPECT_EQ(has(lines(u), "* TABLE L *"), !bad && !c.push) << "unit " << u;
    TearDown();
  }
}

// The plane's twin: a row of linear springs (one for each cap freedom) at
// its exact displacement and displaced off it; only the balanced state
// prints its cap table.
void spring_row(const double* U, double* F, int32_t&) {
  const double k[3] = {400.0, 900.0, 9.0e4};
  for (int i = 0; i < 3; ++i) F[i] = k[i] * U[i];
}

TEST_F(Complete, PlanePointBalance) {
  seam_->group_force2 = spring_row;
  const double load[3] = {1000.0, 450.0, -2.0e4}, k[3] = {400.0, 900.0, 9.0e4};
  for (const double off : {0.0, 1.0}) {
    SCOPED_TRACE(off);
    SetUp();
    seam_->group_force2 = spring_row;
    CapPoint2 p;
    p.step = 3, p.outcome = 1, p.Tc = 1.0;
    for (int i = 0; i < 3; ++i) p.FVFULL[i] = load[i], p.U[i] = load[i] / k[i];
    p.U[1] += off;
    double po[3] = {}, uo[3] = {}, pl[3] = {}, sp[3] = {}, dp[3] = {}, xy[2] = {};
    int32_t kdf[3] = {};
    int32_t st = 0;
    CMPLT2(p, st, po, uo, pl, sp, dp, xy, kdf);
    EXPECT_EQ(st, 0);
    const bool bad = off > 0.0;
    // Residual 900 of a load of norm 2.0E4, well past the limit.
    EXPECT_EQ(p.balanced, !bad);
    EXPECT_EQ(lines(kUnitCaseStatus),
              std::vector<std::string>{bad ? "    2 SOLUTION NOT ACHIEVED AT   100.00 % OF THE TOTAL LOAD"
                                           : "    1 ANALYSIS COMPLETED"});
    EXPECT_EQ(has(lines(kUnitResults), "NO FORCE CONVERGENCE ON PILE CAP"), bad);
    for (int32_t u : {kUnitResults, kUnitSummary})
      EXPECT_EQ(has(lines(u), "* TABLE L *"), !bad) << "unit " << u;
    TearDown();
  }
  seam_->group_force2 = nullptr;
}

// A partial point whose printed state would not balance: the status says
// the solution was not achieved at the fraction reached, and neither the
// cap table nor the partial-load notice of results follow.
TEST_F(Complete, PartialPointOutOfBalance) {
  KPRINT = 1;
  CapPoint3 p = solved(kP, 0.75);
  p.step = 4, p.outcome = -1;
  p.DV[0] += 0.01;
  int32_t st = 0;
  complete(p, st);
  EXPECT_EQ(st, 0);
  EXPECT_GT(RESCAP, kResidualLimit);
  EXPECT_EQ(lines(kUnitCaseStatus),
            std::vector<std::string>{"    2 SOLUTION NOT ACHIEVED AT    75.00 % OF THE TOTAL LOAD"});
  EXPECT_TRUE(has(lines(kUnitResults), "NO FORCE CONVERGENCE ON PILE CAP"));
  for (int32_t u : {kUnitResults, kUnitSummary, kUnitSummaryScratch, kUnitResults2}) {
    EXPECT_FALSE(has(lines(u), "TABLE L")) << "unit " << u;
    EXPECT_FALSE(has(lines(u), "TABLE M")) << "unit " << u;
    EXPECT_FALSE(has(lines(u), "RESULTS ARE FOR")) << "unit " << u;
  }
}

}  // namespace
}  // namespace torva
