// Every bundled example reads through to the end of its run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

TEST(Examples, EveryExampleCompletes) {
  int n = 0;
  for (const auto& ex : fs::directory_iterator(fs::path(TORVA_SOURCE_DIR) / "examples")) {
    if (!fs::exists(ex.path() / "Names.dat")) continue;
    ++n;
    test::RunDir d;
    for (const auto& f : fs::directory_iterator(ex.path())) fs::copy(f.path(), d.path() / f.path().filename(),
                                                                     fs::copy_options::overwrite_existing);
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0) << ex.path();
    std::string runtime;
    for (const auto& f : fs::directory_iterator(d.path()))
      if (f.path().extension() == ".run") runtime = f.path().string();
    const auto lines = test::RunDir::lines(runtime);
    ASSERT_GE(lines.size(), 3u) << ex.path();
    EXPECT_EQ(lines[lines.size() - 3], "     ANALYSIS COMPLETED") << ex.path();
  }
  EXPECT_GE(n, 3);
}

// The generated axial curve of the US example: pile group 1 (a 60 ft driven
// pile: a 24 in pipe over a concrete section tapering to 452.4 in2 at the
// tip) in clay over sand. Its first compression point, checked by hand at
// the tip: phi at 60 ft = 34 + 2 x 40/60 degrees, Nq = 40 + 10 (phi - 35) / 5
// (phi taken as its radians x 57.296), mean unit weight (110 x 20 + 60 x 40)
// / 60 pcf, qmax = Nq gamma 720 in x 452.4 in2, and the sand power law
// Q = qmax (1.0E-4 / 1.2)^0.333 with 1.2 in = 5 % of the 24 in head.
TEST(Examples, GeneratedAxialCurve) {
  test::RunDir d;
  const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / "group3d";
  for (const auto& f : fs::directory_iterator(ex)) fs::copy(f.path(), d.path() / f.path().filename());
  ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  const auto nums = [](const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
  };

  // Curve tables: the compression table follows the second heading.
  const auto tzt = test::RunDir::lines((d.path() / "group3d.tzt").string());
  int heading = -1, seen = 0;
  for (size_t i = 0; i < tzt.size(); ++i)
    if (tzt[i].find("TOP  LOAD     TOP MOVEMENT") != std::string::npos && ++seen == 2) heading = static_cast<int>(i);
  ASSERT_GT(heading, 0);
  const std::vector<double> row = nums(tzt[static_cast<size_t>(heading) + 2]);
  ASSERT_EQ(row.size(), 4u);
  const double pi = 3.141592653589793;
  const double phid = (34.0 + 2.0 * 40.0 / 60.0) * pi / 180.0 * 57.296;
  const double nq = 40.0 + 10.0 * (phid - 35.0) / 5.0;
  const double gamma = (110.0 * 20.0 + 60.0 * 40.0) / 60.0 / 1728.0;
  const double q = nq * gamma * 720.0 * 452.4 * std::pow(1.0e-4 / 1.2, 0.333);
  EXPECT_NEAR(row[2], 1.0e-4, 1e-11);
  EXPECT_NEAR(row[3], q, 2e-6 * q);  // about 25,751 lb
  EXPECT_GT(row[0], row[3]);         // the head adds the side friction

  // Table H: 19 points, the origin in the middle, the first compression
  // point the head load and movement of that row.
  const auto ech = test::RunDir::lines((d.path() / "group3d.ech").string());
  int curve = -1;
  for (size_t i = 0; i < ech.size(); ++i)
    if (ech[i] == "        CURVE  1          NUM OF POINTS 19") curve = static_cast<int>(i);
  ASSERT_GT(curve, 0);
  const auto point = [&](int j) { return nums(ech[static_cast<size_t>(curve) + 2 + j]); };
  EXPECT_EQ(point(10), (std::vector<double>{0.0, 0.0}));
  EXPECT_NEAR(point(11)[0], row[1], 1e-4 * row[1]);
  EXPECT_NEAR(point(11)[1], row[0], 1e-4 * row[0]);
  for (int j = 2; j <= 19; ++j) EXPECT_GT(point(j)[0], point(j - 1)[0]) << j;
}

}  // namespace
}  // namespace torva
