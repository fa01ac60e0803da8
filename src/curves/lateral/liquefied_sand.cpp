// Liquefied sand p-y curve: the empirical power law p = A (B y)^C of fully
// liquefied sand, in kN/m with y in millimetres, whose coefficients grow
// with an effective depth (the depth in the top layer, the vertical
// effective stress over 10 kPa below it), scaled by a diameter factor and
// limited to 15 kN/m, to its value at 150 mm and to its value at half the
// diameter. The law is evaluated in SI units; US customary values are
// converted to it and the result back. The y-multiplier stretches the curve
// along the deflection axis.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/sp.h"
#include "curves/lateral/py_frame.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/units.h"

namespace torva {
namespace {

const double kA = sp(3.0E-7f), kAExp = sp(6.05f);
const double kB = sp(2.8f), kBExp = sp(0.11f);
const double kC = sp(2.85f), kCExp = sp(-0.41f);
const double kNarrow = sp(0.3f);                 // m: below it Pd = b / 0.3
const double kLnGain = sp(3.81f), kLnBase = sp(5.6f);
constexpr double kCap = 15.0;                    // kN/m
constexpr double kCapDefl = 150.0;               // mm
constexpr double kHalfDiam = 500.0;              // mm per metre of diameter
const double kInchM = sp(0.0254f), kInchMm = sp(25.4f), kHalfDiamIn = sp(12.7f);
const double kPsiStress = sp(0.6894f);           // psi to kPa, over 10
const double kKnmToLbin = sp(5.7143f);           // kN/m to lb/in
constexpr double kMm = 1000.0;

// Standard deflections as fractions of the reference deflection.
const double kStdFactor[py::kStandardPoints] = {
    sp(1.0E-4f), sp(0.02f), sp(0.04f), sp(0.08f), sp(0.1f), sp(0.15f),
    sp(0.2f),    sp(0.25f), sp(0.3f),  sp(0.4f),  0.5,      sp(0.6f),
    sp(0.7f),    sp(0.8f),  sp(0.9f),  1.0,       sp(1.1f)};

struct LiquefiedSand {
  static constexpr int32_t kFamily = 11;
  static constexpr bool kCapPass = true;
  static constexpr bool kEquivalentDepth = false;
  static constexpr bool kPugsSmallY = false;
  static constexpr bool kCapPrintUnfactored = false;
  static constexpr bool kClearsShallow = true;
  static constexpr bool kStoresPugs = false;

  struct Soil {
    double gam, zbot;
    double A, B, C, pd, p150, plim, pmax, yr;  // plim: min(p150, 15, p at b/2)
    double pfac, yfac;
  };

  // pmax of the previous node of this call, for the trapezoidal layer value.
  mutable double pmax_prev = 0.0;

  static bool si() { return IUNITS == 2; }

  bool soil(const py::Call& a, const py::Node& nd, Soil& s, py::EqdInput&) const {
    int32_t st = 0;
    COHX(nd.x, st);  // range checks only
    if (st != 0) return a.status = st, false;
    CAVGX(nd.x, st);
    s.gam = GAMAVG(nd.x, st);
    if (st != 0) return a.status = st, false;
    s.zbot = ZLBOT(a.L);
    s.pfac = PFAC(a.ipf);
    s.yfac = YFAC(a.ipf);
    return true;
  }

  void setup(const py::Call& a, const py::Node& nd, Soil& s) const {
    const double d = nd.d, b = nd.b;
    // Effective depth in metres: below the top layer the vertical effective
    // stress in kPa over 10.
    double ze;
    if (a.L == 1)
      ze = si() ? d : kInchM * d;
    else
      ze = si() ? s.gam * d / 10.0 : kPsiStress * s.gam * d;
    const double z1 = ze + 1.0;
    s.A = kA * std::pow(z1, kAExp);
    s.B = kB * std::pow(z1, kBExp);
    s.C = kC * std::pow(z1, kCExp);
    const double bm = si() ? b : kInchM * b;
    s.pd = bm < kNarrow ? bm / kNarrow : kLnGain * std::log(bm) + kLnBase;
    s.p150 = s.A * std::pow(kCapDefl * s.B, s.C);
    const double pb = si() ? s.A * std::pow(kHalfDiam * s.B * bm, s.C)
                           : s.A * std::pow(kHalfDiamIn * s.B * b, s.C);
    s.plim = std::min({s.p150, kCap, pb});
    s.pmax = s.pd * s.plim * (si() ? 1.0 : kKnmToLbin);
    s.yr = std::min(kCapDefl, std::pow(kCap / s.A, 1.0 / s.C) / s.B) / kMm;
  }

  double layer_increment(const py::Node& nd, const Soil& s) const {
    double add = 0.0;
    if (nd.n != nd.n_first) {
      add = 0.5 * nd.h * (pmax_prev + s.pmax);
      if (nd.n == nd.n_last) add += (s.zbot - nd.x) * s.pmax;
    }
    pmax_prev = s.pmax;
    return add;
  }

  // Without soil movement the y-multiplier stretches the curve.
  double curve_deflection(const py::Call& a, double y, bool movement) const {
    return movement ? y : y / YFAC(a.ipf);
  }

  double p(const py::Node&, const Soil& s, double y) const {
    const double ymm = si() ? kMm * y : kInchMm * y;
    const double law = s.A * std::pow(s.B * ymm, s.C);
    const double p = s.pd * std::min(s.plim, law) * (si() ? 1.0 : kKnmToLbin);
    return std::min(p, s.pmax);
  }

  // No initial modulus: a zero deflection has no spring, any other takes
  // the secant.
  void small_y(const py::Node& nd, const Soil& s, double y, double& p, double& es) const {
    if (y == 0.0) {
      p = es = 0.0;
      return;
    }
    p = this->p(nd, s, y);
    es = p * s.pfac / y / s.yfac * nd.pf / nd.yf;
  }

  double standard_deflection(const py::Node&, const Soil& s, int32_t k) const {
    return kStdFactor[k - 1] * (si() ? s.yr : s.yr * kMm / kInchMm);
  }

  void print_point(double y, double p) const {
    WRBLK(kUnitEcho, 27);
    WRREAL(kUnitEcho, 14, 4, y);
    WRREAL(kUnitEcho, 20, 4, CVOKIP(p));
    WREOL(kUnitEcho);
    fio::write_fmt(kUnitPlot, "(7X,1P,2G20.8)", {y, p});
  }

  void print_block(const py::Call&, const py::Node& nd, const Soil& s) const {
    const std::string Lp(unit_label(kLabLayoutShort)), Ls(unit_label(kLabSectionShort)),
        Lc(unit_label(kLabLength)), F(unit_label(kLabReportForceC));
    const std::string U = F + std::string(unit_label(kLabDivide)) + Lp +
                          std::string(unit_label(kLabPower)) + std::string(unit_label(kLabExp3));
    fio::write_fmt(kUnitEcho, "(/,9X,'Depth below ground surface       = ',F12.3,1X,A2)",
                   {CVO12(nd.d), Lp});
    fio::write_fmt(kUnitEcho, "(9X,'Diameter                         = ',F12.3,1X,A2)",
                   {CVOM3(nd.b), Ls});
    fio::write_fmt(kUnitEcho, "(9X,'Gamma Avg                        = ',F12.5,1X,A)",
                   {CVOKIP(CVO1728(s.gam)), U});
    fio::write_fmt(kUnitEcho, "(9X,'Pu                               = ',F12.3,1X,A3,'/',A2)",
                   {CVOKIP(s.pmax), F, Lc});
    fio::write_fmt(kUnitEcho, "(26X,'         y, ',A2,'            p, ',A3,'/',A2)", {Lc, F, Lc});
    fio::write_fmt(kUnitEcho, "(30X,'------------       -------------')");
  }
};

}  // namespace

TORVA_PY_CRITERION(PYLIQS, LiquefiedSand)

}  // namespace torva
