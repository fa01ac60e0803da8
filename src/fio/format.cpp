// Format engine: parses an item list per call (no shared state, so writes to
// different units may run in parallel) and drives the number formatter.
#include "fio/format.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "fio/numfmt.h"
#include "fio/units.h"

namespace torva::fio {
namespace {

// A malformed list or a value of the wrong kind is a programming error: fatal
// in checked builds, otherwise reported and written as asterisks / cut short.
void misuse(const std::string& what, std::string_view format) {
  std::fprintf(stderr, "torva format error: %s in \"%.*s\"\n", what.c_str(),
               static_cast<int>(format.size()), format.data());
#ifdef TORVA_BOUNDS_CHECK
  std::abort();
#endif
}

// Items of one list, held in a fixed table (no heap: lines are written from
// inside the parallel pile passes too). Groups hold the index of their first
// item; items of one level are chained by `next`.
constexpr int kMaxItems = 400;

struct Node {
  enum class T { kX, kI, kF, kE, kG, kA, kText, kSlash, kP, kDollar, kColon, kGroup };
  T t = T::kX;
  int rep = 1;
  int w = -1;  // field width (-1: A without width); n for X; k for P
  int d = -1;  // decimals; the minimum digits m of Iw.m (-1: none)
  int e = 0;   // exponent digits of Ew.dEe / Gw.dEe (0: default)
  std::string_view text;  // quoted text as written (a doubled quote stands for one)
  char quote = 0;
  int first = -1;  // group: its first item
  int next = -1;   // the next item of the same level
  bool is_data() const { return t == T::kI || t == T::kF || t == T::kE || t == T::kG || t == T::kA; }
};

struct Program {
  // Room for the items, constructed one by one as the parser adds them: a
  // list uses a handful of the slots, and every write makes a program.
  union {
    Node n[kMaxItems];
  };
  Program() {}
  int count = 0;
  int top = -1;  // first top-level item
  // Index of the last top-level group (where reversion restarts), or the first item.
  int reversion() const {
    int r = top;
    for (int i = top; i >= 0; i = n[i].next)
      if (n[i].t == Node::T::kGroup) r = i;
    return r;
  }
};

class Parser {
 public:
  Parser(std::string_view f, Program& p) : f_(f), p_(p) {}

  bool parse() {
    skip();
    if (pos_ < f_.size() && f_[pos_] == '(') {
      ++pos_;
      if (!list(p_.top)) return false;
      if (!take(')')) return fail("missing closing parenthesis");
      skip();
      if (pos_ != f_.size()) return fail("text after the closing parenthesis");
      return true;
    }
    if (!list(p_.top)) return false;
    if (pos_ != f_.size()) return fail("unbalanced parenthesis");
    return true;
  }

 private:
  std::string_view f_;
  Program& p_;
  size_t pos_ = 0;

  bool fail(const char* what) {
    misuse(std::string(what) + " at position " + std::to_string(pos_ + 1), f_);
    return false;
  }
  void skip() {
    while (pos_ < f_.size() && (f_[pos_] == ' ' || f_[pos_] == '\t')) ++pos_;
  }
  bool take(char c) {
    skip();
    if (pos_ < f_.size() && f_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Unsigned number (blanks inside are ignored as the notation allows); -1 if none.
  int number() {
    skip();
    int v = -1;
    while (pos_ < f_.size() && f_[pos_] >= '0' && f_[pos_] <= '9') {
      v = (v < 0 ? 0 : v) * 10 + (f_[pos_] - '0');
      if (v > 100000) v = 100000;
      ++pos_;
      skip();
    }
    return v;
  }
  char upper() {
    skip();
    if (pos_ >= f_.size()) return '\0';
    char c = f_[pos_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }

  // The items of one level; `first` receives the index of the first (-1: none).
  bool list(int& first) {
    first = -1;
    int last = -1;
    for (;;) {
      const char c0 = upper();
      if (c0 == '\0' || c0 == ')') return true;
      if (c0 == ',') {
        ++pos_;
        continue;
      }
      bool neg = false;
      if (c0 == '-' || c0 == '+') {
        neg = c0 == '-';
        ++pos_;
      }
      const int n = number();
      const char c = upper();
      if (neg && c != 'P') return fail("sign before an item other than P");
      if (n == 0 && c != 'P') return fail("zero repeat count");
      if (p_.count >= kMaxItems) return fail("too many items");
      const int at = p_.count++;
      Node& node = *new (&p_.n[at]) Node{};
      node.rep = n > 0 ? n : 1;
      switch (c) {
        case '(':
          ++pos_;
          node.t = Node::T::kGroup;
          if (!list(p_.n[at].first)) return false;
          if (!take(')')) return fail("missing closing parenthesis");
          break;
        case 'X':
          ++pos_;
          node.t = Node::T::kX;
          node.rep = 1;
          node.w = n > 0 ? n : 1;
          break;
        case 'P':
          ++pos_;
          if (n < 0) return fail("scale factor without a number");
          node.t = Node::T::kP;
          node.rep = 1;
          node.w = neg ? -n : n;
          break;
        case '/':
          ++pos_;
          node.t = Node::T::kSlash;
          break;
        case '$':
        case '\\':
          ++pos_;
          node.t = Node::T::kDollar;
          break;
        case ':':
          ++pos_;
          node.t = Node::T::kColon;
          break;
        case '\'':
        case '"': {
          const char q = f_[pos_++];
          node.t = Node::T::kText;
          node.quote = q;
          const size_t from = pos_;
          for (;;) {
            if (pos_ >= f_.size()) return fail("unterminated text");
            if (f_[pos_] == q) {
              if (pos_ + 1 < f_.size() && f_[pos_ + 1] == q) {
                pos_ += 2;
                continue;
              }
              break;
            }
            ++pos_;
          }
          node.text = f_.substr(from, pos_ - from);
          ++pos_;
          break;
        }
        case 'I':
        case 'F':
        case 'E':
        case 'G':
        case 'A':
          ++pos_;
          if (!descriptor(c, node)) return false;
          break;
        default:
          return fail("unknown item");
      }
      if (last < 0)
        first = at;
      else
        p_.n[last].next = at;
      last = at;
    }
  }

  bool descriptor(char c, Node& node) {
    node.t = c == 'I' ? Node::T::kI : c == 'F' ? Node::T::kF : c == 'E' ? Node::T::kE
           : c == 'G' ? Node::T::kG : Node::T::kA;
    node.w = number();
    if (c == 'A') return true;
    if (node.w <= 0) return fail("field width missing");
    if (take('.')) {
      node.d = number();
      if (node.d < 0) return fail("decimals missing");
    } else if (c != 'I') {
      return fail("decimals missing");
    }
    if ((c == 'E' || c == 'G') && upper() == 'E') {
      // Ew.dEe: the exponent width follows directly.
      const size_t save = pos_;
      ++pos_;
      const int e = number();
      if (e <= 0) {
        pos_ = save;
        return fail("exponent width missing");
      }
      node.e = e;
    }
    return true;
  }
};

// Where the text of a write goes: pieces of the current record, and its end.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void text(std::string_view s) = 0;
  virtual void end() = 0;
  void fill(size_t n, char c) {
    char buf[64];
    std::memset(buf, c, sizeof buf);
    while (n > 0) {
      const size_t k = n < sizeof buf ? n : sizeof buf;
      text(std::string_view(buf, k));
      n -= k;
    }
  }
};

// A unit: the pieces continue the line under construction on it.
class UnitSink : public Sink {
 public:
  explicit UnitSink(int32_t unit) : unit_(unit) {}
  void text(std::string_view s) override {
    if (!s.empty()) put(unit_, s);
  }
  void end() override { end_line(unit_); }

 private:
  int32_t unit_;
};

class StringSink : public Sink {
 public:
  void text(std::string_view s) override { out.append(s); }
  void end() override { out.push_back('\n'); }
  std::string out;
};

// One write, streamed to its sink: each record as it is ended, and the line
// it leaves under construction.
class Writer {
 public:
  Writer(std::string_view format, std::span<const Arg> args, Sink& sink)
      : format_(format), args_(args), sink_(sink) {}

  void run() {
    Program prog;
    if (!Parser(format_, prog).parse()) {
      sink_.end();
      return;
    }
    prog_ = &prog;
    int start = prog.top;
    for (;;) {
      data_ = 0;
      if (!items(start)) break;
      if (next_ >= args_.size()) break;
      if (data_ == 0) {
        misuse("no data item for the remaining values", format_);
        break;
      }
      // Values outlast the list: a new record, and the list again from the
      // last top-level group (with its repeat count), or from its start.
      sink_.end();
      start = prog.reversion();
    }
    if (!dollar_) sink_.end();
  }

 private:
  std::string_view format_;
  std::span<const Arg> args_;
  Sink& sink_;
  const Program* prog_ = nullptr;
  size_t next_ = 0;
  int data_ = 0;
  int scale_ = 0;
  bool dollar_ = false;
  Field field_;

  void quoted(const Node& n) {
    const std::string_view t = n.text;
    size_t from = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == n.quote) {  // the first of a doubled quote
        sink_.text(t.substr(from, i + 1 - from));
        from = i + 2;
        ++i;
      }
    if (from < t.size()) sink_.text(t.substr(from));
  }

  // Runs the items of one level from index `from`; false when the write
  // terminates (a data item, or a colon, met with no value left).
  bool items(int from) {
    for (int i = from; i >= 0; i = prog_->n[i].next) {
      const Node& n = prog_->n[i];
      for (int r = 0; r < n.rep; ++r) {
        if (n.is_data()) {
          if (next_ >= args_.size()) return false;
          field(n, args_[next_++]);
          ++data_;
          continue;
        }
        switch (n.t) {
          case Node::T::kX: sink_.fill(static_cast<size_t>(n.w), ' '); break;
          case Node::T::kText: quoted(n); break;
          case Node::T::kSlash: sink_.end(); break;
          case Node::T::kP: scale_ = n.w; break;
          case Node::T::kDollar: dollar_ = true; break;
          case Node::T::kColon:
            if (next_ >= args_.size()) return false;
            break;
          case Node::T::kGroup:
            if (!items(n.first)) return false;
            break;
          default: break;
        }
      }
    }
    return true;
  }

  void wrong_kind(const Node& n) {
    misuse("value of the wrong kind for item " + std::to_string(next_), format_);
    sink_.fill(static_cast<size_t>(n.w > 0 ? n.w : 1), '*');
  }

  void number_field(int w) {
    if (w > kMaxFieldWidth) return sink_.fill(static_cast<size_t>(w), '*');
    sink_.text(field_.view());
  }

  void field(const Node& n, const Arg& a) {
    if (n.t == Node::T::kA) {
      if (a.kind() != Arg::Kind::kText) return wrong_kind(n);
      const std::string_view s = a.s();
      if (n.w < 0) {
        sink_.text(s);
      } else if (s.size() >= static_cast<size_t>(n.w)) {
        sink_.text(s.substr(0, static_cast<size_t>(n.w)));
      } else {
        sink_.fill(static_cast<size_t>(n.w) - s.size(), ' ');
        sink_.text(s);
      }
      return;
    }
    if (n.t == Node::T::kI) {
      if (a.kind() != Arg::Kind::kInt) return wrong_kind(n);
      // Iw.0 shows a zero as blanks only.
      if (n.d == 0 && a.i() == 0) {
        sink_.fill(static_cast<size_t>(n.w), ' ');
      } else {
        fmt_int(field_, a.i(), n.w, n.d > 0 ? n.d : 0);
        number_field(n.w);
      }
      return;
    }
    if (a.kind() == Arg::Kind::kText) return wrong_kind(n);
    const double x = a.kind() == Arg::Kind::kInt ? static_cast<double>(a.i()) : a.r();
    switch (n.t) {
      case Node::T::kF: fmt_fixed(field_, x, n.w, n.d, scale_); break;
      case Node::T::kE: fmt_exp(field_, x, n.w, n.d, scale_, n.e); break;
      default: fmt_gen(field_, x, n.w, n.d, scale_, n.e); break;
    }
    number_field(n.w);
  }
};

// Numeric fields of formatted input. Blanks anywhere in the field are
// ignored, as records padded or aligned by the writers carry them.
std::string squeeze(std::string_view field) {
  std::string s;
  for (const char c : field)
    if (c != ' ' && c != '\t') s.push_back(c);
  return s;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

bool parse_int(std::string_view field, int32_t& out) {
  const std::string s = squeeze(field);
  if (s.empty()) {
    out = 0;
    return true;
  }
  size_t p = 0;
  const bool neg = s[0] == '-';
  if (s[0] == '-' || s[0] == '+') p = 1;
  if (p == s.size()) return false;
  long long v = 0;
  for (; p < s.size(); ++p) {
    if (!digit(s[p])) return false;
    v = v * 10 + (s[p] - '0');
    if (v > static_cast<long long>(INT32_MAX) + 1) return false;
  }
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Fw.d / Ew.d / Gw.d input: d implied decimals when the field has no point,
// the scale factor k only when it has no exponent.
bool parse_real(std::string_view field, int d, int k, double& out) {
  const std::string s = squeeze(field);
  if (s.empty()) {
    out = 0.0;
    return true;
  }
  size_t p = 0;
  std::string digits;
  if (s[0] == '-' || s[0] == '+') {
    if (s[0] == '-') digits.push_back('-');
    p = 1;
  }
  int ndig = 0, nfrac = 0;
  bool point = false;
  for (; p < s.size(); ++p) {
    if (digit(s[p])) {
      digits.push_back(s[p]);
      ++ndig;
      if (point) ++nfrac;
    } else if (s[p] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (ndig == 0) return false;
  long long exp = 0;
  bool has_exp = false;
  if (p < s.size()) {
    const char c = s[p];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++p;
    else if (c != '+' && c != '-') return false;
    bool eneg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) eneg = s[p++] == '-';
    if (p == s.size()) return false;
    for (; p < s.size(); ++p) {
      if (!digit(s[p])) return false;
      if (exp < 100000) exp = exp * 10 + (s[p] - '0');
    }
    if (eneg) exp = -exp;
    has_exp = true;
  }
  long long e10 = exp - (point ? nfrac : d);
  if (!has_exp) e10 -= k;
  digits += 'e';
  digits += std::to_string(e10);
  double v = 0.0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (res.ptr != digits.data() + digits.size()) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // Below the smallest double reads as zero; above the largest is no number.
    if (e10 > 0) return false;
    v = digits[0] == '-' ? -0.0 : 0.0;
  } else if (res.ec != std::errc()) {
    return false;
  }
  out = v;
  return true;
}

// Where the records of a read come from.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual bool next(std::string& rec) = 0;
};

class UnitSource : public RecordSource {
 public:
  explicit UnitSource(int32_t unit) : unit_(unit) {}
  bool next(std::string& rec) override { return read_record(unit_, rec); }

 private:
  int32_t unit_;
};

class TextSource : public RecordSource {
 public:
  explicit TextSource(std::string_view& text) : text_(text) {}
  bool next(std::string& rec) override {
    if (text_.empty()) return false;
    const size_t nl = text_.find('\n');
    rec.assign(text_.substr(0, nl));
    text_.remove_prefix(nl == std::string_view::npos ? text_.size() : nl + 1);
    return true;
  }

 private:
  std::string_view& text_;
};

// One read: the values are kept aside and given to the targets only when
// every field has been read.
class Reader {
 public:
  Reader(std::string_view format, std::span<const Target> targets, RecordSource& src)
      : format_(format), targets_(targets), src_(src) {}

  ReadStatus run() {
    Program prog;
    if (!Parser(format_, prog).parse()) return ReadStatus::kBad;
    prog_ = &prog;
    ints_.resize(targets_.size());
    reals_.resize(targets_.size());
    texts_.resize(targets_.size());
    if (!new_record()) return ReadStatus::kEnd;
    int start = prog.top;
    for (;;) {
      data_ = 0;
      if (!items(start)) break;
      if (next_ >= targets_.size()) break;
      if (data_ == 0) {
        misuse("no data item for the remaining values", format_);
        return ReadStatus::kBad;
      }
      if (!new_record()) return ReadStatus::kEnd;
      start = prog.reversion();
    }
    if (status_ != ReadStatus::kOk) return status_;
    for (size_t j = 0; j < targets_.size(); ++j) {
      const Target& t = targets_[j];
      switch (t.kind()) {
        case Target::Kind::kInt: *t.i() = ints_[j]; break;
        case Target::Kind::kReal: *t.r() = reals_[j]; break;
        case Target::Kind::kText: t.s()->swap(texts_[j]); break;
      }
    }
    return ReadStatus::kOk;
  }

 private:
  std::string_view format_;
  std::span<const Target> targets_;
  RecordSource& src_;
  const Program* prog_ = nullptr;
  std::string rec_;
  size_t pos_ = 0;
  size_t next_ = 0;
  int data_ = 0;
  int scale_ = 0;
  ReadStatus status_ = ReadStatus::kOk;
  std::vector<int32_t> ints_;
  std::vector<double> reals_;
  std::vector<std::string> texts_;

  bool new_record() {
    pos_ = 0;
    return src_.next(rec_);
  }

  // Runs the items from index `from`; false when the read terminates (the
  // targets are exhausted at a data item or colon) or fails (status_ set).
  bool items(int from) {
    for (int i = from; i >= 0; i = prog_->n[i].next) {
      const Node& n = prog_->n[i];
      for (int r = 0; r < n.rep; ++r) {
        if (n.is_data()) {
          if (next_ >= targets_.size()) return false;
          if (!field(n, next_)) return false;
          ++next_;
          ++data_;
          continue;
        }
        switch (n.t) {
          case Node::T::kX: pos_ += static_cast<size_t>(n.w); break;
          case Node::T::kText:
            misuse("text item in a read", format_);
            status_ = ReadStatus::kBad;
            return false;
          case Node::T::kSlash:
            if (!new_record()) {
              status_ = ReadStatus::kEnd;
              return false;
            }
            break;
          case Node::T::kP: scale_ = n.w; break;
          case Node::T::kColon:
            if (next_ >= targets_.size()) return false;
            break;
          case Node::T::kGroup:
            if (!items(n.first)) return false;
            break;
          default: break;  // $ has no meaning in a read
        }
      }
    }
    return true;
  }

  bool fail(ReadStatus s) {
    status_ = s;
    return false;
  }

  bool field(const Node& n, size_t j) {
    const Target& t = targets_[j];
    const bool kind_ok = n.t == Node::T::kA   ? t.kind() == Target::Kind::kText
                         : n.t == Node::T::kI ? t.kind() == Target::Kind::kInt
                                              : t.kind() == Target::Kind::kReal;
    if (!kind_ok) {
      misuse("target of the wrong kind for item " + std::to_string(j), format_);
      return fail(ReadStatus::kBad);
    }
    std::string_view f;
    if (n.t == Node::T::kA && n.w < 0) {
      f = pos_ < rec_.size() ? std::string_view(rec_).substr(pos_) : std::string_view();
      pos_ = rec_.size();
    } else {
      const auto w = static_cast<size_t>(n.w);
      if (pos_ + w > rec_.size()) return fail(ReadStatus::kShort);
      f = std::string_view(rec_).substr(pos_, w);
      pos_ += w;
    }
    switch (n.t) {
      case Node::T::kA: texts_[j].assign(f); return true;
      case Node::T::kI: return parse_int(f, ints_[j]) || fail(ReadStatus::kBad);
      default: return parse_real(f, n.d, scale_, reals_[j]) || fail(ReadStatus::kBad);
    }
  }
};

}  // namespace

void write_fmt_list(int32_t unit, std::string_view format, std::span<const Arg> args) {
  UnitSink sink(unit);
  Writer(format, args, sink).run();
}

std::string format_text_list(std::string_view format, std::span<const Arg> args) {
  StringSink sink;
  Writer(format, args, sink).run();
  return std::move(sink.out);
}

void write_fmt(int32_t unit, std::string_view format, Args args) {
  write_fmt_list(unit, format, std::span<const Arg>(args.begin(), args.size()));
}

std::string format_text(std::string_view format, Args args) {
  return format_text_list(format, std::span<const Arg>(args.begin(), args.size()));
}

void write_free(int32_t unit, Args items) {
  std::string rec;
  if (items.size() > 0) {
    for (const Arg& a : items) {
      rec += ' ';
      if (a.kind() == Arg::Kind::kText) {
        rec += a.s();
      } else if (a.kind() == Arg::Kind::kInt) {
        rec += std::to_string(a.i());
      } else {
        // Shortest text that reads back to the same double.
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, a.r());
        rec.append(buf, res.ptr);
      }
    }
  }
  if (!rec.empty()) put(unit, rec);
  end_line(unit);
}

ReadStatus read_fmt_list(int32_t unit, std::string_view format, std::span<const Target> targets) {
  UnitSource src(unit);
  return Reader(format, targets, src).run();
}

ReadStatus read_fmt(int32_t unit, std::string_view format, Targets targets) {
  return read_fmt_list(unit, format, std::span<const Target>(targets.begin(), targets.size()));
}

ReadStatus read_fmt_text_list(std::string_view& text, std::string_view format,
                              std::span<const Target> targets) {
  TextSource src(text);
  return Reader(format, targets, src).run();
}

ReadStatus read_fmt_text(std::string_view& text, std::string_view format, Targets targets) {
  return read_fmt_text_list(text, format, std::span<const Target>(targets.begin(), targets.size()));
}

}  // namespace torva::fio
