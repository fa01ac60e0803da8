// The echo's curve tables (see tables_echo_curves.h); the echo fills them
// (entry/echo_curve_tables.cpp) and clears them (input/curve_tables.cpp).
#include "run/tables_echo_curves.h"

namespace torva {

TORVA_ECHO_CURVE_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_ECHO_CURVE_TABLES)

}  // namespace torva
