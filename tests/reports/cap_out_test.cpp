// Pile-cap block of a pushover point, three and two dimensions, against
// text written out by hand from the report layouts; and the envelope reset.
#include <gtest/gtest.h>

#include <string>

#include "report_capture.h"
#include "reports/envelopes.h"
#include "reports/pushover.h"
#include "run/run.h"
#include "run/tables.h"

namespace torva {
namespace {

using test::ReportCapture;

std::string rj(const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; }
const std::string b(size_t n) { return std::string(n, ' '); }

// US customary in kips: the results and summary files show P / 1000 with
// kip labels, the second results file P as held; displacements as held.
TEST(Capout, ThreeDimensionsInKips) {
  test::set_units(1, 1, 3);
  const double P[6] = {1500.0, -2500.0, 250.0, 120000.0, -36000.0, 6000.0};
  const double U[6] = {0.5, -0.125, 0.75, 0.25, -0.5, 0.125};
  ReportCapture cap({kUnitResults2, kUnitResults, kUnitSummary});
  CAPOUT(10, 3, 3, 0.3, P, U);

  // Second results file: 18-wide fields with 9 significant digits, 5 blanks after each.
  std::string r2 = b(4) + "    1" + "   N:" + "    3" + "  FACTOR :" + "    0.3000" + "\n";
  r2 += b(6) + "* COMPUTATION ON PILE CAP *\n";
  r2 += b(6) + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
  r2 += b(7);
  for (const char* v : {"1500.00000", "-2500.00000", "250.000000", "120000.000", "-36000.0000",
                        "6000.00000"})
    r2 += rj(v, 18) + b(5);
  r2 += " \n";
  r2 += b(6) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n";
  r2 += b(7);
  for (const char* v : {"0.50000000", "-0.12500000", "0.75000000", "0.25000000", "-0.50000000",
                        "0.12500000"})
    r2 += rj(v, 18) + b(5);
  r2 += " \n";
  EXPECT_EQ(cap.text(kUnitResults2), r2);

  // Results and summary files: the point line, then the two blocks in
  // 15-wide fields of 6 significant digits.
  std::string blocks = "\n" + b(6) + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
  blocks += b(2) + b(5) + b(5) + "   FX,KIP" + b(6) + "   FY,KIP" + b(6) + "   FZ,KIP" + b(4) +
            "   MX,KIP-IN" + b(3) + "   MY,KIP-IN" + b(3) + "   MZ,KIP-IN" + b(5) + "\n";
  blocks += b(7);
  for (const char* v : {"1.50000", "-2.50000", "0.25000", "120.000", "-36.0000", "6.00000"})
    blocks += rj(v, 15);
  blocks += " \n";
  blocks += "\n" + b(6) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n";
  blocks += b(2) + b(5) + b(5) + "   UX,IN" + b(7) + "   UY,IN" + b(7) + "   UZ,IN" + b(7) +
            "   RX,RAD" + b(6) + "   RY,RAD" + b(6) + "   RZ,RAD" + b(6) + "\n";
  blocks += b(7);
  for (const char* v : {"0.50000", "-0.12500", "0.75000", "0.25000", "-0.50000", "0.12500"})
    blocks += rj(v, 15);
  blocks += " \n";
  const std::string point = "\n" + b(4) + "   N:" + "    3" + "  FACTOR :" + "    0.3000" + "\n";
  EXPECT_EQ(cap.text(kUnitResults), point + blocks);
  EXPECT_EQ(cap.text(kUnitSummary), point + blocks);
}

// SI, two dimensions: three values per line, the plane headings; the
// second results file keeps its field widths.
TEST(Capout, TwoDimensionsSI) {
  test::set_units(2, 0, 2);
  const double P[3] = {150.0, -25.0, 12.5};
  const double U[3] = {0.5, -0.125, 0.25};
  ReportCapture cap({kUnitResults2, kUnitResults, kUnitSummary});
  CAPOUT(10, 2, 12, 1.25, P, U);

  std::string r2 = b(4) + "    1" + "   N:" + "   12" + "  FACTOR :" + "    1.2500" + "\n";
  r2 += b(6) + "* COMPUTATION ON PILE CAP *\n";
  r2 += b(6) + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
  r2 += b(7) + rj("150.000000", 18) + b(5) + rj("-25.0000000", 18) + b(5) + rj("12.5000000", 18) +
        b(5) + " \n";
  r2 += b(6) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n";
  r2 += b(7) + rj("0.50000000", 18) + b(5) + rj("-0.12500000", 18) + b(5) + rj("0.25000000", 18) +
        b(5) + " \n";
  EXPECT_EQ(cap.text(kUnitResults2), r2);

  std::string blocks = "\n" + b(6) + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
  blocks += b(12) + "   FX, KN" + b(6) + "   FY, KN" + b(2) + "   MZ, KN- M" + b(5) + "\n";
  blocks += b(7) + rj("150.000", 15) + rj("-25.0000", 15) + rj("12.5000", 15) + " \n";
  blocks += "\n" + b(6) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n";
  blocks += b(12) + "   UX, M" + b(7) + "   UY, M" + b(7) + "   RZ,RAD" + b(6) + "\n";
  blocks += b(7) + rj("0.50000", 15) + rj("-0.12500", 15) + rj("0.25000", 15) + " \n";
  const std::string point = "\n" + b(4) + "   N:" + "   12" + "  FACTOR :" + "    1.2500" + "\n";
  EXPECT_EQ(cap.text(kUnitResults), point + blocks);
  EXPECT_EQ(cap.text(kUnitSummary), point + blocks);
}

class EnvReset : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
    NPILES = 0;
  }
};

// Every envelope entry of the piles in use is cleared (last pile, last node,
// last column included); rows beyond NPILES are not the reset's business.
TEST_F(EnvReset, ClearsCapAndPiles) {
  for (int32_t i = 1; i <= 4; ++i)
    for (int32_t j = 1; j <= 6; ++j) CAPENV(i, j) = 1.0;
  for (int32_t ip = 1; ip <= 3; ++ip) {
    for (int32_t k = 1; k <= kPileTopValues; ++k)
      PTMIN1(ip, k) = PTMAX1(ip, k) = PTMIN2(ip, k) = PTMAX2(ip, k) = -2.0;
    for (int32_t n = 1; n <= kMaxNodes; ++n)
      for (int32_t c = 1; c <= kResultColumns; ++c) RESMIN(ip, n, c) = RESMAX(ip, n, c) = 3.0;
  }
  NPILES = 0;  // no piles: only the cap envelope
  ENVINI();
  EXPECT_EQ(CAPENV(4, 6), 0.0);
  EXPECT_EQ(PTMAX1(1, 1), -2.0);
  EXPECT_EQ(RESMAX(1, 4, 1), 3.0);

  NPILES = 2;
  ENVINI();
  double left = 0.0;
  for (int32_t i = 1; i <= 4; ++i)
    for (int32_t j = 1; j <= 6; ++j) left += CAPENV(i, j);
  for (int32_t ip = 1; ip <= 2; ++ip) {
    for (int32_t k = 1; k <= kPileTopValues; ++k)
      left += PTMIN1(ip, k) + PTMAX1(ip, k) + PTMIN2(ip, k) + PTMAX2(ip, k);
    for (int32_t n = 1; n <= kMaxNodes; ++n)
      for (int32_t c = 1; c <= kResultColumns; ++c) left += RESMIN(ip, n, c) + RESMAX(ip, n, c);
  }
  EXPECT_EQ(left, 0.0);
  EXPECT_EQ(PTMIN2(3, 13), -2.0);
  EXPECT_EQ(RESMIN(3, 207, 29), 3.0);
}

}  // namespace
}  // namespace torva
