// User-defined p-y curves: a pile group's set of curves tabulated point by
// point at several depths. The secant modulus of a node is interpolated
// linearly in deflection on each curve and linearly in depth between the
// two curves that bracket the node (extrapolated above the first curve,
// flat beyond a curve's last point). PYUSER gives a whole pile its springs
// from the set; PYUINT does the same for the nodes of a soil layer of code 5.
#include <cmath>

#include "base/sp.h"
#include "base/status.h"
#include "curves/lateral/py_curves.h"
#include "curves/lateral/py_frame.h"
#include "curves/pile_warnings.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/node_layout.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// The embedded cap's curves are read just above the pile head.
const double kCapDepth = sp(0.99f);

// p of curve j of set s at deflection y: linear between the two points
// around y (the first segment extended below the first point), the last
// point's p beyond the last point.
double curve_p(int32_t s, int32_t j, double y) {
  const int32_t np = PYGNP(s, j);
  int32_t k = 2;
  while (k <= np && PYGY(s, j, k) < y) ++k;
  if (k > np) return PYGP(s, j, np);
  const double y1 = PYGY(s, j, k - 1), y2 = PYGY(s, j, k);
  if (y2 == y) return PYGP(s, j, k);
  const double p1 = PYGP(s, j, k - 1), p2 = PYGP(s, j, k);
  return p1 + (p2 - p1) * (y - y1) / (y2 - y1);
}

// dp/dy of curve j of set s at y, on the segment curve_p reads there (the
// one below a point y lies on); 0 beyond the last point.
double curve_slope(int32_t s, int32_t j, double y) {
  const int32_t np = PYGNP(s, j);
  int32_t k = 2;
  while (k <= np && PYGY(s, j, k) < y) ++k;
  if (k > np) return 0.0;
  const double y1 = PYGY(s, j, k - 1), y2 = PYGY(s, j, k);
  return (PYGP(s, j, k) - PYGP(s, j, k - 1)) / (y2 - y1);
}

// Where curve j of set s holds no resistance at deflection y, and none up
// to a later point that has some: the chord to that point from (y, 0);
// else 0 (the curve resists at y, or never does beyond it).
double slack_chord(int32_t s, int32_t j, double y) {
  const int32_t np = PYGNP(s, j);
  if (curve_p(s, j, y) != 0.0 || curve_slope(s, j, y) != 0.0) return 0.0;
  for (int32_t k = 1; k <= np; ++k) {
    const double yk = PYGY(s, j, k), pk = PYGP(s, j, k);
    if (pk == 0.0) continue;
    // Resistance short of y: the curve did not start slack.
    return yk > y ? pk / (yk - y) : 0.0;
  }
  return 0.0;
}

// The curves that bracket a depth: jl above (or at) it, jc at or below it.
struct Bracket {
  int32_t jl, jc;
  double w;  // weight of curve jl in a depth interpolation (0 when jl = jc)
  // The value at the depth from the values of the two curves.
  double at(double vl, double vc) const { return vc - (vc - vl) * w; }
};

// Moves jc down (never up) to the first curve at or below the depth; false
// when the set ends above it. A set of fewer than two curves (none given to
// the pile, or the user curves switched off) reaches no depth.
bool bracket(int32_t s, double depth, int32_t& jc, Bracket& br) {
  if (s < 1 || s > kMaxPySets || PYGNC(s) < 2) return false;
  while (PYGY(s, jc, 0) < depth) {
    if (++jc > PYGNC(s)) return false;
  }
  const double zc = PYGY(s, jc, 0);
  if (zc == depth) {
    br = {jc, jc, 0.0};
  } else {
    const double zl = PYGY(s, jc - 1, 0);
    br = {jc - 1, jc, (zc - depth) / (zc - zl)};
  }
  return true;
}

// Springs of one node from the set: ES, the reaction of the lower curve,
// the reaction at the depth (interpolated like ES) and the depth value of
// the curves' last reactions.
struct UserNode {
  double es, pc, p, plast;
};

UserNode user_node(int32_t s, const Bracket& br, double y, double pfac, double yfac, double pf,
                   double yf) {
  const double pl = curve_p(s, br.jl, y), pc = curve_p(s, br.jc, y);
  const double el = pfac * pl / (y * yfac) * pf / yf, ec = pfac * pc / (y * yfac) * pf / yf;
  const double lastl = PYGP(s, br.jl, PYGNP(s, br.jl)), lastc = PYGP(s, br.jc, PYGNP(s, br.jc));
  return {br.at(el, ec), pc, br.at(pl, pc), br.at(lastl, lastc)};
}

void reduction_factors(int32_t ip, double x, double& pf, double& yf) {
  pf = yf = 1.0;
  if (KRFDEP != 1) return;
  int32_t iset = 0;
  RFDEPT(ip, iset, x, pf, yf);
}

}  // namespace

int32_t PYUSER(const int32_t& ip, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
               ConstNodeArray SMB, NodeArray PSM, NodeArray PR) {
  const int32_t s = std::abs(KPYSET(ip)), prop = KPROP(ip);
  const int32_t nodes = NINCP(prop) + 1;
  const double h = HINCP(prop);
  if (IPAR44 == 0 || IPAR44 == 1) XGS(ip) = XHEAD(ip) + XGOFF(ip);
  // The soil starts at the ground line the ground offset sets, whatever the
  // sign of the coordinates: a pile head or a cap standing above X = 0 in
  // the soil has springs down from that line, as PYGEN gives them. A node
  // on the line keeps its spring.
  const double ground = XHEAD(ip) + XGOFF(ip);
  const bool movement = NSMPT > 0 || KSMSET(ip) > 0;
  for (int32_t pass = KCAPOP > 0 ? 1 : 2; pass <= 2; ++pass) {
    const bool cap = pass == 1 && KCAPOP == 1;
    int32_t jc = 2;  // every pass brackets from the top again
    const int32_t last = pass == 1 ? std::min(2, nodes) : nodes;
    for (int32_t n = 1; n <= last; ++n) {
      const size_t i = static_cast<size_t>(n), i3 = static_cast<size_t>(n + 3);
      const double t = (n - 1) * h;
      const double depth = cap ? kCapDepth * XHEAD(ip) : XHEAD(ip) + t;
      double pf, yf;
      reduction_factors(ip, t, pf, yf);
      // The cap's own pass reads its curve at a fixed point under the head.
      if (cap ? depth < 0.0 : ground > XDEPTH(ip, n)) {
        ES[i3] = 0.0;
        continue;
      }
      const double sm = movement ? std::sqrt(SMA[i] * SMA[i] + SMB[i] * SMB[i]) : 0.0;
      const double y0 = cap ? CPPASK : std::fabs(Y[i3] - sm);
      // The cap's deflection is floored too: it is 0 before the cap's
      // passive resistance has been formed.
      const double y = std::max(y0, py::min_deflection());
      Bracket br;
      if (!bracket(s, depth, jc, br)) {
        return status::kUserPyTooShort;
      }
      const UserNode u = user_node(s, br, y, PFAC(ip), YFAC(ip), pf, yf);
      ES[i3] = u.es;
      // The passive resistance of the cap averages this head value over the
      // piles, whichever cap option asks for it.
      if (pass == 1 && n == 1) {
        PUGS(ip) = u.p;
        // Its change with what it is read at (the cap's movement, or the
        // head's own deflection), for the passive force's tangent; none on
        // the floor.
        const double d = y0 > y || y0 < y ? 0.0 : br.at(curve_slope(s, br.jl, y), curve_slope(s, br.jc, y));
        DPUGS(ip) = cap ? d : 0.0;
        DPUGH(ip) = cap ? 0.0 : d;
        // The resistance the rest step of the cap's force reads.
        const double yr = std::max(y0 + PYREST(), py::min_deflection());
        PUGR(ip) = user_node(s, br, yr, PFAC(ip), YFAC(ip), pf, yf).p;
      }
      if (IPAR44 == 0 && movement) PSM[i] = u.es * sm;
      PR[i] = (Y[i3] > sm ? -1.0 : 1.0) * u.pc * PFAC(ip) * pf;
    }
  }
  // The ground line is left below node 1, as PYGEN leaves it.
  XGS(ip) = XGS(ip) - XDEPTH(ip, 1);
  return 0;
}

int32_t PYUINT(const int32_t& prop, const int32_t& L, const int32_t& ip, const int32_t& ipf,
               ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB,
               NodeArray PSM, NodeArray PR) {
  const int32_t s = std::abs(KPYSET(ip));
  const int32_t nf = KLAYPL(ip, L), nl = KLAYP2(ip, L);
  const double h = HINCP(prop);
  if (IPAR44 == 0 || IPAR44 == 1) XGS(ip) = XHEAD(ip) + XGOFF(ip);
  if (nl < nf) return 0;
  const bool movement = IPAR44 == 0 && (NSMPT > 0 || KSMSET(ip) > 0);
  for (int32_t pass = KCAPOP > 0 ? 1 : 2; pass <= 2; ++pass) {
    const bool cap = pass == 1 && KCAPOP == 1;
    int32_t jc = 2;  // every pass brackets from the top again
    double R = 0.0;  // running layer value
    for (int32_t n = nf; n <= nl && (pass == 2 || n <= 1); ++n) {
      if (n == nf) {
        R = 0.0;
        PULAY(ip, L) = 0.0;
      }
      const double x = XDEPN(ip, n);
      const double depth = cap ? kCapDepth * XHEAD(ip) : x;
      double pf, yf;
      reduction_factors(ip, x, pf, yf);
      Bracket br;
      if (!bracket(s, depth, jc, br)) {
        PULAY(ip, L) = R;
        return status::kUserPyTooShort;
      }
      // The deflection of the node treated, as in every criterion; the
      // layer value needs no deflection, so a node above the head (index
      // 0 or less) adds to it without outputs.
      double sm = 0.0, y = py::min_deflection();
      const size_t i = static_cast<size_t>(n);
      if (n >= 1) {
        sm = movement ? std::sqrt(SMA[i] * SMA[i] + SMB[i] * SMB[i]) : 0.0;
        y = std::max(std::fabs(Y[i] - sm), py::min_deflection());
      }
      const bool floored = n < 1 || !(std::fabs(Y[i] - sm) >= y);
      const UserNode u = user_node(s, br, y, PFAC(ipf), YFAC(ipf), pf, yf);
      R += h * u.plast;
      PULAY(ip, L) = R;
      if (n < 1) continue;
      ES[i] = u.es;
      if (pass == 1 && n == 1) {
        PUGS(ip) = u.p;
        // Read at the node's own deflection; none on the floor.
        DPUGS(ip) = 0.0;
        DPUGH(ip) = floored ? 0.0 : br.at(curve_slope(s, br.jl, y), curve_slope(s, br.jc, y));
        const double y0 = std::fabs(Y[i] - sm);
        const double yr = std::max(y0 + PYREST(), py::min_deflection());
        PUGR(ip) = user_node(s, br, yr, PFAC(ipf), YFAC(ipf), pf, yf).p;
      }
      if (movement) PSM[i] = u.es * sm;
      PR[i] = (Y[i] > sm ? -1.0 : 1.0) * u.pc * PFAC(ipf);
    }
  }
  return 0;
}

int32_t PYUSLK(const int32_t& ip, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB) {
  const int32_t s = std::abs(KPYSET(ip)), prop = KPROP(ip);
  const int32_t nodes = NINCP(prop) + 1;
  const double h = HINCP(prop);
  const double ground = XHEAD(ip) + XGOFF(ip);
  int32_t jc = 2;
  for (int32_t n = 1; n <= nodes; ++n) {
    const size_t i3 = static_cast<size_t>(n + 3);
    ES[i3] = 0.0;
    if (ground > XDEPTH(ip, n)) continue;
    const double t = (n - 1) * h;
    double pf, yf;
    reduction_factors(ip, t, pf, yf);
    const size_t i = static_cast<size_t>(n);
    const double sm = NSMPT > 0 || KSMSET(ip) > 0 ? std::sqrt(SMA[i] * SMA[i] + SMB[i] * SMB[i]) : 0.0;
    const double y = std::max(std::fabs(Y[i3] - sm), py::min_deflection());
    Bracket br;
    if (!bracket(s, XHEAD(ip) + t, jc, br)) return status::kUserPyTooShort;
    // Both curves slack at y, or the node resists already.
    const double cl = slack_chord(s, br.jl, y), cc = slack_chord(s, br.jc, y);
    if ((cl == 0.0 && curve_p(s, br.jl, y) != 0.0) || (cc == 0.0 && curve_p(s, br.jc, y) != 0.0)) continue;
    ES[i3] = br.at(cl, cc) * PFAC(ip) / YFAC(ip) * pf / yf;
  }
  return 0;
}

void PYUWRN(const int32_t& ip, const int32_t& code) {
  if (code == 0) return;
  PILWRN({kUnitResults, kUnitRuntime},
         "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE',', PILE GROUP = ',I5)", {ip});
  PILFL(ip, code);
}

}  // namespace torva
