// Number formatter shared by the format engine and the field writers.
// Every routine returns a field of exactly w characters, right-aligned, or w
// asterisks when the value does not fit (non-finite values never fit).
#pragma once

#include <cstdint>
#include <string>

namespace torva::fio {

// Iw.m: integer, at least m digits.
std::string fmt_int(long long v, int w, int m = 0);
// Fw.d with scale factor k (value times 10^k, as a kP prefix does).
std::string fmt_fixed(double x, int w, int d, int k = 0);
// Ew.d (Ew.dEe when e > 0) with scale factor k: k = 0 gives 0.ddd, k = 1 d.ddd.
// An exponent of magnitude above 99 drops the letter E and takes three digits.
std::string fmt_exp(double x, int w, int d, int k = 0, int e = 0);
// Gw.d (Gw.dEe) with scale factor k.
std::string fmt_gen(double x, int w, int d, int k = 0, int e = 0);

}  // namespace torva::fio
