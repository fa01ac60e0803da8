// Stiff clay with free water: the ultimate resistance is the smaller of a
// wedge value near the surface and a flow value 11 c b at depth; the static
// curve rises with the square root of y/y50 and softens in three more pieces
// by the factor As, the cyclic one peaks at Ac pc and degrades linearly; both
// stay under the initial line p = k z y.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/sp.h"
#include "input/default_moduli.h"
#include "curves/lateral/py_frame.h"
#include "fio/format.h"
#include "input/coefficients.h"
#include "input/soil.h"
#include "input/soil_defaults.h"
#include "run/labels.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {
namespace {

// Constants of the published curve, held in single precision.
const double kWedge = sp(2.83f);
const double kS1 = sp(1.225f), kS2 = sp(0.411f), kS3 = sp(0.055f);
const double kC1 = sp(0.936f), kC2 = sp(0.418f), kC3 = sp(0.085f), kC4 = sp(0.102f);
const double kYp = sp(4.1f), kPeak = sp(0.45f), kC06 = sp(0.6f), kC18 = sp(1.8f);
const double kStepC1 = sp(0.05f), kStepC2 = sp(0.4f);

struct StiffClayFreeWater {
  static constexpr int32_t kFamily = 2;
  static constexpr bool kCapPass = true;
  static constexpr bool kEquivalentDepth = true;
  static constexpr bool kPugsSmallY = true;
  static constexpr bool kCapPrintUnfactored = true;
  static constexpr bool kSoilFirst = true;
  static constexpr bool kNoSmallYWarning = true;

  struct Soil {
    double c, ca, gam, e50, k;          // soil values at the node
    double z, As, Ac, pc, F;            // curve depth, factors, ultimate resistance
    double y50, s, yp, ek;              // reference deflections, initial slope k z
  };

  // Running values of one call: the cohesion average of a lower layer, the
  // pc of the last node that got outputs (trapezoidal layer value) and the
  // residual factor.
  mutable double csum = 0.0, cprev = 0.0, pcprev = 0.0, F = 0.0;

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput& e) const {
    int32_t st = 0;
    const double x = nd.x;
    s.c = COHX(x, st);
    if (st != 0) return a.status = st, false;
    if (!py::layer_mean_cohesion(a, nd, s.c, csum, cprev, s.ca)) return false;
    if (a.L == 1) s.ca = CAVGX(x, st);
    s.gam = GAMAVG(x, st);
    if (st != 0) return a.status = st, false;
    s.e50 = E50X(x);
    if (s.e50 <= 0.0) E50ST(s.c, s.e50, IUNITS);
    s.k = PYKX(x);
    if (s.k <= 0.0) KCLAY(s.c, s.k, IUNITS, KSTATC);
    e.c = s.c;
    e.ca = s.ca;
    e.gam = s.gam;
    return true;
  }

  void setup(const py::Call& a, const py::Node& nd, Soil& s) const {
    const double b = nd.b;
    const double X = XGS(a.ip) + nd.z;
    if (nd.pass == 1) {
      s.As = ASFWD(a.ip, a.prop, X, CAPWID);
      s.Ac = ACFWD(a.ip, a.prop, X, CAPWID);
    } else {
      s.As = ASFW(a.ip, a.prop, X);
      s.Ac = ACFW(a.ip, a.prop, X);
    }
    s.z = nd.z < py::kShallow ? 0.0 : nd.z;
    const double z = s.z;
    s.pc = std::min((2.0 * s.ca + s.gam * z) * b + kWedge * s.ca * z, 11.0 * s.c * b);
    // The residual factor is the resistance left at large deflection, per pc.
    if (KSTATC == 1)
      F = kS1 * std::sqrt(s.As) - kS2 - 0.75 * s.As;
    else if (KSTATC == 0)
      F = kC1 * s.Ac - kC2 * s.As;
    s.F = F;
    s.y50 = s.e50 * b;
    s.s = s.As * s.y50;
    s.yp = kYp * s.As * s.y50;
    s.ek = s.k * z;
  }

  double layer_value(const py::Node& nd, const Soil& s) const {
    const double v = 0.5 * (pcprev + s.pc) * s.F;
    if (nd.n >= 1) pcprev = s.pc;
    return v;
  }

  double p(const py::Node&, const Soil& s, double y) const {
    const double pc = s.pc, y50 = s.y50;
    double p;
    if (KSTATC == 1) {
      const double sa = s.s;
      if (y <= sa)
        p = 0.5 * pc * std::sqrt(y / y50);
      else if (y <= 6.0 * sa)
        p = 0.5 * pc * std::sqrt(y / y50) - kS3 * pc * std::pow(y / sa - 1.0, 1.25);
      else if (y <= 18.0 * sa)
        p = 0.5 * pc * std::sqrt(6.0 * s.As) - kS2 * pc - 0.0625 * pc * (y - 6.0 * sa) / y50;
      else
        p = 0.5 * pc * std::sqrt(6.0 * s.As) - kS2 * pc - 0.75 * s.As * pc;
    } else {
      const double yp = s.yp;
      if (y <= kC06 * yp) {
        const double r = std::fabs((y - kPeak * yp) / (kPeak * yp));
        p = s.Ac * pc * (1.0 - std::sqrt(r) * r * r);
      } else if (y <= kC18 * yp) {
        p = kC1 * s.Ac * pc - kC3 * pc * (y - kC06 * yp) / y50;
      } else {
        p = kC1 * s.Ac * pc - kC4 * pc * yp / y50;
      }
    }
    return std::min(p, s.ek * y);
  }

  void small_y(const py::Node&, const Soil& s, double y, double& p, double& es) const {
    es = s.ek;
    p = y * s.ek;
  }

  // Points fall on the joints: steps of As y50 statically, of yp cyclically.
  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    double y = 0.0;
    if (KSTATC == 1) {
      const double fine = 0.5 * s.As * s.y50, coarse = 4.0 * s.As * s.y50;
      for (int32_t j = 2; j <= k; ++j) {
        if (j <= 13) {
          y += fine;
        } else if (j <= 16) {
          y += coarse;
        } else {
          y += coarse;
          y += coarse;
        }
      }
      return y;
    }
    if (k == 17) return 10.0 * s.yp;
    for (int32_t j = 2; j <= k; ++j) y += (j <= 13 ? kStepC1 : kStepC2) * s.yp;
    return y;
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string L(unit_label(kLabLayoutShort)), D(unit_label(kLabSectionShort)),
        Fu(unit_label(kLabReportForceC)), M(unit_label(kLabLength));
    fio::write_fmt(kUnitEcho,
                   "(/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',6X,'GAMMA',8X,'E50')");
    fio::write_fmt(kUnitEcho,
                   "(15X,A2,13X,A2,5X,A3,'/',A2,'**2',2X,A3,'/',A2,'**2',2X,A3,'/',A2,'**3')",
                   {L, D, Fu, L, Fu, L, Fu, L});
    fio::write_fmt(kUnitEcho, "(9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)",
                   {CVO12(nd.d), CVOM3(nd.b), CVOKIP(CVO144(s.c)), CVOKIP(CVO144(s.ca)),
                    CVOKIP(CVO1728(s.gam)), s.e50});
    fio::write_fmt(kUnitEcho, "(9X,'AS =',F5.2,',',4X,'AC =',F5.2,',',4X,'EQ. DEPTH =',F8.2,1X,A2)",
                   {s.As, s.Ac, CVO12(s.z), L});
    fio::write_fmt(kUnitEcho, "(/,37X,'Y,',A2,13X,'P,',A3,'/',A2)", {M, Fu, M});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYSCFW, StiffClayFreeWater)

}  // namespace torva
