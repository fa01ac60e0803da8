// Loads and displacements given at a point of the cap other than the
// origin: the extended system that ties the rigid-body displacement of the
// point to its given values, the transfer between the origin and the point,
// and the point's report blocks.
#pragma once

#include <cstdint>

namespace torva {

// The cap degrees of freedom a solution keeps, by their positions (0-based)
// among the six of space (X, Y, Z, rotations about X, Y, Z): all six, or in
// the plane X, Y and the rotation about Z. The point routines below serve
// both, the plane's being the same algebra restricted to its three.
struct CapDofs {
  int32_t n = 6;
  int32_t d[6] = {0, 1, 2, 3, 4, 5};
};
inline constexpr CapDofs kCapSpace{};
inline constexpr CapDofs kCapPlane{3, {0, 1, 5, 0, 0, 0}};

// SEBLD: SE (out, 12 x 12 column-major) := SS (in, 6 x 6) bordered by one
// row and column per degree of freedom d of the point P (in, three):
// flag 0 (displacement given) the rigid transfer of the cap displacement at
// the origin to the point, any other flag (load given) a lone 1 on the
// diagonal. FLAG (in, six). No status.
void SEBLD(double* SE, const double* SS, const double* P, const int32_t* FLAG);

// SERHS: B, T (out, twelve) the right-hand side and target vector of the
// extended system: B(1..6) := DFV, T(1..6) := RV (in); for a given
// displacement d, T(6+d) := PT(d) (in, the target) and B(6+d) := PT(d)
// minus the point's displacement under the cap displacement DV (in); zero
// for a given load. P, FLAG (in) as for SEBLD. No status.
void SERHS(double* B, double* T, const double* DFV, const double* RV, const double* PT,
           const double* DV, const double* P, const int32_t* FLAG);

// SSCLP3: SS (in-out, 6 x 6 symmetric) with every off-diagonal entry
// larger in magnitude than half of its row's diagonal cut to that half,
// keeping its sign, rows taken in turn. No status.
void SSCLP3(double* SS);

// PT2ORG: for the cap displacement DV (in) and the load F at the origin
// (in-out): WP, FP (out, six) the displacement of the point P (in) and the
// load at it (moments about the point; the given load FG (in) where FLAG
// is 1, whose forces also replace those of F). KPT (out) 1, or 0 when P is
// the origin (nothing else is then done). No status.
void PT2ORG(const double* DV, double* F, const double* P, double* WP, double* FP, const double* FG,
            const int32_t* FLAG, int32_t& KPT);

// The same restricted to the plane: vectors of three (vertical, horizontal,
// rotation), SS 3 x 3 and SE 6 x 6 column-major, the point XY (in) its
// vertical and horizontal coordinates, KDF (in, three) 0 displacement given,
// 1 load given.
// SEBLD2: SE (out) := SS (in) bordered by the point's constraint rows.
void SEBLD2(double* SE, const double* SS, const double* XY, const int32_t* KDF);
// SERHS2: A, B (out, six) right-hand side and target: A(1..3) := R (in, the
// unbalanced force), B(1..3) := F (in, the piles' force); for a given
// displacement B(3+d) := D(d) and A(3+d) := D(d) minus the point's
// displacement under U (in); zero for a given load.
void SERHS2(double* A, double* B, const double* R, const double* F, const double* D, const double* U,
            const double* XY, const int32_t* KDF);
// SSCLP2: SS (in-out, 3 x 3 symmetric) as SSCLP3.
void SSCLP2(double* SS);
// PT2PT2: as PT2ORG for the cap displacement U and load L (in-out) at the
// origin: UP, LP (out) at the point, S (in) the given loads.
void PT2PT2(const double* U, double* L, const double* XY, double* UP, double* LP, const double* S,
            const int32_t* KDF, int32_t& KP);
// PTLOA3: PL (out, six) the load at the origin that the cap holds at the
// point P (in, three) with the displacements given there: taken about the
// point, the given load G (in, six, at the origin) where FLAG (in) is 1 and
// the resisting force R (in, six, at the origin) where it is 0, carried
// back to the origin. No status.
void PTLOA3(const double* R, const double* G, const double* P, const int32_t* FLAG, double* PL);
// PTLOA2: as PTLOA3 in the plane, R, G, PL of three, XY and KDF as above.
void PTLOA2(const double* R, const double* G, const double* XY, const int32_t* KDF, double* PL);
// PTMET3: true when the cap displacement U (in, six) at the origin holds
// the point P (in, three) at the targets PT (in, six) of its given
// displacements (FLAG (in) 0): each within a millionth of itself or, given
// as nothing, within 1E-10 in (LEN (in): one inch in the run's length
// unit), a rotation within that over REACH (in, > 0, CAPRCH's). No status.
bool PTMET3(const double* U, const double* PT, const double* P, const int32_t* FLAG, double LEN, double REACH);
// PTMET2: as PTMET3 in the plane, U and PT of three, XY and KDF as above.
bool PTMET2(const double* U, const double* PT, const double* XY, const int32_t* KDF, double LEN, double REACH);
// SGNCH2: C1, C2 (out, three characters) as SGNCHR for KDF (in).
void SGNCH2(const int32_t* KDF, char* C1, char* C2);

// SGNCHR: CL, CD (out, six characters) the markers of a given load ("*"
// where FLAG (in) is not 0) and of a given displacement ("*" where it is 0).
void SGNCHR(const int32_t* FLAG, char* CL, char* CD);

}  // namespace torva
