// Input data file: the reader, the conversion to internal units and the
// input tables they fill.
#pragma once

#include <cstdint>

namespace torva {

// Numbers of load cases and load combinations.
extern int32_t NLCASE, NLCOMB;

// READIN: reads the input data file (unit 15) into the input tables.
void READIN(int32_t& ISTAT);
// CONVUN: converts the input tables in place to internal units.
void CONVUN(int32_t& ISTAT);

}  // namespace torva
