// Four identical vertical shafts on a square under a rigid cap, a vertical
// load of 2.0E7 lb at its centre, four times what the shafts can carry
// (tests/runs/axial_overload). By symmetry each shaft carries a quarter
// of the cap's load at every fraction of it, so the load each is asked for
// at the full load is V/4 = 5.0E6 lb; its axial capacity in compression is
// the largest load of its generated axial curve, 8.7114E+05 lb in Table H
// of the echo. The point gives up partway and each shaft is named with
// those two figures, in pile order, once, on the runtime and results files.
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
  };
  const Road roads[] = {
      {"rigid cap", {}, "PILE CAP DISPL DOES NOT CONVERGE"},
      {"plate",
       {{"1 3 0 0 0 0 0 0", "1 3 0 1 0 0 0 0"}, {"9.0 9.0 3.0 0.0 0.0 0\n", "9.0 9.0 3.0 0.0 0.0 0\n0.0 0.0 4 4 3.0E6 0.2\n"}},
       "TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::string input = slurp(std::string(TORVA_SOURCE_DIR) + "/tests/runs/axial_overload/axial_overload.inp");
    ASSERT_FALSE(input.empty());
    for (const auto& [from, to] : road.edits) {
      const size_t k = input.find(from);
      ASSERT_NE(k, std::string::npos) << from;
      input.replace(k, from.size(), to);
    }
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);

    const double V = 2.0E7, n = 4.0;
    // The capacity as the echo prints it (5 significant digits).
    const std::vector<std::string> h = lines_with("run.ech", "8.7114E+05");
    ASSERT_EQ(h.size(), 1u);
    const double cap = 8.7114E+05;
    for (const char* file : {"run.run", "run.out"}) {
      SCOPED_TRACE(file);
      const std::vector<std::string> w = lines_with(file, "BEYOND ITS AXIAL CAPACITY");
      ASSERT_EQ(w.size(), 4u);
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

// The same shafts under a load within their capacity: not a word of it.
TEST(AxialOverload, NoWordWithinCapacity) {
  std::string input = slurp(std::string(TORVA_SOURCE_DIR) + "/tests/runs/axial_overload/axial_overload.inp");
  const size_t k = input.find("20000000.0 0 0");
  ASSERT_NE(k, std::string::npos);
  input.replace(k, 10, "1000000.0");
  test::RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  EXPECT_NE(test::RunDir::read("run.cst").find("1 ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_TRUE(lines_with("run.run", "BEYOND ITS AXIAL CAPACITY").empty());
}

}  // namespace
}  // namespace torva
