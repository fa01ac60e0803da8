// The cap's load steps and the Newton attempt of a step, one loop for the
// rigid cap in space and in the plane and for the plate; each road
// supplies its passes, its cap terms, its solve and its printed lines.
#include "capsolve/cap_newton.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "capsolve/cap_freedoms.h"
#include "capsolve/pile_load_scaling.h"
#include "pile/lateral_pass.h"
#include "curves/pile_warnings.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"

namespace torva {

namespace {

// An iterate whose Newton decrement (the work of its residual on its
// increment) has grown beyond kDecrementGrowth times the attempt's first
// one, or turned negative beyond kDecrementFall of it (its increment climbs
// the energy: the tangent is no longer positive there), has left the branch
// the step starts on for one where the tangent all but vanished (sections
// past their capacity); half of the increment that led there is taken back,
// at most kTakeBacks times in an attempt. Growth at a state past the
// solution along the last increment (the residual works against it) is no
// runaway: the decrement grew with the residual that increment overshot
// to, and Newton's increment comes back. From rest the tangent is the
// soil's rest moduli, orders of magnitude below the fourth-root clays'
// slope beside rest, and the first correction lands that far past a light
// load's solution. Such a decrement becomes the reference where larger.
constexpr double kDecrementGrowth = 100.0;
constexpr double kDecrementFall = 1.0e-6;
constexpr int32_t kTakeBacks = 4;

// True when the decrement LAMBDA has left the branch of the attempt whose
// reference decrement is FIRST (> 0); PAST: the state lies past the
// solution along the last increment.
bool runaway(double lambda, double first, bool past) {
  return (!past && lambda > kDecrementGrowth * first) || !(lambda >= -kDecrementFall * first);
}

bool all_finite(const double* v, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

double dot(const double* a, const double* b, size_t n) {
  double s = 0.0;
  for (size_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

// cycle_end: a state within kCycleGap of one of the last kCycleLongest
// states the attempt took, of the heads' travel around the loop between
// them, is that state again; where Newton's own increments, none cut or
// taken back, went round that loop, Newton goes round it until its limit
// (a safeguard's cut depends on more than the state: past a swing cut the
// state comes back while the swing still closes).
// The states of a loop differ by the rounding of the solves that made
// them (some 1E-14 of the loop's travel at a specified point past the
// piles' bearing); a swing that shrinks by a factor f per iteration closes
// its loop to (1 - f) / (1 + f) of its travel, beyond 1E-9 unless it would
// take some 1E9 iterations to shrink tenfold.
constexpr int32_t kCycleLongest = 3;
constexpr int32_t kCycleStates = kCycleLongest + 1;
constexpr double kCycleGap = 1.0e-9;

// What the safeguards of one attempt remember between its iterations.
struct AttemptGuard {
  explicit AttemptGuard(int32_t nd)
      : back(static_cast<size_t>(nd), 0.0), lo(back), hi(back), line(back),
        seen(static_cast<size_t>(nd) * kCycleStates, 0.0) {}
  double first = 0.0;         // the take-back's reference decrement
  int32_t takebacks = 0;      // halves taken back so far
  int32_t far_halvings = 0;   // far_back's halvings of the last increment taken
  std::vector<double> back;   // the last increment taken
  double back_work = NAN;     // the work of the residual that made it on it
  double work_back = NAN;     // the work of the present residual on it
  double newton_last = 0.0;   // the length of the last increment the road made
  bool bracket = false;       // a cut swing's bracket holds
  std::vector<double> lo, hi; // its ends
  std::vector<double> line;   // scratch
  bool shortened = false;     // the last increment taken was not Newton's own
  double loose = -1.0;        // the balance of the last closing state sent on
  double least = HUGE_VAL;    // the floor's least increment of the attempt so far
  int32_t stall = 0;          // increments within the floor since it last fell
  double res_back[6] = {};    // the residual that made it, along each freedom (up to six)
  bool slack_now = false;     // the last tangent formed took a slack chord
  bool slack_back = false;    // so did the one that made the last increment taken
  std::vector<double> seen;   // cycle_end: the last kCycleStates states taken
  bool own[kCycleStates] = {};  // each made by Newton's own increment alone
  int32_t taken = 0;          // states taken so far
  int32_t halvings = 0;       // halves taken back so far, of any kind
  int32_t halvings_seen = 0;  // ... when the last state was taken
};

// Half of the last increment taken back from R.U (in-out) and its sums;
// the bracket and the work along the last increment no longer hold.
void halve_back(CapRoad& R, AttemptGuard& g) {
  ++g.halvings;
  g.bracket = false;
  for (int32_t i = 0; i < R.ND; ++i) {
    g.back[i] *= 0.5;
    R.U[i] -= g.back[i];
    R.dUs[i] -= g.back[i];
  }
  g.back_work = NAN;
}

// take_back: true when the decrement LAMBDA of iteration K left the
// attempt's branch; half of the last increment is then taken back from U
// (in-out) and its sums, and EXHAUSTED (out) is set past the last halving.
bool take_back(CapRoad& R, AttemptGuard& g, double lambda, bool& exhausted) {
  if (!R.taken_back(lambda)) return false;
  exhausted = ++g.takebacks > kTakeBacks;
  halve_back(R, g);
  return true;
}

// swing_cut: cuts R.dU (in-out, Newton's increment) to half the length of
// the last increment taken when it turns that one back, is longer than half
// of the last increment the road made (after the road's own cut, before
// the core's), and (where the road gives the residual's work) the residual
// worked along the last increment before it and works against it now: the
// solution lies between the two states. True when cut.
bool swing_cut(CapRoad& R, const AttemptGuard& g) {
  const size_t n = g.back.size();
  const double along = dot(R.dU, g.back.data(), n), now = dot(R.dU, R.dU, n),
               before = dot(g.back.data(), g.back.data(), n);
  if (!(along < 0.0 && 4.0 * now > g.newton_last * g.newton_last && before > 0.0)) return false;
  const double w = g.work_back;
  if (std::isfinite(w) && std::isfinite(g.back_work) && !(g.back_work > 0.0 && w < 0.0)) return false;
  const double cut = 0.5 * std::sqrt(before / now);
  for (size_t i = 0; i < n; ++i) R.dU[i] *= cut;
  return true;
}

// end_slack: a correction that lands past a bracket's end by no more than
// this share of the way to it says the solution lies at that end (a cap's
// turn whose solution is a hair past rest, the bracket's line all but
// along that turn): halving it would only creep toward the end, a halving
// an iteration.
constexpr double kEndSlack = 1.0e-3;

// bracket: keeps R.dU (in-out) within the bracket G.lo, G.hi from R.U: its
// share along the bracket's line points to one end, and the state R.U
// becomes the other; a share that would carry the state beyond the end it
// points to lands half-way to it, while the residual at the state points
// that way too and the overshoot lies within the bracket's length. The
// bracket is dropped where R.U has left it, where the residual or the
// overshoot says the solution is not in it, or, with the end slack
// (R.guards.end_slack), where the correction lands at the end (within
// kEndSlack of the way to it). True when dU was cut.
bool bracket(CapRoad& R, AttemptGuard& g) {
  const size_t n = g.lo.size();
  double dd = 0.0, s = 0.0, a_lo = 0.0, a_hi = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double d = g.lo[i] - g.hi[i];
    dd += d * d;
    s += R.dU[i] * d;
    a_lo += (g.lo[i] - R.U[i]) * d;
    a_hi += (R.U[i] - g.hi[i]) * d;
  }
  if (!(dd > 0.0) || !(a_lo >= 0.0) || !(a_hi >= 0.0)) {
    g.bracket = false;
    return false;
  }
  // Towards LO (s > 0) the room is a_lo, towards HI a_hi (both along d).
  std::vector<double>& toward = s > 0.0 ? g.lo : g.hi;
  std::vector<double>& other = s > 0.0 ? g.hi : g.lo;
  const double room = s > 0.0 ? a_lo : a_hi, along = std::fabs(s);
  bool cut = false;
  if (along > room) {
    for (size_t i = 0; i < n; ++i) g.line[i] = toward[i] - R.U[i];
    const double w = R.work_on(g.line.data());
    const bool at_end = R.guards.end_slack && along - room <= kEndSlack * room;
    if (along - room > dd || at_end || (std::isfinite(w) && !(w > 0.0))) {
      g.bracket = false;
      return false;
    }
    const double f = 0.5 * room / along;
    for (size_t i = 0; i < n; ++i) R.dU[i] *= f;
    cut = true;
  }
  for (size_t i = 0; i < n; ++i) other[i] = R.U[i];
  return cut;
}

// floor: the heads' forces carry the rounding of the piles' solutions. A
// head moment is EI / h^2 times a second difference of the head's
// deflections, each rounded to its last bit (2.2E-16 of it): some 4 ulps of
// the deflection times EI / h^2. A member meant to be rigid, at the largest
// modulus the input takes (E 1E15 lb/in2, I 1,000 in4: EI 1E18 lb-in2, its
// nodes 7.2 in apart), bent by an inch, carries some 17 lb-in of it; six
// such piles under 5E7 lb-in leave a residual that wanders up to 1.1E-6 of
// the moments at play (a tenth of that at 1E14), and Newton's increments
// from it wander at some 5E-7 of the movement, which no tolerance below it
// closes. The floor is kHeadRounding of what is at play (CAPBLM: by kind
// and along each direction), the heads' forces' relative rounding with
// room for the finest mesh the input takes (200 increments, nodes half as
// far apart: four times the rounding). Where the increments made no new
// least (below kFloorLeast of the least so far) in kFloorStall increments
// in a row from states whose residual lies within the floor, the step
// closes on the balance of the state the last increment made (the closing
// check): Newton has no more to give there.
constexpr double kHeadRounding = 1.0e-5;
constexpr int32_t kFloorStall = 8;
constexpr double kFloorLeast = 0.99;

// The floor's count of the increments of road R, of length NEWTON (the
// road's, before the core's cuts), that made no new least from a state
// whose residual (CAPBLM; -1 where not formed) lies within kHeadRounding;
// a state beyond it, or a step's soil movements ramping in (RAMP), restart
// it.
void count_stall(const CapRoad& R, AttemptGuard& g, double newton, bool ramp) {
  const bool at_least = newton < kFloorLeast * g.least;
  if (ramp || at_least) g.least = newton;
  const double r = R.residual();
  g.stall = ramp || at_least || !(r >= 0.0 && r <= kHeadRounding) ? 0 : g.stall + 1;
}

// True when the increments stopped shrinking at the rounding floor.
bool at_floor(const AttemptGuard& g) { return g.stall >= kFloorStall; }

bool all_zero(const double* v, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (v[i] != 0.0) return false;
  return true;
}

// Half of the last increment taken back, as halve_back, while COUNT (in-out:
// the halvings of its kind so far) is below kTakeBacks and the attempt has
// taken an increment. True when taken back.
bool halve_counted(CapRoad& R, AttemptGuard& g, int32_t& count) {
  if (all_zero(g.back.data(), R.ND) || count >= kTakeBacks) return false;
  ++count;
  halve_back(R, g);
  g.shortened = true;
  return true;
}

// singular_back: the iterate that the attempt's last
// increment made has a tangent with no inverse (past a hinge, a pile's
// head stiffness turns singular where two neighbouring nodes yield with
// the soil above them on its plateau), while the state it left had one:
// half of that increment is taken back from U (in-out) and its sums, as
// for a runaway, within the attempt's take-backs. False (nothing taken
// back) where the road's increment of iteration K was SOLVED or the
// system was not singular, at the attempt's first state or past the last
// halving: the singular path then ends the attempt.
bool singular_back(CapRoad& R, AttemptGuard& g, bool solved, int32_t k) {
  return !solved && R.guards.singular_back && k > 1 && R.unsolved() == CapRoad::Unsolved::kSingular &&
         halve_counted(R, g, g.takebacks);
}

}  // namespace

CapGuards rigid_guards(bool specified) {
  CapGuards g;
  g.take_back = g.singular_back = g.far_back = !specified && KCAPOP <= 0;
  g.swing_cut = g.bracket = g.end_slack = g.rest_cut = !specified;
  g.closing_check = g.loose = g.refusal_end = g.rest_singular = g.unheld_end = g.cycle_end = true;
  g.floor = !specified;
  g.gap_step = true;
  return g;
}

bool CapRoad::taken_back(double lambda) const {
  return takeback_first > 0.0 && runaway(lambda, takeback_first, takeback_past);
}

CapRoad::CapRoad(int32_t nd, double* tcur)
    : ND(nd),
      store_(5 * static_cast<size_t>(nd), 0.0),
      U(store_.data()),
      U0(U + nd),
      dU(U0 + nd),
      dUs(dU + nd),
      TCUR(tcur != nullptr ? *tcur : tcur_),
      newton_(dUs + nd),
      step_first(DTINC),
      step_least(DTMNLD) {}

void CapRoad::loads(int32_t k) {
  const double ramp = k <= 10 ? TLAST + k * (TCUR - TLAST) / 10.0 : TCUR;
  CAPLDF(TCUR, ramp);
}

void CapRoad::gave_up(const LoadSteps& S, int32_t k, bool RESULTS) {
  CAPAXW(S.TLAST, RESULTS);
  LSWARN(KFAIL.load(), k, residual(), RESULTS, passive_alternated(), falling_branch);
}

namespace {

// The opening of iteration IT: its failure word and curve counts clear.
void open_iteration(CapRoad& R, int32_t it) {
  CLRKFL();
  NFBEAR = 0;
  NFPULL = 0;
  R.begin_iteration(it);
}

// The force pass of iteration IT at the road's state, with that state's
// direction factors and the loads along the piles (the piles' warnings on
// the scratch file); false when it set a code in ISTAT.
bool force_at(CapRoad& R, int32_t it, int32_t& ISTAT) {
  R.prepare(it);
  R.loads(it);
  CAPWON();
  R.force(ISTAT);
  CAPWOF();
  return ISTAT == 0;
}

// Soil movements ramp in over the first ten iterations of a step: the load
// itself changes, and no safeguard reads the path then.
bool ramping(const CapRoad& R, int32_t it) { return R.ksoil == 1 && it <= 11; }

// Iteration K of road R starts from rest, where the step scales nothing
// along the piles: every smaller step meets the same tangent there.
bool at_rest(const CapRoad& R, int32_t k) { return k == 1 && all_zero(R.U, R.ND) && !PLSTEP(R.ksoil); }

// What a safeguard made of Newton's increment of iteration K: the increment
// goes on (to the next safeguard, and is taken past the last), half of the
// last one was taken back (the iteration starts again from there), or the
// attempt is over.
enum class Guarded { kOn, kBack, kOver };

// far_back: Newton's own increment of road R lies beyond CAPFAR's sizes
// along a freedom. Past a hinge, where the node above it yields too and the
// soil above is at its ultimate resistance, the pile's head turns about the
// hinge against nothing: its head stiffness is singular but for the
// rounding of its terms, and its inverse carries a residual of a few
// hundred pounds some millions of inches. Taken back by halves, up to
// kTakeBacks halvings of the increment that led there, the iterate returns
// to the layout that holds the head (one hinge, the node above it elastic:
// a band a thousandth of a radian wide about the load's path), whose Newton
// increment is sound; past them the attempt is over. Each such increment
// is met afresh after Newton has moved along that band (its straight
// predictor leaves the curved band within a fraction of a step): the count
// restarts with each increment taken. Acts from iteration K 2 on (see
// CapGuards); kBack when half was taken back from U (in-out) and its sums.
Guarded far_back(CapRoad& R, AttemptGuard& g, int32_t k) {
  if (!(R.guards.far_back && k > 1 && far_increment(R, 1.0, nullptr))) return Guarded::kOn;
  return halve_counted(R, g, g.far_halvings) ? Guarded::kBack : Guarded::kOver;
}

// The state of the last force pass of road R balances within its limit.
bool balanced(const CapRoad& R) {
  const double b = R.state_balance();
  return b >= 0.0 && b <= R.balance_limit;
}

// An increment that was not made, or is not a number (of a force or a
// tangent that is not), carries the cap to no state: the singular path
// (the warning, KFAIL 2) or the warning of an increment not solved. So
// does, on the singular path, an increment from rest that even the
// smallest step would carry beyond CAPFAR's sizes (rest_singular). True
// when the increment of iteration K of step STEP was made.
bool made(CapRoad& R, bool solved, int32_t step, int32_t k) {
  if (solved && all_finite(R.dU, R.ND)) {
    int32_t free[kCapFreedoms] = {};
    if (!(R.guards.rest_singular && k == 1 && far_from_rest(R, free) && at_rest(R, k))) return true;
    end_singular(R, free);
    return false;
  }
  const CapRoad::Unsolved why = solved ? CapRoad::Unsolved::kNotFinite : R.unsolved();
  if (why == CapRoad::Unsolved::kSingular) {
    LSSING(R.group_tangent(), R.ND);
    SETKFL(0, kKfailSingular);
    R.singular_end = R.guards.rest_singular && at_rest(R, k);
  } else {
    LSUNSV(step, k, why == CapRoad::Unsolved::kLimit);
  }
  return false;
}

// The residual of road R's last force pass along each of its freedoms
// (up to six: RES, out), signed as work_on's.
void along_each(const CapRoad& R, double* res) {
  double e[6] = {};
  for (int32_t i = 0; i < R.ND && i < 6; ++i) {
    e[i] = 1.0;
    res[i] = R.work_on(e);
    e[i] = 0.0;
  }
}


// gap_step: the piles answered the last increment taken with less than
// kGapAnswer of the work its tangent promised, and that tangent stood on a
// slack chord: the cap crossed part of a gap (or slack) and not its end.
// Looks along the increment, kGapGrowth times farther each, within
// CAPFAR's sizes, find where the piles answer; halvings of the bracket then
// land on a state where they have taken up kGapAnswer of the residual's
// work along it without passing the solution, or within kGapWidth of the
// bracket's reach (gap_reach).

// True when the cap of road R was carried along the last increment taken
// (g.back) to where its piles answer; U and the step's sums took the move,
// which becomes the last increment taken (not Newton's own).
bool gap_step(CapRoad& R, AttemptGuard& g) {
  const double w0 = g.work_back;
  if (!g.slack_back || g.shortened || !(g.back_work > 0.0) || !(w0 > 0.0) ||
      !(w0 >= (1.0 - kGapAnswer) * g.back_work))
    return false;
  const int32_t nd = R.ND;
  // The looks go along the increment's freedoms still out of balance: a
  // freedom the piles already hold (the settlement under the vertical
  // load, closed while the lateral creeps) answers any look that carries
  // its small correction far, and says nothing of the gap.
  // Nor along a freedom whose residual the piles answered (a turn of the
  // cap that the piles' axial curves hold): only the freedoms whose
  // residual the move left as it was cross a gap.
  double d[kCapFreedoms], size[kCapFreedoms], res[kCapFreedoms] = {};
  if (nd > kCapFreedoms) return false;
  const bool sized = R.sizes(size);
  along_each(R, res);
  for (int32_t i = 0; i < nd; ++i) {
    d[i] = g.back[i];
    const bool answered_here = std::fabs(res[i] - g.res_back[i]) >= kGapAnswer * std::fabs(g.res_back[i]);
    if (answered_here || (sized && std::fabs(res[i]) <= R.balance_limit * size[i])) d[i] = 0.0;
  }
  const double wd = R.work_on(d);
  if (!(wd > 0.0)) return false;
  std::vector<double>& at = g.line;
  // The work of the residual on D at U + m D; false where a pile did not
  // close there.
  auto look = [&](double m, double& w) {
    for (int32_t i = 0; i < nd; ++i) at[i] = R.U[i] + m * d[i];
    return R.look_work(at.data(), d, w);
  };
  // Farthest multiple within CAPFAR's sizes.
  double reach = HUGE_VAL;
  for (int32_t i = 0; i < nd; ++i)
    if (d[i] != 0.0) reach = std::fmin(reach, far_along(R, i) / std::fabs(d[i]));
  const double m = gap_reach(wd, reach, look);
  if (m == 0.0) return false;
  for (int32_t i = 0; i < nd; ++i) {
    g.back[i] = m * d[i];
    R.U[i] += g.back[i];
    R.dUs[i] += g.back[i];
  }
  g.bracket = false;
  g.back_work = NAN;
  g.slack_back = false;
  g.shortened = true;
  // Newton's first increment from the far side of the gap's end turns the
  // carried move back by most of it when the move overshot: no swing about
  // the solution to cut.
  g.newton_last = HUGE_VAL;
  return true;
}

// The safeguards the road switched on, on Newton's increment R.dU of
// iteration K: take_back, then swing_cut and bracket; an increment kept
// (kOn) is taken into R.U and the step's sums.
Guarded guard(CapRoad& R, AttemptGuard& g, int32_t k) {
  const CapGuards& G = R.guards;
  const double lambda = R.decrement();
  if (k == 1) {
    g.first = lambda;
  } else {
    bool over = false;
    if (G.take_back && take_back(R, g, lambda, over)) {
      g.shortened = true;
      return over ? Guarded::kOver : Guarded::kBack;
    }
    if (R.takeback_past) g.first = std::fmax(g.first, lambda);
  }
  const double newton = std::sqrt(dot(R.dU, R.dU, static_cast<size_t>(R.ND)));
  count_stall(R, g, newton, ramping(R, k));
  bool cut = R.shortened;
  if (k > 1 && !ramping(R, k)) {
    const bool had = g.bracket;
    if (G.swing_cut && swing_cut(R, g)) {
      cut = true;
      if (G.bracket && !had) {
        for (int32_t i = 0; i < R.ND; ++i) {
          g.lo[i] = R.U[i] - g.back[i];
          g.hi[i] = R.U[i];
        }
        g.bracket = true;
      }
    }
    if (had && bracket(R, g)) cut = true;
  }
  g.back_work = R.work_on(R.dU);
  g.slack_back = g.slack_now;
  if (g.slack_back) along_each(R, g.res_back);
  g.newton_last = newton;
  g.shortened = cut;
  g.far_halvings = 0;
  for (int32_t i = 0; i < R.ND; ++i) {
    R.U[i] += R.dU[i];
    R.dUs[i] += R.dU[i];
    g.back[i] = R.dU[i];
  }
  return Guarded::kOn;
}

// unheld_end: a state that balances on a tangent that holds nothing along
// a freedom the step moved (or has no inverse) ends the point: true when
// the road's increment of iteration K (SOLVED: made) ended it.
bool unheld_end(CapRoad& R, bool solved, int32_t k) {
  if (!(R.guards.unheld_end && k > 1 && balanced(R))) return false;
  int32_t free[kCapFreedoms] = {};
  const bool none = !solved && R.unsolved() == CapRoad::Unsolved::kSingular && moved_free(R, free);
  if (!(none || (solved && unheld(R, free)))) return false;
  end_singular(R, none ? nullptr : free);
  return true;
}

// no_move: Newton's increment is 0 while the state is out of balance (a
// tangent without bound, a swing cut that landed on rest): the attempt
// would iterate at one state.
bool no_move(const CapRoad& R) {
  return R.guards.no_move && !R.shortened && all_zero(R.dU, R.ND) && R.out_of_balance();
}

// What the safeguards read while the road makes the increment of iteration
// K: the present residual's work on the last increment taken (swing_cut),
// take_back's reference decrement and whether the state lies past the
// solution (read by the road's own cut, RSTCUT); the road's cut flag is
// cleared.
void ready_increment(CapRoad& R, AttemptGuard& g, int32_t k) {
  g.work_back = R.work_on(g.back.data());
  R.takeback_first = R.guards.take_back && k > 1 && g.first > 0.0 && !ramping(R, k) ? g.first : 0.0;
  R.takeback_past = R.takeback_first > 0.0 && g.work_back < 0.0;
  R.shortened = false;
}

// The state R.U is taken: the latest of the states cycle_end compares,
// made by Newton's own increment alone where none was cut (OWN) and no
// half was taken back since the last.
void note_state(const CapRoad& R, AttemptGuard& g, bool own) {
  if (!R.guards.cycle_end) return;
  const int32_t slot = g.taken++ % kCycleStates;
  std::copy(R.U, R.U + R.ND, g.seen.begin() + static_cast<ptrdiff_t>(slot) * R.ND);
  g.own[slot] = own && g.halvings == g.halvings_seen;
  g.halvings_seen = g.halvings;
}

// The largest change of a translation (MOVE) and of a rotation (TURN)
// between the states A and B of road R, each raised to it where larger.
void apart(const CapRoad& R, const double* a, const double* b, double& move, double& turn) {
  const int32_t nf = cap_forces(R.ND);
  for (int32_t i = 0; i < R.ND; ++i) {
    double& d = i < nf ? move : turn;
    d = std::fmax(d, std::fabs(a[i] - b[i]));
  }
}

// cycle_end: true when the state R.U that iteration K took from a state
// out of balance is one of the last kCycleLongest states taken before it,
// Newton's own increments alone leading round from it: the gap between
// them, a rotation's through the group's reach, within kCycleGap of the
// heads' travel around the loop (each step's largest translation plus the
// reach times its largest rotation). Not while a step's soil movements
// ramp in (the load itself changes).
bool cycle_end(const CapRoad& R, AttemptGuard& g, int32_t k) {
  if (!R.guards.cycle_end) return false;
  note_state(R, g, !g.shortened);
  if (ramping(R, k) || !R.out_of_balance()) return false;
  const int32_t n = g.taken - 1;
  auto state = [&g, &R](int32_t j) { return g.seen.data() + static_cast<ptrdiff_t>(j % kCycleStates) * R.ND; };
  const double reach = CAPRCH();
  double travel = 0.0;
  for (int32_t p = 1; p <= kCycleLongest && p <= n && g.own[(n - p + 1) % kCycleStates]; ++p) {
    double move = 0.0, turn = 0.0, gap_move = 0.0, gap_turn = 0.0;
    apart(R, state(n - p + 1), state(n - p), move, turn);
    travel += move + reach * turn;
    apart(R, state(n), state(n - p), gap_move, gap_turn);
    if (std::fmax(gap_move, reach * gap_turn) <= kCycleGap * travel) return true;
  }
  return false;
}

// The safeguards on the road's increment of iteration K of step STEP
// (SOLVED: one was made), in their order: unheld_end, singular_back, the
// singular path with rest_singular (made), far_back, no_move, then
// take_back, swing_cut and bracket (guard); an increment kept (kOn) is
// taken into R.U and the step's sums, and ends the attempt where it
// closes a loop (cycle_end).
Guarded take_increment(CapRoad& R, AttemptGuard& g, bool solved, int32_t step, int32_t k) {
  if (k == 1) note_state(R, g, true);
  if (unheld_end(R, solved, k)) return Guarded::kOver;
  if (singular_back(R, g, solved, k)) return Guarded::kBack;
  if (!made(R, solved, step, k)) return Guarded::kOver;
  const Guarded far = far_back(R, g, k);
  if (far != Guarded::kOn) return far;
  if (no_move(R)) return Guarded::kOver;
  const Guarded taken = guard(R, g, k);
  return taken == Guarded::kOn && cycle_end(R, g, k) ? Guarded::kOver : taken;
}

// The measure, lines and decision of iteration IT, on the increment that
// made the state judged; LIMIT (out) the run's MAXITF as the lines
// completed it.
int32_t judge(CapRoad& R, const AttemptGuard& g, int32_t it, int32_t& limit) {
  NewtonTest t;
  R.measure(t);
  R.lines(it, t);
  t.full = !g.shortened;
  t.floor = R.guards.floor && at_floor(g);
  limit = t.MAXITF;
  return R.decide(t);
}

// The attempt begins: its sums, its passive count, its end words and the
// piles' curve-end flags cleared, then the road's own beginning.
void open_attempt(CapRoad& R) {
  for (int32_t i = 0; i < R.ND; ++i) R.dU[i] = R.dUs[i] = 0.0;
  R.passive_sense = R.passive_flips = 0;
  R.singular_end = false;
  R.falling_branch = false;
  for (int32_t ip = 1; ip <= NPILES; ++ip) KAXEND(ip) = 0;
  R.begin_attempt();
}

// A closing state that balances only loosely (beyond kTight, though within
// the limit) takes one more Newton iteration while each such iteration
// draws its balance in tenfold: near the unbounded tangent of a response
// that grows as a root of the movement (the embedded cap member near rest)
// Newton's increments are far below the closure's sizes while a residual
// of a part in 1E5 remains, which the next correction removes.
constexpr double kTight = 1.0e-6;
constexpr double kDrawnIn = 0.1;

// closing_check: the state the closing increment of iteration K made is
// the step's only when its own force pass, with its own direction factors,
// balances it too (R.settled), and, with the loose rule, tightly unless
// Newton no longer draws its balance in (G.loose: the balance of the last
// closing state sent on). Returns kNewtonConverged, kNewtonNext (that pass
// is the next iteration's), with the refusal end kNewtonExhausted for a
// state refused past LIMIT + 2 (the most iterations any road's rule
// allows), or -1 (a code in ISTAT).
int32_t closing_check(CapRoad& R, AttemptGuard& g, int32_t k, int32_t limit, int32_t& ISTAT) {
  open_iteration(R, k + 1);
  if (!force_at(R, k + 1, ISTAT)) return -1;
  const bool closed = !CAPPFL() && R.settled(ISTAT);
  if (ISTAT != 0) return -1;
  if (!closed) return R.guards.refusal_end && k >= limit + 2 ? kNewtonExhausted : kNewtonNext;
  const double b = R.state_balance();
  if (R.guards.loose && b > kTight && (g.loose < 0.0 || b < kDrawnIn * g.loose) && k < limit) {
    g.loose = b;
    return kNewtonNext;
  }
  return kNewtonConverged;
}

}  // namespace

int32_t CAPATT(CapRoad& R, int32_t step, int32_t& k, int32_t& ISTAT) {
  open_attempt(R);
  AttemptGuard g(R.ND);
  const bool judge_first = R.order == CapRoad::Order::kJudgeThenCorrect;
  int32_t limit = 0;    // the run's MAXITF, as the last judgement read it
  bool forced = false;  // the closing check's force pass is this iteration's
  for (k = 1;; ++k) {
    if (!forced) open_iteration(R, k);
    R.progress(step, R.TCUR, k);
    if (poll_stop(ISTAT)) return -1;
    if (!forced && !force_at(R, k, ISTAT)) return -1;
    forced = false;
    if (CAPPFL()) return kNewtonExhausted;
    NSLACK = 0;
    const bool formed = R.tangent(k, ISTAT);
    if (ISTAT != 0) return -1;
    if (!formed) return kNewtonExhausted;
    g.slack_now = NSLACK.load() > 0;
    if (judge_first) {
      const int32_t d = judge(R, g, k, limit);
      if (d != kNewtonNext) return d;
    }
    ready_increment(R, g, k);
    // gap_step: the last increment crept across a gap; the cap is carried
    // to where the piles answer and the iteration starts again there.
    if (R.guards.gap_step && !judge_first && k > 1 && !ramping(R, k) && gap_step(R, g)) continue;
    const bool solved = R.increment(k);
    const Guarded taken = take_increment(R, g, solved, step, k);
    if (taken == Guarded::kOver) return kNewtonExhausted;
    if (taken == Guarded::kBack) continue;
    R.advanced();
    if (judge_first) continue;
    const int32_t d = judge(R, g, k, limit);
    if (d == kNewtonConverged && R.guards.closing_check) {
      const int32_t c = closing_check(R, g, k, limit, ISTAT);
      if (c != kNewtonNext) return c;
      forced = true;
      continue;
    }
    if (d != kNewtonNext) return d;
  }
}

bool CAPSTP(CapRoad& R, LoadSteps& S, bool RESULTS, int32_t& ISTAT) {
  LSBEGN(S, R.step_first, R.step_least, R.t_from, R.t_to);
  // Curve warnings of a discarded trial step give way to those of the last
  // accepted one: only the accepted state's warnings describe the result.
  CurveWarnings kept;
  bool kept_any = false;
  for (int32_t ip = 1; ip <= NPILES; ++ip) AXFACC(ip) = 0.0;
  bool last_failed = false;
  while (LSMORE(S)) {
    LSNEXT(S);
    R.TCUR = S.TCUR;
    R.TLAST = S.TLAST;
    R.step_line(S);
    const double target = S.TCUR;
    int32_t k = 0;
    const int32_t r = CAPATT(R, S.step, k, ISTAT);
    if (r < 0) return false;
    if (r == kNewtonConverged) {
      for (int32_t i = 0; i < R.ND; ++i) R.U[i] = R.U0[i] = R.accept_sum ? R.U0[i] + R.dUs[i] : R.U[i];
      R.accepted();
      // The piles' closed states are part of the accepted state.
      LLPKEP();
      kept_any = true;
      last_failed = false;
      LSDONE(S, EPSZ);
      keep_curve_warnings(kept);
      for (int32_t ip = 1; ip <= NPILES; ++ip) AXFACC(ip) = AXFPAS(ip);
    } else {
      for (int32_t i = 0; i < R.ND; ++i) R.U[i] = R.U0[i];
      R.rejected();
      // Once a step of the point is accepted, the next attempt starts the
      // piles from their states of the accepted displacement, not from
      // those the discarded attempt left: past a hinge a pile started from
      // a state inches away (or cold) need not close again on the state it
      // closed on there.
      if (kept_any) LLPRST();
      last_failed = !kept_any;
      restore_curve_warnings(kept);
      // A tangent singular at rest meets every smaller step as it is; a
      // state that balances on a tangent that holds nothing along a freedom
      // is not fixed along it by any step.
      if (R.singular_end) LSSTOP(S);
      if (R.singular_end || !LSFAIL(S, R.step_least)) R.gave_up(S, k, RESULTS);
    }
    R.TLAST = S.TLAST;
    R.step = S.step;
    R.outcome = S.outcome;
    R.last_iter = k;
    if (R.hook != nullptr) R.hook(S.step, target, r == kNewtonConverged ? 1 : 0, k, S.TLAST);
    R.after_step(S, target, r == kNewtonConverged, k);
  }
  // After a failed last attempt of a point that accepted no step, the
  // passes of the printed state do not start the piles from the states of
  // the discarded trial either (near a mechanism these need not close
  // again).
  if (last_failed) LLPRST();
  return true;
}

}  // namespace torva
