// Number formatter: the edit forms of the report layouts, built from the
// correctly rounded decimal digits of the binary value (std::to_chars gives
// those, in the same form whatever locale the host process has set; rounding
// ties go to even, as the exact binary value decides).
//
// Every intermediate text lives in a fixed buffer on the stack: warnings are
// written from inside the parallel pile passes, where nothing may touch the
// heap. A field whose text would not fit the buffers cannot fit any layout
// either and is shown as asterisks.
#include "fio/numfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace torva::fio {
namespace {

// Widths and decimals of the layouts stay below 100; beyond this the digit
// buffers would not hold the field.
constexpr int kMaxDigits = 120;

// Room of every intermediate text: the 309 digits of the largest double in
// fixed form, the decimals asked for and some slack.
constexpr size_t kRoom = 1024;

// Fixed-capacity text. A write past the room marks it spoiled; the field it
// was meant for is then shown as asterisks.
class Text {
 public:
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  bool spoiled() const { return spoiled_; }
  const char* data() const { return s_; }
  char operator[](size_t i) const { return s_[i]; }
  void clear() { n_ = 0; }
  void push(char c) {
    if (n_ >= kRoom) {
      spoiled_ = true;
      return;
    }
    s_[n_++] = c;
  }
  void append(const char* p, size_t k) {
    for (size_t i = 0; i < k; ++i) push(p[i]);
  }
  void append(const Text& t) {
    append(t.s_, t.n_);
    spoiled_ = spoiled_ || t.spoiled_;
  }
  void fill(size_t k, char c) {
    for (size_t i = 0; i < k; ++i) push(c);
  }
  // Inserts k copies of c at the front.
  void prepend(size_t k, char c) {
    if (n_ + k > kRoom) {
      spoiled_ = true;
      return;
    }
    std::memmove(s_ + k, s_, n_);
    std::memset(s_, c, k);
    n_ += k;
  }
  // The characters from position `from` (to the end, or k of them).
  void assign_part(const Text& t, size_t from, size_t k = static_cast<size_t>(-1)) {
    n_ = 0;
    spoiled_ = t.spoiled_;
    if (from > t.n_) from = t.n_;
    k = std::min(k, t.n_ - from);
    append(t.s_ + from, k);
  }
  size_t find(char c) const {
    for (size_t i = 0; i < n_; ++i)
      if (s_[i] == c) return i;
    return npos;
  }
  static constexpr size_t npos = static_cast<size_t>(-1);

 private:
  char s_[kRoom];
  size_t n_ = 0;
  bool spoiled_ = false;
};

// The field into out: w asterisks.
void stars(Field& out, int w) {
  out.clear();
  out.fill(static_cast<size_t>(w > 0 ? w : 0), '*');
}

// Digits of ax (finite, not negative) in fixed or scientific form with
// `prec` decimals; a conversion that does not fit spoils the text.
void to_text(Text& t, double ax, std::chars_format form, int prec) {
  char buf[kRoom];
  const auto res = std::to_chars(buf, buf + sizeof buf, ax, form, prec);
  t.clear();
  if (res.ec != std::errc()) {
    t.fill(kRoom + 1, '0');  // spoils it
    return;
  }
  t.append(buf, static_cast<size_t>(res.ptr - buf));
}

// The text right-aligned in a field of width w, or asterisks.
void right(Field& out, const Text& s, int w) {
  if (s.spoiled() || static_cast<int>(s.size()) > w) return stars(out, w);
  out.clear();
  out.fill(static_cast<size_t>(w) - s.size(), ' ');
  out.append(s.data(), s.size());
}

// Significant digits of |x| rounded to n digits (n >= 1) and the decimal
// exponent X of the first one: |x| ~ d.ddd * 10^X.
void sig_digits(double ax, int n, Text& digits, int& X) {
  Text t;
  to_text(t, ax, std::chars_format::scientific, n - 1);
  digits.clear();
  size_t p = 0;
  for (; p < t.size() && t[p] != 'e'; ++p)
    if (t[p] != '.') digits.push(t[p]);
  X = 0;
  if (p < t.size()) {
    const char* q = t.data() + p + 1;
    const char* end = t.data() + t.size();
    if (q < end && *q == '+') ++q;  // from_chars takes a minus sign only
    std::from_chars(q, end, X);
  }
}

// Exponent part: "E+dd", or "+ddd" for magnitudes 100..999 when no exponent
// width is given; "E+" and e digits when it is. Empty when it cannot be shown.
void exponent_text(Text& out, int ex, int e) {
  out.clear();
  const char sign = ex < 0 ? '-' : '+';
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::abs(ex));
  const size_t nd = static_cast<size_t>(res.ptr - buf);
  const size_t width = e > 0 ? static_cast<size_t>(e) : (nd <= 2 ? 2 : 3);
  if (nd > width) return;
  if (!(e == 0 && width == 3)) out.push('E');
  out.push(sign);
  out.fill(width - nd, '0');
  out.append(buf, nd);
}

// Composes sign, integer part, point and fraction; an empty integer part
// gets its optional zero when the field has room for it.
void compose(Field& out, bool neg, const Text& ip, const Text& frac, const Text& tail, int w) {
  Text s;
  if (neg) s.push('-');
  if (!ip.empty()) {
    s.append(ip);
    s.push('.');
    s.append(frac);
    s.append(tail);
    return right(out, s, w);
  }
  s.push('0');
  s.push('.');
  s.append(frac);
  s.append(tail);
  if (!s.spoiled() && static_cast<int>(s.size()) <= w) return right(out, s, w);
  if (frac.empty()) return stars(out, w);  // "." alone is no number
  s.clear();
  if (neg) s.push('-');
  s.push('.');
  s.append(frac);
  s.append(tail);
  right(out, s, w);
}

}  // namespace

void fmt_int(Field& out, long long v, int w, int m) {
  out.clear();
  if (w <= 0) return;
  if (w > kMaxFieldWidth) return stars(out, w);
  const bool neg = v < 0;
  unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(v)
                             : static_cast<unsigned long long>(v);
  // Iw prints 0 as "0"; only an explicit minimum of digits (Iw.m) shapes it.
  char buf[32];
  size_t nd = 0;
  if (a != 0 || m == 0) nd = static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, a).ptr - buf);
  Text s;
  if (neg) s.push('-');
  if (m > 0 && static_cast<size_t>(m) > nd) s.fill(static_cast<size_t>(m) - nd, '0');
  s.append(buf, nd);
  right(out, s, w);
}

void fmt_fixed(Field& out, double x, int w, int d, int k) {
  out.clear();
  if (w <= 0) return;
  if (w > kMaxFieldWidth) return stars(out, w);
  if (!std::isfinite(x) || d < 0) return stars(out, w);
  const bool neg = std::signbit(x);
  const double ax = std::fabs(x);
  Text ip, frac, s;
  if (d + k >= 0) {
    // Digits of |x| with d+k decimals, then the point moved k places right.
    to_text(s, ax, std::chars_format::fixed, d + k);
    const size_t dot = s.find('.');
    int li = static_cast<int>(dot == Text::npos ? s.size() : dot);
    Text digits;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] != '.') digits.push(s[i]);
    if (s.spoiled()) digits.fill(kRoom + 1, '0');
    if (li + k < 0) {
      digits.prepend(static_cast<size_t>(-(li + k)), '0');
      li = -k;
    }
    ip.assign_part(digits, 0, static_cast<size_t>(li + k));
    frac.assign_part(digits, static_cast<size_t>(li + k));
  } else {
    to_text(s, ax * std::pow(10.0, k), std::chars_format::fixed, d);
    const size_t dot = s.find('.');
    ip.assign_part(s, 0, dot == Text::npos ? s.size() : dot);
    if (dot != Text::npos) frac.assign_part(s, dot + 1);
    else if (s.spoiled()) frac.assign_part(s, s.size());
  }
  size_t nz = 0;
  while (nz < ip.size() && ip[nz] == '0') ++nz;
  Text lead;
  lead.assign_part(ip, nz);
  Text tail;
  compose(out, neg, lead, frac, tail, w);
}

void fmt_exp(Field& out, double x, int w, int d, int k, int e) {
  out.clear();
  if (w <= 0) return;
  if (w > kMaxFieldWidth) return stars(out, w);
  if (!std::isfinite(x) || d < 0 || d > kMaxDigits) return stars(out, w);
  // Scale factor k: k <= 0 gives 0.(-k zeros)(d+k digits), k > 0 gives
  // k digits before the point and d-k+1 after.
  const int nsig = k <= 0 ? d + k : d + 1;
  if (k <= -d || k >= d + 2 || nsig < 1) return stars(out, w);
  const bool neg = std::signbit(x);
  const double ax = std::fabs(x);
  Text digits;
  int ex = 0;
  if (ax == 0.0) {
    digits.fill(static_cast<size_t>(nsig), '0');
  } else {
    int X = 0;
    sig_digits(ax, nsig, digits, X);
    ex = X + 1 - k;
  }
  Text tail;
  exponent_text(tail, ex, e);
  if (tail.empty()) return stars(out, w);
  Text ip, frac;
  if (k <= 0) {
    frac.fill(static_cast<size_t>(-k), '0');
    frac.append(digits);
  } else {
    ip.assign_part(digits, 0, static_cast<size_t>(k));
    frac.assign_part(digits, static_cast<size_t>(k));
  }
  compose(out, neg, ip, frac, tail, w);
}

void fmt_gen(Field& out, double x, int w, int d, int k, int e) {
  out.clear();
  if (w <= 0) return;
  if (w > kMaxFieldWidth) return stars(out, w);
  if (!std::isfinite(x) || d > kMaxDigits) return stars(out, w);
  if (d <= 0) return fmt_exp(out, x, w, d, k, e);
  const int nblank = e > 0 ? e + 2 : 4;
  // Fixed form when |x| rounded to d significant digits lies in [0.1, 10^d):
  // with s digits before the point it takes d-s decimals. Zero counts as s = 1.
  int s = 1;
  if (x != 0.0) {
    Text digits;
    int X = 0;
    sig_digits(std::fabs(x), d, digits, X);
    if (X < -1 || X > d - 1) return fmt_exp(out, x, w, d, k, e);
    s = X + 1;
  }
  if (w - nblank <= 0) return stars(out, w);
  fmt_fixed(out, x, w - nblank, d - s, 0);
  if (out.has('*')) return stars(out, w);
  out.fill(static_cast<size_t>(nblank), ' ');
}

// The string forms: the same fields (a width beyond the room is asterisks).
namespace {
std::string text_of(const Field& f, int w) {
  if (w > kMaxFieldWidth) return std::string(static_cast<size_t>(w), '*');
  return std::string(f.view());
}
}  // namespace

std::string fmt_int(long long v, int w, int m) {
  Field f;
  fmt_int(f, v, w, m);
  return text_of(f, w);
}
std::string fmt_fixed(double x, int w, int d, int k) {
  Field f;
  fmt_fixed(f, x, w, d, k);
  return text_of(f, w);
}
std::string fmt_exp(double x, int w, int d, int k, int e) {
  Field f;
  fmt_exp(f, x, w, d, k, e);
  return text_of(f, w);
}
std::string fmt_gen(double x, int w, int d, int k, int e) {
  Field f;
  fmt_gen(f, x, w, d, k, e);
  return text_of(f, w);
}

}  // namespace torva::fio
