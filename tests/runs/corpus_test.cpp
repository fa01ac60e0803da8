// The corpus of whole runs: every folder of tests/runs that holds a
// Names.dat is a complete run written to walk one road or option family of
// the engine. Each is analysed on one thread and on eight, and checked for
//  - the same reports on both (byte for byte, the clock and thread lines aside);
//  - the outcome its `expect` file names (the runner's exit code, worked out
//    here from the per-case status file, status lines that must appear, and
//    text the plate listing must hold);
//  - equilibrium of every printed point, from the printed tables alone: the
//    load at the origin against the pile-head forces of the second results
//    file carried to the origin, plus the cap's own passive force, judged
//    by kind by the engine's own measure;
//  - its key results (loads, displacements and pile-head values of every
//    point) against the `reference` file beside it. The reference catches
//    unexplained change only: with TORVA_CORPUS_WRITE=1 in the environment
//    the test writes it anew, and a commit that changes one says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "capsolve/cap_newton.h"
#include "pile/lateral_pass.h"
#include "pile/single_pile.h"
#include "run/example_outputs.h"
#include "run/run.h"
#include "solve3d/solve3d.h"
#include "seam_scope.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

const fs::path& corpus_root() {
  static const fs::path root = fs::path(TORVA_SOURCE_DIR) / "tests" / "runs";
  return root;
}

std::vector<std::string> corpus_names() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(corpus_root()))
    if (fs::exists(e.path() / "Names.dat")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// A printed number with the half unit of its last printed digit: the most
// its printing can have moved it.
struct Printed {
  double v = 0.0;
  double half_ulp = 0.0;
};

// The numbers of a line ("" when a token is not a number).
std::vector<Printed> numbers(const std::string& line) {
  std::vector<Printed> out;
  std::istringstream in(line);
  for (std::string tok; in >> tok;) {
    // A three-digit exponent is printed without its E ("8.50649072+135").
    const size_t sign = tok.find_last_of("+-");
    if (sign != std::string::npos && sign > 0 && tok.find_first_of("Ee") == std::string::npos &&
        std::isdigit(static_cast<unsigned char>(tok[sign - 1])))
      tok = tok.substr(0, sign).append(1, 'E').append(tok, sign, std::string::npos);
    char* end = nullptr;
    const double v = std::strtod(tok.c_str(), &end);
    if (end == tok.c_str() || *end != '\0') return {};
    // Digits after the point, and the exponent.
    const size_t e = tok.find_first_of("Ee");
    const std::string mant = tok.substr(0, e);
    const size_t dot = mant.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mant.size() - dot - 1);
    const int expo = e == std::string::npos ? 0 : std::atoi(tok.c_str() + e + 1);
    out.push_back({v, 0.5 * std::pow(10.0, expo - decimals)});
  }
  return out;
}

// What a run folder's `expect` file asks: the runner's exit code (`exit
// N`), status lines (`cst LINE`), and for runs that must solve tightly the
// balance by kind of every printed point (`kind X`), each loaded force
// component's residual against its own load (`loaded X`), each loaded
// component's, force or moment, against its own load (`direction X`), and
// the last
// increments of every step attempt shrinking faster than at a steady rate
// (`quadratic`), and text the plate listing and the results file must hold
// (`pls TEXT`, `out TEXT`).
// Against values worked independently of the run: the forces the piles
// carry along their length (`along F`, in the printed force unit: the
// printed tables hold none of them, and where the cap carries nothing they
// are what the balance is judged against); a cap displacement at the
// origin of every printed point (`disp K VALUE REL`: component K within
// REL of VALUE); the pile-head forces of every printed point (`heads TOL`:
// each force and moment within TOL); and the displacements given at a
// specified point (`given CASE D1 .. D6`, scaled by the case's factor:
// each one the point's report marks as given prints at the fraction of
// the load that case reached).
struct Given {
  int lcase = 0;
  double d[6] = {};
};
struct Expect {
  int exit = 0;
  std::vector<std::string> status_lines;  // lines of the per-case status file
  double kind = -1.0, loaded = -1.0, direction = -1.0;
  bool quadratic = false;
  std::vector<std::string> listing_text;  // text the plate listing holds
  double along = 0.0;
  std::vector<std::array<double, 3>> disp;  // component, value, relative tolerance
  double heads = -1.0;
  std::vector<Given> given;
  std::vector<std::string> results_text;  // text the results file holds
};

Expect read_expect(const fs::path& dir) {
  Expect e;
  std::ifstream in(dir / "expect");
  EXPECT_TRUE(in.good()) << "no expect file in " << dir;
  for (std::string l; std::getline(in, l);) {
    l = trim(l);
    if (l.empty() || l[0] == '#') continue;
    if (l.rfind("exit ", 0) == 0) {
      e.exit = std::atoi(l.c_str() + 5);
    } else if (l.rfind("cst ", 0) == 0) {
      e.status_lines.push_back(trim(l.substr(4)));
    } else if (l.rfind("kind ", 0) == 0) {
      e.kind = std::atof(l.c_str() + 5);
    } else if (l.rfind("loaded ", 0) == 0) {
      e.loaded = std::atof(l.c_str() + 7);
    } else if (l.rfind("direction ", 0) == 0) {
      e.direction = std::atof(l.c_str() + 10);
    } else if (l == "quadratic") {
      e.quadratic = true;
    } else if (l.rfind("pls ", 0) == 0) {
      e.listing_text.push_back(trim(l.substr(4)));
    } else if (l.rfind("along ", 0) == 0) {
      e.along = std::atof(l.c_str() + 6);
    } else if (l.rfind("disp ", 0) == 0) {
      std::array<double, 3> d{};
      std::istringstream items(l.substr(5));
      items >> d[0] >> d[1] >> d[2];
      e.disp.push_back(d);
    } else if (l.rfind("heads ", 0) == 0) {
      e.heads = std::atof(l.c_str() + 6);
    } else if (l.rfind("given ", 0) == 0) {
      Given g;
      std::istringstream items(l.substr(6));
      items >> g.lcase;
      for (double& v : g.d) items >> v;
      e.given.push_back(g);
    } else if (l.rfind("out ", 0) == 0) {
      e.results_text.push_back(trim(l.substr(4)));
    } else {
      ADD_FAILURE() << "unknown line in " << (dir / "expect") << ": " << l;
    }
  }
  return e;
}

// The file of a run's outputs with the extension `ext`.
const std::string& output(const std::map<std::string, std::string>& files, const std::string& ext) {
  static const std::string none;
  for (const auto& [name, text] : files)
    if (fs::path(name).extension() == ext) return text;
  return none;
}

// The runner's exit code, worked out from the final message of the runtime
// file and the coded lines of the per-case status file: 0 when every
// analysed point carried its full load, 7 when one did not, 5 when the
// analysis ended with an error.
int outcome(const std::map<std::string, std::string>& files) {
  const auto runtime = split_lines(output(files, ".run"));
  bool completed = false;
  for (const std::string& l : runtime)
    if (trim(l) == "ANALYSIS COMPLETED") completed = true;
  if (!completed) return 5;
  int analysed = 0, achieved = 0;
  for (const std::string& l : split_lines(output(files, ".cst"))) {
    const std::string t = trim(l);
    if (l.size() < 6 || l.compare(0, 4, "    ") != 0 || t.size() < 3 || t[1] != ' ') continue;
    const int code = t[0] - '0';
    if (code == 1 && t.find("CALCULATED AND PRINTED") == std::string::npos) {
      ++analysed;
      ++achieved;
    } else if (code == 2 || code == 3 || code == 6 || code == 7) {
      ++analysed;
    }
  }
  return achieved == analysed ? 0 : 7;
}

// Pile heads from the echo's Table D: position (ft or m) and, in two
// dimensions, the piles of each row.
struct Layout {
  bool plane = false;
  double arm = 1.0;  // moment units per length unit of the coordinates times force
  std::vector<std::array<double, 3>> heads;  // X, Y, Z
  std::vector<int> count;
};

Layout read_layout(const std::string& echo) {
  Layout g;
  const auto lines = split_lines(echo);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!has(lines[i], "* TABLE D *")) continue;
    size_t j = i + 1;
    // The connection rows (2-D: with the pile count of each row).
    for (; j < lines.size() && !has(lines[j], "GROUP"); ++j) {
    }
    g.plane = has(lines[j], "NO OF PILE");
    for (++j; j < lines.size(); ++j) {
      std::istringstream in(lines[j]);
      int group = 0;
      if (!(in >> group)) break;
      std::string conn;
      int n = 1;
      in >> conn;
      if (g.plane) in >> n;
      g.count.push_back(n);
    }
    for (; j < lines.size() && !has(lines[j], "GROUP"); ++j) {
    }
    const std::string head = lines[j];
    // US runs give coordinates in feet and moments in inch units.
    g.arm = has(head, "FT") ? 12.0 : 1.0;
    for (++j; j < lines.size() && g.heads.size() < g.count.size(); ++j) {
      const auto v = numbers(lines[j]);
      if (v.size() < 4) continue;
      g.heads.push_back({v[1].v, v[2].v, g.plane ? 0.0 : v[3].v});
    }
    break;
  }
  return g;
}

// One analysed point of the second results file.
struct Point {
  std::string where;  // the case heading and point line it follows
  std::vector<Printed> load, disp, passive;
  std::vector<std::vector<Printed>> piles;  // global displacements, forces, stress
};

std::vector<Point> read_points(const std::string& ou2) {
  std::vector<Point> pts;
  const auto lines = split_lines(ou2);
  std::string heading, sub;
  bool envelope = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (has(l, "LOAD CASE") || has(l, "LOAD COMB.")) {
      heading = trim(l);
      sub.clear();
      envelope = has(l, " ENV ");
    }
    if (has(l, "FACTOR :") || has(l, "LEVEL")) sub = trim(l);
    if (envelope) continue;
    if (has(l, "EQUIVALENT CONCENTRATED LOAD AT ORIGIN")) {
      pts.push_back({heading + (sub.empty() ? "" : " / " + sub), numbers(lines[i + 1]), {}, {}, {}});
    } else if (pts.empty()) {
      continue;
    } else if (has(l, "DISPLACEMENT OF PILE CAP AT ORIGIN")) {
      pts.back().disp = numbers(lines[i + 1]);
    } else if (has(l, "PASSIVE RESISTANCE IN PILE CAP")) {
      pts.back().passive = numbers(lines[i + 1]);
    } else if (has(l, "PILE TOP DISP. AND REACT. GLOBAL")) {
      pts.back().piles.push_back(numbers(lines[i + 1]));
    }
  }
  return pts;
}

// The case or combination heading a point was printed under.
std::string heading_of(const Point& p) { return p.where.substr(0, p.where.find(" / ")); }

// Points printed without an accepted state: per case or combination
// heading, the points of the second results file beyond the status lines
// that name an accepted state ("1 ANALYSIS COMPLETED", "2 SOLUTION AT q %"
// with q above 0). A point whose status says it balanced nothing ("SOLUTION
// NOT ACHIEVED", "NO CONVERGENCE", 0 %) prints its status only. "" when
// every printed point has one.
std::string unaccepted(const std::string& cst, const std::vector<Point>& pts) {
  std::map<std::string, int> accepted, printed;
  std::string heading;
  for (const std::string& l : split_lines(cst)) {
    const std::string t = trim(l);
    if (has(t, "LOAD CASE") || has(t, "LOAD COMB.")) heading = t;
    const bool partial = t.rfind("2 SOLUTION AT ", 0) == 0;
    if (t == "1 ANALYSIS COMPLETED" || (partial && !numbers(t.substr(14, 8)).empty() &&
                                         numbers(t.substr(14, 8)).front().v > 0.0))
      ++accepted[heading];
  }
  for (const Point& p : pts) ++printed[heading_of(p)];
  std::ostringstream why;
  for (const auto& [h, n] : printed)
    if (n > accepted[h]) why << h << ": " << n << " points printed, " << accepted[h] << " accepted states; ";
  return why.str();
}

double sgn(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// The load at the origin less the pile-head forces carried to the origin
// and the cap's own passive force, component by component, with what the
// printing allows each component to miss by; "" when the point balances by
// the engine's own measure (CAPBLM within kResidualLimit: forces against
// the forces at play, moments against the moments at play, a kind absent
// converted through the group's reach) on the residual less twice that
// allowance.
std::string unbalance(const Point& p, const Layout& g, const Expect& want = Expect{}) {
  const size_t nc = g.plane ? 3 : 6;
  std::ostringstream why;
  if (p.load.size() != nc) return "load has " + std::to_string(p.load.size()) + " components";
  // A point that prints no pile heads (a pushover point of a case printed
  // at the cap only) has nothing to balance here.
  if (p.piles.empty()) return "";
  if (p.piles.size() != g.heads.size())
    return std::to_string(p.piles.size()) + " pile heads printed for " + std::to_string(g.heads.size()) + " groups";
  std::vector<double> load(nc), r(nc), allow(nc);
  for (size_t k = 0; k < nc; ++k) {
    load[k] = r[k] = p.load[k].v;
    allow[k] = p.load[k].half_ulp;
  }
  // The reactions at play, as the engine sums them: each pile's (each
  // row's) force and moment at the origin, and the cap's own force.
  CapPlay play;
  const double coord_half = 0.0005 * g.arm;  // coordinates printed to 3 decimals
  for (size_t i = 0; i < p.piles.size(); ++i) {
    const auto& v = p.piles[i];
    const double n = g.count[i];
    const double x = g.heads[i][0] * g.arm, y = g.heads[i][1] * g.arm, z = g.heads[i][2] * g.arm;
    if (g.plane) {
      if (v.size() < 6) return "pile line too short";
      const Printed &fx = v[3], &fy = v[4], &m = v[5];
      // Moment about Z of the head forces: X down, Y across.
      const double at[3] = {n * fx.v, n * fy.v, n * (m.v + x * fy.v - y * fx.v)};
      for (int k = 0; k < 3; ++k) r[k] -= at[k];
      CAPPLY(play, at, 3);
      allow[0] += n * fx.half_ulp;
      allow[1] += n * fy.half_ulp;
      allow[2] += n * (m.half_ulp + std::fabs(x) * fy.half_ulp + std::fabs(y) * fx.half_ulp +
                       coord_half * (std::fabs(fx.v) + std::fabs(fy.v)));
    } else {
      if (v.size() < 12) return "pile line too short";
      const double F[3] = {v[6].v, v[7].v, v[8].v};
      const double h[3] = {v[6].half_ulp, v[7].half_ulp, v[8].half_ulp};
      const double a[3] = {x, y, z};
      // r x F
      const double M[3] = {a[1] * F[2] - a[2] * F[1], a[2] * F[0] - a[0] * F[2], a[0] * F[1] - a[1] * F[0]};
      const double at[6] = {F[0], F[1], F[2], v[9].v + M[0], v[10].v + M[1], v[11].v + M[2]};
      for (int k = 0; k < 6; ++k) r[k] -= at[k];
      CAPPLY(play, at, 6);
      const double fsum = std::fabs(F[0]) + std::fabs(F[1]) + std::fabs(F[2]);
      const double asum = std::fabs(a[0]) + std::fabs(a[1]) + std::fabs(a[2]);
      for (int k = 0; k < 3; ++k) {
        allow[k] += h[k];
        allow[3 + k] += v[9 + k].half_ulp + asum * (h[0] + h[1] + h[2]) + coord_half * fsum;
      }
    }
  }
  // The cap's own lateral force, printed with its sign as the load its soil
  // carries (as the pile heads' forces), its line of action at the printed
  // depth below the origin (in three dimensions the lever of the larger of
  // its two components, which both are taken at).
  if (!p.passive.empty()) {
    // The second results file gives the position in the moments' length
    // unit (in / m), not the layout's.
    const double xp = p.passive.back().v;
    if (g.plane) {
      const double P = p.passive[0].v;
      const double at[3] = {0.0, P, xp * P};
      for (int k = 0; k < 3; ++k) r[k] -= at[k];
      CAPPLY(play, at, 3);
      allow[1] += p.passive[0].half_ulp;
      allow[2] += std::fabs(xp) * p.passive[0].half_ulp + p.passive.back().half_ulp * std::fabs(P);
    } else if (p.passive.size() >= 3) {
      const double Py = p.passive[0].v, Pz = p.passive[1].v;
      const double at[6] = {0.0, Py, Pz, 0.0, -xp * Pz, xp * Py};
      for (int k = 0; k < 6; ++k) r[k] -= at[k];
      CAPPLY(play, at, 6);
      allow[1] += p.passive[0].half_ulp;
      allow[2] += p.passive[1].half_ulp;
      allow[4] += std::fabs(xp) * p.passive[1].half_ulp + p.passive.back().half_ulp * std::fabs(Pz);
      allow[5] += std::fabs(xp) * p.passive[0].half_ulp + p.passive.back().half_ulp * std::fabs(Py);
    }
  }
  // The group's reach in the moments' length unit (in, or m in SI runs),
  // at least one inch.
  double reach = g.arm == 12.0 ? 1.0 : 0.0254;
  for (const auto& h : g.heads) reach = std::max(reach, g.arm * std::hypot(h[0], std::hypot(h[1], h[2])));
  // What the printing can have moved each component is not held against it.
  std::vector<double> net(nc);
  for (size_t k = 0; k < nc; ++k) net[k] = sgn(r[k]) * std::max(std::fabs(r[k]) - 2.0 * allow[k], 0.0);
  double kind = 0.0;
  CapPlay along;
  along.F = want.along;
  const double ratio = CAPBLM(load.data(), net.data(), static_cast<int32_t>(nc), play, reach, &kind, &along);
  if (!(ratio <= kResidualLimit)) why << " balance " << ratio << " beyond " << kResidualLimit << ":";
  if (want.kind >= 0.0 && !(kind <= want.kind)) why << " balance by kind " << kind << " beyond " << want.kind << ":";
  const size_t nf = g.plane ? 2 : 3;
  for (size_t k = 0; k < nf && want.loaded >= 0.0; ++k)
    if (load[k] != 0.0 && !(std::fabs(net[k]) <= want.loaded * std::fabs(load[k])))
      why << " force " << k + 1 << " left " << net[k] << " of its load " << load[k] << ";";
  for (size_t k = 0; k < nc && want.direction >= 0.0; ++k)
    if (load[k] != 0.0 && !(std::fabs(net[k]) <= want.direction * std::fabs(load[k])))
      why << " component " << k + 1 << " left " << net[k] << " of its load " << load[k] << ";";
  if (!why.str().empty())
    for (size_t k = 0; k < nc; ++k) why << " component " << k + 1 << " residual " << r[k] << ";";
  return why.str();
}

// The values of point P, on the layout G, that the expect file WANT gives
// by hand (`disp`, `heads`); "" when each holds, else what does not.
std::string against_hand(const Point& p, const Layout& g, const Expect& want) {
  std::ostringstream why;
  for (const auto& d : want.disp) {
    const size_t k = static_cast<size_t>(d[0]) - 1;
    if (k >= p.disp.size()) {
      why << " no displacement " << d[0] << ";";
      continue;
    }
    const Printed& v = p.disp[k];
    if (!(std::fabs(v.v - d[1]) <= d[2] * std::fabs(d[1]) + v.half_ulp))
      why << " displacement " << d[0] << " " << v.v << " where " << d[1] << " is worked;";
  }
  if (want.heads >= 0.0)
    for (const auto& v : p.piles)
      for (size_t k = g.plane ? 3 : 6; k < (g.plane ? 6u : 12u) && k < v.size(); ++k)
        if (!(std::fabs(v[k].v) <= want.heads)) why << " a head force " << v[k].v << ";";
  return why.str();
}

// Displacements given at a specified point and printed other than given:
// for each case of WANT's `given` lines, the fraction of the load it
// reached (its status line in CST: 1 the whole, 2 the percentage), and in
// the results file OUT each displacement block of the point under that
// case whose heading marks a component given ("IN*", "RAD*", "M*"): the
// component printed at that fraction of the given value, within a
// millionth of it, the half unit of its last printed digit and what the
// printed percentage rounded off (and 1E-10,
// the rounding of a component given as nothing: a rotation of 1E-19 rad
// where none is given). A case
// with no such block, or no status, is a fault too. "" when all hold.
std::string given_unmet(const std::string& out, const std::string& cst, const Expect& want) {
  std::ostringstream why;
  for (const Given& g : want.given) {
    const std::string head = "LOAD CASE :" + std::string(g.lcase < 10 ? "     " : "    ") + std::to_string(g.lcase);
    double t = -1.0, t_half = 0.0;  // the fraction and what its printing rounded off
    bool in_case = false;
    for (const std::string& l : split_lines(cst)) {
      const std::string s = trim(l);
      if (has(s, "LOAD CASE") || has(s, "LOAD COMB.")) in_case = s == head;
      if (!in_case) continue;
      if (s == "1 ANALYSIS COMPLETED") t = 1.0;
      const auto q = s.rfind("2 SOLUTION AT ", 0) == 0 ? numbers(s.substr(14, 8)) : std::vector<Printed>{};
      if (!q.empty()) {
        t = q[0].v / 100.0;
        t_half = q[0].half_ulp / 100.0;
      }
    }
    if (t < 0.0) {
      why << " case " << g.lcase << ": no accepted state;";
      continue;
    }
    const auto lines = split_lines(out);
    int blocks = 0;
    in_case = false;
    for (size_t i = 0; i + 5 < lines.size(); ++i) {
      if (has(lines[i], "LOAD CASE :")) in_case = trim(lines[i]) == head;
      if (!in_case || !has(lines[i], "DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT")) continue;
      ++blocks;
      // Two rows of three after their headings: translations, rotations.
      size_t row = i + 1, d0 = 0;
      for (int r = 0; r < 2; ++r, d0 += 3) {
        while (row < lines.size() && lines[row].find(',') == std::string::npos) ++row;
        if (row + 1 >= lines.size()) break;
        const std::string& h = lines[row];
        const auto vals = numbers(lines[row + 1]);
        size_t at = 0;
        for (size_t c = 0; c < 3 && c < vals.size(); ++c) {
          at = h.find(',', at);
          if (at == std::string::npos) break;
          const size_t end = h.find_first_of(" *", at);
          ++at;
          if (end == std::string::npos || h[end] != '*') continue;
          const double w = t * g.d[d0 + c];
          const double room = 1e-6 * std::fabs(w) + vals[c].half_ulp + t_half * std::fabs(g.d[d0 + c]) + 1e-10;
          if (!(std::fabs(vals[c].v - w) <= room))
            why << " case " << g.lcase << ": given displacement " << d0 + c + 1 << " printed " << vals[c].v
                << " where " << w << " is given;";
        }
        row += 2;
      }
    }
    if (blocks == 0) why << " case " << g.lcase << ": no point block printed;";
  }
  return why.str();
}

// An axial curve-end warning of the runtime file ("APPARENT FAILURE IN PULL
// OUT", "... IN BEARING", or the end load held) at a head movement of
// round-off: a head at rest, moved by the roundings of the cap's solution
// (1E-17 in under a torsion), has not passed the end of its curve. No pile
// resolves a movement of 1E-12 in (or m). "" when there is none; else the
// first, with its line.
std::string roundoff_curve_end(const std::string& runtime) {
  const std::string key = "AX. DISP.=";
  for (const std::string& l : split_lines(runtime)) {
    const size_t k = l.find(key);
    if (k == std::string::npos) continue;
    const double d = std::atof(l.c_str() + k + key.size());
    if (std::fabs(d) < 1e-12) return trim(l);
  }
  return "";
}

// Numbers of a report that lost their exponent letter: a field that shows a
// three-digit exponent drops its E ("1.28988+116"), and reads back as
// another number. No value a point prints can legitimately reach it (a cap
// or a pile moved 1E100 in is a state no load path leads to; the writers
// print a value below 1E-50 as 0), so one in a report is a fault to find.
// "" when there is none; else the first, with its line.
std::string lost_exponent(const std::string& report) {
  for (const std::string& l : split_lines(report)) {
    std::istringstream in(l);
    for (std::string t; in >> t;) {
      const size_t n = t.size();
      if (n < 6 || (t[n - 4] != '+' && t[n - 4] != '-')) continue;
      if (!std::all_of(t.end() - 3, t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        continue;
      const std::string mant = t.substr(0, n - 4);
      const size_t dot = mant.find('.');
      if (dot == std::string::npos || !std::isdigit(static_cast<unsigned char>(mant.back()))) continue;
      if (std::all_of(mant.begin(), mant.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
          }))
        return t + " in: " + trim(l);
    }
  }
  return "";
}

// Key results of every point, one line a vector, for the reference file.
std::string key_results(const std::vector<Point>& pts) {
  std::ostringstream out;
  out.precision(9);
  out << std::scientific;
  auto line = [&](const std::string& tag, const std::vector<Printed>& v) {
    out << tag;
    for (const Printed& x : v) out << ' ' << x.v;
    out << '\n';
  };
  for (size_t i = 0; i < pts.size(); ++i) {
    out << "point " << i + 1 << ": " << pts[i].where << '\n';
    line("load", pts[i].load);
    line("disp", pts[i].disp);
    if (!pts[i].passive.empty()) line("passive", pts[i].passive);
    for (const auto& p : pts[i].piles) line("pile", p);
  }
  return out.str();
}

// The first value of two reference texts that differs beyond `tol` of the
// scale of its kind on the line; "" when none does. Kinds: a pile line's
// displacements with its rotations, its forces with its moments (a free
// head's moment of round-off is measured on the forces' scale), and its
// stress; every other line is one kind.
std::string reference_difference(const std::string& want, const std::string& got, double tol) {
  const auto a = split_lines(want), b = split_lines(got);
  if (a.size() != b.size())
    return "reference has " + std::to_string(a.size()) + " lines, the run " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    std::istringstream ia(a[i]), ib(b[i]);
    std::string ta, tb;
    ia >> ta;
    ib >> tb;
    if (ta != tb) return "line " + std::to_string(i + 1) + ": " + a[i] + " | " + b[i];
    if (ta == "point") continue;
    std::vector<double> va, vb;
    for (double x; ia >> x;) va.push_back(x);
    for (double x; ib >> x;) vb.push_back(x);
    if (va.size() != vb.size()) return "line " + std::to_string(i + 1) + ": " + a[i] + " | " + b[i];
    const size_t half = ta == "pile" ? (va.size() - 1) / 2 : va.size();
    for (size_t k = 0; k < va.size(); ++k) {
      const size_t from = k < half ? 0 : k < 2 * half ? half : 2 * half;
      const size_t to = k < half ? half : k < 2 * half ? 2 * half : va.size();
      double scale = 0.0;
      for (size_t j = from; j < to; ++j) scale = std::max({scale, std::fabs(va[j]), std::fabs(vb[j])});
      if (std::fabs(va[k] - vb[k]) > tol * scale + 1e-300) {
        std::ostringstream m;
        m << "line " << i + 1 << " value " << k + 1 << ": reference " << va[k] << ", run " << vb[k] << " (" << a[i]
          << ")";
        return m.str();
      }
    }
  }
  return "";
}


// Step attempts of the runtime file whose last increments do not shrink
// faster than at a steady rate: "" when, in every attempt of three or more
// iterations, the last relative increment (ErrDsp) is below 1E-12 or its
// ratio to the one before is at most the ratio before it to the power 3/2.
// Newton with its exact tangent closes quadratically (each ratio about the
// square of the last); a steady halving (a ratio of 1/2 at every
// iteration) says nothing of the distance to the solution.
std::string not_quadratic(const std::string& run) {
  std::ostringstream why;
  std::vector<double> err;
  int attempt = 0;
  auto judge = [&] {
    const size_t n = err.size();
    if (n < 3) return;
    const double e0 = err[n - 3], e1 = err[n - 2], e2 = err[n - 1];
    if (e2 <= 1e-12) return;
    if (!(e0 > 0.0 && e1 > 0.0 && e2 / e1 <= std::pow(e1 / e0, 1.5)))
      why << " attempt " << attempt << ": " << e0 << ", " << e1 << ", " << e2 << ";";
  };
  for (const std::string& l : split_lines(run)) {
    if (has(l, "ITERATION") && !has(l, "ITERATIONS")) {
      if (std::atoi(l.c_str() + l.find("ITERATION") + 9) == 1) {
        judge();
        err.clear();
        ++attempt;
      }
    } else if (has(l, "- ErrDsp")) {
      err.push_back(std::strtod(l.c_str() + l.find("ErrDsp") + 6, nullptr));
    }
  }
  judge();
  return why.str();
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, Run) {
  test::SeamScope seam;
  const fs::path dir = corpus_root() / GetParam();
  const Expect want = read_expect(dir);

  seam->nproc = 1;
  const auto one = test::run_example(dir);
  seam->nproc = 8;
  const auto many = test::run_example(dir);
  seam->nproc = 0;

  // The same reports on one thread and on eight.
  EXPECT_EQ(test::report_difference(one, many), "") << "1 and 8 threads";

  // The outcome.
  EXPECT_EQ(outcome(one), want.exit);
  const auto cst = split_lines(output(one, ".cst"));
  for (const std::string& s : want.status_lines) {
    const bool found = std::any_of(cst.begin(), cst.end(), [&](const std::string& l) { return trim(l) == s; });
    EXPECT_TRUE(found) << "status line not found: " << s;
  }
  for (const std::string& s : want.listing_text)
    EXPECT_NE(output(one, ".pls").find(s), std::string::npos) << "not in the plate listing: " << s;
  for (const std::string& s : want.results_text)
    EXPECT_NE(output(one, ".out").find(s), std::string::npos) << "not in the results file: " << s;

  // Equilibrium of every printed point.
  const Layout g = read_layout(output(one, ".ech"));
  const auto pts = read_points(output(one, ".ou2"));
  for (const Point& p : pts) EXPECT_EQ(unbalance(p, g, want), "") << p.where;
  for (const Point& p : pts) EXPECT_EQ(against_hand(p, g, want), "") << p.where;
  EXPECT_EQ(given_unmet(output(one, ".out"), output(one, ".cst"), want), "");
  // ... and every point printed is an accepted state, complete or partial.
  if (want.quadratic) {
    EXPECT_EQ(not_quadratic(output(one, ".run")), "");
  }
  EXPECT_EQ(unaccepted(output(one, ".cst"), pts), "");
  // No printed number lost its exponent letter (the iteration traces may
  // show an attempt that runs off; the reports never).
  for (const char* ext : {".out", ".sum", ".ou2"}) EXPECT_EQ(lost_exponent(output(one, ext)), "") << ext;
  EXPECT_EQ(roundoff_curve_end(output(one, ".run")), "");

  // Key results against the reference.
  const std::string got = key_results(pts);
  const fs::path ref = dir / "reference";
  const char* write = std::getenv("TORVA_CORPUS_WRITE");
  if (write && std::string(write) == "1") {
    std::ofstream(ref, std::ios::binary) << got;
  } else {
    ASSERT_TRUE(fs::exists(ref)) << "no reference in " << dir << " (TORVA_CORPUS_WRITE=1 writes it)";
    EXPECT_EQ(reference_difference(test::RunDir::read(ref.string()), got, 1e-6), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, Corpus, ::testing::ValuesIn(corpus_names()),
                         [](const ::testing::TestParamInfo<std::string>& run) { return run.param; });
// A checkout without run folders still builds and runs its other tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Corpus);

// Load sweeps, one table a road of the cap solution: the rigid cap in space
// and in the plane, the plate cap, the embedded cap on its passive pressure
// and as a member on p-y springs, and the rigid cap loaded at a specified
// point. Each road carries one base foundation, four fixed-head 14-in pipes
// 30 ft long at the corners of a 6-ft square (in the plane two rows of two),
// in soft clay (c 400 to 800 lb/ft2) and in sand (35 degrees), under loads
// swept by size in decades from 1 lb (1 lb-in) up to what plain loading
// carries there, along four directions (along Y; diagonal, across Y and Z
// at 3 to 4, in the plane down and along Y at 4 to 3; a moment about Z; a
// vertical load 1 ft off the centre), each alone and beside a dominant
// vertical load of 100 kip at the centre (in the same case: it grows with
// the step's fraction as the swept load does). A safeguard proven
// on one load at one size can stop every other size on its road; a sweep
// sees it. Every load up to the capacity completes and balances along each
// loaded direction to 1E-3 of that direction's load; completion is
// monotone (no load smaller than one that completes along the same
// direction ends short); the load past the capacity stops, balanced, no
// lower than the largest load of its row that completes less one smallest
// step of its own (the first step halved while the half is at least the
// smallest fraction 0.001): plain loading from rest follows its own
// proportional path up to where that smaller load's path already stood in
// balance, so a stop below it is the iteration giving up, not the piles.
//
// A row's capacity is what plain loading reached on a grid of 1, 2 and 5
// per decade, each load a point of its own solved from rest, at the
// smallest step 0.001: the largest load of the grid carried in full (by
// this engine or an earlier build of it: a balanced solution plain loading
// found), and the next one, which stopped. The sweep's points take the
// same steps, the capacity itself among them. Where a smaller load of the
// grid stopped, the row says so.
//
// In sand the moment's capacity is where a row of piles reaches an end of
// its axial curve (2E7 lb-in carried with every pile on its curves, 5E7
// past it on every road). A pile past that end has failed and carries
// nothing, and beyond it plain loading lands on one branch or the other
// by its steps: a state whose uplift piles hang pulled out tens of inches
// past their curve (2E8 lb-in completes so, the cap turned 0.8 rad), or a
// stop at the last state with every pile on its curves, or, with no
// vertical load, a state where every pile has failed and nothing holds the
// cap vertically (ended with that message). Those loads are past the
// capacity.
//
// Three more foundations walk the roads whose iteration meets a curve
// without stiffness or a pile that yields, each a shared case's piles at
// the corners of an 8-ft square (in the plane two rows of two), at the
// first step 1 and at 0.1: 14-in pipes 60 ft long on user p-y curves with
// no resistance over the first 0.1 in and user axial curves carrying 60,
// 180 and 250 kip at 0.05, 0.3 and 1 in (the gapped group), the same pipes
// on ordinary user p-y curves and on user axial curves slack over +-0.05
// in then 180 kip at 0.3 in (the slack group), and 18-in pipes 60 ft long
// in soft clay whose bending is elastic-plastic at Mn 3.0E6 lb-in (the
// hinged group, which carries 261.6 kip along Y: swept finely near it).
// Where the load is vertical alone, at the centre of a rigid cap, every
// pile carries a quarter of it on its axial curve, and the cap settles
// where the curve carries that quarter (the slack group: 0.05 + 0.25 x
// (V/4)/180 kip in, for V up to 720 kip).
enum SweepGround { kClay, kSand, kGapped, kSlack, kHinged, kGrounds };
enum SweepDir { kAlongY, kDiagonal, kMoment, kOffCentre, kDown };
enum class SweepRoad { kSpace, kPlane, kPlate, kPassive, kMember, kPoint };
constexpr double kDominant = 100000.0;  // lb, down at the origin
constexpr double kSweepSmallest = 0.001;  // the smallest fraction a step may be halved to
constexpr size_t kSweepCases = 100;        // the load cases a run may hold

struct SweepRow {
  SweepGround ground;
  SweepDir dir;
  double vertical;  // held in full (lb)
  double carried;   // the largest load plain loading carries (lb or lb-in)
  double stops;     // the next load of the grid, which stops: past the capacity
  double first = 1.0;  // the first step, a fraction of the load
  std::vector<double> near = {};  // loads swept between the decades, up to the capacity
  // An open fault of the road on this row, named here: a load of the row
  // that ends short of its full value, or a load past the capacity that
  // stops below a load the row completes, is counted and printed, not
  // failed, until the road is mended.
  const char* open = nullptr;
};

// A foundation of the sweeps: its options (user p-y curves, user axial
// curves, nonlinear bending), the half spacing of its heads (ft), its piles
// and soil (the records from the pile properties on, with the user p-y
// curves when it has them) and its user axial curve (load, settlement),
// the same for every pile, or none.
struct SweepFoundation {
  const char* name;
  int py, axial, mphi;
  const char* half;
  std::string piles;
  std::vector<std::array<double, 2>> curve;
};

const std::vector<SweepFoundation>& sweep_foundations() {
  static const std::string pipe14 =
      "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE 14 X 0.5'\n14 13 0 0 0 0 0 0\n"
      "11200000 21.20575041 483.7561813 483.7561813 0.0 1.083613846e+10 0 0.0 29000000 0.0 43.98229715 0 0 0.0 0\n"
      "0 0 0.5 0 0 0\n'NONE'\n";
  static const std::string base = "PILE PROPERTIES\n1\n1 1\n20 30.0 1\n0.0 30.0 1\n" + pipe14 + "SOIL LAYERS\n1\n";
  // User p-y curves at 0, 20 and 60 ft, rising to 200, 2,000 and 6,000 lb/in
  // past a gap, or from rest.
  auto user_py = [](bool gap) {
    std::ostringstream c;
    c << "USER P-Y CURVES\n1\n1 3\n";
    const char* depth[] = {"0.0", "20.0", "60.0"};
    const double p[] = {200.0, 2000.0, 6000.0};
    for (int k = 0; k < 3; ++k) {
      c << depth[k] << '\n' << (gap ? 6 : 5) << "\n0.0 0.0\n";
      if (gap) c << "0.1 0.0\n";
      const double y0 = gap ? 0.1 : 0.0;
      c << y0 + 0.02 << ' ' << 0.3 * p[k] << '\n'
        << y0 + 0.2 << ' ' << 0.8 * p[k] << '\n'
        << y0 + 0.8 << ' ' << p[k] << "\n10.0 " << p[k] << '\n';
    }
    return c.str();
  };
  static const std::string shared14 = "PILE PROPERTIES\n1\n1 1\n60 60.0 1\n0.0 60.0 1\n" + pipe14 +
                                      "SOIL LAYERS\n1\n1 5\n0.0 100.0\n2 9\n60.0 0 0 0 0 0 0 0 0\n"
                                      "60.0 0 0 0 0 0 0 0 0\n";
  static const std::vector<SweepFoundation> all = {
      {"clay", 0, 0, 0, "3",
       base + "1 1\n0 50\n2 9\n40 400 0 0 0 0.02 0 0 0\n40 800 0 0 0 0.02 0 0 0\n", {}},
      {"sand", 0, 0, 0, "3", base + "1 4\n0 50\n2 9\n60 0 35 0 0 0 0 0 0\n60 0 35 0 0 0 0 0 0\n", {}},
      {"gapped p-y group", 1, 1, 0, "4", shared14 + user_py(true),
       {{{-200000.0, -1.0}}, {{-150000.0, -0.3}}, {{-50000.0, -0.05}}, {{0.0, 0.0}}, {{60000.0, 0.05}},
        {{180000.0, 0.3}}, {{250000.0, 1.0}}}},
      {"slack axial group", 1, 1, 0, "4", shared14 + user_py(false),
       {{{-200000.0, -1.0}}, {{-150000.0, -0.3}}, {{0.0, -0.05}}, {{0.0, 0.0}}, {{0.0, 0.05}},
        {{180000.0, 0.3}}, {{250000.0, 1.0}}}},
      {"hinged group", 0, 1, 1, "4",
       "PILE PROPERTIES\n1\n1 1\n150 60.0 1\n0.0 60.0 1\nCROSS SECTIONS\n1\n1 0 0 0\n'PIPE 18 MP 3E6'\n"
       "18.0 17.0 0 0 0 0 0 0\n11200000.0 27.48893571891069 1053.1698497307657 1053.1698497307657 0.0 "
       "23591004633.96915 3000000.0 0.0 29000000.0 0.0 56.548667764616276 1 3000000.0 0.0 0\n"
       "0 0 0.5 0 0 0\n'NONE'\nSOIL LAYERS\n1\n1 1\n0.0 80.0\n2 9\n"
       "50.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n50.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n",
       {{{-4000000.0, -2.0}}, {{4000000.0, 2.0}}}},
  };
  return all;
}

const char* const kSweepDir[] = {"along Y", "diagonal", "moment", "off centre", "down"};

// One load case of a sweep: its row and the load along the row's direction.
struct SweepCase {
  const SweepRow* row;
  double size;
  bool past;  // beyond the capacity
};

std::string sweep_number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

// The input data file of one road and foundation with one load case a
// point.
std::string sweep_input(SweepRoad road, const SweepFoundation& f, const std::vector<SweepCase>& cases) {
  const bool plane = road == SweepRoad::kPlane;
  const bool embedded = road == SweepRoad::kPassive || road == SweepRoad::kMember;
  const bool point = road == SweepRoad::kPoint;
  std::ostringstream in;
  const auto num = sweep_number;
  in << "LOAD SWEEP\nFOUR FIXED-HEAD PIPES, " << f.name << "\nOPTIONS\n1 " << (plane ? 2 : 3) << ' '
     << (embedded ? 3 : 0) << ' ' << (road == SweepRoad::kPlate ? 1 : 0) << ' ' << f.py << ' ' << f.axial << " 0 0 "
     << f.mphi << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nPILE CAP\n";
  if (road == SweepRoad::kPlate) in << "9 9 3 0 0 0\n0 0 2 2 3.6E6 0.2\n";
  if (embedded) in << "9 9 3 0 0 0\n" << (road == SweepRoad::kMember ? 1 : 0) << " 0 3 0 0 0\n";
  if (!embedded && road != SweepRoad::kPlate) in << "0 0 0 0 0 0\n";
  in << "LOAD CASES\n" << cases.size() << " 0 0 0 0\n";
  for (const SweepCase& c : cases) {
    const SweepRow& r = *c.row;
    const double s = c.size;
    in << "0 0 8 1 0 100 100\n1.0E-5 1.0E-5 " << num(r.first) << ' ' << num(kSweepSmallest) << '\n'
       << kSweepDir[r.dir] << " V " << num(r.vertical) << " SIZE " << num(s) << "\n1 0 0 0 0 0 0 " << (point ? 1 : 0)
       << "\n1 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n";
    if (point) {
      // Loads given on every freedom at a point 3 ft above the origin but
      // the torsion, held: V, HY, MZ, HZ, MY; off the centre as V with its
      // moment.
      double v = r.vertical, hy = 0.0, mz = 0.0, hz = 0.0;
      if (r.dir == kAlongY) hy = s;
      if (r.dir == kDiagonal) hy = 0.6 * s, hz = 0.8 * s;
      if (r.dir == kMoment) mz = s;
      if (r.dir == kOffCentre) v += s, mz = -12.0 * s;
      if (r.dir == kDown) v += s;
      in << "0\n0\n0\n1 1 1 1 1 0\n0 " << num(v) << " 0 " << num(hy) << " 0 " << num(mz) << "\n0 " << num(hz)
         << " 0 0 0 0\n-3.0 0.0 0.0\n";
    } else {
      // Concentrated loads: V, HY, MZ, HZ, MY, MX and the point X, Y, Z.
      std::vector<std::string> loads;
      if (r.vertical != 0.0) loads.push_back(num(r.vertical) + " 0 0 0 0 0 0 0 0");
      if (r.dir == kAlongY) loads.push_back("0 " + num(s) + " 0 0 0 0 0 0 0");
      if (r.dir == kDiagonal)
        loads.push_back(plane ? num(0.8 * s) + " " + num(0.6 * s) + " 0 0 0 0 0 0 0"
                              : "0 " + num(0.6 * s) + " 0 " + num(0.8 * s) + " 0 0 0 0 0");
      if (r.dir == kMoment) loads.push_back("0 0 " + num(s) + " 0 0 0 0 0 0");
      if (r.dir == kOffCentre) loads.push_back(num(s) + " 0 0 0 0 0 0 1 0");
      if (r.dir == kDown) loads.push_back(num(s) + " 0 0 0 0 0 0 0 0");
      in << loads.size() << '\n';
      for (const std::string& l : loads) in << l << '\n';
      in << "0\n0\n";
    }
    in << "0\n0\n";
  }
  in << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\nPILE GROUPS\n";
  // The embedded cap stands in the soil: the heads at its bottom, 3 ft
  // down, the ground line at its top.
  const char* head = embedded ? "3 " : "0 ";
  const char* offset = embedded ? " -3\n" : " 0\n";
  const std::string h = f.half, minus = "-" + h;
  // Every pile on user p-y set 1 and user axial curve 1 where the
  // foundation has them, else on curves generated from the soil (the
  // first of each list).
  if (plane) {
    in << "2\n";
    for (const std::string& y : {minus, h})
      in << "2 2 1 " << f.py << ' ' << f.axial << " 0 1\n0.0 " << num(2.0 * std::atof(f.half))
         << " 1.0 1.0 1.0\n" << head << y << " 0.0" << offset;
  } else {
    in << "4\n";
    for (const std::string& y : {minus, h})
      for (const std::string& z : {minus, h})
        in << "2 2 1 " << f.py << ' ' << f.axial << " 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" << head << y << ' '
           << z << " 0.0 90.0 0.0" << offset;
  }
  in << f.piles;
  in << "AXIAL CURVE PILE GROUPS\n1\n1\n";
  if (!plane) in << "TORSION CURVE PILE GROUPS\n1\n1\n";
  if (!f.curve.empty()) {
    in << "USER AXIAL CURVES\n1\n1 " << f.curve.size() << '\n';
    for (const auto& p : f.curve) in << num(p[0]) << ' ' << num(p[1]) << '\n';
  }
  in << "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return in.str();
}

// The settlement at which the axial curve CURVE carries the load Q in
// bearing, read back along its points (its first point with load past any
// slack); -1 past its last point.
double curve_settlement(const std::vector<std::array<double, 2>>& curve, double q) {
  for (size_t k = 1; k < curve.size(); ++k) {
    const auto &a = curve[k - 1], &b = curve[k];
    if (b[1] > 0.0 && q <= b[0] && q > a[0]) return a[1] + (q - a[0]) * (b[1] - a[1]) / (b[0] - a[0]);
  }
  return -1.0;
}

// The coded status line of each load case of a per-case status file ("1
// ANALYSIS COMPLETED", "2 SOLUTION AT ..."), by case number.
std::map<int, std::string> case_status(const std::string& cst) {
  std::map<int, std::string> status;
  int number = 0;
  for (const std::string& l : split_lines(cst)) {
    const std::string t = trim(l);
    if (has(t, "LOAD CASE :")) number = std::atoi(t.c_str() + t.find(':') + 1);
    else if (t.size() > 2 && std::isdigit(static_cast<unsigned char>(t[0])) && t[1] == ' ') status[number] = t;
  }
  return status;
}

// The fraction of its load a case's status line says it reached, with what
// the printed percentage rounded off: 1 complete, the percentage of a
// partial point, 0 else.
Printed reached_fraction(const std::string& st) {
  if (st == "1 ANALYSIS COMPLETED") return {1.0, 0.0};
  if (st.rfind("2 SOLUTION AT ", 0) == 0) {
    const auto q = numbers(st.substr(14, 8));
    if (!q.empty()) return {q[0].v / 100.0, q[0].half_ulp / 100.0};
  }
  return {0.0, 0.0};
}

// The smallest step a row's points can take: its first step halved while
// the half is no smaller than the smallest fraction.
double smallest_step(const SweepRow& r) {
  double s = r.first;
  while (0.5 * s >= kSweepSmallest) s *= 0.5;
  return s;
}

// The loads a row sweeps within its capacity: the decades from 1 up to it
// and the row's loads near it.
std::vector<double> sweep_sizes(const SweepRow& r) {
  std::vector<double> sizes;
  for (double s = 1.0; s <= r.carried * (1.0 + 1e-12); s *= 10.0) sizes.push_back(s);
  for (double s : r.near) sizes.push_back(s);
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end(),
                          [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); }),
              sizes.end());
  return sizes;
}

// Outcome counts of a road's sweep.
struct SweepTally {
  int completed = 0, short_within = 0, short_past = 0, nonmonotone = 0, unbalanced = 0, stopped_low = 0,
      settled_off = 0;
};

// Runs every row of a road, foundation by foundation, on one thread and on
// eight, checks each point and prints the counts of each foundation.
void sweep(const char* name, SweepRoad road, const std::vector<SweepRow>& rows) {
  test::SeamScope seam;
  for (int ground = 0; ground < kGrounds; ++ground) {
    const SweepFoundation& f = sweep_foundations()[static_cast<size_t>(ground)];
    SweepTally tally;
    std::vector<SweepCase> cases;
    for (const SweepRow& r : rows) {
      if (r.ground != ground) continue;
      for (double s : sweep_sizes(r)) cases.push_back({&r, s, false});
      cases.push_back({&r, r.stops, true});
    }
    if (cases.empty()) continue;
    // A run holds at most kSweepCases load cases: the cases go in as many
    // runs as they need, each run on one thread and on eight.
    std::vector<std::string> status(cases.size(), "no status line");
    std::vector<Point> pts;
    std::map<size_t, size_t> printed;  // case index, its point
    Layout g;
    for (size_t from = 0; from < cases.size(); from += kSweepCases) {
      const std::vector<SweepCase> part(cases.begin() + static_cast<std::ptrdiff_t>(from),
                                        cases.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(cases.size(), from + kSweepCases)));
      const std::string input = sweep_input(road, f, part);
      seam->nproc = 1;
      const auto one = test::run_input(input);
      seam->nproc = 8;
      const auto many = test::run_input(input);
      seam->nproc = 0;
      EXPECT_EQ(test::report_difference(one, many), "") << name << ", " << f.name << ": 1 and 8 threads";
      for (const auto& [n, st] : case_status(output(one, ".cst")))
        if (n >= 1 && static_cast<size_t>(n) <= part.size()) status[from + static_cast<size_t>(n) - 1] = st;
      g = read_layout(output(one, ".ech"));
      const auto got = read_points(output(one, ".ou2"));
      EXPECT_EQ(unaccepted(output(one, ".cst"), got), "") << name << ", " << f.name;
      for (const Point& p : got) {
        printed[from + static_cast<size_t>(std::atoi(p.where.c_str() + p.where.find(':') + 1)) - 1] = pts.size();
        pts.push_back(p);
      }
    }
    Expect want;
    want.direction = 1e-3;
    // A rigid cap under a vertical load alone at its centre settles as
    // every pile's curve carries its share.
    const bool rigid = road == SweepRoad::kSpace || road == SweepRoad::kPlane || road == SweepRoad::kPoint;
    auto where = [&](size_t i) {
      const SweepCase& c = cases[i];
      std::ostringstream w;
      w << name << ", " << f.name << ", " << kSweepDir[c.row->dir] << ", vertical " << sweep_number(c.row->vertical)
        << ", first step " << sweep_number(c.row->first) << ", size " << sweep_number(c.size) << " (case "
        << i % kSweepCases + 1 << " of run " << i / kSweepCases + 1 << ")";
      return w.str();
    };
    // Per row, the largest load that completed.
    std::map<const SweepRow*, double> largest;
    for (size_t i = 0; i < cases.size(); ++i) {
      const SweepCase& c = cases[i];
      const std::string& st = status[i];
      const bool complete = st == "1 ANALYSIS COMPLETED";
      if (complete) {
        ++tally.completed;
        largest[c.row] = std::max(largest[c.row], c.size);
      } else {
        ++(c.past ? tally.short_past : tally.short_within);
        if (!c.past && c.row->open != nullptr)
          std::printf("[ sweep    ] %s: ended short (%s): open, %s\n", where(i).c_str(), st.c_str(), c.row->open);
        else if (!c.past)
          ADD_FAILURE() << where(i) << ": ended short within the capacity " << sweep_number(c.row->carried) << ": "
                        << st;
      }
      EXPECT_TRUE(!complete || printed.count(i)) << where(i) << ": completed, no point printed";
      if (!printed.count(i)) continue;
      const Point& p = pts[printed.at(i)];
      const std::string off = unbalance(p, g, want);
      if (!off.empty()) ++tally.unbalanced;
      // An open row's point is printed with what it leaves (a light load
      // on piles that lean either way balances only within the rounding of
      // the heads' forces under the dominant load).
      if (!off.empty() && c.row->open != nullptr)
        std::printf("[ sweep    ] %s: %s: %s: open, %s\n", where(i).c_str(), st.c_str(), off.c_str(), c.row->open);
      else
        EXPECT_EQ(off, "") << where(i) << ": " << st;
      const double hand = curve_settlement(f.curve, c.size / 4.0);
      if (complete && rigid && c.row->dir == kDown && c.row->vertical == 0.0 && hand > 0.0 && !p.disp.empty()) {
        const Printed& w = p.disp[0];
        const bool off_hand = !(std::fabs(w.v - hand) <= 1e-6 * hand + w.half_ulp);
        if (off_hand) ++tally.settled_off;
        EXPECT_FALSE(off_hand) << where(i) << ": settles " << w.v << " in where its curves give " << hand;
      }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
      const SweepCase& c = cases[i];
      const std::string& st = status[i];
      if (st == "1 ANALYSIS COMPLETED") continue;
      if (c.size < largest[c.row]) {
        ++tally.nonmonotone;
        if (c.row->open == nullptr)
          ADD_FAILURE() << where(i) << ": ended short (" << st << ") below " << sweep_number(largest[c.row])
                      << ", which completed";
      }
      // Where a load past the capacity stopped: no lower than the largest
      // load of its row that completed, less one smallest step.
      const Printed t = reached_fraction(st);
      const double step = smallest_step(*c.row);
      if (c.past && (t.v + t.half_ulp + step) * c.size < largest[c.row]) {
        ++tally.stopped_low;
        if (c.row->open != nullptr) {
          std::printf("[ sweep    ] %s: stopped at %s (%s), below %s: open, %s\n", where(i).c_str(),
                      sweep_number(t.v * c.size).c_str(), st.c_str(), sweep_number(largest[c.row]).c_str(),
                      c.row->open);
          continue;
        }
        ADD_FAILURE() << where(i) << ": stopped at " << sweep_number(t.v * c.size) << " (" << st << "), below "
                      << sweep_number(largest[c.row]) << ", which completed, less one smallest step "
                      << sweep_number(step * c.size);
      }
    }
    // The counts for the record of a build (the test's output, not the
    // engine's).
    std::printf("[ sweep    ] %s, %s: %d completed, %d ended short within the capacity, %d past it, %d "
                "monotone violations, %d out of balance, %d stopped below a completed load, %d settled off the "
                "curves\n",
                name, f.name, tally.completed, tally.short_within, tally.short_past, tally.nonmonotone,
                tally.unbalanced, tally.stopped_low, tally.settled_off);
  }
}

// The rigid cap in space.
TEST(LoadSweep, RigidCapInSpace) {
  // foundation, direction, vertical load, carried, stops
  const std::vector<SweepRow> rows = {
      {kClay, kAlongY, 0, 1E5, 2E5},
      {kClay, kDiagonal, 0, 1E5, 2E5},
      {kClay, kMoment, 0, 2E7, 5E7},  // uplift piles past their curve
      {kClay, kOffCentre, 0, 1E5, 2E5},
      {kClay, kAlongY, kDominant, 1E5, 2E5},
      {kClay, kDiagonal, kDominant, 1E5, 2E5},
      {kClay, kMoment, kDominant, 1E7, 2E7},
      {kClay, kOffCentre, kDominant, 5E4, 1E5},
      {kSand, kAlongY, 0, 1E6, 2E6},
      {kSand, kDiagonal, 0, 1E6, 2E6},
      {kSand, kMoment, 0, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, 0, 2E5, 5E5},
      {kSand, kAlongY, kDominant, 1E6, 2E6},
      {kSand, kDiagonal, kDominant, 2E5, 5E5},
      {kSand, kMoment, kDominant, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, kDominant, 1E5, 2E5},
  };
  sweep("rigid cap in space", SweepRoad::kSpace, rows);
}

// The rigid cap in the plane (the diagonal load down and along Y).
TEST(LoadSweep, RigidCapInThePlane) {
  // foundation, direction, vertical load, carried, stops
  const std::vector<SweepRow> rows = {
      {kClay, kAlongY, 0, 1E5, 2E5},
      {kClay, kDiagonal, 0, 1E5, 2E5},
      {kClay, kMoment, 0, 1E7, 2E7},  // uplift piles past their curve
      {kClay, kOffCentre, 0, 1E5, 2E5},
      {kClay, kAlongY, kDominant, 1E5, 2E5},
      {kClay, kDiagonal, kDominant, 5E4, 1E5},
      {kClay, kMoment, kDominant, 1E7, 2E7},
      {kClay, kOffCentre, kDominant, 5E4, 1E5},
      {kSand, kAlongY, 0, 1E6, 2E6},
      {kSand, kDiagonal, 0, 2E5, 5E5},
      {kSand, kMoment, 0, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, 0, 2E5, 5E5},
      {kSand, kAlongY, kDominant, 5E5, 1E6},
      {kSand, kDiagonal, kDominant, 1E5, 2E5},
      {kSand, kMoment, kDominant, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, kDominant, 1E5, 2E5},
  };
  sweep("rigid cap in the plane", SweepRoad::kPlane, rows);
}

// The plate cap, 9 x 9 x 3 ft on 2 x 2 elements.
TEST(LoadSweep, PlateCap) {
  // foundation, direction, vertical load, carried, stops
  const std::vector<SweepRow> rows = {
      {kClay, kAlongY, 0, 1E5, 2E5},
      {kClay, kDiagonal, 0, 1E5, 2E5},
      {kClay, kMoment, 0, 2E7, 5E7},
      {kClay, kOffCentre, 0, 1E5, 2E5},
      {kClay, kAlongY, kDominant, 1E5, 2E5},
      {kClay, kDiagonal, kDominant, 1E5, 2E5},
      {kClay, kMoment, kDominant, 1E7, 2E7},
      {kClay, kOffCentre, kDominant, 5E4, 1E5},
      {kSand, kAlongY, 0, 1E6, 2E6},
      {kSand, kDiagonal, 0, 1E6, 2E6},
      {kSand, kMoment, 0, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, 0, 2E5, 5E5},
      {kSand, kAlongY, kDominant, 5E5, 1E6},
      {kSand, kDiagonal, kDominant, 2E5, 5E5},
      {kSand, kMoment, kDominant, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, kDominant, 1E5, 2E5},
  };
  sweep("plate cap", SweepRoad::kPlate, rows);
}

// The embedded cap, 9 x 9 x 3 ft, on its passive pressure (KCPLAT 0).
TEST(LoadSweep, EmbeddedCapOnPassivePressure) {
  // foundation, direction, vertical load, carried, stops
  const std::vector<SweepRow> rows = {
      {kClay, kAlongY, 0, 2E5, 5E5},
      {kClay, kDiagonal, 0, 2E5, 5E5},
      {kClay, kMoment, 0, 2E7, 5E7},
      {kClay, kOffCentre, 0, 1E5, 2E5},
      {kClay, kAlongY, kDominant, 1E5, 2E5},
      {kClay, kDiagonal, kDominant, 1E5, 2E5},
      {kClay, kMoment, kDominant, 1E7, 2E7},
      {kClay, kOffCentre, kDominant, 5E4, 1E5},
      {kSand, kAlongY, 0, 1E6, 2E6},
      {kSand, kDiagonal, 0, 1E6, 2E6},
      // nothing holds the cap vertically
      {kSand, kMoment, 0, 2E7, 5E7, 1.0, {},
       "the load past the capacity ends with no state though 1E7 completes"},
      {kSand, kOffCentre, 0, 2E5, 5E5},
      {kSand, kAlongY, kDominant, 5E5, 1E6},
      {kSand, kDiagonal, kDominant, 5E5, 1E6},
      {kSand, kMoment, kDominant, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, kDominant, 1E5, 2E5},
  };
  sweep("embedded cap, passive", SweepRoad::kPassive, rows);
}

// The embedded cap as a member on p-y springs (KCPLAT 1).
TEST(LoadSweep, EmbeddedCapAsAMember) {
  // foundation, direction, vertical load, carried, stops
  const std::vector<SweepRow> rows = {
      {kClay, kAlongY, 0, 2E5, 5E5},
      {kClay, kDiagonal, 0, 2E5, 5E5},
      {kClay, kMoment, 0, 2E7, 5E7, 1.0, {},
       "the load past the capacity ends with no state though 1E7 completes"},
      {kClay, kOffCentre, 0, 1E5, 2E5},
      {kClay, kAlongY, kDominant, 1E5, 2E5},
      {kClay, kDiagonal, kDominant, 1E5, 2E5},
      {kClay, kMoment, kDominant, 1E7, 2E7},
      {kClay, kOffCentre, kDominant, 5E4, 1E5},
      {kSand, kAlongY, 0, 1E6, 2E6},
      {kSand, kDiagonal, 0, 1E6, 2E6},
      {kSand, kMoment, 0, 2E7, 5E7},  // nothing holds the cap vertically
      {kSand, kOffCentre, 0, 2E5, 5E5},
      {kSand, kAlongY, kDominant, 5E5, 1E6},
      {kSand, kDiagonal, kDominant, 5E5, 1E6},
      {kSand, kMoment, kDominant, 2E7, 5E7},  // uplift piles past their curve
      {kSand, kOffCentre, kDominant, 1E5, 2E5},
  };
  sweep("embedded cap, member", SweepRoad::kMember, rows);
}

// The rigid cap loaded at a point 3 ft above the origin, its torsion held.
TEST(LoadSweep, SpecifiedPoint) {
  // foundation, direction, vertical load, carried, stops
  const std::vector<SweepRow> rows = {
      {kClay, kAlongY, 0, 1E5, 2E5},
      {kClay, kDiagonal, 0, 1E5, 2E5},
      {kClay, kMoment, 0, 1E7, 2E7},
      {kClay, kOffCentre, 0, 1E5, 2E5},
      {kClay, kAlongY, kDominant, 5E4, 1E5},
      {kClay, kDiagonal, kDominant, 5E4, 1E5},
      {kClay, kMoment, kDominant, 1E7, 2E7},
      {kClay, kOffCentre, kDominant, 5E4, 1E5},
      {kSand, kAlongY, 0, 1E5, 2E5},
      {kSand, kDiagonal, 0, 5E5, 1E6},
      {kSand, kMoment, 0, 2E7, 5E7},
      {kSand, kOffCentre, 0, 2E5, 5E5},
      {kSand, kAlongY, kDominant, 2E5, 5E5},
      {kSand, kDiagonal, kDominant, 1E5, 2E5},
      {kSand, kMoment, kDominant, 2E7, 5E7},
      {kSand, kOffCentre, kDominant, 1E5, 2E5},
  };
  sweep("specified point", SweepRoad::kPoint, rows);
}

// Rows at the first step 1 and again at 0.1, swept on the rigid cap in
// space and in the plane.
void sweep_rigid_roads(const std::vector<SweepRow>& rows) {
  std::vector<SweepRow> both = rows;
  for (SweepRow r : rows) {
    r.first = 0.1;
    both.push_back(r);
  }
  sweep("rigid cap in space", SweepRoad::kSpace, both);
  sweep("rigid cap in the plane", SweepRoad::kPlane, both);
}

// The rows of the gapped and the slack group, the same on both roads.
// Along Y and across, the capacity is where a row of piles reaches an end
// of its axial curve (1 in); the next load lands on a state pulled out
// tens of inches past it or stops. Down, the piles carry 250 kip each at
// their curve's last point.
std::vector<SweepRow> curve_group_rows(SweepGround g) {
  // foundation, direction, vertical load, carried, stops, first step, loads near the capacity
  return {
      {g, kAlongY, 0, 5E5, 1E6, 1.0, {5E5}},
      {g, kAlongY, 4E5, 2E5, 5E5, 1.0, {2E5}},
      {g, kDiagonal, 4E5, 2E5, 5E5, 1.0, {2E5}},
      {g, kDown, 0, 1E6, 2E6},
  };
}

TEST(LoadSweep, GappedPyGroup) { sweep_rigid_roads(curve_group_rows(kGapped)); }

// Along Y a head inside its slack holds the cap's turn only through the
// piles' bending: every light load and every first step completes, the
// turn taken on the curves' own zero slope while the slack heads stay slack.
TEST(LoadSweep, SlackAxialGroup) { sweep_rigid_roads(curve_group_rows(kSlack)); }

// The hinged group carries 263.2 kip along Y (plain loading in steps down
// to 1E-4 reaches it, and so does the cap pushed along given
// displacements), so every load up to 262 kip completes and 270 kip stops
// within one smallest step of the most a point carries.
TEST(LoadSweep, HingedGroupNearCapacity) {
  // foundation, direction, vertical load, carried, stops, first step, loads near the capacity
  sweep_rigid_roads({{kHinged, kAlongY, 0, 2.62E5, 2.7E5, 1.0, {2E5, 2.5E5, 2.55E5, 2.6E5}}});
}

// The checker itself, on the bundled examples' reports: it finds every
// point of a three- and a two-dimensional run in balance, and it finds a
// point out of balance when one pile's force is changed by a tenth.
TEST(CorpusChecker, FindsTheExamplesInBalanceAndAChangedForceOutOfIt) {
  for (const char* name : {"group3d", "group2d", "group3d_si", "pycurves"}) {
    SCOPED_TRACE(name);
    const auto files = test::run_example(fs::path(TORVA_SOURCE_DIR) / "examples" / name);
    const Layout g = read_layout(output(files, ".ech"));
    ASSERT_FALSE(g.heads.empty());
    auto pts = read_points(output(files, ".ou2"));
    ASSERT_FALSE(pts.empty());
    for (const Point& p : pts) EXPECT_EQ(unbalance(p, g), "") << p.where;
    const auto with_piles = std::find_if(pts.begin(), pts.end(), [](const Point& p) { return !p.piles.empty(); });
    ASSERT_NE(with_piles, pts.end());
    Point bad = *with_piles;
    const size_t force = g.plane ? 3 : 6;  // the axial force
    bad.piles.front()[force].v = 1.1 * bad.piles.front()[force].v + 1.0;
    EXPECT_NE(unbalance(bad, g), "");
  }
}

// The checker reads a partial point as any other (its printed load is the
// fraction reached) and refuses a point printed under a status that names
// no accepted state.
TEST(CorpusChecker, FindsAPointPrintedWithoutAnAcceptedState) {
  const std::vector<Point> pts = {{"LOAD CASE :     1 / N:    1  FACTOR :    1.0000", {}, {}, {}, {}},
                                  {"LOAD CASE :     1 / N:    2  FACTOR :    2.0000", {}, {}, {}, {}}};
  const std::string head = "LOAD CASE :     1\n      INCREMENTAL/PUSHOVER ANALYSIS\n";
  EXPECT_EQ(unaccepted(head + "    1 ANALYSIS COMPLETED\n    2 SOLUTION AT    47.50 % OF THE TOTAL LOAD\n", pts), "");
  for (const char* last : {"    2 SOLUTION NOT ACHIEVED AT    47.50 % OF THE TOTAL LOAD",
                           "    3 NO CONVERGENCE ON PILE CAP", "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD"}) {
    SCOPED_TRACE(last);
    EXPECT_NE(unaccepted(head + "    1 ANALYSIS COMPLETED\n" + last + "\n", pts), "");
  }
  // A load case's point out of balance prints its status only: beside a
  // completed point, one printed point and one accepted state.
  const std::vector<Point> one = {pts[0]};
  EXPECT_EQ(unaccepted("LOAD CASE :     1\n    1 ANALYSIS COMPLETED\n"
                       "    2 SOLUTION NOT ACHIEVED AT    75.00 % OF THE TOTAL LOAD\n",
                       one),
            "");
}

// The piles' head forces of a results pass taken 2 % short (the step loop's
// passes left alone): the state the steps accepted no longer balances its
// load when it is to be printed.
void short_results_pass(const int32_t& ip, double* F, const double* u, int32_t& STATUS) {
  SPILE(ip, F, u, STATUS);
  if (KTIMER == 1)
    for (int k = 0; k < 6; ++k) F[k] *= 0.98;
}

// A whole run whose every load-case point fails its final balance: each
// prints the warning and "SOLUTION NOT ACHIEVED", no Table L and no pile
// tables, and the checker finds no point printed without an accepted state.
TEST(CorpusChecker, APointOutOfBalancePrintsItsStatusOnly) {
  test::SeamScope seam;
  seam->pile_force = short_results_pass;
  const auto run = test::run_example(corpus_root() / "rigid_cap_3d");
  seam->pile_force = nullptr;
  const auto cst = split_lines(output(run, ".cst"));
  int points = 0;
  for (const std::string& l : cst) {
    const std::string t = trim(l);
    if (t.rfind("1 ", 0) == 0 || t.rfind("2 ", 0) == 0) {
      ++points;
      EXPECT_EQ(t.rfind("2 SOLUTION NOT ACHIEVED AT ", 0), 0u) << t;
    }
  }
  EXPECT_GT(points, 0);
  EXPECT_EQ(outcome(run), 7);
  for (const char* ext : {".out", ".sum", ".ou2"}) {
    const std::string text = output(run, ext);
    EXPECT_EQ(text.find("TABLE L"), std::string::npos) << ext;
    EXPECT_EQ(text.find("TABLE M"), std::string::npos) << ext;
  }
  EXPECT_NE(output(run, ".out").find("NO FORCE CONVERGENCE ON PILE CAP, RESIDUAL/LOAD ="), std::string::npos);
  const auto pts = read_points(output(run, ".ou2"));
  EXPECT_TRUE(pts.empty());
  EXPECT_EQ(unaccepted(output(run, ".cst"), pts), "");
}

// One foundation written in US customary and in SI units (the SI input the
// exact conversion of the US one) moves the cap alike: every displacement
// at the origin within `tol` of the largest of its kind (translations in m,
// rotations), the US inches converted at 0.0254 m. Between nodes the twins
// agree to a few parts in 1e-6 (the iteration's closure); a layer boundary on
// a node must not part them further: the node lies on it in both systems.
TEST(CorpusTwins, UsAndSiUnitsMoveTheCapAlike) {
  const struct {
    const char* us;
    const char* si;
    double tol;
  } twins[] = {
      {"units_twin_us", "units_twin_si", 1e-6},
      {"layer_boundary_node_us", "layer_boundary_node_si", 1e-5},
      {"layer_boundary_node_lateral_us", "layer_boundary_node_lateral_si", 1e-5},
      // Near rest: the passive force's rest band is one length in both.
      {"near_rest_tenth_cap_passive", "near_rest_tenth_cap_passive_si", 1e-6},
  };
  for (const auto& t : twins) {
    SCOPED_TRACE(t.us);
    const auto us = read_points(output(test::run_example(corpus_root() / t.us), ".ou2"));
    const auto si = read_points(output(test::run_example(corpus_root() / t.si), ".ou2"));
    ASSERT_EQ(us.size(), si.size());
    ASSERT_FALSE(us.empty());
    for (size_t i = 0; i < us.size(); ++i) {
      SCOPED_TRACE(us[i].where);
      ASSERT_EQ(us[i].disp.size(), 6u);
      ASSERT_EQ(si[i].disp.size(), 6u);
      for (size_t part : {0, 3}) {
        const double to_si = part == 0 ? 0.0254 : 1.0;
        double scale = 0.0;
        for (size_t k = part; k < part + 3; ++k) scale = std::max(scale, std::fabs(si[i].disp[k].v));
        for (size_t k = part; k < part + 3; ++k)
          EXPECT_NEAR(us[i].disp[k].v * to_si, si[i].disp[k].v, t.tol * scale) << "component " << k + 1;
      }
    }
  }
}

// A fixed-head pile in soft clay, elastic-perfectly plastic in bending,
// under 50 kip, its head moved with the slope held (the shared case of the
// hinged pile, cases 2, 3 and 5): the head shear of each case against an
// independent finite-difference solve of the same discrete pile (12,787.54,
// 12,913.65 and 12,431.17 lb). Both close the deflections to 1e-6 in; the
// head shear moves with them by about the pile's secant stiffness, V / y =
// 3,200 lb/in, times that, 3e-3 lb: 1e-5 of the shear (0.13 lb) leaves room
// for that and for the independent values' rounding to the cent.
// The runs' head shears (2, 4, 6 and 8 in) against an independent
// finite-difference solve of the same discrete pile; the 6-in point lies
// where the lower hinge passes between two nodes.
TEST(CorpusHinged, HeadShearsMatchTheIndependentSolve) {
  struct Row {
    const char* run;
    size_t points;
    std::vector<std::pair<size_t, double>> want;  // point index, head shear (lb)
  };
  const Row rows[] = {
      {"hinged_pile_head_deflection", 3, {{0, 12787.54}, {1, 12913.65}, {2, 12431.17}}},
      {"hinged_pile_head_to_30_in", 11, {{1, 12787.54}, {2, 12913.65}, {3, 12761.38}, {4, 12431.17}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.run);
    const auto pts = read_points(output(test::run_example(corpus_root() / r.run), ".ou2"));
    ASSERT_EQ(pts.size(), r.points);
    for (const auto& [i, v] : r.want) {
      SCOPED_TRACE(pts[i].where);
      ASSERT_GE(pts[i].load.size(), 2u);
      EXPECT_NEAR(pts[i].load[1].v, v, 1e-5 * v);
      ASSERT_EQ(pts[i].piles.size(), 1u);
    }
  }
}

// A silt whose friction angle (3 degrees) lies under the shaft's 5: the
// angle's term of its side friction is negative, its sum with alpha c
// positive, and the sum is the friction. One 14-in pipe (16.05 in2 of
// 29E6 lb/in2, perimeter 43.98 in), 50 ft in 50 increments in a silt
// 0-55 ft of 60 lb/ft3, c 500 to 900 lb/ft2, on its generated axial curve
// under 60 kips: the head curve is worked here from the rules, apart from
// the engine, and its settlement at 60 kips read off it.
//  - t-z curve of each node at depth d (in): tmax = 0.8 g d tan(phi - 0.087)
//    + alpha c, at least 0 (d = 1 in at the ground), alpha = 0.5 / sqrt(psi)
//    or 0.5 / psi^0.25, psi = c / (g d); the hyperbola t = z / (z / tmax +
//    144 / 6000) at z = 0, 0.01, ..., 2.5 in, linear between;
//  - the tip: qmax = Nq g L A, Nq = 8, Q = qmax (W / 0.7 in)^0.5 at the
//    tabulated movements, linear between;
//  - each tip movement marched up: an element's side force at its middle's
//    movement u (the mean of its nodes' curves), u repeated as W + (2 P +
//    F(u) / 2) h / (4 EA) until two values agree within 1e-4 in (the last
//    one stands), its top P + F, W + (P + F / 2) h / EA.
// The specified rule gives 0.3381 in; the sum held at alpha c gave 0.2852.
// Agreement to 1e-5 of the settlement: the curves' single-precision
// constants (0.8, 0.087, the movements) move it by parts in 1e-8.
TEST(CorpusHand, SiltAtThreeDegreesSettlesOnItsSpecifiedFriction) {
  const double pi = 3.141592653589793;
  const double g = 60.0 / 1728.0, phi = 3.0 * pi / 180.0, L = 600.0, h = 12.0;
  const double per = 43.98, A = 16.05, EA = 16.05 * 29.0e6, D = 14.0;
  const int n = 50;
  auto coh = [](double x) { return (500.0 + 400.0 * x / 660.0) / 144.0; };
  const double tz_z[] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 2.5};
  auto lin = [](const double* x, const double* y, int m, double v, bool extend) {
    for (int i = 1; i < m; ++i)
      if (v <= x[i] || (extend && i == m - 1)) return y[i - 1] + (v - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    return y[m - 1];
  };
  std::vector<std::array<double, 10>> t(n + 1);
  for (int k = 0; k <= n; ++k) {
    const double d = std::max(1.0, k * h), c = coh(k * h), psi = c / (g * d);
    const double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
    const double tmax = std::max(0.0, 0.8 * g * d * std::tan(phi - 0.087) + alpha * c);
    for (int j = 0; j < 10; ++j) t[k][j] = j == 0 ? 0.0 : tz_z[j] / (tz_z[j] / tmax + 144.0 / 6000.0);
  }
  const double qw_w[] = {0, 1e-4, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
  double qw_q[10];
  for (int j = 0; j < 10; ++j) qw_q[j] = 8.0 * g * L * A * std::sqrt(qw_w[j] / (0.05 * D));
  const double tips[] = {1e-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};
  std::vector<double> P, W;
  for (const double w : tips) {
    double p = lin(qw_w, qw_q, 10, w, true), m = w;
    for (int e = n; e >= 1; --e) {  // element between nodes e - 1 and e, from the tip
      auto F = [&](double u) {
        return 0.5 * (lin(tz_z, t[e - 1].data(), 10, u, false) + lin(tz_z, t[e].data(), 10, u, false)) * per * h;
      };
      // Repeated until two values agree within 1e-4 in; the last one stands.
      double u = m;
      for (int it = 0; it < 100; ++it) {
        const double u2 = m + (2.0 * p + F(u) / 2.0) * h / (4.0 * EA);
        if (std::fabs(u2 - u) <= 1e-4) break;
        u = u2;
      }
      const double f = F(u);
      m += (p + f / 2.0) * h / EA;
      p += f;
    }
    P.push_back(p);
    W.push_back(m);
  }
  const double load = 60000.0;
  size_t i = 1;
  while (i + 1 < P.size() && P[i] < load) ++i;
  ASSERT_LT(P[i - 1], load);
  ASSERT_GE(P[i], load);
  const double want = W[i - 1] + (load - P[i - 1]) * (W[i] - W[i - 1]) / (P[i] - P[i - 1]);
  EXPECT_NEAR(want, 0.3381, 5e-5);
  const auto pts = read_points(output(test::run_example(corpus_root() / "silt_low_angle_us"), ".ou2"));
  ASSERT_EQ(pts.size(), 1u);
  ASSERT_EQ(pts[0].disp.size(), 6u);
  EXPECT_NEAR(pts[0].disp[0].v, want, 1e-5 * want);
}

// The rows (depth, axial movement, axial force) of the first table along a
// pile in a results file: the columns by the star row under the headings,
// the movement the first after the depth, the force the column headed
// "AXIAL F.".
std::vector<std::array<double, 3>> axial_profile(const std::string& out) {
  std::vector<std::array<double, 3>> rows;
  const auto lines = split_lines(out);
  for (size_t i = 0; i + 4 < lines.size(); ++i) {
    const size_t at = lines[i].find("AXIAL F.");
    if (at == std::string::npos) continue;
    // The column of the force (the depth's 0): the star groups that begin
    // before the end of its heading, less one.
    const std::string& stars = lines[i + 3];
    size_t groups = 0;
    for (size_t p = 0; p < at + 8 && p < stars.size(); ++p)
      if (stars[p] == '*' && (p == 0 || stars[p - 1] != '*')) ++groups;
    if (groups < 2) break;
    const size_t col = groups - 1;
    for (size_t j = i + 4; j < lines.size(); ++j) {
      const auto v = numbers(lines[j]);
      if (v.size() <= col) break;
      rows.push_back({v[0].v, v[1].v, v[col].v});
    }
    break;
  }
  return rows;
}

// A 14-in pipe of 10,000 lb/in2 (EA 160,500 lb), 50 ft in a clay of 3,000
// lb/ft2 and 110 lb/ft3, pulled by 1 kip and solved along its length in 50
// and in 40 increments (12 and 15 in). The clay's t-z curve rises from rest
// at k = 0.18 tmax / 0.01 in, tmax = alpha c (alpha = 0.5 / psi^0.25 or
// 0.5 / sqrt(psi), psi = c / (gamma d)): its decay length 1 / lambda, lambda^2
// = k per / EA, is some 5 in, and an element of 12 in settled its middle
// only on the curve's far end (every step ended on a zero determinant).
// Below the first feet the pile moves less than 0.01 in, on that first
// slope: the pile below a node answers as an endless bar, its force EA
// lambda times its movement, lambda that of the element below the node
// (the mean of its two nodes' curves). Within 2.5 %: 1.5 % the march's own
// error on parts of half a decay length, some 0.6 % lambda's grading with
// depth over it.
TEST(CorpusHand, SoftPileInStiffClayAnswersAsTheBarBelowEachNode) {
  const double c = 3000.0 / 144.0, g = 110.0 / 1728.0, per = 43.98, EA = 16.05 * 1.0e4;
  auto tmax = [&](double d) {
    const double psi = c / (g * d);
    return (psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25)) * c;
  };
  for (const auto& [run, h] : {std::pair{"axial_along_soft_pile_stiff_clay_50_us", 12.0},
                               std::pair{"axial_along_soft_pile_stiff_clay_40_us", 15.0}}) {
    SCOPED_TRACE(run);
    const auto rows = axial_profile(output(test::run_example(corpus_root() / run), ".out"));
    ASSERT_EQ(rows.size(), static_cast<size_t>(600.0 / h + 1.5));
    EXPECT_NEAR(rows.front()[2], -1000.0, 0.01);
    int checked = 0;
    for (const auto& [xft, W, P] : rows) {
      // The first slope's reach, printed to five digits.
      if (!(std::fabs(W) < 0.005 && std::fabs(W) > 1e-8)) continue;
      const double d = 12.0 * xft, k = 18.0 * 0.5 * (tmax(d) + tmax(d + h));
      const double lambda = std::sqrt(k * per / EA);
      EXPECT_NEAR(P / W, EA * lambda, 0.025 * EA * lambda) << "at " << xft << " ft";
      ++checked;
    }
    EXPECT_GE(checked, 4);
  }
}

// Pushover points that stop: a point that stops carried its printed load L
// and failed L + s (s its smallest step: the whole load of the point halved
// as often as the case's smallest fraction allows): the group's one
// capacity lies in [L, L + s) for every point that stops, and at or above
// the load of a point that completes. These ranges must meet, whatever the
// factor and the smallest step: a stop far below the capacity (an
// iteration that circled at one load, a step closed short) leaves them
// apart. Where the capacity is known by limit analysis it lies in them.
//  - the manual's hinge example pushed to factors 1.5, 2.5 and 3.0 (10 kip
//    at factor 1; smallest fraction 0.01, so 1/64 of a point's load);
//  - two fixed-head piles in line at factors 4 and 8 of 40 kip, whose axial
//    couple holds the cap's rotation: capacity 4 Mn / h = 4 x 3.5E5 / 12 =
//    116,667 lb, at smallest fractions 0.01, 0.001 and 0.0001 (1/64, 1/512
//    and 1/8192 of a point's load);
//  - two fixed-head piles in line in stiff clay pushed at factors 4 and 8
//    of 20 kip, whose soil carries much of the load (no closed form): Mn
//    420,000 lb-in at the three smallest fractions, and 240,000 to 440,000
//    lb-in at 0.01. Past their hinges the pile in compression also balances
//    its head on a bulge its axial force holds out; a point that closed on
//    it carried 80,000 lb where the other stopped at 72,500;
//  - the hinge example at the smallest fraction 0.0001 (1/8192), against
//    the capacity plain loading of the same pile finds: the most any of its
//    cases carried (19,680.76 lb, of 19,700), and no more than that plus a
//    smallest step (1/8192) of the case that stopped there; and at factors
//    4 and 6 (1/512) and 2.2 (1/64), two cases of one run, whose stops lie
//    where the head's one-hinge layout is a band a thousandth of a radian
//    wide, beside layouts that hold nothing;
//  - four fixed-head piles (2 x 2) under a free cap in soft clay at factors
//    25.5 to 28 of 10 kip (1/6400), against plain loading of the group
//    (smallest step 1/5120) and against the peak of the load along a path
//    of given cap displacements (the allowance past its highest point, for
//    the peak between the displacements it samples, one smallest step of
//    the pushover): the two piles in compression carry their lower hinges
//    down node by node under the axial force of the cap's couple.
TEST(CorpusPushover, EveryStopLiesWithinOneSmallestStepOfOneCapacity) {
  const struct {
    const char* run;
    std::vector<double> steps;         // smallest step of each case, a fraction of a point's load
    int stops;                         // points that stop
    double capacity;                   // by limit analysis (0: not known here)
    const char* plain = nullptr;       // the same pile under plain loads (or given displacements)
    double plain_step = 1.0 / 8192.0;  // their smallest step, a fraction of a case's load
  } runs[] = {
      {"pushover_hinge_factors", {1.0 / 64.0}, 2, 0.0, "pushover_hinge_plain_loads"},
      {"pushover_hinge_capacity", {1.0 / 8192.0}, 2, 0.0, "pushover_hinge_plain_loads"},
      {"pushover_hinge_factors_steps", {1.0 / 512.0, 1.0 / 64.0}, 3, 0.0, "pushover_hinge_plain_loads"},
      {"pushover_fixed_pair_coarse", {1.0 / 64.0}, 2, 4.0 * 3.5e5 / 12.0},
      {"pushover_fixed_pair_fine", {1.0 / 512.0}, 2, 4.0 * 3.5e5 / 12.0},
      {"pushover_fixed_pair_finest", {1.0 / 8192.0}, 2, 4.0 * 3.5e5 / 12.0},
      {"pushover_stiff_clay_coarse", {1.0 / 64.0}, 2, 0.0},
      {"pushover_stiff_clay_fine", {1.0 / 512.0}, 2, 0.0},
      {"pushover_stiff_clay_finest", {1.0 / 8192.0}, 2, 0.0},
      {"pushover_stiff_clay_mn240k", {1.0 / 64.0}, 2, 0.0},
      {"pushover_stiff_clay_mn280k", {1.0 / 64.0}, 2, 0.0},
      {"pushover_stiff_clay_mn360k", {1.0 / 64.0}, 2, 0.0},
      {"pushover_stiff_clay_mn440k", {1.0 / 64.0}, 2, 0.0},
      {"hinged_group_near_capacity", {1.0 / 6400.0}, 2, 0.0, "hinged_group_plain_loads", 1.0 / 5120.0},
      {"hinged_group_near_capacity", {1.0 / 6400.0}, 2, 0.0, "hinged_group_given_displacements", 1.0 / 6400.0},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run);
    const auto pts = read_points(output(test::run_example(corpus_root() / r.run), ".ou2"));
    ASSERT_GE(pts.size(), 2u);
    double low = 0.0, high = HUGE_VAL;
    int stops = 0;
    // Each case's pushover points, then its total-load point: the case's
    // load.
    size_t first = 0, cases = 0;
    for (size_t last = 0; last < pts.size(); ++last) {
      if (last + 1 < pts.size() && heading_of(pts[last + 1]) == heading_of(pts[last])) continue;
      ASSERT_LT(cases, r.steps.size());
      const double base = pts[last].load[1].v, step = r.steps[cases++];
      ASSERT_GT(base, 0.0);
      for (size_t i = first; i < last; ++i) {
        SCOPED_TRACE(pts[i].where);
        const double f = std::stod(pts[i].where.substr(pts[i].where.rfind(':') + 1));
        const double whole = f * base, carried = pts[i].load[1].v;
        low = std::max(low, carried);
        if (carried < whole * (1.0 - 1e-9)) {
          high = std::min(high, carried + whole * step);
          ++stops;
        }
      }
      first = last + 1;
    }
    EXPECT_EQ(cases, r.steps.size());
    EXPECT_EQ(stops, r.stops);
    EXPECT_LT(low, high) << "a point carried " << low << ", another stopped below " << high;
    if (r.capacity > 0.0) {
      EXPECT_LE(low, r.capacity);
      EXPECT_LT(r.capacity, high);
    }
    if (r.plain != nullptr) {
      // The capacity as plain loading brackets it: carried by one case, and
      // one smallest step more not by the case that stopped there.
      double carried = 0.0, beyond = HUGE_VAL;
      for (const Point& p : read_points(output(test::run_example(corpus_root() / r.plain), ".ou2"))) {
        const double load = p.load[1].v;
        if (load > carried) {
          carried = load;
          beyond = load * (1.0 + r.plain_step);
        }
      }
      ASSERT_GT(carried, 0.0);
      EXPECT_LE(low, beyond) << "a point carried " << low << " where plain loading carries " << carried;
      EXPECT_LE(carried, high) << "a point stopped a smallest step below " << high << ", plain loading carries "
                               << carried;
    }
  }
}


// A strip cap 80 x 4 ft, 3 ft thick (E 3.6E6 lb/in2, nu 0) on four pinned
// piles of a stiff axial curve (4E10 lb/in: 6E-7 in under their 25 kip) at
// Y = +-36 ft, Z = +-1.5 ft, 100 kip down at the origin: a beam of span
// L = 72 ft with overhangs c = 4 ft, loaded at midspan. The printed cap
// movement is the plate's mean (its rigid-body fit over the plan), which
// the beam gives in closed form: over the span the bending deflection's
// mean is 5/8 of PL^3/(48 EI), the shear's half of PL/(4 kGA) (k = 5/6, the
// plate's), and each overhang turns up with the end slope PL^2/(16 EI):
//   mean = (5/8 PL^4/(48 EI) + PL^2/(8 kGA) - PL^2 c^2/(16 EI)) / (L + 2c).
// The 40 x 4 mesh gives it within the difference of a point load and
// supports on the piles' footprint from the beam's (0.2 %); the 4 x 1 and
// 4 x 2 meshes, of quadratic elements 20 ft long, within 4 %, and one
// element across moves as two do (1 %): a strip one element across is
// integrated at 3 x 3 points, and shear at 3 x 3 would stiffen it (4.6 %
// less movement than 4 x 2).
TEST(CorpusPlateStrip, MovesAsTheBeamOneElementAcrossAsTwo) {
  const double P = 1.0e5, L = 72.0 * 12.0, c = 4.0 * 12.0, E = 3.6e6, G = E / 2.0;
  const double b = 4.0 * 12.0, h = 3.0 * 12.0, I = b * h * h * h / 12.0, kGA = 5.0 / 6.0 * G * b * h;
  const double beam = (5.0 / 8.0 * P * L * L * L * L / (48.0 * E * I) + P * L * L / (8.0 * kGA) -
                       P * L * L * c * c / (16.0 * E * I)) /
                      (L + 2.0 * c);
  ASSERT_NEAR(beam, 1.1121, 1e-4);  // worked by hand
  std::map<std::string, double> down;
  for (const char* mesh : {"4x1", "4x2", "40x4"}) {
    SCOPED_TRACE(mesh);
    const auto pts =
        read_points(output(test::run_example(corpus_root() / (std::string("plate_beam_strip_") + mesh)), ".ou2"));
    ASSERT_EQ(pts.size(), 1u);
    ASSERT_EQ(pts[0].disp.size(), 6u);
    down[mesh] = pts[0].disp[0].v;
  }
  EXPECT_NEAR(down["40x4"], beam, 0.002 * beam);
  EXPECT_NEAR(down["4x2"], beam, 0.04 * beam);
  EXPECT_NEAR(down["4x1"], beam, 0.04 * beam);
  EXPECT_NEAR(down["4x1"], down["4x2"], 0.01 * down["4x2"]);
}

// The same strip 1 ft thick under 10 kip, on piles of an axial curve of
// 1E12 lb/in: beside those springs the plate's bending terms are some 1E-8
// of the head system's columns, and its solve must not take them for the
// zero of a singular system at any mesh. Each mesh moves as the beam
// within 0.1 % (the 40 x 2 mesh, 2.99301 in, lies 0.02 % short of it):
// the closed form of the first test with h = 1 ft, 2.99250 in of bending
// and 0.00113 in of shear.
TEST(CorpusPlateStrip, AThinStripOnStiffPilesSolvesAtEveryMesh) {
  const double P = 1.0e4, L = 72.0 * 12.0, c = 4.0 * 12.0, E = 3.6e6, G = E / 2.0;
  const double b = 4.0 * 12.0, h = 12.0, I = b * h * h * h / 12.0, kGA = 5.0 / 6.0 * G * b * h;
  const double bending = (5.0 / 8.0 * P * L * L * L * L / (48.0 * E * I) - P * L * L * c * c / (16.0 * E * I)) /
                         (L + 2.0 * c);
  const double shear = P * L * L / (8.0 * kGA) / (L + 2.0 * c);
  ASSERT_NEAR(bending, 2.99250, 1e-5);  // worked by hand
  ASSERT_NEAR(shear, 0.00113, 1e-5);
  for (const char* mesh : {"40x1", "40x4", "80x4"}) {
    SCOPED_TRACE(mesh);
    const auto pts =
        read_points(output(test::run_example(corpus_root() / (std::string("plate_thin_strip_") + mesh)), ".ou2"));
    ASSERT_EQ(pts.size(), 1u);
    ASSERT_EQ(pts[0].disp.size(), 6u);
    EXPECT_NEAR(pts[0].disp[0].v, bending + shear, 0.001 * (bending + shear));
  }
}

// A pile that cannot close may stand still at a kink of its energy (a node
// crossing its moving soil on soft clay): each further solution moves its
// deflections within their rounding and pays a search of the energy. Ended
// where it stands, with its head left at rest rather than followed there
// from rest, it costs a fifth or less of what running its allowance out
// costs, and every file of the run is the same, the runtime file too.
// Piles the rule must leave as Newton takes them, to the same work: hinged
// piles that close (the hinge example pushed to its capacity), and partial
// points whose cap iterates carry piles far out, where solutions that move
// the deflections only within their rounding still cut the residual
// (a rule on the movement alone ends them), or stand for two or three
// solutions before they close.
TEST(PileWork, AnIterationStandingStillEndsWhereItStands) {
  struct Row {
    const char* run;
    double least_saving;  // states without the cuts over states with them
    bool same_work;
  };
  test::SeamScope seam;
  seam->nproc = 1;
  for (const Row& r : {Row{"plate_hinged_piles_cost", 5.0, false}, Row{"pushover_hinge_capacity", 1.0, true},
                       Row{"partial_direction_factors", 1.0, true}, Row{"partial_dof_embedded", 1.0, true}}) {
    SCOPED_TRACE(r.run);
    const int64_t s0 = llp_states();
    const auto cut = test::run_example(corpus_root() / r.run);
    const int64_t s1 = llp_states();
    seam->llp_uncut = true;
    const auto uncut = test::run_example(corpus_root() / r.run);
    seam->llp_uncut = false;
    const int64_t s2 = llp_states();
    ASSERT_EQ(cut.size(), uncut.size());
    for (const auto& [name, text] : cut) {
      ASSERT_EQ(uncut.count(name), 1u) << name;
      EXPECT_EQ(test::first_difference(text, uncut.at(name)), "") << name;
    }
    ASSERT_GT(s1 - s0, 0);
    const double saving = static_cast<double>(s2 - s1) / static_cast<double>(s1 - s0);
    if (r.same_work) {
      EXPECT_EQ(s2 - s1, s1 - s0);
    } else {
      EXPECT_GE(saving, r.least_saving);
    }
  }
}

// A point that carries part of its load prints its last accepted state,
// and that state is the solution under the load it carried: every point
// printed under the same load prints the same state (one problem solved
// from rest on each path). The runs hold their partial points' loads
// solved in full by other points:
//  - partial_levels_embedded: case 2's level 2.0, its steps halved no
//    further than 0.25, carries exactly half its load: the load of the
//    levels at 1.0 and of the total-load points of both cases (five
//    points; the levels at 0.5 of both share another load);
//  - partial_dof_embedded: after the estimation by freedom the total-load
//    point carries 13/64 of its load, which case 2 carries in full.
// A state of an attempt that failed, or one that ran off and was taken
// (the cap 3.5E95 in down at 25 %), would stand apart.
TEST(CorpusPartial, APartialPointPrintsTheStateOfTheLoadItCarried) {
  const struct {
    const char* run;
    std::vector<size_t> shared;  // the points of each load printed more than once, in order
  } runs[] = {
      {"partial_levels_embedded", {2, 5}},
      {"partial_dof_embedded", {2}},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run);
    const auto pts = read_points(output(test::run_example(corpus_root() / r.run), ".ou2"));
    auto same_load = [](const Point& a, const Point& b) {
      if (a.load.size() != b.load.size() || a.load.empty()) return false;
      for (size_t k = 0; k < a.load.size(); ++k)
        if (std::fabs(a.load[k].v - b.load[k].v) > a.load[k].half_ulp + b.load[k].half_ulp) return false;
      return true;
    };
    std::vector<bool> taken(pts.size(), false);
    std::vector<size_t> shared;
    for (size_t i = 0; i < pts.size(); ++i) {
      if (taken[i]) continue;
      std::vector<size_t> group{i};
      for (size_t j = i + 1; j < pts.size(); ++j)
        if (!taken[j] && same_load(pts[i], pts[j])) {
          taken[j] = true;
          group.push_back(j);
        }
      if (group.size() < 2) continue;
      shared.push_back(group.size());
      const Point& a = pts[i];
      ASSERT_EQ(a.disp.size(), 6u) << a.where;
      for (size_t j : group) {
        SCOPED_TRACE(pts[j].where);
        ASSERT_EQ(pts[j].disp.size(), 6u);
        // Translations and rotations each within 1E-5 of the largest of
        // their kind: solutions closed to TOLCAP 1E-6 and 1E-5.
        for (size_t part : {0, 3}) {
          double scale = 0.0;
          for (size_t k = part; k < part + 3; ++k) scale = std::max(scale, std::fabs(a.disp[k].v));
          for (size_t k = part; k < part + 3; ++k)
            EXPECT_NEAR(pts[j].disp[k].v, a.disp[k].v, 1e-5 * scale) << "component " << k + 1;
        }
      }
    }
    EXPECT_EQ(shared, r.shared);
  }
}

// The closely-spaced factors a point prints are those of the state it
// prints: with KPMULT 1, each pile's factor is the combination of its
// factors along Y and along Z (for the senses of the movement) by the
// direction (cy, cz) of the printed lateral movement at the origin,
// sqrt((FY cy)^2 + (FZ cz)^2). The run's second and third cases move the
// cap along +Y and +Z alone (the other component round-off), and print FY
// and FZ; the first moves it along +Y and +Z, and carries part of its load.
void factors_of_the_state_printed(const std::string& ou2) {
  // The factor blocks (P and Y factor of every pile) in the order printed,
  // outside the envelopes: one a point.
  std::vector<std::vector<std::array<double, 2>>> blocks;
  const auto lines = split_lines(ou2);
  bool envelope = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (has(lines[i], "LOAD CASE") || has(lines[i], "LOAD COMB.")) envelope = has(lines[i], " ENV ");
    if (envelope || !has(lines[i], "*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*")) continue;
    blocks.emplace_back();
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const auto v = numbers(lines[j]);
      if (v.size() != 3 || v[0].v != static_cast<double>(blocks.back().size() + 1)) break;
      blocks.back().push_back({v[1].v, v[2].v});
    }
  }
  const auto pts = read_points(ou2);
  ASSERT_EQ(pts.size(), 3u);
  ASSERT_EQ(blocks.size(), 3u);
  const size_t np = blocks[0].size();
  ASSERT_EQ(np, 5u);
  for (const auto& b : blocks) ASSERT_EQ(b.size(), np);
  for (const Point& p : pts) ASSERT_EQ(p.disp.size(), 6u);
  // The single directions: along Y, then along Z.
  EXPECT_GT(pts[1].disp[1].v, 0.0);
  EXPECT_LT(std::fabs(pts[1].disp[2].v), 1e-12 * pts[1].disp[1].v);
  EXPECT_GT(pts[2].disp[2].v, 0.0);
  EXPECT_LT(std::fabs(pts[2].disp[1].v), 1e-12 * pts[2].disp[2].v);
  // The partial point moves along +Y and +Z, so the same senses' factors hold.
  const double y = pts[0].disp[1].v, z = pts[0].disp[2].v;
  ASSERT_GT(y, 0.0);
  ASSERT_GT(z, 0.0);
  const double cy = y / std::hypot(y, z), cz = z / std::hypot(y, z);
  // Factors printed to 9 digits, the movement to 9: the rule holds to a
  // few parts in 1E9; a factor of another state (the failed attempt's last
  // iterate gave group 2 0.72655 where its state has 0.66806) misses it by
  // far more than 1E-7.
  int unequal = 0;
  for (size_t i = 0; i < np; ++i)
    for (size_t f = 0; f < 2; ++f) {
      const double fy = blocks[1][i][f], fz = blocks[2][i][f];
      if (fy != fz) ++unequal;
      EXPECT_NEAR(blocks[0][i][f], std::hypot(fy * cy, fz * cz), 1e-7) << "pile " << i + 1 << (f == 0 ? " P" : " Y");
    }
  // The layout gives some piles different factors along Y and Z, else the
  // rule would test nothing.
  EXPECT_GE(unequal, 2);
}

// On the rigid cap and on the plate (the plate's movement at the origin as
// printed in Table L).
TEST(CorpusDirectionFactors, APartialPointPrintsTheFactorsOfItsState) {
  for (const char* run : {"partial_direction_factors", "partial_direction_factors_plate"}) {
    SCOPED_TRACE(run);
    factors_of_the_state_printed(output(test::run_example(corpus_root() / run), ".ou2"));
  }
}

// The runtime file's warnings of a Newton correction of the plate's head
// system that was not made (its solve ran out of products, or a pivot
// counted it singular).
int unsolved_corrections(const std::map<std::string, std::string>& files) {
  int n = 0;
  for (const std::string& l : split_lines(output(files, ".run")))
    if (has(l, "NEWTON INCREMENT NOT SOLVED") || has(l, "DETERMINANT OF STIFFNESS MATRIX IS ZERO")) ++n;
  return n;
}

// Light lateral loads alone on the 36-pile plate cap (a 6 x 6 grid of
// fixed-head pipes in stiff clay under a 36 x 36 ft plate on 4 x 4
// elements), of 1 and 300 lb: the heads stand some 1E-17 to 1E-10 in from
// rest; and on the same grid under a rigid cap, of 1E-4 lb and 1 lb,
// 3.6E-20 in and 3.6E-16 in from rest, each closing within 30 iterations
// (a correction that landed a hair past the end of a bracket, the
// cap's turn just past rest, was halved toward that end 16 times over at
// 1 lb, 41 iterations). Each point of a lateral load alone balances along that direction
// and across it to 1E-3 of the load (its pile-head forces summed), and
// the group, its mesh and its load are symmetric about the plane Z = 0: the
// head of each pile at (Y, Z) carries what its mirror at (Y, -Z) carries
// along Y and vertically, and the opposite across, to 1E-4 of the largest
// head force along the load (the iteration's closure, 1E-5 of the heads'
// movement, with the heads' stiffness between). No Newton correction of
// the head system is left unsolved (the springs the factor holds at rest
// leave it a spectrum some 1E7 wide there).
TEST(CorpusPlate, LightLateralLoadsBalanceAlongThemAndMirrorAcrossThem) {
  for (const char* run : {"plate_light_lateral_1lb", "plate_light_lateral_300lb", "light_lateral_rigid_cap_36",
                          "light_lateral_rigid_cap_36_1lb"}) {
    SCOPED_TRACE(run);
    const auto files = test::run_example(corpus_root() / run);
    EXPECT_EQ(unsolved_corrections(files), 0);
    if (std::string(run).rfind("light_lateral_rigid", 0) == 0) {
      for (const std::string& l : split_lines(output(files, ".out")))
        if (has(l, "NUMBER OF GLOBAL ITERATIONS =")) {
          EXPECT_LE(std::atoi(l.substr(l.find('=') + 1).c_str()), 30) << l;
        }
    }
    const Layout g = read_layout(output(files, ".ech"));
    ASSERT_EQ(g.heads.size(), 36u);
    int lateral = 0;
    for (const Point& p : read_points(output(files, ".ou2"))) {
      SCOPED_TRACE(p.where);
      ASSERT_EQ(p.load.size(), 6u);
      const double H = p.load[1].v;
      bool alone = H != 0.0;
      for (int k : {0, 2, 3, 4, 5}) alone = alone && p.load[k].v == 0.0;
      if (!alone) continue;
      ++lateral;
      ASSERT_EQ(p.piles.size(), g.heads.size());
      double sum[3] = {}, big = 0.0;
      for (const auto& v : p.piles) {
        ASSERT_GE(v.size(), 12u);
        for (int c = 0; c < 3; ++c) sum[c] += v[6 + c].v;
        big = std::max(big, std::fabs(v[7].v));
      }
      EXPECT_NEAR(sum[0], 0.0, 1e-3 * std::fabs(H));
      EXPECT_NEAR(sum[1], H, 1e-3 * std::fabs(H));
      EXPECT_NEAR(sum[2], 0.0, 1e-3 * std::fabs(H));
      for (size_t i = 0; i < g.heads.size(); ++i) {
        size_t m = g.heads.size();
        for (size_t j = 0; j < g.heads.size(); ++j)
          if (g.heads[j][0] == g.heads[i][0] && g.heads[j][1] == g.heads[i][1] && g.heads[j][2] == -g.heads[i][2]) m = j;
        ASSERT_LT(m, g.heads.size()) << "no mirror of pile " << i + 1;
        const auto &a = p.piles[i], &b = p.piles[m];
        EXPECT_NEAR(a[6].v, b[6].v, 1e-4 * big) << "pile " << i + 1;
        EXPECT_NEAR(a[7].v, b[7].v, 1e-4 * big) << "pile " << i + 1;
        EXPECT_NEAR(a[8].v, -b[8].v, 1e-4 * big) << "pile " << i + 1;
      }
    }
    EXPECT_EQ(lateral, 1);
  }
}

// Six piles of Young's modulus 1E15 lb/in2 under an 8 x 4 plate cap at a
// tolerance of 1E-9 on the cap movement, which the heads' forces cannot
// meet (their rounding lies at some 1E-8 of their movement): every point
// closes at that rounding, and it stands where the same run at the
// ordinary tolerance of 1E-5, which its forces meet, stands: the cap's
// displacement at the origin and every pile-head force within 1E-4 of the
// largest of its kind (the looser run's closure with room). No Newton
// correction of the head system is left unsolved.
TEST(CorpusPlate, NearRigidPilesCloseAtTheirRoundingWhereTheOrdinaryToleranceCloses) {
  const fs::path tight = corpus_root() / "plate_near_rigid_tight";
  const auto a = test::run_example(tight);
  EXPECT_EQ(unsolved_corrections(a), 0);
  std::string input = test::RunDir::read((tight / "plate_near_rigid_tight.inp").string());
  const std::string from = "1e-09 1e-09 1.0 0.01", to = "1e-05 1e-05 1.0 0.01";
  int cases = 0;
  for (size_t at = input.find(from); at != std::string::npos; at = input.find(from, at), ++cases)
    input.replace(at, from.size(), to);
  ASSERT_EQ(cases, 7);
  std::map<std::string, std::string> b;
  {
    test::RunDir d(input);
    d.write_names();
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    for (const char* f : {"run.ou2", "run.cst", "run.run"}) b[f] = test::RunDir::read(f);
  }
  EXPECT_EQ(outcome(a), 0);
  EXPECT_EQ(outcome(b), 0);
  const auto pa = read_points(output(a, ".ou2")), pb = read_points(output(b, ".ou2"));
  ASSERT_EQ(pa.size(), 7u);
  ASSERT_EQ(pb.size(), pa.size());
  for (size_t i = 0; i < pa.size(); ++i) {
    SCOPED_TRACE(pa[i].where);
    ASSERT_EQ(pa[i].disp.size(), 6u);
    ASSERT_EQ(pb[i].disp.size(), 6u);
    for (size_t part : {0, 3}) {
      double scale = 0.0;
      for (size_t k = part; k < part + 3; ++k) scale = std::max(scale, std::fabs(pb[i].disp[k].v));
      for (size_t k = part; k < part + 3; ++k)
        EXPECT_NEAR(pa[i].disp[k].v, pb[i].disp[k].v, 1e-4 * scale) << "component " << k + 1;
    }
    ASSERT_EQ(pa[i].piles.size(), pb[i].piles.size());
    for (size_t part : {6, 9}) {
      double scale = 0.0;
      for (const auto& v : pb[i].piles)
        for (size_t k = part; k < part + 3; ++k) scale = std::max(scale, std::fabs(v[k].v));
      for (size_t j = 0; j < pa[i].piles.size(); ++j)
        for (size_t k = part; k < part + 3; ++k)
          EXPECT_NEAR(pa[i].piles[j][k].v, pb[i].piles[j][k].v, 1e-4 * scale) << "pile " << j + 1 << " value " << k + 1;
    }
  }
}

}  // namespace
}  // namespace torva
