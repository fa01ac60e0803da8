// The plate module's run: start-up from its file list (files, title,
// control and time-stepping records, control check, arrays), the stepping
// of the load in pseudo-time with Newton iterations and halving, the final
// pile-head pass, and shutdown.
#include <cmath>
#include <string>

#include "base/sp.h"
#include "base/text.h"
#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "capplate/plate_checks.h"
#include "fio/format.h"
#include "fio/listread.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "solve3d/solution_state.h"

namespace torva {
namespace {

// Width to which the records of the file list are read.
constexpr size_t kListWidth = 128;

// A fault of a record of the model file: status 39 naming the file, the
// record and what was wrong.
void model_fault(int32_t& ISTAT, const std::string& path, const char* record,
                 const fio::ReadFault& fault) {
  plate_error(ISTAT, "PLATE MODEL FILE " + path + ", " + record + ": " + fault.describe());
}

// Echo of the control values at the head of the model listing.
void echo_controls() {
  const int32_t u = kUnitPlateListing;
  fio::write_fmt(u,
                 "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,"
                 "' NTYPE =',I4,4X,' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,"
                 "' NPROP =',I4,4X,' NGAUS =',I4,4X,' NDIME =',I4,4X,' NSTRE =',I4,4X,"
                 "' NEVAB =',I4)",
                 {NPOIN, NELEM, NVFIX, NCASE, NTYPE, NNODE, NDOFN, NMATS, NPROP, NGAUS, NDIME,
                  NSTRE, NEVAB});
  fio::write_fmt(u,
                 "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,"
                 "' NCLOD =',I4,4X,' NCSTI =',I4,' NCTSTI =',I4)",
                 {NNLOD, NNSTI, NDLOD, NDSTI, NCLOD, NCSTI, NCTSTI});
  fio::write_fmt(u,
                 "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',"
                 "F10.4,4X,' MAXITER =',I5)",
                 {DT, TINI, TEND, DTMIN, MAXITER});
}

// Start-up up to the arrays; ISTAT (out) := 39 on any failure.
void PLSTRT(int32_t& ISTAT) {
  const PlateFiles f = PLFILE(ISTAT);
  if (ISTAT != 0) return;

  // The file list: line 1 (the keyword file) is not used, lines 2 to 5 are
  // the model, listing, step-data and log files.
  if (!plate_open(kUnitPlateControl, f.control, fio::Mode::kRead, "FILE LIST", ISTAT)) return;
  // The trace of every point of the run, in one file started afresh by the
  // run's first module run.
  std::string path[6];
  for (int32_t k = 1; k <= 5; ++k) {
    std::string rec;
    if (!fio::read_fixed_text(kUnitPlateControl, rec, kListWidth)) {
      plate_error(ISTAT, "PLATE FILE LIST " + f.control + " HAS FEWER THAN 5 RECORDS");
      return;
    }
    path[k] = std::string(trim_right(rec));
  }
  fio::close_unit(kUnitPlateControl);

  const std::string& model = path[2];
  if (!plate_open(kUnitPlateModel, model, fio::Mode::kRead, "MODEL FILE", ISTAT) ||
      !plate_open(kUnitPlateListing, path[3], fio::Mode::kWriteBlocks, "LISTING FILE", ISTAT) ||
      !plate_open(kUnitPlateSteps, path[4], fio::Mode::kWriteBlocks, "STEP-DATA FILE", ISTAT) ||
      !plate_open(kUnitPlateLog, path[5], fio::Mode::kWriteBlocks, "LOG FILE", ISTAT) ||
      !plate_open(kUnitPlateTrace, f.trace, NPLRUN++ == 0 ? fio::Mode::kWriteBlocks : fio::Mode::kAppend,
                  "TRACE FILE", ISTAT) ||
      !plate_open(kUnitPlateScrElement, f.scratch_element, fio::Mode::kWriteUnformatted,
                  "SCRATCH FILE", ISTAT) ||
      !plate_open(kUnitPlateScrElim2, f.scratch_elim2, fio::Mode::kWriteUnformatted,
                  "SCRATCH FILE", ISTAT) ||
      !plate_open(kUnitPlateScrElim, f.scratch_elim, fio::Mode::kWriteUnformatted,
                  "SCRATCH FILE", ISTAT))
    return;

  std::string title;
  if (!fio::read_fixed_text(kUnitPlateModel, title, 72)) {
    plate_error(ISTAT, "PLATE MODEL FILE " + model + " IS EMPTY");
    return;
  }
  fio::write_fmt(kUnitPlateListing, "(A)", {title});

  {
    fio::ListRead r(kUnitPlateModel);
    for (int32_t* v : {&NPOIN, &NELEM, &NMATS, &NNODE, &NGAUS, &NVFIX, &NNLOD, &NNSTI, &NDLOD,
                       &NDSTI, &NCLOD, &NCSTI, &NELOD, &NESTI, &NCTSTI, &IPCOUP})
      r(*v);
    if (!r.ok()) return model_fault(ISTAT, model, "CONTROL RECORD", r.fault());
  }
  {
    fio::ListRead r(kUnitPlateModel);
    r(DT)(TINI)(TEND)(DTMIN)(MAXITER)(ERRTOL);
    if (!r.ok()) return model_fault(ISTAT, model, "TIME-STEPPING RECORD", r.fault());
  }
  PLSIZE();
  echo_controls();

  // The counts size every array: they are checked before anything is
  // allocated, and a model that fails ends the module here.
  if (!CHECK1()) {
    plate_disaster();
    plate_error(ISTAT, check_diagnosis(1));
    return;
  }
  PLALLC(ISTAT);
  if (ISTAT == 0) CAPINP(ISTAT);
}

// Records of one step head: an empty record, then the step, its time and
// the current increment, to the console, the log and the trace.
void step_head() {
  const char* f = "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)";
  plate_console(f, {KSTEP, TCUR, DTNOW});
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

// Outcome of one Newton iteration.
enum class Iter { kNext, kConverged, kHalve, kError };

// One Newton iteration of the current step attempt (full Newton: every
// element's tangent rebuilt at ASDIS + TSDIS).
Iter iterate(const PlateHooks& hooks, int32_t& kfail, int32_t& ISTAT) {
  const double tiny = sp(1.0e-10f);
  if (hooks.poll != nullptr && hooks.poll(ISTAT)) return Iter::kError;
  VFILL(&ELVEC(1, 1), NEVAB * NELEM, 0.0);
  VFILL(&DSDIS(1), NDOFN * NPOIN, 0.0);
  const double span = TEND - TINI;
  const double factor = span == 0.0 ? 1.0 : (TCUR - TINI) / span;
  CLRKFL();
  PHSTAT = PHSTPI = 0;
  if (hooks.pass_begin != nullptr) {
    double dv[6];
    PLDVOR(ASDIS, &TSDIS, dv);
    hooks.pass_begin(factor, dv, ITER + 1);
  }
  ELSTIF(ISTAT);
  if (hooks.pass_end != nullptr) hooks.pass_end();
  if (ISTAT != 0) return Iter::kError;
  // A pile that returned a code ends the point with it, as in the rigid
  // cap's passes; a pile that did not close ends the step attempt.
  if (PHSTAT != 0) {
    ISTAT = PHSTAT;
    return Iter::kError;
  }
  if (KFAIL.load() == 1 || KFAIL.load() == 5) {
    kfail = KFAIL.load();
    return Iter::kHalve;
  }
  fio::write_free(kUnitPlateTrace, {"ITER = ", ITER, KSTEP});
  LOADVC(ISTAT);
  if (ISTAT != 0) return Iter::kError;

  double RHS = 0.0, RRHS = 0.0;
  VFILL(&GFORCE(1), NDOFN * NPOIN, 0.0);
  GATHEL(ELVEC, GFORCE, ELNOD);
  VNORMN(&GFORCE(1), RHS, RRHS, NDOFN * NPOIN);
  VFILL(&GFORCE(1), NDOFN * NPOIN, 0.0);
  FRSOLV(FIXVAL, DSDIS, ELVEC, NODF, GFORCE, ELSTM, CODF, ELNOD, ISTAT);
  if (ISTAT != 0) return Iter::kError;
  trace_nodes("DSDIS", DSDIS);
  VADDN(&TSDIS(1), &DSDIS(1), NDOFN * NPOIN);
  trace_nodes("TSDIS", TSDIS);
  fio::write_free(kUnitPlateTrace, {"ASDIS + TSDIS"});
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const int32_t b = 6 * (n - 1);
    double v[6];
    for (int32_t d = 0; d < 6; ++d) v[d] = ASDIS(b + d + 1) + TSDIS(b + d + 1);
    fio::write_fmt(kUnitPlateTrace, "(I5,6E13.5)", {n, v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  double D = 0.0, R = 0.0, U = 0.0, RU = 0.0;
  VNORMN(&DSDIS(1), D, R, NDOFN * NPOIN);
  VNORMN(&TSDIS(1), U, RU, NDOFN * NPOIN);
  ++ITER;
  const double ERR1 = U == 0.0 ? D : D / U;
  const double ERR2 = RU == 0.0 ? R : R / RU;
  plate_console("('ITER =',I5,' ERR1 =',E11.4,' ERR2 = ',E11.4)", {ITER, ERR1, ERR2});
  for (const int32_t u : {kUnitPlateLog, kUnitPlateTrace}) {
    fio::write_fmt(u, "('ITER =',I5,' ERR1 =',E11.4,' D = ',E11.4,' U =',E11.4,' RHS = ',E11.4)",
                   {ITER, ERR1, D, U, RHS});
    fio::write_fmt(u, "(11X,' ERR2 =',E11.4,' R = ',E11.4,' RU=',E11.4,' RRHS= ',E11.4)",
                   {ERR2, R, RU, RRHS});
  }
  if (ITER == 1) return Iter::kNext;
  // A measure that is not a number passes no comparison.
  const bool trans = ERR1 <= ERRTOL || D <= tiny || U <= tiny || RHS <= tiny;
  const bool rot = ERR2 <= ERRTOL || R <= tiny || RU <= tiny || RRHS <= tiny;
  if (trans && rot) return Iter::kConverged;
  return ITER <= MAXITER ? Iter::kNext : Iter::kHalve;
}

// The stepping of the load in pseudo-time from TINI to TEND, then the final
// pile-head pass on the last converged displacement.
void PLSTEP(const PlateHooks& hooks, PlateResult& res, int32_t& ISTAT) {
  // The tolerance is fixed: the one of the time-stepping record is not used.
  ERRTOL = sp(1.0e-4f);
  TCUR = TINI + DT;
  DTNOW = DT;
  KSTEP = 1;
  const int32_t ndof = NDOFN * NPOIN;
  VFILL(&ASDIS(1), ndof, 0.0);
  VFILL(&DSDIS(1), ndof, 0.0);
  VFILL(&TSDIS(1), ndof, 0.0);
  double TLAST = TINI;
  // A step clamped to TEND is not TLAST + DTNOW: a failure retries it
  // halfway from TLAST, never below the time reached.
  bool clamped = false, failed = false;
  while (TCUR <= TEND) {
    step_head();
    ITER = 0;
    VFILL(&TSDIS(1), ndof, 0.0);
    Iter r = Iter::kNext;
    while (r == Iter::kNext) r = iterate(hooks, res.kfail, ISTAT);
    if (r == Iter::kError) {
      res.end = PlateEnd::kError;
      return;
    }
    if (r == Iter::kConverged) {
      VADDN(&ASDIS(1), &TSDIS(1), ndof);
      DISOUT(ASDIS, GFORCE, NODF, CODF);
      STROUT(XYNOD, ASDIS, ELNOD, NODLAB, ELMLAB, STRNOD, WGTNOD);
      TLAST = TCUR;
      ++res.steps;
      res.last_iter = ITER;
      res.kfail = 0;
      // The last step is clamped to TEND unless the time reached already
      // is TEND to within the three-dimensional solution's EPSZ.
      const double t = TCUR + DTNOW;
      clamped = t > TEND && TCUR < TEND - EPSZ;
      TCUR = clamped ? TEND : t;
      ++KSTEP;
      continue;
    }
    DTNOW *= 0.5;
    if (DTMIN > DTNOW) {
      const char* msg = "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED";
      plate_console("(A)", {msg});
      fio::write_fmt(kUnitPlateLog, "(A)", {msg});
      failed = true;
      break;
    }
    TCUR = clamped ? TLAST + 0.5 * (TCUR - TLAST) : TCUR - DTNOW;
  }
  const double span = TEND - TINI;
  res.reached = res.steps == 0 ? 0.0 : span > 0.0 ? (TLAST - TINI) / span : 1.0;
  res.end = res.steps == 0 ? PlateEnd::kNoStep : failed ? PlateEnd::kPartial : PlateEnd::kConverged;
  if (res.steps > 0) {
    PHEADF(ASDIS, PHELM, ELNOD, PHXY);
    PLORIG(res);
  }
}

}  // namespace

void VFILL(double* A, int32_t N, double S) {
  for (int32_t i = 0; i < N; ++i) A[i] = S;
}
void VADDN(double* A, const double* B, int32_t N) {
  for (int32_t i = 0; i < N; ++i) A[i] += B[i];
}
void VNORMN(const double* V, double& T, double& RT, int32_t N) {
  double t = 0.0, rt = 0.0;
  for (int32_t n = 0; n < N / 6; ++n)
    for (int32_t d = 0; d < 3; ++d) {
      t += V[6 * n + d] * V[6 * n + d];
      rt += V[6 * n + 3 + d] * V[6 * n + 3 + d];
    }
  T = std::sqrt(t);
  RT = std::sqrt(rt);
}

PlateResult CAPFEM(const PlateHooks& hooks, int32_t& ISTAT) {
  PlateResult res;
  PHDISP.clear();
  PLSTRT(ISTAT);
  if (ISTAT == 0) {
    PLSTEP(hooks, res, ISTAT);
    fio::write_fmt(kUnitPlateSteps, "(A)", {"END_STEP_DATA"});
  }
  if (ISTAT != 0) res.end = PlateEnd::kError;
  // Shutdown, on every path: arrays released, every plate file closed.
  PLFREE();
  plate_close_all(ISTAT);
  if (ISTAT != 0) res.end = PlateEnd::kError;
  return res;
}

}  // namespace torva
