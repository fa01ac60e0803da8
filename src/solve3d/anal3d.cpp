// Cap-equilibrium iteration of one point in three dimensions: the load is
// applied in fractions, and within each fraction Newton iterations on the
// six cap displacements at the origin balance the applied load with the
// forces of the piles (and of the cap itself). A fraction that does not
// converge is retried at half the size until the size falls below its
// smallest value; the point then goes to its completion.
#include "solve3d/anal3d.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "base/test_seam.h"
#include "capsolve/cap_freedoms.h"
#include "capsolve/cap_newton.h"
#include "capsolve/pile_load_scaling.h"
#include "curves/lateral/py_curves.h"
#include "fio/format.h"
#include "fio/units.h"
#include "capsolve/dense_kernels.h"
#include "pile/transforms.h"
#include "pile/llp3d.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "capsolve/load_steps.h"
#include "pile/lateral_pass.h"
#include "solve3d/cap_terms.h"
#include "solve3d/complete3d.h"
#include "solve3d/point_control.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// Absolute sizes below which a part of the increment counts as closed:
// always, and from iteration 41 on. Held in single precision. The attempt
// ends after iteration MAXITF - 1.
const double kTiny = sp(1.0e-12f);
const double kSmall = sp(1.0e-8f);

// Progress lines: the case or combination with the thread counts, then the
// step of the total-load point, or the point (pushover, target search) or
// degree of freedom (estimation) with its pair, with the iteration or the
// word COMPLETED.
#define TORVA_PROGRESS_HEAD "(\"- ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" (\",I2,\"/\",I2,\" proc.)\",/,"
const char* const kProgressTotal[2] = {
    TORVA_PROGRESS_HEAD "\" STEP:\",I5,\" TCUR:\",F10.4,\" COMPLETED\",/)",
    TORVA_PROGRESS_HEAD "\" STEP:\",I5,\" TCUR:\",F10.4,\" ITERATION:\",I5,/)"};
const char* const kProgressPoint[2] = {
    TORVA_PROGRESS_HEAD "\" POINT:\",I3,\"/\",I3,\" STEP:\",I5,\" TCUR:\",F9.3,\" COMPLETED\",/)",
    TORVA_PROGRESS_HEAD "\" POINT:\",I3,\"/\",I3,\" STEP:\",I5,\" TCUR:\",F9.3,\" ITERATION:\",I5,/)"};
const char* const kProgressDof[2] = {
    TORVA_PROGRESS_HEAD "\" DOF:\",I3,\"/\",I3,\" STEP:\",I5,\" TCUR:\",F9.3,\" COMPLETED\",/)",
    TORVA_PROGRESS_HEAD "\" DOF:\",I3,\"/\",I3,\" STEP:\",I5,\" TCUR:\",F9.3,\" ITERATION:\",I5,/)"};
#undef TORVA_PROGRESS_HEAD

// The progress line of iteration k (k > 0) or of a finished step attempt
// (k = 0) at fraction t.
void progress(int32_t kind, int32_t step, double t, int32_t k) {
  const char* what = kind == 0 ? "CASE " : "COMB ";
  const int32_t count = kind == 0 ? NLCASE : NLCOMB;
  const int32_t it = k > 0 ? 1 : 0;
  if (NPTOT == 1 || IPOINT == NPTOT) {
    if (it == 1)
      write_progress(kProgressTotal[1], {what, ILCASE, count, NTHCAS, NPROCS, step, t, k});
    else
      write_progress(kProgressTotal[0], {what, ILCASE, count, NTHCAS, NPROCS, step, t});
    return;
  }
  const int32_t pair = IPUSH == 1 ? NPTOT - 1 : ISTEP;
  const char* const* f = (IPUSH == 1 || TGTON == 1) ? kProgressPoint : kProgressDof;
  if (it == 1)
    write_progress(f[1], {what, ILCASE, count, NTHCAS, NPROCS, IPOINT, pair, step, t, k});
  else
    write_progress(f[0], {what, ILCASE, count, NTHCAS, NPROCS, IPOINT, pair, step, t});
}

void trace_vector(const char* label, const double* v) {
  fio::write_fmt(kUnitIterTrace, "(A,6E13.5)", {label, v[0], v[1], v[2], v[3], v[4], v[5]});
}
void trace_vector12(const char* label, const double* v) {
  fio::write_fmt(kUnitIterTrace, "(A,12E13.5)", {label, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                                 v[7], v[8], v[9], v[10], v[11]});
}

// RSTCUT's look at rest: the resistance HELD (out) of the piles and of the
// cap member at U (in), the negated force of a pass there (the passive
// force is 0 at rest). The pass leaves what the iteration keeps as it
// found it: the piles' closed states, the failure word and the cap's
// movement word. False when a pile or the member did not close.
bool held_at(const double* U, double* held, void*) {
  double f[6] = {}, cf[6] = {};
  int32_t st = 0;
  bool failed = false;
  {
    const CapAside aside;
    CAPMOV(U);
    FVEC(f, U, st, anl_force());
    if (st == 0 && KCAPOP > 0 && KCPLAT == 1) CAPPPF(cf, U, st);
    failed = aside.failed();
  }
  for (int32_t i = 0; i < 6; ++i) held[i] = -(f[i] + cf[i]);
  return st == 0 && !failed;
}

// The space road: six cap freedoms, the piles' force and stiffness passes,
// the direction factors and the embedded cap's own terms, the bordered
// system of a specified point, and the road's printed lines.
class Road3 final : public CapRoad {
 public:
  Road3(CapPoint3& P, double* PLOAD, double* PDDISP, int32_t kind)
      : CapRoad(6), P_(P), PLOAD_(PLOAD), PDDISP_(PDDISP), kind_(kind) {}

  double SS[36] = {};
  double FV[6] = {}, RV[6] = {}, DFV[6] = {};
  int32_t kfull = 0, ipt = 0;
  // The extended system of a point with given displacements: its solution
  // increment, step accumulation, totals, totals at the last converged
  // step, right-hand side and target vector.
  double DDUV[12] = {}, UDUV[12] = {}, DUV[12] = {}, DUVLAST[12] = {};
  double B[12] = {}, T[12] = {};

  void begin_attempt() override {
    forced_ = false;
    pass_.drop();
    guards = rigid_guards(P_.prescribed == 1);
    guards.head_cut = guards.rest_cut;
    rest_.forget();
    for (int32_t i = 0; i < 12; ++i) DDUV[i] = UDUV[i] = 0.0;
    fio::flush_unit(kUnitRuntime);
  }
  void begin_iteration(int32_t) override { NFTORS = 0; }
  void progress(int32_t st, double t, int32_t k) override { torva::progress(kind_, st, t, k); }
  void prepare(int32_t k) override {
    if (KPMULT > 0) PFDIR3(U, PLOAD_, k, ipt);
  }
  // The piles' cap pass reads the cap's movement of this displacement.
  void force(int32_t& ISTAT) override {
    pass_.drop();
    if (KCAPOP > 0 && KCPLAT == 0) CAPMOV(U);
    FVEC(RV, U, ISTAT, anl_force(), nullptr, &play_);
  }
  bool tangent(int32_t k, int32_t& ISTAT) override;
  bool increment(int32_t k) override;
  bool slack_increment();
  // The residual is -DFV, and the ordinary road's increment solves the
  // negated tangent SS dU = DFV.
  double decrement() const override { return P_.prescribed == 1 ? -1.0 : work(dU); }
  // SS itself is overwritten by its inverse: the tangent as formed. A
  // specified point solves that tangent bordered by its constraints, which
  // hold freedoms it leaves free: no freedom is named there.
  const double* group_tangent() const override { return P_.prescribed == 1 ? nullptr : P_.SSLAST; }
  double residual() const override { return P_.prescribed == 1 || !forced_ ? -1.0 : imbalance(RV, play_); }
  double state_balance() const override { return forced_ ? imbalance(RV, play_) : -1.0; }
  // The ordinary road's SS holds the inverse of the negated tangent after
  // its solve; a specified point keeps the cap's block of its bordered
  // inverse.
  const double* flexibility() const override { return P_.prescribed == 1 ? flex_ : SS; }
  bool sizes(double* size) const override {
    double load[6];
    const CapPlay along = CAPPLT(P_.ALONG, TCUR);
    return forced_ && CAPSIZ(balance_load(RV, load), 6, play_, reach_, size, &along);
  }
  // A specified point's residual is that of the load its balance judges:
  // the freedoms given a displacement hold what they need, so that only
  // those given a load do work (gap_step reads it; no decrement is formed).
  double work_on(const double* v) const override {
    if (P_.prescribed != 1) return work(v);
    double load[6], held[6];
    balance_load(RV, load);
    for (int32_t i = 0; i < 6; ++i) held[i] = -RV[i];
    return CAPRWK(load, held, v, 6);
  }
  // gap_step's look: the piles' force (and the cap's own, the embedded
  // cap's passive force from the heads that pass left) at AT, against the
  // load (a specified point's as its balance takes it there).
  bool look_work(const double* at, const double* v, double& w) override {
    double held[6];
    if (!held_at(at, held, nullptr)) return false;
    if (KCAPOP > 0 && KCPLAT == 0) {
      double cf[6] = {};
      {
        const CapAside aside;
        PASFRC(cf, at);
      }
      for (int32_t i = 0; i < 6; ++i) held[i] -= cf[i];
    }
    double rv[6], load[6];
    for (int32_t i = 0; i < 6; ++i) rv[i] = -held[i];
    balance_load(rv, load);
    w = CAPRWK(load, held, v, 6);
    return std::isfinite(w);
  }
  void advanced() override;
  // The state the closing increment made, after its force pass: with the
  // cap's own force of that state (the passive force from the piles' state
  // the pass left; the member's own pass), balanced by kind.
  // That state's force becomes the road's, with the cap's own as the
  // tangent adds it, so that an attempt that ends here reports the
  // residual of the state it judged.
  // A refused closing passes its force pass to the next iteration, whose
  // tangent adds the cap's own force to the piles' as the pass left it.
  bool settled(int32_t& ISTAT) override {
    double cf[6] = {};
    if (KCAPOP > 0 && KCPLAT == 0) PASFRC(cf, U);
    if (KCAPOP > 0 && KCPLAT == 1) CAPPPF(cf, U, ISTAT);
    if (ISTAT != 0) return false;
    pass_.keep(RV, 6, play_);
    CAPPLY(play_, cf, 6);
    for (int32_t i = 0; i < 6; ++i) RV[i] += cf[i];
    return balance(RV, play_);
  }
  void measure(NewtonTest& t) const override {
    VNORM6(dU, t.IncDsp, t.IncRot);
    VNORM6(dUs, t.TotDsp, t.TotRot);
    VMAXA6(dU, t.MaxDsp, t.MaxRot);
  }
  // A closure on the displacements is taken only where the state the
  // closing increment made balances (the closing check, settled, judges
  // it: CAPBLM within kResidualLimit, the limit its point is judged by;
  // near rest the increments fall below the closure's absolute sizes while
  // the forces are still off). The state before that increment is not
  // judged: a full Newton increment of 1E-10 in leaves it out of balance
  // by what that increment mends. Nor is a closure taken where the group
  // stands on a falling branch along the step's displacement (see CAPSTB;
  // SS is the negated tangent): the attempt fails and its step is halved.
  int32_t decide(const NewtonTest& t) const override {
    // A specified point's increment holds the point where it is given (its
    // rows are linear): a state that does not has run so far off (the piles
    // past their bearing, the cap run to 1E32 in) that its rounding swamps
    // them, and no iteration from it holds the point again. The attempt
    // ends there and its step is halved.
    if (!held()) return kNewtonExhausted;
    const int32_t d = CNVDC3(t);
    if (d != kNewtonConverged || P_.prescribed == 1) return d;
    // The passive force is the soil's reaction on the cap's face, keyed to
    // the cap's lateral movement, not a force with a potential: near rest
    // its moment's change with the movement is far larger than its
    // force's, and its work along a rotation of the cap says nothing of
    // the group's stability. The group stands on the rest of the tangent.
    double K[36];
    for (int32_t i = 0; i < 36; ++i) K[i] = P_.SSLAST[i] - passive_k_[i];
    return CAPSTB(K, -1.0, dUs, 6) ? d : refuse_falling();
  }
  void step_line(const LoadSteps& S) override {
    fio::write_fmt(kUnitRuntime, "(/,5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)", {S.step, S.TCUR, S.DTCUR});
    fio::flush_unit(kUnitRuntime);
  }
  void accepted() override {
    for (int32_t i = 0; i < 12; ++i) DUV[i] = DUVLAST[i] = DUVLAST[i] + UDUV[i];
  }
  void rejected() override {
    for (int32_t i = 0; i < 12; ++i) DUV[i] = DUVLAST[i];
  }
  void after_step(const LoadSteps& S, double, bool converged, int32_t k) override {
    if (converged) k_kept = k + 1;
    torva::progress(kind_, S.step, S.TLAST, 0);
  }
  // The number of the force pass that judged the last accepted state: the
  // closing check's, after the last iteration of its attempt.
  int32_t k_kept = 0;
 private:
  bool solve_at_point(int32_t k);
  const double* balance_load(const double* rv, double* load) const;
  double imbalance(const double* rv, const CapPlay& play) const;
  bool balance(const double* rv, const CapPlay& play) const { return imbalance(rv, play) <= kResidualLimit; }
  // The state holds the specified point at its given displacements of the
  // step's fraction (any state of an ordinary point does).
  bool held() const {
    return P_.prescribed != 1 || PTMET3(U, PDDISP_, P_.PXYZ, P_.PFLAG, USLEN(1.0), reach_);
  }
  // The work of the residual on an increment DU (the ordinary road's).
  double work(const double* du) const {
    double w = 0.0;
    for (int32_t i = 0; i < 6; ++i) w -= DFV[i] * du[i];
    return w;
  }
  static bool lost(const double* du, void* road) {
    const Road3& r = *static_cast<const Road3*>(road);
    return r.taken_back(r.work(du));
  }
  RestKept rest_;
  CapPoint3& P_;
  double passive_k_[36] = {};              // the passive force's part of the last tangent
  double chord_k_[36] = {};                // the slack chords' part of the last tangent
  bool chords_ = false;                    // the last tangent took a slack chord
  double flex_[36] = {};                   // the cap's block of the bordered inverse
  KeptPass pass_;                          // the piles' force of the closing check's pass
  CapPlay play_;                           // the reactions at play in the last force pass
  const double reach_ = CAPRCH();          // the group's reach
  bool forced_ = false;  // the attempt has a residual of a whole force pass
  double* PLOAD_;
  double* PDDISP_;
  int32_t kind_;
};

// The solve of the prescribed road: the cap increment dU from the group
// stiffness bordered by the point's constraints. Returns false when the
// extended matrix has no inverse.
bool Road3::solve_at_point(int32_t k) {
  // The first iteration of an attempt tempers the coupling terms, so that a
  // first correction from a poor tangent cannot run away along them.
  if (k == 1) SSCLP3(SS);
  double SE[144];
  SEBLD(SE, SS, P_.PXYZ, P_.PFLAG);
  for (int32_t i = 0; i < 12; ++i) {
    fio::write_fmt(kUnitIterTrace, "('SE ',I2,12E13.5)",
                   {i + 1, SE[i], SE[i + 12], SE[i + 24], SE[i + 36], SE[i + 48], SE[i + 60],
                    SE[i + 72], SE[i + 84], SE[i + 96], SE[i + 108], SE[i + 120], SE[i + 132]});
  }
  int32_t sing = 0;
  GJINV(SE, 12, 12, sing);
  if (sing != 0) return false;
  for (int32_t j = 0; j < 6; ++j)
    for (int32_t i = 0; i < 6; ++i) flex_[i + 6 * j] = SE[i + 12 * j];
  SERHS(B, T, DFV, RV, PDDISP_, U, P_.PXYZ, P_.PFLAG);
  MATV12(DDUV, SE, B);
  for (int32_t i = 0; i < 6; ++i) dU[i] = DDUV[i];
  // The point's forces are not summed within a step: each iteration's
  // solution is the whole force the constraint needs at that iteration.
  for (int32_t i = 0; i < 12; ++i) {
    UDUV[i] = i < 6 ? UDUV[i] + DDUV[i] : DDUV[i];
    DUV[i] = i < 6 ? DUV[i] + DDUV[i] : DUVLAST[i] + DDUV[i];
  }
  return true;
}

// The balance by kind (CAPBLM) of the step's load with the force RV (in:
// of the piles and the cap on the cap) whose reactions' sizes are PLAY
// (in); the point is judged by it within kResidualLimit. The prescribed road
// is judged as its point is when it completes: the freedoms given a
// displacement are held by what they need, those given a load at the point
// must balance it. Closing on the displacements alone, a point under a
// light load stopped with its given loads out of balance.
double Road3::imbalance(const double* rv, const CapPlay& play) const {
  double load[6], res[6];
  balance_load(rv, load);
  for (int32_t i = 0; i < 6; ++i) res[i] = load[i] + rv[i];
  const CapPlay along = CAPPLT(P_.ALONG, TCUR);
  return CAPBLM(load, res, 6, play, reach_, nullptr, &along);
}

// The load LOAD (out, six; returned) that the force RV (in) balances: the
// step's, with a specified point's freedoms given a displacement held by
// what they need.
const double* Road3::balance_load(const double* rv, double* load) const {
  for (int32_t i = 0; i < 6; ++i) load[i] = FV[i];
  if (P_.prescribed == 1) {
    double held[6];
    for (int32_t i = 0; i < 6; ++i) held[i] = -rv[i];
    PTLOA3(held, FV, P_.PXYZ, P_.PFLAG, load);
  }
  return load;
}

bool Road3::tangent(int32_t k, int32_t& ISTAT) {
  pass_.give(RV, 6, play_);
  for (int32_t i = 0; i < 6; ++i) FV[i] = PLOAD_[i] = TCUR * P_.FVFULL[i];
  if (P_.prescribed == 1)
    for (int32_t i = 0; i < 6; ++i) PDDISP_[i] = TCUR * P_.PDCOPY[i];
  STIFF(SS, U, dU, k, kfull, ISTAT, anl_stiff());
  if (ISTAT != 0) return true;
  // Factors that follow the direction of movement: the piles' change per
  // unit factor times the factor's change with the cap's lateral
  // direction completes the group tangent on every iteration. Nothing is
  // differenced: a difference of whole force passes at steps below the
  // piles' closure would be their closure noise, not a stiffness.
  if (KPMULT > 0) PFDIRK(SS, U, k, ipt);

  // The embedded cap's own resistance. Its printed force is not this one,
  // of the iterate before its last increment, but the results pass's at
  // the displacement printed (EQCHK3).
  double ck[36] = {};
  if (KCAPOP > 0 && (KCPLAT == 0 || KCPLAT == 1)) {
    double cf[6];
    // A force that failed is not differenced (its fatal message stays single).
    if (KCPLAT == 0) {
      CAPPAS(cf, U, ISTAT);
      if (ISTAT == 0) CAPKFD(ck, U, dU, k, kfull, ISTAT);
    } else {
      CAPPPF(cf, U, ISTAT);
      if (ISTAT == 0) CAPKNP(ck, U, dU, k, kfull, ISTAT);
    }
    if (ISTAT != 0) return true;
    for (int32_t i = 0; i < 6; ++i) RV[i] += cf[i];
    CAPPLY(play_, cf, 6);
    for (int32_t i = 0; i < 36; ++i) SS[i] += ck[i];
    for (int32_t i = 0; i < 36; ++i) passive_k_[i] = KCPLAT == 0 ? ck[i] : 0.0;
    if (KCPLAT == 0) note_passive(k, cf[1], cf[2]);
  }
  for (int32_t i = 0; i < 6; ++i) DFV[i] = -(FV[i] + RV[i]);
  forced_ = true;
  KPYCAP = 0;
  if (KFAIL.load() == 1 || KFAIL.load() == 5) return false;

  fio::write_fmt(kUnitIterTrace, "(/,I5)", {k});
  for (int32_t i = 0; i < 6; ++i)
    fio::write_fmt(kUnitIterTrace, "('SS  ',I1,6E13.5)",
                   {i + 1, SS[i], SS[i + 6], SS[i + 12], SS[i + 18], SS[i + 24], SS[i + 30]});
  for (int32_t i = 0; i < 36; ++i) P_.SSLAST[i] = SS[i];
  chords_ = CHRDSM(chord_k_);
  return true;
}

// A slack chord stands in for the zero slope of a head inside its slack so
// that a freedom nothing else holds (the cap's settlement on slack axial
// curves) moves across the slack at once. Along a freedom that the piles'
// bending holds (the cap's turn under a lateral load) the chord is only a
// stiffness the piles do not have: Newton then creeps across the slack by
// the bending's share of it an iteration. The increment is taken on the
// curves' own zero slope wherever something else holds the freedom, when
// the move it makes keeps every slack head inside its slack, where that
// slope is exact; otherwise on the tangent as formed.
bool Road3::slack_increment() {
  double K[36], d[6], to[6];
  if (!chordless_tangent(SS, chord_k_, 6, K)) return false;
  int32_t sing = 0;
  GJINV(K, 6, 6, sing);
  if (sing != 0) return false;
  MATV6(d, K, DFV, 1);
  for (int32_t i = 0; i < 6; ++i) {
    if (!std::isfinite(d[i])) return false;
    to[i] = U[i] + d[i];
  }
  if (!SLKSTU(U, to)) return false;
  for (int32_t i = 0; i < 36; ++i) SS[i] = K[i];
  for (int32_t i = 0; i < 6; ++i) dU[i] = d[i];
  return true;
}

bool Road3::increment(int32_t k) {
  // The piles' tangent is the linearisation of their equations and is
  // not symmetric where the axial force enters the lateral rows (P-delta):
  // its symmetric part would turn that into a pull of the lateral motion
  // on the axial force, a vertical move under no vertical load that can
  // carry a pile near its capacity off its axial curve. The ordinary road
  // takes the tangent as it is; the first iteration of an attempt on the
  // prescribed road starts from the symmetric part, which its clipping
  // of the couplings is formed for.
  if (k == 1 && P_.prescribed == 1) CAPSYM(SS, ND);
  if (P_.prescribed == 1) return solve_at_point(k);
  if (!(chords_ && slack_increment())) {
    int32_t sing = 0;
    GJINV(SS, 6, 6, sing);
    if (sing != 0) return false;
    MATV6(dU, SS, DFV, 1);
  }
  if (guards.rest_cut) cut_increment([this] {
    PASCUT(dU, U, 6, 1, 2);
    double held[6];
    for (int32_t i = 0; i < 6; ++i) held[i] = -RV[i];
    RSTCUT(dU, U, FV, held, 6, 1, 2, held_at, this, lost, rest_.for_attempt(ksoil));
    // The passive force's size reads the heads, which may cross their
    // rest while the origin does not.
    if (guards.head_cut) HEDCUT(dU, U);
  });
  return true;
}

void Road3::advanced() {
  if (P_.prescribed == 1) {
    double ff[12];
    for (int32_t i = 0; i < 12; ++i) ff[i] = -(T[i] + B[i]);
    trace_vector12("DDUV ", DDUV);
    trace_vector12("DFUV ", B);
    trace_vector12("UDUV ", UDUV);
    trace_vector12("DUV  ", DUV);
    trace_vector12("FFUV ", ff);
    trace_vector12("RUV  ", T);
  } else {
    trace_vector("DDV  ", dU);
    trace_vector("DFV  ", DFV);
    trace_vector("UDV  ", dUs);
    trace_vector("DV   ", U);
    trace_vector("FV   ", FV);
    trace_vector("RV   ", RV);
  }
}

}  // namespace

int32_t CNVDC3(const NewtonTest& t) {
  CapClose c;
  c.tiny = kTiny;
  c.small = kSmall;
  c.late = 40;
  return CAPCNV(t, c);
}

bool ANAL3D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* PLOAD, double* PDDISP,
            double* PDXYZ, int32_t* PDFLAG, CapPoint3& P) {
  (void)pyword;
  CAPCLR();

  // The piles start each solution from their closed state of this point.
  LLPWAL(NPILES, ISTAT);
  if (ISTAT != 0) return false;
  // Warm starts on for the point; its caller ends them after the point's
  // report, whose results pass starts from the piles' states of the last
  // converged step.
  LLPWRM(1);

  P = CapPoint3{};
  P.kind = kind;
  // A load case given at a specified point: the point's data are those the
  // driver prepared for it (load type 1); other load types give their loads
  // as load lines and have no point data.
  P.prescribed = (kind == 0 && KLTYPE(ILCASE) == 1) ? 1 : 0;
  Road3 L(P, PLOAD, PDDISP, kind);
  for (int32_t i = 0; i < 6; ++i) {
    P.FVFULL[i] = PLOAD[i];
    P.PDCOPY[i] = PDDISP[i];
    P.PFLAG[i] = PDFLAG[i];
  }
  for (int32_t i = 0; i < 3; ++i) P.PXYZ[i] = PDXYZ[i];
  CLRKFL();
  KPRTPY = 0;
  fio::write_fmt(kUnitRuntime, "(/,5X,'GLOBAL ITERATIONS')");
  fio::flush_unit(kUnitRuntime);
  L.ipt = PURTOR(P.FVFULL);
  DLSAVE();
  DSSAVE(L.ksoil);
  // The loads along the piles at the full load, whose sizes are at play in
  // every balance of the point (each step's at its fraction).
  if (LOADAL()) {
    CAPLDF(1.0, 1.0);
    ALGPL3(P.ALONG, ISTAT);
    if (ISTAT != 0) return false;
  }
  // Full difference steps when a profile moves the soil or the point is prescribed.
  L.kfull = (NSMPT > 0 || P.prescribed == 1) ? 1 : 0;

  L.hook = seam().step3;
  LoadSteps S;
  if (!CAPSTP(L, S, ICAPOP <= 0 && IPUSH <= 0, ISTAT)) return false;
  // The factors that follow the direction of movement are those of the
  // state the point prints, for its report and its passes: the last
  // prepare left those of the iterate before the closing increment, or of
  // a failed attempt's last iterate (as the plane re-forms its own).
  double carried[6];
  for (int32_t i = 0; i < 6; ++i) carried[i] = L.TLAST * P.FVFULL[i];
  PFDIR3(L.U, carried, L.k_kept, L.ipt);
  P.step = L.step;
  P.outcome = L.outcome;
  P.last_iter = L.last_iter;

  P.TLAST = L.TLAST;
  for (int32_t i = 0; i < 6; ++i) {
    P.DV[i] = L.U[i];
    P.RV[i] = L.RV[i];
  }
  // A test's point hook takes the point in place of CMPLT3.
  if (seam().point3 != nullptr) {
    seam().point3(P);
    return false;
  }
  return true;
}

}  // namespace torva
