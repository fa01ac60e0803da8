// Step scaling of the loads along the piles: the copy of the full nodal
// tables a solution keeps, and the working tables rewritten as a fraction
// of it at each step.
#pragma once

#include <cstdint>

namespace torva {

// Step scaling of the nodal tables, piles 1..NPILES, all points of a row.
// DLSAVE / DSSAVE: keep a copy of the distributed loads / soil movements;
// DSSAVE sets flag (out) to 1 when any saved movement is nonzero, else 0.
// DLSCAL / DSSCAL: working tables := saved copy times f (in).
// SCLTB1 / SCLTB2: distributed loads / soil movements times f, in place.
void DLSAVE();
void DSSAVE(int32_t& flag);
void DLSCAL(const double& f);
void DSSCAL(const double& f);
void SCLTB1(const double& f);
void SCLTB2(const double& f);

// PLSTEP: true when the step scales anything along the piles: the saved
// distributed loads hold a value, or KSOIL (in, DSSAVE's flag) says the
// saved movements do, or the soil-movement profile has points. Without
// any, a pile's state at a cap displacement is the same for every step.
bool PLSTEP(int32_t ksoil);

}  // namespace torva
