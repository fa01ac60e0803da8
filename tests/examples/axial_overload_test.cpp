// Four identical vertical shafts on a square under a rigid cap, a vertical
// load of 2.0E7 lb at its centre, four times what the shafts can carry
// (tests/runs/axial_overload). By symmetry each shaft carries a quarter
// of the cap's load at every fraction of it, so the load each is asked for
// at the full load is V/4 = 5.0E6 lb; its axial capacity in compression is
// the largest load of its generated axial curve, 8.7114E+05 lb in Table H
// of the echo. The point gives up partway and each shaft is named with
// those two figures, in pile order, once, on the runtime and results files.
// The same on a user curve that softens past its peak (83,200 lb at 0.5 in,
// 60,000 lb at 2 in) under 1.6E6 lb: the peak is the capacity, and the
// shafts are named though their iterates never reach the curve's end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The lines of text holding `what`.
std::vector<std::string> lines_with(const std::string& name, const std::string& what) {
  std::vector<std::string> out;
  for (const std::string& l : test::RunDir::lines(name))
    if (l.find(what) != std::string::npos) out.push_back(l);
  return out;
}

// The softening user curve (option 6) taken by every shaft, with the
// vertical load V (lb) in place of the run's 2.0E7 lb.
std::vector<std::pair<std::string, std::string>> softening(const char* V) {
  std::vector<std::pair<std::string, std::string>> e = {
      {"1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1", "1 3 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 1"},
      {"20000000.0 0 0", std::string(V) + " 0 0"},
      {"TORSION CURVE PILE GROUPS\n1\n1\n",
       "TORSION CURVE PILE GROUPS\n1\n1\nUSER AXIAL CURVES\n1\n1 4\n-50000.0 -0.5\n0.0 0.0\n83200.0 0.5\n60000.0 2.0\n"}};
  // Each of the four groups in turn: the first still on no user curve.
  for (int g = 0; g < 4; ++g) e.push_back({"2 2 1 0 0 0 0 0 1 1\n", "2 2 1 0 1 0 0 0 1 1\n"});
  return e;
}

// The run's input with EDITS made (each text must be there).
std::string edited(const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string input = slurp(std::string(TORVA_SOURCE_DIR) + "/tests/runs/axial_overload/axial_overload.inp");
  EXPECT_FALSE(input.empty());
  for (const auto& [from, to] : edits) {
    const size_t k = input.find(from);
    EXPECT_NE(k, std::string::npos) << from;
    if (k != std::string::npos) input.replace(k, from.size(), to);
  }
  return input;
}

// The number after `label` in line l.
double after(const std::string& l, const std::string& label) {
  const size_t k = l.find(label);
  return k == std::string::npos ? -1.0 : std::stod(l.substr(k + label.size()));
}

// Under the rigid cap and under the plate model of the cap (4 x 4
// elements of concrete): by symmetry each head of the plate still carries
// a quarter of the load, and the shafts are named as the rigid cap names
// them, before the point's partial-load warning.
TEST(AxialOverload, EachShaftNamedWithItsShareAgainstItsCapacity) {
  struct Road {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    const char* gives_up;  // the warning of the point that gives up
    double V, cap;         // the cap's load and each shaft's capacity (lb)
    const char* echoed;    // the capacity as Table H of the echo prints it, or null
    const char* first;     // the first shaft's line, whole, or null
  };
  const Road roads[] = {
      {"rigid cap", {}, "PILE CAP DISPL DOES NOT CONVERGE", 2.0E7, 8.7114E+05, "8.7114E+05", nullptr},
      {"plate",
       {{"1 3 0 0 0 0 0 0", "1 3 0 1 0 0 0 0"}, {"9.0 9.0 3.0 0.0 0.0 0\n", "9.0 9.0 3.0 0.0 0.0 0\n0.0 0.0 4 4 3.0E6 0.2\n"}},
       "TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD", 2.0E7, 8.7114E+05, "8.7114E+05", nullptr},
      {"rigid cap, past a softening peak", softening("1600000.0"), "PILE CAP DISPL DOES NOT CONVERGE", 1.6E6, 83200.0,
       nullptr,
       "     ** WARNING **  PILE GROUP    1: AXIAL LOAD  0.4000E+06 LBS DEMANDED BEYOND ITS AXIAL CAPACITY OF  "
       "0.8320E+05 LBS IN COMPRESSION"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    test::RunDir d(edited(road.edits));
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);

    const double V = road.V, n = 4.0, cap = road.cap;
    // The capacity as the echo prints it (5 significant digits).
    if (road.echoed != nullptr) {
      const std::vector<std::string> h = lines_with("run.ech", road.echoed);
      ASSERT_EQ(h.size(), 1u);
    }
    for (const char* file : {"run.run", "run.out"}) {
      SCOPED_TRACE(file);
      const std::vector<std::string> w = lines_with(file, "BEYOND ITS AXIAL CAPACITY");
      ASSERT_EQ(w.size(), 4u);
      if (road.first != nullptr) {
        EXPECT_EQ(w[0], road.first);
      }
      for (size_t i = 0; i < w.size(); ++i) {
        const std::string& l = w[i];
        EXPECT_EQ(l.find("** WARNING **  PILE GROUP"), 5u) << l;
        EXPECT_EQ(static_cast<size_t>(after(l, "PILE GROUP")), i + 1) << l;
        // E12.4: four significant digits.
        EXPECT_NEAR(after(l, "AXIAL LOAD"), V / n, 0.5E-4 * V / n) << l;
        EXPECT_NEAR(after(l, "CAPACITY OF"), cap, 0.5E-3 * cap) << l;
        EXPECT_NE(l.find(" LBS IN COMPRESSION"), std::string::npos) << l;
      }
    }
    // Before the warning of the point that gives up; after the pile lines.
    const std::string run = test::RunDir::read("run.run");
    const size_t last = run.rfind("BEYOND ITS AXIAL CAPACITY");
    const size_t gives_up = run.find(road.gives_up);
    ASSERT_NE(gives_up, std::string::npos);
    EXPECT_LT(last, gives_up);
  }
}

// The same shafts under a load within their capacity, on their generated
// curves and below the softening curve's peak (75,000 lb each): not a word
// of it.
TEST(AxialOverload, NoWordWithinCapacity) {
  const std::vector<std::pair<std::string, std::string>> within[] = {
      {{"20000000.0 0 0", "1000000.0 0 0"}},
      softening("300000.0"),
  };
  for (const auto& edits : within) {
    test::RunDir d(edited(edits));
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_NE(test::RunDir::read("run.cst").find("1 ANALYSIS COMPLETED"), std::string::npos);
    EXPECT_TRUE(lines_with("run.run", "BEYOND ITS AXIAL CAPACITY").empty());
  }
}

}  // namespace
}  // namespace torva
