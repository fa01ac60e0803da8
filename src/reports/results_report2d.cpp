// Results of a pile row in the plane (Table M of a solved point) and the
// envelopes of its load cases and combinations, with the envelopes'
// identification lines and pile-cap table, ending with the summary tables
// of all piles.
//
// Each pile has two jobs in the shared per-pile pass: one writes the second
// results file, the other the per-pile scratch file and the results file;
// every file receives the piles in order whatever the thread count.
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "reports/columns.h"
#include "reports/envelopes.h"
#include "reports/pile_region.h"
#include "reports/point_report.h"
#include "reports/reports2d.h"
#include "reports/scratch.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/complete3d.h"
#include "state/current_case.h"

namespace torva {
namespace {

std::string lab(LabelPiece p) { return std::string(unit_label(p)); }

// What the results file gets for one report kind.
struct PrintOptions {
  int32_t kflag = 0;  // column selection: 0 the current case, 1 an envelope
  bool top = false;   // the pile-top block
  bool effects = false;  // the node table
  int32_t stride = 0;    // its node interval
};

// Table L of an envelope: the cap load P and displacement U (three each)
// at the origin on the results file and, identically, the summary file;
// then the Table M headings and the cap table of the second results file.
void envelope_cap_table(const double* P, const double* U) {
  const std::string F4 = lab(kLabReportForce), F3 = lab(kLabReportForceC), L2 = lab(kLabLength),
                    R3 = lab(kLabRadian), dash = lab(kLabProduct);
  double pk[3];
  for (int32_t k = 0; k < 3; ++k) pk[k] = CVOKIP(P[k]);
  auto values = [](int32_t u, const double* v) {
    WRBLK(u, 8);
    for (int32_t k = 0; k < 3; ++k) WRREAL(u, 18, 5, v[k]);
    WREOL(u);
  };
  for (const int32_t u : {int32_t{kUnitResults}, int32_t{kUnitSummary}}) {
    fio::write_fmt(u, "(/,/,/,5X,A)", {"* TABLE L *   COMPUTATION ON PILE CAP"});
    fio::write_fmt(u, "(/,/,5X,A)", {"* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"});
    fio::write_fmt(u, "(/,13X,'VERT. LOAD,',A,4X,'HORI. LOAD,',A,4X,'MOMENT,',A,A,A)", {F4, F4, F3, dash, L2});
    values(u, pk);
    fio::write_fmt(u, "(/,/,5X,A,A)", {"* DISPLACEMENT OF GROUPED PILE ", "FOUNDATION AT ORIGIN *"});
    fio::write_fmt(u, "(/,16X,'VERTICAL,',A,6X,'HORIZONTAL,',A,4X,'ROTATION,',A)", {L2, L2, R3});
    values(u, U);
  }
  envelope_table_m(P, U, 3);
}

// The pile-top block of the results file: global then pile axes, each a
// heading and one line of the three displacements, the three reactions and
// the stress (kips option on the forces).
void top_block(const PileCopy& pc) {
  const int32_t u = kUnitResults;
  const std::string F3 = lab(kLabReportForceC), L2 = lab(kLabLength), dash = lab(kLabProduct);
  const std::string stress = F3 + lab(kLabDivide) + L2 + lab(kLabPower) + lab(kLabExp2);
  fio::write_fmt(u, "(/,/,7X,A,I6)", {"* PILE GROUP *", pc.ip});
  fio::write_fmt(u, "(/,/,8X,A,/)", {"* PILE TOP DISPLACEMENTS AND REACTIONS *"});
  auto line = [&](const double* set) {
    WRBLK(u, 6);
    for (int32_t k = 0; k < 3; ++k) WRREAL(u, 12, 4, set[k]);
    for (int32_t k = 0; k < 3; ++k) WRREAL(u, 12, 4, CVOKIP(set[kRowReact + k]));
    WRBLK(u, 4);
    WRREAL(u, 12, 4, CVOKIP(pc.top1[kRowStress]));
    WREOL(u);
  };
  fio::write_fmt(u, "(/,7X,A,/,7X,39('-'),/)", {"THE GLOBAL STRUCTURAL COORDINATE SYSTEM"});
  fio::write_fmt(u,
                 "(8X,'DISP.X,',A,3X,'DISP.Y,',A,5X,'SLOPE',5X,'FOR.X,',A,3X,'FOR.Y,',A,3X,'BM,',A,A,A,3X,"
                 "'STRESS,',A,/)",
                 {L2, L2, F3, F3, F3, dash, L2, stress});
  line(pc.top1);
  fio::write_fmt(u, "(/,/,7X,A,/,7X,39('-'),/)", {"THE PILE COORDINATE SYSTEM (LOCAL AXES)"});
  fio::write_fmt(u,
                 "(8X,'DISP.x,',A,3X,'DISP.y,',A,5X,'SLOPE',5X,'AXIAL,',A,4X,'LAT,',A,4X,'BM,',A,A,A,3X,"
                 "'STRESS,',A,/)",
                 {L2, L2, F3, F3, F3, dash, L2, stress});
  line(pc.top2);
}

class TableMSections2 final : public PileSections {
 public:
  explicit TableMSections2(const PrintOptions& po) : po_(po) {}
  // Section 0: the second results file, as held.
  void results2(const PileCopy& pc, const PileColumns& respil) override {
    const int32_t u = kUnitResults2;
    const fio::RecordGuard hold({u});
    fio::write_fmt(u, "(A,I6)", {"* PILE GROUP *", pc.ip});
    fio::write_fmt(u, "(7X,A)", {"* PILE TOP DISP. AND REACT. GLOBAL"});
    results2_plane_line(pc.top1, pc.top1 + kRowReact, pc.top1[kRowStress]);
    fio::write_fmt(u, "(7X,A)", {"* PILE TOP DISP. AND REACT. LOCAL"});
    results2_plane_line(pc.top2, pc.top2 + kRowReact, pc.top1[kRowStress]);
    fio::write_fmt(u, "(8X,A)", {"* EFFECTS FOR LATERALLY LOADED PILE *   "});
    EFFTAB(pc.nlast, pc.kaxcrv, KAXVAR, ICOMB, NDIMEN, pc.hinc, respil);
  }
  // Section 1: the scratch records and, by the print options, the pile-top
  // block and the node table of the results file.
  void scratch(const PileCopy& pc, const PileColumns& respil) override {
    const fio::RecordGuard hold({kUnitPileScratch, kUnitResults});
    scratch_plane_records(pc, respil);
    if (po_.top) top_block(pc);
    if (po_.top && po_.effects) {
      fio::write_fmt(kUnitResults, "(/,/,8X,A,/)", {"* EFFECTS FOR LATERALLY LOADED PILE *   "});
      ColumnFlags cols;
      COLSEL(po_.kflag, pc.kaxcrv, KAXVAR, NDIMEN, cols);
      const int32_t mode = 0;
      COLHDR(NDIMEN, mode, cols);
      EFFPRT(cols, pc.nlast, po_.stride, NDIMEN, pc.hinc, respil);
    }
  }

 private:
  const PrintOptions& po_;
};

}  // namespace

void results2_plane_line(const double* D, const double* R, double S) { results2_line(D, R, 3, S); }

void scratch_plane_records(const PileCopy& pc, const PileColumns& respil) {
  scratch_write_top_plane(pc.ip, pc.top1, pc.top1 + kRowReact, pc.top1[kRowStress], pc.top2, pc.top2 + kRowReact);
  PEXTRM(pc.ip, pc.nlast, NDIMEN, pc.hinc, respil);
}

void ENVEWR2D(const int32_t& ISET, const int32_t& IENV) {
  const int32_t n = NPILES;
  int32_t kaxall = 1;
  for (int32_t ip = 1; ip <= n; ++ip)
    if (KAXCRV(ip) <= 0) kaxall = -1;

  const bool envelope = IENV > 0;
  const int32_t which = !envelope ? 0 : IENV == 1 ? 1 : 2;
  const int32_t set = !envelope ? 0 : ISET == 1 ? 1 : 2;
  if (envelope) {
    // An envelope that no solved point has entered since its reset holds
    // nothing but the zeros of the reset: it is marked, never printed.
    double P[3], U[3];
    if (!envelope_head(set, which, 3, P, U)) return;
    envelope_cap_table(P, U);
  }
  fio::write_fmt(kUnitResults2, "(A)", {"* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"});

  // The thresholds of the plane road are its own: the point's pile-top
  // block and its node table both come from print level 1 on, and so do
  // those of the load-case envelope, while the combination envelope keeps
  // level 2 for its node tables (three dimensions ask for level 2 for
  // every node table). They are kept as given.
  PrintOptions po;
  po.kflag = set == 0 ? 0 : 1;
  if (set == 0) {
    po.top = po.effects = KPRSAV > 0;
    po.stride = NPNSAV;
  } else if (set == 1) {
    po.top = po.effects = KENVPR(1) > 0;
    po.stride = KENVPR(3);
  } else {
    po.top = KENVPR(2) > 0;
    po.effects = KENVPR(2) > 1;
    po.stride = KENVPR(4);
  }

  const Array<double, 2>& top1 = which == 0 ? PTCUR1 : which == 1 ? PTMIN1 : PTMAX1;
  const Array<double, 2>& top2 = which == 0 ? PTCUR2 : which == 1 ? PTMIN2 : PTMAX2;
  const Array<double, 3>& res = which == 0 ? RESNOD : which == 1 ? RESMIN : RESMAX;

  TableMSections2 sections(po);
  int32_t st = 0;
  pile_regions(top1, top2, res, sections, st);
  // A scratch file that is not whole would print what was not written: no
  // tables from it; the failure (FILERR names the file and the record) is
  // left pending for the run's end, which ends it with the run-file error.
  if (st != 0) {
    fio::keep_file_fault(kUnitPileScratch, SCRNAM, "WRITE");
    return;
  }
  ColumnFlags cols;
  COLSEL(po.kflag, kaxall, KAXVAR, NDIMEN, cols);
  AXHDR2(po.kflag, n, ICOMB, kaxall, NDIMEN, cols, st);
  if (st != 0) fio::keep_file_fault(kUnitPileScratch, SCRNAM, "READ");
}

}  // namespace torva
