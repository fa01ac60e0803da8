// Axial pile solution for a prescribed head movement: bottom-up march on the
// t-z and q-w curves for a trial tip movement, the tip movement corrected
// until the head movement matches.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/sp.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "input/sections.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

struct March {
  int32_t n;        // elements
  double dz, dv;    // element length along the pile and its vertical height
  double xtip;      // vertical coordinate of the tip
  double plen;
  int32_t nsegp;
};

// The pile's elements, tip up.
March march_of(const int32_t& ip, const int32_t& prop) {
  March g{};
  g.n = NINCP(prop);
  g.plen = PLEN(prop);
  g.dz = g.plen / g.n;
  const double Lv = KBATTR == 1 ? g.plen * std::cos(BATANG(ip)) : g.plen;
  g.dv = Lv / g.n;
  g.xtip = XHEAD(ip) + Lv;
  g.nsegp = NSEGP(prop);
  return g;
}

// Vertical coordinate of the middle of element e, and its position along the pile.
double element_x(const March& g, int32_t e) { return g.xtip - (e - 0.5) * g.dv; }
double element_s(const March& g, int32_t e) { return g.plen - (e - 0.5) * g.dz; }

// The parts an element at spot, of perimeter per and rigidity ea, is marched in.
int32_t element_parts_of(const March& g, const TzSpot& spot, const double& per, const double& ea,
                         const Array<double, 2>& TZT, const Array<double, 2>& TZZ, const Array<int32_t, 1>& TZNPT) {
  return element_parts(tz_peak_slope_at_spot(TZT, TZZ, TZNPT, spot) * g.dz * per, g.dz, ea);
}

// Closure of the solution. The head force it returns is balanced by the
// cap's Newton iteration to TOLCAP (1e-5, 1e-7 in tight runs) of the cap's
// movement; the head movement is closed to 1e-9 of itself (1e-8 once ten
// corrections have been made), so that the force's noise, the axial
// stiffness times that miss, stays two orders and more below what the cap
// iteration resolves. An element's middle settles to 1e-10 of its movement:
// its side force then misses by the t-z slope times that, summed over the
// elements below 1e-9 of the force they carry. The settle is never asked
// tighter than the rounding of the movement itself (16 ulp), and the
// absolute floors (1e-9 in on a head movement at rest, 1e-14 in on an
// element, or 1e-10 of the tip movement when that is smaller) only serve
// movements at or near zero.
constexpr double kHeadClose = 1.0e-9;
constexpr double kHeadCloseLate = 1.0e-8;
constexpr double kHeadAtRest = 1.0e-9;  // inches
constexpr double kSettleRel = 1.0e-10;
constexpr double kSettleFloor = 1.0e-14;  // inches
// Corrections of the tip movement allowed, and the smallest tip movement
// a search from rest steps by.
constexpr int32_t kMaxCorrections = 25;
constexpr double kTipSeed = 1.0e-6;  // inches

// One trial: tip movement magnitude m; s the sign of the movements
// (-1 pull-out). Fills the node slots and returns the head movement, or
// sets ok = false when an element's movement does not settle. With el, the
// elements' spots, perimeters and EA are read from it. The march is
// linearised as it goes: DH (out) the change of the head movement per unit
// tip movement (both as magnitudes) and, with DP, DP (out) that of the
// force magnitude at every slot.
double trial(const March& g, const double& m, const double& s, Array<double, 1>& AXMOV, Array<double, 1>& AXFOR,
             const Array<double, 2>& TZT, const Array<double, 2>& TZZ, const Array<double, 1>& SECEA,
             const Array<double, 1>& SECPOS, const Array<double, 1>& SECPER, const Array<int32_t, 1>& TZNPT,
             const Array<double, 1>& TZDEP, const Array<double, 1>& QWQ, const Array<double, 1>& QWW,
             const TzElements* el, bool& ok, double& DH, Array<double, 1>* DP = nullptr) {
  double W = m, P = qw_value(QWQ, QWW, m);
  double dW = 1.0, dP = qw_slope(QWQ, QWW, m);
  const double rel = std::max(AXCLOS * kSettleRel, 16.0 * std::numeric_limits<double>::epsilon());
  // The floor never exceeds the closure of the tip's own movement: on a
  // long compressible pile the tip moves far less than it (1e-30 in under
  // tens of inches at the head), and a floor above the element movements
  // there would settle them at their first guess, the error growing up the
  // pile into jumps of the head movement.
  const double floor = AXCLOS * std::min(USLEN(kSettleFloor), kSettleRel * m);
  for (int32_t e = 1; e <= g.n; ++e) {
    const TzSpot spot = el != nullptr ? el->spot[e] : tz_locate(TZDEP, g.n + 1, element_x(g, e));
    const double per = el != nullptr ? el->per[e] : section_value(SECPOS, SECPER, g.nsegp, element_s(g, e));
    const double ea = el != nullptr ? el->ea[e] : section_value(SECPOS, SECEA, g.nsegp, element_s(g, e));
    const int32_t parts = el != nullptr ? el->parts[e] : element_parts_of(g, spot, per, ea, TZT, TZZ, TZNPT);
    AXMOV(g.n + 5 - e) = s * W;
    AXFOR(g.n + 5 - e) = s * P;
    if (DP != nullptr) (*DP)(g.n + 5 - e) = dP;
    // Each part, of length dz on the element's curve, settled where u = W +
    // (2 P + F(u) / 2) r / 4, r = dz / EA, F the side force; its top is
    // P + F(u), W + (P + F(u) / 2) r.
    const double dz = g.dz / parts, r = dz / ea;
    auto transfer = [&](double v) { return tz_at_spot(TZT, TZZ, TZNPT, spot, v) * dz * per; };
    for (int32_t part = 1; part <= parts; ++part) {
      double u = W, Pt = P, Wt = W;
      const double tol = rel * std::fabs(W) + floor;
      if (!settle_element(P, W, dz, ea, tol, transfer, u, Pt, Wt)) {
        ok = false;
        DH = 0.0;
        return s * W;
      }
      const double c = tz_slope_at_spot(TZT, TZZ, TZNPT, spot, u) * dz * per;
      const double du = (dW + dP * r / 2.0) / (1.0 - c * r / 8.0);
      dW += (dP + c * du / 2.0) * r;
      dP += c * du;
      W = Wt;
      P = Pt;
    }
  }
  AXMOV(4) = s * W;
  AXFOR(4) = s * P;
  if (DP != nullptr) (*DP)(4) = dP;
  DH = dW;
  return s * W;
}

// The march from the tip is ill-conditioned on a long compressible pile:
// the movement grows up the pile like e^(lambda L) (lambda^2 the t-z slope
// times the perimeter over EA), so that its head moves while its tip all
// but stays at rest: 90 in of head movement at a tip movement of 1e-17 in
// (10,000 lb/in2, 50 ft in clay), the head movement falling a few inches
// a decade. False position against rest then creeps a decade a step. Two
// steps in the logarithm of the tip movement close in on it: with rest
// the near end, a far end that fell tenfold without passing the target
// goes six decades further; a bracket whose ends lie more than two decades
// apart is halved in the logarithm (their geometric mean). tl, tu: the
// bracket; tp (hp): the far end before the last one. t (out): the next
// trial; false when neither applies.
bool log_step(double wc, double tl, double tu, double tp, bool hp, double& t) {
  const bool pull = wc < 0.0;
  const double tf = pull ? tl : tu, tn = pull ? tu : tl;
  if (tf == 0.0) return false;
  if (tn == 0.0) {
    if (!hp || !(std::fabs(tp) > 10.0 * std::fabs(tf))) return false;
    t = tf * 1.0e-6;
    return t != 0.0;
  }
  if (!(tf / tn > 100.0)) return false;
  t = std::copysign(std::fabs(tn) * std::sqrt(tf / tn), tf);
  return true;
}

}  // namespace

bool TZELEM(const int32_t& ip, const int32_t& prop, const Array<double, 2>& TZT, const Array<double, 2>& TZZ,
            const Array<int32_t, 1>& TZNPT, const Array<double, 1>& SECEA, const Array<double, 1>& SECPOS,
            const Array<double, 1>& SECPER, const Array<double, 1>& TZDEP, TzElements& el) {
  const March g = march_of(ip, prop);
  if (g.n < 1 || g.n > TzElements::kRoom) return false;
  el.n = g.n;
  for (int32_t e = 1; e <= g.n; ++e) {
    el.spot[e] = tz_locate(TZDEP, g.n + 1, element_x(g, e));
    el.per[e] = section_value(SECPOS, SECPER, g.nsegp, element_s(g, e));
    el.ea[e] = section_value(SECPOS, SECEA, g.nsegp, element_s(g, e));
    el.parts[e] = element_parts_of(g, el.spot[e], el.per[e], el.ea[e], TZT, TZZ, TZNPT);
  }
  return true;
}

double AXCLOS = 1.0;

namespace {
// The failure code of an axial solution that does not converge.
constexpr int32_t kNoConvergence = 4;
}  // namespace

int32_t LSCURV(const int32_t& ip, const int32_t& prop, const double& w, Array<double, 1>& AXMOV,
               Array<double, 1>& AXFOR, const Array<double, 2>& TZT, const Array<double, 2>& TZZ,
            const Array<double, 1>& SECEA, const Array<double, 1>& SECPOS, const Array<double, 1>& SECPER,
            const Array<int32_t, 1>& TZNPT, const Array<double, 1>& TZDEP, const Array<double, 1>& QWQ,
               const Array<double, 1>& QWW, const TzElements* el, Array<double, 1>* DQ) {
  const March g = march_of(ip, prop);
  if (el != nullptr && el->n != g.n) el = nullptr;
  if (DQ != nullptr) DQ->zero();
  // The derivatives of the state reached: the force of every slot per unit
  // tip movement over the head movement per unit tip movement (the signs
  // of both cancel). Beyond the table the state does not follow w.
  double dh = 0.0;
  auto slopes = [&](bool follows) {
    if (DQ == nullptr) return;
    const bool ok = follows && dh != 0.0 && std::isfinite(dh);
    for (int32_t k = 4; k <= g.n + 4; ++k) {
      const double v = ok ? (*DQ)(k) / dh : 0.0;
      (*DQ)(k) = std::isfinite(v) ? v : 0.0;
    }
  };

  // The row of the pile-head load-settlement table gives the start only: it
  // may belong to another pile (a curve generated for one group and named
  // by others of other sections, lengths or heads), so its movements bracket
  // nothing for this pile. The brackets come from this pile's own trials.
  // Beyond the row the pile is held at the row's end movement, as the head
  // curve holds its end.
  const int32_t row = -KAXCRV(ip);
  const int32_t np = NLSTPT;
  const bool outside = w < LSTOPY(row, 1) || w > LSTOPY(row, np);
  const double wc = std::clamp(w, LSTOPY(row, 1), LSTOPY(row, np));
  double t = 0.0;
  if (w < LSTOPY(row, 1)) {
    t = LSTOPP(row, 1);
  } else if (w > LSTOPY(row, np)) {
    t = LSTOPP(row, np);
  } else {
    int32_t j = np;
    for (int32_t i = 2; i <= np; ++i)
      if (LSTOPY(row, i) > w) {
        j = i;
        break;
      }
    const double wl = LSTOPY(row, j - 1), tl = LSTOPP(row, j - 1);
    const double wu = LSTOPY(row, j), tu = LSTOPP(row, j);
    t = wu > wl ? tl + (w - wl) * (tu - tl) / (wu - wl) : tu;
  }
  // The pile at rest (t = 0) moves its head by 0, and the head movement
  // grows with the tip movement: one side of the bracket is known at once.
  bool haveLo = wc >= 0.0, haveHi = wc <= 0.0;
  double tl = 0.0, wl = 0.0, tu = 0.0, wu = 0.0;
  double tp = 0.0;  // the far end before the last one
  bool hp = false;
  double rprev = 0.0;     // the miss of the trial before
  bool newtoned = false;  // that trial was a Newton step in the bracket
  bool slow = false;      // a Newton step in the bracket did not halve the miss
  int32_t sideLo = 0, sideHi = 0;  // passes in a row that moved the same end

  int32_t corrections = 0;
  for (;;) {
    const double mag = std::fabs(t);
    const double s = t > 0.0 ? 1.0 : -1.0;
    bool ok = true;
    const double H3 =
        trial(g, mag, s, AXMOV, AXFOR, TZT, TZZ, SECEA, SECPOS, SECPER, TZNPT, TZDEP, QWQ, QWW, el, ok, dh, DQ);
    if (!ok) {
      slopes(false);
      return kNoConvergence;
    }
    const double r = wc - H3;
    bool closed;
    if (std::fabs(wc) < sp(1.0E-14f)) {
      closed = std::fabs(r) <= AXCLOS * USLEN(kHeadAtRest);
    } else {
      const double rel = std::fabs(r / wc);
      closed = rel <= AXCLOS * kHeadClose || (corrections > 10 && rel <= AXCLOS * kHeadCloseLate);
    }
    if (closed) {
      slopes(!outside);
      return 0;
    }
    if (++corrections > kMaxCorrections) {
      slopes(false);
      return kNoConvergence;
    }
    const double told = t;
    // Newton that has not halved the miss is passed over for the rest of
    // the search: on a head response with sharp bends (each element
    // entering another segment of its t-z curve) the local slope can be
    // many orders above the bracket's, and Newton then crawls.
    slow = slow || (newtoned && std::fabs(r) > 0.5 * std::fabs(rprev));
    rprev = r;
    // The far end before the last one, for the steps in the logarithm.
    if (H3 > wc) {
      if (wc > 0.0 && haveHi) tp = tu, hp = true;
      tu = t, wu = H3, haveHi = true, ++sideHi, sideLo = 0;
    } else {
      if (wc < 0.0 && haveLo) tp = tl, hp = true;
      tl = t, wl = H3, haveLo = true, ++sideLo, sideHi = 0;
    }
    // Newton on the march's own linearisation: the head movement H(t) =
    // sign(t) W(|t|) changes by dW/dm on either side of zero.
    const bool newton = dh > 0.0 && std::isfinite(dh);
    const double tn = newton ? told + r / dh : told;
    newtoned = false;
    if (haveLo && haveHi && log_step(wc, tl, tu, tp, hp, t)) continue;
    if (haveLo && haveHi) {
      // Inside the bracket Newton stands; otherwise false position, its
      // stale end's residual halved when one end keeps moving (so that a
      // curved head response cannot pin it).
      if (newton && !slow && tl < tn && tn < tu) {
        t = tn;
        newtoned = true;
      } else {
        double fl = wl - wc, fu = wu - wc;
        if (sideLo > 1) fu *= std::pow(0.5, sideLo - 1);
        if (sideHi > 1) fl *= std::pow(0.5, sideHi - 1);
        t = fu != fl ? tl - fl * (tu - tl) / (fu - fl) : 0.5 * (tl + tu);
        if (!(tl < t && t < tu)) t = 0.5 * (tl + tu);
      }
    } else {
      // One end known: Newton toward the other, stretched by a quarter so
      // that a head response bending over (the side friction at its peak)
      // is passed and bracketed rather than crept up on; never less than
      // the seed step, never more than tenfold the tip movement.
      const double dir = haveLo ? 1.0 : -1.0;
      const double reach = std::max(std::fabs(told), USLEN(kTipSeed));
      const double step = newton ? 1.25 * std::fabs(tn - told) : reach;
      t = told + dir * std::clamp(step, USLEN(kTipSeed), 10.0 * reach);
    }
  }
}

}  // namespace torva
