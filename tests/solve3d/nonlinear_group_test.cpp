// The cap-equilibrium iteration on a nonlinear group of pile doubles:
// loads and displacements given at a point of the cap, and closely-spaced
// factors that follow the direction of movement. Each double is a vertical
// pile whose head force in global axes hardens with its lateral deflection
// and is scaled by the pile's p-multiplier p over its y-multiplier q:
//   FX = -ka (uX + c uX^3),  F_lat = -(p / q) kl (1 + c |u_lat|^2) u_lat,
//   M = -kr theta.
// The references are the rigid-body motion u + theta x P of the point, the
// moment transfer M + P x F, a closed-form derivative of the factors'
// direction combination, and a group mirrored by a quarter turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "fio/units.h"
#include "input/sections.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/anal3d.h"
#include "solve3d/cap_terms.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "temp_path.h"
#include "seam_scope.h"
#include "rigid_motion.h"

namespace torva {
namespace {

using test::cross;
using test::rigid;

namespace fs = std::filesystem;

constexpr double kKa = 2.0e5, kKl = 1.0e4, kKr = 1.0e9, kC = 1.0;
double g_lie = 1.0;  // factor on the tangent the stiffness double returns

int32_t g_force_calls = 0;  // force evaluations of pile 1

void nl_force(const int32_t& ip, double* FH, const double* UH, int32_t&) {
  if (ip == 1) ++g_force_calls;
  const double p = PFAC(ip) / YFAC(ip);
  const double g = 1.0 + kC * (UH[1] * UH[1] + UH[2] * UH[2]);
  FH[0] = -kKa * (UH[0] + kC * UH[0] * UH[0] * UH[0]);
  FH[1] = -p * kKl * g * UH[1];
  FH[2] = -p * kKl * g * UH[2];
  for (int i = 3; i < 6; ++i) FH[i] = -kKr * UH[i];
}
// The tangent at fixed factors.
void nl_stiff(const int32_t& ip, double* K, const double* UH, const double*, const int32_t&,
              const int32_t&, int32_t&) {
  for (int i = 0; i < 36; ++i) K[i] = 0.0;
  const double p = PFAC(ip) / YFAC(ip);
  const double g = 1.0 + kC * (UH[1] * UH[1] + UH[2] * UH[2]);
  K[0] = -kKa * (1.0 + 3.0 * kC * UH[0] * UH[0]);
  for (int i = 1; i < 3; ++i)
    for (int j = 1; j < 3; ++j)
      K[i + 6 * j] = -p * kKl * ((i == j ? g : 0.0) + 2.0 * kC * UH[i] * UH[j]);
  for (int i = 3; i < 6; ++i) K[i + 6 * i] = -kKr;
  for (int i = 0; i < 36; ++i) K[i] *= g_lie;
  // The head forces' change per unit p- and y-multiplier, as the piles
  // leave them.
  const double q = YFAC(ip);
  for (int i = 1; i <= 6; ++i) DFPFAC(ip, i) = DFYFAC(ip, i) = 0.0;
  for (int i = 2; i <= 3; ++i) {
    DFPFAC(ip, i) = -kKl * g * UH[i - 1] / q;
    DFYFAC(ip, i) = kKl * p * g * UH[i - 1] / q;
  }
}

CapPoint3 g_group_point;
void on_group_point(const CapPoint3& P) { g_group_point = P; }

const int32_t kUnits[] = {kUnitRuntime, kUnitCapK1,   kUnitCapK2,         kUnitResults2,
                          kUnitResults, kUnitSummary, kUnitCaseStatus,    kUnitEqStiff,
                          kUnitSummaryScratch, kUnitIterTrace};

class NonlinearGroup : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = test::temp_path("nlg");
    fs::create_directories(dir_);
    for (int32_t u : kUnits) ASSERT_TRUE(fio::open_unit(u, path(u), fio::Mode::kWrite));
    FPROGR = path(kUnitProgress);
    FSCR25 = path(kUnitWarnScratch);
    SCRNAM = path(kUnitPileScratch);
    FSTOP = dir_ + "/stop";
    seam_->nproc = 4;
    NTHUSR = 0;
    seam_->pile_force = nl_force;
    seam_->pile_stiff = nl_stiff;
    seam_->point3 = on_group_point;
    g_lie = 1.0;
    EPSZ = 1.0e-14;
    IUNITS = 1, KKIPS = 1, NDIMEN = 3;
    SETUNITS(1, 1);
    ICAPOP = 0, IPUSH = 0, IPTMOD = 0, TGTON = 0, TGTST = 0, TGTDOF = 0, KCRVMX = 0;
    KPMULT = 0, KCAPOP = 0, KCPLAT = 0, KCAPFE = 0, KPRINT = 0, NPRNOD = 1, NSMPT = 0;
    NPTOT = 1, IPOINT = 1, ISTEP = 1, ILCASE = 1, NLCASE = 1, NLCOMB = 0, NTHCAS = 1, NPROCS = 8;
    KLTYPE(1) = 0;
    KENVON = 1;
    TOLCAP = 1.0e-12, MAXITF = 60, KALTOL = 0, DTINC = 0.5, DTMNLD = 0.01;
    NFBEAR = 0, NFPULL = 0, NFTORS = 0;
    CLRKFL();
    // Four vertical piles, no two alike in position.
    const double at[4][3] = {{0.0, -50.0, -30.0}, {6.0, 70.0, -40.0}, {0.0, 20.0, 65.0},
                             {3.0, -45.0, 55.0}};
    layout(4, at);
  }
  void TearDown() override {
    for (int32_t u : kUnits) fio::close_unit(u);
    NPILES = 0;
    KLTYPE(1) = 0;
    KPMULT = 0;
    KENVON = 0;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void layout(int32_t n, const double (*at)[3]) {
    NPILES = n;
    for (int32_t ip = 1; ip <= n; ++ip) {
      CORX(ip) = at[ip - 1][0], CORY(ip) = at[ip - 1][1], CORZ(ip) = at[ip - 1][2];
      ALPHA(ip) = 0.0, BETA(ip) = 1.5707963267948966, THETA(ip) = 0.0;
      PFAC(ip) = YFAC(ip) = PFACY0(ip) = YFACY0(ip) = PFACZ(ip) = YFACZ(ip) = 1.0;
      KPROP(ip) = 1;
      NOPILE(ip) = 1.0;
    }
  }
  std::string path(int32_t u) const { return dir_ + "/u" + std::to_string(u) + ".txt"; }
  // The lines of a unit's file, trailing blanks dropped.
  std::vector<std::string> lines(int32_t u) {
    fio::flush_unit(u);
    std::ifstream in(path(u));
    std::vector<std::string> out;
    for (std::string s; std::getline(in, s);) {
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }
  // The first line holding `head` after the first line holding `block`.
  static std::string line_after(const std::vector<std::string>& v, const std::string& block,
                                const std::string& head) {
    size_t i = 0;
    while (i < v.size() && v[i].find(block) == std::string::npos) ++i;
    while (i < v.size() && v[i].find(head) == std::string::npos) ++i;
    return i < v.size() ? v[i] : "";
  }
  // Solves one point: the load at the origin, and for kltype 1 the point
  // P with its flags, given loads and displacements. report: through the
  // completion of the point onto fresh report files.
  CapPoint3 solve(const double* load, int32_t kltype = 0, const double* P = nullptr,
                 const int32_t* flag = nullptr, const double* pdload = nullptr,
                 const double* pddisp = nullptr, bool report = false) {
    double PLOAD[6], CAPLDO[6] = {}, CAPDSO[6] = {}, PDLOAD[6] = {}, PDDISP[6] = {}, PDXYZ[6] = {};
    int32_t PDFLAG[6] = {};
    for (int i = 0; i < 6; ++i) {
      PLOAD[i] = load[i];
      if (pdload) PDLOAD[i] = pdload[i];
      if (pddisp) PDDISP[i] = pddisp[i];
      if (flag) PDFLAG[i] = flag[i];
    }
    if (P)
      for (int i = 0; i < 3; ++i) PDXYZ[i] = P[i];
    KLTYPE(1) = kltype;
    if (report) {
      for (int32_t u : kUnits) fio::open_unit(u, path(u), fio::Mode::kWrite);
      KENVON = 1;
      seam_->point3 = nullptr;
    }
    g_group_point = CapPoint3{};
    int32_t st = 0, pyword = 0;
    SOLPT3(0, pyword, st, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
    EXPECT_EQ(st, 0);
    seam_->point3 = on_group_point;
    return g_group_point;
  }
  // The three numbers of the data line that follows the first line holding
  // `head` after the first line holding `block`.
  std::vector<double> data_after(const std::vector<std::string>& v, const std::string& block,
                                 const std::string& head) {
    size_t i = 0;
    while (i < v.size() && v[i].find(block) == std::string::npos) ++i;
    while (i < v.size() && v[i].find(head) == std::string::npos) ++i;
    std::vector<double> out;
    if (i + 1 >= v.size()) return out;
    std::istringstream in(v[i + 1]);
    for (double x; in >> x;) out.push_back(x);
    return out;
  }
  std::string dir_;
};

// As the report prints them: six significant digits, or five decimals
// between 0.1 and 1.
void expect_printed(const std::vector<double>& got, const double* want, const char* what) {
  ASSERT_EQ(got.size(), 3u) << what;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(got[static_cast<size_t>(i)], want[i], 2e-5 * std::fabs(want[i]) + 1e-30)
        << what << " " << i;
}

const double kLoad[6] = {3.0e5, 2.0e4, -1.5e4, 4.0e5, -3.0e5, 2.5e5};

// Solve for loads at the origin; then impose the displacement reached, at
// the origin and transferred to an offset point: the piles' reactions give
// back the loads, and the point's blocks print its displacement and the
// load about it.
TEST_F(NonlinearGroup, GivenDisplacementsGiveBackTheLoads) {
  const CapPoint3 a = solve(kLoad);
  ASSERT_EQ(a.outcome, 1);
  ASSERT_EQ(a.TLAST, 1.0);
  const int32_t disp[6] = {0, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    double P[3];
  };
  const Case cases[] = {{"origin", {0.0, 0.0, 0.0}}, {"offset", {-12.0, 40.0, -25.0}}};
  double scale = 0.0;
  for (double f : kLoad) scale = std::fmax(scale, std::fabs(f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double w[6];
    rigid(a.DV, c.P, w);
    const CapPoint3 b = solve(std::vector<double>(6, 0.0).data(), 1, c.P, disp, nullptr, w);
    ASSERT_EQ(b.prescribed, 1);
    ASSERT_EQ(b.outcome, 1);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(-b.RV[i], kLoad[i], 1e-6 * scale) << i;
      EXPECT_NEAR(b.DV[i], a.DV[i], 1e-9 * std::fabs(a.DV[i]) + 1e-18) << i;
    }
  }
  // Load type 2 gives its loads as load lines and has no point data: it is
  // solved for its loads, whatever flags the driver still holds.
  const CapPoint3 lines2 = solve(kLoad, 2, cases[1].P, disp);
  EXPECT_EQ(lines2.prescribed, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines2.DV[i], a.DV[i]) << i;
  // Through the report: the point's blocks, its given displacements marked.
  const Case& c = cases[1];
  double w[6];
  rigid(a.DV, c.P, w);
  solve(std::vector<double>(6, 0.0).data(), 1, c.P, disp, nullptr, w, true);
  const auto res = lines(kUnitResults);
  const std::string at_point = "FOUNDATION AT SPECIFIED POINT *";
  expect_printed(data_after(res, at_point, "  VERTICAL ,"), w, "translations");
  expect_printed(data_after(res, at_point, "ANGLE ROT. X,"), w + 3, "rotations");
  double m[3], fp[6];
  cross(c.P, kLoad, m);
  for (int i = 0; i < 3; ++i) fp[i] = CVOKIP(kLoad[i]), fp[i + 3] = CVOKIP(kLoad[i + 3] - m[i]);
  expect_printed(data_after(res, "AT SPECIFIED POINT *", "VERT. LOAD,"), fp, "forces");
  expect_printed(data_after(res, "AT SPECIFIED POINT *", "MOMENT X ,"), fp + 3, "moments");
  const double crd[3] = {CVO12(c.P[0]), CVO12(c.P[1]), CVO12(c.P[2])};
  expect_printed(data_after(res, "* POINT OF DEFINITION DISPLACEMENT/LOADS *", "COORD. X ,"), crd,
                 "coordinates");
  const std::string len(unit_label(kLabLength)), rad(unit_label(kLabRadian));
  EXPECT_EQ(line_after(res, at_point, "  VERTICAL ,"),
            "            VERTICAL ," + len + "*     HORIZONTAL Y," + len + "*    HORIZONTAL Z," +
                len + "*");
  EXPECT_EQ(line_after(res, at_point, "ANGLE ROT. X,"),
            "          ANGLE ROT. X," + rad + "*   ANGLE ROT. Y," + rad + "*   ANGLE ROT. Z," +
                rad + "*");
  // The summary file: the same blocks without markers, and the load at the
  // origin the piles carry.
  const auto sum = lines(kUnitSummary);
  EXPECT_EQ(line_after(sum, at_point, "  VERTICAL ,"),
            "            VERTICAL ," + len + "      HORIZONTAL Y," + len + "     HORIZONTAL Z," +
                len);
  expect_printed(data_after(sum, at_point, "  VERTICAL ,"), w, "summary translations");
  double f0[6];
  for (int i = 0; i < 6; ++i) f0[i] = CVOKIP(kLoad[i]);
  expect_printed(data_after(res, "LOAD AT ORIGIN *", "VERT. LOAD,"), f0, "origin forces");
  expect_printed(data_after(res, "LOAD AT ORIGIN *", "MOMENT X ,"), f0 + 3, "origin moments");
}

// A load given at an offset point is the same load moved to the origin with
// its moment P x F: Table L's blocks at the origin print alike.
TEST_F(NonlinearGroup, LoadAtAPointIsTheLoadMovedToTheOrigin) {
  const double P[3] = {-8.0, 30.0, 15.0};
  const double at_p[6] = {2.5e5, -1.8e4, 2.2e4, 1.0e5, 2.0e5, -1.5e5};
  double m[3], origin[6];
  cross(P, at_p, m);
  for (int i = 0; i < 3; ++i) origin[i] = at_p[i], origin[i + 3] = at_p[i + 3] + m[i];
  auto table_l = [&]() {
    const auto v = lines(kUnitResults);
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : v) {
      if (l.find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") != std::string::npos) in = true;
      if (l.find("NUMBER OF GLOBAL ITERATIONS") != std::string::npos) break;
      if (in) out.push_back(l);
    }
    return out;
  };
  solve(origin, 0, nullptr, nullptr, nullptr, nullptr, true);
  const auto want = table_l();
  ASSERT_GT(want.size(), 10u);
  const int32_t load[6] = {1, 1, 1, 1, 1, 1};
  solve(origin, 1, P, load, at_p, nullptr, true);
  EXPECT_EQ(table_l(), want);
  // The point's own block: its given loads, marked.
  const auto res = lines(kUnitResults);
  const std::string f4(unit_label(kLabReportForce));
  EXPECT_EQ(line_after(res, "AT SPECIFIED POINT *", "VERT. LOAD,"),
            "           VERT. LOAD," + f4 + "*   HOR. LOAD Y," + f4 + "*  HOR. LOAD Z," + f4 + "*");
  double fp[6];
  for (int i = 0; i < 6; ++i) fp[i] = CVOKIP(at_p[i]);
  expect_printed(data_after(res, "AT SPECIFIED POINT *", "VERT. LOAD,"), fp, "forces");
  expect_printed(data_after(res, "AT SPECIFIED POINT *", "MOMENT X ,"), fp + 3, "moments");
}

// Directions (a, b) of the lateral movement, normalised: the p-multiplier
// in force is |(PFACY0 a, PFACZ b)|.
double combined(double py, double pz, double a, double b) {
  const double r = std::sqrt(a * a + b * b);
  return std::sqrt(std::pow(py * a / r, 2) + std::pow(pz * b / r, 2));
}

TEST_F(NonlinearGroup, FactorsForTheDirectionOfMovement) {
  const double py[2] = {0.8, 0.5}, pz[2] = {0.6, 0.9}, yy[2] = {0.7, 1.0}, yz[2] = {0.9, 0.4};
  struct Case {
    const char* name;
    int32_t kpmult;
    double dv_y, dv_z, load_y, load_z, movy, movz;
    int32_t k, ipt;
    double a, b;  // direction expected; (0, 0): factors left as they were
  };
  const Case cases[] = {
      {"along Y", 2, 0.3, 0.0, 0, 0, 0, 0, 1, 0, 1, 0},
      {"along -Z", 2, 0.0, -0.2, 0, 0, 0, 0, 1, 0, 0, 1},
      {"at 45 degrees", 2, 0.1, -0.1, 0, 0, 0, 0, 1, 0, 1, 1},
      {"oblique", 5, -0.3, 0.4, 0, 0, 0, 0, 1, 0, 3, 4},
      {"no movement: the load", 2, 0, 0, 5.0, -12.0, 0, 0, 1, 0, 5, 12},
      {"no movement, no lateral load", 2, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
      {"defined movement", 4, 0.3, 0.0, 0, 0, 0.0, -2.0, 1, 0, 0, 1},
      {"defined movement of zero", 4, 0.3, 0.0, 0, 0, 0.0, 0.0, 1, 0, 1, 1},
      {"pure torsion at 20", 2, 0.3, 0.0, 0, 0, 0, 0, 20, 1, 1, 0},
      {"pure torsion past 20", 2, 0.3, 0.0, 0, 0, 0, 0, 21, 1, 1, 1},
      {"pure torsion past 20, stored > 4", 5, 0.3, 0.0, 0, 0, 0, 0, 21, 1, 1, 0},
      {"not used", 0, 0.3, 0.0, 0, 0, 0, 0, 1, 0, 0, 0},
  };
  const double none[2][3] = {};
  layout(2, none);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 1; i <= 2; ++i) {
      PFACY0(i) = py[i - 1], PFACZ(i) = pz[i - 1], YFACY0(i) = yy[i - 1], YFACZ(i) = yz[i - 1];
      PFAC(i) = YFAC(i) = -1.0;
    }
    KPMULT = c.kpmult, PMOVY = c.movy, PMOVZ = c.movz;
    const double DV[6] = {0.1, c.dv_y, c.dv_z, 0.01, 0.02, 0.03};
    const double L[6] = {1.0, c.load_y, c.load_z, 2.0, 3.0, 4.0};
    PFDIR3(DV, L, c.k, c.ipt);
    for (int32_t i = 1; i <= 2; ++i) {
      if (c.a == 0 && c.b == 0) {
        EXPECT_EQ(PFAC(i), -1.0);
        continue;
      }
      EXPECT_NEAR(PFAC(i), combined(py[i - 1], pz[i - 1], c.a, c.b), 1e-15) << i;
      EXPECT_NEAR(YFAC(i), combined(yy[i - 1], yz[i - 1], c.a, c.b), 1e-15) << i;
    }
  }
  // At 45 degrees with 0.8 along Y and 0.6 along Z: sqrt(0.5).
  KPMULT = 2;
  PFACY0(1) = 0.8, PFACZ(1) = 0.6;
  const double DV[6] = {0, 0.2, 0.2, 0, 0, 0}, L[6] = {};
  PFDIR3(DV, L, 1, 0);
  EXPECT_NEAR(PFAC(1), std::sqrt(0.5), 1e-15);
}

// Factors estimated for the sense of movement: two piles in line along Y
// three diameters apart lead and trail (0.9314 and 0.7287 by the published
// curves, worked by hand) and stand side by side along Z (0.9298).
TEST_F(NonlinearGroup, FactorsEstimatedForTheSenseOfMovement) {
  const double D = SDTAB(1, 1, kTop) = 24.0;
  const double at[2][3] = {{0.0, 0.0, 0.0}, {0.0, 3.0 * D, 0.0}};
  layout(2, at);
  KSBAVG = 0;
  const double lead = 0.9314, trail = 0.7287, side = 0.9298;
  struct Case {
    const char* name;
    int32_t kpmult;
    double dv_y, dv_z, movy, movz;
    int32_t k, ipt;
    double p1, p2;
  };
  const Case cases[] = {
      {"+Y", 1, 0.2, 0.0, 0, 0, 1, 0, trail, lead},
      {"-Y", 1, -0.2, 0.0, 0, 0, 1, 0, lead, trail},
      {"+Z", 1, 0.0, 0.3, 0, 0, 1, 0, side, side},
      {"pure torsion past 20, moving -Y", 1, -0.2, 0.0, 0, 0, 21, 1, combined(trail, side, 1, 1),
       combined(lead, side, 1, 1)},
      {"defined movement -Y", 3, 0.2, 0.1, -1.0, 0.0, 1, 0, lead, trail},
      {"defined movement of zero", 3, -0.2, 0.1, 0.0, 0.0, 1, 0, combined(trail, side, 1, 1),
       combined(lead, side, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KPMULT = c.kpmult, PMOVY = c.movy, PMOVZ = c.movz;
    const double DV[6] = {0, c.dv_y, c.dv_z, 0, 0, 0}, L[6] = {};
    PFDIR3(DV, L, c.k, c.ipt);
    EXPECT_NEAR(PFAC(1), c.p1, 5e-5);
    EXPECT_NEAR(PFAC(2), c.p2, 5e-5);
    EXPECT_NEAR(YFAC(1), 1.0, 1e-15);
  }
}

// One pile at the origin: the group force along Y and Z is -kl p(u) g u,
// with g = 1 + c r^2 and p = pp / q, the p-multiplier over the y-multiplier,
// each combined as pp^2 = (py^2 uy^2 + pz^2 uz^2) / r^2 from its own values
// along Y and Z. Its derivative by hand: d(pp^2)/duy = 2 uy (py^2 - pp^2) /
// r^2, likewise uz and q.
// The iteration forms it as the stiffness pass with the factors' term (the
// piles' change per unit factor times the factor's change with the
// direction).
TEST_F(NonlinearGroup, GroupTangentWithFactorsFollowingTheMovement) {
  const double at[1][3] = {{0.0, 0.0, 0.0}};
  layout(1, at);
  const double py = 0.8, pz = 0.5, qy = 1.25, qz = 2.0;
  PFACY0(1) = py, PFACZ(1) = pz, YFACY0(1) = qy, YFACZ(1) = qz;
  KPMULT = 2;
  const double U[6] = {0.01, 0.03, -0.04, 1e-5, -2e-5, 3e-5};
  const double DU[6] = {};
  const double FV[6] = {};
  {
    double K[36];
    int32_t st = 0;
    PFDIR3(U, FV, 1, 0);
    STIFF(K, U, DU, 1, 0, st, nl_stiff);
    PFDIRK(K, U, 1, 0);
    ASSERT_EQ(st, 0);
    const double y = U[1], z = U[2], r2 = y * y + z * z;
    const double g = 1.0 + kC * r2;
    // Each factor f = |(fy a, fz b)| / |(a, b)| changes along Y by
    // y (fy^2 - f^2) / (f r^2), along Z likewise.
    auto factor = [&](double fy, double fz, double* df) {
      const double f = combined(fy, fz, std::fabs(y), std::fabs(z));
      df[0] = 0.0;
      df[1] = y * (fy * fy - f * f) / (f * r2);
      df[2] = z * (fz * fz - f * f) / (f * r2);
      return f;
    };
    double dpp[3], dq[3];
    const double pp = factor(py, pz, dpp), q = factor(qy, qz, dq);
    // p = pp / q; d(-kl p g u_i)/du_j = -kl (dp_j g u_i + p 2c u_j u_i + p g delta_ij).
    const double p = pp / q;
    double dp[3];
    for (int j = 0; j < 3; ++j) dp[j] = dpp[j] / q - pp * dq[j] / (q * q);
    double want[36] = {};
    want[0] = -kKa * (1.0 + 3.0 * kC * U[0] * U[0]);
    for (int i = 1; i < 3; ++i)
      for (int j = 1; j < 3; ++j)
        want[i + 6 * j] =
            -kKl * (dp[j] * g * U[i] + p * 2.0 * kC * U[j] * U[i] + (i == j ? p * g : 0.0));
    for (int i = 3; i < 6; ++i) want[i + 6 * i] = -kKr;
    // Exact algebra on both sides: round-off only.
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(K[i + 6 * j], want[i + 6 * j], 1e-6 * std::fabs(want[j + 6 * j])) << i << " " << j;
    // The factors in force are those of U itself.
    EXPECT_NEAR(PFAC(1), pp, 1e-15);
    EXPECT_NEAR(YFAC(1), q, 1e-15);
  }
}

// Every iteration takes the stiffness pass's tangent with the factors'
// term and runs one force pass: no iteration differences the group force
// (twelve more passes whose steps lie below a real pile's closure). A pass
// that returns twice the tangent converges linearly (rate 1/2), so the
// point runs past ten iterations; its last matrix is that pass's tangent,
// and the point still balances its load.
TEST_F(NonlinearGroup, EveryIterationOneForcePassAndThePassTangent) {
  const double at[1][3] = {{0.0, 0.0, 0.0}};
  layout(1, at);
  const double py = 0.8, pz = 0.5;
  PFACY0(1) = py, PFACZ(1) = pz;
  KPMULT = 2;
  g_lie = 2.0;
  DTINC = 1.0;
  TOLCAP = 1.0e-8;
  const double load[6] = {1.0e3, 300.0, -400.0, 0, 0, 0};
  g_force_calls = 0;
  const CapPoint3 a = solve(load);
  ASSERT_EQ(a.outcome, 1);
  EXPECT_GT(a.last_iter, 11);
  // One force pass per iteration, and the results pass of the point.
  EXPECT_LE(g_force_calls, a.last_iter + 2);
  const double* U = a.DV;
  const double y = U[1], z = U[2], r2 = y * y + z * z;
  const double p = combined(py, pz, std::fabs(y), std::fabs(z));
  const double g = 1.0 + kC * r2;
  const double dp[3] = {0.0, y * (py * py - p * p) / (p * r2), z * (pz * pz - p * p) / (p * r2)};
  // Twice the piles' own tangent; the factors' term (from DFPFAC, not
  // scaled) once.
  EXPECT_NEAR(a.SSLAST[0], -2.0 * kKa * (1.0 + 3.0 * kC * U[0] * U[0]), 1e-6 * kKa);
  for (int i = 1; i < 3; ++i)
    for (int j = 1; j < 3; ++j) {
      const double want = -kKl * (dp[j] * g * U[i] +
                                  2.0 * p * (2.0 * kC * U[j] * U[i] + (i == j ? g : 0.0)));
      EXPECT_NEAR(a.SSLAST[i + 6 * j], want, 1e-6 * kKl) << i << " " << j;
    }
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a.RV[i], -load[i], 1e-6 * 1e3) << i;
}

// A group under a lateral load along Y, and the group turned a quarter
// about X under the same load along Z: the turned answer is the first one
// turned, each with the factors estimated for its own direction.
TEST_F(NonlinearGroup, QuarterTurnedGroupMirrorsTheAnswer) {
  const double D = SDTAB(1, 1, kTop) = 24.0;
  KSBAVG = 0;
  KPMULT = 1;
  const double at[3][3] = {{0.0, 0.0, 0.0}, {0.0, 2.5 * D, 0.4 * D}, {0.0, 0.3 * D, 3.0 * D}};
  double turned[3][3];
  // A quarter turn about X takes (y, z) to (-z, y).
  for (int i = 0; i < 3; ++i) turned[i][0] = at[i][0], turned[i][1] = -at[i][2], turned[i][2] = at[i][1];
  const double F = 2.0e4;
  layout(3, at);
  const double along_y[6] = {1.0e4, F, 0, 0, 0, 0};
  const CapPoint3 a = solve(along_y);
  ASSERT_EQ(a.outcome, 1);
  double pa[3], py0[3];
  for (int i = 0; i < 3; ++i) pa[i] = PFAC(i + 1), py0[i] = PFACY0(i + 1);
  layout(3, turned);
  const double along_z[6] = {1.0e4, 0, F, 0, 0, 0};
  const CapPoint3 b = solve(along_z);
  ASSERT_EQ(b.outcome, 1);
  const double want[6] = {a.DV[0], -a.DV[2], a.DV[1], a.DV[3], -a.DV[5], a.DV[4]};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b.DV[i], want[i], 1e-8 * std::fabs(a.DV[1])) << i;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(PFAC(i + 1), pa[i], 1e-12) << i;
    // The turned group's factors along Z are the first group's along Y.
    EXPECT_NEAR(PFACZ(i + 1), py0[i], 1e-12) << i;
  }
  // The piles do interact: some factor is below 1.
  EXPECT_LT(std::min({pa[0], pa[1], pa[2]}), 0.99);
}

}  // namespace
}  // namespace torva
