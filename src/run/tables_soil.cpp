// The layer table and the soil-property curves (see tables_soil.h); the echo
// fills them (input/soil_curves.cpp).
#include "run/tables_soil.h"

namespace torva {

int32_t NLAYER = 0;
int32_t NC = 0, NG = 0;

TORVA_SOIL_TABLES(TORVA_TABLE_DEFINE)
TORVA_TABLE_LOAD(TORVA_SOIL_TABLES)

}  // namespace torva
