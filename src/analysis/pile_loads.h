// Loads and soil movements along the piles: placing a case's or a
// combination's distributed loads and soil movements on the pile nodes,
// clearing them, and the soil-movement profile of a case (their scaling
// between steps: capsolve/pile_load_scaling.h).
#pragma once

#include <cstdint>

namespace torva {

// 1 once an axial component of a global distributed load has been summed
// into DLTOT since the last reset of the distributed-load tables.
extern int32_t KDLAXL;

// DLCASE / DSCASE: the distributed loads / soil movements of load case i (in),
// times its factor, on the pile nodes. DLCOMB / DSCOMB: the same, each case
// of combination c (in) also times its factor in the combination.
void DLCASE(const int32_t& i);
void DSCASE(const int32_t& i);
void DLCOMB(const int32_t& c);
void DSCOMB(const int32_t& c);
// DLAPPL / DSAPPL: add the distributed-load / soil-movement lines of case i
// (in), times f (in), into the nodal tables.
void DLAPPL(const int32_t& i, const double& f);
void DSAPPL(const int32_t& i, const double& f);
// NODRS1 / NODRS2: clear the nodal soil movements / distributed loads.
void NODRS1();
void NODRS2();
// NODDLS: add to the cap load P (in-out, six reals) the pile-head forces of
// the axial components of the distributed loads (DLTOT), when any was formed.
void NODDLS(double* P);
// DLSINT / SMSINT: value of distributed-load / soil-movement set s (in) at
// position x (in) along the pile; 0 outside the set or for no set.
double DLSINT(const int32_t& s, const double& x);
double SMSINT(const int32_t& s, const double& x);

}  // namespace torva
