// Soft clay p-y curves: the cube-root curve of soft clay under a bearing
// factor 3 + gamma z / c + J z / b capped at 9, with a static plateau at pu
// and, under cyclic loading, a plateau at 0.72 pu that falls off above the
// transition depth. Three routines: J = 0.5, J from the soil profile, and J
// from the profile with the curve limited by the initial line p = k z y.
#include <algorithm>
#include <cmath>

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

// Cyclic loading degrades the plateau to 0.72 pu.
const double kCyclic = sp(0.72f);
const double kThird = sp(1.0f / 3.0f);
const double kTwoThirds = sp(2.0f / 3.0f);

enum class Variant { kFixedJ, kUserJ, kInitialK };

template <Variant V>
struct SoftClay {
  static constexpr int32_t kFamily = 1;
  static constexpr bool kCapPass = true;
  static constexpr bool kEquivalentDepth = true;
  static constexpr bool kPugsSmallY = V != Variant::kInitialK;
  static constexpr bool kCapPrintUnfactored = true;

  struct Soil {
    double c, gam, e50, J, k;       // soil values at the node
    double pu, y50, zd, pc, pr;     // curve
    double e0;                      // initial modulus (cube-root curve at EPSZ, or k z)
  };

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput& e) const {
    int32_t st = 0;
    s.c = COHX(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.gam = GAMAVG(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.e50 = E50X(nd.x);
    if (s.e50 <= 0.0) E50DEF(s.c, s.e50, IUNITS);
    s.J = V == Variant::kFixedJ ? 0.5 : AJX(nd.x);
    s.k = 0.0;
    if (V == Variant::kInitialK) {
      s.k = PYKX(nd.x);
      if (s.k <= 0.0) KCLAY(s.c, s.k, IUNITS, KSTATC);
    }
    e.c = s.c;
    e.gam = s.gam;
    e.cj = s.J;
    return true;
  }

  void setup(const py::Call&, const py::Node& nd, Soil& s) const {
    const double b = nd.b, z = nd.z;
    const double N = s.c > 0.0 ? 3.0 + s.gam * z / s.c + s.J * z / b : 0.0;
    s.pu = N > 9.0 ? 9.0 * s.c * b : N * s.c * b;
    s.y50 = 2.5 * s.e50 * b;
    const double zr = 6.0 * s.c * b / (s.gam * b + s.J * s.c);
    s.zd = zr >= TOLTHN ? zr : b;
    s.pc = kCyclic * s.pu;
    s.pr = s.pc * z / s.zd;
    if (V == Variant::kInitialK)
      s.e0 = s.k * z;
    else
      s.e0 = 0.5 * s.pu * std::pow(s.y50 / py::min_deflection(), kTwoThirds) / s.y50;
  }

  double layer_value(const py::Node&, const Soil& s) const {
    if (KSTATC == 1) return s.pu;
    if (KSTATC == 0) return kCyclic * s.pu;
    return 0.0;
  }

  double p(const py::Node& nd, const Soil& s, double y) const {
    const double y50 = s.y50;
    auto cube = [&] { return 0.5 * s.pu * std::pow(y / y50, kThird); };
    double p;
    if (y <= 3.0 * y50)
      p = cube();
    else if (KSTATC == 1)
      p = y <= 8.0 * y50 ? cube() : s.pu;
    else if (nd.z >= s.zd)
      p = s.pc;
    else if (y <= 15.0 * y50)
      p = s.pc + (y - 3.0 * y50) * (s.pr - s.pc) / (15.0 * y50 - 3.0 * y50);
    else
      p = s.pr;
    if (V == Variant::kInitialK) p = std::min(p, s.e0 * y);
    return p;
  }

  void small_y(const py::Node& nd, const Soil& s, double y, double& p, double& es) const {
    es = s.e0;
    p = V == Variant::kInitialK ? this->p(nd, s, y) : y * s.e0;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    return py::kClayStandardFraction[k - 1] * (8.0 * s.y50);
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const bool withJ = V != Variant::kFixedJ;
    const std::string L(unit_label(kLabLayoutShort)), D(unit_label(kLabSectionShort)),
        F(unit_label(kLabReportForceC)), M(unit_label(kLabLength));
    fio::write_fmt(kUnitEcho, withJ ? "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',11X,'J')"
                                    : "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50')");
    fio::write_fmt(kUnitEcho, "(15X,A2,13X,A2,7X,A3,'/',A2,'**2',4X,A3,'/',A2,'**3')",
                   {L, D, F, L, F, L});
    const double c = CVOKIP(CVO144(s.c)), g = CVOKIP(CVO1728(s.gam));
    if (withJ)
      fio::write_fmt(kUnitEcho, "(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4,E12.4)",
                     {CVO12(nd.d), CVOM3(nd.b), c, g, s.e50, s.J});
    else
      fio::write_fmt(kUnitEcho, "(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)",
                     {CVO12(nd.d), CVOM3(nd.b), c, g, s.e50});
    py::print_eq_depth(nd.z);
    fio::write_fmt(kUnitEcho, "(/,37X,'Y,',A2,13X,'P,',A3,'/',A2)", {M, F, M});
  }
};

}  // namespace

TORVA_PY_CRITERION(PYSCLY, SoftClay<Variant::kFixedJ>)

TORVA_PY_CRITERION(PYSCJ, SoftClay<Variant::kUserJ>)

TORVA_PY_CRITERION(PYMSCK, SoftClay<Variant::kInitialK>)

}  // namespace torva
