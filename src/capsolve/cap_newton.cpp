// The cap's load steps and the Newton attempt of a step, one loop for the
// rigid cap in space and in the plane and for the plate; each road
// supplies its passes, its cap terms, its solve and its printed lines.
#include "capsolve/cap_newton.h"
#include <algorithm>
#include <cmath>

#include "capsolve/pile_load_scaling.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/lateral_pass.h"
#include "pile/paxial.h"
#include "curves/pile_warnings.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"

namespace torva {

namespace {

// KFAIL code of an attempt whose stiffness has no inverse (set by the
// solution itself, not by a pile: pile index 0).
constexpr int32_t kKfailSingular = 2;

// An iterate whose Newton decrement (the work of its residual on its
// increment) has grown beyond kDecrementGrowth times the attempt's first
// one, or turned negative beyond kDecrementFall of it (its increment climbs
// the energy: the tangent is no longer positive there), has left the branch
// the step starts on for one where the tangent all but vanished (sections
// past their capacity); half of the increment that led there is taken back,
// at most kTakeBacks times in an attempt.
constexpr double kDecrementGrowth = 100.0;
constexpr double kDecrementFall = 1.0e-6;
constexpr int32_t kTakeBacks = 4;

// True when the decrement LAMBDA has left the branch of the attempt whose
// first decrement was FIRST (> 0).
bool runaway(double lambda, double first) {
  return !(lambda <= kDecrementGrowth * first && lambda >= -kDecrementFall * first);
}

// True when dU turns the last increment BACK back (their product is
// negative) and is longer than half of it; CUT (out) is then the factor
// that makes dU half as long as BACK.
bool swings_wider(const double* dU, const std::vector<double>& back, double& cut) {
  double along = 0.0, now = 0.0, before = 0.0;
  for (size_t i = 0; i < back.size(); ++i) {
    along += dU[i] * back[i];
    now += dU[i] * dU[i];
    before += back[i] * back[i];
  }
  if (!(along < 0.0 && 4.0 * now > before)) return false;
  cut = 0.5 * std::sqrt(before / now);
  return true;
}

// The forces among the N components of a balance of the cap (the rest are
// moments): the plane's X and Y beside its moment about Z, else three.
int32_t forces_of(int32_t n) { return n == 3 ? 2 : 3; }

// True when a pile of the last pass over the piles did not close.
bool piles_failed() { return KFAIL.load() == 1 || KFAIL.load() == 5; }

bool all_finite(const double* v, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// The increment DU (in-out) from U (in) within the bracket LO, HI (in-out,
// the ends of the line the solution lies on): its share along the line
// points to one end, and the state U becomes the other; a share that would
// carry U beyond the end it points to is cut to land half-way to it. False
// when U no longer lies within the bracket (the bracket is then dropped
// and DU left as it is).
bool narrow(const double* U, double* DU, std::vector<double>& lo, std::vector<double>& hi) {
  const size_t n = lo.size();
  double dd = 0.0, s = 0.0, a_lo = 0.0, a_hi = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double d = lo[i] - hi[i];
    dd += d * d;
    s += DU[i] * d;
    a_lo += (lo[i] - U[i]) * d;
    a_hi += (U[i] - hi[i]) * d;
  }
  if (!(dd > 0.0) || !(a_lo >= 0.0) || !(a_hi >= 0.0)) return false;
  // Towards LO (s > 0) the room is a_lo, towards HI a_hi (both along d).
  const double room = s > 0.0 ? a_lo : a_hi, along = std::fabs(s);
  if (along > room) {
    const double f = 0.5 * room / along;
    for (size_t i = 0; i < n; ++i) DU[i] *= f;
  }
  std::vector<double>& end = s > 0.0 ? hi : lo;
  for (size_t i = 0; i < n; ++i) end[i] = U[i];
  return true;
}

}  // namespace

void CAPAXW(double TLAST, bool RESULTS) {
  if (!(TLAST > EPSZ)) return;
  const std::string force(unit_label(kLabForce));
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    if (KAXEND(ip) == 0) continue;
    // The capacity in the sense of the force asked for: the last attempt's
    // iterates may have left the curve at its other end (a correction of
    // the plate's head system, about to fail, swings the heads far out).
    const double load = AXFACC(ip) / TLAST;
    if (load == 0.0) continue;
    const int32_t sense = load > 0.0 ? 1 : -1;
    double cap = 0.0;
    AXCAPY(ip, sense, cap);
    if (cap == 0.0 || !(sense > 0 ? load >= cap : load <= cap)) continue;
    for (int32_t u : {kUnitResults, kUnitRuntime}) {
      if (u == kUnitResults && !RESULTS) continue;
      fio::write_fmt(u,
                     "(/,5X,'** WARNING **  ','PILE GROUP',I5,': AXIAL LOAD',E12.4,A,"
                     "' DEMANDED BEYOND ITS AXIAL CAPACITY OF',E12.4,A,' IN ',A,/,"
                     "20X,'(THE LOAD: ITS AXIAL FORCE AT ',F6.2,'% OF THE LOAD, SCALED TO THE FULL LOAD)')",
                     {ip, std::fabs(load), force, std::fabs(cap), force, sense > 0 ? "COMPRESSION" : "PULL-OUT",
                      100.0 * TLAST});
    }
  }
}

void NWTITR(int32_t k, int32_t ksoil, NewtonTest& t) {
  t.k = k;
  t.ksoil = ksoil;
  t.TOLCAP = TOLCAP;
  t.TOLDSP = TOLDSP;
  t.TOLROT = TOLROT;
  t.KALTOL = KALTOL;
  t.MAXITF = MAXITF;
  const double ErrDsp = t.TotDsp != 0.0 ? t.IncDsp / t.TotDsp : t.IncDsp;
  const double ErrRot = t.TotRot != 0.0 ? t.IncRot / t.TotRot : t.IncRot;
  fio::write_fmt(kUnitRuntime, "(5X,'ITERATION ',I4)", {k});
  fio::flush_unit(kUnitRuntime);
  fio::write_fmt(kUnitRuntime, "(19X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
                 {ErrDsp, t.IncDsp, t.TotDsp});
  fio::write_fmt(kUnitRuntime, "(19X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
                 {ErrRot, t.IncRot, t.TotRot});
  if (KALTOL == 1)
    fio::write_fmt(kUnitRuntime, "(19X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)", {t.MaxDsp, t.MaxRot});
  fio::flush_unit(kUnitRuntime);
}

int32_t CAPCNV(const NewtonTest& t, const CapClose& c) {
  if (t.k == 1) return kNewtonNext;
  // Soil movements ramp in over the first ten iterations of a step.
  if (t.ksoil == 1 && t.k <= 11) return kNewtonNext;
  auto closes = [&t, &c](double inc, double tot, double mx, double tol, double tiny, double small) {
    const double err = tot != 0.0 ? inc / tot : inc;
    if (!(std::isfinite(err) && std::isfinite(tot) && std::isfinite(mx))) return false;
    if (err <= t.TOLCAP || inc <= tiny || (c.totals && tot <= tiny)) return true;
    if (t.k > c.late && (inc <= small || tot <= small)) return true;
    return t.KALTOL == 1 && mx <= tol;
  };
  const double tinyD = c.convert ? USLEN(c.tiny) : c.tiny;
  const double smallD = c.convert ? USLEN(c.small) : c.small;
  if (closes(t.IncDsp, t.TotDsp, t.MaxDsp, t.TOLDSP, tinyD, smallD) &&
      closes(t.IncRot, t.TotRot, t.MaxRot, t.TOLROT, c.tiny, c.small) && t.balanced)
    return kNewtonConverged;
  return t.k < t.MAXITF + c.extra ? kNewtonNext : kNewtonExhausted;
}

void CAPPLY(CapPlay& play, const double* v, int32_t n) {
  const int32_t nf = forces_of(n);
  double f = 0.0, m = 0.0;
  for (int32_t k = 0; k < n; ++k) (k < nf ? f : m) += v[k] * v[k];
  play.F += std::sqrt(f);
  play.M += std::sqrt(m);
}

double CAPRCH() {
  double reach = 1.0;
  for (int32_t ip = 1; ip <= NPILES; ++ip)
    reach = std::max(reach, std::sqrt(CORX(ip) * CORX(ip) + CORY(ip) * CORY(ip) + CORZ(ip) * CORZ(ip)));
  return reach;
}

double CAPBLM(const double* load, const double* res, int32_t n, const CapPlay& play, double reach) {
  const int32_t nf = forces_of(n);
  double rf = 0.0, rm = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    if (!std::isfinite(res[k])) return HUGE_VAL;
    double& r = k < nf ? rf : rm;
    r = std::fmax(r, std::fabs(res[k]));
  }
  // The load's own sizes by kind, as a reaction's.
  CapPlay applied;
  CAPPLY(applied, load, n);
  double fs = std::fmax(applied.F, play.F), ms = std::fmax(applied.M, play.M);
  if (!std::isfinite(fs) || !std::isfinite(ms)) return HUGE_VAL;
  // A kind absent beside the other: a load of forces alone has no moments
  // at play but the round-off of its reactions', a moment alone is carried
  // by forces the group's reach gives it. A kind the load itself carries is
  // never absent: an iterate run far off (a cap turned by 1E90 rad, its
  // piles' moments beyond 1E86 lb-in) would otherwise judge a force
  // residual as large as the load on those moments, and pass.
  constexpr double kAbsent = 1.0e-6;
  const double len = std::fmax(reach, 1.0);
  const bool load_forces = applied.F > kAbsent * applied.M / len;
  const bool load_moments = applied.M > kAbsent * applied.F * len;
  if (!load_moments && ms < kAbsent * fs * len) ms = fs * len;
  if (!load_forces && fs < kAbsent * ms / len) fs = ms / len;
  if (!(fs > 0.0) || !(ms > 0.0)) return rf == 0.0 && rm == 0.0 ? 0.0 : HUGE_VAL;
  return std::fmax(rf / fs, rm / ms);
}

bool CAPSTB(const double* K, double sign, const double* du, int32_t n) {
  double q = 0.0;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) q += du[i] * K[i + n * j] * du[j];
  return !(sign * q < 0.0);
}

CapAside::CapAside() : kf_(KFAIL.load()), kp_(KFLPIL()), moved_(CPPASK) {}

CapAside::~CapAside() {
  CLRKFL();
  if (kf_ != 0) SETKFL(kp_, kf_);
  CPPASK = moved_;
}

bool CapAside::failed() const { return piles_failed(); }

void CAPSYM(double* SS, int32_t N) {
  for (int32_t i = 0; i < N; ++i)
    for (int32_t j = 0; j < i; ++j) SS[i + N * j] = SS[j + N * i] = 0.5 * (SS[i + N * j] + SS[j + N * i]);
}

void CAPCLR() {
  NFBEAR = 0;
  NFPULL = 0;
  NFTORS = 0;
  KPRWRN = 0;
  KPYCAP = 0;
}

void CAPLDF(double F, double RAMP) {
  for (int32_t i = 1; i <= NSMPT && i <= kMaxSmPoints; ++i) {
    SMPRP1(i) = SMPRSC(i, 1) * F;
    SMPRP2(i) = SMPRSC(i, 2) * F;
  }
  DLSCAL(F);
  DSSCAL(RAMP);
  LLPWRM(2);
}

void CAPWON() {
  fio::open_unit(kUnitWarnScratch, FSCR25, fio::Mode::kWriteBlocks);
  KPRWRN = 1;
}

void CAPWOF() {
  KPRWRN = 0;
  fio::close_unit(kUnitWarnScratch);
}

bool CapRoad::taken_back(double lambda) const {
  return takeback_first > 0.0 && runaway(lambda, takeback_first);
}

CapRoad::CapRoad(int32_t nd, double* tcur)
    : ND(nd),
      store_(4 * static_cast<size_t>(nd), 0.0),
      U(store_.data()),
      U0(U + nd),
      dU(U0 + nd),
      dUs(dU + nd),
      TCUR(tcur != nullptr ? *tcur : tcur_),
      step_first(DTINC),
      step_least(DTMNLD) {}

void CapRoad::loads(int32_t k) {
  const double ramp = k <= 10 ? TLAST + k * (TCUR - TLAST) / 10.0 : TCUR;
  CAPLDF(TCUR, ramp);
}

void CapRoad::gave_up(const LoadSteps& S, int32_t k, bool RESULTS) {
  CAPAXW(S.TLAST, RESULTS);
  LSWARN(KFAIL.load(), k, residual(), RESULTS, passive_alternated());
}

int32_t CAPATT(CapRoad& R, int32_t step, int32_t& k, int32_t& ISTAT) {
  for (int32_t i = 0; i < R.ND; ++i) R.dU[i] = R.dUs[i] = 0.0;
  R.passive_sense = R.passive_flips = 0;
  for (int32_t ip = 1; ip <= NPILES; ++ip) KAXEND(ip) = 0;
  R.begin_attempt();
  // The attempt's first Newton decrement, the last increment taken and the
  // halves of it taken back so far.
  double first = 0.0;
  std::vector<double> back(static_cast<size_t>(R.ND), 0.0);
  int32_t takebacks = 0;
  // The bracket of a swing that was cut (see below).
  std::vector<double> lo(static_cast<size_t>(R.ND), 0.0), hi(lo);
  bool bracket = false;
  // Measure, lines and decision of iteration it; LIMIT the run's MAXITF
  // as the iteration's lines completed it.
  int32_t limit = 0;
  auto judge = [&R, &limit](int32_t it) {
    NewtonTest t;
    R.measure(t);
    R.lines(it, t);
    limit = t.MAXITF;
    return R.decide(t);
  };
  const bool judge_first = R.order == CapRoad::Order::kJudgeThenCorrect;
  // The opening of iteration it: its failure word and curve counts clear.
  auto start = [&R](int32_t it) {
    CLRKFL();
    NFBEAR = 0;
    NFPULL = 0;
    R.begin_iteration(it);
  };
  // The road's force pass, its piles' warnings on the scratch file; false
  // when it set a code.
  auto force_pass = [&R, &ISTAT] {
    CAPWON();
    R.force(ISTAT);
    CAPWOF();
    return ISTAT == 0;
  };
  for (k = 1;; ++k) {
    start(k);
    R.progress(step, R.TCUR, k);
    if (poll_stop(ISTAT)) return -1;
    R.prepare(k);

    R.loads(k);

    if (!force_pass()) return -1;
    if (piles_failed()) return kNewtonExhausted;

    const bool formed = R.tangent(k, ISTAT);
    if (ISTAT != 0) return -1;
    if (!formed) return kNewtonExhausted;
    if (judge_first) {
      const int32_t d = judge(k);
      if (d != kNewtonNext) return d;
    }
    // The take-back below, told to the road's increment beforehand.
    R.takeback_first = k > 1 && first > 0.0 && !(R.ksoil == 1 && k <= 11) && KCAPOP <= 0 ? first : 0.0;
    // An increment that is not a number (of a force or a tangent that is
    // not) carries the cap to no state at all: the attempt ends as one
    // whose increment was not solved.
    const bool made = R.increment(k);
    if (!made || !all_finite(R.dU, R.ND)) {
      const CapRoad::Unsolved why = made ? CapRoad::Unsolved::kNotFinite : R.unsolved();
      if (why == CapRoad::Unsolved::kSingular) {
        LSSING();
        SETKFL(0, kKfailSingular);
      } else {
        LSUNSV(step, k, why == CapRoad::Unsolved::kLimit);
      }
      return kNewtonExhausted;
    }
    // Near the capacity of a mechanism a full Newton increment from the
    // branch the load still climbs can land on the flat branch beyond it,
    // where the tangent (the sections' flat moment) gives an increment
    // without bound: the cap then runs away though the step's load lies
    // within the capacity. Half of the increment that led off the branch is
    // taken back instead, until the decrement is of the step's size again;
    // a step past the capacity keeps leaving it and its attempt ends after
    // a few halvings. Not while the soil movement ramps in (the load itself
    // changes from one iteration to the next), nor with a cap that resists
    // on its own: its force jumps at rest, so that from rest the decrement
    // grows as the first, stiff, tangent gives way to the piles' own; its
    // corrections are held short of rest instead (PASCUT).
    const double lambda = R.decrement();
    if (k == 1) {
      first = lambda;
    } else if (R.taken_back(lambda)) {
      if (++takebacks > kTakeBacks) return kNewtonExhausted;
      bracket = false;
      for (int32_t i = 0; i < R.ND; ++i) {
        back[i] *= 0.5;
        R.U[i] -= back[i];
        R.dUs[i] -= back[i];
      }
      continue;
    }
    // An increment that turns the last one back and is longer than half of
    // it: the iterate swings about the solution without drawing in at
    // Newton's rate. Near rest the head force of a pile in the fourth-root
    // clays grows as the head deflection to the power 7/16, below the half
    // at which a Newton correction from beyond the solution lands farther
    // beyond it on the other side; the cube-root clays, at 1/2, and a pile
    // a little stiffer than that, swing with a steady or a barely shrinking
    // amplitude; the embedded cap member, rigid on its springs, answers as
    // the power 1/4 of its movement itself. Near a kink of the piles'
    // response (a hinge forming on a pushover) the tangent beyond the kink
    // is far softer than the response between the last two iterates, and
    // its correction lands beyond the state the last increment started
    // from: half of it still does, and the iterates then circle (three
    // states at one load, for good). The solution lies between the two
    // states whose corrections point at each other, so the increment is cut
    // to half the length of the last one: about their midpoint, which draws
    // the swing in and halves the bracket; an iteration that closes at
    // Newton's rate shortens its increments far more and never meets this.
    // Not while the soil movement ramps in. A cap that resists on its own
    // is no exception: its corrections through rest are cut first (PASCUT),
    // its swings about a solution off rest are drawn in here. Nor is the
    // plate: a head on near-rigid piles moves its piles' soil as the head
    // moves, its force a power of the movement as low as the clays' own
    // (1/4), and its iterates circle for good without the cut.
    // Once a swing has been cut on a road with a decrement, the two states
    // whose corrections pointed at each other bracket the solution along
    // their line; a later correction that would leave the bracket beyond
    // the end it points to lands half-way to that end instead, and the
    // state it leaves becomes the bracket's other end (a Newton step
    // safeguarded by bisection: near the fourth-root response of the
    // embedded cap member, the full correction from the cut's midpoint
    // lands beyond the state the swing came from, and the iterates circled
    // four states with an amplitude shrinking by a twentieth a turn).
    double cut = 1.0;
    if (k > 1 && (first > 0.0 || R.cut_swings) && !(R.ksoil == 1 && k <= 11)) {
      const bool had = bracket;
      if (swings_wider(R.dU, back, cut)) {
        for (int32_t i = 0; i < R.ND; ++i) R.dU[i] *= cut;
        if (!had && first > 0.0) {
          for (int32_t i = 0; i < R.ND; ++i) {
            lo[i] = R.U[i] - back[i];
            hi[i] = R.U[i];
          }
          bracket = true;
        }
      }
      if (had) bracket = narrow(R.U, R.dU, lo, hi);
    }
    for (int32_t i = 0; i < R.ND; ++i) {
      R.U[i] += R.dU[i];
      R.dUs[i] += R.dU[i];
      back[i] = R.dU[i];
    }
    R.advanced();
    if (judge_first) continue;
    const int32_t d = judge(k);
    if (d == kNewtonConverged) {
      // The state the closing increment made is the step's: its own force
      // pass, and its balance by kind, before the step takes it.
      start(k + 1);
      if (!force_pass()) return -1;
      const bool closed = !piles_failed() && R.settled(ISTAT);
      if (ISTAT != 0) return -1;
      if (closed) return d;
      // Not yet: the attempt iterates on within its limit (the road's
      // decision ends it there; a closure past it ends it here, after the
      // most iterations any road's rule allows).
      if (k >= limit + 2) return kNewtonExhausted;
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
      last_failed = false;
      LSDONE(S, EPSZ);
      keep_curve_warnings(kept);
      for (int32_t ip = 1; ip <= NPILES; ++ip) AXFACC(ip) = AXFPAS(ip);
    } else {
      for (int32_t i = 0; i < R.ND; ++i) R.U[i] = R.U0[i];
      R.rejected();
      last_failed = true;
      restore_curve_warnings(kept);
      if (!LSFAIL(S, R.step_least)) R.gave_up(S, k, RESULTS);
    }
    R.TLAST = S.TLAST;
    R.step = S.step;
    R.outcome = S.outcome;
    R.last_iter = k;
    if (R.hook != nullptr) R.hook(S.step, target, r == kNewtonConverged ? 1 : 0, k, S.TLAST);
    R.after_step(S, target, r == kNewtonConverged, k);
  }
  // After a failed last attempt the passes of the printed state start the
  // piles from their states of the last converged step, not from those of
  // the discarded trial (near a mechanism these need not close again).
  if (last_failed) LLPRST();
  return true;
}

}  // namespace torva
