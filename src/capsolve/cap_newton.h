// The cap's load steps and Newton iterations, shared by the rigid cap's
// solutions in space (six cap freedoms) and in the plane (three) and by the
// plate model of the cap (six freedoms per pile head): the step loop with
// its halving, and one Newton attempt of a step (the loads along the piles
// at the step's fraction, the force pass, the tangent, the increment, the
// convergence test). What differs between the roads (their force and
// stiffness passes, the cap's own terms, the specified-point system, the
// trace and progress lines) is a CapRoad's.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "capsolve/cap_balance.h"
#include "capsolve/cap_pass.h"
#include "capsolve/load_steps.h"
#include "pile/lateral_pass.h"

namespace torva {

// Measures of one Newton iteration and the control words that judge them.
struct NewtonTest {
  int32_t k = 1;      // iteration within the step attempt, from 1
  int32_t ksoil = 0;  // 1 when any pile carries a soil movement
  double IncDsp = 0.0, TotDsp = 0.0, MaxDsp = 0.0;  // translation part of DDV, UDV, max of DDV
  double IncRot = 0.0, TotRot = 0.0, MaxRot = 0.0;  // rotation part likewise
  double TOLCAP = 0.0, TOLDSP = 0.0, TOLROT = 0.0;
  int32_t KALTOL = 0, MAXITF = 0;
  bool balanced = true;  // the road's own force check, where it has one, holds
  // The increment measured is Newton's own: no safeguard shortened the
  // increment that made the state judged. A halved increment is small
  // because it was halved, not because the state is near the solution.
  bool full = true;
  // The increments have stopped shrinking at the rounding floor of the
  // heads' forces (the floor safeguard, see CapGuards): the step closes on
  // the balance, whatever the increment's size.
  bool floor = false;
};

// NWTITR: completes t (in-out, its six measures set) for iteration k with
// the soil-movement flag ksoil (in) and the run's tolerances, and writes the
// iteration's lines on the runtime file (both the space and the plane
// solutions).
void NWTITR(int32_t k, int32_t ksoil, NewtonTest& t);

// Outcomes of a Newton decision.
inline constexpr int32_t kNewtonNext = 0;       // iterate again
inline constexpr int32_t kNewtonConverged = 1;  // the step has converged
inline constexpr int32_t kNewtonExhausted = 2;  // the attempt is over

// How a road closes an iteration: the sizes at or below which a part of
// the increment counts as closed (translations in inches, converted in SI
// runs when convert; rotations in radians), the smaller sizes that close
// it after iteration late, whether a total that small closes it too, and
// how many iterations past MAXITF - 1 an attempt may run (0 to 2).
struct CapClose {
  double tiny = 0.0;
  double small = 0.0;
  int32_t late = INT32_MAX;
  bool totals = true;
  bool convert = true;
  int32_t extra = 0;
};

// CAPCNV: the decision after iteration t.k (in) by the rule c (in). The
// first iteration, and the first eleven under soil movement, are never
// judged; a part closes on its relative error (TOLCAP), on the rule's
// sizes, and with KALTOL = 1 on its largest component (TOLDSP, TOLROT); a
// non-finite measure never closes, nor does an increment a safeguard
// shortened (t.full false); both parts closed and t.balanced converge, as
// does t.floor with t.balanced; otherwise the attempt goes on while
// k < MAXITF + c.extra.
// Returns kNewtonNext, kNewtonConverged or kNewtonExhausted. No status.
int32_t CAPCNV(const NewtonTest& t, const CapClose& c);

// A force pass kept aside for a later iteration: a rigid road's closing
// check (CapRoad::settled) adds the cap's own force of the state it judges
// to the piles' force of its pass; refused, that pass is the next
// iteration's, whose tangent starts from the piles' force as the pass left
// it (give).
struct KeptPass {
  bool held = false;
  double force[6] = {};
  CapPlay play;
  // Keeps the N components of FORCE (in) and their sizes PLAY (in).
  void keep(const double* f, int32_t n, const CapPlay& p) {
    std::copy(f, f + n, force);
    play = p;
    held = true;
  }
  // Hands what was kept to F (out, N) and P (out), once; false (F and P
  // untouched) when nothing is kept.
  bool give(double* f, int32_t n, CapPlay& p) {
    if (!held) return false;
    std::copy(force, force + n, f);
    p = play;
    held = false;
    return true;
  }
  void drop() { held = false; }
};



// Test seam of the roads: sees every step attempt as it ends: its number,
// its target fraction, 1 when it converged, the number of its last
// iteration and the fraction TLAST reached after it.
using StepHook = void (*)(int32_t step, double target, int32_t converged, int32_t iters,
                          double TLAST);

// The safeguards of the Newton attempt, each a named part that a road
// switches on with its reason (in the road's constructor or its
// begin_attempt), beside the reason for each it leaves off. Each shapes
// the path (cut, halve, take back, end), and a step closes only on Newton's
// own increment (NewtonTest::full) with the state balanced within the
// road's limit; the two exceptions close at the rounding of the heads'
// forces (below), on the balance: the plate's stall, with a mismatch at
// that rounding, and the rigid roads' floor, on a residual within it.
//
//  safeguard       space   plane   plate   specified point
//  take_back       yes(1)  yes(1)  no(2)   no(4)
//  singular_back   yes(1)  yes(1)  no(9)   no(4)
//  far_back        yes(1)  yes(1)  no(9)   no(10)
//  swing_cut       yes     yes     yes(3)  no(4)
//  bracket         yes     yes     no(2)   no(4)
//  end_slack       yes     yes     no(2)   no(4)
//  closing_check   yes     yes     no(5)   yes
//  loose           yes     yes     no(5)   yes
//  refusal_end     yes     yes     no(5)   yes
//  rest_cut        yes     yes     no(6)   no(4)
//  head_cut        yes     yes     no(6)   no(4)
//  stall           no      no      yes(7)  no
//  floor           yes     yes     no(7)   no(8)
//  no_move         yes     yes     yes     yes
//  rest_singular   yes     yes     no(9)   yes
//  unheld_end      yes     yes     no(9)   yes
//  gap_step        yes     yes     no(12)  yes
//  cycle_end       yes     yes     no(11)  yes
//
//  take_back: an iterate whose Newton decrement (the work of its residual
//    on its increment) has grown far beyond the attempt's first, or turned
//    negative, is left for half of the increment that led to it (a full
//    Newton increment from the branch the load still climbs landed on the
//    flat branch past a capacity); after the fourth the attempt is over.
//    Not for growth at a state past the solution along the last increment
//    (its residual works against it): the decrement grew with the residual
//    overshot to (from rest, on the soil's rest moduli), and becomes the
//    reference where larger.
//  singular_back: an iterate whose tangent has no inverse, made by the
//    attempt's last increment from a state whose tangent had one, is left
//    for half of that increment, within the take-back's four halvings
//    (past a hinge a pile's head stiffness is singular where two
//    neighbouring nodes yield with the soil above them on its plateau,
//    while the states about it have reserve); the singular path (its
//    warning, KFAIL 2) ends the attempt at its first state or past the
//    halvings.
//  far_back: an iterate whose Newton increment lies beyond CAPFAR's sizes
//    along a freedom (its tangent all but singular: past a hinge a pile's
//    head turns about its lower hinge against nothing, but for the
//    rounding of its terms, while the states beside it have reserve), made
//    by the attempt's last increment, is left for half of that increment,
//    up to four halvings of it (the count restarts with each increment
//    taken: the band of states that holds the head is narrow and curved,
//    and Newton's straight increments leave it again as they follow it);
//    past them the attempt is over. It acts from the second iteration:
//    the attempt's first increment, from the state its step starts at, was
//    made by no increment of the attempt that could be halved, and is
//    taken whatever its length (on a tangent all but singular it may land
//    several times beyond CAPFAR's sizes); the next iteration judges the
//    far state it made, whose own increment, beyond them too, halves it
//    back toward the start. At rest, rest_singular ends the point first
//    where even the smallest step's first increment lies beyond them.
//  swing_cut: an increment that turns the last one back and is longer than
//    half of the road's last increment (after the road's own cut, rest_cut,
//    before the core's), where the residual says the
//    solution lies between the two states (it worked along the last
//    increment before it and works against it now), is cut to land
//    half-way between them: a swing about the solution that Newton does
//    not draw in (a response that grows as a power of the movement below
//    one half: the fourth-root clays, the embedded cap member).
//  bracket: once a swing was cut, its two states bracket the solution along
//    their line; a correction that would leave the bracket beyond the end
//    it points to lands half-way to that end, while the residual still
//    points that way and the overshoot is within the bracket's length
//    (beyond it the solution is not in the bracket: the bracket is dropped).
//  end_slack: with bracket, a correction that lands past the end it points
//    to by no more than a thousandth of the way to it drops the bracket and
//    is taken whole: the solution lies at that end (a cap's turn a hair
//    past rest, the bracket's line all but along that turn), where halving
//    would only creep toward the end, a halving an iteration, on increments
//    never Newton's own.
//  closing_check: a step about to close (correct, then judge) takes one more
//    force pass at the state its last increment made, with that state's
//    direction factors (prepare), and closes only when that state balances
//    too; a refused closing passes its force pass to the next iteration.
//    The rigid roads never judge balance before the increment: this is
//    their only test of it.
//  loose: a closing state that balances within the limit but beyond 1E-6
//    takes one more iteration while each such iteration draws its balance
//    in tenfold (within the attempt's limit): near the unbounded tangent of
//    a response that grows as a root of the movement (the embedded cap
//    member near rest) Newton's increments fall far below the closure's
//    sizes while a residual of a part in 1E5 remains, which the next
//    correction removes.
//  refusal_end: an attempt whose closing state is refused at iteration
//    MAXITF + 2 or later (the most any road's rule allows) is over; without
//    it an attempt whose increments close on a state that never balances
//    would iterate on.
//  rest_cut: the road's increment holds a correction through rest short of
//    it (RSTCUT, and PASCUT for a cap that resists on its own), where looks
//    at rest show the solution between rest and the cap (a look that found
//    it there stands for the attempt); the road reports a cut through
//    CapRoad::shortened.
//  head_cut: with rest_cut, the road's increment holds the pile heads' mean
//    lateral movement, where it lies on the side of rest the cap moves to
//    at the origin, short of going back through rest against it (HEDCUT,
//    HEDCT2, by HEDFAC): the embedded cap's passive force takes its size
//    from the heads' deflection (in soft clay a cube root of it, even in
//    it: Newton sends the heads from y to -2 y, a swing about rest that
//    grows) and its direction from the movement at the origin. Cutting the
//    one sense halves a swing every cycle; the other sense, heads against
//    the origin carried to its side, is left to Newton: the first
//    correction from rest puts the heads there and the ordinary solution
//    lies across rest from it. Reported as rest_cut is.
//  stall: where the plate's mismatch has stopped shrinking (8 iterations
//    without a new least), the attempt ends if the heads run off (each
//    correction 10 times the mismatch it leaves), and the step closes if
//    the point balances within the plate's limit and the mismatch lies
//    within 1E-4 of the heads' movement, their forces' rounding (the plate
//    road's decide).
//  floor: where the increments have stopped shrinking (8 without a new
//    least) from states whose residual lies within the rounding of the
//    heads' forces (1E-5 of what is at play, by kind and along each
//    direction: the relative rounding of the force of a member meant to be
//    rigid, some 1E-6 at the largest modulus, with room for the finest
//    mesh), the step closes where the closing check finds the state the
//    last increment made balanced within the limit: no tolerance below the
//    rounding closes on the increments.
//  no_move: an attempt whose Newton increment is exactly 0 while its state
//    is out of balance ends at once: it would iterate at one state.
//  rest_singular: a tangent with no inverse at the first iteration of an
//    attempt from rest, where the step scales nothing along the piles
//    (PLSTEP), ends the point at once (its warning written once): every
//    smaller step starts from that same state, with every pile on its
//    initial tangent, and meets the same tangent. So does one whose
//    Newton increment, scaled to the smallest step, still lies beyond
//    CAPFAR's sizes along a freedom (a tangent all but singular: the
//    increment shrinks with the step, never enough); its warning names
//    those freedoms. A tangent that softening made singular is met away
//    from rest; its step is halved.
//  unheld_end: a state that balances (within the road's limit) whose
//    tangent holds nothing along a freedom the step moved ends the point
//    with the singular warning naming the freedom, and never closes: the
//    balance does not fix the state along it (a cap over piles that carry
//    nothing along it, anywhere within CAPFAR's sizes). Nothing holds
//    freedom i where a residual the balance accepts (the limit times the
//    sizes at play along each direction, CAPSIZ) moves the cap along i,
//    through the flexibility of the road's last solve, beyond CAPFAR's
//    size, or where that state's group tangent has no inverse and leaves
//    free (CAPFRE) a freedom the step moved. A state that balances on a
//    tangent that holds it (the plain case) is left to Newton, and so is
//    one whose tangent lost a freedom the step never moved (softening
//    away from it: its step is halved).
//  gap_step: an increment made on a tangent that took a slack chord (a
//    pile whose curve holds nothing about where it stands: a p-y gap, an
//    axial or torque slack), whose move the piles answered with less than
//    a tenth of the work the tangent promised, crossed the gap without
//    reaching its end: at each iteration the cap would move by the load
//    over the chord, creeping across a gap a light load never closes
//    within the iteration limit. Looks along that increment (8, 64, ...
//    times it, within CAPFAR's sizes; only along the freedoms whose
//    residual the move left as it was and that are still out of balance:
//    a settlement or a turn the piles hold would answer any look that
//    carries its small correction far) find where the piles answer, then
//    halvings of the bracket land on a state where they have taken up a
//    tenth of the residual's work along it but not passed the solution
//    (or within 1/64 of the bracket's reach); the cap is carried there and
//    Newton goes on from the curves' first loaded segment (its increment
//    back from a move that overshot is no swing for swing_cut). The forces
//    stay the curves' own; a step never closes on the carried move. At a
//    specified point the residual it reads is the point's own (work_on):
//    the freedoms given a displacement hold what they need and do no
//    work, so that it looks along the loaded freedoms, and the next
//    Newton increment brings back a point a look carried off its given
//    displacement. On the space and plane roads an ordinary point's
//    increment takes the chords only along freedoms nothing else holds
//    (slack_increment), and the plate's heads their step without them
//    where it keeps them slack (slack_step): the cap's turn, held by the
//    piles' bending, takes the slack heads' own zero slope while they stay
//    slack, and so does not creep for gap_step to carry.
//  cycle_end: an iterate, out of balance, that returns to one of the last
//    three states its attempt took, by Newton's own increments alone (none
//    cut, none taken back), ends the attempt at once, and the step is
//    halved as at the limit: Newton would go round that loop until the
//    limit (a specified point past the piles' bearing goes round two or
//    three states, their constraints holding the cap while the piles'
//    bearing gives way). The states of such a loop differ only by the
//    rounding of the solves that made them (some 1E-14 of the heads'
//    travel around it); a state counts as returned within 1E-9 of that
//    travel (a rotation through the group's reach). A swing that shrinks
//    is left to Newton: by a factor f an iteration, its loop stays open
//    by (1 - f) / (1 + f) of its travel; so is a loop a cut closed (a
//    swing cut lands back on a state it left while the swing still
//    closes: the cut depends on more than the state). Not while the soil
//    movement ramps in (the load itself changes between iterations).
// (1) Not with a cap that resists on its own: its force jumps at rest, so
//     its decrement grows as its first, stiff, tangent gives way; its
//     corrections through rest are cut instead (PASCUT). Not while the soil
//     movement ramps in (the load itself changes between iterations).
// (2) The plate gives no decrement: its Newton system is on the heads'
//     displacements (the mismatch of the heads with the plate, not a
//     force), so g . J^-1 g is no work and has no sign to lose; nor a
//     residual's work to check a bracket with.
// (3) On the increments alone (no residual's work to check it with): a head
//     on near-rigid piles follows its soil's curves, whose power of the
//     movement lies below the half at which Newton's corrections land ever
//     farther beyond the solution.
// (4) A specified point gives no decrement: its constraints hold the cap.
// (5) Judge, then correct: the state judged is the state taken.
// (6) The plate's corrections are the heads', not the cap's movement.
// (7) Its own rule: the mismatch of the head system, not a force, is what
//     stops shrinking.
// (8) Its residual by kind is not formed: the point balances against the
//     reactions its constraints need.
// (9) Its verdict of a singular head system weighs a pivot against sizes
//     of the plate's own, not an exact inverse of the cap's tangent.
// (10) Its constraints hold the cap: an iterate run off past its piles'
//     bearing is ended by the road's own check that it holds the point.
// (11) Its freedoms are the heads', six per pile head, whose travel the
//     cap's reach does not weigh; no plate attempt of the corpus or of the
//     shared cases goes round a loop.
// (12) Its increments are the heads' on the plate's condensed system, and
//     it gives no residual's work to look with: the road carries its heads
//     across a gap by its own look (plate_road.cpp, PlateRoad::carry), on
//     the work of the heads' mismatch with the plate, which a move of the
//     heads that their piles do not answer leaves as it was.

struct CapGuards {
  bool take_back = false;
  bool singular_back = false;
  bool far_back = false;
  bool swing_cut = false;
  bool bracket = false;
  bool end_slack = false;
  bool closing_check = false;
  bool loose = false;
  bool refusal_end = false;
  bool rest_cut = false;
  bool head_cut = false;
  bool stall = false;
  bool floor = false;
  bool no_move = true;
  bool rest_singular = false;
  bool unheld_end = false;
  bool gap_step = false;
  bool cycle_end = false;
};

// The rigid cap's safeguards, in space and in the plane: an ordinary point
// takes them all; a specified point's constraints hold the cap (no
// decrement, no swing to read, no cut through rest, no residual by kind:
// only the closing check with its loose rule and end, no_move,
// rest_singular, unheld_end, cycle_end and gap_step, whose residual is
// the point's own); a cap that resists on its own
// takes no take-back and no halving back of a singular or far iterate (its
// force jumps at rest; its corrections through rest are cut instead).
// SPECIFIED: the point is given at a specified point (reads KCAPOP).
CapGuards rigid_guards(bool specified);

// One road's part of the iteration on a cap of ND freedoms: the cap's six
// (space) or three (plane) displacements at the origin, or the plate's
// condensed head system (six per pile head). The shared loop owns the
// displacement vectors; the road owns the rest of its state.
class CapRoad {
 public:
  // TCUR names the road's own word of the step's fraction where it has
  // one (the plate's pseudo-time), so that the road and the loop share it.
  explicit CapRoad(int32_t nd, double* tcur = nullptr);
  virtual ~CapRoad() = default;
  CapRoad(const CapRoad&) = delete;
  CapRoad& operator=(const CapRoad&) = delete;

  const int32_t ND;          // freedoms of the iteration
 private:
  std::vector<double> store_;  // the four vectors below and newton_, ND each
  double tcur_ = 0.0;          // TCUR where the road has no word of its own
 public:
  double* const U;           // current displacement
  double* const U0;          // displacement at the last converged step
  double* const dU;          // increment of the last iteration
  double* const dUs;         // increments summed over the step attempt
  double& TCUR;              // fraction targeted by the current step
 private:
  double* const newton_;     // Newton's increment before the road's cuts
 public:
  double TLAST = 0.0;        // fraction reached by the last converged step
  int32_t ksoil = 0;         // 1 when any pile carries a soil movement
  // The steps: the first and the smallest step, from the fraction t_from
  // to the full load t_to (the run's DTINC and DTMNLD from 0 to 1 unless
  // the road sets its own).
  double step_first = 0.0, step_least = 0.0, t_from = 0.0, t_to = 1.0;
  // A converged step's state: the last converged one plus the step's
  // summed increments (true), or the displacement as iterated (false).
  bool accept_sum = true;
  // Set by the step loop after each attempt: its step number, its outcome
  // (as LoadSteps's) and its last iteration; the hook that watches it.
  int32_t step = 0, outcome = 0, last_iter = 0;
  StepHook hook = nullptr;
  // The order of an iteration. Correct, then judge (the rigid caps): the
  // increment is made from the tangent and the residual, and the
  // iteration is measured and decided on that increment. Judge, then
  // correct (the plate): the tangent pass forms the mismatch that is
  // itself the correction still owed, so the iteration is measured and
  // decided first and only one that goes on is corrected; a converged
  // state is then the state as iterated, with no correction made after
  // its judgement. Every hook means the same on either order.
  enum class Order { kCorrectThenJudge, kJudgeThenCorrect };
  Order order = Order::kCorrectThenJudge;
  // The safeguards the road switches on (see CapGuards).
  CapGuards guards;
  // Set by the road's increment when a safeguard of its own (rest_cut)
  // shortened the Newton increment it made (see cut_increment); cleared
  // before each increment.
  bool shortened = false;
  // Set by CAPATT when rest_singular or unheld_end ended the attempt: the
  // point ends.
  bool singular_end = false;
  // The sizes beyond which no state of the point lies (CAPFAR's, set when
  // the road is made).
  CapFar far = CAPFAR();
  // Set by the road's decide when the stability check (CAPSTB) refused a
  // closure: the group stands there on a falling branch. Cleared by CAPATT
  // as each attempt starts; a point that gives up after such an attempt
  // says so, not that it did not converge.
  mutable bool falling_branch = false;
  // The decision of a closure the stability check refused.
  int32_t refuse_falling() const {
    falling_branch = true;
    return kNewtonExhausted;
  }
  // The balance limit the road's states are judged by (CAPBLM).
  double balance_limit = kResidualLimit;
  // The sense of the embedded cap's passive force at the last iteration (0:
  // none; else the signs of its Y and Z components) and the changes of it
  // within the attempt (see note_passive).
  int32_t passive_sense = 0, passive_flips = 0;

  // The passive force (FY, FZ) of iteration K: a change of its sense from
  // the iteration before is counted. Two or more changes in an attempt
  // that does not converge are the force alternating across rest.
  void note_passive(int32_t k, double fy, double fz) {
    const int32_t s = ((fy > 0.0) - (fy < 0.0)) + 3 * ((fz > 0.0) - (fz < 0.0));
    if (k > 1 && s != passive_sense) ++passive_flips;
    passive_sense = s;
  }
  bool passive_alternated() const { return passive_flips >= 2; }

  // The attempt begins (its sums are cleared by the loop).
  virtual void begin_attempt() {}
  // Iteration k begins: before the progress line (failure words cleared).
  virtual void begin_iteration(int32_t /*k*/) {}
  // After the stop poll of iteration k, before the loads along the piles.
  virtual void prepare(int32_t /*k*/) {}
  // The loads along the piles of iteration k (CAPLDF): by default the
  // distributed loads and the profile's movements at the step's fraction
  // at once, the movements of the piles' own tables reaching it over the
  // first ten iterations.
  virtual void loads(int32_t k);
  // The progress line of iteration k (k > 0) of step STEP at fraction T.
  virtual void progress(int32_t step, double t, int32_t k) = 0;
  // The force pass at U; ISTAT (in-out) its code.
  virtual void force(int32_t& ISTAT) = 0;
  // The load of the fraction TCUR, the cap's own terms, the residual and
  // the tangent at U (its trace rows written) for iteration k. False when
  // the attempt is over (a pile did not close); ISTAT (in-out) a code that
  // ends the point.
  virtual bool tangent(int32_t k, int32_t& ISTAT) = 0;
  // The increment dU from the tangent and the residual of iteration k;
  // false when none was made, unsolved() then saying why.
  virtual bool increment(int32_t k) = 0;
  // Why the last increment() made none: the system has no inverse (the
  // default, the direct solves of the rigid caps), or a road's iterative
  // solve stopped short of its accuracy: at its limit of products, or on a
  // residual or product that is not a number.
  enum class Unsolved { kSingular, kLimit, kNotFinite };
  virtual Unsolved unsolved() const { return Unsolved::kSingular; }
  // The tangent the last increment was formed from (ND x ND, column-major),
  // whose free freedoms the singular path's warning names; null where the
  // road has no group tangent (the plate) or solves one bordered by a
  // point's constraints (a specified point).
  virtual const double* group_tangent() const { return nullptr; }
  // The flexibility of the last solve (ND x ND, column-major): the
  // increment it makes of a unit residual along each freedom (the inverse
  // of the tangent; at a specified point the cap's block of the inverse of
  // the bordered system, whose constraints hold the freedoms given a
  // displacement), or null where the road has none (the plate).
  virtual const double* flexibility() const { return nullptr; }
  // The sizes at play along each freedom's direction by which the last
  // balance was judged (CAPSIZ, ND), false where none was formed.
  virtual bool sizes(double* /*size*/) const { return false; }
  // Newton's own increment of the last increment() (before the road's cuts).
  const double* newton_increment() const { return shortened ? newton_ : dU; }
  // The work of the residual of iteration k on its increment dU (the
  // Newton decrement r . K^-1 r, in the load's units times the
  // displacement's), or -1 where the road does not search along its steps
  // (a specified point, whose constraints hold the cap).
  virtual double decrement() const { return -1.0; }
  // True when the iteration under way takes back, for half of the last
  // increment, an increment whose decrement is LAMBDA (see CAPATT): a
  // safeguard of the road's increment that would only shape an increment
  // taken back whatever it does need not look further (RSTCUT's looks).
  bool taken_back(double lambda) const;
  // The attempt's reference decrement (its first, or a larger one at a
  // state past the solution) while the take-back can act at the iteration
  // under way, else 0 (set by CAPATT before each increment).
  double takeback_first = 0.0;
  // The state lies past the solution along the last increment taken (the
  // residual's work on it is negative): a grown decrement is no runaway
  // there (set by CAPATT with takeback_first).
  bool takeback_past = false;
  // The balance by kind of the last force pass (CAPBLM), or -1 where it is
  // not judged (a specified point balances against its reactions) or no
  // force pass ran.
  virtual double residual() const { return -1.0; }
  // The balance of the state of the last force pass by the measure the
  // road's states are judged by (a specified point's on its freedoms given
  // a load), or -1 where none was formed; by default residual(). No_move
  // and closing_check read it.
  virtual double state_balance() const { return residual(); }
  bool out_of_balance() const { return state_balance() > balance_limit; }
  // The work of the residual of the last force pass on a displacement V
  // (ND), signed as the decrement (positive along a Newton increment that
  // descends), or NaN where the road has none to give (swing_cut and
  // bracket then judge on the increments alone).
  virtual double work_on(const double* /*v*/) const { return std::nan(""); }
  // A look aside at the state AT (ND; a force pass whose closed states the
  // iteration does not keep, CapAside): W (out) the work on V (ND) of the
  // residual there, signed as work_on's. False where the road takes no
  // such look (gap_step is then off) or a pile did not close there.
  virtual bool look_work(const double* /*at*/, const double* /*v*/, double& /*w*/) { return false; }
  // After U and dUs took dU: the road's sums and trace records.
  virtual void advanced() = 0;
  // A step about to close (closing_check): the force pass has run at the
  // state its last increment made, with its own direction factors; true
  // when that state, whose residual no decision has seen, balances too (by
  // default no road checks). Refused, that force pass is the next
  // iteration's: its tangent starts from the piles' force the pass left.
  // ISTAT (in-out) a code that ends the point.
  virtual bool settled(int32_t& /*ISTAT*/) { return true; }
  // The measures of the increment (VNORM6 / VNORM3 and the maxima).
  virtual void measure(NewtonTest& t) const = 0;
  // The iteration's lines: by default NWTITR's on the runtime file (which
  // completes t with the run's tolerances).
  virtual void lines(int32_t k, NewtonTest& t) { NWTITR(k, ksoil, t); }
  // The decision after iteration t.k (CNVDC3 / CNVDC2).
  virtual int32_t decide(const NewtonTest& t) const = 0;
  // The runtime line of a step attempt about to run.
  virtual void step_line(const LoadSteps& S) = 0;
  // An attempt ended: converged (the step's sums become the point's) or
  // not (the point's sums go back to the last converged step).
  virtual void accepted() {}
  virtual void rejected() {}
  // The point gives up after attempt k failed (its step fell below the
  // smallest): by default the warnings of the axial overload and of the
  // failure (LSWARN), on the results file when RESULTS.
  virtual void gave_up(const LoadSteps& S, int32_t k, bool RESULTS);
  // After LSDONE / LSFAIL and the hook: the step attempt's number,
  // target, outcome and last iteration, and the loop's state after it.
  virtual void after_step(const LoadSteps& /*S*/, double /*target*/, bool /*converged*/, int32_t /*k*/) {}

 protected:
  // The road's own cuts of Newton's increment dU (CUTS, called once), with
  // shortened set where they changed it: a step closes only on Newton's
  // own increment.
  template <class Cuts>
  void cut_increment(Cuts&& cuts) {
    std::copy(dU, dU + ND, newton_);
    cuts();
    for (int32_t i = 0; i < ND; ++i) shortened = shortened || dU[i] != newton_[i];
  }
};

// CAPATT: one Newton attempt of road R at its fraction R.TCUR (from
// R.TLAST), step STEP, in the road's order (R.order), with the safeguards
// the road switched on (R.guards, see CapGuards); k (out) its last
// iteration. The singular path (R.increment false, unsolved kSingular: the
// warning, KFAIL 2) and the end of an attempt whose increment was not
// solved (kLimit, kNotFinite, or an increment that is not a number: the
// warning on the runtime file) act on every road: the attempt is over, so
// that the step is cut and a point that cannot go on ends at the load it
// reached. Returns kNewtonConverged or kNewtonExhausted, or -1 when the
// point returns at once (a stop request, a code in ISTAT (in-out)).
int32_t CAPATT(CapRoad& R, int32_t step, int32_t& k, int32_t& ISTAT);

// CAPSTP: the step loop of road R from its first step DTINC to the full
// load, halving a step that fails down to DTMNLD, with the warning of a
// point that gives up (results file when RESULTS); S (out) the loop's last
// state. False when the point returns at once (CAPATT's -1).
bool CAPSTP(CapRoad& R, LoadSteps& S, bool RESULTS, int32_t& ISTAT);

}  // namespace torva
