// Per-thread tables of the generated axial and torsional curves: the t-z
// columns of the nodes, the section-end tables and the q-w curve that the
// curve generators fill and read. They are the curve part of the thread's
// pile work area (pile/workspace.h), allocated once per run with it; the
// caller of a curve routine hands it the tables of its own thread.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

inline constexpr int32_t kTzPoints = 50;    // points of one t-z column
inline constexpr int32_t kTzCurves = 212;   // t-z columns (one per node)
inline constexpr int32_t kSecEnds = 250;    // section-end entries (top and bottom of each section)
inline constexpr int32_t kQwPoints = 50;    // points of the q-w curve

// The curve tables of one thread, listed once:
//   X(NAME, element type, rank, (extents), "meaning")
#define TORVA_CURVE_WORK(X)                                                       \
  X(TZT, double, 2, (kTzPoints, kTzCurves), "t-z curve forces, point x node")     \
  X(TZZ, double, 2, (kTzPoints, kTzCurves), "t-z curve movements, point x node")  \
  X(TZMAX, double, 1, (kTzCurves), "maximum side friction of each node")         \
  X(TZPHI, double, 1, (kTzCurves), "friction angle of each node (degrees)")      \
  X(TZDEP, double, 1, (kTzCurves), "vertical coordinate of each node")           \
  X(TZNPT, int32_t, 1, (kTzCurves), "points of each node's t-z curve")           \
  X(SECPOS, double, 1, (kSecEnds), "section-end positions")                      \
  X(SECEA, double, 1, (kSecEnds), "EA at the section ends")                      \
  X(SECPER, double, 1, (kSecEnds), "perimeters at the section ends")             \
  X(SECGJ, double, 1, (kSecEnds), "GJ at the section ends")                      \
  X(QWQ, double, 1, (kQwPoints), "q-w curve forces")                             \
  X(QWW, double, 1, (kQwPoints), "q-w curve movements")

#define TORVA_CURVE_WORK_MEMBER(name, T, R, ext, what) Array<T, R> name{#name};
struct CurveWork {
  TORVA_CURVE_WORK(TORVA_CURVE_WORK_MEMBER)
  // Allocates every table at its extents: 0, or 41 when memory runs out.
  int32_t allocate();
};
#undef TORVA_CURVE_WORK_MEMBER

}  // namespace torva
