// Pile-cap block of a pushover point: the point, its load factor, the load
// and the displacement of the cap at the origin.
#include <string>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "reports/pushover.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/units.h"

namespace torva {
namespace {

// One value line: 7 blanks, then the values.
template <class F>
void value_line(int32_t unit, int32_t nc, int32_t w, int32_t d, int32_t gap, F value) {
  WRBLK(unit, 7);
  for (int32_t j = 0; j < nc; ++j) {
    WRREAL(unit, w, d, value(j));
    WRBLK(unit, gap);
  }
  WREOL(unit);
}

// Load and displacement blocks of the results and summary files: forces and
// moments in the report force unit, displacements as held.
void cap_blocks(int32_t unit, int32_t nc, const double* P, const double* U) {
  const std::string F(unit_label(kLabReportForceC)), D(unit_label(kLabProduct)),
      L(unit_label(kLabLength)), R(unit_label(kLabRadian));
  fio::write_fmt(unit, "(/,6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  if (nc == 3)
    fio::write_fmt(unit, "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,2X,'   MZ,',A3,A1,A2,5X)",
                   {F, F, F, D, L});
  else
    fio::write_fmt(unit,
                   "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,6X,'   FZ,',A3,4X,"
                   "'   MX,',A3,A1,A2,3X,'   MY,',A3,A1,A2,3X,'   MZ,',A3,A1,A2,5X)",
                   {F, F, F, F, D, L, F, D, L, F, D, L});
  value_line(unit, nc, 15, 5, 0, [&](int32_t j) { return CVOKIP(P[j]); });

  fio::write_fmt(unit, "(/,6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  if (nc == 3)
    fio::write_fmt(unit, "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   RZ,',A3,6X)", {L, L, R});
  else
    fio::write_fmt(unit,
                   "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   UZ,',A2,7X,"
                   "'   RX,',A3,6X,'   RY,',A3,6X,'   RZ,',A3,6X)",
                   {L, L, L, R, R, R});
  value_line(unit, nc, 15, 5, 0, [&](int32_t j) { return U[j]; });
}

}  // namespace

void CAPOUT(const int32_t& COUNT, const int32_t& NDIM, const int32_t& N, const double& FACTOR,
            const double* P, const double* U) {
  const int32_t nc = NDIM == 2 ? 3 : 6;
  const char* point = "(/,4X,'   N:',I5,'  FACTOR :',F10.4)";
  fio::write_fmt(kUnitSummary, point, {N, FACTOR});
  fio::write_fmt(kUnitResults, point, {N, FACTOR});

  // Second results file: values as held, for the front end to read back.
  fio::write_fmt(kUnitResults2, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)", {N, FACTOR});
  fio::write_fmt(kUnitResults2, "(6X,'* COMPUTATION ON PILE CAP *')");
  fio::write_fmt(kUnitResults2, "(6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  value_line(kUnitResults2, nc, 18, 8, 5, [&](int32_t j) { return P[j]; });
  fio::write_fmt(kUnitResults2, "(6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  value_line(kUnitResults2, nc, 18, 8, 5, [&](int32_t j) { return U[j]; });

  // Written whatever the print option: the cap block is the point's result.
  cap_blocks(kUnitResults, nc, P, U);
  cap_blocks(kUnitSummary, nc, P, U);
}

}  // namespace torva
