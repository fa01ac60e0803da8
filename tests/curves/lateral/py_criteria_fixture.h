// Reading one criterion's spring at one node: an analysis call with every
// node at the same deflection, and the print and plot modes at one node.
#pragma once

#include <string>
#include <vector>

#include "py_fixture.h"

namespace torva::test {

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
