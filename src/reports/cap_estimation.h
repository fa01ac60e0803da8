// Reports of the pile-cap stiffness estimation points: the heading of a
// cap-DOF point, the stiffness report of the case, the estimation heading of
// the load-level points and the tables of a point.
#pragma once

#include <cstdint>

namespace torva {

// CAPDHD: heading of cap-DOF estimation point K (in) of the kind MODE (in,
// 2); NDIM, NEST, NDOF (in), PREF (in, the case load at the origin).
// SKIP (out): 1 when the DOF carries no load and the point is passed over.
void CAPDHD(const int32_t& MODE, const int32_t& K, const int32_t& NDIM, const int32_t& NEST,
            const int32_t& NDOF, const double* PREF, int32_t& SKIP);
// CAPSTR: the cap stiffness report of the case from the flexibility rows of
// unit 11, which it closes: KREP (in) 1 to print, KDIAG (in) 1 for the
// diagonal only, NEST, NDOF, LDA (in), EST (in, the NEST level factors).
void CAPSTR(const int32_t& KREP, const int32_t& KDIAG, const int32_t& NEST, const int32_t& NDOF,
            const int32_t& LDA, const double* EST);
// CAPSHD: heading of the estimation by load levels; BASIS (in) 0 total
// applied load, else target deflection; NDIM (in).
void CAPSHD(const int32_t& BASIS, const int32_t& NDIM);
// CAPETB: the tables of a cap-DOF point (IPTMOD = 2) from unit 12, which it
// closes (KOPN12, in-out, cleared); IPOINT, NSTEP, NDIM, NDOF (in).
void CAPETB(const int32_t& IPTMOD, const int32_t& IPOINT, const int32_t& NSTEP,
            const int32_t& NDIM, const int32_t& NDOF, int32_t& KOPN12);

}  // namespace torva
