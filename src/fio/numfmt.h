// Number formatter shared by the format engine and the field writers.
// Every routine returns a field of exactly w characters, right-aligned, or w
// asterisks when the value does not fit (non-finite values never fit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torva::fio {

// Widest field the formatter builds in place; wider fields are asterisks.
inline constexpr int kMaxFieldWidth = 512;

// One field, built in a fixed buffer (no heap), so that lines can be
// formatted inside the parallel pile passes.
class Field {
 public:
  void clear() { n_ = 0; }
  void fill(size_t k, char c) {
    for (size_t i = 0; i < k && n_ < sizeof s_; ++i) s_[n_++] = c;
  }
  void append(const char* p, size_t k) {
    for (size_t i = 0; i < k && n_ < sizeof s_; ++i) s_[n_++] = p[i];
  }
  bool has(char c) const {
    for (size_t i = 0; i < n_; ++i)
      if (s_[i] == c) return true;
    return false;
  }
  std::string_view view() const { return {s_, n_}; }

 private:
  char s_[kMaxFieldWidth];
  size_t n_ = 0;
};

// Iw.m: integer, at least m digits.
void fmt_int(Field& out, long long v, int w, int m = 0);
// Fw.d with scale factor k (value times 10^k, as a kP prefix does).
void fmt_fixed(Field& out, double x, int w, int d, int k = 0);
// Ew.d (Ew.dEe when e > 0) with scale factor k: k = 0 gives 0.ddd, k = 1 d.ddd.
// An exponent of magnitude above 99 drops the letter E and takes three digits.
void fmt_exp(Field& out, double x, int w, int d, int k = 0, int e = 0);
// Gw.d (Gw.dEe) with scale factor k.
void fmt_gen(Field& out, double x, int w, int d, int k = 0, int e = 0);

// The same fields as strings.
std::string fmt_int(long long v, int w, int m = 0);
std::string fmt_fixed(double x, int w, int d, int k = 0);
std::string fmt_exp(double x, int w, int d, int k = 0, int e = 0);
std::string fmt_gen(double x, int w, int d, int k = 0, int e = 0);

}  // namespace torva::fio
