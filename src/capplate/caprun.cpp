// The plate road: the entry of the plate model of the pile cap from the
// three-dimensional solution of a point.
#include "analysis/control.h"
#include "capplate/capplate.h"
#include "fio/format.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {

void CAPRUN(double* PLOAD, int32_t& ISTAT) {
  if (KCAPFE == 2) {
    FEMDAT(PLOAD, ISTAT);
    return;
  }
  fio::write_free(kUnitPlot, {ICAPOP});
  fio::write_free(kUnitPlot, {NPILES, 1, IUNITS});
  for (const int32_t u : {kUnitResults, kUnitSummary}) {
    fio::write_fmt(u, "(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
    fio::write_fmt(u, "(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
  }
  std::string model, keyword;
  FENAME(model, keyword, ISTAT);
  if (ISTAT != 0) return;
  CAPFEM(ISTAT);
}

}  // namespace torva
