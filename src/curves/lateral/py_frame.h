// The frame every p-y criterion follows, written once: the node range of
// the layer, the pile-cap pass, the depth below the ground line, the
// reduction factors along depth, the equivalent depth in lower layers, the
// layer value for the equivalent-depth method, the deflection on the curve
// (with soil movement), the outputs ES, PSM and PR with the pile factors, the
// print mode (parameter block, sampled points, warning) and the plot mode.
//
// A criterion is a type C with:
//   static constexpr int32_t kFamily;      curve family of the plot mode
//   static constexpr bool kCapPass;        runs the pile-cap pass when KCAPOP > 0
//   static constexpr bool kEquivalentDepth;its curve depth in layers below the
//                                          first is the equivalent depth
//   static constexpr bool kPugsSmallY;     PUGS also for deflections below EPSZ
//   static constexpr bool kCapPrintUnfactored; cap-pass points (KCAPOP = 1)
//                                          are printed unfactored
//   struct Soil { ... };                   its own values at one node
//   bool soil(const Call&, const Node&, Soil&, EqdInput&) const;
//        soil values at the node and the EQDEPT inputs; false when a lookup
//        set the status word (the rest of the layer is then left alone)
//   void setup(const Call&, const Node&, Soil&) const;   curve parameters (z known)
//   double layer_value(const Node&, const Soil&) const;  resistance per unit
//        length added to PULAY (with the loading's factor; 0 for none)
//   double p(const Node&, const Soil&, double y) const;  the curve, y >= EPSZ
//   void small_y(const Node&, const Soil&, double y, double& p, double& es) const;
//        p and the modulus ES(n) (stored as given) for y below EPSZ
//   double standard_deflection(const Node&, const Soil&, int32_t k) const;  k = 1..17
//   void print_block(const Call&, const Node&, const Soil&) const;  parameter lines
// and its routine is one line: py::run(C{...}, py::Call{...}).
//
// Everything here is reentrant: no heap, no file I/O outside print and plot
// modes, and in an analysis writes only to the caller's arrays and status
// word and to the pile's own XGS, PULAY, EQDLAY and PUGS.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/solution_state.h"

namespace torva::py {

// A node closer than this below the ground line gets no spring.
inline const double kShallow = sp(1.0E-6f);
inline constexpr int32_t kStandardPoints = 17;

// Arguments of one criterion call (the criterion argument list).
struct Call {
  int32_t prop, L;
  int32_t& status;
  int32_t ip, ipf;
  ConstNodeArray Y;
  NodeArray ES;
  ConstNodeArray SMA, SMB;
  NodeArray PSM, PR;
};

// What the frame knows of the node being evaluated.
struct Node {
  int32_t n = 0;        // node number (0 or below: a virtual node above the head)
  int32_t n_first = 0;  // first node of the layer
  int32_t pass = 2;     // 1 the pile-cap pass, 2 the ordinary pass
  double x = 0;         // vertical coordinate
  double xn = 0;        // coordinate along the pile axis
  double d = 0;         // depth below the ground line
  double z = 0;         // curve depth: d in layer 1, from the equivalent depth below
  double b = 0;         // width of the pile face
  double pf = 1, yf = 1;  // reduction factors along depth
  double h = 0;         // node spacing
};

// The inputs of EQDEPT that a criterion supplies.
struct EqdInput {
  double c = 0, ca = 0, gam = 0, phi = 0, alpha = 0, beta = 0, k0 = 0, ka = 0, t2 = 0, cj = 0.5;
  std::array<double, 10> aux{};
};

// Shared steps (py_frame.cpp).
// Reduction factors along depth at the node (1.0 and 1.0 unless KRFDEP = 1).
void reduction_factors(const Call& a, Node& nd);
// The equivalent depth of the layer top (stored once, at the layer's first
// node, in an analysis) and the curve depth z of the node.
void curve_depth(const Call& a, Node& nd, const EqdInput& e);
// Length of pile that node x stands for inside layer L (nodes at the layer
// ends stand for the part inside).
double layer_length(int32_t L, double x, double h);
// Print mode, report: one sampled point on the echo and plot output files,
// and the small-deflection warning with the modulus used.
void print_point(double y, double p);
void print_small_y_warning(double es);
// Print mode, report: the node coordinate as a free-form plot record.
void print_node_record(double x);
// A deflection of the sample: k = 1..N of print request IPRQ or the plot list.
double sampled_deflection(int32_t k);
// Number of sampled points.
int32_t sample_count();

// Report and plot: node 1 of pile ip moved to the vertical coordinate d
// (node 2 with it; the axial coordinates too when with_axis), and the
// layer holding d marked as the one layer to evaluate, at node 1.
void place_node(int32_t ip, double d, bool with_axis);
void mark_layer(int32_t ip, double d);

// Evaluation of one deflection y: outputs of the frame, PUGS of the cap pass.
template <class C>
void evaluate(const C& crit, const Call& a, const Node& nd, const typename C::Soil& s, double y,
              double sm, bool movement, double& p, double& es) {
  const int32_t n = nd.n;
  if (y >= EPSZ) {
    p = crit.p(nd, s, y);
    es = p * PFAC(a.ipf) / y / YFAC(a.ipf) * nd.pf / nd.yf;
  } else {
    crit.small_y(nd, s, y, p, es);
  }
  // A formula that met a zero width or parameter gives no resistance.
  if (!std::isfinite(p) || !std::isfinite(es)) p = es = 0.0;
  a.ES[static_cast<size_t>(n)] = es;
  if (movement) a.PSM[static_cast<size_t>(n)] = es * sm;
  const double sign = a.Y[static_cast<size_t>(n)] > sm ? -1.0 : 1.0;
  a.PR[static_cast<size_t>(n)] = sign * p * PFAC(a.ipf) * nd.pf;
  if (nd.pass == 1 && KCAPOP == 1 && (y >= EPSZ || C::kPugsSmallY)) PUGS(a.ip) = p;
}

// One node of one pass; false when the layer stops on a status.
template <class C>
bool node(const C& crit, const Call& a, Node& nd, double& R) {
  const int32_t ip = a.ip, n = nd.n;
  if (n == nd.n_first) {
    R = 0.0;
    PULAY(ip, a.L) = 0.0;
  }
  nd.x = XDEPN(ip, n);
  nd.xn = XNODN(ip, n);
  reduction_factors(a, nd);
  nd.h = XDEPN(ip, 2) - XDEPN(ip, 1);
  nd.d = nd.x - XGOFF(ip) - XHEAD(ip);
  const bool print = KPRTPY != 0;
  if (print && KPLTMD == 1) {
    KPLFAM = C::kFamily;
    KPYWR = nd.d < kShallow ? 0 : 1;
    PLDEP = nd.d;
  }
  XGS(ip) = XHEAD(ip) + XGOFF(ip);
  if (nd.d < kShallow) return true;
  nd.b = (nd.pass == 1 || KPYCAP == 1) ? CAPWID : SDIAM(ip, a.prop, nd.xn);
  typename C::Soil s{};
  EqdInput e{};
  if (!crit.soil(a, nd, s, e)) return false;
  if (C::kEquivalentDepth)
    curve_depth(a, nd, e);
  else
    nd.z = nd.d;
  crit.setup(a, nd, s);
  if (print && KPLTMD != 1) {
    crit.print_block(a, nd, s);
    print_node_record(nd.x);
  }
  R += layer_length(a.L, nd.x, nd.h) * crit.layer_value(nd, s);
  PULAY(ip, a.L) = R;
  if (n <= 0) return true;

  a.ES[static_cast<size_t>(n)] = 0.0;
  double p = 0.0, es = 0.0;
  if (!print) {
    const bool movement = IPAR44 == 0 && (NSMPT > 0 || KSMSET(ip) > 0);
    const size_t i = static_cast<size_t>(n);
    const double sm = movement ? std::sqrt(a.SMA[i] * a.SMA[i] + a.SMB[i] * a.SMB[i]) : 0.0;
    const double y = std::fabs(a.Y[i] - sm);
    evaluate(crit, a, nd, s, y, sm, movement, p, es);
    return true;
  }
  const int32_t count = sample_count();
  const bool factored = !(C::kCapPrintUnfactored && nd.pass == 1 && KCAPOP == 1);
  for (int32_t k = 1; k <= count; ++k) {
    const double y = NPRQY > 0 ? sampled_deflection(k) : crit.standard_deflection(nd, s, k);
    evaluate(crit, a, nd, s, std::fabs(y), 0.0, false, p, es);
    double yo = y, po = p;
    if (factored) {
      yo = y * YFAC(a.ipf) * nd.yf;
      po = p * PFAC(a.ipf) * nd.pf;
    }
    if (KPLTMD == 1) {
      PLTY(k) = yo;
      PLTP(k) = po;
      continue;
    }
    print_point(yo, po);
    if (std::fabs(y) < EPSZ && k >= 2) print_small_y_warning(es);
  }
  return true;
}

// The criterion's two passes over the nodes of layer L.
template <class C>
void run(const C& crit, const Call& a) {
  const int32_t nf = KLAYPL(a.ip, a.L), nl = KLAYP2(a.ip, a.L);
  if (nl < nf) return;
  const bool print = KPRTPY != 0;
  const bool cap = C::kCapPass && KCAPOP > 0;
  auto in_cap = [&](int32_t n) {
    const double x = XDEPN(a.ip, n);
    return XHEAD(a.ip) - CAPTK <= x && x <= XHEAD(a.ip);
  };
  double R = 0.0;  // running layer value of this call
  if (cap) {
    for (int32_t n = nf; n <= nl && n <= 1; ++n) {
      if (print && !in_cap(n)) break;
      Node nd;
      nd.n = n;
      nd.n_first = nf;
      nd.pass = 1;
      if (!node(crit, a, nd, R)) return;
    }
  }
  for (int32_t n = nf; n <= nl; ++n) {
    if (print && cap && in_cap(n)) continue;
    Node nd;
    nd.n = n;
    nd.n_first = nf;
    nd.pass = 2;
    if (!node(crit, a, nd, R)) return;
  }
}

}  // namespace torva::py
