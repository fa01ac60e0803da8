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
// and, optionally (absent means false):
//   static constexpr bool kSoilFirst;      reads its soil values before the
//                                          shallow-node test (their statuses and
//                                          running sums then see every node)
//   static constexpr bool kNoSmallYWarning; prints no warning for a sampled
//                                          deflection below EPSZ
//   static constexpr bool kAnalysisOutputsOnly; ES (beyond its clearing), PSM,
//                                          PR and PUGS are written only in an analysis
//   static constexpr bool kPlainPlot;      plot mode takes the unfactored pair, the
//                                          node record goes to the plot output file
//                                          in plot mode too, and each point record
//                                          has two blanks before each field
// and may also have (the frame's own rule when it has not):
//   static constexpr bool kClearsShallow;  ES(n) = 0 at every node numbered 1
//        or more before the shallow-node test [no]
//   static constexpr bool kCapWidth;       the cap width replaces the diameter
//        in the cap pass and while KPYCAP = 1 [yes]
//   static constexpr bool kStoresPugs;     the cap pass (KCAPOP > 0) stores
//        PUGS [yes]
//   double linear_limit(const Soil&) const;  below this deflection small_y
//        gives p and ES [EPSZ]
//   double curve_deflection(const Call&, double y, bool movement) const;
//        the deflection entering the curve in an analysis [y]
//   double layer_increment(const Node&, const Soil&) const;  what the node adds
//        to PULAY [layer_length x layer_value]
//   void print_point(double y, double p) const;  its own point lines, without
//        the small-deflection warning [the common layout and the warning]
// A criterion object lives for one call: state carried from node to node of
// the layer (running integrals, the previous node's value) may sit in its
// mutable members.
// Its routine is one line: py::run(C{...}, py::Call{...}).
//
// Everything here is reentrant: no heap, no file I/O outside print and plot
// modes, and in an analysis writes only to the caller's arrays and status
// word and to the pile's own XGS, PULAY, EQDLAY and PUGS.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/sp.h"
#include "curves/lateral/py_cache.h"
#include "curves/lateral/py_curves.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_warnings.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/pile_pass_words.h"

namespace torva::py {

// The smallest deflection a curve is read at: EPSZ inches, the same length
// in either unit system (a curve of infinite initial slope reads its
// modulus there, so a floor of 1.0E-14 m would be another soil in SI).
inline double min_deflection() { return USLEN(EPSZ); }

// Optional criterion traits (see above): true only when declared true.
template <class C>
inline constexpr bool kSoilFirst = requires { requires C::kSoilFirst; };
template <class C>
inline constexpr bool kNoSmallYWarning = requires { requires C::kNoSmallYWarning; };
template <class C>
inline constexpr bool kAnalysisOutputsOnly = requires { requires C::kAnalysisOutputsOnly; };
template <class C>
inline constexpr bool kPlainPlot = requires { requires C::kPlainPlot; };

// A node closer than this below the ground line gets no spring.
inline const double kShallow = sp(1.0E-6f);
inline constexpr int32_t kStandardPoints = 17;

// Standard deflections of the clay curves as fractions of a reference
// deflection (8 y50 for soft clay, the deflection at pu for stiff clay).
inline const double kClayStandardFraction[kStandardPoints] = {
    0.0,        sp(0.00025f), sp(0.0025f), sp(0.0075f), sp(0.02f), sp(0.04f),
    sp(0.06f),  sp(0.1f),     sp(0.15f),   sp(0.225f),  sp(0.3f),  sp(0.4f),
    0.5,        sp(0.65f),    sp(0.8f),    1.0,         sp(1.2f)};

// Arguments of one criterion call (the criterion argument list).
struct Call {
  int32_t prop, L;
  int32_t& status;
  int32_t ip, ipf;
  ConstNodeArray Y;
  NodeArray ES;
  ConstNodeArray SMA, SMB;
  NodeArray PSM, PR;
  PyNodeCache* cache = nullptr;  // the pile solve's node cache, if any
};

// The node cache PYGEN hands to the criteria of the calling thread (null
// outside PYGEN and when its caller gives none).
extern thread_local PyNodeCache* t_cache;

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
// The mean cohesion ca (out) from the top of layer L down to the node of
// cohesion c: in an analysis the running trapezoidal sum csum over the
// layer's nodes (in-out, with cprev the previous node's c), in print mode the
// mean of the layer top and the node. False when a lookup set the status word.
bool layer_mean_cohesion(const Call& a, const Node& nd, double c, double& csum, double& cprev,
                         double& ca);
// Length of pile that node x stands for inside layer L (nodes at the layer
// ends stand for the part inside).
double layer_length(int32_t L, double x, double h);
// Print mode, report: one sampled point on the echo and plot output files,
// and the small-deflection warning with the modulus used.
void print_point(double y, double p);
// The same echo line with the criterion's own plot-record layout.
void print_point(double y, double p, const char* plot_format);
// Plot-record layout of a criterion with kPlainPlot: two blanks before each field.
inline constexpr const char* kPlainPlotFormat = "(1P,2(2X,G15.8))";
void print_small_y_warning(double es);
// Print mode, report: the equivalent-depth line of a parameter block at curve depth z.
void print_eq_depth(double z);
// Print mode, report: the node coordinate as a free-form plot record.
void print_node_record(double x);
// A deflection of the sample: k = 1..N of print request IPRQ or the plot list.
double sampled_deflection(int32_t k);
// Number of sampled points.
int32_t sample_count();

// Unit weight (depth average), cohesion and friction angle at x, looked up in
// that order; false, with the lookup's code in the call's status, when one
// of them is beyond its input curve.
inline bool strength(const Call& a, double x, double& gam, double& c, double& phi) {
  int32_t st = 0;
  gam = GAMAVG(x, st);
  if (st == 0) c = COHX(x, st);
  if (st == 0) phi = PHIX(x, st);
  if (st != 0) a.status = st;
  return st == 0;
}

// The optional members of a criterion, with the frame's own rule as default.
template <class C>
constexpr bool clears_shallow() {
  if constexpr (requires { C::kClearsShallow; }) return C::kClearsShallow;
  return false;
}
template <class C>
constexpr bool cap_width() {
  if constexpr (requires { C::kCapWidth; }) return C::kCapWidth;
  return true;
}
template <class C>
constexpr bool stores_pugs() {
  if constexpr (requires { C::kStoresPugs; }) return C::kStoresPugs;
  return true;
}

// The curve at deflection y: p and the secant modulus with the pile's
// p- and y-multipliers PF and YF and the node's reduction factors.
template <class C>
inline void curve_at(const C& crit, const Node& nd, const typename C::Soil& s, double y, double PF,
                     double YF, double& p, double& es) {
  double limit = min_deflection();
  if constexpr (requires { crit.linear_limit(s); }) limit = crit.linear_limit(s);
  if (y >= limit) {
    p = crit.p(nd, s, y);
    // p PF / y / YF pf / yf, each factor of one skipped: multiplying or
    // dividing by one changes no bit, and the divisions are the cost.
    es = PF == 1.0 ? p : p * PF;
    es = es / y;
    if (YF != 1.0) es = es / YF;
    if (nd.pf != 1.0) es = es * nd.pf;
    if (nd.yf != 1.0) es = es / nd.yf;
  } else {
    crit.small_y(nd, s, y, p, es);
  }
  // A formula that met a zero width or parameter gives no resistance.
  if (!std::isfinite(p) || !std::isfinite(es)) p = es = 0.0;
}

// Relative step of the deflection for the slope of PUGS: the curves are
// closed-form (no closure tolerance), as for the piles' own spring slopes.
constexpr double kPugsSlopeStep = 1.0e-7;

// dp/dy of the bare curve at y > 0, where it reads p: forward difference of
// the closed-form curve.
template <class C>
inline double curve_slope(const C& crit, const Node& nd, const typename C::Soil& s, double y, double p) {
  const double yp = y * (1.0 + kPugsSlopeStep);
  if (!(yp > y)) return 0.0;
  double pp, es;
  curve_at(crit, nd, s, yp, 1.0, 1.0, pp, es);
  return (pp - p) / (yp - y);
}

// The analysis outputs of node n: ES, PSM under soil movement sm, the signed
// reaction PR, and PUGS in the cap pass with its slope with the head's own
// deflection (DYDR the change of y, on the curve, per unit of it).
template <class C>
inline void store_outputs(const C& crit, const Call& a, const Node& nd, const typename C::Soil& s, double y,
                          double dydr, double sm, bool movement, double PF, double p, double es) {
  const size_t n = static_cast<size_t>(nd.n);
  a.ES[n] = es;
  if (movement) a.PSM[n] = es * sm;
  const double sign = a.Y[n] > sm ? -1.0 : 1.0;
  a.PR[n] = sign * p * PF * nd.pf;
  if (!stores_pugs<C>() || nd.pass != 1 || KCAPOP <= 0) return;
  if (y >= min_deflection() || C::kPugsSmallY) {
    // Read at the pile's own head deflection, not at the cap's movement.
    PUGS(a.ip) = p;
    DPUGS(a.ip) = 0.0;
    DPUGH(a.ip) = dydr * curve_slope(crit, nd, s, y, p);
  }
  // Where the cap is at rest its force jumps: it is differenced over the
  // rest step, with the resistance the curve gives there (a slope at the
  // head's own deflection, infinite at 0 on a cube-root curve, would
  // neither bound that difference nor exist).
  double pr, er;
  curve_at(crit, nd, s, y + PYREST(), 1.0, 1.0, pr, er);
  PUGR(a.ip) = pr;
}

// Evaluation of one deflection y: outputs of the frame, PUGS of the cap pass.
template <class C>
void evaluate(const C& crit, const Call& a, const Node& nd, const typename C::Soil& s, double y,
              double dydr, double sm, bool movement, double& p, double& es) {
  const double PF = PFAC(a.ipf);
  curve_at(crit, nd, s, y, PF, YFAC(a.ipf), p, es);
  if (kAnalysisOutputsOnly<C> && IPAR44 != 0) return;
  store_outputs<C>(crit, a, nd, s, y, dydr, sm, movement, PF, p, es);
}

// Where an entry keeps a criterion's values: its Soil first, the criterion's
// running values after it.
template <class C>
constexpr size_t crit_offset() {
  constexpr size_t a = alignof(C);
  return (sizeof(typename C::Soil) + a - 1) / a * a;
}
inline const Node& stored_node(const CacheEntry& e) {
  return *std::launder(reinterpret_cast<const Node*>(e.node.data()));
}
template <class C>
const typename C::Soil& stored_soil(const CacheEntry& e) {
  return *std::launder(reinterpret_cast<const typename C::Soil*>(e.state.data()));
}
template <class C>
const C& stored_crit(const CacheEntry& e) {
  return *std::launder(reinterpret_cast<const C*>(e.state.data() + crit_offset<C>()));
}

// The bare curve of a cached node (see CurveFn): the criterion's p(y), or
// its small-deflection rule, on the parameters the entry holds.
template <class C>
void bare_curve(const CacheEntry& e, double y, double& p, double& es) {
  const typename C::Soil& s = stored_soil<C>(e);
  const Node& nd = stored_node(e);
  C empty{};
  const C& crit = [&]() -> const C& {
    if constexpr (std::is_empty_v<C>) return empty; else return stored_crit<C>(e);
  }();
  double limit = min_deflection();
  if constexpr (requires { crit.linear_limit(s); }) limit = crit.linear_limit(s);
  if (y >= limit) {
    p = crit.p(nd, s, y);
    es = p / y;
  } else {
    crit.small_y(nd, s, y, p, es);
  }
}

// The cache entry of this visit in an analysis: a formed one (HIT) or the
// one to form; null when there is no cache or no room.
template <class C>
CacheEntry* cache_visit(const Call& a, const Node& nd, bool& hit) {
  hit = false;
  PyNodeCache* c = a.cache;
  if (c == nullptr || c->ip != a.ip || KPRTPY != 0 || IPAR44 != 0) return nullptr;
  const int32_t i = c->next++;
  if (i >= PyNodeCache::kVisits || i > c->filled) return nullptr;
  CacheEntry& e = c->entry[static_cast<size_t>(i)];
  hit = i < c->filled && e.kind == &bare_curve<C> && e.L == a.L && e.n == nd.n && e.pass == nd.pass;
  // A visit that differs from the one formed here starts the rest afresh.
  if (!hit) {
    if (i < c->filled) ++c->stamp;
    c->filled = i;
  }
  return &e;
}

// Keeps what the node formed (its soil and curve constants, and the
// criterion's running values after it) for the later calls of the solve.
template <class C>
void cache_store(PyNodeCache* c, CacheEntry* e, const C& crit, const Call& a, const Node& nd,
                 const typename C::Soil& s, bool shallow, double inc, bool reform) {
  static_assert(std::is_trivially_copyable_v<C> && std::is_trivially_copyable_v<typename C::Soil>);
  static_assert(crit_offset<C>() + sizeof(C) <= CacheEntry::kStateBytes);
  static_assert(alignof(typename C::Soil) <= 8 && alignof(C) <= 8 && alignof(Node) <= 8);
  e->kind = &bare_curve<C>;
  e->L = a.L;
  e->n = nd.n;
  e->pass = nd.pass;
  e->shallow = shallow;
  e->reform = reform;
  e->inc = inc;
  ::new (static_cast<void*>(e->node.data())) Node(nd);
  ::new (static_cast<void*>(e->state.data())) typename C::Soil(s);
  if constexpr (!std::is_empty_v<C>)
    ::new (static_cast<void*>(e->state.data() + crit_offset<C>())) C(crit);
  c->filled = static_cast<int32_t>(e - c->entry.data()) + 1;
}

// The analysis outputs of node n at its deflection: the frame's rule for
// the deflection on the curve, then evaluate.
template <class C>
void analysis_outputs(const C& crit, const Call& a, const Node& nd, const typename C::Soil& s) {
  const int32_t ip = a.ip, n = nd.n;
  a.ES[static_cast<size_t>(n)] = 0.0;
  double p = 0.0, es = 0.0;
  const bool movement = IPAR44 == 0 && (NSMPT > 0 || KSMSET(ip) > 0);
  const size_t i = static_cast<size_t>(n);
  const double sm = movement ? std::sqrt(a.SMA[i] * a.SMA[i] + a.SMB[i] * a.SMB[i]) : 0.0;
  const double r = std::fabs(a.Y[i] - sm);
  double y = r;
  if constexpr (requires { crit.curve_deflection(a, y, movement); })
    y = crit.curve_deflection(a, y, movement);
  evaluate(crit, a, nd, s, y, r > 0.0 ? y / r : 1.0, sm, movement, p, es);
}

// One node of one pass; false when the layer stops on a status.
template <class C>
bool node(C& crit, const Call& a, Node& nd, double& R) {
  const int32_t ip = a.ip, n = nd.n;
  if (n == nd.n_first) {
    R = 0.0;
    PULAY(ip, a.L) = 0.0;
  }
  bool hit = false;
  CacheEntry* ce = cache_visit<C>(a, nd, hit);
  typename C::Soil s{};
  if (hit && ce->reform) {
    // Formed afresh below; the entry stays as it is.
    hit = false;
    ce = nullptr;
  }
  if (hit) {
    // Everything up to the deflection as the first call of the solve formed it.
    nd = stored_node(*ce);
    s = stored_soil<C>(*ce);
    if constexpr (!std::is_empty_v<C>) crit = stored_crit<C>(*ce);
    XGS(ip) = XHEAD(ip) + XGOFF(ip);
    if (clears_shallow<C>() && n >= 1) a.ES[static_cast<size_t>(n)] = 0.0;
    if (ce->shallow) return true;
    R += ce->inc;
    PULAY(ip, a.L) = R;
    if (n <= 0) return true;
    analysis_outputs(crit, a, nd, s);
    return true;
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
  if (clears_shallow<C>() && n >= 1) a.ES[static_cast<size_t>(n)] = 0.0;
  EqdInput e{};
  const int64_t warned = soil_warnings_written();
  auto width = [&] {
    return cap_width<C>() && (nd.pass == 1 || KPYCAP == 1) ? CAPWID : SDIAM(ip, a.prop, nd.xn);
  };
  auto shallow = [&] {
    if (ce != nullptr)
      cache_store(a.cache, ce, crit, a, nd, s, true, 0.0, soil_warnings_written() != warned);
    return true;
  };
  if constexpr (kSoilFirst<C>) {
    nd.b = width();
    if (!crit.soil(a, nd, s, e)) return false;
    if (nd.d < kShallow) return shallow();
  } else {
    if (nd.d < kShallow) return shallow();
    nd.b = width();
    if (!crit.soil(a, nd, s, e)) return false;
  }
  if (C::kEquivalentDepth)
    curve_depth(a, nd, e);
  else
    nd.z = nd.d;
  crit.setup(a, nd, s);
  if (print && KPLTMD != 1) crit.print_block(a, nd, s);
  if (print && (KPLTMD != 1 || kPlainPlot<C>)) print_node_record(nd.x);
  double inc;
  if constexpr (requires { crit.layer_increment(nd, s); })
    inc = crit.layer_increment(nd, s);
  else
    inc = layer_length(a.L, nd.x, nd.h) * crit.layer_value(nd, s);
  R += inc;
  PULAY(ip, a.L) = R;
  if (ce != nullptr)
    cache_store(a.cache, ce, crit, a, nd, s, false, inc, soil_warnings_written() != warned);
  if (n <= 0) return true;

  if (!print) {
    analysis_outputs(crit, a, nd, s);
    return true;
  }
  a.ES[static_cast<size_t>(n)] = 0.0;
  double p = 0.0, es = 0.0;
  const int32_t count = sample_count();
  const bool factored = !(C::kCapPrintUnfactored && nd.pass == 1 && KCAPOP == 1) &&
                        !(kPlainPlot<C> && KPLTMD == 1);
  for (int32_t k = 1; k <= count; ++k) {
    const double y = NPRQY > 0 ? sampled_deflection(k) : crit.standard_deflection(nd, s, k);
    evaluate(crit, a, nd, s, std::fabs(y), 1.0, 0.0, false, p, es);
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
    if constexpr (requires { crit.print_point(yo, po); }) {
      crit.print_point(yo, po);
    } else {
      if constexpr (kPlainPlot<C>)
        print_point(yo, po, kPlainPlotFormat);
      else
        print_point(yo, po);
      if (!kNoSmallYWarning<C> && std::fabs(y) < min_deflection() && k >= 2) print_small_y_warning(es);
    }
  }
  return true;
}

// A later analysis call of a layer whose visits the solve has formed: the
// deflection-dependent part of every node in one loop over the entries, as
// the visits of node() would give it (same values, same order of writes).
// False, with nothing done, when the layer's run is not there to read.
template <class C>
bool cached_layer(const Call& a, PyNodeCache& c, int32_t nf, int32_t nl, bool cap) {
  const LayerRun& g = c.layer[static_cast<size_t>(a.L)];
  if (g.stamp != c.stamp || g.kind != &bare_curve<C> || g.first != c.next || g.nf != nf || g.nl != nl ||
      g.cap != cap)
    return false;
  c.next += g.count;
  const int32_t ip = a.ip;
  XGS(ip) = XHEAD(ip) + XGOFF(ip);
  PULAY(ip, a.L) = g.pulay;
  // The pile's multipliers and its soil-movement switch hold for the call.
  const double PF = PFAC(a.ipf), YF = YFAC(a.ipf);
  const bool movement = NSMPT > 0 || KSMSET(ip) > 0;
  const CacheEntry* e = c.entry.data() + g.first;
  for (const CacheEntry* end = e + g.count; e != end; ++e) {
    const int32_t n = e->n;
    if (e->shallow) {
      if (clears_shallow<C>() && n >= 1) a.ES[static_cast<size_t>(n)] = 0.0;
      continue;
    }
    if (n <= 0) continue;
    const Node& nd = stored_node(*e);
    const typename C::Soil& s = stored_soil<C>(*e);
    C empty{};
    const C& crit = [&]() -> const C& {
      if constexpr (std::is_empty_v<C>) return empty; else return stored_crit<C>(*e);
    }();
    const size_t i = static_cast<size_t>(n);
    const double sm = movement ? std::sqrt(a.SMA[i] * a.SMA[i] + a.SMB[i] * a.SMB[i]) : 0.0;
    const double r = std::fabs(a.Y[i] - sm);
    double y = r;
    if constexpr (requires { crit.curve_deflection(a, y, movement); })
      y = crit.curve_deflection(a, y, movement);
    double p, es;
    curve_at(crit, nd, s, y, PF, YF, p, es);
    store_outputs<C>(crit, a, nd, s, y, r > 0.0 ? y / r : 1.0, sm, movement, PF, p, es);
  }
  return true;
}

// After an analysis call that went through every node of layer L: its
// visits become the layer's run when each one has a formed entry that needs
// no fresh forming.
template <class C>
void keep_layer(const Call& a, PyNodeCache& c, int32_t first, int32_t nf, int32_t nl, bool cap) {
  LayerRun& g = c.layer[static_cast<size_t>(a.L)];
  g.stamp = 0;
  if (c.next > PyNodeCache::kVisits || c.next > c.filled) return;
  for (int32_t i = first; i < c.next; ++i)
    if (c.entry[static_cast<size_t>(i)].reform) return;
  g.kind = &bare_curve<C>;
  g.first = first;
  g.count = c.next - first;
  g.nf = nf;
  g.nl = nl;
  g.cap = cap;
  g.pulay = PULAY(a.ip, a.L);
  g.stamp = c.stamp;
}

// The criterion's two passes over the nodes of layer L. The criterion is
// the call's own copy: its running values change from node to node.
template <class C>
void run(C crit, const Call& a) {
  static_assert(PyNodeCache::kLayers == kMaxLayers);
  const int32_t nf = KLAYPL(a.ip, a.L), nl = KLAYP2(a.ip, a.L);
  if (nl < nf) return;
  const bool print = KPRTPY != 0;
  const bool cap = C::kCapPass && KCAPOP > 0;
  PyNodeCache* c = a.cache;
  const bool cached = c != nullptr && c->ip == a.ip && !print && IPAR44 == 0;
  if (cached && cached_layer<C>(a, *c, nf, nl, cap)) return;
  const int32_t first = cached ? c->next : 0;
  auto in_cap = [&](int32_t n) {
    const double x = XDEPN(a.ip, n);
    return XHEAD(a.ip) - CAPTK <= x && x <= XHEAD(a.ip);
  };
  double R = 0.0;  // running layer value of this call
  auto at = [&](int32_t n, int32_t pass) {
    Node nd;
    nd.n = n;
    nd.n_first = nf;
    nd.n_last = nl;
    nd.pass = pass;
    return node(crit, a, nd, R);
  };
  if (cap) {
    for (int32_t n = nf; n <= nl && n <= 1; ++n) {
      if (print && !in_cap(n)) break;
      if (!at(n, 1)) return;
    }
  }
  for (int32_t n = nf; n <= nl; ++n) {
    if (print && cap && in_cap(n)) continue;
    if (!at(n, 2)) return;
  }
  if (cached) keep_layer<C>(a, *c, first, nf, nl, cap);
}

}  // namespace torva::py

// The routine of criterion type C with the criterion argument list: each
// criterion's entry point is this one line.
#define TORVA_PY_CRITERION(NAME, ...)                                                          \
  void NAME(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,          \
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,            \
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR) {                                 \
    py::run(__VA_ARGS__{}, py::Call{prop, L, ISTAT, ip, ipf, Y, ES, SMA, SMB, PSM, PR, py::t_cache});   \
  }

