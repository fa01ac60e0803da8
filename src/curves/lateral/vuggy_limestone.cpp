// Vuggy limestone p-y curve: a strong-rock curve of two straight segments,
// slope 2000 su up to 0.0004 b, then slope 100 su up to the resistance b su
// at 0.0024 b, and that resistance beyond (su is half the compressive
// strength). No pile-cap pass, no equivalent depth, the same curve for
// static and cyclic loading.
#include <string>

#include "base/sp.h"
#include "curves/lateral/py_frame.h"
#include "fio/format.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/units.h"

namespace torva {
namespace {

const double kFirstBreak = sp(0.0004f);  // y1 / b

struct VuggyLimestone {
  static constexpr int32_t kFamily = 6;
  static constexpr bool kCapPass = false;
  static constexpr bool kEquivalentDepth = false;
  static constexpr bool kPugsSmallY = false;
  static constexpr bool kCapPrintUnfactored = false;
  static constexpr bool kClearsShallow = true;
  static constexpr bool kCapWidth = false;

  struct Soil {
    double su;                // half the compressive strength
    double es, y1, p1, y2;    // initial slope, the two breakpoints
    double yfac;
    double b;
  };

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput&) const {
    int32_t st = 0;
    const double qu = COHX(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.su = qu / 2.0;
    CAVGX(nd.x, st);   // range checks only
    GAMAVG(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.yfac = YFAC(a.ipf);
    return true;
  }

  void setup(const py::Call&, const py::Node& nd, Soil& s) const {
    const double b = nd.b, su = s.su;
    s.b = b;
    s.y1 = kFirstBreak * b;
    s.es = 2000.0 * su;
    s.p1 = s.es * s.y1;
    // A strength of 0 or less (refused on input) would leave the second
    // breakpoint undefined: the curve is then flat at zero.
    s.y2 = su > 0.0 ? (b * su - s.p1) / (100.0 * su) + s.y1 : s.y1;
  }

  double layer_value(const py::Node&, const Soil&) const { return 0.0; }

  // Beyond y2 the rock keeps the resistance b su that the second segment
  // reaches there.
  double p(const py::Node&, const Soil& s, double y) const {
    if (s.su <= 0.0) return 0.0;
    if (y < s.y1) return s.es * y;
    if (y < s.y2) return s.p1 + 100.0 * s.su * (y - s.y1);
    return s.b * s.su;
  }

  void small_y(const py::Node& nd, const Soil& s, double y, double& p, double& es) const {
    if (s.su <= 0.0) {
      p = es = 0.0;
      return;
    }
    p = s.es * y;
    es = s.es / s.yfac * nd.pf / nd.yf;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    return (k - 1) * (s.y2 / 15.0);
  }

  void print_point(double y, double p) const { py::print_point(y, p, "(1P,1X,2(G15.8,2X))"); }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string X(unit_label(kLabLayoutShort)), D(unit_label(kLabSectionShort)),
        F(unit_label(kLabReportForceC)), M(unit_label(kLabLength));
    fio::write_fmt(kUnitEcho, "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X)");
    fio::write_fmt(kUnitEcho, "(16X,A2,12X,A2,5X,A3,'/',A2,'**2',1X)", {X, D, F, M});
    fio::write_fmt(kUnitEcho, "(10X,F10.2,5X,F10.3,E10.1)",
                   {CVO12(nd.d), CVOM3(nd.b), CVOKIP(s.su)});
    fio::write_fmt(kUnitEcho, "(38X,'Y',19X,'P')");
    fio::write_fmt(kUnitEcho, "(38X,A2,15X,A3,'/',A2)", {M, F, M});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYVLIM, VuggyLimestone)

}  // namespace torva
