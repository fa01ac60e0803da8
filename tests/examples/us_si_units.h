// US input values and their SI counterparts, and the numbers of a printed
// report: what the tests that run one foundation in both unit systems share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace torva::test {

// Exact unit factors: 1 in = 0.0254 m, 1 ft = 0.3048 m, 1 lbf = 4.4482216152605 N.
inline constexpr double kInM = 0.0254;                // m per inch
inline constexpr double kFtM = 0.3048;                // m per foot
inline constexpr double kLbfKN = 4.4482216152605e-3;  // kN per pound

// Units of the US input values.
enum class In { kNone, kFoot, kInSec, kIn2Sec, kIn4Sec, kPsi, kPsf, kLbIn2, kLbIn, kLb, kPcf, kPci, kIn };

// The factor from a US input value to the value the SI input expects (layout
// lengths in m, section sizes in mm, forces in kN).
inline double in_factor(In u) {
  const double mm = kInM * 1000.0;
  switch (u) {
    case In::kNone: return 1.0;
    case In::kFoot: return kFtM;                          // ft -> m
    case In::kInSec: return mm;                           // in -> mm
    case In::kIn2Sec: return mm * mm;                     // in2 -> mm2
    case In::kIn4Sec: return mm * mm * mm * mm;           // in4 -> mm4
    case In::kPsi: return kLbfKN / (kInM * kInM);         // lb/in2 -> kN/m2
    case In::kPsf: return kLbfKN / (kFtM * kFtM);         // lb/ft2 -> kN/m2
    case In::kLbIn2: return kLbfKN * kInM * kInM;         // lb-in2 -> kN-m2
    case In::kLbIn: return kLbfKN * kInM;                 // lb-in -> kN-m
    case In::kLb: return kLbfKN;                          // lb -> kN
    case In::kPcf: return kLbfKN / (kFtM * kFtM * kFtM);  // lb/ft3 -> kN/m3
    case In::kPci: return kLbfKN / (kInM * kInM * kInM);  // lb/in3 -> kN/m3
    case In::kIn: return kInM;                            // in -> m (curves, tolerances, displacements)
  }
  return 1.0;
}

// A report number: fixed, E or D exponent, or a three-digit exponent without
// the letter ("1.2345678-100"). Its value, and half a unit of its last
// printed digit; false for any other token.
inline bool report_number(const std::string& tok, double& value, double& half_ulp) {
  const size_t n = tok.size();
  auto digit = [&tok](size_t i) { return tok[i] >= '0' && tok[i] <= '9'; };
  size_t i = 0;
  if (i < n && (tok[i] == '+' || tok[i] == '-')) ++i;
  size_t whole = 0, decimals = 0;
  while (i < n && digit(i)) ++i, ++whole;
  if (i < n && tok[i] == '.') {
    ++i;
    while (i < n && digit(i)) ++i, ++decimals;
  }
  if (whole + decimals == 0) return false;
  const size_t mantissa_end = i;
  long exponent = 0;
  if (i < n) {
    const bool letter = tok[i] == 'E' || tok[i] == 'e' || tok[i] == 'D' || tok[i] == 'd';
    if (!letter && tok[i] != '+' && tok[i] != '-') return false;
    if (letter) ++i;
    bool negative = false;
    if (i < n && (tok[i] == '+' || tok[i] == '-')) negative = tok[i++] == '-';
    const size_t first = i;
    while (i < n && digit(i)) {
      exponent = std::min(10 * exponent + (tok[i] - '0'), 99999L);
      ++i;
    }
    const size_t count = i - first;
    if (i != n || count == 0 || (!letter && (count < 2 || count > 3))) return false;
    if (negative) exponent = -exponent;
  }
  const std::string decimal = tok.substr(0, mantissa_end) + "E" + std::to_string(exponent);
  value = std::strtod(decimal.c_str(), nullptr);
  half_ulp = 0.5 * std::pow(10.0, static_cast<double>(exponent) - static_cast<double>(decimals));
  return true;
}

}  // namespace torva::test
