// Axial pile solution for a prescribed head movement: bottom-up march on the
// t-z and q-w curves for a trial tip movement, the tip movement corrected
// until the head movement matches.
#include <cmath>

#include "base/sp.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "input/sections.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/solution_state.h"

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

// One trial: tip movement magnitude m; s the sign of the movements
// (-1 pull-out). Fills the node slots and returns the head movement, or
// sets ok = false when an element's movement does not settle. With el, the
// elements' spots, perimeters and EA are read from it. With DP, the march
// is linearised as it goes: DP (out) the change of the force magnitude at
// every slot and DH (out) that of the head movement per unit tip movement.
double trial(const March& g, const double& m, const double& s, Array<double, 1>& AXMOV, Array<double, 1>& AXFOR,
             const Array<double, 2>& TZT, const Array<double, 2>& TZZ, const Array<double, 1>& SECEA,
             const Array<double, 1>& SECPOS, const Array<double, 1>& SECPER, const Array<int32_t, 1>& TZNPT,
             const Array<double, 1>& TZDEP, const Array<double, 1>& QWQ, const Array<double, 1>& QWW,
             const TzElements* el, bool& ok, Array<double, 1>* DP = nullptr, double* DH = nullptr) {
  double W = m, P = qw_value(QWQ, QWW, m);
  double dW = 1.0, dP = DP != nullptr ? qw_slope(QWQ, QWW, m) : 0.0;
  const double tol = AXCLOS * USLEN(sp(1.0E-4f));  // 1e-4 in on an element's movement
  for (int32_t e = 1; e <= g.n; ++e) {
    const TzSpot spot = el != nullptr ? el->spot[e] : tz_locate(TZDEP, g.n + 1, element_x(g, e));
    const double per = el != nullptr ? el->per[e] : section_value(SECPOS, SECPER, g.nsegp, element_s(g, e));
    const double ea = el != nullptr ? el->ea[e] : section_value(SECPOS, SECEA, g.nsegp, element_s(g, e));
    double u = W, Pt = P, Wt = W;
    auto transfer = [&](double v) { return tz_at_spot(TZT, TZZ, TZNPT, spot, v) * g.dz * per; };
    const bool settled = settle_element(P, W, g.dz, ea, tol, transfer, u, Pt, Wt);
    AXMOV(g.n + 5 - e) = s * W;
    AXFOR(g.n + 5 - e) = s * P;
    if (!settled) {
      ok = false;
      return s * W;
    }
    if (DP != nullptr) {
      // The element settled where u = W + (2 P + F(u) / 2) r / 4, r = dz / EA,
      // F the side force; its top is P + F(u), W + (P + F(u) / 2) r.
      (*DP)(g.n + 5 - e) = dP;
      const double c = tz_slope_at_spot(TZT, TZZ, TZNPT, spot, u) * g.dz * per;
      const double r = g.dz / ea;
      const double du = (dW + dP * r / 2.0) / (1.0 - c * r / 8.0);
      dW += (dP + c * du / 2.0) * r;
      dP += c * du;
    }
    W = Wt;
    P = Pt;
  }
  AXMOV(4) = s * W;
  AXFOR(4) = s * P;
  if (DP != nullptr) {
    (*DP)(4) = dP;
    *DH = dW;
  }
  return s * W;
}

}  // namespace

bool TZELEM(const int32_t& ip, const int32_t& prop, const Array<double, 1>& SECEA, const Array<double, 1>& SECPOS,
            const Array<double, 1>& SECPER, const Array<double, 1>& TZDEP, TzElements& el) {
  const March g = march_of(ip, prop);
  if (g.n < 1 || g.n > TzElements::kRoom) return false;
  el.n = g.n;
  for (int32_t e = 1; e <= g.n; ++e) {
    el.spot[e] = tz_locate(TZDEP, g.n + 1, element_x(g, e));
    el.per[e] = section_value(SECPOS, SECPER, g.nsegp, element_s(g, e));
    el.ea[e] = section_value(SECPOS, SECEA, g.nsegp, element_s(g, e));
  }
  return true;
}

double AXCLOS = 1.0;

void LSCURV(const int32_t& ip, const int32_t& prop, const double& w, Array<double, 1>& AXMOV,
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

  // Start and brackets from the pile's row of the load-settlement table.
  const int32_t row = -KAXCRV(ip);
  const int32_t np = NLSTPT;
  double t = 0.0, wl = 0.0, tl = 0.0, wu = 0.0, tu = 0.0;
  bool outside = false;
  if (w < LSTOPY(row, 1)) {
    t = LSTOPP(row, 1);
    outside = true;
  } else if (w > LSTOPY(row, np)) {
    t = LSTOPP(row, np);
    outside = true;
  } else {
    int32_t j = np;
    for (int32_t i = 2; i <= np; ++i)
      if (LSTOPY(row, i) > w) {
        j = i;
        break;
      }
    wl = LSTOPY(row, j - 1), tl = LSTOPP(row, j - 1);
    wu = LSTOPY(row, j), tu = LSTOPP(row, j);
    t = wu > wl ? tl + (w - wl) * (tu - tl) / (wu - wl) : tu;
  }

  const double sigma = w < 0.0 ? -1.0 : 1.0;
  int32_t corrections = 0;
  for (;;) {
    const double mag = std::fabs(t);
    // Difference step of the tip movement: 1e-6 in, half the movement when smaller.
    const double step = USLEN(sp(1.0E-6f));
    const double dt = mag >= step ? step : mag / 2.0;
    const double s = t > 0.0 ? 1.0 : -1.0;
    bool ok = true;
    const double H1 = trial(g, mag - dt, s, AXMOV, AXFOR, TZT, TZZ, SECEA, SECPOS, SECPER, TZNPT, TZDEP, QWQ, QWW, el, ok);
    const double H2 = trial(g, mag + dt, s, AXMOV, AXFOR, TZT, TZZ, SECEA, SECPOS, SECPER, TZNPT, TZDEP, QWQ, QWW, el, ok);
    const double H3 =
        trial(g, mag, s, AXMOV, AXFOR, TZT, TZZ, SECEA, SECPOS, SECPER, TZNPT, TZDEP, QWQ, QWW, el, ok, DQ, &dh);
    if (!ok) {
      slopes(false);
      SETKFL(ip, 4);
      return;
    }
    if (outside) {
      slopes(false);
      return;
    }
    const double r = w - H3;
    if (std::fabs(w) < sp(1.0E-14f)) {
      if (std::fabs(r) <= AXCLOS * USLEN(sp(1.0E-4f))) return slopes(true);  // 1e-4 in
    } else {
      const double rel = std::fabs(r / w);
      if (rel <= AXCLOS * sp(1.0E-4f) || (corrections > 10 && rel <= AXCLOS * sp(1.0E-3f))) return slopes(true);
    }
    if (++corrections > 25) {
      slopes(false);
      SETKFL(ip, 4);
      return;
    }
    const double told = t;
    if (H3 > w)
      wu = H3, tu = t;
    else
      wl = H3, tl = t;
    if (wu != wl) t = tl + (w - wl) * (tu - tl) / (wu - wl);
    if (H2 != H1) {
      const double tn = sigma * std::fabs(told) + sigma * 2.0 * dt / (H2 - H1) * r;
      if (tl <= tn && tn <= tu) t = tn;
    }
  }
}

}  // namespace torva
