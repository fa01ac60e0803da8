// Plastic hinges of a pushover point: the marking rule that collapses runs
// of yielded nodes into hinges, and the hinge list with each pile's depths
// from its own node spacing, worked by hand.
#include "reports/hinges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/sections.h"
#include "reports/columns.h"
#include "reports/report_capture.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/tables.h"
#include "state/current_case.h"

namespace torva {
namespace {

using Lines = std::vector<std::string>;

class Hinges : public test::RunTablesSuite {};

// Markers (> 0) at the listed nodes of a pile of slots 4..NLAST; the others
// hold 0 or a negative value, which never marks a hinge.
TEST_F(Hinges, RunsOfMarkedNodesBecomeOneHingeAtTheirTop) {
  struct Case {
    const char* name;
    int32_t nlast;
    std::vector<int32_t> marked;
    std::vector<int32_t> hinges;  // nodes that keep their marker
  };
  const Case cases[] = {
      {"two runs", 14, {7, 8, 9, 12}, {7, 12}},
      {"head only", 14, {4}, {4}},
      {"every node", 14, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {4}},
      {"last node alone", 14, {14}, {14}},
      {"none", 14, {}, {}},
      {"one-node pile", 4, {4}, {4}},
  };
  PileColumns w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.zero();
    for (int32_t k = 4; k <= c.nlast; ++k) w(k, kColHingeZ) = k % 3 == 0 ? -1.0 : 0.0;
    for (const int32_t k : c.marked) w(k, kColHingeZ) = 0.5 + k;
    // Stale markers of an earlier point are overwritten.
    for (int32_t k = 1; k <= kMaxNodes; ++k) HINGZ(2, k) = HINGY(2, k) = 9.0;
    NHINGZ(2) = NHINGY(2) = 7;
    int32_t nz = 3, ny = 3;
    HINGZM(2, nz, c.nlast, w);
    mark_hinges(2, kColHingeY, c.nlast, w, HINGY, NHINGY, ny);
    EXPECT_EQ(NHINGZ(2), static_cast<int32_t>(c.hinges.size()));
    EXPECT_EQ(nz, c.hinges.empty() ? 3 : 4);
    for (int32_t k = 4; k <= c.nlast; ++k) {
      bool top = false;
      for (const int32_t h : c.hinges) top = top || h == k;
      if (top)
        EXPECT_EQ(HINGZ(2, k), 0.5 + k) << k;
      else
        EXPECT_LE(HINGZ(2, k), 0.0) << k;
    }
    // The y direction reads its own column, empty here.
    EXPECT_EQ(NHINGY(2), 0);
    EXPECT_EQ(ny, 3);
  }
}

class HingeList : public test::RunTablesSuite {
 protected:
  void SetUp() override {
    NPILES = 3;
    NPPROP = 2;
    KPROP(1) = 1;
    KPROP(2) = 1;
    KPROP(3) = 2;
    NINCP(1) = 10;
    NINCP(2) = 8;
    for (int32_t i = 1; i <= 3; ++i) {
      NHINGZ(i) = NHINGY(i) = 0;
      for (int32_t k = 1; k <= kMaxNodes; ++k) HINGZ(i, k) = HINGY(i, k) = 0.0;
    }
  }
  void TearDown() override {
    NPILES = 0;
    KPRINT = 0;
    test::set_units(1, 0, 3);
  }
  // Pile 1 (10 increments of 10 ft or 2 m): z hinges at nodes 7 and 12;
  // pile 2 none; pile 3 (8 of 5 ft or 1 m): a z hinge at its head and a y
  // hinge at node 6.
  void mark(int32_t& nz, int32_t& ny) {
    PileColumns w;
    w.zero();
    for (const int32_t k : {7, 8, 9, 12}) w(k, kColHingeZ) = 1.0;
    HINGZM(1, nz, 14, w);
    mark_hinges(1, kColHingeY, 14, w, HINGY, NHINGY, ny);
    w.zero();
    HINGZM(2, nz, 14, w);
    mark_hinges(2, kColHingeY, 14, w, HINGY, NHINGY, ny);
    w(4, kColHingeZ) = 1.0;
    w(6, kColHingeY) = 2.0;
    w(7, kColHingeY) = 2.0;
    HINGZM(3, nz, 12, w);
    mark_hinges(3, kColHingeY, 12, w, HINGY, NHINGY, ny);
  }
};

TEST_F(HingeList, HeadingLinesAndPrintOption) {
  struct Case {
    const char* name;
    int32_t iunits, ndim, kprint;
    double h1, h3;  // node spacings (in or m)
    const char* unit;
    const char* z;
    const char* y;
    const char* d[4];  // depths: pile 1 twice, pile 3 z, pile 3 y
  };
  const Case cases[] = {
      {"US, results file too", 1, 3, 2, 120.0, 60.0, "(FT)         ", "Z-DIR", "Y-DIR",
       {"30.000", "80.000", "0.0000", "10.000"}},
      {"US, summary file only", 1, 3, 1, 120.0, 60.0, "(FT)         ", "Z-DIR", "Y-DIR",
       {"30.000", "80.000", "0.0000", "10.000"}},
      {"SI", 2, 3, 0, 2.0, 1.0, "(M)          ", "Z-DIR", "Y-DIR", {"6.0000", "16.000", "0.0000", "2.0000"}},
      {"plane analysis", 1, 2, 2, 120.0, 60.0, "(FT)         ", "     ", "     ",
       {"30.000", "80.000", "0.0000", "10.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::set_units(c.iunits, 0, c.ndim);
    KPRINT = c.kprint;
    HINCP(1) = c.h1;
    HINCP(2) = c.h3;
    int32_t nz = 0, ny = 0;
    mark(nz, ny);
    EXPECT_EQ(nz, 2);
    EXPECT_EQ(ny, 1);
    test::ReportCapture cap({kUnitSummary, kUnitResults});
    write_hinge_list(nz, ny);
    auto line = [](int pile, const char* dir, const char* depth) {
      const std::string p = std::to_string(pile), d = depth;
      return std::string(5, ' ') + std::string(6 - p.size(), ' ') + p + std::string(5, ' ') + dir +
             std::string(5, ' ') + std::string(13 - d.size(), ' ') + d + " ";
    };
    const Lines want = {"",
                        "       * FORMATION OF PLASTIC HINGES IN PILES *   ",
                        "",
                        std::string("        PILE     DIR          DEPTH  ") + c.unit,
                        line(1, c.z, c.d[0]),
                        line(1, c.z, c.d[1]),
                        line(3, c.z, c.d[2]),
                        line(3, c.y, c.d[3])};
    EXPECT_EQ(cap.lines(kUnitSummary), want);
    EXPECT_EQ(cap.lines(kUnitResults), c.kprint > 1 ? want : Lines{});
  }
}

TEST_F(HingeList, NoHingeWritesNothing) {
  KPRINT = 2;
  PileColumns w;
  w.zero();
  int32_t nz = 0, ny = 0;
  for (int32_t ip = 1; ip <= 3; ++ip) {
    HINGZM(ip, nz, 12, w);
    mark_hinges(ip, kColHingeY, 12, w, HINGY, NHINGY, ny);
  }
  test::ReportCapture cap({kUnitSummary, kUnitResults});
  write_hinge_list(nz, ny);
  EXPECT_EQ(cap.text(kUnitSummary), "");
  EXPECT_EQ(cap.text(kUnitResults), "");
}

}  // namespace
}  // namespace torva
