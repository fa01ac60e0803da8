// Pile-head curves read at a movement, with their end rules and warnings.
#include "pile/head_curves.h"

#include <cmath>
#include <limits>

#include "input/curve_tables.h"
#include "curves/pile_warnings.h"
#include "run/tables_options.h"
#include "state/pile_pass_words.h"

namespace torva {

double HeadCurve::x(int32_t j) const { return user ? (*user)(row, j, kCurveDisp) : (*gx)(row, j); }
double HeadCurve::y(int32_t j) const { return user ? (*user)(row, j, kCurveLoad) : (*gy)(row, j); }

bool HCVAL(const int32_t& ip, const HeadCurve& cv, const double& v, const CurveEnds& ends, double& y) {
  const auto warn = [&](std::atomic<int32_t>* count, const char* event, double limit) {
    if (KPRWRN == 1) PWSCR(*count, event, ip, ends.vlabel, v, limit, ends.flabel, y);
  };
  y = 0.0;
  const int32_t n = cv.n;
  int32_t js = 0;
  for (int32_t j = 2; j <= n; ++j)
    if (cv.x(j) >= v) {
      js = j;
      break;
    }
  if (js == 0) {
    // Beyond the upper end (or a curve of fewer than two points).
    const double limit = n >= 2 ? cv.x(n) : 0.0;
    if (KCRVMX != 1) {
      warn(ends.count_hi, ends.fail_hi, limit);
      return false;
    }
    y = n >= 1 ? cv.y(n) : 0.0;
    warn(ends.count_hi, ends.held_hi, limit);
  }
  if (n >= 1 && v < cv.x(1)) {
    if (KCRVMX != 1) {
      y = 0.0;
      warn(ends.count_lo, ends.fail_lo, cv.x(1));
      return false;
    }
    y = cv.y(1);
    warn(ends.count_lo, ends.held_lo, cv.x(1));
  } else if (js > 0) {
    // From the nearer point of the segment, so that a value beside a point
    // keeps its digits: beside rest it is the slope times the movement, not
    // the far point's force less nearly as much.
    const double x0 = cv.x(js - 1), x1 = cv.x(js), y0 = cv.y(js - 1), y1 = cv.y(js);
    y = v - x0 <= x1 - v ? y0 + (y1 - y0) * (v - x0) / (x1 - x0) : y1 - (y1 - y0) * (x1 - v) / (x1 - x0);
  }
  return true;
}

double HCREST(const HeadCurve& cv, const double& v, const double& move) {
  // A head at rest takes from the turns of axes and the cap's solve a few
  // roundings of its whole movement; 64 of them leave room for those and
  // are still no movement a pile resolves (1E-14 in for an inch).
  constexpr double kRoundoff = 64.0 * std::numeric_limits<double>::epsilon();
  const int32_t n = cv.n;
  if (v == 0.0 || n < 1) return v;
  if (v >= cv.x(1) && v <= cv.x(n)) return v;
  const double scale = std::fmax(move, std::fmax(std::fabs(cv.x(1)), std::fabs(cv.x(n))));
  return std::fabs(v) <= kRoundoff * scale ? 0.0 : v;
}

double HDMOVE(const double* w, int32_t n) {
  double m = 0.0;
  for (int32_t i = 0; i < n; ++i) m = std::fmax(m, std::fabs(w[i]));
  return m;
}

void HCSLP(const HeadCurve& cv, double& s) {
  s = 0.0;
  const int32_t n = cv.n;
  if (n < 2) return;
  int32_t j = n;
  for (int32_t i = 2; i <= n; ++i)
    if (cv.x(i) >= 0.0) {
      j = i;
      break;
    }
  const double dx = cv.x(j) - cv.x(j - 1);
  if (dx != 0.0) s = (cv.y(j) - cv.y(j - 1)) / dx;
}

void HCTAN(const HeadCurve& cv, const double& v, double& s) {
  s = 0.0;
  const int32_t n = cv.n;
  if (n < 2 || v < cv.x(1)) return;
  auto slope = [&cv](int32_t j) {
    const double dx = cv.x(j) - cv.x(j - 1);
    return dx != 0.0 ? (cv.y(j) - cv.y(j - 1)) / dx : 0.0;
  };
  for (int32_t j = 2; j <= n; ++j)
    if (cv.x(j) >= v) {
      s = slope(j);
      // At a point between two segments (the origin of a curve, where
      // every pile starts) the mean of the two slopes.
      if (cv.x(j) == v && j < n) s = 0.5 * (s + slope(j + 1));
      return;
    }
}

void HCSLK(const HeadCurve& cv, const double& v, double& s) {
  s = 0.0;
  const int32_t n = cv.n;
  if (n < 2 || v < cv.x(1) || v > cv.x(n) || cv.x(n) < 0.0) return;
  // The points without load about rest, outward from the first point at
  // or beyond the origin, up to the first point with load on each side.
  int32_t hi = 1;
  while (cv.x(hi) < 0.0) ++hi;
  int32_t up = hi, down = hi - 1;
  while (up <= n && cv.y(up) == 0.0) ++up;
  while (down >= 1 && cv.y(down) == 0.0) --down;
  if (up == hi) return;  // the curve carries load at or just past rest
  // The stretch they span must hold rest and v; beyond it a segment
  // carries load, and its slope is the curve's own.
  const double top = cv.x(up - 1);
  const double bottom = cv.x(down + 1);
  if (bottom > 0.0 || top < 0.0 || v < bottom || v > top) return;
  const double sup = up <= n ? cv.y(up) / (cv.x(up) - v) : 0.0;
  const double sdown = down >= 1 ? cv.y(down) / (cv.x(down) - v) : 0.0;
  if (v > 0.0) {
    s = sup;
  } else if (v < 0.0) {
    s = sdown;
  } else {
    s = up <= n && down >= 1 ? 0.5 * (sup + sdown) : sup + sdown;
  }
}

}  // namespace torva
