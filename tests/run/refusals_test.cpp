// Inputs that no analysis can use are refused with the input error, naming
// what and where; suspicious ones run with a warning. Each case changes one
// line of the worked example of the input reference, whose load case is
// marked not to be analysed so that only the reading and the echo run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

// The worked example of docs/input.md without the notes that follow its
// records after a run of blanks.
std::string documented_example() {
  std::ifstream in(std::string(TORVA_SOURCE_DIR) + "/docs/input.md");
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t from = doc.find("```\nONE PILE");
  const size_t to = doc.find("```", from + 4);
  if (from == std::string::npos || to == std::string::npos) return "";
  std::istringstream lines(doc.substr(from + 4, to - from - 4));
  std::string text, line;
  while (std::getline(lines, line)) text += line.substr(0, line.find("   ")) + "\n";
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t k = text.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) text.replace(k, from.size(), to);
  return text;
}

std::string run(const std::string& input) {
  test::RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  return test::RunDir::read("run.run");
}

TEST(Refusals, EachNamesWhatAndWhere) {
  const std::string base = replaced(documented_example(), "1 5 1.0 0 0.0 0.0 0 0 0 0 0", "1 5 1.0 0 0.0 0.0 0 1 0 0 0");
  const std::string two_layers = "0.0 30.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n"
                                 "1 1\n20.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n";
  struct Case {
    const char* what;
    std::string from, to;
    const char* message;  // after "ERROR IN INPUT DATA FILE"
  };
  const Case cases[] = {
      {"head far outside any site", "0.0 0.0 0.0 0.0 90.0 0.0 0.0", "1.0E30 0.0 0.0 0.0 90.0 0.0 0.0",
       "PILE GROUPS: PILE GROUP 1: HEAD X = 1E+30 IS BEYOND 1E+09"},
      // Just past the limit: shown as typed, so it never reads as the limit.
      {"head just beyond the limit", "0.0 0.0 0.0 0.0 90.0 0.0 0.0", "1000000100.0 0.0 0.0 0.0 90.0 0.0 0.0",
       "PILE GROUPS: PILE GROUP 1: HEAD X = 1.0000001E+09 IS BEYOND 1E+09 (A MILLION TIMES ITS PLAUSIBLE RANGE)"},
      {"load far beyond any structure", "0.0 10000.0 0.0 0.0", "0.0 1.0E20 0.0 0.0",
       "LOAD CASES: LOAD CASE 1 CONCENTRATED LOAD 1 VALUE 2 = 1E+20 IS BEYOND 1E+14"},
      {"pile of no length", "50 40.0 1", "50 0.0 1", "PILE PROPERTIES: PROPERTY 1: LENGTH = 0 IS NOT POSITIVE"},
      {"pile of negative length", "50 40.0 1", "50 -40.0 1", "PROPERTY 1: LENGTH = -40 IS NOT POSITIVE"},
      {"no increments", "50 40.0 1", "0 40.0 1", "PROPERTY 1: NUMBER OF INCREMENTS = 0"},
      {"layer upside down", "0.0 60.0", "60.0 0.0", "SOIL LAYERS: LAYER 1: BOTTOM 0 IS ABOVE ITS TOP 60"},
      {"layers overlap", "1\n1 1\n0.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n",
       "2\n1 1\n" + two_layers, "LAYER 2: TOP 20 IS ABOVE THE BOTTOM 30 OF LAYER 1: THE LAYERS OVERLAP"},
      {"user p-y layer and no user curves", "1\n1 1\n0.0 60.0", "1\n1 5\n0.0 60.0",
       "PILE GROUP 1 REACHES LAYER 1 OF USER P-Y CURVES (SOIL CODE 5), BUT USER P-Y CURVES ARE NOT IN USE (OPTION 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = run(replaced(base, c.from, c.to));
    EXPECT_NE(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }

  // An elastic section of no modulus has no bending stiffness: refused on
  // reading whatever axial curves its piles take (generated, or the user's,
  // which need no EA), naming the section and the item.
  std::string user_axial = replaced(base, "1 3 0 0 0 0 0 0", "1 3 0 0 0 1 0 0");
  user_axial = replaced(user_axial, "2 2 1 0 0 0 0 0 1 1", "2 2 1 0 1 0 0 0 1 1");
  user_axial = replaced(user_axial, "TORSION CURVE PILE GROUPS\n1\n1\n",
                        "TORSION CURVE PILE GROUPS\n1\n1\nUSER AXIAL CURVES\n1\n1 3\n-1.0E5 -1.0\n0 0\n1.0E5 1.0\n");
  const char* e0 = "CROSS SECTIONS: CROSS SECTION 1: YOUNG'S MODULUS = 0 (LB/IN2) IS NOT ABOVE 0: AN ELASTIC SECTION "
                   "BENDS WITH E TIMES ITS MOMENT OF INERTIA";
  const std::string section = "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0";
  const struct {
    const char* what;
    const std::string& input;
    std::string to;
    const char* message;
  } moduli[] = {
      {"no modulus, user axial curve", user_axial,
       "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 0.0 0.0 75.4 0 9.0E6 0.0 0", e0},
      {"no modulus, generated axial curve", base,
       "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 0.0 0.0 75.4 0 9.0E6 0.0 0", e0},
      {"tapered, no modulus at the bottom", user_axial,
       section.substr(0, section.size() - 1) + "1\n24.0 23.0 0 0 0 0 0 0\n" +
           "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 0.0 0.0 75.4 9.0E6 0.0",
       "CROSS SECTIONS: CROSS SECTION 1: BOTTOM YOUNG'S MODULUS = 0 (LB/IN2) IS NOT ABOVE 0"},
      // An area of 0: the generated axial curve shortens the pile by EA; on
      // user axial curves the generated torque curve still bears the driven
      // tip on it in the clay. Both name the section's value, not the soil's.
      {"no area, user axial curve", user_axial,
       "11.2E6 0.0 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0",
       "PILE PROPERTY 1, SECTION 1 (CROSS SECTION 1): AREA AT ITS BOTTOM, THE PILE'S TIP, IS NOT POSITIVE (GENERATED "
       "TORQUE-ROTATION CURVE 1): A DRIVEN PILE'S TIP BEARS ON IT"},
      {"no area, generated axial curve", base,
       "11.2E6 0.0 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0",
       "AXIAL RIGIDITY EA OF SECTION 1 IS NOT POSITIVE"},
  };
  for (const auto& c : moduli) {
    SCOPED_TRACE(c.what);
    // The user-curve input runs as it stands.
    if (&c.input == &user_axial) {
      test::RunDir d(user_axial);
      d.write_names();
      EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
      EXPECT_EQ(test::RunDir::read("run.run").find("ERROR IN INPUT DATA FILE"), std::string::npos);
    }
    const std::string out = run(replaced(c.input, section, c.to));
    EXPECT_NE(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }

  // Two pile groups in the same place: a warning naming both, and the run goes on.
  const std::string pile = "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n";
  const std::string twin = replaced(base, "PILE GROUPS\n1\n" + pile, "PILE GROUPS\n2\n" + pile + pile);
  ASSERT_NE(twin, base);
  test::RunDir d(twin);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const std::string warning = "** WARNING **  PILE GROUPS    1 AND    2 HAVE THE SAME HEAD AND AXIS";
  for (const char* f : {"run.run", "run.ech"}) EXPECT_NE(test::RunDir::read(f).find(warning), std::string::npos) << f;
  EXPECT_NE(test::RunDir::read("run.run").find("ANALYSIS COMPLETED"), std::string::npos);
}

// With option 9 on, the capacity switch makes the section yield at Mn / EI:
// a capacity of 0 along the section is no yield curvature, refused at its
// item; with the capacity given, or option 9 off (the switch then does
// nothing), the file reads. In space both axes bend.
TEST(Refusals, MomentCapacityOfZeroWithTheSwitchOn) {
  const std::string base = replaced(documented_example(), "1 5 1.0 0 0.0 0.0 0 0 0 0 0", "1 5 1.0 0 0.0 0.0 0 1 0 0 0");
  const std::string mphi = replaced(base, "1 3 0 0 0 0 0 0 0 0", "1 3 0 0 0 0 0 0 1 0");
  const std::string section = "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0";
  auto with = [&](const std::string& input, const char* mz, const char* my, const char* taper = "0") {
    return replaced(input, section,
                    std::string("11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 ") + mz + " 0.0 29.0E6 0.0 75.4 1 " + my +
                        " 0.0 " + taper);
  };
  const std::string bottom = "\n24.0 23.0 0 0 0 0 0 0\n11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 0.0 0.0 29.0E6 0.0 75.4 0.0 0.0";
  const char* tail = " WITH THE SPECIFIED-MOMENT-CAPACITY SWITCH 1 (ITEM 12) AND OPTION 9 ON: THE SECTION WOULD YIELD AT A "
                     "CURVATURE OF 0; GIVE ITS CAPACITY, OR THE SWITCH 0 (ELASTIC)";
  const struct {
    const char* what;
    std::string input;
    std::string message;  // "" when the file reads
  } cases[] = {
      {"no capacity about z", with(mphi, "0.0", "9.0E6"),
       std::string("CROSS SECTIONS: CROSS SECTION 1 PROPERTIES, ITEM 7: MOMENT CAPACITY Z = 0 (LB-IN)") + tail},
      {"no capacity about y", with(mphi, "9.0E6", "0.0"),
       std::string("CROSS SECTIONS: CROSS SECTION 1 PROPERTIES, ITEM 13: MOMENT CAPACITY Y = 0 (LB-IN)") + tail},
      {"tapered, none at either end", with(mphi, "0.0", "9.0E6", ("1" + bottom + " 9.0E6 0.0").c_str()),
       std::string("CROSS SECTION 1 PROPERTIES, ITEM 7: MOMENT CAPACITY Z = 0 (LB-IN) AT THE TOP AND THE BOTTOM") + tail},
      {"capacities given", with(mphi, "9.0E6", "9.0E6"), ""},
      {"tapered to none at the tip", with(mphi, "9.0E6", "9.0E6", ("1" + bottom + " 0.0 0.0").c_str()), ""},
      {"option 9 off", with(base, "0.0", "0.0"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = run(c.input);
    if (c.message.empty()) {
      EXPECT_EQ(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
    } else {
      EXPECT_NE(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
  }
}

// Slips that run but move results are named on the runtime and echo files:
// a ground line above the first layer's top by more than one increment
// (the p-y depths then count from it), a shear modulus above half the
// Young's modulus (a Poisson's ratio below 0), and a moment of inertia of 0
// (taken as a solid circle's). Within one increment, with G at E / 2.6
// (steel), or the pipe's own I, nothing is said.
TEST(Refusals, SlipsThatMoveResultsAreWarned) {
  const std::string base = replaced(documented_example(), "1 5 1.0 0 0.0 0.0 0 0 0 0 0", "1 5 1.0 0 0.0 0.0 0 1 0 0 0");
  const std::string head = "0.0 0.0 0.0 0.0 90.0 0.0 0.0";
  const std::string layer = "1 1\n0.0 60.0";
  const std::string ground =
      "** WARNING **  PILE GROUPS: PILE GROUP 1: ITS GROUND LINE, HEAD X 0 PLUS OFFSET 0 (FT), IS 35 (FT) ABOVE THE TOP "
      "OF LAYER 1 AT 35, MORE THAN ONE INCREMENT OF ITS PILE (0.8 FT): THE P-Y CURVES MEASURE DEPTH FROM THE GROUND LINE; "
      "AN OFFSET OF 35 (FT) PUTS IT AT THE LAYER TOP";
  const std::string shear = "** WARNING **  CROSS SECTIONS: CROSS SECTION 1 'PIPE': SHEAR MODULUS = 1.12E+07 (LB/IN2) IS "
                            "ABOVE HALF ITS YOUNG'S MODULUS, 29000 (LB/IN2): A POISSON'S RATIO BELOW 0";
  const std::string inertia = "** WARNING **  CROSS SECTIONS: CROSS SECTION 1 'PIPE': MOMENT OF INERTIA Z = 0 (IN4) "
                              "IS BELOW 1E-10: TAKEN AS A SOLID CIRCLE'S OF ITS DIAMETER 24 (IN), 0.0491 D4 = 16290.2 "
                              "(IN4); GIVE THE SECTION'S OWN";
  const std::string section = "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6";
  const std::string mudline = replaced(base, layer, "1 1\n35.0 95.0");
  const struct {
    const char* what;
    std::string input;
    std::string warning;  // "" when neither is written
  } cases[] = {
      {"layers from the mudline 35 ft down", mudline, ground},
      {"the offset to the mudline", replaced(mudline, head, "0.0 0.0 0.0 0.0 90.0 0.0 35.0"), ""},
      {"layers within one increment (0.8 ft)", replaced(base, layer, "1 1\n0.75 60.0"), ""},
      {"E of steel in ksi", replaced(base, section, "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29000.0"), shear},
      // A moment of inertia of 0 bends the 24-in pipe as a solid bar of
      // 0.0491 x 24^4 = 16,290.2 in4 (its own is 2,550): named with the value taken.
      {"pipe typed with no moment of inertia", replaced(base, section, "11.2E6 36.9 0.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6"),
       inertia},
      {"steel", base, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::RunDir d(c.input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    for (const char* f : {"run.run", "run.ech"}) {
      const std::string out = test::RunDir::read(f);
      EXPECT_EQ(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
      if (c.warning.empty()) {
        EXPECT_EQ(out.find("ITS GROUND LINE"), std::string::npos) << f;
        EXPECT_EQ(out.find("ABOVE HALF ITS YOUNG'S MODULUS"), std::string::npos) << f;
        EXPECT_EQ(out.find("TAKEN AS A SOLID CIRCLE"), std::string::npos) << f;
      } else {
        EXPECT_NE(out.find(c.warning), std::string::npos) << f << "\n" << out;
      }
    }
  }
}

// Layers meet where one's top is the bottom of the one above. A top within
// round-off of that bottom (a billionth of the depths: 15 ft converted by
// hand to 4.571999999 m against 4.572) is on it, and the run reads the
// layers as one boundary; a real mismatch, however small, is refused with
// both depths as typed, so that they never print equal.
TEST(Refusals, LayerBoundariesWithinRoundOffMeet) {
  const std::string base = replaced(documented_example(), "1 5 1.0 0 0.0 0.0 0 0 0 0 0", "1 5 1.0 0 0.0 0.0 0 1 0 0 0");
  const std::string one = "1\n1 1\n0.0 60.0\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n";
  auto two = [](const char* bottom, const char* top) {
    return std::string("2\n1 1\n0.0 ") + bottom + "\n2 9\n110 600 0 0 0 0.01 0 0 0\n110 700 0 0 0 0.01 0 0 0\n1 1\n" +
           top + " 60.0\n2 9\n110 700 0 0 0 0.01 0 0 0\n110 900 0 0 0 0.01 0 0 0\n";
  };
  const struct {
    const char* what;
    std::string layers;
    const char* message;  // "" when the layers meet
  } cases[] = {
      {"top 1E-10 below the bottom above", two("6", "6.0000000001"), ""},
      {"top 1E-10 above the bottom above", two("6", "5.9999999999"), ""},
      {"15 ft in metres by hand", two("4.572", "4.571999999"), ""},
      {"a gap of a ten-millionth", two("6", "6.0000006"),
       "SOIL LAYERS: LAYER 2: TOP 6.0000006 IS BELOW THE BOTTOM 6 OF LAYER 1: A GAP BETWEEN THE LAYERS"},
      {"an overlap of a ten-millionth", two("4.572", "4.5719995"),
       "SOIL LAYERS: LAYER 2: TOP 4.5719995 IS ABOVE THE BOTTOM 4.572 OF LAYER 1: THE LAYERS OVERLAP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = run(replaced(base, one, c.layers));
    if (*c.message == '\0') {
      EXPECT_EQ(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
      EXPECT_NE(out.find("ANALYSIS COMPLETED"), std::string::npos) << out;
    } else {
      EXPECT_NE(out.find("ERROR IN INPUT DATA FILE"), std::string::npos) << out;
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
  }
}

}  // namespace
}  // namespace torva
