// Mistakes an engineer makes in a bundled example, run as a user runs it
// (the runner, in its own process): each ends with the input error or the
// pile-below-the-profile error naming the record, the item and the value,
// exit 5, and no results.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_path.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bundled example `name` copied into a folder of its own, its input
// edited, run by the runner; removed with the object.
class EditedExample {
 public:
  explicit EditedExample(const std::string& name) : name_(name), dir_(torva::test::temp_path(name)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& f : fs::directory_iterator(fs::path(TORVA_SOURCE_DIR) / "examples" / name))
      fs::copy(f.path(), dir_ / f.path().filename());
    input_ = read(dir_ / (name + ".inp"));
  }
  ~EditedExample() { fs::remove_all(dir_); }
  EditedExample(const EditedExample&) = delete;
  EditedExample& operator=(const EditedExample&) = delete;

  // Replaces the first occurrence of from (which must be there).
  bool edit(const std::string& from, const std::string& to) {
    const size_t k = input_.find(from);
    if (k == std::string::npos) return false;
    input_.replace(k, from.size(), to);
    return true;
  }
  // Runs the runner on the edited input; its exit status.
  int run() {
    std::ofstream(dir_ / (name_ + ".inp")) << input_;
    const std::string cmd = std::string(TORVA_APP_PATH) + " --quiet " + dir_.string() + " >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  std::string file(const std::string& ext) const { return read(dir_ / (name_ + ext)); }

 private:
  std::string name_;
  fs::path dir_;
  std::string input_;
};

// The options record of examples/group2d with the cap taking no part, and
// with the cap embedded (passive resistance, option 3 = 1).
const std::pair<const char*, const char*> kEmbed2d = {"\n1 2 0 0 0 0 0 1 ", "\n1 2 1 0 0 0 0 1 "};

// One line of a bundled example changed; the message after "ERROR IN INPUT
// DATA FILE" names the section, the record's item and the value.
TEST(RefusedInputs, EachNamesRecordItemAndValue) {
  struct Case {
    const char* what;
    const char* example;
    const char* from;
    const char* to;
    const char* message;
    const char* from2 = nullptr;  // a second edit, where one line cannot make the case
    const char* to2 = nullptr;
  };
  const Case cases[] = {
      {"row of -3 piles", "group2d", "2 3 1 0 0 0 1\n", "2 -3 1 0 0 0 1\n",
       "PILE GROUPS: PILE GROUP 1: NUMBER OF PILES IN THE ROW = -3 IS BELOW 1"},
      {"row of no piles", "group2d", "2 3 1 0 0 0 1\n", "2 0 1 0 0 0 1\n",
       "PILE GROUPS: PILE GROUP 1: NUMBER OF PILES IN THE ROW = 0 IS BELOW 1"},
      // The example's cap takes no part: these make it an embedded one.
      {"embedded cap of negative thickness", "group2d", "10.0 6.0 3.0 8.0 0.0 0", "10.0 6.0 -4.0 8.0 0.0 0",
       "PILE CAP: CAPTK = -4 (FT): THE THICKNESS OF A CAP THAT TAKES PART MUST BE ABOVE 0", kEmbed2d.first,
       kEmbed2d.second},
      {"embedded cap of negative length", "group2d", "10.0 6.0 3.0 8.0 0.0 0", "-10.0 6.0 3.0 8.0 0.0 0",
       "PILE CAP: CAPLEN = -10 (FT) IS NEGATIVE", kEmbed2d.first, kEmbed2d.second},
      {"horizontal row in the plane", "group2d", "0.0 2.5 10.0 0.0", "0.0 2.5 90.0 0.0",
       "PILE GROUPS: PILE GROUP 2: SLOPE ANGLE = 90 (DEG) INCLINES THE PILE 90 DEGREES FROM THE VERTICAL, BEYOND THE 60"},
      {"soil layer of no thickness", "group2d", "0.0 60.0\n", "60.0 60.0\n",
       "SOIL LAYERS: LAYER 1: TOP AND BOTTOM AT 60 (FT): A LAYER NEEDS A THICKNESS"},
      {"negative plate modulus", "capplate", "0.0 0.0 4 4 3.0E6 0.2", "0.0 0.0 4 4 -3.0E6 0.2",
       "PILE CAP: PLATE RECORD: CPFEM = -3E+06 (LB/IN2) IS NOT ABOVE 0"},
      {"plate mesh offset far out", "capplate", "0.0 0.0 4 4 3.0E6 0.2", "1E30 0.0 4 4 3.0E6 0.2",
       "PILE CAP: PLATE RECORD: CPFOF1 = 1E+30 (FT) PUTS THE PLATE MESH BEYOND 1E+06 IN FROM THE ORIGIN"},
      {"plate of a billion feet", "capplate", "12.0 12.0 4.0 0.0 0.0 1", "1.0E9 12.0 4.0 0.0 0.0 1",
       "PILE CAP: CAPLEN = 1E+09 (FT) PUTS THE PLATE MESH BEYOND 1E+06 IN FROM THE ORIGIN"},
      {"plate of a millionth of a foot", "capplate", "12.0 12.0 4.0 0.0 0.0 1", "1.0E-6 12.0 4.0 0.0 0.0 1",
       "PILE CAP: CAPLEN = 1E-06 (FT) WITH NXCAP = 4 SPACES THE PLATE NODES 1.5E-06 IN APART"},
      {"a billion cap iterations on the plate", "capplate", "0 0 0 1 0 100 100", "0 0 0 1 0 1000000000 100",
       "LOAD CASES: LOAD CASE 1: ILCPAR ITEM 6, MAXIMUM CAP ITERATIONS = 1000000000 IS BEYOND 999999999"},
      {"estimation by degree of freedom on the plate", "capflex", "DEAD PLUS LIVE LOAD\n1 0 0",
       "DEAD PLUS LIVE LOAD\n1 1 0",
       "LOAD CASE 1: THE ESTIMATION BY DEGREE OF FREEDOM (OPTION 1) IS NOT AVAILABLE WITH THE PLATE "
       "MODEL OF THE PILE CAP (KCAPFE = 1)"},
      {"estimation by degree of freedom on the plate model only", "capplate", "DEAD PLUS LIVE LOAD\n1 0 0",
       "DEAD PLUS LIVE LOAD\n1 10 0",
       "LOAD CASE 1: THE ESTIMATION BY DEGREE OF FREEDOM (OPTION 10) IS NOT AVAILABLE WITH THE PLATE "
       "MODEL OF THE PILE CAP (KCAPFE = 2)"},
      {"undefined cap lateral model", "capplate", "1 2 10 500.0 20000.0 0.5", "-1 2 10 500.0 20000.0 0.5",
       "PILE CAP: KCPLAT = -1 IS NEITHER 0"},
      {"undefined cap lateral model 1000", "capplate", "1 2 10 500.0 20000.0 0.5", "1000 2 10 500.0 20000.0 0.5",
       "PILE CAP: KCPLAT = 1000 IS NEITHER 0"},
      {"horizontal pile", "group3d", "0.0 3.0 3.0 0.0 80.0 45.0 0.0", "0.0 3.0 3.0 0.0 0.0 45.0 0.0",
       "PILE GROUPS: PILE GROUP 4: BETA = 0 (DEG) INCLINES THE PILE 90 DEGREES FROM THE VERTICAL"},
      {"near-horizontal pile", "group3d", "0.0 3.0 3.0 0.0 80.0 45.0 0.0", "0.0 3.0 3.0 0.0 0.001 45.0 0.0",
       "PILE GROUP 4: BETA = 0.001 (DEG) INCLINES THE PILE 89.999 DEGREES FROM THE VERTICAL"},
      {"diameter of 1E308 in", "group3d", "24.0 23.0 0.0", "1E308 23.0 0.0",
       "CROSS SECTIONS: CROSS SECTION 1: DIAMETER = 1E+308 (IN) IS BEYOND 1200"},
      {"diameter of 1E12 in", "group3d", "24.0 23.0 0.0", "1E12 23.0 0.0",
       "CROSS SECTIONS: CROSS SECTION 1: DIAMETER = 1E+12 (IN) IS BEYOND 1200"},
      {"negative Young's modulus", "group3d", "9.0E6 0.0 29.0E6", "9.0E6 0.0 -29.0E6",
       "CROSS SECTIONS: CROSS SECTION 1: YOUNG'S MODULUS = -2.9E+07 (LB/IN2) IS NEGATIVE"},
      {"switch of 2", "group3d", "1 3 3 0 0 0 0 3 0 0 0 1 0 0 1 1", "1 3 3 0 0 0 0 3 0 0 0 1 0 0 2 1",
       "OPTIONS: ITEM 15 KBATTR = 2 IS NEITHER 0 (OFF) NOR 1 (ON)"},
      {"friction angle of 340 degrees", "group3d", "60.0 0.0 34.0 90.0", "60.0 0.0 340.0 90.0",
       "SOIL LAYERS: LAYER 2: TOP RECORD, VALUE 3, FRICTION ANGLE = 340 (DEG) IS BEYOND 60"},
      {"sand without a friction angle", "group3d", "60.0 0.0 36.0 90.0", "60.0 0.0 0.0 90.0",
       "SOIL LAYERS: LAYER 2: BOTTOM RECORD, VALUE 3, FRICTION ANGLE = 0 (DEG) IS BELOW 1: A SAND CRITERION NEEDS ONE "
       "OF AT LEAST 1 (DEG)"},
      // Practically no friction: the criteria's resistance falls with the
      // angle, and the piles found no support; below the floor, 1E-9 stopped
      // the API sand's analysis with status 30.
      {"sand of a thousandth of a degree", "group3d", "60.0 0.0 34.0 90.0", "60.0 0.0 0.001 90.0",
       "SOIL LAYERS: LAYER 2: TOP RECORD, VALUE 3, FRICTION ANGLE = 0.001 (DEG) IS BELOW 1: A SAND CRITERION NEEDS ONE "
       "OF AT LEAST 1 (DEG)"},
      {"sand angle typed in radians", "group3d", "60.0 0.0 34.0 90.0", "60.0 0.0 0.59 90.0",
       "SOIL LAYERS: LAYER 2: TOP RECORD, VALUE 3, FRICTION ANGLE = 0.59 (DEG) IS BELOW 1"},
      {"API sand of 1E-9 degrees", "group3d", "60.0 0.0 34.0 90.0", "60.0 0.0 1E-9 90.0",
       "SOIL LAYERS: LAYER 2: TOP RECORD, VALUE 3, FRICTION ANGLE = 1E-09 (DEG) IS BELOW 1", "2 4\n20.0 80.0",
       "2 8\n20.0 80.0"},
      // A silt's ultimate resistance is its frictional one: at 0 degrees
      // its criterion stopped the analysis naming a slope no input gives.
      {"silt without a friction angle", "pycurves", "115 500 30 100 0 0.01 0 0.0 0.0\n115 500 30",
       "115 500 0 100 0 0.01 0 0.0 0.0\n115 500 30",
       "SOIL LAYERS: LAYER 6: TOP RECORD, VALUE 3, FRICTION ANGLE = 0 (DEG) IS BELOW 1: A SILT CRITERION NEEDS ONE "
       "OF AT LEAST 1 (DEG)"},
      {"silt of half a degree at its bottom", "pycurves", "115 500 30 100 0 0.01 0 0.0 0.0\n115 500 30",
       "115 500 30 100 0 0.01 0 0.0 0.0\n115 500 0.5",
       "SOIL LAYERS: LAYER 6: BOTTOM RECORD, VALUE 3, FRICTION ANGLE = 0.5 (DEG) IS BELOW 1: A SILT CRITERION"},
      {"negative unit weight", "group3d", "110.0 900.0 0.0", "-110.0 900.0 0.0",
       "SOIL LAYERS: LAYER 1: BOTTOM RECORD, VALUE 1, UNIT WEIGHT = -110 (LB/FT3) IS NOT ABOVE 0"},
      {"negative cohesion", "group3d", "110.0 600.0 0.0", "110.0 -600.0 0.0",
       "SOIL LAYERS: LAYER 1: TOP RECORD, VALUE 2, COHESION OR STRENGTH = -600 (LB/FT2 OR LB/IN2) IS NEGATIVE"},
      {"first load step of 1E-300", "group3d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E-5 1.0E-5 1.0E-300 0.01",
       "LOAD CASES: LOAD CASE 1: LOAD INCREMENT FACTOR = 1E-300 (FRACTION OF THE LOAD) IS BELOW 0.0001"},
      {"first load step above the load", "group3d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E-5 1.0E-5 1.5 0.01",
       "LOAD CASES: LOAD CASE 1: LOAD INCREMENT FACTOR = 1.5 (FRACTION OF THE LOAD) IS BEYOND 1"},
      {"first load step just above the load", "group3d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E-5 1.0E-5 1.000000001 0.01",
       "LOAD INCREMENT FACTOR = 1.000000001 (FRACTION OF THE LOAD) IS BEYOND 1"},
      {"smallest load step of 1E-300", "group3d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E-5 1.0E-5 1.0 1E-300",
       "LOAD CASES: LOAD CASE 1: MINIMUM LOAD INCREMENT FACTOR = 1E-300 (FRACTION OF THE LOAD) IS BELOW 0.0001"},
      {"pile iterations at the integer limit", "group3d", "0 0 0 1 0 100 100", "0 0 0 1 0 100 2147483647",
       "LOAD CASES: LOAD CASE 1: MAXIMUM PILE ITERATIONS = 2147483647 IS NOT 1 TO 1000000"},
      {"generated curve selector at the integer limit", "group3d", "2 2 1 0 0 0 0 0 1 1", "2 2 1 0 -2147483648 0 0 0 1 1",
       "PILE GROUPS: PILE GROUP 1: LOAD-SETTLEMENT CURVE = -2147483648 IS OUTSIDE -1 TO -1, THE GENERATED CURVES"},
      {"generated curve selector beyond the list", "group3d", "2 2 1 0 0 0 0 0 1 1", "2 2 1 0 -2 0 0 0 1 1",
       "PILE GROUPS: PILE GROUP 1: LOAD-SETTLEMENT CURVE = -2 IS OUTSIDE -1 TO -1, THE GENERATED CURVES"},
      {"generated curve selector and no generated curves", "group3d", "AXIAL CURVE PILE GROUPS\n1\n1\n",
       "AXIAL CURVE PILE GROUPS\n0\n",
       "PILE GROUPS: PILE GROUP 1: LOAD-SETTLEMENT CURVE = -1 SELECTS GENERATED CURVE 1, BUT THE PILE-GROUP LIST OF "
       "GENERATED CURVES IS EMPTY",
       "2 2 1 0 0 0 0 0 1 1", "2 2 1 0 -1 0 0 0 1 1"},
      {"user p-y set selector at the integer limit", "group3d", "2 2 1 0 0 0 0 0 1 1", "2 2 1 -2147483648 0 0 0 0 1 1",
       "PILE GROUPS: PILE GROUP 1: USER P-Y SET = -2147483648 REFERS TO NOTHING DEFINED"},
      {"torsion curve section left out", "group3d", "TORSION CURVE PILE GROUPS\n1\n1\n", "",
       "THE TORSION CURVE PILE GROUPS SECTION SEEMS MISSING: LINE 133, WHERE ITS HEADER BELONGS, READS "
       "'MOMENT-CURVATURE SETS', THE HEADER OF USER MOMENT-CURVATURE SETS; "},
      {"pile cap header left out", "group3d",
       "PILE CAP: LENGTH WIDTH THICKNESS (FT) EQ.DIAMETER - EXTRA-BLOCK / LATERAL PASSIVE INCREMENTS K50 FULT YMAX\n", "",
       "THE HEADER OF PILE CAP SEEMS MISSING: LINE 6, WHERE IT BELONGS, READS '12.0 12.0 4.0 0.0 0.0 1', A DATA RECORD "
       "(EVERY SECTION BEGINS WITH ONE LINE OF TEXT); PILE CAP: "},
      {"soil layers header left out", "group3d",
       "SOIL LAYERS: - CODE / TOP BOTTOM (FT) / RECORDS VALUES / GAMMA C PHI K EROCK E50 RQD FS QT\n", "",
       "THE HEADER OF SOIL LAYERS SEEMS MISSING: LINE 113, WHERE IT BELONGS, READS '2', A DATA RECORD"},
      {"gap between soil layers", "group3d", "20.0 80.0\n", "25.0 80.0\n",
       "SOIL LAYERS: LAYER 2: TOP 25 IS BELOW THE BOTTOM 20 OF LAYER 1: A GAP BETWEEN THE LAYERS"},
      {"clay without cohesion", "group3d", "600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n110.0 900.0",
       "0.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n110.0 0.0",
       "SOIL LAYERS: LAYER 1: VALUE 2, COHESION = 0 (LB/FT2) AT THE TOP AND 0 AT THE BOTTOM: A CLAY CRITERION NEEDS "
       "ONE OF AT LEAST 1 (LB/FT2) IN THE LAYER"},
      {"weak rock of no strength", "group3d", "1 1\n0.0 20.0\n2 9\n110.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n110.0 900.0",
       "1 9\n0.0 20.0\n2 9\n110.0 0.5 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n110.0 0.5",
       "SOIL LAYERS: LAYER 1: VALUE 2, UNIAXIAL COMPRESSIVE STRENGTH = 0.5 (LB/IN2) AT THE TOP AND 0.5 AT THE BOTTOM: "
       "A ROCK CRITERION NEEDS ONE OF AT LEAST 1 (LB/IN2) IN THE LAYER"},
      {"SI clay of practically no cohesion", "group3d_si", "19.0 75.0 0.0 0.0 0.0 0.007 0.0 0.0 0.0\n19.0 100.0",
       "19.0 0.01 0.0 0.0 0.0 0.007 0.0 0.0 0.0\n19.0 0.02",
       "SOIL LAYERS: LAYER 1: VALUE 2, COHESION = 0.01 (KN/M2) AT THE TOP AND 0.02 AT THE BOTTOM: A CLAY CRITERION "
       "NEEDS ONE OF AT LEAST 0.05 (KN/M2) IN THE LAYER"},
      {"SI weak rock of practically no strength", "group3d_si", "22.0 5000.0 0.0 0.0 1.0E6 0.0005 50.0 0.0 0.0\n22.0 5000.0",
       "22.0 5.0 0.0 0.0 1.0E6 0.0005 50.0 0.0 0.0\n22.0 5.0",
       "SOIL LAYERS: LAYER 2: VALUE 2, UNIAXIAL COMPRESSIVE STRENGTH = 5 (KN/M2) AT THE TOP AND 5 AT THE BOTTOM: A ROCK "
       "CRITERION NEEDS ONE OF AT LEAST 7 (KN/M2) IN THE LAYER"},
      {"elastic subgrade of practically no strength", "capplate", "1 1\n0.0 20.0\n2 9\n110.0 600.0",
       "1 12\n0.0 20.0\n2 9\n110.0 1E-300",
       "SOIL LAYERS: LAYER 1: TOP RECORD, VALUE 2, MAXIMUM STRESS TRANSFER = 1E-300 (LB/FT2) IS ABOVE 0 BUT BELOW 1: "
       "0 FOR NO LIMIT"},
      {"tolerance typed without its sign", "group3d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E6 1.0E-5 1.0 0.01",
       "LOAD CASES: LOAD CASE 1: TOLCLC, TOLERANCE ON THE CAP MOVEMENT = 1E+06 (IN) IS BEYOND 1"},
      {"pile tolerance above 1", "group3d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E-5 1.5 1.0 0.01",
       "LOAD CASES: LOAD CASE 1: TOLPLC, TOLERANCE ON THE PILE DEFLECTIONS = 1.5 (IN) IS BEYOND 1"},
      {"rotation tolerance above 1", "group3d", "0 1 1.0 1 0.000001 0.00000001 1 0 0 1 3",
       "0 1 1.0 1 0.000001 10.0 1 0 0 1 3",
       "LOAD CASES: LOAD CASE 2: TOLRLC, TOLERANCE ON THE CAP ROTATION = 10 (RAD) IS BEYOND 1"},
      {"combination tolerance above 1", "group3d", "1.0E-5 1.0E-5 1.0 0.01\nFACTORED", "1.0E-5 1.0E3 1.0 0.01\nFACTORED",
       "LOAD COMBINATIONS: LOAD COMBINATION 1: TOLPCB, TOLERANCE ON THE PILE DEFLECTIONS = 1000 (IN) IS BEYOND 1"},
      {"pile of 1,200 lb/in2", "group3d", "9.0E6 0.0 29.0E6", "9.0E6 0.0 1200.0",
       "CROSS SECTIONS: CROSS SECTION 1: YOUNG'S MODULUS = 1200 (LB/IN2) IS BELOW 10000, SOFTER THAN ANY PILE MATERIAL"},
      {"pile of no modulus", "group3d", "9.0E6 0.0 29.0E6", "9.0E6 0.0 0.0",
       "CROSS SECTIONS: CROSS SECTION 1: YOUNG'S MODULUS = 0 (LB/IN2) IS NOT ABOVE 0: AN ELASTIC SECTION BENDS WITH E "
       "TIMES ITS MOMENT OF INERTIA"},
      {"inner diameter of the outer", "group3d", "24.0 23.0 0.0", "24.0 24.0 0.0",
       "CROSS SECTIONS: CROSS SECTION 1: INNER DIAMETER = 24 (IN) IS NOT BELOW THE DIAMETER 24"},
      {"area of 4.9E-324 in2", "group3d", "11.2E6 36.9 2550.0", "11.2E6 4.9E-324 2550.0",
       "CROSS SECTIONS: CROSS SECTION 1: AREA = 4.94066E-324 (IN2) IS ABOVE 0 BUT BELOW 1E-30"},
      {"sections short of the pile", "group3d", "100 60.0 1", "100 61.0 1",
       "PILE PROPERTIES: PROPERTY 1: SECTION 2 ENDS AT 60 (FT), ABOVE THE PILE LENGTH 61: THE SECTIONS MUST REACH THE TIP"},
      {"negative moment-capacity switch", "group3d", "29.0E6 0.0 75.4 0 9.0E6", "29.0E6 0.0 75.4 -1 9.0E6",
       "CROSS SECTIONS: CROSS SECTION 1 PROPERTIES, ITEM 12: SPECIFIED-MOMENT-CAPACITY SWITCH = -1 IS NEGATIVE"},
      // A count that does not match the records written: the failure as
      // read, then the count named on the next line.
      {"one load case more than written", "group3d", "LOAD CASES\n2 1 1 5 0", "LOAD CASES\n3 1 1 5 0",
       "LOAD CASES: ILCPAR(3,1..7): LINE 51, ITEM 1: 'LOAD' IS NOT AN INTEGER\n     THE LOAD CASES WRITTEN MAY NOT "
       "MATCH NLCASE = 3: LINE 51, WHERE LOAD CASE 3 GOES ON, READS AS THE HEADER OF LOAD COMBINATIONS"},
      {"a plane group read in space", "group2d", "\n1 2 0 0 0 0 0 1 ", "\n1 3 0 0 0 0 0 1 ",
       "PILE GROUPS: PILE GROUP 1 INTEGERS: LINE 31, ITEM 8: '0.0' IS NOT AN INTEGER\n     IS NDIMEN = 3 (OPTIONS, "
       "ITEM 2) RIGHT?"},
      {"soil code 15", "group3d", "1 1\n0.0 20.0", "1 15\n0.0 20.0", "SOIL LAYERS: LAYER 1: SOIL CODE = 15 IS OUTSIDE 1 TO 14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditedExample ex(c.example);
    ASSERT_TRUE(ex.edit(c.from, c.to)) << c.from;
    if (c.from2 != nullptr) {
      ASSERT_TRUE(ex.edit(c.from2, c.to2)) << c.from2;
    }
    EXPECT_EQ(ex.run(), 5);
    const std::string runtime = ex.file(".run");
    EXPECT_NE(runtime.find("ERROR IN INPUT DATA FILE"), std::string::npos) << runtime;
    EXPECT_NE(runtime.find(c.message), std::string::npos) << runtime;
    // Refused on reading: the results file holds its banner and nothing computed.
    EXPECT_EQ(ex.file(".out").find("COMPUTATION RESULTS"), std::string::npos);
  }
}

// Inputs that run, with a warning naming what the engineer should look at.
TEST(RefusedInputs, SuspiciousInputsRunWithAWarning) {
  {
    EditedExample ex("group2d");
    ASSERT_TRUE(ex.edit("0.0 3.0 1.0 1.0 1.0\n", "0.0 0.0 1.0 1.0 1.0\n"));
    EXPECT_EQ(ex.run(), 0);
    const std::string w = "** WARNING **  PILE GROUP    1: THE     3 PILES OF THE ROW ARE AT THE SAME POINT (SPACING 0)";
    EXPECT_NE(ex.file(".run").find(w), std::string::npos);
    EXPECT_NE(ex.file(".ech").find(w), std::string::npos);
  }
  {
    // A row battered 35 degrees in the plane: the warning is written on
    // reading, and the run goes on to a solution.
    EditedExample ex("group2d");
    ASSERT_TRUE(ex.edit("0.0 2.5 10.0 0.0", "0.0 2.5 35.0 0.0"));
    EXPECT_EQ(ex.run(), 0);
    EXPECT_NE(ex.file(".run").find("** WARNING **  PILE GROUP    2: BATTER OF  35.0 DEGREES FROM THE VERTICAL"),
              std::string::npos);
  }
}

// One line of a bundled example changed: the run completes (exit 0) with
// the warning in the runtime and echo files, or, where warning is "",
// without any line holding absent.
struct WarningCase {
  const char* what;
  const char* example;
  const char* from;
  const char* to;
  const char* warning;
  const char* absent;
};

void expect_runs_with_warning(const WarningCase& c) {
  SCOPED_TRACE(c.what);
  EditedExample ex(c.example);
  ASSERT_TRUE(ex.edit(c.from, c.to)) << c.from;
  EXPECT_EQ(ex.run(), 0);
  for (const char* ext : {".run", ".ech"}) {
    const std::string f = ex.file(ext);
    if (*c.warning == '\0')
      EXPECT_EQ(f.find(c.absent), std::string::npos) << ext;
    else
      EXPECT_NE(f.find(c.warning), std::string::npos) << ext << f.substr(0, 4000);
  }
}

// Inputs that do not act as typed: each runs, with a warning naming the
// record, the item and the value, and the rule the analysis follows.
TEST(RefusedInputs, DoubtfulInputsAreNamed) {
  const char* soil = "** WARNING **  SOIL LAYERS";
  const WarningCase cases[] = {
      {"gap between the sections of a pile", "group3d", "30.0 60.0 2\n", "35.0 60.0 2\n",
       "** WARNING **  PILE PROPERTIES: PROPERTY 1: SECTION 1 ENDS AT 30 (FT), SECTION 2 BEGINS AT 35: A GAP OF 5 (FT), "
       "FILLED BY SECTION 2 EXTENDED UPWARD (ITS YOUNG'S MODULUS AND MOMENT-CURVATURE SETS: SECTION 1'S)",
       ""},
      {"overlap of the sections of a pile", "group3d", "0.0 30.0 1\n", "0.0 40.0 1\n",
       "** WARNING **  PILE PROPERTIES: PROPERTY 1: SECTION 1 ENDS AT 40 (FT), SECTION 2 BEGINS AT 30: AN OVERLAP OF 10 "
       "(FT), WHERE SECTION 1 HOLDS (ITS YOUNG'S MODULUS AND MOMENT-CURVATURE SETS: SECTION 2'S)",
       ""},
      {"rotational-spring head of no stiffness", "group3d", "2 2 1 0 0 0 0 0 1 1", "3 2 1 0 0 0 0 0 1 1",
       "** WARNING **  PILE GROUPS: PILE GROUP 1: CONNECTION Z-Z = 3 (ROTATIONAL SPRING) WITH A SPRING OF 0: THE HEAD "
       "HOLDS NO MOMENT IN THIS PLANE, AS A PINNED HEAD (1), BUT STILL TAKES THE PILE'S TORSION, WHICH A PINNED HEAD "
       "DOES NOT",
       ""},
      {"rotational-spring head of no stiffness in the plane", "group2d", "2 3 1 0 0 0 1\n", "3 3 1 0 0 0 1\n",
       "** WARNING **  PILE GROUPS: PILE GROUP 1: HEAD CONNECTION = 3 (ROTATIONAL SPRING) WITH A SPRING OF 0: THE HEAD "
       "HOLDS NO MOMENT, AS A PINNED HEAD (1)",
       ""},
      {"pushover factors with the pushover switch off", "group3d", "0 1 1.0 1 0.000001 0.00000001 1 0 0 1 3",
       "0 1 1.0 1 0.000001 0.00000001 1 0 0 0 3",
       "** WARNING **  LOAD CASES: LOAD CASE 2: 2 PUSHOVER FACTORS (NPUSLC) WITH THE PUSHOVER SWITCH KPUSLC = 0 (OFF): "
       "THE FACTORS ARE NOT USED",
       ""},
      // A value not given is 0: the sand's values fall to 0 at its bottom.
      {"sand given by its top record only", "group3d",
       "2 9\n60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0\n60.0 0.0 36.0 90.0 0.0 0.0 0.0 0.0 0.0\n",
       "1 9\n60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0\n",
       "** WARNING **  SOIL LAYERS: LAYER 2: GIVEN BY ITS TOP RECORD ONLY, ITS BOTTOM VALUES ARE 0: UNIT WEIGHT (VALUE "
       "1), FRICTION ANGLE (VALUE 3) AND K (VALUE 4) FALL LINEARLY TO 0 AT ITS BOTTOM, 80 (FT); FOR A UNIFORM LAYER "
       "GIVE A BOTTOM RECORD OF THE TOP'S VALUES",
       ""},
      // A pipe's polar moment (in4) typed for its GJ: some 1E7 times too
      // soft in torsion. An H-pile's ratio, near 1E-3, is not named.
      {"pipe's polar moment typed for its GJ", "group3d", "2550.0 0.0 5.712E10 9.0E6", "2550.0 0.0 5100.0 9.0E6",
       "** WARNING **  CROSS SECTIONS: CROSS SECTION 1 'PIPE 24 X 0.5': TORSIONAL RIGIDITY GJ = 5100 (LB-IN2) IS "
       "1.8E-07 OF ITS G I, 2.856E+10 (LB-IN2), BELOW THE 1E-05 OF ANY PILE SECTION: GJ IS G TIMES THE TORSION "
       "CONSTANT, NOT A MOMENT OF INERTIA",
       ""},
      // An H-pile's J is some 3E-3 of its I; a pile made rigid in bending
      // (E 1E15) keeps the pipe's own GJ.
      {"GJ of an H-pile's ratio", "group3d", "2550.0 0.0 5.712E10 9.0E6", "2550.0 0.0 8.6E7 9.0E6", "",
       "TORSIONAL RIGIDITY"},
      {"pile rigid in bending", "group3d", "9.0E6 0.0 29.0E6 0.0 75.4", "9.0E6 0.0 1.0E15 0.0 75.4", "",
       "TORSIONAL RIGIDITY"},
      // Concrete's 3.0E6 lb/in2 typed in ksi: a plate a thousand times too
      // limp for its piles (this one still solves; others end short on the
      // solver's words). The concrete plate is not named.
      {"plate modulus typed in ksi", "capflex", "0.0 0.0 4 4 3.0E6 0.2", "0.0 0.0 4 4 3000.0 0.2",
       "** WARNING **  PILE CAP: PLATE RECORD: CPFEM = 3000 (LB/IN2) IS BELOW 100000, SOFTER THAN ANY CAP MATERIAL: "
       "TYPED IN KSI? SO LIMP A PLATE BENDS FAR BETWEEN ITS PILES, AND ITS POINTS MAY END SHORT OF THEIR LOAD",
       ""},
      {"concrete plate", "capflex", "0.0 0.0 4 4 3.0E6 0.2", "0.0 0.0 4 4 3.0E6 0.2", "", "CPFEM"},
      // Given by both records, a layer is named by neither.
      {"layers given by both records", "group3d", "110.0 600.0 0.0", "110.0 600.0 0.0", "", "TOP RECORD ONLY"},
      // A clay whose strength grows from 0 at its top is a normal profile.
      {"clay of no cohesion at its top only", "group3d", "110.0 600.0 0.0", "110.0 0.0 0.0", "", soil},
  };
  for (const WarningCase& c : cases) expect_runs_with_warning(c);
}

// Numbers past a record's last item are skipped, with a warning in the
// runtime and echo files naming the record, its line and what was dropped;
// a comment in words after the items is not warned about.
TEST(RefusedInputs, LeftoverNumbersAreNamed) {
  const char* left = "LEFT OVER";
  const WarningCase cases[] = {
      {"value typed twice", "group3d", "12.0 12.0 4.0 0.0 0.0 1\n", "12.0 12.0 4.0 0.0 0.0 1 1\n",
       "** WARNING **  PILE CAP: CAPLEN, CAPWID, CAPTK, CAPDEQ: LINE     7: '1' LEFT OVER AFTER THE LAST ITEM, NOT READ",
       left},
      {"decimal comma in the last item", "group3d", "10.0 50.0\n", "10.0 50,5\n",
       "** WARNING **  DISTRIBUTED-LOAD SETS: DLSET(1,2,1..2): LINE    68: '5' LEFT OVER AFTER THE LAST ITEM, NOT READ",
       left},
      {"decimal comma in the plane", "group2d", "0.0 3.0 0.8 1.0 1.0\n", "0.0 3.0 0.8 1.0 1,0\n",
       "** WARNING **  PILE GROUPS: PILE GROUP 2 REALS 1-5: LINE    34: '0' LEFT OVER AFTER THE LAST ITEM, NOT READ",
       left},
      {"comment after the items", "group3d", "10.0 50.0\n", "10.0 50.0  lb/in at 10 ft\n", "", left},
  };
  for (const WarningCase& c : cases) expect_runs_with_warning(c);
}

// A cap resistance asked for with no soil beside the cap: Table B says it
// will be considered, so the runtime and echo files say that it has no
// embedded height. The passive force measures the embedment by the piles'
// ground offsets (group3d_si, its cap made to take part with the passive
// force: ground 0.5 m below the heads), the cap member
// by the layers (group3d: cap bottom at the top of the soil, in it; moved
// 2 ft above it, out of it). Embedded caps give no warning.
TEST(RefusedInputs, CapResistanceWithoutEmbeddedHeightIsNamed) {
  struct Case {
    const char* what;
    const char* example;
    std::vector<std::pair<std::string, std::string>> edits;
    const char* warning;  // nullptr: no warning
  };
  const char* passive = "MEAN GROUND OFFSET OF THE PILES,  5.000E-01 ( M), PUTS NO GROUND ABOVE THE";
  // Option 3 = 2 and its record: the passive force (0) over 10 increments.
  const std::pair<std::string, std::string> option_si = {"\n2 3 0 0 1 1 1 4 ", "\n2 3 2 0 1 1 1 4 "};
  const std::pair<std::string, std::string> cap_si = {"4.0 4.0 1.2 0.0 0.0 0\n", "4.0 4.0 1.2 0.0 0.0 0\n0 10\n"};
  const Case cases[] = {
      {"passive force, ground below the heads", "group3d_si", {option_si, cap_si}, passive},
      {"passive force, ground 0.5 m above the heads",
       "group3d_si",
       {option_si, cap_si, {"90.0 0.0 0.5\n", "90.0 0.0 -0.5\n"}, {"90.0 0.0 0.5\n", "90.0 0.0 -0.5\n"}},
       nullptr},
      {"cap member, bottom at the top of the soil", "group3d", {}, nullptr},
      {"cap member, bottom above the top of the soil",
       "group3d",
       {{"1 1\n0.0 20.0\n", "1 1\n2.0 20.0\n"}},
       "THE CAP BOTTOM,  0.000E+00 (FT), LIES ABOVE THE TOP OF THE SOIL,  2.000E+00 (FT):"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditedExample ex(c.example);
    for (const auto& [from, to] : c.edits) ASSERT_TRUE(ex.edit(from, to)) << from;
    ex.run();
    for (const char* suffix : {".run", ".ech"}) {
      const std::string f = ex.file(suffix);
      const bool warned = f.find("THE CAP HAS NO EMBEDDED HEIGHT") != std::string::npos;
      EXPECT_EQ(warned, c.warning != nullptr) << suffix;
      if (c.warning != nullptr) {
        EXPECT_NE(f.find(c.warning), std::string::npos) << suffix << "\n" << f;
      }
    }
  }
}

// A pile longer than the soil profile (90 ft, its sections with it, into a
// profile that ends at 60 or 80 ft) is named before any curve is generated, in two and three
// dimensions, with generated and with user axial curves: the group, its
// length and its tip depth in feet, and the bottom of the deepest layer.
TEST(RefusedInputs, PileLongerThanTheProfile) {
  struct Case {
    const char* what;
    const char* example;
    std::vector<std::pair<std::string, std::string>> edits;
    const char* tip;  // the message's last line, as written
  };
  const std::string user_axial = "USER AXIAL CURVES\n1\n1 2\n0 0\n1000000 1.0\n";
  const Case cases[] = {
      {"3-D, generated axial curves", "group3d", {{"100 60.0 1", "100 90.0 1"}, {"30.0 60.0 2\n", "30.0 90.0 2\n"}},
       "PILE GROUP    1: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.800E+02 (FT) OF LAYER  2, THE DEEPEST"},
      {"3-D, user axial curves",
       "group3d",
       {{"100 60.0 1", "100 90.0 1"}, {"30.0 60.0 2\n", "30.0 90.0 2\n"},
        {"1 3 3 0 0 0 0 3", "1 3 3 0 0 1 0 3"},
        {"2 2 1 0 0 0 0 0 1 1", "2 2 1 0 1 0 0 0 1 1"},
        {"TORSION CURVE PILE GROUPS\n1\n1\n", "TORSION CURVE PILE GROUPS\n1\n1\n" + user_axial}},
       "PILE GROUP    1: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.800E+02 (FT) OF LAYER  2, THE DEEPEST"},
      {"2-D, generated axial curves", "group2d", {{"50 40.0 1\n0.0 40.0 1", "50 90.0 1\n0.0 90.0 1"}},
       "PILE GROUP    1: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.600E+02 (FT) OF LAYER  1, THE DEEPEST"},
      {"2-D, user axial curves",
       "group2d",
       {{"50 40.0 1\n0.0 40.0 1", "50 90.0 1\n0.0 90.0 1"},
        {"1 2 0 0 0 0 0 1", "1 2 0 0 0 1 0 1"},
        {"2 3 1 0 0 0 1\n0.0 3.0 1.0", "2 3 1 0 1 0 1\n0.0 3.0 1.0"},
        {"2 3 1 0 0 0 1\n0.0 3.0 0.8", "2 3 1 0 1 0 1\n0.0 3.0 0.8"},
        {"AXIAL CURVE PILE GROUPS\n1\n1\n", "AXIAL CURVE PILE GROUPS\n1\n1\n" + user_axial}},
       "PILE GROUP    1: TIP DEPTH  0.900E+02 (FT) IS BELOW THE BOTTOM  0.600E+02 (FT) OF LAYER  1, THE DEEPEST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditedExample ex(c.example);
    for (const auto& [from, to] : c.edits) ASSERT_TRUE(ex.edit(from, to)) << from;
    EXPECT_EQ(ex.run(), 5);
    const std::string runtime = ex.file(".run");
    EXPECT_NE(runtime.find("     THE PILE LENGTH,   0.90E+02(FT), EXTENDS BELOW THE\n"
                           "     BOTTOM OF THE DEEPEST LAYER.\n     " +
                           std::string(c.tip)),
              std::string::npos)
        << runtime;
    // The closing lines say it in words and name the member.
    EXPECT_NE(runtime.find("     A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER\n     " + std::string(c.tip)),
              std::string::npos)
        << runtime;
    EXPECT_EQ(runtime.find(", NODE"), std::string::npos);
    EXPECT_EQ(runtime.find("SIDE FRICTION"), std::string::npos);
    // Refused before the curves: no generated curve in the echo.
    EXPECT_EQ(ex.file(".ech").find("GENERATED INTERNALLY"), std::string::npos);
  }
}

}  // namespace
