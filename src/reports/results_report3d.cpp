// Individual-pile results of a load case, a combination or an envelope
// (Table M), with the envelopes' own identification lines and pile-cap
// table, ending with the summary tables of all piles.
//
// Each pile has two jobs: one writes the second results file, the other
// the per-pile scratch file and the results file. The piles' jobs run on
// the threads of one pass whose lines reach every file in pile order
// whatever the thread count (reports/pile_region.h).
#include <string>
#include <string_view>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "input/sections.h"
#include "reports/columns.h"
#include "reports/envelopes.h"
#include "reports/pile_region.h"
#include "reports/point_report.h"
#include "reports/scratch.h"
#include "reports/summary_tables.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/complete3d.h"
#include "solve3d/solve3d.h"
#include "state/current_case.h"
#include "torva.h"

namespace torva {

namespace {

// Print options of one call.
struct PrintOptions {
  int32_t kind = 0;
  int32_t level = 0;   // 0 cap only, 1 pile heads, 2 along the piles
  int32_t stride = 0;  // node stride of the node tables
};

std::string piece(LabelPiece p) { return std::string(unit_label(p)); }

// One value line: lead blanks, values through WRREAL w/d, WREOL.
void value_line(int32_t u, int32_t lead, int32_t w, int32_t d, const double* v, int32_t n) {
  WRBLK(u, lead);
  for (int32_t k = 0; k < n; ++k) WRREAL(u, w, d, v[k]);
  WREOL(u);
}

// Table L of an envelope: cap load P and displacement U (six each) at the
// origin on the results file (values 18 wide), the summary file (19 wide)
// and, unconverted, the second results file.
void envelope_cap_table(const double* P, const double* U) {
  const std::string F4 = piece(kLabReportForce), F3 = piece(kLabReportForceC),
                    L2 = piece(kLabLength), R3 = piece(kLabRadian), dash = piece(kLabProduct);
  const std::string M = F3 + dash + L2;
  double pk[6];
  for (int32_t k = 0; k < 6; ++k) pk[k] = CVOKIP(P[k]);
  struct Layout {
    int32_t unit, lead, w, d;
  };
  for (const Layout& o : {Layout{kUnitResults, 8, 18, 5}, Layout{kUnitSummary, 5, 19, 4}}) {
    const int32_t u = o.unit;
    fio::write_fmt(u, "(/,/,/,5X,A)", {"* TABLE L *   COMPUTATION ON PILE CAP"});
    fio::write_fmt(u, "(/,/,5X,A)", {"* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"});
    fio::write_fmt(u, "(/,/,11X,A,A,4X,A,A,3X,A,A)",
                   {"VERT. LOAD,", F4, "HOR. LOAD Y,", F4, "HOR. LOAD Z,", F4});
    value_line(u, o.lead, o.w, o.d, pk, 3);
    fio::write_fmt(u, "(/,10X,A,A,4X,A,A,4X,A,A)", {"MOMENT X ,", M, "MOMENT Y,", M, "MOMENT Z,", M});
    value_line(u, o.lead, o.w, o.d, pk + 3, 3);
    fio::write_fmt(u, "(/,/,5X,A,A)", {"* DISPLACEMENT OF GROUPED PILE ", "FOUNDATION AT ORIGIN *"});
    fio::write_fmt(u, "(/,/,10X,A,A,6X,A,A,5X,A,A)",
                   {"  VERTICAL ,", L2, "HORIZONTAL Y,", L2, "HORIZONTAL Z,", L2});
    value_line(u, o.lead, o.w, o.d, U, 3);
    fio::write_fmt(u, "(/,10X,A,A,4X,A,A,4X,A,A)",
                   {"ANGLE ROT. X,", R3, "ANGLE ROT. Y,", R3, "ANGLE ROT. Z,", R3});
    value_line(u, o.lead, o.w, o.d, U + 3, 3);
  }
  envelope_table_m(P, U, 6);
}

// Section 0: the pile's block on the second results file, in internal units.
void section_results2(const PileCopy& pc, const PileColumns& respil) {
  const int32_t u = kUnitResults2;
  const fio::RecordGuard hold({u});
  fio::write_fmt(u, "(A,I6)", {"* PILE GROUP *", pc.ip});
  fio::write_fmt(u, "(7X,A)", {"* PILE TOP DISP. AND REACT. GLOBAL"});
  results2_top_line(pc.top1, pc.top1[kTopStress - 1]);
  fio::write_fmt(u, "(7X,A)", {"* PILE TOP DISP. AND REACT. LOCAL"});
  results2_top_line(pc.top2, pc.top1[kTopStress - 1]);
  fio::write_fmt(u, "(8X,A)", {"* EFFECTS FOR LATERALLY LOADED PILE *   "});
  EFFTAB(pc.nlast, pc.kaxcrv, KAXVAR, ICOMB, NDIMEN, pc.hinc, respil);
}

// The pile-top block of one set on the results file: displacements,
// reactions and stress, each under its heading.
void top_block_set(int32_t set, const double* top, double stress) {
  const int32_t u = kUnitResults;
  const std::string F3 = piece(kLabReportForceC), L2 = piece(kLabLength), R3 = piece(kLabRadian);
  const std::string M = F3 + piece(kLabProduct) + L2;
  const std::string S = F3 + piece(kLabDivide) + L2 + piece(kLabPower) + piece(kLabExp2);
  const bool global = set == 1;
  if (global)
    fio::write_fmt(u, "(/,7X,A,/,7X,39('-'),/)", {"THE GLOBAL STRUCTURAL COORDINATE SYSTEM"});
  else
    fio::write_fmt(u, "(/,/,7X,A,/,7X,39('-'),/)", {"THE PILE COORDINATE SYSTEM (LOCAL AXES)"});
  fio::write_fmt(u, "(/,5X,A,A,3X,A,A,3X,A,A,3X,A,A,3X,A,A,3X,A,A)",
                 {global ? " DISP. X," : " DISP. x,", L2, global ? "DISP. Y," : "DISP. y,", L2,
                  global ? "DISP. Z," : "DISP. z,", L2, global ? "ROT. X," : "ROT. x,", R3,
                  global ? "ROT. Y," : "ROT. y,", R3, global ? "ROT. Z," : "ROT. z,", R3});
  value_line(u, 3, 13, 4, top, 6);
  fio::write_fmt(u, "(/,5X,A,A,3X,A,A,3X,A,A,2X,A,A,1X,A,A,1X,A,A)",
                 {global ? " FOR. X," : "  AXIAL,", F3, global ? "FOR. Y," : "LAT. y,", F3,
                  global ? "FOR. Z," : "LAT. z,", F3, global ? "MOM X," : "MOM x,", M,
                  global ? "MOM Y," : "MOM y,", M, global ? "MOM Z," : "MOM z,", M});
  double r[6];
  for (int32_t k = 0; k < 6; ++k) r[k] = CVOKIP(top[6 + k]);
  value_line(u, 3, 13, 4, r, 6);
  fio::write_fmt(u, "(/,5X,A,A)", {"STR,", S});
  const double s = CVOKIP(stress);
  value_line(u, 3, 13, 4, &s, 1);
}

// Section 1: the pile's records on the scratch file and, by the print
// level, its pile-top block and node table on the results file.
void section_scratch_results(const PileCopy& pc, const PileColumns& respil,
                             const PrintOptions& po) {
  const fio::RecordGuard hold({kUnitPileScratch, kUnitResults});
  scratch_pile_records(pc, respil);
  if (po.level >= 1) {
    const int32_t u = kUnitResults;
    fio::write_fmt(u, "(/,/,7X,A,I6)", {"* PILE GROUP *", pc.ip});
    fio::write_fmt(u, "(/,/,8X,A,/)", {"* PILE TOP DISPLACEMENTS AND REACTIONS *"});
    top_block_set(1, pc.top1, pc.top1[kTopStress - 1]);
    top_block_set(2, pc.top2, pc.top1[kTopStress - 1]);
  }
  if (po.level >= 2) {
    fio::write_fmt(kUnitResults, "(/,/,8X,A,/)", {"* EFFECTS FOR LATERALLY LOADED PILE *   "});
    const int32_t env = po.kind != 0 ? 1 : 0;
    ColumnFlags kcolf;
    COLSEL(env, pc.kaxcrv, KAXVAR, NDIMEN, kcolf);
    const int32_t mode = 0;
    COLHDR(NDIMEN, mode, kcolf);
    EFFPRT(kcolf, pc.nlast, po.stride, NDIMEN, pc.hinc, respil);
  }
}

// The two jobs of a pile in this report.
class TableMSections3 final : public PileSections {
 public:
  explicit TableMSections3(const PrintOptions& po) : po_(po) {}
  void results2(const PileCopy& pc, const PileColumns& respil) override { section_results2(pc, respil); }
  void scratch(const PileCopy& pc, const PileColumns& respil) override {
    section_scratch_results(pc, respil, po_);
  }

 private:
  const PrintOptions& po_;
};

}  // namespace

void envelope_table_m(const double* P, const double* U, int32_t n) {
  const char* tm = "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE";
  fio::write_fmt(kUnitResults, "(/,/,/,5X,A)", {tm});
  fio::write_fmt(kUnitSummary, "(/,/,/,5X,A)", {tm});
  fio::write_fmt(kUnitSummaryScratch, "(/,5X,A)", {tm});
  const int32_t u = kUnitResults2;
  fio::write_fmt(u, "(5X,A)", {"* TABLE L *   COMPUTATION ON PILE CAP"});
  fio::write_fmt(u, "(A)", {"* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"});
  for (int32_t k = 0; k < n; ++k) {
    WRREAL(u, 18, 8, P[k]);
    WRBLK(u, 5);
  }
  fio::end_line(u);
  fio::write_fmt(u, "(A)", {"* DISPLACEMENT OF PILE CAP AT ORIGIN *"});
  for (int32_t k = 0; k < n; ++k) {
    WRREAL(u, 18, 8, U[k]);
    WRBLK(u, 5);
  }
  fio::end_line(u);
}

bool envelope_unsolved(const int32_t& kind, const int32_t& which) {
  if (KENVON > 1) return false;
  const char* what = kind == 1 ? "OF THE LOAD CASES" : "OF THE COMBINATIONS";
  for (const int32_t u : {int32_t{kUnitResults}, int32_t{kUnitSummary}})
    fio::write_fmt(u, "(/,/,/,5X,'NOTE: NO POINT WAS SOLVED: THE ',A,' ENVELOPE ',A,' IS NOT PRINTED')",
                   {which == 1 ? "MINIMUM" : "MAXIMUM", what});
  return true;
}

void envelope_identification(const int32_t& kind, const int32_t& which) {
  const char* which_text = which == 1 ? "1" : "2";
  const char* name = which == 1 ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
  const char* env = kind == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
  const char* label = kind == 1 ? "CASE NAME     : " : "COMB. NAME     : ";
  for (const int32_t u : {int32_t{kUnitResults}, int32_t{kUnitSummary}})
    fio::write_fmt(u, "(/,/,/,5X,A,A,/,5X,A,A)", {env, which_text, label, name});
  fio::write_fmt(kUnitResults2, "(A,A)", {env, which_text});
  fio::write_fmt(kUnitCaseStatus, "(A,A)", {env, which_text});
  fio::write_fmt(kUnitCaseStatus, "(6X,A,/,4X,I1,A)", {name, TORVA_CASE_COMPLETED, " CALCULATED AND PRINTED"});
}

bool envelope_head(int32_t kind, int32_t which, int32_t n, double* P, double* U) {
  if (envelope_unsolved(kind, which)) return false;
  // Rows 1, 2 hold the maxima of the cap load and displacement, 3, 4 the minima.
  const int32_t rp = which == 2 ? 1 : 3;
  for (int32_t k = 0; k < n; ++k) {
    P[k] = CAPENV(rp, k + 1);
    U[k] = CAPENV(rp + 1, k + 1);
  }
  envelope_identification(kind, which);
  return true;
}

void ENVEWR(const int32_t& kind, const int32_t& which) {
  const int32_t n = NPILES;
  int32_t kaxall = 1;
  for (int32_t ip = 1; ip <= n; ++ip)
    if (KAXCRV(ip) <= 0) kaxall = -1;

  if (which > 0) {
    // An envelope that no solved point has entered (every point of the set
    // skipped, or a plate model written but not solved) holds nothing but
    // the zeros of the reset: it is marked, never printed as a result.
    double P[6], U[6];
    if (!envelope_head(kind, which, 6, P, U)) return;
    envelope_cap_table(P, U);
  }
  fio::write_fmt(kUnitResults2, "(A)", {"* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"});

  PrintOptions po;
  po.kind = kind;
  po.level = kind == 0 ? KPRSAV : kind == 1 ? KENVPR(1) : KENVPR(2);
  po.stride = kind == 0 ? NPNSAV : kind == 1 ? KENVPR(3) : KENVPR(4);

  const Array<double, 2>& top1 = which == 0 ? PTCUR1 : which == 1 ? PTMIN1 : PTMAX1;
  const Array<double, 2>& top2 = which == 0 ? PTCUR2 : which == 1 ? PTMIN2 : PTMAX2;
  const Array<double, 3>& res = which == 0 ? RESNOD : which == 1 ? RESMIN : RESMAX;

  TableMSections3 sections(po);
  int32_t st = 0;
  pile_regions(top1, top2, res, sections, st);
  // A scratch file that is not whole would print what was not written: no
  // tables from it. The report has no status word of its own, so the
  // failure (FILERR names the file and the record) is left pending for the
  // run's end, which ends the run with the run-file error.
  if (st != 0) {
    fio::keep_file_fault(kUnitPileScratch, SCRNAM, "WRITE");
    return;
  }
  ColumnFlags kcolf;
  COLSEL(kind != 0 ? 1 : 0, kaxall, KAXVAR, NDIMEN, kcolf);
  AXHDR(n, kcolf, st);
  if (st != 0) fio::keep_file_fault(kUnitPileScratch, SCRNAM, "READ");
}

}  // namespace torva
