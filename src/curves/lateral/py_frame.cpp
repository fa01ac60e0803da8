// Steps of the p-y criterion frame that are not tied to a criterion's types.
#include "curves/lateral/py_frame.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/node_layout.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/tables_curves.h"

namespace torva::py {

thread_local PyNodeCache* t_cache = nullptr;

void reduction_factors(const Call& a, Node& nd) {
  nd.pf = nd.yf = 1.0;
  if (KRFDEP != 1) return;
  int32_t iset = 0;
  RFDEPT(a.ip, iset, nd.x, nd.pf, nd.yf);
}

void curve_depth(const Call& a, Node& nd, const EqdInput& e) {
  const int32_t ip = a.ip, L = a.L;
  if (L == 1) {
    nd.z = nd.d;
    return;
  }
  const int32_t slot = eqd_slot();
  // Computed once per pile, layer and loading, by the first analysis node
  // that needs it; the report and the plot reuse it.
  if (nd.n == nd.n_first && IPAR44 == 0 && EQDLAY(ip, L, slot) < kShallow) {
    if (KOPT16 == 0 || (KOPT17 == 1 && KSOIL(L - 1) == KSOIL(L)))
      EQDLAY(ip, L, slot) = ZLAYER(L) - XGOFF(ip) - XHEAD(ip);
    else
      EQDEPT(ip, L, a.prop, nd.b, e.c, e.ca, e.gam, e.phi, e.alpha, e.beta, e.k0, e.ka, e.t2, nd.d,
             e.cj, e.aux);
  }
  nd.z = EQDLAY(ip, L, slot) - ZLAYER(L) + nd.x;
}

bool layer_mean_cohesion(const Call& a, const Node& nd, double c, double& csum, double& cprev,
                         double& ca) {
  const double x = nd.x;
  if (nd.n == nd.n_first) {
    ca = c;
    csum = 0.0;
  } else {
    csum += 0.5 * (cprev + c) * (x - XDEPN(a.ip, nd.n - 1));
    ca = csum / (x - XDEPN(a.ip, nd.n_first));
  }
  cprev = c;
  if (KPRTPY != 0) {
    // The report has no running average: the mean of the layer top and the node.
    int32_t st = 0;
    const double top = COHX(ZLAYER(a.L), st);
    if (st != 0) return a.status = st, false;
    ca = 0.5 * (c + top);
  }
  return true;
}

double layer_length(int32_t L, double x, double h) {
  const double above = ZLAYER(L) > x - h ? x - ZLAYER(L) : h;
  // The layer's last node stands for the pile down to the bottom when the
  // next node lies below it or on it: a next node on the bottom belongs to
  // the layer beneath (its length there starts at the boundary), and the
  // increment between would be in no layer. Within round-off of the
  // increment, so that a unit system's last digit does not decide it.
  const double below = x + h > ZLBOT(L) - kOnBoundary * std::fabs(h) ? ZLBOT(L) - x : 0.0;
  return above + below;
}

void print_point(double y, double p) { print_point(y, p, "(1P,2(1X,G15.8))"); }

void print_point(double y, double p, const char* plot_format) {
  WRBLK(kUnitEcho, 21);
  WRREAL(kUnitEcho, 20, 4, y);
  WRREAL(kUnitEcho, 20, 4, CVOKIP(p));
  WREOL(kUnitEcho);
  fio::write_fmt(kUnitPlot, plot_format, {y, p});
}

void print_small_y_warning(double es) {
  std::scoped_lock hold(fio::unit_lock(kUnitEcho));
  fio::write_fmt(kUnitEcho,
                 "(/,29X,'**** WARNING ****',/,5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',"
                 "/,5X,'USED A SOIL MODULUS OF ',E12.4)",
                 {es});
}

void print_eq_depth(double z) {
  fio::write_fmt(kUnitEcho, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {CVO12(z), unit_label(kLabLayoutShort)});
}

void print_node_record(double x) { fio::write_free(kUnitPlot, {x}); }

double sampled_deflection(int32_t k) { return KPLTMD == 0 ? PYCPRT(IPRQ, k) : PYYLST(k); }

int32_t sample_count() {
  // The print requests and the plot list hold at most 25 deflections.
  return std::min(NPRQY > 0 ? NPRQY : kStandardPoints, kPlotPoints);
}

}  // namespace torva::py

namespace torva {

double PYREST() {
  double h = IUNITS == 2 ? sp(1.0e-7f) * sp(0.0254f) : sp(1.0e-7f);
  h *= sp(1.0e-4f);
  return h;
}

}  // namespace torva
