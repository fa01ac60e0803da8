// Profile and p-y blocks of the graphics data file: the pile's geometry and
// section values along it, and at every station a spring curve made of the
// p-y curves of the two segments beside it, each times half its length.
#include <array>
#include <cmath>

#include "base/sp.h"
#include "curves/lateral/graphics_records.h"
#include "curves/lateral/py_curves.h"
#include "curves/lateral/py_frame.h"
#include "curves/lateral/py_marks.h"
#include "input/sections.h"
#include "input/soil.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

// A spring curve of up to kPlotPoints points.
struct Curve {
  int32_t n = 0;
  std::array<double, kPlotPoints + 1> y{}, f{};
};

// Force of curve c at deflection y: linear between its first point j >= 2
// whose deflection is not smaller and the point before; where the two
// points share a deflection the later point's force is taken.
double force_at(const Curve& c, double y) {
  if (c.n < 2) return c.n == 1 ? c.f[1] : 0.0;
  int32_t j = 2;
  while (j < c.n && c.y[static_cast<size_t>(j)] < y) ++j;
  const size_t k = static_cast<size_t>(j);
  const double dy = c.y[k] - c.y[k - 1];
  if (dy == 0.0) return c.f[k];
  return c.f[k - 1] + (c.f[k] - c.f[k - 1]) * (y - c.y[k - 1]) / dy;
}

// Sum of two half-segment curves on the deflections of the one that ends
// first (b when both end together).
Curve add(const Curve& a, const Curve& b) {
  const bool take_b = b.y[static_cast<size_t>(b.n)] <= a.y[static_cast<size_t>(a.n)];
  const Curve& base = take_b ? b : a;
  const Curve& other = take_b ? a : b;
  Curve s = base;
  for (int32_t k = 1; k <= base.n; ++k) s.f[static_cast<size_t>(k)] += force_at(other, base.y[static_cast<size_t>(k)]);
  return s;
}

const double kGroundTol = sp(1.0E-6f);

}  // namespace

void WRPROF(const int32_t& ip) {
  if (NPLCRV < 1) return;  // the input refuses a plot of no segments
  const double L = PLEN(KPROP(ip));
  const double dx = L / NPLCRV;
  const int32_t prop = KPROP(ip);
  gdf::header(ip, NPLCRV, 0);
  gdf::row({L});
  if (NDIMEN == 3) {
    gdf::row({CORX(ip), CORY(ip), CORZ(ip)});
    const double A = ALPHA(ip), B = BETA(ip);
    gdf::row({std::sin(B), std::cos(B) * std::cos(A), std::cos(B) * std::sin(A)});
    gdf::row({-std::cos(B), std::sin(B) * std::cos(A), std::sin(B) * std::sin(A)});
    gdf::row({0.0, -std::sin(A), std::cos(A)});
  } else {
    gdf::row({CORX(ip), CORY(ip)});
    const double t = 0.5 * PI - BATANG(ip);
    gdf::row({std::cos(t), std::sin(t)});
    gdf::row({-std::sin(t), std::cos(t)});
  }
  for (int32_t k = 1; k <= NPLCRV; ++k) {
    const double x = CORX(ip) + (k - 0.5) * dx;
    gdf::station(k, x);
    if (NDIMEN == 3)
      gdf::row({SDIAM(ip, prop, x), SAREA(ip, prop, x), SIZ(ip, prop, x), SIY(ip, prop, x),
                SEMOD(ip, prop, x), SGJ(ip, prop, x)});
    else
      gdf::row({SDIAM(ip, prop, x), SAREA(ip, prop, x), SIZ(ip, prop, x), SEMOD(ip, prop, x)});
  }
}

void WRPYMD() {
  NLAYER = NLAYRD;
  KPRTPY = 1;
}

void WRPY(const int32_t& ip, int32_t& ISTAT) {
  if (NPLCRV < 1) return;
  // Set once by a caller running the piles on a team: no thread writes them.
  if (NLAYER != NLAYRD || KPRTPY != 1) WRPYMD();
  const int32_t prop = KPROP(ip);
  const double L = PLEN(prop);
  const double dx = L / NPLCRV;
  const bool listed = NPLDEP(1) >= 1;
  const int32_t n = listed && NPLDEP(3) > 0 ? NPLDEP(3) : py::kStandardPoints;
  NPRQY = listed ? NPLDEP(3) : 0;
  IPRQ = ip;
  gdf::header(ip, NPLCRV + 1, 1);
  Curve prv, cur;
  int32_t above = 0;  // the segment above the station has a curve
  for (int32_t s = 1; s <= NPLCRV + 1; ++s) {
    const double xs = CORX(ip) + (s - 1) * dx;
    above = s == 1 ? 0 : KPYWR;
    KPYWR = 0;
    prv = cur;
    cur = Curve{};
    PLTY.fill(0.0);
    PLTP.fill(0.0);
    gdf::station(s, xs);
    PLDEP = xs;
    if (s <= NPLCRV) {
      const double xm = xs + 0.5 * dx;
      py::place_node(ip, xm, false);
      py::mark_layer(ip, xm);
      std::array<double, kNodeRoom> Y{}, ES{}, SMA{}, SMB{}, PSM{}, PR{};
      PYGEN(prop, ISTAT, ip, ip, Y, ES, SMA, SMB, PSM, PR);
      cur.n = n;
      for (int32_t k = 1; k <= n; ++k) {
        cur.y[static_cast<size_t>(k)] = PLTY(k);
        cur.f[static_cast<size_t>(k)] = PLTP(k) * (0.5 * dx);
      }
      prv = above != 0 ? add(prv, cur) : cur;
    }
    const int32_t flag = PLDEP >= kGroundTol ? 1 : 0;
    gdf::curve(flag, flag == 1 ? 2 * n - 1 : 0, KPLFAM);
    if (flag != 1) continue;
    // The curve mirrored to negative deflections, then the curve itself.
    for (int32_t j = 1; j <= n - 1; ++j) {
      const size_t m = static_cast<size_t>(n + 1 - j);
      gdf::point(j, -prv.y[m], -prv.f[m]);
    }
    for (int32_t k = 1; k <= n; ++k)
      gdf::point(n - 1 + k, prv.y[static_cast<size_t>(k)], prv.f[static_cast<size_t>(k)]);
  }
}

}  // namespace torva
