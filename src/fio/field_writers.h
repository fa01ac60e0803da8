// Report field writers: each appends one field to the line under
// construction on a unit without ending it; WREOL ends the line with one
// blank. BFREAL and BFBLK place fields into a caller's fixed-length line at a
// running column C (positions C+1.. are written, C advances by the width);
// characters that would fall outside the line are not written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torva {

void WRREAL(const int32_t& unit, const int32_t& w, const int32_t& d, const double& x);
void WRINT(const int32_t& unit, const int32_t& w, const int32_t& k);
void WRBLK(const int32_t& unit, const int32_t& n);
void WRA10(const int32_t& unit, std::string_view text);  // text taken as 10 characters
void WRA6(const int32_t& unit, std::string_view text);   // text taken as 6 characters
void WRA1(const int32_t& unit, std::string_view text);
void WRA2(const int32_t& unit, std::string_view text);
void WRA3(const int32_t& unit, std::string_view text);
void WRTRIM(const int32_t& unit, std::string_view text);
void WREOL(const int32_t& unit);
// WRFACT: one row of a per-pile table of two factors: 12 blanks, the pile
// number (I5), 5 blanks, the two factors (width 12, digit argument d) one
// blank apart, then the end of the line.
void WRFACT(const int32_t& unit, const int32_t& ip, const double& a, const double& b,
            const int32_t& d);
void BFREAL(std::string& line, const int32_t& w, const int32_t& d, const double& x, int32_t& C);
void BFBLK(std::string& line, const int32_t& n, int32_t& C);

// The field text of WRREAL (lower = 1) and BFREAL (lower = 3): width w,
// d+1 significant digits, fixed or exponent form by magnitude.
std::string real_field(int32_t w, int32_t d, double x, int lower);

}  // namespace torva
