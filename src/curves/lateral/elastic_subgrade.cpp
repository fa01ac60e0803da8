// Elastic subgrade p-y curve: the soil as a linear spring of modulus k b
// per unit length, capped at the limiting resistance c b when the layer
// gives a limiting pressure c > 0. No pile-cap pass, no equivalent depth,
// the same curve for static and cyclic loading.
#include <string>

#include "base/sp.h"
#include "curves/lateral/py_frame.h"
#include "fio/format.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/units.h"

namespace torva {
namespace {

// Standard step of a curve without a limit: 17 points reach 0.05 b.
const double kOpenStep = sp(0.003125f);

struct ElasticSubgrade {
  static constexpr int32_t kFamily = 6;
  static constexpr bool kCapPass = false;
  static constexpr bool kEquivalentDepth = false;
  static constexpr bool kPugsSmallY = false;
  static constexpr bool kCapPrintUnfactored = false;
  static constexpr bool kClearsShallow = true;
  static constexpr bool kCapWidth = false;

  struct Soil {
    double c, k;        // limiting pressure (none when <= 0), subgrade modulus
    double pfac, yfac;  // pile multipliers
    double b;
  };

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput&) const {
    int32_t st = 0;
    s.c = COHX(nd.x, st);
    s.k = PYKX(nd.x);
    if (st != 0) return a.status = st, false;
    GAMAVG(nd.x, st);  // range check only
    if (st != 0) return a.status = st, false;
    s.pfac = PFAC(a.ipf);
    s.yfac = YFAC(a.ipf);
    return true;
  }

  void setup(const py::Call&, const py::Node& nd, Soil& s) const { s.b = nd.b; }

  double layer_value(const py::Node&, const Soil&) const { return 0.0; }

  // A modulus of 0 or less gives no spring: the limit deflection c / k
  // would be infinite or negative.
  bool limited(const Soil& s) const { return s.c > 0.0 && s.k > 0.0; }

  double p(const py::Node&, const Soil& s, double y) const {
    if (s.k <= 0.0) return 0.0;
    if (limited(s) && y >= s.c / s.k) return s.c * s.b;
    return s.k * s.b * y;
  }

  // Only an exact zero takes the initial modulus; any other deflection,
  // however small, gives the secant modulus.
  void small_y(const py::Node& nd, const Soil& s, double y, double& p, double& es) const {
    if (s.k <= 0.0) {
      p = es = 0.0;
      return;
    }
    p = this->p(nd, s, y);
    es = (y == 0.0 ? s.k * s.b / s.yfac : p * s.pfac / y / s.yfac) * nd.pf / nd.yf;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    const double step = limited(s) ? s.c / s.k / 10.0 : kOpenStep * s.b;
    return (k - 1) * step;
  }

  void print_point(double y, double p) const { py::print_point(y, p, "(1P,1X,2(G15.8,2X))"); }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string X(unit_label(kLabLayoutShort)), D(unit_label(kLabSectionShort)),
        F(unit_label(kLabReportForceC)), M(unit_label(kLabLength));
    fio::write_fmt(kUnitEcho, "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'ST',11X,'ES')");
    fio::write_fmt(kUnitEcho, "(16X,A2,12X,A2,6X,A3,'/',A2,'**2',5X,A3,'/',A2,'**3',1X)",
                   {X, D, F, M, F, M});
    fio::write_fmt(kUnitEcho, "(10X,F10.2,5X,F10.3,E11.2,3X,E11.2)",
                   {CVO12(nd.d), CVOM3(nd.b), CVOKIP(s.c), CVOKIP(s.k)});
    fio::write_fmt(kUnitEcho, "(/,38X,'Y',19X,'P')");
    fio::write_fmt(kUnitEcho, "(38X,A2,15X,A3,'/',A2)", {M, F, M});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYELAS, ElasticSubgrade)

}  // namespace torva
