// List-directed reader: one table of records read item by item, checked for
// the values stored, the values left alone, the fault met and the line the
// next read starts on; then the stop-request poll, fixed-form text and
// inputs that must neither crash nor hang.
#include "fio/listread.h"

#include <gtest/gtest.h>

#include "temp_path.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fio/units.h"

namespace torva::fio {
namespace {

using Kind = ReadFault::Kind;

// Values every item holds before its read, so that "kept" is visible.
constexpr int32_t kIntBefore = -99;
constexpr double kRealBefore = -9.25;
constexpr char kTextBefore = '#';

struct Item {
  char type;         // 'I' integer, 'R' real, 'T' text
  bool kept;         // the read must leave the value as it was
  double real = 0;   // expected integer or real
  std::string text;  // expected text (its size is the width)
};
Item I(int32_t v) { return {'I', false, static_cast<double>(v), {}}; }
Item R(double v) { return {'R', false, v, {}}; }
Item T(std::string v) { return {'T', false, 0, std::move(v)}; }
const Item kI{'I', true, 0, {}};
const Item kR{'R', true, 0, {}};
Item kT(size_t width) { return {'T', true, 0, std::string(width, kTextBefore)}; }

struct Read {
  std::vector<Item> items;
  Kind fault = Kind::kNone;
  int64_t line = 0;
  int32_t item = 0;
  std::string text = {};
};

struct ListCase {
  const char* name;
  std::string file;
  std::vector<Read> reads;
  const char* next;  // first 8 characters of the line the next read starts on; nullptr: end of file
};

std::string write_file(const std::string& name, const std::string& body) {
  const std::string path = torva::test::temp_path("listread_" + name + ".dat");
  std::ofstream(path, std::ios::binary) << body;
  return path;
}

const std::vector<ListCase>& cases() {
  static const std::vector<ListCase> table = {
      {"commas_blanks_tabs", "1,2 3 , 4\t5  ,6\nNEXT\n", {{{I(1), I(2), I(3), I(4), I(5), I(6)}}}, "NEXT"},
      {"continuation_over_lines", "1,\n\n  2\n3 4 99\nNEXT\n", {{{I(1), I(2), I(3), I(4)}}}, "NEXT"},
      {"blank_lines_before_record", "\n  \n\t\n7\nNEXT\n", {{{I(7)}}}, "NEXT"},
      {"more_items_than_asked", "1 2 3\nNEXT\n", {{{I(1), I(2)}}}, "NEXT"},
      {"one_read_per_line", "1 2 3\n4 5\n6\n", {{{I(1), I(2)}}, {{I(4)}}, {{I(6)}}}, nullptr},
      {"slash_after_first_item", "7/ 8 9\nNEXT\n", {{{I(7), kI, kR, kT(2)}}}, "NEXT"},
      {"slash_after_comma", "7, / 8\n9\n", {{{I(7), kI}}, {{I(9)}}}, nullptr},
      {"slash_on_continuation_line", "1\n2 /\n3\n", {{{I(1), I(2), kI}}, {{I(3)}}}, nullptr},
      {"slash_first", "/ 5\n6\n", {{{kI, kR}}, {{I(6)}}}, nullptr},
      {"empty_item_between_commas", "1,,3, ,5\n", {{{I(1), kI, I(3), kI, I(5)}}}, nullptr},
      {"leading_comma", "  ,2,3\n", {{{kI, I(2), I(3)}}}, nullptr},
      {"comma_at_line_end_is_no_empty_item", "1,\n,3\n", {{{I(1), kI, I(3)}}}, nullptr},
      {"repeat_value", "3*2.5 1\n", {{{R(2.5), R(2.5), R(2.5), I(1)}}}, nullptr},
      {"repeat_null", "2* 5,2*,6\n", {{{kI, kI, I(5), kR, kR, R(6)}}}, nullptr},
      {"repeat_then_slash", "2*4/ 9\n", {{{I(4), I(4), kI}}}, nullptr},
      {"repeat_beyond_request", "4*1 9\nNEXT\n", {{{I(1), I(1)}}}, "NEXT"},
      {"repeat_of_text", "2*'A B' C\n", {{{T("A B "), T("A B "), T("C ")}}}, nullptr},
      {"quoted_text",
       "'A B, C/D' \"it\"\"s\",'don''t'  ''\n",
       {{{T("A B, C/D  "), T("it\"s"), T("don't"), T("   ")}}},
       nullptr},
      {"unquoted_text_ends_at_comma_slash", "ABC,DEF/GHI\nNEXT\n", {{{T("ABC"), T("DEF"), kT(3)}}}, "NEXT"},
      {"text_padded_and_cut", "LONGNAME AB 'QUOTED LONG'\n", {{{T("LONG"), T("AB  "), T("QUOT")}}}, nullptr},
      {"apostrophe_inside_unquoted_text", "PILE'S 2\n", {{{T("PILE'S"), I(2)}}}, nullptr},
      {"unclosed_quote_ends_at_line_end", "'OPEN TEXT\n5\n", {{{T("OPEN TEXT "), I(5)}}}, nullptr},
      {"real_forms",
       "1 .5 5. -1.5E2 2.5d-1 1.5+3 3Q1 +4e0 7.5-1 0.1\n",
       {{{R(1), R(0.5), R(5), R(-150), R(0.25), R(1500), R(30), R(4), R(0.75), R(0.1)}}},
       nullptr},
      {"integer_limits", "+12 -2147483648 2147483647\n", {{{I(12), I(-2147483648), I(2147483647)}}}, nullptr},
      {"bad_integer_letters", "1\n2 x1 3\nNEXT\n",
       {{{I(1), I(2), kI, kI}, Kind::kBadInteger, 2, 3, "x1"}}, "NEXT"},
      {"bad_integer_real_text", "1.5\n", {{{kI, kR}, Kind::kBadInteger, 1, 1, "1.5"}}, nullptr},
      {"bad_integer_exponent", "1e3\n", {{{kI}, Kind::kBadInteger, 1, 1, "1e3"}}, nullptr},
      {"bad_integer_overflow", "5 2147483648\n", {{{I(5), kI}, Kind::kBadInteger, 1, 2, "2147483648"}}, nullptr},
      {"bad_integer_quoted", "'5'\n", {{{kI}, Kind::kBadInteger, 1, 1, "5"}}, nullptr},
      {"bad_integer_sign_only", "-\n", {{{kI}, Kind::kBadInteger, 1, 1, "-"}}, nullptr},
      {"bad_integer_in_repeat", "2*x\n", {{{kI, kI}, Kind::kBadInteger, 1, 1, "x"}}, nullptr},
      {"bad_real_two_points", "1 1.2.3 4\n", {{{R(1), kR, kR}, Kind::kBadReal, 1, 2, "1.2.3"}}, nullptr},
      {"bad_real_exponent_without_digits", "1.5E\n", {{{kR}, Kind::kBadReal, 1, 1, "1.5E"}}, nullptr},
      {"bad_real_point_only", ".\n", {{{kR}, Kind::kBadReal, 1, 1, "."}}, nullptr},
      {"bad_real_hex", "0x10\n", {{{kR}, Kind::kBadReal, 1, 1, "0x10"}}, nullptr},
      {"bad_real_zero_repeat", "0*5\n", {{{kR}, Kind::kBadReal, 1, 1, "0*5"}}, nullptr},
      {"nan", "NaN\n", {{{kR}, Kind::kNotFinite, 1, 1, "NaN"}}, nullptr},
      {"infinity", "1\n-Infinity\n", {{{R(1), kR}, Kind::kNotFinite, 2, 2, "-Infinity"}}, nullptr},
      {"overflow", "1.8e308\n", {{{kR}, Kind::kNotFinite, 1, 1, "1.8e308"}}, nullptr},
      {"underflow_to_zero", "1e-999 -0.001D-99999\n", {{{R(0.0), R(-0.0)}}}, nullptr},
      {"end_of_file_mid_record", "1 2\n", {{{I(1), I(2), kI, kR}, Kind::kEndOfFile, 2, 3}}, nullptr},
      {"end_of_file_after_blank_lines", "1\n\n\n", {{{I(1)}}, {{kI}, Kind::kEndOfFile, 4, 1}}, nullptr},
      {"empty_file", "", {{{kI}, Kind::kEndOfFile, 1, 1}}, nullptr},
      {"crlf_line_ends", "1,2\r\n3\r\nNEXT\r\n", {{{I(1), I(2), I(3)}}}, "NEXT"},
      {"crlf_unquoted_text", "AB\r\n", {{{T("AB  ")}}}, nullptr},
      {"no_final_newline", "1 2", {{{I(1), I(2)}}}, nullptr},
      {"read_of_no_items_skips_a_line", "SKIP\n5\n", {{{}}, {{I(5)}}}, nullptr},
  };
  return table;
}

TEST(ListRead, RecordTable) {
  constexpr int32_t kUnit = 70;
  for (const ListCase& c : cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open_unit(kUnit, write_file(c.name, c.file), Mode::kRead));
    for (size_t r = 0; r < c.reads.size(); ++r) {
      SCOPED_TRACE("read " + std::to_string(r + 1));
      const Read& want = c.reads[r];
      std::vector<int32_t> ints(want.items.size(), kIntBefore);
      std::vector<double> reals(want.items.size(), kRealBefore);
      std::vector<std::string> texts(want.items.size());
      {
        ListRead in(kUnit);
        for (size_t k = 0; k < want.items.size(); ++k) {
          const Item& it = want.items[k];
          if (it.type == 'I') in(ints[k]);
          if (it.type == 'R') in(reals[k]);
          if (it.type == 'T') {
            texts[k].assign(it.text.size(), kTextBefore);
            in.text(texts[k], it.text.size());
          }
        }
        EXPECT_EQ(in.items(), static_cast<int32_t>(want.items.size()));
        EXPECT_EQ(in.fault().kind, want.fault);
        if (want.fault != Kind::kNone) {
          EXPECT_EQ(in.fault().line, want.line);
          EXPECT_EQ(in.fault().item, want.item);
          EXPECT_EQ(in.fault().text, want.text);
        }
      }
      for (size_t k = 0; k < want.items.size(); ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1));
        const Item& it = want.items[k];
        if (it.type == 'I') {
          EXPECT_EQ(ints[k], it.kept ? kIntBefore : static_cast<int32_t>(it.real));
        }
        if (it.type == 'R') {
          const double v = it.kept ? kRealBefore : it.real;
          EXPECT_EQ(reals[k], v);
          EXPECT_EQ(std::signbit(reals[k]), std::signbit(v));
        }
        if (it.type == 'T') {
          EXPECT_EQ(texts[k], it.text);
        }
      }
    }
    std::string next = "unread";
    const bool more = read_fixed_text(kUnit, next, 8);
    if (c.next == nullptr) {
      EXPECT_FALSE(more) << "next line: '" << next << "'";
    } else {
      EXPECT_TRUE(more);
      EXPECT_EQ(next, std::string(c.next).append(8 - std::string(c.next).size(), ' '));
    }
    close_unit(kUnit);
  }
}

// What a read leaves on its last line: numbers only (a value typed twice,
// a decimal comma that splits one value into two) are left over; a comment
// holding a word, a slash, or a fault leaves nothing to report.
TEST(ListRead, LeftoverNumbers) {
  struct Left {
    const char* file;
    int32_t items;  // reals requested
    const char* leftover;
  };
  const Left cases[] = {
      {"1.5 2.0\n", 2, ""},
      {"1.5 2.0 2.0\n", 2, "2.0"},
      {"1.5 2,5\n", 2, "5"},
      {"2,5\n", 1, "5"},
      {"1.5 2.0  3 4  \n", 2, "3 4"},
      {"1 2 3*0\n", 2, "3*0"},
      {"1 2 2*\n", 2, "2*"},
      {"1 2, ,7\n", 2, "7"},
      {"1 2 5 / 6\n", 2, "5"},
      {"1\n2 9\n", 2, "9"},
      {"1 2 pile head\n", 2, ""},
      {"1 2 8 threads, static\n", 2, ""},
      {"1 2 , \n", 2, ""},
      {"1 2 / 3\n", 3, ""},
      {"1 / 3\n", 1, ""},
      {"1 2 x 3\n", 3, ""},
      {"SKIP 3\n", 0, ""},
  };
  constexpr int32_t kUnit = 74;
  for (const Left& c : cases) {
    SCOPED_TRACE(std::string("file '") + c.file + "'");
    ASSERT_TRUE(open_unit(kUnit, write_file("leftover", c.file), Mode::kRead));
    {
      ListRead in(kUnit);
      double v = 0.0;
      for (int32_t k = 0; k < c.items; ++k) in(v);
      EXPECT_EQ(in.leftover(), c.leftover);
    }
    close_unit(kUnit);
  }
}

// The stop-request poll: one integer in free form, the value starting at 0.
// Only the caller decides what a fault means (no stop request).
TEST(ListRead, StopRequestPoll) {
  struct Poll {
    const char* file;
    int32_t value;
    Kind fault;
  };
  const Poll polls[] = {
      {"1", 1, Kind::kNone},       {"0\n", 0, Kind::kNone},           {"2\n", 2, Kind::kNone},
      {"-1\n", -1, Kind::kNone},   {" 1 stop\n", 1, Kind::kNone},     {"text\n", 0, Kind::kBadInteger},
      {"", 0, Kind::kEndOfFile},   {"\n\n", 0, Kind::kEndOfFile},     {"1.0\n", 0, Kind::kBadInteger},
  };
  constexpr int32_t kUnit = 71;
  for (const Poll& p : polls) {
    SCOPED_TRACE(std::string("file '") + p.file + "'");
    const std::string path = write_file("stop", p.file);
    ASSERT_TRUE(open_unit(kUnit, path, Mode::kRead));
    int32_t kstop = 0;
    {
      ListRead in(kUnit);
      in(kstop);
      EXPECT_EQ(in.fault().kind, p.fault);
    }
    EXPECT_EQ(kstop, p.value);
    close_unit(kUnit);
    // The poll of a pass's threads reads the file's head through no unit:
    // the same value, the same fault.
    char head[64];
    const size_t n = read_head(path, head, sizeof head);
    EXPECT_EQ(n, std::string(p.file).size());
    int32_t seen = 0;
    {
      ListRead in(std::string_view(head, n));
      in(seen);
      EXPECT_EQ(in.fault().kind, p.fault);
    }
    EXPECT_EQ(seen, p.value);
    std::remove(path.c_str());
  }
  // An absent file is the caller's business: the unit does not open, and a
  // read from a closed unit meets the end of the file without harm.
  const std::string absent = ::testing::TempDir() + "listread_no_such_dir/stop.dat";
  char head[8];
  EXPECT_EQ(read_head(absent, head, sizeof head), 0u);
  EXPECT_FALSE(open_unit(kUnit, absent, Mode::kRead));
  int32_t kstop = 0;
  ListRead in(kUnit);
  in(kstop);
  EXPECT_EQ(in.fault().kind, Kind::kEndOfFile);
  EXPECT_EQ(kstop, 0);
}

TEST(ListRead, FixedTextBetweenListReads) {
  constexpr int32_t kUnit = 72;
  const std::string long_line(100, 'L');
  ASSERT_TRUE(open_unit(kUnit, write_file("fixed", "TITLE, WITH / SLASH\r\n1 2 3\n\n" + long_line + "\n"),
                        Mode::kRead));
  std::string title;
  ASSERT_TRUE(read_fixed_text(kUnit, title, 80));
  EXPECT_EQ(title, "TITLE, WITH / SLASH" + std::string(61, ' '));
  int32_t a = 0;
  ListRead{kUnit}(a);
  EXPECT_EQ(a, 1);
  std::string blank = "x";
  ASSERT_TRUE(read_fixed_text(kUnit, blank, 4));
  EXPECT_EQ(blank, "    ");
  ASSERT_TRUE(read_fixed_text(kUnit, title, 80));
  EXPECT_EQ(title, long_line.substr(0, 80));
  EXPECT_FALSE(read_fixed_text(kUnit, title, 80));
  EXPECT_EQ(title, long_line.substr(0, 80));
  close_unit(kUnit);
}

TEST(ListRead, FaultMessages) {
  EXPECT_EQ((ReadFault{Kind::kBadInteger, 12, 3, "X1"}).describe(), "LINE 12, ITEM 3: 'X1' IS NOT AN INTEGER");
  EXPECT_EQ((ReadFault{Kind::kBadReal, 4, 1, "1.2.3"}).describe(), "LINE 4, ITEM 1: '1.2.3' IS NOT A REAL NUMBER");
  EXPECT_EQ((ReadFault{Kind::kNotFinite, 9, 2, "NaN"}).describe(), "LINE 9, ITEM 2: 'NaN' IS NOT A FINITE NUMBER");
  EXPECT_EQ((ReadFault{Kind::kEndOfFile, 41, 2, ""}).describe(), "LINE 41: END OF FILE BEFORE ITEM 2");
  EXPECT_EQ((ReadFault{Kind::kBadReal, 1, 1, std::string("a\0\x7f\xff", 4)}).describe(),
            "LINE 1, ITEM 1: 'a\?\?\?' IS NOT A REAL NUMBER");
  EXPECT_EQ(ReadFault{}.describe(), "");
}

// Inputs that an engineer's file never holds but a damaged one may: the
// reader must stay within its buffers, finish promptly and report a fault.
TEST(ListRead, DamagedInput) {
  constexpr int32_t kUnit = 73;
  std::string junk;
  for (int b = 0; b < 256; ++b) {
    if (b != '\n') junk.push_back(static_cast<char>(b));
  }
  const std::string digits(300000, '9');
  const std::string body = std::string(200000, ' ') + "5\n" +  // long blank run, then a value
                           digits + "\n" +                     // huge integer
                           "1." + digits + "\n" +              // long real: still exact enough
                           "9999999999999999999999*3\n" +      // enormous repeat count
                           junk + "\n" + junk + "\n" + "'" + digits;  // unclosed quote at end of file
  ASSERT_TRUE(open_unit(kUnit, write_file("damaged", body), Mode::kRead));
  int32_t i = 0;
  double x = 0;
  std::string s;
  {
    ListRead in(kUnit);
    in(i);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(i, 5);
  }
  {
    ListRead in(kUnit);
    in(i);
    EXPECT_EQ(in.fault().kind, Kind::kBadInteger);
    EXPECT_EQ(in.fault().line, 2);
    EXPECT_EQ(in.fault().text.size(), 80u);
    EXPECT_EQ(i, 5);
  }
  {
    ListRead in(kUnit);
    in(x);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(x, 2.0);  // 1.999... with 300000 nines rounds to 2
  }
  {
    ListRead in(kUnit);
    int32_t r[3] = {0, 0, 0};
    in(r[0])(r[1])(r[2]);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(r[2], 3);
  }
  {
    ListRead in(kUnit);
    in(x);
    EXPECT_EQ(in.fault().kind, Kind::kBadReal);
    EXPECT_EQ(in.fault().line, 5);
    EXPECT_EQ(in.fault().text, junk.substr(0, 9));  // up to the tab
  }
  {
    // Control bytes, tab and CR separate; the slash (byte 47) ends the record.
    ListRead in(kUnit);
    std::string t[6];
    for (std::string& v : t) in.text(v, 3);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(t[0], junk.substr(0, 3));
    EXPECT_EQ(t[3], "!\"#");  // a quote inside unquoted text is a character
    EXPECT_EQ(t[4], "-. ");
    EXPECT_EQ(t[5], "");  // after the slash: kept
  }
  {
    ListRead in(kUnit);
    in.text(s, 4);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(s, "9999");
    in(i);
    EXPECT_EQ(in.fault().kind, Kind::kEndOfFile);
    EXPECT_EQ(in.fault().line, 8);
    EXPECT_EQ(in.fault().item, 2);
  }
  close_unit(kUnit);
}

}  // namespace
}  // namespace torva::fio
