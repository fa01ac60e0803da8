// Piecewise-linear resampling of a pile's load and movement tables at its
// nodes. The node coordinates accumulate from the pile head's coordinate and
// the table positions from zero, so the two ends are matched within a
// tolerance: a tip that rounding puts a hair beyond the last point keeps the
// last value instead of losing it.
#include "pile/nodal_loads.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "input/sections.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {
namespace {

int32_t node_count(int32_t ip) { return NINCP(KPROP(ip)) + 1; }

// Values val(ip, 1..m) at positions pos(ip, 1..m), ascending, sampled at the
// nodes of pile ip: by node depth (XDEPTH, nothing above the ground line)
// when by_depth, else by the distance along the pile from its head.
void resample(int32_t ip, int32_t m, const Array<double, 2>& pos, const Array<double, 2>& val, double tol,
              bool by_depth, NodeReal& out) {
  const int32_t n = node_count(ip);
  if (n < 1) return;
  m = std::min(m, pos.ubound(2));
  if (m < 1) {
    for (int32_t j = 1; j <= n; ++j) out(j) = 0.0;
    return;
  }
  const double first = pos(ip, 1), last = pos(ip, m);
  const double ground = XHEAD(ip) + XGOFF(ip);
  int32_t p = 2;
  for (int32_t j = 1; j <= n; ++j) {
    const double x = by_depth ? XDEPTH(ip, j) : XNODE(ip, j) - XHEAD(ip);
    if (by_depth && x < ground) {
      out(j) = 0.0;
    } else if (std::fabs(x - first) < tol) {
      out(j) = val(ip, 1);
    } else if (std::fabs(x - last) < tol) {
      out(j) = val(ip, m);
    } else if (m < 2 || !(x >= first && x <= last)) {
      out(j) = 0.0;
    } else {
      while (p < m && pos(ip, p) < x) ++p;
      const double d1 = pos(ip, p - 1), d2 = pos(ip, p);
      const double q1 = val(ip, p - 1), q2 = val(ip, p);
      // A segment shorter than the tolerance is a step: its mean.
      out(j) = std::fabs(d2 - d1) < tol ? (q1 + q2) / 2.0 : q1 + (x - d1) * (q2 - q1) / (d2 - d1);
    }
  }
}

void zero_nodes(int32_t ip, NodeReal& arr) {
  const int32_t n = node_count(ip);
  for (int32_t j = 1; j <= n; ++j) arr(j) = 0.0;
}

}  // namespace

void DEPTB1(const int32_t&, const int32_t& IP, NodeReal& OUT) {
  resample(IP, KDLSET(IP), DLDEP, DLVALY, EPS5, false, OUT);
}
void DEPTB2(const int32_t&, const int32_t& IP, NodeReal& OUT) {
  resample(IP, KDLSET(IP), DLDEP, DLVALZ, EPS5, false, OUT);
}
void DEPTB3(const int32_t&, const int32_t& IP, NodeReal& OUT) {
  resample(IP, KSMSET(IP), SMDEP, SMVALY, EPS5, false, OUT);
}
void DEPTB4(const int32_t&, const int32_t& IP, NodeReal& OUT) {
  resample(IP, KSMSET(IP), SMDEP, SMVALZ, EPS5, false, OUT);
}
void DEPTB5(const int32_t& IP, NodeReal& OUT) { resample(IP, NSMPT, SMPROD, SMPROY, sp(1.0e-5f), true, OUT); }
void DEPTB6(const int32_t& IP, NodeReal& OUT) { resample(IP, NSMPT, SMPROD, SMPROZ, sp(1.0e-5f), true, OUT); }

void ZNODE1(const int32_t& IP, NodeReal& ARR) { zero_nodes(IP, ARR); }
void ZNODE2(const int32_t& IP, NodeReal& ARR) { zero_nodes(IP, ARR); }
void ZNODE3(const int32_t& IP, NodeReal& ARR) { zero_nodes(IP, ARR); }

}  // namespace torva
