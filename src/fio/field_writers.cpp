// Report field writers: fixed-column fields appended to the line under
// construction on a unit, and two variants that fill a caller's line buffer.
#include "fio/field_writers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/text.h"
#include "fio/numfmt.h"
#include "fio/units.h"

namespace torva {
namespace {

// Nearest single-precision value of 10^p widened to double: the bounds of the
// fixed-point range were single-precision constants, and columns near them
// (0.01 with three digits, say) depend on exactly where they fall.
double sp_pow10(int p) {
  const std::string s = "1e" + std::to_string(p);
  float f = 0.0f;
  std::from_chars(s.data(), s.data() + s.size(), f);
  return static_cast<double>(f);
}

// text taken as a character field of exactly n characters.
std::string fixed_len(std::string_view text, size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

}  // namespace

std::string real_field(int32_t w, int32_t d, double x, int lower) {
  if (!std::isfinite(x)) return fio::fmt_fixed(x, w, d);  // asterisks
  const double ax = std::fabs(x);
  // A zero or negligible value prints as a positive zero in fixed form.
  if (x == 0.0 || ax < 1.0e-50) return fio::fmt_fixed(0.0, w, d);
  const double b1 = sp_pow10(lower - d);
  const double b2 = sp_pow10(d);
  if (ax <= b1 || ax >= b2) return fio::fmt_exp(x, w, d, 1);
  // Truncated logarithm, one lower for negative values: 0.1 < |x| < 1 keeps
  // d decimals and 0.01 < |x| <= 0.1 gets d+2.
  auto L = static_cast<int32_t>(std::log10(ax));
  if (L < 0) L -= 1;
  const int32_t n = d - L;
  if (n > d + 2) return fio::fmt_exp(x, w, d, 1);
  return fio::fmt_fixed(x, w, n);
}

void WRREAL(const int32_t& unit, const int32_t& w, const int32_t& d, const double& x) {
  fio::put(unit, real_field(w, d, x, 1));
}

void WRINT(const int32_t& unit, const int32_t& w, const int32_t& k) {
  fio::put(unit, fio::fmt_int(k, w));
}

void WRBLK(const int32_t& unit, const int32_t& n) {
  if (n > 0) fio::put(unit, std::string(static_cast<size_t>(n), ' '));
}

void WRA10(const int32_t& unit, std::string_view text) {
  fio::put(unit, std::string(" ").append(fixed_len(text, 10)).append(" "));
}

void WRA6(const int32_t& unit, std::string_view text) {
  fio::put(unit, std::string(" ").append(fixed_len(text, 6)).append(" "));
}

void WRA1(const int32_t& unit, std::string_view text) { fio::put(unit, fixed_len(text, 1)); }
void WRA2(const int32_t& unit, std::string_view text) { fio::put(unit, fixed_len(text, 2)); }
void WRA3(const int32_t& unit, std::string_view text) { fio::put(unit, fixed_len(text, 3)); }

void WRTRIM(const int32_t& unit, std::string_view text) {
  const std::string_view t = trim_right(text.substr(0, 256));
  if (!t.empty()) fio::put(unit, t);
}

void WREOL(const int32_t& unit) {
  fio::put(unit, " ");
  fio::end_line(unit);
}

void WRFACT(const int32_t& unit, const int32_t& ip, const double& a, const double& b,
            const int32_t& d) {
  WRBLK(unit, 12);
  WRINT(unit, 5, ip);
  WRBLK(unit, 5);
  WRREAL(unit, 12, d, a);
  WRBLK(unit, 1);
  WRREAL(unit, 12, d, b);
  WREOL(unit);
}

// Positions C+1.. of the line (1-based) that exist receive the field; the
// caller sizes the line, and nothing is written past its end.
static void place(std::string& line, const std::string& field, int32_t C) {
  for (size_t i = 0; i < field.size(); ++i) {
    const long long pos = static_cast<long long>(C) + static_cast<long long>(i);  // 0-based
    if (pos >= 0 && pos < static_cast<long long>(line.size())) line[static_cast<size_t>(pos)] = field[i];
  }
}

void BFREAL(std::string& line, const int32_t& w, const int32_t& d, const double& x, int32_t& C) {
  place(line, real_field(w, d, x, 3), C);
  C += w;
}

void BFBLK(std::string& line, const int32_t& n, int32_t& C) {
  if (n > 0) place(line, std::string(static_cast<size_t>(n), ' '), C);
  C += n;
}

}  // namespace torva
