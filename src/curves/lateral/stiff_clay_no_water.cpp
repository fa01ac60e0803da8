// Stiff clay without free water: pu grows with depth up to 9 c b, and the
// curve rises with the fourth root of y/y50 up to pu at 16 y50; cyclic
// loading widens it by the logarithm of the number of cycles. A second
// routine also keeps the curve under the initial line p = k z y.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/sp.h"
#include "input/default_moduli.h"
#include "curves/lateral/py_frame.h"
#include "fio/format.h"
#include "input/soil.h"
#include "input/soil_defaults.h"
#include "run/labels.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {
namespace {

const double kCycleWidth = sp(9.6f);  // growth of yu per decade of cycles, in y50
const double kCycleShift = sp(0.6f);  // growth of the curve's reference deflection

template <bool kInitialK>
struct StiffClayNoWater {
  static constexpr int32_t kFamily = kInitialK ? 10 : 3;
  static constexpr bool kCapPass = true;
  static constexpr bool kEquivalentDepth = true;
  static constexpr bool kPugsSmallY = true;
  static constexpr bool kCapPrintUnfactored = true;
  static constexpr bool kNoSmallYWarning = true;

  struct Soil {
    double c, ca, gam, e50, k;    // soil values at the node
    double pu, y50, yu, yc;       // curve: yc the cyclic reference deflection
    double e0, ek;                // secant at EPSZ, initial line k z
  };

  // Running cohesion average of a lower layer.
  mutable double csum = 0.0, cprev = 0.0;

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput& e) const {
    int32_t st = 0;
    const double x = nd.x;
    s.c = COHX(x, st);
    if (st != 0) return a.status = st, false;
    const double cav = CAVGX(x, st);
    s.gam = GAMAVG(x, st);
    if (st != 0) return a.status = st, false;
    s.e50 = E50X(x);
    if (s.e50 <= 0.0) E50ST(s.c, s.e50, IUNITS);
    if (!py::layer_mean_cohesion(a, nd, s.c, csum, cprev, s.ca)) return false;
    if (a.L == 1) s.ca = cav;
    s.k = 0.0;
    if (kInitialK) {
      s.k = PYKX(x);
      if (s.k <= 0.0) KCLAY(s.c, s.k, IUNITS, KSTATC);
    }
    e.c = s.c;
    e.ca = s.ca;
    e.gam = s.gam;
    return true;
  }

  void setup(const py::Call&, const py::Node& nd, Soil& s) const {
    const double b = nd.b, z = nd.z;
    s.pu = std::min((s.gam * b + 0.5 * s.ca) * z + 3.0 * s.ca * b, 9.0 * s.c * b);
    s.y50 = 2.5 * s.e50 * b;
    // Fewer than one cycle is the static curve (log10 N would be negative).
    const double N = CYCLES >= 1.0 ? CYCLES : 1.0;
    const double decades = std::log10(N);
    s.yu = KSTATC == 0 ? (kCycleWidth * decades + 16.0) * s.y50 : 16.0 * s.y50;
    s.yc = (1.0 + kCycleShift * decades) * s.y50;
    s.e0 = 0.5 * s.pu * std::pow(s.y50 / py::min_deflection(), 0.75) / s.y50;
    s.ek = s.k * z;
  }

  double layer_value(const py::Node&, const Soil& s) const { return s.pu; }

  double p(const py::Node&, const Soil& s, double y) const {
    double p;
    if (KSTATC == 0)
      p = std::min(s.pu, 0.5 * s.pu * std::pow(y / s.yc, 0.25));
    else
      p = y > s.yu ? s.pu : 0.5 * s.pu * std::pow(y / s.y50, 0.25);
    if (kInitialK) p = std::min(p, s.ek * y);
    return p;
  }

  void small_y(const py::Node& nd, const Soil& s, double y, double& p, double& es) const {
    es = kInitialK ? s.ek : s.e0;
    p = this->p(nd, s, y);
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    return py::kClayStandardFraction[k - 1] * s.yu;
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string L(unit_label(kLabLayoutShort)), D(unit_label(kLabSectionShort)),
        F(unit_label(kLabReportForceC)), M(unit_label(kLabLength));
    fio::write_fmt(kUnitEcho,
                   "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',6X,'GAMMA',7X,'E50')");
    fio::write_fmt(kUnitEcho,
                   "(16X,A2,12X,A2,5X,A3,'/',A2,'**2',1X,A3,'/',A2,'**2',1X,A3,'/',A2,'**3',1X)",
                   {L, D, F, L, F, L, F, L});
    fio::write_fmt(kUnitEcho, "(10X,F10.2,5X,F10.3,3E10.2,E12.4)",
                   {CVO12(nd.d), CVOM3(nd.b), CVOKIP(CVO144(s.c)), CVOKIP(CVO144(s.ca)),
                    CVOKIP(CVO1728(s.gam)), s.e50});
    py::print_eq_depth(nd.z);
    fio::write_fmt(kUnitEcho, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,'/',A2)", {M, F, M});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYSCNW, StiffClayNoWater<false>)

TORVA_PY_CRITERION(PYSCWK, StiffClayNoWater<true>)

}  // namespace torva
