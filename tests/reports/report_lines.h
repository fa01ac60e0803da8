// Expected report lines, built the way the report tests write them: padded
// fields, and the node results and printed values of the three-pile fixture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/run.h"

namespace torva::test {

// Units a point's report writes.
inline constexpr int32_t kReportUnits[] = {kUnitPileScratch, kUnitResults2, kUnitResults, kUnitSummary,
                                           kUnitCaseStatus, kUnitSummaryScratch};

// s right-justified in w columns (never cut).
inline std::string pad(const std::string& s, size_t w) { return std::string(w > s.size() ? w - s.size() : 0, ' ') + s; }
inline std::string blanks(size_t n) { return std::string(n, ' '); }
inline std::string i6(int n) { return pad(std::to_string(n), 6); }
inline void append(std::vector<std::string>& a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
}

// Node results of pile p (1..3) at slots 4, 5, 6 (depths 0, 10 and 20 ft):
// column 2 (lateral displacement) 3p, 2p, p inches; column 9 (moment) 0,
// -12000p, 0 lb-in (its maximum 0 ties at the head and the tip, and over all
// piles); column 18 (axial force) -1500p lb at every node (ties along the
// pile); the demand/capacity ratio of column 24 is 0.5, never shown for a
// load case.
inline double node_value(int p, int slot, int col) {
  switch (col) {
    case 2: return (7 - slot) * p;
    case 9: return slot == 5 ? -12000.0 * p : 0.0;
    case 18: return -1500.0 * p;
    case 24: return 0.5;
    default: return 0.0;
  }
}

// The pile-head values of the three piles as the second results file prints
// them (15 wide, 8 digits, as held), [pile][value], and their negatives.
inline const char* const kF15[3][13] = {
    {"0.25000000", "-0.50000000", "0.75000000", "2.50000000E-03", "-4.50000000E-03", "6.50000000E-03",
     "1500.00000", "-2500.00000", "3500.00000", "12000.0000", "-24000.0000", "36000.0000", "20000.0000"},
    {"0.50000000", "-1.00000000", "1.50000000", "5.00000000E-03", "-9.00000000E-03", "0.0130000000",
     "3000.00000", "-5000.00000", "7000.00000", "24000.0000", "-48000.0000", "72000.0000", "40000.0000"},
    {"0.75000000", "-1.50000000", "2.25000000", "7.50000000E-03", "-0.0135000000", "0.0195000000",
     "4500.00000", "-7500.00000", "10500.0000", "36000.0000", "-72000.0000", "108000.000", "60000.0000"},
};
inline const char* const kF15Neg[3][12] = {
    {"-0.25000000", "0.50000000", "-0.75000000", "-2.50000000E-03", "4.50000000E-03", "-6.50000000E-03",
     "-1500.00000", "2500.00000", "-3500.00000", "-12000.0000", "24000.0000", "-36000.0000"},
    {"-0.50000000", "1.00000000", "-1.50000000", "-5.00000000E-03", "9.00000000E-03", "-0.0130000000",
     "-3000.00000", "5000.00000", "-7000.00000", "-24000.0000", "48000.0000", "-72000.0000"},
    {"-0.75000000", "1.50000000", "-2.25000000", "-7.50000000E-03", "0.0135000000", "-0.0195000000",
     "-4500.00000", "7500.00000", "-10500.0000", "-36000.0000", "72000.0000", "-108000.000"},
};

}  // namespace torva::test
