// Cap-equilibrium iteration of one point in two dimensions: the load is
// applied in fractions, and within each fraction the vertical, horizontal
// and rotation of the cap at the origin are iterated with the tangent of
// the piles' linearised solutions, until the cap balances
// the applied load. A fraction that does not converge is retried at half
// the size until the size falls below its smallest value.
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
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve2d/cap2d.h"
#include "solve2d/force_pass2d.h"
#include "solve2d/pile2d.h"
#include "solve2d/point2d.h"
#include "solve2d/solve2d.h"
#include "capsolve/load_steps.h"
#include "solve3d/cap_terms.h"
#include "solve3d/complete3d.h"
#include "solve3d/point_control.h"
#include "state/current_case.h"
#include "state/case_points.h"
#include "state/pile_pass_words.h"

namespace torva {

namespace {

// RSTCUT's look at rest: the resistance HELD (out) of the rows and of the
// cap at U (in), the rows' force less the cap's own. The pass leaves what
// the iteration keeps as it found it (the rows' closed states, the failure
// word, the cap's movement word). False when a row or the cap did not
// close.
bool held_at(const double* U, double* held, void*) {
  double F[3] = {}, PV[3] = {}, u[3] = {U[0], U[1], U[2]};
  int32_t st = 0;
  bool failed = false;
  {
    const CapAside aside;
    CapPlay play;
    GRPFV2(u, F, st, play);
    CapPlane C;
    if (st == 0) CAPBG2(C, u);
    if (st == 0) CAPPV2(C, PV, u, st);
    failed = aside.failed();
  }
  for (int32_t i = 0; i < 3; ++i) held[i] = F[i] - PV[i];
  return st == 0 && !failed;
}

// Sizes at or below which a part of the increment counts as closed.
const double kTiny = sp(1.0e-10f);
// A 3 x 3 stiffness whose determinant is this small in magnitude has no inverse.
const double kSingular = sp(1.0e-14f);

// The progress line of iteration k at fraction t.
void progress(int32_t kind, int32_t step, double t, int32_t k) {
  const char* what = kind == 0 ? "CASE " : "COMB ";
  const int32_t count = kind == 0 ? NLCASE : NLCOMB;
#define TORVA_HEAD "(\"- ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" (\",I2,\"/\",I2,\" proc.)\",/,"
  if (NPTOT == 1 || IPOINT == NPTOT) {
    write_progress(TORVA_HEAD "\" STEP:\",I5,\" TCUR:\",F10.4,\" ITERATION:\",I5,/)",
                   {what, ILCASE, count, NTHCAS, NPROCS, step, t, k});
  } else if (IPUSH == 1 || TGTON == 1) {
    write_progress(TORVA_HEAD "\" POINT:\",I3,\"/\",I3,\" STEP:\",I5,\" TCUR:\",F9.3,\" ITERATION:\",I5,/)",
                   {what, ILCASE, count, NTHCAS, NPROCS, IPOINT, IPUSH == 1 ? NPTOT - 1 : ISTEP, step, t, k});
  } else {
    write_progress(TORVA_HEAD "\" DOF:\",I3,\"/\",I3,\" STEP:\",I5,\" TCUR:\",F10.4,\" ITERATION:\",I5,/)",
                   {what, ILCASE, count, NTHCAS, NPROCS, IPOINT, ISTEP, step, t, k});
  }
#undef TORVA_HEAD
}

void trace3(const char* label, const double* v) {
  fio::write_fmt(kUnitIterTrace, "(A,3E18.10)", {label, v[0], v[1], v[2]});
}
void trace6(const char* label, const double* v) {
  fio::write_fmt(kUnitIterTrace, "(A,6E18.10)", {label, v[0], v[1], v[2], v[3], v[4], v[5]});
}

// Inverse of the 3 x 3 matrix S (in-out, column-major) by its cofactors;
// false, S unchanged, when the determinant is at or below the threshold.
bool inv3(double* S) {
  auto s = [S](int i, int j) { return S[(i - 1) + 3 * (j - 1)]; };
  const double c11 = s(2, 2) * s(3, 3) - s(2, 3) * s(3, 2), c12 = s(2, 3) * s(3, 1) - s(2, 1) * s(3, 3),
               c13 = s(2, 1) * s(3, 2) - s(2, 2) * s(3, 1);
  const double det = s(1, 1) * c11 + s(1, 2) * c12 + s(1, 3) * c13;
  if (!(std::fabs(det) > kSingular)) return false;
  const double c21 = s(1, 3) * s(3, 2) - s(1, 2) * s(3, 3), c22 = s(1, 1) * s(3, 3) - s(1, 3) * s(3, 1),
               c23 = s(1, 2) * s(3, 1) - s(1, 1) * s(3, 2), c31 = s(1, 2) * s(2, 3) - s(1, 3) * s(2, 2),
               c32 = s(1, 3) * s(2, 1) - s(1, 1) * s(2, 3), c33 = s(1, 1) * s(2, 2) - s(1, 2) * s(2, 1);
  // The inverse is the transposed cofactor matrix over the determinant.
  const double inv[9] = {c11 / det, c12 / det, c13 / det, c21 / det, c22 / det,
                         c23 / det, c31 / det, c32 / det, c33 / det};
  for (int32_t k = 0; k < 9; ++k) S[k] = inv[k];
  return true;
}

// The plane road: three cap freedoms, the pile rows' force and stiffness
// passes, the cap's own resistance, the bordered system of a specified
// point, and the road's printed lines.
class Road2 final : public CapRoad {
 public:
  Road2(CapPoint2& P, double* D, int32_t kind) : CapRoad(3), P_(P), D_(D), kind_(kind) {}

  double F[3] = {}, PT[3] = {}, R[3] = {};
  double SS[9] = {};
  // Specified point: the solution of the bordered system, its right-hand
  // side and target, and its sums over the step and the point.
  double dU6[6] = {}, A[6] = {}, B[6] = {}, UD6[6] = {}, DU6[6] = {}, DU6LAST[6] = {};
  double DENTRY[3] = {};

  void begin_attempt() override {
    for (int32_t i = 0; i < 6; ++i) UD6[i] = 0.0;
    rest_.forget();
    KPRTPY = 0;
    forced_ = false;
    pass_.drop();
    guards = rigid_guards(P_.prescribed == 1);
    guards.head_cut = guards.rest_cut && KCAPOP == 1 && KCPLAT == 0;
  }
  void progress(int32_t st, double t, int32_t k) override { torva::progress(kind_, st, t, k); }
  void prepare(int32_t) override { PFDIR2(U, P_.FVFULL); }
  void force(int32_t& ISTAT) override {
    pass_.drop();
    GRPFV2(U, F, ISTAT, play_);
  }
  bool tangent(int32_t k, int32_t& ISTAT) override;
  bool increment(int32_t k) override;
  bool slack_increment();
  // The residual is R, and the ordinary road's increment solves SS dU = R.
  double decrement() const override { return P_.prescribed == 1 ? -1.0 : work(dU); }
  // SS itself is overwritten by its inverse: the tangent as formed. A
  // specified point solves that tangent bordered by its constraints, which
  // hold freedoms it leaves free: no freedom is named there.
  const double* group_tangent() const override { return P_.prescribed == 1 ? nullptr : P_.SSLAST; }
  double residual() const override {
    if (P_.prescribed == 1 || !forced_) return -1.0;
    const CapPlay along = CAPPLT(P_.ALONG, TCUR);
    return CAPBLM(PT, R, 3, play_, reach_, nullptr, &along);
  }
  double state_balance() const override { return forced_ ? imbalance(F, play_) : -1.0; }
  // The ordinary road's SS holds the inverse of its tangent after its
  // solve; a specified point keeps the cap's block of its bordered inverse.
  const double* flexibility() const override { return P_.prescribed == 1 ? flex_ : SS; }
  bool sizes(double* size) const override {
    double load[3];
    const CapPlay along = CAPPLT(P_.ALONG, TCUR);
    return forced_ && CAPSIZ(balance_load(F, load), 3, play_, reach_, size, &along);
  }
  // A specified point's residual is that of the load its balance judges:
  // the freedoms given a displacement hold what they need, so that only
  // those given a load do work (gap_step reads it; no decrement is formed).
  double work_on(const double* v) const override {
    if (P_.prescribed != 1) return work(v);
    double load[3];
    balance_load(F, load);
    return CAPRWK(load, F, v, 3);
  }
  // gap_step's look: the rows' force less the cap's own at AT, against the
  // load (a specified point's as its balance takes it there).
  bool look_work(const double* at, const double* v, double& w) override {
    double held[3], load[3];
    if (!held_at(at, held, nullptr)) return false;
    balance_load(held, load);
    w = CAPRWK(load, held, v, 3);
    return std::isfinite(w);
  }
  void advanced() override;
  void measure(NewtonTest& t) const override {
    VNORM3(dU, t.IncDsp, t.IncRot);
    VNORM3(dUs, t.TotDsp, t.TotRot);
    VMAXA3(dU, t.MaxDsp, t.MaxRot);
  }
  // A closure on the displacements is taken only where the state the
  // closing increment made balances (the closing check, settled, judges
  // it, as on the space road). Nor is a closure taken where the group
  // stands on a falling branch along the step's displacement (see CAPSTB):
  // the attempt fails and its step is halved. The specified-point road is
  // judged as its point is when it completes: the freedoms given a
  // displacement are held by what they need, those given a load must
  // balance it.
  int32_t decide(const NewtonTest& t) const override {
    // A specified point's state holds the point where it is given, or has
    // run so far off that its rounding swamps the constraints (see the
    // space road): the attempt ends there.
    if (!held()) return kNewtonExhausted;
    const int32_t d = CNVDC2(t);
    if (d != kNewtonConverged || P_.prescribed == 1) return d;
    // The passive force, a reaction keyed to the cap's lateral movement,
    // is no part of the group's stability (as on the space road).
    double K[9];
    for (int32_t i = 0; i < 9; ++i) K[i] = P_.SSLAST[i] + passive_k_[i];
    return CAPSTB(K, 1.0, dUs, 3) ? d : refuse_falling();
  }
  // The balance by kind of the step's load with the rows' and the cap's
  // force FR (in) whose reactions' sizes are PLAY (in), as the point is
  // judged.
  double imbalance(const double* FR, const CapPlay& play) const {
    double load[3], res[3];
    balance_load(FR, load);
    for (int32_t i = 0; i < 3; ++i) res[i] = load[i] - FR[i];
    const CapPlay along = CAPPLT(P_.ALONG, TCUR);
    return CAPBLM(load, res, 3, play, reach_, nullptr, &along);
  }
  // The load LOAD (out, three; returned) that the force FR (in) balances:
  // the step's, with a specified point's freedoms given a displacement
  // held by what they need.
  const double* balance_load(const double* FR, double* load) const {
    for (int32_t i = 0; i < 3; ++i) load[i] = PT[i];
    if (P_.prescribed == 1) PTLOA2(FR, PT, P_.XY, P_.KDF, load);
    return load;
  }
  bool balance(const double* FR, const CapPlay& play) const { return imbalance(FR, play) <= kResidualLimit; }
  // The state holds the specified point at its given displacements of the
  // step's fraction (any state of an ordinary point does).
  bool held() const { return P_.prescribed != 1 || PTMET2(U, D_, P_.XY, P_.KDF, USLEN(1.0), reach_); }
  // The state the closing increment made, after its force pass: with the
  // cap's own force of that state, balanced by kind. That state's force
  // and residual become the road's, as the tangent forms them, so that an
  // attempt that ends here reports the residual of the state it judged.
  // A refused closing passes its force pass to the next iteration, whose
  // tangent subtracts the cap's own force from the rows' as the pass left
  // it.
  bool settled(int32_t& ISTAT) override {
    CapPlane C;
    CAPBG2(C, U);
    double PV[3] = {};
    CAPPV2(C, PV, U, ISTAT);
    if (ISTAT != 0) return false;
    pass_.keep(F, 3, play_);
    CAPPLY(play_, PV, 3);
    for (int32_t i = 0; i < 3; ++i) {
      F[i] -= PV[i];
      R[i] = PT[i] - F[i];
    }
    return balance(F, play_);
  }
  void step_line(const LoadSteps& S) override {
    fio::write_fmt(kUnitRuntime, "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)", {S.step, S.TCUR, S.DTCUR});
    fio::flush_unit(kUnitRuntime);
  }
  void accepted() override {
    for (int32_t i = 0; i < 6; ++i) DU6LAST[i] = DU6[i];
  }
  void rejected() override {
    for (int32_t i = 0; i < 6; ++i) DU6[i] = DU6LAST[i];
  }

 private:
  // The work of the residual on an increment DU (the ordinary road's).
  double work(const double* du) const { return R[0] * du[0] + R[1] * du[1] + R[2] * du[2]; }
  static bool lost(const double* du, void* road) {
    const Road2& r = *static_cast<const Road2*>(road);
    return r.taken_back(r.work(du));
  }
  RestKept rest_;
  bool forced_ = false;  // the attempt has a residual of a whole force pass
  KeptPass pass_;         // the rows' force of the closing check's pass
  CapPlay play_;                     // the reactions at play in the last force pass
  const double reach_ = CAPRCH();    // the group's reach
  bool solve_at_point(int32_t k);
  CapPoint2& P_;
  double passive_k_[9] = {};         // the passive force's part of the last tangent
  double chord_k_[9] = {};  // the slack chords' part of the last tangent
  bool chords_ = false;      // the last tangent took a slack chord
  double flex_[9] = {};              // the cap's block of the bordered inverse
  double* D_;
  int32_t kind_;
};

// The increment of the specified-point road: the stiffness bordered by the
// point's constraints, solved exactly at its size. False when singular.
bool Road2::solve_at_point(int32_t k) {
  // The first iteration of an attempt tempers the coupling terms.
  if (k == 1) SSCLP2(SS);
  double SE[36];
  SEBLD2(SE, SS, P_.XY, P_.KDF);
  for (int32_t i = 0; i < 6; ++i)
    fio::write_fmt(kUnitIterTrace, "('SE  ',I1,6E18.10)",
                   {i + 1, SE[i], SE[i + 6], SE[i + 12], SE[i + 18], SE[i + 24], SE[i + 30]});
  int32_t sing = 0;
  GJINV(SE, 6, 6, sing);
  if (sing != 0) return false;
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 3; ++i) flex_[i + 3 * j] = SE[i + 6 * j];
  SERHS2(A, B, R, F, D_, U, P_.XY, P_.KDF);
  MATV6(dU6, SE, A, 1);
  for (int32_t i = 0; i < 3; ++i) dU[i] = dU6[i];
  // The constraint forces are each iteration's whole force, not summed.
  for (int32_t i = 0; i < 6; ++i) {
    UD6[i] = i < 3 ? UD6[i] + dU6[i] : dU6[i];
    DU6[i] = i < 3 ? DU6[i] + dU6[i] : dU6[i];
  }
  return true;
}

// The load of the fraction, the cap's own resistance at U and the
// unbalanced force, then the group's tangent SS := dF/dU - dPV/dU: the
// rows' linearised solutions in one stiffness pass and the cap's own terms.
bool Road2::tangent(int32_t k, int32_t& ISTAT) {
  pass_.give(F, 3, play_);
  for (int32_t i = 0; i < 3; ++i) PT[i] = TCUR * P_.FVFULL[i];
  if (P_.prescribed == 1)
    for (int32_t i = 0; i < 3; ++i) D_[i] = TCUR * DENTRY[i];

  CapPlane C;
  CAPBG2(C, U);
  double PV[3] = {};
  CAPPV2(C, PV, U, ISTAT);
  if (ISTAT != 0) return true;
  // The cap's tangent from the piles' resistances of this force pass: the
  // stiffness pass below reads the rows' curves again and leaves its own.
  double KC[9] = {};
  CAPKP2(C, KC, U, ISTAT);
  if (ISTAT != 0) return true;
  for (int32_t i = 0; i < 3; ++i) {
    F[i] -= PV[i];
    R[i] = PT[i] - F[i];
  }
  CAPPLY(play_, PV, 3);
  forced_ = true;
  // The force printed is not this one, of the iterate before its last
  // increment, but the results pass's at the displacement printed (CAPHP2).
  if (C.model == 1) note_passive(k, PV[1], 0.0);

  fio::write_free(kUnitIterTrace);
  fio::write_free(kUnitIterTrace, {k});
  // A code of the stiffness pass or of the cap member ends the point as one
  // of the force pass does.
  if (seam().group_stiff2 != nullptr)
    seam().group_stiff2(U, SS, ISTAT);
  else
    STF2D(U, SS, ISTAT);
  if (ISTAT != 0) return true;
  for (int32_t i = 0; i < 9; ++i) SS[i] -= KC[i];
  for (int32_t i = 0; i < 9; ++i) passive_k_[i] = C.model == 1 ? KC[i] : 0.0;
  if (KFAIL.load() == 1 || KFAIL.load() == 5) return false;
  for (int32_t i = 0; i < 3; ++i)
    fio::write_fmt(kUnitIterTrace, "('SS  ',I1,3E18.10)", {i + 1, SS[i], SS[i + 3], SS[i + 6]});
  for (int32_t i = 0; i < 9; ++i) P_.SSLAST[i] = SS[i];
  chords_ = CHRD2(chord_k_);
  return true;
}

// As the space road's (Road3::slack_increment): the increment on the axial
// curves' own zero slope wherever the rows' bending holds the freedom, when
// its move keeps every slack head inside its slack.
bool Road2::slack_increment() {
  double K[9], d[3], to[3];
  if (!chordless_tangent(SS, chord_k_, 3, K)) return false;
  if (!inv3(K)) return false;
  MATV3B(d, K, R, 1);
  for (int32_t i = 0; i < 3; ++i) {
    if (!std::isfinite(d[i])) return false;
    to[i] = U[i] + d[i];
  }
  if (!SLKST2(U, to)) return false;
  for (int32_t i = 0; i < 9; ++i) SS[i] = K[i];
  for (int32_t i = 0; i < 3; ++i) dU[i] = d[i];
  return true;
}

bool Road2::increment(int32_t k) {
  // The piles' tangent is not symmetric where the axial force enters the
  // lateral rows (P-delta); the ordinary road takes it as it is, the
  // first iteration of an attempt on the prescribed road starts from the
  // symmetric part, which its clipping of the couplings is formed for.
  if (k == 1 && P_.prescribed == 1) CAPSYM(SS, ND);
  if (P_.prescribed == 1) return solve_at_point(k);
  if (!(chords_ && slack_increment())) {
    if (!inv3(SS)) return false;
    MATV3B(dU, SS, R, 1);
  }
  if (guards.rest_cut) cut_increment([this] {
    // The plane's embedded cap: its passive force under cap option 1 only.
    if (KCAPOP == 1 || KCPLAT == 1) PASCUT(dU, U, 3, 1, -1);
    RSTCUT(dU, U, PT, F, 3, 1, -1, held_at, this, lost, rest_.for_attempt(ksoil));
    if (guards.head_cut) HEDCT2(dU, U);
  });
  return true;
}

void Road2::advanced() {
  if (P_.prescribed == 1) {
    double C6[6];
    for (int32_t i = 0; i < 6; ++i) C6[i] = A[i] + B[i];
    trace6("DDUV ", dU6);
    trace6("DFUV ", A);
    trace6("UDUV ", UD6);
    trace6("DUV  ", DU6);
    trace6("FFUV ", C6);
    trace6("RUV  ", B);
  } else {
    trace3("DDV  ", dU);
    trace3("DFV  ", R);
    trace3("UDV  ", dUs);
    trace3("DV   ", U);
    trace3("FV   ", PT);
    trace3("RV   ", F);
  }
}

}  // namespace

int32_t CNVDC2(const NewtonTest& t) {
  CapClose c;
  c.tiny = kTiny;
  c.extra = 1;
  return CAPCNV(t, c);
}

bool ANAL2D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* PLOAD, double* PDDISP,
            double* PDXYZ, int32_t* PDFLAG, CapPoint2& P) {
  pyword = IPAR44;
  IPAR44 = 0;
  KTIMER = 0;
  NFBEAR = 0;
  NFPULL = 0;
  NFTORS = 0;
  KPRWRN = 0;
  fio::write_fmt(kUnitRuntime, "(/,5X,'GLOBAL ITERATIONS')");
  fio::flush_unit(kUnitRuntime);

  // The rows start each solution from their closed state of this point, as
  // the piles of the space solution do: a solve from a nearby state closes
  // in a step or two of its Newton iteration, where one started afresh at
  // every pass closes on a step below TOLPIL that may still leave an error
  // far above it (on soft clay up to a thousandth of the cap's movement).
  LLPWAL(NPILES, ISTAT);
  if (ISTAT != 0) return false;
  // Warm starts on for the point; its caller ends them after the point's
  // report, whose results pass starts from the piles' states of the last
  // converged step.
  LLPWRM(1);

  P = CapPoint2{};
  P.kind = kind;
  // A load case given at a specified point: the point's data are those the
  // driver prepared for it (load type 1); other load types give their loads
  // as load lines and have no point data.
  P.prescribed = (kind == 0 && KLTYPE(ILCASE) == 1) ? 1 : 0;
  Road2 L(P, PDDISP, kind);
  for (int32_t i = 0; i < 3; ++i) {
    P.FVFULL[i] = PLOAD[i];
    P.DCOPY[i] = L.DENTRY[i] = PDDISP[i];
    P.KDF[i] = PDFLAG[i];
  }
  P.XY[0] = PDXYZ[0];
  P.XY[1] = PDXYZ[1];
  DLSAVE();
  DSSAVE(L.ksoil);
  // The loads along the rows at the full load, whose sizes are at play in
  // every balance of the point (each step's at its fraction).
  if (LOADAL()) {
    CAPLDF(1.0, 1.0);
    ALGPL2(P.ALONG, ISTAT);
    if (ISTAT != 0) return false;
  }
  CLRKFL();

  L.hook = seam().step2;
  LoadSteps S;
  if (!CAPSTP(L, S, ICAPOP <= 0 && IPUSH <= 0, ISTAT)) return false;
  // The report's passes and printed factors are those of the state reached
  // (after a failed step, the last converged one).
  PFDIR2(L.U, P.FVFULL);
  P.step = L.step;
  P.outcome = L.outcome;
  P.last_iter = L.last_iter;

  P.Tc = S.TLAST;
  for (int32_t i = 0; i < 3; ++i) {
    P.U[i] = L.U[i];
    P.PT[i] = L.PT[i];
    P.F[i] = L.F[i];
  }
  for (int32_t i = 0; i < 6; ++i) {
    P.B[i] = L.B[i];
    P.DUV[i] = L.DU6[i];
  }
  // A test's point hook takes the point in place of its report.
  if (seam().point2 != nullptr) {
    seam().point2(P);
    return false;
  }
  return true;
}

}  // namespace torva
