// Reports of the pile-cap stiffness estimation points: the heading of a
// cap-DOF point, the stiffness report of the case, the estimation heading of
// the load-level points and the tables of a point; and the writers of the
// two estimation scratch files those reports read back.
//
// Scratch files (text; every record: 5X, step number I5, 2X, then values in
// 1PG18.8 fields each followed by 3X):
//   unit 11 (FCAPK1), the case's flexibility columns: NDOF blocks in DOF
//     order, NEST records each in level order. Record (k, l): l, then
//     S(1..NDOF, k), the cap displacement per unit load of DOF k. A level
//     with no coefficients (no solution at the level, or a DOF that carries
//     no load) is marked by the step number -l and holds the unit vector of
//     DOF k; the marker, never the values, tells the report it is missing.
//   unit 12 (FCAPK2), the current point only: per level two records,
//     (l, P(k), U(1..NDOF)) and (l, S(1..NDOF, k)); -l and zeros when the
//     level has no solution.
#pragma once

#include <cstdint>

namespace torva {

// CAPWSV: rows of solved level L (in) of the current estimation point: P (in)
// the load of its DOF carried, U (in, NDOF) the cap displacement. S = U / P,
// or U itself when abs P < 1.0E-14 (no load to divide by). Units 11 and 12.
void CAPWSV(const int32_t& L, const double& P, const double* U, const int32_t& NDOF);
// CAPWNS: rows of level L (in) of point K (in) that has no solution: unit 12
// gets -L and zeros (when W12 is true; the first row's value the fraction T
// (in) of the level's load a partial point carried, 0 for none), unit 11
// the missing marker.
void CAPWNS(const int32_t& L, const int32_t& K, const int32_t& NDOF, bool W12 = true, double T = 0.0);
// CAPWPT: level L (in) of point K (in) carried only the fraction T (in) of
// its load: a flexibility of part of the load is not the level's, so the
// level is left out like one without solution (CAPWNS) and the warning
// naming it goes to the runtime, results and summary files.
void CAPWPT(const int32_t& L, const int32_t& K, const int32_t& NDOF, double T);
// CAPWLV: level N (in, its factor F) of the estimation by load levels ended
// without an equivalent stiffness (its point did not carry its full load,
// or its search failed): the warning naming it on the runtime, results and
// summary files, and its line "-1 N: ... FACTOR" on the second results file.
void CAPWLV(const int32_t& N, const double& F);

// CAPDHD: heading of cap-DOF estimation point K (in) of the kind MODE (in,
// 2); NDIM, NEST, NDOF (in), PREF (in, the case load at the origin).
// SKIP (out): 1 when the DOF carries no load and the point is passed over
// (its NEST rows of unit 11 are then written as missing).
void CAPDHD(const int32_t& MODE, const int32_t& K, const int32_t& NDIM, const int32_t& NEST,
            const int32_t& NDOF, const double* PREF, int32_t& SKIP);
// CAPSTR: the cap stiffness report of the case from the flexibility columns
// of unit 11, which it closes: KREP (in) 1 to print, KDIAG (in) 1 for the
// diagonal only, NEST, NDOF, LDA (in, 6), EST (in, the NEST level factors).
// ISTAT (in-out): 38 when unit 11 cannot be opened or a record of it is
// missing, short or damaged (FILERR names the file and the record).
void CAPSTR(const int32_t& KREP, const int32_t& KDIAG, const int32_t& NEST, const int32_t& NDOF,
            const int32_t& LDA, const double* EST, int32_t& ISTAT);
// CAPSHD: heading of the estimation by load levels; BASIS (in) 0 total
// applied load, else target deflection; NDIM (in).
void CAPSHD(const int32_t& BASIS, const int32_t& NDIM);
// CAPETB: the tables of a cap-DOF point (IPTMOD = 2) from unit 12, which it
// closes (KOPN12, in-out, cleared); IPOINT, NSTEP, NDIM, NDOF (in).
// ISTAT (in-out): 38 as for CAPSTR, on unit 12; nothing is printed then.
void CAPETB(const int32_t& IPTMOD, const int32_t& IPOINT, const int32_t& NSTEP,
            const int32_t& NDIM, const int32_t& NDOF, int32_t& KOPN12, int32_t& ISTAT);

}  // namespace torva
