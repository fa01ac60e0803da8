// The test of a closed pile state for a direction of descent of its energy
// (descent_direction): eliminated in order, the interior rows of a
// symmetric system give pivots whose signs are those of its eigenvalues
// (Sylvester's law of inertia). A block whose diagonal is all positive yet
// which has a negative eigenvalue is found; a positive definite block is
// not, nor a hinge's mechanism that nothing resists (a zero eigenvalue).
#include "pile/llp_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace torva::llp {
namespace {

struct Entry {
  int32_t i, j;  // 1-based, within the interior rows 3..6 (slots 5..8)
  double v;
};

// A plane pile of six increments (t = 10, unknowns of slots 3..12 in
// columns 1..10): the head's and the tip's rows the identity, the interior
// block the identity changed by the symmetric entries E (each given once
// for i <= j).
bool descent(const std::vector<Entry>& e) {
  static LlpWork W;
  W.ND = 1;
  const int32_t t = 10;
  for (int32_t s = 1; s <= t + 2; ++s) W.EIZ0(s) = 1.0;
  W.JAC.clear(t);
  for (int32_t k = 1; k <= t; ++k) W.JAC.at(k, k) = 1.0;
  for (const Entry& x : e) {
    W.JAC.at(x.i, x.j) = x.v;
    W.JAC.at(x.j, x.i) = x.v;
  }
  return descent_direction(W, t);
}

TEST(LlpStability, FindsANegativeEigenvalueOfTheInteriorRowsAlone) {
  const struct {
    const char* what;
    std::vector<Entry> block;
    bool descent;
  } cases[] = {
      // Eigenvalues 2.5 - 2 cos(k pi / 5), k = 1..4: all positive.
      {"positive definite, coupled",
       {{3, 3, 2.5}, {4, 4, 2.5}, {5, 5, 2.5}, {6, 6, 2.5}, {3, 4, -1.0}, {4, 5, -1.0}, {5, 6, -1.0}},
       false},
      // [[1, 2], [2, 1]]: eigenvalues 3 and -1 behind a positive diagonal.
      {"neighbours", {{3, 4, 2.0}}, true},
      {"neighbours at the last row judged", {{5, 6, 2.0}}, true},
      // Second neighbours (a five-point row): [[1, 0, 2], [0, 1, 0], [2, 0, 1]].
      {"second neighbours", {{4, 6, 2.0}}, true},
      // [[1, 0.9], [0.9, 1]]: eigenvalues 1.9 and 0.1.
      {"nearly singular, still definite", {{3, 4, 0.9}}, false},
      // A hinge that nothing resists: a zero eigenvalue, no descent.
      {"zero pivot", {{4, 4, 0.0}}, false},
      {"negative diagonal", {{5, 5, -1.0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(descent(c.block), c.descent);
  }
}

}  // namespace
}  // namespace torva::llp
