// Current control block.
#include "analysis/control.h"

#include <string>

#include "fio/format.h"
#include "run/run.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"

namespace torva {

namespace {

// The plate keyword file lists the step and the smallest step in F10.4
// fields: a value shown there as 0 (or as asterisks) would misstate the
// model the file lists.
bool plate_field_positive(double v) {
  const std::string text = fio::format_text("(F10.4)", {v});
  if (text.find('*') != std::string::npos) return false;
  std::string_view rest = text;
  double back = 0.0;
  return fio::read_fmt_text(rest, "(F10.4)", {&back}) == fio::ReadStatus::kOk && back > 0.0;
}

}  // namespace

void CTLCHK(int32_t& ISTAT) {
  auto check = [&ISTAT](const char* what, int32_t i, double dtinc, double dtmin) {
    const char* bad = !(dtinc > 0.0)   ? "LOAD INCREMENT FACTOR"
                      : !(dtmin > 0.0) ? "MINIMUM LOAD INCREMENT FACTOR"
                                       : nullptr;
    if (bad != nullptr) {
      input_error(ISTAT,
                  std::string(what) + std::to_string(i) + ": " + bad + " MUST BE GREATER THAN 0");
      return false;
    }
    if (KCAPFE <= 0) return true;
    bad = !plate_field_positive(dtinc)   ? "LOAD INCREMENT FACTOR"
          : !plate_field_positive(dtmin) ? "MINIMUM LOAD INCREMENT FACTOR"
                                         : nullptr;
    if (bad == nullptr) return true;
    input_error(ISTAT, std::string(what) + std::to_string(i) + ": " + bad +
                           " OF A PLATE MODEL MUST BE 0.0001 TO 99999.9999");
    return false;
  };
  for (int32_t i = 1; i <= NLCASE; ++i)
    if (LCSKIP(i) != 1 && !check("LOAD CASE ", i, DTINLC(i), DTMNLC(i))) return;
  for (int32_t c = 1; c <= NLCOMB; ++c)
    if (CBSKIP(c) != 1 && !check("LOAD COMBINATION ", c, DTINCB(c), DTMNCB(c))) return;
}

}  // namespace torva
