// The plate module's stepping driver, its results output and the final
// pile-head state, on the model the plate road writes for a small SI cap
// on four piles whose heads are linear springs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/condensed.h"
#include "capplate/plate_state.h"
#include "fio/units.h"
#include "input/pile_groups.h"
#include "input/sections.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "report_numbers.h"
#include "seam_scope.h"

namespace torva {
namespace {

using test::RunDir;
namespace fs = std::filesystem;

using test::nums;

// Head stiffness of a fixed-head vertical pile in the group's axes (x
// down the pile): axial, the two lateral translations each coupled with
// the rotation that goes with it, and torsion. F = -K u is the force of
// the pile on the cap.
double g_k[36];
void head_stiffness() {
  for (double& v : g_k) v = 0.0;
  auto set = [](int r, int c, double v) { g_k[r + 6 * c] = g_k[c + 6 * r] = v; };
  set(0, 0, 2.0e6);   // axial, kN/m
  set(1, 1, 1.0e5);   // lateral y
  set(2, 2, 1.0e5);   // lateral z
  set(3, 3, 2.0e4);   // torsion, kN-m/rad
  set(4, 4, 3.0e5);   // rotation about y
  set(5, 5, 3.0e5);   // rotation about z
  set(1, 5, -1.2e5);  // y with the rotation about z
  set(2, 4, 1.2e5);   // z with the rotation about y
}
// Load fraction above which every pile "does not close" (0: never).
double g_fail_above = 0.0;
// Hardening of each head translation: a force c u^3 beside K u.
double g_cubic = 0.0;
// Load fraction above which pile 2's axial force is not a number (0:
// never), as of a pile whose state broke down without a word.
double g_nan_above = 0.0;
// Relative rounding of the head forces (0: none): each force takes a share
// within +-g_noise of its size that changes with every bit of the head's
// displacement, as the forces of piles solved in floating point do.
double g_noise = 0.0;
double rounding(const double* u, int i) {
  uint64_t h = 1469598103934665603ull + static_cast<uint64_t>(i);
  for (int d = 0; d < 6; ++d) {
    uint64_t b = 0;
    std::memcpy(&b, &u[d], sizeof b);
    h = (h ^ b) * 1099511628211ull;
    h ^= h >> 29;
  }
  return 2.0 * static_cast<double>(h >> 11) / 9007199254740992.0 - 1.0;
}
// A rigid pile in a fourth-root clay: a lateral head force along y of c
// times the sum of the quarter powers of the pile's lateral movement at 1 m
// intervals down to 10 m (the head's y, turned by its rotation about z),
// each from a rest band kQuarterRest wide, where its tangent is finite.
double g_pivot = 0.0;
constexpr double kQuarterRest = 1.0e-8;
double quarter(double y) {
  return (y < 0.0 ? -1.0 : 1.0) * (std::pow(std::fabs(y) + kQuarterRest, 0.25) - std::pow(kQuarterRest, 0.25));
}
double dquarter(double y) { return 0.25 * std::pow(std::fabs(y) + kQuarterRest, -0.75); }
void pile_force(const int32_t& ip, double* F, const double* u, int32_t&) {
  for (int i = 0; i < 6; ++i) {
    F[i] = 0.0;
    for (int j = 0; j < 6; ++j) F[i] -= g_k[i + 6 * j] * u[j];
  }
  for (int i = 0; i < 3; ++i) F[i] -= g_cubic * u[i] * u[i] * u[i];
  if (g_fail_above > 0.0 && TCUR > g_fail_above + 1e-12) SETKFL(ip, 1);
  if (g_nan_above > 0.0 && TCUR > g_nan_above + 1e-12 && ip == 2) F[0] = std::nan("");
  if (g_pivot > 0.0)
    for (int i = 0; i <= 10; ++i) F[1] -= g_pivot * quarter(u[1] + u[5] * i);
  if (g_noise > 0.0)
    for (int i = 0; i < 6; ++i) F[i] += g_noise * std::fabs(F[i]) * rounding(u, i);
}
void pile_tangent(const int32_t&, double* K, const double* u, const double*, const int32_t&,
                  const int32_t&, int32_t&) {
  for (int i = 0; i < 36; ++i) K[i] = -g_k[i];
  for (int i = 0; i < 3; ++i) K[7 * i] -= 3.0 * g_cubic * u[i] * u[i];
  if (g_pivot > 0.0)
    for (int i = 0; i <= 10; ++i) {
      const double k = g_pivot * dquarter(u[1] + u[5] * i);
      K[1 + 6 * 1] -= k;
      K[1 + 6 * 5] -= k * i;
    }
}
const PlatePileServices kPiles{pile_force, pile_tangent};

constexpr double kHead = 1.2;  // piles at (y, z) = (+-1.2, +-1.2)

class PlateDriver : public test::RunTablesSuite {
 protected:
  test::SeamScope seam_;  // the test controls, put back after each test
  void SetUp() override {
    dir_ = std::make_unique<RunDir>();
    FINPUT = "run.inp";
    FECHO = "run.ech";
    PLTERR.clear();
    NPLRUN = 0;
    fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
    IUNITS = 2;
    NXCAP = 2;
    NYCAP = 2;
    CAPLEN = CAPWIN = CAPWID = 4.0;
    CAPTK = 1.0;
    CPFOF1 = CPFOF2 = 0.0;
    CPFEM = 3.0e7;  // concrete, kPa
    CPFNU = 0.2;
    DTINC = 1.0;
    DTMNLD = 0.01;
    MAXITF = 20;
    TOLCAP = 1e-5;
    NPILES = 4;
    for (int32_t i = 1; i <= 4; ++i) {
      CORX(i) = 0.0;
      CORY(i) = (i % 2 == 1 ? -1 : 1) * kHead;
      CORZ(i) = (i <= 2 ? -1 : 1) * kHead;
      ALPHA(i) = 0.0;
      BETA(i) = 1.5707963267948966;
      ANGL4(i) = 0.0;
      KCONY(i) = 1;
    }
    head_stiffness();
    g_fail_above = 0.0;
    g_cubic = 0.0;
    g_nan_above = 0.0;
    g_pivot = 0.0;
    g_noise = 0.0;
    seam_->plate_piles = &kPiles;
  }
  void TearDown() override {
    footprint(0.0);
    fio::close_unit(kUnitRuntime);
    NXCAP = NYCAP = 0;
    NPILES = 0;
    IUNITS = 0;
    dir_.reset();
  }
  // Every pile's section D wide at its head (0: the heads hold the plate
  // at a point).
  static void footprint(double D) {
    NSEGP(1) = 1;
    SDTAB(1, 1, kTop) = SDTAB(1, 1, kBot) = D;
    for (int32_t i = 1; i <= 4; ++i) KPROP(i) = D > 0.0 ? 1 : 0;
  }
  // The plate road's model of load P, solved by solves of the plate
  // (SOLVES) or by its flexibility at the heads, from a fresh run count.
  PlateResult solve_by(bool solves, const double* P) {
    seam_->plate_no_flex = solves;
    NPLRUN = 0;
    return solve(P);
  }
  // The plate road's model of load P, solved.
  PlateResult solve(const double* P) {
    int32_t st = 0;
    std::string model;
    FEMDAT(P, model, st);
    EXPECT_EQ(st, 0);
    // The module writes nothing to the process's own streams.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const PlateResult r = CAPFEM(model, nullptr, st);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(st, 0) << PLTERR;
    return r;
  }
  std::unique_ptr<RunDir> dir_;
};

// Head displacement of pile i for a rigid cap displacement u at the origin.
// The head lies at (CORX, CORY, CORZ) from the origin: u + theta x r.
void rigid_head(int32_t i, const double* u, double* h) {
  const double x = CORX(i), y = CORY(i), z = CORZ(i);
  h[0] = u[0] + u[4] * z - u[5] * y;
  h[1] = u[1] + u[5] * x - u[3] * z;
  h[2] = u[2] + u[3] * y - u[4] * x;
  for (int d = 3; d < 6; ++d) h[d] = u[d];
}
// Adds the head force f of pile i, carried to the origin, to sum.
void at_origin(int32_t i, const double* f, double* sum) {
  const double x = CORX(i), y = CORY(i), z = CORZ(i);
  for (int d = 0; d < 6; ++d) sum[d] += f[d];
  sum[3] += y * f[2] - z * f[1];
  sum[4] += z * f[0] - x * f[2];
  sum[5] += x * f[1] - y * f[0];
}
// The four piles' forces at the heads' displacements of the last solution
// (PHDISP), summed at the origin into sum (zeroed first).
void heads_at_origin(double* sum) {
  for (int d = 0; d < 6; ++d) sum[d] = 0.0;
  for (int32_t i = 1; i <= 4; ++i) {
    double f[6];
    int32_t st = 0;
    pile_force(i, f, &PHDISP[6 * (i - 1)], st);
    at_origin(i, f, sum);
  }
}

// Solves the 6 x 6 system A x = b (Gauss elimination, partial pivoting).
void solve6(double A[6][6], double* b) {
  for (int c = 0; c < 6; ++c) {
    int p = c;
    for (int r = c + 1; r < 6; ++r)
      if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
    std::swap(A[p], A[c]);
    std::swap(b[p], b[c]);
    for (int r = c + 1; r < 6; ++r) {
      const double f = A[r][c] / A[c][c];
      for (int k = c; k < 6; ++k) A[r][k] -= f * A[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int c = 5; c >= 0; --c) {
    for (int k = c + 1; k < 6; ++k) b[c] -= A[c][k] * b[k];
    b[c] /= A[c][c];
  }
}

// The rigid-cap limit: at a modulus 10^4 times the concrete's the plate
// moves as a rigid body, so each pile carries what it carries under a
// rigid cap: the linear group's solution, whose stiffness at the origin is
// the sum of the piles' stiffnesses carried there (head displacement
// u + theta x r). Heads in the plate's plane, 0.9 m below it and 0.6 m
// above it (hung on rigid links), each under every load alone: vertical,
// each lateral, torsion and the two moments. The plate's bending under
// the piles' reactions is of order 1e-6 of the rigid motion at this
// modulus, so 1e-4 of each point's scale holds with room. Each head holds
// the plate at its point (2 x 2 elements, no section width) or over a
// footprint 1.8 m wide on 4 x 4 elements, which the plate's edges cut:
// the head still moves as the rigid cap carries it.
TEST_F(PlateDriver, RigidCapLimit) {
  CPFEM = 3.0e11;
  struct Case {
    const char* name;
    double P[6];
  };
  const Case cases[] = {
      {"vertical", {1000, 0, 0, 0, 0, 0}},     {"lateral y", {0, 200, 0, 0, 0, 0}},
      {"lateral z", {0, 0, 200, 0, 0, 0}},     {"torsion about x", {0, 0, 0, 300, 0, 0}},
      {"moment about y", {0, 0, 0, 0, 400, 0}}, {"moment about z", {0, 0, 0, 0, 0, 400}},
  };
  for (const double D : {0.0, 1.8})
  for (const double elev : {0.0, 0.9, -0.6}) {
    footprint(D);
    NXCAP = NYCAP = D > 0.0 ? 4 : 2;
    for (int32_t i = 1; i <= 4; ++i) CORX(i) = elev;
    // Group stiffness: column j from the unit cap displacement e_j.
    double KG[6][6] = {};
    double T[4][6][6];  // T[i] maps the origin displacement to pile i's head
    for (int32_t i = 1; i <= 4; ++i)
      for (int j = 0; j < 6; ++j) {
        double e[6] = {}, h[6];
        e[j] = 1.0;
        rigid_head(i, e, h);
        for (int d = 0; d < 6; ++d) T[i - 1][d][j] = h[d];
      }
    for (int32_t i = 0; i < 4; ++i)
      for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
          double s = 0.0;
          for (int p = 0; p < 6; ++p)
            for (int q = 0; q < 6; ++q) s += T[i][p][a] * g_k[p + 6 * q] * T[i][q][b];
          KG[a][b] += s;
        }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at elevation " + std::to_string(elev) + ", footprint " +
                   std::to_string(D));
      double A[6][6], u[6];
      for (int a = 0; a < 6; ++a) {
        u[a] = c.P[a];
        for (int b = 0; b < 6; ++b) A[a][b] = KG[a][b];
      }
      solve6(A, u);
      const PlateResult r = solve(c.P);
      ASSERT_EQ(r.end, PlateEnd::kConverged);
      EXPECT_EQ(r.reached, 1.0);
      ASSERT_EQ(PHDISP.size(), 24u);
      // Forces of the piles on the cap, plate and rigid, and their sum at
      // the origin (global equilibrium with the load).
      double scale = 0.0, worst = 0.0, sum[6] = {};
      double umax = 0.0, uworst = 0.0;
      for (int32_t i = 1; i <= 4; ++i) {
        double h[6], fr[6], fp[6];
        rigid_head(i, u, h);
        int32_t st = 0;
        pile_force(i, fr, h, st);
        pile_force(i, fp, &PHDISP[6 * (i - 1)], st);
        for (int d = 0; d < 6; ++d) {
          scale = std::max(scale, std::fabs(fr[d]));
          worst = std::max(worst, std::fabs(fp[d] - fr[d]));
          umax = std::max(umax, std::fabs(h[d]));
          uworst = std::max(uworst, std::fabs(PHDISP[6 * (i - 1) + d] - h[d]));
        }
        at_origin(i, fp, sum);
      }
      EXPECT_LE(worst, 1e-4 * scale);
      EXPECT_LE(uworst, 1e-4 * umax);
      double load = 0.0;
      for (double p : c.P) load = std::max(load, std::fabs(p));
      // The model holds every digit of the load, and a linear model
      // closes in one Newton step: equilibrium to that step's own
      // tolerance of 1e-7 (measured 3e-8; 1e-5 when the model held five
      // digits), far inside the 1e-4 the point is judged by.
      for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -c.P[d], 1e-7 * load) << d;
      // Table L's displacement: the rigid motion that best fits the plate
      // is the rigid cap's, to the plate's own bending at this modulus.
      double ut = 0.0, ur = 0.0;
      for (int d = 0; d < 3; ++d) {
        ut = std::max(ut, std::fabs(u[d]));
        ur = std::max(ur, std::fabs(u[d + 3]));
      }
      for (int d = 0; d < 6; ++d)
        EXPECT_NEAR(r.DV[d], u[d], 1e-4 * (d < 3 ? ut : ur) + 1e-6 * (ut + ur)) << d;
    }
  }
}

// The step schedule: the step heads of the log (step, time, increment),
// the stepping's outcome, and the iterations of every attempt.
TEST_F(PlateDriver, StepSchedules) {
  struct Head {
    int step;
    double t, dt;
  };
  struct Case {
    const char* name;
    double dt, dtmin, fail_above;
    int32_t maxiter;
    std::vector<Head> heads;
    PlateEnd end;
    double reached;
  };
  const Case cases[] = {
      // The last step is clamped to the end and still prints the increment.
      {"DT 0.3", 0.3, 0.01, 0.0, 20, {{1, 0.3, 0.3}, {2, 0.6, 0.3}, {3, 0.9, 0.3}, {4, 1.0, 0.3}},
       PlateEnd::kConverged, 1.0},
      // A clamped step that fails is retried halfway from the time reached
      // (0.9, not 0.8); an increment equal to the smallest continues, the
      // next halving ends the stepping with the load carried so far.
      {"clamped retry", 0.4, 0.1, 0.9, 20,
       {{1, 0.4, 0.4}, {2, 0.8, 0.4}, {3, 1.0, 0.4}, {3, 0.9, 0.2}, {4, 1.0, 0.2}, {4, 0.95, 0.1}},
       PlateEnd::kPartial, 0.9},
      {"first step fails", 0.5, 0.25, 0.2, 20, {{1, 0.5, 0.5}, {1, 0.25, 0.25}}, PlateEnd::kNoStep, 0.0},
      {"no step fits", 1.5, 0.01, 0.0, 20, {}, PlateEnd::kNoStep, 0.0},
      // At most three solutions per attempt (the third shows the second's
      // correction made), and a step is never accepted on its first.
      {"MAXITER 0", 0.5, 0.01, 0.0, 0, {{1, 0.5, 0.5}, {2, 1.0, 0.5}}, PlateEnd::kConverged, 1.0},
      {"MAXITER 1", 0.5, 0.01, 0.0, 1, {{1, 0.5, 0.5}, {2, 1.0, 0.5}}, PlateEnd::kConverged, 1.0},
  };
  const double P[6] = {1000, 100, -50, 0, 30, 20};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DTINC = c.dt;
    DTMNLD = c.dtmin;
    MAXITF = c.maxiter;
    g_fail_above = c.fail_above;
    const PlateResult r = solve(P);
    EXPECT_EQ(r.end, c.end);
    EXPECT_NEAR(r.reached, c.reached, 1e-12);
    EXPECT_EQ(r.kfail, c.fail_above > 0.0 ? 1 : 0);
    std::vector<Head> heads;
    std::vector<int> iters;  // solutions of each attempt that solved
    bool failed_msg = false;
    for (const std::string& line : RunDir::lines("run.plg")) {
      if (line.rfind("STEP ", 0) == 0) {
        const auto v = nums(line.substr(5, 5) + " " + line.substr(21, 10) + " " + line.substr(38));
        heads.push_back({static_cast<int>(v[0]), v[1], v[2]});
        iters.push_back(0);
      } else if (line.rfind("ITER =", 0) == 0) {
        ++iters.back();
      } else if (line == "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED") {
        failed_msg = true;
      }
    }
    ASSERT_EQ(heads.size(), c.heads.size());
    for (size_t i = 0; i < heads.size(); ++i) {
      EXPECT_EQ(heads[i].step, c.heads[i].step) << i;
      EXPECT_NEAR(heads[i].t, c.heads[i].t, 1e-12) << i;
      EXPECT_NEAR(heads[i].dt, c.heads[i].dt, 1e-12) << i;
    }
    EXPECT_EQ(failed_msg, c.end == PlateEnd::kPartial || c.fail_above > 0.0);
    // Linear piles: every attempt that solves makes its exact correction
    // at its second solution and closes at the third, which shows that
    // correction within the tolerance; a pile that does not close ends
    // its attempt before any.
    for (size_t i = 0; i < iters.size(); ++i)
      EXPECT_EQ(iters[i], c.fail_above > 0.0 && heads[i].t > c.fail_above + 1e-12 ? 0 : 3) << i;
    // The step-data file: head records with the first step, then one block
    // of NPOIN node records per converged step.
    const auto steps = RunDir::lines("run.pst");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "END_STEP_DATA");
    const size_t nconv = static_cast<size_t>(r.steps);
    if (nconv == 0) {
      EXPECT_EQ(steps.size(), 1u);
      EXPECT_TRUE(PHDISP.empty() || std::all_of(PHDISP.begin(), PHDISP.end(), [](double x) { return x == 0.0; }));
      continue;
    }
    const size_t npoin = 21;
    ASSERT_EQ(steps.size(), 3 + nconv * (1 + npoin) + 1);
    EXPECT_EQ(steps[0], "STEP_DATA");
    EXPECT_EQ(steps[1], "14");
    EXPECT_EQ(steps[2], "UX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ");
    for (size_t s = 0; s < nconv; ++s) {
      const size_t at = 3 + s * (1 + npoin);
      EXPECT_EQ(steps[at], "STEP" + std::string(7, ' ') + std::to_string(s + 1));
      for (size_t n = 1; n <= npoin; ++n) {
        EXPECT_EQ(steps[at + n].size(), 5u + 14 * 12);
        EXPECT_EQ(nums(steps[at + n]).size(), 15u);
      }
    }
  }
}

// Iterations of each step attempt that solved, from the plate log.
std::vector<int> iterations_per_step() {
  std::vector<int> iters;
  for (const std::string& line : RunDir::lines("run.plg")) {
    if (line.rfind("STEP ", 0) == 0) iters.push_back(0);
    else if (line.rfind("ITER =", 0) == 0 && !iters.empty()) ++iters.back();
  }
  return iters;
}

// The plate's head system by either of its routes: products with the
// Jacobian through the plate's flexibility at the heads and the mismatch
// of an iterate far from balance from it too (the route of a group whose
// flexibility is no larger than the factor), or every product a solve and
// every mismatch from the plate's field (the route of many heads).
constexpr bool kRoutes[] = {false, true};

// A linear head coupling that is not symmetric (the axial displacement
// gives a head moment and shear, with no axial force from the rotation or
// the shear), on piles of very different stiffness (pile 4 ten times
// softer laterally, as over a softened top layer). A consistent Newton
// makes every linear step's exact correction at its second solution and
// closes at the third; the point balances its
// load to rounding (no bias) and, at 10^4 times the concrete's modulus,
// its heads move as the rigid cap's (the non-symmetric group solution).
TEST_F(PlateDriver, NonSymmetricLinearHeadsConvergeWithoutBias) {
  g_k[4 + 6 * 0] = 3.0e5;   // moment about y from the axial displacement
  g_k[2 + 6 * 0] = -1.0e5;  // shear along z from the axial displacement
  const double P[6] = {1000, 150, -80, 60, 200, -120};
  for (const bool solves : kRoutes) {
    for (const double E : {3.0e7, 3.0e11}) {
      SCOPED_TRACE(testing::Message() << E << (solves ? " by solves" : " by flexibility"));
      seam_->plate_no_flex = solves;
      NPLRUN = 0;
      CPFEM = E;
      DTINC = 0.5;
      const PlateResult r = solve(P);
      ASSERT_EQ(r.end, PlateEnd::kConverged);
      EXPECT_EQ(iterations_per_step(), (std::vector<int>{3, 3}));
      double sum[6];
      heads_at_origin(sum);
      for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -P[d], 1e-7 * 1000) << d;
      if (E < 1e8) continue;
      // The rigid cap's group: KG = sum T^T K T, not symmetric here.
      double KG[6][6] = {}, u[6];
      for (int32_t i = 1; i <= 4; ++i) {
        double T[6][6];
        for (int j = 0; j < 6; ++j) {
          double e[6] = {}, h[6];
          e[j] = 1.0;
          rigid_head(i, e, h);
          for (int d = 0; d < 6; ++d) T[d][j] = h[d];
        }
        for (int a = 0; a < 6; ++a)
          for (int b = 0; b < 6; ++b)
            for (int p = 0; p < 6; ++p)
              for (int q = 0; q < 6; ++q) KG[a][b] += T[p][a] * g_k[p + 6 * q] * T[q][b];
      }
      for (int a = 0; a < 6; ++a) u[a] = P[a];
      solve6(KG, u);
      double umax = 0.0, worst = 0.0;
      for (int32_t i = 1; i <= 4; ++i) {
        double h[6];
        rigid_head(i, u, h);
        for (int d = 0; d < 6; ++d) {
          umax = std::max(umax, std::fabs(h[d]));
          worst = std::max(worst, std::fabs(PHDISP[6 * (i - 1) + d] - h[d]));
        }
      }
      EXPECT_LE(worst, 1e-4 * umax);
    }
  }
}

// Hardening heads (a cubic force beside the linear one, several times the
// linear at the load) under the same load at a loose and a tight
// tolerance: the loose one takes fewer solutions, and each balances its
// load at the origin to within its own tolerance of the load (the
// imbalance is the heads' springs times the mismatch left, of the order
// of the tolerance times the load).
TEST_F(PlateDriver, ToleranceSetsTheWork) {
  g_cubic = 1.0e12;
  const double P[6] = {1000, 200, -150, 0, 0, 0};
  for (const bool solves : kRoutes) {
    SCOPED_TRACE(solves ? "by solves" : "by flexibility");
    seam_->plate_no_flex = solves;
    int total[2] = {};
    const double tols[2] = {1e-3, 1e-9};
    for (int c = 0; c < 2; ++c) {
      SCOPED_TRACE(tols[c]);
      NPLRUN = 0;
      TOLCAP = tols[c];
      DTINC = 0.5;
      const PlateResult r = solve(P);
      ASSERT_EQ(r.end, PlateEnd::kConverged);
      for (const int n : iterations_per_step()) total[c] += n;
      double sum[6];
      heads_at_origin(sum);
      for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -P[d], tols[c] * 1000) << d;
    }
    EXPECT_LT(total[0], total[1]);
  }
}

// Heads whose tangent at the solution is some 1E7 times their first, at
// rest (a cubic force far above the linear one: a lateral load of 200 kN
// moves each head some 2E-10 m, where its tangent is 9E11 kN/m against
// 1E5): the springs the factor holds, formed from the first tangent, leave
// the head system's Jacobian a spectrum spread to that ratio. The
// corrections walk down from the first, 1E6 times too long, at two thirds
// a step: the stall rule lets that walk go on, where a rule that ended
// every stall ended it at its ninth iteration, and the heads balance the
// load at the origin. The GMRES restart and the pivot rule the same
// spectrum needs on a 36-pile cap are pinned by the corpus run
// plate_light_lateral_1lb.
TEST_F(PlateDriver, HeadsFarStifferThanAtRestSolve) {
  g_cubic = 1.0e31;
  MAXITF = 100;
  const double P[6] = {0, 200, 0, 0, 0, 0};
  for (const bool solves : kRoutes) {
    SCOPED_TRACE(solves ? "by solves" : "by flexibility");
    ASSERT_EQ(solve_by(solves, P).end, PlateEnd::kConverged);
    double sum[6];
    heads_at_origin(sum);
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(sum[d], -P[d], 1e-4 * 200) << d;
    for (int d = 3; d < 6; ++d) EXPECT_NEAR(sum[d], -P[d], 1e-4 * 200 * kHead) << d;
  }
}

// Heads whose forces carry a rounding of 1E-5 of their size (piles of a
// modulus of 1E15 lb/in2 carry some 1E-8 of their movement; here it lies
// above the heads' absolute closure of 1E-10 m) at a tolerance of 1E-9: the
// mismatch stops falling at that rounding with the point balanced to it,
// and the step closes there rather than being halved to a partial point
// (the stall ended each attempt as failed). The heads stand where the
// same heads without the rounding stand (4E-6 of the largest movement
// apart), within twice the rounding.
TEST_F(PlateDriver, HeadsCloseAtTheirRoundingBelowTheTolerance) {
  const double P[6] = {1000, 150, -80, 60, 200, -120};
  TOLCAP = 1e-9;
  for (const bool solves : kRoutes) {
    SCOPED_TRACE(solves ? "by solves" : "by flexibility");
    g_noise = 0.0;
    ASSERT_EQ(solve_by(solves, P).end, PlateEnd::kConverged);
    const std::vector<double> exact = PHDISP;
    g_noise = 1e-5;
    const PlateResult r = solve_by(solves, P);
    ASSERT_EQ(r.end, PlateEnd::kConverged);
    EXPECT_EQ(r.reached, 1.0);
    EXPECT_EQ(iterations_per_step().size(), 1u);  // no step was halved
    double sum[6];
    g_noise = 0.0;
    heads_at_origin(sum);
    for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -P[d], 1e-4 * 1000) << d;
    double umax = 0.0, worst = 0.0;
    for (size_t k = 0; k < exact.size(); ++k) {
      umax = std::max(umax, std::fabs(exact[k]));
      worst = std::max(worst, std::fabs(PHDISP[k] - exact[k]));
    }
    EXPECT_LE(worst, 2e-5 * umax);
  }
}

// One pile whose head has no stiffness at all under a plate with no other
// support: the head system takes the plate's rigid motions to nothing. The
// point reports the singular system as the rigid cap does (the warning on
// the runtime file, KFAIL 2) and carries nothing, rather than iterating
// to its limit on a zero step.
TEST_F(PlateDriver, HeadOfNoStiffnessIsSingular) {
  NPILES = 1;
  CORY(1) = CORZ(1) = 0.0;
  for (double& v : g_k) v = 0.0;
  const double P[6] = {1000, 100, 0, 0, 0, 0};
  for (const bool solves : kRoutes) {
    SCOPED_TRACE(solves ? "by solves" : "by flexibility");
    seam_->plate_no_flex = solves;
    NPLRUN = 0;
    CLRKFL();
    const PlateResult r = solve(P);
    EXPECT_EQ(r.end, PlateEnd::kNoStep);
    EXPECT_EQ(KFAIL.load(), 2);
    const auto rt = RunDir::lines("run.run");
    EXPECT_GE(std::count(rt.begin(), rt.end(), "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO"), 1);
  }
}

// The pivot test of the head system's Krylov solve, on pivots met: a pivot
// is zero only within the rounding its column took in (the products'
// relative rounding times the column's size). A strip 1 ft thick on axial
// springs of 1E12 lb/in bends along a pivot of 1.2E-8 of its column,
// forty times its rounding (a fixed share of 1E-6 of the column took it
// for a zero); the same solve's next pivot, 8.4E-12 of its column, lies
// within it. A pivot of 2 is no zero beside a column of 1E7 (heads far
// stiffer than their springs) even with a rounding of 1E-6.
TEST(KrylovPivot, ZeroOnlyWithinTheRoundingItsColumnTookIn) {
  const struct {
    const char* name;
    double r, col, round;
    bool zero;
  } rows[] = {
      {"thin plate's bending beside stiff piles", 4.6e-4, 3.8e4, 2.9e-10, false},
      {"a column dependent at the products' rounding", 5.6e-7, 6.7e4, 2.9e-10, true},
      {"rigid motion held by nothing", 2.0e-9 * 50.0, 50.0, 1.0e-9, true},
      {"light load: large column, pivot of 2", 2.0, 1.0e7, 1.0e-6, false},
      {"exact rounding of 0 and an exact zero", 0.0, 1.0, 0.0, true},
      {"not a number", std::nan(""), 1.0, 1.0e-10, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(plate::krylov_pivot_zero(row.r, row.col, row.round), row.zero);
  }
}

// A Newton step whose solve falls short is not taken: GMRES held to one
// product per step (far from the share of the mismatch a step asks on
// four coupled heads), or a mismatch that is not a number (pile 2's force
// above 0.75 of the load). Each such attempt ends at its first iteration
// with the warning on the runtime file, the step is halved, and the point
// ends at the load reached: none with one product, 0.75 with the pile
// that breaks down (its attempts at 1.0, 1.0, 0.875, 0.8125, 0.78125 and
// 0.765625 fail, the next step lies below the smallest), by either route.
TEST_F(PlateDriver, UnsolvedNewtonStepsCutTheStep) {
  struct Case {
    const char* name;
    int32_t krylov;
    double nan_above, dt;
    const char* why;
    int attempts;  // attempts that failed
    PlateEnd end;
    double reached;
  };
  const Case cases[] = {
      {"one product", 1, 0.0, 1.0, "ITS ITERATIVE SOLVE REACHED ITS LIMIT OF PRODUCTS", 7, PlateEnd::kNoStep, 0.0},
      {"not a number", 0, 0.75, 0.5, "A RESIDUAL THAT IS NOT A NUMBER", 6, PlateEnd::kPartial, 0.75},
  };
  const double P[6] = {1000, 150, -80, 60, 200, -120};
  for (const bool solves : kRoutes)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (solves ? " by solves" : " by flexibility"));
      seam_->plate_no_flex = solves;
      seam_->plate_krylov = c.krylov;
      g_nan_above = c.nan_above;
      NPLRUN = 0;
      DTINC = c.dt;
      fio::close_unit(kUnitRuntime);
      fio::open_unit(kUnitRuntime, "run.run", fio::Mode::kWrite);
      const PlateResult r = solve(P);
      EXPECT_EQ(r.end, c.end);
      EXPECT_EQ(r.reached, c.reached);
      fio::flush_unit(kUnitRuntime);
      const auto rt = RunDir::lines("run.run");
      EXPECT_EQ(std::count(rt.begin(), rt.end(), std::string("     ** WARNING **  NEWTON INCREMENT NOT SOLVED: ") + c.why),
                c.attempts);
      // The limit of products names the plate's modulus, the likely slip;
      // a residual that is not a number does not.
      const std::string modulus = "       CHECK THE PLATE MODULUS CPFEM (PLATE RECORD, ITEM 5)";
      EXPECT_EQ(std::count(rt.begin(), rt.end(), modulus), c.krylov == 1 ? c.attempts : 0);
      // Every failed attempt ended at its first iteration; the others
      // closed as a linear head system does, at their third.
      const std::vector<int> iters = iterations_per_step();
      EXPECT_EQ(std::count(iters.begin(), iters.end(), 1), c.attempts);
      EXPECT_EQ(std::count(iters.begin(), iters.end(), 3) + c.attempts, static_cast<long>(iters.size()));
      if (c.end == PlateEnd::kPartial) {
        g_nan_above = 0.0;
        double sum[6];
        heads_at_origin(sum);
        for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -c.reached * P[d], 1e-7 * 1000) << d;
      }
    }
}

// Heads on rigid piles in a fourth-root clay, turned by the cap's
// rocking so that the piles' movement changes sign along them: the heads'
// lateral force, the sum of the clay's quarter powers, is neither concave
// nor convex in the head's movement, and plain Newton circles about the
// solution until its attempts run out (the step was halved ten times
// before a step small enough closed). The cut of a correction that turns
// the last one back draws it in: the one step converges, by either
// route, and the heads balance the load. At this plate modulus each head
// carries a quarter of the lateral load at the rocking the piles' axial
// springs give the moment, as under a rigid cap: its movement is the root
// of its lateral force, found here by bisection.
TEST_F(PlateDriver, HeadsOnPilesTurningInTheirClayAreDrawnIn) {
  CPFEM = 3.0e11;
  g_k[1 + 6 * 1] = 1.0;
  g_k[1 + 6 * 5] = g_k[5 + 6 * 1] = 0.0;
  g_pivot = 100.0;
  const double P[6] = {1000, 200, 0, 0, 0, 12720};
  for (const bool solves : kRoutes) {
    SCOPED_TRACE(solves ? "by solves" : "by flexibility");
    const PlateResult r = solve_by(solves, P);
    ASSERT_EQ(r.end, PlateEnd::kConverged);
    EXPECT_EQ(iterations_per_step().size(), 1u);  // no step was halved
    double sum[6];
    heads_at_origin(sum);
    for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -P[d], 1e-5 * 12720) << d;
    for (int32_t i = 1; i <= 4; ++i) {
      const double* h = &PHDISP[6 * (i - 1)];
      double lo = -1.0, hi = 1.0;
      auto force = [h](double y) {
        double f = 1.0 * y;
        for (int k = 0; k <= 10; ++k) f += g_pivot * quarter(y + h[5] * k);
        return f - 50.0;
      };
      for (int it = 0; it < 200; ++it) (force(0.5 * (lo + hi)) > 0.0 ? hi : lo) = 0.5 * (lo + hi);
      EXPECT_NEAR(h[1], lo, 1e-4 * std::fabs(lo)) << i;
    }
  }
}

// The plate's flexibility at the heads is optional: where its storage
// cannot be had the products go by solves, the point is solved as it is
// without the flexibility (bit for bit), and it agrees with the route by
// the flexibility within the closure. Hardening heads, so that the steps
// take several iterations.
TEST_F(PlateDriver, FlexibilityThatCannotBeStoredFallsBackToSolves) {
  g_cubic = 1.0e12;
  const double P[6] = {1000, 200, -150, 60, 200, -120};
  DTINC = 0.5;
  auto run = [&](bool no_flex, int32_t fail) {
    seam_->plate_no_flex = no_flex;
    seam_->plate_flex_fail = fail;
    NPLRUN = 0;
    const PlateResult r = solve(P);
    EXPECT_EQ(r.end, PlateEnd::kConverged);
    EXPECT_EQ(seam_->plate_flex_fail, 0);  // the countdown was spent
    return PHDISP;
  };
  const std::vector<double> solves = run(true, 0), fallen = run(false, 1), flex = run(false, 0);
  EXPECT_EQ(fallen, solves);
  ASSERT_EQ(flex.size(), solves.size());
  double umax = 0.0, worst = 0.0;
  for (size_t k = 0; k < flex.size(); ++k) {
    umax = std::max(umax, std::fabs(solves[k]));
    worst = std::max(worst, std::fabs(flex[k] - solves[k]));
  }
  // Both close on the heads' displacements to TOLCAP (1e-5) of them.
  EXPECT_LE(worst, 1e-4 * umax);
}

// Table L of a flexible cap: the rigid-body motion that best fits the
// plate, which converges with the mesh where the plate's own displacement
// at a point load does not. Each head holds the plate over its pile's
// footprint (0.6 m wide), so the give of the plate at a head converges
// too. At 4, 8, 16 and 32 elements a side, under a moment about Y and a
// lateral load along Y.
TEST_F(PlateDriver, TableLConvergesWithTheMesh) {
  struct Case {
    const char* name;
    double P[6];
    int d;  // the component that answers the load
  };
  const Case cases[] = {{"moment about y", {0, 0, 0, 0, 400, 0}, 4},
                        {"lateral y", {0, 200, 0, 0, 0, 0}, 1}};
  footprint(0.6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<double, 6>> dv;
    std::vector<double> head;  // pile 1's head along the answering component
    for (const int32_t n : {4, 8, 16, 32}) {
      NXCAP = NYCAP = n;
      const PlateResult r = solve(c.P);
      ASSERT_EQ(r.end, PlateEnd::kConverged);
      dv.push_back({r.DV[0], r.DV[1], r.DV[2], r.DV[3], r.DV[4], r.DV[5]});
      head.push_back(PHDISP[static_cast<size_t>(c.d)]);
    }
    // The first halving moves Table L by at most 1.5 % and the head by at
    // most 6 % (measured 0.9 % and 5.7 % under the moment, 0.2 % under the
    // lateral load), every later one both by at most 1e-3 of the value
    // (measured 4e-4 and below: the steps close on the heads' displacements
    // to 1e-4, which is the floor). With each head held at a point the
    // changes were 2 % to 2.5 % per halving and did not settle.
    for (size_t k = 1; k < dv.size(); ++k) {
      EXPECT_LE(std::fabs(dv[k][c.d] - dv[k - 1][c.d]), (k == 1 ? 0.015 : 1e-3) * std::fabs(dv[k][c.d])) << k;
      EXPECT_LE(std::fabs(head[k] - head[k - 1]), (k == 1 ? 0.06 : 1e-3) * std::fabs(head[k])) << k;
    }
    // No rotation about X answers either load (by symmetry): it was the
    // point value's spurious rotation that doubled with each halving.
    for (const auto& v : dv) EXPECT_LE(std::fabs(v[3]), 1e-9 * std::fabs(v[c.d]));
  }
}

// A run folder whose plate file paths are longer than the file list's
// 75 columns: the module reads each path whole.
TEST_F(PlateDriver, LongPathsRun) {
  FINPUT = std::string(81, 'p') + ".inp";
  ASSERT_EQ(fs::path(FINPUT).replace_extension(".pmd").string().size(), 85u);
  const double P[6] = {1000, 0, 0, 0, 0, 0};
  const PlateResult r = solve(P);
  EXPECT_EQ(r.end, PlateEnd::kConverged);
  EXPECT_TRUE(fs::exists(std::string(81, 'p') + ".pls"));
}

// Two loads give two plate solutions, each balancing its own load (the
// model is written per load, not read from an earlier point), and the
// trace of the run holds both.
TEST_F(PlateDriver, EachLoadSolvesItsOwnModel) {
  const double loads[2][6] = {{1000, 0, 0, 0, 0, 0}, {0, 200, 0, 0, 0, 80}};
  std::vector<double> heads[2];
  for (int c = 0; c < 2; ++c) {
    solve(loads[c]);
    heads[c] = PHDISP;
    ASSERT_EQ(heads[c].size(), 24u);
    double sum[6] = {};
    for (int32_t i = 1; i <= 4; ++i) {
      double f[6];
      int32_t st = 0;
      pile_force(i, f, &heads[c][6 * (i - 1)], st);
      at_origin(i, f, sum);
    }
    for (int d = 0; d < 6; ++d) EXPECT_NEAR(sum[d], -loads[c][d], 1e-7 * 1000) << c << " " << d;
  }
  EXPECT_GT(std::fabs(heads[0][0] - heads[1][0]), 0.5 * std::fabs(heads[0][0]));
  EXPECT_GT(std::fabs(heads[1][1] - heads[0][1]), 0.5 * std::fabs(heads[1][1]));
  const auto trace = RunDir::lines("run.ptr");
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& l) { return l.rfind("STEP     1", 0) == 0; }),
            2);
}

// The plate's element and stress matrices and its factor are kept from
// one point to the next only while the plate is the same: a point after
// points with the same plate, a stiffer plate and a thicker one gives
// bitwise what a run of that point alone gives (heads, Table L and the
// plate listing with its stresses).
TEST_F(PlateDriver, KeptPlateServesOnlyTheSamePlate) {
  struct Case {
    double E, t;
  };
  const Case cases[] = {{3.0e7, 1.0}, {3.0e7, 1.0}, {6.0e7, 1.0}, {6.0e7, 1.5}};
  const double P[6] = {1000, 200, 0, 0, 0, 80};
  struct Out {
    std::vector<double> heads, dv;
    std::vector<std::string> listing;
  };
  auto point = [&](const Case& c) {
    CPFEM = c.E;
    CAPTK = c.t;
    const PlateResult r = solve(P);
    EXPECT_EQ(r.end, PlateEnd::kConverged);
    return Out{PHDISP, std::vector<double>(r.DV, r.DV + 6), RunDir::lines("run.pls")};
  };
  std::vector<Out> run;
  for (const Case& c : cases) run.push_back(point(c));
  for (size_t k = 0; k < run.size(); ++k) {
    SCOPED_TRACE(k);
    NPLRUN = 0;  // a run of its own: nothing kept
    const Out alone = point(cases[k]);
    EXPECT_EQ(run[k].heads, alone.heads);
    EXPECT_EQ(run[k].dv, alone.dv);
    EXPECT_EQ(run[k].listing, alone.listing);
  }
  EXPECT_NE(run[1].dv, run[2].dv);
  EXPECT_NE(run[2].dv, run[3].dv);
}

// Nodal averaging of the Gauss-point values: one nine-node element with a
// single Gauss point, which lies on its centre node. Every node rests on
// springs, stiff ones at the edge nodes; the centre carries a moment, so the plate rotation
// there gives a transverse shear at the Gauss point. The centre node takes
// the Gauss point's values alone (an infinite inverse-distance weight
// would leave it undefined); the other nodes, with one Gauss point to
// average, take the same values.
TEST_F(PlateDriver, GaussPointOnANodeGivesThatNodeItsValues) {
  std::string model, keyword;
  int32_t st = 0;
  FENAME(model, keyword, st);
  ASSERT_EQ(st, 0);
  const double xy[9][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, 0}};
  std::ostringstream m;
  m << " GAUSS POINT ON A NODE\n9 1 1 9 1 0 1 9 0 0 0 0 0 0 0 0\n1.0 0 1 0.01 20 1e-5\n"
    << "1 1 1 1 2 3 4 5 6 7 8 9\n";
  for (int n = 1; n <= 9; ++n) m << n << " " << n << " " << xy[n - 1][0] << " " << xy[n - 1][1] << "\n";
  m << "1 3e7 0.2 0.5\n"
    << "9 0 0 0 100 0 0\n";
  for (int n = 1; n <= 8; ++n) m << n << " 1e9 1e9 1e9 1e9 1e9 1e9\n";
  m << "9 1e6 1e6 1e6 1e5 1e5 1e5\n";
  ::testing::internal::CaptureStderr();
  const PlateResult r = CAPFEM(m.str(), nullptr, st);
  (void)::testing::internal::GetCapturedStderr();
  ASSERT_EQ(st, 0) << PLTERR;
  ASSERT_EQ(r.end, PlateEnd::kConverged);
  // The Gauss point's eight values from the listing.
  const auto l = RunDir::lines("run.pls");
  const auto at = std::find_if(l.begin(), l.end(), [](const std::string& s) {
    return s.rfind("     ELEMENT NO.=    1", 0) == 0;
  });
  ASSERT_NE(at, l.end());
  const auto gp = nums(*(at + 1));
  ASSERT_EQ(gp.size(), 11u);
  EXPECT_EQ(gp[0], 1);
  EXPECT_EQ(gp[1], 0.0);
  EXPECT_EQ(gp[2], 0.0);
  const double q = std::max(std::fabs(gp[9]), std::fabs(gp[10]));
  EXPECT_GT(q, 0.0);
  const auto steps = RunDir::lines("run.pst");
  ASSERT_EQ(steps.size(), 3u + 1 + 9 + 1);
  for (int n = 1; n <= 9; ++n) {
    const auto v = nums(steps[3 + n]);
    ASSERT_EQ(v.size(), 15u);
    EXPECT_EQ(v[0], n);
    // E12.4 against E13.5: four digits in common.
    for (int c = 0; c < 8; ++c) EXPECT_NEAR(v[7 + c], gp[3 + c], 1e-3 * q + 1e-3 * std::fabs(gp[3 + c])) << n << " " << c;
  }
}

}  // namespace
}  // namespace torva
