// Number formatter: widths, rounding, scale factors and the overflow forms,
// against fields worked out by hand from the edit rules.
#include "fio/numfmt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace torva::fio {
namespace {

TEST(NumFmt, Integers) {
  struct Case { long long v; int w, m; const char* want; };
  const Case cases[] = {
      {42, 5, 0, "   42"},   {-42, 5, 0, "  -42"},  {0, 3, 0, "  0"},
      {-7, 5, 3, " -007"},   {12345, 4, 0, "****"},  {-1234, 5, 0, "-1234"},
      {-12345, 5, 0, "*****"},
      {LLONG_MIN, 21, 0, " -9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt_int(c.v, c.w, c.m), c.want) << c.v << " I" << c.w;
}

TEST(NumFmt, FixedPoint) {
  struct Case { double x; int w, d, k; const char* want; };
  const Case cases[] = {
      {-12.345678, 10, 2, 0, "    -12.35"},
      {0.5, 5, 3, 0, "0.500"},
      {0.5, 4, 3, 0, ".500"},       // the leading zero goes first when one short
      {-0.5, 4, 2, 0, "-.50"},
      {0.4, 1, 0, 0, "*"},          // "." alone is no number
      {0.4, 2, 0, 0, "0."},
      {999.96, 10, 1, 0, "    1000.0"},
      {1.5, 10, 3, 1, "    15.000"},  // a scale factor 1P also scales F fields
      {1234.5678, 10, 2, -2, "     12.35"},
      {-100000.0, 7, 0, 0, "*******"},
      {1.0e20, 25, 1, 0, "  100000000000000000000.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fmt_fixed(c.x, c.w, c.d, c.k), c.want) << c.x << " F" << c.w << "." << c.d;
}

TEST(NumFmt, ExponentForms) {
  struct Case { double x; int w, d, k, e; const char* want; };
  const Case cases[] = {
      {1234.56, 12, 4, 0, 0, "  0.1235E+04"},
      {1234.56, 12, 4, 1, 0, "  1.2346E+03"},
      {-0.000123456, 11, 3, 1, 0, " -1.235E-04"},
      {1.5e200, 10, 3, 1, 0, " 1.500+200"},   // three-digit exponent: no letter E
      {1.0e-300, 10, 3, 1, 0, " 1.000-300"},
      {1.5e200, 12, 4, 0, 3, " 0.1500E+201"},
      {1.5e200, 12, 4, 0, 2, "************"},  // exponent too long for Ee
      {1.5, 12, 4, 0, 1, "   0.1500E+1"},
      {-100000.0, 9, 3, 1, 0, "*********"},
      {0.0, 10, 3, 1, 0, " 0.000E+00"},
      {9.99996, 9, 3, 1, 0, "1.000E+01"},     // rounding carries into the exponent
  };
  for (const Case& c : cases)
    EXPECT_EQ(fmt_exp(c.x, c.w, c.d, c.k, c.e), c.want) << c.x << " E" << c.w << "." << c.d;
}

TEST(NumFmt, GeneralForm) {
  struct Case { double x; int w, d, k; const char* want; };
  const Case cases[] = {
      {0.0, 15, 8, 1, "  0.0000000    "},   // zero takes the fixed form
      {1.5, 12, 5, 1, "  1.5000    "},
      {-12.5, 12, 5, 1, " -12.500    "},
      {0.099999, 12, 4, 1, "  0.1000    "},  // rounds up into the fixed range
      {0.0999, 12, 4, 1, "  9.9900E-02"},
      {0.0999, 12, 4, 0, "  0.9990E-01"},
      {99999.4, 12, 5, 1, "  99999.    "},
      {99999.5, 12, 5, 1, " 9.99995E+04"},  // E form carries d+1 digits under 1P,
      {1.5, 6, 5, 0, "******"},             // fixed part does not fit
  };
  for (const Case& c : cases)
    EXPECT_EQ(fmt_gen(c.x, c.w, c.d, c.k), c.want) << c.x << " G" << c.w << "." << c.d;
}

TEST(NumFmt, NonFiniteValuesAreAsterisks) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double x : bad) {
    EXPECT_EQ(fmt_fixed(x, 8, 2), "********");
    EXPECT_EQ(fmt_exp(x, 10, 3, 1), "**********");
    EXPECT_EQ(fmt_gen(x, 12, 5, 1), "************");
  }
}

}  // namespace
}  // namespace torva::fio
