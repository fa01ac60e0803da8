// Coefficient tables along depth: empirical p-y factors read by depth below
// the ground line over pile diameter.
#include "input/coefficients.h"

#include "base/sp.h"
#include "input/sections.h"
#include "run/tables.h"

namespace torva {
namespace {

// Stiff clay with free water: As (static) and Ac (cyclic) against z/b.
const double kAsRatio[6] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
const double kAsValue[6] = {sp(0.223f), sp(0.46f), sp(0.55f), sp(0.59f), sp(0.60f), sp(0.60f)};
const double kAcRatio[4] = {0.0, 1.0, 2.0, 3.0};
const double kAcValue[4] = {sp(0.20f), sp(0.29f), sp(0.30f), sp(0.30f)};

// Piecewise-linear value at ratio r of the n-point table (R, A), extended
// along the first segment above R[0] and along the last one beyond R[n-1].
double table_value(double r, const double* R, const double* A, int n) {
  int k = n - 1;
  for (int j = 1; j < n; ++j) {
    if (R[j] > r) {
      k = j;
      break;
    }
  }
  return A[k - 1] + (r - R[k - 1]) * (A[k] - A[k - 1]) / (R[k] - R[k - 1]);
}

double ratio(const int32_t& ip, const double& X, const double& b) { return (X - XGS(ip)) / b; }

}  // namespace

double ASFWD(const int32_t& ip, const int32_t& prop, const double& X, const double& b) {
  return table_value(ratio(ip, X, b), kAsRatio, kAsValue, 6);
}

double ACFWD(const int32_t& ip, const int32_t& prop, const double& X, const double& b) {
  return table_value(ratio(ip, X, b), kAcRatio, kAcValue, 4);
}

double ASFW(const int32_t& ip, const int32_t& prop, const double& X) {
  return ASFWD(ip, prop, X, SDIAM(ip, prop, X));
}

double ACFW(const int32_t& ip, const int32_t& prop, const double& X) {
  return ACFWD(ip, prop, X, SDIAM(ip, prop, X));
}

double TABXDD(const int32_t& ip, const int32_t& prop, const double& X, const double& b,
              const std::array<double, 10>& A, const std::array<double, 10>& R) {
  return table_value(ratio(ip, X, b), R.data(), A.data(), 10);
}

double TABXD(const int32_t& ip, const int32_t& prop, const double& X,
             const std::array<double, 10>& A, const std::array<double, 10>& R) {
  return TABXDD(ip, prop, X, SDIAM(ip, prop, X), A, R);
}

}  // namespace torva
