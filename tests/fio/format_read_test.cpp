// Formatted input: records read back by item lists, from text and from a
// unit; every failure leaves the targets untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "fio/format.h"
#include "fio/units.h"
#include "temp_path.h"

namespace torva::fio {
namespace {

using Value = std::variant<int32_t, double, std::string>;

// Targets of the kinds of `want`, filled with sentinels a read never gives.
struct Slots {
  std::vector<Value> v;
  std::vector<Target> targets;
  explicit Slots(const std::vector<Value>& kinds) : v(kinds) {
    for (Value& x : v) {
      if (std::holds_alternative<int32_t>(x)) x = int32_t{-999};
      else if (std::holds_alternative<double>(x)) x = -999.0;
      else x = std::string("untouched");
    }
    for (Value& x : v) {
      if (auto* i = std::get_if<int32_t>(&x)) targets.emplace_back(i);
      else if (auto* r = std::get_if<double>(&x)) targets.emplace_back(r);
      else targets.emplace_back(&std::get<std::string>(x));
    }
  }
};

TEST(FormatRead, FieldsAndLayouts) {
  struct Case { const char* fmt; const char* text; std::vector<Value> want; };
  const Case cases[] = {
      {"(I5,1X,2E13.5)", "   12" " " "  1.23450E+01" " -2.50000E-03", {12, 12.345, -0.0025}},
      {"(I4)", "  -7", {-7}},
      {"(I5)", "     ", {0}},                                     // blank field is zero
      {"(I6)", " 1 2 3", {123}},                                  // blanks inside ignored
      {"(F6.2)", "  1234", {12.34}},                              // no point: d implied decimals
      {"(F6.2)", " 1.5  ", {1.5}},                                // a point overrides d
      {"(E12.4)", "  1.2345E+03", {1234.5}},
      {"(E12.5)", " 1.00000-100", {1.0e-100}},                    // three-digit exponent, no E
      {"(E10.3)", "  1.5D+02 ", {150.0}},
      {"(E8.1)", " 2.5e-1 ", {0.25}},
      {"(1P,F10.2)", "       1.5", {0.15}},                       // 1P divides a field without exponent
      {"(1PE10.2)", "  1.50E+02", {150.0}},                       // ... and leaves one with it alone
      {"(G12.5)", "  12.345    ", {12.345}},
      {"(G12.5)", " -1.2345E-05", {-1.2345e-05}},
      {"(F8.3)", "  -0.001", {-0.001}},
      {"(F5.1)", "     ", {0.0}},
      {"(A5,1X,A)", "x(FT) rest of it", {std::string("x(FT)"), std::string("rest of it")}},
      {"(A3)", "abcdef", {std::string("abc")}},
      {"(3X,F5.1)", "abc  2.5", {2.5}},                           // skipped columns are not read
      {"(2I3,/,I3)", "  1  2\n  3", {1, 2, 3}},
      {"(I2,(I3))", " 1  2\n  3", {1, 2, 3}},                     // reversion reads a new record
      {"(2(I2,1X))", " 1  2 ", {1, 2}},
      {"(I9,2X,2(2X,G12.5))", "        7" "    " "  1.0000    " "  " " -3.5000    ", {7, 1.0, -3.5}},
  };
  for (const Case& c : cases) {
    Slots s(c.want);
    std::string_view text = c.text;
    ASSERT_EQ(read_fmt_text_list(text, c.fmt, s.targets), ReadStatus::kOk) << c.fmt << " on " << c.text;
    EXPECT_EQ(s.v, c.want) << c.fmt << " on " << c.text;
    EXPECT_TRUE(text.empty()) << c.fmt;
  }
}

TEST(FormatRead, FailuresLeaveTargetsAlone) {
  struct Case { const char* fmt; const char* text; std::vector<Value> kinds; ReadStatus want; };
  const Case cases[] = {
      {"(I5)", "  1a3", {0}, ReadStatus::kBad},
      {"(I3)", "  -", {0}, ReadStatus::kBad},
      {"(I10)", "9999999999", {0}, ReadStatus::kBad},              // beyond 32 bits
      {"(F8.2)", "********", {0.0}, ReadStatus::kBad},             // a field that did not fit
      {"(F5.1)", "1.2.3", {0.0}, ReadStatus::kBad},
      {"(E8.1)", "  1.0E  ", {0.0}, ReadStatus::kBad},
      {"(E10.2)", "  1.0E+999", {0.0}, ReadStatus::kBad},
      {"(F5.1)", "  nan", {0.0}, ReadStatus::kBad},
      {"(I2,F5.1)", " 1  x.5", {0, 0.0}, ReadStatus::kBad},        // the good first field is not kept
      {"(I5,F8.2)", "    1  2.5", {0, 0.0}, ReadStatus::kShort},   // record cut inside a field
      {"(I3)", "", {0}, ReadStatus::kEnd},                          // no record at all
      {"(I3)", "\n", {0}, ReadStatus::kShort},                      // an empty record
      {"(I3/I3)", "  1", {0, 0}, ReadStatus::kEnd},
      {"(I2,(I3))", " 1  2", {0, 0, 0}, ReadStatus::kEnd},
      {"(10X,A2)", "short", {std::string()}, ReadStatus::kShort},
  };
  for (const Case& c : cases) {
    Slots s(c.kinds);
    const std::vector<Value> before = s.v;
    std::string_view text = c.text;
    EXPECT_EQ(read_fmt_text_list(text, c.fmt, s.targets), c.want) << c.fmt << " on " << c.text;
    EXPECT_EQ(s.v, before) << c.fmt << " on " << c.text;
  }
}

// Records written through the format engine read back through a unit, one
// record per call, with the record count kept and the end of file seen.
TEST(FormatRead, WrittenRecordsReadBackFromAUnit) {
  const std::string path = torva::test::temp_path("read.txt");
  constexpr int32_t kUnit = 64;
  ASSERT_TRUE(open_unit(kUnit, path, Mode::kWrite));
  write_fmt(kUnit, "(5X,I6,6X,1P,3(G12.5,2X))", {42, 1.25, -0.0078125, 3.0e-7});
  write_fmt(kUnit, "(1X,4X,'x(',A2,')',1X,2(3X,F11.4))", {"FT", 0.5, 12.25});
  close_unit(kUnit);
  ASSERT_TRUE(open_unit(kUnit, path, Mode::kRead));
  int32_t pile = 0;
  double a = 0, b = 0, c = 0;
  // 1.25, -0.0078125 and 3.0e-7 have at most five significant digits: exact.
  EXPECT_EQ(read_fmt(kUnit, "(5X,I6,4X,3E14.4)", {&pile, &a, &b, &c}), ReadStatus::kOk);
  EXPECT_EQ(pile, 42);
  EXPECT_EQ(a, 1.25);
  EXPECT_EQ(b, -0.0078125);
  EXPECT_EQ(c, 3.0e-7);
  EXPECT_EQ(records_read(kUnit), 1);
  std::string lead;
  double d1 = 0, d2 = 0;
  EXPECT_EQ(read_fmt(kUnit, "(1X,4X,A5,1X,2(3X,F11.4))", {&lead, &d1, &d2}), ReadStatus::kOk);
  EXPECT_EQ(lead, "x(FT)");
  EXPECT_EQ(d1, 0.5);
  EXPECT_EQ(d2, 12.25);
  EXPECT_EQ(read_fmt(kUnit, "(I3)", {&pile}), ReadStatus::kEnd);
  EXPECT_EQ(pile, 42);
  close_unit(kUnit);
  EXPECT_EQ(read_fmt(kUnit, "(I3)", {&pile}), ReadStatus::kEnd);  // unit closed
  std::remove(path.c_str());
}

TEST(FormatRead, MisuseIsCaught) {
  int32_t i = 0;
  double x = 0;
  std::string_view t1 = "  1.5", t2 = "  15";
#ifdef TORVA_BOUNDS_CHECK
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(read_fmt_text(t1, "(I5)", {&x}), "wrong kind");
  EXPECT_DEATH(read_fmt_text(t2, "(F4.1)", {&i}), "wrong kind");
  EXPECT_DEATH(read_fmt_text(t2, "('a',I2)", {&i}), "text item");
#else
  EXPECT_EQ(read_fmt_text(t1, "(I5)", {&x}), ReadStatus::kBad);
  EXPECT_EQ(read_fmt_text(t2, "(F4.1)", {&i}), ReadStatus::kBad);
#endif
}

}  // namespace
}  // namespace torva::fio
