// The control block of a case or a combination: the bending reduction
// factor in force.
#include <gtest/gtest.h>

#include "input/case_control.h"
#include "run/tables_loads.h"
#include "state/current_case.h"

namespace torva {
namespace {

// A load case bends unreduced; a combination divides by its BENDING RF.
TEST(Control, BendingReductionFactor) {
  RFBCB(2) = 0.8;
  control_from_combination(2);
  EXPECT_EQ(RFBEND, 0.8);
  control_from_case(1);
  EXPECT_EQ(RFBEND, 1.0);
  RFBCB(2) = 0.0;
}

}  // namespace
}  // namespace torva
