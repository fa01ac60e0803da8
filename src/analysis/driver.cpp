// Analysis driver: the opening banners of the result files, every load case
// and then every combination with its heading, control block, load at the
// cap origin and solved steps, the progress lines, stop polls and time lines
// the front end follows, the envelope reports, and at the end the requested
// p-y curves and the graphics data file.
#include <omp.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/pile_loads.h"
#include "analysis/point_loop.h"
#include "base/status.h"
#include "curves/axial/plot_blocks.h"
#include "curves/lateral/graphics_records.h"
#include "curves/lateral/py_curves.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/case_control.h"
#include "input/loads.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "pile/workspace.h"
#include "reports/envelopes.h"
#include "reports/reports2d.h"
#include "run/input.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve2d/solve2d.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/case_points.h"
#include "state/current_case.h"
#include "torva.h"

namespace torva {
namespace {

// Seconds of the case just finished, its time lines, and the reset of the
// per-case timers.
void time_case() {
  const double elapsed = omp_get_wtime() - TELAPS;
  TCASE = elapsed - TPREV;
  PRTIMP(0);
  TPREV = elapsed;
  TPARAL = 0.0;
  TSERIA = 0.0;
  TPRINT = 0.0;
}

// A stop poll; on a stop the point scratch file of the estimation is
// closed when it is open.
bool stop_requested(int32_t& ISTAT) {
  if (!poll_stop(ISTAT)) return false;
  if (KOPN12 == 1) {
    fio::close_unit(kUnitCapK2);
    KOPN12 = 0;
  }
  return true;
}

void write3(const char* format, fio::Args args = {}) {
  fio::write_fmt(kUnitResults, format, args);
  fio::write_fmt(kUnitSummary, format, args);
  fio::write_fmt(kUnitRuntime, format, args);
}

void write_banner(const char* text) {
  fio::write_fmt(kUnitSummaryScratch, "(/,/,17X,'*****',5X,A,5X,'*****')", {text});
  for (int32_t u : {kUnitResults, kUnitSummary})
    fio::write_fmt(u, "(/,/,/,/,17X,'*****',5X,A,5X,'*****')", {text});
  for (int32_t u : {kUnitResults2, kUnitCaseStatus}) fio::write_fmt(u, "(A)", {text});
  KENVON = 1;
  if (NDIMEN == 2)
    ZENV2D();
  else
    ENVINI();
}

void not_analysed(const char* note) {
  write3("(5X,A)", {note});
  fio::write_fmt(kUnitCaseStatus, "(A)", {"       ANALYSIS TO NOT RUN   "});
  fio::write_fmt(kUnitCaseStatus, "(5X,I1,A)", {TORVA_CASE_NOT_RUN, " ANALYSIS NOT PERFORMED"});
}

void finished(const char* kind, int32_t i, int32_t n) {
  write_progress("(\"- ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" FINISHED\",/,/)", {kind, i, n});
  fio::write_fmt(kUnitRuntime, "(\"     ANALYSIS FOR LOAD \",A,I3,\"/\",I3,\" FINISHED\",/)",
                 {kind, i, n});
  fio::flush_unit(kUnitRuntime);
  time_case();
}

// Load case i of n. Returns false when the driver is to return (stop
// request or a failed solution; ISTAT says which).
bool run_case(DriverLoads& L, int32_t i, int32_t n, int32_t& ISTAT) {
  write_progress("(\"- ANALYSIS FOR LOAD CASE \",I3,\"/\",I3,\" STARTED\",/,/)", {i, n});
  if (stop_requested(ISTAT)) return false;
  ICOMB = 0;
  ICAPOP = 0;
  if (i == 1) write_banner("LOAD CASES RESULTS ");
  std::string type;
  LTYPNM(KLCOPT(i, 1), type);
  for (int32_t u : {kUnitResults, kUnitSummary, kUnitRuntime})
    fio::write_fmt(u, "(/,/,/,5X,'LOAD CASE : ',I5,/,5X,'CASE NAME : ',A80)",
                   {i, LCNAME(i).view()});
  for (int32_t u : {kUnitResults, kUnitSummary})
    fio::write_fmt(u, "(5X,'LOAD TYPE : ',A32)", {type});
  fio::flush_unit(kUnitRuntime);
  // The heading opens the case's block, where the runner counts its points.
  for (int32_t u : {kUnitResults2, kUnitCaseStatus})
    fio::write_fmt(u, "('" TORVA_CST_CASE_HEADING " : ',I5)", {i});
  if (LCSKIP(i) == 1) {
    not_analysed("NOTE: LOAD CASE WILL NOT BE ANALYZED");
    return true;
  }
  fio::write_fmt(kUnitSummaryScratch, "(/,5X,'LOAD CASE : ',I5)", {i});
  fio::write_fmt(kUnitIterTrace, "('LOAD CASE : ',I5)", {i});
  control_from_case(i);
  ICAPOP = KLCOPT(i, 2);
  if (!run_case_points(L, i, ISTAT)) {
    fio::close_unit(kUnitMatrixDump);
    return false;
  }
  finished("CASE ", i, n);
  return !stop_requested(ISTAT);
}

// The combination's load at the origin and along the piles, and its
// reference; with the pile-head forces of the axial components when pile.
void comb_load(DriverLoads& L, int32_t c, bool pile) {
  EQCOMB(c, L.PLOAD);
  DLCOMB(c);
  if (pile) NODDLS(L.PLOAD);
  DSCOMB(c);
  take_reference(L, false);
}

// A load case given at a specified point has no load at the origin of its
// own (its given displacements belong to that case alone): a combination
// leaves it out, and says so, since a combination of such cases only is
// solved under no load at all.
void point_cases_left_out(int32_t c) {
  for (int32_t k = 1; k <= NCASEC(c); ++k)
    if (KLTYPE(ICASEC(c, k)) == 1) {
      for (int32_t u : {kUnitRuntime, kUnitResults})
        fio::write_fmt(u, "(/,5X,'** WARNING **  ',A,/,20X,A,/)",
                       {"LOAD CASES GIVEN AT A SPECIFIED POINT DO NOT COMBINE:",
                        "THEIR LOADS ARE LEFT OUT OF THIS COMBINATION"});
      fio::flush_unit(kUnitRuntime);
      return;
    }
}

// Combination c of n; returns false when the driver is to return.
bool run_comb(DriverLoads& L, int32_t c, int32_t n, int32_t& ISTAT) {
  write_progress("(\"- ANALYSIS FOR LOAD COMB. \",I3,\"/\",I3,\" STARTED\",/,/)", {c, n});
  if (stop_requested(ISTAT)) return false;
  ICOMB = c;
  ICAPOP = 0;
  if (c == 1) write_banner("LOAD COMBINATIONS RESULTS ");
  write3("(/,/,/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)", {c, CBNAME(c).view()});
  fio::flush_unit(kUnitRuntime);
  for (int32_t u : {kUnitResults2, kUnitCaseStatus})
    fio::write_fmt(u, "('" TORVA_CST_COMB_HEADING " : ',I5)", {c});
  if (CBSKIP(c) == 1) {
    not_analysed("NOTE: LOAD COMB WILL NOT BE ANALYZED");
    return true;
  }
  fio::write_fmt(kUnitSummaryScratch, "(/,5X,'LOAD COMB : ',I5)", {c});
  control_from_combination(c);
  point_cases_left_out(c);
  NPTOT = 1;
  comb_load(L, c, false);
  IPOINT = 1;
  IPTMOD = 0;
  IPUSH = 0;
  TGTON = 0;
  comb_load(L, c, true);
  ISTEP = 1;
  for (int32_t k = 0; k < L.NDOF; ++k) L.PLOAD[k] = L.PREF[k];
  fio::write_fmt(kUnitCaseStatus, "(6X,A)", {"ANALYSIS DUE TO TOTAL LOAD"});
  call_solver(L, 1, 0, ISTAT);
  if (ISTAT != 0) return false;
  finished("COMB. ", c, n);
  return !stop_requested(ISTAT);
}

void envelopes(int32_t kind) {
  for (int32_t which : {1, 2}) {
    if (NDIMEN == 2)
      ENVEWR2D(kind, which);
    else
      ENVEWR(kind, which);
  }
}

// Every pile laid out as its analysis would lay it out (the shared node
// values were set once by the echo). A pile below the deepest layer ends
// the run.
void layout_piles(int32_t& ISTAT) {
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    int32_t st = 0;
    NODE(ip, st);
    if (st != 0) {
      ISTAT = NDIMEN == 2 ? status::kBelowDeepestLayer2D : st;
      return;
    }
  }
}

// The profile, p-y, axial and (3-D) torsion blocks of pile ip on the
// graphics data file. ISTAT (in-out): passed on, not tested; a code already
// in it cuts the axial and torsion blocks short.
void graphics_blocks(int32_t ip, int32_t& ISTAT) {
  WRPROF(ip);
  WRPY(ip, ISTAT);
  PileWork& wk = WRKSPC();
  WRTZQW(ip, ISTAT, wk);
  if (NDIMEN == 3) WRTTQ(ip, ISTAT, wk);
}

// Piles whose blocks one thread writes between two writes to the file: a
// bound on the records held in memory at once (tens of kilobytes a pile).
constexpr int32_t kGraphicsPilesPerThread = 16;

// The blocks of every pile. The piles are shared out over a team in runs
// of piles, each pile with its own status word, and each run's records
// reach the file in pile order, so the file is the one a single thread
// writes. The piles after the first whose blocks set a code are written
// again, serially, with that code passed on, as one thread would have
// written them.
void graphics_file(int32_t& ISTAT) {
  const int32_t n = NPILES;
  int32_t next = 1;
  int32_t nth = ISTAT == 0 ? NTHWRK(n) : 1;
  if (nth > 1) {
    int32_t st = 0;
    WRKFIT(nth, st);
    if (st != 0) nth = 1;  // no room for the team's work areas: one thread
  }
  std::vector<int32_t> stat;
  if (nth > 1) {
    try {
      stat.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc&) {
      nth = 1;
    }
  }
  if (nth > 1) {
    // The sampling words are set here, before the team: no thread writes them.
    if (NPLCRV >= 1) WRPYMD();
    const int32_t block = nth * kGraphicsPilesPerThread;
    for (int32_t first = 1; first <= n && next == 1; first += block) {
      const int32_t last = std::min(n, first + block - 1);
      fio::defer_begin(nth, last - first + 1);
#pragma omp parallel for schedule(dynamic) num_threads(nth)
      for (int32_t ip = first; ip <= last; ++ip) {
        fio::defer_item(ip);
        int32_t st = 0;
        graphics_blocks(ip, st);
        stat[static_cast<size_t>(ip - 1)] = st;
      }
      int32_t bad = 0;
      for (int32_t ip = first; ip <= last && bad == 0; ++ip)
        if (stat[static_cast<size_t>(ip - 1)] != 0) bad = ip;
      fio::defer_end(bad == 0 ? last : bad);
      if (bad != 0) {
        ISTAT = stat[static_cast<size_t>(bad - 1)];
        next = bad + 1;
      }
    }
    if (next == 1) return;
  }
  for (int32_t ip = next; ip <= n; ++ip) graphics_blocks(ip, ISTAT);
}

// The requested p-y curves (Table N) and the graphics data file.
void tail(const int32_t& PYREQ, int32_t& ISTAT) {
  IPAR44 = PYREQ;
  if (IPAR44 != 0) {
    KPLTMD = 0;
    fio::write_fmt(kUnitEcho, "(/,/,/,/,/,5X,'* TABLE N *   PRINTED P-Y CURVES')");
    PYPRNT(ISTAT);
  }
  if (KPLOT == 1) {
    gdf::header(NPILES, NDIMEN, IUNITS);
    KPLTMD = 1;
    // The plotted curves are evaluated as requested curves.
    if (NPILES >= 1) IPAR44 = 1;
    graphics_file(ISTAT);
  }
  if (IPAR44 == 1) IPAR44 = 0;
}

}  // namespace

void ANADRV(const int32_t& PYREQ, int32_t& ISTAT) {
  CHKPTS(ISTAT);
  if (ISTAT != 0) return;
  // The title is an 80-character field, left-justified.
  std::string title = TITLE;
  title.resize(80, ' ');
  fio::write_fmt(kUnitRuntime, "(/,/,/,5X,'COMPUTATION IS PROCEEDING......')");
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    fio::write_fmt(u, "(/,/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
    fio::write_fmt(u, "(/,/,5X,A80)", {title});
  }
  fio::write_fmt(kUnitResults2, "(A)", {"** COMPUTATION RESULTS **"});
  fio::write_fmt(kUnitResults2, "(A80)", {title});
  fio::write_fmt(kUnitCaseStatus, "(A)", {"COMPUTATION RESULTS"});
  fio::write_fmt(kUnitCaseStatus, "(A80)", {title});
  KENVON = 0;
  RESRUN = -1.0;
  DriverLoads L{};
  L.NDOF = NDIMEN == 2 ? 3 : 6;
  fio::open_unit(kUnitMatrixDump, FUNT24, fio::Mode::kWriteBlocks);

  const int32_t ncase = NLCASE;
  for (ILCASE = 1; ILCASE <= ncase; ++ILCASE)
    if (!run_case(L, ILCASE, ncase, ISTAT)) {
      fio::close_unit(kUnitMatrixDump);
      return;
    }
  fio::close_unit(kUnitMatrixDump);
  if (KENVLC > 0) envelopes(1);

  const int32_t ncomb = NLCOMB;
  for (ILCASE = 1; ILCASE <= ncomb; ++ILCASE)
    if (!run_comb(L, ILCASE, ncomb, ISTAT)) return;
  if (KENVCB > 0) envelopes(2);

  layout_piles(ISTAT);
  if (ISTAT != 0) return;
  tail(PYREQ, ISTAT);
  KTIMER = 0;
}

}  // namespace torva
