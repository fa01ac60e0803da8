// A point of an embedded cap whose passive force alternates between 0 (at
// rest) and its full value, or between its senses, from iteration to
// iteration ends with a non-convergence warning that says so; a cap that
// leaves rest once and stays moving, or any other failure, does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capsolve/cap_newton.h"
#include "capsolve/load_steps.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {
namespace {

// A road that only carries the passive force's record.
class Sense final : public CapRoad {
 public:
  Sense() : CapRoad(6) {}
  void progress(int32_t, double, int32_t) override {}
  void force(int32_t&) override {}
  bool tangent(int32_t, int32_t&) override { return true; }
  bool increment(int32_t) override { return true; }
  void advanced() override {}
  void measure(NewtonTest&) const override {}
  int32_t decide(const NewtonTest&) const override { return kNewtonNext; }
  void step_line(const LoadSteps&) override {}
};

TEST(PassiveAlternation, SenseChangesWithinAnAttempt) {
  const double P = 595.0;
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> forces;  // (FY, FZ) per iteration
    bool alternated;
  };
  const Case cases[] = {
      {"from rest, then moving on", {{0, 0}, {-P, 0}, {-P, 0}, {-P, 0}}, false},
      {"moving along Y and Z throughout", {{-P / 2, P / 2}, {-P / 2, P / 2}}, false},
      {"back to rest and off again", {{0, 0}, {-P, 0}, {0, 0}, {-P, 0}}, true},
      {"across rest, the sense turning", {{-P, 0}, {P, 0}, {-P, 0}}, true},
      {"the Z share turning", {{-P / 2, P / 2}, {-P / 2, -P / 2}, {-P / 2, P / 2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sense R;
    int32_t k = 0;
    for (const auto& [fy, fz] : c.forces) R.note_passive(++k, fy, fz);
    EXPECT_EQ(R.passive_alternated(), c.alternated);
  }
}

std::string slurp(const std::string& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PassiveAlternation, WarningSaysTheForceAlternated) {
  const std::string run = ::testing::TempDir() + "passive_alternation.run";
  const std::string out = ::testing::TempDir() + "passive_alternation.out";
  struct Case {
    int32_t kf;  // failure code of the last attempt
    bool alternated;
    bool said;
  };
  const Case cases[] = {{0, true, true}, {0, false, false}, {1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kf * 10 + c.alternated);
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, run, fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitResults, out, fio::Mode::kWrite));
    LSWARN(c.kf, 100, 0.25, true, c.alternated);
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
    for (const std::string& f : {run, out}) {
      const std::string s = slurp(f);
      EXPECT_EQ(s.find("PILE CAP DISPL DOES NOT CONVERGE AFTER  100 ITERATIONS, RESIDUAL/LOAD =  2.50E-01") !=
                    std::string::npos,
                c.kf == 0)
          << s;
      EXPECT_EQ(s.find("THE PASSIVE FORCE OF THE PILE CAP ALTERNATED BETWEEN 0 AND ITS FULL VALUE") !=
                    std::string::npos,
                c.said)
          << s;
    }
  }
  std::remove(run.c_str());
  std::remove(out.c_str());
}

}  // namespace
}  // namespace torva
