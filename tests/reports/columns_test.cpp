// Result-column selection, headings and the two per-pile effects tables,
// against flags and lines written out by hand from the report layouts.
#include "reports/columns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "report_capture.h"
#include "run/run.h"
#include "run/tables_loads.h"
#include "state/current_case.h"

namespace torva {
namespace {

using test::ReportCapture;

// "0101..." (blanks ignored) as 29 flags.
std::string flags_text(const ColumnFlags& f) {
  std::string s;
  for (int32_t c = 1; c <= kResultColumns; ++c) s += f(c) > 0 ? '1' : '0';
  return s;
}
std::string squeeze(std::string s) {
  std::erase(s, ' ');
  return s;
}

// Each flag source differs from the others in one column, so that the row
// shows which source was taken: the case's flags are all on, the
// combination's drop 12, the case envelope's 15, the combination envelope's
// 19. Load case 1 and combination 1 are all off: the current one is 2.
void set_sources() {
  for (int32_t c = 1; c <= kColumnFlags; ++c) {
    KCOLLC(1, c) = 0;
    CBCOLF(1, c) = 0;
    KCOLLC(2, c) = 1;
    CBCOLF(2, c) = c == 12 ? 0 : 2;  // any positive flag is on
    LCCOLF(c) = c == 15 ? 0 : 1;
    CBCOLF2(c) = c == 19 ? 0 : 1;
  }
  ILCASE = 2;
}

TEST(Colsel, SourcesAndMasks) {
  set_sources();
  struct Case {
    int32_t env, icomb, ndim, kaxtst, kaxvar;
    const char* want;  // columns 1..29
  };
  const Case cases[] = {
      // The case's own flags; no demand/capacity ratios for a load case.
      {0, 0, 3, 0, 1, "11111111 111111111 111111 00 0000"},
      {0, 2, 3, 0, 1, "11111111 111011111 111111 11 0000"},  // combination: 12 off
      {1, 0, 3, 0, 1, "11111111 111111011 111111 00 0000"},  // case envelope: 15 off
      {1, 2, 3, 0, 1, "11111111 111111111 101111 11 0000"},  // combination envelope: 19 off
      // Plane analysis: out-of-plane components and resultants off.
      {0, 0, 2, 0, 1, "11001100 100100100 111010 00 0000"},
      // Axial columns 1, 5-8, 18: off with a user axial curve or no variation.
      {0, 0, 3, 1, 1, "01110000 111111111 011111 00 0000"},
      {0, 0, 3, 0, 0, "01110000 111111111 011111 00 0000"},
      {0, 0, 3, -1, 1, "11111111 111111111 111111 00 0000"},
      {1, 2, 2, 1, 1, "01000000 100100100 001010 11 0000"},
  };
  for (const Case& k : cases) {
    ICOMB = k.icomb;
    ColumnFlags f;
    f.fill(7);  // every flag is set afresh, 26-29 included
    COLSEL(k.env, k.kaxtst, k.kaxvar, k.ndim, f);
    EXPECT_EQ(flags_text(f), squeeze(k.want))
        << "env " << k.env << " icomb " << k.icomb << " ndim " << k.ndim << " ax " << k.kaxtst
        << " kaxvar " << k.kaxvar;
  }
  ICOMB = 0;
  ILCASE = 0;
}

ColumnFlags flags_of(const std::string& s) {
  ColumnFlags f;
  f.fill(0);
  const std::string t = squeeze(s);
  for (int32_t c = 1; c <= kResultColumns; ++c) f(c) = t[static_cast<size_t>(c - 1)] == '1';
  return f;
}

// SI, three dimensions: moment (9) and shear (12) columns.
TEST(Colhdr, SummaryModesAndUnderline) {
  test::set_units(2, 0, 3);
  const ColumnFlags f = flags_of("00000000 100100000 000000 00 0000");
  ReportCapture cap({kUnitResults, kUnitSummary, kUnitSummaryScratch});
  COLHDR(3, 1, f);
  COLHDR(3, 2, f);
  COLHDR(3, 4, f);
  // Cells as the layout writes them: WRA10 is a blank, ten characters and a
  // blank; WRA6 the same around six; every line closes with one blank.
  auto c10 = [](const std::string& t) { return " " + t + " "; };
  auto c6 = [](const std::string& t) { return " " + t + " "; };
  const std::string b3(3, ' '), b7(7, ' ');
  auto heading = [&](const std::string& lead, bool underline) {
    std::string h = " \n";
    h += lead + c6(" PILE ") + c10("  MOMENT  ") + c10("   SHEAR  ") + " \n";
    h += lead + c6("      ") + c10("   z-DIR  ") + c10("   y-DIR  ") + " \n";
    h += lead + c6("      ") + c10("   KN- M  ") + c10("     KN   ") + " \n";
    if (underline) h += lead + c6("******") + c10("**********") + c10("**********") + " \n";
    return h;
  };
  EXPECT_EQ(cap.text(kUnitSummaryScratch), heading(b3, true));
  // Mode 4 (pushover, summary file): 7 blanks of lead, no underline row.
  EXPECT_EQ(cap.text(kUnitSummary), heading(b3, true) + heading(b7, false));
  EXPECT_EQ(cap.text(kUnitResults), "");
}

// Mode 0: the depth column leads; every line is 15 + 12 n long with its
// closing blank, whatever n; mode 3 goes to the results file without underline.
TEST(Colhdr, NodeTableLineLengths) {
  test::set_units(1, 1, 3);
  for (const char* s : {"00000000 000000000 000000 00 0000", "10000000 000000000 000000 00 0000",
                        "11111111 111111111 111111 11 1111"}) {
    const ColumnFlags f = flags_of(s);
    int32_t n = 0;
    for (int32_t c = 1; c <= kResultColumns; ++c) n += f(c) > 0;
    ReportCapture cap({kUnitResults});
    COLHDR(3, 0, f);
    const auto lines = cap.lines(kUnitResults);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " ");
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(lines[i].size(), 15u + 12u * static_cast<size_t>(n)) << s;
    // Lead: 2 blanks and a ten-character cell between blanks.
    EXPECT_EQ(lines[1].substr(0, 14), "   " "     x    " " ");
    EXPECT_EQ(lines[2].substr(0, 14), std::string(14, ' '));
    EXPECT_EQ(lines[3].substr(0, 14), "   " "    FT    " " ");
    EXPECT_EQ(lines[4].substr(0, 14), "   " "**********" " ");
  }
  ReportCapture cap({kUnitResults});
  COLHDR(3, 3, flags_of("01000000 000000000 000000 00 0000"));
  EXPECT_EQ(cap.text(kUnitResults),
            " \n"
            "       " " " " PILE " " " " " "  DISPL.  " " " " \n"
            "       " " " "      " " " " " "   y-DIR  " " " " \n"
            "       " " " "      " " " " " "    IN    " " " " \n");
}

// EFFTAB's own flags: every column but those the dimension, the axial
// options and a load case rule out; rotations 26 and hinges 28 always.
TEST(Efftab, OwnFlags) {
  struct Case {
    int32_t kaxtst, kaxvar, icomb, ndim;
    const char* want;
  };
  const Case cases[] = {
      {0, 1, 0, 3, "11111111 111111111 111111 00 1111"},
      {0, 1, 3, 3, "11111111 111111111 111111 11 1111"},
      {0, 1, 3, 2, "11001100 100100100 111010 11 1010"},
      {2, 1, 0, 3, "01110000 111111111 011111 00 1111"},
      {0, 0, 0, 2, "01000000 100100100 011010 00 1010"},
  };
  PileColumns* w = new PileColumns;
  for (const Case& k : cases) {
    ReportCapture cap({kUnitResults2});
    EFFTAB(4, k.kaxtst, k.kaxvar, k.icomb, k.ndim, 1.0, *w);
    const auto lines = cap.lines(kUnitResults2);
    ASSERT_EQ(lines.size(), 2u);  // flag line and the head node
    std::string want = "        29";
    for (char ch : squeeze(k.want)) want += std::string("    ") + ch;
    EXPECT_EQ(lines[0], want);
    int32_t n = 0;
    for (char ch : squeeze(k.want)) n += ch == '1';
    EXPECT_EQ(lines[1].size(), 6u + 16u * static_cast<size_t>(n + 1));
  }
  delete w;
}

// One pile of one increment, plane, user axial curve, load case: columns 2,
// 9, 12, 15, 19, 20, 22, 26 and 28 in 1PG16.8 (F form, 8 significant digits,
// four trailing blanks, for 0.1 <= |x| < 1e8; zero as F12.7). Internal units
// even in kips; a value below 1e-50 in magnitude prints as 0.
TEST(Efftab, NodeLinesInternalUnits) {
  test::set_units(1, 1, 2);
  PileColumns* w = new PileColumns;
  for (int32_t c = 1; c <= kResultColumns; ++c) {
    (*w)(4, c) = c;
    (*w)(5, c) = -c;
  }
  (*w)(5, 9) = 1.0e-60;
  ReportCapture cap({kUnitResults2});
  EFFTAB(5, 1, 1, 0, 2, 12.0, *w);
  const auto lines = cap.lines(kUnitResults2);
  ASSERT_EQ(lines.size(), 3u);
  const std::string b4(4, ' ');
  EXPECT_EQ(lines[1], "      "
                      "   0.0000000" + b4 + "   2.0000000" + b4 + "   9.0000000" + b4 +
                      "   12.000000" + b4 + "   15.000000" + b4 + "   19.000000" + b4 +
                      "   20.000000" + b4 + "   22.000000" + b4 + "   26.000000" + b4 +
                      "   28.000000" + b4);
  EXPECT_EQ(lines[2], "      "
                      "   12.000000" + b4 + "  -2.0000000" + b4 + "   0.0000000" + b4 +
                      "  -12.000000" + b4 + "  -15.000000" + b4 + "  -19.000000" + b4 +
                      "  -20.000000" + b4 + "  -22.000000" + b4 + "  -26.000000" + b4 +
                      "  -28.000000" + b4);
  delete w;
}

// Node stride over a pile of 10 increments (slots 4..14): the head, then
// every k-th slot; k beyond the increments is cut to them; k <= 0 the head.
// Column 2 holds the slot number so that each line names its slot; SI, so
// depth (slot - 4) * 0.5 m prints as held.
TEST(Effprt, Strides) {
  test::set_units(2, 0, 3);
  PileColumns* w = new PileColumns;
  for (int32_t i = 1; i <= kMaxNodes; ++i) (*w)(i, 2) = i;
  const ColumnFlags f = flags_of("01000000 000000000 000000 00 0000");
  struct Case {
    int32_t stride;
    std::vector<int32_t> slots;
  };
  const Case cases[] = {{3, {4, 7, 10, 13}}, {20, {4, 14}}, {0, {4}}, {-2, {4}}, {10, {4, 14}},
                        {1, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}};
  for (const Case& k : cases) {
    ReportCapture cap({kUnitResults});
    EFFPRT(f, 14, k.stride, 3, 0.5, *w);
    const auto lines = cap.lines(kUnitResults);
    ASSERT_EQ(lines.size(), k.slots.size()) << "stride " << k.stride;
    for (size_t j = 0; j < lines.size(); ++j) {
      // BFREAL 12/4: five significant digits in fixed form (0 as 0.0000).
      char want[64];
      const int32_t s = k.slots[j];
      std::snprintf(want, sizeof want, s < 10 ? " %12.4f%12.4f" : " %12.4f%12.3f", (s - 4) * 0.5,
                    double(s));
      EXPECT_EQ(lines[j], want) << "stride " << k.stride;
    }
  }
  delete w;
}

// Line length 13 + 12 n; in kips only columns 9-23 are divided by 1000, the
// depth is in feet, and 1e-60 prints as 0.
TEST(Effprt, LengthsAndConversions) {
  test::set_units(1, 1, 3);
  PileColumns* w = new PileColumns;
  for (int32_t c = 1; c <= kResultColumns; ++c) (*w)(5, c) = 2500.0;
  (*w)(5, 1) = 1.0e-60;
  for (const char* s : {"00000000 000000000 000000 00 0000", "10000001 100000000 000001 10 0000",
                        "11111111 111111111 111111 11 1111"}) {
    const ColumnFlags f = flags_of(s);
    size_t n = 0;
    for (int32_t c = 1; c <= kResultColumns; ++c) n += f(c) > 0;
    ReportCapture cap({kUnitResults});
    EFFPRT(f, 5, 1, 3, 24.0, *w);
    const auto lines = cap.lines(kUnitResults);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 13u + 12u * n) << s;
    EXPECT_EQ(lines[1].size(), 13u + 12u * n) << s;
  }
  // Columns 1 (1e-60), 8 (a displacement), 9 and 23 (kips), 24 (a ratio);
  // depth 24 in = 2 ft.
  ReportCapture cap({kUnitResults});
  EFFPRT(flags_of("10000001 100000000 000001 10 0000"), 5, 1, 3, 24.0, *w);
  const auto lines = cap.lines(kUnitResults);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], " " "      2.0000" "      0.0000" "      2500.0" "      2.5000"
                      "      2.5000" "      2500.0");
  delete w;
}

}  // namespace
}  // namespace torva
