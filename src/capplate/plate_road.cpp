// The plate's road through the shared step loop and Newton attempt: the
// iteration runs on the condensed head system (condensed.h), its pile heads
// through the parallel force pass, its steps in the plate's pseudo-time,
// its lines on the plate's log and trace; then the module's run: start-up,
// the steps, the heads' final displacements and shutdown.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/sp.h"
#include "base/test_seam.h"
#include "capplate/capplate.h"
#include "capplate/condensed.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "capsolve/cap_freedoms.h"
#include "capsolve/cap_newton.h"
#include "capsolve/cap_pass.h"
#include "capsolve/load_steps.h"
#include "fio/format.h"
#include "pile/single_pile.h"
#include "pile/teams.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/cap_terms.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

using plate::C;

// Records of one step head: an empty record, then the step, its time and
// the current increment, to the log and the trace.
void step_head() {
  const char* f = "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)";
  fio::write_fmt(kUnitPlateLog, f, {KSTEP, TCUR, DTNOW});
  fio::write_fmt(kUnitPlateTrace, f, {KSTEP, TCUR, DTNOW});
}

// One record per node of a nodal vector on the trace (I5, 6E13.5).
template <class V>
void trace_nodes(const char* title, const V& v) {
  fio::write_free(kUnitPlateTrace, {title});
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const int32_t b = 6 * (n - 1);
    fio::write_fmt(kUnitPlateTrace, "(I5,6E13.5)",
                   {n, v(b + 1), v(b + 2), v(b + 3), v(b + 4), v(b + 5), v(b + 6)});
  }
}

// The pile pass at the heads' displacement z, the piles in parallel:
// forces f (group axes) and Q^T K Q (plate axes) into each head's own
// slots of f and KH, with the trace of each head (in pile order, whatever
// thread ran it). Each pile's code goes to its own word, merged after the
// pass into ISTAT (out): the lowest pile's code; a lateral solution that
// does not close is the pile code's affair (PILFL, merged into KFAIL after
// the pass). A look aside (ASIDE) writes no trace.
void pile_pass(const double* z, int32_t& ISTAT, bool aside = false) {
  const int32_t n = C.n;
  if (n == 0) return;
  const bool trace = !aside && fio::unit_open(kUnitPlateTrace);
  const int32_t nth = NTHPAS(n, 0);
  WRKFIT(nth, ISTAT);
  if (ISTAT != 0) return;
  const PlatePileServices* piles = seam().plate_piles;
  piles_in_order(1, n, nth, [&](int32_t ip) {
    const size_t i = static_cast<size_t>(ip - 1);
    const plate::Head& H = C.heads[i];
    const double* up = &z[6 * i];
    double dp[6];
    for (int32_t a = 0; a < 6; ++a) {
      dp[a] = 0.0;
      for (int32_t c = 0; c < 6; ++c) dp[a] += H.Q[a][c] * up[c];
    }
    if (trace) {
      fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DDD  ", up[0], up[1], up[2], up[3], up[4], up[5]});
      fio::write_fmt(kUnitPlateTrace, "(A,6E13.5)", {"DD2  ", dp[0], dp[1], dp[2], dp[3], dp[4], dp[5]});
    }
    double fg[6] = {}, kg[36] = {};
    int32_t st = 0;
    if (piles != nullptr) {
      // A test's own pile: its tangent's code stands before its force's.
      const double du[6] = {};
      const int32_t iter = 1, full = 1;
      piles->tangent(ip, kg, dp, du, iter, full, st);
      int32_t sf = 0;
      piles->force(ip, fg, dp, sf);
      if (st == 0) st = sf;
    } else {
      SPILEK(ip, fg, kg, dp, st);
    }
    C.stat[i] = st;
    for (int32_t d = 0; d < 6; ++d) C.f[6 * i + d] = fg[d];
    double* KH = &C.KH[36 * i];
    double* KC = &C.KC[36 * i];
    // A test's own pile gives no chords' share; a pile without a slack
    // chord (the common case) none to carry.
    const double* ch = piles == nullptr && SLKTOK(ip) ? &SLKTAN(ip, 1) : nullptr;
    for (int32_t a = 0; a < 6; ++a)
      for (int32_t c = 0; c < 6; ++c) {
        double s = 0.0, sc = 0.0;
        for (int32_t p = 0; p < 6; ++p)
          for (int32_t q = 0; q < 6; ++q) {
            s += H.Q[p][a] * kg[p + 6 * q] * H.Q[q][c];
            if (ch != nullptr) sc += H.Q[p][a] * ch[p + 6 * q] * H.Q[q][c];
          }
        KH[a + 6 * c] = s;
        KC[a + 6 * c] = sc;
      }
  });
  PASMRG(C.stat.data(), n, ISTAT);
}

// The plate's road: its freedoms are the heads' displacements z (C.nz),
// its steps run in the model's pseudo-time TCUR from TINI to TEND. It
// judges an iteration before its correction (the mismatch of the heads
// with the plate is the correction still owed), so that a state is taken
// as iterated; it gives no Newton decrement (see CAPATT), ramps no load,
// writes its lines on the plate's log and trace, and leaves the point's
// warnings to its caller.
class PlateRoad final : public CapRoad {
 public:
  PlateRoad(const double* load, int32_t ipt)
      : CapRoad(static_cast<int32_t>(C.nz), &::torva::TCUR), load_(load), ipt_(ipt) {
    step_first = DT;
    step_least = DTMIN;
    t_from = TINI;
    t_to = TEND;
    accept_sum = false;
    order = Order::kJudgeThenCorrect;
    // See CapGuards: the swing cut on the increments alone, the plate's own
    // stall rule; no decrement (no take-back, no bracket), no closing check
    // (the state judged is the state taken), no cut through rest.
    guards.swing_cut = true;
    guards.stall = true;
    balance_limit = kPlateResidualLimit;
    C.tol = ERRTOL;
  }

  int32_t steps = 0;      // converged steps
  int32_t iters = 0;      // iterations of the last converged step
  int32_t kfail = 0;      // KFAIL of a pile that ended the last failed attempt
  bool failed = false;    // the step fell below the smallest

  void begin_attempt() override {
    ITER = 0;
    C.beta_last = 0.0;
    cT_ = cR_ = 0.0;
    stall_ = run_ = 0;
    slack_back_ = carried_ = false;
  }
  void progress(int32_t, double, int32_t) override {}
  // Closely-spaced factors follow the group's movement, as with the rigid
  // cap: the plate's displacement at the origin (of the last solution: one
  // iteration behind the heads, the same at closure), the load at the
  // factor.
  void prepare(int32_t k) override {
    if (KPMULT > 0 && load_ != nullptr) {
      double pl[6];
      const double f = factor();
      for (int32_t d = 0; d < 6; ++d) pl[d] = f * load_[d];
      PFDIR3(C.DVL, pl, k, ipt_);
    }
    NFTORS = 0;
  }
  // The loads along the piles at the factor at once: the plate's steps
  // carry no ramp.
  void loads(int32_t) override {
    const double f = factor();
    CAPLDF(f, f);
  }
  // The piles' tangents are formed in this pass: it counts their slack
  // chords (NSLACK) for the carry.
  void force(int32_t& ISTAT) override {
    fio::write_free(kUnitPlateTrace, {"ITER = ", ITER, KSTEP});
    NSLACK = 0;
    pile_pass(U, ISTAT);
    slack_now_ = NSLACK.load() > 0;
  }
  // The plate under the load and the heads' forces: the heads' mismatch
  // with it (the residual of the head system, whose tangent the force
  // pass gave).
  bool tangent(int32_t, int32_t& ISTAT) override {
    m_ = plate::heads_mismatch(factor(), U, ISTAT);
    if (ISTAT != 0) return false;
    ++ITER;
    if (ITER == 1) {
      best_ = m_;
    } else if (m_.D < kStallRatio * best_.D || m_.R < kStallRatio * best_.R) {
      stall_ = 0;
      best_.D = std::min(best_.D, m_.D);
      best_.R = std::min(best_.R, m_.R);
    } else {
      ++stall_;
    }
    // The correction that made this iterate, against the mismatch it
    // leaves: far longer along a motion that nothing resists.
    run_ = ITER > 1 && (cT_ > kRunOff * m_.D || cR_ > kRunOff * m_.R) ? run_ + 1 : 0;
    return true;
  }
  // The mismatch is the correction still owed: a state is taken only when
  // the correction that made it was within the tolerance too, as the rigid
  // cap takes its displacement with the increment it judged. Taken on the
  // mismatch alone, the state keeps an error of the tolerance itself, and
  // where it lies along the piles' axes (a stiff direction the norm mixes
  // with the lateral movement) the point is out of balance by 1e-5 of its
  // load about the horizontal axes.
  void measure(NewtonTest& t) const override {
    t = NewtonTest{.k = ITER, .IncDsp = std::max(m_.D, cT_), .TotDsp = m_.U, .IncRot = std::max(m_.R, cR_),
                   .TotRot = m_.RU, .TOLCAP = ERRTOL, .MAXITF = std::max(MAXITER, 1),
                   .balanced = m_.RHS <= kPlateResidualLimit};
  }
  double state_balance() const override { return m_.RHS; }
  void lines(int32_t, NewtonTest&) override {
    const double ERR1 = relative(m_.D, m_.U), ERR2 = relative(m_.R, m_.RU);
    for (const int32_t u : {kUnitPlateLog, kUnitPlateTrace}) {
      fio::write_fmt(u, "('ITER =',I5,' ERR1 =',E11.4,' D = ',E11.4,' U =',E11.4,' RHS = ',E11.4)",
                     {ITER, ERR1, m_.D, m_.U, m_.RHS});
      fio::write_fmt(u, "(11X,' ERR2 =',E11.4,' R = ',E11.4,' RU=',E11.4,' RRHS= ',E11.4)",
                     {ERR2, m_.R, m_.RU, m_.RHS});
    }
  }
  // The heads' displacements agree with the plate's (relative to the
  // heads' own, or a size of 1.0E-10 or less in the model's units), and
  // the point balances by the measure and the limit it is judged by; the
  // first iteration is not judged, and the attempt ends after MAXITER + 2
  // (3 with MAXITER of 0 or 1): one solution more than the rigid cap's
  // MAXITF + 1, the one that shows the last correction made.
  int32_t decide(const NewtonTest& t) const override {
    CapClose close;
    close.tiny = sp(1.0e-10f);
    close.totals = false;
    close.convert = false;
    close.extra = 2;
    const int32_t d = CAPCNV(t, close);
    if (d != kNewtonNext || !guards.stall || stall_ < kStall) return d;
    if (t.balanced && relative(m_.D, m_.U) <= kRoundOff && relative(m_.R, m_.RU) <= kRoundOff)
      return kNewtonConverged;
    return run_ >= kStall ? kNewtonExhausted : d;
  }
  // The Newton correction of an iteration that goes on; false when the
  // head system is singular or its solve fell short (unsolved says which).
  bool increment(int32_t k) override {
    carried_ = k > 1 && slack_back_ && carry();
    // A carried move is no Newton increment: no step closes on it.
    if (carried_) return shortened = true;
    if (!(slack_now_ && slack_step())) solve_ = plate::newton_step(dU);
    g_from_.assign(C.g.begin(), C.g.end());
    newton_.assign(dU, dU + ND);
    slack_from_ = slack_now_;
    return solve_ == plate::StepSolve::kSolved;
  }
  Unsolved unsolved() const override {
    return solve_ == plate::StepSolve::kLimit       ? Unsolved::kLimit
           : solve_ == plate::StepSolve::kNotFinite ? Unsolved::kNotFinite
                                                    : Unsolved::kSingular;
  }
  // The increment taken: a carry is never carried on; Newton's own (not
  // cut) on a tangent with a slack chord may be.
  void advanced() override {
    VNORMN(dU, cT_, cR_, ND);
    back_.assign(dU, dU + ND);
    slack_back_ = !carried_ && slack_from_ && std::equal(back_.begin(), back_.end(), newton_.begin());
  }
  void step_line(const LoadSteps& S) override {
    KSTEP = S.step;
    DTNOW = S.DTCUR;
    step_head();
  }
  // A converged step: the plate's field and stresses on the listing and
  // the step-data file, the heads' displacements at which the piles
  // balanced the plate.
  void accepted() override {
    const int32_t ndof = NDOFN * NPOIN;
    for (int32_t v = 1; v <= ndof; ++v) {
      ASDIS(v) = C.u[v - 1];
      GFORCE(v) = C.react[v - 1];
    }
    DISOUT(ASDIS, GFORCE, NODF, CODF);
    STROUT(XYNOD, ASDIS, ELNOD, NODLAB, ELMLAB, STRNOD, WGTNOD);
    trace_nodes("ASDIS", ASDIS);
    PHLAST.assign(6 * static_cast<size_t>(C.n), 0.0);
    for (int32_t i = 0; i < C.n; ++i)
      for (int32_t a = 0; a < 6; ++a) {
        double s = 0.0;
        for (int32_t c = 0; c < 6; ++c) s += C.heads[i].Q[a][c] * U[6 * i + c];
        PHLAST[6 * static_cast<size_t>(i) + a] = s;
      }
    ++steps;
    iters = ITER;
    kfail = 0;
  }
  // A pile that did not close ends the attempt; its code is kept for the
  // caller's warning.
  void rejected() override {
    if (KFAIL.load() == 1 || KFAIL.load() == 5) kfail = KFAIL.load();
  }
  void gave_up(const LoadSteps&, int32_t, bool) override {
    fio::write_fmt(kUnitPlateLog, "(A)", {"error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"});
    failed = true;
  }

 private:
  // As the rigid cap's (Road3::slack_increment): a head inside its slack
  // takes the chord to its curve's first load so that what nothing else
  // holds crosses the slack at once; the plate and the piles' bending hold
  // the heads' turn. The Newton step is first solved on the heads' own
  // zero slope and taken when it keeps every slack head inside its slack,
  // where that slope is exact; otherwise (a settlement the chords alone
  // hold) on the tangent as formed.
  bool slack_step() {
    if (std::none_of(C.KC.begin(), C.KC.end(), [](double v) { return v != 0.0; })) return false;
    C.KS = C.KH;
    for (size_t k = 0; k < C.KH.size(); ++k) C.KH[k] -= C.KC[k];
    solve_ = plate::newton_step(dU);
    bool stays = solve_ == plate::StepSolve::kSolved;
    for (int32_t i = 0; i < C.n && stays; ++i) {
      const double* kc = &C.KC[36 * static_cast<size_t>(i)];
      if (std::none_of(kc, kc + 36, [](double v) { return v != 0.0; })) continue;
      const plate::Head& H = C.heads[static_cast<size_t>(i)];
      double d0[6], d1[6];
      for (int32_t a = 0; a < 6; ++a) {
        d0[a] = d1[a] = 0.0;
        for (int32_t c = 0; c < 6; ++c) {
          d0[a] += H.Q[a][c] * U[6 * i + c];
          d1[a] += H.Q[a][c] * (U[6 * i + c] + dU[6 * i + c]);
        }
      }
      stays = std::isfinite(d1[0]) && SLKSTY(i + 1, d0, d1);
    }
    if (!stays) C.KH = C.KS;
    return stays;
  }
  // The load factor of the current step in the plate's pseudo-time.
  double factor() const {
    const double span = TEND - TINI;
    return span == 0.0 ? 1.0 : (TCUR - TINI) / span;
  }
  // Newton corrections of the heads that bring their mismatch with the
  // plate below its least of the attempt so far in none of kStall
  // iterations in a row have stalled, for one of two reasons.
  // - The corrections run along a motion that nothing resists (a group
  //   the soil does not hold): each is kRunOff times the mismatch it
  //   leaves or more, the heads running off by the same distance each
  //   iteration, the mismatch as it was. The attempt cannot close and ends
  //   there, not at its iteration limit.
  // - The mismatch wanders about its least at the rounding of the heads'
  //   forces: piles of a modulus near the largest the input takes (a
  //   member meant to be rigid) carry their solution's rounding, relative
  //   to their forces, at some 1E-8 at 1E15 lb/in2, which no tolerance
  //   below it closes. Where the point balances by kind within its limit
  //   and the mismatch lies within kRoundOff of the heads' movement, the
  //   step closes there. The rigid cap, on the same piles, meets the same
  //   rounding in its increments.
  // A stall of neither kind (the corrections walking the heads back from a
  // first correction from rest that overshot a light load's solution many
  // times over, cut by the safeguards) goes on within the iteration limit.
  static constexpr double kStallRatio = 0.99;
  static constexpr int32_t kStall = 8;
  static constexpr double kRunOff = 10.0;
  static constexpr double kRoundOff = 1.0e-4;
  static double relative(double d, double u) { return u == 0.0 ? d : d / u; }
  bool carry();
  double gap_work(const double* g, const double* v) const;
  const double* load_;
  int32_t ipt_;
  plate::Mismatch m_;
  double cT_ = 0.0, cR_ = 0.0;  // norms of the correction that made z: translations, rotations
  plate::StepSolve solve_ = plate::StepSolve::kSolved;  // outcome of the last Newton step's solve
  plate::Mismatch best_;        // the least mismatch of the attempt so far
  int32_t stall_ = 0;           // iterations since it last fell
  int32_t run_ = 0;             // iterations in a row whose correction ran off
  // The carry across a gap: the mismatch at the state the last Newton
  // increment started from, that increment as solved and as taken, and
  // whether its tangent (and the present one) took a slack chord.
  std::vector<double> g_from_, newton_, back_, look_;
  bool slack_now_ = false, slack_from_ = false, slack_back_ = false, carried_ = false;
};

// The plate's measure of the work of the heads' mismatch G (nz) on V
// (nz), signed as a residual's: the weighted -g . v of the Newton step's
// norm (a rotation counts by the plate's reach). Newton's step along
// J^-1 (-g) does positive work while the heads are short of the solution.
double PlateRoad::gap_work(const double* g, const double* v) const {
  double w = 0.0;
  for (int32_t k = 0; k < ND; ++k) {
    const double r = k % 6 < 3 ? 1.0 : C.reach;
    w -= g[k] * v[k] * r * r;
  }
  return w;
}

// The plate's carry across a gap (see CapGuards, reason 12). Along a move
// of the heads that their piles do not answer (each in its curve's gap or
// slack) the plate's mismatch stays as it was: the heads' springs give the
// plate back the move they take from it. A Newton increment made on the
// piles' slack chords whose mismatch kept nine tenths of its work along it
// crept across the gap by the load over the chord. Looks along it (8, 64,
// ... times, within CAPFAR's sizes; only along the heads' freedoms whose
// mismatch it left as it was) find where the piles answer, halvings of the
// bracket land where they have taken up a tenth of the mismatch's work
// but not passed the solution (or within 1/64 of the bracket's reach), and
// the heads are carried there as the iteration's increment (dU). The
// state a step closes on is still Newton's own: the carry's size stands as
// the correction that made its state. True when carried.
bool PlateRoad::carry() {
  const size_t nz = static_cast<size_t>(ND);
  if (back_.size() != nz || g_from_.size() != nz) return false;
  const double w0 = gap_work(g_from_.data(), back_.data()), w1 = gap_work(C.g.data(), back_.data());
  if (!(w0 > 0.0) || !(w1 >= (1.0 - kGapAnswer) * w0)) return false;
  std::vector<double> d(back_);
  double reach = HUGE_VAL;
  for (size_t k = 0; k < nz; ++k) {
    if (std::fabs(C.g[k] - g_from_[k]) >= kGapAnswer * std::fabs(g_from_[k])) d[k] = 0.0;
    if (d[k] != 0.0) reach = std::fmin(reach, (k % 6 < 3 ? far.move : far.turn) / std::fabs(d[k]));
  }
  const double wd = gap_work(C.g.data(), d.data());
  if (!(wd > 0.0)) return false;
  look_.resize(nz);
  // The mismatch's work on d at U + m d, its piles' forces of a pass aside;
  // false where a pile did not close there.
  auto look = [&](double m, double& w) {
    for (size_t k = 0; k < nz; ++k) look_[k] = U[k] + m * d[k];
    const CapAside aside;
    int32_t st = 0;
    pile_pass(look_.data(), st, true);
    if (st != 0 || aside.failed()) return false;
    plate::heads_mismatch(factor(), look_.data(), st);
    if (st != 0) return false;
    w = gap_work(C.g.data(), d.data());
    return std::isfinite(w);
  };
  const double m = gap_reach(wd, reach, look);
  if (m == 0.0) return false;
  for (size_t k = 0; k < nz; ++k) dU[k] = m * d[k];
  return true;
}

// The load stepped in pseudo-time from TINI to TEND by the shared step
// loop, then the heads' displacements of the last converged state.
void PLSTEP(const double* load, PlateResult& res, int32_t& ISTAT) {
  // The step words as the loop's first step sets them, for the plate's
  // forming below.
  LoadSteps S;
  LSBEGN(S, DT, DTMIN, TINI, TEND);
  TCUR = S.TCUR;
  DTNOW = S.DTCUR;
  KSTEP = 1;
  // The loads along the piles at the full load, whose sizes are at play in
  // every balance of the point (each step's at its factor).
  plate::C.along = CapPlay{};
  if (LOADAL()) {
    CAPLDF(1.0, 1.0);
    ALGPL3(plate::C.along, ISTAT);
    if (ISTAT != 0) {
      res.end = PlateEnd::kError;
      return;
    }
  }
  plate::plate_setup(ISTAT);
  if (ISTAT != 0) {
    res.end = PlateEnd::kError;
    return;
  }
  PlateRoad R(load, load != nullptr ? PURTOR(load) : 0);
  if (!CAPSTP(R, S, false, ISTAT) || ISTAT != 0) {
    res.end = PlateEnd::kError;
    return;
  }
  res.steps = R.steps;
  res.last_iter = R.iters;
  res.kfail = R.kfail;
  const double span = TEND - TINI;
  res.reached = res.steps == 0 ? 0.0 : span > 0.0 ? (S.TLAST - TINI) / span : 1.0;
  res.end = res.steps == 0 ? PlateEnd::kNoStep : R.failed ? PlateEnd::kPartial : PlateEnd::kConverged;
  if (res.steps > 0) {
    PHEADF(ASDIS, PHELM, ELNOD, PHXY);
    PLORIG(res);
  }
}

}  // namespace

PlateResult CAPFEM(const std::string& MODEL, const double* LOAD, int32_t& ISTAT) {
  PlateResult res;
  PHDISP.clear();
  // A new run keeps nothing of the last run's plate.
  if (NPLRUN == 0) plate::plate_forget();
  PLSTRT(MODEL, ISTAT);
  if (ISTAT == 0) {
    PLSTEP(LOAD, res, ISTAT);
    fio::write_fmt(kUnitPlateSteps, "(A)", {"END_STEP_DATA"});
  }
  if (ISTAT != 0) res.end = PlateEnd::kError;
  // The stress matrices go with a valid factor to the next point (and the
  // keeper's spare, if any, is released with the other arrays).
  plate::plate_keep();
  // Shutdown, on every path: arrays released, every plate file closed.
  PLFREE();
  plate_close_all(ISTAT);
  if (ISTAT != 0) res.end = PlateEnd::kError;
  return res;
}

}  // namespace torva
