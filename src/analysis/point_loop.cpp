// Points of a load case: the pushover points (the case load scaled by a
// list of factors), the pile-cap estimation points (one cap degree of
// freedom at a time over the load levels, or one load level at a time with
// the search for the factor that gives a target cap displacement), and last
// the point under the total load; the load of every step, the point and
// step headings, and what follows each point.
#include "analysis/point_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/analysis.h"
#include "base/test_seam.h"
#include "analysis/eq_stiffness.h"
#include "analysis/pile_loads.h"
#include "analysis/points.h"
#include "capplate/capplate.h"
#include "capsolve/pile_load_scaling.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/loads.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "pile/soil_profile.h"
#include "reports/cap_estimation.h"
#include "reports/eq_stiffness_file.h"
#include "analysis/point_complete.h"
#include "reports/point_report.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve2d/solve2d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"

namespace torva {

namespace {

// Integer part of a real that the echo has range-checked (or 0).
int32_t ipart(double x) {
  return std::isfinite(x) && std::fabs(x) < 2.0e9 ? static_cast<int32_t>(x) : 0;
}

// Pushover flag slots of the input (X, Y, rotation Z, Z, rotation Y,
// rotation X) in cap-vector order; in two dimensions the first three slots
// are already vertical, horizontal, moment.
constexpr int32_t kSlot3D[6] = {1, 2, 4, 6, 5, 3};

// The point set-up of case i: counts, estimation values (the search
// parameters after a short list read as 0, the total-load basis), pushover
// factors and flags.
void setup_points(int32_t i, int32_t ndof) {
  NEST = NFSLEV(i);
  NESTR = NEST > 12 ? NEST - 12 : NEST;
  NPUSH = KPUSLC(i);
  NPFAC = NPUSLC(i);
  NPTOT = 1;
  for (double& v : ESTPAR) v = 0.0;
  if (ICAPOP > 0) {
    for (int32_t k = 1; k <= NEST && k <= kMaxStiffLevels; ++k) ESTPAR[k] = ESTTAB(i, k);
    NPTOT = 1 + (ICAPOP <= 10 ? ndof : NESTR);
  }
  if (NPUSH > 0) {
    for (int32_t k = 1; k <= NPFAC && k <= kMaxPushFactors; ++k) PUSHFAC[k] = PUSHTB(i, k);
    for (int32_t k = 1; k <= 6; ++k) PUSHFL[k] = IPUSPR(i, NDIMEN == 2 ? k : kSlot3D[k - 1]);
    PUSHFL[7] = IPUSPR(i, 7);
    PUSHFL[8] = IPUSPR(i, 8);
    // A negative factor count (kept by the reader for the echo) adds no point.
    if (NPFAC > 0) NPTOT += NPFAC;
  }
}

// Load of case i at the origin, and its specified point.
bool origin_load(DriverLoads& L, int32_t i, int32_t& ISTAT) {
  EQLOAD(i, L.PLOAD);
  if (KLTYPE(i) == 1) PRESDF(i, L.PLOAD, L.PDLOAD, L.PDDISP, L.PDXYZ, L.PDFLAG, ISTAT);
  return ISTAT == 0;
}

// The load of a point: the case load, the loads along the piles with the
// pile-head forces of their axial components, and the reference taken.
bool point_load(DriverLoads& L, int32_t i, int32_t& ISTAT) {
  if (!origin_load(L, i, ISTAT)) return false;
  DLCASE(i);
  double pc[6], pd[6] = {};
  for (int k = 0; k < 6; ++k) pc[k] = L.PLOAD[k];
  NODDLS(L.PLOAD);
  NODDLS(pd);
  DSCASE(i);
  take_reference(L, KLTYPE(i) == 1, pc, pd);
  return true;
}

void runtime_flush(const char* format, fio::Args args) {
  fio::write_fmt(kUnitRuntime, format, args);
  fio::flush_unit(kUnitRuntime);
}

void results_and_summary(const char* format, fio::Args args = {}) {
  fio::write_fmt(kUnitResults, format, args);
  fio::write_fmt(kUnitSummary, format, args);
}

// True when the last step left the matrix block after the heading of the
// equivalent-stiffness file (only a step that ends a target search does).
bool eq_blocks_written() {
  if (!fio::open_unit(kUnitEqStiff, FEQSTF, fio::Mode::kRead)) return false;
  std::string line;
  const bool ok = fio::read_record(kUnitEqStiff, line) && fio::read_record(kUnitEqStiff, line) &&
                  line.find("* EQV. STIFFNESS MATRIX AT ORIGIN *") != std::string::npos;
  fio::close_unit(kUnitEqStiff);
  return ok;
}

// Load of a step of a pushover point: the cap components whose flag is 0,
// and (flag 7) the axial forces of the distributed loads, times the factor.
void pushover_load(DriverLoads& L, int32_t i) {
  const double f = PUSHFAC[IPOINT];
  const double fd = PUSHFL[7] == 0 ? f : 1.0;
  for (int32_t k = 1; k <= L.NDOF; ++k) {
    const double fc = PUSHFL[k] == 0 ? f : 1.0;
    L.PLOAD[k - 1] = L.PREFC[k - 1] * fc + L.PREFD[k - 1] * fd;
    if (KLTYPE(i) == 1) L.PDDISP[k - 1] = L.PDDREF[k - 1] * fc;
  }
  if (PUSHFL[7] == 0) SCLTB1(f);
  if (PUSHFL[8] == 0) SCLTB2(f);
  runtime_flush(
      "(/,5X,'INCREMENTAL/PUSHOVER ANALYSIS, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
      {IPOINT, NPTOT - 1, f});
  fio::write_fmt(kUnitCaseStatus,
                 "(6X,'INCREMENTAL/PUSHOVER ANALYSIS, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                 {IPOINT, NPTOT - 1, f});
  fio::flush_unit(kUnitRuntime);
}

// Search step of a target point: the load of the step from the stored
// pairs. Returns false when the pairs predict no finite factor: the search
// of the point ends there, unsolved.
bool search_step(DriverLoads& L) {
  if (ESTOPT == 1) {
    FACTOR = 1.0;
    if (NPAIR == 1) {
      for (int k = 0; k < 6; ++k) L.PLOAD[k] = L.PREF[k];
    } else {
      if (!TGTFAC()) return false;
      TGTLD = ipart(ESTPAR[NESTR + 12]);
      if (TGTLD == 0 || TGTDOF < 1) {
        for (int32_t k = 0; k < L.NDOF; ++k) L.PLOAD[k] = FACTOR * L.PREF[k];
      } else {
        for (int k = 0; k < 6; ++k) L.PLOAD[k] = L.PREF[k];
        L.PLOAD[TGTDOF - 1] = FACTOR * L.PREF[TGTDOF - 1];
      }
    }
    runtime_flush("(/,5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
                  {NPAIR, FACTOR});
    runtime_flush("(/,5X,'LOAD : ',6E13.5)", {L.PLOAD[0], L.PLOAD[1], L.PLOAD[2], L.PLOAD[3],
                                               L.PLOAD[4], L.PLOAD[5]});
    fio::write_fmt(kUnitIterTrace, "(5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
                   {NPAIR, FACTOR});
    fio::flush_unit(kUnitIterTrace);
  } else {
    for (int32_t k = 0; k < L.NDOF; ++k) L.PLOAD[k] = L.PREF[k];
  }
  fio::write_fmt(kUnitCaseStatus, "(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
                 {NPAIR, FACTOR});
  if (NSTEPS <= 1)
    TGTST = ESTOPT == 0 ? 3 : 0;
  else
    TGTST = ISTEP < NSTEPS ? 2 : 1;
  return true;
}

// Set-up of a point of a case with the estimation by load levels.
// Returns false on an input error of the case.
bool level_point(DriverLoads& L, int32_t i, int32_t& ISTAT) {
  IPTMOD = 0;
  if (!origin_load(L, i, ISTAT)) return false;
  DLCASE(i);
  NODDLS(L.PLOAD);
  DSCASE(i);
  if (IPOINT == NPTOT) {
    TGTON = 0;
    NSTEPS = 1;
    if (!point_load(L, i, ISTAT)) return false;
    runtime_flush("(/,5X,'ANALYSIS DUE TO TOTAL LOAD')", {});
    fio::write_fmt(kUnitCaseStatus, "(6X,'ANALYSIS DUE TO TOTAL LOAD')");
    results_and_summary("(/,/,5X,'* ANALYSIS DUE TO TOTAL LOAD *',/)");
    return true;
  }
  NSTEPS = 1;
  if (IPOINT == 1) {
    TGTON = 0;
    CAPSHD(ESTOPT, NDIMEN);
  }
  TGTON = 1;
  if (ESTOPT == 1) {
    NSTEPS = ipart(ESTPAR[NESTR + 10]);
    TGTTOL = ESTPAR[NESTR + 9];
  } else {
    TGTTOL = 1.0;
  }
  if (IPOINT > 1) {
    NPAIR = 1;
    FACTTB[1] = FACT0;
    RESPTB[1] = RESP0;
  } else {
    NPAIR = 0;
  }
  TGTDOF = ipart(ESTPAR[NESTR + 2]);
  if (TGTDOF < 0 || TGTDOF > 6) TGTDOF = 0;  // refused with the input; never an index
  if (NDIMEN == 2 && TGTDOF == 6) TGTDOF = 3;
  TGTLD = ESTOPT == 0 ? 0 : ipart(ESTPAR[NESTR + 12]);
  FACTOR = ESTPAR[IPOINT];
  TGTVAL = TGTDOF > 0 ? ESTPAR[NESTR + 2 + TGTDOF] * FACTOR : 0.0;
  // The moment of the plane is component 6 of the load, 3 of the reference.
  auto load = [&](int32_t k) { return NDIMEN == 2 && k == 3 ? L.PLOAD[5] : L.PLOAD[k - 1]; };
  if (TGTLD == 0 || TGTDOF < 1) {
    for (int32_t k = 1; k <= L.NDOF; ++k) L.PREF[k - 1] = FACTOR * load(k);
  } else {
    for (int k = 0; k < 6; ++k) L.PREF[k] = L.PLOAD[k];
    if (NDIMEN == 2) L.PREF[2] = L.PLOAD[5];
    L.PREF[TGTDOF - 1] = FACTOR * load(TGTDOF);
  }
  runtime_flush("(/,5X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                {IPOINT, NPTOT - 1, FACTOR});
  fio::write_fmt(kUnitCaseStatus,
                 "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                 {IPOINT, NPTOT - 1, FACTOR});
  fio::write_fmt(kUnitResults, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {IPOINT, FACTOR});
  return true;
}

// Set-up of a point of a case without the estimation by load levels.
// skip (out): the point is passed over. Returns false on an input error.
bool dof_point(DriverLoads& L, int32_t i, bool& skip, int32_t& ISTAT) {
  skip = false;
  if (ICAPOP > 0 && NPTOT > 1 && IPOINT == NPTOT) {
    const int32_t lda = 6;
    CAPSTR(KLCOPT(i, 3), KLCOPT(i, 4), NEST, L.NDOF, lda, ESTPAR + 1, ISTAT);
    if (ISTAT != 0) return false;
  }
  IPUSH = 0;
  if (IPOINT == NPTOT) {
    NSTEPS = 1;
    IPTMOD = 0;
    if (!point_load(L, i, ISTAT)) return false;
    NPAIR = 0;
    return true;
  }
  IPTMOD = 0;
  if (ICAPOP >= 1) {
    // The point loads one cap degree of freedom, without loads along the piles.
    NODRS2();
    NODRS1();
    NSTEPS = NEST;
    IPTMOD = 2;
    int32_t kskip = 0;
    const int32_t mode = 2;
    CAPDHD(mode, IPOINT, NDIMEN, NSTEPS, L.NDOF, L.PREF, kskip);
    if (kskip == 1) {
      skip = true;
      return true;
    }
    fio::open_unit(kUnitCapK2, FCAPK2, fio::Mode::kWriteBlocks);
    KOPN12 = 1;
  }
  if (NPUSH > 0) {
    IPUSH = 1;
    if (IPOINT == 1) PUSHHD();
    NSTEPS = 1;
    IPTMOD = 0;
    if (!point_load(L, i, ISTAT)) return false;
  }
  NPAIR = 0;
  return true;
}

// Load of a step of a point of a case without load levels.
void step_load(DriverLoads& L, int32_t i) {
  if (IPTMOD == 2) {
    for (int32_t k = 0; k < L.NDOF; ++k) L.PLOAD[k] = 0.0;
    L.PLOAD[IPOINT - 1] = ESTPAR[ISTEP] * L.PREF[IPOINT - 1];
    runtime_flush("(5X,'DOF : ',I5,' POINT : ',I5)", {IPOINT, ISTEP});
    fio::write_fmt(kUnitCaseStatus, "(6X,'DOF : ',I5,' POINT : ',I5)", {IPOINT, ISTEP});
    return;
  }
  for (int32_t k = 0; k < L.NDOF; ++k) L.PLOAD[k] = L.PREF[k];
  if (KLTYPE(i) == 1)
    for (int32_t k = 0; k < L.NDOF; ++k) L.PDDISP[k] = L.PDDREF[k];
  if (IPUSH > 0) {
    pushover_load(L, i);
    return;
  }
  if (IPOINT > 1) {
    runtime_flush("(/,5X,'ANALYSIS DUE TO TOTAL LOAD')", {});
    fio::write_fmt(kUnitIterTrace, "(5X,'ANALYSIS DUE TO TOTAL LOAD')");
    fio::flush_unit(kUnitIterTrace);
    results_and_summary("(/,/,5X,'* ANALYSIS DUE TO TOTAL LOAD *',/)");
  }
  fio::write_fmt(kUnitCaseStatus, "(6X,A)", {"ANALYSIS DUE TO TOTAL LOAD"});
}

// The steps of the current point. Returns false when the solution failed.
bool run_steps(DriverLoads& L, int32_t i, bool& blocks, int32_t& ISTAT) {
  blocks = false;
  for (ISTEP = 1; ISTEP <= NSTEPS; ++ISTEP) {
    if (ICAPOP >= 11 && TGTON == 1) {
      if (!search_step(L)) return true;
    } else if (ICAPOP >= 11) {
      for (int32_t k = 0; k < L.NDOF; ++k) L.PLOAD[k] = L.PREF[k];
    } else {
      step_load(L, i);
    }
    // Each step rewrites the equivalent-stiffness file from its start.
    fio::open_unit(kUnitEqStiff, FEQSTF, fio::Mode::kWriteBlocks);
    fio::write_fmt(kUnitEqStiff, "('LOAD CASE : ',I5)", {i});
    call_solver(L, 0, i, ISTAT);
    fio::close_unit(kUnitEqStiff);
    if (ISTAT != 0) return false;
    if (TGTON != 1) continue;
    blocks = eq_blocks_written();
    if (TGTST <= 0) break;
    if (NPAIR >= kMaxPairs) break;  // the echo limits the iterations to the room
    if (NPAIR == 0) {
      RESP0 = RESP;
      FACT0 = FACTOR;
    }
    ++NPAIR;
    RESPTB[NPAIR] = RESP;
    FACTTB[NPAIR] = FACTOR;
  }
  return true;
}

// What follows the steps of a point.
void after_point(DriverLoads& L, int32_t& ISTAT) {
  CAPETB(IPTMOD, IPOINT, NSTEPS, NDIMEN, L.NDOF, KOPN12, ISTAT);
  if (ISTAT != 0) return;
  if (ICAPOP >= 11 && TGTON == 1) {
    if (TGTST < 0) {
      CAPWLV(IPOINT, ESTPAR[IPOINT]);
    } else {
      // A file that is not what the last step wrote ends the run.
      RDEQKS(ISTAT);
      if (ISTAT != 0) return;
      fio::write_fmt(kUnitCaseTrace, "(5X,'POINT=',I5)", {IPOINT});
      const int32_t npoint = IPOINT;
      double skeq[36] = {};
      CAPTSTF(ISTAT, KGEOM, NESTR, npoint, ESTPAR[IPOINT], L.CAPLDO, L.CAPDSO, skeq);
    }
  }
  if (IPUSH > 0) fio::write_fmt(kUnitCaseTrace, "(5X,'POINT=',I5)", {IPOINT});
}

struct WarmEnd {
  WarmEnd() = default;
  ~WarmEnd() { LLPWRM(0); }
  WarmEnd(const WarmEnd&) = delete;
  WarmEnd& operator=(const WarmEnd&) = delete;
};

}  // namespace

void SOLPT3(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG) {
  // The step loop turns the piles' warm starts on for its point; they stay
  // on through the results pass of the point's report, and end with it on
  // any path.
  const WarmEnd end;
  CapPoint3 P;
  if (ANAL3D(kind, pyword, ISTAT, PLOAD, PDDISP, PDXYZ, PDFLAG, P))
    CMPLT3(P, ISTAT, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
}

void SOLPT2(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG) {
  const WarmEnd end;
  CapPoint2 P;
  if (ANAL2D(kind, pyword, ISTAT, PLOAD, PDDISP, PDXYZ, PDFLAG, P))
    CMPLT2(P, ISTAT, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
}

void SOLPTP(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG) {
  (void)pyword;
  const WarmEnd end;
  CapPoint3 P;
  const char* why = nullptr;
  switch (CAPRUN(kind, PLOAD, ISTAT, P, why)) {
    case PlateOutcome::kSolved:
      CMPLT3(P, ISTAT, CAPLDO, CAPDSO, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
      break;
    case PlateOutcome::kNotSolved:
      PLNSLV(why);
      break;
    case PlateOutcome::kNothingCarried:
      // No results to report but the point's state.
      PARTWN(0.0);
      STATLN(0.0, true);
      break;
    case PlateOutcome::kEnded:
      break;
  }
}

StepSolverFn STPSOL() {
  // The plane has no plate model of the cap: the flexible cap is a road
  // of the solution in space only.
  if (NDIMEN == 2) return SOLPT2;
  return KCAPFE > 0 ? SOLPTP : SOLPT3;
}

void CHKPTS(int32_t& ISTAT) {
  // Pushover points and estimation points are two different sequences of
  // points of a case, each with its own headings and files: one of them.
  for (int32_t i = 1; i <= NLCASE; ++i)
    if (LCSKIP(i) != 1 && KLCOPT(i, 2) > 0 && KPUSLC(i) > 0) {
      input_error(ISTAT, "LOAD CASE " + std::to_string(i) +
                             ": PUSHOVER ANALYSIS AND PILE-CAP STIFFNESS ESTIMATION ARE NOT"
                             " COMBINED IN ONE CASE");
      return;
    }
  // The estimation by degree of freedom loads the cap at the origin, one
  // degree of freedom at a time, with fractions of the case's load there. A
  // case given at a specified point has no load at the origin in the degrees
  // of freedom whose displacement it gives, and its constraints would hold
  // the cap against the very load that measures it: its stiffness would be
  // that of another system. Such a case is refused, not estimated.
  for (int32_t i = 1; i <= NLCASE; ++i)
    if (LCSKIP(i) != 1 && KLTYPE(i) == 1 && KLCOPT(i, 2) >= 1 && KLCOPT(i, 2) <= 10) {
      input_error(ISTAT, "LOAD CASE " + std::to_string(i) +
                             ": A CASE GIVEN AT A SPECIFIED POINT (KLTYPE = 1) TAKES NO PILE-CAP"
                             " STIFFNESS ESTIMATION BY DEGREE OF FREEDOM (ESTIMATION OPTION " +
                             std::to_string(KLCOPT(i, 2)) + ")");
      return;
    }
}

void PUSHHD() {
  results_and_summary("(/,/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
  fio::write_fmt(kUnitResults2, "(5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
  runtime_flush("(/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')", {});
}

void take_reference(DriverLoads& L, bool at_point, const double* PC, const double* PD) {
  for (int k = 0; k < 6; ++k) {
    L.PREF[k] = L.PLOAD[k];
    L.PREFC[k] = PC != nullptr ? PC[k] : L.PLOAD[k];
    L.PREFD[k] = PD != nullptr ? PD[k] : 0.0;
  }
  if (NDIMEN == 2) {
    L.PREF[2] = L.PLOAD[5];
    L.PREFC[2] = L.PREFC[5];
    L.PREFD[2] = L.PREFD[5];
  }
  if (!at_point) return;
  for (int k = 0; k < 6; ++k) L.PDDREF[k] = L.PDDISP[k];
  if (NDIMEN == 2) {
    L.PDDREF[2] = L.PDDISP[5];
    L.PDFLAG[2] = L.PDFLAG[5];
  }
}

void call_solver(DriverLoads& L, int32_t kind, int32_t ncase, int32_t& ISTAT) {
  ISTAT = 0;
  // A cap-DOF estimation point measures the cap's response to its one
  // load: a soil movement would add displacement that no load caused.
  if (NSMPT > 0) {
    if (IPTMOD == 2)
      for (int32_t k = 1; k <= std::min(NSMPT, kMaxSmPoints); ++k) SMPRSC(k, 1) = SMPRSC(k, 2) = 0.0;
    else
      DSPRSC(ncase);
  }
  int32_t pyword = 0;
  // The run's road, or a test's recording double (TestSeam::point_solver).
  StepSolverFn solve = seam().point_solver != nullptr ? seam().point_solver : STPSOL();
  solve(kind, pyword, ISTAT, L.CAPLDO, L.CAPDSO, L.PLOAD, L.PDLOAD, L.PDDISP, L.PDXYZ, L.PDFLAG);
  if (NDIMEN == 2 || kind == 0) fio::flush_unit(kUnitRuntime);
}

bool run_case_points(DriverLoads& L, int32_t i, int32_t& ISTAT) {
  setup_points(i, L.NDOF);
  // Load preamble: the estimation points run without loads along the piles.
  if (!origin_load(L, i, ISTAT)) return false;
  if (ICAPOP < 1) {
    DLCASE(i);
    DSCASE(i);
  } else {
    NODRS2();
    NODRS1();
  }
  take_reference(L, KLTYPE(i) == 1);
  if (ICAPOP >= 1 && ICAPOP <= 10) {
    results_and_summary("(/,/,5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    fio::write_fmt(kUnitResults2, "(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    runtime_flush("(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')", {});
    fio::open_unit(kUnitCapK1, FCAPK1, fio::Mode::kWriteBlocks);
  }
  if (ICAPOP >= 11) {
    ESTOPT = ipart(ESTPAR[NESTR + 1]);
    KGEOM = ESTPAR[NESTR + 11] > 0.0 ? 1 : 0;
    fio::write_fmt(kUnitCaseTrace, "(5X,'LOAD CASE=',I5,5X,'NPOINTS=',I5)", {i, NPTOT - 1});
  } else {
    KGEOM = 0;
  }

  const int32_t npt = NPTOT;
  for (IPOINT = 1; IPOINT <= npt; ++IPOINT) {
    bool skip = false;
    const bool ok = ICAPOP <= 10 ? dof_point(L, i, skip, ISTAT) : level_point(L, i, ISTAT);
    if (!ok) break;
    if (skip) continue;
    bool blocks = false;
    if (!run_steps(L, i, blocks, ISTAT)) break;
    // A target point is complete only with the blocks its last step wrote:
    // a search ended for want of a finite factor, or a solution that wrote
    // none, leaves nothing to read back.
    if (ICAPOP >= 11 && TGTON == 1 && !blocks) TGTST = -1;
    after_point(L, ISTAT);
    if (ISTAT != 0) break;
  }
  if (ISTAT == 0) return true;
  if (KOPN12 == 1) {
    fio::close_unit(kUnitCapK2);
    KOPN12 = 0;
  }
  return false;
}

}  // namespace torva
