// Unit conversions and small numeric utilities shared by every report and
// by the pile and soil routines.
#include "run/units.h"

#include <cmath>

#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {
namespace {

constexpr int32_t kSI = 2;
constexpr int32_t kUS = 1;

bool si() { return IUNITS == kSI; }
bool kips() { return IUNITS == kUS && KKIPS == 1; }

// Below this a resultant component is rounding noise.
constexpr double kResultantFloor = 1.0e-24;
// Below this a cap-load component counts as absent.
constexpr double kLoadZero = 1.0e-14;

// Value at node of a per-node table, extended linearly above node 1.
double node_value(const Array<double, 2>& t, const int32_t pile, const int32_t node) {
  if (node >= 1) return t(pile, node);
  const double v1 = t(pile, 1);
  const double v2 = t(pile, 2);
  return v1 + static_cast<double>(node - 1) * (v2 - v1);
}

}  // namespace

double CVOKIP(const double& x) { return kips() ? x / kPoundsPerKip : x; }
namespace {
constexpr double kMetresPerInch = 0.0254;             // exact by definition
constexpr double kKilonewtonsPerPound = 4.4482216152605e-3;  // exact by definition
}  // namespace

double USLEN(const double& inches) { return si() ? inches * kMetresPerInch : inches; }
double USAREA(const double& in2) { return si() ? in2 * kMetresPerInch * kMetresPerInch : in2; }
double USFORC(const double& pounds) { return si() ? pounds * kKilonewtonsPerPound : pounds; }
double USSTRS(const double& psi) {
  return si() ? psi * kKilonewtonsPerPound / (kMetresPerInch * kMetresPerInch) : psi;
}

double CVO12(const double& x) { return si() ? x : x / kInchesPerFoot; }
double CVO144(const double& x) { return si() ? x : x * kInchesPerFoot * kInchesPerFoot; }
double CVO1728(const double& x) {
  return si() ? x : x * kInchesPerFoot * kInchesPerFoot * kInchesPerFoot;
}
double CVOM3(const double& x) { return si() ? x * kMmPerMetre : x; }
double CVOM6(const double& x) { return si() ? x * kMmPerMetre * kMmPerMetre : x; }
double CVOM12(const double& x) {
  return si() ? x * kMmPerMetre * kMmPerMetre * kMmPerMetre * kMmPerMetre : x;
}

double CVIKIP(const double& x) { return kips() ? x * kPoundsPerKip : x; }
double CVI12(const double& x) { return si() ? x : x * kInchesPerFoot; }
double CVI144(const double& x) { return si() ? x : x / kInchesPerFoot / kInchesPerFoot; }
double CVI1728(const double& x) {
  return si() ? x : x / kInchesPerFoot / kInchesPerFoot / kInchesPerFoot;
}
double CVIM3(const double& x) { return si() ? x / kMmPerMetre : x; }
double CVIM6(const double& x) { return si() ? x / kMmPerMetre / kMmPerMetre : x; }
double CVIM12(const double& x) {
  return si() ? x / kMmPerMetre / kMmPerMetre / kMmPerMetre / kMmPerMetre : x;
}

double RSLT2(const double& a, const double& b) {
  const double aa = (a != 0.0 && std::fabs(a) < kResultantFloor) ? 0.0 : a;
  const double bb = (b != 0.0 && std::fabs(b) < kResultantFloor) ? 0.0 : b;
  return std::sqrt(aa * aa + bb * bb);
}

int32_t PURTOR(const double* v) {
  constexpr int kOthers[] = {0, 1, 2, 4, 5};  // forces X, Y, Z; moments Y, Z
  for (const int k : kOthers)
    if (std::fabs(v[k]) > kLoadZero) return 0;
  return std::fabs(v[3]) > kLoadZero ? 1 : 0;
}

double XDEPN(const int32_t& pile, const int32_t& node) { return node_value(XDEPTH, pile, node); }
double XNODN(const int32_t& pile, const int32_t& node) { return node_value(XNODE, pile, node); }

}  // namespace torva
