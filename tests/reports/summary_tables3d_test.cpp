// Summary tables of all piles read back from a per-pile scratch file written
// here record by record, against tables written out by hand from the layouts;
// the running extremes and their ties.
#include "reports/summary_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "fio/format.h"
#include "base/status.h"
#include "report_capture.h"
#include "reports/envelopes.h"
#include "run/run.h"
#include "report_lines.h"

namespace torva {
namespace {

using test::blanks;
using test::i6;
using test::pad;

using test::ReportCapture;

// Running extremes: pile 1 starts them, later piles replace only when
// strictly beyond, so ties (and a -0 against a +0) stay with the lower pile;
// the scalar updates of the plane envelopes follow the same rule.
TEST(Mnmxlc, TiesStayWithTheLowerPile) {
  // Sentinels 9 and 7 show what each call touches: the n = 0 call must leave them in place, and
  // the first pile must overwrite them outright rather than compare against them.
  int32_t minpil[3] = {9, 9, 9}, maxpil[3] = {9, 9, 9};
  double minv[3] = {7, 7, 7}, maxv[3] = {7, 7, 7};
  // Column 0 ties the minimum 1.0 between piles 1 and 2 and gives pile 3 the maximum 4; column 1
  // puts the minimum -3 in pile 2 and the maximum -2 in pile 1; column 2 sets +0 against -0.
  const double p1[3] = {1.0, -2.0, 0.0};
  const double p2[3] = {1.0, -3.0, -0.0};
  const double p3[3] = {4.0, -2.5, 0.0};
  MNMXLC(1, 0, minpil, maxpil, p1, minv, maxv);  // n < 1: nothing
  EXPECT_EQ(minpil[0], 9);
  EXPECT_EQ(minv[0], 7.0);
  // Pile 1 with three columns: its values become both extremes whatever minv and maxv held.
  MNMXLC(1, 3, minpil, maxpil, p1, minv, maxv);
  for (int k = 0; k < 3; ++k) {  // one pile: its own values, pile 1
    EXPECT_EQ(minv[k], p1[k]);
    EXPECT_EQ(maxv[k], p1[k]);
    EXPECT_EQ(minpil[k], 1);
    EXPECT_EQ(maxpil[k], 1);
  }
  // Traced for column 0: pile 2's 1.0 is not strictly below pile 1's 1.0, so minpil stays 1, and
  // pile 3's 4.0 then takes the maximum.
  MNMXLC(2, 3, minpil, maxpil, p2, minv, maxv);
  MNMXLC(3, 3, minpil, maxpil, p3, minv, maxv);
  EXPECT_EQ(maxpil[0], 3);  // 1, 1, 4
  EXPECT_EQ(minpil[0], 1);  // equal minima of piles 1 and 2: pile 1
  EXPECT_EQ(minv[1], -3.0);
  EXPECT_EQ(minpil[1], 2);
  EXPECT_EQ(maxpil[1], 1);  // -2 beats -2.5 and -3
  EXPECT_EQ(minpil[2], 1);  // -0 is not below +0
  EXPECT_EQ(maxpil[2], 1);
  // The minimum stays pile 1's +0 because -0 compares equal to +0, so pile 2 never replaces it.
  EXPECT_FALSE(std::signbit(minv[2]));

  struct Case {
    double a, b, min, max;
  };
  // The cases cover b below a, b above a, and b equal to a.
  const Case cases[] = {{1.0, 2.0, 1.0, 2.0}, {2.0, 1.0, 1.0, 2.0}, {-1.0, -1.0, -1.0, -1.0}};
  for (const Case& c : cases) {
    double lo = c.a, hi = c.a;
    DMINUP(lo, c.b);
    DMAXUP(hi, c.b);
    EXPECT_EQ(lo, c.min);
    EXPECT_EQ(hi, c.max);
  }
  double z = 0.0;
  // -0.0 == 0.0, so z keeps its positive sign; a replace-on-equal rule would leave -0 here.
  DMINUP(z, -0.0);  // equal: left as it is
  EXPECT_FALSE(std::signbit(z));
  z = -0.0;
  // The mirror case: DMAXUP leaves a stored -0 alone against +0.
  DMAXUP(z, 0.0);
  EXPECT_TRUE(std::signbit(z));
}

// The eight records of one pile in the scratch file's write layouts.
struct PileRecords {
  // The seventh reaction value is the pile's stress, shown later in its own table rather than with
  // the six reactions.
  std::vector<double> gdisp, greac, ldisp, lreac;  // 6, 7, 6, 7 values
  // One value per result column, 1 to 29: minima, their depths, maxima, their depths.
  std::vector<double> mins, dmin, maxs, dmax;      // 29 each
};

// The pile number leads the argument list so it fills the I6 field, and the values follow in the
// order the format lists them.
std::string layout_text(std::string_view fmt, int32_t pile, const std::vector<double>& v) {
  std::vector<fio::Arg> a{pile};
  for (double x : v) a.emplace_back(x);
  return fio::format_text_list(fmt, a);
}
// The label fills the A2 field between "x(" and ")", so "FT" gives the lead "x(FT)" before the 29
// F11.4 depths.
std::string depth_text(const std::string& label, const std::vector<double>& v) {
  std::vector<fio::Arg> a{label};
  for (double x : v) a.emplace_back(x);
  return fio::format_text_list("(1X,4X,'x(',A2,')',1X,29(3X,F11.4))", a);
}

// Each pile gives eight records in the order gdisp, greac, ldisp, lreac, mins, dmin, maxs, dmax,
// and piles are numbered by their place in the vector; a negative keep_records keeps the whole
// file.
void write_scratch(const std::string& path, const std::vector<PileRecords>& piles, int keep_records) {
  std::string all;
  int32_t ip = 0;
  for (const PileRecords& p : piles) {
    ++ip;
    all += layout_text("(5X,I6,6X,1P,6(G12.5,2X))", ip, p.gdisp);
    all += layout_text("(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)", ip, p.greac);
    all += layout_text("(5X,I6,6X,1P,6(G12.5,2X))", ip, p.ldisp);
    all += layout_text("(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)", ip, p.lreac);
    all += layout_text("(1X,I8,2X,29(2X,E12.5))", ip, p.mins);
    all += depth_text("FT", p.dmin);
    all += layout_text("(1X,I8,2X,29(2X,E12.5))", ip, p.maxs);
    all += depth_text("FT", p.dmax);
  }
  // A damaged file: only the first keep_records records.
  if (keep_records >= 0) {
    size_t pos = 0;
    // Each pass moves past the next newline, so records are counted by line. Example: keep_records
    // 11 with two piles keeps pile 1's eight records and three of pile 2, so record 12 is the
    // first one lost.
    for (int r = 0; r < keep_records; ++r) pos = all.find('\n', pos) + 1;
    all.resize(pos);
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // any reader opens it.
  std::ofstream(path) << all;
}

// Builds the 29 column values f(1) through f(29).
std::vector<double> col(double (*f)(int)) {
  std::vector<double> v;
  for (int c = 1; c <= 29; ++c) v.push_back(f(c));
  return v;
}

// Two piles; pile-top values and column extremes chosen so that each column
// has its own pile for the extremes, with ties in some.
std::vector<PileRecords> two_piles() {
  // Worked for the active columns: the minima of column 9 tie at -9 (pile 1 keeps it), while
  // column 12's -24 in pile 2 beats -12; the maxima are 10 in pile 2 against 9 for column 9, and a
  // tie at 12 (pile 1) for column 12.
  PileRecords p1, p2;
  p1.gdisp = {0.5, -0.25, 1.5, 0.75, -0.5, 0.25};
  p2.gdisp = {0.5, 0.25, -1.5, 0.75, 0.5, -0.25};
  p1.greac = {10, -20, 30, 400, -500, 600, 1000};
  p2.greac = {15, -25, 30, -400, 500, 600, 2000};
  p1.ldisp = {1, 2, 3, 4, 5, 6};
  p2.ldisp = {6, 5, 4, 3, 2, 1};
  p1.lreac = {100, 2, 3, 4, 5, 6, 1000};
  p2.lreac = {200, -2, -3, -4, -5, -6, 2000};
  p1.mins = col([](int c) { return -double(c); });
  p2.mins = col([](int c) { return c == 9 ? -9.0 : -2.0 * c; });
  // Depths of the minima: pile 1 gives 0.5*9 = 4.5 and 0.5*12 = 6.0, pile 2 gives 2.25 and 3.0,
  // which the expected rows below print.
  p1.dmin = col([](int c) { return 0.5 * c; });
  p2.dmin = col([](int c) { return 0.25 * c; });
  p1.maxs = col([](int c) { return double(c); });
  p2.maxs = col([](int c) { return c == 12 ? 12.0 : c + 1.0; });
  p1.dmax = col([](int) { return 1.0; });
  p2.dmax = col([](int) { return 2.0; });
  return {p1, p2};
}

class Summary : public ::testing::Test {
 protected:
  void SetUp() override {
    // US units with kips, which the expected headings assume (IN, KIP, KIP-IN, x(FT)).
    test::set_units(1, 1, 3);
    // The summary readers take the scratch file from SCRNAM, so write_scratch must write to this
    // same path.
    SCRNAM = test::temp_path("scratch13.txt");
    // Only moment column 9 and shear column 12 are flagged, so the effects tables print exactly
    // two value columns.
    for (int32_t c = 1; c <= kResultColumns; ++c) kcolf_(c) = (c == 9 || c == 12) ? 1 : 0;
  }
  void TearDown() override {
    std::remove(SCRNAM.c_str());
    SCRNAM.clear();
    FILERR.clear();
  }
  ColumnFlags kcolf_;
};

// Pieces of the expected text.
std::string line(const std::string& s) { return s + "\n"; }
// Each value takes a 13-wide field, one per printed table column.
std::string vals13(std::initializer_list<const char*> v) {
  std::string s;
  for (const char* x : v) s += pad(x, 13);
  return s;
}
// Four lines: the minima, the piles holding them, the maxima, and the piles holding those.
std::string extremes(std::initializer_list<const char*> mn, std::initializer_list<int> pmn,
                     std::initializer_list<const char*> mx, std::initializer_list<int> pmx) {
  auto piles = [](std::initializer_list<int> p) {
    std::string s = blanks(5) + "  Pile N. " + blanks(4);
    for (int n : p) s += i6(n) + blanks(7);
    return line(s);
  };
  return line(blanks(5) + "  MINIMUM  " + vals13(mn) + " ") + piles(pmn) +
         line(blanks(5) + "  MAXIMUM  " + vals13(mx) + " ") + piles(pmx);
}
// Six star fields, one under each of the six value columns.
const std::string kStars6 = "  ***********" "  ***********" "  ***********" "  ***********"
                            "  ***********" "  ***********";
const std::string kHeadGD = " DISP. X,IN   DISP. Y,IN   DISP. Z,IN   ROT. X,RAD   ROT. Y,RAD   ROT. Z,RAD";
const std::string kHeadGR = " FOR. X,KIP   FOR. Y,KIP   FOR. Z,KIP MOM X,KIP-IN MOM Y,KIP-IN MOM Z,KIP-IN";
const std::string kHeadLD = " DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   ROT. y,RAD   ROT. z,RAD";
const std::string kHeadLR = "  AXIAL,KIP    LAT. y,KIP   LAT. z,KIP MOM x,KIP-IN MOM y,KIP-IN MOM z,KIP-IN";

// Column 3 shows a split: the minimum -1.5 is in pile 2 and the maximum 1.5 in pile 1; the tie at
// 0.5 in column 1 names pile 1 for both.
const std::string kExGD = extremes({"0.5000", "-0.2500", "-1.5000", "0.7500", "-0.5000", "-0.2500"},
                                   {1, 1, 2, 1, 1, 2},
                                   {"0.5000", "0.2500", "1.5000", "0.7500", "0.5000", "0.2500"},
                                   {1, 2, 1, 1, 2, 1});
// Only the six reactions are here; the seventh value, the stress, has its own extremes further on.
const std::string kExGR = extremes({"10.000", "-25.000", "30.000", "-400.00", "-500.00", "600.00"},
                                   {1, 2, 1, 2, 1, 1},
                                   {"15.000", "-20.000", "30.000", "400.00", "500.00", "600.00"},
                                   {2, 1, 1, 1, 2, 1});
const std::string kExLD = extremes({"1.0000", "2.0000", "3.0000", "3.0000", "2.0000", "1.0000"},
                                   {1, 1, 1, 2, 2, 2},
                                   {"6.0000", "5.0000", "4.0000", "4.0000", "5.0000", "6.0000"},
                                   {2, 2, 2, 1, 1, 1});
const std::string kExLR = extremes({"100.00", "-2.0000", "-3.0000", "-4.0000", "-5.0000", "-6.0000"},
                                   {1, 2, 2, 2, 2, 2},
                                   {"200.00", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000"},
                                   {2, 1, 1, 1, 1, 1});

// Column heading of the moment (9) and shear (12) columns in kips, pile lead.
std::string summary_heading(bool underline) {
  // A blank line, three heading lines (name, direction, unit), then an optional star underline.
  std::string h = line(" ");
  h += line(blanks(3) + "  PILE  " + "   MOMENT   " + "    SHEAR   " + " ");
  h += line(blanks(3) + blanks(8) + "    z-DIR   " + "    y-DIR   " + " ");
  h += line(blanks(3) + blanks(8) + "   KIP-IN   " + "     KIP    " + " ");
  if (underline) h += line(blanks(3) + " ****** " + " ********** " + " ********** " + " ");
  return h;
}
// A value line led by "Min." or "Max.", then the piles that hold the column 9 and column 12
// values.
std::string col_extremes(const char* what, const char* v9, const char* v12, int p9, int p12) {
  return line(blanks(6) + what + pad(v9, 12) + pad(v12, 12) + " ") +
         line(blanks(3) + "Pile N.  " + i6(p9) + blanks(6) + i6(p12) + blanks(6) + " ");
}

TEST_F(Summary, TwoPilesBothFiles) {
  write_scratch(SCRNAM, two_piles(), -1);
  ReportCapture cap({kUnitSummary, kUnitSummaryScratch});
  int32_t st = 0;
  // With two piles this writes every table to both units, and st stays 0 only if each scratch
  // record reads back.
  AXHDR(2, kcolf_, st);
  EXPECT_EQ(st, 0);

  // Ten stars sit under the pile lead and six star fields under the values.
  const std::string under18 = line(blanks(6) + std::string(10, '*') + kStars6);
  auto row = [](int ip, std::initializer_list<const char*> v) {
    return line(blanks(5) + i6(ip) + blanks(5) + vals13(v) + " ");
  };
  std::string s;
  s += line("") + line("") + line(blanks(7) + "THE GLOBAL STRUCTURAL COORDINATE SYSTEM") +
       line(blanks(7) + std::string(39, '-')) + line("");
  s += line(blanks(7) + "* PILE TOP DISPLACEMENTS *") + line("") + line(blanks(5) + " PILE GROUP  " + kHeadGD) + under18;
  s += row(1, {"0.5000", "-0.2500", "1.5000", "0.7500", "-0.5000", "0.2500"});
  s += row(2, {"0.5000", "0.2500", "-1.5000", "0.7500", "0.5000", "-0.2500"});
  s += line("") + kExGD;
  s += line("") + line(blanks(7) + "* PILE TOP REACTIONS *") + line("") + line(blanks(5) + " PILE GROUP  " + kHeadGR) + under18;
  s += row(1, {"10.000", "-20.000", "30.000", "400.00", "-500.00", "600.00"});
  s += row(2, {"15.000", "-25.000", "30.000", "-400.00", "500.00", "600.00"});
  s += line("") + kExGR;
  s += line("") + line("") + line(blanks(7) + "THE PILE COORDINATE SYSTEM (LOCAL AXES)") +
       line(blanks(7) + std::string(39, '-')) + line("");
  s += line(blanks(7) + "* PILE TOP DISPLACEMENTS *") + line("") + line(blanks(5) + " PILE GROUP  " + kHeadLD) + under18;
  s += row(1, {"1.0000", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000"});
  s += row(2, {"6.0000", "5.0000", "4.0000", "3.0000", "2.0000", "1.0000"});
  s += line("") + kExLD;
  // This heading has one blank fewer after PILE GROUP because kHeadLR starts with two spaces, so
  // the columns still line up.
  s += line("") + line(blanks(7) + "* PILE TOP REACTIONS *") + line("") + line(blanks(5) + " PILE GROUP " + kHeadLR) + under18;
  s += row(1, {"100.00", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000"});
  s += row(2, {"200.00", "-2.0000", "-3.0000", "-4.0000", "-5.0000", "-6.0000"});
  s += line("") + kExLR;
  // The stress: one value per pile and its own extremes.
  s += line("") + line(blanks(5) + " PILE GROUP " + "  " + "STRESS,KIP/IN**2") +
       line(blanks(6) + std::string(10, '*') + "  " + std::string(16, '*'));
  // The stress rows come from the seventh greac value of each pile, 1000 and 2000.
  s += row(1, {"1000.0"}) + row(2, {"2000.0"}) + line("");
  s += line(blanks(5) + "  MINIMUM  " + pad("1000.0", 13) + " ") + line(blanks(5) + "  Pile N. " + blanks(4) + i6(1) + blanks(7)) +
       line(blanks(5) + "  MAXIMUM  " + pad("2000.0", 13) + " ") + line(blanks(5) + "  Pile N. " + blanks(4) + i6(2) + blanks(7));
  // The three trailing blanks are part of the printed title and must match exactly.
  s += line("") + line(blanks(7) + "* EFFECTS FOR LATERALLY LOADED PILE *   ");
  auto crow = [](int ip, const char* a, const char* c) {
    return line(" " + pad(std::to_string(ip), 8) + " " + pad(a, 12) + pad(c, 12) + " ");
  };
  auto drow = [](const char* a, const char* c) { return line(blanks(5) + "x(FT)" + pad(a, 12) + pad(c, 12) + " "); };
  s += line("") + line(blanks(7) + "* MINIMUM VALUES AND LOCATIONS *") + summary_heading(true);
  // Row of pile 1: minima -9 and -12, then their depths 4.5 and 6.0 under an x(FT) lead.
  s += crow(1, "-9.0000", "-12.000") + drow("4.5000", "6.0000");
  s += crow(2, "-9.0000", "-24.000") + drow("2.2500", "3.0000");
  s += line("") + col_extremes("Min.", "-9.0000", "-24.000", 1, 2);
  s += line("") + line(blanks(7) + "* MAXIMUM VALUES AND LOCATIONS *") + summary_heading(true);
  s += crow(1, "9.0000", "12.000") + drow("1.0000", "1.0000");
  s += crow(2, "10.000", "12.000") + drow("2.0000", "2.0000");
  // Column 9's maximum of 10 belongs to pile 2, and column 12's tie at 12 stays with pile 1.
  s += line("") + col_extremes("Max.", "10.000", "12.000", 2, 1);
  EXPECT_EQ(cap.text(kUnitSummary), s);

  // The scratch summary: titles, headings and extremes only, one column
  // heading for both effects tables, nothing of the stress table.
  const std::string under30 = line(blanks(16) + kStars6);
  std::string t;
  t += line("") + line(blanks(7) + "* PILE TOP DISPLACEMENTS, GLOBAL *") + line(blanks(18) + kHeadGD) + under30 + kExGD;
  t += line("") + line(blanks(7) + "* PILE TOP REACTIONS, GLOBAL *") + line(blanks(18) + kHeadGR) + under30 + kExGR;
  t += line("") + line(blanks(7) + "* PILE TOP DISPLACEMENTS, LOCAL *") + line(blanks(18) + kHeadLD) + under30 + kExLD;
  // One blank fewer here for the same reason: kHeadLR already starts with two spaces.
  t += line("") + line(blanks(7) + "* PILE TOP REACTIONS, LOCAL *") + line(blanks(17) + kHeadLR) + under30 + kExLR;
  t += line("") + line(blanks(7) + "* EFFECTS FOR LATERALLY LOADED PILE *   ") + summary_heading(true);
  t += col_extremes("Min.", "-9.0000", "-24.000", 1, 2) + col_extremes("Max.", "10.000", "12.000", 2, 1);
  EXPECT_EQ(cap.text(kUnitSummaryScratch), t);
}

// One pile: every extreme is that pile's value and names pile 1; with no
// active column the effects rows hold only the pile number or depth label.
TEST_F(Summary, OnePileNoColumns) {
  // Pile 2's data written alone, so the file numbers it pile 1.
  write_scratch(SCRNAM, {two_piles()[1]}, -1);
  // With no active columns, the effects output keeps only its pile and depth lead fields.
  kcolf_.fill(0);
  ReportCapture cap({kUnitSummary, kUnitSummaryScratch});
  int32_t st = 0;
  // The expected scratch text below shows the global reactions, then a Max. line and a Pile N.
  // line with no values, since no column is active.
  EXPECT_TRUE(PTOPT(1, 2, 1, kcolf_, st));
  EXPECT_TRUE(PTOPT(3, 2, 1, kcolf_, st));
  EXPECT_EQ(st, 0);
  // With one pile, every minimum and maximum is that pile's value and names pile 1.
  const std::string ex = extremes({"15.000", "-25.000", "30.000", "-400.00", "500.00", "600.00"},
                                  {1, 1, 1, 1, 1, 1},
                                  {"15.000", "-25.000", "30.000", "-400.00", "500.00", "600.00"},
                                  {1, 1, 1, 1, 1, 1});
  EXPECT_EQ(cap.text(kUnitSummaryScratch),
            line("") + line(blanks(7) + "* PILE TOP REACTIONS, GLOBAL *") + line(blanks(18) + kHeadGR) +
                line(blanks(16) + kStars6) + ex + line(blanks(6) + "Max. ") + line(blanks(3) + "Pile N.   "));
  const auto l18 = cap.lines(kUnitSummary);
  ASSERT_GE(l18.size(), 6u);
  // Near the end of the summary, the effects rows hold just the pile number and the depth label.
  EXPECT_EQ(l18[l18.size() - 5], "        1  ");
  EXPECT_EQ(l18[l18.size() - 4], blanks(5) + "x(FT) ");
}

// A scratch file that ends inside pile 2 (a full disk, say): status 38
// naming the first missing record; the first table keeps its heading and
// pile 1's row but gets no extremes, and no other table is begun. A status
// word already holding a warning is not overwritten, but the tables stop all
// the same.
TEST_F(Summary, ShortFileEndsTheRun) {
  // Run once with a clean status and once with status 22 already set.
  for (const int32_t st0 : {0, 22}) {
    // Eleven records keep pile 1 whole and three records of pile 2, so reading fails at record 12.
    write_scratch(SCRNAM, two_piles(), 11);
    ReportCapture cap({kUnitSummary, kUnitSummaryScratch});
    int32_t st = st0;
    FILERR.clear();
    AXHDR(2, kcolf_, st);
    // Status 38 is set only when st held 0; a status of 22 is kept as it was.
    EXPECT_EQ(st, st0 == 0 ? status::kRunFileError : st0);
    EXPECT_NE(FILERR.find("RECORD 12"), std::string::npos) << FILERR;
    const auto l18 = cap.lines(kUnitSummary);
    // Ten lines: two blanks, the title, its dashes, a blank, the table title, a blank, the
    // heading, the underline, and pile 1's row; no extremes follow it.
    ASSERT_EQ(l18.size(), 10u);
    EXPECT_EQ(l18[9], blanks(5) + i6(1) + blanks(5) + vals13({"0.5000", "-0.2500", "1.5000", "0.7500", "-0.5000", "0.2500"}) + " ");
    // A blank line, the title, the heading and its underline; the extremes of the first table are
    // never written.
    EXPECT_EQ(cap.lines(kUnitSummaryScratch).size(), 4u);  // title and heading only
  }
}

}  // namespace
}  // namespace torva
