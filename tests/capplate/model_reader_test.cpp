// The plate model reader: point location, the Gauss rule, whole models read
// back from the model writer, and the refusals of a bad model file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "torva.h"
#include "seam_scope.h"
#include "plate_runs.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using test::RunDir;

// The tables of an NX x NY mesh of the model writer over a len x wid plan,
// in plate axes, with room for np points.
void writer_mesh(int32_t nx, int32_t ny, double len, double wid, int32_t np) {
  PLFREE();
  const CapMesh m = PLMESH(nx, ny, len, wid, -len / 2, wid / 2);
  NPOIN = m.npoin;
  NELEM = m.nelem;
  NNODE = 8;
  NMATS = 1;
  NVFIX = NNLOD = NNSTI = NDLOD = NDSTI = NCSTI = NELOD = NESTI = NCTSTI = 0;
  NCLOD = np;
  PLSIZE();
  int32_t st = 0;
  PLALLC(st);
  ASSERT_EQ(st, 0);
  for (int32_t n = 1; n <= NPOIN; ++n) {
    XYNOD(1, n) = m.y[n - 1];
    XYNOD(2, n) = m.x[n - 1];
  }
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t k = 1; k <= 8; ++k) ELNOD(k, e) = m.nodes[8 * (e - 1) + k - 1];
}

// Every point of a grid over the plate is located in an element whose map
// gives the point back; points on shared edges go to the lowest element.
TEST(PlateLocate, EveryPointOfTheWriterMesh) {
  for (const auto& [nx, ny] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}, std::pair{2, 3}}) {
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny));
    const double len = 6.0, wid = 4.0;
    std::vector<std::pair<double, double>> pts;  // plate X (plan y), plate Y (plan x)
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) pts.push_back({-wid / 2 + wid * i / 6, -len / 2 + len * j / 6});
    writer_mesh(nx, ny, len, wid, static_cast<int32_t>(pts.size()));
    for (size_t p = 0; p < pts.size(); ++p) {
      CLDXY(1, static_cast<int32_t>(p + 1)) = pts[p].first;
      CLDXY(2, static_cast<int32_t>(p + 1)) = pts[p].second;
    }
    LOCPNT(NCLOD, CLDXY, CLDELM);
    for (int32_t p = 1; p <= NCLOD; ++p) {
      const int32_t e = CLDELM(p);
      ASSERT_GT(e, 0) << p;
      SHAPEQ(CLDXY(1, p), CLDXY(2, p), 8);
      double x = 0, y = 0;
      for (int32_t k = 1; k <= 8; ++k) {
        x += SHPVAL(1, k) * XYNOD(1, ELNOD(k, e));
        y += SHPVAL(1, k) * XYNOD(2, ELNOD(k, e));
      }
      EXPECT_NEAR(x, pts[p - 1].first, 1e-9);
      EXPECT_NEAR(y, pts[p - 1].second, 1e-9);
      // The lowest element holding it: plan column and row of the point.
      const double px = pts[p - 1].second + len / 2, py = wid / 2 - pts[p - 1].first;
      int32_t col = std::min(nx, 1 + static_cast<int32_t>(std::floor(px / (len / nx) + 1e-9)));
      int32_t row = std::min(ny, 1 + static_cast<int32_t>(std::floor(py / (wid / ny) + 1e-9)));
      // On a shared edge the element before it (lower number) holds it.
      if (col > 1 && std::fabs(px - (col - 1) * len / nx) < 1e-9) --col;
      if (row > 1 && std::fabs(py - (row - 1) * wid / ny) < 1e-9) --row;
      EXPECT_EQ(e, (row - 1) * nx + col) << "point " << p;
    }
  }
  PLFREE();
}

// An affine element (a parallelogram with mid-side nodes at the middles):
// the first Newton step lands on the point, the second confirms it. A
// point outside keeps element 0 and its plan coordinates.
TEST(PlateLocate, AffineElementAndPointOutside) {
  writer_mesh(1, 1, 2.0, 2.0, 2);
  // Shear the square into a parallelogram: plate Y += 0.5 plate X.
  for (int32_t n = 1; n <= NPOIN; ++n) XYNOD(2, n) += 0.5 * XYNOD(1, n);
  CLDXY(1, 1) = 0.3;
  CLDXY(2, 1) = 0.2 + 0.15;
  CLDXY(1, 2) = 5.0;
  CLDXY(2, 2) = 0.0;
  LOCPNT(1, CLDXY, CLDELM);
  EXPECT_EQ(CLDELM(1), 1);
  EXPECT_EQ(LOCITR, 2);
  CLDXY(1, 1) = 0.3;
  CLDXY(2, 1) = 0.2 + 0.15;
  LOCPNT(2, CLDXY, CLDELM);
  EXPECT_EQ(CLDELM(1), 1);
  EXPECT_EQ(CLDELM(2), 0);
  EXPECT_EQ(CLDXY(1, 2), 5.0);
  EXPECT_EQ(CLDXY(2, 2), 0.0);
  // The element's natural axes: xi along its first side (plate -Y from
  // node 1), eta along plate X from node 1 to 4... read back by its map.
  SHAPEQ(CLDXY(1, 1), CLDXY(2, 1), 8);
  double x = 0;
  for (int32_t k = 1; k <= 8; ++k) x += SHPVAL(1, k) * XYNOD(1, ELNOD(k, 1));
  EXPECT_NEAR(x, 0.3, 1e-15);
  PLFREE();
}

TEST(PlateGauss, Rules) {
  NGAUS = 2;
  GAUSPT();
  EXPECT_EQ(GPPOS(1, 1), -0.5773502588272095);
  EXPECT_EQ(GPPOS(1, 2), 0.5773502588272095);
  EXPECT_EQ(GPWGT(1, 1) + GPWGT(1, 2), 2.0);
  NGAUS = 3;
  GAUSPT();
  EXPECT_EQ(GPPOS(1, 3), 0.7745966911315918);
  EXPECT_EQ(GPPOS(1, 2), 0.0);
  EXPECT_EQ(GPWGT(1, 2), 0.8888888955116272);
  EXPECT_EQ(GPWGT(1, 3), 0.5555555820465088);
  // The rule integrates x^4 over -1..1 to 2/5 (up to the single-precision
  // constants).
  double s = 0;
  for (int32_t k = 1; k <= 3; ++k) s += GPWGT(1, k) * std::pow(GPPOS(1, k), 4);
  EXPECT_NEAR(s, 0.4, 1e-6);
}

// ---------------------------------------------------------------------------
// Whole runs: the model written in model-only mode, read by the plate module.

using test::example_input;
using test::final_message;

using test::g_model_text;

void replace_model(std::string& model) { model = g_model_text; }

// The plate-analysis road writes each point's model and reads it back.
TEST(PlateReader, ReadsTheModelOfTheWriter) {
  RunDir d(example_input(1));
  d.write_names();
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
  const auto l = RunDir::lines("run.pls");
  auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
  EXPECT_TRUE(has(" MAXIMUM FRONTWIDTH ENCOUNTERED =   84")) << RunDir::read("run.pls");
  EXPECT_TRUE(has(" CONCENTRATED TOTAL STIFFNESSES"));
  EXPECT_TRUE(has("   STEP =    1   TIME =    1.0000"));
  // Every load point and pile head located: an unlocated load would be
  // warned of, an unlocated pile head refused.
  for (const std::string& s : l) EXPECT_EQ(s.find("WARNING"), std::string::npos) << s;
}

// Models that the reader refuses, each ending the run with status 39 and
// its diagnosis.
TEST(PlateReader, Refusals) {
  test::SeamScope seam;
  const std::string ctl8 = "8 1 1 8 2 0 0 0 0 0 1 0 0 0 0 1\n0.25 0 1 0.01 50 1e-5\n";
  const std::string el = "1 1 1 1 3 8 6 2 5 7 4\n";
  const std::string nodes =
      "1 1 1 -1\n2 2 1 0\n3 3 1 1\n4 4 0 -1\n5 5 0 1\n6 6 -1 -1\n7 7 -1 0\n8 8 -1 1\n";
  const std::string mat = "1 3e7 0.2 0.5\n";
  const std::string load = "0 0 1 0 0 0 0 0\n";
  struct Case {
    const char* name;
    std::string body;  // after the title
    const char* diagnosis;
  };
  const Case cases[] = {
      {"element number out of range", ctl8 + "2 1 1 1 3 8 6 2 5 7 4\n" + nodes + mat + load,
       "PLATE MODEL FILE: ELEMENT 2 IS NOT WITHIN 1 TO 1"},
      {"node number out of range", ctl8 + el + "9 9 0 0\n" + nodes + mat + load,
       "PLATE MODEL FILE: NODE 9 IS NOT WITHIN 1 TO 8"},
      {"node block never reaches NPOIN", ctl8 + el + "1 1 1 -1\n", "PLATE MODEL FILE, NODE RECORD: "},
      {"material number out of range", ctl8 + el + nodes + "2 3e7 0.2 0.5\n" + load,
       "PLATE MODEL FILE: MATERIAL 2 IS NOT WITHIN 1 TO 1"},
      {"zero thickness", ctl8 + el + nodes + "1 3e7 0.2 0\n" + load, "PLATE MATERIAL 1: THICKNESS"},
      {"Poisson's ratio of 1", ctl8 + el + nodes + "1 3e7 1.0 0.5\n" + load, "PLATE MATERIAL 1: THICKNESS"},
      {"edge side out of range",
       "8 1 1 8 2 0 0 0 0 0 0 0 1 0 0 1\n0.25 0 1 0.01 50 1e-5\n" + el + nodes + mat + "1 5 3 1 1 1\n",
       "PLATE MODEL FILE: SIDE 5 IS NOT WITHIN 1 TO 4"},
      {"edge DOF out of range",
       "8 1 1 8 2 0 0 0 0 0 0 0 1 0 0 1\n0.25 0 1 0.01 50 1e-5\n" + el + nodes + mat + "1 2 7 1 1 1\n",
       "PLATE MODEL FILE: DEGREE OF FREEDOM 7 IS NOT WITHIN 1 TO 6"},
      {"more pile heads than piles",
       "8 1 1 8 2 0 0 0 0 0 0 0 0 0 5 1\n0.25 0 1 0.01 50 1e-5\n" + el + nodes + mat +
           "0 0\n0 0\n0 0\n0 0\n0 0\n",
       "PLATE MODEL FILE: 5 PILE HEADS FOR 4 PILES"},
      {"pile head off the plate",
       "8 1 1 8 2 0 0 0 0 0 0 0 0 0 1 1\n0.25 0 1 0.01 50 1e-5\n" + el + nodes + mat + "3 0 0 0 0 1 1 1 1 0\n",
       "PILE HEAD 1 LIES IN NO PLATE ELEMENT"},
      {"three nodes at one point",
       ctl8 + el + "1 1 1 -1\n2 2 1 -1\n3 3 1 -1\n4 4 0 -1\n5 5 0 1\n6 6 -1 -1\n7 7 -1 0\n8 8 -1 1\n" + mat + load,
       "NODES OF THE PLATE MESH AT THE SAME POINT: THE CAP (CAPLEN, CAPWID) IS TOO SMALL FOR ITS MESH "
       "(NXCAP, NYCAP) - DIAGNOSIS BY CHECK2, ERROR 13, ASSOCIATED NUMBER    3"},
      {"one node restrained three times",
       "8 1 1 8 2 3 0 0 0 0 1 0 0 0 0 1\n0.25 0 1 0.01 50 1e-5\n" + el + nodes +
           "1 1 1 1 0 0 0 0 0 0 0 0 0\n1 1 0 0 0 0 0 0 0 0 0 0 0\n1 0 1 0 0 0 0 0 0 0 0 0 0\n" + mat + load,
       "A NODE RESTRAINED MORE THAN ONCE - DIAGNOSIS BY CHECK2, ERROR 24, ASSOCIATED NUMBER    3"},
      {"restraint with no code",
       "8 1 1 8 2 1 0 0 0 0 1 0 0 0 0 1\n0.25 0 1 0.01 50 1e-5\n" + el + nodes +
           "2 0 0 0 0 0 0 0 0 0 0 0 0\n" + mat + load,
       "A RESTRAINT THAT HOLDS NO DEGREE OF FREEDOM - DIAGNOSIS BY CHECK2, ERROR 23, ASSOCIATED NUMBER    1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDir d(example_input(1));
    d.write_names();
    g_model_text = " TITLE\n" + c.body;
    seam->plate_model = replace_model;
    ::testing::internal::CaptureStderr();
    const int32_t rc = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
    ::testing::internal::GetCapturedStderr();
    seam->plate_model = nullptr;
    ASSERT_EQ(rc, 0);
    const auto msg = final_message("run.run");
    ASSERT_EQ(msg.size(), 3u);
    EXPECT_EQ(msg[1], "     ERROR IN PLATE MODEL OF THE PILE CAP");
    EXPECT_EQ(msg[2].rfind(std::string("     ") + c.diagnosis, 0), 0u) << msg[2];
  }
}

// A concentrated load that lies in no element is skipped with a warning;
// the model (a plate held at its four corners) is accepted and solved.
TEST(PlateReader, LoadOffThePlateIsSkippedWithAWarning) {
  test::SeamScope seam;
  RunDir d(example_input(1));
  d.write_names();
  std::string fixed;
  for (const char* n : {"1", "3", "6", "8"}) fixed += std::string(n) + " 1 1 1 1 1 1 0 0 0 0 0 0\n";
  g_model_text = " TITLE\n8 1 1 8 2 4 0 0 0 0 2 0 0 0 0 1\n0.25 0 1 0.01 50 1e-5\n"
                 "1 1 1 1 3 8 6 2 5 7 4\n"
                 "1 1 1 -1\n2 2 1 0\n3 3 1 1\n4 4 0 -1\n5 5 0 1\n6 6 -1 -1\n7 7 -1 0\n8 8 -1 1\n" +
                 fixed + "1 3e7 0.2 0.5\n0 0 1 0 0 0 0 0\n4 4 1 0 0 0 0 0\n";
  seam->plate_model = replace_model;
  ::testing::internal::CaptureStderr();
  const int32_t rc = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  ::testing::internal::GetCapturedStderr();
  seam->plate_model = nullptr;
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(final_message("run.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
  const std::string l = RunDir::read("run.pls");
  EXPECT_NE(l.find(" ** WARNING **  CONCENTRATED LOAD    2 LIES IN NO ELEMENT: SKIPPED"), std::string::npos) << l;
  EXPECT_EQ(l.find("CONCENTRATED LOAD    1 LIES"), std::string::npos);
}

}  // namespace
}  // namespace torva
