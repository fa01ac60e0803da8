// Curve tables built by the echo (see curve_tables.h).
#include "input/curve_tables.h"

namespace torva {

void clear_user_curve_tables() { TORVA_ECHO_CURVE_TABLES(TORVA_TABLE_CLEAR) }

}  // namespace torva
