// Offshore sand: p = A pu tanh(k z y / (A pu)), with pu the shallow wedge or
// the deep flow-around value by comparison with the transition depth, A =
// 3 - 0.8 z/b (at least 0.9) statically and 0.9 cyclically. A zero friction
// angle below the first node of a layer stops the run.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/sp.h"
#include "base/status.h"
#include "input/default_moduli.h"
#include "curves/lateral/py_frame.h"
#include "curves/lateral/sand_tables.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {
namespace {

constexpr double kK0 = 0.4;           // earth pressure at rest
constexpr double kZeroPhi = 1.0E-10;  // a friction angle below this is zero
const double kZeroDepth = sp(1.0E-10f);
const double kSlope = sp(0.8f), kMinA = sp(0.9f);
// y/yr where tanh reaches 0.95, 0.99 and 0.9999.
const double kY95 = sp(1.8317807f), kY99 = sp(2.646653f), kY9999 = sp(4.951636f);

struct ApiSand {
  static constexpr int32_t kFamily = 8;
  static constexpr bool kCapPass = true;
  static constexpr bool kEquivalentDepth = true;
  static constexpr bool kPugsSmallY = true;
  static constexpr bool kCapPrintUnfactored = true;
  static constexpr bool kSoilFirst = true;
  static constexpr bool kNoSmallYWarning = true;
  static constexpr bool kAnalysisOutputsOnly = true;
  static constexpr bool kPlainPlot = true;

  struct Soil {
    double gam, c, phi, k;
    py::Wedge w;
    double e0, pus, pud, A, pa, yr;
    bool none;  // no resistance: pa = 0, k z = 0 or z = 0
  };

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput& e) const {
    if (!py::strength(a, nd.x, s.gam, s.c, s.phi)) return false;
    // The first node of a layer may sit on an interface where the angle is
    // still that of the layer above: only the nodes below it are checked.
    if (nd.n > nd.n_first && s.phi < kZeroPhi) {
      py::zero_phi_warning(kUnitRuntime, "SAND");
      py::zero_phi_warning(kUnitEcho, "SAND");
      a.status = status::kSandZeroPhi;
      return false;
    }
    s.w = py::wedge(s.phi);
    s.k = PYKX(nd.x);
    if (s.k <= 0.0) KSANDW(s.phi, s.gam, s.k, IUNITS);
    e.c = s.c;
    py::wedge_input(e, s.gam, s.w, kK0);
    return true;
  }

  void setup(const py::Call&, const py::Node& nd, Soil& s) const {
    const double b = nd.b, z = nd.z, d = nd.d;
    const py::Wedge& w = s.w;
    s.e0 = s.k * z;
    const double T = w.t2;
    const double C1 = w.tb * (w.ta * T + kK0 * (w.sb * w.tf * (1.0 + 1.0 / w.ca) - w.ta));
    const double C2 = T - w.ka;
    const double C3 = T * T * (kK0 * w.tf + T) - w.ka;
    const double zt = (C3 - C2) * b / C1;
    s.pus = (C1 * z + C2 * b) * s.gam * d;
    s.pud = C3 * b * s.gam * d;
    const double pu = z <= zt ? s.pus : s.pud;
    s.A = KSTATC == 1 ? std::max(3.0 - kSlope * z / b, kMinA) : kMinA;
    s.pa = s.A * pu;
    s.yr = z >= kZeroDepth ? s.pa / s.k / z : 0.0;
    // A zero angle at a layer's first node gives zt = 0/0 and pa = 0.
    s.none = !(s.pa > 0.0) || !(s.e0 > 0.0) || z < kZeroDepth;
  }

  double layer_value(const py::Node&, const Soil& s) const { return s.pa; }

  double p(const py::Node&, const Soil& s, double y) const {
    return s.none ? 0.0 : s.pa * std::tanh(y / s.yr);
  }

  void small_y(const py::Node&, const Soil& s, double y, double& p, double& es) const {
    es = s.none ? 0.0 : s.e0;
    p = y * es;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    const double y95 = kY95 * s.yr, y99 = kY99 * s.yr, y9999 = kY9999 * s.yr;
    if (k == 1) return 0.0;
    if (k <= 10) return y95 * (k - 1) / 10.0;
    if (k == 11) return y95;
    if (k == 12) return (y95 + y99) / 2.0;
    if (k == 13) return y99;
    if (k == 14) return (y9999 + 2.0 * y99) / 3.0;
    if (k == 15) return (2.0 * y9999 + y99) / 3.0;
    if (k == 16) return y9999;
    return sp(1.2f) * y9999;
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string Lp(unit_label(kLabLayoutShort)), Ls(unit_label(kLabSectionShort)),
        Lc(unit_label(kLabLength)), F(unit_label(kLabReportForceC)), dv(unit_label(kLabDivide)),
        pw(unit_label(kLabPower)), e3(unit_label(kLabExp3));
    fio::write_fmt(kUnitEcho, "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',"
                              "5X,'PCT',7X,'PCD')");
    fio::write_fmt(kUnitEcho, "(7X,A2,8X,A2,12X,A3,A1,A2,A2,A1)", {Lp, Ls, F, dv, Lp, pw, e3});
    fio::write_fmt(kUnitEcho, "(2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
                   {CVO12(nd.d), CVOM3(nd.b), s.phi * 180.0 / kPi, CVOKIP(CVO1728(s.gam)), s.A,
                    0.0, CVOKIP(s.pus), CVOKIP(s.pud)});
    py::print_eq_depth(nd.z);
    fio::write_fmt(kUnitEcho, "(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)", {Lc, F, dv, Lc});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYAPIS, ApiSand)

}  // namespace torva
