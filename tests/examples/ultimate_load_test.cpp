// A single free-head pile (a one-pile group whose cap carries no moment) in
// soft clay and in stiff clays, loaded laterally close to the most it can
// carry. The run must reach the whole load, balance it, and give the head
// deflection of an independent solution of the same discrete pile: the
// finite-difference beam on the same p-y curves, written here from the
// published curve formulas and solved by a dense Newton iteration under a
// prescribed head deflection, the load then found by a bracketed root search
// on the head deflection.
//
// The pile: 24-in steel pipe, I = 2550 in4, E = 29e6 psi, 60 ft long in 60
// increments, the ground line at the head, no axial load. With the cap free
// to turn and no moment on it, the pile head carries no moment, so the
// discrete pile is: zero curvature at the head, the beam rows
// EI (y[m-2] - 4 y[m-1] + 6 y[m] - 4 y[m+1] + y[m+2]) + h^4 p(y[m]) = 0 below
// it, no moment and no shear at the tip, and the head shear the trapezoidal
// sum of the soil reactions (the head node, on the ground line, has none).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "pile/lateral_pass.h"
#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

// --------------------------------------------------------------------------
// The pile and its soil, internal US units (lb, in).

// Increments and length of the pile: 60 ft in 60 increments, unless a
// test sets a shorter pile (and sets these back).
int g_inc = 60;
double g_len = 60.0 * 12.0;
double node_spacing() { return g_len / g_inc; }
constexpr double kB = 24.0;               // diameter
constexpr double kEI = 29.0e6 * 2550.0;   // bending stiffness
double f32(float v) { return static_cast<double>(v); }

enum class Clay { kSoft, kStiffNoWater, kStiffFreeWater };

struct UltimateSoil {
  Clay kind;
  double gamma_pcf, c_psf, e50, k_pci;  // as the input data file gives them
  const char* name;
};

// Static p-y curves, p(y) >= 0 for y >= 0, with dp/dy; z the depth below
// the ground line.
double curve(const UltimateSoil& s, double z, double y, double& dp) {
  dp = 0.0;
  if (z < 1.0e-6 || y <= 0.0) return 0.0;
  const double g = s.gamma_pcf / 1728.0, c = s.c_psf / 144.0;
  switch (s.kind) {
    case Clay::kSoft: {
      // ultimate N c b, N = 3 + g z / c + J z / b capped at 9; cube root up
      // to 8 y50, pu beyond
      const double N = 3.0 + g * z / c + 0.5 * z / kB;
      const double pu = (N > 9.0 ? 9.0 : N) * c * kB;
      const double y50 = 2.5 * s.e50 * kB, e = f32(1.0f / 3.0f);
      if (y > 8.0 * y50) return pu;
      const double p = 0.5 * pu * std::pow(y / y50, e);
      dp = e * p / y;
      return p;
    }
    case Clay::kStiffNoWater: {
      // ultimate min((g b + 0.5 c) z + 3 c b, 9 c b); fourth root to 16 y50
      const double pu = std::min((g * kB + 0.5 * c) * z + 3.0 * c * kB, 9.0 * c * kB);
      const double y50 = 2.5 * s.e50 * kB;
      if (y > 16.0 * y50) return pu;
      const double p = 0.5 * pu * std::pow(y / y50, 0.25);
      dp = 0.25 * p / y;
      return p;
    }
    case Clay::kStiffFreeWater: {
      // ultimate min((2 c + g z) b + 2.83 c z, 11 c b); As from z/b; four
      // pieces (square root, softening, linear fall, residual), then at most
      // the initial line k z y
      const double pc = std::min((2.0 * c + g * z) * kB + f32(2.83f) * c * z, 11.0 * c * kB);
      static const double R[6] = {0, 1, 2, 3, 4, 5};
      const double A[6] = {f32(0.223f), f32(0.46f), f32(0.55f), f32(0.59f), f32(0.60f), f32(0.60f)};
      const double r = z / kB;
      int k = 1;
      while (k < 5 && R[k] <= r) ++k;
      const double As = A[k - 1] + (r - R[k - 1]) * (A[k] - A[k - 1]) / (R[k] - R[k - 1]);
      const double y50 = s.e50 * kB, sa = As * y50;
      double p;
      if (y <= sa) {
        p = 0.5 * pc * std::sqrt(y / y50);
        dp = 0.25 * pc / std::sqrt(y * y50);
      } else if (y <= 6.0 * sa) {
        const double q = y / sa - 1.0;
        p = 0.5 * pc * std::sqrt(y / y50) - f32(0.055f) * pc * std::pow(q, 1.25);
        dp = 0.25 * pc / std::sqrt(y * y50) - f32(0.055f) * pc * 1.25 * std::pow(q, 0.25) / sa;
      } else if (y <= 18.0 * sa) {
        p = 0.5 * pc * std::sqrt(6.0 * As) - f32(0.411f) * pc - 0.0625 * pc * (y - 6.0 * sa) / y50;
        dp = -0.0625 * pc / y50;
      } else {
        p = 0.5 * pc * std::sqrt(6.0 * As) - f32(0.411f) * pc - 0.75 * As * pc;
      }
      const double kz = s.k_pci * z;
      if (kz * y < p) {
        p = kz * y;
        dp = kz;
      }
      return p;
    }
  }
  return 0.0;
}

// Signed reaction of a node and its slope.
double reaction(const UltimateSoil& s, double z, double y, double& dp) {
  const double p = curve(s, z, std::fabs(y), dp);
  return y < 0.0 ? -p : p;
}

// The discrete pile under a prescribed head deflection. Unknowns: slot 3
// (above the head) and slots 5..t+2, t = g_inc + 4; slot 4 is the head.
struct RefPile {
  const UltimateSoil& soil;
  std::vector<double> y;  // slots 0..t+2 (0..2 unused)
  explicit RefPile(const UltimateSoil& s) : soil(s), y(static_cast<size_t>(g_inc + 7), 0.0) {}
  const int t = g_inc + 4;
  const double kH = node_spacing();
  static int unknown(int slot) { return slot == 3 ? 0 : slot - 4; }  // slot 4 excluded
  const int nu = g_inc + 3;

  // Rows (each in units of deflection) and, with J, their Jacobian.
  // With SECANT the Jacobian takes each node's secant modulus p/y instead
  // of its tangent: the step is then the solution on fixed secant springs.
  void residual(std::vector<double>& r, std::vector<double>* J, bool secant = false) const {
    r.assign(nu, 0.0);
    if (J) J->assign(static_cast<size_t>(nu * nu), 0.0);
    auto add = [&](int row, int slot, double v) {
      if (J && slot != 4) (*J)[static_cast<size_t>(row * nu + unknown(slot))] += v;
    };
    int row = 0;
    r[row] = y[3] - 2.0 * y[4] + y[5];  // no moment at the head
    add(row, 3, 1.0), add(row, 5, 1.0);
    const double h4 = kH * kH * kH * kH / kEI;
    const double w[5] = {1, -4, 6, -4, 1};
    for (int m = 5; m <= t; ++m) {
      ++row;
      double dp = 0.0;
      const double p = reaction(soil, (m - 4) * kH, y[m], dp);
      double v = h4 * p;
      for (int k = -2; k <= 2; ++k) {
        v += w[k + 2] * y[m + k];
        add(row, m + k, w[k + 2]);
      }
      if (secant) {
        const double yy = std::fabs(y[m]) > 1.0e-12 ? y[m] : 1.0e-12;
        double d2 = 0.0;
        dp = reaction(soil, (m - 4) * kH, yy, d2) / yy;
      }
      add(row, m, h4 * dp);
      r[row] = v;
    }
    ++row;  // no moment at the tip
    r[row] = y[t - 1] - 2.0 * y[t] + y[t + 1];
    add(row, t - 1, 1.0), add(row, t, -2.0), add(row, t + 1, 1.0);
    ++row;  // no shear at the tip (no axial force)
    r[row] = y[t + 2] - 2.0 * y[t + 1] + 2.0 * y[t - 1] - y[t - 2];
    add(row, t + 2, 1.0), add(row, t + 1, -2.0), add(row, t - 1, 2.0), add(row, t - 2, -1.0);
  }

  static double norm(const std::vector<double>& r) {
    double s = 0.0;
    for (double v : r) s += v * v;
    return std::sqrt(s);
  }

  // Dense Gaussian elimination with partial pivoting: J x = b in place.
  bool solve(std::vector<double> J, std::vector<double>& b) const {
    for (int k = 0; k < nu; ++k) {
      int p = k;
      for (int i = k + 1; i < nu; ++i)
        if (std::fabs(J[static_cast<size_t>(i * nu + k)]) > std::fabs(J[static_cast<size_t>(p * nu + k)])) p = i;
      if (J[static_cast<size_t>(p * nu + k)] == 0.0) return false;
      if (p != k) {
        for (int j = 0; j < nu; ++j) std::swap(J[static_cast<size_t>(k * nu + j)], J[static_cast<size_t>(p * nu + j)]);
        std::swap(b[static_cast<size_t>(k)], b[static_cast<size_t>(p)]);
      }
      for (int i = k + 1; i < nu; ++i) {
        const double f = J[static_cast<size_t>(i * nu + k)] / J[static_cast<size_t>(k * nu + k)];
        if (f == 0.0) continue;
        for (int j = k; j < nu; ++j) J[static_cast<size_t>(i * nu + j)] -= f * J[static_cast<size_t>(k * nu + j)];
        b[static_cast<size_t>(i)] -= f * b[static_cast<size_t>(k)];
      }
    }
    for (int k = nu - 1; k >= 0; --k) {
      double s = b[static_cast<size_t>(k)];
      for (int j = k + 1; j < nu; ++j) s -= J[static_cast<size_t>(k * nu + j)] * b[static_cast<size_t>(j)];
      b[static_cast<size_t>(k)] = s / J[static_cast<size_t>(k * nu + k)];
    }
    return true;
  }

  void step_by(const std::vector<double>& d, double a) {
    for (int s = 3; s <= t + 2; ++s)
      if (s != 4) y[static_cast<size_t>(s)] += a * d[static_cast<size_t>(unknown(s))];
  }

  // Newton's method with a backtracking line search from the current y
  // (the head set to y0, the rest scaled from the last solution). A node
  // near a kink of its curve, or near rest on a curve of infinite initial
  // slope, can stall the search; the iteration then takes one step on the
  // secant springs and goes on. True when a full Newton step moves no
  // deflection by 1e-11 of the head deflection.
  bool solve_at(double y0) {
    const double y4 = y[4];
    if (y4 != 0.0)
      for (double& v : y) v *= y0 / y4;
    else
      for (int s = 3; s <= t + 2; ++s) y[static_cast<size_t>(s)] = y0 * std::max(0.0, 1.0 - (s - 4) / 10.0);
    y[4] = y0;
    std::vector<double> r, J, d, rt;
    for (int it = 0; it < 1000; ++it) {
      residual(r, &J);
      d = r;
      if (!solve(J, d)) return false;
      double big = 0.0;
      for (double v : d) big = std::max(big, std::fabs(v));
      if (big < 1.0e-11 * std::fabs(y0)) {
        step_by(d, -1.0);
        return true;
      }
      const double r0 = norm(r);
      const std::vector<double> keep = y;
      bool ok = false;
      double a = 1.0;
      for (int cut = 0; cut < 12 && !ok; ++cut, a *= 0.5) {
        y = keep;
        step_by(d, -a);
        residual(rt, nullptr);
        ok = norm(rt) < (1.0 - 1.0e-4 * a) * r0;
      }
      if (ok) continue;
      y = keep;
      residual(r, &J, true);
      d = r;
      if (!solve(J, d)) return false;
      step_by(d, -1.0);
    }
    return false;
  }

  // Head shear: trapezoidal sum of the reactions (none at the head node).
  double head_shear() const {
    double v = 0.0, dp = 0.0;
    for (int s = 4; s <= t; ++s) v += (s == 4 || s == t ? 0.5 : 1.0) * kH * reaction(soil, (s - 4) * kH, y[s], dp);
    return v;
  }
};

struct Reference {
  std::vector<double> y0, H;             // the load-deflection curve of the head
  std::vector<std::vector<double>> sol;  // the pile's deflections at each point
  double Hmax = 0.0;
  size_t kmax = 0;
  bool softens = false;  // a true peak inside the range
};

// The head load over head deflections from 1e-4 b to 10 b, by continuation.
// Past a peak of the load (softening soil) the discrete pile may have no
// solution near the last one under a larger head deflection either; the
// curve then ends there, the peak inside it.
Reference load_curve(const UltimateSoil& s) {
  Reference R;
  RefPile P(s);
  const int n = 40;
  for (int k = 0; k <= n; ++k) {
    const double y0 = kB * std::pow(10.0, -4.0 + 5.0 * k / n);
    const bool falling = R.H.size() >= 2 && R.H.back() < R.H[R.H.size() - 2];
    if (falling) break;  // past the first peak
    const std::vector<double> keep = P.y;
    if (!P.solve_at(y0)) {
      EXPECT_TRUE(falling) << s.name << ": no solution at head deflection " << y0 << " before a peak";
      P.y = keep;
      break;
    }
    R.y0.push_back(y0);
    R.H.push_back(P.head_shear());
    R.sol.push_back(P.y);
  }
  // The first peak: loads above it have no solution on the branch that
  // rises from rest.
  R.kmax = R.H.size() - 1;
  for (size_t k = 1; k + 1 < R.H.size(); ++k)
    if (R.H[k + 1] < R.H[k]) {
      R.kmax = k;
      break;
    }
  R.Hmax = R.H[R.kmax];
  R.softens = R.kmax + 1 < R.H.size();
  if (R.softens) {
    // the peak itself, by golden section on the head deflection
    double a = R.y0[R.kmax - 1], b = R.y0[R.kmax + 1];
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    auto H = [&](double y0) {
      RefPile Q(s);
      Q.y = R.sol[R.kmax];
      EXPECT_TRUE(Q.solve_at(y0)) << s.name << " near the peak, at " << y0;
      return Q.head_shear();
    };
    for (int it = 0; it < 60; ++it) {
      const double c = b - g * (b - a), d = a + g * (b - a);
      if (H(c) > H(d))
        b = d;
      else
        a = c;
    }
    R.Hmax = std::max(R.Hmax, H(0.5 * (a + b)));
  }
  return R;
}

// Head deflection under the load Hl on the rising branch: a bracket from
// the curve, then the Illinois variant of false position.
double deflection_at(const UltimateSoil& s, const Reference& R, double Hl) {
  size_t k = 0;
  while (k + 1 <= R.kmax && R.H[k + 1] < Hl) ++k;
  double a = R.y0[k], b = R.y0[k + 1], fa = R.H[k] - Hl, fb = R.H[k + 1] - Hl;
  RefPile P(s);
  int side = 0;
  for (int it = 0; it < 200 && std::fabs(b - a) > 1.0e-13 * b; ++it) {
    const double c = (a * fb - b * fa) / (fb - fa);
    P.y = R.sol[k];
    EXPECT_TRUE(P.solve_at(c));
    const double fc = P.head_shear() - Hl;
    if (fc == 0.0) return c;
    if ((fc < 0.0) == (fa < 0.0)) {
      a = c, fa = fc;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = c, fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return 0.5 * (a + b);
}

// --------------------------------------------------------------------------
// The run.

std::string one_pile_input(const UltimateSoil& s, double load, double first, double smallest) {
  char buf[512];
  std::string t =
      "ONE FREE-HEAD PILE\nLATERAL LOAD CLOSE TO ITS CAPACITY\nOPTIONS\n"
      "1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
      "PILE CAP\n0 0 0 0 0 0\n"
      "LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n";
  std::snprintf(buf, sizeof buf, "1.0E-10 1.0E-10 %.17g %.17g\n", first, smallest);
  t += buf;
  t += "LATERAL LOAD\n1 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n"
       "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n";
  std::snprintf(buf, sizeof buf, "0.0 %.17g 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n", load);
  t += buf;
  t += "0\n0\n0\n0\n"
       "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\n"
       "PILE GROUPS\n1\n2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
       "PILE PROPERTIES\n1\n1 1\n";
  std::snprintf(buf, sizeof buf, "%d %.17g 1\n0.0 %.17g 1\n", g_inc, g_len / 12.0, g_len / 12.0);
  t += buf;
  t += "CROSS SECTIONS\n1\n1 0 0 0\n'PIPE'\n24.0 23.0 0 0 0 0 0 0\n"
       "11.2E6 36.9 2550.0 2550.0 0.0 5.712E10 9.0E6 0.0 29.0E6 0.0 75.4 0 9.0E6 0.0 0\n"
       "0 0 0.5 0 0 0\n'NONE'\n";
  const int code = s.kind == Clay::kSoft ? 1 : s.kind == Clay::kStiffFreeWater ? 2 : 3;
  std::snprintf(buf, sizeof buf, "SOIL LAYERS\n1\n1 %d\n0.0 100.0\n2 9\n", code);
  t += buf;
  for (int r = 0; r < 2; ++r) {
    std::snprintf(buf, sizeof buf, "%.17g %.17g 0 %.17g 0 %.17g 0 0 0\n", s.gamma_pcf, s.c_psf, s.k_pci, s.e50);
    t += buf;
  }
  t += "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\n"
       "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return t;
}

// Numbers of a report line (fixed or E form).
std::vector<double> numbers(const std::string& l) {
  std::istringstream in(l);
  std::vector<double> v;
  std::string tok;
  while (in >> tok) {
    char* end = nullptr;
    const double x = std::strtod(tok.c_str(), &end);
    if (end != tok.c_str() && *end == '\0') v.push_back(x);
  }
  return v;
}

struct RunResult {
  int32_t status = -1;
  double cap[6] = {};     // cap displacement at the origin
  double top[13] = {};    // pile top: displacements, reactions, stress
  bool have_cap = false, have_top = false;
  double reached = 1.0;   // fraction of the load the run reports
};

RunResult run(const std::string& input) {
  RunResult R;
  test::RunDir d(input);
  d.write_names();
  R.status = ITORVA(TORVA_GUARD1, TORVA_GUARD2);
  const std::vector<std::string> ou2 = test::RunDir::lines("run.ou2");
  for (size_t i = 0; i + 1 < ou2.size(); ++i) {
    auto next = [&](size_t want, double* out) {
      for (size_t j = i + 1; j < ou2.size() && j < i + 6; ++j) {
        const std::vector<double> v = numbers(ou2[j]);
        if (v.size() == want) {
          std::copy(v.begin(), v.end(), out);
          return true;
        }
      }
      return false;
    };
    if (ou2[i].find("DISPLACEMENT OF PILE CAP AT ORIGIN") != std::string::npos) R.have_cap = next(6, R.cap);
    if (ou2[i].find("PILE TOP DISP. AND REACT.") != std::string::npos && !R.have_top) R.have_top = next(13, R.top);
  }
  for (const std::string& l : test::RunDir::lines("run.out")) {
    const size_t at = l.find("RESULTS ARE FOR");
    if (at != std::string::npos) R.reached = std::strtod(l.c_str() + at + 15, nullptr) / 100.0;
  }
  return R;
}

// --------------------------------------------------------------------------

const UltimateSoil kUltimateSoils[] = {
    {Clay::kSoft, 50.0, 600.0, 0.01, 0.0, "SoftClay"},
    {Clay::kStiffNoWater, 60.0, 2000.0, 0.005, 0.0, "StiffClayWithoutFreeWater"},
    {Clay::kStiffFreeWater, 60.0, 2000.0, 0.005, 1000.0, "StiffClayWithFreeWater"},
};

struct UltimateCase {
  int soil;
  double first;  // first load fraction (the step)
  const char* name;
};

class UltimateLoad : public ::testing::TestWithParam<UltimateCase> {};

// Loaded in one step, or in steps of a tenth, to 90 % of the load at which
// the independent solution stops rising (its first peak; without one, the
// largest load up to a head deflection of 10 diameters): the whole load is
// reached,
// the pile head balances it (shear to 1e-6 of the load, moment to 1e-6 of
// the load times the diameter), and the head deflection is the
// independent solution's to 1e-5.
TEST_P(UltimateLoad, ReachesNinetyPercentOfCapacityAndMatchesTheIndependentSolution) {
  const UltimateCase& c = GetParam();
  const UltimateSoil& s = kUltimateSoils[c.soil];
  const Reference ref = load_curve(s);
  const double load = 0.9 * ref.Hmax;
  const double yref = deflection_at(s, ref, load);
  const RunResult r = run(one_pile_input(s, load, c.first, 1.0e-3));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.reached, 1.0) << "fraction of the load reached";
  ASSERT_TRUE(r.have_cap && r.have_top);
  EXPECT_NEAR(r.cap[1], yref, 1.0e-5 * yref) << "load " << load << " lb";
  // the pile top's reactions against the load: shear (global Y) and moment
  EXPECT_NEAR(std::fabs(r.top[7]), load, 1.0e-6 * load);
  EXPECT_LE(std::fabs(r.top[11]), 1.0e-6 * load * kB);
}

INSTANTIATE_TEST_SUITE_P(FreeHeadPile, UltimateLoad,
                         ::testing::Values(UltimateCase{0, 1.0, "SoftClayOneStep"}, UltimateCase{1, 1.0, "StiffClayOneStep"},
                                           UltimateCase{2, 1.0, "StiffClayFreeWaterOneStep"},
                                           UltimateCase{0, 0.1, "SoftClayStepsOfOneTenth"}),
                         [](const ::testing::TestParamInfo<UltimateCase>& i) { return std::string(i.param.name); });

// A short pile, 10 ft in 40 increments, in stiff clay with free water:
// past its peak every node of the nearly rigid pile moves into the falling
// and residual parts of its curve and the head load falls for good, so the
// peak is the most the pile carries (checked on the independent curve up to
// a head deflection of 10 diameters). Loaded in steps of a tenth to 30 %
// above that peak (so that the peak falls between two steps), the run stops
// short and reports the fraction it reached; that fraction of the load lies
// within 1 % of the independent peak (the halving of the step ends below a
// thousandth of the load).
TEST(SofteningLimit, ShortPileInStiffClayStopsAtTheIndependentPeak) {
  struct ShortPile {
    ShortPile() { g_inc = 40, g_len = 120.0; }
    ~ShortPile() { g_inc = 60, g_len = 720.0; }
  } short_pile;
  const UltimateSoil& s = kUltimateSoils[2];
  const Reference ref = load_curve(s);
  ASSERT_TRUE(ref.softens);
  // Beyond the peak the head load stays below it wherever the independent
  // solver closes (between about 6 and 40 in its Newton iteration stalls,
  // as near the kinks of these curves it may; past them it closes again on
  // the residual level, a fifth of the peak).
  RefPile P(s);
  P.y = ref.sol.back();
  int beyond = 0;
  double last = 0.0;
  for (double y0 = ref.y0.back() * 1.25; y0 <= 10.0 * kB; y0 *= 1.25) {
    const std::vector<double> keep = P.y;
    if (!P.solve_at(y0)) {
      P.y = keep;
      continue;
    }
    EXPECT_LT(P.head_shear(), ref.Hmax) << "head deflection " << y0;
    ++beyond;
    last = y0;
  }
  EXPECT_GE(beyond, 12);
  EXPECT_GE(last, 8.0 * kB);
  const double load = 1.3 * ref.Hmax;
  const RunResult r = run(one_pile_input(s, load, 0.1, 1.0e-3));
  EXPECT_EQ(r.status, 0);
  EXPECT_LT(r.reached, 1.0);
  EXPECT_NEAR(r.reached * load, ref.Hmax, 0.01 * ref.Hmax) << "peak " << ref.Hmax << " lb";
}

// The every-criterion example with its load times 1000 and one pile
// battered, far beyond what the group carries laterally: the run ends, it
// says what it reached (or that the piles fail in bearing), and its pile
// work per load-step attempt, counted in pile solutions, stays within five
// times that of the same input at its own load: no pile loops that spin to
// their iteration limit over halved steps. (A point past its capacity
// halves its step down to the smallest, so it makes more attempts than a
// point that carries its load; each must end in a few iterations.)
TEST(FarBeyondCapacity, EveryCriterionExampleEndsWithinFiveTimesItsOwnWork) {
  namespace fs = std::filesystem;
  auto run_example = [](double factor, bool batter, std::string& notes) {
    test::RunDir d;
    const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / "pycurves";
    for (const auto& f : fs::directory_iterator(ex)) fs::copy(f.path(), d.path() / f.path().filename());
    std::string inp = test::RunDir::read("pycurves.inp");
    const std::string load = "200000.0 30000.0 0.0 5000.0 0.0 0.0 0.0 0.0 0.0";
    const size_t at = inp.find(load);
    EXPECT_NE(at, std::string::npos);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.1f %.1f 0.0 %.1f 0.0 0.0 0.0 0.0 0.0", 200000.0 * factor, 30000.0 * factor,
                  5000.0 * factor);
    inp.replace(at, load.size(), buf);
    if (batter) {
      const std::string head = "0.0 3.0 0.0 0.0 90.0 0.0 0.0";
      const size_t h = inp.find(head);
      EXPECT_NE(h, std::string::npos);
      inp.replace(h, head.size(), "0.0 3.0 0.0 0.0 80.0 0.0 0.0");
    }
    test::RunDir::write("pycurves.inp", inp);
    int64_t s0 = 0, p0 = 0, s1 = 0, p1 = 0;
    LLPCNT(s0, p0);
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    LLPCNT(s1, p1);
    notes = test::RunDir::read("pycurves.run") + test::RunDir::read("pycurves.cst");
    return p1 - p0 + (s1 - s0);  // Newton passes and closed solutions
  };
  // Step attempts of a run: the runtime file's step lines.
  auto attempts = [](const std::string& notes) {
    std::istringstream in(notes);
    int64_t n = 0;
    for (std::string l; std::getline(in, l);)
      n += l.rfind("     STEP ", 0) == 0 && l.find(", TCUR ") != std::string::npos;
    return n;
  };
  std::string own_notes, far_notes;
  const int64_t own = run_example(1.0, false, own_notes);
  const int64_t far = run_example(1000.0, true, far_notes);
  const int64_t own_steps = attempts(own_notes), far_steps = attempts(far_notes);
  EXPECT_GT(own, 0);
  ASSERT_GT(own_steps, 0);
  ASSERT_GT(far_steps, 0);
  EXPECT_LE(far * own_steps, 5 * own * far_steps)
      << "own load " << own << " in " << own_steps << " attempts, far beyond " << far << " in " << far_steps;
  // every point either completes with the piles' failure reported, or says
  // how far it got
  const bool told = far_notes.find("FAIL IN BEARING") != std::string::npos ||
                    far_notes.find("RESULTS ARE FOR") != std::string::npos ||
                    far_notes.find("NO CONVERGENCE") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(far_notes.find("NO CLOSURE"), std::string::npos);
}

}  // namespace
}  // namespace torva
