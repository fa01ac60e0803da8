// Input tables of the pile sections (see tables_piles.h) and their clearing.
#include "run/tables_piles.h"

#include "run/read_sections.h"

namespace torva {

TORVA_PILE_WORDS(TORVA_WORD_DEFINE)

TORVA_PILE_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_PILE_TABLES)

// Every input table of the pile sections back to its empty state; the
// pile-group run tables are cleared too when they are allocated (they are
// fresh at the start of a run, but a reader may be driven again).
void clear_pile_tables() {
  TORVA_PILE_WORDS(TORVA_WORD_CLEAR)
  KPGR3D.zero();
  XPGR3D.zero();
  KPGR2D.zero();
  XPGR2D.zero();
  TORVA_PILE_TABLES(TORVA_TABLE_CLEAR)
}

}  // namespace torva
