// Secant rigidity from moment-curvature curves (interpolated in curvature and
// in axial load), from bilinear yield points, or from the nominal moment of a
// nonlinear section treated as elastic-perfectly plastic.
#include "pile/bending_stiffness.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "base/sp.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/mphi.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

// Point 2 of a stored bilinear curve is the yield point of symmetric bending
// and of negative bending; point 4 (five-point form) that of positive bending.
constexpr int32_t kYieldNeg = 2;
constexpr int32_t kYieldPos = 4;

// M / phi, or keep when there is no curvature to divide by.
double secant(double m, double phi, double keep) { return phi != 0.0 ? m / phi : keep; }

// Secant rigidity of curve j of set k of the merged table at curvature phi;
// keep when the curve has no points (or no non-zero curvature to divide by).
// SLOPE (out, when given): dM/dphi of the same curve there, the slope of the
// piece that holds phi (the secant itself where the rigidity is held
// constant: below the first point and beyond the last).
double curve_rigidity(int32_t k, int32_t j, double phi, double keep, double* slope = nullptr) {
  const MphiTable& t = MPTAB;
  const int32_t np = t.np(k, j);
  double dm = keep;
  double ei = keep;
  if (np < 1) {
    // no data: the rigidity kept, M = keep * phi
  } else if (phi <= t.phi(k, j, 1)) {
    if (t.phi(k, j, 1) != 0.0) {
      ei = dm = t.m(k, j, 1) / t.phi(k, j, 1);
    } else {
      // A curve starting at the origin: its initial secant.
      ei = dm = np >= 2 ? secant(t.m(k, j, 2), t.phi(k, j, 2), keep) : keep;
    }
  } else {
    // Beyond the last point the curve holds the secant of its last point.
    ei = dm = secant(t.m(k, j, np), t.phi(k, j, np), keep);
    for (int32_t i = 2; i <= np; ++i) {
      const double p1 = t.phi(k, j, i - 1), p2 = t.phi(k, j, i);
      if (phi > p2) continue;
      const double m1 = t.m(k, j, i - 1), m2 = t.m(k, j, i);
      dm = p2 != p1 ? (m2 - m1) / (p2 - p1) : 0.0;
      const double m = p2 != p1 ? m1 + (phi - p1) * dm : m2;
      // Zero curvature inside a signed curve: the secant of a neighbouring point.
      ei = phi != 0.0 ? m / phi : (p2 != 0.0 ? m2 / p2 : secant(m1, p1, keep));
      break;
    }
  }
  if (slope != nullptr) *slope = dm;
  return ei;
}

// The curve j of set k (nc >= 1 curves) whose axial load brackets axl from
// below (the first or the last beyond the loads of the set); true when
// the rigidity is interpolated between it and curve j + 1.
bool bracket(int32_t k, int32_t nc, double axl, int32_t& j) {
  const MphiTable& t = MPTAB;
  j = 1;
  if (nc == 1 || axl <= t.axl(k, 1)) {
    j = 1;
  } else if (axl >= t.axl(k, nc)) {
    j = nc;
  } else {
    for (int32_t c = 1; c < nc; ++c)
      if (t.axl(k, c) <= axl && axl < t.axl(k, c + 1)) {
        j = c;
        break;
      }
  }
  return j < nc && t.axl(k, j) < axl;
}

// Curvature phi lies beyond an end of curve j of set k: past its last
// point, or below its first where that is a negative curvature (a signed
// curve), so that the curve holds the secant of that end point. Not within
// a billionth of the end: a curvature differenced from the deflections
// lands there by round-off, on the curve.
bool beyond_curve(int32_t k, int32_t j, double phi) {
  const MphiTable& t = MPTAB;
  const int32_t np = t.np(k, j);
  if (np < 1) return false;
  constexpr double kRoundOff = 1.0e-9;
  const double last = t.phi(k, j, np), first = t.phi(k, j, 1);
  return phi > last + kRoundOff * std::fabs(last) || (first < 0.0 && phi < first - kRoundOff * std::fabs(first));
}

// Table path: the curves bracketing the axial load, interpolated linearly in
// it; SLOPE (out, when given) the same interpolation of the curves' slopes.
double table_rigidity(int32_t k, double axl, double phi, double keep, double* slope = nullptr) {
  const MphiTable& t = MPTAB;
  const int32_t nc = t.nc(k);
  if (nc < 1) {
    if (slope != nullptr) *slope = keep;
    return keep;
  }
  int32_t j = 1;
  const bool between = bracket(k, nc, axl, j);
  double d1 = 0.0;
  const double e1 = curve_rigidity(k, j, phi, keep, &d1);
  if (between) {
    double d2 = 0.0;
    const double e2 = curve_rigidity(k, j + 1, phi, e1, &d2);
    // A curve without points holds the rigidity of the other, and its slope.
    if (t.np(k, j + 1) < 1) d2 = d1;
    const double p1 = t.axl(k, j), p2 = t.axl(k, j + 1);
    if (slope != nullptr) *slope = d2 - (p2 - axl) * (d2 - d1) / (p2 - p1);
    return e2 - (p2 - axl) * (e2 - e1) / (p2 - p1);
  }
  if (slope != nullptr) *slope = d1;
  return e1;
}

// Curvature of node s of the deflections y at node spacing squared h2, as
// the rigidities take it: its size unless signed sections are asked for
// (KNSYM = 1), 0 below 1e-15.
double node_curvature(const SlotReal& y, int32_t s, double h2) {
  double phi = (y(s + 1) - 2.0 * y(s) + y(s - 1)) / h2;
  if (KNSYM != 1) phi = std::fabs(phi);
  if (std::fabs(phi) < sp(1.0e-15f)) phi = 0.0;
  return phi;
}

}  // namespace

void MPHSEL(const int32_t& IP, const int32_t& KSET, const double& AXL, const double& PHI, double& EI,
            int32_t& HINGE, double* ET) {
  const MphiTable& t = MPTAB2;
  const int32_t k = KSET;
  const int32_t nc = t.nc(k);
  HINGE = 0;
  // A set without curves has no yield point: the rigidity stays, and with
  // it the moment's slope.
  if (ET != nullptr) *ET = EI;
  if (nc < 1) return;
  // The curves bracketing zero axial load.
  int32_t j1 = 1, j2 = 1;
  if (nc <= 1 || t.axl(k, 1) >= 0.0) {
    j1 = j2 = 1;
  } else if (t.axl(k, nc) <= 0.0) {
    j1 = j2 = nc;
  } else {
    for (int32_t j = 1; j < nc; ++j)
      if (t.axl(k, j) <= 0.0 && 0.0 < t.axl(k, j + 1)) {
        j1 = j;
        j2 = j + 1;
      }
  }
  const double w = j1 != j2 ? (0.0 - t.axl(k, j1)) / (t.axl(k, j2) - t.axl(k, j1)) : 0.0;
  const auto at_zero_load = [&](const Array<double, 3>& v, int32_t p) {
    return j1 != j2 ? v(k, j1, p) + w * (v(k, j2, p) - v(k, j1, p)) : v(k, j1, p);
  };
  const double phi = PHI;
  // Below yield the moment is the secant times the curvature, its slope the
  // secant; past it the moment is the yield moment, of slope zero (a
  // hinge's secant kept for want of a curvature to divide by stays linear).
  const auto set = [&](double my, double py, bool past) {
    EI = secant(my, past ? phi : py, EI);
    HINGE = past ? 1 : 0;
    if (ET != nullptr) *ET = past && phi != 0.0 ? 0.0 : EI;
  };
  if (KNSYM == 0) {
    const double py = at_zero_load(t.phi, kYieldNeg), my = at_zero_load(t.m, kYieldNeg);
    set(my, py, !(py > phi));
    return;
  }
  // Non-symmetric sections: the yield point of the sign of the curvature,
  // whether or not two curves bracket zero axial load.
  if (phi < 0.0) {
    const double py = at_zero_load(t.phi, kYieldNeg), my = at_zero_load(t.m, kYieldNeg);
    set(my, py, phi <= py);
  } else {
    const double py = at_zero_load(t.phi, kYieldPos), my = at_zero_load(t.m, kYieldPos);
    set(my, py, phi >= py);
  }
}

void node_sections(const int32_t& IP, NodeSections& NS) {
  const int32_t prop = KPROP(IP);
  const int32_t n = NINCP(prop);
  NS.ip = IP;
  for (int32_t s = 4; s <= n + 4; ++s) {
    const double x = XNODE(IP, s - 3);
    NS.set[0](s) = SKFLG1(IP, prop, x);
    NS.set[1](s) = SKFLG2(IP, prop, x);
    NS.nonlinear(s) = SKNLIN(IP, prop, x);
    NS.mn[0](s) = SMNZ(IP, prop, x);
    NS.mn[1](s) = SMNY(IP, prop, x);
    NS.cur[0](s) = SCURZ(IP, prop, x);
    NS.cur[1](s) = SCURY(IP, prop, x);
  }
}

void EIMPHI(const int32_t& IP, const int32_t& IDIR, const double& AXL, SlotReal& EI, const SlotReal& Y,
            SlotInt& HINGE, SlotReal* ET, const NodeSections* NS) {
  const int32_t prop = KPROP(IP);
  const int32_t n = NINCP(prop);
  if (n < 1) return;
  if (NS != nullptr && NS->ip != IP) NS = nullptr;
  // The node spacing of the layout: the property's length over its increments.
  const double h = PLEN(prop) / n;
  const double h2 = h * h;
  const int32_t last = n + 4;
  for (int32_t s = 4; s <= last; ++s) {
    const double phi = node_curvature(Y, s, h2);
    const double x = XNODE(IP, s - 3);
    const int32_t k = NS != nullptr ? NS->set[IDIR](s) : IDIR == 0 ? SKFLG1(IP, prop, x) : SKFLG2(IP, prop, x);
    double et = EI(s);
    if (k == 0) {
      if ((NS != nullptr ? NS->nonlinear(s) : SKNLIN(IP, prop, x)) == 0) {
        HINGE(s) = 0;
        if (ET != nullptr) (*ET)(s) = EI(s);
        continue;
      }
      // Elastic-perfectly plastic about one axis: one nominal moment for
      // either sign of bending, so the yield test takes |phi|.
      const double mn = NS != nullptr ? NS->mn[IDIR](s) : IDIR == 0 ? SMNZ(IP, prop, x) : SMNY(IP, prop, x);
      const double py = NS != nullptr ? NS->cur[IDIR](s) : IDIR == 0 ? SCURZ(IP, prop, x) : SCURY(IP, prop, x);
      const double aphi = std::fabs(phi);
      if (py > aphi) {
        HINGE(s) = 0;
        if (py > 0.0) EI(s) = mn / py;
        et = EI(s);
      } else {
        HINGE(s) = 1;
        if (aphi > 0.0) EI(s) = mn / aphi;
        // The moment holds at Mn past yield; a secant kept for want of a
        // curvature stays linear.
        et = aphi > 0.0 ? 0.0 : EI(s);
      }
    } else if (MPSYM(k) == 1) {
      MPHSEL(IP, k, AXL, phi, EI(s), HINGE(s), &et);
    } else {
      EI(s) = table_rigidity(k, AXL, phi, EI(s), &et);
    }
    if (ET != nullptr) (*ET)(s) = et;
  }
}

void MPHMRK(const int32_t& IP, const double& AXL, const SlotReal& Y, const SlotReal* Z) {
  for (int32_t w = 1; w <= kMphiWords; ++w) MPPAST(IP, w) = 0;
  const int32_t prop = KPROP(IP);
  const int32_t n = NINCP(prop);
  if (n < 1) return;
  const double h = PLEN(prop) / n;
  const double h2 = h * h;
  for (int32_t dir = 0; dir < (Z != nullptr ? 2 : 1); ++dir) {
    const SlotReal& y = dir == 0 ? Y : *Z;
    for (int32_t s = 4; s <= n + 4; ++s) {
      // The node's curvature and set as EIMPHI takes them.
      const double phi = node_curvature(y, s, h2);
      const double x = XNODE(IP, s - 3);
      const int32_t k = dir == 0 ? SKFLG1(IP, prop, x) : SKFLG2(IP, prop, x);
      // Only the table path reads the curves beyond their points.
      if (k < 1 || k > kMaxMphiSets || MPSYM(k) == 1 || MPTAB.nc(k) < 1) continue;
      int32_t j = 1;
      const bool between = bracket(k, MPTAB.nc(k), AXL, j);
      if (beyond_curve(k, j, phi) || (between && beyond_curve(k, j + 1, phi)))
        MPPAST(IP, (k - 1) / 32 + 1) |= static_cast<int32_t>(1u << ((k - 1) % 32));
    }
  }
}

void MPHWRN(const int32_t& NP) {
  for (int32_t k = 1; k <= kMaxMphiSets; ++k) {
    const int32_t w = (k - 1) / 32 + 1;
    const uint32_t bit = 1u << ((k - 1) % 32);
    int32_t first = 0, piles = 0;
    for (int32_t ip = 1; ip <= NP; ++ip)
      if ((static_cast<uint32_t>(MPPAST(ip, w)) & bit) != 0) {
        if (first == 0) first = ip;
        ++piles;
      }
    if (piles == 0) continue;
    // A set of the section data is named with its cross section and axis.
    std::string whose;
    for (int32_t c = 1; c <= NCROSS && k > MPNSET && whose.empty(); ++c) {
      if (XSTYP(c, kXstypKind) != 1 || XSINT(c, kXsintType) == 10) continue;
      if (XSINT(c, kXsintMphiZ) == k) whose = " (CROSS SECTION " + std::to_string(c) + ", ABOUT Z)";
      if (XSINT(c, kXsintMphiY) == k) whose = " (CROSS SECTION " + std::to_string(c) + ", ABOUT Y)";
    }
    for (int32_t u : {kUnitResults, kUnitRuntime})
      fio::write_fmt(u,
                     "(/,5X,'** WARNING **  MOMENT-CURVATURE SET',I4,A,': A CURVATURE PASSES ITS LAST POINT IN',I5,"
                     "' PILE(S), FIRST PILE GROUP',I5,/,20X,'THE SECANT OF THE LAST POINT IS KEPT: THE MOMENT GROWS "
                     "PAST THE SET''S LAST MOMENT AND NO HINGE FORMS')",
                     {k, whose, piles, first});
  }
  for (int32_t ip = 1; ip <= NP; ++ip)
    for (int32_t w = 1; w <= kMphiWords; ++w) MPPAST(ip, w) = 0;
}

}  // namespace torva
