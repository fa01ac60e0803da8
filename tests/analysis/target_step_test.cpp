// One step of the target-deflection search: the response read from the
// controlled freedom, its relative error, the state the search moves to and
// the outcome the report writes. Target 0.02 with a 5 % tolerance; the
// errors are worked by hand from |resp - target| / target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "analysis/point_complete.h"
#include "state/case_points.h"

namespace torva {
namespace {

struct SearchWords {
  int32_t st = TGTST, dof = TGTDOF;
  double val = TGTVAL, tol = TGTTOL, resp = RESP;
  ~SearchWords() {
    TGTST = st, TGTDOF = dof, TGTVAL = val, TGTTOL = tol, RESP = resp;
  }
};

TEST(TargetStep, StatesAndOutcomes) {
  const SearchWords keep;
  struct Case {
    const char* what;
    int32_t state, dof;
    double u2;           // displacement of freedom 2 (freedom 1 holds 0.5)
    int32_t result, next;
    double resp, err;
  };
  const Case cases[] = {
      {"a failed search is left alone", -1, 2, 0.021, -1, -1, -7.0, 0.0},
      {"iteration limit: ends, state kept", 1, 2, 0.03, 0, 1, 0.03, 0.5},
      {"within tolerance: ends", 2, 2, 0.0205, 0, 0, 0.0205, 0.025},
      {"outside tolerance: goes on", 2, 2, 0.022, 1, 2, 0.022, 0.1},
      {"one-step basis: ends", 3, 2, 0.05, 0, 0, 0.05, 1.5},
      {"freedom out of range reads the first", 0, 9, 0.02, 0, 0, 0.5, 24.0},
      {"a non-finite response never reaches", 2, 2, NAN, 1, 2, NAN, HUGE_VAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGTST = c.state, TGTDOF = c.dof, TGTVAL = 0.02, TGTTOL = 5.0, RESP = -7.0;
    const double U[3] = {0.5, c.u2, 0.0};
    const TargetStep s = TGTADV(U, 3);
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(TGTST, c.next);
    if (std::isnan(c.resp)) {
      EXPECT_TRUE(std::isnan(RESP));
    } else {
      EXPECT_DOUBLE_EQ(RESP, c.resp);
    }
    if (c.result < 0) continue;
    if (std::isinf(c.err)) {
      EXPECT_EQ(s.err, HUGE_VAL);
    } else {
      EXPECT_NEAR(s.err, c.err, 1e-12 * std::fmax(1.0, c.err));
    }
  }
}

}  // namespace
}  // namespace torva
