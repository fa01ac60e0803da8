// The shared cap iteration (CAPATT) on a road of one freedom whose force is
// a closed form F(y) against a load of 1: a linear response closes after
// one correction; a response that grows as a power of y below 1/2 from
// beyond its root (a pile near rest in the fourth-root clays, 7/16; the
// cube-root clays, 1/2), where plain Newton swings with a growing or an
// all but steady amplitude, is drawn in to the root; a flat branch past a
// capacity below the load has its increments taken back and the attempt
// exhausted; a zero tangent takes the singular path (KFAIL 2, the
// warning); a force that is not a number ends the attempt at once (the
// warning of an increment not solved). On a road of two freedoms, a cap's
// sway and turn, a correction a hair past its bracket's end is taken whole.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capsolve/cap_newton.h"
#include "capsolve/load_steps.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// The response of the road: force and tangent at y.
struct Response {
  double (*f)(double);
  double (*df)(double);
};

// The test roads' closure: each part of an increment on its relative size
// 1E-12 (or at or below TINY), within 60 iterations.
void test_lines(int32_t k, NewtonTest& t) {
  t.k = k;
  t.TOLCAP = 1.0e-12;
  t.MAXITF = 60;
}
int32_t test_decision(const NewtonTest& t, double tiny) {
  CapClose c;
  c.tiny = tiny;
  c.convert = false;
  return CAPCNV(t, c);
}

// One attempt of road R at the whole load from where it stands: its code,
// with its iterations in K (out); the status word stays clear.
int32_t whole_attempt(CapRoad& R, int32_t& k) {
  R.TCUR = 1.0;
  k = 0;
  int32_t ISTAT = 0;
  const int32_t got = CAPATT(R, 1, k, ISTAT);
  EXPECT_EQ(ISTAT, 0);
  return got;
}

// A road of one freedom under a load of 1 (the attempt targets the whole
// load): residual r = 1 - F(y), Newton increment r / F'(y), Newton
// decrement r times it. It closes as the rigid roads do: when an increment
// is below 1E-12 of the displacement (or below TINY), with no balance
// judged before the increment; the closing check then takes the state only
// where its residual lies within 1E-3 of the load.
class OneFreedom final : public CapRoad {
 public:
  // The safeguards of the rigid cap's road (see CapGuards).
  explicit OneFreedom(Response r) : CapRoad(1), r_(r) {
    guards.take_back = guards.singular_back = guards.swing_cut = guards.bracket = guards.end_slack = true;
    guards.closing_check = true;
    guards.loose = guards.refusal_end = guards.floor = true;
  }
  int32_t increments = 0;  // increments taken (take-backs not counted)
  double tiny = 0.0;       // the size at or below which an increment closes
  void progress(int32_t, double, int32_t) override {}
  void loads(int32_t) override {}
  void force(int32_t&) override { res_ = 1.0 - r_.f(U[0]); }
  bool tangent(int32_t, int32_t&) override {
    k_ = r_.df(U[0]);
    // A response with no force about where it stands takes a slack chord,
    // as the piles' stiffness pass counts it.
    if (r_.f(U[0]) == 0.0 && k_ != 0.0) NSLACK.fetch_add(1);
    return true;
  }
  bool increment(int32_t) override {
    if (!(std::fabs(k_) > 0.0)) return false;
    flex_ = 1.0 / k_;
    dU[0] = res_ / k_;
    return true;
  }
  const double* flexibility() const override { return &flex_; }
  // The load of 1 is what is at play.
  bool sizes(double* size) const override {
    size[0] = 1.0;
    return true;
  }
  double decrement() const override { return res_ * dU[0]; }
  double work_on(const double* v) const override { return res_ * v[0]; }
  bool look_work(const double* at, const double* v, double& w) override {
    ++looks;
    w = (1.0 - r_.f(at[0])) * v[0];
    return true;
  }
  int32_t looks = 0;
  double residual() const override { return std::fabs(res_); }
  double state_balance() const override { return std::fabs(res_); }
  void advanced() override { ++increments; }
  // The state the closing increment made balances as the decision's did
  // (its force pass has just run), unless the test refuses the first
  // REFUSE of them.
  int32_t refuse = 0, settles = 0;
  bool settled(int32_t&) override { return ++settles > refuse && std::fabs(res_) <= 1.0e-3; }
  void measure(NewtonTest& t) const override {
    t.IncDsp = t.MaxDsp = std::fabs(dU[0]);
    t.TotDsp = std::fabs(dUs[0]);
  }
  void lines(int32_t k, NewtonTest& t) override { test_lines(k, t); }
  // With stable, a closure is refused where the tangent does no positive
  // work along the step's displacement, as the rigid roads refuse one.
  bool stable = false;
  int32_t decide(const NewtonTest& t) const override {
    const int32_t d = test_decision(t, tiny);
    if (d != kNewtonConverged || !stable) return d;
    return CAPSTB(&k_, 1.0, dUs, 1) ? d : refuse_falling();
  }
  void step_line(const LoadSteps&) override {}

 private:
  Response r_;
  double res_ = 0.0, k_ = 0.0, flex_ = 0.0;
};

// A safeguard that need not act leaves the attempt exactly as Newton
// solves it: converged, in the same iterations, at the same state.
template <class Outcome>
void expect_newtons_path(const Outcome& with, const Outcome& without) {
  EXPECT_EQ(with.got, kNewtonConverged);
  EXPECT_EQ(with.got, without.got);
  EXPECT_EQ(with.k, without.k);
  EXPECT_EQ(with.u, without.u);
}

double sgn(double y) { return y < 0.0 ? -1.0 : 1.0; }

// F = 4 y.
double lin(double y) { return 4.0 * y; }
double dlin(double) { return 4.0; }
// F = y^(7/16) and F = y^(1/2), odd in y: root at 1.
double p716(double y) { return sgn(y) * std::pow(std::fabs(y), 7.0 / 16.0); }
double dp716(double y) { return 7.0 / 16.0 * std::pow(std::fabs(y), -9.0 / 16.0); }
double p12(double y) { return sgn(y) * std::sqrt(std::fabs(y)); }
double dp12(double y) { return 0.5 / std::sqrt(std::fabs(y)); }
// Linear up to a capacity of 0.5 at y = 0.5, then all but flat: no root.
double flat(double y) { return y <= 0.5 ? y : 0.5 + 1.0e-9 * (y - 0.5); }
double dflat(double y) { return y <= 0.5 ? 1.0 : 1.0e-9; }
// No stiffness at all.
double none(double) { return 0.0; }
// A gap: no force up to y = 0.5, then 1E4 per unit beyond (a light load of
// 1 against the first loaded segment: root at 0.5001). In the gap the
// tangent is the chord from y to the first loaded point (1, 5000).
double gapped(double y) { return y <= 0.5 ? 0.0 : 1.0e4 * (y - 0.5); }
double dgapped(double y) { return y < 0.5 ? 5000.0 / (1.0 - y) : 1.0e4; }
// A hinge's plateau within reach of the load: softening to no stiffness at
// y = 0.4, flat to 0.8, then stiffening again; root at 1. From rest Newton
// lands at 0.3, then on the plateau at 0.75, where the tangent is singular.
double plateau(double y) {
  if (y < 0.4) return (5.0 * y - 6.25 * y * y) / 1.5;
  if (y < 0.8) return 1.0 / 1.5;
  return (2.5 * y - 1.0) / 1.5;
}
double dplateau(double y) {
  if (y < 0.4) return (5.0 - 12.5 * y) / 1.5;
  if (y < 0.8) return 0.0;
  return 2.5 / 1.5;
}
// A force rounded at A of itself, F = y (1 + A h(y)) with h a hash of y's
// bits in [-1, 1): the heads' forces of piles meant to be rigid, whose
// rounding no tolerance below it closes. Tangent 1; root within A of 1.
double hashed(double y) {
  uint64_t b = 0;
  std::memcpy(&b, &y, sizeof b);
  b += 0x9e3779b97f4a7c15ull;
  b = (b ^ (b >> 30)) * 0xbf58476d1ce4e5b9ull;
  b = (b ^ (b >> 27)) * 0x94d049bb133111ebull;
  b ^= b >> 31;
  return static_cast<double>(b >> 11) * 0x1.0p-52 - 1.0;
}
double rounded7(double y) { return y * (1.0 + 1.0e-7 * hashed(y)); }
double rounded4(double y) { return y * (1.0 + 1.0e-4 * hashed(y)); }
// A force that is not a number (a pile whose state broke down).
double nan_f(double) { return std::nan(""); }
double one(double) { return 1.0; }

// The runtime and results files, the stop file and the scratch file of an
// attempt's lines, named after STEM in the test's temporary folder; all are
// removed, and the words naming them cleared, when it goes.
struct IterationFiles {
  explicit IterationFiles(const std::string& stem)
      : run(::testing::TempDir() + stem + ".run"), out(::testing::TempDir() + stem + ".out"),
        stop(::testing::TempDir() + stem + ".stp"), scr(::testing::TempDir() + stem + ".w25") {
    FSTOP = stop;
    FSCR25 = scr;
    opened = fio::open_unit(kUnitRuntime, run, fio::Mode::kWrite) &&
             fio::open_unit(kUnitResults, out, fio::Mode::kWrite);
  }
  void close() {
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
  }
  ~IterationFiles() {
    close();
    CLRKFL();
    for (const std::string& f : {run, out, stop, scr}) std::remove(f.c_str());
    FSTOP.clear();
    FSCR25.clear();
  }
  const std::string run, out, stop, scr;
  bool opened = false;
};

TEST(CapIteration, OneFreedomRoads) {
  IterationFiles files("cap_iteration");
  ASSERT_TRUE(files.opened);
  const std::string &run = files.run, &out = files.out;
  struct Case {
    const char* what;
    Response r;
    double start;     // displacement the attempt starts from
    int32_t outcome;  // kNewtonConverged or kNewtonExhausted
    int32_t iters;    // its last iteration (0: any within the limit)
    int32_t kfail;    // KFAIL after it
  };
  const Case cases[] = {
      // One correction lands on the root; the second iteration judges it.
      {"linear", {lin, dlin}, 0.0, kNewtonConverged, 2, 0},
      // Plain Newton from 16 lands at -(9/7) 16, then ever farther out.
      {"power 7/16 from beyond the root", {p716, dp716}, 16.0, kNewtonConverged, 0, 0},
      // Far beyond the root plain Newton swings between y and -y with an
      // amplitude that shrinks by about 1 in 1,000 per swing here.
      {"power 1/2 far beyond the root", {p12, dp12}, 1.0e6, kNewtonConverged, 0, 0},
      // From rest to 1, on the flat branch: its increments are taken back
      // by halves until the fifth growth ends the attempt.
      {"flat branch below the load", {flat, dflat}, 0.0, kNewtonExhausted, 0, 0},
      {"singular", {none, none}, 0.0, kNewtonExhausted, 1, 2},
      // Its increment is no number: no iterate is formed from it.
      {"not a number", {nan_f, one}, 0.0, kNewtonExhausted, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLRKFL();
    OneFreedom R(c.r);
    R.U[0] = c.start;
    int32_t k = 0;
    const int32_t got = whole_attempt(R, k);
    EXPECT_EQ(got, c.outcome);
    if (c.iters > 0) {
      EXPECT_EQ(k, c.iters);
    }
    EXPECT_LT(k, 60);
    EXPECT_EQ(KFAIL.load(), c.kfail);
    if (c.outcome == kNewtonConverged) {
      // The root: 1/4 for the linear road, 1 for the powers.
      const double root = c.r.f == lin ? 0.25 : 1.0;
      EXPECT_NEAR(R.U[0], root, 1.0e-9);
    }
    if (c.r.f == lin) {
      EXPECT_EQ(R.increments, 2);  // the correction and a zero one
    }
    // Five of the flat branch's iterations took an increment back.
    if (c.r.f == flat) {
      EXPECT_EQ(k - R.increments, 5);
    }
  }
  files.close();
  // Only the singular road and the one of no number write: the first's
  // warning on both files, the second's on the runtime file, naming the
  // step and iteration.
  for (const std::string& f : {run, out}) {
    const std::string s = test::RunDir::read(f);
    EXPECT_NE(s.find("DETERMINANT OF STIFFNESS MATRIX IS ZERO"), std::string::npos) << f;
    EXPECT_EQ(s.find("NEWTON INCREMENT NOT SOLVED: A RESIDUAL THAT IS NOT A NUMBER") != std::string::npos,
              f == run)
        << f;
  }
  EXPECT_NE(test::RunDir::read(run).find("STEP    1, ITERATION    1: THE ATTEMPT ENDS AND THE STEP IS HALVED"),
            std::string::npos);
}

// F = y^(1/4), odd in y: root at 1.
double p14(double y) { return sgn(y) * std::pow(std::fabs(y), 0.25); }
double dp14(double y) { return 0.25 * std::pow(std::fabs(y), -0.75); }
// F = y^(1/4) with a tangent at rest of 1E-12: the soil's rest moduli,
// far below the fourth-root curve's slope beside rest.
double dp14rest(double y) { return y == 0.0 ? 1.0e-12 : dp14(y); }
// Slope 1 up to y = 0.5, then 20: root at 0.525. From rest Newton lands at
// 1 and comes back 0.475 (less than half) onto the root.
double kink(double y) { return y <= 0.5 ? y : 0.5 + 20.0 * (y - 0.5); }
double dkink(double y) { return y <= 0.5 ? 1.0 : 20.0; }

// A pile whose nodes yield in turn: cells of one unit, each rising as the
// hinge's plateau does (softening to no stiffness at 0.4, 2/7 of the load
// less a little at the top) but all but flat to 0.8 (a slope of 1E-13: a
// tangent singular but for its rounding), then stiffening to the next
// cell's start with its slope; root in the fourth cell, at 3.88. From each
// softening branch Newton lands on the plateau beyond it, whose increment
// (the residual over 1E-13) lies far beyond any state of the road.
constexpr double kStairRise = 0.135, kStairFlat = 1.0e-13;
double stairs(double y) {
  const double n = std::floor(y), x = y - n, c = kStairRise;
  double f = c + kStairFlat * (x - 0.4);
  if (x < 0.4) f = c * (5.0 * x - 6.25 * x * x);
  if (x >= 0.8) f = c + 0.4 * kStairFlat + (c - 0.4 * kStairFlat) / 0.2 * (x - 0.8);
  return 2.0 * c * n + f;
}
double dstairs(double y) {
  const double x = y - std::floor(y), c = kStairRise;
  if (x < 0.4) return c * (5.0 - 12.5 * x);
  if (x < 0.8) return kStairFlat;
  return (c - 0.4 * kStairFlat) / 0.2;
}

// F = 1 + (y - 1)^P, odd about y = 1: root at 1, where the tangent has no
// bound. Newton carries y - 1 to (1 - 1/P) of itself: at P = 1/2 to its
// mirror image, round a loop of two states for ever (a specified point past
// its piles' bearing goes round two or three); at P = 2/3 to minus its
// half, a swing that shrinks to the root.
double loop12(double y) { return 1.0 + sgn(y - 1.0) * std::sqrt(std::fabs(y - 1.0)); }
double dloop12(double y) { return 0.5 / std::sqrt(std::fabs(y - 1.0)); }
double loop23(double y) { return 1.0 + sgn(y - 1.0) * std::pow(std::fabs(y - 1.0), 2.0 / 3.0); }
double dloop23(double y) { return 2.0 / 3.0 * std::pow(std::fabs(y - 1.0), -1.0 / 3.0); }

// Each safeguard acts where Newton needs it and nowhere else: a row where it
// acts reaches the root with it and not without it; a plain row takes
// exactly Newton's path with it on and off (the same iterations, the same
// state bit for bit). Each attempt starts as the rigid cap's road does, the
// take-back on or (a cap that resists on its own) off.
TEST(CapIteration, SafeguardsActOnlyWhereNeeded) {
  const IterationFiles files("cap_guards");
  ASSERT_TRUE(files.opened);
  struct Case {
    const char* what;
    Response r;
    double start;
    bool take_back;        // the road's take-back
    bool CapGuards::*guard;  // the safeguard the row is about
    bool acts;
    bool held = false;  // a specified point's safeguards: no take-back, no swing cut
  };
  const Case cases[] = {
      {"take-back, the flat branch past a capacity below the load", {flat, dflat}, 0.0, true,
       &CapGuards::take_back, true},
      {"take-back, a linear response", {lin, dlin}, 0.0, true, &CapGuards::take_back, false},
      // Halved three times from the plateau, the iterate falls back on the
      // softening branch, whose tangent carries Newton past the plateau.
      {"singular back, an increment that lands on a hinge's plateau", {plateau, dplateau}, 0.0, true,
       &CapGuards::singular_back, true},
      {"singular back, a linear response", {lin, dlin}, 0.0, true, &CapGuards::singular_back, false},
      // Three plateaus on the way: each landing is halved back onto its
      // softening branch, more halvings in all than the take-back's four.
      {"far back, a staircase of plateaus held by rounding", {stairs, dstairs}, 0.0, true, &CapGuards::far_back,
       true},
      {"far back, a linear response", {lin, dlin}, 0.0, true, &CapGuards::far_back, false},
      // From rest Newton lands at 1E12, past the root; its correction back
      // has a decrement 4,000 times the first, grown with the residual it
      // overshot to, not by a tangent that vanished. Taken back, the
      // halvings stayed past the root and the attempt ended at iteration 6.
      {"take-back, past the root from a soft tangent at rest", {p14, dp14rest}, 0.0, true, &CapGuards::take_back,
       false},
      // Plain Newton from 16 lands at -(9/7) 16, then ever farther out.
      {"swing cut, power 7/16 from beyond the root", {p716, dp716}, 16.0, true, &CapGuards::swing_cut, true},
      // Turned back by less than half of Newton's own last increment.
      {"swing cut, a stiffening kink", {kink, dkink}, 0.0, true, &CapGuards::swing_cut, false},
      {"swing cut, power 1/2 near the root", {p12, dp12}, 1.5, true, &CapGuards::swing_cut, false},
      // From the cut's midpoint the full correction of the fourth-root
      // response lands beyond the state the swing came from.
      {"bracket, power 1/4 far beyond the root", {p14, dp14}, 1000.0, false, &CapGuards::bracket, true},
      // The bracket forms; every correction stays within it.
      {"bracket, power 1/4 from 10", {p14, dp14}, 10.0, false, &CapGuards::bracket, false},
      // The bracket halves its corrections, none a hair past an end: in one
      // freedom the bracket's line is the freedom itself, the residuals at
      // its ends point into it, and the root lies within.
      {"end slack, power 1/4 far beyond the root", {p14, dp14}, 1000.0, false, &CapGuards::end_slack, false},
      // The swing cut lands on rest, where the tangent has no bound: the
      // increment is 0 with the state out of balance.
      {"no move, power 1/4 from 16", {p14, dp14}, 16.0, true, &CapGuards::no_move, true},
      {"no move, a linear response", {lin, dlin}, 0.0, true, &CapGuards::no_move, false},
      // Newton's increments wander at 1E-7 of the movement, far above the
      // closure's 1E-12, from states balanced within the rounding.
      {"floor, a force rounded at 1E-7 of itself", {rounded7, one}, 0.0, true, &CapGuards::floor, true},
      {"floor, a linear response", {lin, dlin}, 0.0, true, &CapGuards::floor, false},
      // On the chord the cap creeps by the load over it: the gap left
      // shrinks by 1/5000 an iteration.
      {"gap step, a light load across a gap", {gapped, dgapped}, 0.0, true, &CapGuards::gap_step, true},
      {"gap step, a linear response", {lin, dlin}, 0.0, true, &CapGuards::gap_step, false},
      // Past the gap's end the curve's own slope holds from the start.
      {"gap step, from the first loaded segment", {gapped, dgapped}, 0.6, true, &CapGuards::gap_step, false},
      // Newton goes from 1.5 to 0.5 and back to 1.5, within its rounding.
      {"cycle end, a loop of two states", {loop12, dloop12}, 1.5, false, &CapGuards::cycle_end, true, true},
      // Each swing half the last: 40 iterations to the root.
      {"cycle end, a swing that shrinks", {loop23, dloop23}, 1.5, false, &CapGuards::cycle_end, false, true},
      {"cycle end, power 7/16 from beyond the root", {p716, dp716}, 16.0, true, &CapGuards::cycle_end, false},
  };
  struct Outcome {
    int32_t got, k;
    double u;
  };
  auto attempt = [](const Case& c, bool on) {
    CLRKFL();
    OneFreedom R(c.r);
    R.guards.take_back = c.take_back;
    if (c.held) R.guards.swing_cut = R.guards.bracket = R.guards.end_slack = R.guards.floor = false;
    R.guards.*c.guard = on;
    R.far.move = 1000.0;
    R.U[0] = c.start;
    int32_t k = 0;
    const int32_t got = whole_attempt(R, k);
    return Outcome{got, k, R.U[0]};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome with = attempt(c, true), without = attempt(c, false);
    if (!c.acts) {
      expect_newtons_path(with, without);
    } else if (c.guard == &CapGuards::no_move) {
      // Ended at once, where without it the attempt iterates at rest.
      EXPECT_EQ(with.got, kNewtonExhausted);
      EXPECT_EQ(with.k, 3);
      EXPECT_EQ(with.u, 0.0);
      EXPECT_GT(without.k, 50);
    } else if (c.guard == &CapGuards::floor) {
      // Closed at the root within its rounding, where without it the
      // attempt runs to its limit.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_LT(with.k, 60);
      EXPECT_LE(std::fabs(1.0 - rounded7(with.u)), 1.0e-6);
      EXPECT_EQ(without.got, kNewtonExhausted);
      EXPECT_GE(without.k, 60);
    } else if (c.guard == &CapGuards::singular_back) {
      // Closed at the root past the plateau, where without it the
      // singular path ends the attempt on the plateau.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_NEAR(with.u, 1.0, 1.0e-9);
      EXPECT_EQ(without.got, kNewtonExhausted);
      EXPECT_EQ(without.k, 3);
      EXPECT_EQ(without.u, 0.75);
    } else if (c.guard == &CapGuards::far_back) {
      // Closed at the root in the fourth cell, where without it the far
      // landings used up the take-back's halvings and ended the attempt.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_NEAR(stairs(with.u), 1.0, 1.0e-9);
      EXPECT_GT(with.u, 3.8);
      EXPECT_EQ(without.got, kNewtonExhausted);
    } else if (c.guard == &CapGuards::gap_step) {
      // Carried to the first loaded segment, then Newton's exact step,
      // where without it the attempt creeps to its limit in the gap.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_NEAR(with.u, 0.5001, 1.0e-12);
      EXPECT_LT(with.k, 12);
      EXPECT_EQ(without.got, kNewtonExhausted);
      EXPECT_LT(without.u, 0.5);
    } else if (c.guard == &CapGuards::cycle_end) {
      // Ended as the loop closed, back at its start, where without it the
      // attempt goes round to its limit.
      EXPECT_EQ(with.got, kNewtonExhausted);
      EXPECT_EQ(with.k, 2);
      EXPECT_NEAR(with.u, 1.5, 1.0e-12);
      EXPECT_EQ(without.got, kNewtonExhausted);
      EXPECT_GE(without.k, 60);
    } else if (c.guard == &CapGuards::take_back) {
      // No root within reach: ended after the halvings, where Newton runs
      // away along the flat branch to its far root at 5E8.
      EXPECT_EQ(with.got, kNewtonExhausted);
      EXPECT_LT(with.k, 20);
      EXPECT_GT(without.u, 1.0e8);
    } else {
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_NEAR(with.u, 1.0, 1.0e-9);
      EXPECT_EQ(without.got, kNewtonExhausted);
    }
  }
}

// A step closes only on a state that balances: a closing decision whose
// state is refused iterates on (the linear road's later increments are 0,
// each closing again) until one is taken, and an attempt whose closing
// states are never taken ends at its limit, MAXITF + 2.
TEST(CapIteration, AStepClosesOnlyOnAStateThatBalances) {
  const std::string dir = ::testing::TempDir();
  const std::string run = dir + "cap_settle.run", stop = dir + "cap_settle.stp", scr = dir + "cap_settle.w25";
  FSTOP = stop;
  FSCR25 = scr;
  ASSERT_TRUE(fio::open_unit(kUnitRuntime, run, fio::Mode::kWrite));
  const struct {
    int32_t refuse, outcome, iters, settles;
  } cases[] = {
      {0, kNewtonConverged, 2, 1},
      {2, kNewtonConverged, 4, 3},
      {1000, kNewtonExhausted, 62, 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refuse);
    CLRKFL();
    OneFreedom R({lin, dlin});
    R.refuse = c.refuse;
    int32_t k = 0;
    EXPECT_EQ(whole_attempt(R, k), c.outcome);
    EXPECT_EQ(k, c.iters);
    EXPECT_EQ(R.settles, c.settles);
    EXPECT_NEAR(R.U[0], 0.25, 1e-12);
  }
  fio::close_unit(kUnitRuntime);
  for (const std::string& f : {run, stop, scr}) std::remove(f.c_str());
  FSTOP.clear();
  FSCR25.clear();
}

// The floor closes only within the heads' rounding: a force rounded at 1E-4
// of itself stalls as one at 1E-7 does, but its residual lies beyond the
// floor, and the attempt runs to its limit as Newton's does.
TEST(CapIteration, TheFloorStaysQuietBeyondTheRounding) {
  const IterationFiles files("cap_floor");
  ASSERT_TRUE(files.opened);
  int32_t k[2] = {}, got[2] = {};
  double u[2] = {};
  for (int32_t on = 0; on < 2; ++on) {
    CLRKFL();
    OneFreedom R({rounded4, one});
    R.guards.floor = on == 1;
    got[on] = whole_attempt(R, k[on]);
    u[on] = R.U[0];
  }
  EXPECT_EQ(got[1], kNewtonExhausted);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(k[0], k[1]);
  EXPECT_EQ(u[0], u[1]);
}

// F = 0.999 + y^(1/4), odd in y about rest: the embedded cap member near
// rest, its root at 1E-12, its tangent there 2.5E8.
double near_rest(double y) { return 0.999 + p14(y); }

// The closing check is the rigid roads' only test of balance before a step
// closes: where the increments fall below the closure's sizes with the load
// unmet, it refuses the state; its loose rule sends on a state balanced
// only loosely while Newton still draws it in; its end stops an attempt
// whose closing states are never taken. Each acts where its row needs it
// and leaves a plain row exactly as Newton solves it.
TEST(CapIteration, TheClosingCheckCatchesWhatTheIncrementsMiss) {
  const IterationFiles files("cap_closing");
  ASSERT_TRUE(files.opened);
  struct Case {
    const char* what;
    Response r;
    double start;
    double tiny;             // the closure's absolute size
    int32_t refuse;          // closing states the road refuses first
    bool take_back;          // the road's take-back
    bool CapGuards::*guard;  // the part the row is about
    bool acts;
  };
  const Case cases[] = {
      // From just off rest the fourth-root response's tangent has no bound:
      // its increments (4.5E-22 at the second iteration) close on the
      // rigid roads' absolute size while the load is all but unmet.
      // A cap that resists on its own takes no take-back: its stiff tangent
      // at rest gives way, and the decrement grows with it.
      {"closing check, power 1/4 from just off rest", {p14, dp14}, 1.0e-40, 1.0e-12, 0, false,
       &CapGuards::closing_check, true},
      {"closing check, a linear response", {lin, dlin}, 0.0, 1.0e-12, 0, false, &CapGuards::closing_check, false},
      // The closing state leaves 4E-6 of the load; the next correction
      // removes all but 2E-8 of it.
      {"loose, a root response near rest", {near_rest, dp14}, 4.0e-13, 1.0e-12, 0, true, &CapGuards::loose, true},
      {"loose, a linear response", {lin, dlin}, 0.0, 1.0e-12, 0, true, &CapGuards::loose, false},
      {"refusal end, closing states refused 100 times", {lin, dlin}, 0.0, 0.0, 100, true, &CapGuards::refusal_end,
       true},
      {"refusal end, closing states refused twice", {lin, dlin}, 0.0, 0.0, 2, true, &CapGuards::refusal_end, false},
  };
  struct Outcome {
    int32_t got, k;
    double u, left;  // the state and the load it leaves unmet
  };
  auto attempt = [](const Case& c, bool on) {
    CLRKFL();
    OneFreedom R(c.r);
    R.guards.take_back = c.take_back;
    R.guards.*c.guard = on;
    R.tiny = c.tiny;
    R.refuse = c.refuse;
    R.U[0] = c.start;
    int32_t k = 0;
    const int32_t got = whole_attempt(R, k);
    return Outcome{got, k, R.U[0], std::fabs(1.0 - c.r.f(R.U[0]))};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome with = attempt(c, true), without = attempt(c, false);
    if (!c.acts) {
      expect_newtons_path(with, without);
    } else if (c.guard == &CapGuards::closing_check) {
      // Taken at the root, where without it the step closed on rest.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_NEAR(with.u, 1.0, 1.0e-9);
      EXPECT_EQ(without.got, kNewtonConverged);
      EXPECT_GT(without.left, 0.99);
    } else if (c.guard == &CapGuards::loose) {
      // One iteration more, the state drawn in below 1E-6 of the load.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_EQ(without.got, kNewtonConverged);
      EXPECT_EQ(with.k, without.k + 1);
      EXPECT_LE(with.left, 1.0e-6);
      EXPECT_GT(without.left, 1.0e-6);
      EXPECT_LE(without.left, 1.0e-3);
    } else {
      // Over at MAXITF + 2, where without it the attempt goes on to the
      // state the road at last takes.
      EXPECT_EQ(with.got, kNewtonExhausted);
      EXPECT_EQ(with.k, 62);
      EXPECT_EQ(without.got, kNewtonConverged);
      EXPECT_EQ(without.k, 102);
    }
  }
}

// A road of two freedoms, the cap's sway under a lateral load of 1 and its
// turn under a moment of 0.1, linear beside rest, where the piles' heads
// couple the two (stiffness [1, 1/2; 1/2, 1]): the lateral load turns the
// cap against the moment, to (19/15, -8/15). At rest its tangent is the
// soil's rest moduli: nothing couples the two, and the turn's modulus KT
// lies far below its stiffness beside rest, so that the first correction
// turns the cap with the moment, by 0.1 / KT. It takes the rigid cap's
// safeguards at an ordinary point, balances by kind (the force against the
// lateral load, the moment against the moment) and closes each part of the
// increment, sway and turn, on its relative error of 1E-12.
class SwayAndTurn final : public CapRoad {
 public:
  explicit SwayAndTurn(double kt) : CapRoad(2), kt_(kt) { guards = rigid_guards(false); }
  void progress(int32_t, double, int32_t) override {}
  void loads(int32_t) override {}
  void force(int32_t&) override {
    res_[0] = 1.0 - (U[0] + 0.5 * U[1]);
    res_[1] = 0.1 - (0.5 * U[0] + U[1]);
  }
  bool tangent(int32_t, int32_t&) override {
    const bool rest = U[0] == 0.0 && U[1] == 0.0;
    couple_ = rest ? 0.0 : 0.5;
    turn_ = rest ? kt_ : 1.0;
    return true;
  }
  bool increment(int32_t) override {
    const double det = turn_ - couple_ * couple_;
    dU[0] = (turn_ * res_[0] - couple_ * res_[1]) / det;
    dU[1] = (res_[1] - couple_ * res_[0]) / det;
    return true;
  }
  double decrement() const override { return work_on(dU); }
  double work_on(const double* v) const override { return res_[0] * v[0] + res_[1] * v[1]; }
  double residual() const override { return std::fmax(std::fabs(res_[0]), std::fabs(res_[1]) / 0.1); }
  void advanced() override {}
  bool settled(int32_t&) override { return residual() <= 1.0e-3; }
  void measure(NewtonTest& t) const override {
    t.IncDsp = t.MaxDsp = std::fabs(dU[0]);
    t.TotDsp = std::fabs(dUs[0]);
    t.IncRot = t.MaxRot = std::fabs(dU[1]);
    t.TotRot = std::fabs(dUs[1]);
  }
  void lines(int32_t k, NewtonTest& t) override { test_lines(k, t); }
  int32_t decide(const NewtonTest& t) const override { return test_decision(t, 0.0); }
  void step_line(const LoadSteps&) override {}

 private:
  double kt_, res_[2] = {}, couple_ = 0.0, turn_ = 1.0;
};

// The bracket's end slack. Under a light load (the solution some 1E-7 of
// the first correction from rest, as a rigid cap's under a lateral load of
// a pound) the first correction from rest turns the cap far, the swing
// back is cut, and the bracket runs from rest to the turned state, its
// line all but along the turn; the solution's turn lies the other way, a
// hair past the rest end along that line, and every correction from within
// the bracket lands there. Within a thousandth of the way past the end it
// is taken whole; halved toward the end instead, it lands there again. A
// plain row, whose solution lies farther past rest, is left to the
// bracket's halvings.
TEST(CapIteration, ACorrectionAHairPastTheBracketsEndIsTakenWhole) {
  const IterationFiles files("cap_end_slack");
  ASSERT_TRUE(files.opened);
  struct Case {
    const char* what;
    double kt;  // the turn's rest modulus
    bool acts;
  };
  const Case cases[] = {
      // Turned by 1E7, the bracket's midpoint corrects onto the solution,
      // 1E-7 of the way past rest along the line.
      {"end slack, a turn of 1E7 from rest", 1.0e-8, true},
      // Turned by 100, the solution lies 1E-2 of the way past rest: halved
      // toward rest until it lies within the bracket, as without the slack.
      {"end slack, a turn of 100 from rest", 1.0e-3, false},
  };
  struct Outcome {
    int32_t got, k;
    std::array<double, 2> u;
  };
  auto attempt = [](const Case& c, bool on) {
    CLRKFL();
    SwayAndTurn R(c.kt);
    EXPECT_TRUE(R.guards.bracket && R.guards.end_slack);
    R.guards.end_slack = on;
    // A road of no lengths: its turn of 1E7 stands for a cap's first
    // correction from rest, within the reach of that cap's inputs.
    R.far.move = R.far.turn = HUGE_VAL;
    int32_t k = 0;
    const int32_t got = whole_attempt(R, k);
    return Outcome{got, k, {R.U[0], R.U[1]}};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome with = attempt(c, true), without = attempt(c, false);
    for (const Outcome& o : {with, without}) {
      EXPECT_NEAR(o.u[0], 19.0 / 15.0, 1.0e-12);
      EXPECT_NEAR(o.u[1], -8.0 / 15.0, 1.0e-12);
    }
    if (!c.acts) {
      expect_newtons_path(with, without);
    } else {
      // Closed on the solution two iterations after the correction onto
      // it, where without the slack the bracket halves the turn toward
      // rest 22 times over, a halving an iteration, before the correction
      // lands within it.
      EXPECT_EQ(with.got, kNewtonConverged);
      EXPECT_EQ(with.k, 5);
      EXPECT_EQ(without.got, kNewtonConverged);
      EXPECT_EQ(without.k, 26);
    }
  }
}

// A look aside (a force pass at a state the iteration does not take) runs
// with the pile-warning switch off, and gives back the iteration's failure
// word, the cap's movement word and the switch as they were, whatever the
// passes within set.
TEST(CapIteration, AsideGivesBackTheIterationsWords) {
  CLRKFL();
  SETKFL(3, 4);
  KPRWRN = 1;
  CPPASK = 2.5;
  {
    const CapAside aside;
    EXPECT_EQ(KPRWRN, 0);
    SETKFL(7, 1);
    CPPASK = 0.0;
    EXPECT_TRUE(aside.failed());
  }
  EXPECT_EQ(KPRWRN, 1);
  EXPECT_EQ(KFAIL.load(), 4);
  EXPECT_EQ(KFLPIL(), 3);
  EXPECT_EQ(CPPASK, 2.5);
  KPRWRN = 0;
  CPPASK = 0.0;
  CLRKFL();
}

// The warning of a tangent with no inverse names the freedoms nothing
// holds, each case an N x N tangent (column-major) and the second line
// of its warning ("" for the first line alone). The references are built
// by hand: a pile of axial stiffness ka and lateral stiffness kl whose head
// holds no moment and no torque, at (0, a, 0), moves by B u with the rows
// of B (1,0,0,0,0,-a), (0,1,0,0,0,0), (0,0,1,a,0,0) (u + theta x r), so K =
// B' diag(ka, kl, kl) B: nothing resists the turn about Y, nor those about
// X and Z through the head (with the displacements along Z and X that
// keep it in place). At a = 0 the three turns are free alone. The
// tangent of a pass carries round-off in the rows of no stiffness (the
// pinned pile at the origin of docs/input.md's example, as its trace
// printed it).
TEST(CapIteration, SingularWarningNamesWhatNothingHolds) {
  // No piles: the reach is its floor of an inch, whatever ran before.
  const int32_t piles = NPILES;
  NPILES = 0;
  const double ka = 1.7769e6, kl = 1.3875e5, a = 60.0;
  auto pinned_at = [&](double y) {
    const double B[3][6] = {{1, 0, 0, 0, 0, -y}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, y, 0, 0}};
    const double k[3] = {ka, kl, kl};
    std::vector<double> K(36, 0.0);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j)
        for (int r = 0; r < 3; ++r) K[i + 6 * j] += B[r][i] * k[r] * B[r][j];
    return K;
  };
  std::vector<double> traced = pinned_at(0.0);
  traced[1] = traced[6] = -1.0031e-10;  // couplings of the pass's round-off
  traced[3 + 6 * 2] = -5.4549e-23;
  traced[4 + 6 * 2] = 8.9085e-8;
  traced[5 + 6 * 0] = 5.4549e-23;
  traced[5 + 6 * 1] = -8.9085e-8;
  std::vector<double> fixed = pinned_at(0.0);
  fixed[21] = fixed[28] = fixed[35] = 1.0e9;  // a head that holds its moments and torque
  std::vector<double> no_z = fixed;
  for (int i = 0; i < 6; ++i) no_z[i + 6 * 2] = no_z[2 + 6 * i] = no_z[i + 6 * 3] = no_z[3 + 6 * i] = 0.0;
  const std::vector<double> nan_k(36, std::nan(""));
  const struct {
    const char* what;
    int32_t n;
    std::vector<double> K;  // empty: no tangent (the plate's road)
    const char* line;
    std::vector<int32_t> free = {};  // the freedoms the caller found held by nothing
  } cases[] = {
      {"pinned pile at the origin", 6, pinned_at(0.0), "NOTHING HOLDS THE CAP'S ROTATIONS ABOUT X, Y AND Z"},
      {"the same as a pass formed it", 6, traced, "NOTHING HOLDS THE CAP'S ROTATIONS ABOUT X, Y AND Z"},
      {"pinned pile off the origin", 6, pinned_at(a),
       "NOTHING HOLDS THE CAP'S ROTATION ABOUT Y, NOR A MOTION THAT JOINS ITS DISPLACEMENTS ALONG X AND Z AND "
       "ROTATIONS ABOUT X AND Z"},
      {"a displacement and a rotation", 6, no_z, "NOTHING HOLDS THE CAP'S DISPLACEMENT ALONG Z AND ROTATION ABOUT X"},
      {"plane, a pinned row at the origin", 3, {4.3e6, 0, 0, 0, 1.8e5, 0, 0, 0, 0}, "NOTHING HOLDS THE CAP'S ROTATION"},
      {"plane, no stiffness at all", 3, std::vector<double>(9, 0.0),
       "NOTHING HOLDS THE CAP'S VERTICAL DISPLACEMENT, HORIZONTAL DISPLACEMENT AND ROTATION"},
      {"a tangent with an inverse", 6, fixed, ""},
      {"a tangent that is not a number", 6, nan_k, ""},
      {"no tangent", 6, {}, ""},
      // A tangent all but singular along X, above the round-off by which the
      // tangent names freedoms; or a specified point's, bordered.
      {"a tangent the caller found holds nothing along X", 6, fixed, "NOTHING HOLDS THE CAP'S DISPLACEMENT ALONG X",
       {1, 0, 0, 0, 0, 0}},
      {"no tangent, the caller's freedom", 6, {}, "NOTHING HOLDS THE CAP'S DISPLACEMENT ALONG X", {1, 0, 0, 0, 0, 0}},
      {"plane, no tangent, the caller's freedom", 3, {}, "NOTHING HOLDS THE CAP'S VERTICAL DISPLACEMENT", {1, 0, 0}},
      // What the tangent names itself stands.
      {"a singular tangent before the caller's freedom", 6, pinned_at(0.0),
       "NOTHING HOLDS THE CAP'S ROTATIONS ABOUT X, Y AND Z", {1, 0, 0, 0, 0, 0}},
  };
  const std::string dir = ::testing::TempDir();
  const std::string run = dir + "cap_singular.run", out = dir + "cap_singular.out";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, run, fio::Mode::kWrite));
    ASSERT_TRUE(fio::open_unit(kUnitResults, out, fio::Mode::kWrite));
    LSSING(c.K.empty() ? nullptr : c.K.data(), c.n, c.free.empty() ? nullptr : c.free.data());
    fio::close_unit(kUnitRuntime);
    fio::close_unit(kUnitResults);
    const std::string first = "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n";
    const std::string second = *c.line ? std::string(20, ' ') + c.line + "\n" : "";
    EXPECT_EQ(test::RunDir::read(out), first + second + "\n");
    EXPECT_EQ(test::RunDir::read(run), "\n\n" + first + second + "\n");
  }
  for (const std::string& f : {run, out}) std::remove(f.c_str());
  NPILES = piles;
}


// F = y up to a capacity of 0.5, then no stiffness at all: a tangent that
// softening made singular, met once the cap moved.
double capped(double y) { return std::fmin(y, 0.5); }
double dcapped(double y) { return y < 0.5 ? 1.0 : 0.0; }
// F = 1E-40 y: a tangent all but singular everywhere (a slack that gives a
// slope of round-off), whose root lies at 1E40.
double slack(double y) { return 1.0e-40 * y; }
double dslack(double) { return 1.0e-40; }
// F = y^(1/4) with a soft tangent at rest, 1E-3: its first increment from
// rest lands at 1,000, past the root, within the road's sizes.
double dp14soft(double y) { return y == 0.0 ? 1.0e-3 : dp14(y); }
// F = y up to the load of 1, then a plateau all but flat (a slope of
// 1E-40): every state past 1 balances the load, and Newton's first
// increment lands on the plateau's start.
double at1slope(double y) { return y < 1.0 ? y : 1.0 + 1.0e-40 * (y - 1.0); }
double dat1slope(double y) { return y < 1.0 ? 1.0 : 1.0e-40; }

int32_t g_step_attempts = 0;
void count_attempt(int32_t, double, int32_t, int32_t, double) { ++g_step_attempts; }

// The singular warnings the runtime file FILE holds so far.
int32_t singular_warnings(const std::string& file) {
  const std::string s = test::RunDir::read(file), what = "DETERMINANT OF STIFFNESS MATRIX IS ZERO";
  int32_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// What the step loop of a point made of a road: its attempts, the load it
// reached, its last outcome, the failure word and the state.
struct PointOutcome {
  int32_t attempts = 0;
  double TLAST = 0.0;
  int32_t outcome = 0, kfail = 0;
  double u = 0.0;
};

// The step loop of one point on road R, from a first step of 1 to a
// smallest of 0.3: attempts at 1, then 0.5 (0.25 is below the smallest).
PointOutcome point_of(OneFreedom& R) {
  R.step_first = 1.0;
  R.step_least = 0.3;
  R.hook = count_attempt;
  g_step_attempts = 0;
  LoadSteps S;
  int32_t ISTAT = 0;
  EXPECT_TRUE(CAPSTP(R, S, true, ISTAT));
  EXPECT_EQ(ISTAT, 0);
  return PointOutcome{g_step_attempts, S.TLAST, S.outcome, KFAIL.load(), R.U[0]};
}

// rest_singular: a tangent with no inverse at the first iteration from rest
// ends the point after its one attempt (every smaller step starts there),
// and so does one all but singular, whose increment from rest even the
// smallest step would carry far beyond the road's sizes (without the
// safeguard the point completes 1E40 away). A tangent that softening made
// singular, away from rest, has its step halved to the smallest, as
// without the safeguard; a soft tangent at rest whose first increment
// stays within the road's sizes is left to Newton.
TEST(CapIteration, SingularAtRestEndsThePoint) {
  const IterationFiles files("cap_rest_singular");
  ASSERT_TRUE(files.opened);
  struct Ends {
    int32_t attempts;
    double TLAST;
    int32_t kfail, warnings;
  };
  const struct {
    const char* what;
    Response r;
    Ends with, without;
  } cases[] = {
      {"singular at rest", {none, none}, {1, 0.0, 2, 1}, {2, 0.0, 2, 2}},
      {"all but singular at rest", {slack, dslack}, {1, 0.0, 2, 1}, {1, 1.0, 0, 0}},
      {"singular once softened", {capped, dcapped}, {2, 0.0, 2, 2}, {2, 0.0, 2, 2}},
      {"soft at rest, within the sizes", {p14, dp14soft}, {1, 1.0, 0, 0}, {1, 1.0, 0, 0}},
  };
  // No piles: nothing along them for the step to scale.
  const int32_t piles = NPILES;
  NPILES = 0;
  for (const auto& c : cases) {
    PointOutcome got[2];
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (on ? ", on" : ", off"));
      CLRKFL();
      OneFreedom R(c.r);
      R.guards.rest_singular = on;
      R.far.move = 1000.0;
      const int32_t before = singular_warnings(files.run);
      const PointOutcome o = got[on ? 0 : 1] = point_of(R);
      const Ends& e = on ? c.with : c.without;
      EXPECT_EQ(singular_warnings(files.run) - before, e.warnings);
      EXPECT_EQ(o.attempts, e.attempts);
      EXPECT_EQ(o.TLAST, e.TLAST);
      EXPECT_EQ(o.outcome, e.TLAST == 1.0 ? 1 : -1);
      EXPECT_EQ(o.kfail, e.kfail);
    }
    if (c.with.TLAST == 1.0 && c.without.TLAST == 1.0) {
      EXPECT_EQ(got[0].u, got[1].u);
    }
  }
  NPILES = piles;
}

// unheld_end: a state that balances on a tangent that holds nothing along
// the freedom the step moved ends the point (KFAIL 2, the warning), where
// Newton would close on it: every state along a plateau at the load
// balances it, and the one Newton lands on is no more the solution than
// any other (without the safeguard the point completes there). A linear
// road, and a hinge's plateau below the load (singular_back carries Newton
// past it), are left exactly as Newton solves them. (A tangent with no
// inverse at such a state: the plane road's tests.)
TEST(CapIteration, AStateNothingHoldsEndsThePoint) {
  const IterationFiles files("cap_unheld");
  ASSERT_TRUE(files.opened);
  const struct {
    const char* what;
    Response r;
    bool acts;
    PointOutcome without;  // attempts, TLAST, outcome, KFAIL, state
  } cases[] = {
      {"a plateau at the load, all but flat", {at1slope, dat1slope}, true, {1, 1.0, 1, 0, 1.0}},
      {"linear", {lin, dlin}, false, {}},
      {"a hinge's plateau below the load", {plateau, dplateau}, false, {}},
  };
  const int32_t piles = NPILES;
  NPILES = 0;
  for (const auto& c : cases) {
    PointOutcome got[2];
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (on ? ", on" : ", off"));
      CLRKFL();
      OneFreedom R(c.r);
      R.guards.unheld_end = on;
      R.far.move = 1000.0;
      got[on ? 0 : 1] = point_of(R);
    }
    SCOPED_TRACE(c.what);
    const PointOutcome &with = got[0], &without = got[1];
    if (c.acts) {
      // Ended at its first attempt, no load carried, on the singular path.
      EXPECT_EQ(with.attempts, 1);
      EXPECT_EQ(with.TLAST, 0.0);
      EXPECT_EQ(with.outcome, -1);
      EXPECT_EQ(with.kfail, 2);
      EXPECT_EQ(without.attempts, c.without.attempts);
      EXPECT_EQ(without.TLAST, c.without.TLAST);
      EXPECT_EQ(without.outcome, c.without.outcome);
      EXPECT_EQ(without.kfail, c.without.kfail);
      EXPECT_EQ(without.u, c.without.u);
    } else {
      EXPECT_EQ(with.attempts, 1);
      EXPECT_EQ(with.TLAST, 1.0);
      EXPECT_EQ(with.kfail, 0);
      EXPECT_EQ(with.attempts, without.attempts);
      EXPECT_EQ(with.TLAST, without.TLAST);
      EXPECT_EQ(with.u, without.u);
    }
  }
  NPILES = piles;
}

// F = -y: a response falling through the origin; under the load of 1
// Newton lands at once on y = -1, which balances but where no load path
// from rest leads.
double falling(double y) { return -y; }
double dfalling(double) { return -1.0; }

// A point whose last attempt closed on a state the stability check refused
// ends with a warning that says so, with its balance, never that the cap
// did not converge; a stable response closes with no warning.
TEST(CapIteration, AClosureOnAFallingBranchIsNamedAsOne) {
  const IterationFiles files("cap_falling");
  ASSERT_TRUE(files.opened);
  const int32_t piles = NPILES;
  NPILES = 0;
  const struct {
    const char* what;
    Response r;
    bool gives_up;
  } cases[] = {{"falling through the origin", {falling, dfalling}, true}, {"stable", {lin, dlin}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fio::open_unit(kUnitRuntime, files.run, fio::Mode::kWrite));
    CLRKFL();
    OneFreedom R(c.r);
    R.stable = true;
    R.step_first = 1.0;
    R.step_least = 0.3;
    LoadSteps S;
    int32_t ISTAT = 0;
    ASSERT_TRUE(CAPSTP(R, S, false, ISTAT));
    EXPECT_EQ(ISTAT, 0);
    EXPECT_EQ(S.outcome, c.gives_up ? -1 : 1);
    fio::close_unit(kUnitRuntime);
    const std::string run = test::RunDir::read(files.run);
    EXPECT_EQ(run.find("DOES NOT CONVERGE"), std::string::npos) << run;
    const std::string warning =
        "     ** WARNING **  PILE CAP DISPL CLOSED AFTER    2 ITERATIONS, RESIDUAL/LOAD =  0.00E+00\n"
        "       ON A FALLING BRANCH: THE GROUP STANDS UNSTABLE THERE, NO LOAD PATH LEADS TO THAT STATE\n";
    EXPECT_EQ(run.find(warning) != std::string::npos, c.gives_up) << run;
  }
  NPILES = piles;
}

}  // namespace
}  // namespace torva
