// Inputs of a two-dimensional run that no pile row can be solved with are
// refused with the input error, naming what and where, before any
// analysis (the runtime file says so; the call itself returns 0): each
// case changes one line of the two-dimensional example.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "run/run_dir.h"
#include "torva.h"
#include "plane_example.h"

namespace torva {
namespace {

using test::example2d;

using test::replaced;

TEST(Refusals2d, PileRowsThatCannotBeSolved) {
  const std::string base = example2d();
  ASSERT_NE(base.find("1 2 0 0 0 0 0 1"), std::string::npos);
  const std::string options = "1 2 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0";
  // Option 15 adjusts depths for batter; option 6 reads user axial curves,
  // which go before the moment-curvature sets; group 1 takes user curve 1.
  const std::string batter = "1 2 0 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0";
  const std::string axial = "1 2 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0";
  auto user_curve = [&](const std::string& points) {
    std::string t = replaced(base, options, axial);
    t = replaced(t, "2 3 1 0 0 0 1\n", "2 3 1 0 1 0 0\n");
    return replaced(t, "MOMENT-CURVATURE SETS\n", "USER AXIAL CURVES\n1\n" + points + "MOMENT-CURVATURE SETS\n");
  };
  struct Case {
    const char* what;
    std::string input;
    const char* message;  // after "ERROR IN INPUT DATA FILE"
  };
  const Case cases[] = {
      {"more increments than the node tables hold", replaced(base, "50 40.0 1", "201 40.0 1"),
       "PROPERTY 1: NUMBER OF INCREMENTS = 201 EXCEEDS THE CAPACITY OF 200"},
      {"no increments", replaced(base, "50 40.0 1", "0 40.0 1"), "PROPERTY 1: NUMBER OF INCREMENTS = 0"},
      {"a 90 degree batter with depths adjusted",
       replaced(replaced(base, options, batter), "0.0 2.5 10.0 0.0", "0.0 2.5 90.0 0.0"),
       "PILE GROUP 2: SLOPE ANGLE = 90 (DEG) INCLINES THE PILE 90 DEGREES FROM THE VERTICAL"},
      {"axial curve of one point", user_curve("1 1\n100.0 0.1\n"),
       "PILE GROUP 1: USER AXIAL CURVE 1 HAS FEWER THAN TWO POINTS"},
      {"axial curve going back", user_curve("1 3\n-100.0 -0.1\n100.0 0.1\n200.0 0.1\n"),
       "PILE GROUP 1: USER AXIAL CURVE 1: DISPLACEMENT OF POINT 3 DOES NOT INCREASE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RunDir d(c.input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const std::string out = test::RunDir::read("run.run");
    EXPECT_NE(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace torva
