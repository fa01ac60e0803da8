// List-directed reader of the input data file (see listread.h for the rules).
// A record is scanned value by value: a value is a null item, a number or
// text, optionally with a repeat count; the separator after each value (a
// comma and/or blanks, or a slash) is consumed with it, so a comma met at
// the start of the next value marks a null item. Lines are read through the
// unit table (or from a text) one at a time and only when an item needs
// one, so whatever follows the last item read is never looked at and the
// next read starts on the following line.
#include "fio/listread.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "fio/units.h"

namespace torva::fio {
namespace {

using Kind = ReadFault::Kind;

// The offending text kept in a fault: enough to find it in the file.
constexpr size_t kFaultTextMax = 80;
// Repeat counts beyond this are all "more than any record asks for".
constexpr int64_t kRepeatCap = int64_t{1} << 40;
// Exponents beyond this overflow or underflow any double; clamping keeps
// the conversion text short whatever the file holds.
constexpr int64_t kExponentCap = 100000;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Signed decimal integer of 32 bits: optional sign and digits, nothing else.
bool parse_int(std::string_view s, int32_t& v) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i == s.size()) return false;
  int64_t x = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    x = x * 10 + (s[i] - '0');
    if (x > int64_t{2147483648}) return false;  // stop before int64 could overflow
  }
  if (neg) x = -x;
  if (x > INT32_MAX || x < INT32_MIN) return false;
  v = static_cast<int32_t>(x);
  return true;
}

// NaN and infinity spellings that a C library would accept.
bool names_non_finite(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  auto is = [&](std::string_view w, bool prefix) {
    if (s.size() < w.size() || (!prefix && s.size() != w.size())) return false;
    for (size_t k = 0; k < w.size(); ++k)
      if (lower(s[k]) != w[k]) return false;
    return true;
  };
  return is("nan", false) || is("inf", false) || is("infinity", false) ||
         (is("nan(", true) && s.back() == ')');
}

// Real in the Fortran forms: [sign] digits [. [digits]] | [sign] . digits,
// then optionally an exponent: a letter E, D or Q (either case) with an
// optional sign, or a sign alone; at least one exponent digit. Returns kNone
// and sets v, or the fault kind (v unchanged).
Kind parse_real(std::string_view s, double& v) {
  const size_t n = s.size();
  size_t i = 0;
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  const size_t int_begin = i;
  while (i < n && is_digit(s[i])) ++i;
  const std::string_view int_digits = s.substr(int_begin, i - int_begin);
  std::string_view frac_digits;
  if (i < n && s[i] == '.') {
    const size_t frac_begin = ++i;
    while (i < n && is_digit(s[i])) ++i;
    frac_digits = s.substr(frac_begin, i - frac_begin);
  }
  bool good = !int_digits.empty() || !frac_digits.empty();
  int64_t exponent = 0;
  if (good && i < n) {
    const char e = lower(s[i]);
    if (e == 'e' || e == 'd' || e == 'q') ++i;
    else if (s[i] != '+' && s[i] != '-') good = false;
    bool eneg = false;
    if (good && i < n && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    if (good && (i == n || !is_digit(s[i]))) good = false;
    for (; good && i < n; ++i) {
      if (!is_digit(s[i])) good = false;
      else if (exponent < kExponentCap) exponent = exponent * 10 + (s[i] - '0');
    }
    if (eneg) exponent = -exponent;
  }
  if (!good) return names_non_finite(s) ? Kind::kNotFinite : Kind::kBadReal;

  // Rebuild as "[-]int.fracE±exp" for the correctly rounded conversion.
  // Short texts use the stack; only a pathological one allocates.
  char small[128];
  std::string big;
  const size_t need = 1 + int_digits.size() + 1 + frac_digits.size() + 8;
  char* buf = small;
  if (need > sizeof small) {
    big.resize(need);
    buf = big.data();
  }
  char* p = buf;
  if (neg) *p++ = '-';
  if (int_digits.empty()) *p++ = '0';
  for (char c : int_digits) *p++ = c;
  *p++ = '.';
  for (char c : frac_digits) *p++ = c;
  *p++ = 'e';
  const auto [eend, eerr] = std::to_chars(p, buf + need, exponent);
  if (eerr != std::errc()) return Kind::kBadReal;  // cannot happen: room for 7 characters
  p = eend;

  double x = 0.0;
  const auto [end, err] = std::from_chars(buf, p, x, std::chars_format::general);
  if (end != p) return Kind::kBadReal;
  if (err == std::errc::result_out_of_range) {
    // Overflow or underflow: tell them apart by the decimal magnitude,
    // value = 0.d... x 10^mag with d the first non-zero digit.
    int64_t mag = exponent;
    size_t k = 0;
    while (k < int_digits.size() && int_digits[k] == '0') ++k;
    if (k < int_digits.size()) {
      mag += static_cast<int64_t>(int_digits.size() - k);
    } else {
      size_t j = 0;
      while (j < frac_digits.size() && frac_digits[j] == '0') ++j;
      mag -= static_cast<int64_t>(j);
    }
    if (mag > 0) return Kind::kNotFinite;
    x = neg ? -0.0 : 0.0;  // underflow: below any engineering quantity
  } else if (err != std::errc()) {
    return Kind::kBadReal;
  }
  if (!std::isfinite(x)) return Kind::kNotFinite;
  v = x;
  return Kind::kNone;
}

// The text as written, with control and non-ASCII bytes shown as '?' so a
// message that quotes it stays one printable line.
std::string printable(std::string_view t) {
  std::string out;
  for (char c : t) out.push_back(c >= ' ' && c <= '~' ? c : '?');
  return out;
}

}  // namespace

// What the scanner hands to an item.
enum class Got { kValue, kNull, kEnd, kEof };

struct ListRead::Scan {
  // Skips blanks, reading further lines as needed (the end of a line counts
  // as a blank). False at end of file.
  static bool skip_to_value(ListRead& r) {
    for (;;) {
      while (r.pos_ < r.line_.size() && is_blank(r.line_[r.pos_])) ++r.pos_;
      if (r.pos_ < r.line_.size()) return true;
      if (!r.next_line()) return false;
      r.pos_ = 0;
      r.started_ = true;
    }
  }

  static void skip_blanks_on_line(ListRead& r) {
    while (r.pos_ < r.line_.size() && is_blank(r.line_[r.pos_])) ++r.pos_;
  }

  // Consumes the separator after a value: blanks, then a comma with blanks
  // after it, or a slash, which ends the record and drops the rest of the line.
  static void consume_separator(ListRead& r) {
    skip_blanks_on_line(r);
    if (r.pos_ >= r.line_.size()) return;
    if (r.line_[r.pos_] == ',') {
      ++r.pos_;
      skip_blanks_on_line(r);
    } else if (r.line_[r.pos_] == '/') {
      r.ended_ = true;
      r.pos_ = r.line_.size();
    }
  }

  // Scans a value starting at pos_ (which is not a blank or separator, or
  // is a quote): quoted text up to its closing quote, else up to a blank,
  // comma, slash or the end of the line.
  static void scan_value(ListRead& r) {
    const std::string& s = r.line_;
    const size_t n = s.size();
    if (r.pos_ < n && (s[r.pos_] == '\'' || s[r.pos_] == '"')) {
      const char q = s[r.pos_];
      size_t i = r.pos_ + 1;
      while (i < n) {
        if (s[i] == q) {
          if (i + 1 < n && s[i + 1] == q) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      r.val_begin_ = r.pos_ + 1;
      r.val_len_ = i - r.val_begin_;
      r.val_quoted_ = true;
      r.pos_ = i < n ? i + 1 : n;
      return;
    }
    const size_t b = r.pos_;
    while (r.pos_ < n && !is_blank(s[r.pos_]) && s[r.pos_] != ',' && s[r.pos_] != '/') ++r.pos_;
    r.val_begin_ = b;
    r.val_len_ = r.pos_ - b;
    r.val_quoted_ = false;
  }

  // The next value of the record for the next item.
  static Got next(ListRead& r) {
    if (r.repeat_ > 0) {
      --r.repeat_;
      return r.val_null_ ? Got::kNull : Got::kValue;
    }
    if (r.ended_) return Got::kEnd;
    if (!skip_to_value(r)) return Got::kEof;
    const std::string& s = r.line_;
    const size_t n = s.size();
    const char c = s[r.pos_];
    if (c == ',') {  // two commas, or a comma first in the record
      ++r.pos_;
      skip_blanks_on_line(r);
      return Got::kNull;
    }
    if (c == '/') {
      r.ended_ = true;
      r.pos_ = n;
      return Got::kEnd;
    }
    // Repeat count: digits followed by '*', the count at least 1.
    int64_t count = 1;
    size_t p = r.pos_;
    int64_t digits = 0;
    while (p < n && is_digit(s[p])) {
      if (digits < kRepeatCap) digits = digits * 10 + (s[p] - '0');
      ++p;
    }
    if (p > r.pos_ && p < n && s[p] == '*' && digits >= 1) {
      count = digits;
      r.pos_ = p + 1;
      if (r.pos_ >= n || is_blank(s[r.pos_]) || s[r.pos_] == ',' || s[r.pos_] == '/') {
        r.val_null_ = true;
        r.repeat_ = count - 1;
        consume_separator(r);
        return Got::kNull;
      }
    }
    scan_value(r);
    r.val_null_ = false;
    r.repeat_ = count - 1;
    consume_separator(r);
    return Got::kValue;
  }

  // Starts an item: true when a value is there for it to convert.
  static bool fetch(ListRead& r) {
    ++r.nitem_;
    if (!r.ok()) return false;
    switch (next(r)) {
      case Got::kValue: return true;
      case Got::kNull:
      case Got::kEnd: return false;
      case Got::kEof:
        set_fault(r, Kind::kEndOfFile, r.lines_read() + 1, {});
        return false;
    }
    return false;
  }

  static std::string_view value(const ListRead& r) {
    return std::string_view(r.line_).substr(r.val_begin_, r.val_len_);
  }

  static void set_fault(ListRead& r, Kind kind, int64_t line, std::string_view text) {
    r.fault_.kind = kind;
    r.fault_.line = line;
    r.fault_.item = r.nitem_;
    r.fault_.text.assign(text.substr(0, kFaultTextMax));
  }

  static void bad_value(ListRead& r, Kind kind) {
    set_fault(r, kind, r.lines_read(), value(r));
  }
};

ListRead::ListRead(int32_t unit) : unit_(unit) {}

ListRead::ListRead(std::string_view text) : from_text_(true), text_(text) {}

ListRead::~ListRead() {
  // A read of no items still takes its line.
  if (!started_ && ok()) {
    next_line();
  }
}

bool ListRead::next_line() {
  if (!from_text_) return read_record(unit_, line_);
  line_.clear();
  if (text_pos_ >= text_.size()) return false;
  const size_t end = std::min(text_.find('\n', text_pos_), text_.size());
  line_.assign(text_.substr(text_pos_, end - text_pos_));
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  text_pos_ = end + 1;
  ++text_lines_;
  return true;
}

int64_t ListRead::lines_read() const { return from_text_ ? text_lines_ : records_read(unit_); }

ListRead& ListRead::operator()(int32_t& v) {
  if (Scan::fetch(*this)) {
    if (val_quoted_ || !parse_int(Scan::value(*this), v)) Scan::bad_value(*this, Kind::kBadInteger);
  }
  return *this;
}

ListRead& ListRead::operator()(double& v) {
  if (Scan::fetch(*this)) {
    const Kind k = val_quoted_ ? Kind::kBadReal : parse_real(Scan::value(*this), v);
    if (k != Kind::kNone) Scan::bad_value(*this, k);
  }
  return *this;
}

ListRead& ListRead::text(std::string& v, size_t width) {
  if (Scan::fetch(*this)) {
    const std::string_view t = Scan::value(*this);
    v.clear();
    if (val_quoted_) {
      // A doubled quote stands for one; the quote is the one that opened it.
      const char q = line_[val_begin_ - 1];
      for (size_t k = 0; k < t.size() && v.size() < width; ++k) {
        v.push_back(t[k]);
        if (t[k] == q) ++k;
      }
    } else {
      v.assign(t.substr(0, width));
    }
    v.resize(width, ' ');
  }
  return *this;
}

bool numbers_only(std::string_view s, std::string_view& items) {
  // Every item up to a slash must be a number (r*v and r* count as their
  // value): one word makes the text no record.
  size_t i = 0, first = s.npos, last = 0;
  for (;;) {
    while (i < s.size() && (is_blank(s[i]) || s[i] == ',')) ++i;
    if (i == s.size() || s[i] == '/') break;
    const size_t b = i;
    while (i < s.size() && !is_blank(s[i]) && s[i] != ',' && s[i] != '/') ++i;
    std::string_view item = s.substr(b, i - b);
    size_t star = 0;
    while (star < item.size() && is_digit(item[star])) ++star;
    if (star > 0 && star < item.size() && item[star] == '*') item.remove_prefix(star + 1);
    double unused = 0.0;
    if (!item.empty() && parse_real(item, unused) != Kind::kNone) return false;
    if (first == s.npos) first = b;
    last = i;
  }
  if (first == s.npos) return false;
  items = s.substr(first, last - first);
  return true;
}

std::string ListRead::leftover() const {
  if (!ok() || ended_ || nitem_ == 0) return {};
  const std::string_view s = std::string_view(line_).substr(std::min(pos_, line_.size()));
  // A word in the rest makes it a comment.
  std::string_view items;
  if (!numbers_only(s, items)) return {};
  return printable(items.substr(0, kFaultTextMax));
}

std::string ReadFault::describe() const {
  if (kind == Kind::kNone) return {};
  std::string out = "LINE " + std::to_string(line);
  if (kind == Kind::kEndOfFile) return out + ": END OF FILE BEFORE ITEM " + std::to_string(item);
  out += ", ITEM " + std::to_string(item) + ": '";
  out += printable(text) + "' IS NOT ";
  switch (kind) {
    case Kind::kBadInteger: out += "AN INTEGER"; break;
    case Kind::kBadReal: out += "A REAL NUMBER"; break;
    default: out += "A FINITE NUMBER"; break;
  }
  return out;
}

bool read_fixed_text(int32_t unit, std::string& out, size_t width) {
  std::string line;
  if (!read_record(unit, line)) return false;
  line.resize(width, ' ');
  out = std::move(line);
  return true;
}

}  // namespace torva::fio
