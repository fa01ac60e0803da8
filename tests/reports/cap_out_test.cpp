// Pile-cap block of a pushover point, three and two dimensions, against
// text written out by hand from the report layouts; and the envelope reset,
// its entries and the memory it brings in.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "input/sections.h"
#include "pile/result_storage.h"
#include "report_capture.h"
#include "reports/envelopes.h"
#include "reports/pushover.h"
#include "run/run.h"
#include "run/tables.h"
#include "state/current_case.h"
#include "report_lines.h"

namespace torva {
namespace {

using test::blanks;
using test::pad;

using test::ReportCapture;

// The pile-cap block of one point in each geometry, with the expected
// values as printed. Three dimensions, US customary in kips: the results
// and summary files show P / 1000 with kip labels, the second results file
// P as held; displacements as held. Two dimensions, SI: three values per
// line and the plane headings; the second results file keeps its field
// widths.
struct CapoutCase {
  const char* what;
  int32_t unit_system, kips, ndimen;  // test::set_units
  int32_t n;
  double fact;
  std::vector<double> P, U;
  const char* r2_head;                             // the second results file's point line
  std::vector<const char*> r2_load, r2_disp;       // 18-wide, 9 significant digits
  std::string load_heading, disp_heading;          // results and summary files
  std::vector<const char*> load, disp;             // 15-wide, 6 significant digits
  const char* point;                               // the results and summary files' point line
};

TEST(Capout, BothGeometries) {
  const CapoutCase cases[] = {
      {"three dimensions in kips", 1, 1, 3, 3, 0.3,
       {1500.0, -2500.0, 250.0, 120000.0, -36000.0, 6000.0},
       {0.5, -0.125, 0.75, 0.25, -0.5, 0.125},
       "    1   N:    3  FACTOR :    0.3000",
       {"1500.00000", "-2500.00000", "250.000000", "120000.000", "-36000.0000", "6000.00000"},
       {"0.50000000", "-0.12500000", "0.75000000", "0.25000000", "-0.50000000", "0.12500000"},
       "   FX,KIP" + blanks(6) + "   FY,KIP" + blanks(6) + "   FZ,KIP" + blanks(4) + "   MX,KIP-IN" + blanks(3) +
           "   MY,KIP-IN" + blanks(3) + "   MZ,KIP-IN" + blanks(5),
       "   UX,IN" + blanks(7) + "   UY,IN" + blanks(7) + "   UZ,IN" + blanks(7) + "   RX,RAD" + blanks(6) + "   RY,RAD" +
           blanks(6) + "   RZ,RAD" + blanks(6),
       {"1.50000", "-2.50000", "0.25000", "120.000", "-36.0000", "6.00000"},
       {"0.50000", "-0.12500", "0.75000", "0.25000", "-0.50000", "0.12500"},
       "   N:    3  FACTOR :    0.3000"},
      {"two dimensions in SI", 2, 0, 2, 12, 1.25,
       {150.0, -25.0, 12.5},
       {0.5, -0.125, 0.25},
       "    1   N:   12  FACTOR :    1.2500",
       {"150.000000", "-25.0000000", "12.5000000"},
       {"0.50000000", "-0.12500000", "0.25000000"},
       "   FX, KN" + blanks(6) + "   FY, KN" + blanks(2) + "   MZ, KN- M" + blanks(5),
       "   UX, M" + blanks(7) + "   UY, M" + blanks(7) + "   RZ,RAD" + blanks(6),
       {"150.000", "-25.0000", "12.5000"},
       {"0.50000", "-0.12500", "0.25000"},
       "   N:   12  FACTOR :    1.2500"},
  };
  for (const CapoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::set_units(c.unit_system, c.kips, c.ndimen);
    ReportCapture cap({kUnitResults2, kUnitResults, kUnitSummary});
    CAPOUT(10, c.ndimen, c.n, c.fact, c.P.data(), c.U.data());

    // Second results file: 18-wide fields with 9 significant digits, 5 blanks after each.
    std::string r2 = blanks(4) + c.r2_head + "\n";
    r2 += blanks(6) + "* COMPUTATION ON PILE CAP *\n";
    r2 += blanks(6) + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
    r2 += blanks(7);
    for (const char* v : c.r2_load) r2 += pad(v, 18) + blanks(5);
    r2 += " \n";
    r2 += blanks(6) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n";
    r2 += blanks(7);
    for (const char* v : c.r2_disp) r2 += pad(v, 18) + blanks(5);
    r2 += " \n";
    EXPECT_EQ(cap.text(kUnitResults2), r2);

    // Results and summary files: the point line, then the two blocks in
    // 15-wide fields of 6 significant digits.
    std::string blocks = "\n" + blanks(6) + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n";
    blocks += blanks(12) + c.load_heading + "\n";
    blocks += blanks(7);
    for (const char* v : c.load) blocks += pad(v, 15);
    blocks += " \n";
    blocks += "\n" + blanks(6) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n";
    blocks += blanks(12) + c.disp_heading + "\n";
    blocks += blanks(7);
    for (const char* v : c.disp) blocks += pad(v, 15);
    blocks += " \n";
    const std::string point = "\n" + blanks(4) + c.point + "\n";
    EXPECT_EQ(cap.text(kUnitResults), point + blocks);
    EXPECT_EQ(cap.text(kUnitSummary), point + blocks);
  }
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
    NINCP(1) = NINCP(2) = 0;
  }
};

// Every envelope entry of the piles in use is cleared (last pile, last own
// node slot, last column included); rows beyond NPILES and the slots a pile
// does not have (nothing stores or reads them) are not the reset's business.
// Pile 1 has 3 increments (slots 4..7), pile 2 has 200 (slots 4..204).
TEST_F(EnvReset, ClearsCapAndThePilesOwnNodes) {
  NINCP(1) = 3;
  NINCP(2) = 200;
  for (int32_t ip = 1; ip <= 3; ++ip) KPROP(ip) = ip == 2 ? 2 : 1;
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
    const int32_t last = NINCP(KPROP(ip)) + 4;
    for (int32_t n = 4; n <= last; ++n)
      for (int32_t c = 1; c <= kResultColumns; ++c) left += RESMIN(ip, n, c) + RESMAX(ip, n, c);
  }
  EXPECT_EQ(left, 0.0);
  EXPECT_EQ(RESMIN(1, 8, 1), 3.0);  // beyond pile 1's nodes: untouched
  EXPECT_EQ(RESMAX(2, 205, 29), 3.0);
  EXPECT_EQ(PTMIN2(3, 13), -2.0);
  EXPECT_EQ(RESMIN(3, 207, 29), 3.0);
}

#if defined(__linux__)
// Bytes of [p, p + bytes) held in memory, in whole pages.
int64_t resident_bytes(const void* p, size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t a = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
  const size_t pages = (reinterpret_cast<uintptr_t>(p) + bytes - a + page - 1) / page;
  std::vector<unsigned char> in(pages);
  if (mincore(reinterpret_cast<void*>(a), pages * page, in.data()) != 0) return -1;
  int64_t n = 0;
  for (const unsigned char c : in) n += c & 1;
  return n * static_cast<int64_t>(page);
}

// A group whose piles have far fewer nodes than the tables have slots:
// the envelope reset and the storing of every pile's results bring into
// memory the piles' own nodes, not their whole rows. Every pile's row may
// start and end inside a page: two pages per pile over its own bytes.
TEST_F(EnvReset, AGroupTouchesOnlyItsPilesOwnNodes) {
  constexpr int32_t kPiles = 300, kIncrements = 40;
  NINCP(1) = kIncrements;
  for (int32_t ip = 1; ip <= kPiles; ++ip) KPROP(ip) = 1;
  NPILES = kPiles;
  KENVON = 1;
  ENVINI();
  Array<double, 2> table("PKTAB");
  ASSERT_EQ(table.allocate(kMaxNodes, kResultColumns), 0);
  for (int32_t s = 1; s <= kMaxNodes; ++s)
    for (int32_t c = 1; c <= kResultColumns; ++c) table(s, c) = s + 0.01 * c;
  for (int32_t ip = 1; ip <= kPiles; ++ip) PSAVE1(ip, kIncrements + 4, table);
  KENVON = 0;
  EXPECT_EQ(RESMAX(kPiles, kIncrements + 4, kResultColumns), kIncrements + 4 + 0.29);
  const int64_t page = sysconf(_SC_PAGESIZE);
  const int64_t own = int64_t{kPiles} * (kIncrements + 1) * kResultColumns * 8;
  for (const Array<double, 3>* t : {&RESNOD, &RESMIN, &RESMAX}) {
    const int64_t held = resident_bytes(t->data(), static_cast<size_t>(t->size()) * 8);
    EXPECT_LE(held, own + 2 * kPiles * page) << t->name() << ": own bytes " << own;
  }
}
#endif
}  // namespace
}  // namespace torva
