// A point that balances while piles have passed the end of their axial
// curve, run as a user runs it (the runner, in its own process): the
// terminal says at how many points and how many piles, counted here from
// the printed reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/run_dir.h"
#include "shell.h"
#include "temp_path.h"

namespace {

namespace fs = std::filesystem;
using torva::test::Result;
using torva::test::RunDir;
using torva::test::shell;

// The bundled flexible-cap example (examples/capflex) with twelve equal
// vertical concrete piles on a 4 x 3 grid (3 ft apart along Y, 4 ft along
// Z) under its plate, the plate THICKNESS ft thick and load case 1's
// vertical load VERTICAL lb; "" when the example's text is not as expected.
std::string twelve_piles_under_a_plate(const std::string& thickness, const std::string& vertical) {
  std::ifstream src(fs::path(TORVA_SOURCE_DIR) / "examples" / "capflex" / "capflex.inp");
  std::string in((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
  auto swap = [&in](const std::string& from, const std::string& to) {
    const size_t at = in.find(from);
    if (at == std::string::npos) return false;
    in.replace(at, from.size(), to);
    return true;
  };
  std::string group = "12\n";
  for (const char* y : {"-4.5", "-1.5", "1.5", "4.5"})
    for (const char* z : {"-4.0", "0.0", "4.0"})
      group += std::string("2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 ") + y + " " + z +
               " 0.0 90.0 0.0 0.0\n";
  const size_t groups = in.find("\n4\n", in.find("PILE GROUPS:"));
  const size_t properties = in.find("PILE PROPERTIES:");
  if (groups == std::string::npos || properties == std::string::npos) return "";
  in.replace(groups + 1, properties - groups - 1, group);
  if (!swap("\n12.0 12.0 4.0 ", "\n12.0 12.0 " + thickness + " ")) return "";
  if (!swap("\n400000.0 20000.0 ", "\n" + vertical + " 20000.0 ")) return "";
  return in;
}

// Points of a run at which piles were past an end of their axial curve, as
// the printed reports show them: for each load case and combination point
// (not an envelope) of the results file, the piles of Table M whose head
// movement along the pile axis lies beyond the last point of the axial
// curve that the echo prints in Table H (bearing) or before its first
// (pull-out); every pile of the run has that one curve.
struct PastCurve {
  int points = 0;  // points with such a pile
  int most = 0;    // the most such piles at one point
};

struct PastCurves {
  PastCurve bearing, pullout;
};

PastCurves piles_past_their_curve(const fs::path& dir, const std::string& stem) {
  const std::vector<std::string> echo = RunDir::lines((dir / (stem + ".ech")).string());
  std::vector<double> curve;  // the displacements of the curve's points
  for (size_t k = 0; k < echo.size(); ++k) {
    if (echo[k].find("DISPLACEMENT, IN       AXIAL LOAD, LBS") == std::string::npos) continue;
    for (size_t j = k + 1; j < echo.size(); ++j) {
      std::istringstream row(echo[j]);
      double d, p;
      if (!(row >> d >> p)) break;
      curve.push_back(d);
    }
    break;
  }
  PastCurves n;
  if (curve.size() < 2) return n;
  const double first = curve.front(), last = curve.back();
  int down = -1, up = -1;  // at the current point; -1 outside a point's block
  auto close = [&]() {
    if (down > 0) ++n.bearing.points;
    if (up > 0) ++n.pullout.points;
    n.bearing.most = std::max(n.bearing.most, down);
    n.pullout.most = std::max(n.pullout.most, up);
    down = up = -1;
  };
  const std::vector<std::string> out = RunDir::lines((dir / (stem + ".out")).string());
  for (size_t k = 0; k < out.size(); ++k) {
    const std::string& l = out[k];
    if (l.find("LOAD CASE ") != std::string::npos || l.find("LOAD COMB. ") != std::string::npos) {
      close();
      if (l.find(" ENV ") == std::string::npos && l.find(':') != std::string::npos) down = up = 0;
    } else if (down >= 0 && l.find("DISP. x,IN") != std::string::npos && k + 1 < out.size()) {
      std::istringstream row(out[k + 1]);
      double axial;
      if (!(row >> axial)) continue;
      if (axial > last) ++down;
      if (axial < first) ++up;
    }
  }
  close();
  return n;
}

// The runner's line for piles past their curve in one sense ("" when none).
std::string past_curve_line(const PastCurve& n, const std::string& what) {
  if (n.points == 0) return "";
  if (n.points == 1) return "torva: " + std::to_string(n.most) + " piles " + what + " at 1 point";
  return "torva: piles " + what + " at " + std::to_string(n.points) + " points, at most " + std::to_string(n.most) +
         " at a point";
}

// A point may balance while piles carry nothing beyond the end of their
// axial curve: a plate cap 0.3 ft thick bends until its middle piles settle
// past their curve's last point, and the run completes with every point
// carrying its load (exit 0, as the manual says). The runner says at how
// many points and how many piles (from the engine's closing codes), counted
// here from the printed settlements; on 1 and 8 threads alike. The thin
// plate fails its middle piles in the combination only (1.2 times case 1)
// under 3,000 kips, in case 1 as well under 4,000 kips, and pulls them out
// under 3,000 kips upward; with the curves' ends held (CRVMX = 1, item 19
// of the options record) they settle past the end carrying its last load.
// A plate of the example's 4 ft spreads 4,000 kips over all twelve piles
// and prints no such line.
TEST(AxialEnds, PilesPastTheirCurveAreCountedOnTheTerminal) {
  const fs::path dir = torva::test::temp_path("axial_ends");
  struct Removed {
    fs::path p;
    ~Removed() { fs::remove_all(p); }
  } removed{dir};
  struct Case {
    const char* what;
    const char* thickness;
    const char* vertical;
    bool held;
    int bearing, pullout;  // points with piles past their curve, as worked out for the case
  };
  const Case cases[] = {
      {"thin plate, the combination only", "0.3", "3000000.0", false, 1, 0},
      {"thin plate, the case and the combination", "0.3", "4000000.0", false, 2, 0},
      {"thin plate pulled up", "0.3", "-3000000.0", false, 0, 2},
      {"thin plate, curves' ends held", "0.3", "3000000.0", true, 1, 0},
      {"plate of ordinary thickness", "4.0", "4000000.0", false, 0, 0},
  };
  const std::string options = "\n1 3 3 1 0 0 0 3 0 0 0 1 0 0 1 1 0 1 0 ";
  for (const Case& c : cases) {
    for (const int threads : {1, 8}) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      fs::remove_all(dir);
      fs::create_directories(dir);
      std::string input = twelve_piles_under_a_plate(c.thickness, c.vertical);
      const size_t at = input.find(options);
      ASSERT_NE(at, std::string::npos);
      if (c.held) input.replace(at + options.size() - 2, 1, "1");
      std::ofstream(dir / "capflex.inp") << input;
      fs::copy_file(fs::path(TORVA_SOURCE_DIR) / "examples" / "capflex" / "Names.dat", dir / "Names.dat");
      const Result r =
          shell("OMP_NUM_THREADS=" + std::to_string(threads) + " " + TORVA_APP_PATH + " --quiet " + dir.string());
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_NE(r.out.find("torva: 3 of 3 points carried their full load in equilibrium\n"), std::string::npos)
          << r.out;
      const PastCurves n = piles_past_their_curve(dir, "capflex");
      EXPECT_EQ(n.bearing.points, c.bearing) << r.out;
      EXPECT_EQ(n.pullout.points, c.pullout) << r.out;
      const std::string where = " (see " + (dir / "capflex.run").string() + ")\n";
      const std::pair<std::string, std::string> lines[] = {
          {past_curve_line(n.bearing, c.held ? "reached an axial curve's end in bearing" : "failed in bearing"),
           "in bearing"},
          {past_curve_line(n.pullout, c.held ? "reached an axial curve's end in pull-out" : "pulled out"),
           c.held ? "in pull-out" : "pulled out"},
      };
      for (const auto& [line, words] : lines) {
        if (line.empty()) {
          EXPECT_EQ(r.out.find(words), std::string::npos) << r.out;
          continue;
        }
        const size_t shown = r.out.find(line + where);
        EXPECT_NE(shown, std::string::npos) << line << "\n" << r.out;
        // Next to the warnings, whose runtime file names each pile.
        EXPECT_NE(r.out.find(" analysis warnings" + where, shown), std::string::npos) << r.out;
      }
      if (c.bearing + c.pullout == 0) {
        EXPECT_EQ(r.out.find(" warning"), std::string::npos) << r.out;
      }
    }
  }
}

}  // namespace
