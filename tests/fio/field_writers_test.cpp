// Report field writers: the real field's choice of form and decimals, the
// text and blank fields, and the line-buffer variants' column bookkeeping.
#include "fio/field_writers.h"

#include <gtest/gtest.h>

#include "temp_path.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "fio/units.h"

namespace torva {
namespace {

constexpr int32_t kWriterUnit = 64;

class Writers : public ::testing::Test {
 protected:
  std::string path_ = torva::test::temp_path("field_writers.txt");
  void SetUp() override { ASSERT_TRUE(fio::open_unit(kWriterUnit, path_, fio::Mode::kWrite)); }
  void TearDown() override {
    fio::close_unit(kWriterUnit);
    std::remove(path_.c_str());
  }
  std::string contents() {
    fio::close_unit(kWriterUnit);
    std::ifstream in(path_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

// w = 10, d = 3: d+1 significant digits; the decimals follow the magnitude
// of x itself and the bounds are single-precision 10^-2 and 10^3.
TEST_F(Writers, RealFieldTable) {
  struct Case { double x; const char* field; };
  const Case cases[] = {
      {0.0, "     0.000"},       {1.0e-60, "     0.000"},    {-0.0, "     0.000"},
      {-1.0e-60, "     0.000"},  // a negligible value is a positive zero
      {1.5, "     1.500"},       {-12.345678, "    -12.35"},  {999.94, "     999.9"},
      {999.96, "    1000.0"},    {1000.0, " 1.000E+03"},     {0.5, "     0.500"},
      {0.2, "     0.200"},       {0.10001, "     0.100"},    {0.1, "   0.10000"},
      {0.05, "   0.05000"},      {0.0100001, "   0.01000"},  {0.01, " 1.000E-02"},
      {0.009, " 9.000E-03"},     {123456.0, " 1.235E+05"},
      {1.5e200, " 1.500+200"},  // three-digit exponent
      {-2.0e-45, "-2.000E-45"}, {-2.0e-51, "     0.000"},
  };
  for (const Case& c : cases) {
    WRREAL(kWriterUnit, 10, 3, c.x);
    WREOL(kWriterUnit);
  }
  std::string want;
  for (const Case& c : cases) want += std::string(c.field) + " \n";
  EXPECT_EQ(contents(), want);
}

TEST(RealField, BoundsAreSinglePrecision) {
  // For d = 2 the lower bound 10^-1 in single precision lies just above 0.1.
  EXPECT_EQ(real_field(10, 2, 0.1, 1), "  1.00E-01");
  EXPECT_EQ(real_field(10, 2, 0.1000001, 1), "      0.10");
  // The buffer variant's lower bound is 10^(3-d): 0.5 and -0.0123 go to exponent form.
  EXPECT_EQ(real_field(10, 3, 0.5, 3), " 5.000E-01");
  EXPECT_EQ(real_field(10, 3, -0.0123, 3), "-1.230E-02");
  EXPECT_EQ(real_field(10, 3, -0.0123, 1), "  -0.01230");
  EXPECT_EQ(real_field(10, 3, 1.5, 3), "     1.500");
}

TEST(RealField, OverflowAndNonFinite) {
  // Exponent form needs ten positions for -1.000E+05.
  EXPECT_EQ(real_field(9, 3, -100000.0, 1), "*********");
  EXPECT_EQ(real_field(10, 3, -100000.0, 1), "-1.000E+05");
  for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(real_field(10, 3, x, 1), "**********");
    EXPECT_EQ(real_field(8, 2, x, 3), "********");
  }
}

TEST_F(Writers, IntegerTextAndBlankFields) {
  WRINT(kWriterUnit, 5, -42);
  WRINT(kWriterUnit, 3, 12345);
  WRBLK(kWriterUnit, 2);
  WRBLK(kWriterUnit, 0);
  WRBLK(kWriterUnit, -3);
  WRA10(kWriterUnit, "PILE");
  WRA10(kWriterUnit, "ABCDEFGHIJKLM");
  WRA6(kWriterUnit, "GLOBAL");
  WRA1(kWriterUnit, "-");
  WRA2(kWriterUnit, "FT");
  WRA3(kWriterUnit, "K");
  WREOL(kWriterUnit);
  WRTRIM(kWriterUnit, "  path/to/file   ");
  WRTRIM(kWriterUnit, "      ");
  WREOL(kWriterUnit);
  WRTRIM(kWriterUnit, std::string(250, 'a') + "bcdefghij");  // only 256 characters count
  WREOL(kWriterUnit);
  EXPECT_EQ(contents(), std::string("  -42***  ") + " PILE       " + " ABCDEFGHIJ " + " GLOBAL " +
                            "-FTK   \n" + "  path/to/file \n" + std::string(250, 'a') +
                            "bcdefg \n");
}

TEST(BufferWriters, ColumnsAndLineEnd) {
  std::string line(24, 'x');
  int32_t C = 0;
  BFREAL(line, 10, 3, 0.5, C);
  EXPECT_EQ(C, 10);
  BFBLK(line, 2, C);
  EXPECT_EQ(C, 12);
  BFBLK(line, -2, C);  // moves back without writing
  EXPECT_EQ(C, 10);
  BFREAL(line, 10, 3, -0.0123, C);
  EXPECT_EQ(C, 20);
  EXPECT_EQ(line, " 5.000E-01-1.230E-02xxxx");
  // Near the end of the line only the positions that exist are written.
  BFREAL(line, 10, 3, 1.5, C);
  EXPECT_EQ(C, 30);
  EXPECT_EQ(line, " 5.000E-01-1.230E-02    ");
  BFREAL(line, 10, 3, 2.5, C);
  BFBLK(line, 5, C);
  EXPECT_EQ(C, 45);
  EXPECT_EQ(line.size(), 24u);
  EXPECT_EQ(line, " 5.000E-01-1.230E-02    ");
  // A column before the line's start loses the leading part of the field.
  std::string fresh(10, 'x');
  int32_t back = -3;
  BFREAL(fresh, 10, 3, 0.5, back);
  EXPECT_EQ(back, 7);
  EXPECT_EQ(fresh, "000E-01xxx");
}

}  // namespace
}  // namespace torva
