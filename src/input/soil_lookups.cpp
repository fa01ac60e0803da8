// Soil property lookups: a property of the soil profile at an absolute depth.
// Called from the parallel pile passes: they read only the soil tables, write
// a warning record whole under the locks of its files, and store a status
// code only into the caller's status word.
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/sp.h"
#include "fio/format.h"
#include "fio/record.h"
#include "input/soil.h"
#include "input/soil_warnings.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

// Continuation texts after the X value of a warning.
constexpr std::string_view kContBlank = " IS BEYOND THE EXTENT OF";
constexpr std::string_view kCont = "IS BEYOND THE EXTENT OF";
constexpr std::string_view kContThe = "IS BEYOND THE EXTENT OF THE";

constexpr std::string_view kWarnFormat =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,A,/,5X,A)";

// Range warnings written by this thread (see soil_warnings_written).
thread_local int64_t t_warnings = 0;

void warning(const fio::RecordGuard& rec, int32_t unit, const double& X, std::string_view cont,
             std::string_view last) {
  ++t_warnings;
  rec.fmt(unit, kWarnFormat, {X, cont, last});
}

// The range warning to the results file and then the runtime file, both
// files held for the whole record.
void warn_both(const double& X, std::string_view cont, std::string_view last) {
  const fio::RecordGuard rec({kUnitResults, kUnitRuntime});
  warning(rec, kUnitResults, X, cont, last);
  warning(rec, kUnitRuntime, X, cont, last);
}

// First point i in 2..NC with X <= XC(i); 0 when X lies below the last point.
int32_t point_at_or_below(const double& X) {
  for (int32_t i = 2; i <= NC; ++i)
    if (X <= XC(i)) return i;
  return 0;
}

enum class Interface { kMean, kBelow };

// Value of curve v at X from point i of the point rule: linear between the
// points; at an interface the mean, the non-zero one, or the layer below.
double point_value(const Array<double, 1>& v, const double& X, int32_t i, Interface rule) {
  if (X == XC(NC)) return v(i);
  if (X != XC(i)) {
    const double dx = XC(i) - XC(i - 1);
    if (dx == 0.0) return v(i);  // a first layer of no thickness: nothing to interpolate
    return v(i - 1) + (X - XC(i - 1)) * (v(i) - v(i - 1)) / dx;
  }
  if (i < NC && XC(i) == XC(i + 1)) {
    const double a = v(i), b = v(i + 1);
    // A value below kEps20 counts as "not given" at an interface.
    if (rule == Interface::kBelow) return b >= kEps20 ? b : a;
    if (a >= kEps20 && b >= kEps20) return (a + b) / 2.0;
    if (b < kEps20) return a;
    return b;
  }
  return v(i);
}

// Point rule of the lookups without a guard: 0 below the last point and with
// no curve at all (points beyond NC are never read).
double point_lookup(const Array<double, 1>& v, const double& X) {
  const int32_t i = point_at_or_below(X);
  if (i == 0) return 0.0;
  return point_value(v, X, i, Interface::kMean);
}

// Cohesion by the COHX rules; `code` is stored only when non-zero.
double cohesion(const double& X, int32_t& ISTAT, int32_t code) {
  if (NC < 2) return 0.0;
  int32_t i = point_at_or_below(X);
  if (i == 0) {
    const double limit = XC(NC) + sp(1.0E-8f);
    if (X > limit) {
      {
        const fio::RecordGuard rec({kUnitResults, kUnitRuntime});
        rec.free(kUnitRuntime, {X, limit});
        warning(rec, kUnitResults, X, kContBlank, "THE INPUT FOR COHESION");
        warning(rec, kUnitRuntime, X, kContBlank, "THE INPUT FOR COHESION");
        rec.free(kUnitRuntime, {NC, XC(NC)});
      }
      if (code != 0) ISTAT = code;
      return 0.0;
    }
    i = NC;
  }
  return point_value(COHC, X, i, Interface::kBelow);
}

// Segment rule: linear within the segment holding X, the mean across an
// interface; a depth up to `margin` below the last point takes the last
// segment extended.
double segment_lookup(const Array<double, 1>& v, const double& X, int32_t& ISTAT, double margin,
                      std::string_view cont, std::string_view last, int32_t code) {
  if (NC < 2) return 0.0;
  int32_t i = 0;
  for (int32_t k = 2; k <= NC; ++k) {
    if (X < XC(k)) {
      i = k;
      break;
    }
  }
  if (i == 0) {
    if (X > XC(NC) + margin) {
      warn_both(X, cont, last);
      ISTAT = code;
      return 0.0;
    }
    i = NC;
  }
  const double s = XC(i) - XC(i - 1);
  if (s >= TOLTHN) return v(i - 1) + (X - XC(i - 1)) * (v(i) - v(i - 1)) / s;
  return (v(i - 1) + v(i)) / 2.0;
}

// Sum of the depth average over the segments of curve v on axis x (n points)
// down to X; `done` tells whether X lay within the curve.
double depth_average(const Array<double, 1>& v, const Array<double, 1>& x, int32_t n,
                     const double& X, double d, bool& done) {
  double sum = 0.0;
  done = true;
  for (int32_t i = 2; i <= n; ++i) {
    if (X >= x(i)) {
      sum += (v(i - 1) + v(i)) / 2.0 * (x(i) - x(i - 1)) / d;
      continue;
    }
    const double s = x(i) - x(i - 1);
    if (s >= TOLTHN) {
      const double delta = X - x(i - 1);
      sum += delta * (2.0 * v(i - 1) + delta * (v(i) - v(i - 1)) / s) / 2.0 / d;
    }
    return sum;
  }
  done = false;
  return sum;
}

}  // namespace

int32_t KSOILX(const double& X) {
  if (NLAYER < 1) return 0;
  if (X < ZLAYER(1) || X > ZLBOT(NLAYER)) return 0;
  for (int32_t L = 1; L <= NLAYER; ++L)
    if (ZLAYER(L) <= X && X <= ZLBOT(L)) return KSOIL(L);
  return 0;
}

double PYKX(const double& X) { return point_lookup(PYKC, X); }
double ERX(const double& X) { return point_lookup(ERC, X); }
double E50X(const double& X) { return point_lookup(E50C, X); }
double RQDX(const double& X) { return point_lookup(RQDC, X); }
double AJX(const double& X) { return point_lookup(RQDC, X); }

double COHX(const double& X, int32_t& ISTAT) { return cohesion(X, ISTAT, status::kBeyondCohesion); }

double PHIX(const double& X, int32_t& ISTAT) {
  if (NC < 2) return 0.0;
  int32_t i = point_at_or_below(X);
  if (i == 0) {
    // The friction angle is carried on far below the profile.
    if (X > XC(NC) + sp(1.0E8f)) {
      warn_both(X, kContBlank, "THE INPUT PHI CURVE");
      ISTAT = status::kBeyondPhi;
      return 0.0;
    }
    i = NC;
  }
  return point_value(PHIC, X, i, Interface::kMean);
}

double PYKDX(const double& X) {
  const double k = point_lookup(PYKC, X);
  if (std::fabs(k) > sp(1.0E-4f)) return k;
  // Default from the cohesion bands (psi); the cohesion warning, no status.
  int32_t unused = 0;
  // The bands are stresses (psi) and the moduli per unit volume (lb/in3):
  // one soil in either unit system, the SI values their exact conversions.
  const double c = cohesion(X, unused, 0);
  double kd;
  if (c <= USSTRS(sp(3.47f)))
    kd = 50.0;
  else if (c <= USSTRS(sp(6.94f)))
    kd = 100.0;
  else if (c <= USSTRS(sp(13.9f)))
    kd = 500.0;
  else if (c <= USSTRS(sp(27.8f)))
    kd = 1000.0;
  else
    kd = 2000.0;
  return USSTRS(kd) / USLEN(1.0);
}

double GAMAVG(const double& X, int32_t& ISTAT) {
  if (NG < 2) return 0.0;
  if (X < ZLAYER(1)) return 0.0;
  const double d = X - ZLAYER(1);
  if (d < TOLTHN) {
    for (int32_t i = 1; i <= NG; ++i)
      if (GAMC(i) > 0.0) return GAMC(i);
    return GAMC(NG);
  }
  bool done = false;
  const double sum = depth_average(GAMC, XG, NG, X, d, done);
  if (done || X <= XG(NG) + kEps8) return sum;
  warn_both(X, kCont, "THE INPUT CURVE FOR UNIT WEIGHT");
  ISTAT = status::kBeyondGamma;
  return 0.0;
}

double CAVGX(const double& X, int32_t& ISTAT) {
  if (NC < 2) return 0.0;
  if (X < ZLAYER(1)) return 0.0;
  const double d = X - ZLAYER(1);
  if (d < TOLTHN) return cohesion(X, ISTAT, status::kBeyondCohesion);
  bool done = false;
  const double sum = depth_average(COHC, XC, NC, X, d, done);
  if (done || X <= XC(NC)) return sum;
  {
    const fio::RecordGuard rec({kUnitResults});
    warning(rec, kUnitResults, X, kContThe, "INPUT FOR AVERAGE COHESION");
  }
  // Below the profile the deepest cohesion is carried on down to X.
  return sum + COHC(NC) * (X - XC(NC)) / d;
}

double FSMAXX(const double& X, int32_t& ISTAT) {
  return segment_lookup(FSC, X, ISTAT, kEps8, kContBlank, "THE INPUT MAXIMUM SKIN FRICTION",
                        status::kBeyondSideFriction);
}

double QTMAXX(const double& X, int32_t& ISTAT) {
  return segment_lookup(QTC, X, ISTAT, kEps8, kCont, "THE INPUT MAXIMUM TIP RESISTANCE",
                        status::kBeyondTipResistance);
}

double PHIBX(const double& X, int32_t& ISTAT) {
  return segment_lookup(PHIC, X, ISTAT, 0.0, kCont, "THE INPUT STRENGTH CURVE, BPHI",
                        status::kBeyondStrengthPhi);
}

int64_t soil_warnings_written() { return t_warnings; }

}  // namespace torva
