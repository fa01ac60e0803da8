// Sand: the ultimate resistance is the smaller of a wedge failure near the
// surface and flow around the pile at depth, scaled by the empirical factors
// A and B; the curve is the initial line k z y, a parabola up to b/60, a
// straight line up to 3b/80 and the plateau pu, never above k z y.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/sp.h"
#include "input/default_moduli.h"
#include "curves/lateral/py_frame.h"
#include "curves/lateral/sand_tables.h"
#include "fio/format.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {
namespace {

const double kK0 = sp(0.4f);  // earth pressure at rest

struct Sand {
  static constexpr int32_t kFamily = 4;
  static constexpr bool kCapPass = true;
  static constexpr bool kEquivalentDepth = true;
  static constexpr bool kPugsSmallY = true;
  static constexpr bool kCapPrintUnfactored = true;
  static constexpr bool kSoilFirst = true;
  static constexpr bool kNoSmallYWarning = true;

  struct Soil {
    double gam, phi, k;
    py::Wedge w;
    double e0, pst, psd, A, B, pu, pm, yu, ym;
    double m, n, C, yk;
    bool none;  // no resistance: no friction or no weight
  };

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput& e) const {
    int32_t st = 0;
    s.gam = GAMAVG(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.phi = PHIX(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.w = py::wedge(s.phi);
    s.k = PYKX(nd.x);
    if (s.k <= 0.0) KSANDW(s.phi, s.gam, s.k, IUNITS);
    py::wedge_input(e, s.gam, s.w, kK0);
    e.aux = py::kSandRatio;
    return true;
  }

  void setup(const py::Call& a, const py::Node& nd, Soil& s) const {
    const double b = nd.b, z = nd.z, d = nd.d;
    s.e0 = s.k * z;
    s.pst = s.gam * z * py::wedge_term(s.w, kK0, z, b);
    s.psd = py::flow_term(s.w, kK0) * b * d * s.gam;
    const double pc = std::min(s.pst, s.psd);
    py::sand_factors(a, nd, s.A, s.B);
    s.pu = s.A * pc;
    s.pm = s.B * pc;
    s.yu = 3.0 * b / 80.0;
    s.ym = b / 60.0;
    // Without friction or weight pc = 0 and the parabola is 0/0.
    s.none = !(pc > 0.0);
    s.yk = 2.0 * b;
    if (z > 0.0 && !s.none) {
      s.m = (s.pu - s.pm) / (s.yu - s.ym);
      s.n = s.pm / (s.m * s.ym);
      s.C = s.pm / std::pow(s.ym, 1.0 / s.n);
      s.yk = std::pow(s.C / s.e0, s.n / (s.n - 1.0));
    }
  }

  double layer_value(const py::Node&, const Soil& s) const { return s.pu; }

  double p(const py::Node&, const Soil& s, double y) const {
    // With z = 0 the initial slope is 0 and so is the curve.
    if (s.none || !(s.e0 > 0.0)) return 0.0;
    double p;
    if (y >= s.ym)
      p = y >= s.yu ? s.pu : s.pm + s.m * (y - s.ym);
    else if (y > s.yk)
      p = s.C * std::pow(y, 1.0 / s.n);
    else
      p = s.e0 * y;
    return std::min(p, s.e0 * y);
  }

  void small_y(const py::Node&, const Soil& s, double y, double& p, double& es) const {
    es = s.none ? 0.0 : s.e0;
    p = y * es;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    const double yb = s.yk <= s.ym ? s.yk : s.ym / 10.0;
    if (k == 1) return 0.0;
    if (k == 2) return yb / 2.0;
    if (k <= 12) return yb + (s.ym - yb) * (k - 3) / 10.0;
    if (k == 13) return s.ym;
    if (k == 14) return (s.yu + 2.0 * s.ym) / 3.0;
    if (k == 15) return (2.0 * s.yu + s.ym) / 3.0;
    if (k == 16) return s.yu;
    return sp(1.2f) * s.yu;
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string Lp(unit_label(kLabLayoutShort)), Ls(unit_label(kLabSectionShort)),
        Lc(unit_label(kLabLength)), F(unit_label(kLabReportForceC)), dv(unit_label(kLabDivide)),
        pw(unit_label(kLabPower)), e3(unit_label(kLabExp3));
    fio::write_fmt(kUnitEcho, "(/,11X,'DEPTH BELOW GS',6X,'DIAM',6X,'PHI',5X,'GAMMA',10X,'A',9X,"
                              "'B',15X,'PCT',7X,'PCD')");
    fio::write_fmt(kUnitEcho, "(17X,A2,13X,A2,13X,A3,A1,A2,A2,A1)", {Lp, Ls, F, dv, Lp, pw, e3});
    fio::write_fmt(kUnitEcho, "(10X,F10.2,5X,F10.2,F10.2,E10.2,2F10.2,10X,2E10.2)",
                   {CVO12(nd.d), CVOM3(nd.b), s.phi * 180.0 / kPi, CVOKIP(CVO1728(s.gam)), s.A,
                    s.B, CVOKIP(s.pst), CVOKIP(s.psd)});
    py::print_eq_depth(nd.z);
    fio::write_fmt(kUnitEcho, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)", {Lc, F, dv, Lc});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYSAND, Sand)

}  // namespace torva
