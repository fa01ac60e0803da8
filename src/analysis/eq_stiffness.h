// Equivalent stiffness of the target-deflection points: the per-pile blocks
// of the equivalent-stiffness file, their read-back, and the group's
// equivalent stiffness matrix at the cap origin.
#pragma once

#include <cstdint>

namespace torva {

// EQKOUT: the per-pile equivalent-stiffness blocks, on the open unit 23.
void EQKOUT();
// EQVST2: the same blocks of a pile row: axial force and axial secant
// stiffness EQKTOP(i, 1..2), the node spacing EQKTOP(i, 3), and per node
// its depth and secant soil modulus EQKNOD(i, k, 1..2), internal units.
void EQVST2();
// RDEQKS: opens the equivalent-stiffness file (unit 23), reads its
// per-pile blocks back into EKTOP1, EKAXIA, EKTORS (in space) and EKNODE
// (the larger directional modulus times the node's tributary length), and
// closes it. ISTAT (out) 38, FILERR naming the file and the record, when a
// record is missing or not what the solution writes (a file holding only
// its heading included); the tables are then not to be used.
void RDEQKS(int32_t& ISTAT);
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
