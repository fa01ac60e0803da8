// The plate road: the mesh of the cap plan, the model files of model-only
// mode, the plate files of a run, and the start-up checks of the plate
// module, each failure ending the run with status 39 and its diagnosis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/plate_state.h"
#include "fio/units.h"
#include "input/pile_groups.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/complete3d.h"
#include "state/current_case.h"
#include "torva.h"
#include "report_numbers.h"
#include "seam_scope.h"
#include "plate_runs.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using test::RunDir;

using test::nums;

// ---------------------------------------------------------------------------
// Mesh of the cap plan.

TEST(PlateMesh, NumberingOfNodesAndElements) {
  struct Case {
    int32_t nx, ny;
    int32_t npoin;                 // worked by hand: corner rows + mid-side rows
    int32_t elem;                  // element whose nodes are given
    std::vector<int32_t> nodes;    // empty: not checked
  };
  const Case cases[] = {
      {1, 1, 3 * 2 + 1 * 2, 1, {1, 3, 8, 6, 2, 5, 7, 4}},
      {2, 1, 5 * 2 + 1 * 3, 2, {3, 5, 13, 11, 4, 8, 12, 7}},
      {1, 2, 3 * 3 + 2 * 2, 2, {6, 8, 13, 11, 7, 10, 12, 9}},
      {3, 2, 7 * 3 + 2 * 4, 0, {}},
      {4, 4, 9 * 5 + 4 * 5, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nx) + " x " + std::to_string(c.ny));
    const double len = 6.0 * c.nx, wid = 4.0 * c.ny;
    const CapMesh m = PLMESH(c.nx, c.ny, len, wid, -len / 2, wid / 2);
    EXPECT_EQ(m.npoin, c.npoin);
    ASSERT_EQ(static_cast<int32_t>(m.x.size()), c.npoin);
    EXPECT_EQ(m.nelem, c.nx * c.ny);
    if (c.elem > 0) {
      EXPECT_EQ(std::vector<int32_t>(m.nodes.begin() + 8 * (c.elem - 1), m.nodes.begin() + 8 * c.elem),
                c.nodes);
    }
    // Every node is used; every element, taken in plate axes (plate X =
    // plan y, plate Y = plan x), turns counterclockwise with the area of its
    // cell, and each mid-side node lies halfway between its corners.
    std::vector<int> used(static_cast<size_t>(m.npoin) + 1, 0);
    for (int32_t e = 0; e < m.nelem; ++e) {
      const int32_t* n = &m.nodes[8 * e];
      double area2 = 0.0;
      for (int k = 0; k < 4; ++k) {
        const int32_t p = n[k] - 1, q = n[(k + 1) % 4] - 1;
        area2 += m.y[p] * m.x[q] - m.y[q] * m.x[p];
        EXPECT_NEAR(m.x[n[4 + k] - 1], 0.5 * (m.x[p] + m.x[q]), 1e-12);
        EXPECT_NEAR(m.y[n[4 + k] - 1], 0.5 * (m.y[p] + m.y[q]), 1e-12);
      }
      EXPECT_NEAR(0.5 * area2, (len / c.nx) * (wid / c.ny), 1e-9) << "element " << e + 1;
      for (int k = 0; k < 8; ++k) ++used[n[k]];
    }
    for (int32_t n = 1; n <= m.npoin; ++n) EXPECT_GT(used[n], 0) << "node " << n;
  }
}

// ---------------------------------------------------------------------------
// Model-only mode on its own: tables set by hand, the two files read back.

class PlateWriter : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<RunDir>();
    tables();
  }
  // The tables of a small SI cap: 4 x 2 in plan, 0.5 thick, one pile.
  static void tables() {
    FINPUT = "run.inp";
    FECHO = "run.ech";
    PLTERR.clear();
    fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
    IUNITS = 2;
    NXCAP = 2;
    NYCAP = 1;
    CAPLEN = 4.0;   // along Y
    CAPWIN = 2.0;   // along Z
    CAPWID = std::sqrt(20.0);  // the echo's cap-width rule: not the plate's
    CAPTK = 0.5;
    CPFOF1 = CPFOF2 = 0.0;
    CPFEM = 3.0e7;
    CPFNU = 0.2;
    DTINC = 0.25;
    DTMNLD = 0.01;
    MAXITF = 50;
    TOLCAP = 1e-5;
    NPILES = 1;
    CORX(1) = 0.0;
    CORY(1) = 1.5;
    CORZ(1) = -0.5;
    ALPHA(1) = 0.0;
    BETA(1) = 1.5707963267948966;
    ANGL4(1) = 0.0;
    KCONY(1) = 1;
  }
  void TearDown() override {
    fio::close_unit(kUnitRuntime);
    NXCAP = NYCAP = 0;
    NPILES = 0;
    IUNITS = 0;
    dir_.reset();
  }
  std::unique_ptr<RunDir> dir_;
};

TEST_F(PlateWriter, ModelFileInPlateAxes) {
  const double P[6] = {100.0, 20.0, 30.0, 16.0, 5.0, 6.0};
  int32_t st = 0;
  std::string model;
  FEMDAT(P, model, st);
  ASSERT_EQ(st, 0) << PLTERR;
  // The module reads the records handed over; the file is their report.
  EXPECT_EQ(RunDir::read("run.pmd"), model);
  const auto m = RunDir::lines("run.pmd");
  // title, control, stepping, 2 elements, 13 nodes, material, 1 + 8 loads, 1 pile
  ASSERT_EQ(m.size(), 3u + 2 + 13 + 1 + 9 + 1);
  EXPECT_EQ(m[0], " TEST OF TORVA5_FC");
  // One element across: the 3 x 3 Gauss rule (GaussRuleOfTheMesh).
  EXPECT_EQ(nums(m[1]), (std::vector<double>{13, 2, 1, 8, 3, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 1}));
  // Every real of the model with all its digits.
  EXPECT_EQ(nums(m[2]), (std::vector<double>{0.25, 0.0, 1.0, 0.01, 50, 1e-5}));
  EXPECT_EQ(m[4], "       2       2       1       3       5      13      11       4       8      12       7");
  // Node 1: plan (x0, y0) = (-2, 1) is the plate point (1, -2); node 13 the
  // far corner, plan (2, -1).
  EXPECT_EQ(nums(m[5]), (std::vector<double>{1, 1, 1.0, -2.0}));
  EXPECT_EQ(nums(m[17]), (std::vector<double>{13, 13, -1.0, 2.0}));
  EXPECT_EQ(nums(m[18]), (std::vector<double>{1, 3.0e7, 0.2, 0.5}));
  // The load at the origin conjugate to the plate's freedoms (FZ, FY, -FX,
  // -MY, MZ, -MX), the torsion left to the eight tangential forces.
  EXPECT_EQ(nums(m[19]), (std::vector<double>{0, 0, 30, 20, -100, -5, 6, 0}));
  // The eight forces: no net force and the moment -P4 about the plate
  // normal (which points against global X), every point at the radius of
  // the thickness 0.5 (less than 0.45 of the width 2).
  double fx = 0, fy = 0, mz = 0;
  for (size_t k = 20; k < 28; ++k) {
    const auto v = nums(m[k]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(std::hypot(v[0], v[1]), 0.5, 1e-15);
    fx += v[2];
    fy += v[3];
    mz += v[0] * v[3] - v[1] * v[2];
    for (size_t j = 4; j < 8; ++j) EXPECT_EQ(v[j], 0.0);
  }
  EXPECT_NEAR(fx, 0.0, 1e-14);
  EXPECT_NEAR(fy, 0.0, 1e-14);
  EXPECT_NEAR(mz, -16.0, 1e-13);
  // The pile head at global (Y, Z) = (1.5, -0.5): plate point (-0.5, 1.5),
  // a vertical pile, pinned, of no section width (the fixture gives it no
  // property).
  EXPECT_EQ(nums(m[28]), (std::vector<double>{-0.5, 1.5, 0, 0, 0, 1, 0, 0, 0, 0}));

  const auto k = RunDir::lines("run.pkw");
  ASSERT_GE(k.size(), 5u);
  EXPECT_EQ(k[0], " TORVA5_FC");
  EXPECT_EQ(k[4], " QUAD8  SELECTIVE_INTEGRATION");
  EXPECT_EQ(k[5], " *       1       1       1       3      11       9       2       7      10       6");
  EXPECT_EQ(k.back(), " END_DATA");
  EXPECT_EQ(k[k.size() - 3], "    0.2500    0.0000    1.0000    0.0100        50  0.10000E-04");
  // The file list: keyword, model, listing, step-data and log files, 75 columns.
  const auto f = RunDir::lines("run.pfl");
  const std::vector<std::string> want = {"run.pkw", "run.pmd", "run.pls", "run.pst", "run.plg"};
  ASSERT_EQ(f.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(f[i], want[i] + std::string(75 - want[i].size(), ' '));
  EXPECT_EQ(RunDir::read("run.run").find("WARNING"), std::string::npos);
}

// The reduced 2 x 2 rule on a mesh with an element beside each across
// its rows; the full 3 x 3 rule on a mesh one element across, where the
// reduced rule leaves each element a deformation nothing holds.
TEST_F(PlateWriter, GaussRuleOfTheMesh) {
  const struct {
    int32_t nx, ny, ngaus;
    const char* element;
  } cases[] = {{2, 2, 2, " QUAD8  REDUCED_INTEGRATION"}, {4, 3, 2, " QUAD8  REDUCED_INTEGRATION"},
               {2, 1, 3, " QUAD8  SELECTIVE_INTEGRATION"},
               {1, 4, 3, " QUAD8  SELECTIVE_INTEGRATION"},
               {1, 1, 3, " QUAD8  SELECTIVE_INTEGRATION"}};
  const double P[6] = {100.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (const auto& c : cases) {
    NXCAP = c.nx;
    NYCAP = c.ny;
    int32_t st = 0;
    std::string model;
    FEMDAT(P, model, st);
    ASSERT_EQ(st, 0) << PLTERR;
    const auto m = RunDir::lines("run.pmd");
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(nums(m[1])[1], c.nx * c.ny) << c.nx << " x " << c.ny;
    EXPECT_EQ(nums(m[1])[4], c.ngaus) << c.nx << " x " << c.ny;
    const auto k = RunDir::lines("run.pkw");
    ASSERT_GE(k.size(), 5u);
    EXPECT_EQ(k[4], c.element) << c.nx << " x " << c.ny;
  }
}

// US runs: offsets read in feet, the modulus in lb/in2 as read; no
// torsion gives one load record; a pile off the plate is warned of; the
// origin off the plate gives its load to the nearest plate point with the
// moment of the shift.
TEST_F(PlateWriter, UsUnitsAndPointsOffThePlate) {
  IUNITS = 1;
  CPFOF1 = 0.5;   // ft: the mesh starts at 6 - 2 = 4 in
  CPFOF2 = -0.25; // ft: the top row at 1 + 3 = 4 in
  CPFEM = 3.6e6;
  CORY(1) = 30.0;  // beyond the far side
  const double P[6] = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int32_t st = 0;
  std::string model;
  FEMDAT(P, model, st);
  ASSERT_EQ(st, 0) << PLTERR;
  const auto m = RunDir::lines("run.pmd");
  EXPECT_EQ(nums(m[1])[10], 1);  // NCLOD
  EXPECT_EQ(nums(m[5]), (std::vector<double>{1, 1, 4.0, 4.0}));
  EXPECT_EQ(nums(m[18])[1], 3.6e6);
  ASSERT_EQ(m.size(), 3u + 2 + 13 + 1 + 1 + 1);
  // The plan spans Y 4..8 in, Z 2..4 in: the nearest point to the origin
  // is (Y, Z) = (4, 2), the plate point (2, 4). A vertical force of 1 lb
  // moved there brings MY = -Z FX = -2 and MZ = Y FX = 4; in plate values
  // (FZ, FY, -FX, -MY, MZ, -MX).
  EXPECT_EQ(nums(m[19]), (std::vector<double>{2, 4, 0, 0, -1, 2, 4, 0}));
  fio::close_unit(kUnitRuntime);
  const std::string rt = RunDir::read("run.run");
  EXPECT_NE(rt.find("PLATE MODEL OF THE PILE CAP: PILE HEAD     1 LIES OFF THE PLATE"), std::string::npos) << rt;
  EXPECT_NE(rt.find("THE CAP ORIGIN LIES OFF THE PLATE"), std::string::npos) << rt;
}

// A torsion about an origin 0.1 from two edges: the eight points keep
// their radius (the thickness) and all lie on the plate, around a centre
// moved inside; they carry the torque and no net force.
TEST_F(PlateWriter, TorsionPointsStayOnThePlate) {
  CPFOF1 = 1.9;   // the mesh spans Y -0.1..3.9
  CPFOF2 = -0.9;  // and Z -0.1..1.9
  const double P[6] = {0.0, 0.0, 0.0, 16.0, 0.0, 0.0};
  int32_t st = 0;
  std::string model;
  FEMDAT(P, model, st);
  ASSERT_EQ(st, 0) << PLTERR;
  const auto m = RunDir::lines("run.pmd");
  ASSERT_EQ(m.size(), 3u + 2 + 13 + 1 + 9 + 1);
  double fx = 0, fy = 0, mz = 0;
  for (size_t k = 20; k < 28; ++k) {
    const auto v = nums(m[k]);
    ASSERT_EQ(v.size(), 8u);
    // plate X = global Z in -0.1..1.9, plate Y = global Y in -0.1..3.9
    EXPECT_GE(v[0], -0.1 - 1e-12);
    EXPECT_LE(v[0], 1.9 + 1e-12);
    EXPECT_GE(v[1], -0.1 - 1e-12);
    EXPECT_LE(v[1], 3.9 + 1e-12);
    fx += v[2];
    fy += v[3];
    mz += v[0] * v[3] - v[1] * v[2];
  }
  EXPECT_NEAR(fx, 0.0, 1e-14);
  EXPECT_NEAR(fy, 0.0, 1e-14);
  EXPECT_NEAR(mz, -16.0, 1e-13);
}

// Refusals of the model writer and of the plate files: each is status 39
// with its diagnosis and leaves no model file.
TEST_F(PlateWriter, Refusals) {
  struct Case {
    const char* name;
    void (*set)();
    const char* diagnosis;  // start of PLTERR
  };
  const Case cases[] = {
      {"no elements across", [] { NYCAP = 0; }, "PLATE MESH 2 BY 0"},
      {"too many elements", [] { NXCAP = 51; NYCAP = 50; }, "PLATE MESH 51 BY 50"},
      {"zero thickness", [] { CAPTK = 0.0; }, "PLATE MODEL NEEDS A CAP LENGTH"},
      {"a run file", [] { FECHO = "./run.pkw"; }, "PLATE FILE run.pkw IS A FILE OF THE RUN"},
  };
  const double P[6] = {};
  for (const Case& c : cases) {
    tables();
    c.set();
    int32_t st = 0;
    std::string model;
    FEMDAT(P, model, st);
    EXPECT_EQ(st, status::kPlateModel) << c.name;
    EXPECT_EQ(PLTERR.rfind(c.diagnosis, 0), 0u) << c.name << ": " << PLTERR;
    EXPECT_FALSE(fs::exists("run.pmd")) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Whole runs through the plate road.

using test::example_input;
using test::final_message;

using test::g_model_text;

TEST(PlateRoad, ModelOnlyRunKeepsEveryRunFile) {
  RunDir d(example_input(2));
  d.write_names();
  const std::string input = RunDir::read("run.inp");
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
  EXPECT_EQ(RunDir::read("run.inp"), input);
  // The model of the last point: 4 x 4 elements, four piles.
  const auto m = RunDir::lines("run.pmd");
  ASSERT_GE(m.size(), 2u);
  const auto ctl = nums(m[1]);
  EXPECT_EQ(ctl[0], 65);
  EXPECT_EQ(ctl[1], 16);
  EXPECT_EQ(ctl[14], 4);
  EXPECT_EQ(m.size(), 3u + 16 + 65 + 1 + static_cast<size_t>(ctl[10]) + 4);
  // No record of either plate file reaches a file of the run, and the run
  // writes no plate heading in this mode.
  for (const char* f : {"run.ech", "run.out", "run.sum", "run.plt", "run.ou2"}) {
    const std::string text = RunDir::read(f);
    for (const char* mark : {"TORVA5_FC", "END_DATA", "* TABLE I *   COMPUTATION ON INDIVIDUAL PILE"})
      EXPECT_EQ(text.find(mark), std::string::npos) << f << ": " << mark;
    for (size_t i = 3 + 16; i < m.size(); ++i) EXPECT_EQ(text.find(m[i]), std::string::npos) << f << ": " << m[i];
  }
  // The plate module was not run.
  EXPECT_FALSE(fs::exists("run.pls"));
  // No point was solved, so the envelopes the input asks for hold nothing:
  // each is marked on the results and summary files, none is printed as a
  // table of zeros.
  for (const char* f : {"run.out", "run.sum"}) {
    const std::string text = RunDir::read(f);
    for (const char* which : {"MINIMUM", "MAXIMUM"})
      for (const char* set : {"LOAD CASES", "COMBINATIONS"})
        EXPECT_NE(text.find(std::string("NOTE: NO POINT WAS SOLVED: THE ") + which + " ENVELOPE OF THE " + set +
                            " IS NOT PRINTED"),
                  std::string::npos)
            << f << ": " << which << " " << set;
    EXPECT_EQ(text.find("* TABLE L *"), std::string::npos) << f;
  }
  for (const char* f : {"run.ou2", "run.cst"}) EXPECT_EQ(RunDir::read(f).find("ENV : "), std::string::npos) << f;
}

// Plate-analysis mode on a model whose control record fails the control
// check: the diagnosis goes to the log and the listing (followed by the
// rest of the model file), never to the console, and the run ends with
// status 39.
TEST(PlateRoad, ControlCheckEndsTheRunWithItsDiagnosis) {
  test::SeamScope seam;
  struct Case {
    const char* name;
    const char* control;   // control record
    const char* stepping;  // time-stepping record
    std::vector<int32_t> errors;
    const char* words;  // what the message says is wrong, before the check numbers
  };
  const Case cases[] = {
      {"four Gauss points", "8 1 1 8 4 0 0 0 0 0 1 0 0 0 4 1", "0.25 0 1 0.01 50 1e-5", {10},
       "A GAUSS RULE OF OTHER THAN 1 TO 3 POINTS"},
      {"five-node element", "8 1 1 5 2 0 0 0 0 0 1 0 0 0 4 1", "0.25 0 1 0.01 50 1e-5", {2, 6},
       "THE PLATE MODEL HAS MORE NODES THAN ITS ELEMENTS USE; PLATE ELEMENTS OF OTHER THAN 4, 8 OR 9 NODES"},
      {"no nodes, no materials", "0 1 0 8 2 0 0 0 0 0 1 0 0 0 4 1", "0.25 0 1 0.01 50 1e-5", {1, 8},
       "THE PLATE MODEL HAS NO NODES; FEWER THAN 1 PLATE MATERIAL, OR MORE THAN THE ELEMENTS"},
      {"negative count", "8 1 1 8 2 -1 0 0 0 0 1 0 0 0 4 1", "0.25 0 1 0.01 50 1e-5", {3, 25},
       "MORE RESTRAINED NODES THAN NODES; A NEGATIVE COUNT IN THE PLATE MODEL"},
      {"mesh beyond bounds", "8 3000 1 8 2 0 0 0 0 0 1 0 0 0 4 1", "0.25 0 1 0.01 50 1e-5", {26},
       "A PLATE MODEL LARGER THAN THE PLATE MODULE HOLDS (AT MOST 2500 ELEMENTS, NXCAP TIMES NYCAP)"},
      {"zero step", "8 1 1 8 2 0 0 0 0 0 1 0 0 0 4 1", "0.0 0 1 0.01 50 1e-5", {27},
       "A LOAD STEP OR SMALLEST LOAD STEP NOT ABOVE 0 (CONTROL RECORD OF THE LOAD CASE)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDir d(example_input(1));
    d.write_names();
    // The point's model, as written by the road, is replaced by this one.
    g_model_text = std::string(" TITLE\n") + c.control + "\n" + c.stepping +
                   "\n       1       1       1\n       2 FOLLOWS\n";
    seam->plate_model = [](std::string& model) { model = g_model_text; };
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int32_t rc = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
    const std::string console = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    seam->plate_model = nullptr;
    ASSERT_EQ(rc, 0);
    std::string diag = std::string(c.words) + " - DIAGNOSIS BY CHECK1,";
    for (const int32_t e : c.errors) diag += (e == c.errors.front() ? " ERROR" : "; ERROR") +
                                              std::string(e < 10 ? "  " : " ") + std::to_string(e);
    EXPECT_EQ(final_message("run.run"),
              (std::vector<std::string>{"     * ERROR IN ANALYSIS *",
                                        "     ERROR IN PLATE MODEL OF THE PILE CAP", "     " + diag}));
    const auto listing = RunDir::lines("run.pls");
    const auto log = RunDir::lines("run.plg");
    ASSERT_FALSE(listing.empty());
    EXPECT_EQ(listing[0], " TITLE" + std::string(66, ' '));
    for (const int32_t e : c.errors) {
      const std::string line = " *** DIAGNOSIS BY CHECK1, ERROR" + std::string(e < 10 ? "  " : " ") + std::to_string(e);
      EXPECT_NE(std::find(listing.begin(), listing.end(), line), listing.end()) << line;
      EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    }
    // The library writes nothing to the process's own streams.
    EXPECT_EQ(console, "");
    // The records after the control check, as the listing's last lines.
    ASSERT_GE(listing.size(), 3u);
    EXPECT_EQ(listing[listing.size() - 2], "            1       1       1" + std::string(56, ' '));
    EXPECT_EQ(listing.back(), "            2 FOLLOWS" + std::string(64, ' '));
    // The run's results file holds the plate headings and the plate files
    // are closed (a second run in the folder may rewrite them).
    EXPECT_NE(RunDir::read("run.out").find("* TABLE I *   COMPUTATION ON INDIVIDUAL PILE"), std::string::npos);
  }
}

// Whole runs of the flexible cap on geometries the rigid cap solves: the
// capflex example (four piles, two load cases with loads along the piles
// and a combination with a torsion) with heads at coordinates that five
// digits cannot hold, with the cap origin beside the plate, and with the
// origin 2 ft from two edges (the torsion's circle pushed inside). Every
// point is solved and balances its full load to the plate's limit, and
// no point's report is a table of zeros.
TEST(PlateRoad, OrdinaryGeometriesSolveAndBalance) {
  const std::string base = RunDir::read((fs::path(TORVA_SOURCE_DIR) / "examples" / "capflex" / "capflex.inp").string());
  const std::string plate = "0.0 0.0 4 4 3.0E6 0.2\n";
  const char* heads[4] = {"0.0 -3.0 -3.0 0.0 90.0", "0.0 3.0 -3.0 0.0 90.0", "0.0 -3.0 3.0 0.0 90.0",
                          "0.0 3.0 3.0 0.0 80.0"};
  struct Case {
    const char* name;
    const char* plate;  // plate record
    double dy, dz;      // shift of every head (ft)
    double at;          // |Y| and |Z| of the heads (ft)
    const char* note;   // expected on the runtime file, or ""
  };
  const Case cases[] = {
      {"heads at 3.5001 ft", "0.0 0.0 4 4 3.0E6 0.2\n", 0.0, 0.0, 3.5001, ""},
      {"origin beside the plate", "7.0 0.0 4 4 3.0E6 0.2\n", 7.0, 0.0, 3.0, "THE CAP ORIGIN LIES OFF THE PLATE"},
      {"origin 2 ft from two edges", "4.0 -4.0 4 4 3.0E6 0.2\n", 4.0, 4.0, 3.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string in = base;
    ASSERT_NE(in.find(plate), std::string::npos);
    in.replace(in.find(plate), plate.size(), c.plate);
    for (const char* h : heads) {
      const size_t at = in.find(h);
      ASSERT_NE(at, std::string::npos) << h;
      std::istringstream r(h);
      double x, y, z;
      r >> x >> y >> z;
      std::ostringstream w;
      w.precision(17);
      w << "0.0 " << (y < 0 ? -c.at : c.at) + c.dy << " " << (z < 0 ? -c.at : c.at) + c.dz;
      // The first three items of the head's record: X, Y, Z.
      const std::string hs(h);
      const size_t n3 = hs.find(' ', hs.find(' ', hs.find(' ') + 1) + 1);
      in.replace(at, n3, w.str());
    }
    RunDir d(in);
    d.write_names();
    RESRUN = -1.0;
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
    EXPECT_GE(RESRUN, 0.0);
    EXPECT_LE(RESRUN, 1e-4);
    const std::string out = RunDir::read("run.out");
    EXPECT_EQ(out.find("NOT ACHIEVED"), std::string::npos);
    EXPECT_EQ(out.find("NO FORCE CONVERGENCE"), std::string::npos);
    EXPECT_EQ(RunDir::read("run.cst").find("NOT"), std::string::npos);
    if (*c.note != '\0') {
      EXPECT_NE(RunDir::read("run.run").find(c.note), std::string::npos);
    }
  }
}

// ---------------------------------------------------------------------------
// A linear foundation on the flexible cap: four fixed-head elastic piles on
// an elastic subgrade softened in its top 5 ft (2 lb/in3 over 20 below),
// straight user axial and torque curves, one load case per direction of
// load and one of every direction at a point off the origin. On a soft
// plate (500 lb/in2) the plate's own bending is most of its movement, so a
// plate iteration that closed on the change of its displacements alone
// stopped with the heads short of balance (the case off the origin). Each
// point must be solved at its full load, and the pile-head forces printed
// on the second results file, carried to the origin by hand, must balance
// the applied load to the point's closing limit (1e-4 of the load's size
// on the plate, 1e-3 on the rigid cap). A plate 10^4 times as stiff as
// concrete gives the pile-head forces of the rigid cap of the same input.

// Loads of the cases: the input's order (vertical X, Y, moment about Z, Z,
// moment about Y, moment about X) and the point of application (ft).
struct LinearCase {
  const char* name;
  double load[6];
  double at[3];
};
const LinearCase kLinearCases[] = {
    {"VERTICAL", {400000.0, 0, 0, 0, 0, 0}, {0, 0, 0}},
    {"LATERAL Y", {0, 30000.0, 0, 0, 0, 0}, {0, 0, 0}},
    {"LATERAL Z AND MOMENT ABOUT Y", {0, 0, 0, 20000.0, 1.0e6, 0}, {0, 0, 0}},
    {"TORSION", {0, 0, 0, 0, 0, 2.0e6}, {0, 0, 0}},
    {"EVERY DIRECTION OFF THE ORIGIN", {300000.0, 20000.0, 5.0e5, -15000.0, 0, 1.0e6}, {0, 1.0, -0.5}},
};
const double kLinearHeads[4][2] = {{-3, -3}, {3, -3}, {-3, 3}, {3, 3}};  // Y, Z (ft)

// The input; plate modulus E (lb/in2) when kcapfe is 1.
std::string linear_group_input(int32_t kcapfe, const char* E) {
  std::ostringstream t;
  t.precision(17);
  t << "LINEAR GROUP\nSOFTENED TOP LAYER\nOPTIONS\n";
  // US units, in space, the cap plate, user axial and torque curves.
  t << "1 3 0 " << kcapfe << " 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  t << "PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n";
  if (kcapfe > 0) t << "0.0 0.0 4 4 " << E << " 0.2\n";
  t << "LOAD CASES\n" << std::size(kLinearCases) << " 0 0 0 0\n";
  for (const LinearCase& c : kLinearCases) {
    // Static, the whole load in one step, printed at the pile heads, no
    // variation of the axial load along the piles (which would bend them
    // by their own deflection).
    t << "0 0 0 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.01\n" << c.name << "\n1 0 0 0 0 0 0 0\n"
      << "1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n";
    for (double v : c.load) t << v << " ";
    t << c.at[0] << " " << c.at[1] << " " << c.at[2] << "\n0\n0\n0\n0\n";
  }
  t << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\nPILE GROUPS\n4\n";
  for (const auto& h : kLinearHeads)
    t << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << h[0] << " " << h[1] << " 0.0 90.0 0.0 0.0\n";
  t << "PILE PROPERTIES\n1\n1 1\n40 40.0 1\n0.0 40.0 1\n";
  // An elastic H-pile section.
  t << "CROSS SECTIONS\n1\n1 0 0 0\n'H-PILE'\n13.61 0.0 14.59 13.61 0.505 0.505 0.0 0.0\n"
       "11.2E6 21.4 729.0 261.0 0.0 5.0E9 9.0E6 2.0E5 29.0E6 0.0 57.0 0 9.0E6 2.0E5 0\n0 0 0.5 0 0 0\n'NONE'\n";
  // Elastic subgrade (code 12, no limit of stress transfer): 2 lb/in3 in
  // the top 5 ft, 20 below.
  t << "SOIL LAYERS\n2\n1 12\n0.0 5.0\n2 9\n110.0 0 0 2.0 0 0 0 0 0\n110.0 0 0 2.0 0 0 0 0 0\n"
       "1 12\n5.0 60.0\n2 9\n110.0 0 0 20.0 0 0 0 0 0\n110.0 0 0 20.0 0 0 0 0 0\n";
  // Straight lines through the origin: 2e6 lb/in axially, 2e7 lb-in/rad in
  // torsion, far beyond any movement of these loads.
  t << "AXIAL CURVE PILE GROUPS\n0\nTORSION CURVE PILE GROUPS\n0\n"
       "USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-4.0E6 -2.0\n0.0 0.0\n4.0E6 2.0\n"
       "USER TORQUE-ROTATION CURVES\n1\n1 3\n-2.0E7 -1.0\n0.0 0.0\n2.0E7 1.0\n"
       "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return t.str();
}

TEST(PlateRoad, LinearGroupOnASoftenedTopLayerSolvesAndBalancesEveryPoint) {
  struct Run {
    const char* name;
    int32_t kcapfe;
    const char* E;      // plate modulus, lb/in2
    double limit;       // the point's closing limit on its force residual
  };
  const Run runs[] = {
      {"flexible plate", 1, "500.0", 1e-4},
      {"plate 10^4 times concrete", 1, "3.0E10", 1e-4},
      {"rigid cap", 0, "", 1e-3},
  };
  const size_t ncase = std::size(kLinearCases);
  // Per run, per case, per pile: the global head forces and moments.
  std::vector<std::vector<std::vector<std::vector<double>>>> heads;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    RunDir d(linear_group_input(r.kcapfe, r.E));
    d.write_names();
    RESRUN = -1.0;
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
    EXPECT_GE(RESRUN, 0.0);
    EXPECT_LE(RESRUN, r.limit);
    // Every point's status line: full load carried and balanced.
    std::vector<std::string> status;
    for (const std::string& l : RunDir::lines("run.cst")) {
      const size_t b = l.find_first_not_of(' ');
      if (b != std::string::npos && std::isdigit(static_cast<unsigned char>(l[b]))) status.push_back(l.substr(b));
    }
    EXPECT_EQ(status, std::vector<std::string>(ncase, "1 ANALYSIS COMPLETED")) << RunDir::read("run.cst");
    // The pile-head forces of each point, in pile order.
    std::vector<std::vector<std::vector<double>>> point;
    const auto L = RunDir::lines("run.ou2");
    for (size_t k = 0; k + 1 < L.size(); ++k) {
      if (L[k].find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos) point.emplace_back();
      if (L[k].find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos) {
        const auto v = nums(L[k + 1]);
        ASSERT_EQ(v.size(), 13u) << L[k + 1];
        ASSERT_FALSE(point.empty());
        point.back().emplace_back(v.begin() + 6, v.begin() + 12);
      }
    }
    ASSERT_EQ(point.size(), ncase);
    for (size_t c = 0; c < ncase; ++c) {
      SCOPED_TRACE(kLinearCases[c].name);
      ASSERT_EQ(point[c].size(), std::size(kLinearHeads));
      // The applied load at the origin in global order (X, Y, Z, about X,
      // Y, Z), lb and lb-in, the point of application in inches.
      const double* p = kLinearCases[c].load;
      const double F[3] = {p[0], p[1], p[3]};
      const double a[3] = {12 * kLinearCases[c].at[0], 12 * kLinearCases[c].at[1], 12 * kLinearCases[c].at[2]};
      const double want[6] = {F[0], F[1], F[2], p[5] + a[1] * F[2] - a[2] * F[1],
                              p[4] + a[2] * F[0] - a[0] * F[2], p[2] + a[0] * F[1] - a[1] * F[0]};
      // The pile-head forces, each with its moment about the origin.
      double sum[6] = {};
      for (size_t i = 0; i < point[c].size(); ++i) {
        const auto& f = point[c][i];
        const double h[3] = {0.0, 12 * kLinearHeads[i][0], 12 * kLinearHeads[i][1]};
        for (int k = 0; k < 3; ++k) sum[k] += f[k];
        sum[3] += f[3] + h[1] * f[2] - h[2] * f[1];
        sum[4] += f[4] + h[2] * f[0] - h[0] * f[2];
        sum[5] += f[5] + h[0] * f[1] - h[1] * f[0];
      }
      double size = 0.0, resid = 0.0;
      for (int k = 0; k < 6; ++k) {
        size += want[k] * want[k];
        resid = std::max(resid, std::fabs(sum[k] - want[k]));
      }
      EXPECT_LE(resid / std::sqrt(size), r.limit) << sum[0] << " " << sum[1] << " " << sum[2] << " " << sum[3]
                                                 << " " << sum[4] << " " << sum[5];
    }
    heads.push_back(point);
  }
  ASSERT_EQ(heads.size(), 3u);
  // The nearly rigid plate against the rigid cap: each head force within
  // BOUND of the point's largest head force, each head moment within BOUND
  // of its largest head moment or of that force times 1 in, whichever is
  // larger (under the vertical load the heads of the rigid cap carry no
  // moment, those of the plate the plate's own slight bending).
  const double bound = 5e-5;
  for (size_t c = 0; c < ncase; ++c) {
    SCOPED_TRACE(kLinearCases[c].name);
    double fmax = 0.0, mmax = 0.0;
    for (const auto& f : heads[2][c])
      for (int k = 0; k < 3; ++k) {
        fmax = std::max(fmax, std::fabs(f[k]));
        mmax = std::max(mmax, std::fabs(f[k + 3]));
      }
    for (size_t i = 0; i < heads[2][c].size(); ++i)
      for (int k = 0; k < 6; ++k) {
        const double scale = k < 3 ? fmax : std::max(mmax, fmax * 1.0 /* in */);
        const double d = std::fabs(heads[1][c][i][k] - heads[2][c][i][k]) / scale;
        EXPECT_LE(d, bound) << "pile " << i + 1 << " item " << k + 1;
      }
  }
}

// A plate-analysis run whose model file is gone when the module starts:
// the module reads the model handed over in memory, not the file, and the
// run completes.
TEST(PlateRoad, ModelFileIsOnlyAReport) {
  test::SeamScope seam;
  RunDir d(example_input(3));
  d.write_names();
  seam->plate_model = [](std::string&) { std::filesystem::remove("run.pmd"); };
  const int32_t rc = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  seam->plate_model = nullptr;
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
  EXPECT_NE(RunDir::read("run.out").find("* TABLE L *"), std::string::npos);
  // The file list names the plate files beside the input.
  EXPECT_EQ(RunDir::lines("run.pfl").size(), 5u);
}

// A group the soil does not hold laterally: the linear group of the
// stiff plate (tests/runs/plate_cap_stiff_heads_below) on elastic
// subgrades whose stress transfer is held at 1 lb/ft2. Its lateral points
// cannot be carried: the heads run off by the same distance each
// iteration, their mismatch with the plate as it was. Each attempt ends
// within a few iterations of its least mismatch, not at its limit of
// 102 (100 cap iterations and 2), and each such point ends at 0 % of its
// load, as the rigid cap's ends without a converged step; the vertical
// and torsion points still close.
TEST(PlateRoad, GroupTheSoilDoesNotHoldGivesUpEachAttemptEarly) {
  std::string input =
      RunDir::read((fs::path(TORVA_SOURCE_DIR) / "tests" / "runs" / "plate_cap_stiff_heads_below" /
                    "plate_cap_stiff_heads_below.inp").string());
  for (const char* k : {"2.0", "20.0"}) {
    const std::string row = std::string("110.0 0 0 ") + k + " 0 0 0 0 0\n";
    const size_t at = input.find(row + row);
    ASSERT_NE(at, std::string::npos) << k;
    const std::string floor = std::string("110.0 1 0 ") + k + " 0 0 0 0 0\n";
    input.replace(at, 2 * row.size(), floor + floor);
  }
  RunDir d(input);
  d.write_names();
  ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
  int32_t given_up = 0, completed = 0;
  for (const std::string& l : RunDir::lines("run.cst")) {
    if (l == "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD") ++given_up;
    if (l == "    1 ANALYSIS COMPLETED") ++completed;
  }
  EXPECT_EQ(given_up, 3);
  EXPECT_EQ(completed, 2);
  // Iterations of each attempt of the last point (a lateral one), from the
  // plate log of that point: its step from 1 halved down to 0.0156, above
  // the least step of 0.01.
  int32_t longest = 0, attempts = 0, iters = 0;
  for (const std::string& l : RunDir::lines("run.plg")) {
    if (l.rfind("STEP ", 0) == 0) {
      ++attempts;
      iters = 0;
    } else if (l.rfind("ITER =", 0) == 0) {
      longest = std::max(longest, ++iters);
    }
  }
  EXPECT_EQ(attempts, 7);
  EXPECT_LE(longest, 20);
}

// A stop request met while the plate's factor works (its second
// supernode): the factor ends there, and the run with the stopped message
// (no error), before the point has any result.
TEST(PlateRoad, StopRequestDuringTheFactorEndsTheRun) {
  test::SeamScope seam;
  RunDir d(example_input(1));
  d.write_names();
  seam->plate_factor_stop = 2;
  ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  EXPECT_EQ(seam->plate_factor_stop, 0);
  EXPECT_EQ(final_message("run.run"), std::vector<std::string>{});
  const auto runtime = RunDir::lines("run.run");
  EXPECT_NE(std::find(runtime.begin(), runtime.end(), "      *** ANALYSIS STOPPED BY USER ***"), runtime.end());
  const std::string out = RunDir::read("run.out");
  EXPECT_NE(out.find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
  EXPECT_EQ(out.find("* TABLE L *"), std::string::npos);
}

// An array that cannot be allocated: status 39 naming it, every array
// released.
TEST(PlateArrays, AllocationFailure) {
  test::SeamScope seam;
  NPOIN = 8;
  NELEM = NMATS = 1;
  NNODE = 8;
  NVFIX = NNLOD = NNSTI = NDLOD = NDSTI = NCLOD = NCSTI = NELOD = NESTI = NCTSTI = 0;
  PLSIZE();
  seam->alloc_fail = 3;  // XYNOD, MATPR, then FIXVAL fails
  int32_t st = 0;
  PLALLC(st);
  seam->alloc_fail = 0;
  EXPECT_EQ(st, status::kPlateModel);
  EXPECT_EQ(PLTERR, "CANNOT ALLOCATE THE PLATE ARRAY FIXVAL");
  EXPECT_FALSE(XYNOD.allocated());
  EXPECT_FALSE(MATPR.allocated());
}

// ---------------------------------------------------------------------------
// The mesh check on tables set by hand.

class MeshCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<RunDir>();
    fio::open_unit(43, "check.pls", fio::Mode::kWrite);  // the plate listing
  }
  void TearDown() override {
    fio::close_unit(43);
    PLFREE();
    dir_.reset();
  }
  // The tables of a model: nodes at the given points, elements of nnode
  // nodes, material 1 each; nvfix restraint records, all free.
  static void model(int32_t nnode, const std::vector<std::pair<double, double>>& xy,
                    const std::vector<std::vector<int32_t>>& elements, int32_t nvfix = 0) {
    PLFREE();
    NPOIN = static_cast<int32_t>(xy.size());
    NELEM = static_cast<int32_t>(elements.size());
    NNODE = nnode;
    NMATS = 1;
    NVFIX = nvfix;
    NNLOD = NNSTI = NDLOD = NDSTI = NCLOD = NCSTI = NELOD = NESTI = NCTSTI = 0;
    PLSIZE();
    int32_t st = 0;
    PLALLC(st);
    ASSERT_EQ(st, 0);
    for (int32_t n = 1; n <= NPOIN; ++n) {
      XYNOD(1, n) = xy[n - 1].first;
      XYNOD(2, n) = xy[n - 1].second;
    }
    for (int32_t e = 1; e <= NELEM; ++e) {
      ELMAT(e) = 1;
      for (int32_t k = 1; k <= nnode; ++k) ELNOD(k, e) = elements[e - 1][k - 1];
    }
    for (int32_t i = 1; i <= nvfix; ++i) {
      NODF(i) = i;
      CODF(1, i) = 1;
    }
  }
  // The 2 x 1 mesh of the model writer, off the origin.
  static void writer_mesh(int32_t extra_nodes = 0, int32_t nvfix = 0) {
    const CapMesh m = PLMESH(2, 1, 4.0, 2.0, -1.9, 1.1);
    std::vector<std::pair<double, double>> xy;
    for (int32_t n = 0; n < m.npoin; ++n) xy.push_back({m.y[n], m.x[n]});
    for (int32_t k = 0; k < extra_nodes; ++k) xy.push_back({0.0, 0.0});
    std::vector<std::vector<int32_t>> el;
    for (int32_t e = 0; e < m.nelem; ++e) el.push_back(std::vector<int32_t>(&m.nodes[8 * e], &m.nodes[8 * e] + 8));
    model(8, xy, el, nvfix);
  }
  std::unique_ptr<RunDir> dir_;
};

TEST_F(MeshCheck, Diagnoses) {
  struct Case {
    const char* name;
    int32_t extra_nodes, nvfix;
    void (*spoil)();
    std::map<int32_t, int32_t> errors;  // error number: associated number
  };
  const Case cases[] = {
      {"the writer's mesh passes", 0, 0, [] {}, {}},
      {"three nodes at one point", 0, 0,
       [] { XYNOD(1, 2) = XYNOD(1, 3) = XYNOD(1, 1); XYNOD(2, 2) = XYNOD(2, 3) = XYNOD(2, 1); },
       {{13, 3}}},
      // Signed zeros are one point; a coordinate that is not a number meets
      // no other.
      {"two pairs at one point each", 0, 0,
       [] {
         XYNOD(1, 2) = XYNOD(1, 1);
         XYNOD(2, 2) = XYNOD(2, 1);
         XYNOD(1, 4) = XYNOD(2, 5) = 0.0;
         XYNOD(2, 4) = XYNOD(1, 5) = -0.0;
         XYNOD(1, 6) = XYNOD(1, 7) = std::numeric_limits<double>::quiet_NaN();
         XYNOD(2, 6) = XYNOD(2, 7) = 1.0;
       },
       {{13, 2}}},
      {"material out of range", 0, 0, [] { ELMAT(2) = 2; }, {{14, 1}}},
      // Node 2 (mid-side of element 1) is then used by no element.
      {"zero entry", 0, 0, [] { ELNOD(5, 1) = 0; }, {{15, 1}, {18, 1}, {19, 1}}},
      {"entry above NPOIN", 0, 0, [] { ELNOD(5, 1) = 14; }, {{16, 1}, {18, 1}, {19, 1}}},
      {"repeated entry", 0, 0, [] { ELNOD(5, 1) = 1; }, {{17, 1}, {18, 1}, {19, 1}}},
      {"unused node at the origin", 1, 0, [] {}, {{18, 1}}},
      {"unused node off the origin", 1, 0, [] { XYNOD(1, 14) = 1.0; }, {{18, 1}, {19, 1}}},
      {"restraint on an unused node", 1, 1, [] { NODF(1) = 14; }, {{18, 1}, {20, 1}}},
      {"restraint node out of range", 0, 1, [] { NODF(1) = 0; }, {{22, 1}}},
      {"restraint with no code", 0, 1, [] { CODF(1, 1) = 0; }, {{23, 1}}},
      {"one node restrained three times", 0, 3, [] { NODF(2) = NODF(3) = 1; }, {{24, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writer_mesh(c.extra_nodes, c.nvfix);
    c.spoil();
    for (int32_t& e : ERRCNT) e = 0;
    EXPECT_EQ(CHECK2(), c.errors.empty());
    for (int32_t k = 13; k <= 24; ++k) {
      const auto it = c.errors.find(k);
      EXPECT_EQ(ERRCNT[k], it == c.errors.end() ? 0 : it->second) << "error " << k;
    }
  }
  fio::close_unit(43);
  const std::string listing = RunDir::read("check.pls");
  EXPECT_NE(listing.find(" *** DIAGNOSIS BY CHECK2, ERROR 13       ASSOCIATED NUMBER    3"), std::string::npos);
  EXPECT_NE(listing.find(" CHECK WHY NODE    14 NEVER APPEARS"), std::string::npos);
}

// The front width: a node enters the front at its first element and leaves
// after its last. Four-node elements over ten or eleven nodes held at once.
TEST_F(MeshCheck, FrontWidthSetsTheSolverCapacity) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> elements;
    int32_t npoin, width, nfrmax;
  };
  const Case cases[] = {
      // At element 3: nodes 1, 2, 5, 6 (kept for element 4), 3, 7 (for
      // element 5) and 9 to 12: ten nodes, 60 DOF.
      {"width 60", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {1, 2, 5, 6}, {3, 7, 13, 14}}, 14, 60, 60},
      // Node 4 kept for element 5 as well: eleven nodes.
      {"width 66", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {1, 2, 5, 6}, {3, 4, 7, 13}}, 13, 66, 67},
      {"one element", {{1, 2, 3, 4}}, 4, 24, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<double, double>> xy;
    for (int32_t n = 1; n <= c.npoin; ++n) xy.push_back({static_cast<double>(n), 0.5 * n * n});
    model(4, xy, c.elements);
    EXPECT_TRUE(CHECK2());
    EXPECT_EQ(NFRMAX, c.nfrmax);
  }
  fio::close_unit(43);
  const auto listing = RunDir::lines("check.pls");
  std::vector<std::string> widths;
  for (const std::string& l : listing)
    if (l.find("MAXIMUM FRONTWIDTH") != std::string::npos) widths.push_back(l);
  EXPECT_EQ(widths, (std::vector<std::string>{" MAXIMUM FRONTWIDTH ENCOUNTERED =   60",
                                              " MAXIMUM FRONTWIDTH ENCOUNTERED =   66",
                                              " MAXIMUM FRONTWIDTH ENCOUNTERED =   24"}));
}

}  // namespace
}  // namespace torva
