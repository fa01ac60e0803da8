// Load-case, load-combination and load-set tables, and their clearing.
#include "run/tables_loads.h"

#include "run/read_sections.h"
#include "run/tables.h"

namespace torva {

TORVA_LOAD_WORDS(TORVA_WORD_DEFINE)

TORVA_LOAD_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_LOAD_TABLES)

namespace {

// Rows 1..nset of a set table as the previous read left them. The set
// tables are run tables of several megabytes: only the rows that were
// written are cleared, so a small run never touches the rest.
void clear_set_rows(int32_t nset, Array<int32_t, 1>& npts, Array<double, 3>& pts) {
  if (!npts.allocated() || !pts.allocated()) return;
  for (int32_t s = 1; s <= nset && s <= npts.ubound(1); ++s) {
    for (int32_t p = 1; p <= npts(s) && p <= pts.ubound(2); ++p) pts(s, p, 1) = pts(s, p, 2) = 0.0;
    npts(s) = 0;
  }
}

}  // namespace

void clear_load_tables() {
  TORVA_LOAD_TABLES(TORVA_TABLE_CLEAR)
  clear_set_rows(NDLSET, NPDLS, DLSET);
  clear_set_rows(NSMSET, NPSMS, SMSET);
  // The counts last: the set rows above are cleared within them.
  TORVA_LOAD_WORDS(TORVA_WORD_CLEAR)
}

}  // namespace torva
