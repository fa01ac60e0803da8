// The plate's entry from the three-dimensional solution of a point. Each
// point forms the plate model with its own load (handed to the plate in
// memory; the model file is its report) and, unless the run asks for the
// model only, solves it on the plate's road and hands back its record to
// be reported as a rigid-cap point is: Table L from the plate's
// displacement at the origin, the pile results from a results pass at the
// plate's displacement of each pile head. Points the plate does not solve
// (a specified point, pushover) are named back to the caller.
#include <string>

#include "base/test_seam.h"
#include "capplate/capplate.h"
#include "capplate/condensed.h"
#include "capsolve/cap_newton.h"
#include "capsolve/pile_load_scaling.h"
#include "curves/lateral/py_curves.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/lateral_pass.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "solve3d/cap_terms.h"
#include "solve3d/point3d.h"
#include "state/case_points.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"
#include "torva.h"

namespace torva {

PlateOutcome CAPRUN(const int32_t& kind, double* PLOAD, int32_t& ISTAT, CapPoint3& P, const char*& why) {
  why = nullptr;
  CAPCLR();
  std::string model;
  if (KCAPFE == 2) {
    FEMDAT(PLOAD, model, ISTAT);
    return PlateOutcome::kEnded;
  }
  fio::write_free(kUnitPlot, {ICAPOP});
  fio::write_free(kUnitPlot, {NPILES, 1, IUNITS});
  for (const int32_t u : {kUnitResults, kUnitSummary}) {
    fio::write_fmt(u, "(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
    fio::write_fmt(u, "(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
  }
  // The plate carries loads at the origin to the piles; a specified point
  // or a pushover series is solved only with the rigid cap (the cap's
  // stiffness estimation is refused with the plate on reading).
  if (kind == 0 && KLTYPE(ILCASE) == 1) why = "LOADS OR DISPLACEMENTS AT A SPECIFIED POINT";
  else if (IPUSH > 0) why = "PUSHOVER POINTS";
  if (why != nullptr) return PlateOutcome::kNotSolved;
  if (KCAPOP > 0)
    for (const int32_t u : {kUnitRuntime, kUnitResults})
      fio::write_fmt(u, "(/,5X,'NOTE: ',A)",
                     {"THE PLATE MODEL OF THE PILE CAP TAKES NO RESISTANCE OF THE CAP ITSELF"});

  // The piles' springs are solved, not sampled: the report and plot of the
  // p-y curves leave their sampling mode set when they end, and a point
  // that followed them (the next run in the same process) would take the
  // sampled moduli for the soil's.
  KPRTPY = 0;
  // The point's loads along the piles and soil movements, kept to be
  // scaled by each step; then its own model, its load at the origin.
  DLSAVE();
  int32_t ksoil = 0;
  DSSAVE(ksoil);
  FEMDAT(PLOAD, model, ISTAT);
  if (ISTAT != 0) return PlateOutcome::kEnded;
  if (seam().plate_model != nullptr) seam().plate_model(model);
  // Each pile solution starts from the pile's closed state of this point,
  // as under the rigid cap, up to and including the results pass. A pile
  // whose soil moves with it has nodes of almost no relative deflection,
  // where the clay's modulus is nearly infinite: there a solution closed
  // on its deflections still carries a head shear that depends on where
  // it started, so the plate must start its piles where the rigid cap
  // starts them, and its results pass where its own passes left them.
  LLPWAL(NPILES, ISTAT);
  if (ISTAT != 0) return PlateOutcome::kEnded;
  // Warm starts on for the point; the driver's point solver (SOLPTP) ends
  // them after the point's report, on every path out of the point.
  LLPWRM(1);
  fio::write_fmt(kUnitRuntime, "(/,5X,'PLATE MODEL OF THE PILE CAP')");
  fio::flush_unit(kUnitRuntime);
  const PlateResult r = CAPFEM(model, PLOAD, ISTAT);
  if (ISTAT != 0 || r.end == PlateEnd::kError) return PlateOutcome::kEnded;

  // A point that gave up names, as the rigid cap does, each pile asked for
  // more than its axial capacity and a pile that did not close in the last
  // failed attempt; other endings are told by the point's partial-load
  // warning.
  if (r.end != PlateEnd::kConverged) CAPAXW(r.reached, true);
  if (r.end != PlateEnd::kConverged && r.kfail == 1) LSWARN(r.kfail, MAXITF, -1.0, true);
  if (r.end == PlateEnd::kNoStep) {
    // Nothing was carried: no results to report but the point's state.
    return PlateOutcome::kNothingCarried;
  }
  P = CapPoint3{};
  P.kind = kind;
  P.step = r.steps;
  P.outcome = 1;
  P.last_iter = r.last_iter;
  P.TLAST = r.reached;
  for (int32_t k = 0; k < 6; ++k) {
    P.FVFULL[k] = PLOAD[k];
    P.DV[k] = r.DV[k];
  }
  P.HEADS = PHDISP.data();
  P.ALONG = plate::C.along;
  // The factors that follow the direction of movement are those of the
  // state printed (the plate's displacement at the origin as it prints
  // it), as the rigid cap's are: the plate's last iteration formed them
  // from the plate one iteration behind, or from a failed attempt's.
  double carried[6];
  for (int32_t k = 0; k < 6; ++k) carried[k] = r.reached * PLOAD[k];
  PFDIR3(P.DV, carried, r.last_iter, PURTOR(PLOAD));
  // The results pass solves each pile again at its head's displacement,
  // from the state the plate's passes left it in at the last converged
  // step (the step loop put it back after a failed attempt).
  LLPWRM(2);
  return PlateOutcome::kSolved;
}

}  // namespace torva
