// Load stepping of one point: a fraction that fails is retried at half the
// size until the size falls below the smallest the case allows.
#include "capsolve/load_steps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capsolve/cap_newton.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/paxial.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"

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

void LSSTOP(LoadSteps& S) {
  S.outcome = -1;
  S.over = true;
  S.retry = false;
}

namespace {
const char* const kFallingBranch =
    "ON A FALLING BRANCH: THE GROUP STANDS UNSTABLE THERE, NO LOAD PATH LEADS TO THAT STATE";
}  // namespace

void LSWARN(const int32_t& KF, const int32_t& ITERS, double RESID, bool RESULTS, bool ALTERN, bool FALLING) {
  for (int32_t u : {kUnitResults, kUnitRuntime}) {
    if (u == kUnitResults && !RESULTS) continue;
    if (KF == 1)
      fio::write_fmt(u, "(/,/,5X,'** WARNING **  ',A,/)", {"NO CLOSURE ON LATERAL PILE ANALYSIS    "});
    else if (KF == 5)
      fio::write_fmt(u, "(/,/,5X,'** WARNING **  ',A,/)", {"P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)"});
    else if (KF != 2 && FALLING && RESID >= 0.0)
      // The last attempt closed, but on a falling branch the stability
      // check refused: no load path leads to that state.
      fio::write_fmt(u,
                     "(/,/,5X,'** WARNING **  ','PILE CAP DISPL CLOSED AFTER',I5,"
                     "' ITERATIONS, RESIDUAL/LOAD =',1PE10.2,/,5X,'  ',A,/)",
                     {ITERS, RESID, std::string(kFallingBranch)});
    else if (KF != 2 && FALLING)
      fio::write_fmt(u, "(/,/,5X,'** WARNING **  ','PILE CAP DISPL CLOSED AFTER',I5,' ITERATIONS',/,5X,'  ',A,/)",
                     {ITERS, std::string(kFallingBranch)});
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

int32_t CAPFRE(const double* K, int32_t N, double REACH, int32_t* FREE) {
  constexpr int32_t kMax = 6;
  if (N != 3 && N != 6) return 0;
  for (int32_t i = 0; i < N; ++i) FREE[i] = 0;
  // A rotation times the reach is a displacement: K scaled by it on both
  // sides holds forces per length only, so that one tolerance serves all.
  const int32_t nf = N == 6 ? 3 : 2;
  const double len = REACH;
  double a[kMax][kMax], amax = 0.0;
  for (int32_t i = 0; i < N; ++i)
    for (int32_t j = 0; j < N; ++j) {
      a[i][j] = K[i + N * j] / ((i < nf ? 1.0 : len) * (j < nf ? 1.0 : len));
      if (!std::isfinite(a[i][j])) return 0;
      amax = std::fmax(amax, std::fabs(a[i][j]));
    }
  // Entries within round-off of the largest are zero: the couplings a
  // pass leaves in a row of no stiffness are of order 1E-13 of it.
  const double tol = 1.0E-10 * amax;
  int32_t named = 0;
  // A freedom whose column is zero moves alone against no force.
  for (int32_t j = 0; j < N; ++j) {
    bool zero = true;
    for (int32_t i = 0; i < N; ++i) zero = zero && !(std::fabs(a[i][j]) > tol);
    if (zero) FREE[j] = 1, ++named;
  }
  // The others: Gauss-Jordan with full pivoting over their columns down to
  // the part within tol; the columns never pivoted parametrise the
  // motions that join them.
  int32_t pivot_of_col[kMax], row_used[kMax] = {};
  for (int32_t j = 0; j < N; ++j) pivot_of_col[j] = -1;
  for (int32_t e = 0; e < N; ++e) {
    int32_t pr = -1, pc = -1;
    double big = tol;
    for (int32_t i = 0; i < N; ++i)
      for (int32_t j = 0; j < N; ++j)
        if (!row_used[i] && FREE[j] == 0 && pivot_of_col[j] < 0 && std::fabs(a[i][j]) > big) {
          big = std::fabs(a[i][j]);
          pr = i;
          pc = j;
        }
    if (pr < 0) break;
    row_used[pr] = 1;
    pivot_of_col[pc] = pr;
    const double p = a[pr][pc];
    for (int32_t j = 0; j < N; ++j) a[pr][j] /= p;
    for (int32_t i = 0; i < N; ++i) {
      if (i == pr) continue;
      const double f = a[i][pc];
      if (f != 0.0)
        for (int32_t j = 0; j < N; ++j) a[i][j] -= f * a[pr][j];
    }
  }
  // One motion per column f left: 1 there, minus the reduced column at the
  // pivoted freedoms. A freedom takes part where its share is more than
  // round-off of the motion's largest.
  for (int32_t f = 0; f < N; ++f) {
    if (FREE[f] == 1 || pivot_of_col[f] >= 0) continue;
    double x[kMax] = {}, xmax = 1.0;
    x[f] = 1.0;
    for (int32_t j = 0; j < N; ++j)
      if (pivot_of_col[j] >= 0) {
        x[j] = -a[pivot_of_col[j]][f];
        xmax = std::fmax(xmax, std::fabs(x[j]));
      }
    for (int32_t j = 0; j < N; ++j)
      if (FREE[j] == 0 && std::fabs(x[j]) > 1.0E-6 * xmax) FREE[j] = 2, ++named;
  }
  return named;
}

namespace {

// "X", "X AND Y", "X, Y AND Z" of the items of LIST.
std::string listed(const std::vector<std::string>& list) {
  std::string s;
  for (size_t i = 0; i < list.size(); ++i)
    s += (i == 0 ? "" : i + 1 == list.size() ? " AND " : ", ") + list[i];
  return s;
}

// The freedoms i with FREE[i] = WHICH (N of them) in words: in space the
// displacements along and the rotations about the axes, in the plane each
// freedom by name.
std::string freedoms(const int32_t* FREE, int32_t N, int32_t which) {
  if (N == 6) {
    static const char* const kAxis[3] = {"X", "Y", "Z"};
    std::vector<std::string> moves, turns, parts;
    for (int32_t i = 0; i < 3; ++i) {
      if (FREE[i] == which) moves.push_back(kAxis[i]);
      if (FREE[i + 3] == which) turns.push_back(kAxis[i]);
    }
    if (!moves.empty()) parts.push_back((moves.size() > 1 ? "DISPLACEMENTS ALONG " : "DISPLACEMENT ALONG ") + listed(moves));
    if (!turns.empty()) parts.push_back((turns.size() > 1 ? "ROTATIONS ABOUT " : "ROTATION ABOUT ") + listed(turns));
    return listed(parts);
  }
  static const char* const kPlane[3] = {"VERTICAL DISPLACEMENT", "HORIZONTAL DISPLACEMENT", "ROTATION"};
  std::vector<std::string> parts;
  for (int32_t i = 0; i < 3; ++i)
    if (FREE[i] == which) parts.push_back(kPlane[i]);
  return listed(parts);
}

}  // namespace

void LSSING(const double* K, int32_t N, const int32_t* FREE) {
  constexpr const char* kWhat = "DETERMINANT OF STIFFNESS MATRIX IS ZERO";
  std::string named;
  int32_t free[6] = {};
  bool found = K != nullptr && (N == 3 || N == 6) && CAPFRE(K, N, CAPRCH(), free) > 0;
  if (!found && FREE != nullptr && (N == 3 || N == 6))
    for (int32_t i = 0; i < N; ++i) found = (free[i] = FREE[i] != 0 ? 1 : 0) != 0 || found;
  if (found) {
    const std::string alone = freedoms(free, N, 1), joined = freedoms(free, N, 2);
    if (!alone.empty()) named = "NOTHING HOLDS THE CAP'S " + alone;
    if (!joined.empty())
      named += (alone.empty() ? "NOTHING HOLDS A MOTION OF THE CAP THAT JOINS ITS " : ", NOR A MOTION THAT JOINS ITS ") +
               joined;
  }
  if (named.empty()) {
    fio::write_fmt(kUnitResults, "(5X,'** WARNING **  ',A,/)", {kWhat});
    fio::write_fmt(kUnitRuntime, "(/,/,5X,'** WARNING **  ',A,/)", {kWhat});
  } else {
    fio::write_fmt(kUnitResults, "(5X,'** WARNING **  ',A,/,20X,A,/)", {kWhat, named});
    fio::write_fmt(kUnitRuntime, "(/,/,5X,'** WARNING **  ',A,/,20X,A,/)", {kWhat, named});
  }
  fio::flush_unit(kUnitRuntime);
}

void LSUNSV(int32_t STEP, int32_t ITER, bool LIMIT) {
  fio::write_fmt(kUnitRuntime,
                 "(/,5X,'** WARNING **  ','NEWTON INCREMENT NOT SOLVED: ',A,/,"
                 "5X,'  STEP',I5,', ITERATION',I5,': THE ATTEMPT ENDS AND THE STEP IS HALVED')",
                 {LIMIT ? "ITS ITERATIVE SOLVE REACHED ITS LIMIT OF PRODUCTS" : "A RESIDUAL THAT IS NOT A NUMBER",
                  STEP, ITER});
  // Only the plate's head system is solved iteratively; the plate itself is
  // linear, and a plate far softer than its piles (a modulus typed in ksi)
  // is what leaves that system too ill-conditioned to solve.
  if (LIMIT)
    fio::write_fmt(kUnitRuntime,
                   "(5X,'  THE HEADS DID NOT SOLVE AGAINST THE PLATE: A PLATE FAR SOFTER THAN ITS PILES ',"
                   "'LEAVES THEM ILL-CONDITIONED;',/,5X,'  CHECK THE PLATE MODULUS CPFEM (PLATE RECORD, ITEM 5)')");
  fio::write_fmt(kUnitRuntime, "(A)", {""});
  fio::flush_unit(kUnitRuntime);
}

}  // namespace torva
