// Unit labels and result-column heading cells.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "run/labels.h"

namespace torva {
namespace {

// Ten blanks: every heading cell is ten characters wide, and a cell with nothing to show holds
// this.
const std::string kBlank10(10, ' ');

// SETUNITS(code, kkips) fills UNITLB with a 52-character block of fixed-width pieces; in these
// cases 1 and 7 give the same English block and -1 and -9 the same SI one, and kkips turns only
// the English report force to kips.
TEST(Labels, UnitLabelBlockForEveryUnitCode) {
  struct Case {
    int32_t code, kkips;
    std::string want;
  };
  // Pieces: deflection, force, length, force in compound units, "/-**23  4",
  // "RADDEG^", stress, two blanks and "*", layout length, section dimension,
  // their short forms, report force and report force in compound units.
  const Case cases[] = {
      {1, 0, " IN"  " LBS" "IN" "LBS" "/-**23  4" "RADDEG^" " PSI" "  *" " FT" " IN" "FT" "IN" " LBS" "LBS"},
      {1, 1, " IN"  " LBS" "IN" "LBS" "/-**23  4" "RADDEG^" " PSI" "  *" " FT" " IN" "FT" "IN" "KIPS" "KIP"},
      {7, 1, " IN"  " LBS" "IN" "LBS" "/-**23  4" "RADDEG^" " PSI" "  *" " FT" " IN" "FT" "IN" "KIPS" "KIP"},
      {-1, 0, "  M" "  KN" " M" " KN" "/-**23  4" "RADDEG^" " KPA" "  *" "  M" " MM" " M" "MM" "  KN" " KN"},
      {-9, 1, "  M" "  KN" " M" " KN" "/-**23  4" "RADDEG^" " KPA" "  *" "  M" " MM" " M" "MM" "  KN" " KN"},
      // Generic after a kips run: the pieces it does not set are blank.
      {0, 1, "  L" "   F" " L" "F/L" "/-**23  4" "RADDEG^" "    " "  *" "  L" "  L" "  " "  " "    " "   "},
  };
  // The length is checked first so a piece of the wrong width fails on 52, not on a shifted
  // compare; the code-0 case runs right after kips cases, so it also shows that the pieces it does
  // not set are blanked rather than left over.
  for (const Case& c : cases) {
    SETUNITS(c.code, c.kkips);
    ASSERT_EQ(c.want.size(), 52u);
    EXPECT_EQ(UNITLB, c.want) << c.code << " " << c.kkips;
  }
  // unit_label returns single pieces of the same block as they are stored, here the four-character
  // report force and the two-character short layout length of the kips row.
  SETUNITS(1, 1);
  EXPECT_EQ(unit_label(kLabReportForce), "KIPS");
  EXPECT_EQ(unit_label(kLabLayoutShort), "FT");
}

// SETLAB(3, code, kkips) fills the third heading row with unit cells built from the same units:
// with kips the moment cell becomes KIP-IN and the force KIP, while rotation stays RAD and column
// 28 stays blank.
TEST(Labels, UnitCellsOfTheThreeDimensionalColumns) {
  struct Case {
    int32_t code, kkips;
    // Columns 1 length, 9 moment, 12 force, 15 force per length, 19 stress,
    // 20 stiffness, 26 rotation, 28 none.
    const char* unit[8];
    const char* depth_unit;
    const char* pile_unit;
  };
  const int32_t cols[8] = {1, 9, 12, 15, 19, 20, 26, 28};
  const Case cases[] = {
      {1, 0, {"    IN    ", "  LBS-IN  ", "    LBS   ", "  LBS/IN  ", " LBS/IN**2", " LBS-IN**2",
              "   RAD    ", "          "}, "    FT    ", " x(IN)"},
      {1, 1, {"    IN    ", "  KIP-IN  ", "    KIP   ", "  KIP/IN  ", " KIP/IN**2", " KIP-IN**2",
              "   RAD    ", "          "}, "    FT    ", " x(IN)"},
      {-1, 1, {"     M    ", "   KN- M  ", "     KN   ", "   KN/ M  ", "  KN/ M**2", "  KN- M**2",
               "   RAD    ", "          "}, "     M    ", " x( M)"},
      {0, 0, {"     L    ", "     - L  ", "          ", "     / L  ", "    / L**2", "    - L**2",
              "   RAD    ", "          "}, "          ", " x( L)"},
  };
  for (const Case& c : cases) {
    SETUNITS(c.code, c.kkips);
    SETLAB(3, c.code, c.kkips);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(COLLAB(3, cols[k]), c.unit[k]) << c.code << " col " << cols[k];
    // The leading depth and pile cells hold four rows each; only the third, the unit row, changes
    // with the units: the depth in feet, metres or L, and the pile's x in inches, metres or L.
    EXPECT_EQ(COLLAB.lead10[0], "     x    ");
    EXPECT_EQ(COLLAB.lead10[1], kBlank10);
    EXPECT_EQ(COLLAB.lead10[2], c.depth_unit);
    EXPECT_EQ(COLLAB.lead10[3], "**********");
    EXPECT_EQ(COLLAB.lead6[0], " PILE ");
    EXPECT_EQ(COLLAB.lead6[1], "      ");
    EXPECT_EQ(COLLAB.lead6[2], c.pile_unit);
    EXPECT_EQ(COLLAB.lead6[3], "******");
  }
}

// Rows 1 and 2 hold heading words and row 3 units; after a 3-D SETLAB, a 2-D one must blank all
// three rows of every column outside `labelled`, so no 3-D heading survives the switch.
TEST(Labels, HeadingsOfBothDimensionsAndNothingLeftFromTheOther) {
  SETUNITS(1, 1);
  SETLAB(3, 1, 1);
  EXPECT_EQ(COLLAB(1, 3), "  DISPL.  ");
  EXPECT_EQ(COLLAB(2, 4), "  y-z-DIR ");
  EXPECT_EQ(COLLAB(1, 17), "SOIL REACT");
  EXPECT_EQ(COLLAB(3, 23), "  KIP/IN  ");
  EXPECT_EQ(COLLAB(1, 29), "  HINGE   ");
  EXPECT_EQ(COLLAB(2, 29), "   y-DIR  ");
  EXPECT_EQ(COLLAB(3, 27), "   RAD    ");
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t c = 1; c <= kResultColumns; ++c) EXPECT_EQ(COLLAB(r, c).size(), 10u) << r << c;

  // Two dimensions right after three (any dimension other than 3 is 2D).
  const std::set<int32_t> labelled = {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22, 24, 25, 26, 28};
  for (const int32_t ndimen : {2, 0}) {
    SETLAB(ndimen, 1, 1);
    for (int32_t c = 1; c <= kResultColumns; ++c) {
      if (labelled.count(c)) {
        EXPECT_NE(COLLAB(1, c), kBlank10) << c;
        continue;
      }
      for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(COLLAB(r, c), kBlank10) << r << " " << c;
    }
    // Column 24 keeps a heading in 2-D but has no unit cell.
    EXPECT_EQ(COLLAB(1, 9), "  BENDING ");
    EXPECT_EQ(COLLAB(2, 9), "  MOMENT  ");
    EXPECT_EQ(COLLAB(1, 20), " FLEXURAL ");
    EXPECT_EQ(COLLAB(2, 20), " RIGIDITY ");
    EXPECT_EQ(COLLAB(3, 19), " KIP/IN**2");
    EXPECT_EQ(COLLAB(3, 20), " KIP-IN**2");
    EXPECT_EQ(COLLAB(1, 22), "DISTRIBUT.");
    EXPECT_EQ(COLLAB(3, 24), kBlank10);
  }
}

}  // namespace
}  // namespace torva
