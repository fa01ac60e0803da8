// Number formatter: the edit forms of the report layouts, built from the
// correctly rounded decimal digits of the binary value (std::to_chars gives
// those, in the same form whatever locale the host process has set; rounding
// ties go to even, as the exact binary value decides).
#include "fio/numfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace torva::fio {
namespace {

// Widths and decimals of the layouts stay below 100; beyond this the digit
// buffers would not hold the field.
constexpr int kMaxDigits = 120;

std::string stars(int w) { return std::string(static_cast<size_t>(w > 0 ? w : 0), '*'); }

// Digits of ax (finite, not negative) in fixed or scientific form with
// `prec` decimals, into buf; the text is NUL-terminated. The caller sizes
// buf for the value (a failed conversion leaves an empty text).
void to_text(char* buf, size_t size, double ax, std::chars_format form, int prec) {
  const auto res = std::to_chars(buf, buf + size - 1, ax, form, prec);
  *(res.ec == std::errc() ? res.ptr : buf) = '\0';
}

std::string right(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// Significant digits of |x| rounded to n digits (n >= 1) and the decimal
// exponent X of the first one: |x| ~ d.ddd * 10^X.
void sig_digits(double ax, int n, std::string& digits, int& X) {
  char buf[160];
  to_text(buf, sizeof buf, ax, std::chars_format::scientific, n - 1);
  digits.clear();
  const char* p = buf;
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p != '.') digits.push_back(*p);
  X = 0;
  if (*p == 'e') {
    const char* q = p + 1;
    if (*q == '+') ++q;  // from_chars takes a minus sign only
    std::from_chars(q, q + std::char_traits<char>::length(q), X);
  }
}

// Exponent part: "E+dd", or "+ddd" for magnitudes 100..999 when no exponent
// width is given; "E+" and e digits when it is. Empty when it cannot be shown.
std::string exponent_text(int ex, int e) {
  const char sign = ex < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(ex));
  const size_t width = e > 0 ? static_cast<size_t>(e) : (digits.size() <= 2 ? 2 : 3);
  if (digits.size() > width) return {};
  digits.insert(0, width - digits.size(), '0');
  if (e == 0 && width == 3) return sign + digits;
  return std::string("E") + sign + digits;
}

// Composes sign, integer part, point and fraction; an empty integer part
// gets its optional zero when the field has room for it.
std::string compose(bool neg, const std::string& ip, const std::string& frac,
                    const std::string& tail, int w) {
  const std::string sign = neg ? "-" : "";
  if (!ip.empty()) return right(sign + ip + "." + frac + tail, w);
  std::string with_zero = sign + "0." + frac + tail;
  if (static_cast<int>(with_zero.size()) <= w) return right(with_zero, w);
  if (frac.empty()) return stars(w);  // "." alone is no number
  return right(sign + "." + frac + tail, w);
}

}  // namespace

std::string fmt_int(long long v, int w, int m) {
  if (w <= 0) return {};
  const bool neg = v < 0;
  unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(v)
                             : static_cast<unsigned long long>(v);
  // Iw prints 0 as "0"; only an explicit minimum of digits (Iw.m) shapes it.
  std::string digits = (a == 0) ? std::string(m == 0 ? "0" : "") : std::to_string(a);
  while (static_cast<int>(digits.size()) < m) digits.insert(digits.begin(), '0');
  return right((neg ? "-" : "") + digits, w);
}

std::string fmt_fixed(double x, int w, int d, int k) {
  if (w <= 0) return {};
  if (!std::isfinite(x) || d < 0) return stars(w);
  const bool neg = std::signbit(x);
  const double ax = std::fabs(x);
  std::string ip, frac;
  if (d + k >= 0) {
    // Digits of |x| with d+k decimals, then the point moved k places right.
    std::vector<char> buf(static_cast<size_t>(std::max(0.0, std::log10(ax + 1.0))) + d + k + 40);
    to_text(buf.data(), buf.size(), ax, std::chars_format::fixed, d + k);
    std::string s(buf.data());
    const size_t dot = s.find('.');
    int li = static_cast<int>(dot == std::string::npos ? s.size() : dot);
    std::string digits;
    for (char c : s)
      if (c != '.') digits.push_back(c);
    if (li + k < 0) {
      digits.insert(0, static_cast<size_t>(-(li + k)), '0');
      li = -k;
    }
    ip = digits.substr(0, static_cast<size_t>(li + k));
    frac = digits.substr(static_cast<size_t>(li + k));
  } else {
    std::vector<char> buf(static_cast<size_t>(d) + 400);
    to_text(buf.data(), buf.size(), ax * std::pow(10.0, k), std::chars_format::fixed, d);
    std::string s(buf.data());
    const size_t dot = s.find('.');
    ip = s.substr(0, dot);
    frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  }
  const size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? std::string() : ip.substr(nz);
  return compose(neg, ip, frac, "", w);
}

std::string fmt_exp(double x, int w, int d, int k, int e) {
  if (w <= 0) return {};
  if (!std::isfinite(x) || d < 0 || d > kMaxDigits) return stars(w);
  // Scale factor k: k <= 0 gives 0.(-k zeros)(d+k digits), k > 0 gives
  // k digits before the point and d-k+1 after.
  const int nsig = k <= 0 ? d + k : d + 1;
  if (k <= -d || k >= d + 2 || nsig < 1) return stars(w);
  const bool neg = std::signbit(x);
  const double ax = std::fabs(x);
  std::string digits;
  int ex = 0;
  if (ax == 0.0) {
    digits.assign(static_cast<size_t>(nsig), '0');
  } else {
    int X = 0;
    sig_digits(ax, nsig, digits, X);
    ex = X + 1 - k;
  }
  const std::string tail = exponent_text(ex, e);
  if (tail.empty()) return stars(w);
  std::string ip, frac;
  if (k <= 0) {
    frac = std::string(static_cast<size_t>(-k), '0') + digits;
  } else {
    ip = digits.substr(0, static_cast<size_t>(k));
    frac = digits.substr(static_cast<size_t>(k));
  }
  return compose(neg, ip, frac, tail, w);
}

std::string fmt_gen(double x, int w, int d, int k, int e) {
  if (w <= 0) return {};
  if (!std::isfinite(x) || d > kMaxDigits) return stars(w);
  if (d <= 0) return fmt_exp(x, w, d, k, e);
  const int nblank = e > 0 ? e + 2 : 4;
  // Fixed form when |x| rounded to d significant digits lies in [0.1, 10^d):
  // with s digits before the point it takes d-s decimals. Zero counts as s = 1.
  int s = 1;
  if (x != 0.0) {
    std::string digits;
    int X = 0;
    sig_digits(std::fabs(x), d, digits, X);
    if (X < -1 || X > d - 1) return fmt_exp(x, w, d, k, e);
    s = X + 1;
  }
  if (w - nblank <= 0) return stars(w);
  const std::string f = fmt_fixed(x, w - nblank, d - s, 0);
  if (f.find('*') != std::string::npos) return stars(w);
  return f + std::string(static_cast<size_t>(nblank), ' ');
}

}  // namespace torva::fio
