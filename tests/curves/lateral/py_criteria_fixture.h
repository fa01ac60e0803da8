// A pile of diameter b with nodes every 50 in (12 increments over 600 in,
// head at the ground) in a soil profile, and three ways to read its p-y
// springs: the curve of one node at chosen deflections (the plot mode with
// unit factors), its standard points, and one analysis call.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "py_fixture.h"

namespace torva::test {

class PyCriterion : public PyFixture {
 protected:
  static constexpr double kDeg = 3.141592653589793 / 180.0;

  // Pile 1: nodes at 50 (n - 1) in, n = 1..13.
  void lay(double b, double goff = 0.0) { pile(1, 0.0, goff, 600.0, 12, b); }

  // Layer of node n in the layout (0 when none).
  static int32_t layer_of(int32_t n) {
    for (int32_t L = 1; L <= NLAYER; ++L)
      if (KLAYPL(1, L) <= n && n <= KLAYP2(1, L)) return L;
    return 0;
  }

  // Runs the report's plot road on node n alone; NPRQY deflections ys (or
  // the 17 standard ones when ys is empty). Status word out.
  static int32_t plot_node(int32_t n, const std::vector<double>& ys) {
    const int32_t L0 = layer_of(n);
    std::vector<int32_t> f(static_cast<size_t>(NLAYER) + 1), l(f.size());
    for (int32_t L = 1; L <= NLAYER; ++L) {
      f[static_cast<size_t>(L)] = KLAYPL(1, L);
      l[static_cast<size_t>(L)] = KLAYP2(1, L);
      KLAYPL(1, L) = KLAYP2(1, L) = L == L0 ? n : 0;
    }
    IPAR44 = KPRTPY = KPLTMD = 1;
    NPRQY = static_cast<int32_t>(ys.size());
    for (int32_t k = 1; k <= NPRQY; ++k) PYYLST(k) = ys[static_cast<size_t>(k - 1)];
    Nodes Y{}, ES{}, PSM{}, PR{};
    const int32_t st = pygen(1, Y, ES, PSM, PR);
    for (int32_t L = 1; L <= NLAYER; ++L) {
      KLAYPL(1, L) = f[static_cast<size_t>(L)];
      KLAYP2(1, L) = l[static_cast<size_t>(L)];
    }
    IPAR44 = KPRTPY = KPLTMD = NPRQY = 0;
    return st;
  }

  // p of node n at the deflections ys.
  static std::vector<double> curve(int32_t n, const std::vector<double>& ys) {
    EXPECT_EQ(plot_node(n, ys), 0);
    std::vector<double> p;
    for (int32_t k = 1; k <= static_cast<int32_t>(ys.size()); ++k) p.push_back(PLTP(k));
    return p;
  }

  // The 17 standard points of node n: deflections and reactions.
  static void standard(int32_t n, std::vector<double>& y, std::vector<double>& p) {
    EXPECT_EQ(plot_node(n, {}), 0);
    y.clear();
    p.clear();
    for (int32_t k = 1; k <= 17; ++k) {
      y.push_back(PLTY(k));
      p.push_back(PLTP(k));
    }
  }

  // One analysis call with every node deflected by y; status word out.
  int32_t analysis(double y) {
    Y = filled(y);
    ES = filled(-1.0);
    PSM = filled(-2.0);
    PR = filled(-3.0);
    return pygen(1, Y, ES, PSM, PR);
  }

  Nodes Y{}, ES{}, PSM{}, PR{};
};

// Linear interpolation in a table (R, A), extended along the end segments.
inline double interp(double r, const std::vector<double>& R, const std::vector<double>& A) {
  size_t k = R.size() - 1;
  for (size_t j = 1; j < R.size(); ++j)
    if (R[j] > r) {
      k = j;
      break;
    }
  return A[k - 1] + (r - R[k - 1]) * (A[k] - A[k - 1]) / (R[k] - R[k - 1]);
}

// A constant as single precision holds it.
inline double f32(float v) { return static_cast<double>(v); }

// Reading one criterion's spring at one node: an analysis call with every
// node at the same deflection, and the print and plot modes at one node.
class PyCriteria : public PyFixture {
 protected:
  // The next test of the same process lays out its own piles only.
  void TearDown() override {
    PyFixture::TearDown();
    NPILES = 0;
  }
  struct Spring {
    double p;   // soil reaction without its sign: -PR for a positive deflection
    double es;  // ES(n)
    double pr;  // PR(n)
    int32_t st;
  };
  // One analysis call of pile 1 with every node at deflection y (element
  // n + 3 as well, where the user curves read it); the spring of node n.
  Spring at(int32_t n, double y) {
    Y = filled(y);
    ES = filled(-1.0);
    PSM = filled(-2.0);
    PR = filled(-3.0);
    const int32_t st = pygen(1, Y, ES, PSM, PR);
    return {-PR[static_cast<size_t>(n)], ES[static_cast<size_t>(n)], PR[static_cast<size_t>(n)], st};
  }
  // Print mode (KPLTMD = 0) or plot mode (1) at node n of layer L alone,
  // with NPRQY listed deflections (0: the standard ones).
  int32_t sample(int32_t L, int32_t n, int32_t kpltmd, const std::vector<double>& list = {}) {
    IPAR44 = 1;
    KPRTPY = 1;
    KPLTMD = kpltmd;
    NPRQY = static_cast<int32_t>(list.size());
    for (size_t k = 0; k < list.size(); ++k) {
      if (kpltmd == 1)
        PYYLST(static_cast<int32_t>(k + 1)) = list[k];
      else
        PYCPRT(1, static_cast<int32_t>(k + 1)) = list[k];
    }
    IPRQ = 1;
    for (int32_t l = 1; l <= NLAYER; ++l) KLAYPL(1, l) = KLAYP2(1, l) = 0;
    KLAYPL(1, L) = KLAYP2(1, L) = n;
    Nodes y{}, es{}, psm{}, pr{};
    const int32_t st = pygen(1, y, es, psm, pr);
    IPAR44 = 0;
    KPRTPY = 0;
    KPLTMD = 0;
    NPRQY = 0;
    return st;
  }
  Nodes Y{}, ES{}, PSM{}, PR{};
};

}  // namespace torva::test
