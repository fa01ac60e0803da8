// Linearised pile for the equivalent group stiffness: a chain of
// beam-column elements on the secant springs a solved point reached,
// condensed from the tip to the head, with the head connection to the cap.
// This is the secant model of the estimation, not the Newton tangent of the
// pile solution. The element and the chain take the list of degrees of
// freedom they keep at each node, so the in-plane model of a pile row is the
// same algebra restricted to (axial, lateral, rotation).
#pragma once

#include <cstdint>

#include "pile/slot_array.h"

namespace torva {

// Degrees of freedom of a pile-axes node, in this order: 1 axial (u),
// 2 and 3 lateral (v, w), 4 torsion, 5 rotation about axis 2 (plane of w),
// 6 rotation about axis 3 (plane of v).
inline constexpr int32_t kNodeDofs = 6;

// The degrees of freedom a model keeps at each node: nd of the six, in
// increasing order (1..6 in space; 1, 2, 6 in the plane of v).
struct NodeDofs {
  int32_t nd = 6;
  int32_t dof[kNodeDofs] = {1, 2, 3, 4, 5, 6};
};
inline constexpr NodeDofs kSpaceDofs{};
inline constexpr NodeDofs kPlaneDofs{3, {1, 2, 6, 0, 0, 0}};

// BEAMK3: Ke (out, 12 x 12 column-major) := the stiffness of a beam-column
// element, rows and columns 1-6 the DOFs of its lower node, 7-12 of its
// upper node; EIa, EIb (in) bending rigidities of the planes of v and of w,
// EA, GJ, L (in) axial and torsional rigidities and length; with FLAG (in)
// = 1 the geometric stiffness of the axial force P (in, compression
// positive) is added (lateral terms P/L, not 6P/5L).
void BEAMK3(const double& EIa, const double& EIb, const double& EA, const double& GJ, const double& L,
            const double& P, const int32_t& FLAG, double* Ke);

// KRESTR: Kr (out, 2nd x 2nd column-major) := the rows and columns of the
// element matrix Ke (in, 12 x 12) of the DOFs D (in) at both nodes.
void KRESTR(const double* Ke, const NodeDofs& D, double* Kr);

// BEAMK2: KE (out, 6 x 6 column-major) := the element of one bending plane,
// (u, v, rotation) of the lower node then of the upper node: BEAMK3 with
// rigidity EI (in) in the plane, EA, L, P, FLAG (in) as there, restricted.
void BEAMK2(const double& EI, const double& EA, const double& L, const double& P, const int32_t& FLAG,
            double* KE);

// CONDNS: static condensation of KA (in-out, N x N column-major, destroyed)
// onto its last M DOFs by Gaussian elimination of the first N-M in order,
// without row exchanges; KC (out, M x M) the condensed matrix. FLAG (out)
// 0, or 1 when a pivot is exactly zero (KC is then zero).
void CONDNS(double* KA, double* KC, const int32_t& N, const int32_t& M, int32_t& FLAG);

// The secant model of one pile: n elements of length h, node 1 at the head
// and n+1 at the tip; EIa/EIb(j) the rigidities node j gives the elements
// next to it; SPRING(j) the lateral spring of node j (force per
// deflection, the same in both lateral directions); P the axial force of
// every element, its geometric stiffness taken when KGEOM is 1.
struct LinearPile {
  int32_t n = 0;
  double h = 0.0, P = 0.0;
  int32_t kgeom = 0;
  NodeReal EIa, EIb, SPRING;
};

// PLCHAIN: C (out, nd x nd of D) := the stiffness at the head of the chain
// of m (in), condensed element by element from the tip upward; axial and
// torsional rigidities are 1 (the head springs replace them). A zero pivot
// restarts the chain at the element above it. NZPIV (out) the number of
// zero pivots met.
void PLCHAIN(const LinearPile& m, const NodeDofs& D, double* C, int32_t& NZPIV);

// Head connection of one bending plane of the nd x nd head stiffness K
// (in-out): IT, IR (in) the positions in K of the plane's translation and
// rotation, KCON (in) 1 pinned, 2 fixed, 3 rotational spring R (in; R = 0
// is pinned); other codes leave K as it is. A pinned or spring head whose
// rotational term K(IR,IR) is zero (no rotational stiffness reached the
// head: no springs, or the chain broke) holds nothing in that plane: its
// translation and rotation rows and columns are set to zero and the return
// is true (the caller warns).
bool HEADCN(double* K, const int32_t& nd, const int32_t& IT, const int32_t& IR, const int32_t& KCON,
            const double& R);

// PHSTF3: K (out, 6 x 6 column-major, pile axes) := the head stiffness of
// the secant model of pile ip (in) from the read-back tables EKTOP1,
// EKAXIA, EKTORS, EKNODE, its section rigidities and head connection, the
// geometric stiffness of the axial force with KGEOM (in) = 1. Writes its
// trace lines to unit 29; a plane that holds nothing under a pinned or
// spring head gets a warning on the runtime file. ISTAT is not used.
void PHSTF3(const int32_t& ip, const int32_t& KGEOM, int32_t& ISTAT, double* K);

// PHSTF2: K (out, 3 x 3 column-major: axial, lateral, rotation in the
// plane) := the same secant model of one pile of a two-dimensional pile row
// ip (in), restricted to its plane (head connection KCONY, RSPRY).
void PHSTF2(const int32_t& ip, const int32_t& KGEOM, int32_t& ISTAT, double* K);

}  // namespace torva
