// Equivalent stiffness of the target-deflection points: the per-pile blocks
// of the equivalent-stiffness file, their read-back, and the group's
// equivalent stiffness matrix at the cap origin.
#pragma once

#include <cstdint>

namespace torva {

// EQKOUT: the per-pile equivalent-stiffness blocks, on the open unit 23.
void EQKOUT();
// RDEQKS: reads the per-pile blocks of the equivalent-stiffness file
// (unit 23) back into the per-pile equivalent stiffness tables.
void RDEQKS();
// CAPTSTF: SKEQ (out, 6 x 6 column-major) := the equivalent stiffness of
// all piles at the origin from their linearized models (with the geometric
// stiffness of the axial force when KGEOM, in, is 1), printed with point
// NPOINT, factor PTFACT, load CAPLDO and displacement CAPDSO (in); NESTR
// (in) the level count of the case. ISTAT is handed on, not changed.
void CAPTSTF(int32_t& ISTAT, const int32_t& KGEOM, const int32_t& NESTR, const int32_t& NPOINT,
             const double& PTFACT, const double* CAPLDO, const double* CAPDSO, double* SKEQ);

}  // namespace torva
