// The pile section tables (see tables_sections.h); the echo fills and clears
// them (input/section_tables.cpp).
#include "run/tables_sections.h"

namespace torva {

TORVA_SECTION_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_SECTION_TABLES)

}  // namespace torva
