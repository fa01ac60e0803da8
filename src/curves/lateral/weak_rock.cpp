// Weak rock p-y curve: the strength reduced by the rock quality
// designation, an ultimate resistance that grows with depth down to three
// diameters and is constant below, an initial modulus from the rock's
// modulus, a straight line up to yA and a quarter-power curve up to the
// ultimate resistance. No pile-cap pass, the same curve for static and
// cyclic loading; the ultimate resistance feeds the equivalent depth of the
// layers below.
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

#include "base/sp.h"
#include "base/status.h"
#include "curves/lateral/py_frame.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/units.h"

namespace torva {
namespace {

const double kRqdScale = sp(1.0f / 150.0f);  // 1 - RQD/150 = 1 - (2/3)(RQD/100)
const double kDepthGain = sp(1.4f);
const double kDeepFactor = sp(10.4f);        // 5.2 x 2
const double kDepthOffset = sp(1.0E-8f);
const double kZeroStrength = 1.0E-10;

// Standard deflections 2..15 as fractions of the span from yA to 16 yrm.
const double kSpan[14] = {sp(0.01f), sp(0.02f), sp(0.04f), sp(0.06f), sp(0.08f),
                          sp(0.1f),  sp(0.2f),  sp(0.3f),  sp(0.4f),  0.5,
                          sp(0.6f),  sp(0.7f),  sp(0.8f),  sp(0.9f)};

constexpr const char* kZeroStrengthWarning =
    "(/,7X,'--------------------WARNING----------------------',/,"
    "7X,'THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ',/,"
    "7X,'ACCORDING TO THE INPUT DATA.',/,"
    "7X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";

void zero_strength_warning() {
  std::scoped_lock hold(fio::unit_lock(kUnitEcho), fio::unit_lock(kUnitRuntime));
  fio::write_fmt(kUnitEcho, kZeroStrengthWarning);
  fio::write_fmt(kUnitRuntime, kZeroStrengthWarning);
}

struct WeakRock {
  static constexpr int32_t kFamily = 9;
  static constexpr bool kCapPass = false;
  static constexpr bool kEquivalentDepth = false;
  static constexpr bool kPugsSmallY = false;
  static constexpr bool kCapPrintUnfactored = false;
  static constexpr bool kClearsShallow = true;
  static constexpr bool kCapWidth = false;

  struct Soil {
    double s, sa, alpha, gam, krm, er;  // half strength, its average, RQD reduction
    double zbot;                        // bottom of the layer
    double pur, kir, yrm, ya;           // the curve
    double ylin;                        // end of the straight line
  };

  // Carried from node to node of the layer: the integral of s along it and
  // s of the previous node.
  mutable double integral = 0.0, s_prev = 0.0;

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput&) const {
    const int32_t ip = a.ip, n = nd.n;
    int32_t st = 0;
    const double qu = COHX(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.s = qu / 2.0;
    s.alpha = 1.0 - RQDX(nd.x) * kRqdScale;
    if (n > nd.n_first && s.s < kZeroStrength) {
      zero_strength_warning();
      a.status = status::kWeakRockZeroStrength;
      return false;
    }
    if (n == nd.n_first) {
      s.sa = s.s;
      integral = 0.0;
    } else {
      const double x0 = XDEPN(ip, n - 1), xf = XDEPN(ip, nd.n_first);
      integral += (s_prev + s.s) / 2.0 * (nd.x - x0);
      s.sa = integral / (nd.x - xf);
    }
    if (KPRTPY != 0) {
      const double top = COHX(ZLAYER(a.L), st) / 2.0;
      if (st != 0) return a.status = st, false;
      s.sa = (s.s + top) / 2.0;
    }
    if (a.L == 1) s.sa = CAVGX(nd.x, st) / 2.0;
    s_prev = s.s;
    s.gam = GAMAVG(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.krm = E50X(nd.x);
    s.er = ERX(nd.x);
    s.zbot = ZLBOT(a.L);
    return true;
  }

  void setup(const py::Call& a, const py::Node& nd, Soil& s) const {
    const double b = nd.b;
    const double zr = std::min(nd.d, nd.x - ZLAYER(a.L)) + kDepthOffset;
    if (zr <= 3.0 * b) {
      s.pur = s.alpha * 2.0 * s.sa * (b + kDepthGain * zr);
      s.kir = (100.0 + 400.0 * zr / (3.0 * b)) * s.er;
    } else {
      s.pur = kDeepFactor * s.alpha * s.sa * b;
      s.kir = 500.0 * s.er;
    }
    s.yrm = s.krm * b;
    // A node without strength (a zero at the layer's first node), without
    // width, or with krm or Er of 0 (refused on input) has no resistance.
    if (s.pur > 0.0 && s.yrm > 0.0 && s.kir > 0.0) {
      s.ya = std::pow(0.5 * s.pur / (std::pow(s.yrm, 0.25) * s.kir), 4.0 / 3.0);
      s.ylin = s.ya;
    } else {
      s.ya = 0.0;
      s.kir = 0.0;
      s.ylin = std::numeric_limits<double>::infinity();
    }
  }

  double layer_increment(const py::Node& nd, const Soil& s) const {
    double add = nd.n > nd.n_first ? nd.h * s.pur : 0.0;
    if (nd.n == nd.n_last) add += (s.zbot - nd.x) * s.pur;
    return add;
  }

  // The straight line p = Kir y up to yA replaces the small-deflection rule:
  // a zero deflection lies on it.
  double linear_limit(const Soil& s) const { return s.ylin; }

  double p(const py::Node&, const Soil& s, double y) const {
    return std::min(0.5 * s.pur * std::pow(y / s.yrm, 0.25), s.pur);
  }

  void small_y(const py::Node&, const Soil& s, double y, double& p, double& es) const {
    p = s.kir * y;
    es = s.kir;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    if (k == 1) return s.ya;
    if (k == 16) return 16.0 * s.yrm;
    if (k == 17) return 20.0 * s.yrm;
    return s.ya + kSpan[k - 2] * (16.0 * s.yrm - s.ya);
  }

  void print_point(double y, double p) const {
    fio::write_fmt(kUnitEcho, "(21X,2E20.3)", {y, CVOKIP(p)});
    fio::write_fmt(kUnitPlot, "(1P,2(2X,G15.8))", {y, p});
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string X(unit_label(kLabLayoutShort)), D(unit_label(kLabSectionShort)),
        F(unit_label(kLabReportForceC)), M(unit_label(kLabLength));
    fio::write_fmt(kUnitEcho,
                   "(/,/,14X,'DEPTH',5X,'DIAM',7X,'C',8X,' PU ',3X,'GAMMA AVG',6X,'KRM')");
    fio::write_fmt(kUnitEcho,
                   "(16X,A2,7X,A2,4X,A3,'/',A2,'**2',1X,A3,'/',A2,3X,1X,A3,'/',A2,'**3',1X)",
                   {X, D, F, M, F, M, F, X});
    fio::write_fmt(kUnitEcho, "(10X,F10.2,F10.3,3E10.2,E12.3)",
                   {CVO12(nd.d), CVOM3(nd.b), CVOKIP(s.s), CVOKIP(s.pur),
                    CVOKIP(CVO1728(s.gam)), s.krm});
    fio::write_fmt(kUnitEcho, "(37X,'Y',19X,'P')");
    fio::write_fmt(kUnitEcho, "(37X,A2,16X,A3,'/',A2)", {M, F, M});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYWROK, WeakRock)

}  // namespace torva
