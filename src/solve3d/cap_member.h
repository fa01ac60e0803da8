// The embedded pile cap as one more member of the group: a short rigid
// vertical member, index NPILES+1, as long as the cap is thick, loaded
// laterally by p-y springs along its depth. The layout and the soil
// resultant serve the three-dimensional member (springs on the resultant of
// two lateral deflections) and the two-dimensional one (springs on one
// signed deflection) alike.
#pragma once

#include <cstdint>

namespace torva {

// How the member's springs see its deflection: the resultant of the two
// lateral components (three dimensions) or the one signed component (two
// dimensions, the second component then zero).
enum class CapDeflection { kResultant, kSigned };

// NODECP: lays out the cap member m = NPILES+1: XDEPTH(m, i), XNODE(m, i) of
// nodes 1..NINCCP+1 at spacing CAPTHK / NINCCP below CORX(m), CAPXT, and,
// unless the member is on user p-y curves, KLAYPL(m, j), KLAYP2(m, j) of
// layers 1..NLAYER: the first and last node inside layer j (a node belongs to
// the deepest layer whose top is at or above it), 0 and 0 for a layer
// without a node. ISTAT (out): 0, or 3 when a node lies below the bottom of
// the deepest layer (message on the results and runtime files; the layer
// marks then keep their previous contents).
void NODECP(int32_t& ISTAT);

// cap_weight_arm: trapezoidal weight w and moment arm a about the head of
// node i (in, 1..n+1) of a member of n increments of length h (in): w = h/2
// at the ends, h inside; a = h/4 at the head, (i-1) h inside, (n - 1/4) h at
// the tip (the centroids of the end half-segments).
void cap_weight_arm(int32_t n, double h, int32_t i, double& w, double& a);

// cap_resultant: Q (out, four) the soil's shear along axes 2 and 3 and its
// moments about the head about axes 3 and 2, from the node deflections Y, Z
// and secant moduli ES (in; element i = node i, i = 1..n+1).
void cap_resultant(int32_t n, double h, const double* Y, const double* Z, const double* ES,
                   double* Q);

// CAPRSP: the rigid member's soil resultant for head translations y, z along
// member axes 2 and 3 and head rotations tz, ty about axes 3 and 2 (in), the
// springs taken on the deflection that mode (in) names. Q (out, four) as for
// cap_resultant; not written when the springs set a status. ISTAT (in-out):
// a code of the p-y lookups; a code already there is kept.
void CAPRSP(CapDeflection mode, const double& y, const double& tz, const double& z,
            const double& ty, double* Q, int32_t& ISTAT);

// CAPRSK: CAPRSP with its linearisation: J (out, 4 x 4, column-major) the
// changes of Q1..Q4 per unit of y, tz, z, ty. Each node's reactions change
// with its deflections by its secant modulus and the modulus's slope with
// the deflection the springs are read at (a forward step of 1e-7 of it on
// the closed-form curve); a node at rest takes, in every direction, the
// secant of its curve at a thousandth of the member's width and no slope.
// Q and J are zero when the springs set a code; ISTAT as for CAPRSP.
void CAPRSK(CapDeflection mode, const double& y, const double& tz, const double& z,
            const double& ty, double* Q, double* J, int32_t& ISTAT);

// LLPCAP: CAPRSP on the resultant deflection: Q1, Q2 shear along axes 2 and
// 3, Q3, Q4 moments about axes 3 and 2 (out).
void LLPCAP(const double& y, const double& tz, const double& z, const double& ty, double& Q1,
            double& Q2, double& Q3, double& Q4, int32_t& ISTAT);

// CAPPPR: FH (out, six) the member's force at its head in global axes for
// the head displacement UH (in, six, global axes): layout, soil resultant,
// no axial force and no torsion. ISTAT (in-out): the member's own code
// (layout 3, p-y lookups) is merged in, a code already there is kept; FH is
// zero when the member set a code.
void CAPPPR(double* FH, const double* UH, int32_t& ISTAT);

}  // namespace torva
