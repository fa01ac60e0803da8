// Equivalent stiffness of the target-deflection points: the group's
// equivalent stiffness matrix at the cap origin and its printed lines (the
// equivalent-stiffness file: reports/eq_stiffness_file.h).
#pragma once

#include <cstdint>

namespace torva {

// CAPTSTF: SKEQ (out, 6 x 6 column-major) := the equivalent stiffness of
// all piles at the origin from their linearized models (with the geometric
// stiffness of the axial force when KGEOM, in, is 1), printed with point
// NPOINT, factor PTFACT, load CAPLDO and displacement CAPDSO (in); NESTR
// (in) the level count of the case. ISTAT is handed on, not changed.
// The pass runs with its own thread count by the rule of the pile passes;
// the piles' matrices are summed in pile order, so SKEQ is the same for any
// thread count.
void CAPTSTF(int32_t& ISTAT, const int32_t& KGEOM, const int32_t& NESTR, const int32_t& NPOINT,
             const double& PTFACT, const double* CAPLDO, const double* CAPDSO, double* SKEQ);

// CAPEQO: the point's number NPOINT and factor PTFACT, the target line
// (TGTPRT), the load CAPLDO and the cap displacement CAPDSO at the origin
// on the results, summary and second results files (all in); NESTR, NDIMEN,
// RESP, TGTVAL as for TGTPRT; EST the estimation values, EST[k-1] value k.
void CAPEQO(const int32_t& NESTR, const int32_t& NDIMEN, const int32_t& NPOINT, const double& PTFACT,
            const double& RESP, const double& TGTVAL, const double* EST, const double* CAPLDO,
            const double* CAPDSO);

// TGTPRT: on UNIT (in), the target and computed value RESP of the
// controlled degree of freedom (its code, out in KDOF, is value NESTR+2 of
// EST); nothing when value NESTR+1 of EST (the target switch) is 0.
void TGTPRT(const int32_t& UNIT, const int32_t& NESTR, const int32_t& NDIMEN, int32_t& KDOF,
            const double& RESP, const double& TGTVAL, const double* EST);

}  // namespace torva
