// t-z curves of the nodes of a pile and the pieces shared with the echo's
// generated axial curves and the axial pile solution.
#include "curves/axial/tz_curves.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "curves/axial/tz_shapes.h"
#include "input/node_layout.h"
#include "input/sections.h"
#include "input/soil.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {

namespace {

// Cohesion below which a clay is soft for the alpha rule (lb/in2): one
// stress in either unit system.
const double kSoftClayCohesion = sp(3.47f);

}  // namespace

double OVBDEP(const double& d) { return d < USLEN(1.0E-10) ? USLEN(1.0) : d; }

void SKINRL(const int32_t& code, const double& x, double d, const double& fs, const double* batter,
            bool unit_depth_drilled, double& fdrv, double& fdrl, int32_t& ISTAT) {
  fdrv = fdrl = 0.0;
  const double gam = GAMAVG(x, ISTAT);
  if (ISTAT != 0) return;
  const double phi = PHIX(x, ISTAT);
  if (ISTAT != 0) return;
  // At the origin of depths the overburden terms take one inch.
  const double d0 = d;
  d = OVBDEP(d);
  const double c = COHX(x, ISTAT);
  if (ISTAT != 0) return;

  // Driven pile: alpha method in clay (alpha = 1 in soft clay, where the
  // formula would reduce the adhesion below the cohesion), 0.8 K tan(delta)
  // with delta = phi - 5 degrees in sand. An angle under 5 degrees (near the
  // bottom of a layer given by its top record only, whose angle runs to 0
  // there) makes the angle's term negative: a sand's friction is then held
  // at 0, never a pull on the shaft; a silt keeps the sum with its cohesion
  // term as it is wherever that stays positive, and 0 where it does not.
  const double psi = std::max(1.0E-10, c / d / gam);
  double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
  const bool soft = c < USSTRS(kSoftClayCohesion);
  if (alpha < 0.5 && soft) alpha = 1.0;
  const double tand = std::tan(phi - sp(0.087f));
  double sand = sp(0.8f) * gam * d * tand;
  if (soil_is_sand(code)) {
    // A battered pile: the normal stress on its shaft mixes K0 and Kp = 1 by the batter angle.
    if (batter != nullptr) sand = sp(0.8f) * gam * d * tand * std::cos(*batter) + gam * d * tand * std::sin(*batter);
    fdrv = std::max(0.0, sand);
  } else if (soil_axial_by_cohesion(code)) {
    fdrv = alpha * c;
  } else if (soil_is_rock(code)) {
    fdrv = sp(0.1f) * c;
  } else if (code == kSilt) {
    fdrv = std::max(0.0, sand + alpha * c);
  } else if (soil_axial_by_given_friction(code)) {
    fdrv = fs;
  }

  // Drilled shaft: 0.55 c in clay, beta = 1.5 - 0.135 sqrt(z ft) in sand.
  const double dd = unit_depth_drilled ? d : d0;
  double z = IUNITS == 1 ? dd / 12.0 : IUNITS == 2 ? dd / sp(0.3048f) : 0.0;
  z = std::max(sp(1.0E-7f), z);
  const double beta = std::clamp(1.5 - sp(0.135f) * std::sqrt(z), 0.25, sp(1.2f));
  if (soil_axial_by_cohesion(code))
    fdrl = sp(0.55f) * c;
  else if (soil_is_rock(code))
    fdrl = sp(0.1f) * c;
  else if (soil_is_sand(code))
    fdrl = beta * gam * dd;
  else if (code == kSilt)
    fdrl = sp(0.55f) * c + beta * gam * dd;
  else if (soil_axial_by_given_friction(code))
    fdrl = fs;
}

bool TZPNT(const int32_t& k, int32_t code, const double& x, const double& d, const int32_t& ptype,
           const double& D, bool tiny, const double* batter, TzTables& tz, int32_t& ISTAT) {
  tz.PHI(k) = 0.0;
  const double fs = FSMAXX(x, ISTAT);
  if (ISTAT != 0) {
    tz.TMAX(k) = fs;
    return false;
  }
  bool angle = false;
  if (d < 0.0) code = 0;  // above the ground line: no soil
  if (code == 0) {
    tz.TMAX(k) = 0.0;
  } else {
    double tmax = fs;  // a user side-friction curve wins
    if (fs < sp(1.0E-10f)) {
      double fdrv = 0.0, fdrl = 0.0;
      SKINRL(code, x, d, fs, batter, false, fdrv, fdrl, ISTAT);
      if (ISTAT != 0) return false;
      if (ptype == 1) tmax = fdrv;
      if (ptype == 2) tmax = fdrl;
    }
    // The top two nodes carry next to nothing: the soil at the head is
    // disturbed by driving or excavation.
    if (tiny) tmax = USSTRS(sp(1.0E-6f));
    tz.TMAX(k) = tmax;
    const double phib = PHIBX(x, ISTAT);
    if (ISTAT != 0) return false;
    tz.PHI(k) = phib * 180.0 / sp(3.1416f);
    angle = true;
  }
  tz.NPT(k) = kTzShapePoints;
  const bool driven = ptype == 1;
  switch (code) {
    case 4:
    case 7:
    case 8:
      if (driven)
        TZHYP(k, tz.T, tz.Z, tz.TMAX, tz.PHI);
      else
        TZSDS(k, D, tz.T, tz.Z, tz.TMAX);
      break;
    case 5:
      // A drilled shaft in a user-curve layer is taken as in sand only when it has friction.
      if (driven)
        TZRAT(k, D, tz.T, tz.Z, tz.TMAX);
      else if (tz.PHI(k) > 1.0)
        TZSDS(k, D, tz.T, tz.Z, tz.TMAX);
      else
        TZSDC(k, D, tz.T, tz.Z, tz.TMAX);
      break;
    case 12:
      if (driven)
        TZRAT(k, D, tz.T, tz.Z, tz.TMAX);
      else
        TZSDC(k, D, tz.T, tz.Z, tz.TMAX);
      break;
    default:
      if (driven)
        TZCLY(k, tz.T, tz.Z, tz.TMAX);
      else
        TZSDC(k, D, tz.T, tz.Z, tz.TMAX);
      break;
  }
  return angle;
}

void section_ends(const int32_t& prop, Array<double, 1>& SECEA, Array<double, 1>& SECPOS,
                  Array<double, 1>& SECPER) {
  for (int32_t s = 1; s <= NSEGP(prop); ++s) {
    SECPOS(2 * s - 1) = s == 1 ? 0.0 : SXBOT(prop, s - 1);
    SECPOS(2 * s) = SXBOT(prop, s);
    SECPER(2 * s - 1) = SPTAB(prop, s, kTop);
    SECPER(2 * s) = SPTAB(prop, s, kBot);
    SECEA(2 * s - 1) = SATAB(prop, s, kTop) * SETAB(prop, s, kTop);
    SECEA(2 * s) = SATAB(prop, s, kBot) * SETAB(prop, s, kBot);
  }
}

double section_value(const Array<double, 1>& SECPOS, const Array<double, 1>& v, const int32_t& nsegp,
                     const double& s) {
  const int32_t n = 2 * nsegp;
  for (int32_t j = 2; j <= n; ++j) {
    if (SECPOS(j) < s) continue;
    const double dx = SECPOS(j) - SECPOS(j - 1);
    if (dx <= 0.0) return v(j);
    return v(j - 1) + (s - SECPOS(j - 1)) * (v(j) - v(j - 1)) / dx;
  }
  return v(n);  // below the last section: its bottom value
}

double tz_value(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                const int32_t& k, const double& u) {
  const int32_t n = NPT(k);
  for (int32_t p = 1; p <= n; ++p) {
    if (u == Z(p, k)) return T(p, k);
    if (u < Z(p, k)) {
      if (p == 1) return T(1, k);
      return T(p - 1, k) + (u - Z(p - 1, k)) * (T(p, k) - T(p - 1, k)) / (Z(p, k) - Z(p - 1, k));
    }
  }
  return n >= 1 ? T(n, k) : 0.0;
}

TzSpot tz_locate(const Array<double, 1>& DEP, const int32_t& n, const double& x) {
  for (int32_t i = 1; i <= n; ++i) {
    if (DEP(i) < x) continue;
    if (DEP(i) == x) return {TzSpot::kOn, i, 0.0, 0.0};
    if (i == 1) return {TzSpot::kAbove, 1, 0.0, 0.0};  // above the first curve: no soil
    return {TzSpot::kBetween, i, x - DEP(i - 1), DEP(i) - DEP(i - 1)};
  }
  return {TzSpot::kOn, n, 0.0, 0.0};
}

namespace {
// A value of the curves at a spot: on a curve, nothing above the first, or
// interpolated in depth between the two curves around it.
template <class Of>
double across_spot(const TzSpot& s, Of of) {
  if (s.kind == TzSpot::kOn) return of(s.k);
  if (s.kind == TzSpot::kAbove) return 0.0;
  const double t1 = of(s.k - 1), t2 = of(s.k);
  return t1 + s.a * (t2 - t1) / s.b;
}
}  // namespace

double tz_at_spot(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                  const TzSpot& s, const double& u) {
  return across_spot(s, [&](int32_t k) { return tz_value(T, Z, NPT, k, u); });
}

double qw_value(const Array<double, 1>& Q, const Array<double, 1>& W, const double& m) {
  int32_t j = kTzShapePoints;
  for (int32_t r = 1; r <= kTzShapePoints; ++r)
    if (W(r) >= m) {
      j = r;
      break;
    }
  if (j == 1) return 0.0;
  const double dw = W(j) - W(j - 1);
  if (dw == 0.0) return Q(j);
  return Q(j - 1) + (Q(j) - Q(j - 1)) * (m - W(j - 1)) / dw;
}

double tz_slope(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                const int32_t& k, const double& u) {
  const int32_t n = NPT(k);
  for (int32_t p = 1; p <= n; ++p) {
    if (Z(p, k) <= u) continue;
    if (p == 1) return 0.0;
    return (T(p, k) - T(p - 1, k)) / (Z(p, k) - Z(p - 1, k));
  }
  return 0.0;
}

double tz_slope_at_spot(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                        const TzSpot& s, const double& u) {
  return across_spot(s, [&](int32_t k) { return tz_slope(T, Z, NPT, k, u); });
}

double tz_peak_slope_at_spot(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                             const TzSpot& s) {
  return across_spot(s, [&](int32_t k) {
    double top = 0.0;
    for (int32_t p = 2; p <= NPT(k); ++p) {
      const double dz = Z(p, k) - Z(p - 1, k);
      if (dz > 0.0) top = std::max(top, (T(p, k) - T(p - 1, k)) / dz);
    }
    return top;
  });
}

// An element's middle settles where u = W + (2 P + F(u) / 2) h / (4 k): with
// the side force F rising by c per unit movement, u (1 - b) = W + P h / (2 k),
// b = c h / (8 k) = (lambda h)^2 / 8, lambda the decay of the pile's movement
// along its length on that soil (lambda^2 = c / (h k)). As b nears 1 the
// middle's movement grows without bound, past it the rule gives one of the
// wrong sign: on a soft pile in stiff soil the middle then settles only on
// the flat end of the curve, far from its bottom (a tip moved by 1e-8 in
// mobilised the whole shaft), or nowhere. The bar's own middle moves by
// cosh(lambda h / 2) (W + ...); parts of at most half of 1 / lambda (b at
// most 1 / 32) keep the rule within 0.1 % of it, and the head stiffness of
// a long pile within 1.5 % of EA lambda, each part settling in a few
// repetitions. The parts carry the element's curve, so that an element
// short enough stays one part, as it was.
int32_t element_parts(const double& c, const double& h, const double& k) {
  constexpr double kLimit = 1.0 / 32.0;
  const double b = c * h / (8.0 * k);
  if (!(b > kLimit)) return 1;
  return static_cast<int32_t>(std::min<double>(kMaxParts, std::ceil(std::sqrt(b / kLimit))));
}

double qw_slope(const Array<double, 1>& Q, const Array<double, 1>& W, const double& m) {
  int32_t j = kTzShapePoints;
  for (int32_t r = 1; r <= kTzShapePoints; ++r)
    if (W(r) > m) {
      j = r;
      break;
    }
  if (j == 1) return 0.0;
  const double dw = W(j) - W(j - 1);
  return dw == 0.0 ? 0.0 : (Q(j) - Q(j - 1)) / dw;
}

bool TZNODE(const int32_t& k, const double& x, const double& d, const double& dv, const int32_t& ptype,
            const double& D, bool tiny, const double* batter, TzTables& tz, int32_t& ISTAT) {
  // A node within round-off of a layer top lies on it: its curve is made at
  // the boundary itself, so that the soil code (the layer the boundary
  // closes, KSOILX) and the lookups' own rules at an interface decide it,
  // never which side a unit system's round-off put the node on.
  const double near = kOnBoundary * std::fabs(dv);
  for (int32_t l = 2; l <= NLAYER && near > 0.0; ++l)
    if (x != ZLAYER(l) && std::fabs(x - ZLAYER(l)) <= near) {
      const double xb = ZLAYER(l);
      return TZPNT(k, KSOILX(xb), xb, d + (xb - x), ptype, D, tiny, batter, tz, ISTAT);
    }
  return TZPNT(k, KSOILX(x), x, d, ptype, D, tiny, batter, tz, ISTAT);
}

void TZGEN(const int32_t& ip, const int32_t& prop, int32_t& ISTAT, Array<double, 2>& TZT,
           Array<double, 2>& TZZ, Array<double, 1>& TZMAX, Array<double, 1>& TZPHI, Array<double, 1>& SECEA,
           Array<double, 1>& SECPOS, Array<double, 1>& SECPER, Array<int32_t, 1>& TZNPT,
           Array<double, 1>& TZDEP) {
  section_ends(prop, SECEA, SECPOS, SECPER);
  const int32_t n = NINCP(prop);
  double L = PLEN(prop);
  if (KBATTR == 1) L *= std::cos(BATANG(ip));
  TZDEP(1) = XHEAD(ip);
  for (int32_t k = 1; k <= n; ++k) TZDEP(k + 1) = TZDEP(k) + L / n;
  const double D = SDTAB(prop, 1, kTop);
  const double bat = BATANG(ip);
  TzTables tz{TZT, TZZ, TZMAX, TZPHI, TZNPT};
  double deepest = 0.0;  // friction angle of the deepest node that has one
  bool tip_angle = false;
  for (int32_t k = 1; k <= n + 1; ++k) {
    const double x = TZDEP(k);
    const double d = x - XHEAD(ip) - XGOFF(ip);
    tip_angle = TZNODE(k, x, d, L / n, KPTYPE(prop), D, k <= 2, KBATTR == 1 ? &bat : nullptr, tz, ISTAT);
    if (ISTAT != 0) return;
    if (tip_angle) deepest = TZPHI(k);
  }
  // A tip node below the deepest layer (summed spacings ending a hair below
  // its bottom) has no angle of its own; the tip rule takes the nearest above.
  if (!tip_angle) TZPHI(n + 1) = deepest;
}

}  // namespace torva
