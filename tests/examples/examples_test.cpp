// Every bundled example reads through to the end of its run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "run/example_outputs.h"
#include "run/run_dir.h"
#include "solve3d/complete3d.h"
#include "torva.h"
#include "report_numbers.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// The US example (examples/group3d), analysed once for every test of this
// file that reads its reports: its status and every file it wrote, by name.
struct UsExample {
  int status = -1;
  std::map<std::string, std::vector<std::string>> files;
  std::vector<std::string> lines(const std::string& name) const {
    const auto it = files.find(name);
    return it == files.end() ? std::vector<std::string>{} : it->second;
  }
};
const UsExample& us_example() {
  static const UsExample run = [] {
    UsExample r;
    test::RunDir d;
    const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / "group3d";
    for (const auto& f : fs::directory_iterator(ex)) fs::copy(f.path(), d.path() / f.path().filename());
    r.status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
    for (const auto& f : fs::directory_iterator(d.path()))
      r.files[f.path().filename().string()] = test::RunDir::lines(f.path().string());
    return r;
  }();
  return run;
}

using test::nums;

// Indices of the lines that hold text.
std::vector<size_t> lines_with(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<size_t> at;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) at.push_back(i);
  return at;
}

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
    // Every point solved in three dimensions balances its load: the force
    // of the piles (and of the cap itself) at the final cap displacement
    // cancels the load carried.
    const std::string name = ex.path().filename().string();
    if (name.find("3d") != std::string::npos || name == "capflex") {
      EXPECT_GE(RESRUN, 0.0) << ex.path();
      EXPECT_LE(RESRUN, 1e-4) << ex.path();
    }
    // Every pile solution closes: no point is halved over a pile that did not.
    for (const std::string& l : lines) {
      EXPECT_EQ(l.find("NO FORCE CONVERGENCE ON PILE CAP"), std::string::npos) << ex.path();
      EXPECT_EQ(l.find("NO CLOSURE"), std::string::npos) << ex.path() << ": " << l;
    }
  }
  EXPECT_GE(n, 3);
}

// The flexible-cap example against the rigid cap: with the plate's modulus
// 10^4 times the concrete's the plate moves as a rigid body, so every pile
// carries what it carries under the rigid cap, and its head moves as the
// rigid cap moves it. Checked for both load cases (a distributed load and a
// soil movement along the piles, the piles' springs of the moving soil at
// their stiffest) and the combination (torsion, moments, loads off the
// origin): pile-head forces and moments to 1e-3 of the point's largest,
// head translations and rotations each to 1e-3 of the point's largest.
// Measured: about 5e-5 and 2e-5 (the plate's own bending at 10^4 E).
TEST(Examples, FlexibleCapApproachesTheRigidCap) {
  const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / "capflex";
  const std::string input = test::RunDir::read((ex / "capflex.inp").string());
  const std::string plate = "0.0 0.0 4 4 3.0E6 0.2\n";
  const std::string options = "1 3 3 1 0 0 0 3";
  ASSERT_NE(input.find(plate), std::string::npos);
  ASSERT_NE(input.find(options), std::string::npos);
  // Pile-top displacements and reactions (global axes) of every pile of
  // every point, from the second results file.
  auto heads = [&](const std::string& text) {
    test::RunDir d;
    for (const auto& f : fs::directory_iterator(ex)) fs::copy(f.path(), d.path() / f.path().filename());
    test::RunDir::write("capflex.inp", text);
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const auto ou2 = test::RunDir::lines("capflex.ou2");
    std::vector<std::vector<double>> r;
    for (size_t i : lines_with(ou2, "* PILE TOP DISP. AND REACT. GLOBAL")) {
      const auto v = nums(ou2.at(i + 1));
      // Three translations, three rotations, then the six reactions.
      EXPECT_GE(v.size(), 12u);
      if (v.size() >= 12u) r.emplace_back(v.begin(), v.begin() + 12);
    }
    return r;
  };
  std::string stiff = input, rigid = input;
  stiff.replace(stiff.find(plate), plate.size(), "0.0 0.0 4 4 3.0E10 0.2\n");
  rigid.replace(rigid.find(plate), plate.size(), "");
  rigid.replace(rigid.find(options), options.size(), "1 3 3 0 0 0 0 3");
  const auto fp = heads(stiff);
  const auto fr = heads(rigid);
  // Four piles of case 1, of case 2, of the two case envelopes, of the
  // combination and of its two envelopes.
  ASSERT_EQ(fp.size(), 28u);
  ASSERT_EQ(fr.size(), fp.size());
  // Columns compared on one scale: translations, rotations, reactions.
  const std::pair<size_t, size_t> groups[] = {{0, 3}, {3, 6}, {6, 12}};
  for (const size_t first : {0u, 4u, 16u})
    for (const auto& [from, to] : groups) {
      double scale = 0.0, worst = 0.0;
      for (size_t i = first; i < first + 4; ++i)
        for (size_t k = from; k < to; ++k) {
          scale = std::max(scale, std::fabs(fr[i][k]));
          worst = std::max(worst, std::fabs(fp[i][k] - fr[i][k]));
        }
      EXPECT_GT(scale, 0.0);
      EXPECT_LE(worst, 1e-3 * scale) << "piles from " << first << ", columns from " << from << ": "
                                      << worst / scale;
    }
}

// Two flexible-cap analyses in one process write the same reports: the
// first run ends with the p-y curves sampled for its report and plot, and
// nothing of that (nor of any other state of the run) reaches the piles of
// the second. CTest runs the test in a process of its own, so its first
// run is the process's first.
TEST(Examples, FlexibleCapRunsAgainTheSame) {
  const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / "capflex";
  const auto first = test::run_example(ex);
  const auto second = test::run_example(ex);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_NE(first.find("capflex.ou2"), first.end());
  for (const auto& [name, text] : first) {
    const auto it = second.find(name);
    ASSERT_NE(it, second.end()) << name;
    EXPECT_EQ(test::first_difference(it->second, text), "") << name;
  }
}

// The generated axial curve of the US example: pile group 1 (a 60 ft driven
// pile: a 24 in pipe over a concrete section tapering to 452.4 in2 at the
// tip) in clay over sand. Its first compression point, checked by hand at
// the tip: phi at 60 ft = 34 + 2 x 40/60 degrees, Nq = 40 + 10 (phi - 35) / 5
// (phi taken as its radians x 57.296), mean unit weight (110 x 20 + 60 x 40)
// / 60 pcf, qmax = Nq gamma 720 in x 452.4 in2, and the sand power law
// Q = qmax (1.0E-4 / 1.2)^0.333 with 1.2 in = 5 % of the 24 in head.
TEST(Examples, GeneratedAxialCurve) {
  const UsExample& us = us_example();
  ASSERT_EQ(us.status, 0);

  // Curve tables: the compression table follows the second heading.
  const auto tzt = us.lines("group3d.tzt");
  const auto headings = lines_with(tzt, "TOP  LOAD     TOP MOVEMENT");
  ASSERT_GE(headings.size(), 2u);
  const std::vector<double> row = nums(tzt[headings[1] + 2]);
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
  const auto ech = us.lines("group3d.ech");
  int curve = -1;
  // The first such line: Table I, after Table H, has a curve 1 of 19 points too.
  for (size_t i = 0; i < ech.size() && curve < 0; ++i)
    if (ech[i] == "        CURVE  1          NUM OF POINTS 19") curve = static_cast<int>(i);
  ASSERT_GT(curve, 0);
  const auto point = [&](int j) { return nums(ech[static_cast<size_t>(curve) + 2 + j]); };
  EXPECT_EQ(point(10), (std::vector<double>{0.0, 0.0}));
  EXPECT_NEAR(point(11)[0], row[1], 1e-4 * row[1]);
  EXPECT_NEAR(point(11)[1], row[0], 1e-4 * row[0]);
  for (int j = 2; j <= 19; ++j) EXPECT_GT(point(j)[0], point(j - 1)[0]) << j;
}


// Table I of the US example from the generated torque curve of pile group 1
// (r = 12 in at the head of its 24 in pipe): the head table of the positive
// branch lists the tip twists w / r for w = 1.0E-4 ... 2 in, its head
// twists exceed them, and Table I holds the 19 points, odd-symmetric about
// the origin, the positive branch being that head table.
TEST(Examples, GeneratedTorqueCurve) {
  const UsExample& us = us_example();
  ASSERT_EQ(us.status, 0);
  const auto tzt = us.lines("group3d.tzt");
  const auto headings = lines_with(tzt, "TOP  MOM.     TOP MOVEMENT");
  ASSERT_GE(headings.size(), 2u);
  EXPECT_EQ(headings.size(), 2u);
  const size_t heading = headings[1];
  const double w[] = {1.0E-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};
  std::vector<std::vector<double>> head;
  for (int j = 0; j < 9; ++j) {
    head.push_back(nums(tzt[heading + 2 + static_cast<size_t>(j)]));
    ASSERT_EQ(head.back().size(), 4u);
    EXPECT_NEAR(head.back()[2], w[j] / 12.0, 5e-4 * w[j] / 12.0);  // four digits printed
    EXPECT_GT(head.back()[1], head.back()[2]);
    EXPECT_EQ(head.back()[3], 0.0);
  }

  const auto ech = us.lines("group3d.ech");
  int table = -1;
  for (size_t i = 0; i < ech.size(); ++i)
    if (ech[i] == "     TORQUE-ROTATION CURVES GENERATED INTERNALLY ") table = static_cast<int>(i);
  ASSERT_GT(table, 0);
  ASSERT_EQ(ech[static_cast<size_t>(table + 4)], "        CURVE  1          NUM OF POINTS 19");
  const auto point = [&](int j) { return nums(ech[static_cast<size_t>(table + 6 + j)]); };
  EXPECT_EQ(point(10), (std::vector<double>{0.0, 0.0}));
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(point(10 - k)[0], -point(10 + k)[0]) << k;
    EXPECT_EQ(point(10 - k)[1], -point(10 + k)[1]) << k;
    EXPECT_NEAR(point(10 + k)[0], head[static_cast<size_t>(k - 1)][1], 5e-4 * point(10 + k)[0]) << k;
    EXPECT_NEAR(point(10 + k)[1], head[static_cast<size_t>(k - 1)][0], 5e-4 * point(10 + k)[1]) << k;
  }
  for (int j = 2; j <= 19; ++j) EXPECT_GT(point(j)[0], point(j - 1)[0]) << j;
}

// The graphics data file of the US example holds, for each of its four
// piles, the t-z block and right after it the T-q block: 11 stations of 10
// segments, each with a station record, a curve header and its 19 points.
// The torsion curves are mirror images through the origin; at the tip the
// end bearing makes the push branch outweigh the pull branch.
TEST(Examples, GraphicsBlocksReadBack) {
  const UsExample& us = us_example();
  ASSERT_EQ(us.status, 0);
  const auto g = us.lines("group3d.gph");
  const auto ints3 = [](int a, int b, int c) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%10d%10d%10d", a, b, c);
    return std::string(buf);
  };
  ASSERT_FALSE(g.empty());
  EXPECT_EQ(g[0], ints3(4, 3, 1));
  // One block from line i; the index after it, or 0 when it does not parse.
  struct Station {
    std::vector<std::vector<double>> pts;
  };
  const auto block = [&](size_t i, int ip, int fam, std::vector<Station>& st) -> size_t {
    st.clear();
    if (i >= g.size() || g[i] != ints3(ip, 11, fam)) return 0;
    ++i;
    for (int s = 1; s <= 11; ++s) {
      if (i + 1 >= g.size()) return 0;
      const auto rec = nums(g[i]), hdr = nums(g[i + 1]);
      if (rec.size() != 2 || rec[0] != s || hdr.size() != 2) return 0;
      i += 2;
      Station one;
      if (hdr[0] == 1.0) {
        if (hdr[1] != 19.0) return 0;
        for (int k = 1; k <= 19; ++k, ++i) {
          if (i >= g.size()) return 0;
          const auto p = nums(g[i]);
          if (p.size() != 3 || p[0] != k) return 0;
          one.pts.push_back(p);
        }
      }
      st.push_back(one);
    }
    return i;
  };
  for (int ip = 1; ip <= 4; ++ip) {
    SCOPED_TRACE(ip);
    int found = 0;
    for (size_t i = 1; i < g.size(); ++i) {
      std::vector<Station> tz, tq;
      const size_t next = block(i, ip, 2, tz);
      if (next == 0) continue;
      ASSERT_GT(block(next, ip, 3, tq), 0u);
      ++found;
      ASSERT_EQ(tz.size(), 11u);
      ASSERT_EQ(tq.size(), 11u);
      for (const Station& s : tq) {
        ASSERT_EQ(s.pts.size(), 19u);  // the head is on the ground line: every station has a curve
        for (int k = 1; k <= 9; ++k) {
          EXPECT_EQ(s.pts[static_cast<size_t>(k - 1)][1], -s.pts[static_cast<size_t>(19 - k)][1]);
          EXPECT_EQ(s.pts[static_cast<size_t>(k - 1)][2], -s.pts[static_cast<size_t>(19 - k)][2]);
        }
      }
      const Station& tip = tz.back();
      ASSERT_EQ(tip.pts.size(), 19u);
      EXPECT_GT(tip.pts[18][2], -tip.pts[0][2]);
    }
    EXPECT_EQ(found, 1);
  }
}

// The envelopes of the US example on the second results file: each
// component of the envelope's cap load and displacement is the smallest
// (minimum envelope) or largest (maximum) of that component over the solved
// points of its set, as those points printed it in their own Table L; the
// extremes of different components may come from different points. The
// load cases give two points (case 1, and case 2's total load; pushover
// points do not enter), the combinations one.
TEST(Examples, CapEnvelopesAreTheExtremesOfTheirPoints) {
  const UsExample& us = us_example();
  ASSERT_EQ(us.status, 0);
  const auto ou2 = us.lines("group3d.ou2");
  using Vec = std::vector<double>;
  struct Set {
    std::vector<std::pair<Vec, Vec>> points;
    std::map<int, std::pair<Vec, Vec>> env;  // 1 minimum, 2 maximum
  };
  std::map<std::string, Set> sets;
  std::string set;
  int env = 0;
  const auto starts = [](const std::string& l, const std::string& t) { return l.rfind(t, 0) == 0; };
  for (size_t i = 0; i < ou2.size(); ++i) {
    const std::string& l = ou2[i];
    if (starts(l, "LOAD CASES RESULTS") || starts(l, "LOAD COMBINATIONS RESULTS")) set = l.substr(0, 10);
    if (starts(l, "LOAD CASE :") || starts(l, "LOAD COMB. :")) env = 0;
    if (starts(l, "LOAD CASE ENV : ") || starts(l, "LOAD COMB. ENV : ")) env = l.back() - '0';
    // Table L of a solved point or an envelope starts in column 1; the
    // pushover points' blocks are indented.
    if (!starts(l, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *")) continue;
    ASSERT_LT(i + 3, ou2.size());
    ASSERT_EQ(ou2[i + 2], "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
    const Vec P = nums(ou2[i + 1]), U = nums(ou2[i + 3]);
    ASSERT_EQ(P.size(), 6u);
    ASSERT_EQ(U.size(), 6u);
    if (env == 0)
      sets[set].points.emplace_back(P, U);
    else
      sets[set].env[env] = {P, U};
  }
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets["LOAD CASES"].points.size(), 2u);
  EXPECT_EQ(sets["LOAD COMBI"].points.size(), 1u);
  for (const auto& [name, s] : sets) {
    ASSERT_EQ(s.env.size(), 2u) << name;
    for (const auto& [which, pu] : s.env)
      for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(name + (which == 1 ? " minimum" : " maximum") + ", component " + std::to_string(k + 1));
        double p = s.points.front().first[k], u = s.points.front().second[k];
        for (const auto& [pp, pu2] : s.points) {
          p = which == 1 ? std::min(p, pp[k]) : std::max(p, pp[k]);
          u = which == 1 ? std::min(u, pu2[k]) : std::max(u, pu2[k]);
        }
        // The envelope holds one point's value exactly and prints it in
        // the same format: the same printed number.
        EXPECT_EQ(pu.first[k], p);
        EXPECT_EQ(pu.second[k], u);
      }
  }
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// The driver's frame of the US example, from its input: two load cases and
// one combination; case 2 runs its two pushover points (factors 0.5 and
// 1.0) before its total load.
TEST(Examples, DriverFramesOfTheExample) {
  const UsExample& us = us_example();
  ASSERT_EQ(us.status, 0);
  std::string title = "FOUR-PILE GROUP UNDER A BRIDGE PIER";
  title.resize(80, ' ');
  // Every point solved reports its status line; the input asks for both
  // envelopes: minimum and maximum after the cases and after the combination.
  const std::string completed = "    1 ANALYSIS COMPLETED";
  const std::vector<std::string> cst = {
      "COMPUTATION RESULTS", title, "LOAD CASES RESULTS ", "LOAD CASE :     1",
      "      ANALYSIS DUE TO TOTAL LOAD", "    1 ANALYSIS COMPLETED", "LOAD CASE :     2",
      "      INCREMENTAL/PUSHOVER ANALYSIS, POINT :    1/   2 FACTOR :      0.50000",
      completed,
      "      INCREMENTAL/PUSHOVER ANALYSIS, POINT :    2/   2 FACTOR :      1.00000",
      completed, "      ANALYSIS DUE TO TOTAL LOAD", completed,
      "LOAD CASE ENV : 1", "      MINIMUM ENVELOPE", "    1 CALCULATED AND PRINTED",
      "LOAD CASE ENV : 2", "      MAXIMUM ENVELOPE", "    1 CALCULATED AND PRINTED",
      "LOAD COMBINATIONS RESULTS ", "LOAD COMB. :     1", "      ANALYSIS DUE TO TOTAL LOAD",
      "    1 ANALYSIS COMPLETED", "LOAD COMB. ENV : 1", "      MINIMUM ENVELOPE", "    1 CALCULATED AND PRINTED",
      "LOAD COMB. ENV : 2", "      MAXIMUM ENVELOPE", "    1 CALCULATED AND PRINTED"};
  EXPECT_EQ(us.lines("group3d.cst"), cst);
  const auto out = us.lines("group3d.out");
  const auto has = [&](const std::string& l) { return std::find(out.begin(), out.end(), l) != out.end(); };
  EXPECT_TRUE(has("                 *****     COMPUTATION RESULTS     *****"));
  EXPECT_TRUE(has("                 *****     LOAD CASES RESULTS      *****"));
  EXPECT_TRUE(has("                 *****     LOAD COMBINATIONS RESULTS      *****"));
  EXPECT_TRUE(has("     LOAD CASE :     2"));
  EXPECT_TRUE(has("     LOAD COMB. :     1"));
  EXPECT_TRUE(has("     * INCREMENTAL/PUSHOVER ANALYSIS *"));
  EXPECT_TRUE(has("     * ANALYSIS DUE TO TOTAL LOAD *"));
  EXPECT_TRUE(has("     LOAD COMB. ENV : 2"));
  EXPECT_TRUE(has("     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"));
}

// The numeric lines after line `at` (every item a number), up to `count`.
std::vector<std::vector<double>> numbers_after(const std::vector<std::string>& lines, size_t at, size_t count) {
  std::vector<std::vector<double>> out;
  for (size_t i = at + 1; i < lines.size() && out.size() < count; ++i) {
    std::istringstream in(lines[i]);
    std::vector<double> v;
    std::string item;
    bool numeric = true;
    while (numeric && in >> item) {
      char* end = nullptr;
      v.push_back(std::strtod(item.c_str(), &end));
      numeric = *end == '\0';
    }
    if (numeric && !v.empty()) out.push_back(v);
  }
  return out;
}

// Case 2 of the US example gives its vertical and Y loads (40,000 and
// 30,000 lb) at a point 10 ft above the origin, leaves the cap free to
// turn about Z there and holds its other three movements at zero; its
// pushover points scale the Y load by 0.5 and 1.0 and keep the vertical
// load. Checked by the statics and kinematics of the rigid cap: the load at
// the origin is the point's load with the moment of the Y force about the
// origin added, and the point moves as the origin does plus the rotation
// crossed with its arm.
TEST(Examples, SpecifiedPointCaseOfTheExample) {
  const UsExample& us = us_example();
  ASSERT_EQ(us.status, 0);
  const auto out = us.lines("group3d.out");
  // The first line at or after `from` that holds the text.
  const auto at = [&](const std::string& text, size_t from = 0) {
    for (const size_t k : lines_with(out, text))
      if (k >= from) return k;
    return out.size();
  };
  const size_t point = at("* POINT OF DEFINITION DISPLACEMENT/LOADS *");
  ASSERT_LT(point, out.size());
  EXPECT_EQ(numbers_after(out, point, 1), (std::vector<std::vector<double>>{{-10.0, 0.0, 0.0}}));

  const auto load = numbers_after(out, at("* CONCENTRATED LOAD AT SPECIFIED POINT *", point), 2);
  const auto load0 = numbers_after(out, at("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *", point), 2);
  const auto disp = numbers_after(out, at("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *", point), 2);
  const auto disp0 = numbers_after(out, at("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *", point), 2);
  ASSERT_EQ(load.size(), 2u);
  ASSERT_EQ(load0.size(), 2u);
  ASSERT_EQ(disp.size(), 2u);
  ASSERT_EQ(disp0.size(), 2u);
  EXPECT_EQ(load[0][0], 40000.0);
  EXPECT_EQ(load[0][1], 30000.0);
  EXPECT_EQ(load0[0], load[0]);
  // Mz at the origin = Mz at the point + X·Fy: -120 in times 30,000 lb
  // (to the printed digits of a value near 5E+06).
  EXPECT_NEAR(load0[1][2], load[1][2] - 120.0 * 30000.0, 1e2);
  EXPECT_EQ(load0[1][0], load[1][0]);
  EXPECT_EQ(load0[1][1], load[1][1]);
  // The point moves as the origin does plus theta x r, r = (-120, 0, 0) in
  // (X down): only the turn about Z moves it, along Y by -120 theta_z; to
  // the six printed digits. The Y load above the origin turns the cap.
  const double scale = std::max({std::fabs(disp0[0][0]), std::fabs(disp0[0][1]), std::fabs(disp0[0][2])});
  EXPECT_NEAR(disp[0][0], disp0[0][0], 1e-12 * scale);
  EXPECT_NEAR(disp[0][1], disp0[0][1] - 120.0 * disp0[1][2], 1e-5 * std::fabs(disp[0][1]));
  EXPECT_NEAR(disp[0][2], disp0[0][2], 1e-12 * scale);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(disp[1][i], disp0[1][i]) << "rotation " << i;
  EXPECT_NE(disp0[1][2], 0.0);
  EXPECT_GT(disp[0][1], 0.0);  // the Y load moves the cap along +Y

  // The two pushover points: the Y load scaled, the vertical load kept; the
  // cap moves further along Y under the larger load.
  const auto n1 = numbers_after(out, at("       N:    1  FACTOR :    0.5000"), 2);
  const auto n2 = numbers_after(out, at("       N:    2  FACTOR :    1.0000"), 2);
  ASSERT_EQ(n1.size(), 2u);
  ASSERT_EQ(n2.size(), 2u);
  // The loads printed are those the piles carry in equilibrium: the
  // applied loads to the cap's force tolerance (1E-4 of the load).
  EXPECT_NEAR(n1[0][0], 40000.0, 4.0);
  EXPECT_NEAR(n2[0][0], 40000.0, 4.0);
  EXPECT_NEAR(n1[0][1], 15000.0, 1.5);
  EXPECT_NEAR(n2[0][1], 30000.0, 3.0);
  EXPECT_GT(n1[1][1], 0.0);
  EXPECT_GT(n2[1][1], 1.5 * n1[1][1]);
  // The last pushover point carries the whole load: the total-load point's
  // displacement, to the cap tolerance.
  EXPECT_NEAR(n2[1][1], disp0[0][1], 1e-4 * disp0[0][1]);
}

}  // namespace
}  // namespace torva
