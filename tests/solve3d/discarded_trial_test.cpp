// A load step whose trial does not close is discarded and halved: the
// warnings its force passes raised describe a state the point does not
// report, and must not stand in the report as the result's.
#include <gtest/gtest.h>

#include <string>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t k = text.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) text.replace(k, from.size(), to);
  return text;
}

// One pile under 100,000 lb on a user axial curve that ends at 50,000 lb,
// with no extension beyond its end: every trial at the full load passes the
// end of the curve ("APPARENT FAILURE IN BEARING" with the trial's
// displacement) and is discarded; the steps that close stay within the
// curve. The point reports the last accepted state, partial, with no
// bearing warning of its own.
TEST(DiscardedTrial, LeavesNoWarningInTheReport) {
  std::string input = std::string(test::kSmallGroupHead) + "1\n2 2 1 0 1 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" +
                      "0.0 0.0 0.0 0.0 90.0 0.0 0.0\n" + test::kSmallGroupTail;
  input = replaced(input, "1 3 0 0 0 0 0 0 0", "1 3 0 0 0 1 0 0 0");
  input = replaced(input, "TORSION CURVE PILE GROUPS\n1\n1\n",
                   "TORSION CURVE PILE GROUPS\n1\n1\nUSER AXIAL CURVES\n1\n1 3\n-50000.0 -0.1\n0 0\n50000.0 0.1\n");
  test::RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::string runtime = test::RunDir::read("run.run");
  // The trials were made and discarded: the load was halved and only part carried.
  ASSERT_NE(runtime.find("ANALYSIS COMPLETED"), std::string::npos) << runtime;
  ASSERT_NE(test::RunDir::read("run.out").find("TORVA COULD NOT"), std::string::npos);
  for (const char* f : {"run.run", "run.out"}) {
    const std::string text = test::RunDir::read(f);
    EXPECT_EQ(text.find("APPARENT FAILURE IN BEARING"), std::string::npos) << f;
    EXPECT_EQ(text.find("SOME PILES MAY FAIL IN BEARING"), std::string::npos) << f;
  }
}

}  // namespace
}  // namespace torva
