// Loads and soil movements along the piles: placing a case's or a
// combination's distributed loads and soil movements on the pile nodes,
// clearing them, and scaling the soil-movement profile of a case.
#pragma once

#include <cstdint>

namespace torva {

// DLCASE / DSCASE: the distributed loads / soil movements of load case i (in)
// on the pile nodes. DLCOMB / DSCOMB: the same, factored, for combination c.
void DLCASE(const int32_t& i);
void DSCASE(const int32_t& i);
void DLCOMB(const int32_t& c);
void DSCOMB(const int32_t& c);
// NODRS1 / NODRS2: clear the nodal soil movements / distributed loads.
void NODRS1();
void NODRS2();
// NODDLS: prepares the nodal distributed loads for the cap load PLOAD (in, six reals).
void NODDLS(const double* PLOAD);
// DSPRSC: scales the soil-movement profile by the factor of case i (in; 0: factor 1).
void DSPRSC(const int32_t& i);

}  // namespace torva
