// Per-thread work areas of the single-pile analysis: fixed-capacity tables
// that a pile analysis fills and reads while it runs, one set per thread,
// allocated once per run so that nothing on the per-pile path allocates.
// The same accessor serves inside and outside a parallel region.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

inline constexpr int32_t kTzPoints = 50;    // points of one t-z column
inline constexpr int32_t kTzCurves = 212;   // t-z columns (one per node)
inline constexpr int32_t kSecEnds = 250;    // section-end entries (top and bottom of each section)
inline constexpr int32_t kQwPoints = 50;    // points of the q-w curve
inline constexpr int32_t kNodeSlots = 207;  // node slots (head at 4)

struct PileWork {
  // Axial work tables: t-z curves of the nodes (TZT/TZZ point x curve),
  // their maximum side friction, friction angle (degrees), point count and
  // vertical coordinate; section-end positions, EA and perimeters; q-w curve.
  Array<double, 2> TZT{kTzPoints, kTzCurves}, TZZ{kTzPoints, kTzCurves};
  Array<double, 1> TZMAX{kTzCurves}, TZPHI{kTzCurves}, TZDEP{kTzCurves};
  Array<int32_t, 1> TZNPT{kTzCurves};
  Array<double, 1> SECPOS{kSecEnds}, SECEA{kSecEnds}, SECPER{kSecEnds};
  Array<double, 1> QWQ{kQwPoints}, QWW{kQwPoints};
  // Axial movement and axial force at the node slots.
  Array<double, 1> AXMOV{kNodeSlots}, AXFOR{kNodeSlots};
};

// ALLWRK: one work area for each of nthreads threads (in); ISTAT 41 when
// memory runs out. A second call replaces the areas. Serial code only.
void ALLWRK(int32_t nthreads, int32_t& ISTAT);
// FREWRK: releases the work areas. Serial code only.
void FREWRK();
// Number of work areas allocated.
int32_t NWRK();
// WRKSPC: the work area of the calling thread (omp_get_thread_num() + 1);
// a thread without an area is a programming error and stops the program.
PileWork& WRKSPC();

}  // namespace torva
