// Layout of one pile (see pile_layout.h).
#include "pile/pile_layout.h"

#include <cmath>

#include "base/status.h"
#include "input/node_layout.h"
#include "input/sections.h"
#include "input/soil.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {

void NODE(const int32_t& ip, int32_t& ISTAT) {
  ISTAT = NODLAY(ip) ? status::kOk : status::kBelowDeepestLayer;
}

bool NODLAY(const int32_t& ip) {
  for (int32_t k = 1; k <= NLAYER; ++k) KLAYPL(ip, k) = KLAYP2(ip, k) = 0;
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double h = HINCP(prop);
  const double dv = vertical_increment(ip, h);
  XDEPTH(ip, 1) = CORX(ip);
  XNODE(ip, 1) = CORX(ip);

  // Node i down the pile; one on a section boundary (within round-off) is
  // put on it, as a node on a layer top is below.
  int32_t sb = 1;  // the next section top the nodes have not passed
  auto next_node = [&](int32_t i) {
    XNODE(ip, i) = XNODE(ip, i - 1) + h;
    const double xr = XNODE(ip, i) - XHEAD(ip);
    while (sb < NSEGP(prop) && SXTOP(prop, sb + 1) < xr - kOnBoundary * h) ++sb;
    if (sb < NSEGP(prop) && std::fabs(xr - SXTOP(prop, sb + 1)) <= kOnBoundary * h) {
      // The lookups take the distance down the pile as XNODE - XHEAD: the
      // node is put where that difference is the boundary itself.
      const double top = SXTOP(prop, sb + 1);
      double x = XHEAD(ip) + top;
      for (int32_t t = 0; t < 4 && x - XHEAD(ip) != top; ++t)
        x = std::nextafter(x, x - XHEAD(ip) > top ? -HUGE_VAL : HUGE_VAL);
      XNODE(ip, i) = x;
    }
  };

  // Piles on user curves, and a profile without layers, get coordinates only.
  if (user_curves(ip) || NLAYER < 1) {
    for (int32_t i = 2; i <= n + 1; ++i) {
      XDEPTH(ip, i) = XDEPTH(ip, i - 1) + dv;
      next_node(i);
    }
    return true;
  }

  // Each node may advance the current layer by one, so that a layer thinner
  // than an increment still gets a node of its own.
  int32_t k = 1;
  for (int32_t i = 1; i <= n + 1; ++i) {
    if (i > 1) {
      next_node(i);
      XDEPTH(ip, i) = XDEPTH(ip, i - 1) + dv;
      if (k <= NLAYER && std::fabs(XDEPTH(ip, i) - ZLAYER(k)) <= kOnBoundary * std::fabs(dv))
        XDEPTH(ip, i) = ZLAYER(k);
      if (XDEPTH(ip, i) > ZLBOT(NLAYER) + kTipMargin) {
        deepest_layer_error(PLEN(prop), ip, tip_depth(ip));
        return false;
      }
    }
    const double d = XDEPTH(ip, i);
    KLAYPL(ip, k) = i;
    if (k <= NLAYER && d >= ZLAYER(k)) {
      ++k;
      KLAYPL(ip, k) = i;
    }
  }
  for (int32_t j = k + 1; j <= NLAYER; ++j) KLAYPL(ip, j) = KLAYPL(ip, k);

  // Layers above a head that lies below the top of the soil: virtual nodes
  // continue the pile upward; each layer they reach takes the highest one
  // inside it. dv > 0 and the walk length are guaranteed by NODSET.
  if (XDEPTH(ip, 1) > ZLAYER(1) && dv > 0.0) {
    int32_t m = 1;
    for (int32_t j = 1; j <= NLAYER; ++j) {
      if (ZLAYER(j) >= XDEPTH(ip, 1)) break;
      m = j;
    }
    double d = XDEPTH(ip, 1) - dv;
    int32_t v = 0;
    while (d >= ZLAYER(1) && m >= 1 && v > -kMaxVirtualNodes - 1) {
      if (d > ZLAYER(m))
        KLAYPL(ip, m) = v;
      else
        --m;
      --v;
      d -= dv;
    }
  }

  for (int32_t j = 1; j <= NLAYER - 1; ++j) KLAYP2(ip, j) = KLAYPL(ip, j + 1) - 1;
  const double tip = XDEPTH(ip, n + 1);
  for (int32_t j = 1; j <= NLAYER; ++j)
    if (tip <= ZLBOT(j)) KLAYP2(ip, j) = n + 1;
  KLAYP2(ip, NLAYER) = n + 1;

  // Layers wholly below the tip: both marks cleared (never layer 1).
  for (int32_t j = NLAYER; j >= 2; --j)
    if (KLAYP2(ip, j) == KLAYPL(ip, j) && KLAYP2(ip, j) == KLAYP2(ip, j - 1))
      KLAYPL(ip, j) = KLAYP2(ip, j) = 0;
  return true;
}

}  // namespace torva
