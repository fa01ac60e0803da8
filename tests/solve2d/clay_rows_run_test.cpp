// The two-dimensional example's rows put in soft clay (c 500 to 1300 psf,
// gamma' 50 pcf, e50 0.01) on piles of 200 increments, run whole: every
// point solves at every pile and cap tolerance from 1e-5 to 1e-10 in, and
// with all loads zero the run solves too. Every cap iteration starts from
// piles at rest and perturbs their heads by 1e-5 in and 1e-8 rad for its
// stiffness; on the cube-root curves of soft clay those solves once never
// closed, and the point ended without convergence of the cap.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"
#include "plane_example.h"

namespace torva {
namespace {

using test::example2d;

using test::replaced;

TEST(ClayRowsRun, EveryToleranceAndNoLoadSolve) {
  std::string clay = replaced(example2d(), "50 40.0 1\n0.0 40.0 1", "200 60.0 1\n0.0 60.0 1");
  clay = replaced(clay,
                  "1 8\n0.0 60.0\n2 9\n115.0 0.0 32.0 60.0 0.0 0.0 0.0 0.0 0.0\n"
                  "115.0 0.0 36.0 60.0 0.0 0.0 0.0 0.0 0.0",
                  "1 1\n0.0 60.0\n2 9\n50.0 500.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
                  "50.0 1300.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0");
  for (const bool loaded : {true, false}) {
    for (const char* tol : {"1.0E-5", "1.0E-7", "1.0E-10"}) {
      SCOPED_TRACE(std::string(loaded ? "loaded, " : "no load, ") + tol);
      std::string input = replaced(clay, "1.0E-5 1.0E-5 1.0 0.01", std::string(tol) + " " + tol + " 1.0 0.01");
      if (!loaded) input = replaced(input, "300000.0 15000.0 20000.0", "0.0 0.0 0.0");
      test::RunDir d(input);
      d.write_names();
      EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
      const std::vector<std::string> status = test::RunDir::lines("run.cst");
      ASSERT_FALSE(status.empty());
      size_t done = 0;
      for (const std::string& l : status) {
        EXPECT_EQ(l.find("NO CONVERGENCE"), std::string::npos) << l;
        if (l.find("ANALYSIS COMPLETED") != std::string::npos) ++done;
      }
      EXPECT_EQ(done, 1u);
    }
  }
}

}  // namespace
}  // namespace torva
