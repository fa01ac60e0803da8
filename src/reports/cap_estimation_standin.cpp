// Stand-ins for the estimation reports: until they are built nothing is
// written; the scratch files of the estimation are closed where the reports
// would close them.
#include "reports/cap_estimation.h"

#include "fio/units.h"
#include "run/run.h"

namespace torva {

void CAPDHD(const int32_t&, const int32_t&, const int32_t&, const int32_t&, const int32_t&,
            const double*, int32_t& SKIP) {
  SKIP = 0;
}

void CAPSTR(const int32_t&, const int32_t&, const int32_t&, const int32_t&, const int32_t&,
            const double*) {
  fio::close_unit(kUnitCapK1);
}

void CAPSHD(const int32_t&, const int32_t&) {}

void CAPETB(const int32_t&, const int32_t&, const int32_t&, const int32_t&, const int32_t&,
            int32_t& KOPN12) {
  fio::close_unit(kUnitCapK2);
  KOPN12 = 0;
}

}  // namespace torva
