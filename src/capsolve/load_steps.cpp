// Load stepping of one point: a fraction that fails is retried at half the
// size until the size falls below the smallest the case allows.
#include "capsolve/load_steps.h"

#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {

void LSBEGN(LoadSteps& S, const double& DTINC, const double& DTMNLD, double TINI, double TEND) {
  S = LoadSteps{};
  S.TEND = TEND;
  S.TLAST = TINI;
  S.TCUR = TINI + DTINC;
  S.DTCUR = DTINC;
  // A step size or smallest step of 0 or less could never end the loop.
  if (!(DTINC > 0.0 && DTMNLD > 0.0)) S.over = true;
}

bool LSMORE(const LoadSteps& S) { return !S.over && S.TCUR <= S.TEND; }

void LSNEXT(LoadSteps& S) {
  if (!S.retry) ++S.step;
}

void LSDONE(LoadSteps& S, const double& EPS) {
  S.TLAST = S.TCUR;
  S.TCUR = S.TCUR + S.DTCUR;
  S.clamped = false;
  if (S.TCUR > S.TEND && S.TLAST < S.TEND - EPS) {
    S.TCUR = S.TEND;
    S.clamped = true;
  }
  S.retry = false;
  S.outcome = 1;
}

bool LSFAIL(LoadSteps& S, const double& DTMNLD) {
  S.outcome = -1;
  S.DTCUR = 0.5 * S.DTCUR;
  if (S.DTCUR >= DTMNLD) {
    // A target clamped to the full load is not TLAST + DTCUR: its retry is
    // halfway from TLAST, never below the fraction reached.
    S.TCUR = S.clamped ? S.TLAST + 0.5 * (S.TCUR - S.TLAST) : S.TCUR - S.DTCUR;
    S.retry = true;
    return true;
  }
  S.over = true;
  S.retry = false;
  return false;
}

void LSWARN(const int32_t& KF, const int32_t& ITERS, double RESID, bool RESULTS, bool ALTERN) {
  for (int32_t u : {kUnitResults, kUnitRuntime}) {
    if (u == kUnitResults && !RESULTS) continue;
    if (KF == 1)
      fio::write_fmt(u, "(/,/,5X,'** WARNING **  ',A,/)", {"NO CLOSURE ON LATERAL PILE ANALYSIS    "});
    else if (KF == 5)
      fio::write_fmt(u, "(/,/,5X,'** WARNING **  ',A,/)", {"P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)"});
    else if (KF != 2 && RESID >= 0.0)
      fio::write_fmt(u,
                     "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER',I5,"
                     "' ITERATIONS, RESIDUAL/LOAD =',1PE10.2,/)",
                     {ITERS, RESID});
    else if (KF != 2)
      fio::write_fmt(u, "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER',I5,' ITERATIONS',/)",
                     {ITERS});
    // The passive force acts in full beyond its rest band: iterates that
    // swing across rest meet it at full value on either side.
    if (KF != 1 && KF != 5 && KF != 2 && ALTERN)
      fio::write_fmt(u,
                     "(5X,'  THE PASSIVE FORCE OF THE PILE CAP ALTERNATED BETWEEN 0 AND ITS FULL VALUE',/,"
                     "5X,'  (OR ITS SENSE) FROM ITERATION TO ITERATION: THE NET LATERAL LOAD IS ABOUT',/,"
                     "5X,'  THE PASSIVE FORCE, WHICH ACTS IN FULL AS SOON AS THE CAP MOVES LATERALLY',/)");
  }
  fio::flush_unit(kUnitRuntime);
}

void LSSING() {
  fio::write_fmt(kUnitResults, "(5X,'** WARNING **  ',A,/)", {"DETERMINANT OF STIFFNESS MATRIX IS ZERO"});
  fio::write_fmt(kUnitRuntime, "(/,/,5X,'** WARNING **  ',A,/)", {"DETERMINANT OF STIFFNESS MATRIX IS ZERO"});
  fio::flush_unit(kUnitRuntime);
}

void LSUNSV(int32_t STEP, int32_t ITER, bool LIMIT) {
  fio::write_fmt(kUnitRuntime,
                 "(/,5X,'** WARNING **  ','NEWTON INCREMENT NOT SOLVED: ',A,/,"
                 "5X,'  STEP',I5,', ITERATION',I5,': THE ATTEMPT ENDS AND THE STEP IS HALVED',/)",
                 {LIMIT ? "ITS ITERATIVE SOLVE REACHED ITS LIMIT OF PRODUCTS" : "A RESIDUAL THAT IS NOT A NUMBER",
                  STEP, ITER});
  fio::flush_unit(kUnitRuntime);
}

}  // namespace torva
