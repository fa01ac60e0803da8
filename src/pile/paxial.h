// Axial pile-head response: the axial head force of a pile for a given axial
// head displacement, from the pile's load-settlement curve (a user curve of
// the input or the generated curve the echo assigned it), and the axial
// movement and force along the pile when the case includes the variation of
// the axial load.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "pile/head_curves.h"

namespace torva {

// PAXIAL: pile ip (in); P (out) axial head force, positive in bearing;
// w (in) head displacements in pile axes: w(1) positive toward the tip,
// the movement read on the curve; the translations w(1..3) give the size
// of the movement, within whose round-off w(1) past an end of the curve is
// rest (HCREST); AXMOV, AXFOR (out) axial movement and force at the node
// slots (head 4), zero unless the pile is solved along its length (AXFOR
// then carries FAXLOD(ip)). Beyond an end of the curve: the end load
// (KCRVMX = 1) or failure and P = 0, with a warning record in the
// pile-warning scratch file and NFBEAR or NFPULL raised while KPRWRN = 1.
// ISTAT (in-out): 22 to 27, 32 or 33 from the curve generators; P and the
// profiles are then 0. KFAIL: 4 through PILFL. AXDQ (out, optional): for a
// pile solved along its length, the change of AXFOR at every slot per unit
// change of w(1) (slot 4: dP/dw(1), times FAXLOD), the linearisation of the
// solution (see LSCURV); at rest the mean of bearing and pull-out; else 0.
void PAXIAL(const int32_t& ip, double& P, const double* w, Array<double, 1>& AXMOV, Array<double, 1>& AXFOR,
            int32_t& ISTAT, Array<double, 1>* AXDQ = nullptr);

// PAXRSP: the response of PAXIAL for the axial head displacement d (in) of
// a head movement of size move (in, HDMOVE of its translations), its
// curve-end warnings worded by ends (in): each road (in space, in the
// plane) names the four events in its own words. Other arguments as PAXIAL.
void PAXRSP(const int32_t& ip, double& P, const double& d, const double& move, const CurveEnds& ends,
            Array<double, 1>& AXMOV, Array<double, 1>& AXFOR, int32_t& ISTAT, Array<double, 1>* AXDQ = nullptr);

// AXCAPY: cap (out) the axial capacity of pile ip in compression (sense
// (in) > 0: the largest load of its axial curve) or in pull-out (sense <
// 0: the most negative load), times the pile's axial load factor. No status.
void AXCAPY(const int32_t& ip, const int32_t& sense, double& cap);

// AXSPAN: span (out) the largest magnitude of a displacement of pile ip's
// axial curve (its ends); 0 for a pile without one. No status.
void AXSPAN(const int32_t& ip, double& span);

// SLOPAX: s (out) the slope of pile ip's axial curve on the segment that
// reaches the origin (or passes it on the bearing side).
void SLOPAX(const int32_t& ip, double& s);

// TANAX: s (out) the slope dP/dw(1) of pile ip's axial curve at the head
// displacement w(1) (in) of a head movement of size move (in), before
// FAXLOD; 0 beyond an end of the curve, the slope at rest within round-off
// of rest (as PAXRSP reads it). Within the slack of a curve that starts
// slack, where the slope is zero, the chord to its first load (HCSLK).
void TANAX(const int32_t& ip, const double& w1, const double& move, double& s, bool* chord = nullptr);

// AXSLAK: true when pile ip's axial curve, read at head displacement w1
// (in) for a head movement of size move, lies inside its slack (where
// TANAX takes the chord).
bool AXSLAK(const int32_t& ip, const double& w1, const double& move);

}  // namespace torva
