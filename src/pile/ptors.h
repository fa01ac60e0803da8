// Torsional pile-head response: the torque at the head of a pile for a
// given twist about its axis, from the pile's torque-rotation curve (a user
// curve of the input or the generated curve the echo assigned it).
#pragma once

#include <cstdint>

namespace torva {

// PTORS: pile ip (in); T (out) the head torque; w (in) head displacements in
// pile axes: w(4) the twist in radians, read as 0 when it is within the
// round-off of the head rotation w(4..6). Beyond an end of the
// curve: the end torque (KCRVMX = 1) or failure and T = 0, with a warning
// record in the pile-warning scratch file and NFTORS raised while KPRWRN =
// 1. No status. Reentrant, no allocation.
void PTORS(const int32_t& ip, double& T, const double* w);

// SLOPTQ: s (out) the slope of pile ip's torque-rotation curve on the
// segment that reaches the origin (or passes it on the positive side).
void SLOPTQ(const int32_t& ip, double& s);

// TANTQ: s (out) the slope dT/dw(4) of pile ip's torque-rotation curve at
// the twist of the head displacements w (in, pile axes) as PTORS reads it;
// 0 beyond an end of the curve; within the slack of a curve that starts
// slack, the chord to its first torque (HCSLK).
void TANTQ(const int32_t& ip, const double* w, double& s, bool* chord = nullptr);

// TQSLAK: true when pile ip's torque curve, read at head displacement w
// (in, pile axes), lies inside its slack (where TANTQ takes the chord).
bool TQSLAK(const int32_t& ip, const double* w);

}  // namespace torva
