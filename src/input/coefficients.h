// Coefficient tables along depth: piecewise-linear coefficients of the ratio
// r = (X - XGS(ip)) / b of depth below the ground line to pile diameter,
// extended along the first segment above the table and along the last one
// below it. The built-in tables are the stiff-clay-with-free-water factors
// As and Ac; TABXD/TABXDD read a ten-point table of the caller. The forms
// without D take b from the section tables (SDIAM), the D forms are given b
// (prop is not read). Pure reads: safe on any thread.
#pragma once

#include <array>
#include <cstdint>

namespace torva {

double ASFW(const int32_t& ip, const int32_t& prop, const double& X);
double ACFW(const int32_t& ip, const int32_t& prop, const double& X);
double ASFWD(const int32_t& ip, const int32_t& prop, const double& X, const double& b);
double ACFWD(const int32_t& ip, const int32_t& prop, const double& X, const double& b);
// A: values at the ten ratios R (ascending).
double TABXD(const int32_t& ip, const int32_t& prop, const double& X,
             const std::array<double, 10>& A, const std::array<double, 10>& R);
double TABXDD(const int32_t& ip, const int32_t& prop, const double& X, const double& b,
              const std::array<double, 10>& A, const std::array<double, 10>& R);

}  // namespace torva
