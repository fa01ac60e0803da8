// Temporary stand-ins of the routines declared in reports/pending_i23.h.
#include "reports/pending_i23.h"

namespace torva {

// Clears every column flag, so a caller that reads KCOLF after this call finds no result column
// selected.
void COLSEL(const int32_t&, const int32_t&, const int32_t&, const int32_t&, KColFlags& KCOLF) {
  KCOLF.fill(0);
}
// COLHDR, EFFTAB and EFFPRT take their arguments and write nothing, so no headings or effect
// tables are printed.
void COLHDR(const int32_t&, const int32_t&, const KColFlags&) {}
void EFFTAB(const int32_t&, const int32_t&, const int32_t&, const int32_t&, const int32_t&,
            const double&, const Array<double, 2>&) {}
void EFFPRT(const KColFlags&, const int32_t&, const int32_t&, const int32_t&, const double&,
            const Array<double, 2>&) {}
void AXHDR(const int32_t&, const KColFlags&) {}
void PEXTRM(const int32_t&, const int32_t&, const int32_t&, const double&, const Array<double, 2>&) {}
// Opening and closing the scratch file here does nothing, and SCRTOP writes no pile-top record.
void SCROPW() {}
void SCRCLS() {}
void SCRTOP(const int32_t&, const double*, const double*) {}

}  // namespace torva
