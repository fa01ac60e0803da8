// Silt, a soil with cohesion and friction: the frictional resistance of sand
// (wedge or flow around, times A) plus a cohesive resistance of soft-clay
// form; the curve takes one of three shapes by where the initial line k z y
// meets the parabola, the straight piece and the plateau. A zero friction
// angle stops the run.
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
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

const double kK0 = sp(0.4f);          // earth pressure at rest
constexpr double kZeroPhi = 1.0E-10;  // a friction angle below this is zero
const double kLevel = sp(1.0E-10f);   // sin^2 phi below this: no angle above a level ground
const double kStep3[4] = {sp(1.05f), sp(1.1f), sp(1.15f), sp(1.2f)};

void slope_warning(int32_t unit) {
  std::scoped_lock hold(fio::unit_lock(unit));
  fio::write_fmt(unit,
                 "(/,/,7X,'WARNING-------The Angle of the slope can not',/,"
                 "7X,'              be greater than the internal  ',/,"
                 "7X,'              friction angle of the silt.   ',/)");
}

struct Silt {
  static constexpr int32_t kFamily = 7;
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
    double e0, pphi, pc, A, B, pu, pm, yu, ym, yk;
  };

  // Running values of one call: the curve shape (0 until a node with z > 0)
  // and its parameters, kept by a node at z = 0, and the pu of the last node
  // that got outputs (trapezoidal layer value).
  mutable int32_t shape = 0;
  mutable double m = 0, n = 0, C = 0, ya = 0, yb = 0, puprev = 0;

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput& e) const {
    if (!py::strength(a, nd.x, s.gam, s.c, s.phi)) return false;
    if (nd.n > nd.n_first && s.phi < kZeroPhi) {
      py::zero_phi_warning(kUnitEcho, "SILT");
      py::zero_phi_warning(kUnitRuntime, "SILT");
      a.status = status::kSiltZeroPhi;
      return false;
    }
    // The ground is taken as level: any angle too small to exceed it fails.
    const double cf = std::cos(s.phi);
    if (1.0 - cf * cf < kLevel) {
      slope_warning(kUnitRuntime);
      slope_warning(kUnitEcho);
      a.status = status::kSiltSlopeAbovePhi;
      return false;
    }
    s.w = py::wedge(s.phi);
    s.k = PYKX(nd.x);
    if (s.k <= 0.0) KSILT(s.gam, s.c, s.phi, s.k, IUNITS, KSTATC);
    e.c = s.c;
    py::wedge_input(e, s.gam, s.w, kK0);
    e.aux = py::kSandRatio;
    return true;
  }

  void setup(const py::Call& a, const py::Node& nd, Soil& s) const {
    const double b = nd.b, z = nd.z, d = nd.d;
    s.e0 = s.k * z;
    const double pst = s.gam * d * py::wedge_term(s.w, kK0, z, b);
    const double psd = py::flow_term(s.w, kK0) * b * d * s.gam;
    s.pphi = std::min(pst, psd);
    const double f = 3.0 + s.gam * z / s.c + 0.5 * z / b;
    s.pc = f < 9.0 ? f * s.c * b : 9.0 * s.c * b;
    py::sand_factors(a, nd, s.A, s.B);
    s.pu = s.A * s.pphi;
    s.pm = 1.5 * s.pphi + s.pc;
    s.yu = 3.0 * b / 80.0;
    s.ym = b / 60.0;
    s.yk = 2.0 * b;
    if (!(z > 0.0)) return;
    const double E0 = s.e0, pm = s.pm, pu = s.pu, ym = s.ym, yu = s.yu;
    m = (pu - pm) / (yu - ym);
    if (m == 0.0) {
      // pu = pm: the parabola's exponent 1/n goes to 0, the middle piece
      // is flat at pm and meets the initial line at pm / E0.
      n = std::numeric_limits<double>::infinity();
      C = pm;
      s.yk = pm / E0;
    } else {
      n = pm / (std::fabs(m) * ym);
      C = pm / std::pow(ym, 1.0 / n);
      s.yk = std::pow(C / E0, n / (n - 1.0));
    }
    ya = yb = 0.0;
    if (s.yk >= 0.0 && s.yk < ym) {
      shape = 1;
      return;
    }
    ya = (pm - m * ym) / (E0 - m);
    if (ym <= ya && ya < yu) {
      shape = 2;
      return;
    }
    yb = pu / E0;
    shape = yb >= yu ? 3 : 1;
  }

  double layer_value(const py::Node& nd, const Soil& s) const {
    const double v = 0.5 * (s.pu + puprev);
    if (nd.n >= 1) puprev = s.pu;
    return v;
  }

  double p(const py::Node&, const Soil& s, double y) const {
    // No resistance at z = 0 (E0 = 0) or without friction and cohesion.
    if (shape == 0 || !(s.e0 > 0.0) || !(s.pm > 0.0)) return 0.0;
    const double E0 = s.e0;
    double p;
    switch (shape) {
      case 1:
        if (y <= s.yk) return E0 * y;
        if (y <= s.ym)
          p = C * std::pow(y, 1.0 / n);
        else if (y <= s.yu)
          p = s.pm + m * (y - s.ym);
        else
          p = s.pu;
        break;
      case 2:
        if (y <= ya)
          p = E0 * y;
        else if (y <= s.yu)
          p = E0 * ya + m * (y - ya);
        else
          p = s.pu;
        break;
      default:
        p = y <= yb ? E0 * y : s.pu;
        break;
    }
    return std::min(p, E0 * y);
  }

  void small_y(const py::Node&, const Soil& s, double y, double& p, double& es) const {
    es = s.pm > 0.0 ? s.e0 : 0.0;
    p = y * es;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    if (k == 1) return 0.0;
    const double yk = s.yk, ym = s.ym, yu = s.yu;
    if (shape == 2) {
      const double D2 = yu - ya;
      if (k <= 9) return (k - 1) * ya / 8.0;
      if (k <= 14) return ya + (k - 9) * D2 / 6.0;
      if (k == 15) return yu;
      return (k == 16 ? sp(1.1f) : sp(1.2f)) * yu;
    }
    if (shape == 3) {
      if (k <= 13) return (k - 1) * yb / 12.0;
      return kStep3[k - 14] * yb;
    }
    const double D1 = ym - yk;
    if (k >= 13) {
      if (k == 13) return ym;
      if (k == 14) return (yu + 2.0 * ym) / 3.0;
      if (k == 15) return (2.0 * yu + ym) / 3.0;
      if (k == 16) return yu;
      return sp(1.2f) * yu;
    }
    if (yk > 0.75 * ym) return k <= 7 ? (k - 1) * yk / 6.0 : yk + (k - 7) * D1 / 6.0;
    return k == 2 ? yk / 2.0 : yk + (k - 3) * D1 / 10.0;
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string Lp(unit_label(kLabLayoutShort)), Ls(unit_label(kLabSectionShort)),
        Lc(unit_label(kLabLength)), F(unit_label(kLabReportForceC)), dv(unit_label(kLabDivide)),
        pw(unit_label(kLabPower)), e3(unit_label(kLabExp3));
    fio::write_fmt(kUnitEcho, "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',"
                              "5X,'Puc',7X,'Puf')");
    fio::write_fmt(kUnitEcho, "(7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,22X,A3,A1,A2,4X,A3,A1,A2)",
                   {Lp, Ls, F, dv, Lp, pw, e3, F, dv, Lc, F, dv, Lc});
    fio::write_fmt(kUnitEcho, "(2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
                   {CVO12(nd.d), CVOM3(nd.b), s.phi * 180.0 / kPi, CVOKIP(CVO1728(s.gam)), s.A,
                    s.B, CVOKIP(s.pc), CVOKIP(s.pphi)});
    py::print_eq_depth(nd.z);
    fio::write_fmt(kUnitEcho, "(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)", {Lc, F, dv, Lc});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYSILT, Silt)

}  // namespace torva
